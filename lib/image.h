// One off-screen picture of the graphics manager: a system-memory surface, or a GDI bitmap once the
// manager has fallen back to GDI; blank or loaded from a BMP file, with an optional colour key.
#pragma once

#include <memory>
#include <string>

#include "lib/bitmap.h"
#include "lib/surface_retry.h"
#include "platform/surface_device.h"

class tqCImage {
 public:
  tqCImage() = default;
  tqCImage(const tqCImage&) = delete;
  tqCImage& operator=(const tqCImage&) = delete;

  void Release();
  // With a device: a system-memory surface (code 3 when it cannot be made, after a second try). Without:
  // a compatible GDI bitmap of the size, so blits into and out of it work in GDI mode too.
  void CreateBlank(platform::SurfaceDevice* device, DWORD id, int width, int height);
  // File errors of the load come through unchanged.
  void LoadFile(platform::SurfaceDevice* device, const char* fileName, DWORD id);
  void LoadFileWithKey(platform::SurfaceDevice* device, const char* fileName, DWORD id, COLORREF key);
  // With a surface: its source colour key (the stored key colour stays); without: nothing.
  void SetColorKey(COLORREF colour);
  // Restores a lost surface (code 9 when it cannot be) and refills it.
  void Restore();
  // Refills the pixels from the file, or from the archive entry when one is set; nothing for a blank image,
  // and the pixels stay as they are when the entry holds nothing.
  void Reload();
  // From now on the pixels come from that entry of the archive (index -1: the archive file itself).
  void SetArchiveEntry(const char* archiveName, int index) {
    fileName_ = archiveName != nullptr ? archiveName : "";
    archiveIndex_ = index;
  }
  void BltFrom(POINT at, tqCImage& source, const RECT& sourceRect, DWORD flags);
  // The surface's own context; null in GDI mode or when the surface refuses. Never throws.
  HDC GetDC();
  void ReleaseDC(HDC dc);
  // E_FAIL without a surface.
  HRESULT Lock(const RECT* rect, platform::LockedSurface* locked);
  void Unlock();

  DWORD GetId() const { return id_; }
  int GetWidth() const { return width_; }
  int GetHeight() const { return height_; }
  COLORREF GetKeyColor() const { return key_; }
  const std::string& GetFileName() const { return fileName_; }
  platform::Surface* GetSurface() const { return surface_.get(); }
  tqCBitmap* GetPicture() const { return picture_.get(); }

 private:
  void MakeSurface(platform::SurfaceDevice* device, int width, int height);
  std::unique_ptr<tqCBitmap> ReadPicture() const;

  std::string fileName_;
  std::unique_ptr<platform::Surface> surface_;
  std::unique_ptr<tqCBitmap> picture_;
  COLORREF key_ = 0;
  DWORD id_ = 0;
  int width_ = 0, height_ = 0;
  int archiveIndex_ = -1;
};

// Copies a rectangle of the bitmap (a width or height of 0: the bitmap's own) stretched onto the whole
// surface; nothing when either is null. Code 4 when the surface gives no device context.
void CopyBitmapToSurface(platform::Surface* surface, HBITMAP bitmap, int x, int y, int width, int height);
// The colour's pixel value in the surface's format, found by drawing it at (0, 0) and reading it back (the
// old pixel is put back); 0xFFFFFFFF when the surface cannot be locked.
DWORD ColorToSurfacePixel(platform::Surface* surface, COLORREF colour);
