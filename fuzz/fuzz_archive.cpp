// Fuzz target of picture archives: the header and the first entries of either layout decoded.
#include <cstddef>
#include <cstdint>

#include "fuzz/fuzz_support.h"
#include "lib/archive.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string path = fuzz_support::WriteInput("fuzz.arc", data, size);
  fuzz_support::Refusing([&] {
    tqCArchive archive(path.c_str());
    for (int index = 0; index < 4; ++index) {
      const std::uint8_t* bytes = nullptr;
      DWORD length = 0;
      fuzz_support::Refusing([&] { length = archive.ReadEntry(index, &bytes); });
      // Touch every byte, so that an answer longer than the buffer is caught.
      unsigned sum = 0;
      for (DWORD i = 0; i < length; ++i) sum += bytes[i];
      (void)sum;
    }
  });
  return 0;
}
