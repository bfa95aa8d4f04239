// Surfaces: colour-keyed fast blits in both formats, row blits against pixel blits, locks, device contexts on the
// pixels, lost surfaces.
#include "platform/surface.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>

#include "platform/gdi_bitmap.h"
#include "platform/gdi_draw.h"
#include "platform/region.h"

using platform::PixelFormat;
using platform::Surface;
using platform::SurfaceResult;

// The sprite is magenta in its outer columns and white in the two middle ones. Every channel is
// either 0 or 255, so the colours come back unchanged from the 16-bit formats too and one table of
// wanted colours serves all three.
TEST(Surfaces, KeyedFastBlitsSkipTheKeyInEveryFormatAndClip) {
  for (PixelFormat format : {PixelFormat::kXrgb8888, PixelFormat::kRgb565, PixelFormat::kRgb555}) {
    SCOPED_TRACE(static_cast<int>(format));
    Surface target(8, 4, format), sprite(4, 2, format);
    target.Fill(nullptr, RGB(0, 0, 255));
    sprite.Fill(nullptr, RGB(255, 0, 255));
    RECT body{1, 0, 3, 2};
    sprite.Fill(&body, RGB(255, 255, 255));
    sprite.SetColorKey(sprite.PixelValueOf(RGB(255, 0, 255)));
    // Only source columns 0 and 1 fit at x 6 and 7. Column 0 holds the key, so x 6 stays blue and
    // x 7 turns white, in rows 1 and 2.
    ASSERT_EQ(target.BltFast(6, 1, sprite, nullptr, platform::kBltFastSrcColorKey), SurfaceResult::kOk);  // clipped
    // Without the key the magenta columns are copied like any others, although the sprite still
    // has its colour key set.
    ASSERT_EQ(target.BltFast(0, 0, sprite, nullptr, platform::kBltFastNoColorKey), SurfaceResult::kOk);
    const COLORREF blue = RGB(0, 0, 255), white = RGB(255, 255, 255), magenta = RGB(255, 0, 255);
    const COLORREF want[4][8] = {{magenta, white, white, magenta, blue, blue, blue, blue},
                                 {magenta, white, white, magenta, blue, blue, blue, white},
                                 {blue, blue, blue, blue, blue, blue, blue, white},
                                 {blue, blue, blue, blue, blue, blue, blue, blue}};
    for (int y = 0; y < 4; ++y) {
      for (int x = 0; x < 8; ++x) {
        EXPECT_EQ(platform::ColorrefOf(target.Pixels().Get(x, y)), want[y][x]) << x << "," << y;
      }
    }
  }
}

TEST(Surfaces, LocksContextsAndLossAnswerAsTheGraphicsClassesExpect) {
  Surface surface(16, 8, PixelFormat::kRgb565);
  platform::LockedSurface locked;
  ASSERT_EQ(surface.Lock(&locked), SurfaceResult::kOk);
  // 16 pixels of 2 bytes each make 32 bytes a row, with no padding behind them.
  EXPECT_EQ(locked.pitch, 32);
  EXPECT_EQ(locked.redMask, 0xF800u);
  EXPECT_EQ(locked.greenMask, 0x07E0u);
  HDC dc = nullptr;
  // A surface has either a lock or a device context out, not both; the same call succeeds once the
  // lock is given back.
  EXPECT_EQ(surface.GetDC(&dc), SurfaceResult::kSurfaceBusy);
  ASSERT_EQ(surface.Unlock(), SurfaceResult::kOk);
  ASSERT_EQ(surface.GetDC(&dc), SurfaceResult::kOk);
  SetPixel(dc, 3, 2, RGB(255, 0, 0));
  ASSERT_EQ(surface.ReleaseDC(dc), SurfaceResult::kOk);
  ASSERT_EQ(surface.Lock(&locked), SurfaceResult::kOk);
  std::uint16_t pixel;
  // Reads the pixel that GDI drew at (3, 2) straight from memory, at byte 2 * 32 + 3 * 2 = 70,
  // which shows that the device context draws on the surface's own pixels and not on a copy.
  std::memcpy(&pixel, locked.bits + 2 * locked.pitch + 3 * 2, 2);
  EXPECT_EQ(pixel, 0xF800);
  surface.Unlock();

  // A lost surface refuses locks and fails a blit on whichever side it stands, as target or as
  // source, until Restore is called.
  surface.InjectLoss();
  Surface other(4, 4, PixelFormat::kRgb565);
  EXPECT_EQ(surface.Lock(&locked), SurfaceResult::kSurfaceLost);
  EXPECT_EQ(surface.BltFast(0, 0, other, nullptr, 0), SurfaceResult::kSurfaceLost);
  EXPECT_EQ(other.BltFast(0, 0, surface, nullptr, 0), SurfaceResult::kSurfaceLost);
  EXPECT_EQ(surface.Restore(), SurfaceResult::kOk);
  EXPECT_EQ(surface.Pixels().Get(3, 2), 0u);  // restored surfaces are drawn again
  EXPECT_EQ(surface.BltFast(0, 0, other, nullptr, 0), SurfaceResult::kOk);
}

namespace {

// Raw bytes of every pixel drawn from a fixed sequence, the high byte of a 32-bit pixel and the spare bit
// of a 5-5-5 pixel included; a quarter of the pixels take the key value and some the key with those bits set.
void Scramble(Surface& surface, std::uint32_t seed, std::uint32_t key) {
  platform::Bitmap& pixels = surface.Pixels();
  const int bytes = pixels.BitsPerPixel() / 8;
  for (int y = 0; y < pixels.Height(); ++y) {
    for (int x = 0; x < pixels.Width(); ++x) {
      // The unsigned arithmetic wraps, so a seed gives the same pixels on every run and a failing
      // case can be repeated.
      seed = seed * 1103515245u + 12345u;
      // Rotates the high bits, which vary best in this kind of generator, down into the low bytes;
      // a 16-bit pixel keeps only those.
      std::uint32_t raw = (seed >> 8) | (seed << 24);
      if ((seed >> 28) % 4 == 0) raw = key;
      // The top four bits of the seed pick the kind of pixel: 0, 4, 8 and 12 give the plain key, 1
      // and 9 the key with its spare bits set. In 5-5-5 the key 0x7C1F becomes 0xFC1F; in 5-6-5
      // the key has bit 15 set already and stays as it is.
      if ((seed >> 28) % 8 == 1) raw = key | (bytes == 4 ? 0xFF000000u : 0x8000u);  // the key but for spare bits
      std::memcpy(pixels.Row(y) + x * bytes, &raw, static_cast<std::size_t>(bytes));
    }
  }
}

std::uint32_t KeyedValue(const platform::Bitmap& pixels, int x, int y) {
  std::uint32_t raw = 0;
  std::memcpy(&raw, pixels.Row(y) + x * (pixels.BitsPerPixel() / 8),
              static_cast<std::size_t>(pixels.BitsPerPixel() / 8));
  // The high byte of a 32-bit pixel carries no colour and is dropped before the comparison. A
  // 16-bit pixel is compared whole, so in 5-5-5 a set spare bit makes it differ from the key.
  return pixels.BitsPerPixel() == 32 ? raw & 0xFFFFFF : raw;
}

// The blits pixel by pixel: what the row paths must give.
void PixelBltFast(platform::Bitmap& target, int x, int y, const platform::Bitmap& source, const RECT* sourceRect,
                  bool sameFormat, const std::uint32_t* key) {
  RECT from = sourceRect != nullptr ? *sourceRect : RECT{0, 0, source.Width(), source.Height()};
  // Clipping to the source comes before placing: {-3, -2, 5, 4} becomes {0, 0, 5, 4}, and its
  // corner still lands on x, y without being moved by the part cut away.
  from = platform::IntersectRects(from, RECT{0, 0, source.Width(), source.Height()});
  const int bytes = source.BitsPerPixel() / 8;
  std::uint32_t keyColour = 0;
  if (key != nullptr) {
    // Turns the raw key into a colour by storing it in a single pixel with the source's masks and
    // reading that back, so key and source pixels go through the same conversion.
    platform::Bitmap probe(1, 1, source.BitsPerPixel(), false);
    std::memcpy(probe.masks, source.masks, sizeof probe.masks);
    std::memcpy(probe.Row(0), key, static_cast<std::size_t>(bytes));
    keyColour = probe.Get(0, 0);
  }
  for (int sy = from.top; sy < from.bottom; ++sy) {
    for (int sx = from.left; sx < from.right; ++sx) {
      const int tx = x + sx - from.left, ty = y + sy - from.top;
      if (tx < 0 || ty < 0 || tx >= target.Width() || ty >= target.Height()) continue;
      // Between formats the key is compared as a colour, so a key with its spare bits set is the key too.
      if (key != nullptr && (sameFormat ? KeyedValue(source, sx, sy) == *key : source.Get(sx, sy) == keyColour))
        continue;
      if (sameFormat) {
        // Copies the raw bytes, spare bits included. Going through Get and Set could lose those
        // bits, and the byte comparison in the test would then report a difference.
        std::memcpy(target.Row(ty) + tx * bytes, source.Row(sy) + sx * bytes, static_cast<std::size_t>(bytes));
      } else {
        target.Set(tx, ty, source.Get(sx, sy));
      }
    }
  }
}

void PixelBlt(platform::Bitmap& target, const RECT* destinationRect, const platform::Bitmap& source,
              const RECT* sourceRect, const std::uint32_t* key) {
  const RECT to = destinationRect != nullptr ? *destinationRect : RECT{0, 0, target.Width(), target.Height()};
  const RECT from = sourceRect != nullptr ? *sourceRect : RECT{0, 0, source.Width(), source.Height()};
  const int width = to.right - to.left, height = to.bottom - to.top;
  for (int y = std::max(0, static_cast<int>(to.top)); y < std::min(target.Height(), static_cast<int>(to.bottom)); ++y) {
    // Takes the nearest source row, rounded down: with to from 1 to 9 and from 0 to 5, target row
    // 4 reads 3 * 5 / 8 = 1. An empty destination never reaches a division, because the loops
    // around it do not run.
    const int sy = from.top + (y - to.top) * (from.bottom - from.top) / height;
    if (sy < 0 || sy >= source.Height()) continue;
    // The loop starts inside the target, but the scaling still counts from to.left. For a
    // destination from -3 to 10 and a source 12 wide, x 0 reads column 3 * 12 / 13 = 2.
    for (int x = std::max(0, static_cast<int>(to.left)); x < std::min(target.Width(), static_cast<int>(to.right));
         ++x) {
      const int sx = from.left + (x - to.left) * (from.right - from.left) / width;
      // Samples outside the source are left out instead of shrinking the rectangle, which would
      // change the scale. With from starting at -2 and to at 4, the first column drawn is 6.
      if (sx < 0 || sx >= source.Width()) continue;
      if (key != nullptr && KeyedValue(source, sx, sy) == *key) continue;
      target.Set(x, y, source.Get(sx, sy));
    }
  }
}

}  // namespace

TEST(Surfaces, RowBlitsGiveWhatPixelByPixelBlitsGiveInEveryFormatKeyAndClip) {
  const PixelFormat formats[] = {PixelFormat::kXrgb8888, PixelFormat::kRgb565, PixelFormat::kRgb555};
  struct FastCase {
    int x, y;
    bool whole;
    RECT from;
  };
  // The target is 16 by 10 and the source 12 by 8, so {10, 6} keeps 6 columns and 4 rows. {20, 20}
  // and the zero-width rectangle draw nothing and must still answer kOk.
  const FastCase fastCases[] = {
      {0, 0, true, {}},   {3, 2, false, {1, 1, 9, 6}},   {-4, -3, true, {}},          {10, 6, true, {}},
      {20, 20, true, {}}, {2, 1, false, {-3, -2, 5, 4}}, {0, 0, false, {4, 4, 4, 8}}, {-2, 5, false, {6, 0, 12, 8}},
  };
  struct StretchCase {
    bool wholeTarget, wholeSource;
    RECT to, from;
  };
  const StretchCase stretchCases[] = {
      {true, true, {}, {}},
      {false, false, {2, 1, 14, 9}, {0, 0, 8, 5}},    // larger
      {false, false, {0, 0, 5, 3}, {1, 1, 11, 7}},    // smaller
      {false, true, {-3, -2, 10, 6}, {}},             // off the top-left edge
      {false, false, {4, 2, 12, 8}, {-2, -1, 6, 5}},  // the source rectangle partly outside the source
      {false, false, {10, 5, 20, 12}, {0, 0, 3, 3}},  // off the bottom-right edge
      {false, false, {3, 3, 11, 7}, {2, 2, 10, 6}},   // the same size
  };
  for (PixelFormat targetFormat : formats) {
    for (PixelFormat sourceFormat : formats) {
      for (bool keyed : {false, true}) {
        SCOPED_TRACE(testing::Message() << "target " << static_cast<int>(targetFormat) << " source "
                                        << static_cast<int>(sourceFormat) << " keyed " << keyed);
        Surface source(12, 8, sourceFormat);
        const std::uint32_t key = source.PixelValueOf(RGB(255, 0, 255));
        // The source is scrambled with the key in unkeyed runs too, so those runs show that key
        // pixels are copied when no key is asked for.
        Scramble(source, 7, key);
        if (keyed) source.SetColorKey(key);
        const std::uint32_t* wantedKey = keyed ? &key : nullptr;
        int index = 0;
        // Each case blits into a scrambled surface with the row path and into a copy of it pixel by pixel.
        auto check = [&](auto&& fastBlit, auto&& pixelBlit) {
          Surface target(16, 10, targetFormat);
          Scramble(target, 99, 0);
          platform::Bitmap slow(16, 10, target.Pixels().BitsPerPixel(), false);
          // 5-6-5 and 5-5-5 have the same depth, so the bitmap size alone does not tell them
          // apart; without the masks the slow path would convert colours for the wrong format.
          std::memcpy(slow.masks, target.Pixels().masks, sizeof slow.masks);
          std::memcpy(slow.Bits(), target.Pixels().Bits(), slow.ByteSize());
          ASSERT_EQ(fastBlit(target), SurfaceResult::kOk);
          pixelBlit(slow);
          // Compares the whole picture, so a row path that writes outside its clipped rectangle
          // fails just like one that draws a wrong pixel.
          EXPECT_EQ(std::memcmp(target.Pixels().Bits(), slow.Bits(), slow.ByteSize()), 0) << "case " << index++;
        };
        for (const FastCase& c : fastCases) {
          const RECT* from = c.whole ? nullptr : &c.from;
          check(
              [&](Surface& target) {
                return target.BltFast(c.x, c.y, source, from,
                                      keyed ? platform::kBltFastSrcColorKey : platform::kBltFastNoColorKey);
              },
              [&](platform::Bitmap& slow) {
                // The slow path must be told whether the formats agree, since that decides between
                // comparing the key as a raw value and as a colour.
                PixelBltFast(slow, c.x, c.y, source.Pixels(), from, sourceFormat == targetFormat, wantedKey);
              });
        }
        for (const StretchCase& c : stretchCases) {
          const RECT* to = c.wholeTarget ? nullptr : &c.to;
          const RECT* from = c.wholeSource ? nullptr : &c.from;
          check([&](Surface& target) { return target.Blt(to, source, from, keyed); },
                [&](platform::Bitmap& slow) { PixelBlt(slow, to, source.Pixels(), from, wantedKey); });
        }
      }
    }
  }
}
