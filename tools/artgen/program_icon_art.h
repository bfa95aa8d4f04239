// The program's icon: a hexagon of sea and land under a gold star, 32 pixels square, magenta around it.
#pragma once

#include "tools/artgen/image.h"

namespace artgen {

inline constexpr int kProgramIconSize = 32;

Image MakeProgramIcon();

}  // namespace artgen
