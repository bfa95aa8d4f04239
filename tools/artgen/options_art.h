// The face of the options dialog: every label of its controls, the groups and the drop shadow.
#pragma once

#include "tools/artgen/image.h"

namespace artgen {

inline constexpr int kOptionsWidth = 456, kOptionsHeight = 540;

Image MakeOptionsFace();

}  // namespace artgen
