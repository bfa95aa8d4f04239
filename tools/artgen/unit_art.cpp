// The unit art: aircraft seen from above, ground troops and ships from the side, all facing right and drawn
// bold enough to read at 16 pixels. Bodies are blue, metal grey, outlines dark blue; nothing else has a hue.
#include "tools/artgen/unit_art.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>

#include "tools/artgen/colour.h"
#include "tools/artgen/shapes.h"

namespace artgen {
namespace {

// Paints unit icons as vector shapes on a 48 by 36 design grid, which PaintUnit and PaintUnitLook
// scale and centre in the caller's cell. Both build a Pen and pass it with an icon number to
// DrawIcon, whose switch picks a drawing function and its measurements. Those functions stack
// shapes from back to front and take their colours through the Pen, which applies a look's palette
// or the acted greying. OutlineSprites works afterwards on finished pixels, for cells painted too
// small for inner outlines. WeaponTypeOfName and IconOfWeaponType lead from a weapon's name to its
// type and on to the icon number.
const Rgb kBody{52, 86, 206}, kLight{118, 146, 232}, kDark{30, 50, 132}, kEdge{14, 20, 60};
const Rgb kMetal{84, 86, 92}, kMetalLight{150, 152, 158}, kGlass{210, 224, 240};

// Carries the target and style through the drawing functions by const reference. It owns neither
// the context nor the look, so both must outlive it. The painters fill it by position, so the
// order of the fields matters.
struct Pen {
  cairo_t* cr;
  double edge;  // outline width in design units; 0 at small sizes, where the sheet outlines whole sprites
  bool acted;
  double minLine;                  // thinnest line that still shows
  const UnitLook* look = nullptr;  // the battle figures' own colours and gun elevation
  // Matches on the exact colour value and takes the first hit, so the seven palette colours must
  // stay distinct. A colour outside the palette, such as the near-white of the camera dot, passes
  // through unchanged, as does everything when there is no look.
  Rgb Mapped(Rgb c) const {
    if (!look) return c;
    const Rgb from[7] = {kBody, kLight, kDark, kEdge, kMetal, kMetalLight, kGlass};
    const Rgb to[7] = {look->body, look->light, look->dark, look->edge, look->metal, look->metalLight, look->glass};
    for (int i = 0; i < 7; ++i)
      if (c == from[i]) return to[i];
    return c;
  }
  // The palette swap has to come before the greying, because a greyed colour would no longer match
  // a palette entry.
  void Colour(Rgb c) const {
    c = Mapped(c);
    SetColour(cr, acted ? Mix(Shade(c, 0.75), Rgb{120, 120, 124}, 0.5) : c);
  }
  // Fills the current path and outlines it.
  void Fill(Rgb c) const {
    Colour(c);
    if (edge <= 0) {
      cairo_fill(cr);
      return;
    }
    // The path must survive the fill so that the stroke can follow it. The stroke is centred on
    // the path, so an edge of 1.4 puts 0.7 outside the shape and covers 0.7 of its fill.
    cairo_fill_preserve(cr);
    Colour(kEdge);
    cairo_set_line_width(cr, edge);
    cairo_stroke(cr);
  }
  void Solid(Rgb c) const {
    Colour(c);
    cairo_fill(cr);
  }
  void Stroke(Rgb c, double w) const {
    Colour(c);
    // A line is never thinner than the outline or the thinnest visible width, so the widths asked
    // for by callers are lower bounds at small sizes.
    cairo_set_line_width(cr, std::max(w, std::max(edge, minLine)));
    cairo_stroke(cr);
  }
};

// ---- aircraft, from above, nose to the right ----
struct Plane {
  // Measurements are in design units. Length and span are full extents, while body is half the
  // fuselage's width, since it is laid off to both sides of the centre line.
  double length = 30, body = 3.2;                      // fuselage
  // wingX is the wing's middle at the root, counted from the grid's left edge; sweep moves the
  // tips back towards the tail, which lies to the left.
  double span = 30, chord = 7, wingX = 25, sweep = 0;  // main wing
  double tailSpan = 12, tailX = 10;
  int engines = 0;  // engines on the wings
  bool twinBoom = false, floats = false, hull = false, bomb = false, torpedo = false, jet = false;
  bool camera = false, flame = false;
};

// The aircraft is centred on (24, 18), so the default length of 30 puts the tail at 9 and the nose
// at 39. Wing and tailplane come first and the fuselage later, so that it hides their roots;
// canopy, stores and camera dot go on top of it.
void DrawPlane(const Pen& p, const Plane& a) {
  cairo_t* cr = p.cr;
  const double cy = 18, nose = 24 + a.length / 2, tail = 24 - a.length / 2;
  // Wing: a tapered shape across the fuselage.
  const double half = a.span / 2;
  Poly(cr, {a.wingX + a.chord * 0.5, cy - 2, a.wingX - a.sweep + a.chord * 0.2, cy - half,
            a.wingX - a.sweep - a.chord * 0.35, cy - half, a.wingX - a.chord * 0.5, cy - 2, a.wingX - a.chord * 0.5,
            cy + 2, a.wingX - a.sweep - a.chord * 0.35, cy + half, a.wingX - a.sweep + a.chord * 0.2, cy + half,
            a.wingX + a.chord * 0.5, cy + 2});
  p.Fill(kBody);
  // Tailplane.
  Poly(cr, {tail + 5, cy - 1.5, tail + 1.5, cy - a.tailSpan / 2, tail - 0.5, cy - a.tailSpan / 2, tail, cy, tail - 0.5,
            cy + a.tailSpan / 2, tail + 1.5, cy + a.tailSpan / 2, tail + 5, cy + 1.5});
  p.Fill(kBody);
  if (a.twinBoom) {
    for (int k = -1; k <= 1; k += 2) {
      cairo_rectangle(cr, tail, cy + k * 6 - 1.3, a.length * 0.75, 2.6);
      p.Fill(kDark);
    }
  }
  // Floats or the flying boat's hull.
  if (a.floats) {
    for (int k = -1; k <= 1; k += 2) {
      Ellipse(cr, a.wingX + 2, cy + k * 5.5, 8, 1.6);
      p.Fill(kMetalLight);
    }
  }
  // Fuselage.
  const double bw = a.hull ? a.body * 1.5 : a.body;
  // The outline mirrors itself about the centre line: it curves to full width 8 units behind the
  // nose, then tapers straight to 0.45 of that width near the tail.
  cairo_move_to(cr, nose, cy);
  cairo_curve_to(cr, nose - 2, cy - bw, nose - 6, cy - bw, nose - 8, cy - bw);
  cairo_line_to(cr, tail + 2, cy - bw * 0.45);
  cairo_line_to(cr, tail, cy);
  cairo_line_to(cr, tail + 2, cy + bw * 0.45);
  cairo_line_to(cr, nose - 8, cy + bw);
  cairo_curve_to(cr, nose - 6, cy + bw, nose - 2, cy + bw, nose, cy);
  cairo_close_path(cr);
  p.Fill(a.hull ? kDark : kBody);
  // Engines along the leading edge.
  const double spacing = a.engines > 2 ? half * 0.32 : half * 0.42;
  for (int e = 0; e < a.engines; ++e) {
    const int side = e % 2 ? 1 : -1;
    // Engines alternate between the two sides and move outwards in pairs. With four engines and a
    // span of 35 the spacing is 5.6, giving offsets of -5.6, 5.6, -11.2 and 11.2. An odd count
    // would leave one side an engine short.
    const double off = spacing * (e / 2 + 1) * side;
    // The sweep term grows with the distance from the fuselage, so an outer engine moves back
    // along with the swept leading edge.
    Ellipse(cr, a.wingX + a.chord * 0.3 - a.sweep * std::abs(off) / half, cy + off, 3.6, 1.5);
    p.Fill(kMetal);
  }
  // The propeller bar belongs to planes with neither wing engines nor a jet. It is 1.1 units wide
  // and goes through Solid, because an outline would swamp it.
  if (a.engines == 0 && !a.jet) {
    Poly(cr, {nose + 0.5, cy - 4.5, nose + 1.6, cy - 4.5, nose + 1.6, cy + 4.5, nose + 0.5, cy + 4.5});
    p.Solid(kMetal);
  }
  if (a.bomb || a.torpedo) {
    for (int k = -1; k <= 1; k += 2) {
      // The torpedo is a single long shape on the centre line, so the second pass is skipped;
      // bombs use both passes, one under each wing half.
      if (a.torpedo && k > 0) continue;
      Ellipse(cr, a.wingX - 1, cy + (a.torpedo ? 0 : k * half * 0.5), a.torpedo ? 7 : 3.2, a.torpedo ? 1.1 : 1.3);
      p.Fill(kMetalLight);
    }
  }
  // Canopy.
  Ellipse(cr, nose - 7, cy, 2.6, bw * 0.55);
  p.Solid(kGlass);
  if (a.camera) {
    cairo_arc(cr, tail + a.length * 0.45, cy, 1.4, 0, 2 * M_PI);
    p.Solid(Rgb{235, 235, 235});
  }
  if (a.flame) {
    Poly(cr, {tail, cy - 2.2, tail - 5, cy, tail, cy + 2.2});
    p.Solid(Rgb{230, 230, 236});
  }
}

// ---- ground troops, from the side, facing right ----
void Tracks(const Pen& p, double x0, double x1, double y, double h) {
  cairo_t* cr = p.cr;
  const double r = h / 2;
  // Starts the outline afresh, so that the first arc is not joined by a line to a leftover current
  // point. Cairo itself draws the straight runs between the two half circles.
  cairo_new_sub_path(cr);
  cairo_arc(cr, x1 - r, y + r, r, -M_PI / 2, M_PI / 2);
  cairo_arc(cr, x0 + r, y + r, r, M_PI / 2, 3 * M_PI / 2);
  cairo_close_path(cr);
  p.Fill(kMetal);
  // The wheel count follows the length: the default tank asks for a track from 7 to 41 with height
  // 8, and 34 / 7.6 gives 4 wheels, at about 11, 19.7, 28.3 and 37. The outer two sit at the
  // centres of the rounded ends.
  const int wheels = std::max(2, int((x1 - x0) / (h * 0.95)));
  for (int i = 0; i < wheels; ++i) {
    const double x = x0 + r + (x1 - x0 - 2 * r) * i / std::max(1, wheels - 1);
    cairo_arc(cr, x, y + r, r * 0.55, 0, 2 * M_PI);
    p.Solid(kMetalLight);
  }
}

void Wheels(const Pen& p, std::initializer_list<double> xs, double y, double r) {
  for (double x : xs) {
    // No new sub-path is needed here, since the fills before it consume their paths and leave none
    // for the arc to join on to.
    cairo_arc(p.cr, x, y, r, 0, 2 * M_PI);
    p.Fill(kMetal);
    cairo_arc(p.cr, x, y, r * 0.4, 0, 2 * M_PI);
    p.Solid(kMetalLight);
  }
}

void Barrel(const Pen& p, double x, double y, double length, double angleDeg, double width) {
  // A look's raise moves the barrel from its own angle towards the vertical: 0 keeps the angle, 1
  // points it straight up, and 0.5 turns 30 degrees into 60.
  if (p.look) angleDeg += (90 - angleDeg) * p.look->raise;
  // Cairo's y axis grows downwards, so the sign flips to make positive angles point up.
  const double a = -angleDeg * M_PI / 180;
  width = std::max(width, p.minLine);
  cairo_move_to(p.cr, x, y);
  cairo_line_to(p.cr, x + length * std::cos(a), y + length * std::sin(a));
  cairo_set_line_cap(p.cr, CAIRO_LINE_CAP_BUTT);
  // A stroked line cannot go through Fill, so the outline is a wider line beneath: width 2.2 with
  // edge 1.4 is drawn first at 3.6, leaving 0.7 showing along both sides. The butt cap adds
  // nothing at the muzzle.
  if (p.edge > 0) {
    p.Colour(kEdge);
    cairo_set_line_width(p.cr, width + p.edge);
    cairo_stroke_preserve(p.cr);
  }
  p.Colour(kDark);
  cairo_set_line_width(p.cr, width);
  cairo_stroke(p.cr);
}

struct Tank {
  // hullTop is a y coordinate, so a smaller value makes a higher hull. gun is the barrel's length,
  // and 0 leaves the barrel out.
  double x0 = 8, x1 = 40, hullTop = 17, turretW = 12, turretH = 6, gun = 14, gunAngle = 0, gunWidth = 2.2;
  bool turret = true, openTop = false;
};

void DrawTank(const Pen& p, const Tank& t) {
  cairo_t* cr = p.cr;
  const double trackTop = 24, trackH = 8;
  const double tx = (t.x0 + t.x1) / 2 - t.turretW * 0.4;
  // The barrel goes first, so that the turret, or the hull front when there is no turret, covers
  // its root. With the defaults the turret starts at x 19.2 and the barrel at (27.6, 14).
  if (t.gun > 0)
    Barrel(p, t.turret ? tx + t.turretW * 0.7 : t.x1 - 6, t.turret ? t.hullTop - t.turretH * 0.5 : t.hullTop + 2, t.gun,
           t.gunAngle, t.gunWidth);
  Poly(cr, {t.x0, trackTop, t.x0 + 2, t.hullTop, t.x1 - 5, t.hullTop, t.x1, trackTop + 1});
  p.Fill(kBody);
  if (t.turret) {
    Poly(cr, {tx, t.hullTop, tx + 1.5, t.hullTop - t.turretH, tx + t.turretW - 1, t.hullTop - t.turretH,
              tx + t.turretW + 1, t.hullTop});
    p.Fill(t.openTop ? kDark : kLight);
  }
  // The tracks come last to cover the hull's lower edge, and reach one unit beyond it at both
  // ends.
  Tracks(p, t.x0 - 1, t.x1 + 1, trackTop, trackH);
}

void DrawTruck(const Pen& p, int kind) {
  cairo_t* cr = p.cr;
  // kind: 0 cargo, 1 fuel, 2 crane, 3 rockets, 4 scout car, 5 armoured car, 6 half-track
  if (kind == 3) {
    // Kind 3's tubes and kind 2's crane are drawn before the load bed, which then hides their
    // feet.
    for (int i = 0; i < 3; ++i) Barrel(p, 10 + i * 1.5, 18 - i * 2.5, 18, 32, 2.0);
  }
  if (kind == 2) {
    cairo_move_to(cr, 14, 16);
    cairo_line_to(cr, 30, 5);
    p.Stroke(kMetal, 2.2);
    cairo_move_to(cr, 30, 5);
    cairo_line_to(cr, 30, 12);
    p.Stroke(kMetal, 1.2);
  }
  // Kinds 4, 5 and 6 have a body of their own and return early, so the cab, load and wheels
  // further down belong to the other kinds.
  if (kind == 5) {
    Poly(cr, {10, 24, 12, 15, 36, 15, 41, 24});
    p.Fill(kBody);
    Poly(cr, {18, 15, 20, 10, 29, 10, 31, 15});
    p.Fill(kLight);
    Barrel(p, 29, 12.5, 11, 0, 1.8);
    Wheels(p, {15, 24, 35}, 26, 4);
    return;
  }
  if (kind == 6) {
    Poly(cr, {7, 23, 8, 13, 30, 13, 34, 16, 42, 18, 42, 24});
    p.Fill(kBody);
    Tracks(p, 6, 28, 22, 7);
    Wheels(p, {37}, 27, 3.6);
    return;
  }
  if (kind == 4) {
    Poly(cr, {9, 25, 11, 17, 22, 17, 27, 12, 33, 12, 36, 17, 41, 18, 41, 25});
    p.Fill(kBody);
    Wheels(p, {15, 34}, 26, 4.2);
    return;
  }
  // Cab at the front, load behind.
  Poly(cr, {30, 25, 30, 11, 37, 11, 42, 17, 42, 25});
  p.Fill(kBody);
  Poly(cr, {33, 13, 36.5, 13, 39.5, 17, 33, 17});
  p.Solid(kGlass);
  if (kind == 1) {
    cairo_new_sub_path(cr);
    cairo_arc(cr, 12, 18, 6, M_PI / 2, 3 * M_PI / 2);
    cairo_arc(cr, 23, 18, 6, -M_PI / 2, M_PI / 2);
    cairo_close_path(cr);
    p.Fill(kLight);
  } else if (kind == 3) {
    cairo_rectangle(cr, 6, 19, 23, 6);
    p.Fill(kDark);
  } else {
    // The crane lorry gets a low bed from y 17 to 25 and the cargo lorry a tall box from 12 to 25;
    // both end on the same line above the wheels.
    cairo_rectangle(cr, 6, kind == 2 ? 17 : 12, 23, kind == 2 ? 8 : 13);
    p.Fill(kind == 2 ? kDark : kLight);
  }
  Wheels(p, {12, 22, 36}, 26, 4);
}

void DrawGun(const Pen& p, double angle, double length, bool shield, bool light, bool aa) {
  cairo_t* cr = p.cr;
  // light shrinks the gun but not its place on the grid: a length of 19 is drawn as 15.2, still
  // from the same pivot.
  const double scale = light ? 0.8 : 1.0;
  const double px = 22, py = 21;
  // Anti-aircraft guns stand on a flat platform and return early, so shield has no effect on them.
  // The heavy one gets a second, slightly shorter barrel beside the first.
  if (aa) {
    Poly(cr, {8, 29, 40, 29, 36, 25, 12, 25});
    p.Fill(kDark);
    Barrel(p, px, py, length * scale, angle, 2.2 * scale);
    if (!light) Barrel(p, px + 3, py + 1, length * scale * 0.95, angle, 2.0);
    cairo_arc(cr, px, py + 1, 4.5 * scale, 0, 2 * M_PI);
    p.Fill(kBody);
    return;
  }
  // Trail to the ground behind, barrel forward, shield and wheel.
  cairo_move_to(cr, px, py);
  cairo_line_to(cr, 6, 29);
  p.Stroke(kDark, 2.4 * scale);
  Barrel(p, px - 4, py - 1, length * scale, angle, 2.6 * scale);
  if (shield) {
    Poly(cr, {px - 2, py + 3, px, py - 8 * scale, px + 5 * scale, py - 7 * scale, px + 5 * scale, py + 3});
    p.Fill(kBody);
  } else {
    Ellipse(cr, px - 2, py - 1, 6 * scale, 3.5 * scale);
    p.Fill(kBody);
  }
  Wheels(p, {px}, 25.5, 5 * scale);
}

void DrawInfantry(const Pen& p) {
  cairo_t* cr = p.cr;
  const double xs[3] = {13, 24, 35};
  for (int i = 0; i < 3; ++i) {
    // The middle figure stands 2 units lower than its neighbours, which staggers the row; its
    // other heights are taken from base and move with it.
    const double x = xs[i], base = i == 1 ? 31 : 29;
    // The slanted line is drawn before the body and head, so that the head covers its lower end.
    cairo_move_to(cr, x + 2, base - 18);
    cairo_line_to(cr, x + 9, base - 23);
    p.Stroke(kMetal, 1.4);
    // Legs, body, head with helmet.
    Poly(cr,
         {x - 4, base, x - 1.5, base - 9, x + 1.5, base - 9, x + 4, base, x + 1.6, base, x, base - 5, x - 1.6, base});
    p.Fill(kDark);
    Poly(cr, {x - 3.2, base - 8, x - 2.8, base - 16, x + 2.8, base - 16, x + 3.2, base - 8});
    p.Fill(kBody);
    cairo_arc(cr, x, base - 19, 2.8, 0, 2 * M_PI);
    p.Fill(kLight);
    // With y pointing down, the arc from pi to 2 pi is the upper half of the circle, and closing
    // it gives a flat brim over the head.
    cairo_arc(cr, x, base - 19.5, 3.4, M_PI, 2 * M_PI);
    cairo_close_path(cr);
    p.Fill(kDark);
  }
}

void DrawTrain(const Pen& p, bool gun, bool light) {
  cairo_t* cr = p.cr;
  cairo_move_to(cr, 2, 30.5);
  cairo_line_to(cr, 46, 30.5);
  p.Stroke(kMetal, 1.5);
  // light matters only together with gun, where it picks a shorter, thinner and flatter barrel;
  // the other wagon ignores it.
  if (gun) {
    Barrel(p, 20, 17, light ? 18 : 25, light ? 22 : 28, light ? 2.8 : 3.6);
    Poly(cr, {6, 26, 6, 18, 30, 16, 34, 19, 42, 19, 42, 26});
    p.Fill(kBody);
  } else {
    Poly(cr, {4, 26, 4, 13, 16, 13, 16, 9, 23, 9, 23, 13, 44, 13, 44, 26});
    p.Fill(kBody);
    cairo_rectangle(cr, 30, 6, 4, 7);
    p.Fill(kDark);
    Barrel(p, 20, 11, 9, 8, 1.6);
  }
  Wheels(p, {10, 18, 26, 34, 40}, 28, 2.6);
}

// ---- ships, from the side, bow to the right ----
struct Ship {
  // deck and keel are y coordinates, so deck must be the smaller of the two; the defaults give a
  // hull 8 units high.
  double x0 = 4, x1 = 45, deck = 21, keel = 29;
  int turretsFore = 0, turretsAft = 0, funnels = 1;
  double bridgeH = 8, bridgeW = 8, turretSize = 1.1;
  bool flatDeck = false, crane = false, masts = false, ramp = false, sub = false, tanker = false;
};

void Turret(const Pen& p, double x, double deck, double size) {
  // The turret's measures scale with size from its foot on the deck. The barrel goes through
  // Barrel, so a look's raise lifts ships' guns as well.
  Barrel(p, x + 2 * size, deck - 2 * size, 6.5 * size, 4, 1.4 * size);
  Poly(p.cr, {x - 2.5 * size, deck, x - 2 * size, deck - 3.2 * size, x + 2.8 * size, deck - 3.2 * size, x + 3.4 * size,
              deck});
  p.Fill(kLight);
}

void DrawShip(const Pen& p, const Ship& s) {
  cairo_t* cr = p.cr;
  const double mid = (s.x0 + s.x1) / 2;
  // A submarine uses only x0, x1 and masts, the last adding a box on its after deck instead of
  // masts. The remaining fields have no effect on it.
  if (s.sub) {
    Ellipse(cr, mid, 25, (s.x1 - s.x0) / 2, 4.4);
    p.Fill(kBody);
    Poly(cr, {mid - 4, 22, mid - 3, 15, mid + 3, 15, mid + 4.5, 22});
    p.Fill(kLight);
    cairo_move_to(cr, mid - 1, 15);
    cairo_line_to(cr, mid - 1, 11);
    p.Stroke(kMetal, 1.2);
    if (s.masts) {
      cairo_rectangle(cr, s.x0 + 6, 18.5, 8, 3.5);
      p.Fill(kDark);
    }
    return;
  }
  // Superstructure first, the hull over its foot.
  if (s.flatDeck) {
    // The island replaces bridge and funnels on a flat-decked ship, so their measurements go
    // unused. Its foot at deck - 5 meets the top of the flight deck drawn after the hull.
    Poly(cr, {s.x0 + 18, s.deck - 5, s.x0 + 19, s.deck - 12, s.x0 + 25, s.deck - 12, s.x0 + 26, s.deck - 5});
    p.Fill(kLight);
  } else {
    const double bx = mid + (s.tanker ? -14 : 1);
    Poly(cr, {bx - s.bridgeW / 2, s.deck, bx - s.bridgeW / 2 + 1, s.deck - s.bridgeH, bx + s.bridgeW / 2,
              s.deck - s.bridgeH, bx + s.bridgeW / 2 + 1, s.deck});
    p.Fill(kLight);
    cairo_move_to(cr, bx, s.deck - s.bridgeH);
    cairo_line_to(cr, bx, s.deck - s.bridgeH - 5);
    p.Stroke(kMetal, 1.0);
    for (int f = 0; f < s.funnels; ++f) {
      // Funnels line up behind the bridge, 5 units apart: a hull from 3 to 45 with the default
      // bridge width has its bridge at 25 and two funnels at 17.5 and 12.5.
      const double fx = bx - s.bridgeW / 2 - 3.5 - f * 5;
      Poly(cr,
           {fx - 1.8, s.deck, fx - 1.2, s.deck - s.bridgeH + 1, fx + 2.2, s.deck - s.bridgeH + 1, fx + 1.8, s.deck});
      p.Fill(kDark);
    }
  }
  if (s.masts) {
    for (double mx : {s.x0 + 9, s.x1 - 10}) {
      cairo_move_to(cr, mx, s.deck);
      cairo_line_to(cr, mx, s.deck - 10);
      p.Stroke(kMetal, 1.2);
    }
  }
  if (s.crane) {
    cairo_move_to(cr, s.x0 + 8, s.deck);
    cairo_line_to(cr, s.x0 + 8, s.deck - 9);
    cairo_line_to(cr, s.x0 + 15, s.deck - 6);
    p.Stroke(kMetal, 1.3);
    Poly(cr, {s.x0 + 12, s.deck - 2, s.x0 + 22, s.deck - 2, s.x0 + 18, s.deck - 4});
    p.Fill(kLight);
  }
  // Turrets are counted inwards from the ends, and their spacing grows with their size: with x1 at
  // 46 and size 1.25 the two forward ones stand at 37 and about 30.1.
  for (int i = 0; i < s.turretsFore; ++i) Turret(p, s.x1 - 9 - i * 5.5 * s.turretSize, s.deck, s.turretSize);
  for (int i = 0; i < s.turretsAft; ++i) Turret(p, s.x0 + 6 + i * 5.5 * s.turretSize, s.deck, s.turretSize);
  // Hull with a raked bow.
  if (s.ramp) {
    Poly(cr, {s.x0, s.deck - 1, s.x1 - 2, s.deck - 1, s.x1, s.keel - 2, s.x1 - 3, s.keel, s.x0 + 2, s.keel});
  } else {
    Poly(cr, {s.x0, s.deck, s.x1, s.deck - 2, s.x1 - 4, s.keel, s.x0 + 3, s.keel});
  }
  p.Fill(kBody);
  if (s.flatDeck) {
    Poly(cr, {s.x0 - 1, s.deck - 5, s.x1 + 1, s.deck - 5, s.x1 - 1, s.deck - 2, s.x0 + 1, s.deck - 2});
    p.Fill(kDark);
  }
  // Waterline.
  cairo_move_to(cr, s.x0 + 2, s.keel - 1.5);
  cairo_line_to(cr, s.x1 - 3, s.keel - 1.5);
  p.Stroke(kDark, 1.2);
  // Drawn large for the battle scene, the hull shows a row of portholes.
  if (p.look && !s.flatDeck) {
    // The row lies about a third of the way down from deck to keel, at 23.56 for the default hull,
    // and stops short of the raked bow.
    const double y = s.deck + (s.keel - s.deck) * 0.32;
    for (double x = s.x0 + 5; x < s.x1 - 7; x += 2.4) {
      cairo_arc(cr, x, y, 0.32, 0, 2 * M_PI);
      p.Solid(kDark);
    }
  }
}

// The cases set just what differs from the defaults in Plane, Tank and Ship, so changing a default
// alters many icons at once. The numbers must agree with what IconOfWeaponType returns; an unknown
// number draws nothing.
void DrawIcon(const Pen& p, int icon) {
  switch (icon) {
    case 0:
      DrawPlane(p, Plane{});
      break;  // fighter
    case 1: {
      Plane a;
      a.span = 34;
      a.engines = 2;
      a.twinBoom = false;
      a.length = 32;
      DrawPlane(p, a);
      break;
    }
    case 2: {
      Plane a;
      a.bomb = true;
      a.span = 31;
      DrawPlane(p, a);
      break;
    }
    case 3: {
      Plane a;
      a.bomb = true;
      a.span = 33;
      a.chord = 8;
      a.length = 32;
      a.body = 3.6;
      DrawPlane(p, a);
      break;
    }
    case 4: {
      Plane a;
      a.span = 30;
      a.sweep = 2;
      a.length = 28;
      DrawPlane(p, a);
      break;
    }
    case 5: {
      Plane a;
      a.torpedo = true;
      a.span = 33;
      a.length = 33;
      DrawPlane(p, a);
      break;
    }
    case 6: {
      Plane a;
      a.bomb = true;
      a.span = 32;
      a.length = 31;
      a.chord = 8;
      a.sweep = 1;
      DrawPlane(p, a);
      break;
    }
    case 7: {
      Plane a;
      a.engines = 2;
      a.span = 34;
      a.length = 34;
      a.bomb = true;
      DrawPlane(p, a);
      break;
    }
    case 8: {
      Plane a;
      a.engines = 4;
      a.span = 35;
      a.length = 38;
      a.chord = 8;
      a.body = 3.8;
      a.tailSpan = 14;
      DrawPlane(p, a);
      break;
    }
    case 9: {
      Plane a;
      a.span = 34;
      a.chord = 5.5;
      a.length = 32;
      a.camera = true;
      a.body = 2.8;
      DrawPlane(p, a);
      break;
    }
    case 10: {
      Plane a;
      a.span = 31;
      a.chord = 6;
      a.camera = true;
      a.sweep = 2;
      DrawPlane(p, a);
      break;
    }
    case 11: {
      Plane a;
      a.floats = true;
      a.span = 32;
      a.chord = 6;
      DrawPlane(p, a);
      break;
    }
    case 12: {
      Plane a;
      a.engines = 2;
      a.span = 35;
      a.length = 36;
      a.camera = true;
      a.chord = 6;
      DrawPlane(p, a);
      break;
    }
    case 13: {
      Plane a;
      a.engines = 2;
      a.span = 35;
      a.length = 36;
      a.bomb = true;
      a.camera = true;
      a.chord = 6;
      DrawPlane(p, a);
      break;
    }
    case 14: {
      Plane a;
      a.hull = true;
      a.engines = 4;
      a.span = 35;
      a.length = 36;
      a.chord = 7;
      DrawPlane(p, a);
      break;
    }
    case 15: {
      Plane a;
      a.engines = 2;
      a.span = 35;
      a.length = 36;
      a.body = 5;
      a.chord = 8;
      DrawPlane(p, a);
      break;
    }
    case 16: {
      Plane a;
      a.span = 20;
      a.length = 24;
      a.chord = 6;
      // engines stays 0 here, so it is jet that keeps the propeller off the nose.
      a.flame = true;
      a.jet = true;
      a.body = 3;
      DrawPlane(p, a);
      break;
    }
    case 17: {
      Tank t;
      t.x0 = 12;
      t.x1 = 36;
      t.hullTop = 19;
      t.turretW = 9;
      t.turretH = 5;
      t.gun = 9;
      t.gunWidth = 1.8;
      DrawTank(p, t);
      break;
    }
    case 18:
      DrawTank(p, Tank{});
      break;
    case 19: {
      Tank t;
      t.x0 = 5;
      t.x1 = 43;
      t.hullTop = 16;
      t.turretW = 15;
      t.turretH = 7;
      t.gun = 19;
      t.gunWidth = 2.8;
      DrawTank(p, t);
      break;
    }
    case 20:
      DrawTruck(p, 5);
      break;
    case 21:
      DrawTruck(p, 4);
      break;
    case 22:
      DrawGun(p, 3, 22, true, false, false);
      break;
    case 23:
      DrawGun(p, 3, 19, true, true, false);
      break;
    case 24:
      DrawGun(p, 30, 22, true, false, false);
      break;
    case 25:
      DrawGun(p, 28, 19, true, true, false);
      break;
    case 26:
      // The length is scaled inside DrawGun for light guns, so 17 here comes out as 13.6.
      DrawGun(p, 62, 19, false, false, true);
      break;
    case 27:
      DrawGun(p, 62, 17, false, true, true);
      break;
    case 28:
      DrawTruck(p, 3);
      break;
    case 29: {
      Tank t;
      // Without a turret the gun comes out of the hull front, and turretW and turretH are not
      // read.
      t.turret = false;
      t.gun = 20;
      t.hullTop = 17;
      t.gunWidth = 2.6;
      DrawTank(p, t);
      break;
    }
    case 30: {
      Tank t;
      t.openTop = true;
      t.gun = 16;
      t.gunAngle = 28;
      t.gunWidth = 3;
      t.turretW = 13;
      DrawTank(p, t);
      break;
    }
    case 31: {
      Tank t;
      t.openTop = true;
      t.gun = 14;
      t.gunAngle = 60;
      t.gunWidth = 1.8;
      t.turretW = 11;
      DrawTank(p, t);
      break;
    }
    case 32:
      DrawTrain(p, true, false);
      break;
    case 33:
      DrawTrain(p, true, true);
      break;
    case 34:
      DrawTrain(p, false, false);
      break;
    case 35:
      DrawTruck(p, 6);
      break;
    case 36:
      DrawTruck(p, 0);
      break;
    case 37:
      DrawTruck(p, 1);
      break;
    case 38:
      DrawTruck(p, 2);
      break;
    case 39:
      DrawInfantry(p);
      break;
    case 40: {
      Ship s;
      s.flatDeck = true;
      s.x0 = 2;
      s.x1 = 46;
      DrawShip(p, s);
      break;
    }
    case 41: {
      Ship s;
      s.crane = true;
      s.bridgeH = 6;
      s.x0 = 4;
      s.x1 = 44;
      DrawShip(p, s);
      break;
    }
    case 42: {
      Ship s;
      s.x0 = 2;
      s.x1 = 46;
      s.turretsFore = 2;
      s.turretsAft = 1;
      s.bridgeH = 11;
      s.bridgeW = 7;
      s.turretSize = 1.25;
      DrawShip(p, s);
      break;
    }
    case 43: {
      Ship s;
      s.x0 = 3;
      s.x1 = 45;
      s.turretsFore = 2;
      s.turretsAft = 1;
      s.bridgeH = 9;
      s.funnels = 2;
      DrawShip(p, s);
      break;
    }
    case 44: {
      Ship s;
      s.x0 = 5;
      s.x1 = 44;
      s.turretsFore = 1;
      s.turretsAft = 1;
      s.bridgeH = 8;
      s.funnels = 2;
      s.turretSize = 0.9;
      DrawShip(p, s);
      break;
    }
    case 45: {
      Ship s;
      s.x0 = 7;
      s.x1 = 42;
      s.turretsFore = 1;
      s.turretsAft = 1;
      s.bridgeH = 6;
      s.bridgeW = 6;
      s.turretSize = 0.8;
      s.deck = 22;
      DrawShip(p, s);
      break;
    }
    case 46: {
      Ship s;
      s.x0 = 10;
      s.x1 = 40;
      s.turretsFore = 1;
      s.bridgeH = 6;
      s.bridgeW = 6;
      s.turretSize = 0.7;
      s.deck = 22;
      DrawShip(p, s);
      break;
    }
    case 47: {
      Ship s;
      s.x0 = 10;
      s.x1 = 38;
      s.turretsFore = 1;
      s.bridgeH = 5;
      s.bridgeW = 7;
      s.turretSize = 1.0;
      s.deck = 22;
      s.funnels = 1;
      DrawShip(p, s);
      break;
    }
    case 48: {
      Ship s;
      s.x0 = 12;
      s.x1 = 38;
      s.bridgeH = 4;
      s.bridgeW = 5;
      s.funnels = 0;
      s.deck = 24;
      s.keel = 28;
      DrawShip(p, s);
      break;
    }
    case 49: {
      Ship s;
      s.ramp = true;
      s.x0 = 6;
      s.x1 = 42;
      s.bridgeH = 6;
      s.funnels = 0;
      DrawShip(p, s);
      break;
    }
    case 50: {
      Ship s;
      s.masts = true;
      s.x0 = 4;
      s.x1 = 44;
      s.bridgeH = 7;
      DrawShip(p, s);
      break;
    }
    case 51: {
      Ship s;
      s.tanker = true;
      s.x0 = 3;
      s.x1 = 45;
      s.deck = 22;
      s.bridgeH = 6;
      s.bridgeW = 6;
      s.funnels = 1;
      DrawShip(p, s);
      break;
    }
    case 52: {
      Ship s;
      s.sub = true;
      s.x0 = 6;
      s.x1 = 42;
      DrawShip(p, s);
      break;
    }
    case 53: {
      Ship s;
      s.sub = true;
      s.masts = true;
      s.x0 = 3;
      s.x1 = 45;
      DrawShip(p, s);
      break;
    }
    default:
      break;
  }
}

}  // namespace

void PaintUnitLook(cairo_t* cr, int icon, double w, double h, const UnitLook& look) {
  cairo_save(cr);
  const double scale = std::min(w / 48, h / 36);
  // The smaller scale keeps the proportions, and the spare room is split evenly: a 48 by 48 cell
  // has scale 1 and shifts the drawing down by 6.
  cairo_translate(cr, (w - 48 * scale) / 2, (h - 36 * scale) / 2);
  cairo_scale(cr, scale, scale);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  // Dividing by the scale turns output pixels into design units, so the outline keeps its pixel
  // width at any size: 2 pixels at scale 4 become 0.5 units. The Pen's pointer to the look is used
  // only during this call.
  Pen pen{cr, look.edgePixels / scale, false, 0.0, &look};
  DrawIcon(pen, icon);
  cairo_restore(cr);
}

void PaintUnit(cairo_t* cr, int icon, double w, double h, bool acted) {
  cairo_save(cr);
  const double scale = std::min(w / 48, h / 36);
  cairo_translate(cr, (w - 48 * scale) / 2, (h - 36 * scale) / 2);
  cairo_scale(cr, scale, scale);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  // At 16 pixels inner outlines would swallow the body: the sheet draws one outline round the sprite instead.
  const bool small = w < 20;
  // A cell 16 wide and at least 12 high has scale 1/3, which gives no edge and a thinnest line of
  // 3.3 units, or 1.1 pixels. At 32 by 32 the edge is 1.575 units, or 1.05 pixels, and at scale 1
  // it is 1.4.
  Pen pen{cr, small ? 0.0 : std::max(1.4, 1.05 / scale), acted, small ? 1.1 / scale : 0.0};
  DrawIcon(pen, icon);
  cairo_restore(cr);
}

void OutlineSprites(Image& image, int cellW, int cellH, bool acted) {
  const Rgb edge = acted ? Rgb{40, 42, 52} : kEdge;
  // Neighbours are read from this copy; testing the image while it is being changed would make the
  // result depend on the scan order.
  const Image before = image;
  for (int y = 0; y < image.height; ++y) {
    for (int x = 0; x < image.width; ++x) {
      if (!(before.at(x, y) == kMagenta)) continue;
      bool touches = false;
      for (const auto& d : {std::pair{1, 0}, std::pair{-1, 0}, std::pair{0, 1}, std::pair{0, -1}}) {
        const int nx = x + d.first, ny = y + d.second;
        if (nx < 0 || ny < 0 || nx >= image.width || ny >= image.height) continue;
        // Neighbours in another cell do not count: with cells 16 wide, x 15 and 16 fall in
        // different cells, so a sprite touching its border leaves no line in the next one. Both
        // cell sizes must be above zero.
        if (nx / cellW != x / cellW || ny / cellH != y / cellH) continue;
        // A neighbour already in the edge colour does not count either, so a drawn outline gets no
        // second line around it.
        if (!(before.at(nx, ny) == kMagenta) && !(before.at(nx, ny) == edge)) touches = true;
      }
      if (touches) image.at(x, y) = edge;
    }
  }
}

int IconOfWeaponType(int type) {
  if (type < 0) return 0;
  if (type <= 22) return type;
  // The list skips icons 25 and 27, and 23 was passed over just before, so the light gun variants
  // are not reached by type.
  static const int kLater[] = {24, 26, 28, 29, 30, 31, 32};  // types 23-29
  if (type <= 29) return kLater[type - 23];
  // Type 30 becomes icon 34 and type 49 becomes 53, the last case of DrawIcon. The two types after
  // them share icons 16 and 52 with other types.
  if (type <= 49) return type + 4;
  if (type == 50) return 16;
  if (type == 51) return 52;
  return 0;
}

int WeaponTypeOfName(const char* name) {
  // The position in this list is the type number that IconOfWeaponType expects, so entries must
  // not be reordered, and an added one needs an icon there and a higher count in both places here.
  static const char* kNames[52] = {
      "戦闘機",     "重戦闘機",     "戦闘攻撃機", "攻撃機",     "艦上戦闘機",     "艦上攻撃機",   "艦上爆撃機",
      "軽爆撃機",   "重爆撃機",     "偵察機",     "艦上偵察機", "水上偵察機",     "哨戒機",       "対潜哨戒機",
      "飛行艇",     "輸送機",       "特殊攻撃機", "軽戦車",     "中戦車",         "重戦車",       "装甲車",
      "偵察車",     "牽引対戦車砲", "牽引砲",     "牽引対空砲", "自走ロケット砲", "対戦車自走砲", "自走砲",
      "自走対空砲", "列車砲",       "装甲列車",   "装甲輸送車", "輸送車",         "補給車",       "工作車",
      "歩兵",       "空母",         "水上機母艦", "戦艦",       "重巡洋艦",       "軽巡洋艦",     "駆逐艦",
      "哨戒艦",     "砲艦",         "魚雷艇",     "揚陸艦",     "輸送艦",         "油槽艦",       "潜水艦",
      "輸送潜水艦", "特攻・空",     "特攻・海"};
  for (int i = 0; i < 52; ++i)
    if (std::strcmp(name, kNames[i]) == 0) return i;
  // Names must match byte for byte. IconOfWeaponType turns this -1 into icon 0, so a caller that
  // has to tell an unknown name from type 0 must test for it first.
  return -1;
}

}  // namespace artgen
