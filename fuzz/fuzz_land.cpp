// Fuzz target of land.dat: the terrain table read by KWTCGameState::LoadTerrain.
#include <cstddef>
#include <cstdint>
#include <memory>

#include "fuzz/fuzz_support.h"
#include "model/game_data.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz_support::WriteInput("land.dat", data, size);
  auto game = fuzz_support::NewGame();
  fuzz_support::Refusing([&] { game->LoadTerrain(); });
  return 0;
}
