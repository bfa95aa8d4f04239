// Sheet building blocks of the picture generator.
#include "tools/artgen/sheet.h"

#include <cmath>

#include "tools/artgen/image.h"

namespace artgen {

// Turns the size of one map cell into hexagon corners, side middles and cairo paths, and assembles
// picture sheets from painted cells or finished day rows. Corner is the base that SideMid and Path
// build on. The two row builders recolour copies of the day art and blit them into one tall sheet,
// lit rows above and fogged rows below.
void Hex::Corner(int k, double& x, double& y) const {
  switch (((k % 6) + 6) % 6) {
    case 0:
      x = 0, y = o();
      break;
    case 1:
      x = w / 2, y = 0;
      break;
    case 2:
      x = w, y = o();
      break;
    case 3:
      x = w, y = h - o();
      break;
    case 4:
      x = w / 2, y = h;
      break;
    default:
      x = 0, y = h - o();
      break;
  }
}

void Hex::SideMid(int side, double& x, double& y) const {
  double x0, y0, x1, y1;
  Corner(side, x0, y0);
  // Side 5 asks for corner 6, which Corner wraps back to 0.
  Corner(side + 1, x1, y1);
  x = (x0 + x1) / 2;
  y = (y0 + y1) / 2;
}

void Hex::Path(cairo_t* cr, double grow) const {
  for (int k = 0; k < 6; ++k) {
    double x, y;
    Corner(k, x, y);
    const double dx = x - cx(), dy = y - cy();
    const double len = std::sqrt(dx * dx + dy * dy);
    // Pushes the corner straight away from the centre by grow pixels. The hexagon must have a
    // size, or len is zero.
    x += dx / len * grow;
    y += dy / len * grow;
    if (k == 0)
      cairo_move_to(cr, x, y);
    else
      cairo_line_to(cr, x, y);
  }
  cairo_close_path(cr);
}

Image DrawStrip(int columns, int w, int h, Rgb key, const CellPainter& paint) {
  Canvas canvas(columns * w, h);
  cairo_t* cr = canvas.cr();
  for (int c = 0; c < columns; ++c) {
    cairo_save(cr);
    cairo_translate(cr, c * w, 0);
    cairo_rectangle(cr, 0, 0, w, h);
    cairo_clip(cr);
    paint(cr, c);
    cairo_restore(cr);
  }
  return canvas.ToImage(key);
}

Image TimeAndFogRows(const Image& day, Rgb key, bool keepHue) {
  Image sheet(day.width, day.height * 12, key);
  for (int r = 0; r < kTimeRows; ++r) {
    // A fresh copy for each time, or the tones would pile up from row to row.
    Image row = day;
    Transform(row, key, [&](Rgb c) { return TimeOfDay(c, r, keepHue); });
    sheet.Blit(row, 0, 0, row.width, row.height, 0, r * day.height);
    // Fogs the row that already carries its time tone, so this must follow the first blit.
    Transform(row, key, [](Rgb c) { return Fogged(c); });
    sheet.Blit(row, 0, 0, row.width, row.height, 0, (r + kTimeRows) * day.height);
  }
  return sheet;
}

Image PairedTimeAndFogRows(const Image& plain, const Image& colour, Rgb key, bool plainKeepsHue) {
  const int h = plain.height;
  Image sheet(plain.width, h * 24, key);
  for (int r = 0; r < kTimeRows; ++r) {
    for (int part = 0; part < 2; ++part) {
      Image row = part == 0 ? plain : colour;
      const bool keep = part == 1 || plainKeepsHue;
      Transform(row, key, [&](Rgb c) { return TimeOfDay(c, r, keep); });
      sheet.Blit(row, 0, 0, row.width, h, 0, (2 * r + part) * h);
      Transform(row, key, [](Rgb c) { return Fogged(c); });
      // For r = 2 and the colour part, the lit row is 5 and its fogged twin is 17.
      sheet.Blit(row, 0, 0, row.width, h, 0, (2 * r + part + 12) * h);
    }
  }
  return sheet;
}

}  // namespace artgen
