// Device contexts: the drawing operations every window uses (bitmap copies plain, stretched and with a key
// colour, edges, lines, rectangles, transparent text) and the three kinds that release their context.
#pragma once

#include "platform/gdi_types.h"

// Palette-relative black and the magenta that the program's pictures leave transparent.
constexpr COLORREF kPaletteBlack = 0x2000000;
constexpr COLORREF kTransparentKey = 0x2ff00ff;

class tqCDC {
 public:
  explicit tqCDC(HDC dc = nullptr) { SetHandle(dc); }
  // Releases nothing; the kinds below release their context.
  virtual ~tqCDC() = default;
  tqCDC(const tqCDC&) = delete;
  tqCDC& operator=(const tqCDC&) = delete;

  void SetHandle(HDC dc) { dc_ = dc; }
  HDC GetHandle() const { return dc_; }
  operator HDC() const { return dc_; }

  // Rectangles are left, top, right, bottom with right and bottom exclusive, unless said otherwise.
  void DrawBitmap(int x, int y, HBITMAP bitmap, int left, int top, int right, int bottom) const;
  void StretchBitmap(const RECT& destination, HBITMAP bitmap, const RECT& source) const;
  // Copies leaving out the pixels of the key colour (kPaletteBlack makes black transparent).
  void DrawBitmapTransparent(int x, int y, HBITMAP bitmap, int left, int top, int right, int bottom,
                             COLORREF key) const;
  void StretchBitmapTransparent(const RECT& destination, HBITMAP bitmap, const RECT& source, COLORREF key) const;
  void DrawRaisedEdge(const RECT& rect) const;
  void DrawSunkenEdge(const RECT& rect) const;
  // Both end points drawn; with no pen a solid one-pixel pen of the colour.
  void DrawLine(int x1, int y1, int x2, int y2, COLORREF colour, HPEN pen = nullptr) const;
  // Right and bottom inclusive.
  void FrameRect(int left, int top, int right, int bottom, COLORREF colour) const;
  void FillRect(int left, int top, int right, int bottom, COLORREF colour) const;
  void TextOutTransparent(int x, int y, const char* text, COLORREF colour, HFONT font = nullptr) const;

 private:
  HDC dc_ = nullptr;
};

// A window's context from GetDC, released by the destructor.
class tqCWindowDC : public tqCDC {
 public:
  explicit tqCWindowDC(HWND window);
  ~tqCWindowDC() override;

 private:
  HWND window_;
};

// A memory context compatible with the given one (the screen when null), deleted by the destructor.
class tqCMemoryDC : public tqCDC {
 public:
  explicit tqCMemoryDC(HDC compatible);
  ~tqCMemoryDC() override;
};

// The painting context of BeginPaint, ended by the destructor.
class tqCPaintDC : public tqCDC {
 public:
  explicit tqCPaintDC(HWND window);
  ~tqCPaintDC() override;
  const PAINTSTRUCT& GetPaintStruct() const { return paint_; }

 private:
  HWND window_;
  PAINTSTRUCT paint_{};
};
