// The battle back buffer's pixel work: masked and blended sprites, clipping, mirroring and flipping, the canvas
// copies, the weather overlays and the fade.
#include "battle/real_fight_back_buffer.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/gdi_bitmap.h"
#include "tests/battle/real_fight_fixture.h"
#include "tests/platform/stored_screenshot.h"

namespace {

using namespace real_fight_test;

// A small top-down buffer of its own.
struct Buffer {
  Buffer(int w, int h, std::uint16_t fill) : pixels(static_cast<std::size_t>(w) * h, fill), width(w), height(h) {}
  // The view borrows the vector's storage, with rows `width` pixels apart, so it is valid only
  // while the buffer lives and the vector keeps its size. What a drawing call writes through it
  // shows up in At.
  KWTCPixels16 View() { return {pixels.data(), width, height, width, false}; }
  // There is no range check: x and y must lie inside the buffer, since an x past the width would
  // read the next row.
  std::uint16_t At(int x, int y) const { return pixels[static_cast<std::size_t>(y) * width + x]; }
  std::vector<std::uint16_t> pixels;
  int width, height;
};

// A 4 × 2 sheet whose columns are 1, 2, 3, 4 (blue levels), column 3 of row 1 transparent.
KWTCRealFightPicture Strip() {
  KWTCRealFightPicture picture;
  // The transparent pixel also has colour 0. Masking adds the sprite's colour to the background
  // that is left, so any other value there would show through.
  picture.Read(MakeQmrf(
                   4, 2, [](int x, int y) { return static_cast<std::uint16_t>(x == 3 && y == 1 ? 0 : x + 1); },
                   [](int x, int y) { return x == 3 && y == 1 ? kClear : kOpaque; }),
               100);
  return picture;
}

TEST(RealFightBackBuffer, MaskedSpriteKeepsTheBackgroundUnderTransparentPixels) {
  Buffer buffer(8, 4, kRed);
  const KWTCRealFightPicture picture = Strip();
  // The sprite covers columns 2-5 of rows 1-2. Columns 1 and 6 are its neighbours and must stay
  // red, which catches a copy that is one pixel too wide.
  real_fight_pixels::DrawSprite(buffer.View(), picture, 2, 1, RECT{0, 0, 4, 2}, false, false);
  EXPECT_EQ(buffer.At(1, 1), kRed);
  EXPECT_EQ(buffer.At(2, 1), 1);
  EXPECT_EQ(buffer.At(5, 1), 4);
  EXPECT_EQ(buffer.At(5, 2), kRed);  // (red AND all bits) + 0
  EXPECT_EQ(buffer.At(6, 1), kRed);
}

TEST(RealFightBackBuffer, ClippingMirroringAndFlipping) {
  const KWTCRealFightPicture picture = Strip();
  const struct Case {
    const char* what;
    int x;
    bool mirrored, flip;
    std::vector<std::uint16_t> row;  // row 0 of an 8-wide buffer of zeros
  } cases[] = {
      {"anchored left of 0 loses the leftmost columns", -2, false, false, {3, 4, 0, 0, 0, 0, 0, 0}},
      {"past the right edge loses the rightmost", 6, false, false, {0, 0, 0, 0, 0, 0, 1, 2}},
      {"mirrored runs leftwards from the anchor", 5, true, false, {0, 0, 4, 3, 2, 1, 0, 0}},
      {"mirrored past the right edge loses the source's left", 9, true, false, {0, 0, 0, 0, 0, 0, 4, 3}},
      {"mirrored at the right edge", 8, true, false, {0, 0, 0, 0, 0, 4, 3, 2}},
      {"mirrored left of 0 loses the source's right", 1, true, false, {2, 1, 0, 0, 0, 0, 0, 0}},
      {"flipped reads the source from its right end", 0, false, true, {4, 3, 2, 1, 0, 0, 0, 0}},
      {"flipped and cut on the left", -1, false, true, {3, 2, 1, 0, 0, 0, 0, 0}},
  };
  for (const Case& c : cases) {
    Buffer buffer(8, 2, 0);
    // Only row 0 of the strip is drawn, so its transparent pixel plays no part. Unmirrored, x is
    // the leftmost column; mirrored, source column c lands on x - c. With x = 9, columns 0 and 1
    // would fall on 9 and 8 and are cut, while 2 and 3 land on 7 and 6 and give 3 and 4. Flip
    // keeps the anchor on the left and reverses the source: at -1 the value 4 is lost and 3, 2, 1
    // remain.
    real_fight_pixels::DrawSprite(buffer.View(), picture, c.x, 0, RECT{0, 0, 4, 1}, c.mirrored, c.flip);
    std::vector<std::uint16_t> row(buffer.pixels.begin(), buffer.pixels.begin() + 8);
    EXPECT_EQ(row, c.row) << c.what;
  }
}

TEST(RealFightBackBuffer, RowsOutsideTheBufferAreCut) {
  const KWTCRealFightPicture picture = Strip();
  Buffer buffer(8, 2, 0);
  // The strip's row 0 falls on row -1. Clipping must skip that source row as well as the screen
  // row, or row 0 of the buffer would show the wrong half of the picture.
  real_fight_pixels::DrawSprite(buffer.View(), picture, 0, -1, RECT{0, 0, 4, 2}, false, false);
  EXPECT_EQ(buffer.At(0, 0), 1);  // source row 1 on screen row 0
  EXPECT_EQ(buffer.At(3, 0), 0);  // its transparent pixel
  EXPECT_EQ(buffer.At(0, 1), 0);
  Buffer low(8, 2, 0);
  real_fight_pixels::DrawSprite(low.View(), picture, 0, 1, RECT{0, 0, 4, 2}, false, false);
  EXPECT_EQ(low.At(3, 1), 4);  // source row 0 on the last row; row 1 is cut
}

TEST(RealFightBackBuffer, BlendLevels) {
  // Five bits a channel, from the high bits down: the background is 20, 8, 31 and the sprite 4,
  // 30, 0. The three channels differ enough that a bit leaking into a neighbour or a swap of the
  // operands changes the result.
  const std::uint16_t b = (20 << 10) | (8 << 5) | 31, s = (4 << 10) | (30 << 5) | 0;
  // Level 16 is the sprite alone, and under a clear mask the background comes back unchanged.
  EXPECT_EQ(real_fight_pixels::Blend(b, s, kOpaque, 16), s);
  EXPECT_EQ(real_fight_pixels::Blend(b, s, kClear, 7), b);
  // Level 8 is half of each, channel by channel: 10 + 2, 4 + 15, 15 + 0.
  EXPECT_EQ(real_fight_pixels::Blend(b, s, kOpaque, 8), (12 << 10) | (19 << 5) | 15);
  // Level 12 is level 4 with the sprite and the background exchanged.
  EXPECT_EQ(real_fight_pixels::Blend(b, s, kOpaque, 12), real_fight_pixels::Blend(s, b, kOpaque, 4));
  // Level 4: B>>1 + B>>2 + S>>2 of each channel.
  EXPECT_EQ(real_fight_pixels::Blend(b, s, kOpaque, 4), ((10 + 5 + 1) << 10) | ((4 + 2 + 7) << 5) | (15 + 7 + 0));
  for (int level = 1; level <= 16; ++level) {
    // White over white stays within the channels.
    EXPECT_LE(real_fight_pixels::Blend(kWhite, kWhite, kOpaque, level), kWhite) << level;
  }
  Buffer buffer(4, 1, b);
  const KWTCRealFightPicture picture = Strip();
  // Levels 0 and 17 lie outside 1-16 and draw nothing. The three calls share one buffer, so the
  // level 16 call comes last: it replaces the background that the first two checks rely on.
  real_fight_pixels::DrawBlendedSprite(buffer.View(), picture, 0, 0, RECT{0, 0, 4, 1}, 0, false);
  EXPECT_EQ(buffer.At(0, 0), b);
  real_fight_pixels::DrawBlendedSprite(buffer.View(), picture, 0, 0, RECT{0, 0, 4, 1}, 17, false);
  EXPECT_EQ(buffer.At(0, 0), b);
  real_fight_pixels::DrawBlendedSprite(buffer.View(), picture, 0, 0, RECT{0, 0, 4, 1}, 16, false);
  EXPECT_EQ(buffer.At(2, 0), 3);
}

TEST(RealFightBackBuffer, CanvasCopiesAndTheChaseWrap) {
  Buffer canvas(10, 2, 0);
  // Both canvas rows hold their own column number, so a copied pixel tells which canvas column it
  // came from.
  for (int x = 0; x < 10; ++x) canvas.pixels[x] = canvas.pixels[10 + x] = static_cast<std::uint16_t>(x);
  Buffer view(4, 2, 99);
  real_fight_pixels::CopyView(canvas.View(), 3, 0, view.View());
  EXPECT_EQ(view.At(0, 0), 3);
  EXPECT_EQ(view.At(3, 1), 6);
  // A view hanging over an edge of the canvas, or beyond it, is black there.
  struct Case {
    int x, y;
    std::uint16_t row0[4], row1[4];
  };
  for (const Case& c : {Case{-2, 0, {0, 0, 0, 1}, {0, 0, 0, 1}}, Case{8, 0, {8, 9, 0, 0}, {8, 9, 0, 0}},
                        Case{-5, 1, {0, 0, 0, 0}, {0, 0, 0, 0}}, Case{20, 0, {0, 0, 0, 0}, {0, 0, 0, 0}},
                        Case{1, 1, {1, 2, 3, 4}, {0, 0, 0, 0}}, Case{0, -3, {0, 0, 0, 0}, {0, 0, 0, 0}}}) {
    // The fill of 99 occurs nowhere on the canvas, so a pixel the copy skipped cannot pass for
    // black. For the view at 1,1, row 0 takes columns 1-4 of canvas row 1, and row 1 lies below
    // the canvas and must be cleared.
    Buffer hanging(4, 2, 99);
    real_fight_pixels::CopyView(canvas.View(), c.x, c.y, hanging.View());
    for (int x = 0; x < 4; ++x) {
      EXPECT_EQ(hanging.At(x, 0), c.row0[x]) << c.x << ',' << c.y << " column " << x;
      EXPECT_EQ(hanging.At(x, 1), c.row1[x]) << c.x << ',' << c.y << " column " << x;
    }
  }
  // Here the columns run on past the right edge from the left one: a start of 8 on the canvas of
  // 10 gives 8, 9, 0, 1, where CopyView gives 8, 9 and black.
  real_fight_pixels::CopyWrappedView(canvas.View(), 8, view.View());
  EXPECT_EQ(view.At(0, 0), 8);
  EXPECT_EQ(view.At(1, 0), 9);
  EXPECT_EQ(view.At(2, 0), 0);
  EXPECT_EQ(view.At(3, 1), 1);
}

TEST(RealFightBackBuffer, FadeLiftsEveryChannelTowardWhite) {
  Buffer buffer(2, 1, (16 << 10) | (0 << 5) | 31);
  // At level 8 a channel gains half its distance to 31, rounded down: 16 gains 7, 0 gains 15 and
  // 31 gains nothing.
  real_fight_pixels::DrawFade(buffer.View(), 8);
  EXPECT_EQ(buffer.At(0, 0), ((16 + 7) << 10) | (15 << 5) | 31);
  // This fade works on the result of the one before; level 16 ends on white whatever the channels
  // held.
  real_fight_pixels::DrawFade(buffer.View(), 16);
  EXPECT_EQ(buffer.At(1, 0), kWhite);
  Buffer untouched(1, 1, kRed);
  real_fight_pixels::DrawFade(untouched.View(), 0);
  EXPECT_EQ(untouched.At(0, 0), kRed);
}

TEST(RealFightBackBuffer, WeatherStaysInItsRegionAndScrolls) {
  KWTCWeatherPattern pattern;
  for (auto& row : pattern.rows) {
    // Equal steps make the drawing independent of what the pattern held when constructed.
    for (auto& step : row) step = 10;
  }
  for (int weather : {2, 3, 4, 5, 6}) {
    // DrawWeather moves the offset, so it is reset here for the check after the draw to start from
    // a known place.
    pattern.offset = 0;
    Buffer buffer(200, 60, 0);
    // The region starts 50 to the right of the camera and ends 100 columns later; rows 20-40.
    real_fight_pixels::DrawWeather(buffer.View(), weather, KWTCCanvasRect{150, 20, 250, 40}, 100, 0, pattern);
    int drawn = 0, outside = 0;
    for (int y = 0; y < 60; ++y) {
      for (int x = 0; x < 200; ++x) {
        // Black counts as not drawn, which works because the buffer starts as zeros.
        if (buffer.At(x, y) == 0) continue;
        ++drawn;
        // The right and bottom edges are exclusive: canvas columns 150-249 less the camera's 100
        // are screen columns 50-149.
        if (x < 50 || x >= 150 || y < 20 || y >= 40) ++outside;
      }
    }
    EXPECT_GT(drawn, 0) << weather;
    EXPECT_EQ(outside, 0) << weather;
    const int step = weather == 2 ? 3 : weather == 6 ? 1 : 2;
    // The offset runs backwards and wraps: from 0, weather 2 goes to 3 below the number of rows.
    EXPECT_EQ(pattern.offset, kWeatherPatternRows - step) << weather;
  }
  Buffer clear(20, 20, 0);
  // An empty region draws nothing, even with a valid weather and a filled pattern.
  real_fight_pixels::DrawWeather(clear.View(), 2, KWTCCanvasRect{}, 0, 0, pattern);
  for (std::uint16_t pixel : clear.pixels) EXPECT_EQ(pixel, 0);
}

TEST(RealFightBackBuffer, ComposedSpritesMatchTheStoredPicture) {
  // A grey ground with a masked box, the same box blended at levels 4, 8 and 12, mirrored and flipped copies of an
  // arrow, and sprites cut at each edge.
  Buffer buffer(160, 80, (12 << 10) | (12 << 5) | 12);
  KWTCRealFightPicture box;
  // Red grows with x and blue with y, scaled from 0-19 to 0-31, so a mirrored or shifted box is
  // visible in the colours. The mask is a disc around 10,10 that leaves the corners clear.
  box.Read(MakeQmrf(
               20, 20, [](int x, int y) { return static_cast<std::uint16_t>((x * 31 / 19) << 10 | (y * 31 / 19)); },
               [](int x, int y) { return (x - 10) * (x - 10) + (y - 10) * (y - 10) < 90 ? kOpaque : kClear; }),
           100);
  KWTCRealFightPicture arrow;
  // Row y is opaque from column 2y on, so the slanted side is on the left and a mirrored copy
  // cannot be mistaken for a plain one.
  arrow.Read(MakeQmrf(
                 16, 8, [](int, int) { return kGreen; }, [](int x, int y) { return y <= x / 2 ? kOpaque : kClear; }),
             100);
  const KWTCPixels16 view = buffer.View();
  real_fight_pixels::DrawSprite(view, box, 4, 4, RECT{0, 0, 20, 20}, false, false);
  real_fight_pixels::DrawBlendedSprite(view, box, 28, 4, RECT{0, 0, 20, 20}, 4, false);
  real_fight_pixels::DrawBlendedSprite(view, box, 52, 4, RECT{0, 0, 20, 20}, 8, false);
  real_fight_pixels::DrawBlendedSprite(view, box, 76, 4, RECT{0, 0, 20, 20}, 12, true);
  real_fight_pixels::DrawSprite(view, arrow, 4, 40, RECT{0, 0, 16, 8}, false, false);
  // Mirrored from 40 the arrow covers columns 25-40, flipped at 44 it covers 44-59, so the two do
  // not overlap.
  real_fight_pixels::DrawSprite(view, arrow, 40, 40, RECT{0, 0, 16, 8}, true, false);
  real_fight_pixels::DrawSprite(view, arrow, 44, 40, RECT{0, 0, 16, 8}, false, true);
  real_fight_pixels::DrawSprite(view, box, -8, 60, RECT{0, 0, 20, 20}, false, false);
  real_fight_pixels::DrawSprite(view, box, 150, 70, RECT{0, 0, 20, 20}, false, false);
  // Columns 0-5 of the mirrored box land on top of the box drawn at -8, so the order of these
  // calls is part of the stored picture.
  real_fight_pixels::DrawSprite(view, box, 5, 60, RECT{0, 0, 20, 20}, true, false);
  window_testing::ExpectStoredPicture(*PictureOf(view), "battle_back_buffer_sprites");
}

}  // namespace
