// The battle window's 880×560 back buffer of 15-bit pixels and the pixel work done on it: the canvas copy,
// masked and blended sprites with clipping and mirroring, the weather overlays and the fade to white.
#pragma once

#include <cstdint>

#include "battle/real_fight_picture.h"

constexpr int kRealFightViewWidth = 880, kRealFightViewHeight = 560;
// The weather pattern: a row of random steps per screen row, one spare byte for the storm's look-ahead.
constexpr int kWeatherPatternRows = 560, kWeatherPatternColumns = 201;

// Rows of 16-bit pixels (5 bits each of red, green, blue), bottom-up as a DIB section keeps them or top-down.
struct KWTCPixels16 {
  std::uint16_t* bits = nullptr;
  int width = 0, height = 0;
  int stride = 0;  // in pixels
  bool bottomUp = false;
  std::uint16_t* Row(int y) const { return bits + static_cast<std::ptrdiff_t>(bottomUp ? height - 1 - y : y) * stride; }
};

// The weather overlay's state: its pattern and scroll offset.
struct KWTCWeatherPattern {
  std::uint8_t rows[kWeatherPatternRows][kWeatherPatternColumns] = {};
  int offset = 0;
  // Random steps 5-40 from the C library generator, offset 0.
  void Reset();
};

// Rectangle in canvas pixels.
struct KWTCCanvasRect {
  int minX = 0, minY = 0, maxX = 0, maxY = 0;
};

namespace real_fight_pixels {

// Copies the view at canvas (x, y) into the buffer; the chase scene's wrap-around copy takes the columns past the
// canvas's right edge from its left end.
void CopyView(const KWTCPixels16& canvas, int x, int y, const KWTCPixels16& buffer);
void CopyWrappedView(const KWTCPixels16& canvas, int left, const KWTCPixels16& buffer);
// A sprite's source rectangle anchored at screen (x, y): to the right, or to the left from the anchor for a
// mirrored side; clipped to the picture and the buffer. flip reads the source rectangle from its right end.
void DrawSprite(const KWTCPixels16& buffer, const KWTCRealFightPicture& picture, int x, int y, RECT source,
                bool mirrored, bool flip);
// The same at blend level 0-16 (about level / 16 of the sprite over the background).
void DrawBlendedSprite(const KWTCPixels16& buffer, const KWTCRealFightPicture& picture, int x, int y, RECT source,
                       int level, bool mirrored);
// One blended pixel: background b, sprite colour s, mask m.
std::uint16_t Blend(std::uint16_t b, std::uint16_t s, std::uint16_t m, int level);
// Weather 2 rain, 3 storm, 4 snow, 5 blizzard, 6 fog inside the region seen from the camera; moves the pattern.
void DrawWeather(const KWTCPixels16& buffer, int weather, const KWTCCanvasRect& region, int cameraX, int cameraY,
                 KWTCWeatherPattern& pattern);
// Every channel c becomes c + (31 - c) × level / 16; level 16 is white.
void DrawFade(const KWTCPixels16& buffer, int level);

}  // namespace real_fight_pixels
