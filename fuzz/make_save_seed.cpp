// Writes a seed of the save target: the bundled skirmish map loaded and saved at its start.
#include <cstdio>
#include <string>

#include "fuzz/fuzz_support.h"
#include "model/data_path.h"
#include "model/game_data.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s <save file>\n", argv[0]);
    return 2;
  }
  fuzz_support::CopyBundled("map/skirmish.map");
  auto game = fuzz_support::NewGame();
  fuzz_support::TakeBundledTerrainAndArms(*game);
  fuzz_support::TakeBundledWeapons(*game);
  fuzz_support::TakeBundledProductTypes(*game);
  SetGameData(game.get());
  std::string map;
  MakeDataPath(map, "skirmish.map", kDataPathMap);
  const bool saved = game->LoadScenario(map.c_str(), 1) && game->SaveGameToFile(argv[1], false);
  SetGameData(nullptr);
  if (!saved) std::fprintf(stderr, "%s: the skirmish map cannot be loaded and saved\n", argv[0]);
  return saved ? 0 : 1;
}
