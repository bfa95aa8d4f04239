// Small map pictures: range and route marks, digits, layer pips, explosions and masks.
#pragma once

#include <cairo.h>

#include "tools/artgen/sheet.h"

namespace artgen {

// Effect cell (column 0-9, row 0-3) of the zoom's hex size.
void PaintEffect(cairo_t* cr, const Hex& hex, int column, int row);

// Frame 0-7 (small or large) of an explosion, or frame 0-8 of an area blast, in a w × h box.
void PaintExplosion(cairo_t* cr, double w, double h, int frame, int frames, bool large);

// The digits and marks picture, 130 × 22: digits 1-10 and three marks, at two sizes.
Image MakeDigits();

// Layer pips 30 × 9 on black, the key of that picture.
Image MakeLayerPips();

// The 48 × 48 ghost mask: red is kept, magenta is cut out, in a fine checker.
Image MakeBridgeMask();

}  // namespace artgen
