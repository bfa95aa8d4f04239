// Writes uncompressed Windows bitmaps: 24-bit true colour, or 8-bit with a colour table.
#pragma once

#include <string>
#include <vector>

#include "tools/artgen/image.h"

namespace artgen {

// A 24-bit bottom-up bitmap with a 40-byte info header.
void WriteBmp24(const std::string& path, const Image& image);

// An 8-bit bitmap with 256 table entries. The key colour is entry 0 exactly, so a filter that spares the key
// finds it; the other colours are the image's own when it has at most 255 of them, else a median-cut palette.
void WriteBmp8(const std::string& path, const Image& image, Rgb key);

// The palette an indexed picture gets (entry 0 the key) and the index of every pixel.
struct Indexed {
  std::vector<Rgb> palette;
  std::vector<uint8_t> indices;
};
Indexed Quantize(const Image& image, Rgb key);

}  // namespace artgen
