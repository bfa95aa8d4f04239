// The screen tests' pictures as pixels: a bitmap or a window's client area read back, a pixel of a picture, and
// the pixels of a rectangle that differ between two pictures.
#pragma once

#include <cstdint>
#include <vector>

#include "lib/bitmap.h"
#include "platform/backend/headless/headless_display.h"
#include "platform/gdi_bitmap.h"
#include "platform/gdi_dc.h"
#include "platform/window_geometry.h"

namespace screen_kit {

// A picture's pixels as 0x00RRGGBB, top row first.
struct Pixels {
  int width = 0, height = 0;
  std::vector<std::uint32_t> data;
  std::uint32_t At(int x, int y) const { return data[static_cast<std::size_t>(y * width + x)]; }
};

// A colour as the pixels hold it.
constexpr std::uint32_t Xrgb(COLORREF colour) { return platform::XrgbOf(colour & 0xFFFFFF); }

inline Pixels ReadPixels(HBITMAP bitmap) {
  Pixels pixels;
  BITMAPINFO info{};
  GetDIBits(nullptr, bitmap, 0, 0, nullptr, &info, DIB_RGB_COLORS);
  pixels.width = info.bmiHeader.biWidth;
  pixels.height = info.bmiHeader.biHeight;
  pixels.data.assign(static_cast<std::size_t>(pixels.width * pixels.height), 0);
  info.bmiHeader.biHeight = -pixels.height;
  info.bmiHeader.biBitCount = 32;
  GetDIBits(nullptr, bitmap, 0, static_cast<UINT>(pixels.height), pixels.data.data(), &info, DIB_RGB_COLORS);
  return pixels;
}

// What the desktop shows of the window's client area now; empty when the window is not shown.
inline Pixels ClientPixels(HWND window) {
  Pixels pixels;
  auto shot = platform::headless::WindowScreenshot(window);
  if (shot == nullptr) return pixels;
  RECT frame{}, client{};
  GetWindowRect(window, &frame);
  GetClientRect(window, &client);
  POINT origin{0, 0};
  ClientToScreen(window, &origin);
  pixels.width = client.right;
  pixels.height = client.bottom;
  pixels.data.reserve(static_cast<std::size_t>(pixels.width * pixels.height));
  for (int y = 0; y < client.bottom; ++y) {
    for (int x = 0; x < client.right; ++x) {
      pixels.data.push_back(shot->Get(origin.x - frame.left + x, origin.y - frame.top + y) & 0xFFFFFF);
    }
  }
  return pixels;
}

// A pixel (XRGB) at a client point of the window, as the desktop shows it. Each call takes a screenshot of the
// window: to look at many pixels, take ClientPixels once.
inline std::uint32_t ClientPixel(HWND window, int x, int y) {
  auto shot = platform::headless::WindowScreenshot(window);
  RECT frame{};
  GetWindowRect(window, &frame);
  POINT origin{0, 0};
  ClientToScreen(window, &origin);
  return shot->Get(origin.x - frame.left + x, origin.y - frame.top + y) & 0xFFFFFF;
}

// A pixel (XRGB) of the picture; 0xFFFFFFFF when the picture has no pixels.
inline std::uint32_t PixelOf(const tqCBitmap& picture, int x, int y) {
  const platform::Bitmap* pixels = platform::FindBitmap(picture.GetHandle());
  return pixels != nullptr ? pixels->Get(x, y) & 0xFFFFFF : 0xFFFFFFFF;
}

// Pixels of the rectangle that are exactly the colour.
inline int CountColour(const Pixels& pixels, const RECT& rect, std::uint32_t colour) {
  int count = 0;
  for (int y = rect.top; y < rect.bottom; ++y) {
    for (int x = rect.left; x < rect.right; ++x) count += pixels.At(x, y) == colour ? 1 : 0;
  }
  return count;
}

// Pixels of the rectangle that differ between two pictures that both cover it.
inline int Differences(const Pixels& a, const Pixels& b, const RECT& rect) {
  int wrong = 0;
  for (int y = rect.top; y < rect.bottom; ++y) {
    for (int x = rect.left; x < rect.right; ++x) wrong += a.At(x, y) != b.At(x, y) ? 1 : 0;
  }
  return wrong;
}

}  // namespace screen_kit
