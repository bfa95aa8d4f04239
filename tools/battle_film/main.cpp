// halvoran-battle-film: the battle film of one of the golden films' fights (the first of a scene kind, or one by
// its number), or of a fight of two of the game's weapons, on the SDL display with the battle art of a program
// folder, held at its middle frame (or a chosen one) for a screenshot.
#include <charconv>
#include <cstdio>
#include <iterator>
#include <string>
#include <vector>

#include "model/weapons/weapon.h"
#include "platform/backend/sdl/sdl_display.h"
#include "platform/host_path.h"
#include "tests/battle/real_fight_kind_fights.h"
#include "tools/battle_film/film_program.h"

namespace {

// Whole numbers separated by commas; false unless there are exactly count of them.
bool ParseNumbers(const std::string& text, std::size_t count, std::vector<int>& numbers) {
  numbers.clear();
  const char* at = text.data();
  const char* end = text.data() + text.size();
  while (at < end) {
    int number = 0;
    const auto [next, failure] = std::from_chars(at, end, number);
    // A value that does not start with a number, an empty place as in "3,,4" and a number too
    // large for int all fail here.
    if (failure != std::errc()) return false;
    numbers.push_back(number);
    at = next;
    if (at < end && *at++ != ',') return false;
  }
  return numbers.size() == count;
}

}  // namespace

int main(int argc, char** argv) {
  constexpr int kFights = static_cast<int>(std::size(real_fight_test::kSceneKindFights));
  std::string data = HALVORAN_GAME_DIR;
  int fight = -1, hold = -1;
  bool ofWeapons = false;
  KWTCFilmOfWeapons weapons;
  // The program's name and pairs of option and value make an odd argc; an option without its value
  // makes it even.
  bool understood = argc % 2 == 1;
  for (int i = 1; understood && i + 1 < argc; i += 2) {
    const std::string option = argv[i], value = argv[i + 1];
    std::vector<int> numbers;
    const bool isNumber = ParseNumbers(value, 1, numbers);
    // Copied now, because the list options below parse into the same vector again.
    const int number = isNumber ? numbers[0] : -1;
    if (option == "--data") {
      data = value;
    } else if (option == "--kind" && isNumber && number >= 0 && number <= 24) {
      // --kind and --fight set the same variable, so the later one on the command line wins.
      fight = real_fight_test::FightIndexOfKind(number);
    } else if (option == "--fight" && isNumber && number >= 0 && number < kFights) {
      fight = number;
    } else if (option == "--weapons" && ParseNumbers(value, 2, numbers) && numbers[0] > 0 && numbers[1] > 0) {
      // Only the sign is tested here; RunBattleFilmProgram looks for the weapons themselves once
      // the game's data is loaded.
      ofWeapons = true;
      weapons.sides[0].weapon = numbers[0];
      weapons.sides[1].weapon = numbers[1];
    } else if (option == "--slots" && ParseNumbers(value, 2, numbers) && numbers[0] >= -1 && numbers[1] >= -1 &&
               numbers[0] < kArmsSlotCount && numbers[1] < kArmsSlotCount) {
      // Slot -1 is let through: MakeRecordsOfWeapons then gives that side no mounts.
      weapons.sides[0].slot = numbers[0];
      weapons.sides[1].slot = numbers[1];
    } else if (option == "--units" && ParseNumbers(value, 4, numbers) && numbers[0] >= numbers[1] &&
               numbers[2] >= numbers[3] && numbers[1] >= 0 && numbers[3] >= 0 && numbers[0] <= 10 && numbers[2] <= 10) {
      // Each side's pair stands together: 10,7,8,0 takes side 0 from 10 units to 7 and side 1 from
      // 8 to 0.
      weapons.sides[0].before = numbers[0];
      weapons.sides[0].after = numbers[1];
      weapons.sides[1].before = numbers[2];
      weapons.sides[1].after = numbers[3];
    } else if (option == "--hits" && ParseNumbers(value, 2, numbers) && numbers[0] >= 0 && numbers[1] >= 0) {
      weapons.sides[0].hits = numbers[0];
      weapons.sides[1].hits = numbers[1];
    } else if (option == "--order" && isNumber && number >= 0 && number <= 2) {
      weapons.order = number;
    } else if (option == "--distance" && isNumber && number >= 1) {
      weapons.distance = number;
    } else if (option == "--hold" && isNumber && number >= 0) {
      // A frame past the film's end is not refused: FilmEnded cuts it to the last one, so 500 in a
      // film of 300 frames holds at 299.
      hold = number;
    } else {
      // An unknown option and a value out of range both end here, and the loop stops.
      understood = false;
    }
  }
  // Exactly one source of the fight must be given: with neither both sides are true, with both of
  // them both are false, and either way the usage is printed.
  if (!understood || (fight < 0) == !ofWeapons) {
    std::fprintf(stderr,
                 "usage: halvoran-battle-film [--data DIR] [--hold FRAME] (--kind 0-24 | --fight 0-%d |\n"
                 "         --weapons W0,W1 [--slots S0,S1] [--units BEFORE0,AFTER0,BEFORE1,AFTER1] [--hits H0,H1]\n"
                 "         [--order 0-2] [--distance D])\n",
                 kFights - 1);
    // 2 marks a bad command line, apart from the 1 of a missing display or a film that failed.
    return 2;
  }
  if (!platform::sdl::DisplayAvailable()) {
    std::fprintf(stderr, "halvoran-battle-film: no display\n");
    return 1;
  }
  // Set before the display runs, since the film program loads its data from this folder.
  platform::SetProgramFolder(data);
  platform::sdl::DisplayOptions options;
  options.title = "Halvoran battle film";
  // The film keeps the pointer to weapons and reads it again for the second play, so weapons must
  // outlive the run.
  return platform::sdl::RunDisplay(options, [fight, ofWeapons, &weapons, hold] {
    return RunBattleFilmProgram(fight, ofWeapons ? &weapons : nullptr, hold);
  });
}
