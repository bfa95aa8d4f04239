// The faces of the refit dialog's weapon panels and of the automatic-march window.
#pragma once

#include "tools/artgen/image.h"

namespace artgen {

inline constexpr int kTroopSketchWidth = 575, kTroopSketchHeight = 258;
inline constexpr int kAutoMoveWidth = 344, kAutoMoveHeight = 144;

// trp_sk.bmp: two panels of 575 × 129, the current weapon above and its successor below.
Image MakeTroopSketch();
// automove.bmp: the march window's face with the name well, the count box and the buttons' ground.
Image MakeAutoMoveFace();

}  // namespace artgen
