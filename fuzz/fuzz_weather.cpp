// Fuzz target of weather.dat: the weather table read by KWTCGameState::LoadWeather.
#include <cstddef>
#include <cstdint>
#include <memory>

#include "fuzz/fuzz_support.h"
#include "model/game_data.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz_support::WriteInput("weather.dat", data, size);
  auto game = fuzz_support::NewGame();
  fuzz_support::Refusing([&] { game->LoadWeather(); });
  return 0;
}
