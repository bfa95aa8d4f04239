// Small map pictures: marks in light dithered colours so that the terrain shows through them.
#include "tools/artgen/marks_art.h"

#include <pango/pangocairo.h>

#include <cmath>
#include <string>

namespace artgen {
namespace {

// Every second pixel of a hex in a colour, so the keyed picture reads as a see-through wash.
void Wash(cairo_t* cr, const Hex& hex, Rgb c, int phase, double grow = -0.5) {
  // The clip confines the dots to the hex. Without the save and restore it would also cut off
  // whatever is drawn next.
  cairo_save(cr);
  hex.Path(cr, grow);
  cairo_clip(cr);
  SetColour(cr, c);
  // The start of each row alternates, which makes a checker. Phases 0 and 1 are complementary:
  // together they cover every pixel. The scan runs from the origin to the hex's width and height,
  // so the context must already be moved to the cell.
  for (int y = 0; y < int(hex.h); ++y)
    for (int x = (y + phase) % 2; x < int(hex.w); x += 2) cairo_rectangle(cr, x, y, 1, 1);
  cairo_fill(cr);
  cairo_restore(cr);
}

// The stroke lies half on each side of the path, so callers pass a negative `grow` of about half
// the line width or more to draw the ring inwards.
void Ring(cairo_t* cr, const Hex& hex, Rgb c, double width, double grow) {
  hex.Path(cr, grow);
  SetColour(cr, c);
  cairo_set_line_width(cr, width);
  cairo_stroke(cr);
}

// Centres the text on (x, y), using the measured size of the layout.
void Text(cairo_t* cr, const std::string& text, double x, double y, double px, Rgb c, bool bold) {
  PangoLayout* layout = pango_cairo_create_layout(cr);
  PangoFontDescription* font = pango_font_description_from_string(bold ? "DejaVu Sans Bold" : "DejaVu Sans");
  // An absolute size is in pixels and does not depend on the font resolution, as a size in points
  // would.
  pango_font_description_set_absolute_size(font, px * PANGO_SCALE);
  pango_layout_set_font_description(layout, font);
  pango_layout_set_text(layout, text.c_str(), -1);
  int tw, th;
  pango_layout_get_pixel_size(layout, &tw, &th);
  cairo_move_to(cr, x - tw / 2.0, y - th / 2.0);
  SetColour(cr, c);
  pango_cairo_show_layout(cr, layout);
  pango_font_description_free(font);
  g_object_unref(layout);
}

}  // namespace

void PaintEffect(cairo_t* cr, const Hex& hex, int column, int row) {
  // Measures are given for a hex 48 wide and scaled by `s`. The `std::max` floors keep marks
  // visible at small zooms: at width 24, `s` is 0.5 and the target ring of 3 * s stays at 1.5.
  const double s = hex.w / 48;
  // The cell number reads as row then column: row 1, column 9 is 19, and row 3, column 0 is 30.
  const int cell = row * 10 + column;
  switch (cell) {
    case 0:
      Wash(cr, hex, Rgb{250, 250, 236}, 0);
      break;  // movement range
    case 1:
      Wash(cr, hex, Rgb{250, 226, 120}, 0);
      break;  // range, second kind
    case 6:
      Wash(cr, hex, Rgb{170, 226, 250}, 0);
      break;  // range, third kind
    case 2:
      Ring(cr, hex, Rgb{236, 40, 40}, std::max(1.5, 3 * s), -std::max(1.0, 1.5 * s));
      break;  // target
    case 4:
      // The two washes have opposite phases, so their dots interlock and the flash hides the
      // terrain instead of letting it show through.
      Wash(cr, hex, Rgb{255, 255, 255}, 0, 0.3);
      Wash(cr, hex, Rgb{255, 250, 180}, 1, 0.3);
      break;  // flash
    case 8:
      Ring(cr, hex, Rgb{60, 230, 90}, std::max(1.0, 2.2 * s), -std::max(1.0, 1.2 * s));
      break;  // selection, route
    case 9:   // march path
      SetColour(cr, Rgb{250, 200, 40});
      cairo_arc(cr, hex.cx(), hex.cy(), std::max(1.5, 4 * s), 0, 2 * M_PI);
      cairo_fill(cr);
      break;
    case 19:  // march leg end
      SetColour(cr, Rgb{250, 120, 30});
      // The floors of 2 for the half side and 4 for the full side match, so the square stays
      // centred at every zoom.
      cairo_rectangle(cr, hex.cx() - std::max(2.0, 5 * s), hex.cy() - std::max(2.0, 5 * s), std::max(4.0, 10 * s),
                      std::max(4.0, 10 * s));
      cairo_fill(cr);
      break;
    case 28:  // outside the map
      cairo_save(cr);
      hex.Path(cr, 0.6);
      SetColour(cr, Rgb{26, 28, 34});
      cairo_fill(cr);
      cairo_restore(cr);
      break;
    case 30:
      Ring(cr, hex, Rgb{250, 150, 40}, std::max(1.2, 2.4 * s), -std::max(1.0, 1.4 * s));
      break;  // candidate
    case 31:
      Ring(cr, hex, Rgb{250, 90, 200}, std::max(1.2, 2.4 * s), -std::max(1.0, 1.4 * s));
      break;  // candidate
    default:
      break;  // cells the map never draws stay empty
  }
}

// Paints back to front: smoke, then a ring of flames, then two bright discs. `frames` must not be
// 0, since the time is divided by it.
void PaintExplosion(cairo_t* cr, double w, double h, int frame, int frames, bool large) {
  // Takes the middle of the frame, so `t` never reaches 0 or 1: with 8 frames it runs from 0.0625
  // to 0.9375.
  const double t = (frame + 0.5) / frames;
  // The radius swells until about the middle and then shrinks. The sine's argument stays between
  // 0.25 and about 2.92, below pi, so the radius is always positive.
  const double r = std::min(w, h) * (large ? 0.55 : 0.4) * std::sin(t * M_PI * 0.85 + 0.25);
  const double cx = w / 2, cy = h / 2;
  // The seed depends only on frame and size, not on a clock or on earlier calls. The order of the
  // draws below is part of the picture: adding one shifts all that follow.
  Noise n(uint32_t(frame * 7 + (large ? 3 : 1)));
  // Smoke grows as the fire fades.
  const Rgb smoke = Shade(Rgb{110, 104, 98}, 1.0 - 0.3 * t);
  for (int i = 0; i < 7; ++i) {
    const double a = n.Range(0, 2 * M_PI), d = r * 0.55 * n.Unit();
    SetColour(cr, smoke);
    // The puffs drift upwards by up to a tenth of the height, while their share of the radius goes
    // from 0.35 towards 0.65.
    cairo_arc(cr, cx + d * std::cos(a), cy + d * std::sin(a) * 0.8 - t * h * 0.1, r * (0.35 + 0.3 * t), 0, 2 * M_PI);
    cairo_fill(cr);
  }
  // The last frames are smoke only: with 8 frames, frame 5 has t = 0.6875 and still burns, frame 6
  // has 0.8125 and does not.
  if (t < 0.8) {
    const double fire = r * (1.0 - t);
    for (int i = 0; i < 9; ++i) {
      // Nine flames stand 40 degrees apart, each shifted by up to 0.2 radians so that the ring
      // looks uneven.
      const double a = i * 2 * M_PI / 9 + n.Range(-0.2, 0.2);
      SetColour(cr, Rgb{250, 140, 30});
      cairo_arc(cr, cx + fire * 0.6 * std::cos(a), cy + fire * 0.5 * std::sin(a), fire * 0.45, 0, 2 * M_PI);
      cairo_fill(cr);
    }
    SetColour(cr, Rgb{255, 220, 90});
    cairo_arc(cr, cx, cy, fire * 0.6, 0, 2 * M_PI);
    cairo_fill(cr);
    SetColour(cr, Rgb{255, 252, 220});
    cairo_arc(cr, cx, cy, fire * 0.28, 0, 2 * M_PI);
    cairo_fill(cr);
  }
}

// Draws the same strip in two bands, small above and large below. Number n is centred at 10 * n -
// 5 in its 10-pixel column, so 3 sits at x 25; the marks follow from x 100.
Image MakeDigits() {
  Canvas canvas(130, 22);
  cairo_t* cr = canvas.cr();
  for (int band = 0; band < 2; ++band) {
    const double y = band == 0 ? 5 : 16, px = band == 0 ? 9 : 11.5;
    for (int n = 1; n <= 10; ++n) {
      const double x = 10 * n - 5;
      const std::string text = n == 10 ? "10" : std::to_string(n);
      // The two figures of 10 are set smaller to fit the column width of a single digit.
      const double size = n == 10 ? px * 0.72 : px;
      // A dark halo keeps the digit readable on any terrain.
      for (int dx = -1; dx <= 1; ++dx)
        for (int dy = -1; dy <= 1; ++dy)
          if (dx || dy) Text(cr, text, x + dx, y + dy, size, Rgb{16, 16, 24}, true);
      // The white digit goes on after the eight dark copies, which would otherwise cover it.
      Text(cr, text, x, y, size, Rgb{255, 255, 255}, true);
    }
    const double top = band == 0 ? 1 : 11.5, side = band == 0 ? 8 : 10;
    // Garrison or carrying mark: a small filled box; acted: a grey dot; auto-march: a green arrow.
    SetColour(cr, Rgb{16, 16, 24});
    cairo_rectangle(cr, 101, top, side, side);
    cairo_fill(cr);
    SetColour(cr, Rgb{250, 210, 60});
    cairo_rectangle(cr, 102, top + 1, side - 2, side - 2);
    cairo_fill(cr);
    SetColour(cr, Rgb{16, 16, 24});
    cairo_arc(cr, 115, top + side / 2, side / 2, 0, 2 * M_PI);
    cairo_fill(cr);
    SetColour(cr, Rgb{170, 170, 176});
    cairo_arc(cr, 115, top + side / 2, side / 2 - 1.2, 0, 2 * M_PI);
    cairo_fill(cr);
    cairo_move_to(cr, 121, top);
    cairo_line_to(cr, 121 + side, top + side / 2);
    cairo_line_to(cr, 121, top + side);
    cairo_close_path(cr);
    SetColour(cr, Rgb{60, 220, 90});
    // Keeps the path after filling, so the same triangle can be outlined.
    cairo_fill_preserve(cr);
    SetColour(cr, Rgb{16, 16, 24});
    cairo_set_line_width(cr, 1);
    cairo_stroke(cr);
  }
  return canvas.ToImage(kMagenta);
}

Image MakeLayerPips() {
  // 超高空, 高空, 低空, 地上, 海上, 海中.
  static const Rgb kLayer[6] = {{200, 120, 240}, {120, 190, 250}, {150, 240, 240},
                                {130, 220, 90},  {60, 110, 230},  {30, 160, 150}};
  // Filled directly as an image, so the black stays exactly the key; `FromSurface` would move
  // opaque pixels off it.
  Image image(30, 9, kBlack);
  for (int j = 0; j < 6; ++j) {
    // The right column and bottom row of each pip are dark, leaving 3 × 3 pixels of colour and
    // separating it from its neighbour.
    for (int y = 0; y < 4; ++y)
      for (int x = 0; x < 4; ++x) image.at(4 * j + x, y) = (x == 3 || y == 3) ? Rgb{24, 24, 28} : kLayer[j];
    // The larger pips start below the small ones at y 4 with a pitch of 5: six of them fill the
    // width of 30, and 4 + 5 gives the height of 9.
    for (int y = 0; y < 5; ++y)
      for (int x = 0; x < 5; ++x) image.at(5 * j + x, 4 + y) = (x == 4 || y == 4) ? Rgb{24, 24, 28} : kLayer[j];
  }
  return image;
}

Image MakeBridgeMask() {
  // The origin stays red, and pixels whose x + y is odd become magenta, so each pixel's direct
  // neighbours have the other colour.
  Image image(48, 48, kRed);
  for (int y = 0; y < 48; ++y)
    for (int x = 0; x < 48; ++x)
      if ((x + y) % 2) image.at(x, y) = kMagenta;
  return image;
}

}  // namespace artgen
