// The faces of the dialogs the main menu opens: the change-player dialog.
#pragma once

#include "tools/artgen/image.h"

namespace artgen {

inline constexpr int kChangePlayerWidth = 603, kChangePlayerHeight = 169;

Image MakeChangePlayerFace();

}  // namespace artgen
