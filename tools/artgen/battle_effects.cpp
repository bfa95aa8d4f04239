// The battle effects, drawn in the colours of the map's explosion marks: white-yellow cores, orange fire, dark
// smoke, white spray. Shots and vehicles of the effects fly toward the left like the figures.
#include "tools/artgen/battle_effects.h"

#include <algorithm>
#include <cmath>

#include "tools/artgen/colour.h"
#include "tools/artgen/shapes.h"

namespace artgen {
namespace {

const Rgb kCore{255, 250, 220}, kYellow{255, 216, 96}, kOrange{240, 128, 40};
const Rgb kRedFire{196, 58, 30}, kSmoke{84, 80, 76}, kSmokeDark{46, 44, 42}, kSpray{232, 240, 246};
const Rgb kFoam{214, 230, 240}, kMetal{92, 96, 98}, kMetalDark{58, 60, 62};

using CellArt = std::function<void(cairo_t* cr, double w, double h, int index, int count)>;

// A sheet of `count` frames of w × h, `columns` to a row, each painted in its own clipped cell.
Image Grid(int width, int height, int w, int h, int columns, int count, const CellArt& art) {
  Canvas canvas(width, height);
  cairo_t* cr = canvas.cr();
  for (int i = 0; i < count; ++i) {
    cairo_save(cr);
    cairo_translate(cr, (i % columns) * w, (i / columns) * h);
    cairo_rectangle(cr, 0, 0, w, h);
    cairo_clip(cr);
    art(cr, w, h, i, count);
    cairo_restore(cr);
  }
  return canvas.ToImage(kMagenta);
}

// A star-shaped flash of `points` rays around (x, y).
void Flash(cairo_t* cr, double x, double y, double r, int points, Rgb outer, Rgb inner, double turn = 0) {
  for (int pass = 0; pass < 2; ++pass) {
    const double rr = pass ? r * 0.55 : r;
    for (int i = 0; i < points * 2; ++i) {
      const double a = turn + i * M_PI / points, d = i % 2 ? rr * 0.42 : rr;
      if (i == 0)
        cairo_move_to(cr, x + d * std::cos(a), y + d * std::sin(a));
      else
        cairo_line_to(cr, x + d * std::cos(a), y + d * std::sin(a));
    }
    cairo_close_path(cr);
    SetColour(cr, pass ? inner : outer);
    cairo_fill(cr);
  }
}

enum class Blast { Air, Ground, Wide, Ship, Under };

// One frame of an explosion at time t (0 flash .. 1 gone) filling a w × h cell: the fire grows and turns to
// smoke that thins out; ground blasts throw dirt, ship blasts a column of spray and smoke.
void Explosion(cairo_t* cr, double w, double h, double t, unsigned seed, Blast kind) {
  Noise noise(seed);
  const double cx = w / 2, base = kind == Blast::Air || kind == Blast::Under ? h / 2 : h * 0.92;
  // Sized so that the farthest puff stays inside the cell.
  const double size = kind == Blast::Wide  ? std::min(w * 0.18, h * 0.42)
                      : kind == Blast::Air ? std::min(w, h) * 0.32
                                           : std::min(w * 0.32, h * 0.42);
  const double grow = std::min(1.0, t * 3.2), fade = std::clamp((t - 0.35) / 0.65, 0.0, 1.0);
  const int puffs = kind == Blast::Wide ? 22 : 14;
  if (kind == Blast::Under) {
    // Under water: a white-blue ball of gas breaking into bubbles that drift up.
    for (int i = 0; i < 18; ++i) {
      const double a = noise.Range(0, 2 * M_PI), d = noise.Range(0.1, 1.0) * size * (0.3 + t);
      const double r = size * noise.Range(0.08, 0.22) * (1.1 - fade);
      Circle(cr, cx + d * std::cos(a), base + d * std::sin(a) - t * h * 0.25, r, Mix(kSpray, Rgb{90, 150, 190}, t));
      Circle(cr, cx + d * std::cos(a) - r * 0.3, base + d * std::sin(a) - t * h * 0.25 - r * 0.3, r * 0.35,
             Rgb{250, 252, 255});
    }
    if (t < 0.35) Circle(cr, cx, base, size * 0.6 * (1 - t * 2), Mix(kCore, kSpray, t * 2));
    return;
  }
  // Dirt or spray thrown up first, behind the fire.
  if (kind == Blast::Ground || kind == Blast::Wide || kind == Blast::Ship) {
    const Rgb thrown = kind == Blast::Ship ? kSpray : Rgb{112, 92, 66};
    for (int i = 0; i < 12; ++i) {
      const double a = -M_PI / 2 + noise.Range(-0.9, 0.9), d = size * (0.4 + 1.2 * std::min(1.0, t * 2.2));
      const double fall = std::max(0.0, t - 0.4) * h * 0.6;
      const double r = size * noise.Range(0.03, 0.07) * (1 - fade * 0.8);
      Circle(cr, cx + d * std::cos(a) * (kind == Blast::Wide ? 2 : 1), base + d * std::sin(a) * 0.9 + fall, r, thrown);
    }
    if (kind == Blast::Ship && t < 0.8) {
      // Jets of spray thrown up around the burst.
      const double height = size * 1.7 * std::min(1.0, t * 3) * (1 - std::max(0.0, t - 0.5));
      for (int j = -2; j <= 2; ++j) {
        const double jx = cx + j * size * 0.22, jh = height * (1 - std::abs(j) * 0.18), half = size * 0.09;
        cairo_move_to(cr, jx - half, base);
        cairo_curve_to(cr, jx - half * 0.5, base - jh * 0.6, jx, base - jh * 0.9, jx + j * 1.5, base - jh);
        cairo_curve_to(cr, jx + half * 0.2, base - jh * 0.8, jx + half * 0.6, base - jh * 0.5, jx + half, base);
        cairo_close_path(cr);
        SetColour(cr, kSpray);
        cairo_fill(cr);
      }
    }
  }
  for (int i = 0; i < puffs; ++i) {
    const double a = noise.Range(0, 2 * M_PI), spread = noise.Range(0.15, 0.85);
    double dx = std::cos(a) * spread * size * (0.5 + grow * 0.7), dy = std::sin(a) * spread * size * (0.5 + grow * 0.5);
    if (kind != Blast::Air) dy = -std::fabs(dy) - size * 0.25 * grow;  // resting on the ground
    if (kind == Blast::Wide) dx *= 2.2;
    const double rise = fade * size * 0.5;
    const double r = size * noise.Range(0.22, 0.42) * (0.45 + grow * 0.75) * (1 - fade * 0.75);
    const double heat = std::clamp(1 - t * 1.6 - spread * 0.3, 0.0, 1.0);
    const Rgb smoke = Mix(kSmoke, kSmokeDark, noise.Unit());
    const Rgb fire = heat > 0.7    ? Mix(kYellow, kCore, (heat - 0.7) / 0.3)
                     : heat > 0.35 ? Mix(kOrange, kYellow, (heat - 0.35) / 0.35)
                                   : Mix(smoke, kRedFire, heat / 0.35);
    if (r > 0.8 && fade < 0.98) {
      Circle(cr, cx + dx, base + dy - rise, r, fire);
      if (heat > 0.3) Circle(cr, cx + dx - r * 0.25, base + dy - rise - r * 0.25, r * 0.5, Mix(fire, kCore, 0.4));
    }
  }
  if (t < 0.12) Flash(cr, cx, base - (kind == Blast::Air ? 0 : size * 0.3), size * 0.9, 8, kYellow, kCore);
}

// A round shell burst of anti-aircraft fire: a flash, then a ball of black smoke.
void FlakBurst(cairo_t* cr, double w, double h, double t, unsigned seed) {
  Noise noise(seed);
  const double cx = w / 2, cy = h / 2, size = w * 0.42 * std::min(1.0, 0.35 + t * 2.5);
  if (t < 0.18) Flash(cr, cx, cy, w * 0.45 * (0.5 + t * 3), 6, kYellow, kCore, t * 3);
  for (int i = 0; i < 9; ++i) {
    const double a = noise.Range(0, 2 * M_PI), d = noise.Range(0, 0.55) * size;
    const double r = size * noise.Range(0.3, 0.5) * (1 - std::max(0.0, t - 0.5) * 1.6);
    Circle(cr, cx + d * std::cos(a), cy + d * std::sin(a) + t * 4, r,
           t < 0.25 ? Mix(kOrange, kSmokeDark, t * 4) : Mix(kSmokeDark, kSmoke, t));
  }
}

// A water column: jets of spray rising, hanging and falling back as a widening curtain.
void WaterColumn(cairo_t* cr, double w, double h, double t, unsigned seed) {
  Noise noise(seed);
  const double cx = w / 2, base = h - 2, up = std::sin(std::min(1.0, t * 1.8) * M_PI / 2);
  const double fall = std::max(0.0, t - 0.55) / 0.45, height = (h - 10) * up * (1 - fall * 0.7);
  const Rgb spray = Mix(kSpray, Rgb{150, 188, 214}, t * 0.8);
  for (int j = -2; j <= 2; ++j) {
    const double jx = cx + j * w * (0.07 + fall * 0.06), jh = height * (1 - std::abs(j) * 0.16) * noise.Range(0.85, 1);
    const double half = w * (0.05 + 0.03 * (2 - std::abs(j))) * (1 + fall);
    cairo_move_to(cr, jx - half, base);
    cairo_curve_to(cr, jx - half * 0.6, base - jh * 0.5, jx - half * 0.3, base - jh * 0.9, jx + j * 2, base - jh);
    cairo_curve_to(cr, jx + half * 0.3, base - jh * 0.9, jx + half * 0.6, base - jh * 0.5, jx + half, base);
    cairo_close_path(cr);
    SetColour(cr, j == 0 ? Mix(spray, Rgb{255, 255, 255}, 0.4) : spray);
    cairo_fill(cr);
  }
  for (int i = 0; i < 22; ++i) {
    const double x = cx + noise.Range(-1, 1) * w * (0.25 + fall * 0.2), y = base - noise.Unit() * height;
    Circle(cr, x, std::min(base - 1, y + fall * h * 0.3), noise.Range(1.5, 3.5) * (1.2 - t * 0.6), Rgb{250, 252, 255});
  }
  Poly(cr, {cx - w * 0.45, base, cx - w * 0.3, base - 6, cx + w * 0.3, base - 6, cx + w * 0.45, base});
  SetColour(cr, kFoam);
  cairo_fill(cr);
}

// A splash on the water: a crown of spray.
void Splash(cairo_t* cr, double w, double h, double t, unsigned seed) {
  Noise noise(seed);
  const double cx = w / 2, base = h - 2, height = (h - 4) * std::sin(std::min(1.0, t * 1.5) * M_PI / 2) * (1.2 - t);
  for (int i = -3; i <= 3; ++i) {
    const double x = cx + i * w * 0.07 * (1 + t), tip = base - height * (1 - std::abs(i) * 0.2);
    Poly(cr, {x - w * 0.05, base, x + i * w * 0.02, tip, x + w * 0.05, base});
    SetColour(cr, kSpray);
    cairo_fill(cr);
  }
  for (int i = 0; i < 8; ++i)
    Circle(cr, cx + noise.Range(-0.45, 0.45) * w, base - noise.Unit() * height, noise.Range(1, 2.5), kFoam);
}

// A bomb pointing along angle (radians, 0 = nose left), centred in the cell: the olive body with its round nose
// and yellow band, the tail cone and the box fin.
void Bomb(cairo_t* cr, double cx, double cy, double len, double angle) {
  const Rgb olive{86, 92, 58};
  const double r = len * 0.14;
  cairo_save(cr);
  cairo_translate(cr, cx, cy);
  cairo_rotate(cr, angle);
  cairo_rectangle(cr, len * 0.3, -r * 1.25, len * 0.18, r * 2.5);
  FillEdged(cr, kMetalDark, 1.0);
  cairo_move_to(cr, -len * 0.5 + r, -r);
  cairo_line_to(cr, len * 0.12, -r);
  cairo_line_to(cr, len * 0.34, -r * 0.35);
  cairo_line_to(cr, len * 0.34, r * 0.35);
  cairo_line_to(cr, len * 0.12, r);
  cairo_line_to(cr, -len * 0.5 + r, r);
  cairo_arc(cr, -len * 0.5 + r, 0, r, M_PI / 2, 3 * M_PI / 2);
  cairo_close_path(cr);
  FillEdged(cr, olive, 1.0);
  cairo_rectangle(cr, -len * 0.3, -r, len * 0.05, 2 * r);
  SetColour(cr, Rgb{222, 190, 60});
  cairo_fill(cr);
  cairo_restore(cr);
}

// A shell in flight toward the left: the pointed steel body with its copper band and the glowing tracer at its
// base, and the streak of light behind it, longer the faster the shell flies.
void Shell(cairo_t* cr, double cx, double cy, double len, double streak) {
  const double r = len * 0.2;
  cairo_pattern_t* glow = cairo_pattern_create_linear(cx, 0, cx + len * 0.3 + streak, 0);
  cairo_pattern_add_color_stop_rgba(glow, 0, 1.0, 0.9, 0.5, 1.0);
  cairo_pattern_add_color_stop_rgba(glow, 0.6, 0.98, 0.62, 0.2, 0.8);
  cairo_pattern_add_color_stop_rgba(glow, 1, 0.94, 0.5, 0.16, 0.0);
  Poly(cr, {cx + len * 0.3, cy - r * 1.1, cx + len * 0.3 + streak, cy - r * 0.45, cx + len * 0.3 + streak,
            cy + r * 0.45, cx + len * 0.3, cy + r * 1.1});
  cairo_set_source(cr, glow);
  cairo_fill(cr);
  cairo_pattern_destroy(glow);
  cairo_move_to(cr, cx - len * 0.5, cy);
  cairo_curve_to(cr, cx - len * 0.3, cy - r, cx - len * 0.15, cy - r, cx, cy - r);
  cairo_line_to(cr, cx + len * 0.3, cy - r);
  cairo_line_to(cr, cx + len * 0.3, cy + r);
  cairo_line_to(cr, cx, cy + r);
  cairo_curve_to(cr, cx - len * 0.15, cy + r, cx - len * 0.3, cy + r, cx - len * 0.5, cy);
  FillEdged(cr, Rgb{120, 118, 108}, 1.0);
  cairo_rectangle(cr, cx + len * 0.12, cy - r, len * 0.07, 2 * r);
  SetColour(cr, Rgb{178, 104, 56});
  cairo_fill(cr);
  Circle(cr, cx + len * 0.32, cy, r * 0.9, Rgb{255, 224, 120});
}

// A round in flight, pointing along angle (radians, 0 = nose left), its middle at (cx, cy): a gun's shell or a
// falling bomb alike, since the shells and the bombs of one size fly with the same picture, level or up from a gun
// and steeply down from an aircraft. So it shows what both have, a rounded nose, a plain body with a brass band
// and a short tail ring, and neither a tracer streak nor fins, which would each point one way and belie the
// other's flight.
void Round(cairo_t* cr, double cx, double cy, double len, double angle) {
  const double r = len * 0.19, nose = -len * 0.5, shoulder = -len * 0.14, tail = len * 0.3, end = len * 0.5;
  cairo_save(cr);
  cairo_translate(cr, cx, cy);
  cairo_rotate(cr, angle);
  cairo_rectangle(cr, tail + len * 0.08, -r * 0.78, end - tail - len * 0.08, r * 1.56);
  FillEdged(cr, kMetalDark, 1.0);
  cairo_move_to(cr, nose, 0);
  cairo_curve_to(cr, nose, -r * 0.7, shoulder - len * 0.12, -r, shoulder, -r);
  cairo_line_to(cr, tail - len * 0.06, -r);
  cairo_line_to(cr, tail + len * 0.1, -r * 0.62);
  cairo_line_to(cr, tail + len * 0.1, r * 0.62);
  cairo_line_to(cr, tail - len * 0.06, r);
  cairo_line_to(cr, shoulder, r);
  cairo_curve_to(cr, shoulder - len * 0.12, r, nose, r * 0.7, nose, 0);
  cairo_close_path(cr);
  FillEdged(cr, Rgb{112, 114, 96}, 1.0);
  // The light on its upper side, which keeps it seen over the dark ground and the sea.
  cairo_move_to(cr, nose + len * 0.1, -r * 0.35);
  cairo_line_to(cr, tail - len * 0.08, -r * 0.45);
  cairo_set_line_width(cr, std::max(1.0, r * 0.45));
  SetColour(cr, Rgb{200, 202, 186});
  cairo_stroke(cr);
  cairo_rectangle(cr, shoulder + len * 0.06, -r, len * 0.08, 2 * r);
  SetColour(cr, Rgb{226, 184, 78});
  cairo_fill(cr);
  cairo_restore(cr);
}

// A rocket or missile, nose to the left along angle, with a flame of the given length behind it.
void Rocket(cairo_t* cr, double cx, double cy, double len, double thick, double angle, double flame, int flicker) {
  cairo_save(cr);
  cairo_translate(cr, cx, cy);
  cairo_rotate(cr, angle);
  if (flame > 0) {
    const double f = flame * (flicker % 2 ? 0.8 : 1.0);
    Poly(cr, {len * 0.45, -thick * 0.45, len * 0.45 + f, 0, len * 0.45, thick * 0.45});
    SetColour(cr, kOrange);
    cairo_fill(cr);
    Poly(cr, {len * 0.45, -thick * 0.25, len * 0.45 + f * 0.55, 0, len * 0.45, thick * 0.25});
    SetColour(cr, kCore);
    cairo_fill(cr);
  }
  cairo_move_to(cr, -len * 0.5, 0);
  cairo_curve_to(cr, -len * 0.45, -thick * 0.5, -len * 0.35, -thick * 0.5, -len * 0.3, -thick * 0.5);
  cairo_line_to(cr, len * 0.45, -thick * 0.5);
  cairo_line_to(cr, len * 0.45, thick * 0.5);
  cairo_line_to(cr, -len * 0.3, thick * 0.5);
  cairo_curve_to(cr, -len * 0.35, thick * 0.5, -len * 0.45, thick * 0.5, -len * 0.5, 0);
  FillEdged(cr, Rgb{196, 198, 184}, 1.0);
  // The warhead, darker than the motor tube, and a red band between them.
  cairo_move_to(cr, -len * 0.5, 0);
  cairo_curve_to(cr, -len * 0.45, -thick * 0.5, -len * 0.35, -thick * 0.5, -len * 0.3, -thick * 0.5);
  cairo_line_to(cr, -len * 0.16, -thick * 0.5);
  cairo_line_to(cr, -len * 0.16, thick * 0.5);
  cairo_line_to(cr, -len * 0.3, thick * 0.5);
  cairo_curve_to(cr, -len * 0.35, thick * 0.5, -len * 0.45, thick * 0.5, -len * 0.5, 0);
  FillEdged(cr, Rgb{84, 96, 62}, 1.0);
  cairo_rectangle(cr, -len * 0.16, -thick * 0.5, len * 0.05, thick);
  SetColour(cr, Rgb{190, 48, 36});
  cairo_fill(cr);
  Poly(cr, {len * 0.25, -thick * 0.5, len * 0.45, -thick * 1.2, len * 0.45, -thick * 0.5});
  FillEdged(cr, kMetalDark, 1.0);
  Poly(cr, {len * 0.25, thick * 0.5, len * 0.45, thick * 1.2, len * 0.45, thick * 0.5});
  FillEdged(cr, kMetalDark, 1.0);
  cairo_restore(cr);
}

// A torpedo's or a boat's trail on the water, its head at the left end; under water a line of bubbles.
void Wake(cairo_t* cr, double w, double h, int phase, bool underwater, unsigned seed) {
  Noise noise(seed + unsigned(phase) * 31);
  const double cy = h / 2;
  if (underwater) {
    for (int i = 0; i < int(w / 6); ++i) {
      const double x = 14 + i * 6 + noise.Range(-2, 2), r = 1 + (x / w) * 2.2;
      Circle(cr, x, cy + noise.Range(-h * 0.25, h * 0.25), r, Rgb{170, 210, 230});
    }
    Ellipse(cr, 8, cy, 8, 2.6);
    FillEdged(cr, kMetalDark, 0.8);
    return;
  }
  // The foam widens behind the head and breaks into flecks.
  cairo_move_to(cr, 2, cy);
  for (int x = 4; x <= int(w); x += 4)
    cairo_line_to(cr, x, cy - 1.5 - (x / w) * h * 0.32 - ((x / 4 + phase) % 3) * 0.7);
  for (int x = int(w); x >= 4; x -= 4)
    cairo_line_to(cr, x, cy + 1.5 + (x / w) * h * 0.32 + ((x / 4 + phase) % 2) * 0.7);
  cairo_close_path(cr);
  SetColour(cr, kFoam);
  cairo_fill(cr);
  for (int i = 0; i < int(w / 10); ++i)
    Circle(cr, noise.Range(10, w), cy + noise.Range(-h * 0.3, h * 0.3), noise.Range(0.8, 1.8), Rgb{250, 252, 255});
  Circle(cr, 4, cy, 2.4, Rgb{250, 252, 255});
}

// A band of smoke puffs along a strip, thin at the left (near the shot) and wide and pale at the right.
void SmokeBand(cairo_t* cr, double w, double h, unsigned seed) {
  Noise noise(seed);
  for (double x = 0; x < w; x += 2.5) {
    const double u = x / w, r = h * (0.22 + 0.26 * u);
    Circle(cr, x, h / 2 + noise.Range(-1, 1) * h * 0.1, r, Mix(Rgb{236, 236, 232}, Rgb{176, 176, 172}, u));
  }
}

// A launcher's cloud of smoke and dust rolling out at the ground.
void LaunchCloud(cairo_t* cr, double w, double h, double t, unsigned seed) {
  Noise noise(seed);
  for (int i = 0; i < 12; ++i) {
    const double a = noise.Range(M_PI, 2 * M_PI), d = noise.Range(0.2, 1.0) * w * 0.45 * (0.3 + t);
    const double r = w * noise.Range(0.1, 0.2) * (0.6 + t * 0.6) * (1 - std::max(0.0, t - 0.6) * 2);
    Circle(cr, w / 2 + d * std::cos(a), h * 0.85 + d * std::sin(a) * 0.5, r, Mix(Rgb{228, 224, 216}, kSmoke, t));
  }
  if (t < 0.25) Flash(cr, w / 2, h * 0.8, w * 0.3, 6, kOrange, kCore);
}

// A beam of fire, leftward in 128-pixel pieces.
void Beam(cairo_t* cr, double w, double h, int phase) {
  Noise noise(unsigned(phase) * 7 + 3);
  const double cy = h / 2;
  // A ragged band about the middle: the orange flame, then its white-hot core.
  auto band = [&](double half, double ragged, Rgb colour) {
    cairo_move_to(cr, 0, cy);
    for (double x = 0; x <= w; x += 8) cairo_line_to(cr, x, cy - h * half - noise.Range(0, h * ragged));
    for (double x = w; x >= 0; x -= 8) cairo_line_to(cr, x, cy + h * half + noise.Range(0, h * ragged));
    cairo_close_path(cr);
    SetColour(cr, colour);
    cairo_fill(cr);
  };
  band(0.22, 0.16, kOrange);
  band(0.1, 0.06, kCore);
}

// The blast at a gun's muzzle, to the left: a flash and a puff of smoke.
void MuzzleBlast(cairo_t* cr, double w, double h, double t, unsigned seed) {
  Noise noise(seed);
  const double cx = w * 0.5, cy = h * 0.5;
  for (int i = 0; i < 7; ++i) {
    const double d = noise.Range(0, w * 0.4) * (0.3 + t), r = h * noise.Range(0.12, 0.22) * (0.6 + t);
    Circle(cr, cx - d * 0.6, cy + noise.Range(-0.3, 0.3) * h * (0.3 + t) - t * h * 0.2, r * (1 - t * 0.6),
           Mix(Rgb{226, 222, 212}, kSmoke, t));
  }
  if (t < 0.4) Flash(cr, cx, cy, std::min(w, h) * 0.48 * (1 - t), 7, kOrange, kCore, 0.2);
}

Image ExplosionSheet(int width, int height, int w, int h, int columns, int count, Blast kind, unsigned seed) {
  return Grid(width, height, w, h, columns, count, [=](cairo_t* cr, double cw, double ch, int i, int n) {
    Explosion(cr, cw, ch, double(i) / n, seed, kind);
  });
}

Image FlashSheet(Rgb outer, Rgb inner, double grow) {
  return Grid(24, 48, 12, 12, 2, 8, [=](cairo_t* cr, double w, double h, int i, int) {
    const int row = i / 2, column = i % 2;
    Flash(cr, w / 2, h / 2, (2.6 + row * 0.9) * grow, row == 3 ? 4 : 5 + column, outer, inner, column * 0.4);
  });
}

Image BlastSheet(int height) {
  Canvas canvas(118, height);
  cairo_t* cr = canvas.cr();
  for (int i = 0; i < 8; ++i) {
    cairo_save(cr);
    if ((i + 1) * 50 <= height) {
      cairo_save(cr);
      cairo_translate(cr, 0, i * 50);
      cairo_rectangle(cr, 0, 0, 64, 50);
      cairo_clip(cr);
      MuzzleBlast(cr, 64, 50, i / 8.0, 5);
      cairo_restore(cr);
    }
    cairo_translate(cr, 64, i * 42);
    cairo_rectangle(cr, 0, 0, 54, 42);
    cairo_clip(cr);
    MuzzleBlast(cr, 54, 42, i / 8.0, 6);
    cairo_restore(cr);
  }
  return canvas.ToImage(kMagenta);
}

Image FlakSheet(bool withDot) {
  Canvas canvas(288, 288);
  cairo_t* cr = canvas.cr();
  for (int i = 0; i < 13; ++i) {
    cairo_save(cr);
    cairo_translate(cr, (i % 4) * 72, (i / 4) * 72);
    cairo_rectangle(cr, 0, 0, 72, 72);
    cairo_clip(cr);
    FlakBurst(cr, 72, 72, i / 13.0, 11);
    cairo_restore(cr);
  }
  if (withDot) {  // the far missile of a vertical launch, a 4 × 4 point in the corner
    cairo_rectangle(cr, 0, 0, 4, 4);
    SetColour(cr, Rgb{250, 236, 180});
    cairo_fill(cr);
  }
  return canvas.ToImage(kMagenta);
}

Image RocketSheet(int w, int h, int frames, int firstFlame) {
  return Grid(w, h * frames, w, h, 1, frames, [=](cairo_t* cr, double cw, double ch, int i, int) {
    const double len = cw * (i < firstFlame ? 0.8 : 0.6);
    Rocket(cr, len / 2 + 2, ch / 2, len, ch * 0.32, 0, i < firstFlame ? 0 : cw - len - 4, i);
  });
}

Image InfantryGrenades() {
  return Grid(32, 96, 32, 16, 1, 6, [](cairo_t* cr, double w, double h, int i, int) {
    cairo_save(cr);
    cairo_translate(cr, w / 2, h / 2);
    cairo_rotate(cr, i * M_PI / 3);
    Ellipse(cr, 0, 0, 4, 3);
    FillEdged(cr, Rgb{72, 84, 60}, 0.8);
    cairo_rectangle(cr, -1, -5, 2, 2.5);
    FillEdged(cr, kMetalDark, 0.6);
    cairo_restore(cr);
  });
}

}  // namespace

std::vector<EffectPicture> EffectPictures() {
  std::vector<EffectPicture> list;
  auto add = [&](const std::string& name, int w, int h, int cw, int ch, std::function<Image()> make) {
    list.push_back({name, w, h, cw, ch, std::move(make)});
  };
  // Muzzle flashes of machine guns and cannon: four sizes in two shapes.
  add("gwp01.dat", 24, 48, 12, 12, [] { return FlashSheet(kYellow, kCore, 1.0); });
  add("gwp02.dat", 24, 48, 12, 12, [] { return FlashSheet(kOrange, kYellow, 1.05); });
  add("gwp03.dat", 24, 48, 12, 12, [] { return FlashSheet(kOrange, kCore, 1.15); });
  // The rounds of three sizes, which the guns' shells by calibre and the bombs by weight share (the heavy drop
  // takes the third). A shot picks the rows by its age, the last from its thirtieth frame on: each row tips the
  // round a little further nose down, as a bomb leaving the bay does and a shell on its long arc. The round lies at
  // the cell's top left, the shot's point, so that it leaves the muzzle and comes down on the aim.
  add("gwp04.dat", 120, 160, 40, 40, [] {
    return Grid(120, 160, 40, 40, 3, 12, [](cairo_t* cr, double, double, int i, int) {
      const double lengths[3] = {13, 16, 21}, len = lengths[i % 3];
      Round(cr, len / 2 + 3, 10, len, -0.1 - (i / 3) * 0.06);
    });
  });
  // The cluster bomb: falling, then opening into halves.
  add("gwp18.dat", 40, 360, 40, 40, [] {
    return Grid(40, 360, 40, 40, 1, 9, [](cairo_t* cr, double w, double h, int i, int) {
      if (i < 4) {
        Bomb(cr, w / 2, h / 2, 30, -0.4 * i);
        return;
      }
      const double open = (i - 3) * 3.0;
      Bomb(cr, w / 2 - open, h / 2 - open * 0.4, 24, -1.3 - (i - 4) * 0.2);
      Bomb(cr, w / 2 + open, h / 2 + open * 0.4, 24, -1.9 + (i - 4) * 0.2);
    });
  });
  // The burst shell: a shell, then its bursting charge.
  add("gwp19.dat", 40, 320, 40, 40, [] {
    return Grid(40, 320, 40, 40, 1, 8, [](cairo_t* cr, double w, double h, int i, int) {
      if (i < 3)
        Shell(cr, 10, h / 2, 12, 12 + i * 4);
      else
        FlakBurst(cr, w, h, (i - 3) / 5.0, 3);
    });
  });
  // Torpedo wakes: four foam frames, then four frames seen under water.
  for (const char* name : {"gwp09.dat", "gwp10.dat"}) {
    add(name, 200, 192, 200, 24, [name] {
      return Grid(200, 192, 200, 24, 1, 8, [name](cairo_t* cr, double w, double h, int i, int) {
        Wake(cr, w, h, i % 4, i >= 4, unsigned(name[4]));
      });
    });
  }
  add("gwp14.dat", 200, 96, 200, 24, [] {
    return Grid(200, 96, 200, 24, 1, 4,
                [](cairo_t* cr, double w, double h, int i, int) { Wake(cr, w, h, i, false, 14); });
  });
  // Rockets: unlit while they drop from the rail, then with their flame.
  add("gwp05.dat", 60, 48, 60, 16, [] { return RocketSheet(60, 16, 3, 1); });
  add("gwp06.dat", 60, 96, 60, 16, [] { return RocketSheet(60, 16, 6, 3); });
  add("gwp07.dat", 64, 144, 64, 24, [] { return RocketSheet(64, 24, 6, 3); });
  add("gwp08.dat", 64, 144, 64, 24, [] { return RocketSheet(64, 24, 6, 3); });
  add("gwp13.dat", 64, 144, 64, 24, [] { return RocketSheet(64, 24, 6, 2); });
  // A torpedo or depth charge sinking through the water with its bubbles.
  add("gwp12.dat", 144, 112, 48, 56, [] {
    return Grid(144, 112, 48, 56, 3, 6, [](cairo_t* cr, double w, double h, int i, int) {
      Noise noise(unsigned(i) + 40);
      for (int b = 0; b < 6; ++b)
        Circle(cr, w / 2 + noise.Range(-10, 10), h * 0.1 + b * 5, 1.2 + noise.Unit() * 1.6, Rgb{180, 216, 236});
      Bomb(cr, w / 2, h * 0.65, 26, -M_PI / 2 + std::sin(i * M_PI / 3) * 0.3);
    });
  });
  // Gun blasts: the large frames at the left, the smaller ones beside them.
  add("gwp21.dat", 118, 400, 64, 50, [] { return BlastSheet(400); });
  add("gwp24.dat", 118, 336, 54, 42, [] { return BlastSheet(336); });
  // Gun flashes at the muzzle and at the second point.
  add("gwp23.dat", 24, 24, 12, 12, [] {
    return Grid(24, 24, 12, 12, 2, 4, [](cairo_t* cr, double w, double h, int i, int) {
      Flash(cr, w / 2, h / 2, 4.6 - (i / 2) * 1.2, 5, kOrange, kCore, i * 0.3);
    });
  });
  // Missiles: climbing, then diving.
  add("gwp15.dat", 24, 96, 24, 24, [] {
    return Grid(24, 96, 24, 24, 1, 4, [](cairo_t* cr, double w, double h, int i, int) {
      Rocket(cr, w / 2 + 2, h / 2 + (i < 2 ? 2 : -2), 14, 4, i < 2 ? M_PI / 4 : -M_PI / 4, 6, i);
    });
  });
  add("gwp16.dat", 24, 48, 24, 24, [] {
    return Grid(24, 48, 24, 24, 1, 2,
                [](cairo_t* cr, double w, double h, int i, int) { Rocket(cr, w / 2 - 2, h / 2, 14, 4, 0, 7, i); });
  });
  // The beam of fire.
  for (const char* name : {"gwp17.dat"})
    add(name, 128, 192, 128, 32, [] {
      return Grid(128, 192, 128, 32, 1, 6, [](cairo_t* cr, double w, double h, int i, int) { Beam(cr, w, h, i); });
    });
  add("gwp20.dat", 32, 96, 32, 16, InfantryGrenades);
  add("gwp22.dat", 288, 288, 72, 72, [] { return FlakSheet(true); });
  add("gef30.dat", 288, 288, 72, 72, [] { return FlakSheet(false); });
  // The aerial torpedo as it drops.
  add("gwp11.dat", 40, 40, 40, 20, [] {
    return Grid(40, 40, 40, 20, 1, 2,
                [](cairo_t* cr, double w, double h, int i, int) { Rocket(cr, w / 2, h / 2, 30, 5, -i * 0.35, 0, 0); });
  });
  // The steep-climbing missile: up, then down onto the target.
  add("gef09.dat", 80, 160, 80, 40, [] {
    return Grid(80, 160, 80, 40, 1, 4, [](cairo_t* cr, double w, double h, int i, int) {
      Rocket(cr, w / 2 + 6, h / 2, 40, 7, i < 2 ? 0.45 : -0.45, 18, i);
    });
  });
  add("gef06.dat", 80, 80, 80, 40, [] {
    return Grid(80, 80, 80, 40, 1, 2,
                [](cairo_t* cr, double w, double h, int i, int) { Rocket(cr, w / 2 + 6, h / 2, 40, 7, 0.45, 18, i); });
  });
  // Explosions, splashes and water columns.
  add("gef01.dat", 744, 704, 120, 128, [] {
    return Grid(744, 704, 120, 128, 4, 16,
                [](cairo_t* cr, double w, double h, int i, int) { WaterColumn(cr, w, h, i / 14.0, 7); });
  });
  add("gef02.dat", 352, 440, 88, 88, [] { return ExplosionSheet(352, 440, 88, 88, 4, 20, Blast::Under, 8); });
  add("gef03.dat", 744, 704, 248, 88, [] { return ExplosionSheet(744, 704, 248, 88, 3, 24, Blast::Wide, 9); });
  add("gef04.dat", 24, 48, 24, 24, [] {
    return Grid(24, 48, 24, 24, 1, 2, [](cairo_t* cr, double w, double h, int i, int) {
      Noise noise(unsigned(i) + 4);
      for (int b = 0; b < 5; ++b) Circle(cr, noise.Range(4, w - 4), noise.Range(4, h - 4), 1.5 + b % 3, kFoam);
    });
  });
  add("gef05.dat", 24, 48, 24, 24, [] {
    return Grid(24, 48, 24, 24, 1, 2,
                [](cairo_t* cr, double w, double h, int i, int) { Bomb(cr, w / 2, h / 2, 16, -M_PI / 2 + i * 0.5); });
  });
  add("gef07.dat", 340, 340, 68, 68, [] {
    return Grid(340, 340, 68, 68, 5, 25,
                [](cairo_t* cr, double w, double h, int i, int) { LaunchCloud(cr, w, h, i / 22.0, 12); });
  });
  add("gef08.dat", 640, 640, 160, 160, [] { return ExplosionSheet(640, 640, 160, 160, 4, 16, Blast::Ground, 13); });
  add("gef10.dat", 34, 136, 34, 34, [] {
    return Grid(34, 136, 34, 34, 1, 4, [](cairo_t* cr, double w, double h, int i, int) {
      Bomb(cr, w / 2, h / 2, 14, i * M_PI / 2 - M_PI / 2);
    });
  });
  add("gef11.dat", 24, 96, 24, 24, [] {
    return Grid(24, 96, 24, 24, 1, 4, [](cairo_t* cr, double w, double h, int i, int) {
      Flash(cr, w / 2, h / 2, 5, 4, kOrange, kYellow, i * 0.4);
    });
  });
  add("gef12.dat", 160, 640, 160, 160, [] { return ExplosionSheet(160, 640, 160, 160, 1, 4, Blast::Ground, 14); });
  // Smoke trails, read from their right end.
  add("gef13.dat", 800, 13, 800, 13, [] {
    return Grid(800, 13, 800, 13, 1, 1, [](cairo_t* cr, double w, double h, int, int) { SmokeBand(cr, w, h, 15); });
  });
  add("gef14.dat", 560, 32, 560, 32, [] {
    return Grid(560, 32, 560, 32, 1, 1, [](cairo_t* cr, double w, double h, int, int) { SmokeBand(cr, w, h, 16); });
  });
  add("gef15.dat", 680, 25, 680, 25, [] {
    return Grid(680, 25, 680, 25, 1, 1, [](cairo_t* cr, double w, double h, int, int) { SmokeBand(cr, w, h, 17); });
  });
  // Launch flashes of rockets and missiles.
  const struct {
    const char* name;
    int w, h;
  } launches[3] = {{"gef16.dat", 34, 29}, {"gef17.dat", 72, 75}, {"gef18.dat", 58, 60}};
  for (const auto& l : launches)
    add(l.name, l.w, l.h * 8, l.w, l.h, [l] {
      return Grid(l.w, l.h * 8, l.w, l.h, 1, 8,
                  [](cairo_t* cr, double w, double h, int i, int) { MuzzleBlast(cr, w, h, i / 8.0, 21); });
    });
  add("gef19.dat", 140, 1280, 140, 160, [] { return ExplosionSheet(140, 1280, 140, 160, 1, 8, Blast::Air, 19); });
  add("gef20.dat", 110, 960, 110, 120, [] { return ExplosionSheet(110, 960, 110, 120, 1, 8, Blast::Air, 20); });
  add("gef21.dat", 88, 704, 88, 88, [] { return ExplosionSheet(88, 704, 88, 88, 1, 8, Blast::Air, 22); });
  add("gef22.dat", 156, 704, 156, 88, [] { return ExplosionSheet(156, 704, 156, 88, 1, 8, Blast::Ship, 23); });
  add("gef23.dat", 200, 960, 200, 120, [] { return ExplosionSheet(200, 960, 200, 120, 1, 8, Blast::Ground, 24); });
  add("gef24.dat", 152, 760, 152, 95, [] { return ExplosionSheet(152, 760, 152, 95, 1, 8, Blast::Ground, 25); });
  add("gef25.dat", 138, 384, 138, 48, [] { return ExplosionSheet(138, 384, 138, 48, 1, 8, Blast::Wide, 26); });
  add("gef26.dat", 96, 392, 96, 49, [] {
    return Grid(96, 392, 96, 49, 1, 8,
                [](cairo_t* cr, double w, double h, int i, int) { Splash(cr, w, h, i / 8.0, 27); });
  });
  add("gef27.dat", 28, 224, 28, 28, [] {
    return Grid(28, 224, 28, 28, 1, 8,
                [](cairo_t* cr, double w, double h, int i, int) { Splash(cr, w, h, i / 8.0, 28); });
  });
  add("gef28.dat", 420, 480, 140, 80, [] { return ExplosionSheet(420, 480, 140, 80, 3, 18, Blast::Ground, 29); });
  add("gef29.dat", 420, 480, 140, 80, [] { return ExplosionSheet(420, 480, 140, 80, 3, 18, Blast::Ship, 30); });
  // The ships' bow waves and wakes, by ship size.
  const int wakes[3] = {200, 400, 560};
  for (int k = 0; k < 3; ++k)
    add("efw0" + std::to_string(k + 1) + ".dat", wakes[k], 32, wakes[k], 8, [w = wakes[k]] {
      return Grid(w, 32, w, 8, 1, 4,
                  [](cairo_t* cr, double cw, double ch, int i, int) { Wake(cr, cw, ch, i, false, 33); });
    });
  return list;
}

}  // namespace artgen
