// Colours of the picture generator.
#include "tools/artgen/colour.h"

#include <algorithm>
#include <cmath>

namespace artgen {

// Puts the colour on a hue wheel of 1536 steps, six sectors of 256, turns it and rebuilds it with
// the old maximum and saturation. Blue (0, 0, 255) has hue 1024; angle 130 adds 554, and 1578
// wraps to 42, so pr is 255, pg 42 and pb 0.
Rgb RotateHue(int angle, Rgb c) {
  const int r = c.r, g = c.g, b = c.b;
  const int mx = std::max({r, g, b}), mn = std::min({r, g, b});
  const int delta = mx - mn;
  // A grey has no hue to turn; leaving here also keeps delta and mx from being zero divisors.
  if (delta <= 0) return c;
  const int s = delta * 255 / mx;
  int hue;
  // A red maximum with more blue than green gives a negative hue, so a full turn is added: (200,
  // 0, 100) gives -127 + 1536 = 1409.
  if (r == mx)
    hue = (g - b) * 255 / delta + (b > g ? 1536 : 0);
  else if (g == mx)
    hue = (b - r) * 255 / delta + 512;
  else
    hue = (r - g) * 255 / delta + 1024;
  int h = hue + angle * 1536 / 360;
  // One subtraction is enough for angles from 0 to 360.
  if (h >= 1536) h -= 1536;
  int pr, pg, pb;
  switch (h / 256) {
    case 0:
      pr = 255, pg = h, pb = 0;
      break;
    case 1:
      pr = 512 - h, pg = 255, pb = 0;
      break;
    case 2:
      pr = 0, pg = 255, pb = h - 512;
      break;
    case 3:
      pr = 0, pg = 1024 - h, pb = 255;
      break;
    case 4:
      pr = h - 1024, pg = 0, pb = 255;
      break;
    default:
      pr = 255, pg = 0, pb = 1536 - h;
      break;
  }
  const double k = 1.0 / 255.0;
  // Low saturation lifts each channel towards 255 before mx scales it back to the old brightness.
  const int w = 255 - s;
  auto channel = [&](int p) {
    const double v = ((255 - p) * double(w) * k + p) * mx * k;
    return uint8_t(std::clamp(int(v), 0, 255));
  };
  return Rgb{channel(pr), channel(pg), channel(pb)};
}

int CountryHue(int country) {
  static const int kHues[8] = {0, 130, 255, 200, 60, 330, 170, 80};
  // The mask wraps the number, so country 8 gets the hue of country 0.
  return kHues[country & 7];
}

Rgb Mix(Rgb a, Rgb b, double t) {
  auto m = [t](int x, int y) { return uint8_t(std::clamp(int(std::lround(x + (y - x) * t)), 0, 255)); };
  return Rgb{m(a.r, b.r), m(a.g, b.g), m(a.b, b.b)};
}

Rgb Shade(Rgb c, double f) {
  auto s = [f](int x) { return uint8_t(std::clamp(int(std::lround(x * f)), 0, 255)); };
  return Rgb{s(c.r), s(c.g), s(c.b)};
}

void SetColour(cairo_t* cr, Rgb c, double alpha) {
  cairo_set_source_rgba(cr, c.r / 255.0, c.g / 255.0, c.b / 255.0, alpha);
}

Rgb TimeOfDay(Rgb c, int row, bool keepHue) {
  struct Tint {
    double r, g, b, light;
  };
  static const Tint kTints[kTimeRows] = {
      {1.00, 1.00, 1.00, 1.00},  // day
      {1.02, 0.80, 0.62, 0.86},  // dusk
      {0.48, 0.52, 0.66, 0.58},  // night
      {0.35, 0.38, 0.50, 0.44},  // deep night
      {0.74, 0.74, 0.88, 0.78},  // early morning
      {1.00, 0.95, 0.84, 0.95},  // morning
  };
  const Tint& t = kTints[std::clamp(row, 0, kTimeRows - 1)];
  // One factor for all three channels keeps their proportions, so RotateHue can still turn the
  // part into a country's colour.
  if (keepHue) return Shade(c, t.light);
  auto s = [](double v) { return uint8_t(std::clamp(int(std::lround(v)), 0, 255)); };
  // Darker hours also lose colour: light is mixed towards grey before it is tinted.
  const double grey = (c.r * 30 + c.g * 59 + c.b * 11) / 100.0, loss = (1 - t.light) * 0.6;
  // At night loss is 0.42 * 0.6 = 0.252, so (200, 100, 50) with grey 124.5 becomes (87, 55, 45).
  const double r = c.r + (grey - c.r) * loss, g = c.g + (grey - c.g) * loss, b = c.b + (grey - c.b) * loss;
  return Rgb{s(r * t.r), s(g * t.g), s(b * t.b)};
}

Rgb Fogged(Rgb c) {
  const int grey = (c.r * 30 + c.g * 59 + c.b * 11) / 100;
  // (200, 100, 50) has grey 124, mixes to (158, 113, 91) and darkens to (111, 79, 64).
  return Shade(Mix(c, Rgb{uint8_t(grey), uint8_t(grey), uint8_t(grey)}, 0.55), 0.7);
}

}  // namespace artgen
