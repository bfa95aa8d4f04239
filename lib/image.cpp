// Image surfaces: creation, loading, the colour key, restore and reload, blits and locks.
#include "lib/image.h"

#include <algorithm>
#include <cstring>

#include "lib/archive.h"
#include "lib/dc.h"
#include "platform/gdi_blit.h"
#include "platform/gdi_dc.h"
#include "platform/gdi_draw.h"
#include "platform/gdi_object.h"
#include "platform/window_paint.h"

// Moves pixels from a file or an archive entry into a surface, or keeps them as a GDI bitmap when
// no device is given, and blits between pictures of the same kind. A load goes through a temporary
// tqCBitmap and CopyBitmapToSurface; the file name and archive index stay behind, so Restore can
// fill a lost surface again through Reload and ReadPicture. Blits between surfaces run inside a
// retry whose recovery step is that same Restore. Failures to make, fill, key or restore a surface
// are thrown as tqCDirectDrawError pointers with a code for the step, while locks answer with an
// HRESULT.
HRESULT SurfaceHResult(platform::SurfaceResult result) {
  switch (result) {
    case platform::SurfaceResult::kOk:
      return DD_OK;
    case platform::SurfaceResult::kWasStillDrawing:
      return DDERR_WASSTILLDRAWING;
    case platform::SurfaceResult::kSurfaceLost:
      return DDERR_SURFACELOST;
    case platform::SurfaceResult::kSurfaceBusy:
      return DDERR_SURFACEBUSY;
    // Leaves the switch, so this result and a value not listed above share the return below.
    case platform::SurfaceResult::kInvalidParameters:
      break;
  }
  return DDERR_INVALIDPARAMS;
}

// Locks the whole surface and then narrows the description to the rectangle. An empty or outlying
// rectangle is refused before the lock, so no Unlock is due for it.
HRESULT LockSurfaceRect(platform::Surface& surface, const RECT* rect, platform::LockedSurface* locked) {
  if (rect != nullptr && (rect->left < 0 || rect->top < 0 || rect->right > surface.Width() ||
                          rect->bottom > surface.Height() || rect->left >= rect->right || rect->top >= rect->bottom)) {
    return DDERR_INVALIDPARAMS;
  }
  *locked = platform::LockedSurface{};
  HRESULT result;
  int tries = 0;
  do {
    result = SurfaceHResult(surface.Lock(locked));
  } while (result == DDERR_WASSTILLDRAWING && ++tries < kSurfaceRetries);
  if (result != DD_OK || rect == nullptr) return result;
  // The pitch stays that of the full surface. With 16 bits a pixel, pitch 1280, left 10 and top 2,
  // the start moves by 2 * 1280 + 10 * 2 = 2580 bytes.
  locked->bits += static_cast<std::ptrdiff_t>(rect->top) * locked->pitch + rect->left * (locked->bitsPerPixel / 8);
  locked->width = rect->right - rect->left;
  locked->height = rect->bottom - rect->top;
  return DD_OK;
}

void CopyBitmapToSurface(platform::Surface* surface, HBITMAP bitmap, int x, int y, int width, int height) {
  if (surface == nullptr || bitmap == nullptr) return;
  // A lost surface gives no context, so it is restored first; the GetDC check below catches one
  // that still refuses.
  surface->Restore();
  HDC screen = ::GetDC(nullptr);
  HDC memory = CreateCompatibleDC(screen);
  ::ReleaseDC(nullptr, screen);
  HGDIOBJ previous = SelectObject(memory, bitmap);
  BITMAP description{};
  GetObjectA(bitmap, sizeof description, &description);
  if (width == 0) width = description.bmWidth;
  if (height == 0) height = description.bmHeight;
  HDC surfaceDc = nullptr;
  if (surface->GetDC(&surfaceDc) != platform::SurfaceResult::kOk) {
    // The cleanup comes before the throw, and the old bitmap goes back first so that the caller's
    // bitmap is not left selected in a deleted context.
    SelectObject(memory, previous);
    DeleteDC(memory);
    throw new tqCDirectDrawError(4, nullptr);
  }
  StretchBlt(surfaceDc, 0, 0, surface->Width(), surface->Height(), memory, x, y, width, height, SRCCOPY);
  surface->ReleaseDC(surfaceDc);
  SelectObject(memory, previous);
  DeleteDC(memory);
}

DWORD ColorToSurfacePixel(platform::Surface* surface, COLORREF colour) {
  if (surface == nullptr) return 0xFFFFFFFF;
  // With CLR_INVALID nothing is drawn, and the result is the pixel already at (0, 0).
  bool given = colour != CLR_INVALID;
  COLORREF old = 0;
  bool drawn = false;
  HDC dc = nullptr;
  if (given && surface->GetDC(&dc) == platform::SurfaceResult::kOk) {
    old = GetPixel(dc, 0, 0);
    SetPixel(dc, 0, 0, colour);
    // The context must be given back before the lock, as a surface does not allow both at once.
    surface->ReleaseDC(dc);
    drawn = true;
  }
  DWORD result = 0xFFFFFFFF;
  platform::LockedSurface locked;
  if (LockSurfaceRect(*surface, nullptr, &locked) == DD_OK) {
    // The first word of the pixels, read no further than the surface's own bytes.
    DWORD word = 0;
    std::size_t available = static_cast<std::size_t>(locked.pitch) * locked.height;
    std::memcpy(&word, locked.bits, std::min<std::size_t>(sizeof word, available));
    // The masks drop what lies beyond the first pixel: in 5-6-5 format the word 0x1234F81F holds
    // two pixels, and the mask 0xFFFF leaves 0xF81F.
    result = word & (locked.redMask | locked.greenMask | locked.blueMask);
    surface->Unlock();
  }
  if (drawn && surface->GetDC(&dc) == platform::SurfaceResult::kOk) {
    SetPixel(dc, 0, 0, old);
    surface->ReleaseDC(dc);
  }
  return result;
}

void tqCImage::Release() {
  surface_.reset();
  picture_.reset();
}

void tqCImage::MakeSurface(platform::SurfaceDevice* device, int width, int height) {
  surface_ = device->CreateSurface(width, height, platform::SurfaceMemory::kSystem);
  // The same request once more before giving up with code 3.
  if (surface_ == nullptr) surface_ = device->CreateSurface(width, height, platform::SurfaceMemory::kSystem);
  if (surface_ == nullptr) throw new tqCDirectDrawError(3, nullptr);
}

void tqCImage::CreateBlank(platform::SurfaceDevice* device, DWORD id, int width, int height) {
  if (device != nullptr) {
    MakeSurface(device, width, height);
  } else {
    HDC screen = ::GetDC(nullptr);
    picture_ = std::make_unique<tqCBitmap>();
    picture_->CreateCompatible(screen, width, height);
    ::ReleaseDC(nullptr, screen);
  }
  // An empty name makes Reload leave a blank image alone.
  fileName_.clear();
  id_ = id;
  width_ = width;
  height_ = height;
}

void tqCImage::LoadFile(platform::SurfaceDevice* device, const char* fileName, DWORD id) {
  fileName_ = fileName != nullptr ? fileName : "";
  id_ = id;
  auto picture = std::make_unique<tqCBitmap>();
  picture->Load(fileName);
  int width = 0, height = 0;
  picture->GetSize(width, height);
  if (device != nullptr) {
    // Without a bitmap there is no size to make a surface from.
    if (picture->GetHandle() == nullptr) throw new tqCDirectDrawError(3, nullptr);
    MakeSurface(device, width, height);
    // The surface now holds its own copy of the pixels, so the loaded picture is freed on return.
    CopyBitmapToSurface(surface_.get(), picture->GetHandle(), 0, 0, 0, 0);
  } else {
    picture_ = std::move(picture);
  }
  width_ = width;
  height_ = height;
}

void tqCImage::LoadFileWithKey(platform::SurfaceDevice* device, const char* fileName, DWORD id, COLORREF key) {
  LoadFile(device, fileName, id);
  // Kept in GDI mode too, where SetColorKey does nothing and BltFrom hands this colour to the
  // transparent draw.
  key_ = key;
  SetColorKey(key);
}

void tqCImage::SetColorKey(COLORREF colour) {
  if (surface_ == nullptr) return;
  DWORD pixel = ColorToSurfacePixel(surface_.get(), colour);
  if (pixel == 0xFFFFFFFF) throw new tqCDirectDrawError(7, nullptr);
  surface_->SetColorKey(pixel);
}

std::unique_ptr<tqCBitmap> tqCImage::ReadPicture() const {
  auto picture = std::make_unique<tqCBitmap>();
  if (archiveIndex_ == -1) {
    picture->Load(fileName_.c_str());
    return picture;
  }
  tqCArchive archive(fileName_.c_str());
  const std::uint8_t* bytes = nullptr;
  DWORD size = archive.ReadEntry(archiveIndex_, &bytes);
  // Null tells Reload to keep the present pixels.
  if (size == 0 || bytes == nullptr) return nullptr;
  picture->CreateFromPackedDib(bytes, size);
  return picture;
}

void tqCImage::Reload() {
  if (fileName_.empty()) return;
  std::unique_ptr<tqCBitmap> picture = ReadPicture();
  if (picture == nullptr) return;
  if (surface_ != nullptr) {
    CopyBitmapToSurface(surface_.get(), picture->GetHandle(), 0, 0, 0, 0);
  } else {
    picture_ = std::move(picture);
  }
}

void tqCImage::Restore() {
  if (surface_ == nullptr) return;
  if (surface_->Restore() != platform::SurfaceResult::kOk) throw new tqCDirectDrawError(9, nullptr);
  // Restoring gives back the memory but not its contents, so the pixels are read again.
  Reload();
}

void tqCImage::BltFrom(POINT at, tqCImage& source, const RECT& sourceRect, DWORD flags) {
  if (surface_ != nullptr && source.surface_ != nullptr) {
    RetrySurfaceCall([&] { return surface_->BltFast(at.x, at.y, *source.surface_, &sourceRect, flags); },
                     [&] {
                       // Either surface may be the lost one, so both are restored.
                       Restore();
                       source.Restore();
                     },
                     7);
    return;
  }
  // A pair of one surface and one bitmap also ends here, with nothing drawn.
  if (picture_ == nullptr || source.picture_ == nullptr) return;
  if (flags & (DDBLTFAST_SRCCOLORKEY | kBltTransparentGdi)) {
    picture_->DrawFromTransparent(at.x, at.y, *source.picture_, sourceRect.left, sourceRect.top, sourceRect.right,
                                  sourceRect.bottom, source.key_);
  } else {
    picture_->DrawFrom(at.x, at.y, *source.picture_, sourceRect.left, sourceRect.top, sourceRect.right,
                       sourceRect.bottom);
  }
}

HDC tqCImage::GetDC() {
  if (surface_ == nullptr) return nullptr;
  HDC dc = nullptr;
  return surface_->GetDC(&dc) == platform::SurfaceResult::kOk ? dc : nullptr;
}

void tqCImage::ReleaseDC(HDC dc) {
  if (surface_ != nullptr && dc != nullptr) surface_->ReleaseDC(dc);
}

HRESULT tqCImage::Lock(const RECT* rect, platform::LockedSurface* locked) {
  if (surface_ == nullptr) return E_FAIL;
  return LockSurfaceRect(*surface_, rect, locked);
}

void tqCImage::Unlock() {
  if (surface_ != nullptr) surface_->Unlock();
}
