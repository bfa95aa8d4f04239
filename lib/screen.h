// The screen of a graphics manager: a back buffer the size of the window's drawing area and where it is
// presented, as surfaces or, in GDI mode, as a compatible bitmap.
#pragma once

#include <memory>

#include "lib/image.h"

class tqCWindow;

class tqCScreen {
 public:
  tqCScreen() = default;
  ~tqCScreen() { Release(); }
  tqCScreen(const tqCScreen&) = delete;
  tqCScreen& operator=(const tqCScreen&) = delete;

  // With a device: primary surface, back surface (video memory, then system memory) and clipper; any
  // failure throws tqCDirectDrawError code 2. Without: a bitmap compatible with the window's context.
  void Create(platform::SurfaceDevice* device, tqCWindow* window, DWORD id, int width, int height, int backWidth,
              int backHeight);
  void Release();
  // Restores the primary and the back surface; code 8 when they cannot be.
  void Restore();

  HRESULT BltImage(POINT at, tqCImage& image, const RECT& sourceRect, DWORD flags);
  HRESULT BltToImage(POINT at, tqCImage& image, const RECT& sourceRect, DWORD flags);
  // The source rectangle of the back buffer stretched into the destination (screen coordinates with
  // surfaces, client coordinates in GDI mode).
  void Present(const RECT& destination, const RECT& source);
  HDC GetDC();
  void ReleaseDC(HDC dc);
  // E_FAIL without a back surface (so blending draws nothing in GDI mode).
  HRESULT Lock(const RECT* rect, platform::LockedSurface* locked);
  void Unlock();

  int GetWidth() const { return width_; }
  int GetHeight() const { return height_; }
  DWORD GetId() const { return id_; }
  tqCWindow* GetWindow() const { return window_; }
  platform::Surface* GetBackSurface() const { return back_.get(); }
  platform::Surface* GetPrimarySurface() const { return primary_.get(); }
  tqCBitmap* GetPicture() const { return picture_.get(); }
  RECT& ScreenRect() { return screenRect_; }

 private:
  tqCWindow* window_ = nullptr;
  std::unique_ptr<platform::Surface> primary_, back_;
  std::unique_ptr<tqCBitmap> picture_;
  HDC pictureDc_ = nullptr;
  HGDIOBJ previous_ = nullptr;
  int width_ = 0, height_ = 0;
  DWORD id_ = 0;
  RECT screenRect_{};
};
