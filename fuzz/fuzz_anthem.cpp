// Fuzz target of anthem.lst: the anthem list read by KWTCGameState::LoadAnthems.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "fuzz/fuzz_support.h"
#include "model/game_data.h"

// Loads the input as a fresh game's anthem list, then queries it.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz_support::WriteInput("anthem.lst", data, size);
  auto game = fuzz_support::NewGame();
  fuzz_support::Refusing([&] {
    game->LoadAnthems();
    std::string file;
    for (int anthem : {0, 1, 255}) game->GetAnthemFile(anthem, file);
    // The lookups share one string, so this checks what the last of them left there.
    game->IsAnthemFile(file.c_str());
  });
  return 0;
}
