// The screen's surfaces and its GDI stand-in: creation, restore, blits, presenting and contexts.
#include "lib/screen.h"

#include "lib/dc.h"
#include "lib/window.h"
#include "platform/gdi_dc.h"
#include "platform/window_geometry.h"
#include "platform/window_paint.h"

namespace {

// Keeps the picture a window is drawn from in one of two forms: surfaces when Create is given a
// device, a GDI bitmap when it is not. The other drawing methods test back_ first and picture_
// second, so before Create they draw nothing. Blits, presenting and contexts on surfaces go
// through RetrySurfaceCall, together with a step that restores the surfaces involved. Pixels reach
// the back buffer through BltImage or through a context from GetDC, which has to be handed back to
// ReleaseDC, and Present then shows them in the window.
HWND HandleOf(tqCWindow* window) { return window != nullptr ? window->window : nullptr; }

}  // namespace

void tqCScreen::Create(platform::SurfaceDevice* device, tqCWindow* window, DWORD id, int width, int height,
                       int backWidth, int backHeight) {
  // A back size of -1 means the drawing size. Only the surface branch uses the back size; the GDI
  // bitmap is made width by height.
  if (backWidth == -1) backWidth = width;
  if (backHeight == -1) backHeight = height;
  HWND handle = HandleOf(window);
  if (device != nullptr) {
    primary_ = device->CreatePrimary();
    if (primary_ == nullptr) throw new tqCDirectDrawError(2, nullptr);
    back_ = device->CreateSurface(backWidth, backHeight, platform::SurfaceMemory::kVideo);
    if (back_ == nullptr) back_ = device->CreateSurface(backWidth, backHeight, platform::SurfaceMemory::kSystem);
    if (back_ == nullptr || !device->CreateClipper(handle)) {
      // Drops the primary and whichever back surface was made, so a failed Create leaves no
      // half-built set for the other methods to find.
      Release();
      throw new tqCDirectDrawError(2, nullptr);
    }
  } else {
    tqCWindowDC dc(handle);
    picture_ = std::make_unique<tqCBitmap>(dc, width, height);
  }
  window_ = window;
  id_ = id;
  width_ = width;
  height_ = height;
  GetClientRect(handle, &screenRect_);
  if (device != nullptr) {
    POINT origin{0, 0};
    ClientToScreen(handle, &origin);
    // With surfaces the rectangle is kept in display coordinates: an 800 by 600 client area whose
    // corner is at (100, 50) gives {100, 50, 900, 650}. In GDI mode it stays in client coordinates
    // and starts at (0, 0).
    screenRect_ = RECT{screenRect_.left + origin.x, screenRect_.top + origin.y, screenRect_.right + origin.x,
                       screenRect_.bottom + origin.y};
  }
}

void tqCScreen::Release() {
  // The context goes first, because GDI cannot delete a bitmap that is still selected into one.
  if (pictureDc_ != nullptr) ReleaseDC(pictureDc_);
  back_.reset();
  primary_.reset();
  picture_.reset();
}

void tqCScreen::Restore() {
  for (platform::Surface* surface : {primary_.get(), back_.get()}) {
    if (surface != nullptr && surface->Restore() != platform::SurfaceResult::kOk) {
      throw new tqCDirectDrawError(8, nullptr);
    }
  }
}

HRESULT tqCScreen::BltImage(POINT at, tqCImage& image, const RECT& sourceRect, DWORD flags) {
  if (back_ != nullptr) {
    // An image without a surface is skipped and still reported as DD_OK, so callers cannot tell it
    // from a finished blit. The GDI branch does the same for a missing picture.
    if (image.GetSurface() == nullptr) return DD_OK;
    return RetrySurfaceCall([&] { return back_->BltFast(at.x, at.y, *image.GetSurface(), &sourceRect, flags); },
                            [&] {
                              Restore();
                              image.Restore();
                            },
                            7);
  }
  if (picture_ == nullptr || image.GetPicture() == nullptr) return DD_OK;
  // Either flag asks for the keyed copy in GDI mode; the other flag bits have no effect here.
  if (flags & (DDBLTFAST_SRCCOLORKEY | kBltTransparentGdi)) {
    picture_->DrawFromTransparent(at.x, at.y, *image.GetPicture(), sourceRect.left, sourceRect.top, sourceRect.right,
                                  sourceRect.bottom, image.GetKeyColor());
  } else {
    picture_->DrawFrom(at.x, at.y, *image.GetPicture(), sourceRect.left, sourceRect.top, sourceRect.right,
                       sourceRect.bottom);
  }
  return DD_OK;
}

HRESULT tqCScreen::BltToImage(POINT at, tqCImage& image, const RECT& sourceRect, DWORD flags) {
  if (back_ != nullptr) {
    if (image.GetSurface() == nullptr) return DD_OK;
    return RetrySurfaceCall([&] { return image.GetSurface()->BltFast(at.x, at.y, *back_, &sourceRect, flags); },
                            [&] {
                              Restore();
                              image.Restore();
                            },
                            7);
  }
  if (picture_ == nullptr || image.GetPicture() == nullptr) return DD_OK;
  if (flags & (DDBLTFAST_SRCCOLORKEY | kBltTransparentGdi)) {
    // The key colour comes from the image although the screen's bitmap is the source in this
    // direction.
    image.GetPicture()->DrawFromTransparent(at.x, at.y, *picture_, sourceRect.left, sourceRect.top, sourceRect.right,
                                            sourceRect.bottom, image.GetKeyColor());
  } else {
    image.GetPicture()->DrawFrom(at.x, at.y, *picture_, sourceRect.left, sourceRect.top, sourceRect.right,
                                 sourceRect.bottom);
  }
  return DD_OK;
}

void tqCScreen::Present(const RECT& destination, const RECT& source) {
  HWND handle = HandleOf(window_);
  if (back_ != nullptr) {
    // The destination is on the display; the layer presents into the window's client area.
    POINT origin{0, 0};
    ClientToScreen(handle, &origin);
    // A destination left edge of 150 with the client origin at 100 becomes 50.
    RECT client{destination.left - origin.x, destination.top - origin.y, destination.right - origin.x,
                destination.bottom - origin.y};
    RetrySurfaceCall([&] { return back_->PresentTo(handle, &source, &client); }, [&] { Restore(); }, 7);
    return;
  }
  if (picture_ == nullptr) return;
  tqCWindowDC dc(handle);
  dc.StretchBitmap(destination, *picture_, source);
}

HDC tqCScreen::GetDC() {
  if (back_ != nullptr) {
    HDC dc = nullptr;
    HRESULT result = RetrySurfaceCall([&] { return back_->GetDC(&dc); }, [&] { Restore(); }, 7, DDERR_CANTCREATEDC);
    return result == DD_OK ? dc : nullptr;
  }
  // The bitmap can be selected into one context at a time, so a second request before ReleaseDC
  // gets null.
  if (picture_ == nullptr || pictureDc_ != nullptr) return nullptr;
  HDC window = ::GetDC(HandleOf(window_));
  pictureDc_ = CreateCompatibleDC(window);
  ::ReleaseDC(HandleOf(window_), window);
  previous_ = SelectObject(pictureDc_, *picture_);
  return pictureDc_;
}

void tqCScreen::ReleaseDC(HDC dc) {
  if (dc == nullptr) return;
  if (back_ != nullptr) {
    RetrySurfaceCall([&] { return back_->ReleaseDC(dc); }, [&] { Restore(); }, 7);
    return;
  }
  // In GDI mode only the context handed out by GetDC is accepted; others are ignored.
  if (dc != pictureDc_) return;
  // Puts the original object back so that the bitmap is free again before its context is deleted.
  SelectObject(pictureDc_, previous_);
  DeleteDC(pictureDc_);
  pictureDc_ = nullptr;
  previous_ = nullptr;
}

HRESULT tqCScreen::Lock(const RECT* rect, platform::LockedSurface* locked) {
  if (back_ == nullptr) return E_FAIL;
  return LockSurfaceRect(*back_, rect, locked);
}

void tqCScreen::Unlock() {
  if (back_ != nullptr) back_->Unlock();
}
