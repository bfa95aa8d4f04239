// Battle backgrounds: a sky, the far land or sea at the horizon and the near ground on which the figures stand,
// in the colours of the map's terrain tiles, with the terrain's trees, hills, towns and works.
#include "tools/artgen/battle_scenery.h"

#include <algorithm>
#include <cmath>

#include "tools/artgen/colour.h"
#include "tools/artgen/shapes.h"

namespace artgen {
namespace {

// Paints a battle background from its file number and builds the dithered wipe masks. Background
// turns the number into a Look through LookOfFile and LookOfTerrain, and the look's view selects
// the painter for land, sea, sky or underwater. Painters work from back to front on one cairo
// canvas, so later shapes hide the feet of earlier ones and the order of the calls matters. One
// Noise seeded from the file number is handed through the painter, while ridges, skylines,
// mountains and wave lines seed their own. ToFiveBits reduces the finished image last.
constexpr double W = kBackgroundWidth, H = kBackgroundHeight;

// The 4 × 4 ordered-dither thresholds 0-15.
constexpr int kBayer[4][4] = {{0, 8, 2, 10}, {12, 4, 14, 6}, {3, 11, 1, 9}, {15, 7, 13, 5}};

// Picks the base ground colour through SoilColour. Snow and Ice also switch PaintLand to its cold
// sky, and Sand, Beach, Snow and Ice get ripples in place of grass tufts.
enum class Soil { Grass, Scrub, Sand, Beach, Waste, Snow, Swamp, Ice, Town };
// Tree draws Forest and Snowy with the same shape, and Broad and Jungle likewise; white caps come
// from the soil being snowy, not from the kind.
enum class Trees { None, Bushes, Broad, Forest, Jungle, Palms, Snowy };
// Lakes start right at the horizon and rivers lower down. The two frozen kinds keep the shapes of
// Lake and River and change only the colours.
enum class Water { None, River, DeepRiver, Lake, FrozenRiver, FrozenLake };
// PaintLand looks at this twice: once for skylines behind the ground and once for structures in
// the middle ground. Factory appears in both passes, and the two bridges are drawn with the water
// instead.
enum class Works {
  None,
  Capital,
  BigCity,
  MidCity,
  SmallCity,
  AirBase,
  Airport,
  ArmyBase,
  Factory,
  NavalBase,
  Port,
  Radar,
  Fortress,
  Bridge,
  IronBridge,
  Trench,
  Town,
  Road
};
enum class View { Land, Sea, Sky, HighSky, Underwater };

// Everything a painter needs to know about a picture. The defaults describe open grassland, so the
// lookups set only what differs from that. Hills and mountains are sizes, where 0 means none and 1
// is the largest value used here.
struct Look {
  View view = View::Land;
  Soil soil = Soil::Grass;
  Trees trees = Trees::None;
  double hills = 0, mountains = 0;
  bool dunes = false;
  Water water = Water::None;
  Works works = Works::None;
  bool rails = false;
  int sea = 0;  // for sea views: 0 river or lake, 1 shallow, 2 open sea, 3 naval base, 4 port
};

// The look of a terrain id 1-48.
Look LookOfTerrain(int terrain) {
  // Terrain 1 has no case of its own: it takes the default branch, as an id outside the table
  // does, and keeps the plain grass of a fresh Look.
  Look l;
  switch (terrain) {
    case 2:
      l.soil = Soil::Scrub, l.trees = Trees::Bushes;
      break;
    case 3:
      l.trees = Trees::Broad;
      break;
    case 4:
      l.trees = Trees::Forest;
      break;
    case 5:
      l.trees = Trees::Jungle;
      break;
    case 6:
      l.soil = Soil::Sand, l.dunes = true;
      break;
    case 7:
      l.soil = Soil::Beach, l.trees = Trees::Palms;
      break;
    case 8:
      l.soil = Soil::Waste, l.hills = 0.3;
      break;
    case 9:
      l.hills = 1;
      break;
    case 10:
      l.soil = Soil::Sand, l.dunes = true, l.hills = 0.6;
      break;
    case 11:
      l.mountains = 0.7, l.soil = Soil::Waste;
      break;
    case 12:
      l.mountains = 1, l.soil = Soil::Waste;
      break;
    case 13:
      l.soil = Soil::Swamp, l.trees = Trees::Bushes;
      break;
    case 14:
      l.water = Water::River;
      break;
    case 15:
      l.water = Water::DeepRiver;
      break;
    case 16:
      l.water = Water::Lake;
      break;
    case 17:
      l.soil = Soil::Snow;
      break;
    case 18:
      l.soil = Soil::Snow, l.trees = Trees::Bushes;
      break;
    case 19:
      l.soil = Soil::Snow, l.trees = Trees::Snowy;
      break;
    case 20:
      l.soil = Soil::Snow, l.trees = Trees::Forest;
      break;
    case 21:
      l.soil = Soil::Snow, l.hills = 0.3;
      break;
    case 22:
      l.soil = Soil::Snow, l.hills = 1;
      break;
    case 23:
      l.soil = Soil::Snow, l.mountains = 0.7;
      break;
    case 24:
      l.soil = Soil::Snow, l.mountains = 1;
      break;
    case 25:
      l.soil = Soil::Ice, l.trees = Trees::Bushes;
      break;
    case 26:
      l.soil = Soil::Snow, l.water = Water::FrozenRiver;
      break;
    case 27:
      l.soil = Soil::Snow, l.water = Water::FrozenLake;
      break;
    case 28:
      l.soil = Soil::Beach, l.water = Water::Lake;
      break;
    case 29:
    case 30:
      // Terrain 29 gives sea 1 and terrain 30 gives sea 2; the values 0, 3 and 4 are reached only
      // through files 51-55.
      l.view = View::Sea, l.sea = terrain == 29 ? 1 : 2;
      break;
    case 31:
      l.soil = Soil::Town, l.works = Works::Capital;
      break;
    case 32:
      l.soil = Soil::Town, l.works = Works::BigCity;
      break;
    case 33:
      l.soil = Soil::Town, l.works = Works::MidCity;
      break;
    case 34:
      l.works = Works::SmallCity;
      break;
    case 35:
      l.works = Works::AirBase;
      break;
    case 36:
      l.works = Works::Airport;
      break;
    case 37:
      l.works = Works::ArmyBase;
      break;
    case 38:
      l.soil = Soil::Town, l.works = Works::Factory;
      break;
    case 39:
      l.works = Works::NavalBase, l.water = Water::Lake;
      break;
    case 40:
      l.works = Works::Port, l.water = Water::Lake;
      break;
    case 41:
      l.works = Works::Radar, l.hills = 0.4;
      break;
    case 42:
      l.works = Works::Fortress, l.soil = Soil::Waste, l.hills = 0.5;
      break;
    case 43:
      // The water is required here: PaintLand draws a bridge inside its water block, taking the
      // deck height from the bank, so a bridge without water would not appear.
      l.works = Works::Bridge, l.water = Water::River;
      break;
    case 44:
      l.works = Works::IronBridge, l.water = Water::River;
      break;
    case 45:
      l.works = Works::Trench, l.soil = Soil::Waste;
      break;
    case 46:
      l.soil = Soil::Town, l.works = Works::Town;
      break;
    case 47:
      l.works = Works::Road;
      break;
    case 48:
      l.rails = true;
      break;
    default:
      break;
  }
  return l;
}

// The look of a background file.
Look LookOfFile(int file) {
  // Files 1-55 hold terrains 1-48 in the order of the background table; the water, sky and rail views follow.
  static const int kTerrainOfFile[56] = {0,  1,  2,  3,  4,  5,  8,  6,  7,  9,  10, 11, 12, 13, 14, 15, 16, 28, 29,
                                         30, 17, 18, 19, 20, 21, 22, 23, 24, 25, 26, 27, 45, 46, 47, 48, 31, 32, 33,
                                         34, 35, 36, 37, 38, 39, 40, 41, 43, 42, 1,  2,  44, 0,  0,  0,  0,  0};
  Look l;
  // The file order differs from the terrain order, for example file 17 shows terrain 28, a beach
  // with a lake. The table's entries for 51-55 are not read, because this test stops at 50.
  if (file >= 1 && file <= 50) return LookOfTerrain(kTerrainOfFile[file]);
  if (file >= 51 && file <= 55) {
    static const int kSea[5] = {0, 1, 2, 3, 4};
    l.view = View::Sea, l.sea = kSea[file - 51];
    return l;
  }
  // A number that matches none of these tests keeps the default look and is painted as plain
  // grassland.
  if (file == 61) l.view = View::Sky;
  if (file == 62) l.view = View::HighSky;
  if (file == 71) l.view = View::Underwater;
  if (file >= 81 && file <= 95) {
    // The rail views: plain rails, then the rail variants of terrains 31-42, a spare plain and the iron bridge.
    static const int kRailTerrain[15] = {1, 31, 32, 33, 34, 35, 36, 37, 38, 39, 40, 41, 42, 1, 44};
    // File 83 takes entry 2, terrain 32, and so shows the big city with rails. The rails flag must
    // be set after this assignment, which replaces the whole look.
    l = LookOfTerrain(kRailTerrain[file - 81]);
    l.rails = true;
  }
  return l;
}

Rgb SoilColour(Soil s) {
  switch (s) {
    case Soil::Grass:
      return {104, 140, 70};
    case Soil::Scrub:
      return {122, 136, 74};
    case Soil::Sand:
      return {214, 190, 130};
    case Soil::Beach:
      return {222, 204, 152};
    case Soil::Waste:
      return {146, 126, 92};
    case Soil::Snow:
      return {228, 234, 240};
    case Soil::Swamp:
      return {92, 110, 70};
    case Soil::Ice:
      return {206, 222, 232};
    case Soil::Town:
      return {136, 132, 118};
  }
  // Reached only by a value outside the enum; it repeats the grass colour.
  return {104, 140, 70};
}

// Haze is mixed into soil and water colours toward the horizon so that far ground looks pale, and
// it is also the undercoat of the whole canvas.
const Rgb kSkyTop{78, 128, 196}, kSkyLow{196, 216, 232}, kHaze{186, 200, 210};

void Gradient(cairo_t* cr, double y0, double y1, Rgb top, Rgb bottom) {
  VerticalGradient(cr, W, y0, y1, y1, top, bottom);
}

// Each cloud is seven overlapping discs in a row centred on x, with the sine lifting the left ones
// and lowering the right ones, then a greyer disc below the middle as its shaded underside. y0 and
// y1 bound the cloud centres only, so discs can reach past them.
void Clouds(cairo_t* cr, Noise& noise, int count, double y0, double y1, double alpha) {
  for (int i = 0; i < count; ++i) {
    const double x = noise.Range(-40, W + 40), y = noise.Range(y0, y1), size = noise.Range(30, 80);
    for (int k = 0; k < 7; ++k)
      Circle(cr, x + (k - 3) * size * 0.45, y - std::sin(k * 0.9) * size * 0.2, size * noise.Range(0.35, 0.6),
             Rgb{250, 250, 252}, alpha);
    Circle(cr, x, y + size * 0.18, size * 0.5, Rgb{226, 232, 240}, alpha * 0.6);
  }
}

// A ridge line across the picture: height above the base at each x from a few summed waves.
void Ridge(cairo_t* cr, double base, double height, double roughness, unsigned seed, Rgb colour) {
  // A private generator keeps the line the same for a given seed and leaves the caller's sequence
  // of random values untouched.
  Noise noise(seed);
  double phase[4], freq[4];
  // Wave k runs at about k + 1 cycles across the picture, varied by up to 40 percent. Roughness
  // later multiplies this frequency, so it makes the line busier but not higher.
  for (int k = 0; k < 4; ++k) phase[k] = noise.Range(0, 6.3), freq[k] = noise.Range(0.6, 1.4) * (k + 1);
  cairo_move_to(cr, 0, H);
  for (double x = 0; x <= W; x += 8) {
    double y = 0;
    for (int k = 0; k < 4; ++k) y += std::sin(x / W * 2 * M_PI * freq[k] * (1 + roughness) + phase[k]) / (k + 1);
    // The four amplitudes 1, 1/2, 1/3 and 1/4 add up to at most 2.08, so the line stays between
    // about -0.08 and 1.18 times the height above the base. The shape is closed along the bottom
    // edge and therefore covers everything already painted below the line.
    cairo_line_to(cr, x, base - height * (0.55 + 0.3 * y));
  }
  cairo_line_to(cr, W, H);
  cairo_close_path(cr);
  SetColour(cr, colour);
  cairo_fill(cr);
}

void Mountains(cairo_t* cr, double horizon, double size, bool snow, unsigned seed) {
  Noise noise(seed);
  for (int layer = 0; layer < 2; ++layer) {
    const Rgb rock = layer ? Rgb{112, 110, 112} : Rgb{140, 150, 170};
    double x = noise.Range(-100, 0);
    while (x < W + 100) {
      const double w = noise.Range(160, 320) * (0.8 + size * 0.4), h = noise.Range(90, 170) * size * (layer ? 0.8 : 1);
      const double peak = horizon - h - (layer ? 0 : 30);
      cairo_move_to(cr, x - w / 2, horizon + 10);
      cairo_line_to(cr, x - w * 0.12, peak + h * 0.12);
      cairo_line_to(cr, x, peak);
      cairo_line_to(cr, x + w * 0.15, peak + h * 0.18);
      cairo_line_to(cr, x + w / 2, horizon + 10);
      cairo_close_path(cr);
      SetColour(cr, snow && layer ? Rgb{150, 154, 164} : rock);
      cairo_fill(cr);
      // Peaks of full size are capped even without snow on the ground: terrain 12 with size 1 gets
      // white tops, terrain 11 with 0.7 does not.
      if (snow || size > 0.9) {
        cairo_move_to(cr, x - w * 0.12 * 0.6, peak + h * 0.3);
        cairo_line_to(cr, x, peak);
        cairo_line_to(cr, x + w * 0.15 * 0.6, peak + h * 0.3);
        cairo_line_to(cr, x + w * 0.02, peak + h * 0.22);
        cairo_close_path(cr);
        SetColour(cr, Rgb{244, 246, 250});
        cairo_fill(cr);
      }
      // The step is always shorter than the mountain's width, so neighbours overlap and leave no
      // gap at the foot.
      x += w * noise.Range(0.45, 0.8);
    }
  }
}

// Draws one tree with its foot at (x, y), scaled by s. A conifer reaches 1.3 times s above the
// foot, so s = 70 gives 91 pixels.
void Tree(cairo_t* cr, Trees kind, double x, double y, double s, Noise& noise, bool snow) {
  const Rgb trunk{92, 70, 48};
  // Only the branch without snow draws a random value, so the snow flag also changes the positions
  // of the trees that follow. Conifers use a fixed green below, yet still consume this draw.
  const Rgb leaf = snow ? Rgb{70, 96, 76} : Mix(Rgb{58, 104, 50}, Rgb{88, 128, 56}, noise.Unit());
  switch (kind) {
    case Trees::Bushes:
      Circle(cr, x, y - s * 0.25, s * 0.35, Shade(leaf, 1.05));
      Circle(cr, x + s * 0.3, y - s * 0.2, s * 0.28, leaf);
      if (snow) Circle(cr, x, y - s * 0.45, s * 0.2, Rgb{240, 244, 248});
      break;
    case Trees::Broad:
    case Trees::Jungle:
      cairo_rectangle(cr, x - s * 0.06, y - s * 0.6, s * 0.12, s * 0.6);
      SetColour(cr, trunk);
      cairo_fill(cr);
      Circle(cr, x, y - s * 0.85, s * 0.42, leaf);
      Circle(cr, x - s * 0.22, y - s * 0.7, s * 0.3, Shade(leaf, 0.85));
      Circle(cr, x + s * 0.15, y - s * 1.05, s * 0.25, Mix(leaf, Rgb{160, 190, 90}, 0.3));
      break;
    case Trees::Forest:
    case Trees::Snowy:
      cairo_rectangle(cr, x - s * 0.05, y - s * 0.25, s * 0.1, s * 0.25);
      SetColour(cr, trunk);
      cairo_fill(cr);
      for (int k = 0; k < 3; ++k) {
        // The three tiers go from the bottom up, each narrower: half-widths 0.42, 0.32 and 0.22 of
        // s at 0.2, 0.5 and 0.8 of s above the foot. Each tier is 0.5 of s tall, so it overlaps
        // the one below.
        const double ty = y - s * (0.2 + k * 0.3), tw = s * (0.42 - k * 0.1);
        cairo_move_to(cr, x - tw, ty);
        cairo_line_to(cr, x, ty - s * 0.5);
        cairo_line_to(cr, x + tw, ty);
        cairo_close_path(cr);
        SetColour(cr, Shade(Rgb{46, 88, 58}, 0.9 + 0.1 * k));
        cairo_fill(cr);
        if (snow) {
          cairo_move_to(cr, x - tw * 0.5, ty - s * 0.22);
          cairo_line_to(cr, x, ty - s * 0.5);
          cairo_line_to(cr, x + tw * 0.5, ty - s * 0.22);
          cairo_close_path(cr);
          SetColour(cr, Rgb{240, 244, 248});
          cairo_fill(cr);
        }
      }
      break;
    case Trees::Palms:
      cairo_move_to(cr, x, y);
      cairo_curve_to(cr, x + s * 0.1, y - s * 0.5, x + s * 0.2, y - s * 0.8, x + s * 0.1, y - s * 1.1);
      SetColour(cr, trunk);
      cairo_set_line_width(cr, s * 0.08);
      cairo_stroke(cr);
      for (int k = 0; k < 5; ++k) {
        // The angles run from -180 to 0 degrees in steps of 45, so the cosine spreads the five
        // fronds from far left through the middle to far right, all starting at the trunk's top.
        const double a = -M_PI + k * M_PI / 4;
        cairo_move_to(cr, x + s * 0.1, y - s * 1.1);
        cairo_curve_to(cr, x + s * 0.1 + std::cos(a) * s * 0.3, y - s * 1.25, x + s * 0.1 + std::cos(a) * s * 0.5,
                       y - s * 1.1 + std::fabs(std::sin(a)) * s * 0.1, x + s * 0.1 + std::cos(a) * s * 0.55,
                       y - s * 0.9);
        SetColour(cr, leaf);
        cairo_set_line_width(cr, s * 0.09);
        cairo_stroke(cr);
      }
      break;
    case Trees::None:
      break;
  }
}

// A block of houses or tall buildings along the horizon.
void Skyline(cairo_t* cr, double base, int density, double tall, unsigned seed) {
  // Fills the width with buildings from left to right. Tall multiplies heights of 22 to 60 pixels,
  // and density divides the largest gap of 60 pixels, so it must not be zero: density 4 leaves at
  // most 15 pixels between walls.
  Noise noise(seed);
  double x = noise.Range(-30, 0);
  while (x < W) {
    const double w = noise.Range(28, 70), h = noise.Range(22, 60) * tall;
    const Rgb wall = Mix(Rgb{150, 144, 134}, Rgb{196, 186, 166}, noise.Unit());
    // The walls go 4 pixels below the base, so that ground or water painted afterwards can cover
    // their lower edge without a gap.
    cairo_rectangle(cr, x, base - h, w, h + 4);
    SetColour(cr, Shade(wall, 0.92));
    cairo_fill(cr);
    // Only buildings under 50 pixels may get a pitched roof. With tall at 1.6 that means a drawn
    // height below 31.25, while at 0.7 the highest is 42 and every building may get one.
    if (h < 50 && noise.Unit() < 0.6) {
      cairo_move_to(cr, x - 3, base - h);
      cairo_line_to(cr, x + w / 2, base - h - w * 0.3);
      cairo_line_to(cr, x + w + 3, base - h);
      cairo_close_path(cr);
      SetColour(cr, Mix(Rgb{140, 72, 54}, Rgb{90, 90, 100}, noise.Unit()));
      cairo_fill(cr);
    }
    for (double wy = base - h + 8; wy < base - 6; wy += 12)
      for (double wx = x + 5; wx < x + w - 6; wx += 10) {
        cairo_rectangle(cr, wx, wy, 5, 6);
        SetColour(cr, Rgb{70, 82, 96});
        cairo_fill(cr);
      }
    x += w + noise.Range(0, 60.0 / density);
  }
}

void Hangar(cairo_t* cr, double x, double base, double w) {
  cairo_move_to(cr, x, base);
  // A cubic curve rises to three quarters of its control height, so the roof of a 110 pixel hangar
  // is about 37 pixels high and the 22 pixel door fits inside it.
  cairo_curve_to(cr, x, base - w * 0.45, x + w, base - w * 0.45, x + w, base);
  cairo_close_path(cr);
  SetColour(cr, Rgb{128, 132, 128});
  cairo_fill(cr);
  cairo_rectangle(cr, x + w * 0.3, base - w * 0.2, w * 0.4, w * 0.2);
  SetColour(cr, Rgb{56, 60, 62});
  cairo_fill(cr);
}

void Crane(cairo_t* cr, double x, double base) {
  cairo_set_line_width(cr, 3);
  SetColour(cr, Rgb{120, 100, 70});
  cairo_move_to(cr, x, base);
  cairo_line_to(cr, x, base - 70);
  cairo_line_to(cr, x - 50, base - 60);
  cairo_move_to(cr, x, base - 70);
  cairo_line_to(cr, x + 14, base - 60);
  // The mast and arms are stroked before the hanging cable is added, because cairo applies one
  // line width to the whole path at the stroke and the cable needs a thinner one.
  cairo_stroke(cr);
  cairo_move_to(cr, x - 46, base - 60);
  cairo_line_to(cr, x - 46, base - 36);
  cairo_set_line_width(cr, 1);
  cairo_stroke(cr);
}

// x is the ship's left end and base its keel. The superstructure is filled with the hull's colour,
// which stays set after the first fill.
void FarShip(cairo_t* cr, double x, double base, double len) {
  cairo_move_to(cr, x, base - len * 0.08);
  cairo_line_to(cr, x + len, base - len * 0.08);
  cairo_line_to(cr, x + len * 0.94, base);
  cairo_line_to(cr, x + len * 0.05, base);
  cairo_close_path(cr);
  SetColour(cr, Rgb{110, 118, 128});
  cairo_fill(cr);
  cairo_rectangle(cr, x + len * 0.4, base - len * 0.2, len * 0.16, len * 0.12);
  cairo_rectangle(cr, x + len * 0.6, base - len * 0.16, len * 0.06, len * 0.1);
  cairo_fill(cr);
}

void WaveLines(cairo_t* cr, double y0, double y1, Rgb colour, unsigned seed) {
  Noise noise(seed);
  for (int i = 0; i < 260; ++i) {
    // The power below 1 pushes the lines toward y1, the near side: a draw of 0.5 lands at 0.62 of
    // the way. The same fraction u makes near waves longer and thicker. y0 and y1 must differ,
    // since their distance is a divisor.
    const double y = y0 + std::pow(noise.Unit(), 0.7) * (y1 - y0), u = (y - y0) / (y1 - y0);
    const double x = noise.Range(0, W), len = 10 + 50 * u;
    cairo_move_to(cr, x, y);
    cairo_curve_to(cr, x + len * 0.3, y - 1.5 - 3 * u, x + len * 0.7, y - 1.5 - 3 * u, x + len, y);
    SetColour(cr, colour);
    cairo_set_line_width(cr, 1 + 1.5 * u);
    cairo_stroke(cr);
  }
}

void PaintSea(cairo_t* cr, const Look& l, Noise& noise) {
  const double horizon = 250;
  Gradient(cr, 0, horizon, kSkyTop, kSkyLow);
  Clouds(cr, noise, 10, 30, 180, 0.9);
  const Rgb deep = l.sea == 2 ? Rgb{34, 78, 126} : l.sea == 1 ? Rgb{52, 112, 146} : Rgb{58, 104, 122};
  // A river or lake view has a green far bank. Whatever stands on the horizon must come before the
  // water, whose gradient then covers the lower parts.
  if (l.sea == 0) Ridge(cr, horizon + 4, 26, 0.4, 51, Rgb{92, 122, 84});
  if (l.sea >= 3) {
    Skyline(cr, horizon + 2, 3, 0.8, 53);
    for (double x = 120; x < W; x += 360) Crane(cr, x, horizon + 2);
    if (l.sea == 3)
      for (double x = 260; x < W; x += 520) FarShip(cr, x, horizon + 6, 150);
  }
  Gradient(cr, horizon, H, Mix(deep, kHaze, 0.35), deep);
  WaveLines(cr, horizon + 4, H, Mix(deep, Rgb{220, 236, 244}, 0.45), 55);
}

void PaintLand(cairo_t* cr, const Look& l, Noise& noise) {
  const double horizon = 300;
  const bool snow = l.soil == Soil::Snow || l.soil == Soil::Ice;
  Gradient(cr, 0, horizon, snow ? Rgb{120, 150, 196} : kSkyTop, snow ? Rgb{214, 224, 236} : kSkyLow);
  Clouds(cr, noise, 9, 30, 200, snow ? 0.95 : 0.85);
  // From here to the ground gradient the order is far to near: mountains, hills, the ground's own
  // uneven edge, then buildings. The ridges fill down to the bottom edge, so moving a layer later
  // would cover the nearer ones.
  if (l.mountains > 0) Mountains(cr, horizon, l.mountains, snow, 61);
  const Rgb soil = SoilColour(l.soil);
  // Used for both the low ridge at the horizon and the top of the ground gradient, so the two join
  // without a visible line.
  const Rgb far = Mix(soil, kHaze, 0.45);
  if (l.hills > 0) Ridge(cr, horizon + 10, 40 + 70 * l.hills, 0.3, 62, Mix(soil, kHaze, 0.3));
  Ridge(cr, horizon + 6, 14, 1.5, 63, far);
  // Far works on the horizon.
  switch (l.works) {
    case Works::Capital:
      Skyline(cr, horizon + 4, 4, 1.6, 71);
      break;
    case Works::BigCity:
    case Works::Town:
      Skyline(cr, horizon + 4, 3, 1.3, 72);
      break;
    case Works::MidCity:
    case Works::Factory:
      Skyline(cr, horizon + 4, 2, 1.0, 73);
      break;
    case Works::SmallCity:
      Skyline(cr, horizon + 4, 1, 0.7, 74);
      break;
    default:
      break;
  }
  // Starts 2 pixels below the horizon and so hides the bottoms of the skylines, which reach 8
  // pixels below it.
  Gradient(cr, horizon + 2, H, far, Shade(soil, 0.9));
  // Texture: tufts, ripples or drifts growing toward the viewer.
  for (int i = 0; i < 900; ++i) {
    // The exponent gathers more marks toward the viewer, a draw of 0.5 becoming 0.57, and u also
    // enlarges them from 2 to 10 pixels.
    const double u = std::pow(noise.Unit(), 0.8), y = horizon + 8 + u * (H - horizon - 8), x = noise.Range(0, W);
    const double s = 2 + 8 * u;
    SetColour(cr, Mix(soil, i % 2 ? Shade(soil, 0.78) : Mix(soil, Rgb{240, 236, 210}, 0.3), 0.8));
    if (l.soil == Soil::Sand || l.soil == Soil::Beach || snow) {
      cairo_move_to(cr, x, y);
      cairo_curve_to(cr, x + s, y - s * 0.3, x + 2 * s, y - s * 0.3, x + 3 * s, y);
      cairo_set_line_width(cr, 0.8 + u);
      cairo_stroke(cr);
    } else {
      cairo_move_to(cr, x, y);
      cairo_line_to(cr, x - s * 0.3, y - s);
      cairo_move_to(cr, x, y);
      cairo_line_to(cr, x + s * 0.3, y - s * 0.9);
      cairo_set_line_width(cr, 0.8 + u);
      cairo_stroke(cr);
    }
  }
  if (l.dunes)
    for (int i = 0; i < 5; ++i) {
      const double x = noise.Range(0, W), y = noise.Range(horizon + 20, horizon + 90);
      cairo_move_to(cr, x - 200, y + 30);
      // The curve reaches three quarters of the way to its control points, so each dune's crest
      // lies 15 pixels above y and its flat foot 30 below.
      cairo_curve_to(cr, x - 60, y - 30, x + 40, y - 30, x + 200, y + 30);
      cairo_close_path(cr);
      SetColour(cr, Mix(soil, Rgb{240, 220, 170}, 0.4));
      cairo_fill(cr);
    }
  if (l.soil == Soil::Swamp || l.soil == Soil::Ice)
    for (int i = 0; i < 40; ++i) {
      const double u = noise.Unit(), y = horizon + 20 + u * 220, x = noise.Range(0, W);
      cairo_save(cr);
      cairo_translate(cr, x, y);
      // The unit circle becomes a flat ellipse, from 30 by 4 to 90 by 10 in radii. Cairo
      // transforms points as they join the path and a restore does not discard the path, so
      // filling after the restore still paints the ellipse.
      cairo_scale(cr, 30 + 60 * u, 4 + 6 * u);
      cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
      cairo_restore(cr);
      SetColour(cr, l.soil == Soil::Ice ? Rgb{176, 204, 222} : Rgb{80, 106, 110});
      cairo_fill(cr);
    }
  // Water across the middle ground.
  if (l.water != Water::None) {
    const bool frozen = l.water == Water::FrozenRiver || l.water == Water::FrozenLake;
    const bool lake = l.water == Water::Lake || l.water == Water::FrozenLake;
    // With the horizon at 300 a lake spans 306 to 390, a river 340 to 390 and a deep river 340 to
    // 420.
    const double y0 = lake ? horizon + 6 : horizon + 40,
                 y1 = lake ? horizon + 90 : horizon + (l.water == Water::DeepRiver ? 120 : 90);
    const Rgb water = frozen ? Rgb{196, 218, 230} : Rgb{64, 112, 150};
    cairo_move_to(cr, 0, y0);
    for (double x = 0; x <= W; x += 20) cairo_line_to(cr, x, y0 + std::sin(x / 140) * 5);
    // The lower bank is traced from right to left, so that the outline closes into one band
    // without crossing itself.
    for (double x = W; x >= 0; x -= 20) cairo_line_to(cr, x, y1 + std::sin(x / 110 + 1) * 7);
    cairo_close_path(cr);
    SetColour(cr, water);
    cairo_fill(cr);
    // The first wave lines begin 6 pixels under the upper bank line, which swings by 5, so they
    // start inside the water.
    WaveLines(cr, y0 + 6, y1 - 4, frozen ? Rgb{236, 244, 248} : Rgb{150, 186, 206}, 81);
    if (l.works == Works::Bridge || l.works == Works::IronBridge) {
      const double deck = y0 - 6;
      cairo_rectangle(cr, 0, deck, W, 10);
      SetColour(cr, l.works == Works::Bridge ? Rgb{132, 110, 84} : Rgb{96, 100, 106});
      cairo_fill(cr);
      for (double x = 40; x < W; x += 220) {
        // For the river's 340 to 390 the deck is at 334 and the piers run from 344 to 394, just
        // past the lower bank line. They take the deck's colour, still set from the fill above.
        cairo_rectangle(cr, x, deck + 10, 16, y1 - deck - 6);
        cairo_fill(cr);
      }
      if (l.works == Works::IronBridge) {
        cairo_set_line_width(cr, 3);
        // Each step adds one triangle 110 wide and 40 high on the deck; the zigzag and the top
        // rail are gathered in one path and stroked together.
        for (double x = 40; x < W; x += 110) {
          cairo_move_to(cr, x, deck);
          cairo_line_to(cr, x + 55, deck - 40);
          cairo_line_to(cr, x + 110, deck);
        }
        cairo_move_to(cr, 0, deck - 40);
        cairo_line_to(cr, W, deck - 40);
        cairo_stroke(cr);
      }
    }
  }
  // Trees from far (small) to nearer; the ground where the figures stand stays open.
  if (l.trees != Trees::None) {
    const int count = l.trees == Trees::Forest || l.trees == Trees::Jungle || l.trees == Trees::Snowy ? 140
                      : l.trees == Trees::Broad                                                       ? 70
                                                                                                      : 45;
    for (int i = 0; i < count; ++i) {
      // Distance follows the loop index and only x is random, so nearer trees always cover farther
      // ones. Tree 70 of 140 has u = 0.5, which puts its foot at 353 with size 47.
      const double u = double(i) / count, y = horizon + 8 + u * 90, x = noise.Range(-20, W + 20);
      Tree(cr, l.trees, x, y, 24 + 46 * u, noise, snow);
    }
  }
  // The works in the middle ground.
  switch (l.works) {
    case Works::AirBase:
    case Works::Airport:
      cairo_rectangle(cr, 0, horizon + 40, W, 26);
      SetColour(cr, Rgb{110, 110, 106});
      cairo_fill(cr);
      for (double x = 0; x < W; x += 60) {
        cairo_rectangle(cr, x, horizon + 52, 30, 3);
        SetColour(cr, Rgb{236, 236, 230});
        cairo_fill(cr);
      }
      // The hangars' base is 4 pixels above the runway's upper edge at 340.
      for (double x = 80; x < W; x += (l.works == Works::Airport ? 300 : 420)) Hangar(cr, x, horizon + 36, 110);
      if (l.works == Works::Airport) Skyline(cr, horizon + 4, 1, 0.6, 75);
      break;
    case Works::ArmyBase:
      for (double x = 60; x < W; x += 170) {
        cairo_rectangle(cr, x, horizon + 20, 110, 30);
        SetColour(cr, Rgb{120, 112, 90});
        cairo_fill(cr);
        cairo_move_to(cr, x - 6, horizon + 20);
        cairo_line_to(cr, x + 55, horizon + 4);
        cairo_line_to(cr, x + 116, horizon + 20);
        cairo_close_path(cr);
        SetColour(cr, Rgb{84, 92, 70});
        cairo_fill(cr);
      }
      break;
    case Works::Factory:
      for (double x = 100; x < W; x += 300) {
        cairo_rectangle(cr, x, horizon - 80, 18, 100);
        SetColour(cr, Rgb{120, 90, 76});
        cairo_fill(cr);
        for (int k = 0; k < 4; ++k)
          Circle(cr, x + 9 + k * 14, horizon - 92 - k * 16, 12 + k * 4, Rgb{150, 150, 150}, 0.8);
        // The hall is painted after the chimney and covers its lower 40 pixels, so the chimney
        // seems to rise from behind it.
        cairo_rectangle(cr, x - 60, horizon - 20, 160, 40);
        SetColour(cr, Rgb{132, 120, 104});
        cairo_fill(cr);
      }
      break;
    case Works::NavalBase:
    case Works::Port:
      for (double x = 120; x < W; x += 340) Crane(cr, x, horizon + 4);
      // The ships' keels are at 330, inside the lake band that the look of these terrains brings
      // with it.
      if (l.works == Works::NavalBase)
        for (double x = 240; x < W; x += 560) FarShip(cr, x, horizon + 30, 170);
      break;
    case Works::Radar:
      for (double x = 300; x < W; x += 800) {
        cairo_rectangle(cr, x - 3, horizon - 70, 6, 80);
        SetColour(cr, Rgb{90, 94, 98});
        cairo_fill(cr);
        cairo_rectangle(cr, x - 40, horizon - 90, 80, 22);
        cairo_fill(cr);
      }
      break;
    case Works::Fortress:
      for (double x = 0; x < W; x += 440) {
        cairo_rectangle(cr, x + 40, horizon - 20, 300, 46);
        SetColour(cr, Rgb{134, 128, 114});
        cairo_fill(cr);
        // Battlements 12 wide stand every 24 pixels. The thirteenth starts at x + 328 and ends
        // exactly at the wall's right end, x + 340.
        for (double bx = x + 40; bx < x + 340; bx += 24) {
          cairo_rectangle(cr, bx, horizon - 30, 12, 10);
          cairo_fill(cr);
        }
      }
      break;
    case Works::Trench:
      for (double y : {horizon + 60, horizon + 130}) {
        cairo_move_to(cr, 0, y);
        // Dividing the whole-number x by 40 numbers the points, and odd and even ones move 8 down
        // or 4 up, which gives the trench its zigzag.
        for (double x = 0; x <= W; x += 40) cairo_line_to(cr, x, y + ((int(x) / 40) % 2 ? 8 : -4));
        SetColour(cr, Rgb{92, 76, 56});
        cairo_set_line_width(cr, 10);
        cairo_stroke(cr);
      }
      break;
    case Works::Road:
      cairo_rectangle(cr, 0, horizon + 110, W, 34);
      SetColour(cr, Rgb{150, 136, 110});
      cairo_fill(cr);
      break;
    default:
      break;
  }
  if (l.rails) {
    // A fixed height, not tied to the horizon, so the track lies at the same place in every land
    // picture with rails. It is drawn last and covers whatever is under it: ballast first, then
    // sleepers, then the two rails.
    const double y = 532;
    cairo_rectangle(cr, 0, y - 6, W, 20);
    SetColour(cr, Rgb{120, 110, 96});
    cairo_fill(cr);
    for (double x = 0; x < W; x += 22) {
      cairo_rectangle(cr, x, y - 2, 10, 14);
      SetColour(cr, Rgb{92, 70, 50});
      cairo_fill(cr);
    }
    for (double ry : {y, y + 8}) {
      cairo_rectangle(cr, 0, ry, W, 2.5);
      SetColour(cr, Rgb{70, 72, 78});
      cairo_fill(cr);
    }
  }
}

// The high view starts from a darker blue and ends in the colour that tops the ordinary sky, with
// fewer and fainter clouds.
void PaintSky(cairo_t* cr, bool high, Noise& noise) {
  if (high) {
    Gradient(cr, 0, H, Rgb{50, 92, 168}, kSkyTop);
    Clouds(cr, noise, 8, 40, H - 40, 0.8);
    return;
  }
  Gradient(cr, 0, H, kSkyTop, kSkyLow);
  Clouds(cr, noise, 16, 30, H - 20, 0.9);
}

void PaintUnderwater(cairo_t* cr, Noise& noise) {
  Gradient(cr, 0, H, Rgb{40, 110, 140}, Rgb{12, 40, 62});
  for (int i = 0; i < 14; ++i) {
    const double x = noise.Range(0, W);
    cairo_move_to(cr, x, 0);
    cairo_line_to(cr, x + 40, 0);
    cairo_line_to(cr, x + 140, H * 0.8);
    cairo_line_to(cr, x + 90, H * 0.8);
    cairo_close_path(cr);
    // The shafts are nearly transparent, so where they overlap the light grows stronger. They come
    // before the sea bed, which has to hide whatever reaches it.
    SetColour(cr, Rgb{120, 190, 210}, 0.12);
    cairo_fill(cr);
  }
  Ridge(cr, H - 20, 50, 1.2, 91, Rgb{58, 70, 62});
  for (int i = 0; i < 60; ++i) {
    const double x = noise.Range(0, W), h = noise.Range(20, 70);
    cairo_move_to(cr, x, H);
    // Each weed is rooted on the picture's bottom edge and bends one way and then the other,
    // ending straight above its root.
    cairo_curve_to(cr, x - 10, H - h * 0.4, x + 10, H - h * 0.7, x, H - h);
    SetColour(cr, Rgb{40, 96, 66});
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
  }
  for (int i = 0; i < 120; ++i)
    Circle(cr, noise.Range(0, W), noise.Range(0, H), noise.Range(1, 3), Rgb{150, 200, 220}, 0.6);
}

// Reduces each channel to the 5 bits the battle window keeps, with an ordered dither that keeps the sky's
// gradient from breaking into bands; the 8-bit file then loses little more.
void ToFiveBits(Image& image) {
  for (int y = 0; y < image.height; ++y)
    for (int x = 0; x < image.width; ++x) {
      Rgb& p = image.at(x, y);
      // Halving the thresholds 0-15 gives 0-7, so d runs from -4 to 3, one full step of the 8
      // between neighbouring 5-bit levels.
      const int d = kBayer[y % 4][x % 4] / 2 - 4;
      auto five = [d](uint8_t c) {
        // The clamp prevents wrapping at black and white. A channel of 102 falls to level 96 for d
        // up to 1 and rises to 104 for 2 and 3, so 4 pixels in 16 take the brighter level.
        const int v = std::clamp(int(c) + d, 0, 255) & 0xF8;
        // Copies the top three bits into the low three, so that the levels span the whole range:
        // 248 becomes 255, 96 becomes 99 and 0 stays 0.
        return uint8_t(v | v >> 5);
      };
      p = Rgb{five(p.r), five(p.g), five(p.b)};
    }
}

}  // namespace

// Lists the 73 numbers that have a picture. Keep it in step with LookOfFile, which gives a number
// it doesn't know plain grassland instead of an error.
std::vector<int> BackgroundFiles() {
  std::vector<int> files;
  for (int n = 1; n <= 55; ++n) files.push_back(n);
  for (int n : {61, 62, 71}) files.push_back(n);
  for (int n = 81; n <= 95; ++n) files.push_back(n);
  return files;
}

Image Background(int file) {
  Canvas canvas(kBackgroundWidth, kBackgroundHeight);
  cairo_t* cr = canvas.cr();
  // The seed depends only on the file number, so each file has its own arrangement. Adding or
  // removing a draw in a painter shifts everything that takes its values from this generator
  // afterwards.
  Noise noise(unsigned(file) * 977u + 5u);
  const Look look = LookOfFile(file);
  SetColour(cr, kHaze);  // under everything, so that no pixel is left undrawn
  cairo_paint(cr);
  switch (look.view) {
    case View::Land:
      PaintLand(cr, look, noise);
      break;
    case View::Sea:
      PaintSea(cr, look, noise);
      break;
    case View::Sky:
    case View::HighSky:
      PaintSky(cr, look.view == View::HighSky, noise);
      break;
    case View::Underwater:
      PaintUnderwater(cr, noise);
      break;
  }
  Image image = canvas.ToImage(kMagenta);
  // Has to follow all drawing, because blending or smoothing afterwards would bring back values
  // between the 5-bit levels.
  ToFiveBits(image);
  return image;
}

// Black left of a wavy seam and white right of it. Number 1 puts the seam around x = 440 and any
// other number around 880.
Image BackgroundMask(int number) {
  const double seam = number == 1 ? 440 : 880;
  Image image(kBackgroundWidth, kBackgroundHeight, kBlack);
  for (int y = 0; y < kBackgroundHeight; ++y) {
    // Two waves of different length move the edge by up to 50 pixels to either side, so that it
    // doesn't look like a regular curve.
    const double edge = seam + 36 * std::sin(y / 47.0) + 14 * std::sin(y / 13.0 + 1);
    for (int x = 0; x < kBackgroundWidth; ++x) {
      // The thresholds become offsets from -40 to 40 pixels. On the edge itself the eight negative
      // ones pass, so half the pixels are white; the share falls to none 40 pixels to the left and
      // reaches all just beyond 40 to the right.
      const double threshold = (kBayer[y % 4][x % 4] / 15.0 - 0.5) * 80;
      if (x > edge + threshold) image.at(x, y) = Rgb{255, 255, 255};
    }
  }
  return image;
}

}  // namespace artgen
