// Fuzz target of the save file: a saved game read and checked by KWTCGameData::LoadGame and the save dialogs' summary
// reader.
#include <cstddef>
#include <cstdint>
#include <string>

#include "fuzz/fuzz_support.h"
#include "lib/file.h"
#include "model/game_data.h"
#include "model/saves/save_file.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz_support::BundledData();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string path = fuzz_support::WriteInput("save/fuzz.ggs", data, size);
  auto game = fuzz_support::NewGame();
  fuzz_support::TakeBundledTerrainAndArms(*game);
  fuzz_support::TakeBundledWeapons(*game);
  fuzz_support::TakeBundledProductTypes(*game);
  SetGameData(game.get());
  fuzz_support::Refusing([&] {
    tqCFile file(path.c_str(), 0);
    KWTCSaveSummary summary;
    game->ReadSaveSummaryFromFile(file, path.c_str(), summary);
  });
  fuzz_support::Refusing([&] {
    tqCFile file(path.c_str(), 0);
    game->LoadGame(file, path.c_str());
  });
  SetGameData(nullptr);
  return 0;
}
