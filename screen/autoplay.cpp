// The --autoplay run: a whole map game played by the computer for every camp, reported turn by turn.
#include "screen/autoplay.h"

#include <cstdio>

#include "model/game_data.h"
#include "model/name_tables.h"
#include "platform/crt_rand.h"
#include "platform/sjis.h"
#include "screen/headless_host.h"

namespace {

void PrintTurn(const KWTCGameData& game) {
  const KWTCGameProgress& progress = *game.progress;
  const KWTCGameDate date = progress.date;
  const int turn = progress.turn;
  std::printf("turn %d: %d-%02d-%02d %02d:00 %s, %s", turn, +date.year, +date.month, +date.day, +date.hour,
              platform::SjisToUtf8(GetTimeOfDayName(progress.GetTimeOfDay())).c_str(),
              platform::SjisToUtf8(GetWeatherName(progress.weather)).c_str());
  for (int c = 0; c < kCountryCount; ++c) {
    const KWTCCountry& country = game.GetCountry(c);
    if (country.participation == kCountryAbsent) continue;
    const int money = country.money;
    const int fuel = country.fuel;
    std::printf(" | %d %s money %d fuel %d", c, platform::SjisToUtf8(country.name).c_str(), money, fuel);
  }
  std::printf("\n");
  std::fflush(stdout);
}

void PrintResult(const KWTCGameData& game) {
  const int turn = game.progress->turn;
  const int stop = game.progress->stopFlag;
  std::printf("result: game over after turn %d (stop flag %d)", turn - 1, stop);
  for (int c = 0; c < kCountryCount; ++c) {
    const KWTCCountry& country = game.GetCountry(c);
    if (country.participation == kCountryAbsent) continue;
    const int result = country.result;
    const int inPlay = country.inPlayState;
    std::printf(" | %d %s result %d in play %d", c, platform::SjisToUtf8(country.name).c_str(), result, inPlay);
  }
  std::printf("\n");
}

}  // namespace

int RunAutoplay(KWTCGameData& game, const std::string& mapPath, int turns, unsigned seed) {
  KWTCHeadlessHost host(&game);
  if (!host.Create()) {
    std::fprintf(stderr, "halvoran: the headless windows could not be made\n");
    return 1;
  }
  // The map reset fills the random table from this thread's C library generator.
  platform::CrtSrand(seed);
  game.progress->gameKind = kGameKindSingleMap;
  if (!game.LoadScenario(mapPath.c_str(), 0)) {
    std::fprintf(stderr, "halvoran: the map %s could not be loaded\n", platform::SjisToUtf8(mapPath).c_str());
    return 1;
  }
  for (KWTCCountry& country : game.countries) {
    if (country.participation == kCountryUserPlayed) country.participation = kCountryComputerPlayed;
  }
  if (turns > 0) game.mapHeader.turnCount = static_cast<std::uint16_t>(turns);
  std::printf("autoplay: %s, %d turns, seed %u\n", platform::SjisToUtf8(game.mapHeader.mapName).c_str(),
              +game.mapHeader.turnCount, seed);
  host.SetTurnObserver([&game] { PrintTurn(game); });
  host.RunGame();
  PrintResult(game);
  return 0;
}
