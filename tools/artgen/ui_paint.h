// The window faces' shared drawing: bevelled buttons, labels in the art's Japanese font, frames and steel.
#pragma once

#include <cairo.h>

#include <string>

#include "tools/artgen/image.h"

namespace artgen {

inline constexpr Rgb kFace{46, 56, 76}, kFaceDark{22, 26, 38}, kGold{214, 182, 96};
inline constexpr Rgb kPressed{30, 38, 54}, kText{236, 238, 244};

// A raised (or, pressed, sunken) face with a vertical shade and one-pixel edges.
void Bevel(cairo_t* cr, double x, double y, double w, double h, Rgb face, bool pressed);
// Text centred in a rectangle, px pixels high, in IPA P Gothic.
void Label(cairo_t* cr, const std::string& text, double x, double y, double w, double h, double px, Rgb colour,
           bool bold = true);
// A button in its normal (0), pressed (1) and disabled (2) looks.
void Button(cairo_t* cr, double x, double y, double w, double h, const std::string& text, int look, double px);
// Leaves a rectangle transparent: it becomes the key colour of the picture.
void Clear(cairo_t* cr, double x, double y, double w, double h);
void Frame(cairo_t* cr, double x, double y, double w, double h, Rgb c, double width);
// Brushed steel with a faint grid, the ground of every window face.
void Steel(cairo_t* cr, double w, double h, int seed);
// A dark sunken well with a light rim.
void Well(cairo_t* cr, double x, double y, double w, double h);

}  // namespace artgen
