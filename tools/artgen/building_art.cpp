// The building and bridge art, drawn on a 48-pixel design and scaled to every zoom.
#include "tools/artgen/building_art.h"

#include <cmath>

#include "tools/artgen/terrain_art.h"

namespace artgen {
namespace {

// Draws a building or bridge with cairo into one hex, either as the plain picture or as the part
// that carries the owner's blue. Positions on the design are multiplied by hex.w / 48, so both
// passes line up at any size. PaintBuilding clips to the hex, lays the ground and picks shapes by
// tile number; its neutral pieces are left out of the colour part, while owner pieces appear in
// both. PaintBridge works apart from this, running strokes from two sides through the centre.
const Rgb kWall{214, 206, 190}, kWallDark{150, 142, 130}, kRoofNeutral{156, 150, 146}, kOutline{50, 46, 44};
const Rgb kWater{62, 126, 192}, kConcrete{168, 168, 164}, kAsphalt{92, 94, 98};

// s is the number of pixels per design unit. Rect only adds to the current path, so several can
// share one fill, and the caller has to fill before changing the colour.
struct Pen {
  cairo_t* cr;
  double s;
  bool colourPart;
  // Owner pieces: blue in the colour part, neutral in the plain picture.
  void Owner(Rgb neutral, double shade = 1.0) const { SetColour(cr, colourPart ? Shade(kOwnerBlue, shade) : neutral); }
  bool Plain() const { return !colourPart; }
  void Rect(double x, double y, double w, double h) const { cairo_rectangle(cr, x * s, y * s, w * s, h * s); }
  // The floor is in pixels: at a hex width of 16, s is 1/3 and a 1-unit line would be 0.33 wide,
  // so it is raised to 0.8.
  void Line(double w) const { cairo_set_line_width(cr, std::max(0.8, w * s)); }
};

// Here y is the top of the walls, which reach down by h, and the roof peak lies above it; Tower
// instead takes y as the foot. The roof overhangs the walls by one unit on both sides.
void Block(const Pen& p, double x, double y, double w, double h, double roof) {
  if (p.Plain()) {
    SetColour(p.cr, kWall);
    p.Rect(x, y, w, h);
    cairo_fill(p.cr);
    SetColour(p.cr, kWallDark);
    p.Rect(x + w * 0.6, y, w * 0.4, h);
    cairo_fill(p.cr);
  }
  p.Owner(kRoofNeutral);
  cairo_move_to(p.cr, (x - 1) * p.s, y * p.s);
  cairo_line_to(p.cr, (x + w / 2) * p.s, (y - roof) * p.s);
  cairo_line_to(p.cr, (x + w + 1) * p.s, y * p.s);
  cairo_close_path(p.cr);
  cairo_fill(p.cr);
}

void Tower(const Pen& p, double x, double y, double w, double h) {
  if (p.Plain()) {
    SetColour(p.cr, Rgb{196, 200, 208});
    p.Rect(x, y - h, w, h);
    cairo_fill(p.cr);
    SetColour(p.cr, Rgb{120, 128, 140});
    p.Rect(x + w * 0.55, y - h, w * 0.45, h);
    cairo_fill(p.cr);
    SetColour(p.cr, Rgb{250, 236, 150});
    // For x 20, y 24, w 7 and h 15 the window rows start at 11, 14, 17 and 20 and the columns at
    // 21 and 23.5, eight windows filled as one path.
    for (double wy = y - h + 2; wy < y - 2; wy += 3)
      for (double wx = x + 1; wx < x + w - 1; wx += 2.5) p.Rect(wx, wy, 1, 1);
    cairo_fill(p.cr);
  }
  p.Owner(kRoofNeutral, 0.8);
  p.Rect(x - 0.5, y - h - 2, w + 1, 2);
  cairo_fill(p.cr);
}

void Flag(const Pen& p, double x, double y, double size) {
  if (p.Plain()) {
    SetColour(p.cr, kOutline);
    p.Line(1.0);
    cairo_move_to(p.cr, x * p.s, y * p.s);
    cairo_line_to(p.cr, x * p.s, (y - size) * p.s);
    cairo_stroke(p.cr);
  }
  p.Owner(Rgb{236, 236, 232});
  cairo_move_to(p.cr, x * p.s, (y - size) * p.s);
  cairo_line_to(p.cr, (x + size * 0.75) * p.s, (y - size * 0.8) * p.s);
  cairo_line_to(p.cr, x * p.s, (y - size * 0.55) * p.s);
  cairo_close_path(p.cr);
  cairo_fill(p.cr);
}

void Runway(const Pen& p, double x0, double y0, double x1, double y1, double width) {
  if (!p.Plain()) return;
  cairo_set_line_cap(p.cr, CAIRO_LINE_CAP_BUTT);
  SetColour(p.cr, kAsphalt);
  p.Line(width);
  cairo_move_to(p.cr, x0 * p.s, y0 * p.s);
  cairo_line_to(p.cr, x1 * p.s, y1 * p.s);
  cairo_stroke(p.cr);
  const double dashes[] = {2.5 * p.s, 2.5 * p.s};
  cairo_set_dash(p.cr, dashes, 2, 0);
  SetColour(p.cr, Rgb{236, 236, 230});
  p.Line(0.7);
  cairo_move_to(p.cr, x0 * p.s, y0 * p.s);
  cairo_line_to(p.cr, x1 * p.s, y1 * p.s);
  cairo_stroke(p.cr);
  // The dash pattern is part of the cairo state and would otherwise break up later strokes, such
  // as the flag pole of the air base.
  cairo_set_dash(p.cr, nullptr, 0, 0);
}

void Hangar(const Pen& p, double x, double y, double w, double h) {
  if (p.Plain()) {
    SetColour(p.cr, kConcrete);
    p.Rect(x, y, w, h);
    cairo_fill(p.cr);
    SetColour(p.cr, kAsphalt);
    p.Rect(x + w * 0.25, y + h * 0.45, w * 0.5, h * 0.55);
    cairo_fill(p.cr);
  }
  p.Owner(kRoofNeutral);
  cairo_save(p.cr);
  // The scaling turns the unit circle into an ellipse, and the angles from pi to 2 pi pick its
  // upper half, as y grows downwards. Cairo keeps the path through the restore, so the fill can
  // follow it, with the colour set before the save.
  cairo_translate(p.cr, (x + w / 2) * p.s, y * p.s);
  cairo_scale(p.cr, w / 2 * p.s, h * 0.6 * p.s);
  cairo_arc(p.cr, 0, 0, 1, M_PI, 2 * M_PI);
  cairo_restore(p.cr);
  cairo_fill(p.cr);
}

void Water(const Pen& p, const Hex& hex, bool lower) {
  if (!p.Plain()) return;
  cairo_save(p.cr);
  hex.Path(p.cr);
  cairo_clip(p.cr);
  SetColour(p.cr, kWater);
  if (lower)
    cairo_rectangle(p.cr, 0, hex.h * 0.58, hex.w, hex.h);
  else
    cairo_paint(p.cr);
  cairo_fill(p.cr);
  SetColour(p.cr, Rgb{120, 176, 224});
  p.Line(0.9);
  for (int i = 0; i < 3; ++i) {
    const double x = 10 + 12 * i, y = lower ? 29 : 12 + 8 * i;
    cairo_move_to(p.cr, x * p.s, y * p.s);
    cairo_curve_to(p.cr, (x + 2) * p.s, (y - 1.5) * p.s, (x + 4) * p.s, (y - 1.5) * p.s, (x + 6) * p.s, y * p.s);
    cairo_stroke(p.cr);
  }
  cairo_restore(p.cr);
}

// Takes cr directly instead of a Pen, so callers must check for the plain picture themselves.
void Smoke(cairo_t* cr, double x, double y, double s) {
  for (int i = 0; i < 3; ++i) {
    cairo_set_source_rgba(cr, 0.55, 0.55, 0.55, 0.9);
    cairo_arc(cr, (x + i * 2.2) * s, (y - i * 3) * s, (1.6 + i * 0.6) * s, 0, 2 * M_PI);
    cairo_fill(cr);
  }
}

void Ground(const Pen& p, const Hex& hex, int baseTile) {
  if (!p.Plain()) return;
  PaintTerrain(p.cr, hex, baseTile, false);
}

}  // namespace

// Bit n stands for side n, and two bits are set per shape: 18 is sides 1 and 4. The first three
// shapes join sides three apart, the other six join sides two apart, counted around the hex.
// Shapes outside 1 to 9 yield 0.
int BridgeSides(int shape) {
  static const int kSides[9] = {18, 36, 9, 34, 17, 40, 20, 10, 5};
  return shape >= 1 && shape <= 9 ? kSides[shape - 1] : 0;
}

// The picture is built back to front, so the order of calls within a case decides what covers
// what. The clip ends at cairo_restore, before the owner's ring is drawn.
void PaintBuilding(cairo_t* cr, const Hex& hex, int tile, bool colourPart) {
  const double s = hex.w / 48;
  Pen p{cr, s, colourPart};
  cairo_save(cr);
  hex.Path(cr);
  cairo_clip(cr);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  const bool small = hex.w < 20;
  switch (tile) {
    case 0:  // oil field
      Ground(p, hex, 6);
      if (p.Plain()) {
        SetColour(cr, kOutline);
        p.Line(1.4);
        cairo_move_to(cr, 14 * s, 30 * s);
        cairo_line_to(cr, 19 * s, 8 * s);
        cairo_line_to(cr, 24 * s, 30 * s);
        cairo_move_to(cr, 16 * s, 22 * s);
        cairo_line_to(cr, 22 * s, 22 * s);
        cairo_stroke(cr);
      }
      p.Owner(kRoofNeutral);
      p.Rect(28, 18, 12, 10);
      cairo_fill(cr);
      break;
    case 1:
    case 12:  // arms factory, factory
      Ground(p, hex, 1);
      if (p.Plain()) {
        SetColour(cr, kWallDark);
        p.Rect(8, 16, 32, 14);
        cairo_fill(cr);
        SetColour(cr, Rgb{120, 90, 80});
        p.Rect(33, 5, 4, 12);
        cairo_fill(cr);
        if (!small) Smoke(cr, 35, 3, s);
      }
      p.Owner(kRoofNeutral);
      // Four saw-tooth roofs share one path and one fill. Their upright edges stand at x 8, 16, 24
      // and 32, and the last slopes down to 40, where the wall ends.
      for (int i = 0; i < 4; ++i) {
        cairo_move_to(cr, (8 + 8 * i) * s, 16 * s);
        cairo_line_to(cr, (8 + 8 * i) * s, 10 * s);
        cairo_line_to(cr, (16 + 8 * i) * s, 16 * s);
        cairo_close_path(cr);
      }
      cairo_fill(cr);
      if (tile == 1) Flag(p, 12, 10, 7);
      break;
    case 5:  // capital
      Ground(p, hex, 1);
      Block(p, 5, 22, 8, 6, 3);
      Block(p, 35, 24, 8, 6, 3);
      Tower(p, 8, 18, 5, 9);
      Tower(p, 35, 20, 5, 8);
      if (p.Plain()) {
        SetColour(cr, kWall);
        p.Rect(14, 16, 20, 14);
        cairo_fill(cr);
        SetColour(cr, kWallDark);
        for (int i = 0; i < 5; ++i) p.Rect(15.5 + 4 * i, 20, 1.5, 10);
        cairo_fill(cr);
      }
      p.Owner(kRoofNeutral);
      // The dome's radius of 6.5 above y 16 puts its top at 9.5, which is where the flag pole
      // below starts; change them together.
      cairo_arc(cr, 24 * s, 16 * s, 6.5 * s, M_PI, 2 * M_PI);
      cairo_fill(cr);
      Flag(p, 24, 9.5, 8);
      break;
    case 6:  // large city
      Ground(p, hex, 32);
      Tower(p, 9, 26, 6, 14);
      Tower(p, 17, 24, 7, 20);
      Tower(p, 27, 26, 6, 16);
      Tower(p, 35, 28, 6, 11);
      Block(p, 12, 29, 8, 4, 2.5);
      Block(p, 26, 30, 8, 4, 2.5);
      break;
    case 7:  // middle city
      Ground(p, hex, 1);
      Tower(p, 20, 24, 7, 15);
      Block(p, 8, 20, 8, 6, 3.5);
      Block(p, 30, 19, 9, 6, 3.5);
      Block(p, 12, 29, 8, 5, 3);
      Block(p, 28, 29, 9, 5, 3);
      break;
    case 8:  // small city
      Ground(p, hex, 1);
      Block(p, 12, 16, 9, 7, 4);
      Block(p, 27, 20, 9, 7, 4);
      Block(p, 16, 27, 9, 6, 3.5);
      break;
    case 9:
    case 10:  // air base, airport
      Ground(p, hex, 1);
      Runway(p, 6, 26, 42, 14, small ? 8 : 5);
      if (tile == 10) Runway(p, 12, 8, 34, 30, 4);
      Hangar(p, 8, 14, 11, 6);
      if (tile == 10) {
        if (p.Plain()) {
          SetColour(cr, kConcrete);
          p.Rect(31, 22, 10, 7);
          cairo_fill(cr);
          SetColour(cr, Rgb{200, 200, 196});
          p.Rect(36, 12, 3, 10);
          cairo_fill(cr);
        }
        p.Owner(kRoofNeutral);
        p.Rect(34.5, 10, 6, 3);
        cairo_fill(cr);
      } else {
        Flag(p, 36, 24, 8);
      }
      break;
    case 2:
    case 11:  // barracks, army base
      Ground(p, hex, 8);
      if (p.Plain()) {
        SetColour(cr, Rgb{110, 96, 70});
        p.Line(1.0);
        hex.Path(cr, -4 * s);
        cairo_stroke(cr);
      }
      Block(p, 9, 18, 12, 5, 2.5);
      Block(p, 9, 28, 12, 5, 2.5);
      Block(p, 26, 28, 12, 5, 2.5);
      Flag(p, 31, 21, 11);
      break;
    case 13:
    case 14:  // naval base, port
      Ground(p, hex, 1);
      Water(p, hex, true);
      if (p.Plain()) {
        SetColour(cr, kConcrete);
        p.Rect(6, 19, 36, 3);
        p.Rect(14, 20, 3, 12);
        p.Rect(30, 20, 3, 12);
        cairo_fill(cr);
      }
      Block(p, 8, 14, 10, 5, 3);
      if (tile == 13) {
        if (p.Plain()) {
          SetColour(cr, Rgb{70, 70, 78});
          p.Line(1.4);
          cairo_move_to(cr, 34 * s, 19 * s);
          cairo_line_to(cr, 34 * s, 6 * s);
          cairo_line_to(cr, 42 * s, 9 * s);
          cairo_stroke(cr);
        }
        Flag(p, 24, 18, 9);
        p.Owner(Rgb{120, 124, 130});
        p.Rect(19, 27, 9, 3);
        cairo_fill(cr);
      } else {
        Block(p, 24, 14, 10, 5, 3);
        p.Owner(Rgb{160, 110, 80});
        p.Rect(20, 27, 8, 3);
        cairo_fill(cr);
      }
      break;
    case 15:  // radar
      Ground(p, hex, 9);
      if (p.Plain()) {
        SetColour(cr, Rgb{90, 90, 96});
        p.Line(1.6);
        cairo_move_to(cr, 24 * s, 30 * s);
        cairo_line_to(cr, 24 * s, 16 * s);
        cairo_stroke(cr);
        SetColour(cr, kConcrete);
        p.Rect(16, 27, 16, 5);
        cairo_fill(cr);
      }
      p.Owner(Rgb{220, 222, 226});
      cairo_save(cr);
      // The calls take effect in reverse: the half circle is stretched to 10 by 5, tilted by 0.4
      // radians, then moved to the mast. Angles 0 to pi take the lower half.
      cairo_translate(cr, 24 * s, 13 * s);
      cairo_rotate(cr, -0.4);
      cairo_scale(cr, 10 * s, 5 * s);
      cairo_arc(cr, 0, 0, 1, 0, M_PI);
      cairo_restore(cr);
      cairo_fill(cr);
      break;
    case 16:
    case 19:  // fortress, bunker
      Ground(p, hex, tile == 16 ? 9 : 8);
      p.Owner(Rgb{150, 146, 136});
      // A star of ten corners 36 degrees apart, with radius 8 at odd k and 16 at even k, flattened
      // to 0.8 in height. This first point stands for k = 0.
      cairo_move_to(cr, 24 * s, 6 * s);
      for (int k = 1; k < 10; ++k) {
        const double a = -M_PI / 2 + k * M_PI / 5, r = (k % 2 ? 8 : 16) * s;
        cairo_line_to(cr, 24 * s + r * std::cos(a), 19 * s + r * std::sin(a) * 0.8);
      }
      cairo_close_path(cr);
      cairo_fill(cr);
      if (p.Plain()) {
        SetColour(cr, Rgb{96, 92, 86});
        cairo_arc(cr, 24 * s, 19 * s, 5 * s, 0, 2 * M_PI);
        cairo_fill(cr);
      }
      break;
    case 17:
    case 18:  // water under a bridge
      // The colour part stays empty for these two tiles, as the ring below leaves them out as
      // well.
      if (p.Plain()) {
        PaintTerrain(cr, hex, 1, false);
        SetColour(cr, kWater);
        cairo_save(cr);
        cairo_translate(cr, hex.cx(), hex.cy());
        cairo_scale(cr, hex.w * 0.36, hex.h * 0.34);
        cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
        cairo_restore(cr);
        cairo_fill(cr);
      }
      break;
    case kDestroyedBuilding:
      Ground(p, hex, 8);
      if (p.Plain()) {
        Noise n(7);
        for (int i = 0; i < (small ? 4 : 14); ++i) {
          SetColour(cr, i % 3 ? Rgb{110, 100, 92} : Rgb{70, 64, 60});
          p.Rect(10 + n.Range(0, 26), 14 + n.Range(0, 16), 3 + n.Range(0, 3), 2 + n.Range(0, 2));
          cairo_fill(cr);
        }
        SetColour(cr, Rgb{60, 56, 52});
        p.Rect(16, 12, 3, 10);
        p.Rect(30, 16, 3, 8);
        cairo_fill(cr);
        SetColour(cr, Rgb{236, 120, 40});
        cairo_arc(cr, 25 * s, 24 * s, 3 * s, 0, 2 * M_PI);
        cairo_fill(cr);
        Smoke(cr, 24, 14, s);
      }
      break;
    default:
      Ground(p, hex, 1);
      if (tile >= 3 && tile <= 4) Block(p, 16, 20, 14, 8, 4);
      break;
  }
  cairo_restore(cr);
  // The owner's colour also rings the hex, which still reads at 16 pixels where roofs are a pixel wide.
  if (colourPart && tile != 17 && tile != 18 && tile < 21) {
    const double width = std::max(1.0, 1.6 * s);
    hex.Path(cr, -width / 2 - 0.3);
    SetColour(cr, Shade(kOwnerBlue, 0.95));
    cairo_set_line_width(cr, width);
    cairo_stroke(cr);
  }
}

// Columns 0 to 8 are the intact shapes 1 to 9, and from 9 on the destroyed ones: column 12 is
// shape 4, broken, between sides 1 and 5. Nothing is saved here, so line cap, width and colour
// stay changed on cr afterwards.
void PaintBridge(cairo_t* cr, const Hex& hex, int column, bool rail, bool colourPart) {
  const double s = hex.w / 48;
  const bool destroyed = column >= 9;
  const int sides = BridgeSides(column % 9 + 1);
  double pts[2][2];
  int found = 0;
  for (int side = 0; side < 6 && found < 2; ++side) {
    if (sides & (1 << side)) {
      hex.SideMid(side, pts[found][0], pts[found][1]);
      ++found;
    }
  }
  const double cx = hex.cx(), cy = hex.cy();
  auto deck = [&](double from, double to) {
    // The path from the first side through the centre to the second, cut to a part for the broken bridge.
    for (int half = 0; half < 2; ++half) {
      // The stretch is cut at 0.5, the centre. For deck(0, 0.36) the first half runs to u = 0.72,
      // 72% of the way to the centre, and the second has a = 0.5 above b = 0.36 and is skipped.
      const double a = half == 0 ? from : std::max(from, 0.5), b = half == 0 ? std::min(to, 0.5) : to;
      if (b <= a) continue;
      const double* e = pts[half];
      auto at = [&](double t, double& x, double& y) {
        const double u = half == 0 ? t * 2 : (1 - t) * 2;
        x = e[0] + (cx - e[0]) * u;
        y = e[1] + (cy - e[1]) * u;
      };
      double x0, y0, x1, y1;
      at(a, x0, y0);
      at(b, x1, y1);
      cairo_move_to(cr, x0, y0);
      cairo_line_to(cr, x1, y1);
    }
  };
  const double width = (rail ? 8.0 : 9.0) * s;
  // Round caps close the bend where the two halves meet at the centre; flat ones keep the broken
  // ends from growing into the gap.
  cairo_set_line_cap(cr, destroyed ? CAIRO_LINE_CAP_BUTT : CAIRO_LINE_CAP_ROUND);
  auto stroke = [&](Rgb c, double w) {
    if (destroyed) {
      deck(0, 0.36);
      deck(0.64, 1);
    } else {
      deck(0, 1);
    }
    SetColour(cr, c);
    cairo_set_line_width(cr, std::max(1.5, w));
    cairo_stroke(cr);
  };
  // The layers go from wide to narrow, so the edges of earlier ones stay visible. For a road they
  // are 11.4, 9 and 5.8 units wide, leaving bands of 1.2 and 1.6 on both sides.
  stroke(Rgb{44, 44, 48}, width + 2.4 * s);
  stroke(colourPart ? Shade(kOwnerBlue, rail ? 0.7 : 0.9) : Rgb{110, 110, 114}, width);
  stroke(rail ? Rgb{80, 80, 86} : Rgb{172, 172, 168}, width - 3.2 * s);
  // At 16 pixels the 1.6-unit line would be raised to 1.5 pixels, almost as wide as the 1.6 pixels
  // of the rail deck under it.
  if (rail && hex.w > 20) {
    stroke(Rgb{52, 52, 58}, 1.6 * s);
  }
  if (destroyed) {
    // The column seeds the debris, which is scattered about the centre, around the gap between the
    // two stumps, in both the plain picture and the colour part.
    Noise n{uint32_t(column)};
    for (int i = 0; i < 5; ++i) {
      SetColour(cr, i % 2 ? Rgb{96, 96, 100} : Rgb{60, 60, 64});
      cairo_rectangle(cr, cx + n.Range(-6, 4) * s, cy + n.Range(-4, 3) * s, std::max(1.0, 3 * s), std::max(1.0, 2 * s));
      cairo_fill(cr);
    }
  }
}

}  // namespace artgen
