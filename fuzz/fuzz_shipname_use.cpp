// Fuzz target of the saved ship-name use block: KWTCShipNameUse::Load.
#include <cstddef>
#include <cstdint>
#include <string>

#include "fuzz/fuzz_support.h"
#include "lib/file.h"
#include "model/lists/ship_names.h"

// Loads the input through an open file, then adds a use to what was loaded; a tqCError from Load
// skips AddUse and counts as a refusal.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string path = fuzz_support::WriteInput("shipuse.bin", data, size);
  KWTCShipNameUse use;
  fuzz_support::Refusing([&] {
    tqCFile file(path.c_str(), 0);
    use.Load(file, path.c_str());
    use.AddUse(1);
  });
  return 0;
}
