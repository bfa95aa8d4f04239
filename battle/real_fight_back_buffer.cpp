// Pixel work on the battle window's back buffer. Every channel operation is shift-and-mask on the 15-bit word,
// so no bit carries from one 5-bit channel into the next.
#include "battle/real_fight_back_buffer.h"

#include <algorithm>
#include <cstring>

#include "lib/randomize.h"

namespace {

// The channel masks of a word shifted right by 1-4 bits.
constexpr std::uint16_t kShiftMasks[5] = {0x7FFF, 0x3DEF, 0x1CE7, 0x0C63, 0x0421};
// Rain alternates between both colours from drop to drop; the storm takes the first only.
constexpr std::uint16_t kRainColours[2] = {7399, 10570};
constexpr std::uint16_t kWhite = 0x7FFF;

// Blend levels 1-8: the shifts of the background and of the sprite, bit k for a shift by k.
struct BlendTerms {
  unsigned background, sprite;
};
// Bit k adds 1/2^k, and the two shares of a level always make 16/16, so a blended channel cannot
// overflow. Level 3 has 0x16 = 1/2 + 1/4 + 1/16 = 13/16 of the background and 0x18 = 1/8 + 1/16 =
// 3/16 of the sprite.
constexpr BlendTerms kBlendTerms[9] = {{0, 0},       {0x1E, 0x10}, {0x0E, 0x08}, {0x16, 0x18}, {0x06, 0x04},
                                       {0x1A, 0x14}, {0x0A, 0x0C}, {0x12, 0x1C}, {0x02, 0x02}};

std::uint16_t ShiftSum(std::uint16_t value, unsigned shifts) {
  std::uint16_t sum = 0;
  for (int k = 1; k <= 4; ++k) {
    // The mask drops bits that slid in from the channel above. Each term rounds down by itself: a
    // channel of 31 with all four shifts gives 15 + 7 + 3 + 1 = 26.
    if ((shifts & (1u << k)) != 0) sum = static_cast<std::uint16_t>(sum + ((value >> k) & kShiftMasks[k]));
  }
  return sum;
}

// The columns and rows of a sprite that land inside the buffer.
struct Span {
  int sourceLeft, sourceTop, columns, rows, firstX, firstY;
};

// Narrows source in place to the picture's bounds, and DrawSprite's flip depends on that narrowed
// rectangle; the cuts at the buffer's edges go into span only.
bool ClipSprite(const KWTCPixels16& buffer, const KWTCRealFightPicture& picture, int x, int y, RECT& source,
                bool mirrored, Span& span) {
  ClipToPicture(picture, source);
  int columns = source.right - source.left, rows = source.bottom - source.top;
  int sourceLeft = source.left, sourceTop = source.top;
  if (!mirrored) {
    // At x = -30 a sprite of 100 columns loses its first 30 source columns and draws 70 from x 0.
    if (x < 0) {
      sourceLeft -= x;
      columns += x;
      x = 0;
    }
    if (x + columns > buffer.width) columns = buffer.width - x;
  } else {
    // Mirrored, x is the rightmost column and the sprite runs left from it, so a cut at the right
    // edge takes the first source columns: x = 899 in a buffer 880 wide skips 20 and starts at
    // 879.
    if (x > buffer.width - 1) {
      const int cut = x - (buffer.width - 1);
      sourceLeft += cut;
      columns -= cut;
      x = buffer.width - 1;
    }
    if (x - columns + 1 < 0) columns = x + 1;
  }
  if (y < 0) {
    sourceTop -= y;
    rows += y;
    y = 0;
  }
  if (y + rows > buffer.height) rows = buffer.height - y;
  // A sprite wholly outside ends with a zero or negative count here, so the drawing loops need no
  // bounds checks.
  if (columns <= 0 || rows <= 0) return false;
  span = {sourceLeft, sourceTop, columns, rows, x, y};
  return true;
}

}  // namespace

// Must run before weather 3-6 is drawn: DrawWeather takes remainders by a row's first step, and
// the initial zeros would divide by zero.
void KWTCWeatherPattern::Reset() {
  for (auto& row : rows) {
    for (auto& step : row) step = static_cast<std::uint8_t>(RandomRange(5, 40));
  }
  offset = 0;
}

namespace real_fight_pixels {

void CopyView(const KWTCPixels16& canvas, int x, int y, const KWTCPixels16& buffer) {
  for (int row = 0; row < buffer.height; ++row) {
    std::uint16_t* out = buffer.Row(row);
    const int from = y + row;
    if (from < 0 || from >= canvas.height) {
      std::memset(out, 0, sizeof(std::uint16_t) * buffer.width);
      continue;
    }
    // Columns left and right of the canvas are black, the rest one run of the canvas row.
    const int first = std::clamp(-x, 0, buffer.width), last = std::clamp(canvas.width - x, first, buffer.width);
    std::memset(out, 0, sizeof(std::uint16_t) * first);
    if (last > first) std::memcpy(out + first, canvas.Row(from) + x + first, sizeof(std::uint16_t) * (last - first));
    std::memset(out + last, 0, sizeof(std::uint16_t) * (buffer.width - last));
  }
}

void CopyWrappedView(const KWTCPixels16& canvas, int left, const KWTCPixels16& buffer) {
  if (canvas.width <= 0) return;
  // The second remainder brings a negative left into range: -10 on a canvas 1760 wide becomes
  // 1750.
  left = ((left % canvas.width) + canvas.width) % canvas.width;
  for (int row = 0; row < buffer.height; ++row) {
    std::uint16_t* out = buffer.Row(row);
    if (row >= canvas.height) {
      std::memset(out, 0, sizeof(std::uint16_t) * buffer.width);
      continue;
    }
    const std::uint16_t* in = canvas.Row(row);
    int column = 0;
    while (column < buffer.width) {
      const int from = (left + column) % canvas.width;
      // Each run stops at the canvas's right edge and the next begins at column 0: from 1500 of
      // 1760, a view of 880 is copied as 260 and then 620 pixels.
      const int run = std::min(buffer.width - column, canvas.width - from);
      std::memcpy(out + column, in + from, sizeof(std::uint16_t) * run);
      column += run;
    }
  }
}

void DrawSprite(const KWTCPixels16& buffer, const KWTCRealFightPicture& picture, int x, int y, RECT source,
                bool mirrored, bool flip) {
  Span span{};
  if (!ClipSprite(buffer, picture, x, y, source, mirrored, span)) return;
  // A flipped sprite reads from the clipped rectangle's right end, the same columns in the other order.
  const int step = mirrored ? -1 : 1;
  for (int row = 0; row < span.rows; ++row) {
    const std::uint16_t* colour = picture.ColourRow(span.sourceTop + row);
    const std::uint16_t* mask = picture.MaskRow(span.sourceTop + row);
    std::uint16_t* out = buffer.Row(span.firstY + row) + span.firstX;
    for (int i = 0; i < span.columns; ++i) {
      // With source 0-100 and 30 columns cut at the edge, a flipped sprite begins at column 69 and
      // reads downwards.
      const int c = flip ? source.right - 1 - (span.sourceLeft - source.left) - i : span.sourceLeft + i;
      std::uint16_t& pixel = out[i * step];
      // Set mask bits keep the background and the colour is added, so the colour must be zero in
      // those bits or the sum carries.
      pixel = static_cast<std::uint16_t>((pixel & mask[c]) + colour[c]);
    }
  }
}

std::uint16_t Blend(std::uint16_t b, std::uint16_t s, std::uint16_t m, int level) {
  if (level == 16) return static_cast<std::uint16_t>((b & m) + s);
  // Levels above 8 use the mirrored entry with the roles exchanged: level 12 takes entry 4, giving
  // the sprite 12/16 and the background 4/16.
  const bool swap = level > 8;
  const BlendTerms& terms = kBlendTerms[swap ? 16 - level : level];
  const std::uint16_t background = swap ? s : b, sprite = swap ? b : s;
  const std::uint16_t sum =
      static_cast<std::uint16_t>(ShiftSum(background, terms.background) + ShiftSum(sprite, terms.sprite));
  // The blend fills only the bits the mask clears; elsewhere the background stays whole.
  return static_cast<std::uint16_t>((b & m) + (sum & ~m & 0x7FFF));
}

void DrawBlendedSprite(const KWTCPixels16& buffer, const KWTCRealFightPicture& picture, int x, int y, RECT source,
                       int level, bool mirrored) {
  // Level 0 has no terms and would paint the sprite black; a level above 16 would index before the
  // table.
  if (level <= 0 || level > 16) return;
  Span span{};
  if (!ClipSprite(buffer, picture, x, y, source, mirrored, span)) return;
  const int step = mirrored ? -1 : 1;
  for (int row = 0; row < span.rows; ++row) {
    const std::uint16_t* colour = picture.ColourRow(span.sourceTop + row) + span.sourceLeft;
    const std::uint16_t* mask = picture.MaskRow(span.sourceTop + row) + span.sourceLeft;
    std::uint16_t* out = buffer.Row(span.firstY + row) + span.firstX;
    for (int i = 0; i < span.columns; ++i) {
      std::uint16_t& pixel = out[i * step];
      pixel = Blend(pixel, colour[i], mask[i], level);
    }
  }
}

void DrawWeather(const KWTCPixels16& buffer, int weather, const KWTCCanvasRect& region, int cameraX, int cameraY,
                 KWTCWeatherPattern& pattern) {
  if (weather < 2 || weather > 6) return;
  // The region's edges become screen columns and rows, cut to the buffer, so every pixel written
  // lies inside both.
  const int left = cameraX < region.minX ? region.minX - cameraX : 0;
  const int right = region.maxX - cameraX < buffer.width ? region.maxX - cameraX : buffer.width;
  const int top = cameraY < region.minY ? region.minY - cameraY : 0;
  const int bottom = region.maxY - cameraY < buffer.height ? region.maxY - cameraY : buffer.height;
  auto row = [&](int n) {
    return pattern.rows[((n % kWeatherPatternRows) + kWeatherPatternRows) % kWeatherPatternRows];
  };
  int alternate = 0;
  for (int i = 0; i < bottom - top; ++i) {
    std::uint16_t* out = buffer.Row(top + i);
    const std::uint8_t* p = nullptr;
    int x = 0;
    switch (weather) {
      case 2:
        // Three screen lines share a pattern row while the start moves one pixel left per line,
        // which draws each drop as a short slanted streak.
        p = row(pattern.offset + i / 3);
        x = -((i + p[0]) % 3);
        break;
      case 4:
        p = row(i + pattern.offset);
        x = -(i % p[0]);
        break;
      case 3:
      case 5:
        p = row(i / 5 + pattern.offset);
        x = -(i % p[0]);
        break;
      default:
        p = row(i);
        x = -(i % p[0]);
        break;
    }
    for (int k = 0; k < 200; ++k) {
      switch (weather) {
        case 2:
          x += p[k] * 3 / 2;
          break;
        case 4:
          x += p[k];
          break;
        case 3:
        case 5:
          // The last step reads p[200], which is why a row has 201 columns.
          x += p[k + 1];
          break;
        default:
          x += p[k] / 4;
          break;
      }
      if (x < 0) continue;
      // Steps are never negative, so no later drop on this line can come back inside.
      if (x >= right) break;
      if (x < left) continue;
      std::uint16_t& pixel = out[x];
      switch (weather) {
        case 2:
          pixel = kRainColours[alternate];
          alternate ^= 1;
          break;
        case 3:
          pixel = kRainColours[0];
          break;
        case 4:
        case 5:
          pixel = kWhite;
          break;
        default: {
          // The strength runs from 1 to 10 sixteenths of the way to 248: a channel of 10 at f = 8
          // goes 80, 164, then 20. The moving offset makes the fog flicker.
          const int f = (pattern.offset + p[k + 1]) % 10 + 1;
          std::uint16_t lit = 0;
          for (int shift = 0; shift <= 10; shift += 5) {
            const int c = ((pixel >> shift) & 31) * 8;
            lit = static_cast<std::uint16_t>(lit | (((c + (248 - c) * f / 16) / 8) << shift));
          }
          pixel = lit;
          break;
        }
      }
    }
  }
  const int step = weather == 2 ? 3 : weather == 6 ? 1 : 2;
  // A falling offset brings earlier pattern rows to the same line, so snow moves down two lines a
  // call; fog keeps its rows and changes only in brightness.
  pattern.offset -= step;
  if (pattern.offset < 0) pattern.offset += kWeatherPatternRows;
}

void DrawFade(const KWTCPixels16& buffer, int level) {
  if (level <= 0) return;
  // The faded value of each channel value at this level, looked up for every pixel.
  std::uint16_t channel[32];
  // At level 8 a channel of 11 becomes 11 + 20 * 8 / 16 = 21. Levels above 16 would exceed 31 and
  // spill into the next channel.
  for (int c = 0; c < 32; ++c) channel[c] = static_cast<std::uint16_t>(c + (31 - c) * level / 16);
  for (int y = 0; y < buffer.height; ++y) {
    std::uint16_t* out = buffer.Row(y);
    for (int x = 0; x < buffer.width; ++x) {
      const std::uint16_t pixel = out[x];
      out[x] = static_cast<std::uint16_t>(channel[pixel & 31] | channel[(pixel >> 5) & 31] << 5 |
                                          channel[(pixel >> 10) & 31] << 10);
    }
  }
}

}  // namespace real_fight_pixels
