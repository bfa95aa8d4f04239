// Writes the battle scene's picture files: a 16-byte "QMRF" header, then 16-bit colour rows and as many mask rows.
#pragma once

#include <string>

#include "tools/artgen/image.h"

namespace artgen {

// The colour rows hold the picture in 5-5-5 words; the mask rows below them hold 0 for an opaque pixel and all
// colour bits for a key-coloured one, whose colour word is 0, so that (background AND mask) + colour draws it.
std::string QmrfBytes(const Image& image, Rgb key);
void WriteQmrf(const std::string& path, const Image& image, Rgb key);

}  // namespace artgen
