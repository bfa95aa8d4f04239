// The terrain reference windows' pictures: the information list's header and row, and the three tables'
// label head, label row, column head and cell.
#pragma once

#include "tools/artgen/image.h"

namespace artgen {

Image MakeLandListFace();              // list_land: 880 × 48 header, 880 × 28 row below it
Image MakeLandTableFace(int variant);  // list_move (0), list_avoid (1), list_carry (2): 152 × 152

}  // namespace artgen
