// Fuzz target of wave files: the library's wave image with its chunk walk, and the layer's wave parser.
#include <cstddef>
#include <cstdint>
#include <string>

#include "fuzz/fuzz_support.h"
#include "lib/wave.h"
#include "platform/sound.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string path = fuzz_support::WriteInput("wave/fuzz.wav", data, size);
  fuzz_support::Refusing([&] {
    tqCWave wave(path.c_str());
    if (wave.GetDataSize() > size) fuzz_support::Fail("more samples than the file holds");
  });
  platform::WaveData parsed;
  std::string error;
  platform::ParseWave(std::string_view(reinterpret_cast<const char*>(data), size), "fuzz.wav", &parsed, &error);
  return 0;
}
