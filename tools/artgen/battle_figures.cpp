// The battle figures. Ground troops and ships are the map's unit shapes, drawn large in their nation's colours and
// turned to face left; aircraft are seen from the side in the same flat, outlined style; infantry are soldiers in
// the poses of their acts.
#include "tools/artgen/battle_figures.h"

#include <algorithm>
#include <cmath>
#include <functional>

#include "tools/artgen/colour.h"
#include "tools/artgen/shapes.h"
#include "tools/artgen/unit_art.h"

namespace artgen {
namespace {

const Rgb kOutline = kFigureOutline;

// The colours of a nation's vehicles and ships.
struct NationColours {
  Rgb land, sea;
};

NationColours ColoursOf(int nation) {
  switch (nation) {
    case 1:
      return {{122, 108, 70}, {108, 112, 118}};
    case 2:
      return {{90, 92, 56}, {106, 120, 138}};
    case 3:
      return {{146, 136, 98}, {150, 154, 156}};
    case 4:
      return {{72, 96, 52}, {116, 124, 118}};
    case 5:
      return {{82, 88, 92}, {124, 124, 128}};
    case 6:
      return {{104, 112, 96}, {120, 120, 120}};
    default:
      return {{150, 120, 90}, {120, 120, 120}};
  }
}

UnitLook LookOf(Rgb body, double raise) {
  UnitLook look;
  look.body = body;
  look.light = Mix(body, Rgb{236, 232, 214}, 0.32);
  look.dark = Shade(body, 0.62);
  look.edge = kOutline;
  look.metal = Rgb{70, 72, 74};
  look.metalLight = Rgb{138, 140, 138};
  look.glass = Rgb{188, 212, 226};
  look.raise = raise;
  look.edgePixels = 1.6;
  return look;
}

// Draws a painting made in its own coordinates into the box (x, y, w, h), as large as it fits, facing left when
// mirrored: horizontally centred, standing on the box's bottom when grounded, else vertically centred.
// An overlay, when given, is painted in the same coordinates over the painting only, never beside it.
void FitInto(cairo_t* cr, double x, double y, double w, double h, bool mirror, bool grounded,
             const std::function<void(cairo_t*, double scale)>& paint,
             const std::function<void(cairo_t*)>& overlay = nullptr) {
  cairo_surface_t* probe = cairo_recording_surface_create(CAIRO_CONTENT_COLOR_ALPHA, nullptr);
  cairo_t* pc = cairo_create(probe);
  paint(pc, 1.0);
  cairo_destroy(pc);
  double ix, iy, iw, ih;
  cairo_recording_surface_ink_extents(probe, &ix, &iy, &iw, &ih);
  cairo_surface_destroy(probe);
  if (iw <= 0 || ih <= 0) return;
  const double scale = std::min(w / iw, h / ih);
  cairo_surface_t* rec = cairo_recording_surface_create(CAIRO_CONTENT_COLOR_ALPHA, nullptr);
  cairo_t* rc = cairo_create(rec);
  cairo_scale(rc, scale, scale);
  paint(rc, scale);
  cairo_destroy(rc);
  const double dw = iw * scale, dh = ih * scale;
  const double left = x + (w - dw) / 2, top = grounded ? y + h - dh : y + (h - dh) / 2;
  cairo_save(cr);
  cairo_rectangle(cr, x, y, w, h);
  cairo_clip(cr);
  if (mirror) {
    cairo_translate(cr, left + dw + ix * scale, top - iy * scale);
    cairo_scale(cr, -1, 1);
  } else {
    cairo_translate(cr, left - ix * scale, top - iy * scale);
  }
  if (overlay) cairo_push_group(cr);
  cairo_set_source_surface(cr, rec, 0, 0);
  cairo_paint(cr);
  if (overlay) {
    cairo_scale(cr, scale, scale);
    cairo_set_operator(cr, CAIRO_OPERATOR_ATOP);
    overlay(cr);
    cairo_pop_group_to_source(cr);
    cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
    cairo_paint(cr);
  }
  cairo_restore(cr);
  cairo_surface_destroy(rec);
}

// ---- national markings, centred on (x, y) with radius r ----
enum class Mark { Disc, Star, StarDisc, Roundel, RedStar, Cross, Sun, Flash, None };

void StarPath(cairo_t* cr, double x, double y, double r, int points, double inner) {
  for (int k = 0; k < 2 * points; ++k) {
    const double a = -M_PI / 2 + k * M_PI / points, rr = k % 2 ? r * inner : r;
    if (k == 0)
      cairo_move_to(cr, x + rr * std::cos(a), y + rr * std::sin(a));
    else
      cairo_line_to(cr, x + rr * std::cos(a), y + rr * std::sin(a));
  }
  cairo_close_path(cr);
}

void PaintMark(cairo_t* cr, double x, double y, double r, Mark mark) {
  const Rgb white{240, 240, 236}, red{200, 30, 34}, blue{30, 50, 120}, black{20, 20, 22};
  switch (mark) {
    case Mark::Disc:  // the red disc with a thin white ring
      Circle(cr, x, y, r, white);
      Circle(cr, x, y, r * 0.8, red);
      break;
    case Mark::Star:  // the white star on a blue disc, with its bars
    case Mark::StarDisc:
      if (mark == Mark::StarDisc) {
        Circle(cr, x, y, r, blue);
        StarPath(cr, x, y + r * 0.06, r * 0.92, 5, 0.4);
        SetColour(cr, white);
        cairo_fill(cr);
        break;
      }
      cairo_rectangle(cr, x - r * 1.9, y - r * 0.3, r * 3.8, r * 0.6);
      SetColour(cr, blue);
      cairo_fill(cr);
      cairo_rectangle(cr, x - r * 1.75, y - r * 0.18, r * 3.5, r * 0.36);
      SetColour(cr, white);
      cairo_fill(cr);
      Circle(cr, x, y, r, blue);
      StarPath(cr, x, y + r * 0.06, r * 0.92, 5, 0.4);
      SetColour(cr, white);
      cairo_fill(cr);
      break;
    case Mark::Roundel:  // yellow, blue, white and red rings
      Circle(cr, x, y, r, Rgb{230, 196, 40});
      Circle(cr, x, y, r * 0.84, Rgb{36, 50, 110});
      Circle(cr, x, y, r * 0.58, white);
      Circle(cr, x, y, r * 0.32, red);
      break;
    case Mark::RedStar:
      StarPath(cr, x, y + r * 0.08, r * 1.1, 5, 0.42);
      SetColour(cr, white);
      cairo_fill(cr);
      StarPath(cr, x, y + r * 0.08, r * 0.88, 5, 0.42);
      SetColour(cr, red);
      cairo_fill(cr);
      break;
    case Mark::Cross:  // the black cross with white flanks
      cairo_rectangle(cr, x - r, y - r * 0.34, 2 * r, r * 0.68);
      cairo_rectangle(cr, x - r * 0.34, y - r, r * 0.68, 2 * r);
      SetColour(cr, white);
      cairo_fill(cr);
      cairo_rectangle(cr, x - r * 0.86, y - r * 0.15, 1.72 * r, r * 0.3);
      cairo_rectangle(cr, x - r * 0.15, y - r * 0.86, r * 0.3, 1.72 * r);
      SetColour(cr, black);
      cairo_fill(cr);
      break;
    case Mark::Sun:  // the white sun of twelve rays on a blue disc
      Circle(cr, x, y, r, blue);
      StarPath(cr, x, y, r * 0.86, 12, 0.62);
      SetColour(cr, white);
      cairo_fill(cr);
      Circle(cr, x, y, r * 0.5, blue);
      Circle(cr, x, y, r * 0.4, white);
      break;
    case Mark::Flash:  // red, white and red upright stripes
      for (int k = 0; k < 3; ++k) {
        cairo_rectangle(cr, x - r + k * (2 * r / 3), y - r * 0.8, 2 * r / 3 + 0.05, r * 1.6);
        SetColour(cr, k == 1 ? white : red);
        cairo_fill(cr);
      }
      break;
    case Mark::None:
      break;
  }
}

// The marking a nation paints on its vehicles.
Mark VehicleMark(int nation) {
  constexpr Mark marks[7] = {Mark::None, Mark::Disc, Mark::Star, Mark::Flash, Mark::RedStar, Mark::Cross, Mark::Sun};
  return nation >= 1 && nation <= 6 ? marks[nation] : Mark::None;
}

// A nation's ensign in the box (x, y, w, h), the hoist at the left.
void PaintEnsign(cairo_t* cr, double x, double y, double w, double h, int nation) {
  const Rgb white{240, 240, 236}, red{200, 30, 34}, blue{30, 50, 120}, black{20, 20, 22};
  auto box = [&](double bx, double by, double bw, double bh, Rgb c) {
    cairo_rectangle(cr, x + bx * w, y + by * h, bw * w, bh * h);
    SetColour(cr, c);
    cairo_fill(cr);
  };
  cairo_save(cr);
  cairo_rectangle(cr, x, y, w, h);
  cairo_clip(cr);
  switch (nation) {
    case 1:  // the red disc sending out its rays
      box(0, 0, 1, 1, white);
      for (int k = 0; k < 16; k += 2) {
        const double a0 = k * M_PI / 8, a1 = (k + 1) * M_PI / 8, cx = x + w * 0.42, cy = y + h / 2;
        cairo_move_to(cr, cx, cy);
        cairo_line_to(cr, cx + 2 * w * std::cos(a0), cy + 2 * w * std::sin(a0));
        cairo_line_to(cr, cx + 2 * w * std::cos(a1), cy + 2 * w * std::sin(a1));
        cairo_close_path(cr);
      }
      SetColour(cr, red);
      cairo_fill(cr);
      Circle(cr, x + w * 0.42, y + h / 2, h * 0.3, red);
      break;
    case 2:  // stripes and the blue canton
      for (int k = 0; k < 7; ++k) box(0, k / 7.0, 1, 1 / 7.0 + 0.01, k % 2 ? white : red);
      box(0, 0, 0.42, 4 / 7.0, blue);
      break;
    case 3:  // the red cross on white with the union in the canton
      box(0, 0, 1, 1, white);
      box(0, 0.42, 1, 0.16, red);
      box(0.45, 0, 0.1, 1, red);
      box(0, 0, 0.45, 0.42, blue);
      box(0, 0.16, 0.45, 0.1, white);
      box(0.19, 0, 0.07, 0.42, white);
      break;
    case 4:  // white over a blue stripe, the red star
      box(0, 0, 1, 1, white);
      box(0, 0.8, 1, 0.2, blue);
      StarPath(cr, x + w * 0.32, y + h * 0.4, h * 0.24, 5, 0.42);
      SetColour(cr, red);
      cairo_fill(cr);
      break;
    case 5:  // the black cross on white
      box(0, 0, 1, 1, white);
      box(0, 0.4, 1, 0.2, black);
      box(0.3, 0, 0.12, 1, black);
      break;
    case 6:  // red with the blue canton and its white sun
      box(0, 0, 1, 1, red);
      box(0, 0, 0.5, 0.5, blue);
      Circle(cr, x + w * 0.25, y + h * 0.25, h * 0.14, white);
      break;
    default:
      box(0, 0, 1, 1, white);
      break;
  }
  cairo_restore(cr);
  cairo_rectangle(cr, x, y, w, h);
  SetColour(cr, kOutline);
  cairo_set_line_width(cr, 1);
  cairo_stroke(cr);
}

// Hoists the ensign at the stern of a ship drawn into a cell facing left: on a staff standing on the deck at the
// right end of the hull, flying forward of the staff so that it stays inside the cell.
void HoistEnsign(Canvas& canvas, const FigureCell& c, int nation) {
  cairo_surface_t* surface = canvas.surface();
  cairo_surface_flush(surface);
  const unsigned char* data = cairo_image_surface_get_data(surface);
  const int stride = cairo_image_surface_get_stride(surface);
  auto opaque = [&](int x, int y) {
    return (reinterpret_cast<const uint32_t*>(data + size_t(y) * size_t(stride))[x] >> 24) >= 128;
  };
  int right = -1;
  for (int x = c.x + c.w - 1; x >= c.x && right < 0; --x)
    for (int y = c.y; y < c.y + c.h; ++y)
      if (opaque(x, y)) {
        right = x;
        break;
      }
  if (right < 0) return;
  const double h = c.h * 0.13, w = h * 1.55;
  const int staffX = right - int(c.w * 0.03);
  int deck = -1;
  for (int y = c.y; y < c.y + c.h && deck < 0; ++y)
    if (opaque(staffX, y)) deck = y;
  if (deck < 0) return;
  cairo_t* cr = canvas.cr();
  const double top = std::max(double(c.y) + 1, deck - h * 1.9);
  cairo_move_to(cr, staffX + 0.5, deck + 1);
  cairo_line_to(cr, staffX + 0.5, top);
  SetColour(cr, kOutline);
  cairo_set_line_width(cr, std::max(1.0, c.h / 120.0));
  cairo_stroke(cr);
  PaintEnsign(cr, staffX - w, top, w, h, nation);
}

// ---- aircraft liveries ----
enum class Camo { None, Patches, Mottle };

struct Livery {
  Rgb top, under, camo;
  Camo pattern;
  Mark mark;
  Rgb cowl, spinner;
  Rgb rudder;          // stripes on the rudder, when `rudderStripes`
  bool leadingEdge;    // the yellow stripe on the wings' leading edge
  bool finMark;        // the marking repeated on the fin
  bool rudderStripes;  // blue and white stripes across the rudder
  bool finFlash;       // red, white and blue upright stripes on the fin
};

bool NavalAircraft(int type) {
  return type == 4 || type == 5 || type == 6 || type == 10 || type == 11 || type == 12 || type == 13 || type == 14;
}

Livery AircraftLivery(int nation, int type) {
  const Rgb grey{60, 62, 64};
  switch (nation) {
    case 1:  // dark green over light grey, the red disc, black cowlings, yellow leading edges
      return {{50, 72, 46}, {186, 186, 166}, {},    Camo::None, Mark::Disc, {34, 34, 36}, {130, 92, 62}, {},
              true,         false,           false, false};
    case 2:  // the navy's blue-grey or the army's olive drab, the white star
      if (NavalAircraft(type))
        return {{74, 94, 124}, {204, 208, 212}, {},    Camo::None, Mark::Star, {74, 94, 124}, grey, {},
                false,         false,           false, false};
      return {{96, 92, 58}, {156, 158, 152}, {},    Camo::None, Mark::Star, {96, 92, 58}, grey,
              {},           false,           false, false,      false};
    case 3:  // dark green and dark earth over sky, the roundel and the fin flash
      return {{70, 84, 52},  {178, 190, 164}, {128, 104, 70},  Camo::Patches,
              Mark::Roundel, {70, 84, 52},    {178, 190, 164}, {},
              false,         false,           false,           true};
    case 4:  // green over pale blue, red stars, a red spinner
      return {{86, 112, 62}, {156, 180, 198}, {},   Camo::None, Mark::RedStar, {86, 112, 62}, {196, 40, 36}, {}, false,
              true,          false,           false};
    case 5:  // grey mottled with darker grey over pale blue, the cross, a yellow cowling
      return {{112, 118, 122}, {172, 186, 200},
              {70, 78, 84},    Camo::Mottle,
              Mark::Cross,     {214, 186, 54},
              {34, 40, 36},    {},
              false,           true,
              false,           false};
    case 6:  // khaki over grey, the white sun, blue and white stripes on the rudder
      return {{120, 114, 78}, {180, 180, 172}, {},    Camo::None, Mark::Sun, {120, 114, 78},
              grey,           {36, 56, 130},   false, false,      true,      false};
    default:
      return {{110, 110, 110}, {170, 170, 170}, {},    Camo::None, Mark::None, {90, 90, 90}, grey, {},
              false,           false,           false, false};
  }
}

// Fills the current path with a surface colour and the livery's pattern over it, then outlines it.
void FillSkin(cairo_t* cr, const Livery& l, Rgb base, bool patterned) {
  cairo_path_t* path = cairo_copy_path(cr);
  SetColour(cr, base);
  cairo_fill_preserve(cr);
  if (patterned && l.pattern != Camo::None) {
    cairo_save(cr);
    cairo_clip(cr);
    const Rgb camo = base == l.top ? l.camo : Mix(l.camo, base, 0.5);
    if (l.pattern == Camo::Patches) {
      // Broad wavy patches, the same on every figure of the sheet.
      for (int k = 0; k < 6; ++k) {
        const double x = 6 + k * 18, y = k % 2 ? 14 : 24;
        cairo_move_to(cr, x, y - 10);
        cairo_curve_to(cr, x + 10, y - 12, x + 12, y - 2, x + 8, y + 6);
        cairo_curve_to(cr, x + 4, y + 12, x - 6, y + 8, x - 4, y);
        cairo_close_path(cr);
      }
    } else {
      // Small blotches scattered over the grey.
      for (int k = 0; k < 40; ++k) {
        const double x = (k * 37) % 104 - 2, y = 6 + (k * 23) % 26;
        Ellipse(cr, x, y, 2.2 + (k % 3) * 0.6, 1.4 + (k % 2) * 0.5);
      }
    }
    SetColour(cr, camo);
    cairo_fill(cr);
    cairo_restore(cr);
  }
  cairo_new_path(cr);
  cairo_append_path(cr, path);
  cairo_path_destroy(path);
  SetColour(cr, kOutline);
  double ux = 1.6, uy = 0;
  cairo_device_to_user_distance(cr, &ux, &uy);
  cairo_set_line_width(cr, std::hypot(ux, uy));
  cairo_stroke(cr);
}

// ---- aircraft from the side, nose to the left, in a 100 × 40 design box ----
enum class Nose { Radial, Inline, Jet, Rocket };

struct SidePlane {
  double thick = 5.2;  // half height of the fuselage
  double span = 42;    // how far the near wing reaches toward the viewer
  double wingX = 30;   // leading edge of the wing
  double chord = 16;
  double tail = 100;  // where the fuselage ends
  int engines = 0;    // 0: one engine in the nose; 2 or 4 on the wings
  Nose nose = Nose::Radial;
  bool floats = false, hull = false, bomb = false, torpedo = false, glazedNose = false;
  bool twoSeat = false, fixedGear = false, biplane = false, twinBoom = false;
  bool twinFins = false;  // two fins at the tailplane's ends instead of one on the fuselage
};

// The silhouette of a class, with the features of the weapon that tell it from others of its class.
SidePlane PlaneOf(const BattleUnit& unit) {
  SidePlane a;
  switch (unit.weaponType) {
    case 1:  // heavy fighter: two engines, a long two-seat canopy
    case 12:
    case 13:
      a.engines = 2, a.thick = 5.6, a.span = 50, a.twoSeat = true;
      break;
    case 2:  // fighter-bomber: a fighter with a bomb
      a.bomb = true;
      break;
    case 3:  // attack aircraft: heavier, two seats, bombs
    case 6:  // dive bomber
      a.bomb = true, a.twoSeat = true, a.thick = 5.8, a.span = 46, a.chord = 17;
      break;
    case 5:  // torpedo bomber
      a.torpedo = true, a.thick = 6.2, a.twoSeat = true, a.span = 48;
      break;
    case 7:
      a.engines = 2, a.thick = 6.4, a.span = 54, a.glazedNose = true, a.chord = 17;
      break;
    case 8:
      a.engines = 4, a.thick = 7.2, a.span = 62, a.glazedNose = true, a.chord = 18, a.wingX = 32;
      break;
    case 9:
    case 10:
      a.twoSeat = true, a.tail = 96;
      break;
    case 11:
      a.floats = true, a.twoSeat = true;
      break;
    case 14:  // flying boat: the boat hull, the wing set high on it with floats under the tips
      a.engines = 4, a.thick = 7.2, a.hull = true, a.span = 60, a.chord = 18;
      break;
    case 15:
      a.engines = 2, a.thick = 8, a.span = 56, a.chord = 17;
      break;
    case 16:
    case 50:  // the piloted rocket bomb
      a.nose = Nose::Rocket, a.thick = 4.4, a.span = 26, a.chord = 12, a.wingX = 44, a.tail = 92;
      break;
    default:
      break;
  }
  // Weapons whose build differs from their class's usual one.
  const int id = unit.id;
  switch (id) {
    case 1017:  // twin-engined land attack aircraft
    case 1018:
    case 2020:
      a.engines = 2, a.thick = 6.4, a.span = 54, a.twoSeat = false, a.glazedNose = true;
      break;
    case 3004:  // the bombers with twin fins
    case 2013:
    case 2015:
      a.twinFins = true;
      break;
    case 1014:  // twin-engined reconnaissance aircraft
      a.engines = 2, a.thick = 5.2, a.span = 48;
      break;
    case 2019:
    case 2008:  // the twin-boom fighter
      a.engines = 2, a.twinBoom = true, a.twoSeat = false, a.span = 50, a.nose = Nose::Inline;
      break;
    case 1020:
      a.engines = 2;
      break;
    case 2006:
    case 2007:
      a.engines = 2;
      break;
    case 3005:  // the biplane torpedo bomber
      a.biplane = true, a.fixedGear = true;
      break;
    case 1001:
    case 1008:
    case 1021:
    case 5003:
      a.fixedGear = true;
      break;
    case 5005:  // the twin jet
      a.nose = Nose::Jet, a.engines = 2, a.thick = 4.8, a.span = 44;
      break;
    case 6001:  // the stubby radial fighter
      a.thick = 6.2, a.tail = 88;
      break;
    default:
      break;
  }
  constexpr int inlineEngines[] = {1009, 1012, 2004, 2005, 3001, 3002, 4001, 4002, 5001, 5003};
  if (std::find(std::begin(inlineEngines), std::end(inlineEngines), id) != std::end(inlineEngines))
    a.nose = Nose::Inline;
  return a;
}

void PropDisc(cairo_t* cr, double x, double y, double r) {
  Ellipse(cr, x, y, r * 0.12, r);
  SetColour(cr, Rgb{156, 158, 156});
  cairo_fill(cr);
  Ellipse(cr, x + 0.6, y, 1.5, 1.5);
  FillEdged(cr, Rgb{70, 72, 74}, 1.6);
}

void Nacelle(cairo_t* cr, double x, double y, double len, double r, Rgb body, bool jet) {
  cairo_move_to(cr, x, y);
  cairo_curve_to(cr, x, y - r, x + 2, y - r, x + 4, y - r);
  cairo_line_to(cr, x + len, y - r * (jet ? 0.8 : 0.5));
  cairo_line_to(cr, x + len, y + r * (jet ? 0.8 : 0.5));
  cairo_line_to(cr, x + 4, y + r);
  cairo_curve_to(cr, x + 2, y + r, x, y + r, x, y);
  cairo_close_path(cr);
  FillEdged(cr, body, 1.6);
  if (jet) {
    Ellipse(cr, x + 0.8, y, 0.9, r * 0.7);
    FillEdged(cr, Rgb{40, 40, 42}, 1.0);
  } else {
    PropDisc(cr, x - 0.6, y, r + 4);
  }
}

void PaintSidePlane(cairo_t* cr, const SidePlane& a, const Livery& l) {
  const Rgb body = l.top, dark = Shade(body, 0.6), under = l.under;
  const Rgb glass{188, 212, 226};
  const double cy = 20, t = a.thick, nose = a.nose == Nose::Radial || a.nose == Nose::Inline ? 3 : 0;
  const double tail = a.tail;
  const bool jet = a.nose == Nose::Jet || a.nose == Nose::Rocket;
  // A flying boat's wing stands high on its hull: wings and engines lie that much higher.
  const double wy = cy + (a.hull ? -t * 0.8 - 1 : 0);
  // The far wing and far tailplane, behind the fuselage.
  Poly(cr, {a.wingX + 2, wy - 1, a.wingX + a.chord, wy - 1, a.wingX + a.chord + 6, wy - a.span * 0.1, a.wingX + 9,
            wy - a.span * 0.1});
  FillEdged(cr, dark, 1.6);
  Poly(cr,
       {tail - 14, cy - t * 0.3, tail - 4, cy - t * 0.3, tail - 1, cy - t * 0.3 - 3.5, tail - 8, cy - t * 0.3 - 3.5});
  FillEdged(cr, dark, 1.6);
  if (a.engines == 4) Nacelle(cr, a.wingX - 6, wy - 3.5, 14, 2.6, dark, false);
  // The upper wing of a biplane, on its struts.
  if (a.biplane) {
    for (double sx : {a.wingX + 3, a.wingX + a.chord - 2}) {
      cairo_move_to(cr, sx, cy - t - 7);
      cairo_line_to(cr, sx + 3, cy + a.span * 0.18);
      SetColour(cr, kOutline);
      cairo_set_line_width(cr, 1.1);
      cairo_stroke(cr);
    }
    Poly(cr, {a.wingX - 3, cy - t - 9.5, a.wingX + a.chord + 1, cy - t - 9.5, a.wingX + a.chord + 2, cy - t - 6.5,
              a.wingX - 3, cy - t - 6.5});
    FillSkin(cr, l, body, true);
  }
  // The fin, with the nation's stripes or marking; twin fins stand as ovals on the tailplane's ends, the far one
  // behind the fuselage and the near one in front of it.
  const double finX = a.twinFins ? tail - 2.6 : tail - 6, finY = a.twinFins ? cy + t * 0.1 + 1.6 : cy - t - 3.2;
  if (a.twinFins) {
    Ellipse(cr, tail - 4.4, cy - t * 0.3 - 4.6, 3.4, 6.8);
    FillEdged(cr, dark, 1.6);
  } else {
    Poly(cr, {tail - 18, cy - t * 0.5, tail - 10, cy - t - 8, tail - 3, cy - t - 8.5, tail, cy - t * 0.3});
    FillSkin(cr, l, body, true);
  }
  auto finMarking = [&] {
    if (l.finFlash) {
      for (int k = 0; k < 3; ++k) {
        cairo_rectangle(cr, finX - 3.6 + k * 2.2, finY - 3.2, 2.2, 5);
        SetColour(cr, k == 0 ? Rgb{200, 30, 34} : k == 1 ? Rgb{240, 240, 236} : Rgb{36, 50, 110});
        cairo_fill(cr);
      }
    } else if (l.rudderStripes) {
      for (int k = 0; k < 5; ++k) {
        cairo_rectangle(cr, tail - 5, cy - t - 7.5 + k * 1.5, 4.4, 1.5);
        SetColour(cr, k % 2 ? Rgb{240, 240, 236} : l.rudder);
        cairo_fill(cr);
      }
    } else if (l.finMark) {
      PaintMark(cr, finX, finY, 2.6, l.mark);
    }
  };
  if (!a.twinFins) finMarking();
  // Floats under the fuselage.
  if (a.floats) {
    for (double sx : {26.0, 40.0}) {
      cairo_move_to(cr, sx, cy + t * 0.8);
      cairo_line_to(cr, sx + 2, cy + t + 7);
      SetColour(cr, kOutline);
      cairo_set_line_width(cr, 1.2);
      cairo_stroke(cr);
    }
    Poly(cr,
         {14, cy + t + 7, 18, cy + t + 5.5, 52, cy + t + 5.5, 56, cy + t + 7.5, 50, cy + t + 9.5, 18, cy + t + 9.5});
    FillEdged(cr, under, 1.6);
  }
  // Fixed landing gear in spats.
  if (a.fixedGear) {
    cairo_move_to(cr, a.wingX + 6, cy + 2);
    cairo_line_to(cr, a.wingX + 5, cy + t + 6);
    SetColour(cr, kOutline);
    cairo_set_line_width(cr, 1.6);
    cairo_stroke(cr);
    Ellipse(cr, a.wingX + 5, cy + t + 6.5, 4, 2.6);
    FillEdged(cr, body, 1.6);
  }
  // The fuselage, or the short pod and thin boom of a twin-boom aircraft; lighter below.
  const double belly = a.hull ? t * 1.5 : t;
  if (a.twinBoom) {
    Poly(cr, {36, cy - t * 0.45, tail - 2, cy - t * 0.3, tail, cy + t * 0.15, 36, cy + t * 0.45});
    FillSkin(cr, l, body, true);
  }
  const double end = a.twinBoom ? 58 : tail;
  const double front = a.nose == Nose::Radial ? t * 1.02 : 0;
  cairo_move_to(cr, nose, cy - front);
  if (a.nose == Nose::Radial) {
    cairo_line_to(cr, 18, cy - t);
  } else {
    cairo_curve_to(cr, nose + 2, cy - t, nose + 10, cy - t, 18, cy - t);
  }
  cairo_line_to(cr, std::min(60.0, end - 4), cy - t * 0.85);
  cairo_line_to(cr, end - 2, cy - t * 0.35);
  cairo_line_to(cr, end, cy - t * 0.2);
  cairo_line_to(cr, end, cy + t * 0.15);
  cairo_line_to(cr, std::min(60.0, end - 4), cy + belly * 0.75);
  cairo_line_to(cr, 18, cy + belly);
  if (a.nose == Nose::Radial)
    cairo_line_to(cr, nose, cy + front);
  else
    cairo_curve_to(cr, nose + 10, cy + belly, nose + 2, cy + belly * 0.8, nose, cy);
  cairo_close_path(cr);
  FillSkin(cr, l, body, true);
  Poly(cr, {nose + 3, cy + t * 0.45, std::min(60.0, end - 4), cy + belly * 0.35, end - 1, cy + t * 0.05,
            std::min(60.0, end - 4), cy + belly * 0.7, 18, cy + belly * 0.92});
  SetColour(cr, under);
  cairo_fill(cr);
  if (a.hull) {
    // The boat hull: the keel deep under the bow, the step behind the wing, the afterbody sweeping up to the
    // tail, and the spray strake along the chine.
    const double step = a.wingX + a.chord + 8, keel = cy + t * 1.75;
    cairo_move_to(cr, nose + 1, cy + t * 0.2);
    cairo_curve_to(cr, nose + 3, cy + t * 1.3, nose + 8, keel, nose + 16, keel);
    cairo_line_to(cr, step, keel + 0.4);
    cairo_line_to(cr, step, keel - 1.6);
    cairo_line_to(cr, tail - 12, cy + t * 0.3);
    cairo_line_to(cr, 18, cy + t * 0.3);
    cairo_close_path(cr);
    FillEdged(cr, under, 1.6);
    cairo_move_to(cr, nose + 4, cy + t * 0.9);
    cairo_line_to(cr, step - 2, cy + t * 1.2);
    SetColour(cr, Shade(under, 0.7));
    cairo_set_line_width(cr, 1.0);
    cairo_stroke(cr);
  }
  // The engine cowling of a radial, or the radiator under an inline engine.
  if (a.engines == 0 && a.nose == Nose::Radial) {
    cairo_move_to(cr, nose, cy - t * 1.02);
    cairo_line_to(cr, nose + 9, cy - t * 1.0);
    cairo_line_to(cr, nose + 9, cy + t * 1.0);
    cairo_line_to(cr, nose, cy + t * 1.02);
    cairo_close_path(cr);
    FillEdged(cr, l.cowl, 1.6);
    cairo_move_to(cr, nose + 10, cy + t * 0.3);
    cairo_line_to(cr, nose + 15, cy + t * 0.3);
    SetColour(cr, Rgb{40, 40, 40});
    cairo_set_line_width(cr, 1.2);
    cairo_stroke(cr);
  } else if (a.engines == 0 && a.nose == Nose::Inline) {
    Poly(cr, {36, cy + t * 0.8, 40, cy + t + 2.4, 52, cy + t + 2.2, 55, cy + t * 0.7});
    FillEdged(cr, under, 1.6);
    Poly(cr, {nose + 2, cy - t * 0.45, nose + 14, cy - t * 0.55, nose + 14, cy - t * 0.35, nose + 2, cy - t * 0.3});
    SetColour(cr, Rgb{48, 46, 44});
    cairo_fill(cr);
  }
  // Cockpit glazing.
  if (a.glazedNose) {
    cairo_move_to(cr, nose + 1, cy - 1);
    cairo_curve_to(cr, nose + 2, cy - t * 0.9, nose + 6, cy - t, 10, cy - t);
    cairo_line_to(cr, 10, cy + 1);
    cairo_close_path(cr);
    FillEdged(cr, glass, 1.6);
    Poly(cr, {16, cy - t, 18, cy - t - 3, 27, cy - t - 3, 30, cy - t * 0.95});
    FillEdged(cr, glass, 1.6);
  } else if (jet) {
    Poly(cr, {12, cy - t * 0.9, 16, cy - t - 2.6, 24, cy - t - 2.6, 27, cy - t * 0.9});
    FillEdged(cr, glass, 1.6);
  } else if (a.twoSeat) {
    Poly(cr, {22, cy - t * 0.95, 26, cy - t - 3.2, 50, cy - t - 3.0, 54, cy - t * 0.85});
    FillEdged(cr, glass, 1.6);
    cairo_move_to(cr, 38, cy - t - 3.1);
    cairo_line_to(cr, 38, cy - t * 0.9);
    SetColour(cr, kOutline);
    cairo_set_line_width(cr, 0.9);
    cairo_stroke(cr);
  } else {
    Poly(cr, {24, cy - t * 0.95, 28, cy - t - 3.4, 40, cy - t - 3.4, 46, cy - t * 0.9});
    FillEdged(cr, glass, 1.6);
  }
  PaintMark(cr, a.twinBoom ? 76 : std::min(70.0, end - 26), cy - t * 0.05, t * 0.66, l.mark);
  // Bomb or torpedo under the belly.
  if (a.bomb || a.torpedo) {
    const double len = a.torpedo ? 26 : 13, x0 = a.wingX + 2;
    Ellipse(cr, x0 + len / 2, cy + belly + 2.4, len / 2, a.torpedo ? 1.7 : 2.4);
    FillEdged(cr, Rgb{92, 96, 98}, 1.6);
    Poly(cr, {x0 + len - 1, cy + belly + 2.4, x0 + len + 3, cy + belly, x0 + len + 3, cy + belly + 4.8});
    FillEdged(cr, Rgb{92, 96, 98}, 1.6);
  }
  // The near tailplane and the near wing in front of the fuselage.
  Poly(cr,
       {tail - 16, cy + t * 0.1, tail - 4, cy + t * 0.1, tail - 1, cy + t * 0.1 + 4.5, tail - 10, cy + t * 0.1 + 4.5});
  FillSkin(cr, l, body, true);
  if (a.twinFins) {
    Ellipse(cr, tail - 2.6, cy + t * 0.1 + 1.2, 3.4, 7.2);
    FillSkin(cr, l, body, true);
    finMarking();
  }
  Poly(cr, {a.wingX, wy + 1, a.wingX + a.chord, wy + 1.5, a.wingX + a.chord + 3, wy + a.span * 0.2, a.wingX + 6,
            wy + a.span * 0.2});
  FillSkin(cr, l, body, true);
  if (a.hull) {
    // The floats under the wing tip, on their struts.
    const double fx = a.wingX + a.chord * 0.5 + 3, fy = wy + a.span * 0.2;
    cairo_move_to(cr, fx - 1.5, fy);
    cairo_line_to(cr, fx - 0.5, fy + 4.4);
    cairo_move_to(cr, fx + 2, fy);
    cairo_line_to(cr, fx + 1, fy + 4.4);
    SetColour(cr, kOutline);
    cairo_set_line_width(cr, 1.0);
    cairo_stroke(cr);
    Poly(cr, {fx - 5.4, fy + 4.6, fx - 3.6, fy + 3.8, fx + 4.6, fy + 4.0, fx + 5.6, fy + 5.2, fx + 4, fy + 6.4,
              fx - 3.6, fy + 6.4});
    FillEdged(cr, under, 1.6);
  }
  if (l.leadingEdge) {
    cairo_move_to(cr, a.wingX + 0.8, wy + 1.6);
    cairo_line_to(cr, a.wingX + 5.4, wy + a.span * 0.2 - 0.8);
    SetColour(cr, Rgb{236, 196, 40});
    cairo_set_line_width(cr, 1.4);
    cairo_stroke(cr);
  }
  PaintMark(cr, a.wingX + a.chord * 0.6 + 1.5, wy + a.span * 0.14, 2.6, l.mark == Mark::Star ? Mark::StarDisc : l.mark);
  if (a.engines >= 2) Nacelle(cr, a.wingX - 8, wy + 4, 18, 3.2, body, a.nose == Nose::Jet);
  if (a.engines == 4) Nacelle(cr, a.wingX - 4, wy + a.span * 0.13, 14, 2.8, body, false);
  if (a.engines == 0 && !jet) {
    PropDisc(cr, nose - 0.5, cy, t + 6);
    if (a.nose == Nose::Inline) {
      Poly(cr, {nose - 4, cy, nose + 1, cy - 2.8, nose + 1, cy + 2.8});
    } else {
      Ellipse(cr, nose, cy, 2.2, 2.6);
    }
    FillEdged(cr, l.spinner, 1.6);
  }
  if (a.nose == Nose::Rocket) {
    Poly(cr, {tail, cy - 2, tail + 8, cy, tail, cy + 2});
    SetColour(cr, Rgb{250, 200, 90});
    cairo_fill(cr);
  }
}

// ---- soldiers: a man in 24 × 40 design units, feet at y 40 ----
struct Pose {
  double lean = 0;       // body lean forward, degrees (forward is toward the left)
  double kneel = 0;      // 0 standing, 1 kneeling
  double stride = 0.3;   // leg spread
  double gunAngle = 10;  // rifle elevation
  double fall = 0;       // 0 upright, 1 lying
  bool flash = false;    // muzzle flash
  bool armUp = false;    // throwing arm raised
  bool flame = false;    // flame-thrower jet instead of a shot
  bool bayonet = false;
};

void PaintSoldier(cairo_t* cr, const Pose& p, Rgb uniform, Rgb helmet) {
  const Rgb skin{214, 172, 132}, dark = Shade(uniform, 0.62), metal{70, 72, 74};
  cairo_save(cr);
  // Falling turns the man about his feet, backward (to the right), and lifts him by his own thickness, so that
  // the man lying down stays on the ground line rather than sinking through it.
  cairo_translate(cr, 12, 40 - p.fall * 5);
  cairo_rotate(cr, p.fall * M_PI / 2 * 0.95);
  cairo_translate(cr, -12, -40);
  const double hip = 40 - 17 + p.kneel * 7;
  // Legs.
  const double s = p.stride * 8;
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  auto limb = [&](double x0, double y0, double x1, double y1, double w, Rgb c) {
    cairo_move_to(cr, x0, y0);
    cairo_line_to(cr, x1, y1);
    SetColour(cr, kOutline);
    cairo_set_line_width(cr, w + 1.4);
    cairo_stroke_preserve(cr);
    SetColour(cr, c);
    cairo_set_line_width(cr, w);
    cairo_stroke(cr);
  };
  if (p.kneel > 0.5) {
    limb(12, hip, 6, hip + 1, 4, dark);
    limb(6, hip + 1, 5, 40, 3.6, dark);
    limb(12, hip, 16, 40, 4, dark);
    limb(16, 40, 21, 40, 3.4, dark);
  } else {
    limb(12, hip, 12 - s, 40, 4, dark);
    limb(12, hip, 12 + s, 40, 4, dark);
  }
  // Body and head, leaning about the hip.
  cairo_translate(cr, 12, hip);
  cairo_rotate(cr, -p.lean * M_PI / 180);
  Poly(cr, {-3.4, 0, -3.8, -12, 3.8, -12, 3.4, 0});
  FillEdged(cr, uniform, 1.0);
  cairo_arc(cr, 0, -15.5, 3.1, 0, 2 * M_PI);
  FillEdged(cr, skin, 1.0);
  cairo_arc(cr, 0.3, -16.3, 3.7, M_PI, 2 * M_PI);
  cairo_close_path(cr);
  FillEdged(cr, helmet, 1.0);
  // The weapon, held at the shoulder and pointing left.
  const double a = (180 - p.gunAngle) * M_PI / 180, len = p.flame ? 11 : 14;
  const double gx = 1, gy = -9, ex = gx + len * std::cos(a), ey = gy - len * std::sin(a);
  if (p.armUp) {
    limb(1, -10, 5, -19, 2.6, uniform);
    cairo_arc(cr, 5.5, -20.5, 1.8, 0, 2 * M_PI);
    FillEdged(cr, Rgb{72, 84, 60}, 0.8);
  } else {
    cairo_move_to(cr, gx + 4 * std::cos(a + M_PI), gy - 4 * std::sin(a + M_PI));
    cairo_line_to(cr, ex, ey);
    SetColour(cr, kOutline);
    cairo_set_line_width(cr, p.flame ? 3.2 : 2.2);
    cairo_stroke_preserve(cr);
    SetColour(cr, p.flame ? Rgb{96, 98, 92} : Rgb{112, 84, 56});
    cairo_set_line_width(cr, p.flame ? 2.0 : 1.2);
    cairo_stroke(cr);
    if (p.bayonet) limb(ex, ey, ex + 3.5 * std::cos(a), ey - 3.5 * std::sin(a), 0.7, Rgb{210, 210, 214});
    limb(0, -10, gx + 6 * std::cos(a), gy - 6 * std::sin(a) + 1, 2.4, uniform);
  }
  if (p.flame) {  // the tanks on the back
    cairo_rectangle(cr, 2.6, -11, 3, 8);
    FillEdged(cr, metal, 0.8);
  }
  if (p.flash) {
    cairo_save(cr);
    cairo_translate(cr, ex, ey);
    cairo_rotate(cr, -a);
    Poly(cr, {0, 0, 3, -2.5, 4, -0.6, 7.5, 0, 4, 0.6, 3, 2.5});
    SetColour(cr, Rgb{255, 236, 140});
    cairo_fill(cr);
    cairo_restore(cr);
  }
  cairo_restore(cr);
}

// Uniforms by picture set, which is the nation: Japanese khaki, American olive drab, British brown khaki, Soviet
// green khaki, German field grey, Chinese blue-grey.
Rgb UniformOf(int set) {
  static const Rgb kUniforms[7] = {{112, 104, 70}, {142, 126, 74}, {94, 94, 60},  {146, 118, 78},
                                   {118, 120, 80}, {96, 102, 96},  {98, 110, 126}};
  return kUniforms[std::clamp(set, 0, 6)];
}

// Three soldiers side by side in a 120 × 60 cell, the middle one a little nearer: the first at `first` of the
// cell's width, the next ones `spacing` of it apart.
void PaintSquad(cairo_t* cr, double x, double y, double w, double h, const Pose& pose, int set, int frame,
                double first = 0.16, double spacing = 0.3) {
  const Rgb uniform = UniformOf(set), helmet = Shade(uniform, 0.78);
  const double scale = h / 46.0;
  for (int i = 0; i < 3; ++i) {
    Pose p = pose;
    // Each man is a step out of time with the others, so that the squad does not move as one.
    if (p.stride > 0.05 && !p.kneel) p.stride = pose.stride * (i == 1 ? -1 : 1);
    if (p.flash && (i + frame) % 3 == 2) p.flash = false;
    cairo_save(cr);
    cairo_translate(cr, x + w * (first + spacing * i) - 12 * scale, y + h - (i == 1 ? 1 : 4) * scale - 40 * scale);
    cairo_scale(cr, scale, scale);
    PaintSoldier(cr, p, uniform, helmet);
    cairo_restore(cr);
  }
}

Pose PoseOf(InfantryAct act, int frame, int frames, int firstActFrame) {
  Pose p;
  const int k = frame - firstActFrame;
  switch (act) {
    case InfantryAct::Fall:
      p.fall = std::min(1.0, double(frame) / std::max(1, frames - 2));
      p.kneel = frame > 0 ? 0.6 : 0;
      p.gunAngle = 30 - 40 * p.fall;
      break;
    case InfantryAct::Rifle:
      p.kneel = frame >= 1 ? 1 : 0;
      p.gunAngle = frame >= 2 ? 4 : 30;
      p.flash = frame >= 3 && frame % 2 == 1;
      break;
    case InfantryAct::Volley:
      p.gunAngle = frame >= 1 ? 6 : 24;
      p.lean = 6;
      p.flash = frame >= 2 && frame % 2 == 0;
      break;
    case InfantryAct::MachineGun:
      p.kneel = 1;
      p.gunAngle = 2;
      p.flash = frame % 2 == 1;
      break;
    case InfantryAct::Throw:
      p.armUp = frame >= 2 && frame <= 4;
      p.lean = frame >= 4 ? 16 : -8;
      p.stride = 0.45;
      break;
    case InfantryAct::Flame:
      p.flame = true;
      p.gunAngle = frame < 3 ? 24 - frame * 6 : 2 + (frame % 2);
      p.stride = 0.4;
      break;
    case InfantryAct::Walk:
    case InfantryAct::Charge:
      if (k < 0 || act == InfantryAct::Walk) {  // the run
        p.stride = 0.55 * std::sin(frame * M_PI / 2 + 0.8);
        p.lean = 14;
        p.gunAngle = 18;
        p.bayonet = act == InfantryAct::Charge;
      } else {  // the blows at the enemy
        p.lean = 10 + (k % 2) * 14;
        p.stride = 0.5;
        p.gunAngle = k % 2 ? -6 : 10;
        p.bayonet = true;
        p.flash = k % 3 == 2;
      }
      break;
  }
  return p;
}

// ---- the building target: a row of houses and a chimney in a 60 × 30 design box ----
void PaintBuildingFigure(cairo_t* cr) {
  const Rgb wall{184, 170, 142}, roof{140, 70, 52}, dark{94, 86, 76};
  Poly(cr, {2, 30, 2, 14, 10, 8, 18, 14, 18, 30});
  FillEdged(cr, wall, 1.6);
  Poly(cr, {0, 15, 10, 6, 20, 15, 18, 16, 10, 9, 2, 16});
  FillEdged(cr, roof, 1.6);
  cairo_rectangle(cr, 20, 10, 22, 20);
  FillEdged(cr, Mix(wall, dark, 0.3), 1.6);
  cairo_rectangle(cr, 34, 1, 4, 10);
  FillEdged(cr, dark, 1.6);
  for (int i = 0; i < 3; ++i) {
    cairo_rectangle(cr, 23 + i * 6, 15, 3, 4);
    FillEdged(cr, Rgb{60, 70, 84}, 0.8);
  }
  Poly(cr, {44, 30, 44, 18, 51, 12, 58, 18, 58, 30});
  FillEdged(cr, wall, 1.6);
  cairo_rectangle(cr, 49, 23, 4, 7);
  FillEdged(cr, dark, 0.8);
  cairo_rectangle(cr, 6, 20, 4, 4);
  FillEdged(cr, Rgb{60, 70, 84}, 0.8);
}

// Figure cells of a ground variant: the full-size rectangle of row 0 and the two smaller ones beside it, in
// `poses` poses one frame height apart; row 2 stands below row 1.
void GroundCells(FigureLayout& l, int w0, int h0, int w1, int h1, int w2, int h2, int poses) {
  l.width = w0 + w1;
  for (int p = 0; p < poses; ++p) {
    l.cells.push_back({0, p * h0, w0, h0, 0, p});
    l.cells.push_back({w0, p * h0, w1, h1, 1, p});
    // With poses, row 2 moves down by row 1's height, so that it stays clear of row 1 of the second pose.
    l.cells.push_back({w0, h1 + (poses > 1 ? h1 : 0) + p * h0, w2, h2, 2, p});
  }
  for (const FigureCell& c : l.cells) l.height = std::max(l.height, c.y + c.h);
}

// ---- figures of their own build, facing right in the map shapes' 48 × 36 design box ----

// A line `pixels` wide on the canvas, in the current user units.
double Pixels(cairo_t* cr, double pixels) {
  double ux = pixels, uy = 0;
  cairo_device_to_user_distance(cr, &ux, &uy);
  return std::hypot(ux, uy);
}

// A gun barrel from (x, y) at the elevation in degrees, raised further in the second pose, outlined.
void GunBarrel(cairo_t* cr, double x, double y, double length, double degrees, double width, const UnitLook& look,
               Rgb colour) {
  const double a = -(degrees + (90 - degrees) * look.raise) * M_PI / 180;
  cairo_move_to(cr, x, y);
  cairo_line_to(cr, x + length * std::cos(a), y + length * std::sin(a));
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_BUTT);
  SetColour(cr, kOutline);
  cairo_set_line_width(cr, width + 2 * Pixels(cr, look.edgePixels));
  cairo_stroke_preserve(cr);
  SetColour(cr, colour);
  cairo_set_line_width(cr, width);
  cairo_stroke(cr);
}

// The end of the barrel of GunBarrel.
std::pair<double, double> BarrelTip(double x, double y, double length, double degrees, const UnitLook& look) {
  const double a = -(degrees + (90 - degrees) * look.raise) * M_PI / 180;
  return {x + length * std::cos(a), y + length * std::sin(a)};
}

void RoadWheel(cairo_t* cr, double x, double y, double r, const UnitLook& look) {
  cairo_arc(cr, x, y, r, 0, 2 * M_PI);
  FillEdged(cr, look.metalLight, look.edgePixels);
  cairo_arc(cr, x, y, r * 0.38, 0, 2 * M_PI);
  SetColour(cr, look.metal);
  cairo_fill(cr);
}

// The tankette: a low tracked hull with the driver's hood at the front, a small turret set back with its short
// gun, four small road wheels and the idler raised at the rear.
void PaintTankette(cairo_t* cr, const UnitLook& look) {
  GunBarrel(cr, 21, 14.6, 9, 0, 1.5, look, look.dark);
  // The track, round the sprocket at the front and the idler at the rear.
  cairo_new_sub_path(cr);
  cairo_arc(cr, 38.6, 28.2, 3.4, -M_PI / 2, M_PI / 2);
  cairo_line_to(cr, 13, 31.6);
  cairo_arc(cr, 10.6, 27.4, 3.0, M_PI * 0.6, M_PI * 1.5);
  cairo_close_path(cr);
  FillEdged(cr, look.metal, look.edgePixels);
  for (double x : {15.6, 21.2, 26.8, 32.4}) RoadWheel(cr, x, 29.4, 2.3, look);
  RoadWheel(cr, 38.6, 28.2, 2.2, look);
  RoadWheel(cr, 10.6, 27.4, 1.9, look);
  // The hull, its glacis sloping down to the nose.
  Poly(cr, {8.6, 26, 9.4, 19.4, 30, 19.4, 32, 17.6, 36.6, 17.6, 41.6, 23.4, 41.6, 26});
  FillEdged(cr, look.body, look.edgePixels);
  Poly(cr, {30.6, 19.4, 32, 16.4, 35.8, 16.4, 36.8, 18});
  FillEdged(cr, look.light, look.edgePixels);
  Poly(cr, {13.4, 19.4, 14.6, 13.2, 21.6, 13.2, 23.4, 19.4});
  FillEdged(cr, look.light, look.edgePixels);
  cairo_rectangle(cr, 16, 11.8, 3.6, 1.4);
  FillEdged(cr, look.dark, look.edgePixels);
}

// A towed anti-aircraft gun in battery: one long barrel on its pedestal, the heavy guns on a cross-shaped platform
// with their outriggers spread and jacked down, the light ones on a small wheeled carriage.
void PaintAntiAircraftGun(cairo_t* cr, const UnitLook& look, bool heavy) {
  const double px = 23, py = heavy ? 19.6 : 21.6, length = heavy ? 27 : 17, elevation = heavy ? 52 : 48;
  if (heavy) {
    // The outriggers fore and aft with their jacks, the side arms foreshortened.
    Poly(cr, {3, 29.6, 3, 28.2, 44, 28.2, 44, 29.6});
    FillEdged(cr, look.dark, look.edgePixels);
    for (double x : {3.6, 43.4}) {
      Poly(cr, {x - 2.2, 31.4, x - 1, 29.4, x + 1, 29.4, x + 2.2, 31.4});
      FillEdged(cr, look.metal, look.edgePixels);
    }
    Poly(cr, {17, 29.8, 19, 27, 28, 27, 30, 29.8});
    FillEdged(cr, look.dark, look.edgePixels);
  } else {
    Poly(cr, {9, 27.6, 11, 25.4, 35, 25.4, 37, 27.6});
    FillEdged(cr, look.dark, look.edgePixels);
    RoadWheel(cr, 13, 28.6, 2.8, look);
    RoadWheel(cr, 33, 28.6, 2.8, look);
  }
  // The pedestal and the turning mount.
  Poly(cr, {px - 4.4, heavy ? 27 : 25.4, px - 3, py + 1, px + 3.4, py + 1, px + 4.6, heavy ? 27 : 25.4});
  FillEdged(cr, look.body, look.edgePixels);
  // The barrel, its recoil cylinder along the breech end and the muzzle brake or flash hider at the tip.
  GunBarrel(cr, px - 2, py + 1.4, length, elevation, heavy ? 2.0 : 1.5, look, look.dark);
  GunBarrel(cr, px - 1, py - 0.6, length * 0.42, elevation, heavy ? 2.8 : 2.0, look, look.body);
  const auto [tx, ty] = BarrelTip(px - 2, py + 1.4, length, elevation, look);
  const auto [bx, by] = BarrelTip(px - 2, py + 1.4, length - 2.6, elevation, look);
  cairo_move_to(cr, bx, by);
  cairo_line_to(cr, tx, ty);
  cairo_set_line_width(cr, heavy ? 3.2 : 2.3);
  SetColour(cr, kOutline);
  cairo_stroke(cr);
  // The trunnion, the layers' seats and the breech block.
  cairo_arc(cr, px, py + 1, heavy ? 3.4 : 2.6, 0, 2 * M_PI);
  FillEdged(cr, look.body, look.edgePixels);
  Poly(cr, {px - 7.4, py + 3.4, px - 6.6, py + 1.6, px - 4.4, py + 1.6, px - 4.4, py + 3.4});
  FillEdged(cr, look.metal, look.edgePixels);
  if (heavy) {
    // The small shield before the layers.
    Poly(cr, {px + 3.6, py + 4.4, px + 4.2, py - 3.4, px + 6.8, py - 2.6, px + 6.6, py + 4.4});
    FillEdged(cr, look.light, look.edgePixels);
  } else {
    // The clip of rounds on the breech.
    cairo_rectangle(cr, px - 3.4, py - 5.4, 2.6, 3.2);
    FillEdged(cr, Rgb{186, 150, 72}, look.edgePixels);
  }
}

// A submarine from the side: the long hull with its raked bow and the dark band below the waterline, the flat
// casing with its free-flooding holes, the conning tower with the bridge and the periscopes, the deck gun before
// it and the jumping wire from bow to stern over the periscopes. A transport submarine has a longer tower
// and no gun.
void PaintSubmarine(cairo_t* cr, const UnitLook& look, bool transport) {
  const double deck = 19.2, keel = 22.8, waterline = 21.4;
  auto hull = [&] {
    cairo_move_to(cr, 0.6, 20.2);
    cairo_line_to(cr, 4, deck);
    cairo_line_to(cr, 44, deck);
    cairo_line_to(cr, 47.4, 18.2);
    cairo_curve_to(cr, 47, 20.4, 45, 22, 41, keel);
    cairo_line_to(cr, 12, keel);
    cairo_curve_to(cr, 7, 22.8, 3, 22, 0.6, 20.2);
    cairo_close_path(cr);
  };
  hull();
  SetColour(cr, look.body);
  cairo_fill(cr);
  cairo_save(cr);
  hull();
  cairo_clip(cr);
  cairo_rectangle(cr, 0, waterline, 48, 10);
  SetColour(cr, look.dark);
  cairo_fill(cr);
  cairo_restore(cr);
  hull();
  SetColour(cr, kOutline);
  cairo_set_line_width(cr, Pixels(cr, look.edgePixels));
  cairo_stroke(cr);
  for (double x = 8; x < 41; x += 2.4) {
    cairo_rectangle(cr, x, deck + 0.7, 1.1, 0.6);
    SetColour(cr, look.dark);
    cairo_fill(cr);
  }
  // The jumping wire, behind the tower.
  const double tower0 = transport ? 17 : 21, tower1 = transport ? 31 : 28.6, periscope = transport ? 24 : 24;
  cairo_move_to(cr, 47, 18.2);
  cairo_line_to(cr, periscope, 10.6);
  cairo_line_to(cr, 2, 19.6);
  SetColour(cr, look.metal);
  cairo_set_line_width(cr, Pixels(cr, 1.0));
  cairo_stroke(cr);
  // Periscopes and the mast.
  for (const auto& [x, top] : {std::pair{periscope, 10.2}, std::pair{periscope + 2, 11.6}}) {
    cairo_move_to(cr, x, 15);
    cairo_line_to(cr, x, top);
    SetColour(cr, kOutline);
    cairo_set_line_width(cr, 0.9 + Pixels(cr, 1.0));
    cairo_stroke_preserve(cr);
    SetColour(cr, look.metalLight);
    cairo_set_line_width(cr, 0.9);
    cairo_stroke(cr);
  }
  // The conning tower, its bridge fairing sloping forward.
  Poly(cr, {tower0 - 1, deck, tower0, 15.4, tower1 - 2.4, 14.8, tower1, 16.2, tower1 + 1.6, deck});
  FillEdged(cr, look.light, look.edgePixels);
  Poly(cr, {tower0 + 0.6, 16.2, tower1 - 1.2, 15.9, tower1 - 0.4, 16.7, tower0 + 0.6, 16.9});
  SetColour(cr, look.dark);
  cairo_fill(cr);
  if (!transport) {
    GunBarrel(cr, 35.4, 17.6, 4.6, 6, 0.7, look, look.dark);
    Poly(cr, {34.4, deck, 34.8, 17.2, 36.2, 17.2, 36.6, deck});
    FillEdged(cr, look.light, look.edgePixels);
  }
}

// Weapons drawn by a painter of their own rather than as the map's shape of their class.
enum class OwnBuild { None, Tankette, HeavyAntiAircraft, LightAntiAircraft, Submarine, TransportSubmarine };

OwnBuild OwnBuildOf(const BattleUnit& unit) {
  if (unit.id == 1115) return OwnBuild::Tankette;  // an armoured car by class, but on tracks
  switch (unit.weaponType) {
    case 24:  // towed anti-aircraft guns: the twenty- and forty-millimetre guns are the light ones
      return unit.id == 1126 || unit.id == 2125 ? OwnBuild::LightAntiAircraft : OwnBuild::HeavyAntiAircraft;
    case 48:
      return OwnBuild::Submarine;
    case 49:
      return OwnBuild::TransportSubmarine;
    default:
      return OwnBuild::None;
  }
}

// Paints a ground figure or ship in the design box: its own build, or the map's shape of its class.
void PaintFigureLook(cairo_t* cr, const BattleUnit& unit, int icon, const UnitLook& look) {
  // The own painters outline in canvas pixels, the map's shapes in design units.
  UnitLook own = look;
  double ux = look.edgePixels, uy = 0;
  cairo_user_to_device_distance(cr, &ux, &uy);
  own.edgePixels = std::hypot(ux, uy);
  switch (OwnBuildOf(unit)) {
    case OwnBuild::Tankette:
      PaintTankette(cr, own);
      break;
    case OwnBuild::HeavyAntiAircraft:
    case OwnBuild::LightAntiAircraft:
      PaintAntiAircraftGun(cr, own, OwnBuildOf(unit) == OwnBuild::HeavyAntiAircraft);
      break;
    case OwnBuild::Submarine:
    case OwnBuild::TransportSubmarine:
      PaintSubmarine(cr, own, OwnBuildOf(unit) == OwnBuild::TransportSubmarine);
      break;
    case OwnBuild::None:
      PaintUnitLook(cr, icon, 48, 36, look);
      break;
  }
}

int IconOfUnit(const BattleUnit& unit) {
  if (unit.weaponType == 51) return 48;  // the one-man boat looks like a torpedo boat
  return IconOfWeaponType(unit.weaponType);
}

}  // namespace

FigureLayout LayoutOfMotion(int motion) {
  FigureLayout l;
  auto air = [&](int w0, int h0, int w1, int h1, int w2, int h2) {
    l.width = w0 + w1;
    l.height = std::max(h0, h1 + h2);
    l.cells = {{0, 0, w0, h0, 0, 0}, {w0, 0, w1, h1, 1, 0}, {w0, h1, w2, h2, 2, 0}};
  };
  switch (motion) {
    case 4:
      air(120, 60, 100, 50, 80, 40);
      break;
    case 36:
      air(200, 80, 166, 66, 133, 53);
      break;
    case 42:
      air(300, 100, 250, 83, 200, 66);
      break;
    case 37:
      air(320, 100, 266, 83, 213, 66);
      break;
    case 45:
      air(320, 120, 266, 100, 213, 80);
      break;
    case 17:
    case 18:
      GroundCells(l, 160, 80, 140, 70, 120, 60, 2);
      break;
    case 43:
      GroundCells(l, 160, 160, 140, 140, 120, 120, 2);
      break;
    case 19:
      GroundCells(l, 300, 100, 262, 87, 225, 75, 2);
      break;
    case 38:
      GroundCells(l, 180, 120, 157, 105, 135, 90, 2);
      break;
    case 44:
      GroundCells(l, 180, 240, 157, 210, 135, 180, 1);
      break;
    case 39:
    case 41:
      l = {500, 100, {{0, 0, 500, 100, 0, 0}}};
      break;
    case 40:
      l = {500, 160, {{0, 0, 500, 160, 0, 0}}};
      break;
    case 24:
      l = {200, 120, {{0, 0, 200, 120, 0, 0}}};
      break;
    case 25:
      l = {400, 150, {{0, 0, 400, 150, 0, 0}}};
      break;
    case 26:
      l = {560, 200, {{0, 0, 560, 200, 0, 0}}};
      break;
    case 27:  // surfaced, seen under water, and below the surface seen from above it
      l = {240, 390, {{0, 0, 240, 130, 0, 0}, {0, 130, 240, 130, 0, 1}, {0, 260, 240, 130, 0, 2}}};
      break;
    default:
      break;
  }
  return l;
}

Image FigureSheet(const BattleUnit& unit) {
  const FigureLayout layout = LayoutOfMotion(unit.motion);
  Canvas canvas(std::max(1, layout.width), std::max(1, layout.height));
  cairo_t* cr = canvas.cr();
  const NationColours nation = ColoursOf(unit.nation);
  const bool air = unit.motion == 4 || unit.motion == 36 || unit.motion == 37 || unit.motion == 42 || unit.motion == 45;
  const bool ship = unit.motion >= 24 && unit.motion <= 27;
  for (const FigureCell& c : layout.cells) {
    if (air) {
      const double m = c.h * 0.06;
      const SidePlane plane = PlaneOf(unit);
      const Livery livery = AircraftLivery(unit.nation, unit.weaponType);
      FitInto(cr, c.x + m, c.y + m, c.w - 2 * m, c.h - 2 * m, false, false,
              [&](cairo_t* pc, double) { PaintSidePlane(pc, plane, livery); });
    } else if (ship) {
      const UnitLook look = LookOf(nation.sea, 0);
      const int icon = IconOfUnit(unit);
      const double m = c.h * 0.04;
      // A submarine below the surface: its frame 1 is seen through the water, frame 2 shows the tower above it.
      const double sink = unit.motion == 27 && c.pose == 2 ? 0.42 : 0;
      FitInto(cr, c.x + m, c.y + m + c.h * sink, c.w - 2 * m, c.h * (unit.motion == 27 ? 0.5 : 0.9) - m, true, true,
              [&](cairo_t* pc, double scale) {
                UnitLook sized = look;
                sized.edgePixels = 2.0 / scale;
                PaintFigureLook(pc, unit, icon, sized);
              });
      if (unit.motion != 27) HoistEnsign(canvas, c, unit.nation);
      if (unit.motion == 27 && c.pose > 0) {
        // Water over the hull: tint what lies below the surface line.
        const double surface = c.pose == 1 ? c.y : c.y + c.h * (0.42 + 0.5 * 0.55);
        cairo_save(cr);
        cairo_rectangle(cr, c.x, surface, c.w, c.y + c.h - surface);
        cairo_clip(cr);
        cairo_set_operator(cr, CAIRO_OPERATOR_ATOP);
        SetColour(cr, Rgb{36, 84, 120}, c.pose == 1 ? 0.45 : 0.6);
        cairo_paint(cr);
        cairo_restore(cr);
      }
    } else {
      // Ground figures stand on the bottom of their cell. Row 1 of the first pose keeps its last rows clear and
      // row 2 its first ones, where the two share rows of the sheet with the second pose. A troop of one machine
      // stands alone with its frame's top 430 down the 560-row window, whatever the frame's height: a taller
      // frame reaches past the window's bottom, so its figure stands on the window's last row instead.
      constexpr int kSingleFigureRows = 560 - 430;
      const int ch = unit.single ? std::min(c.h, kSingleFigureRows) : c.h;
      const double top = ch * (c.row == 0 ? 0.1 : c.row == 1 ? 0.08 : 0.19);
      const double bottom = ch * (c.row == 0 ? 0.06 : c.row == 1 ? 0.16 : 0.04);
      // A battery fills its wide picture with three guns or vehicles.
      const int copies = c.w >= 400 ? 3 : 1;
      const double step = c.w / double(copies), gap = copies > 1 ? step * 0.06 : c.w * 0.04;
      for (int k = 0; k < copies; ++k) {
        const double x = c.x + k * step + gap, w = step - 2 * gap;
        const double y = c.y + top - (copies > 1 ? (k % 2) * ch * 0.06 : 0), h = ch - top - bottom;
        if (unit.weaponType < 0) {
          FitInto(cr, x, y, w, h, true, true, [&](cairo_t* pc, double) { PaintBuildingFigure(pc); });
        } else if (unit.motion == 18 || unit.weaponType == 35) {
          Pose pose;
          if (c.pose == 1) pose.gunAngle = 40, pose.kneel = 1;
          PaintSquad(cr, x, y, w, h, pose, unit.nation, 0);
        } else {
          // The second pose raises the guns, toward aircraft or for a high shot.
          const int icon = IconOfUnit(unit);
          const UnitLook look = LookOf(nation.land, c.pose == 1 ? 0.45 : 0);
          // Vehicles carry their nation's marking on the hull; towed guns and the railway gun carry none.
          const int t = unit.weaponType;
          const bool vehicle = (t >= 17 && t <= 21) || (t >= 25 && t <= 28) || (t >= 30 && t <= 34);
          const Mark mark = vehicle ? VehicleMark(unit.nation) : Mark::None;
          FitInto(
              cr, x, y, w, h, true, true,
              [&](cairo_t* pc, double scale) {
                UnitLook sized = look;
                sized.edgePixels = 1.8 / scale;
                PaintFigureLook(pc, unit, icon, sized);
              },
              [&](cairo_t* pc) { PaintMark(pc, 25, 23, 2.8, mark); });
        }
      }
    }
  }
  return canvas.ToImage(kMagenta);
}

Image InfantrySheet(InfantryAct act, int frames, int set, int firstActFrame) {
  // The squad keeps one place through the act's frames: far enough from the cell's sides that no rifle, flash
  // or fallen man of any frame reaches past them, the men closer together where the squad is too wide.
  constexpr double kWidth = 120, kMargin = 2;
  double bottom = 0;
  auto extents = [&](double spacing, double& left, double& right) {
    cairo_surface_t* probe = cairo_recording_surface_create(CAIRO_CONTENT_COLOR_ALPHA, nullptr);
    cairo_t* pc = cairo_create(probe);
    for (int f = 0; f < frames; ++f)
      PaintSquad(pc, 0, 6, kWidth, 52, PoseOf(act, f, frames, firstActFrame), set, f, 0, spacing);
    cairo_destroy(pc);
    double y, w, h;
    cairo_recording_surface_ink_extents(probe, &left, &y, &w, &h);
    right = left + w;
    bottom = y + h;
    cairo_surface_destroy(probe);
  };
  double spacing = 0.3, left = 0, right = 0;
  for (extents(spacing, left, right); right - left > kWidth - 2 * kMargin && spacing > 0.1; spacing -= 0.01)
    extents(spacing - 0.01, left, right);
  // Centred in the cell (the ink's left edge from a first man at 0), and raised where a kneeling or falling man
  // would reach past the cell's last row.
  const double first = ((kWidth - (right - left)) / 2 - left) / kWidth, lift = std::max(0.0, bottom - 59);
  Canvas canvas(int(kWidth), 60 * frames);
  for (int f = 0; f < frames; ++f)
    PaintSquad(canvas.cr(), 0, f * 60 + 6 - lift, kWidth, 52, PoseOf(act, f, frames, firstActFrame), set, f, first,
               spacing);
  return canvas.ToImage(kMagenta);
}

}  // namespace artgen
