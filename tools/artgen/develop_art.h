// The faces of the weapon development: the plan's list and the development window.
#pragma once

#include "tools/artgen/image.h"

namespace artgen {

inline constexpr int kDevelopListWidth = 684, kDevelopListHeight = 640;
inline constexpr int kDevelopFaceWidth = 600, kDevelopFaceHeight = 640;

// develop_list.bmp: the plan's face with the title, the rows' well, the scroll bar's place and the funds line.
Image MakeDevelopListFace();
// develop_bg.bmp: the development window's face, the current weapon's panel at the top and the buttons' strip.
Image MakeDevelopFace();

}  // namespace artgen
