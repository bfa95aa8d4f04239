// The land art: every base tile is a textured hexagon with its features, all scaled from one 48-pixel design.
#include "tools/artgen/terrain_art.h"

#include <cmath>

namespace artgen {
namespace {

// The order is part of the format: the values run from 0 for kBlank to 35 for kSpare, matching
// kBaseTiles in the header. IsSnow tests a range of them, and PaintTerrain derives its noise seeds
// from them, so a value inserted in the middle shifts the numbers of all later tiles and changes
// their grain.
enum Tile {
  kBlank,
  kPlain,
  kBush,
  kWood,
  kForest,
  kJungle,
  kDesert,
  kSand,
  kWaste,
  kHills,
  kDunes,
  kMountain,
  kHighMountain,
  kMarsh,
  kRiver,
  kDeepRiver,
  kLake,
  kSnow,
  kSnowBush,
  kSnowWood,
  kSnowForest,
  kSnowWaste,
  kSnowHills,
  kSnowMountain,
  kSnowHighMountain,
  kFrozenMarsh,
  kFrozenRiver,
  kFrozenLake,
  kShoal,
  kShallowSea,
  kSea,
  kTrench,
  kUrban,
  kRoad,
  kRail,
  kSpare
};

// kGrass is also the ground under trenches, roads and rails, and the fallback for unknown tiles.
// kSnowWhite serves both as snow ground and as the caps on trees and peaks.
const Rgb kGrass{116, 166, 70}, kSnowWhite{232, 238, 246}, kSeaBlue{34, 84, 156};

// Relies on the snow and ice tiles being contiguous, 17 to 27. Frozen marsh, river and lake count
// as snow here, while kShoal at 28 is the first tile past the range.
bool IsSnow(int t) { return t >= kSnow && t <= kFrozenLake; }

// The path must be empty on entry, because cairo_arc joins an existing current point to the start
// of the arc with a straight line. The fill empties it again for the next shape.
void Dot(cairo_t* cr, double x, double y, double r, Rgb c) {
  SetColour(cr, c);
  cairo_arc(cr, x, y, r, 0, 2 * M_PI);
  cairo_fill(cr);
}

// Speckles of lighter and darker grain over the whole hex.
void Grain(cairo_t* cr, const Hex& hex, Rgb base, int seed, int count, double strength) {
  // The seed fixes the sequence of draws, and each speck takes three of them: x, y, then light or
  // dark. Adding or reordering a draw changes every speck after it.
  Noise n{uint32_t(seed)};
  const double s = hex.w / 48;
  for (int i = 0; i < count; ++i) {
    // Positions cover the bounding box, not the hexagon. PaintTerrain's clip cuts off the specks
    // that fall outside the six sides.
    const double x = n.Range(0, hex.w), y = n.Range(0, hex.h);
    const Rgb c = Shade(base, n.Unit() < 0.5 ? 1 - strength : 1 + strength);
    SetColour(cr, c);
    // Specks are snapped to whole pixels and kept at least one pixel in size, so they stay crisp
    // on small tiles. A 48-pixel hex gets specks of 2 by 1, a 24-pixel hex 1 by 1.
    cairo_rectangle(cr, std::floor(x), std::floor(y), std::max(1.0, std::round(1.5 * s)), std::max(1.0, std::round(s)));
    cairo_fill(cr);
  }
}

// The point (x, y) is near the foot of the crown, not its middle. With size 12 the tip is at y -
// 12, the crown ends at y + 0.6 and the trunk reaches y + 3.6. The trunk goes first so that the
// crown overlaps its top.
void Conifer(cairo_t* cr, double x, double y, double size, Rgb c, bool snow) {
  SetColour(cr, Shade(c, 0.55));
  cairo_rectangle(cr, x - size * 0.12, y, size * 0.24, size * 0.3);
  cairo_fill(cr);
  cairo_move_to(cr, x, y - size);
  cairo_line_to(cr, x + size * 0.5, y + size * 0.05);
  cairo_line_to(cr, x - size * 0.5, y + size * 0.05);
  cairo_close_path(cr);
  SetColour(cr, c);
  cairo_fill_preserve(cr);
  SetColour(cr, Shade(c, 0.6));
  cairo_set_line_width(cr, std::max(0.6, size * 0.08));
  cairo_stroke(cr);
  // The cap ends 0.45 of the size below the tip, where the crown is about 0.214 of the size wide
  // on each side, so a half width of 0.22 just covers it and its outline.
  if (snow) {
    cairo_move_to(cr, x, y - size);
    cairo_line_to(cr, x + size * 0.22, y - size * 0.55);
    cairo_line_to(cr, x - size * 0.22, y - size * 0.55);
    cairo_close_path(cr);
    SetColour(cr, kSnowWhite);
    cairo_fill(cr);
  }
}

// Three discs, each smaller and further to the upper left, go from dark to light and make the
// crown look lit from that side. Snow changes only the last one, the highlight, to white.
void Broadleaf(cairo_t* cr, double x, double y, double size, Rgb c, bool snow) {
  SetColour(cr, Rgb{90, 64, 40});
  cairo_rectangle(cr, x - size * 0.1, y - size * 0.1, size * 0.2, size * 0.45);
  cairo_fill(cr);
  Dot(cr, x, y - size * 0.4, size * 0.45, Shade(c, 0.7));
  Dot(cr, x - size * 0.08, y - size * 0.48, size * 0.36, c);
  Dot(cr, x - size * 0.16, y - size * 0.6, size * 0.14, snow ? kSnowWhite : Shade(c, 1.25));
}

void Shrub(cairo_t* cr, double x, double y, double size, Rgb c) {
  Dot(cr, x, y, size * 0.5, Shade(c, 0.75));
  Dot(cr, x - size * 0.1, y - size * 0.12, size * 0.34, c);
}

// Here base is the y of the foot and the summit is at base - height. The right part of the face is
// painted over in a darker shade, which puts the light on the left as in the other features.
void Peak(cairo_t* cr, double x, double base, double width, double height, Rgb rock, bool cap) {
  cairo_move_to(cr, x - width / 2, base);
  cairo_line_to(cr, x, base - height);
  cairo_line_to(cr, x + width / 2, base);
  cairo_close_path(cr);
  SetColour(cr, rock);
  cairo_fill(cr);
  cairo_move_to(cr, x, base - height);
  cairo_line_to(cr, x + width / 2, base);
  cairo_line_to(cr, x + width * 0.08, base);
  cairo_close_path(cr);
  SetColour(cr, Shade(rock, 0.7));
  cairo_fill(cr);
  if (cap) {
    // The outer corners of the cap sit exactly on the slopes: at 0.6 of the height the half width
    // is 0.5 * (1 - 0.6) = 0.2 of the width. The points between them give the snow a ragged lower
    // edge.
    cairo_move_to(cr, x, base - height);
    cairo_line_to(cr, x + width * 0.2, base - height * 0.6);
    cairo_line_to(cr, x + width * 0.05, base - height * 0.66);
    cairo_line_to(cr, x - width * 0.08, base - height * 0.55);
    cairo_line_to(cr, x - width * 0.2, base - height * 0.6);
    cairo_close_path(cr);
    SetColour(cr, kSnowWhite);
    cairo_fill(cr);
  }
  // The outline comes last so that neither the shaded face nor the cap covers it. The path is left
  // open, so no line is drawn along the foot and the peak runs into the ground.
  cairo_move_to(cr, x - width / 2, base);
  cairo_line_to(cr, x, base - height);
  cairo_line_to(cr, x + width / 2, base);
  SetColour(cr, Shade(rock, 0.45));
  cairo_set_line_width(cr, std::max(0.7, width * 0.04));
  cairo_stroke(cr);
}

// The control points lie at 1.3 times the height because a cubic curve reaches only three quarters
// of the way to them: 0.75 * 1.3 = 0.975, so the top comes close to the height asked for.
void Hill(cairo_t* cr, double x, double base, double width, double height, Rgb c) {
  cairo_move_to(cr, x - width / 2, base);
  cairo_curve_to(cr, x - width / 4, base - height * 1.3, x + width / 4, base - height * 1.3, x + width / 2, base);
  cairo_close_path(cr);
  SetColour(cr, Shade(c, 1.1));
  cairo_fill_preserve(cr);
  SetColour(cr, Shade(c, 0.62));
  cairo_set_line_width(cr, std::max(0.8, width * 0.06));
  cairo_stroke(cr);
}

void Waves(cairo_t* cr, const Hex& hex, Rgb water, int seed, int count) {
  Noise n{uint32_t(seed)};
  const double s = hex.w / 48;
  SetColour(cr, Shade(water, 1.35));
  cairo_set_line_width(cr, std::max(0.8, 1.1 * s));
  for (int i = 0; i < count; ++i) {
    // The ranges leave room for the whole ripple, which runs 6 design pixels to the right of x. On
    // a 48-pixel hex the furthest start is 38.4 and its end 44.4.
    const double x = n.Range(hex.w * 0.15, hex.w * 0.8), y = n.Range(hex.h * 0.2, hex.h * 0.85);
    cairo_move_to(cr, x, y);
    cairo_curve_to(cr, x + 2 * s, y - 2 * s, x + 4 * s, y - 2 * s, x + 6 * s, y);
    cairo_stroke(cr);
  }
}

void Houses(cairo_t* cr, const Hex& hex, int count, int seed) {
  Noise n{uint32_t(seed)};
  const double s = hex.w / 48;
  for (int i = 0; i < count; ++i) {
    // The remainders scatter the houses without a table: for i = 0 to 5, i * 37 % 11 gives 0, 4,
    // 8, 1, 5, 9 and i * 53 % 7 gives 0, 4, 1, 5, 2, 6. No two of the six share a column or a row,
    // and the noise only nudges x by up to 2 design pixels.
    const double x = hex.w * (0.18 + 0.64 * ((i * 37) % 11) / 10.0) + n.Range(-2, 2) * s;
    const double y = hex.h * (0.3 + 0.5 * ((i * 53) % 7) / 6.0);
    const double bw = 7 * s, bh = 5 * s;
    SetColour(cr, Rgb{206, 200, 188});
    cairo_rectangle(cr, x - bw / 2, y - bh / 2, bw, bh);
    cairo_fill(cr);
    SetColour(cr, Rgb{150, 84, 64});
    cairo_move_to(cr, x - bw / 2 - s, y - bh / 2);
    cairo_line_to(cr, x, y - bh / 2 - 3.5 * s);
    cairo_line_to(cr, x + bw / 2 + s, y - bh / 2);
    cairo_close_path(cr);
    cairo_fill(cr);
  }
}

// Draws a road or a rail between two points, for both whole tiles and links. The round line cap
// stays set on the context after the return, so a caller that needs another cap must set it or
// wrap the call in a save and restore.
void Track(cairo_t* cr, const Hex& hex, bool rail, double x0, double y0, double x1, double y1) {
  const double s = hex.w / 48;
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  if (!rail) {
    cairo_move_to(cr, x0, y0);
    cairo_line_to(cr, x1, y1);
    SetColour(cr, Rgb{120, 100, 76});
    cairo_set_line_width(cr, std::max(2.0, 5.5 * s));
    // The path is kept and stroked again with a narrower, lighter line. At 48 pixels the widths
    // are 5.5 and 3.5, which leaves a dark edge of 1 pixel on each side.
    cairo_stroke_preserve(cr);
    SetColour(cr, Rgb{204, 186, 150});
    cairo_set_line_width(cr, std::max(1.0, 3.5 * s));
    cairo_stroke(cr);
    return;
  }
  const double dx = x1 - x0, dy = y1 - y0, len = std::sqrt(dx * dx + dy * dy);
  // The unit normal places the sleepers and both rails for any direction of track. The two ends
  // must differ, since the length is a divisor here and in the loop below.
  const double nx = -dy / len, ny = dx / len;
  SetColour(cr, Rgb{92, 70, 52});
  cairo_set_line_width(cr, std::max(1.0, 1.4 * s));
  // The lower limit of 3 pixels keeps the sleepers apart on small hexes, where 4 scaled pixels
  // would let them merge into a solid band.
  const double gap = std::max(3.0, 4.0 * s);
  for (double t = 0; t <= len; t += gap) {
    const double px = x0 + dx * t / len, py = y0 + dy * t / len;
    cairo_move_to(cr, px + nx * 3 * s, py + ny * 3 * s);
    cairo_line_to(cr, px - nx * 3 * s, py - ny * 3 * s);
  }
  cairo_stroke(cr);
  SetColour(cr, Rgb{48, 48, 56});
  cairo_set_line_width(cr, std::max(1.0, 1.1 * s));
  // k takes the values -1 and 1, one rail on each side of the centre line. At 1.8 design pixels
  // out, the rails lie inside the sleepers, which reach 3.
  for (int k = -1; k <= 1; k += 2) {
    cairo_move_to(cr, x0 + nx * 1.8 * s * k, y0 + ny * 1.8 * s * k);
    cairo_line_to(cr, x1 + nx * 1.8 * s * k, y1 + ny * 1.8 * s * k);
  }
  cairo_stroke(cr);
}

// The line is one unit wide at every hex size, unlike the features. PaintJoin repeats this colour
// and width for the side it paints over, so the two must change together.
void GridOutline(cairo_t* cr, const Hex& hex) {
  hex.Path(cr, -0.5);
  cairo_set_source_rgba(cr, 0.1, 0.12, 0.1, 0.55);
  cairo_set_line_width(cr, 1.0);
  cairo_stroke(cr);
}

}  // namespace

// This is the ground under PaintTerrain's features and the fill of PaintJoin, so a change here
// alters both the tile and its blend into neighbours. Trench, road and rail return grass because
// their feature is drawn on top. Numbers outside the enum also get grass.
Rgb TerrainColour(int t) {
  switch (t) {
    case kBlank:
      return Rgb{44, 44, 48};
    case kPlain:
    case kSpare:
    case kTrench:
    case kRoad:
    case kRail:
      return kGrass;
    case kBush:
      return Rgb{106, 152, 64};
    case kWood:
      return Rgb{92, 148, 62};
    case kForest:
      return Rgb{60, 118, 52};
    case kJungle:
      return Rgb{40, 98, 44};
    case kDesert:
      return Rgb{222, 196, 130};
    case kSand:
      return Rgb{236, 222, 164};
    case kWaste:
      return Rgb{158, 134, 94};
    case kHills:
      return Rgb{140, 164, 84};
    case kDunes:
      return Rgb{214, 184, 116};
    case kMountain:
      return Rgb{150, 128, 98};
    case kHighMountain:
      return Rgb{126, 118, 112};
    case kMarsh:
      return Rgb{96, 128, 84};
    case kRiver:
      return Rgb{70, 132, 200};
    case kDeepRiver:
      return Rgb{46, 100, 176};
    case kLake:
      return Rgb{66, 128, 190};
    case kSnow:
    case kSnowBush:
    case kSnowWaste:
      return kSnowWhite;
    case kSnowWood:
    case kSnowForest:
      return Rgb{214, 224, 232};
    case kSnowHills:
      return Rgb{222, 228, 238};
    case kSnowMountain:
    case kSnowHighMountain:
      return Rgb{196, 200, 210};
    case kFrozenMarsh:
      return Rgb{206, 216, 222};
    case kFrozenRiver:
    case kFrozenLake:
      return Rgb{180, 208, 232};
    case kShoal:
      return Rgb{104, 176, 196};
    case kShallowSea:
      return Rgb{58, 124, 186};
    case kSea:
      return kSeaBlue;
    case kUrban:
      return Rgb{160, 160, 150};
    default:
      return kGrass;
  }
}

void PaintTerrain(cairo_t* cr, const Hex& hex, int t, bool grid) {
  const double s = hex.w / 48, w = hex.w, h = hex.h;
  const Rgb base = TerrainColour(t);
  const bool snow = IsSnow(t);
  // The matching restore lifts the clip and also drops the line widths, caps and colours that the
  // features set, so the caller's context comes back as it was.
  cairo_save(cr);
  hex.Path(cr);
  // The preserving form keeps the hexagon as the current path for the fill below. A plain
  // cairo_clip would consume it and leave nothing to fill.
  cairo_clip_preserve(cr);
  SetColour(cr, base);
  cairo_fill(cr);
  // A soft light from the upper left gives every tile the same relief.
  cairo_pattern_t* light = cairo_pattern_create_linear(0, 0, w, h);
  cairo_pattern_add_color_stop_rgba(light, 0, 1, 1, 1, 0.12);
  cairo_pattern_add_color_stop_rgba(light, 1, 0, 0, 0, 0.14);
  cairo_set_source(cr, light);
  cairo_paint(cr);
  // The context holds its own reference to a pattern set as source, so this gives up only the one
  // from the create call.
  cairo_pattern_destroy(light);
  // Below 20 pixels the features would blur together, so the cases draw fewer of them and add a
  // fixed amount to their size to keep them visible.
  const bool small = hex.w < 20;
  // The count grows with the area: 28 + 10 = 38 specks at 48 pixels, 7 + 10 = 17 at 24. Open sea
  // gets half the contrast of the other tiles, which keeps it calm.
  Grain(cr, hex, base, t * 31 + 7, small ? 6 : int(28 * s * s + 10), t == kSea || t == kShallowSea ? 0.04 : 0.08);
  const Rgb leaf = snow ? Rgb{70, 110, 84} : Rgb{48, 112, 46};
  switch (t) {
    case kBush:
    case kSnowBush:
      for (int i = 0; i < (small ? 2 : 5); ++i)
        Shrub(cr, w * (0.25 + 0.13 * i) - (small ? -w * 0.1 : 0), h * (0.35 + 0.35 * (i % 2)), 8 * s + (small ? 3 : 0),
              snow ? Rgb{120, 150, 120} : Rgb{70, 124, 48});
      break;
    case kWood:
    case kSnowWood:
      Broadleaf(cr, w * 0.32, h * 0.56, 14 * s, snow ? Rgb{110, 140, 110} : Rgb{72, 140, 56}, snow);
      Broadleaf(cr, w * 0.66, h * 0.72, 13 * s, snow ? Rgb{110, 140, 110} : Rgb{80, 148, 60}, snow);
      if (!small) Broadleaf(cr, w * 0.6, h * 0.38, 11 * s, snow ? Rgb{110, 140, 110} : Rgb{66, 132, 52}, snow);
      break;
    case kForest:
    case kSnowForest: {
      const double pts[7][2] = {{0.28, 0.42}, {0.52, 0.34}, {0.74, 0.44}, {0.2, 0.72},
                                {0.44, 0.68}, {0.66, 0.78}, {0.84, 0.7}};
      // Small hexes take points 0, 2 and 4, which spreads three trees over both rows instead of
      // bunching them in the upper one. The upper row comes first in the table so that the nearer
      // trees overlap it.
      for (int i = 0; i < (small ? 3 : 7); ++i)
        Conifer(cr, w * pts[small ? i * 2 : i][0], h * pts[small ? i * 2 : i][1] + 4 * s, 12 * s + (small ? 2 : 0),
                leaf, snow);
      break;
    }
    case kJungle:
      for (int i = 0; i < (small ? 3 : 8); ++i) {
        // The remainder i * 5 % 3 runs 0, 2, 1 and repeats, so the clumps fall at 0.36, 0.66 and
        // 0.51 of the height rather than in a line.
        const double x = w * (0.18 + 0.1 * i), y = h * (0.36 + 0.3 * ((i * 5) % 3) / 2.0);
        Dot(cr, x, y, 6 * s + (small ? 1.5 : 0), Rgb{26, 80, 34});
        Dot(cr, x - s, y - 1.5 * s, 4 * s + (small ? 1 : 0), Rgb{44, 118, 48});
      }
      break;
    case kDesert:
    case kDunes:
      SetColour(cr, Shade(base, 0.8));
      cairo_set_line_width(cr, std::max(1.0, 1.5 * s));
      for (int i = 0; i < (t == kDunes ? 3 : 2); ++i) {
        const double y = h * (0.35 + 0.22 * i);
        cairo_move_to(cr, w * 0.15, y);
        cairo_curve_to(cr, w * 0.35, y - 5 * s, w * 0.55, y + 3 * s, w * 0.85, y - 3 * s);
        cairo_stroke(cr);
      }
      break;
    case kSand:
      Grain(cr, hex, Rgb{200, 180, 130}, 99, small ? 4 : 30, 0.05);
      break;
    case kWaste:
    case kSnowWaste:
      for (int i = 0; i < (small ? 2 : 6); ++i) {
        const double x = w * (0.22 + 0.11 * i), y = h * (0.35 + 0.4 * ((i * 3) % 4) / 3.0);
        Dot(cr, x, y, 2.5 * s + (small ? 1 : 0), snow ? Rgb{150, 150, 160} : Rgb{110, 96, 76});
      }
      break;
    case kHills:
    case kSnowHills:
      Hill(cr, w * 0.36, h * 0.62, 22 * s, 10 * s, base);
      Hill(cr, w * 0.64, h * 0.82, 22 * s, 10 * s, base);
      if (!small) Hill(cr, w * 0.7, h * 0.45, 16 * s, 7 * s, base);
      break;
    case kMountain:
    case kSnowMountain:
      Peak(cr, w * 0.4, h * 0.78, 24 * s, 20 * s, snow ? Rgb{170, 170, 182} : Rgb{140, 116, 88}, snow);
      Peak(cr, w * 0.66, h * 0.88, 20 * s, 14 * s, snow ? Rgb{160, 160, 174} : Rgb{126, 106, 82}, snow);
      break;
    case kHighMountain:
    case kSnowHighMountain:
      Peak(cr, w * 0.32, h * 0.86, 22 * s, 20 * s, Rgb{124, 116, 112}, true);
      Peak(cr, w * 0.55, h * 0.8, 28 * s, 27 * s, Rgb{136, 128, 124}, true);
      // The two larger peaks keep their caps in either climate. Only this lowest one tells the
      // snow tile from the plain one.
      Peak(cr, w * 0.76, h * 0.92, 20 * s, 16 * s, Rgb{118, 110, 106}, t == kSnowHighMountain);
      break;
    case kMarsh:
    case kFrozenMarsh:
      for (int i = 0; i < 3; ++i) {
        SetColour(cr, t == kMarsh ? Rgb{80, 124, 150} : Rgb{176, 204, 226});
        cairo_save(cr);
        cairo_translate(cr, w * (0.3 + 0.2 * i), h * (0.4 + 0.18 * (i % 2) + 0.1 * i));
        cairo_scale(cr, 7 * s + (small ? 1.5 : 0), 2.5 * s + (small ? 1 : 0));
        cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
        // Cairo's save and restore do not cover the path, so the circle drawn under the scale
        // remains as a flat ellipse and is filled after the transform is gone.
        cairo_restore(cr);
        cairo_fill(cr);
      }
      SetColour(cr, t == kMarsh ? Rgb{60, 96, 44} : Rgb{130, 140, 130});
      cairo_set_line_width(cr, std::max(0.8, s));
      for (int i = 0; i < (small ? 0 : 6); ++i) {
        const double x = w * (0.2 + 0.12 * i), y = h * (0.62 + 0.08 * (i % 2));
        cairo_move_to(cr, x, y);
        cairo_line_to(cr, x + s, y - 5 * s);
        cairo_stroke(cr);
      }
      break;
    case kRiver:
    case kDeepRiver:
    case kLake:
    case kShallowSea:
    case kSea:
      Waves(cr, hex, base, t * 13, small ? 1 : int(6 * s + 1));
      break;
    case kShoal:
      for (int i = 0; i < (small ? 1 : 3); ++i)
        Dot(cr, w * (0.3 + 0.2 * i), h * (0.4 + 0.2 * (i % 2)), 4 * s + 1, Rgb{206, 198, 150});
      Waves(cr, hex, base, 77, small ? 1 : 4);
      break;
    case kFrozenRiver:
    case kFrozenLake:
      SetColour(cr, Rgb{236, 244, 252});
      cairo_set_line_width(cr, std::max(0.8, s));
      for (int i = 0; i < 3; ++i) {
        cairo_move_to(cr, w * (0.2 + 0.2 * i), h * 0.3);
        cairo_line_to(cr, w * (0.3 + 0.2 * i), h * 0.55);
        cairo_line_to(cr, w * (0.25 + 0.2 * i), h * 0.75);
        cairo_stroke(cr);
      }
      break;
    case kTrench:
      SetColour(cr, Rgb{86, 70, 50});
      cairo_set_line_width(cr, std::max(1.5, 3 * s));
      cairo_move_to(cr, w * 0.12, h * 0.5);
      // Six steps of 0.127 carry the zigzag from 0.12 to 0.882 of the width. Odd points go up to
      // 0.38 of the height and even ones down to 0.62.
      for (int i = 1; i <= 6; ++i) cairo_line_to(cr, w * (0.12 + 0.127 * i), h * (i % 2 ? 0.38 : 0.62));
      cairo_stroke(cr);
      break;
    case kUrban:
      Houses(cr, hex, small ? 2 : 6, 5);
      break;
    case kRoad: {
      double x0, y0, x1, y1;
      // Sides 5 and 2 are three apart out of six, hence opposite each other, so the track crosses
      // the whole tile.
      hex.SideMid(5, x0, y0);
      hex.SideMid(2, x1, y1);
      Track(cr, hex, false, x0, y0, x1, y1);
      break;
    }
    case kRail: {
      double x0, y0, x1, y1;
      hex.SideMid(5, x0, y0);
      hex.SideMid(2, x1, y1);
      Track(cr, hex, true, x0, y0, x1, y1);
      break;
    }
    default:
      break;
  }
  cairo_restore(cr);
  // Drawn after the restore, so the hexagon's clip does not trim the outline.
  if (grid) GridOutline(cr, hex);
}

void PaintLinks(cairo_t* cr, const Hex& hex, int mask, LinkKind kind, bool grid) {
  const double s = hex.w / 48;
  for (int side = 0; side < 6; ++side) {
    // Bit n stands for side n: a mask of 9 has bits 0 and 3 set and gives two arms. Each arm is
    // drawn completely before the next one.
    if (!(mask & (1 << side))) continue;
    double x, y;
    hex.SideMid(side, x, y);
    if (kind == LinkKind::Road || kind == LinkKind::Rail) {
      Track(cr, hex, kind == LinkKind::Rail, hex.cx(), hex.cy(), x, y);
      continue;
    }
    const Rgb water = kind == LinkKind::River       ? Rgb{72, 136, 204}
                      : kind == LinkKind::DeepRiver ? Rgb{40, 92, 172}
                                                    : Rgb{196, 222, 240};
    const double width = (kind == LinkKind::DeepRiver ? 7.0 : 5.0) * s;
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_move_to(cr, hex.cx(), hex.cy());
    // Both control points share one shifted midpoint, which bends the river while its ends stay
    // exactly on the centre and the middle of the side, where the next hex picks it up. For side 0
    // at 48 pixels the shift is -2 across and -1.5 down.
    const double mx = (hex.cx() + x) / 2 + (side % 2 ? 2 : -2) * s, my = (hex.cy() + y) / 2 + (side % 3 - 1) * 1.5 * s;
    cairo_curve_to(cr, mx, my, mx, my, x, y);
    SetColour(cr, kind == LinkKind::FrozenRiver ? Rgb{150, 176, 196} : Rgb{96, 118, 70});
    // The bank is 2 design pixels wider than the water, so 1 shows on each side: 7 under 5 for a
    // normal river, 9 under 7 for a deep one.
    cairo_set_line_width(cr, std::max(2.0, width + 2 * s));
    cairo_stroke_preserve(cr);
    SetColour(cr, water);
    cairo_set_line_width(cr, std::max(1.5, width));
    cairo_stroke(cr);
  }
  // An empty mask leaves the hex untouched, and that includes the grid outline even when grid is
  // set.
  if (mask == 0) return;
  if (kind == LinkKind::Road || kind == LinkKind::Rail) {
    SetColour(cr, kind == LinkKind::Road ? Rgb{204, 186, 150} : Rgb{60, 60, 68});
    // Each arm's dark edge runs over the arms drawn before it at the centre, and this dot covers
    // the junction. For roads its radius of 1.75 is half the 3.5 width of the light surface.
    cairo_arc(cr, hex.cx(), hex.cy(), (kind == LinkKind::Road ? 1.75 : 1.2) * std::max(1.0, s * 1.0), 0, 2 * M_PI);
    cairo_fill(cr);
  }
  if (grid) GridOutline(cr, hex);
}

void PaintBeach(cairo_t* cr, const Hex& hex, int side) {
  const double s = hex.w / 48;
  double x0, y0, x1, y1;
  hex.Corner(side, x0, y0);
  hex.Corner(side + 1, x1, y1);
  // The vector from the middle of the side to the centre points inward whichever side is asked
  // for, so no table of directions is needed.
  const double ix = hex.cx() - (x0 + x1) / 2, iy = hex.cy() - (y0 + y1) / 2;
  const double len = std::sqrt(ix * ix + iy * iy);
  const double d = std::max(1.5, 4.5 * s);
  const double nx = ix / len * d, ny = iy / len * d;
  cairo_move_to(cr, x0, y0);
  cairo_line_to(cr, x1, y1);
  // The inner edge lies 0.6 * d inside, 2.7 pixels on a 48-pixel hex, and is 12% shorter at each
  // end, so the strip tapers towards the corners.
  cairo_line_to(cr, x1 + nx * 0.6 - (x1 - x0) * 0.12, y1 + ny * 0.6 - (y1 - y0) * 0.12);
  cairo_line_to(cr, x0 + nx * 0.6 + (x1 - x0) * 0.12, y0 + ny * 0.6 + (y1 - y0) * 0.12);
  cairo_close_path(cr);
  SetColour(cr, Rgb{232, 216, 156});
  cairo_fill(cr);
  cairo_move_to(cr, x0, y0);
  cairo_line_to(cr, x1, y1);
  SetColour(cr, Rgb{236, 244, 248});
  cairo_set_line_width(cr, std::max(1.0, 1.2 * s));
  cairo_stroke(cr);
}

void PaintBorder(cairo_t* cr, const Hex& hex, int side, int kind) {
  const double s = hex.w / 48;
  double x0, y0, x1, y1;
  hex.Corner(side, x0, y0);
  hex.Corner(side + 1, x1, y1);
  // Pull the line a little inside the hex so that both owners' borders show side by side.
  auto in = [&](double& x, double& y) {
    x += (hex.cx() - x) * 0.08;
    y += (hex.cy() - y) * 0.08;
  };
  in(x0, y0);
  in(x1, y1);
  // Kinds 1-3 shorten the line at the start, the end or both, where the border turns away.
  const double cut = 0.18;
  // Kind 0 keeps these full ends, as does any value outside 1 to 3. With kind 3 both cuts apply
  // and the middle 64% of the side remains.
  double ax = x0, ay = y0, bx = x1, by = y1;
  if (kind == 1 || kind == 3) ax = x0 + (x1 - x0) * cut, ay = y0 + (y1 - y0) * cut;
  if (kind == 2 || kind == 3) bx = x1 - (x1 - x0) * cut, by = y1 - (y1 - y0) * cut;
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_move_to(cr, ax, ay);
  cairo_line_to(cr, bx, by);
  SetColour(cr, Rgb{20, 28, 80});
  cairo_set_line_width(cr, std::max(2.0, 3.4 * s));
  cairo_stroke_preserve(cr);
  SetColour(cr, Rgb{70, 110, 230});
  cairo_set_line_width(cr, std::max(1.0, 2.0 * s));
  cairo_stroke(cr);
}

// Only the neighbour's flat main colour is used, without its grain or features. The shape starts
// and ends on the two corners of the side and bulges inward between them.
void PaintJoin(cairo_t* cr, const Hex& hex, int neighbourTile, int side, bool grid) {
  const double s = hex.w / 48;
  double x0, y0, x1, y1;
  hex.Corner(side, x0, y0);
  hex.Corner(side + 1, x1, y1);
  const double ix = hex.cx() - (x0 + x1) / 2, iy = hex.cy() - (y0 + y1) / 2;
  const double len = std::sqrt(ix * ix + iy * iy);
  const double nx = ix / len, ny = iy / len;
  const int steps = 12;
  cairo_move_to(cr, x0, y0);
  for (int i = 1; i < steps; ++i) {
    const double t = double(i) / steps;
    // The square root falls to zero at the corners, so the edge closes there, and the sine adds
    // waves whose phase differs by side. The first factor stays between 2.5 and 6.5, so the edge
    // never crosses out of the hex. For side 0 at t = 0.5 and 48 pixels the depth is 4.5 - 2 =
    // 2.5.
    const double depth = (4.5 + 2.0 * std::sin(t * M_PI * 3 + side)) * s * std::sqrt(std::sin(t * M_PI));
    cairo_line_to(cr, x0 + (x1 - x0) * t + nx * depth, y0 + (y1 - y0) * t + ny * depth);
  }
  cairo_line_to(cr, x1, y1);
  cairo_close_path(cr);
  SetColour(cr, TerrainColour(neighbourTile));
  cairo_fill(cr);
  // The fill has just covered the inner half of any outline along this side, so that one stretch
  // is drawn again.
  if (grid) {
    cairo_move_to(cr, x0, y0);
    cairo_line_to(cr, x1, y1);
    cairo_set_source_rgba(cr, 0.1, 0.12, 0.1, 0.55);
    cairo_set_line_width(cr, 1.0);
    cairo_stroke(cr);
  }
}

}  // namespace artgen
