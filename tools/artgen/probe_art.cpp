// Probe pictures: every cell one flat colour chosen by (sheet, row, column), with the numbers written on it,
// so that screenshots of the program stay the same when the real art changes.
#include <pango/pangocairo.h>

#include <cmath>
#include <string>

#include "tools/artgen/catalogue.h"
#include "tools/artgen/colour.h"

namespace artgen {
namespace {

// 253 well-spread colours, none of them a key colour, black or white.
Rgb ProbeColour(int index) {
  const double hue = std::fmod(index * 137.508, 360.0);
  const double sat = 0.45 + 0.35 * ((index * 7) % 5) / 4.0, val = 0.55 + 0.35 * ((index * 3) % 4) / 3.0;
  const double c = val * sat, x = c * (1 - std::fabs(std::fmod(hue / 60, 2) - 1)), m = val - c;
  double r = 0, g = 0, b = 0;
  switch (int(hue / 60)) {
    case 0:
      r = c, g = x;
      break;
    case 1:
      r = x, g = c;
      break;
    case 2:
      g = c, b = x;
      break;
    case 3:
      g = x, b = c;
      break;
    case 4:
      r = x, b = c;
      break;
    default:
      r = c, b = x;
      break;
  }
  return Rgb{uint8_t(std::lround((r + m) * 255)), uint8_t(std::lround((g + m) * 255)),
             uint8_t(std::lround((b + m) * 255))};
}

}  // namespace

Image ProbeImage(const Picture& picture, int sheetNumber) {
  if (picture.probeKeepsArt) return picture.make();
  Canvas canvas(picture.width, picture.height);
  cairo_t* cr = canvas.cr();
  cairo_set_antialias(cr, CAIRO_ANTIALIAS_NONE);
  cairo_font_options_t* options = cairo_font_options_create();
  cairo_font_options_set_antialias(options, CAIRO_ANTIALIAS_NONE);
  cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_FULL);
  const int columns = (picture.width + picture.cellW - 1) / picture.cellW;
  const int rows = (picture.height + picture.cellH - 1) / picture.cellH;
  PangoLayout* layout = pango_cairo_create_layout(cr);
  pango_cairo_context_set_font_options(pango_layout_get_context(layout), options);
  PangoFontDescription* font = pango_font_description_from_string("DejaVu Sans Mono");
  pango_font_description_set_absolute_size(font, 8 * PANGO_SCALE);
  pango_layout_set_font_description(layout, font);
  for (int row = 0; row < rows; ++row) {
    for (int col = 0; col < columns; ++col) {
      const Rgb c = ProbeColour((sheetNumber * 53 + row * 29 + col * 7) % 253);
      SetColour(cr, c);
      // Layers drawn over others keep a key-coloured margin, so that a screenshot shows what lies below them;
      // the terrain underneath fills its whole cell.
      const bool layer = picture.keyed && picture.path.find("_base") == std::string::npos;
      const double mx = layer ? picture.cellW / 4.0 : 0, my = layer ? picture.cellH / 4.0 : 0;
      cairo_rectangle(cr, col * picture.cellW + std::floor(mx), row * picture.cellH + std::floor(my),
                      picture.cellW - 2 * std::floor(mx), picture.cellH - 2 * std::floor(my));
      cairo_fill(cr);
      // Battle pictures carry their numbers inside the inset, where the mask lets them show.
      const bool battle = picture.format == Format::Qmrf;
      const double tw = picture.cellW - 2 * std::floor(mx), th = picture.cellH - 2 * std::floor(my);
      if (battle ? tw < 32 || th < 20 : picture.cellW < 32 || picture.cellH < 20 || layer) continue;
      const std::string text = std::to_string(sheetNumber) + "\n" + std::to_string(row) + "," + std::to_string(col);
      pango_layout_set_text(layout, text.c_str(), -1);
      cairo_move_to(cr, col * picture.cellW + std::floor(mx) + 2, row * picture.cellH + std::floor(my) + 1);
      const int light = c.r * 30 + c.g * 59 + c.b * 11;
      cairo_set_source_rgb(cr, light > 12000 ? 0 : 1, light > 12000 ? 0 : 1, light > 12000 ? 0 : 1);
      pango_cairo_show_layout(cr, layout);
    }
  }
  pango_font_description_free(font);
  g_object_unref(layout);
  cairo_font_options_destroy(options);
  Image image = canvas.ToImage(picture.key);
  // Text pixels are pure black or white; black must not become the key of a black-keyed picture.
  if (picture.key == kBlack)
    for (Rgb& p : image.pixels)
      if (p == kBlack) p = Rgb{1, 1, 1};
  return image;
}

}  // namespace artgen
