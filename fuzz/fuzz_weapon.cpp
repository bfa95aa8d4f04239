// Fuzz target of weapon.dat: the weapon table read by KWTCGameState::LoadWeapons over the bundled terrains and arms.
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
  fuzz_support::WriteInput("weapon.dat", data, size);
  auto game = fuzz_support::NewGame();
  fuzz_support::TakeBundledTerrainAndArms(*game);
  fuzz_support::Refusing([&] { game->LoadWeapons(); });
  return 0;
}
