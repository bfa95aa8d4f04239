// The window faces' shared drawing: bevelled buttons, labels in the art's Japanese font, frames and steel.
#include "tools/artgen/ui_paint.h"

#include <pango/pangocairo.h>

#include "tools/artgen/colour.h"

namespace artgen {

// Paints the parts of a window face onto the caller's cairo context, with later parts covering
// earlier ones. Button lays a Label over a Bevel, and Well puts a Frame around a dark fill. Apart
// from Clear, which restores what it changes, these functions leave their colour and line width
// set on the context, so a caller must set its own before drawing more.
void Bevel(cairo_t* cr, double x, double y, double w, double h, Rgb face, bool pressed) {
  cairo_pattern_t* g = cairo_pattern_create_linear(0, y, 0, y + h);
  const Rgb top = pressed ? Shade(face, 0.8) : Shade(face, 1.25),
            bottom = pressed ? Shade(face, 1.05) : Shade(face, 0.8);
  cairo_pattern_add_color_stop_rgb(g, 0, top.r / 255.0, top.g / 255.0, top.b / 255.0);
  cairo_pattern_add_color_stop_rgb(g, 1, bottom.r / 255.0, bottom.g / 255.0, bottom.b / 255.0);
  cairo_rectangle(cr, x, y, w, h);
  cairo_set_source(cr, g);
  cairo_fill(cr);
  cairo_pattern_destroy(g);
  cairo_set_line_width(cr, 1);
  SetColour(cr, pressed ? kFaceDark : Shade(face, 1.6));
  // The half-pixel offsets centre the one-pixel line on a pixel row or column, so on an unscaled
  // context with whole coordinates it stays sharp instead of smearing over two.
  cairo_move_to(cr, x + 0.5, y + h - 0.5);
  cairo_line_to(cr, x + 0.5, y + 0.5);
  cairo_line_to(cr, x + w - 0.5, y + 0.5);
  cairo_stroke(cr);
  SetColour(cr, pressed ? Shade(face, 1.6) : kFaceDark);
  cairo_move_to(cr, x + w - 0.5, y + 0.5);
  cairo_line_to(cr, x + w - 0.5, y + h - 0.5);
  cairo_line_to(cr, x + 0.5, y + h - 0.5);
  cairo_stroke(cr);
}

void Label(cairo_t* cr, const std::string& text, double x, double y, double w, double h, double px, Rgb colour,
           bool bold) {
  PangoLayout* layout = pango_cairo_create_layout(cr);
  PangoFontDescription* font = pango_font_description_from_string(bold ? "IPAPGothic Bold" : "IPAPGothic");
  pango_font_description_set_absolute_size(font, px * PANGO_SCALE);
  pango_layout_set_font_description(layout, font);
  pango_layout_set_text(layout, text.c_str(), -1);
  int tw, th;
  pango_layout_get_pixel_size(layout, &tw, &th);
  // A 20-pixel text in a 48-pixel box starts 14 pixels in; a text wider than the box gets a
  // negative offset and spills out evenly on both sides.
  cairo_move_to(cr, x + (w - tw) / 2.0, y + (h - th) / 2.0);
  SetColour(cr, colour);
  pango_cairo_show_layout(cr, layout);
  pango_font_description_free(font);
  g_object_unref(layout);
}

// A button in its normal, pressed and disabled looks.
void Button(cairo_t* cr, double x, double y, double w, double h, const std::string& text, int look, double px) {
  Bevel(cr, x, y, w, h, look == 1 ? kPressed : kFace, look == 1);
  Label(cr, text, x + (look == 1 ? 1 : 0), y + (look == 1 ? 1 : 0), w, h, px,
        look == 2   ? Rgb{120, 124, 136}
        : look == 1 ? kGold
                    : kText);
}

// Leaves a rectangle transparent: it becomes the key colour of the picture.
void Clear(cairo_t* cr, double x, double y, double w, double h) {
  // The restore brings back the old operator; left at CLEAR, later drawing would erase instead of
  // paint.
  cairo_save(cr);
  cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
  cairo_rectangle(cr, x, y, w, h);
  cairo_fill(cr);
  cairo_restore(cr);
}

void Frame(cairo_t* cr, double x, double y, double w, double h, Rgb c, double width) {
  SetColour(cr, c);
  cairo_set_line_width(cr, width);
  // The inset keeps the whole stroke inside the rectangle: width 2 in a box 10 wide runs the path
  // from 1 to 9 and covers 0 to 10.
  cairo_rectangle(cr, x + width / 2, y + width / 2, w - width, h - width);
  cairo_stroke(cr);
}

// Brushed steel with a faint grid, the ground of every window face.
void Steel(cairo_t* cr, double w, double h, int seed) {
  SetColour(cr, kFace);
  cairo_paint(cr);
  Noise n{uint32_t(seed)};
  for (int y = 0; y < int(h); y += 1) {
    cairo_set_source_rgba(cr, 1, 1, 1, 0.025 * n.Unit());
    cairo_rectangle(cr, 0, y, w, 1);
    cairo_fill(cr);
  }
  cairo_set_source_rgba(cr, 0, 0, 0, 0.12);
  cairo_set_line_width(cr, 1);
  for (double x = 7.5; x < w; x += 16) {
    cairo_move_to(cr, x, 0);
    cairo_line_to(cr, x, h);
  }
  cairo_stroke(cr);
}

void Well(cairo_t* cr, double x, double y, double w, double h) {
  SetColour(cr, kFaceDark);
  cairo_rectangle(cr, x, y, w, h);
  cairo_fill(cr);
  // The rim lies one pixel outside the given rectangle, so neighbours must leave room for it.
  Frame(cr, x - 1, y - 1, w + 2, h + 2, Shade(kFace, 1.5), 1);
}

}  // namespace artgen
