// Surfaces over bitmaps of the layer: fast paths for same-format copies with and without a colour key.
#include "platform/surface.h"

#include <algorithm>
#include <cstring>

#include "platform/gdi_blit.h"
#include "platform/gdi_dc.h"
#include "platform/window_paint.h"

namespace platform {
namespace {

int DepthOf(PixelFormat format) { return format == PixelFormat::kXrgb8888 ? 32 : 16; }

RECT Whole(const Surface& surface) { return RECT{0, 0, surface.Width(), surface.Height()}; }

}  // namespace

Surface::Surface(int width, int height, PixelFormat format)
    : format_(format),
      width_(width),
      height_(height),
      pixels_(std::make_unique<Bitmap>(width, height, DepthOf(format), false)) {
  if (format == PixelFormat::kRgb565) {
    pixels_->masks[0] = 0xF800;
    pixels_->masks[1] = 0x07E0;
    pixels_->masks[2] = 0x001F;
  }
  pixels_->dibSection = true;
}

SurfaceResult Surface::Lock(LockedSurface* locked) {
  if (StillDrawing()) return SurfaceResult::kWasStillDrawing;
  if (lost_) return SurfaceResult::kSurfaceLost;
  if (locked_ || dc_ != nullptr) return SurfaceResult::kSurfaceBusy;
  if (locked == nullptr) return SurfaceResult::kInvalidParameters;
  locked_ = true;
  *locked = LockedSurface{pixels_->Bits(),         pixels_->Stride(), Width(),           Height(),
                          pixels_->BitsPerPixel(), pixels_->masks[0], pixels_->masks[1], pixels_->masks[2]};
  return SurfaceResult::kOk;
}

SurfaceResult Surface::Unlock() {
  if (!locked_) return SurfaceResult::kInvalidParameters;
  locked_ = false;
  return SurfaceResult::kOk;
}

std::uint32_t Surface::PixelValueOf(COLORREF colour) const {
  std::uint32_t xrgb = XrgbOf(colour & 0xFFFFFF);
  if (format_ == PixelFormat::kXrgb8888) return xrgb;
  Bitmap probe(1, 1, 16, false);
  std::memcpy(probe.masks, pixels_->masks, sizeof probe.masks);
  probe.Set(0, 0, xrgb);
  return static_cast<std::uint32_t>(probe.Row(0)[0] | (probe.Row(0)[1] << 8));
}

SurfaceResult Surface::BltFast(int x, int y, Surface& source, const RECT* sourceRect, DWORD flags) {
  if (StillDrawing()) return SurfaceResult::kWasStillDrawing;
  if (lost_ || source.lost_) return SurfaceResult::kSurfaceLost;
  if (locked_ || source.locked_) return SurfaceResult::kSurfaceBusy;
  RECT from = sourceRect != nullptr ? IntersectRects(*sourceRect, Whole(source)) : Whole(source);
  // Clip against this surface, moving the source rectangle along.
  RECT to{x, y, x + (from.right - from.left), y + (from.bottom - from.top)};
  RECT clipped = IntersectRects(to, Whole(*this));
  if (IsEmptyRect(clipped)) return SurfaceResult::kOk;
  from.left += clipped.left - to.left;
  from.top += clipped.top - to.top;
  int width = clipped.right - clipped.left, height = clipped.bottom - clipped.top;
  bool keyed = (flags & kBltFastSrcColorKey) && source.hasKey_;
  if (source.format_ == format_) {
    int bytes = pixels_->BitsPerPixel() / 8;
    for (int row = 0; row < height; ++row) {
      const std::uint8_t* in = source.pixels_->Row(from.top + row) + from.left * bytes;
      std::uint8_t* out = pixels_->Row(clipped.top + row) + clipped.left * bytes;
      if (!keyed) {
        std::memmove(out, in, static_cast<std::size_t>(width) * bytes);
      } else if (bytes == 4) {
        const auto* source32 = reinterpret_cast<const std::uint32_t*>(in);
        auto* target32 = reinterpret_cast<std::uint32_t*>(out);
        std::uint32_t key = source.key_;
        for (int column = 0; column < width; ++column) {
          std::uint32_t pixel = source32[column];
          if ((pixel & 0xFFFFFF) != key) target32[column] = pixel;
        }
      } else {
        const auto* source16 = reinterpret_cast<const std::uint16_t*>(in);
        auto* target16 = reinterpret_cast<std::uint16_t*>(out);
        auto key = static_cast<std::uint16_t>(source.key_);
        for (int column = 0; column < width; ++column) {
          if (source16[column] != key) target16[column] = source16[column];
        }
      }
    }
    return SurfaceResult::kOk;
  }
  // Different formats go pixel by pixel through XRGB.
  std::uint32_t keyXrgb = 0;
  if (keyed) {
    Bitmap probe(1, 1, source.pixels_->BitsPerPixel(), false);
    std::memcpy(probe.masks, source.pixels_->masks, sizeof probe.masks);
    std::memcpy(probe.Row(0), &source.key_, probe.BitsPerPixel() / 8);
    keyXrgb = probe.Get(0, 0);
  }
  for (int row = 0; row < height; ++row) {
    for (int column = 0; column < width; ++column) {
      std::uint32_t pixel = source.pixels_->Get(from.left + column, from.top + row);
      if (keyed && pixel == keyXrgb) continue;
      pixels_->Set(clipped.left + column, clipped.top + row, pixel);
    }
  }
  return SurfaceResult::kOk;
}

SurfaceResult Surface::Blt(const RECT* destinationRect, Surface& source, const RECT* sourceRect, bool useSourceKey) {
  if (StillDrawing()) return SurfaceResult::kWasStillDrawing;
  if (lost_ || source.lost_) return SurfaceResult::kSurfaceLost;
  if (locked_ || source.locked_) return SurfaceResult::kSurfaceBusy;
  RECT to = destinationRect != nullptr ? *destinationRect : Whole(*this);
  RECT from = sourceRect != nullptr ? *sourceRect : Whole(source);
  int width = to.right - to.left, height = to.bottom - to.top;
  int sourceWidth = from.right - from.left, sourceHeight = from.bottom - from.top;
  if (width <= 0 || height <= 0 || sourceWidth <= 0 || sourceHeight <= 0) return SurfaceResult::kInvalidParameters;
  RECT clipped = IntersectRects(to, Whole(*this));
  for (int y = clipped.top; y < clipped.bottom; ++y) {
    int sy = from.top + static_cast<int>(static_cast<long long>(y - to.top) * sourceHeight / height);
    if (sy < 0 || sy >= source.Height()) continue;
    for (int x = clipped.left; x < clipped.right; ++x) {
      int sx = from.left + static_cast<int>(static_cast<long long>(x - to.left) * sourceWidth / width);
      if (sx < 0 || sx >= source.Width()) continue;
      if (useSourceKey && source.hasKey_) {
        std::uint32_t raw = 0;
        std::memcpy(&raw, source.pixels_->Row(sy) + sx * (source.pixels_->BitsPerPixel() / 8),
                    static_cast<std::size_t>(source.pixels_->BitsPerPixel() / 8));
        if ((source.pixels_->BitsPerPixel() == 32 ? raw & 0xFFFFFF : raw) == source.key_) continue;
      }
      pixels_->Set(x, y, source.pixels_->Get(sx, sy));
    }
  }
  return SurfaceResult::kOk;
}

SurfaceResult Surface::Fill(const RECT* rect, COLORREF colour) {
  if (lost_) return SurfaceResult::kSurfaceLost;
  if (locked_) return SurfaceResult::kSurfaceBusy;
  RECT area = rect != nullptr ? IntersectRects(*rect, Whole(*this)) : Whole(*this);
  for (int y = area.top; y < area.bottom; ++y) {
    for (int x = area.left; x < area.right; ++x) pixels_->Set(x, y, XrgbOf(colour & 0xFFFFFF));
  }
  return SurfaceResult::kOk;
}

SurfaceResult Surface::GetDC(HDC* dc) {
  if (StillDrawing()) return SurfaceResult::kWasStillDrawing;
  if (lost_) return SurfaceResult::kSurfaceLost;
  if (locked_ || dc_ != nullptr) return SurfaceResult::kSurfaceBusy;
  if (dc == nullptr) return SurfaceResult::kInvalidParameters;
  // The pixels go behind a bitmap handle for the context's life, then come back to the surface.
  handle_ = RegisterBitmap(pixels_.release());
  dc_ = CreateCompatibleDC(nullptr);
  SelectObject(dc_, handle_);
  *dc = dc_;
  return SurfaceResult::kOk;
}

SurfaceResult Surface::ReleaseDC(HDC dc) {
  if (dc == nullptr || dc != dc_) return SurfaceResult::kInvalidParameters;
  DeleteDC(dc_);
  dc_ = nullptr;
  pixels_.reset(static_cast<Bitmap*>(ReleaseHandle(handle_)));
  handle_ = nullptr;
  return SurfaceResult::kOk;
}

SurfaceResult Surface::PresentTo(HWND window, const RECT* sourceRect, const RECT* clientRect) {
  if (StillDrawing()) return SurfaceResult::kWasStillDrawing;
  if (lost_) return SurfaceResult::kSurfaceLost;
  if (locked_ || dc_ != nullptr) return SurfaceResult::kSurfaceBusy;
  HDC windowDc = ::GetDC(window);
  if (windowDc == nullptr) return SurfaceResult::kInvalidParameters;
  HDC source;
  GetDC(&source);
  RECT from = sourceRect != nullptr ? *sourceRect : Whole(*this);
  RECT to = clientRect != nullptr ? *clientRect : from;
  StretchBlt(windowDc, to.left, to.top, to.right - to.left, to.bottom - to.top, source, from.left, from.top,
             from.right - from.left, from.bottom - from.top, SRCCOPY);
  ReleaseDC(source);
  ::ReleaseDC(window, windowDc);
  return SurfaceResult::kOk;
}

SurfaceResult Surface::Restore() {
  if (locked_ || dc_ != nullptr) return SurfaceResult::kSurfaceBusy;
  std::memset(pixels_->Bits(), 0, pixels_->ByteSize());
  lost_ = false;
  return SurfaceResult::kOk;
}

}  // namespace platform
