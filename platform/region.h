// Regions: areas made of disjoint rectangles in bands, their combinations, and the HRGN objects over them.
#pragma once

#include <vector>

#include "platform/gdi_types.h"

namespace platform {

// An area as disjoint rectangles sorted by top, then left; every operation answers a normalised area,
// so two equal areas have equal rectangle lists.
class Region {
 public:
  Region() = default;
  explicit Region(const RECT& rect);
  static Region FromRects(const std::vector<RECT>& rects);

  bool Empty() const { return rects_.empty(); }
  const std::vector<RECT>& Rects() const { return rects_; }
  RECT Bounds() const;
  bool Contains(int x, int y) const;
  bool Intersects(const RECT& rect) const;
  void Offset(int dx, int dy);

  Region Combine(const Region& other, int mode) const;
  Region Intersect(const Region& other) const { return Combine(other, RGN_AND); }
  Region Union(const Region& other) const { return Combine(other, RGN_OR); }
  Region Subtract(const Region& other) const { return Combine(other, RGN_DIFF); }
  bool operator==(const Region& other) const;

 private:
  std::vector<RECT> rects_;
};

bool IsEmptyRect(const RECT& rect);
RECT IntersectRects(const RECT& a, const RECT& b);

// The area behind a region handle; null for another kind of handle.
Region* FindRegion(HRGN region);
HRGN CreateRegionObject(Region area);

}  // namespace platform

HRGN CreateRectRgn(int left, int top, int right, int bottom);
HRGN CreateRectRgnIndirect(const RECT* rect);
HRGN CreateEllipticRgn(int left, int top, int right, int bottom);
// A region from a list of rectangles (the header's rectangle count is checked against the size).
HRGN ExtCreateRegion(const XFORM* transform, DWORD size, const RGNDATA* data);
int CombineRgn(HRGN destination, HRGN first, HRGN second, int mode);
BOOL SetRectRgn(HRGN region, int left, int top, int right, int bottom);
int OffsetRgn(HRGN region, int dx, int dy);
int GetRgnBox(HRGN region, RECT* box);
BOOL PtInRegion(HRGN region, int x, int y);
BOOL RectInRegion(HRGN region, const RECT* rect);
BOOL EqualRgn(HRGN first, HRGN second);
// Answers the bytes needed, or with a buffer the rectangles written.
DWORD GetRegionData(HRGN region, DWORD size, RGNDATA* data);

// Rectangle helpers.
BOOL SetRect(RECT* rect, int left, int top, int right, int bottom);
BOOL SetRectEmpty(RECT* rect);
BOOL IsRectEmpty(const RECT* rect);
BOOL OffsetRect(RECT* rect, int dx, int dy);
BOOL InflateRect(RECT* rect, int dx, int dy);
BOOL IntersectRect(RECT* out, const RECT* a, const RECT* b);
BOOL UnionRect(RECT* out, const RECT* a, const RECT* b);
BOOL PtInRect(const RECT* rect, POINT point);
BOOL EqualRect(const RECT* a, const RECT* b);
BOOL CopyRect(RECT* out, const RECT* from);
