// Fuzz target of films: opened, the first pictures decoded and the sound track read.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "fuzz/fuzz_support.h"
#include "platform/movie_reader.h"

// Opens the input as a film twice, first to decode up to five pictures, then to read the sound.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string path = fuzz_support::WriteInput("fuzz.mpg", data, size);
  std::string error;
  if (auto reader = platform::MovieReader::Open(path, "fuzz.mpg", &error)) {
    std::vector<std::uint32_t> pixels;
    double seconds;
    for (int frame = 0; frame < 5 && reader->NextFrame(&pixels, &seconds); ++frame) {
      if (pixels.size() != static_cast<std::size_t>(reader->Width()) * reader->Height()) {
        fuzz_support::Fail("a picture of the wrong size");
      }
    }
  } else if (error.rfind("fuzz.mpg: ", 0) != 0) {
    // Searching from position 0 matches only a prefix, so a name later in the message still fails.
    fuzz_support::Fail("a refused film without its name");
  }
  // This second opening also covers a refusal with nowhere to put the message.
  if (auto sound = platform::MovieReader::Open(path, "fuzz.mpg", nullptr)) sound->ReadSound();
  return 0;
}
