// Drawing into device contexts: pixels, lines, rectangles, edges, ellipses, polygons and region fills.
#pragma once

#include <cstdint>

#include "platform/gdi_dc.h"

namespace platform {

// Fills the part of a target rectangle (target pixels) that the area allows.
void FillTargetRect(Bitmap& target, const Region& area, RECT rect, std::uint32_t xrgb);
// Sets one target pixel when the area allows it.
void PutTargetPixel(Bitmap& target, const Region& area, int x, int y, std::uint32_t xrgb);

}  // namespace platform

constexpr int ALTERNATE = 1;
constexpr int WINDING = 2;

COLORREF SetPixel(HDC dc, int x, int y, COLORREF colour);
BOOL SetPixelV(HDC dc, int x, int y, COLORREF colour);
COLORREF GetPixel(HDC dc, int x, int y);
// Fills left..right-1 and top..bottom-1 with the brush.
int FillRect(HDC dc, const RECT* rect, HBRUSH brush);
// A one-pixel frame just inside the rectangle.
int FrameRect(HDC dc, const RECT* rect, HBRUSH brush);
BOOL InvertRect(HDC dc, const RECT* rect);
BOOL Rectangle(HDC dc, int left, int top, int right, int bottom);
BOOL Ellipse(HDC dc, int left, int top, int right, int bottom);
BOOL Polygon(HDC dc, const POINT* points, int count);
BOOL Polyline(HDC dc, const POINT* points, int count);
BOOL MoveToEx(HDC dc, int x, int y, POINT* previous);
// Draws from the current position up to, not including, the end point.
BOOL LineTo(HDC dc, int x, int y);
BOOL PatBlt(HDC dc, int x, int y, int width, int height, DWORD rop);
BOOL DrawEdge(HDC dc, RECT* rect, UINT edge, UINT flags);
BOOL FillRgn(HDC dc, HRGN region, HBRUSH brush);
BOOL PaintRgn(HDC dc, HRGN region);
