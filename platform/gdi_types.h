// Types and constants of drawing: colours, handles of device contexts, bitmaps, pens, brushes and regions,
// bitmap headers, raster operations and drawing modes.
#pragma once

#include <cstdint>

#include "platform/gdi_font.h"
#include "platform/gdi_object.h"
#include "platform/window_types.h"

using COLORREF = DWORD;

// Each handle is a pointer to its own struct, declared but not defined here, so the compiler
// rejects a pen passed where a bitmap is expected.
struct HBITMAP__;
using HBITMAP = HBITMAP__*;
struct HPEN__;
using HPEN = HPEN__*;
struct HRGN__;
using HRGN = HRGN__*;
struct HPALETTE__;
using HPALETTE = HPALETTE__*;

// Colours are 0x00bbggrr; palette-relative colours (0x02bbggrr) are plain RGB on a true-colour screen.
constexpr COLORREF RGB(int red, int green, int blue) {
  // Each component keeps only its low byte, so an out-of-range value wraps instead of spilling
  // into its neighbour: RGB(0x12, 0x34, 0x56) is 0x00563412, and RGB(256, 0, 0) is black.
  return static_cast<COLORREF>((red & 0xFF) | ((green & 0xFF) << 8) | ((blue & 0xFF) << 16));
}
// The marker sits in the top byte, which the three getters below ignore, yet the value compares
// unequal to the plain RGB of the same colour.
constexpr COLORREF PALETTERGB(int red, int green, int blue) { return 0x02000000 | RGB(red, green, blue); }
constexpr BYTE GetRValue(COLORREF colour) { return static_cast<BYTE>(colour & 0xFF); }
constexpr BYTE GetGValue(COLORREF colour) { return static_cast<BYTE>((colour >> 8) & 0xFF); }
constexpr BYTE GetBValue(COLORREF colour) { return static_cast<BYTE>((colour >> 16) & 0xFF); }
// Its top byte is 0xFF, which neither RGB nor PALETTERGB can produce, so it never collides with a
// colour built by them.
constexpr COLORREF CLR_INVALID = 0xFFFFFFFF;

#pragma pack(push, 1)
// Packing to one byte puts bfSize at offset 2, as in the file. Natural alignment would move it to
// 4 and grow the struct to 16 bytes.
struct BITMAPFILEHEADER {
  WORD bfType;
  DWORD bfSize;
  WORD bfReserved1;
  WORD bfReserved2;
  DWORD bfOffBits;
};
static_assert(sizeof(BITMAPFILEHEADER) == 14);
#pragma pack(pop)

struct BITMAPINFOHEADER {
  DWORD biSize;
  LONG biWidth;
  LONG biHeight;  // positive: bottom-up rows; negative: top-down
  WORD biPlanes;
  WORD biBitCount;
  DWORD biCompression;
  DWORD biSizeImage;
  LONG biXPelsPerMeter;
  LONG biYPelsPerMeter;
  DWORD biClrUsed;
  DWORD biClrImportant;
};
// Natural alignment already gives 40 bytes, but only while LONG is 32 bits wide; a 64-bit host
// long would fail here.
static_assert(sizeof(BITMAPINFOHEADER) == 40);

// Blue comes first in memory, whereas the lowest byte of a COLORREF is red, so converting between
// the two must swap red and blue.
struct RGBQUAD {
  BYTE rgbBlue;
  BYTE rgbGreen;
  BYTE rgbRed;
  BYTE rgbReserved;
};

// The header followed by the colour table (or the three masks of BI_BITFIELDS); bmiColors runs on.
struct BITMAPINFO {
  BITMAPINFOHEADER bmiHeader;
  // Space must be allocated for the real table: 256 colours need 40 + 256 * 4 = 1064 bytes, while
  // sizeof(BITMAPINFO) covers just one entry.
  RGBQUAD bmiColors[1];
};

struct BITMAP {
  LONG bmType;
  LONG bmWidth;
  LONG bmHeight;
  // The distance between rows, padding included. DIB rows are rounded up to 4 bytes, so 3 pixels
  // at 24 bits hold 9 bytes of colour but take 12.
  LONG bmWidthBytes;
  WORD bmPlanes;
  WORD bmBitsPixel;
  LPVOID bmBits;
};

struct DIBSECTION {
  BITMAP dsBm;
  BITMAPINFOHEADER dsBmih;
  DWORD dsBitfields[3];
  HANDLE dshSection;
  DWORD dsOffset;
};

constexpr DWORD BI_RGB = 0;
constexpr DWORD BI_BITFIELDS = 3;
constexpr UINT DIB_RGB_COLORS = 0;
// With this usage the colour table holds 16-bit indices into the DC's palette, not RGBQUAD
// entries, so its entries are 2 bytes apart.
constexpr UINT DIB_PAL_COLORS = 1;
constexpr DWORD CBM_INIT = 4;

// Raster operations: the result of source S, destination D and pattern P per bit.
constexpr DWORD SRCCOPY = 0x00CC0020;
// Bits 16 to 23 are the truth table of the operation, found by applying it to P = 0xF0, S = 0xCC
// and D = 0xAA: here S | D = 0xEE.
constexpr DWORD SRCPAINT = 0x00EE0086;
constexpr DWORD SRCAND = 0x008800C6;
constexpr DWORD SRCINVERT = 0x00660046;
// S & ~D, so 0xCC & 0x55 = 0x44: the destination is inverted, not the source.
constexpr DWORD SRCERASE = 0x00440328;
constexpr DWORD NOTSRCCOPY = 0x00330008;
constexpr DWORD NOTSRCERASE = 0x001100A6;
constexpr DWORD MERGECOPY = 0x00C000CA;
constexpr DWORD MERGEPAINT = 0x00BB0226;
constexpr DWORD PATCOPY = 0x00F00021;
// P | ~S | D, so 0xF0 | 0x33 | 0xAA = 0xFB; unlike PATCOPY it needs a source as well as a brush.
constexpr DWORD PATPAINT = 0x00FB0A09;
constexpr DWORD PATINVERT = 0x005A0049;
constexpr DWORD DSTINVERT = 0x00550009;
constexpr DWORD BLACKNESS = 0x00000042;
constexpr DWORD WHITENESS = 0x00FF0062;

// Stretch modes.
constexpr int BLACKONWHITE = 1;
constexpr int WHITEONBLACK = 2;
constexpr int COLORONCOLOR = 3;
constexpr int HALFTONE = 4;
constexpr int STRETCH_ANDSCANS = BLACKONWHITE;
constexpr int STRETCH_ORSCANS = WHITEONBLACK;
constexpr int STRETCH_DELETESCANS = COLORONCOLOR;

// Background modes.
constexpr int TRANSPARENT = 1;
constexpr int OPAQUE = 2;

// Pen styles.
constexpr int PS_SOLID = 0;
constexpr int PS_DASH = 1;
constexpr int PS_DOT = 2;
constexpr int PS_NULL = 5;
constexpr int PS_INSIDEFRAME = 6;

// Brush styles.
constexpr UINT BS_SOLID = 0;
constexpr UINT BS_NULL = 1;
constexpr UINT BS_HOLLOW = BS_NULL;

struct LOGBRUSH {
  UINT lbStyle;
  COLORREF lbColor;
  ULONG_PTR lbHatch;
};

struct LOGPEN {
  UINT lopnStyle;
  // GDI takes the pen width from x and ignores y.
  POINT lopnWidth;
  COLORREF lopnColor;
};

// Stock objects.
constexpr int WHITE_BRUSH = 0;
constexpr int LTGRAY_BRUSH = 1;
constexpr int GRAY_BRUSH = 2;
constexpr int DKGRAY_BRUSH = 3;
constexpr int BLACK_BRUSH = 4;
constexpr int NULL_BRUSH = 5;
constexpr int HOLLOW_BRUSH = NULL_BRUSH;
constexpr int WHITE_PEN = 6;
constexpr int BLACK_PEN = 7;
constexpr int NULL_PEN = 8;
constexpr int SYSTEM_FONT = 13;
constexpr int DEFAULT_GUI_FONT = 17;

// Object kinds of GetObjectType.
constexpr DWORD OBJ_PEN = 1;
constexpr DWORD OBJ_BRUSH = 2;
constexpr DWORD OBJ_DC = 3;
constexpr DWORD OBJ_FONT = 6;
constexpr DWORD OBJ_BITMAP = 7;
constexpr DWORD OBJ_REGION = 8;
constexpr DWORD OBJ_MEMDC = 10;

// Region results and combinations.
constexpr int ERROR = 0;
// An empty region is a successful, nonzero result; only ERROR tests as false.
constexpr int NULLREGION = 1;
constexpr int SIMPLEREGION = 2;
constexpr int COMPLEXREGION = 3;
constexpr int RGN_AND = 1;
constexpr int RGN_OR = 2;
constexpr int RGN_XOR = 3;
constexpr int RGN_DIFF = 4;
constexpr int RGN_COPY = 5;

struct RGNDATAHEADER {
  DWORD dwSize;
  DWORD iType;
  DWORD nCount;
  DWORD nRgnSize;
  RECT rcBound;
};
constexpr DWORD RDH_RECTANGLES = 1;

// The header followed by nCount rectangles.
struct RGNDATA {
  RGNDATAHEADER rdh;
  // The rectangles start at offset 32, right after the header. Trailing padding makes
  // sizeof(RGNDATA) larger than that, so sizes should be built from sizeof(RGNDATAHEADER) plus
  // nCount * sizeof(RECT).
  char Buffer[1];
};

// Declared only, which is enough to pass a pointer to a transform but not to build one.
struct XFORM;

// Device capabilities.
constexpr int HORZRES = 8;
constexpr int VERTRES = 10;
constexpr int BITSPIXEL = 12;
constexpr int PLANES = 14;
constexpr int NUMCOLORS = 24;
constexpr int RASTERCAPS = 38;
constexpr int LOGPIXELSX = 88;
constexpr int LOGPIXELSY = 90;
constexpr int SIZEPALETTE = 104;
constexpr int NUMRESERVED = 106;
// A bit to test in the RASTERCAPS answer, not an index to query like the constants above it.
constexpr int RC_PALETTE = 0x0100;

// Edges of DrawEdge.
constexpr UINT BDR_RAISEDOUTER = 0x0001;
constexpr UINT BDR_SUNKENOUTER = 0x0002;
constexpr UINT BDR_RAISEDINNER = 0x0004;
constexpr UINT BDR_SUNKENINNER = 0x0008;
constexpr UINT EDGE_RAISED = BDR_RAISEDOUTER | BDR_RAISEDINNER;
constexpr UINT EDGE_SUNKEN = BDR_SUNKENOUTER | BDR_SUNKENINNER;
// The outer and inner edges are independent bits, so opposite directions combine into a groove
// (0x0006) or, in EDGE_BUMP, a ridge (0x0009).
constexpr UINT EDGE_ETCHED = BDR_SUNKENOUTER | BDR_RAISEDINNER;
constexpr UINT EDGE_BUMP = BDR_RAISEDOUTER | BDR_SUNKENINNER;
constexpr UINT BF_LEFT = 0x0001;
constexpr UINT BF_TOP = 0x0002;
constexpr UINT BF_RIGHT = 0x0004;
constexpr UINT BF_BOTTOM = 0x0008;
constexpr UINT BF_RECT = BF_LEFT | BF_TOP | BF_RIGHT | BF_BOTTOM;
constexpr UINT BF_ADJUST = 0x2000;

// Text: DrawTextA formats, ExtTextOutA options and alignment.
constexpr UINT DT_TOP = 0x0000;
// Zero cannot be tested with &; left alignment means that neither DT_CENTER nor DT_RIGHT is set.
constexpr UINT DT_LEFT = 0x0000;
constexpr UINT DT_CENTER = 0x0001;
constexpr UINT DT_RIGHT = 0x0002;
constexpr UINT DT_VCENTER = 0x0004;
constexpr UINT DT_BOTTOM = 0x0008;
constexpr UINT DT_WORDBREAK = 0x0010;
constexpr UINT DT_SINGLELINE = 0x0020;
constexpr UINT DT_EXPANDTABS = 0x0040;
constexpr UINT DT_NOCLIP = 0x0100;
constexpr UINT DT_CALCRECT = 0x0400;
constexpr UINT DT_NOPREFIX = 0x0800;
constexpr UINT ETO_OPAQUE = 0x0002;
constexpr UINT ETO_CLIPPED = 0x0004;
constexpr UINT TA_LEFT = 0;
constexpr UINT TA_RIGHT = 2;
// This value contains the TA_RIGHT bit, just as TA_BASELINE (24) contains TA_BOTTOM (8). Mask the
// whole group and compare: (align & 6) == 6 is centred, while align & 2 is also true for right.
constexpr UINT TA_CENTER = 6;
constexpr UINT TA_TOP = 0;
constexpr UINT TA_BOTTOM = 8;
constexpr UINT TA_BASELINE = 24;

struct TEXTMETRICA {
  // The height is ascent plus descent and includes the internal leading; external leading is extra
  // space between lines.
  LONG tmHeight;
  LONG tmAscent;
  LONG tmDescent;
  LONG tmInternalLeading;
  LONG tmExternalLeading;
  LONG tmAveCharWidth;
  LONG tmMaxCharWidth;
  LONG tmWeight;
  LONG tmOverhang;
  LONG tmDigitizedAspectX;
  LONG tmDigitizedAspectY;
  BYTE tmFirstChar;
  BYTE tmLastChar;
  BYTE tmDefaultChar;
  BYTE tmBreakChar;
  BYTE tmItalic;
  BYTE tmUnderlined;
  BYTE tmStruckOut;
  BYTE tmPitchAndFamily;
  BYTE tmCharSet;
};
constexpr BYTE TMPF_FIXED_PITCH = 0x01;  // set for a variable-pitch font, as Windows names it

struct PAINTSTRUCT {
  HDC hdc;
  BOOL fErase;
  RECT rcPaint;
  BOOL fRestore;
  BOOL fIncUpdate;
  BYTE rgbReserved[32];
};

// System colours of GetSysColor.
constexpr int COLOR_SCROLLBAR = 0;
// Where a colour index stands in for a brush handle, it is passed plus 1, since COLOR_SCROLLBAR is
// 0 and would read as null: COLOR_WINDOW becomes 6.
constexpr int COLOR_BACKGROUND = 1;
constexpr int COLOR_ACTIVECAPTION = 2;
constexpr int COLOR_INACTIVECAPTION = 3;
constexpr int COLOR_MENU = 4;
constexpr int COLOR_WINDOW = 5;
constexpr int COLOR_WINDOWFRAME = 6;
constexpr int COLOR_MENUTEXT = 7;
constexpr int COLOR_WINDOWTEXT = 8;
constexpr int COLOR_CAPTIONTEXT = 9;
constexpr int COLOR_ACTIVEBORDER = 10;
constexpr int COLOR_INACTIVEBORDER = 11;
constexpr int COLOR_HIGHLIGHT = 13;
constexpr int COLOR_HIGHLIGHTTEXT = 14;
constexpr int COLOR_BTNFACE = 15;
constexpr int COLOR_BTNSHADOW = 16;
constexpr int COLOR_GRAYTEXT = 17;
constexpr int COLOR_BTNTEXT = 18;
constexpr int COLOR_INACTIVECAPTIONTEXT = 19;
constexpr int COLOR_BTNHIGHLIGHT = 20;
constexpr int COLOR_3DDKSHADOW = 21;
constexpr int COLOR_3DLIGHT = 22;
constexpr int COLOR_INFOTEXT = 23;
// The highest index here, so a table indexed by these colours needs 25 slots, including one for
// 12, which has no name in this list.
constexpr int COLOR_INFOBK = 24;
constexpr int COLOR_3DFACE = COLOR_BTNFACE;
constexpr int COLOR_3DSHADOW = COLOR_BTNSHADOW;
constexpr int COLOR_3DHILIGHT = COLOR_BTNHIGHLIGHT;
