// Recolouring of palettised pictures while they load: hue rotation and desaturation of the colour table.
#include "lib/recolor.h"

#include <algorithm>

#include "lib/dib.h"

namespace {

constexpr RgbColor kMagenta{255, 0, 255};

int Clamp(int channel) { return std::clamp(channel, 0, 255); }

// The nearest colour that is not the key: one step off in blue keeps it looking the same.
RgbColor AvoidKey(RgbColor colour) {
  if (colour == kMagenta) colour.blue = 254;
  return colour;
}

}  // namespace

RgbColor RotateHue(int angle, RgbColor colour) {
  int r = colour.red, g = colour.green, b = colour.blue;
  int max = std::max({r, g, b}), min = std::min({r, g, b});
  int delta = max - min;
  if (delta <= 0) return colour;
  int saturation = delta * 255 / max;
  // The hue on a circle of 1536 steps, six sectors of 256; ties go to red, then green.
  int hue;
  if (r == max) {
    hue = (g - b) * 255 / delta;
    if (b > g) hue += 1536;
  } else if (g == max) {
    hue = (b - r) * 255 / delta + 512;
  } else {
    hue = (r - g) * 255 / delta + 1024;
  }
  angle = (angle % 360 + 360) % 360;
  int h = hue + angle * 1536 / 360;
  if (h >= 1536) h -= 1536;
  int pure[3];
  switch (h / 256) {
    case 0:
      pure[0] = 255, pure[1] = h, pure[2] = 0;
      break;
    case 1:
      pure[0] = 512 - h, pure[1] = 255, pure[2] = 0;
      break;
    case 2:
      pure[0] = 0, pure[1] = 255, pure[2] = h - 512;
      break;
    case 3:
      pure[0] = 0, pure[1] = 1024 - h, pure[2] = 255;
      break;
    case 4:
      pure[0] = h - 1024, pure[1] = 0, pure[2] = 255;
      break;
    default:
      pure[0] = 255, pure[1] = 0, pure[2] = 1536 - h;
      break;
  }
  // At the first step of sectors 1, 3 and 5 the pure hue reaches 256 in one channel; that is the colour
  // where the sector begins, so it is held at 255.
  const double k = 1.0 / 255.0;
  double whiteness = 255 - saturation;
  int out[3];
  for (int i = 0; i < 3; ++i) {
    double pureChannel = std::min(pure[i], 255);
    out[i] = Clamp(static_cast<int>(((255 - pureChannel) * whiteness * k + pureChannel) * max * k));
  }
  return AvoidKey(RgbColor{out[0], out[1], out[2]});
}

RgbColor DesaturateColor(int strength, RgbColor colour) {
  int max = std::max({colour.red, colour.green, colour.blue});
  int min = std::min({colour.red, colour.green, colour.blue});
  if (max - min <= 0) return colour;
  int f = max * 80 / 100;
  auto channel = [&](int c) { return Clamp(f * (c + (255 - c) * (255 - strength) / 255) / 255); };
  return AvoidKey(RgbColor{channel(colour.red), channel(colour.green), channel(colour.blue)});
}

void KWTCRecolorFilter::FilterColorTable(BITMAPINFO* header) {
  if (mode_ != 3 && mode_ != 4) return;
  auto* raw = reinterpret_cast<const std::uint8_t*>(&header->bmiHeader);
  std::uint32_t count = tqCDib::ColorCountOf(raw);
  for (std::uint32_t i = 0; i < count; ++i) {
    RGBQUAD& entry = header->bmiColors[i];
    RgbColor colour{entry.rgbRed, entry.rgbGreen, entry.rgbBlue};
    if (colour == kMagenta) continue;
    colour = mode_ == 3 ? RotateHue(value1_, colour) : DesaturateColor(value2_, colour);
    entry.rgbRed = static_cast<BYTE>(colour.red);
    entry.rgbGreen = static_cast<BYTE>(colour.green);
    entry.rgbBlue = static_cast<BYTE>(colour.blue);
  }
}
