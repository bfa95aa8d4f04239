// Fuzz target of shipname.dat: the ship names read by KWTCShipNameList::Load.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "fuzz/fuzz_support.h"
#include "model/lists/ship_names.h"

// Stores the input as shipname.dat in the temporary program folder before Load, which takes no
// path; the look-up by the first entry's weapon id needs a non-empty list.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz_support::WriteInput("shipname.dat", data, size);
  KWTCShipNameList list;
  fuzz_support::Refusing([&] {
    list.Load();
    std::vector<std::string> names;
    if (!list.GetEntries().empty()) list.ListNames(list.GetEntries().front().weaponId, names);
  });
  return 0;
}
