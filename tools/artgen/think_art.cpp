// The think-progress window's picture: two faces (the computer's own turn and a delegated phase), the bar
// in each country's colour, six frames of a turning radar and the stop button's looks.
#include <algorithm>
#include <cmath>

#include "tools/artgen/colour.h"
#include "tools/artgen/ui_art.h"
#include "tools/artgen/ui_paint.h"

namespace artgen {
namespace {

// One face: the radar well, the empty bar and a title; the delegated face is tinted warm.
void ThinkFace(cairo_t* cr, double x0, bool delegated) {
  cairo_save(cr);
  cairo_translate(cr, x0, 0);
  cairo_rectangle(cr, 0, 0, 300, 120);
  cairo_clip(cr);
  Steel(cr, 300, 120, delegated ? 17 : 19);
  if (delegated) {
    cairo_set_source_rgba(cr, 0.55, 0.32, 0.10, 0.25);
    cairo_paint(cr);
  }
  Frame(cr, 0, 0, 300, 120, kGold, 2);
  Label(cr, delegated ? "委任中 思考" : "思考中", 12, 12, 200, 24, 15, kText);
  Well(cr, 12, 42, 80, 64);
  Well(cr, 80, 76, 200, 16);
  Well(cr, 224, 12, 56, 28);
  cairo_restore(cr);
}

// A radar sweep turned by the frame number, on a dark round screen.
void RadarFrame(cairo_t* cr, double x, double y, int frame) {
  cairo_save(cr);
  cairo_rectangle(cr, x, y, 80, 64);
  cairo_clip(cr);
  SetColour(cr, Rgb{10, 22, 16});
  cairo_paint(cr);
  const double cx = x + 34, cy = y + 32, r = 26;
  SetColour(cr, Rgb{40, 110, 70});
  cairo_set_line_width(cr, 1);
  for (double ring = r; ring > 6; ring -= 9) {
    cairo_arc(cr, cx, cy, ring, 0, 2 * M_PI);
    cairo_stroke(cr);
  }
  const double angle = frame * M_PI / 3 - M_PI / 2;
  cairo_move_to(cr, cx, cy);
  cairo_arc(cr, cx, cy, r, angle - 0.7, angle);
  cairo_close_path(cr);
  cairo_set_source_rgba(cr, 0.3, 0.95, 0.55, 0.45);
  cairo_fill(cr);
  SetColour(cr, Rgb{120, 255, 170});
  cairo_set_line_width(cr, 2);
  cairo_move_to(cr, cx, cy);
  cairo_line_to(cr, cx + r * std::cos(angle), cy + r * std::sin(angle));
  cairo_stroke(cr);
  cairo_restore(cr);
}

}  // namespace

Image MakeThinkFace() {
  // The sixth frame reaches x = 680, past the two faces.
  Canvas canvas(680, 240);
  cairo_t* cr = canvas.cr();
  SetColour(cr, kFaceDark);
  cairo_paint(cr);
  ThinkFace(cr, 0, false);
  ThinkFace(cr, 300, true);
  for (int c = 0; c < 8; ++c) {
    const Rgb colour = CountryColour(c);
    cairo_pattern_t* shade = cairo_pattern_create_linear(0, 120 + 16 * c, 0, 136 + 16 * c);
    cairo_pattern_add_color_stop_rgb(shade, 0, std::min(1.0, colour.r / 255.0 + 0.3),
                                     std::min(1.0, colour.g / 255.0 + 0.3), std::min(1.0, colour.b / 255.0 + 0.3));
    cairo_pattern_add_color_stop_rgb(shade, 1, colour.r / 400.0, colour.g / 400.0, colour.b / 400.0);
    cairo_set_source(cr, shade);
    cairo_rectangle(cr, 0, 120 + 16 * c, 200, 16);
    cairo_fill(cr);
    cairo_pattern_destroy(shade);
  }
  for (int f = 0; f < 6; ++f) RadarFrame(cr, 200 + 80 * f, 120, f);
  // Running, stopped and delegated, then the same pressed.
  const char* labels[3] = {"中断", "再開", "解除"};
  for (int pressed = 0; pressed < 2; ++pressed) {
    for (int look = 0; look < 3; ++look)
      Button(cr, 200 + 56 * look, 184 + 28 * pressed, 56, 28, labels[look], pressed, 14);
  }
  return canvas.ToImage(kMagenta);
}

}  // namespace artgen
