// The title screen's background: the game's name over a dusk sky and a coast, with a well behind the buttons.
#pragma once

#include "tools/artgen/image.h"

namespace artgen {

inline constexpr int kTitleWidth = 960, kTitleHeight = 680;

Image MakeTitleBackground();

}  // namespace artgen
