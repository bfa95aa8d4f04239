// The title screen's background: a dusk sky over a dark sea and a coast line, the game's name in gold on the
// right, and a sunken well behind the row of buttons on the left (buttons at x 40-560, y 216-432).
#include "tools/artgen/title_art.h"

#include "tools/artgen/colour.h"
#include "tools/artgen/ui_paint.h"

namespace artgen {

Image MakeTitleBackground() {
  Canvas canvas(kTitleWidth, kTitleHeight);
  cairo_t* cr = canvas.cr();
  // Sky from deep blue at the top to a warm glow at the horizon.
  cairo_pattern_t* sky = cairo_pattern_create_linear(0, 0, 0, 470);
  cairo_pattern_add_color_stop_rgb(sky, 0, 0.05, 0.07, 0.18);
  cairo_pattern_add_color_stop_rgb(sky, 0.7, 0.28, 0.22, 0.36);
  cairo_pattern_add_color_stop_rgb(sky, 1, 0.78, 0.48, 0.28);
  cairo_set_source(cr, sky);
  cairo_rectangle(cr, 0, 0, kTitleWidth, 470);
  cairo_fill(cr);
  cairo_pattern_destroy(sky);
  // The sea below the horizon.
  cairo_pattern_t* sea = cairo_pattern_create_linear(0, 470, 0, kTitleHeight);
  cairo_pattern_add_color_stop_rgb(sea, 0, 0.16, 0.20, 0.30);
  cairo_pattern_add_color_stop_rgb(sea, 1, 0.03, 0.05, 0.10);
  cairo_set_source(cr, sea);
  cairo_rectangle(cr, 0, 470, kTitleWidth, kTitleHeight - 470);
  cairo_fill(cr);
  cairo_pattern_destroy(sea);
  // A dark coast with hills on the right.
  SetColour(cr, Rgb{18, 22, 26});
  cairo_move_to(cr, 560, kTitleHeight);
  cairo_line_to(cr, 600, 500);
  cairo_curve_to(cr, 660, 430, 720, 470, 770, 440);
  cairo_curve_to(cr, 830, 400, 900, 450, kTitleWidth, 420);
  cairo_line_to(cr, kTitleWidth, kTitleHeight);
  cairo_close_path(cr);
  cairo_fill(cr);
  // The name and its subtitle.
  Label(cr, "Halvoran", 580, 90, 360, 80, 60, kGold);
  Label(cr, "ヘックス戦略シミュレーション", 580, 176, 360, 32, 18, kText);
  // The well behind the buttons and a thin frame round the whole screen.
  Well(cr, 28, 204, 544, 240);
  Frame(cr, 1, 1, kTitleWidth - 2, kTitleHeight - 2, kGold, 2);
  return canvas.ToImage(kMagenta);
}

}  // namespace artgen
