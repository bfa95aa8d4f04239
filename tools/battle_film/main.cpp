// halvoran-battle-film: the battle film of one of the golden films' fights (the first of a scene kind, or one by
// its number) on the SDL display with the battle art of a program folder, held at its middle frame for a
// screenshot.
#include <charconv>
#include <cstdio>
#include <iterator>
#include <string>

#include "platform/backend/sdl/sdl_display.h"
#include "platform/host_path.h"
#include "tests/battle/real_fight_kind_fights.h"
#include "tools/battle_film/film_program.h"

int main(int argc, char** argv) {
  constexpr int kFights = static_cast<int>(std::size(real_fight_test::kSceneKindFights));
  std::string data = HALVORAN_GAME_DIR;
  int fight = -1;
  bool understood = argc % 2 == 1;
  for (int i = 1; understood && i + 1 < argc; i += 2) {
    const std::string option = argv[i], value = argv[i + 1];
    int number = -1;
    const auto [end, failure] = std::from_chars(value.data(), value.data() + value.size(), number);
    const bool isNumber = failure == std::errc() && end == value.data() + value.size();
    if (option == "--data") {
      data = value;
    } else if (option == "--kind" && isNumber && number >= 0 && number <= 24) {
      fight = real_fight_test::FightIndexOfKind(number);
    } else if (option == "--fight" && isNumber && number >= 0 && number < kFights) {
      fight = number;
    } else {
      understood = false;
    }
  }
  if (!understood || fight < 0) {
    std::fprintf(stderr, "usage: halvoran-battle-film [--data DIR] (--kind 0-24 | --fight 0-%d)\n", kFights - 1);
    return 2;
  }
  if (!platform::sdl::DisplayAvailable()) {
    std::fprintf(stderr, "halvoran-battle-film: no display\n");
    return 1;
  }
  platform::SetProgramFolder(data);
  platform::sdl::DisplayOptions options;
  options.title = "Halvoran battle film";
  return platform::sdl::RunDisplay(options, [fight] { return RunBattleFilmProgram(fight); });
}
