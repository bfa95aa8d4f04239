// Fuzz target of the scenario map file: read and checked by KWTCScenarioFileReader, then set up for play, over the
// bundled data set.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "fuzz/fuzz_support.h"
#include "model/data_path.h"
#include "model/game_data.h"
#include "model/scenario/scenario_file.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz_support::BundledData();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz_support::WriteInput("map/fuzz.map", data, size);
  std::string path;
  MakeDataPath(path, "fuzz.map", kDataPathMap);
  auto game = fuzz_support::NewGame();
  fuzz_support::TakeBundledTerrainAndArms(*game);
  fuzz_support::TakeBundledWeapons(*game);
  fuzz_support::TakeBundledProductTypes(*game);
  SetGameData(game.get());

  // The reader alone, into its own buffers.
  bool readable = false;
  fuzz_support::Refusing([&] {
    KWTCScenarioFileReader reader(game.get());
    readable = reader.ReadSections(path.c_str()) == 1;
  });
  // The map loader: reads the file again with the blocks 17 and 18, checks the troops' places and,
  // for a sound file, builds the buildings, cells and troops of the map. It shows its own errors.
  if (readable) fuzz_support::Refusing([&] { game->LoadScenario(path.c_str(), 1); });

  SetGameData(nullptr);
  return 0;
}
