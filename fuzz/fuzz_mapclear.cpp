// Fuzz target of mapclear.dat: the cleared maps read by KWTCGameState::LoadClearedMaps and rewritten by AddClearedMap.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "fuzz/fuzz_support.h"
#include "model/game_data.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz_support::WriteInput("mapclear.dat", data, size);
  auto game = fuzz_support::NewGame();
  fuzz_support::Refusing([&] {
    std::vector<std::string> names;
    game->LoadClearedMaps(names);
    // Adding a map reads the list again and writes it back with the name.
    game->AddClearedMap("試験の地図");
  });
  return 0;
}
