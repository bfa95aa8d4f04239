// Surfaces: colour-keyed fast blits in both formats, locks, device contexts on the pixels, lost surfaces.
#include "platform/surface.h"

#include <gtest/gtest.h>

#include <cstring>

#include "platform/gdi_draw.h"

using platform::PixelFormat;
using platform::Surface;
using platform::SurfaceResult;

TEST(Surfaces, KeyedFastBlitsSkipTheKeyInEveryFormatAndClip) {
  for (PixelFormat format : {PixelFormat::kXrgb8888, PixelFormat::kRgb565, PixelFormat::kRgb555}) {
    SCOPED_TRACE(static_cast<int>(format));
    Surface target(8, 4, format), sprite(4, 2, format);
    target.Fill(nullptr, RGB(0, 0, 255));
    sprite.Fill(nullptr, RGB(255, 0, 255));
    RECT body{1, 0, 3, 2};
    sprite.Fill(&body, RGB(255, 255, 255));
    sprite.SetColorKey(sprite.PixelValueOf(RGB(255, 0, 255)));
    ASSERT_EQ(target.BltFast(6, 1, sprite, nullptr, platform::kBltFastSrcColorKey), SurfaceResult::kOk);  // clipped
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
  EXPECT_EQ(locked.pitch, 32);
  EXPECT_EQ(locked.redMask, 0xF800u);
  EXPECT_EQ(locked.greenMask, 0x07E0u);
  HDC dc = nullptr;
  EXPECT_EQ(surface.GetDC(&dc), SurfaceResult::kSurfaceBusy);
  ASSERT_EQ(surface.Unlock(), SurfaceResult::kOk);
  ASSERT_EQ(surface.GetDC(&dc), SurfaceResult::kOk);
  SetPixel(dc, 3, 2, RGB(255, 0, 0));
  ASSERT_EQ(surface.ReleaseDC(dc), SurfaceResult::kOk);
  ASSERT_EQ(surface.Lock(&locked), SurfaceResult::kOk);
  std::uint16_t pixel;
  std::memcpy(&pixel, locked.bits + 2 * locked.pitch + 3 * 2, 2);
  EXPECT_EQ(pixel, 0xF800);
  surface.Unlock();

  surface.InjectLoss();
  Surface other(4, 4, PixelFormat::kRgb565);
  EXPECT_EQ(surface.Lock(&locked), SurfaceResult::kSurfaceLost);
  EXPECT_EQ(surface.BltFast(0, 0, other, nullptr, 0), SurfaceResult::kSurfaceLost);
  EXPECT_EQ(other.BltFast(0, 0, surface, nullptr, 0), SurfaceResult::kSurfaceLost);
  EXPECT_EQ(surface.Restore(), SurfaceResult::kOk);
  EXPECT_EQ(surface.Pixels().Get(3, 2), 0u);  // restored surfaces are drawn again
  EXPECT_EQ(surface.BltFast(0, 0, other, nullptr, 0), SurfaceResult::kOk);
}
