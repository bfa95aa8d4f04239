// Drawing on a dialog's composed face with the data sheet's font: a memory context on the picture with the
// 16- or 20-pixel font, white text and a transparent background, and the sizes that follow the font.
#pragma once

#include <string>

#include "lib/bitmap.h"
#include "lib/dc.h"
#include "platform/gdi_dc.h"

class KWTCGameData;

constexpr COLORREF kSheetWhite = PALETTERGB(255, 255, 255);
constexpr COLORREF kSheetGrey = PALETTERGB(160, 160, 160);
constexpr COLORREF kSheetRed = PALETTERGB(255, 0, 0);
constexpr COLORREF kSheetOrange = PALETTERGB(255, 160, 64);

// The sheet's character height: 20 with "CharSizeBig", else 16; and the shifts that centre the smaller font.
struct KWTCSheetSizes {
  int c;
  int s4;
  int s2;
};
KWTCSheetSizes GetSheetSizes(const KWTCGameData& game);
// The game object's 20-pixel font with "CharSizeBig", else its 16-pixel font.
HFONT GetSheetFont(const KWTCGameData& game);

class KWTCSheetCanvas {
 public:
  KWTCSheetCanvas(tqCBitmap& picture, const KWTCGameData& game);
  ~KWTCSheetCanvas();
  KWTCSheetCanvas(const KWTCSheetCanvas&) = delete;
  KWTCSheetCanvas& operator=(const KWTCSheetCanvas&) = delete;

  const tqCDC& Dc() const { return dc_; }
  operator HDC() const { return dc_; }
  void Colour(COLORREF colour) { SetTextColor(dc_, colour); }
  // One line in the rectangle, as DrawText with DT_NOPREFIX (and DT_CENTER when centred).
  void Text(RECT area, const std::string& text, bool centred = false);

 private:
  tqCMemoryDC dc_;
  HGDIOBJ oldBitmap_;
  HGDIOBJ oldFont_;
};

// Copies the part (left, top)-(right, bottom) of the bmp\ picture onto the same place of the face; false when
// the picture cannot be read.
bool RestoreFacePart(tqCBitmap& face, const char* picture, int left, int top, int right, int bottom);

// The WM_PAINT and WM_ERASEBKGND of a dialog showing a composed face; false without a face (default handling).
bool PaintFace(HWND window, const tqCBitmap* face);
bool EraseUnderFace(HWND window, HDC dc, const tqCBitmap* face);
