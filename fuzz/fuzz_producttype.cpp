// Fuzz target of producttype.dat: the production types read by KWTCGameState::LoadProductTypes over the bundled
// weapons.
#include <cstddef>
#include <cstdint>
#include <memory>

#include "fuzz/fuzz_support.h"
#include "model/game_data.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz_support::BundledData();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz_support::WriteInput("producttype.dat", data, size);
  auto game = fuzz_support::NewGame();
  fuzz_support::TakeBundledTerrainAndArms(*game);
  fuzz_support::TakeBundledWeapons(*game);
  fuzz_support::Refusing([&] {
    game->LoadProductTypes();
    game->MarkProductTypes();
  });
  return 0;
}
