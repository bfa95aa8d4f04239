// Surfaces over bitmaps of the layer: blits a row at a time, straight for the same format and through XRGB
// between formats, with and without a colour key.
#include "platform/surface.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "platform/gdi_blit.h"
#include "platform/gdi_dc.h"
#include "platform/window_paint.h"

namespace platform {
namespace {

// Holds a picture in a Bitmap and copies it to other surfaces, to a device context or into a
// window. The two blits test the state of both surfaces, clip, and then take one of two paths:
// surfaces of the same format copy raw pixels, others turn each row into XRGB and pass it to
// StoreRow. GetDC moves the pixels out of the surface behind a bitmap handle and ReleaseDC brings
// them back, so Lock, Restore and PresentTo answer kSurfaceBusy between the two.
int DepthOf(PixelFormat format) { return format == PixelFormat::kXrgb8888 ? 32 : 16; }

RECT Whole(const Surface& surface) { return RECT{0, 0, surface.Width(), surface.Height()}; }

// Whether the pixels are plain XRGB, so a converted row can be stored as it is.
bool IsXrgb(const Bitmap& pixels) {
  return pixels.BitsPerPixel() == 32 && pixels.masks[0] == 0xFF0000 && pixels.masks[1] == 0xFF00 &&
         pixels.masks[2] == 0xFF;
}

// A pixel of a row as the source's key is compared with it: the colour bits of a 32-bit pixel, a 16-bit
// pixel whole.
std::uint32_t KeyValueAt(const std::uint8_t* row, int x, int bytes) {
  // Starts at zero so that a two-byte copy leaves the upper half clear and the value can be
  // compared with a 16-bit key.
  std::uint32_t raw = 0;
  std::memcpy(&raw, row + x * bytes, static_cast<std::size_t>(bytes));
  return bytes == 4 ? raw & 0xFFFFFF : raw;
}

// Copies the source pixels a row's columns pick (-1 for none) into the row, colour bits only; a keyed copy leaves
// out the pixels that are the key as KeyValueAt reads them.
template <typename Pixel>
void CopyPicked(const Pixel* in, Pixel* out, const std::vector<int>& columns, std::uint32_t colourBits, bool keyed,
                std::uint32_t key) {
  for (std::size_t i = 0; i < columns.size(); ++i) {
    if (columns[i] < 0) continue;
    const std::uint32_t raw = in[columns[i]];
    if (keyed && (sizeof(Pixel) == 4 ? raw & 0xFFFFFF : raw) == key) continue;
    // Bits outside the colour masks are dropped: with colour bits 0xFFFFFF, a pixel 0xFF123456 is
    // stored as 0x00123456.
    out[i] = static_cast<Pixel>(raw & colourBits);
  }
}

// Stores converted XRGB pixels at (x, y) of a row: straight into plain XRGB, through Set otherwise. A pixel
// whose entry in skip is set stays as it was.
void StoreRow(Bitmap& target, int x, int y, const std::uint32_t* pixels, const std::vector<std::uint8_t>* skip,
              int count) {
  if (IsXrgb(target)) {
    auto* out = reinterpret_cast<std::uint32_t*>(target.Row(y)) + x;
    for (int i = 0; i < count; ++i) {
      if (skip == nullptr || !(*skip)[static_cast<std::size_t>(i)]) out[i] = pixels[i];
    }
    return;
  }
  for (int i = 0; i < count; ++i) {
    if (skip == nullptr || !(*skip)[static_cast<std::size_t>(i)]) target.Set(x + i, y, pixels[i]);
  }
}

}  // namespace

Surface::Surface(int width, int height, PixelFormat format)
    : format_(format),
      width_(width),
      height_(height),
      pixels_(std::make_unique<Bitmap>(width, height, DepthOf(format), false)) {
  // Only 5-6-5 sets its masks here; kRgb555 keeps those that Bitmap gives a 16-bit bitmap.
  // Conversions and PixelValueOf read the masks, so they must be right before the first pixel is
  // drawn.
  if (format == PixelFormat::kRgb565) {
    pixels_->masks[0] = 0xF800;
    pixels_->masks[1] = 0x07E0;
    pixels_->masks[2] = 0x001F;
  }
  pixels_->dibSection = true;
}

SurfaceResult Surface::Lock(LockedSurface* locked) {
  // StillDrawing uses up one injected answer per call, even when a later test would have refused
  // the call too. With a count of 2, two calls answer kWasStillDrawing and the third goes on.
  if (StillDrawing()) return SurfaceResult::kWasStillDrawing;
  if (lost_) return SurfaceResult::kSurfaceLost;
  // A lock and a device context exclude each other, and neither can be taken twice.
  if (locked_ || dc_ != nullptr) return SurfaceResult::kSurfaceBusy;
  if (locked == nullptr) return SurfaceResult::kInvalidParameters;
  // Set only after every test has passed, so a refused Lock must not be paired with an Unlock.
  locked_ = true;
  *locked = LockedSurface{pixels_->Bits(),         pixels_->Stride(), Width(),           Height(),
                          pixels_->BitsPerPixel(), pixels_->masks[0], pixels_->masks[1], pixels_->masks[2]};
  return SurfaceResult::kOk;
}

SurfaceResult Surface::Unlock() {
  // Loss is not tested here, so a surface lost while locked can still be unlocked, which Restore
  // requires.
  if (!locked_) return SurfaceResult::kInvalidParameters;
  locked_ = false;
  return SurfaceResult::kOk;
}

std::uint32_t Surface::PixelValueOf(COLORREF colour) const {
  std::uint32_t xrgb = XrgbOf(colour & 0xFFFFFF);
  if (format_ == PixelFormat::kXrgb8888) return xrgb;
  // A one-pixel bitmap with this surface's masks does the packing, so the value is the one Set
  // would store in the surface itself.
  Bitmap probe(1, 1, 16, false);
  std::memcpy(probe.masks, pixels_->masks, sizeof probe.masks);
  probe.Set(0, 0, xrgb);
  // The pixel is put together low byte first: bytes 0x00 and 0xF8 give 0xF800.
  return static_cast<std::uint32_t>(probe.Row(0)[0] | (probe.Row(0)[1] << 8));
}

SurfaceResult Surface::BltFast(int x, int y, Surface& source, const RECT* sourceRect, DWORD flags) {
  if (StillDrawing()) return SurfaceResult::kWasStillDrawing;
  if (lost_ || source.lost_) return SurfaceResult::kSurfaceLost;
  if (locked_ || source.locked_) return SurfaceResult::kSurfaceBusy;
  // The source rectangle is trimmed to the source before the target is worked out, so the first
  // pixel left after trimming lands on (x, y). An empty result copies nothing and answers kOk.
  RECT from = sourceRect != nullptr ? IntersectRects(*sourceRect, Whole(source)) : Whole(source);
  // Clip against this surface, moving the source rectangle along.
  RECT to{x, y, x + (from.right - from.left), y + (from.bottom - from.top)};
  RECT clipped = IntersectRects(to, Whole(*this));
  if (IsEmptyRect(clipped)) return SurfaceResult::kOk;
  // With x = -3 and a source 10 wide, the target spans -3 to 7 and is clipped to 0 to 7; the
  // source then starts 3 columns later and 7 columns are copied.
  from.left += clipped.left - to.left;
  from.top += clipped.top - to.top;
  int width = clipped.right - clipped.left, height = clipped.bottom - clipped.top;
  // The flag alone is not enough: without a key set on the source the copy is a plain one.
  bool keyed = (flags & kBltFastSrcColorKey) && source.hasKey_;
  if (source.format_ == format_) {
    int bytes = pixels_->BitsPerPixel() / 8;
    for (int row = 0; row < height; ++row) {
      const std::uint8_t* in = source.pixels_->Row(from.top + row) + from.left * bytes;
      std::uint8_t* out = pixels_->Row(clipped.top + row) + clipped.left * bytes;
      if (!keyed) {
        // memmove rather than memcpy, because the source may be this same surface and the two
        // spans of a row may then overlap.
        std::memmove(out, in, static_cast<std::size_t>(width) * bytes);
      } else if (bytes == 4) {
        const auto* source32 = reinterpret_cast<const std::uint32_t*>(in);
        auto* target32 = reinterpret_cast<std::uint32_t*>(out);
        std::uint32_t key = source.key_;
        for (int column = 0; column < width; ++column) {
          std::uint32_t pixel = source32[column];
          // The unused top byte is left out of the comparison but copied with the pixel. The key
          // is not masked, so it must have a clear top byte to match.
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
  // Different formats go a row at a time through XRGB.
  std::uint32_t keyXrgb = 0;
  if (keyed) {
    // The key is a raw pixel of the source's format. Passing it through a one-pixel bitmap with
    // the source's masks gives its XRGB form, which is what the converted rows hold.
    Bitmap probe(1, 1, source.pixels_->BitsPerPixel(), false);
    std::memcpy(probe.masks, source.pixels_->masks, sizeof probe.masks);
    std::memcpy(probe.Row(0), &source.key_, probe.BitsPerPixel() / 8);
    keyXrgb = probe.Get(0, 0);
  }
  std::vector<std::uint32_t> converted(static_cast<std::size_t>(width));
  std::vector<std::uint8_t> skip(static_cast<std::size_t>(width));
  for (int row = 0; row < height; ++row) {
    source.pixels_->GetRow(from.left, from.top + row, width, converted.data());
    if (keyed) {
      for (int column = 0; column < width; ++column) skip[column] = converted[column] == keyXrgb;
    }
    StoreRow(*pixels_, clipped.left, clipped.top + row, converted.data(), keyed ? &skip : nullptr, width);
  }
  return SurfaceResult::kOk;
}

SurfaceResult Surface::Blt(const RECT* destinationRect, Surface& source, const RECT* sourceRect, bool useSourceKey) {
  if (StillDrawing()) return SurfaceResult::kWasStillDrawing;
  if (lost_ || source.lost_) return SurfaceResult::kSurfaceLost;
  if (locked_ || source.locked_) return SurfaceResult::kSurfaceBusy;
  // The rectangles are kept unclipped here because the scale is the ratio of their full sizes;
  // using clipped sizes would change the stretch at the edges.
  RECT to = destinationRect != nullptr ? *destinationRect : Whole(*this);
  RECT from = sourceRect != nullptr ? *sourceRect : Whole(source);
  int width = to.right - to.left, height = to.bottom - to.top;
  int sourceWidth = from.right - from.left, sourceHeight = from.bottom - from.top;
  // Empty and mirrored rectangles are refused, which also keeps the divisions below from dividing
  // by zero.
  if (width <= 0 || height <= 0 || sourceWidth <= 0 || sourceHeight <= 0) return SurfaceResult::kInvalidParameters;
  RECT clipped = IntersectRects(to, Whole(*this));
  if (IsEmptyRect(clipped)) return SurfaceResult::kOk;
  // The source column of every target column, worked out once; -1 outside the source.
  const int count = clipped.right - clipped.left;
  std::vector<int> columns(static_cast<std::size_t>(count));
  int first = source.Width(), last = -1;
  for (int i = 0; i < count; ++i) {
    // Stretching 2 source columns over 4 target columns picks 0, 0, 1, 1. The product is taken in
    // 64 bits so that large rectangles do not overflow before the division.
    int sx = from.left + static_cast<int>(static_cast<long long>(clipped.left + i - to.left) * sourceWidth / width);
    if (sx < 0 || sx >= source.Width()) sx = -1;
    columns[i] = sx;
    // Tracks the span of source columns really used, so that only this part of each row is
    // converted.
    if (sx >= 0) first = std::min(first, sx), last = std::max(last, sx);
  }
  // No target column meets the source. Leaving here also matters for the buffer below, whose size
  // last - first + 1 would be negative.
  if (last < 0) return SurfaceResult::kOk;
  const bool keyed = useSourceKey && source.hasKey_;
  const int sourceBytes = source.pixels_->BitsPerPixel() / 8;
  const std::uint32_t colourBits =
      sourceBytes == 4 ? 0xFFFFFF : source.pixels_->masks[0] | source.pixels_->masks[1] | source.pixels_->masks[2];
  std::vector<std::uint32_t> converted(static_cast<std::size_t>(last - first + 1));
  std::vector<std::uint32_t> picked(static_cast<std::size_t>(count));
  std::vector<std::uint8_t> skip(static_cast<std::size_t>(count));
  for (int y = clipped.top; y < clipped.bottom; ++y) {
    int sy = from.top + static_cast<int>(static_cast<long long>(y - to.top) * sourceHeight / height);
    // A target row that falls outside the source keeps its old pixels, as columns marked -1 do.
    if (sy < 0 || sy >= source.Height()) continue;
    const std::uint8_t* in = source.pixels_->Row(sy);
    if (source.format_ == format_) {
      // The same format takes the colour bits as they are: what a conversion there and back gives.
      if (sourceBytes == 4) {
        CopyPicked(reinterpret_cast<const std::uint32_t*>(in),
                   reinterpret_cast<std::uint32_t*>(pixels_->Row(y)) + clipped.left, columns, colourBits, keyed,
                   source.key_);
      } else {
        CopyPicked(reinterpret_cast<const std::uint16_t*>(in),
                   reinterpret_cast<std::uint16_t*>(pixels_->Row(y)) + clipped.left, columns, colourBits, keyed,
                   source.key_);
      }
      continue;
    }
    source.pixels_->GetRow(first, sy, last - first + 1, converted.data());
    for (int i = 0; i < count; ++i) {
      const int sx = columns[i];
      // The key is tested on the raw source pixel, not on the converted one, so raw values that
      // convert to the same XRGB are still told apart.
      skip[i] = sx < 0 || (keyed && KeyValueAt(in, sx, sourceBytes) == source.key_);
      // The converted row begins at column first: with first = 5, source column 7 is at index 2. A
      // skipped entry keeps an old value, which StoreRow does not write.
      if (!skip[i]) picked[i] = converted[sx - first];
    }
    StoreRow(*pixels_, clipped.left, y, picked.data(), &skip, count);
  }
  return SurfaceResult::kOk;
}

SurfaceResult Surface::Fill(const RECT* rect, COLORREF colour) {
  if (lost_) return SurfaceResult::kSurfaceLost;
  if (locked_) return SurfaceResult::kSurfaceBusy;
  // A rectangle wholly outside the surface leaves nothing to loop over, and the call still answers
  // kOk.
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
  // The context goes first, so that none still has the bitmap selected when the pixels return to
  // the surface.
  DeleteDC(dc_);
  dc_ = nullptr;
  // The cast holds because handle_ is only ever made from a Bitmap, in GetDC. The unique_ptr owns
  // the pixels again from here.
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
  // This cannot be refused: the tests above have just shown that no injected answer is left and
  // that the surface is neither lost, locked nor lent to a context. source is therefore set.
  GetDC(&source);
  RECT from = sourceRect != nullptr ? *sourceRect : Whole(*this);
  // Without a client rectangle the part keeps its own position and size, so it is shown unscaled.
  RECT to = clientRect != nullptr ? *clientRect : from;
  StretchBlt(windowDc, to.left, to.top, to.right - to.left, to.bottom - to.top, source, from.left, from.top,
             from.right - from.left, from.bottom - from.top, SRCCOPY);
  ReleaseDC(source);
  ::ReleaseDC(window, windowDc);
  return SurfaceResult::kOk;
}

SurfaceResult Surface::Restore() {
  // While a context is out pixels_ is null, so this test must come before the pixels are cleared.
  if (locked_ || dc_ != nullptr) return SurfaceResult::kSurfaceBusy;
  std::memset(pixels_->Bits(), 0, pixels_->ByteSize());
  lost_ = false;
  return SurfaceResult::kOk;
}

}  // namespace platform
