// The graphics manager of a window: one screen (a back buffer presented into the window) and images found
// by number, with blits, device contexts, blending and presenting; on surfaces when the display gives
// them, else on GDI bitmaps with every operation kept.
#pragma once

#include <memory>
#include <vector>

#include "lib/image.h"
#include "lib/screen.h"

class tqCWindow;

class tqCGraphics {
 public:
  // Throws tqCDirectDrawError code 0 when the display refuses the normal cooperative level. Without a
  // display device at all the manager works in GDI mode.
  tqCGraphics(tqCWindow* window, bool exclusive, bool emulation);
  virtual ~tqCGraphics();
  tqCGraphics(const tqCGraphics&) = delete;
  tqCGraphics& operator=(const tqCGraphics&) = delete;

  // The start of the screen list (the argument is not used); null before CreateScreen.
  virtual tqCScreen* GetScreens(int unused);

  void ReleaseAll();
  // Back width and height -1 mean width and height. A screen the display cannot make turns the manager
  // to GDI mode for good (every image added before is dropped) and makes the screen there.
  void CreateScreen(tqCWindow* window, DWORD id, int width, int height, int backWidth = -1, int backHeight = -1);
  void AddBlankImage(DWORD id, int width, int height);
  void AddBlankImageWithKey(DWORD id, int width, int height, COLORREF key);
  void AddImage(const char* fileName, DWORD id);
  void AddImageWithKey(const char* fileName, DWORD id, COLORREF key);
  // -1 for an unknown id.
  int RemoveImage(DWORD id);
  // The first image with the id in the order added, or -1.
  int FindImage(DWORD id) const;
  tqCImage* GetImage(DWORD id) const;

  // Screen numbers are not used: the first screen serves. Unknown ids answer -1.
  int BltImage(int screen, POINT at, DWORD id, const RECT& sourceRect, DWORD flags);
  int BltImageAt(int screen, POINT at, DWORD id, const RECT& sourceRect, DWORD flags) {
    return BltImage(screen, at, id, sourceRect, flags);
  }
  void BltImageToImage(DWORD destinationId, POINT at, DWORD sourceId, const RECT& sourceRect, DWORD flags);
  void BltImageToImageAt(DWORD destinationId, POINT at, DWORD sourceId, const RECT& sourceRect, DWORD flags) {
    BltImageToImage(destinationId, at, sourceId, sourceRect, flags);
  }
  int BltScreenToImage(int screen, POINT at, DWORD id, const RECT& sourceRect, DWORD flags);
  void Present(int screen);
  // That rectangle of the back buffer stretched over the whole screen rectangle.
  void PresentRect(int screen, const RECT& sourceRect);
  void GetScreenSize(int screen, int& width, int& height) const;
  HDC GetDC(int screen);
  HDC GetBackDC(int screen) { return GetDC(screen); }
  void ReleaseDC(int screen, HDC dc);
  HDC GetImageDC(DWORD id);
  int ReleaseImageDC(DWORD id, HDC dc);
  void SetScreenPosition(int x, int y);
  void SetScreenSize(int width, int height);
  // Level 0 gives the first source, 16 the second; destination -1 is the back buffer. With everyFourthRow
  // and a level below 16 only one row in four is blended. Nothing in GDI mode.
  void BlendImages(int destinationId, const RECT& destinationRect, DWORD firstId, const RECT& firstRect, DWORD secondId,
                   const RECT& secondRect, int level, bool everyFourthRow);

  bool IsGdiMode() const { return device_ == nullptr; }
  platform::SurfaceDevice* GetDevice() const { return device_.get(); }

 private:
  tqCScreen* FirstScreen() const { return screens_.empty() ? nullptr : screens_.front().get(); }

  std::unique_ptr<platform::SurfaceDevice> device_;
  std::vector<std::unique_ptr<tqCScreen>> screens_;
  std::vector<std::unique_ptr<tqCImage>> images_;
  tqCWindow* window_;
  bool emulation_;
};
