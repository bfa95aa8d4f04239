// Fuzz target of rf\unitdata.dat: the battle-graphics table read by KWTCRealFightUnitTable::Load over the bundled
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
  fuzz_support::WriteInput("rf/unitdata.dat", data, size);
  auto game = fuzz_support::NewGame();
  fuzz_support::TakeBundledWeapons(*game);
  // A damaged file is shown in the table's own message box and ends the reading.
  fuzz_support::Refusing([&] {
    game->realFightUnits.Load(0, game.get());
    for (int id : {0, 1, 9999, 10000}) game->realFightUnits.GetRecord(id);
  });
  return 0;
}
