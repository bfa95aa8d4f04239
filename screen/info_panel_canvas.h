// Drawing into the information panel's picture: text in a rectangle with a colour and an alignment, and cells of
// the panel's pictures copied plainly or with magenta left out.
#pragma once

#include <cstdio>

#include "lib/bitmap.h"
#include "lib/dc.h"
#include "platform/gdi_dc.h"
#include "platform/gdi_text.h"

// The colours of the panel's texts.
constexpr COLORREF kPanelWhite = PALETTERGB(255, 255, 255);
constexpr COLORREF kPanelRed = PALETTERGB(255, 0, 0);
constexpr COLORREF kPanelOrange = PALETTERGB(255, 160, 64);
constexpr COLORREF kPanelGrey = PALETTERGB(128, 128, 128);
constexpr COLORREF kPanelLightBlue = PALETTERGB(150, 200, 255);
constexpr COLORREF kPanelMagenta = PALETTERGB(255, 0, 255);

// Red when a quarter of the full value is at least the value, orange when half is, else white.
inline COLORREF PanelLevelColour(int value, int full) {
  if (full / 4 >= value) return kPanelRed;
  if (full / 2 >= value) return kPanelOrange;
  return kPanelWhite;
}

// A memory context on the panel picture with the panel's font, transparent text and no prefixes.
class KWTCPanelCanvas {
 public:
  KWTCPanelCanvas(tqCBitmap& picture, HFONT font) : dc_(nullptr) {
    oldBitmap_ = SelectObject(dc_, picture);
    oldFont_ = SelectObject(dc_, font);
    SetBkMode(dc_, TRANSPARENT);
  }
  ~KWTCPanelCanvas() {
    SelectObject(dc_, oldFont_);
    SelectObject(dc_, oldBitmap_);
  }
  KWTCPanelCanvas(const KWTCPanelCanvas&) = delete;
  KWTCPanelCanvas& operator=(const KWTCPanelCanvas&) = delete;

  HDC Handle() const { return dc_; }

  void Text(const RECT& rect, const char* text, COLORREF colour = kPanelWhite, UINT align = DT_LEFT) {
    SetTextColor(dc_, colour);
    RECT area = rect;
    DrawTextA(dc_, text, -1, &area, align | DT_NOPREFIX);
  }
  template <typename... Args>
  void Format(const RECT& rect, COLORREF colour, UINT align, const char* format, Args... args) {
    char text[64];
    std::snprintf(text, sizeof text, format, args...);
    Text(rect, text, colour, align);
  }
  // A cell (left, top, right, bottom) of a picture with its top-left corner at (x, y).
  void Cell(const tqCBitmap* source, int x, int y, const RECT& cell) {
    if (source != nullptr) dc_.DrawBitmap(x, y, *source, cell.left, cell.top, cell.right, cell.bottom);
  }
  void KeyedCell(const tqCBitmap* source, int x, int y, const RECT& cell) {
    if (source != nullptr) {
      dc_.DrawBitmapTransparent(x, y, *source, cell.left, cell.top, cell.right, cell.bottom, kPanelMagenta);
    }
  }

 private:
  tqCMemoryDC dc_;
  HGDIOBJ oldBitmap_;
  HGDIOBJ oldFont_;
};
