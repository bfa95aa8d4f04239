// Small drawing helpers.
#include "tools/artgen/shapes.h"

#include <algorithm>
#include <cmath>

#include "tools/artgen/colour.h"

namespace artgen {

// Builds and paints cairo paths. Poly and Ellipse only extend the current path, leaving the
// painting to the caller or to FillEdged, while Circle, FillEdged and VerticalGradient fill and
// clear it. A path still pending when Circle or VerticalGradient is called gets painted along with
// their own shape. Poly needs at least one point and ignores an unpaired last number.
void Poly(cairo_t* cr, std::initializer_list<double> xy) {
  const double* p = xy.begin();
  cairo_move_to(cr, p[0], p[1]);
  for (size_t i = 2; i + 1 < xy.size(); i += 2) cairo_line_to(cr, p[i], p[i + 1]);
  cairo_close_path(cr);
}

void Ellipse(cairo_t* cr, double x, double y, double rx, double ry) {
  cairo_save(cr);
  cairo_translate(cr, x, y);
  // A scale of 0 would make the matrix singular and put the context into an error state.
  cairo_scale(cr, std::max(rx, 0.01), std::max(ry, 0.01));
  cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
  // Restoring before any stroke keeps the outline's width from being stretched with the ellipse.
  cairo_restore(cr);
}

void Circle(cairo_t* cr, double x, double y, double r, Rgb c, double alpha) {
  if (r <= 0) return;
  cairo_arc(cr, x, y, r, 0, 2 * M_PI);
  SetColour(cr, c, alpha);
  cairo_fill(cr);
}

void FillEdged(cairo_t* cr, Rgb c, double edgePixels) {
  SetColour(cr, c);
  cairo_fill_preserve(cr);
  SetColour(cr, kFigureOutline);
  // Converted through the current transform: at a scale of 2, an edge of 1 pixel becomes a width
  // of 0.5.
  double ux = edgePixels, uy = 0;
  cairo_device_to_user_distance(cr, &ux, &uy);
  cairo_set_line_width(cr, std::hypot(ux, uy));
  cairo_stroke(cr);
}

void VerticalGradient(cairo_t* cr, double width, double y0, double y1, double yEnd, Rgb top, Rgb bottom) {
  cairo_pattern_t* g = cairo_pattern_create_linear(0, y0, 0, y1);
  cairo_pattern_add_color_stop_rgb(g, 0, top.r / 255.0, top.g / 255.0, top.b / 255.0);
  cairo_pattern_add_color_stop_rgb(g, 1, bottom.r / 255.0, bottom.g / 255.0, bottom.b / 255.0);
  cairo_rectangle(cr, 0, y0, width, yEnd - y0);
  cairo_set_source(cr, g);
  cairo_fill(cr);
  cairo_pattern_destroy(g);
}

}  // namespace artgen
