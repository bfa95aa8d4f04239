// Text: fonts found through fontconfig and drawn with FreeType, laid out by Shift-JIS bytes, and the
// text calls of GDI (TextOutA, ExtTextOutA, DrawTextA, extents and metrics).
#pragma once

#include <string_view>

#include "platform/gdi_dc.h"

namespace platform {

// The width of a Shift-JIS text in a font (the DC's font when font is null): in the fixed face a
// single-byte character advances half the height and a double-byte character the whole height.
int TextWidth(HFONT font, std::string_view text);
// The cell height of a font: its requested height (no internal leading).
int FontHeight(HFONT font);

}  // namespace platform

BOOL TextOutA(HDC dc, int x, int y, LPCSTR text, int length);
BOOL ExtTextOutA(HDC dc, int x, int y, UINT options, const RECT* rect, LPCSTR text, UINT length, const INT* advances);
// Lines break at "\n" (and, with DT_WORDBREAK, where a line would leave the rectangle); answers the height.
int DrawTextA(HDC dc, LPCSTR text, int length, RECT* rect, UINT format);
BOOL GetTextExtentPoint32A(HDC dc, LPCSTR text, int length, SIZE* size);
BOOL GetTextMetricsA(HDC dc, TEXTMETRICA* metrics);
int GetTextFaceA(HDC dc, int size, LPSTR face);
