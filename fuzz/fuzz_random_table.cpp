// Fuzz target of the saved random table: KWTCRandomTable::Load and Skip over the stored block.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "fuzz/fuzz_support.h"
#include "lib/file.h"
#include "model/random_table.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string path = fuzz_support::WriteInput("random.bin", data, size);
  auto table = std::make_unique<KWTCRandomTable>();
  fuzz_support::Refusing([&] {
    tqCFile file(path.c_str(), 0);
    table->Load(file, path.c_str());
    // A loaded table draws from where it was saved.
    for (int i = 0; i < 8; ++i) table->Next(0, 99);
  });
  fuzz_support::Refusing([&] {
    tqCFile file(path.c_str(), 0);
    table->Skip(file, path.c_str());
  });
  return 0;
}
