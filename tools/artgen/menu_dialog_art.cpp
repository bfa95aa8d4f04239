// The change-player face: steel, a light label column per row of camps (the program writes the labels in
// black), and per camp its colour bar, a dark well for its white name and the place of its list.
#include "tools/artgen/menu_dialog_art.h"

#include "tools/artgen/colour.h"
#include "tools/artgen/ui_art.h"
#include "tools/artgen/ui_paint.h"

namespace artgen {

Image MakeChangePlayerFace() {
  Canvas canvas(kChangePlayerWidth, kChangePlayerHeight);
  cairo_t* cr = canvas.cr();
  Steel(cr, kChangePlayerWidth, kChangePlayerHeight, 61);
  Frame(cr, 1, 1, kChangePlayerWidth - 2, kChangePlayerHeight - 2, kGold, 2);
  for (int row = 0; row < 2; ++row) {
    const double top = 69 * row;
    // The label column: light enough for black text.
    Bevel(cr, 4, top + 4, 100, 64, Rgb{196, 200, 210}, false);
    for (int column = 0; column < 4; ++column) {
      const int camp = 4 * row + column;
      const double left = 107 + 124 * column;
      const Rgb colour = CountryColour(camp);
      Bevel(cr, left, top + 5, 122, 18, colour, false);
      Well(cr, left, top + 26, 122, 16);
      // A faint frame where the camp's list sits.
      SetColour(cr, Shade(kFaceDark, 1.8));
      cairo_set_line_width(cr, 1);
      cairo_rectangle(cr, left - 0.5, top + 45.5, 123, 22);
      cairo_stroke(cr);
    }
  }
  SetColour(cr, kGold, 0.6);
  cairo_rectangle(cr, 8, 136, kChangePlayerWidth - 16, 1);
  cairo_fill(cr);
  return canvas.ToImage(kMagenta);
}

}  // namespace artgen
