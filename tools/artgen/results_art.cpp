// The results report's pictures: steel grounds tinted by the result, wells where the program writes, and the
// grades as letters E to S.
#include "tools/artgen/results_art.h"

#include <cairo.h>

#include <cmath>
#include <stdexcept>
#include <string>

#include "tools/artgen/colour.h"
#include "tools/artgen/shapes.h"
#include "tools/artgen/ui_art.h"
#include "tools/artgen/ui_paint.h"
#include "tools/artgen/unit_art.h"

namespace artgen {
namespace {

// Paints the results report, the endings and the rolls onto Cairo canvases and returns them as
// images with magenta as the key colour. PaintScene calls small helpers such as Ridge, Town and
// Figure from back to front, so the order of calls decides what hides what. TintedGround dims such
// a scene for the report pages, while MakeEndingPicture shades it for text. The helpers share the
// Cairo context and may leave a colour, line width or line cap in it, so a new step must set its
// own. WriteEndingPictures runs the finished makers and saves their results as PNG files.
constexpr const char* kGradeLetters[6] = {"E", "D", "C", "B", "A", "S"};
// Paired by index with kGradeLetters, and both with the row order of MakeEmblems and
// MakeGradeMarks: grade 0, the E, is the top row and grade 5, the S, the bottom one.
constexpr Rgb kGradeColours[6] = {{120, 120, 128}, {150, 110, 80}, {110, 160, 200},
                                  {90, 190, 120},  {230, 200, 90}, {250, 120, 200}};

const char* ResultName(int result) {
  constexpr const char* names[4] = {"大勝利", "勝利", "敗北", "引き分け"};
  // The mask keeps the index within 0 to 3, so 4 wraps to 0. The order of the four results is
  // shared with SceneOfResult and with the file names in WriteEndingPictures; change them
  // together.
  return names[result & 3];
}

// ---- the scenes behind the report and the endings, painted in the map's flat, outlined style ----

// A small repeatable sequence for the placing of clouds, houses and waves.
double Noise(int seed, int k) {
  // Unsigned arithmetic wraps without undefined behaviour, so the same seed and k give the same
  // value on each run. The result lies from 0 to 0.999: seed 0 with k 1 gives h = 40503, h ^ 1 =
  // 40502, and so 0.502.
  const unsigned h = unsigned(seed) * 2654435761u ^ unsigned(k) * 40503u;
  return double((h ^ (h >> 15)) % 1000) / 1000.0;
}

// The last colour carries on to the picture's foot, so that no row is left unpainted below a sky.
void Gradient(cairo_t* cr, double y0, double y1, Rgb top, Rgb bottom) {
  VerticalGradient(cr, kReportWidth, y0, y1, kReportHeight, top, bottom);
}

// The colour fades to alpha 0 exactly at the radius of the filled circle, so the glow shows no
// rim. Cairo holds its own reference to the source pattern, so the one made here is released after
// the fill.
void Glow(cairo_t* cr, double x, double y, double r, Rgb c, double alpha) {
  cairo_pattern_t* g = cairo_pattern_create_radial(x, y, 0, x, y, r);
  cairo_pattern_add_color_stop_rgba(g, 0, c.r / 255.0, c.g / 255.0, c.b / 255.0, alpha);
  cairo_pattern_add_color_stop_rgba(g, 1, c.r / 255.0, c.g / 255.0, c.b / 255.0, 0);
  cairo_arc(cr, x, y, r, 0, 2 * M_PI);
  cairo_set_source(cr, g);
  cairo_fill(cr);
  cairo_pattern_destroy(g);
}

void Clouds(cairo_t* cr, int seed, int count, double y0, double y1, Rgb c, double alpha) {
  for (int k = 0; k < count; ++k) {
    // The offsets 50 and 100 draw place, height and width from separate stretches of the sequence;
    // a count above 50 would make them overlap. The left end lies between -50 and 850, so clouds
    // may be cut by the picture's edge.
    const double x = Noise(seed, k) * 900 - 50, y = y0 + Noise(seed, k + 50) * (y1 - y0);
    const double w = 60 + Noise(seed, k + 100) * 120;
    // Five overlapping ellipses go into one path that is filled once. Filling them one by one
    // would darken the overlaps of a translucent cloud.
    for (int b = 0; b < 5; ++b) Ellipse(cr, x + b * w / 5, y - std::sin(b * 0.8) * w * 0.08, w * 0.22, w * 0.1);
    SetColour(cr, c, alpha);
    cairo_fill(cr);
  }
}

// A line of hills from the left edge to the right, filled down to the picture's foot.
void Ridge(cairo_t* cr, int seed, double base, double height, Rgb c) {
  // The factor in brackets stays between 0 and 1, so the crest lies between base - height and
  // base: base 640 with height 90 gives a crest from y 550 to 640. The seed only shifts the phase
  // of the two waves.
  cairo_move_to(cr, 0, kReportHeight);
  for (int x = 0; x <= kReportWidth; x += 20)
    cairo_line_to(cr, x,
                  base - height * (0.5 + 0.3 * std::sin(x / 90.0 + seed) + 0.2 * std::sin(x / 37.0 + seed * 2.1)));
  cairo_line_to(cr, kReportWidth, kReportHeight);
  cairo_close_path(cr);
  SetColour(cr, c);
  cairo_fill(cr);
}

void Sea(cairo_t* cr, double top, Rgb near, Rgb far, Rgb crest, int seed) {
  Gradient(cr, top, kReportHeight, far, near);
  cairo_set_line_width(cr, 1.5);
  for (int k = 0; k < 70; ++k) {
    // The power above 1 crowds the waves towards the horizon: a noise value of 0.5 becomes about
    // 0.33, a third of the way down. Together with the width below, which grows with the distance
    // from the top, this gives the sea its depth.
    const double y = top + 6 + std::pow(Noise(seed, k), 1.6) * (kReportHeight - top - 6);
    const double x = Noise(seed, k + 200) * kReportWidth, w = 8 + (y - top) * 0.12;
    cairo_move_to(cr, x - w, y);
    cairo_curve_to(cr, x - w / 2, y - 2, x + w / 2, y - 2, x + w, y);
    SetColour(cr, crest, 0.55);
    cairo_stroke(cr);
  }
}

// A row of houses standing on `base`; a ruined row has broken walls and no roofs.
void Town(cairo_t* cr, int seed, double x0, double x1, double base, Rgb wall, Rgb roof, bool ruined, bool lit) {
  // Houses are set side by side until x reaches x1, so the last one may stand out past x1. A house
  // moves x on by at least 28 pixels, which ends the loop.
  double x = x0;
  for (int k = 0; x < x1; ++k) {
    // Each fourth house, starting with the second, may grow to almost 82 pixels; the others stay
    // below 52.
    const double w = 26 + Noise(seed, k) * 34, h = 22 + Noise(seed, k + 30) * (k % 4 == 1 ? 60 : 30);
    if (ruined) {
      Poly(cr, {x, base, x, base - h * 0.8, x + w * 0.3, base - h * 0.55, x + w * 0.45, base - h * 0.9, x + w * 0.7,
                base - h * 0.4, x + w, base - h * 0.6, x + w, base});
      FillEdged(cr, wall, 1.5);
    } else {
      cairo_rectangle(cr, x, base - h, w, h);
      FillEdged(cr, wall, 1.5);
      Poly(cr, {x - 3, base - h, x + w / 2, base - h - 12 - w * 0.15, x + w + 3, base - h});
      FillEdged(cr, roof, 1.5);
    }
    // Window rows are 14 pixels apart, counted down from the eaves, and a row needs its full pitch
    // within the height. An unruined house 40 high gets rows at r 0 and 14, but not at 28, since
    // 28 + 14 exceeds 40.
    for (int r = 0; r + 14 < h * (ruined ? 0.5 : 1); r += 14)
      for (double c = x + 5; c + 6 < x + w; c += 11) {
        cairo_rectangle(cr, c, base - h + 6 + r, 5, 6);
        SetColour(cr, lit ? Rgb{250, 214, 120} : Shade(wall, 0.45));
        cairo_fill(cr);
      }
    x += w + 2 + Noise(seed, k + 60) * 6;
  }
}

void Smoke(cairo_t* cr, double x, double y, double height, Rgb c, double alpha, int seed) {
  for (int k = 0; k < 14; ++k) {
    // t runs from 0 at the source to 1 at the top, and the puffs drift right, swell and thin as it
    // grows. With height 300 the last puff has drifted 105 pixels, apart from the sway, and keeps
    // 40 percent of the alpha.
    const double t = k / 13.0;
    Circle(cr, x + std::sin(t * 3 + seed) * 14 + t * height * 0.35, y - t * height, 8 + t * 30 + Noise(seed, k) * 8, c,
           alpha * (1 - t * 0.6));
  }
}

void Fire(cairo_t* cr, double x, double y, double w) {
  // The glow is painted first so that the flame stays crisp on top of it. The flame stands on y
  // and its tallest tongue rises 1.1 times w.
  Glow(cr, x, y - w * 0.3, w * 1.6, Rgb{255, 140, 40}, 0.55);
  Poly(cr, {x - w / 2, y, x - w * 0.3, y - w * 0.7, x - w * 0.1, y - w * 0.4, x, y - w * 1.1, x + w * 0.15,
            y - w * 0.45, x + w * 0.35, y - w * 0.8, x + w / 2, y});
  SetColour(cr, Rgb{250, 170, 60});
  cairo_fill(cr);
}

void Flag(cairo_t* cr, double x, double base, double pole, Rgb colour, double wave) {
  cairo_rectangle(cr, x - 1.5, base - pole, 3, pole);
  FillEdged(cr, Rgb{90, 84, 70}, 1.2);
  // The cloth takes its size from the pole: a pole of 100 carries a cloth 42 by 26. The lower edge
  // is traced back with the same bends as the upper one, so the cloth keeps its height while it
  // waves. A negative wave turns the bends over.
  const double top = base - pole + 2, w = pole * 0.42, h = pole * 0.26;
  cairo_move_to(cr, x + 1.5, top);
  cairo_curve_to(cr, x + w * 0.4, top - wave, x + w * 0.7, top + wave, x + w, top + wave * 0.5);
  cairo_line_to(cr, x + w, top + h + wave * 0.5);
  cairo_curve_to(cr, x + w * 0.7, top + h + wave, x + w * 0.4, top + h - wave, x + 1.5, top + h);
  cairo_close_path(cr);
  FillEdged(cr, colour, 1.2);
}

// A unit of the map drawn large as a scene's figure, facing left when mirrored.
void Figure(cairo_t* cr, int weaponType, double x, double y, double w, Rgb body, bool mirror) {
  UnitLook look;
  // The caller gives just the body colour; its light and dark tones are derived from it, while
  // metal, glass and outline are the same for all figures.
  look.body = body;
  look.light = Mix(body, Rgb{236, 232, 214}, 0.3);
  look.dark = Shade(body, 0.6);
  look.edge = Rgb{22, 26, 24};
  look.metal = Rgb{70, 72, 74};
  look.metalLight = Rgb{138, 140, 138};
  look.glass = Rgb{250, 220, 150};
  look.edgePixels = 1.5;
  cairo_save(cr);
  // When mirrored, the origin moves to the right edge before x is flipped, so the figure still
  // fills x to x + w. With x 60 and w 120, local 0 lands on 180 and local 120 on 60. Without the
  // shift it would be drawn left of x.
  cairo_translate(cr, x + (mirror ? w : 0), y);
  cairo_scale(cr, mirror ? -1 : 1, 1);
  PaintUnitLook(cr, IconOfWeaponType(weaponType), w, w * 0.75, look);
  cairo_restore(cr);
}

// Aircraft seen from below, nose up the picture's slant.
void Plane(cairo_t* cr, double x, double y, double s, Rgb c) {
  cairo_save(cr);
  cairo_translate(cr, x, y);
  cairo_scale(cr, s, s);
  // Body, wing and tail are laid out around the origin with the nose at y -10, gathered in one
  // path and filled together. The wing spans 24 units, so a scale of 1.6 makes it about 38 pixels
  // wide.
  Poly(cr, {-1, -10, 1, -10, 1.5, 8, -1.5, 8});
  Poly(cr, {-12, -2, 12, -2, 11, 1.5, -11, 1.5});
  Poly(cr, {-4.5, 6, 4.5, 6, 4, 8.5, -4, 8.5});
  SetColour(cr, c);
  cairo_fill(cr);
  cairo_restore(cr);
}

void Person(cairo_t* cr, double x, double base, double h, Rgb c, bool armUp) {
  // All measures are fractions of h, and base is where the feet stand. The head's top reaches 0.99
  // h, while a raised arm ends slightly above it at 1.02 h.
  Circle(cr, x, base - h * 0.88, h * 0.11, c);
  Poly(cr, {x - h * 0.13, base - h * 0.74, x + h * 0.13, base - h * 0.74, x + h * 0.1, base - h * 0.32, x - h * 0.1,
            base - h * 0.32});
  SetColour(cr, c);
  cairo_fill(cr);
  cairo_set_line_width(cr, h * 0.08);
  // The round cap stays set in the context after this call, so strokes that follow in the same
  // scene have round ends as well.
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_move_to(cr, x - h * 0.06, base - h * 0.34);
  cairo_line_to(cr, x - h * 0.08, base);
  cairo_move_to(cr, x + h * 0.06, base - h * 0.34);
  cairo_line_to(cr, x + h * 0.08, base);
  cairo_move_to(cr, x + h * 0.11, base - h * 0.7);
  if (armUp)
    cairo_line_to(cr, x + h * 0.26, base - h * 1.02);
  else
    cairo_line_to(cr, x + h * 0.16, base - h * 0.38);
  cairo_stroke(cr);
}

// The scenes by what they stand for.
enum class Scene { Triumph, Victory, Defeat, Stalemate, Homecoming, Ruins, Spring, Farewell };

void PaintScene(cairo_t* cr, Scene scene) {
  // Camp 0's colour is used for the flags of our side; camp 1's appears in the stalemate, where
  // both sides fly one.
  const Rgb ours = CountryColour(0), theirs = CountryColour(1);
  switch (scene) {
    case Scene::Triumph: {  // sunrise over the sea: the fleet in line, aircraft overhead, flags on the shore
      Gradient(cr, 0, 400, Rgb{60, 70, 130}, Rgb{250, 190, 110});
      Glow(cr, 560, 392, 260, Rgb{255, 220, 150}, 0.8);
      // The sun's centre is on y 392, where the sea begins. The sea is painted after it and hides
      // the lower half, so the sun must come first to look half risen.
      Circle(cr, 560, 392, 40, Rgb{255, 236, 180});
      Clouds(cr, 3, 9, 60, 260, Rgb{255, 210, 190}, 0.55);
      Sea(cr, 392, Rgb{30, 50, 90}, Rgb{200, 150, 120}, Rgb{255, 220, 170}, 5);
      constexpr int fleet[5] = {41, 38, 39, 38, 41};
      for (int k = 0; k < 5; ++k) Figure(cr, fleet[k], 60 + k * 130, 352 + k * 3, 120, Rgb{96, 102, 114}, true);
      // Nine aircraft in three groups of three: k % 3 is the place in the group and k / 3 the
      // group. For k 4 both are 1, which gives x 150 + 46 + 150 = 346 and y 90 + 20 + 26 = 136.
      for (int k = 0; k < 9; ++k)
        Plane(cr, 150 + (k % 3) * 46 + k / 3 * 150, 90 + (k % 3) * 20 + k / 3 * 26, 1.6, Rgb{40, 40, 60});
      Ridge(cr, 7, 640, 90, Rgb{34, 40, 36});
      for (int k = 0; k < 3; ++k) Flag(cr, 620 + k * 50, 586 - k * 8, 80, ours, 5);
      break;
    }
    case Scene::Victory: {  // a bright day: the flag on the taken hill, tanks and troops on the road below
      Gradient(cr, 0, 420, Rgb{70, 120, 200}, Rgb{190, 214, 236});
      Clouds(cr, 11, 10, 60, 300, Rgb{250, 250, 255}, 0.85);
      Ridge(cr, 2, 400, 70, Rgb{120, 150, 110});
      Town(cr, 4, 440, 760, 392, Rgb{200, 190, 170}, Rgb{160, 80, 60}, false, false);
      Ridge(cr, 5, 520, 110, Rgb{92, 130, 70});
      cairo_move_to(cr, 470, 520);
      // The curve doesn't reach its control points at y 380. Halfway along it is at (520 + 3 * 380
      // + 3 * 380 + 520) / 8 = 415, so the flag's foot at 418 sits just inside the hilltop. Move
      // the flag if the curve changes.
      cairo_curve_to(cr, 540, 380, 680, 380, 780, 520);
      cairo_close_path(cr);
      FillEdged(cr, Rgb{128, 162, 96}, 1.5);
      Flag(cr, 624, 418, 110, ours, 7);
      for (int k = 0; k < 4; ++k) Figure(cr, 18, 300 + k * 110, 520 + k * 14, 100, Rgb{90, 98, 62}, true);
      for (int k = 0; k < 9; ++k) Person(cr, 120 + k * 24, 600 + (k % 2) * 6, 30, Rgb{50, 56, 40}, k % 3 == 0);
      break;
    }
    case Scene::Defeat: {  // dusk: the town burns, a wrecked tank, the enemy's aircraft overhead
      Gradient(cr, 0, 450, Rgb{40, 20, 30}, Rgb{180, 70, 40});
      Clouds(cr, 17, 8, 60, 260, Rgb{60, 30, 34}, 0.7);
      // The smoke comes before the town so that it rises from behind the walls, while the fires
      // come after it and burn in front, on the town's own base line of 452.
      for (int k = 0; k < 5; ++k) Smoke(cr, 120 + k * 150, 440, 300, Rgb{40, 34, 36}, 0.55, k);
      Town(cr, 9, 20, 800, 452, Rgb{70, 50, 46}, Rgb{60, 40, 36}, true, false);
      for (int k = 0; k < 5; ++k) Fire(cr, 100 + k * 150 + Noise(4, k) * 60, 452, 26 + Noise(5, k) * 20);
      Ridge(cr, 13, 560, 50, Rgb{46, 30, 28});
      Figure(cr, 18, 470, 480, 180, Rgb{70, 62, 50}, false);
      Smoke(cr, 570, 520, 180, Rgb{30, 26, 26}, 0.6, 9);
      for (int k = 0; k < 6; ++k) Plane(cr, 560 + (k % 3) * 40, 70 + k / 3 * 40 + (k % 3) * 14, 1.4, Rgb{20, 14, 18});
      Flag(cr, 120, 590, 90, Shade(ours, 0.5), -3);
      break;
    }
    case Scene::Stalemate: {  // overcast: two lines of wire across the mud, each side's flag at its end
      Gradient(cr, 0, 420, Rgb{96, 100, 108}, Rgb{160, 162, 160});
      Clouds(cr, 23, 14, 40, 320, Rgb{120, 122, 128}, 0.7);
      Ridge(cr, 8, 430, 40, Rgb{104, 104, 96});
      // This second gradient lays the mud over the lower part of the ridge, which Ridge fills down
      // to the picture's foot. The hills above y 430 stay visible.
      Gradient(cr, 430, kReportHeight, Rgb{112, 104, 86}, Rgb{70, 62, 50});
      for (int line = 0; line < 2; ++line) {
        const double y = 470 + line * 90;
        cairo_set_line_width(cr, 1.2);
        for (int k = 0; k < 40; ++k) {
          const double x = k * 20.0;
          cairo_move_to(cr, x, y - 16);
          cairo_line_to(cr, x + 3, y);
          SetColour(cr, Rgb{40, 36, 30});
          cairo_stroke(cr);
          // The stroke above has emptied the path. Without it cairo_arc would join the loop to the
          // end of the post with a straight line.
          cairo_arc(cr, x + 10, y - 10, 7, 0, 2 * M_PI);
          SetColour(cr, Rgb{50, 46, 40}, 0.7);
          cairo_stroke(cr);
        }
      }
      Figure(cr, 23, 60, 400, 110, Rgb{100, 98, 80}, false);
      Figure(cr, 23, 630, 400, 110, Rgb{88, 92, 96}, true);
      Flag(cr, 40, 470, 90, ours, 2);
      Flag(cr, 760, 470, 90, theirs, 2);
      // A translucent haze from y 380 to 500, painted after the figures, the flags and the wire,
      // so that it veils them. The nearer line of wire, at y 560, lies below it and stays clear.
      SetColour(cr, Rgb{190, 190, 186}, 0.25);
      cairo_rectangle(cr, 0, 380, kReportWidth, 120);
      cairo_fill(cr);
      break;
    }
    case Scene::Homecoming: {  // sunset at the harbour: the troop ship in, families on the quay
      Gradient(cr, 0, 380, Rgb{40, 50, 100}, Rgb{230, 150, 100});
      Glow(cr, 200, 372, 220, Rgb{255, 200, 130}, 0.7);
      Circle(cr, 200, 372, 34, Rgb{255, 220, 160});
      Clouds(cr, 31, 8, 60, 240, Rgb{240, 170, 150}, 0.5);
      // The hills are painted before the sea, which then covers them from y 372 down and gives
      // them a straight waterline.
      Ridge(cr, 3, 380, 50, Rgb{70, 60, 80});
      Sea(cr, 372, Rgb{20, 30, 60}, Rgb{170, 110, 100}, Rgb{255, 200, 150}, 7);
      Figure(cr, 46, 360, 300, 300, Rgb{90, 94, 100}, true);
      cairo_rectangle(cr, 0, 560, 460, 80);
      FillEdged(cr, Rgb{80, 66, 56}, 1.5);
      // Heights cycle through 34, 40 and 46 pixels, and k 1, 5, 9 and 13 wave. The feet stand at y
      // 566, six pixels below the quay's upper edge.
      for (int k = 0; k < 14; ++k) Person(cr, 30 + k * 30, 566, 34 + (k % 3) * 6, Rgb{30, 26, 34}, k % 4 == 1);
      Flag(cr, 430, 566, 110, ours, 6);
      break;
    }
    case Scene::Ruins: {  // a grey dawn over the burnt town; people come back and a new house rises
      Gradient(cr, 0, 440, Rgb{70, 72, 86}, Rgb{200, 170, 150});
      Glow(cr, 620, 430, 200, Rgb{255, 210, 170}, 0.5);
      Clouds(cr, 41, 9, 60, 280, Rgb{110, 110, 122}, 0.6);
      for (int k = 0; k < 3; ++k) Smoke(cr, 160 + k * 240, 440, 220, Rgb{90, 90, 96}, 0.35, k + 3);
      Town(cr, 12, 10, 800, 452, Rgb{96, 90, 84}, Rgb{80, 70, 60}, true, false);
      // The ground starts at 452, the base line of the ruined town, so it must follow the town and
      // the smoke and precede the new house and the people.
      Gradient(cr, 452, kReportHeight, Rgb{90, 80, 70}, Rgb{50, 44, 40});
      // The frame of a new house.
      cairo_set_line_width(cr, 4);
      SetColour(cr, Rgb{200, 170, 120});
      // The four posts and the roof are collected in one path and stroked once after the loop,
      // with the width and colour set above.
      for (int k = 0; k < 4; ++k) {
        cairo_move_to(cr, 520 + k * 40, 560);
        cairo_line_to(cr, 520 + k * 40, 480);
      }
      cairo_move_to(cr, 510, 480);
      cairo_line_to(cr, 580, 440);
      cairo_line_to(cr, 650, 480);
      cairo_line_to(cr, 510, 480);
      cairo_stroke(cr);
      for (int k = 0; k < 7; ++k) Person(cr, 120 + k * 38, 590 + (k % 2) * 8, 36, Rgb{36, 32, 30}, k == 5);
      break;
    }
    case Scene::Spring: {  // spring: the train runs again over the bridge, fields and the city's flags
      Gradient(cr, 0, 400, Rgb{110, 160, 220}, Rgb{220, 230, 240});
      Clouds(cr, 53, 10, 50, 260, Rgb{255, 255, 255}, 0.8);
      Ridge(cr, 6, 380, 60, Rgb{130, 160, 140});
      Town(cr, 15, 520, 790, 374, Rgb{210, 200, 190}, Rgb{120, 90, 80}, false, false);
      for (int k = 0; k < 4; ++k) Flag(cr, 560 + k * 60, 330, 60, ours, 4);
      Gradient(cr, 390, kReportHeight, Rgb{140, 190, 100}, Rgb{80, 130, 60});
      for (int k = 0; k < 12; ++k) {  // rows of the fields
        cairo_move_to(cr, 0, 420 + k * 20);
        // The rows fan out to the right: they are 20 pixels apart at the left edge and 22 at the
        // right. Row 0 climbs from 420 to 410, row 5 is level at 520 and row 11 falls from 640 to
        // 652.
        cairo_line_to(cr, kReportWidth, 410 + k * 22);
        SetColour(cr, Rgb{90, 140, 60}, 0.6);
        cairo_set_line_width(cr, 2);
        cairo_stroke(cr);
      }
      for (int k = 0; k < 5; ++k) {  // blossom trees
        const double x = 60 + k * 170, y = 560 + (k % 2) * 30;
        cairo_rectangle(cr, x - 3, y - 40, 6, 40);
        FillEdged(cr, Rgb{90, 70, 50}, 1.2);
        Circle(cr, x, y - 56, 28, Rgb{250, 200, 214});
      }
      // The bridge and the train.
      cairo_rectangle(cr, 0, 470, kReportWidth, 8);
      FillEdged(cr, Rgb{120, 110, 100}, 1.5);
      for (int k = 0; k < 9; ++k) {
        // With y pointing down, the angles from pi to 2 pi pass over the top, so this draws the
        // upper half of the circle. Its crown is at 520 - 40 = 480, and the 6-pixel line reaches
        // up to 477, into the deck that ends at 478.
        cairo_arc(cr, 50 + k * 100, 520, 40, M_PI, 2 * M_PI);
        SetColour(cr, Rgb{120, 110, 100});
        cairo_set_line_width(cr, 6);
        cairo_stroke(cr);
      }
      // Cars 58 wide stand 64 apart, with their floor at 468, just above the deck at 470. The
      // first, at the left end, gets the dark colour; the chimney and smoke drawn next belong to
      // it.
      for (int k = 0; k < 5; ++k) {
        cairo_rectangle(cr, 180 + k * 64, 436, 58, 32);
        FillEdged(cr, k == 0 ? Rgb{50, 50, 56} : Rgb{120, 60, 50}, 1.5);
      }
      cairo_rectangle(cr, 170, 418, 16, 20);
      FillEdged(cr, Rgb{50, 50, 56}, 1.5);
      Smoke(cr, 178, 410, 120, Rgb{240, 240, 240}, 0.6, 2);
      break;
    }
    case Scene::Farewell: {  // a grey evening by the sea: the ships go away, one figure watches from the shore
      Gradient(cr, 0, 360, Rgb{50, 54, 70}, Rgb{130, 130, 140});
      Clouds(cr, 61, 14, 40, 300, Rgb{80, 82, 96}, 0.7);
      Sea(cr, 352, Rgb{30, 40, 56}, Rgb{100, 106, 120}, Rgb{170, 176, 190}, 11);
      // The types alternate between 41 and 46, and the widths shrink from 60 through 52 and 44 to
      // 36, so the row seems to sail away to the right.
      for (int k = 0; k < 4; ++k)
        Figure(cr, 41 + k % 2 * 5, 430 + k * 80, 330 + k * 2, 60 - k * 8, Rgb{70, 74, 84}, false);
      cairo_set_line_width(cr, 1);
      // The rain falls behind the shore: the ridge, the figure and the flag are painted after it
      // and are not crossed by the streaks.
      for (int k = 0; k < 120; ++k) {  // rain
        const double x = Noise(7, k) * 820, y = Noise(8, k) * 640;
        cairo_move_to(cr, x, y);
        cairo_line_to(cr, x - 6, y + 22);
        SetColour(cr, Rgb{180, 186, 200}, 0.35);
        cairo_stroke(cr);
      }
      Ridge(cr, 19, 600, 60, Rgb{36, 36, 40});
      Person(cr, 140, 560, 60, Rgb{16, 16, 20}, false);
      Flag(cr, 90, 566, 90, Shade(ours, 0.6), -2);
      break;
    }
  }
}

Scene SceneOfResult(int result) {
  constexpr Scene scenes[4] = {Scene::Triumph, Scene::Victory, Scene::Defeat, Scene::Stalemate};
  return scenes[result & 3];
}

// The result's scene behind the report's pages, dimmed so that what the program writes reads over it.
void TintedGround(cairo_t* cr, int result, double dim) {
  // The dark colour's alpha is the dimming: 0 would leave the scene as painted and 1 would hide
  // it. The gold frame comes after the dimming and so keeps its full brightness.
  PaintScene(cr, SceneOfResult(result));
  SetColour(cr, Rgb{10, 12, 20}, dim);
  cairo_paint(cr);
  Frame(cr, 2, 2, kReportWidth - 4, kReportHeight - 4, kGold, 2);
}

}  // namespace

Image MakeComparisonTable() {
  Canvas canvas(kComparisonWidth, kComparisonHeight);
  cairo_t* cr = canvas.cr();
  Steel(cr, kComparisonWidth, kComparisonHeight, 117);
  for (int half = 0; half < 2; ++half) {
    const double top = 216.0 * half;
    // The label column: the program writes the labels in black on the light face.
    Bevel(cr, 2, top + 2, 104, 212, Shade(kText, 0.8), false);
    for (int camp = 0; camp < 4; ++camp) {
      const double left = 107 + 124 * camp;
      Well(cr, left, top + 2, 122, 212);
      // The upper half holds camps 0 to 3 and the lower one camps 4 to 7; half 1 with column 2 is
      // camp 6. The strip marks the column with the camp's colour inside the well, so it has to
      // follow the well.
      SetColour(cr, CountryColour(4 * half + camp), 0.8);
      cairo_rectangle(cr, left + 2, top + 4, 118, 14);
      cairo_fill(cr);
    }
  }
  return canvas.ToImage(kMagenta);
}

Image MakeGraphBackground(int result) {
  Canvas canvas(kReportWidth, kReportHeight);
  cairo_t* cr = canvas.cr();
  // This page is dimmed more than the evaluation page, 0.5 against 0.25, because there the text
  // blocks bring their own dark backing.
  TintedGround(cr, result, 0.5);
  SetColour(cr, kFaceDark);
  cairo_rectangle(cr, 101, 46, 600, 500);
  cairo_fill(cr);
  Label(cr, ResultName(result), 24, 584, 240, 40, 28, kGold);
  return canvas.ToImage(kMagenta);
}

Image MakeEvaluationBackground(int result) {
  Canvas canvas(kReportWidth, kReportHeight);
  cairo_t* cr = canvas.cr();
  TintedGround(cr, result, 0.25);
  struct Block {
    const char* title;
    const char* rows[3];
  };
  const Block blocks[5] = {{"ターン", {"制限ターン", "経過ターン", "残りターン"}},
                           {"資金", {"初期資金", "消費資金", "残り資金"}},
                           {"燃料", {"初期燃料", "消費燃料", "残り燃料"}},
                           {"部隊", {"初期機数", "損失機数", "現在機数"}},
                           {"建物", {"建物数", "非保有数", "保有数"}}};
  for (int b = 0; b < 5; ++b) {
    const double top = 96 + 108 * b;
    cairo_rectangle(cr, 24, top, 312, 104);
    SetColour(cr, Rgb{14, 18, 30}, 0.78);
    cairo_fill(cr);
    Frame(cr, 24, top, 312, 104, Shade(kGold, 0.8), 1);
    Label(cr, blocks[b].title, 28, top + 2, 120, 22, 16, kGold);
    for (int row = 0; row < 3; ++row) {
      Label(cr, blocks[b].rows[row], 36, top + 26 + 24 * row, 120, 20, 14, kText);
      // The label box, 20 high from top + 26, and the well, 24 high from top + 24, share the same
      // middle line. The third well ends at top + 96, inside the block's 104 pixels; a fourth row
      // would not fit.
      Well(cr, 158, top + 24 + 24 * row, 96, 24);
    }
  }
  Label(cr, ResultName(result), 24, 24, 240, 48, 32, kGold);
  return canvas.ToImage(kMagenta);
}

Image MakeEvaluationHeading() {
  Canvas canvas(320, 72);
  cairo_t* cr = canvas.cr();
  Label(cr, "総合評価", 0, 8, 320, 56, 40, kGold);
  return canvas.ToImage(kMagenta);
}

Image MakeEmblems() {
  Canvas canvas(320, 240 * 6);
  cairo_t* cr = canvas.cr();
  for (int grade = 0; grade < 6; ++grade) {
    const double top = 240.0 * grade;
    SetColour(cr, Shade(kGradeColours[grade], 0.5));
    cairo_arc(cr, 160, top + 120, 110, 0, 6.2832);
    cairo_fill(cr);
    SetColour(cr, kGradeColours[grade]);
    cairo_set_line_width(cr, 8);
    // The ring's line covers radii 100 to 108, so a thin edge of the darker disc, radius 110,
    // remains outside it. The end angle is a hair more than 2 pi, so the circle closes without a
    // gap.
    cairo_arc(cr, 160, top + 120, 104, 0, 6.2832);
    cairo_stroke(cr);
    Label(cr, kGradeLetters[grade], 60, top + 40, 200, 160, 150, kGradeColours[grade]);
  }
  return canvas.ToImage(kMagenta);
}

Image MakeGradeMarks() {
  Canvas canvas(64, 64 * 6);
  cairo_t* cr = canvas.cr();
  for (int grade = 0; grade < 6; ++grade) {
    const double top = 64.0 * grade;
    SetColour(cr, Shade(kGradeColours[grade], 0.45));
    // A disc of radius 28 in a 64-pixel row leaves 4 pixels free on each side, the same margin as
    // the letter's box.
    cairo_arc(cr, 32, top + 32, 28, 0, 6.2832);
    cairo_fill(cr);
    Label(cr, kGradeLetters[grade], 4, top + 4, 56, 56, 44, kGradeColours[grade]);
  }
  return canvas.ToImage(kMagenta);
}

namespace {

// An ending with fewer than 11 lines leaves null pointers at the end of the array, so loops over
// the lines must stop at EndingBandCount rather than at the array's size.
struct EndingText {
  Rgb sky;
  const char* lines[11];
};
// Our own closing words of each ending, one line per band.
const EndingText kEndings[4] = {
    {{60, 90, 150},
     {"長い戦いは終わった。", "島々に再び静けさが戻る。", "兵士たちは故郷へ向かう船に乗った。",
      "港では家族が待っている。", "失われたものは多い。", "だが守り抜いたものもある。", "この勝利を忘れない。",
      "そして二度と繰り返さない。", "ハルヴォラン　完"}},
    {{70, 50, 50},
     {"前線は崩れ、部隊は退いた。", "補給は途絶え、港は沈黙した。", "それでも兵士たちは生き延びた。",
      "敗れた者にも明日は来る。", "焼けた町に人々が戻り始める。", "瓦礫の中から新しい家が建つ。",
      "この敗北を胸に刻む。", "いつか再び立ち上がるために。", "戦いの記録はここで閉じる。", "ハルヴォラン　完"}},
    {{90, 120, 70},
     {"大陸に平和が訪れた。", "連合の旗が街に翻る。", "長い冬を越えて春が来た。", "鉄道は再び動き出した。",
      "畑には新しい芽が出ている。", "戦った者たちの名は残る。", "だが語られない名もある。", "そのすべてに感謝を。",
      "次の世代に平和を。", "戦いの記録はここで閉じる。", "ハルヴォラン　完"}},
    {{60, 60, 80},
     {"連合は力尽きた。", "戦線は海の向こうへ遠ざかる。", "残された者は静かに待つ。", "約束の日は来なかった。",
      "それでも人々は生きていく。", "歌は禁じられても消えない。", "記憶は受け継がれる。",
      "いつか真実が語られる日まで。", "戦いの記録はここで閉じる。", "ハルヴォラン　完"}},
};

}  // namespace

// The counts must match the lines given in kEndings, in the same order. One too few would drop the
// closing line, and one too many would hand Label a null pointer, except for kind 2, which fills
// the array.
int EndingBandCount(int kind) {
  constexpr int counts[4] = {9, 10, 11, 10};
  return counts[kind & 3];
}

Image MakeEndingPicture(int kind) {
  // Same order as kEndings, so that picture and words belong together: kind 0 pairs the homecoming
  // with the text about the ship home.
  constexpr Scene scenes[4] = {Scene::Homecoming, Scene::Ruins, Scene::Spring, Scene::Farewell};
  Canvas canvas(kReportWidth, kReportHeight);
  cairo_t* cr = canvas.cr();
  PaintScene(cr, scenes[kind & 3]);
  // A soft shade down the middle, where the lines of text come.
  cairo_pattern_t* shade = cairo_pattern_create_linear(120, 0, 680, 0);
  // The stops lie on x 120 to 680, so the shade is at full strength from 120 + 0.3 * 560 = 288 to
  // 512. Beyond the ends Cairo repeats the end colour, which has alpha 0, so the sides of the
  // picture stay unchanged.
  cairo_pattern_add_color_stop_rgba(shade, 0, 0.02, 0.02, 0.06, 0);
  cairo_pattern_add_color_stop_rgba(shade, 0.3, 0.02, 0.02, 0.06, 0.35);
  cairo_pattern_add_color_stop_rgba(shade, 0.7, 0.02, 0.02, 0.06, 0.35);
  cairo_pattern_add_color_stop_rgba(shade, 1, 0.02, 0.02, 0.06, 0);
  cairo_rectangle(cr, 0, 0, kReportWidth, kReportHeight);
  cairo_set_source(cr, shade);
  cairo_fill(cr);
  cairo_pattern_destroy(shade);
  return canvas.ToImage(kMagenta);
}

Image MakeEndingBands(int kind) {
  const EndingText& ending = kEndings[kind & 3];
  const int bands = EndingBandCount(kind);
  Canvas canvas(kReportWidth, kEndingBandHeight * bands);
  cairo_t* cr = canvas.cr();
  // Each line over a dark shadow, so that it reads over the bright parts of the picture too.
  for (int band = 0; band < bands; ++band) {
    // The shadow is drawn twice, offset by 2 and then by 1 pixel, and the light text goes on top
    // last. The band's ground is left unpainted, so it takes the key colour and the scene can show
    // through.
    for (const double d : {2.0, 1.0})
      Label(cr, ending.lines[band], d, kEndingBandHeight * band + d, kReportWidth, kEndingBandHeight, 24,
            Rgb{12, 12, 20}, false);
    Label(cr, ending.lines[band], 0, kEndingBandHeight * band, kReportWidth, kEndingBandHeight, 24, kText, false);
  }
  return canvas.ToImage(kMagenta);
}

Image MakeStaffRoll() {
  Canvas canvas(400, 2000);
  cairo_t* cr = canvas.cr();
  struct Line {
    const char* text;
    double px;
    bool role;
  };
  const Line lines[] = {{"ハルヴォラン", 36, false},
                        {"Halvoran", 20, false},
                        {"企画", 16, true},
                        {"ハルヴォラン開発チーム", 22, false},
                        {"ゲームデザイン", 16, true},
                        {"ハルヴォラン開発チーム", 22, false},
                        {"プログラム", 16, true},
                        {"ハルヴォラン開発チーム", 22, false},
                        {"思考ルーチン", 16, true},
                        {"ハルヴォラン開発チーム", 22, false},
                        {"グラフィック", 16, true},
                        {"絵画生成ツール", 22, false},
                        {"音楽・効果音", 16, true},
                        {"音源生成ツール", 22, false},
                        {"マップ・シナリオ", 16, true},
                        {"ハルヴォラン開発チーム", 22, false},
                        {"テスト", 16, true},
                        {"自動テスト一式", 22, false},
                        {"スペシャルサンクス", 16, true},
                        {"遊んでくださったすべての方へ", 22, false}};
  // The roll enters at the screen's foot at once and fills the picture's height, so no long dark wait comes
  // before its first line or after its last.
  double y = 80;
  for (const Line& line : lines) {
    // A role heading gets 116 pixels of space above it. A heading with its name takes 116 + 34 +
    // 40 = 190 pixels, and with nine pairs the last name starts at y 1842. A tenth pair would
    // start its name at 2032, beyond the canvas height of 2000.
    if (line.role) y += 116;
    Label(cr, line.text, 0, y, 400, line.px + 12, line.px, line.role ? kGold : kText, !line.role);
    y += line.px + 18;
  }
  return canvas.ToImage(kMagenta);
}

Image MakeClosingPicture() {
  Canvas canvas(400, 208);
  cairo_t* cr = canvas.cr();
  const char* bands[4] = {"ハルヴォラン", "", "ご協力ありがとうございました", "THE END"};
  for (int band = 0; band < 4; ++band) {
    // The bands have the pitch used by MakeEndingBands, while the canvas height of 208 is fixed;
    // if kEndingBandHeight grows, that height must grow to hold four bands.
    Label(cr, bands[band], 0, kEndingBandHeight * band, 400, kEndingBandHeight, band == 0 ? 32 : 20, kGold);
  }
  return canvas.ToImage(kMagenta);
}

Image MakeTroopRollTitle() {
  Canvas canvas(480, 56);
  cairo_t* cr = canvas.cr();
  // The black ground makes this title opaque, unlike the evaluation heading, whose unpainted
  // ground becomes the key colour.
  SetColour(cr, kBlack);
  cairo_paint(cr);
  Label(cr, "キャンペーン部隊一覧", 0, 0, 480, 56, 32, kGold);
  return canvas.ToImage(kMagenta);
}

Image MakeTroopRollHeaders() {
  Canvas canvas(150, 43 * 6);
  cairo_t* cr = canvas.cr();
  SetColour(cr, kBlack);
  cairo_paint(cr);
  const char* layers[6] = {"地下部隊", "海中部隊", "水上部隊", "地上部隊", "航空部隊", "高空部隊"};
  for (int layer = 0; layer < 6; ++layer) {
    // In a row of 43 pixels the label takes 2 to 38 and the gold rule 40 to 42, which leaves one
    // black pixel before the next row.
    Label(cr, layers[layer], 0, 43 * layer + 2, 150, 36, 22, kGold);
    SetColour(cr, kGold);
    cairo_rectangle(cr, 4, 43 * layer + 40, 142, 2);
    cairo_fill(cr);
  }
  return canvas.ToImage(kMagenta);
}

namespace {

// An image as a Cairo surface, the key colour transparent.
cairo_surface_t* SurfaceOf(const Image& image, bool keyed) {
  // The caller owns the returned surface and has to destroy it.
  cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, image.width, image.height);
  auto* data = reinterpret_cast<uint32_t*>(cairo_image_surface_get_data(s));
  // Cairo gives the stride in bytes, and a row may be longer than the width needs. Divided by 4 it
  // counts pixels, which is what the index below uses.
  const int stride = cairo_image_surface_get_stride(s) / 4;
  for (int y = 0; y < image.height; ++y)
    for (int x = 0; x < image.width; ++x) {
      const Rgb p = image.at(x, y);
      // Pixels are written as whole 32-bit words with alpha on top: (18, 52, 86) becomes
      // 0xFF123456. ARGB32 holds premultiplied colours, so a transparent pixel must be 0
      // throughout, while opaque ones need no scaling.
      data[y * stride + x] = keyed && p == kMagenta ? 0 : 0xFF000000u | uint32_t(p.r) << 16 | uint32_t(p.g) << 8 | p.b;
    }
  // Cairo must be told that the pixels were changed directly, or it may go on using what it had
  // cached.
  cairo_surface_mark_dirty(s);
  return s;
}

void WritePng(cairo_surface_t* surface, const std::string& path) {
  // Any status other than success becomes an exception, so a failed write ends the run of
  // pictures. The folder must already exist, as nothing here creates it.
  if (cairo_surface_write_to_png(surface, path.c_str()) != CAIRO_STATUS_SUCCESS)
    throw std::runtime_error(path + ": cannot write");
}

}  // namespace

void WriteEndingPictures(const std::string& folder) {
  // Indexed by the same kind as the scenes and texts, so kind 2, the spring scene, is saved as
  // staffaw.png.
  constexpr const char* endings[4] = {"staffjw", "staffjl", "staffaw", "staffal"};
  for (int kind = 0; kind < 4; ++kind) {
    // The ending as the report shows it once every band of text is in: the bands from y 52 over the picture.
    cairo_surface_t* picture = SurfaceOf(MakeEndingPicture(kind), false);
    // The bands are keyed, so their magenta ground lets the picture show; the picture itself is
    // converted without a key and stays opaque as the base.
    cairo_surface_t* bands = SurfaceOf(MakeEndingBands(kind), true);
    cairo_t* cr = cairo_create(picture);
    cairo_set_source_surface(cr, bands, 0, 52);
    cairo_paint(cr);
    cairo_destroy(cr);
    WritePng(picture, folder + "/" + endings[kind] + ".png");
    cairo_surface_destroy(bands);
    cairo_surface_destroy(picture);
  }
  constexpr const char* results[4] = {"great-victory", "victory", "defeat", "draw"};
  for (int result = 0; result < 4; ++result)
    for (int page = 1; page <= 2; ++page) {
      // Page 1 is the graph and page 2 the evaluation. Result 2 with page 1 is saved as
      // end2_bg1-defeat.png.
      cairo_surface_t* ground =
          SurfaceOf(page == 1 ? MakeGraphBackground(result) : MakeEvaluationBackground(result), false);
      WritePng(ground, folder + "/end" + std::to_string(result) + "_bg" + std::to_string(page) + "-" + results[result] +
                           ".png");
      cairo_surface_destroy(ground);
    }
}

}  // namespace artgen
