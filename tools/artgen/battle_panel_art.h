// The faces of the fight panels: the quick result, the arms selection and the strips of a side's chosen arm.
#pragma once

#include "tools/artgen/image.h"

namespace artgen {

Image MakeFightResultFace();  // panel_fig_2: 880 × 400
Image MakeFightArmsFace();    // panel_fig: 880 × 520, with the rate blocks and the answer row
Image MakeFightArmStrips();   // panel_fig_3: 848 × 140, the attacker's strips left, the defender's right

}  // namespace artgen
