// The battle scene's backgrounds (1760 × 560 side views of each terrain, the water, rail, sky and under-water
// views) and the two masks that blend one side's background into the other's.
#pragma once

#include <vector>

#include "tools/artgen/image.h"

namespace artgen {

inline constexpr int kBackgroundWidth = 1760, kBackgroundHeight = 560;

// The numbers n of the background files "backNN.dat".
std::vector<int> BackgroundFiles();
Image Background(int file);

// Mask 1 lets the overlay in right of x 440, mask 2 right of x 880, across a ragged, dithered seam.
Image BackgroundMask(int number);

}  // namespace artgen
