// The faces of the game screen's floating information windows: the battle results, the camp rows and their
// row heads and marks.
#pragma once

#include "tools/artgen/image.h"

namespace artgen {

// senka.bmp: 240 × 528, five labelled sections of three rows, light wells at x 144-224 for black numbers.
Image MakeResultsFace();
// jinei.bmp: 1000 × 296, the column captions and eight dark camp rows of 32 from y 38.
Image MakeCampInfoFace();
// list_btn.bmp: 386 × 224: the camps' row heads (207 × 28 each, one a row), the state marks (user at x 226,
// computer at 246; in play at y 20, out of play at 40) and the alliance marks of the camps (x 226 + 20 j, y 0).
Image MakeListButtons();

}  // namespace artgen
