// Fuzz target of warm.dat: the arms table read by KWTCGameState::LoadArms.
#include <cstddef>
#include <cstdint>
#include <memory>

#include "fuzz/fuzz_support.h"
#include "model/game_data.h"
#include "model/weapons/arms.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz_support::WriteInput("warm.dat", data, size);
  auto game = fuzz_support::NewGame();
  fuzz_support::Refusing([&] {
    game->LoadArms();
    // Look-ups over what was read.
    game->FindArms("", "");
    for (int id = 0; id < 4; ++id) game->GetArms(id);
  });
  return 0;
}
