// The battle picture file writer.
#include "tools/artgen/qmrf_writer.h"

#include <cstdint>
#include <fstream>
#include <stdexcept>

namespace artgen {
namespace {

// Packs a picture and its transparency mask into one byte string and saves it. QmrfBytes lays down
// a 16-byte header, using Put16 for the sizes, low byte first, then the colour words and the mask
// words. WriteQmrf builds those bytes before it opens the file, so an impossible size throws
// before an existing file is touched.
void Put16(std::string& out, unsigned v) {
  out.push_back(char(v & 255));
  out.push_back(char((v >> 8) & 255));
}

}  // namespace

std::string QmrfBytes(const Image& image, Rgb key) {
  if (image.width < 1 || image.height < 1 || image.width > 0xFFFF || image.height * 2 > 0xFFFF)
    throw std::runtime_error("battle picture of an impossible size");
  std::string out = "QMRF1";
  out += std::string("HALVORN", 7);  // the version byte "1" says that width and height follow at 12
  Put16(out, unsigned(image.width));
  Put16(out, unsigned(image.height * 2));
  const size_t pixels = image.pixels.size();
  out.resize(16 + pixels * 4);
  char* colour = out.data() + 16;
  char* mask = colour + pixels * 2;
  for (size_t i = 0; i < pixels; ++i) {
    const Rgb& p = image.pixels[i];
    // A dark pixel that is not the key, such as (7, 7, 7), also packs to 0; its mask word of 0 is
    // what makes it opaque black.
    const unsigned c = p == key ? 0u : unsigned((p.r >> 3) << 10 | (p.g >> 3) << 5 | (p.b >> 3));
    const unsigned m = p == key ? 0x7FFFu : 0u;
    colour[2 * i] = char(c & 255), colour[2 * i + 1] = char(c >> 8);
    mask[2 * i] = char(m & 255), mask[2 * i + 1] = char(m >> 8);
  }
  return out;
}

void WriteQmrf(const std::string& path, const Image& image, Rgb key) {
  const std::string bytes = QmrfBytes(image, key);
  std::ofstream out(path, std::ios::binary);
  out.write(bytes.data(), std::streamsize(bytes.size()));
  if (!out) throw std::runtime_error(path + ": cannot write");
}

}  // namespace artgen
