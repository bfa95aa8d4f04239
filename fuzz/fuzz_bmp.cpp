// Fuzz target of pictures: BMP files and bare DIBs loaded whole, in part, recoloured and from memory.
#include <cstddef>
#include <cstdint>

#include "fuzz/fuzz_support.h"
#include "lib/bitmap.h"
#include "lib/recolor.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string path = fuzz_support::WriteInput("bmp/fuzz.bmp", data, size);
  fuzz_support::Refusing([&] {
    tqCBitmap bitmap;
    bitmap.Load(path.c_str());
  });
  fuzz_support::Refusing([&] {
    KWTCRecolorFilter turned(60, 0, 0, 3);
    turned.Load(path.c_str());
    KWTCRecolorFilter grey(0, 40, 0, 4);
    grey.LoadPart(path.c_str(), 1, 1, 9, 7);
  });
  fuzz_support::Refusing([&] {
    tqCBitmap packed;
    packed.CreateFromPackedDib(data, size);
  });
  return 0;
}
