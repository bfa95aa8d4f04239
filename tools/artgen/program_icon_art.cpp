// The program's icon: a flat-topped hexagon, the game's map cell, half sea and half green land with a coast
// between, framed in dark gold, and a gold star on the land; outside the hexagon the key colour.
#include "tools/artgen/program_icon_art.h"

#include <cmath>

namespace artgen {

namespace {

// The hexagon's corners around the icon's centre.
void HexagonPath(cairo_t* cr, double radius) {
  const double centre = kProgramIconSize / 2.0;
  for (int corner = 0; corner < 6; ++corner) {
    const double angle = M_PI / 3 * corner;
    const double x = centre + radius * std::cos(angle), y = centre + radius * 0.88 * std::sin(angle);
    if (corner == 0)
      cairo_move_to(cr, x, y);
    else
      cairo_line_to(cr, x, y);
  }
  cairo_close_path(cr);
}

void StarPath(cairo_t* cr, double cx, double cy, double outer, double inner) {
  for (int point = 0; point < 10; ++point) {
    const double angle = -M_PI / 2 + M_PI / 5 * point;
    const double radius = point % 2 == 0 ? outer : inner;
    const double x = cx + radius * std::cos(angle), y = cy + radius * std::sin(angle);
    if (point == 0)
      cairo_move_to(cr, x, y);
    else
      cairo_line_to(cr, x, y);
  }
  cairo_close_path(cr);
}

}  // namespace

Image MakeProgramIcon() {
  Canvas canvas(kProgramIconSize, kProgramIconSize);
  cairo_t* cr = canvas.cr();
  // The sea fills the hexagon; the land takes its upper right, bounded by a curved coast.
  HexagonPath(cr, 15);
  cairo_set_source_rgb(cr, 0.12, 0.30, 0.58);
  cairo_fill_preserve(cr);
  cairo_save(cr);
  cairo_clip(cr);
  cairo_move_to(cr, 4, 2);
  cairo_curve_to(cr, 10, 14, 18, 16, 32, 22);
  cairo_line_to(cr, 32, 0);
  cairo_line_to(cr, 4, 0);
  cairo_close_path(cr);
  cairo_set_source_rgb(cr, 0.30, 0.55, 0.24);
  cairo_fill(cr);
  // A light line of surf along the coast.
  cairo_move_to(cr, 4, 2);
  cairo_curve_to(cr, 10, 14, 18, 16, 32, 22);
  cairo_set_source_rgb(cr, 0.82, 0.88, 0.90);
  cairo_set_line_width(cr, 1.2);
  cairo_stroke(cr);
  cairo_restore(cr);
  // The frame.
  HexagonPath(cr, 14.5);
  cairo_set_source_rgb(cr, 0.55, 0.42, 0.12);
  cairo_set_line_width(cr, 2);
  cairo_stroke(cr);
  // The star on the land, outlined so that it stands off the green.
  StarPath(cr, 19, 11, 6.5, 2.7);
  cairo_set_source_rgb(cr, 0.98, 0.80, 0.22);
  cairo_fill_preserve(cr);
  cairo_set_source_rgb(cr, 0.35, 0.24, 0.04);
  cairo_set_line_width(cr, 0.8);
  cairo_stroke(cr);
  return canvas.ToImage(kMagenta);
}

}  // namespace artgen
