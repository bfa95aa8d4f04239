// Colours of the picture generator: the game's hue rotation, times of day, fog and small helpers.
#pragma once

#include <cairo.h>

#include <cstdint>

#include "tools/artgen/image.h"

namespace artgen {

// The hue rotation by which the game turns blue pictures into a country's colour (same integer steps).
Rgb RotateHue(int angle, Rgb c);

// Built-in hue of country 0-7; blue art turned by it gives the country's colour.
int CountryHue(int country);

// The six time rows of the tile sheets: 0 day, 1 dusk, 2 night, 3 deep night, 4 early morning, 5 morning.
inline constexpr int kTimeRows = 6;
// Tints a colour for a time row; hue-keeping parts (the ones the game recolours) only change brightness.
Rgb TimeOfDay(Rgb c, int row, bool keepHue);
// The same colour under the fog of war: greyer and darker.
Rgb Fogged(Rgb c);

// Applies a colour function to every pixel of an image that is not the key.
template <typename F>
void Transform(Image& image, Rgb key, F f) {
  for (Rgb& p : image.pixels) {
    if (p == key) continue;
    p = f(p);
    if (p == key) p.r = uint8_t(p.r == 0 ? 1 : p.r - 1);
  }
}

Rgb Mix(Rgb a, Rgb b, double t);
Rgb Shade(Rgb c, double factor);
void SetColour(cairo_t* cr, Rgb c, double alpha = 1.0);

// A small deterministic random sequence, so that every build draws the same textures.
class Noise {
 public:
  explicit Noise(uint32_t seed) : state_(seed * 2654435761u + 12345u) {}
  uint32_t Next() {
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    return state_;
  }
  double Unit() { return double(Next() & 0xFFFFFF) / double(0x1000000); }
  double Range(double lo, double hi) { return lo + (hi - lo) * Unit(); }

 private:
  uint32_t state_;
};

}  // namespace artgen
