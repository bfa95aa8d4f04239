// The benchmarks' bundled maps: the data set in the benchmarks' own program folder and one map loaded as a single-map
// game.
#include "bench/bundled_map.h"

#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>

#include "bench/bench_folder.h"
#include "model/campaign/campaign_data.h"
#include "model/country.h"
#include "model/data_path.h"
#include "model/game_data.h"
#include "model/map/building.h"
#include "model/map/map_cell.h"
#include "model/map/map_header.h"
#include "model/map/terrain.h"
#include "model/sight/sight_map.h"
#include "model/turns/game_progress.h"
#include "model/weapons/producible_list.h"
#include "model/weapons/weapon.h"
#include "platform/crt_rand.h"

namespace bench_map {

// Games are cached by the exact mapFile string, so a repeated name returns the same object with
// whatever changes earlier callers made to it.
KWTCGameData& BundledMapGame(const char* mapFile) {
  static std::map<std::string, KWTCGameData*> games;
  auto found = games.find(mapFile);
  // A cached hit returns before SetGameData, so it leaves the program's current game as it was.
  if (found != games.end()) return *found->second;
  // Called only for its effect, since the returned folder path is not used here.
  bench_folder::BundledProgramFolder();
  auto* game = new KWTCGameData();
  game->Init();
  SetGameData(game);
  // Seeded before LoadScenario so that random draws during the load repeat from run to run.
  platform::CrtSrand(1);
  game->progress->gameKind = kGameKindSingleMap;
  std::string path;
  MakeDataPath(path, mapFile, kDataPathMap);
  if (!game->LoadScenario(path.c_str(), 0)) {
    std::fprintf(stderr, "the map %s could not be loaded\n", mapFile);
    std::abort();
  }
  // Only user-played camps change; those with any other participation, such as absent ones, keep
  // it.
  for (KWTCCountry& country : game->countries) {
    if (country.participation == kCountryUserPlayed) country.participation = kCountryComputerPlayed;
  }
  game->RecomputeSight();
  games.emplace(mapFile, game);
  return *game;
}

KWTCGameState& BundledMapState(const char* mapFile) { return BundledMapGame(mapFile); }

}  // namespace bench_map
