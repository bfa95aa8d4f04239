// Fuzz target of general.dat: the generals read by KWTCGameState::LoadGenerals.
#include <cstddef>
#include <cstdint>
#include <memory>

#include "fuzz/fuzz_support.h"
#include "model/game_data.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz_support::WriteInput("general.dat", data, size);
  auto game = fuzz_support::NewGame();
  fuzz_support::Refusing([&] { game->LoadGenerals(); });
  return 0;
}
