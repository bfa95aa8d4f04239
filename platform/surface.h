// Surfaces with the semantics the graphics classes need from DirectDraw, as a plain C++ service: pixel
// formats with masks, lock and unlock, fast blits with a source colour key, stretched blits, a device
// context on the pixels, presenting into a window, and surfaces lost and restored on request.
#pragma once

#include <cstdint>
#include <memory>
#include <mutex>

#include "platform/gdi_bitmap.h"
#include "platform/gdi_types.h"

namespace platform {

// Results, named as the graphics classes test them.
enum class SurfaceResult { kOk, kWasStillDrawing, kSurfaceLost, kSurfaceBusy, kInvalidParameters };

enum class PixelFormat { kXrgb8888, kRgb565, kRgb555 };

struct LockedSurface {
  std::uint8_t* bits = nullptr;
  int pitch = 0;  // bytes from one row to the next
  int width = 0, height = 0;
  int bitsPerPixel = 0;
  DWORD redMask = 0, greenMask = 0, blueMask = 0;
};

// BltFast flags: as the game's code passes them.
constexpr DWORD kBltFastNoColorKey = 0x0;
constexpr DWORD kBltFastSrcColorKey = 0x1;
constexpr DWORD kBltFastWait = 0x10;

class Surface {
 public:
  Surface(int width, int height, PixelFormat format);
  Surface(const Surface&) = delete;
  Surface& operator=(const Surface&) = delete;

  // The size stays readable while a device context holds the pixels.
  int Width() const { return width_; }
  int Height() const { return height_; }
  PixelFormat Format() const { return format_; }

  SurfaceResult Lock(LockedSurface* locked);
  SurfaceResult Unlock();
  // The key is a pixel value of this surface's format (as ColorToSurfacePixel gives it).
  void SetColorKey(std::uint32_t key) { key_ = key, hasKey_ = true; }
  void ClearColorKey() { hasKey_ = false; }
  // The pixel value a COLORREF has in this surface's format.
  std::uint32_t PixelValueOf(COLORREF colour) const;

  // Copies a part of source to (x, y) unscaled, clipped to this surface; kBltFastSrcColorKey skips the
  // source's key pixels.
  SurfaceResult BltFast(int x, int y, Surface& source, const RECT* sourceRect, DWORD flags);
  // Stretched copy (nearest pixel); a null rectangle means the whole surface.
  SurfaceResult Blt(const RECT* destinationRect, Surface& source, const RECT* sourceRect, bool useSourceKey);
  SurfaceResult Fill(const RECT* rect, COLORREF colour);
  // A memory device context on the pixels; ReleaseDC ends it. GDI draws straight into the surface.
  SurfaceResult GetDC(HDC* dc);
  SurfaceResult ReleaseDC(HDC dc);
  // Copies the surface (or a part) stretched into a window's client rectangle; the window's visible area
  // clips it, so overlapping windows stay whole.
  SurfaceResult PresentTo(HWND window, const RECT* sourceRect, const RECT* clientRect);

  // Lost surfaces: every call answers kSurfaceLost until Restore, which keeps the size and format but not
  // the pixels (they must be drawn again, as after a display change).
  void InjectLoss() { lost_ = true; }
  bool IsLost() const { return lost_; }
  // The next calls answer kWasStillDrawing (a blit of the display still running), count times in all.
  void InjectStillDrawing(int count) { stillDrawing_ = count; }
  SurfaceResult Restore();

  Bitmap& Pixels() { return *pixels_; }

 private:
  PixelFormat format_;
  int width_, height_;
  std::unique_ptr<Bitmap> pixels_;
  std::uint32_t key_ = 0;
  bool hasKey_ = false;
  bool lost_ = false;
  int stillDrawing_ = 0;
  bool locked_ = false;

  bool StillDrawing() { return stillDrawing_ > 0 && stillDrawing_-- > 0; }
  HDC dc_ = nullptr;
  HBITMAP handle_ = nullptr;  // the pixels as a bitmap handle while a context is out
};

}  // namespace platform
