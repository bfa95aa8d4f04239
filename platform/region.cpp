// Regions by bands: a combination cuts both areas at every top and bottom edge and merges the spans of
// each band by the combination's rule; neighbouring bands with the same spans are joined.
#include "platform/region.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace platform {
namespace {

// Holds left but not right, as the rectangles do, so 0-10 and 10-20 touch without overlapping.
// Build compares whole lists of spans to find bands it can join.
struct Span {
  LONG left, right;
  bool operator==(const Span&) const = default;
};

// The spans of an area inside the band [top, bottom): the rectangles covering it, left to right.
std::vector<Span> SpansIn(const std::vector<RECT>& rects, LONG top, LONG bottom) {
  std::vector<Span> spans;
  for (const RECT& rect : rects) {
    if (rect.top <= top && rect.bottom >= bottom) spans.push_back({rect.left, rect.right});
  }
  std::sort(spans.begin(), spans.end(), [](const Span& a, const Span& b) { return a.left < b.left; });
  std::vector<Span> merged;
  for (const Span& span : spans) {
    // Touching spans merge as well as overlapping ones: 0-10 and 10-20 become 0-20. The maximum
    // keeps a span lying inside the former one, such as 5-8 in 0-10, from shortening it.
    if (!merged.empty() && span.left <= merged.back().right) {
      merged.back().right = std::max(merged.back().right, span.right);
    } else {
      merged.push_back(span);
    }
  }
  return merged;
}

bool Inside(const std::vector<Span>& spans, LONG x) {
  for (const Span& span : spans) {
    if (x >= span.left && x < span.right) return true;
  }
  return false;
}

bool Keep(bool inFirst, bool inSecond, int mode) {
  switch (mode) {
    case RGN_AND:
      return inFirst && inSecond;
    case RGN_OR:
      return inFirst || inSecond;
    case RGN_XOR:
      return inFirst != inSecond;
    case RGN_DIFF:
      return inFirst && !inSecond;
    // RGN_COPY does not come this far, as Combine answers it before any bands are built.
    default:
      return inFirst;
  }
}

// Cuts the row at each left and right of both lists. Between neighbouring cuts membership cannot
// change, so testing a piece's left end is enough. For 0-10 and 5-15 the cuts are 0, 5, 10 and 15:
// RGN_AND gives 5-10, RGN_XOR gives 0-5 and 10-15, and RGN_OR joins all three pieces into 0-15.
std::vector<Span> CombineSpans(const std::vector<Span>& a, const std::vector<Span>& b, int mode) {
  std::vector<LONG> edges;
  for (const Span& span : a) edges.insert(edges.end(), {span.left, span.right});
  for (const Span& span : b) edges.insert(edges.end(), {span.left, span.right});
  std::sort(edges.begin(), edges.end());
  edges.erase(std::unique(edges.begin(), edges.end()), edges.end());
  std::vector<Span> out;
  for (std::size_t i = 0; i + 1 < edges.size(); ++i) {
    if (!Keep(Inside(a, edges[i]), Inside(b, edges[i]), mode)) continue;
    // Joining pieces that meet makes the spans depend on the area alone and not on where it was
    // cut; the band comparison in Build and operator== rely on this.
    if (!out.empty() && out.back().right == edges[i]) {
      out.back().right = edges[i + 1];
    } else {
      out.push_back({edges[i], edges[i + 1]});
    }
  }
  return out;
}

// The rectangles of a list that reach down over the band being built: the bands come in order from the top,
// so each rectangle joins once the band reaches its top and leaves below its bottom. A rectangle over the band's
// top covers the whole band, as its bottom is one of the band edges.
class BandCover {
 public:
  explicit BandCover(const std::vector<RECT>& rects) : sorted_(rects) {
    std::stable_sort(sorted_.begin(), sorted_.end(), [](const RECT& a, const RECT& b) { return a.top < b.top; });
  }
  // Calls must come with top never falling: next_ only moves forward, and a dropped rectangle does
  // not return. The answered list changes with the next call.
  const std::vector<RECT>& At(LONG top) {
    while (next_ < sorted_.size() && sorted_[next_].top <= top) live_.push_back(sorted_[next_++]);
    // The bottom is exclusive, so a rectangle that ends at top has no part in this band.
    std::erase_if(live_, [top](const RECT& rect) { return rect.bottom <= top; });
    return live_;
  }

 private:
  std::vector<RECT> sorted_;
  std::size_t next_ = 0;
  std::vector<RECT> live_;
};

// Expects rectangles that are not empty, which may overlap and come in any order. Each pair of
// neighbouring edges is one band, and taking the bands downwards gives the order by top, then
// left.
std::vector<RECT> Build(const std::vector<RECT>& first, const std::vector<RECT>& second, int mode) {
  std::vector<LONG> edges;
  for (const RECT& rect : first) edges.insert(edges.end(), {rect.top, rect.bottom});
  for (const RECT& rect : second) edges.insert(edges.end(), {rect.top, rect.bottom});
  std::sort(edges.begin(), edges.end());
  edges.erase(std::unique(edges.begin(), edges.end()), edges.end());
  std::vector<RECT> out;
  BandCover firstCover(first), secondCover(second);
  std::vector<Span> previous;
  // Index in out of the last band's first rectangle; everything from there on is that band and
  // grows together when the next band joins it.
  std::size_t previousStart = 0;
  LONG previousBottom = 0;
  for (std::size_t i = 0; i + 1 < edges.size(); ++i) {
    LONG top = edges[i], bottom = edges[i + 1];
    std::vector<Span> spans =
        CombineSpans(SpansIn(firstCover.At(top), top, bottom), SpansIn(secondCover.At(top), top, bottom), mode);
    // The rectangles {0, 0, 10, 5} and {0, 5, 10, 12} give the edges 0, 5 and 12. The second band
    // has the same span 0-10, so nothing is added and the first rectangle's bottom becomes 12.
    if (!spans.empty() && spans == previous && previousBottom == top) {
      for (std::size_t r = previousStart; r < out.size(); ++r) out[r].bottom = bottom;
    } else {
      // An empty band adds no rectangle but still replaces previous, so equal spans above and
      // below a gap are not joined across it.
      previousStart = out.size();
      for (const Span& span : spans) out.push_back(RECT{span.left, top, span.right, bottom});
    }
    previous = std::move(spans);
    previousBottom = bottom;
  }
  return out;
}

// The object behind an HRGN. FindRegion points straight at area, so functions taking a handle read
// and change it in place.
class RegionObject : public GdiObject {
 public:
  explicit RegionObject(Region area) : area(std::move(area)) {}
  int Describe(int, void*) const override { return 0; }
  DWORD Kind() const override { return OBJ_REGION; }
  Region area;
};

}  // namespace

bool IsEmptyRect(const RECT& rect) { return rect.right <= rect.left || rect.bottom <= rect.top; }

RECT IntersectRects(const RECT& a, const RECT& b) {
  // Rectangles that only touch have no common part: a right edge of 10 against a left edge of 10
  // leaves no width. Such results all become the same zero rectangle.
  RECT out{std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right), std::min(a.bottom, b.bottom)};
  return IsEmptyRect(out) ? RECT{0, 0, 0, 0} : out;
}

Region::Region(const RECT& rect) {
  if (!IsEmptyRect(rect)) rects_.push_back(rect);
}

Region Region::FromRects(const std::vector<RECT>& rects) {
  std::vector<RECT> kept;
  for (const RECT& rect : rects) {
    // Must happen before Build: a rectangle whose right is less than its left would pass the band
    // test and give a reversed span.
    if (!IsEmptyRect(rect)) kept.push_back(rect);
  }
  Region region;
  // A union with nothing is enough to bring overlapping and unsorted rectangles into the
  // normalised form.
  region.rects_ = Build(kept, {}, RGN_OR);
  return region;
}

RECT Region::Bounds() const {
  if (rects_.empty()) return RECT{0, 0, 0, 0};
  // Starts from a real rectangle, since zeros would pull the box to the origin: {50, 50, 60, 60}
  // alone would get a left of 0.
  RECT box = rects_.front();
  for (const RECT& rect : rects_) {
    box.left = std::min(box.left, rect.left);
    box.top = std::min(box.top, rect.top);
    box.right = std::max(box.right, rect.right);
    box.bottom = std::max(box.bottom, rect.bottom);
  }
  return box;
}

bool Region::Contains(int x, int y) const {
  for (const RECT& rect : rects_) {
    if (x >= rect.left && x < rect.right && y >= rect.top && y < rect.bottom) return true;
  }
  return false;
}

bool Region::Intersects(const RECT& area) const {
  for (const RECT& rect : rects_) {
    if (!IsEmptyRect(IntersectRects(rect, area))) return true;
  }
  return false;
}

// Moving all rectangles alike keeps their order and distances, so the list stays normalised
// without a new Build.
void Region::Offset(int dx, int dy) {
  for (RECT& rect : rects_) {
    rect.left += dx;
    rect.right += dx;
    rect.top += dy;
    rect.bottom += dy;
  }
}

// Leaves both areas unchanged and answers a separate one, so CombineRgn can store the result over
// one of its own sources.
Region Region::Combine(const Region& other, int mode) const {
  Region out;
  if (mode == RGN_COPY) return *this;
  // Several cases with an empty side are settled without building bands; RGN_XOR has no such
  // shortcut.
  if (mode == RGN_AND && (Empty() || other.Empty())) return out;
  if (mode == RGN_DIFF && other.Empty()) return *this;
  if (mode == RGN_OR && other.Empty()) return *this;
  if (mode == RGN_OR && Empty()) return other;
  out.rects_ = Build(rects_, other.rects_, mode);
  return out;
}

bool Region::operator==(const Region& other) const {
  if (rects_.size() != other.rects_.size()) return false;
  for (std::size_t i = 0; i < rects_.size(); ++i) {
    // Comparing entry by entry in order is enough only because both lists are normalised.
    if (std::memcmp(&rects_[i], &other.rects_[i], sizeof(RECT)) != 0) return false;
  }
  return true;
}

Region* FindRegion(HRGN region) {
  // The cast gives null both for a failed lookup and for an object of another kind. The pointer
  // leads into the object, so it must not be kept beyond the object's life.
  auto* object = dynamic_cast<RegionObject*>(LookupHandle(region));
  return object != nullptr ? &object->area : nullptr;
}

HRGN CreateRegionObject(Region area) { return static_cast<HRGN>(RegisterGdiObject(new RegionObject(std::move(area)))); }

}  // namespace platform

using platform::Region;

namespace {

int Kind(const Region& region) {
  if (region.Empty()) return NULLREGION;
  return region.Rects().size() == 1 ? SIMPLEREGION : COMPLEXREGION;
}

}  // namespace

HRGN CreateRectRgn(int left, int top, int right, int bottom) {
  // The corners may come in either order: (10, 5, 0, 0) gives {0, 0, 10, 5}. Equal sides give an
  // object with an empty region.
  return platform::CreateRegionObject(
      Region(RECT{std::min(left, right), std::min(top, bottom), std::max(left, right), std::max(top, bottom)}));
}

HRGN CreateRectRgnIndirect(const RECT* rect) {
  if (rect == nullptr) return nullptr;
  return CreateRectRgn(rect->left, rect->top, rect->right, rect->bottom);
}

HRGN CreateEllipticRgn(int left, int top, int right, int bottom) {
  std::vector<RECT> rows;
  double cx = (left + right) / 2.0, cy = (top + bottom) / 2.0;
  double rx = (right - left) / 2.0, ry = (bottom - top) / 2.0;
  // A width or height of zero or less gives no rows and so an empty region; the test also keeps ry
  // from being a zero divisor.
  for (int y = top; y < bottom && rx > 0 && ry > 0; ++y) {
    // Measured at the middle of the row. In the box 0, 0, 4, 4 row 0 has dy -0.75 and half about
    // 1.32, so it runs from 1 to 3; rows 1 and 2 run from 0 to 4, and row 3 is like row 0.
    // FromRects joins the two middle rows, which leaves three rectangles.
    double dy = (y + 0.5 - cy) / ry;
    if (dy * dy > 1) continue;
    double half = rx * std::sqrt(1 - dy * dy);
    rows.push_back(
        RECT{static_cast<LONG>(std::lround(cx - half)), y, static_cast<LONG>(std::lround(cx + half)), y + 1});
  }
  return platform::CreateRegionObject(Region::FromRects(rows));
}

HRGN ExtCreateRegion(const XFORM*, DWORD size, const RGNDATA* data) {
  // The order counts: the size is tested before the header is read and before it is subtracted,
  // which could otherwise wrap around. Dividing the bytes left, instead of multiplying nCount,
  // keeps a huge count from overflowing.
  if (data == nullptr || size < sizeof(RGNDATAHEADER) || data->rdh.iType != RDH_RECTANGLES ||
      data->rdh.nCount > (size - sizeof(RGNDATAHEADER)) / sizeof(RECT)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  std::vector<RECT> rects(data->rdh.nCount);
  if (!rects.empty()) std::memcpy(rects.data(), data->Buffer, rects.size() * sizeof(RECT));
  return platform::CreateRegionObject(Region::FromRects(rects));
}

int CombineRgn(HRGN destination, HRGN first, HRGN second, int mode) {
  Region* out = platform::FindRegion(destination);
  Region* a = platform::FindRegion(first);
  // RGN_COPY has no use for second, so first stands in for it and an invalid second does not fail
  // the call.
  Region* b = mode == RGN_COPY ? a : platform::FindRegion(second);
  // On failure the destination keeps its area. The destination must already be a region, and may
  // be one of the sources.
  if (out == nullptr || a == nullptr || b == nullptr || mode < RGN_AND || mode > RGN_COPY) return ERROR;
  *out = a->Combine(*b, mode);
  return Kind(*out);
}

BOOL SetRectRgn(HRGN region, int left, int top, int right, int bottom) {
  Region* area = platform::FindRegion(region);
  if (area == nullptr) return FALSE;
  *area = Region(RECT{left, top, right, bottom});
  return TRUE;
}

int OffsetRgn(HRGN region, int dx, int dy) {
  Region* area = platform::FindRegion(region);
  if (area == nullptr) return ERROR;
  area->Offset(dx, dy);
  return Kind(*area);
}

int GetRgnBox(HRGN region, RECT* box) {
  Region* area = platform::FindRegion(region);
  // An empty region is no error: it gives a zero box and NULLREGION.
  if (area == nullptr || box == nullptr) return ERROR;
  *box = area->Bounds();
  return Kind(*area);
}

BOOL PtInRegion(HRGN region, int x, int y) {
  Region* area = platform::FindRegion(region);
  return area != nullptr && area->Contains(x, y);
}

BOOL RectInRegion(HRGN region, const RECT* rect) {
  Region* area = platform::FindRegion(region);
  return area != nullptr && rect != nullptr && area->Intersects(*rect);
}

BOOL EqualRgn(HRGN first, HRGN second) {
  Region* a = platform::FindRegion(first);
  Region* b = platform::FindRegion(second);
  // Two invalid handles are not equal, while two empty regions are.
  return a != nullptr && b != nullptr && *a == *b;
}

DWORD GetRegionData(HRGN region, DWORD size, RGNDATA* data) {
  Region* area = platform::FindRegion(region);
  if (area == nullptr) return 0;
  DWORD needed = static_cast<DWORD>(sizeof(RGNDATAHEADER) + area->Rects().size() * sizeof(RECT));
  if (data == nullptr) return needed;
  // Too small a buffer gets nothing at all instead of a cut list.
  if (size < needed) return 0;
  // Type and count are what ExtCreateRegion tests, so this buffer with the answered size can be
  // turned back into an equal region.
  data->rdh = RGNDATAHEADER{sizeof(RGNDATAHEADER), RDH_RECTANGLES, static_cast<DWORD>(area->Rects().size()),
                            static_cast<DWORD>(area->Rects().size() * sizeof(RECT)), area->Bounds()};
  if (!area->Rects().empty()) std::memcpy(data->Buffer, area->Rects().data(), area->Rects().size() * sizeof(RECT));
  return needed;
}

BOOL SetRect(RECT* rect, int left, int top, int right, int bottom) {
  if (rect == nullptr) return FALSE;
  *rect = RECT{left, top, right, bottom};
  return TRUE;
}

BOOL SetRectEmpty(RECT* rect) { return SetRect(rect, 0, 0, 0, 0); }
BOOL IsRectEmpty(const RECT* rect) { return rect == nullptr || platform::IsEmptyRect(*rect); }

BOOL OffsetRect(RECT* rect, int dx, int dy) {
  if (rect == nullptr) return FALSE;
  *rect = RECT{rect->left + dx, rect->top + dy, rect->right + dx, rect->bottom + dy};
  return TRUE;
}

// Negative amounts shrink and may turn the rectangle over: {0, 0, 10, 10} by -6 and -6 becomes {6,
// 6, 4, 4}, which IsRectEmpty counts as empty.
BOOL InflateRect(RECT* rect, int dx, int dy) {
  if (rect == nullptr) return FALSE;
  *rect = RECT{rect->left - dx, rect->top - dy, rect->right + dx, rect->bottom + dy};
  return TRUE;
}

// The result is a new rectangle before it is stored, so out may be one of the two sources.
BOOL IntersectRect(RECT* out, const RECT* a, const RECT* b) {
  if (out == nullptr || a == nullptr || b == nullptr) return FALSE;
  *out = platform::IntersectRects(*a, *b);
  return !platform::IsEmptyRect(*out);
}

BOOL UnionRect(RECT* out, const RECT* a, const RECT* b) {
  if (out == nullptr || a == nullptr || b == nullptr) return FALSE;
  // An empty rectangle must not stretch the result: {0, 0, 0, 0} with {50, 50, 60, 60} gives the
  // second one, not a box from the origin.
  if (platform::IsEmptyRect(*a)) {
    *out = *b;
  } else if (platform::IsEmptyRect(*b)) {
    *out = *a;
  } else {
    *out = RECT{std::min(a->left, b->left), std::min(a->top, b->top), std::max(a->right, b->right),
                std::max(a->bottom, b->bottom)};
  }
  return !platform::IsEmptyRect(*out);
}

BOOL PtInRect(const RECT* rect, POINT point) {
  // Right and bottom lie outside, as in Region::Contains: {0, 0, 10, 10} holds (9, 9) but not (10,
  // 9).
  return rect != nullptr && point.x >= rect->left && point.x < rect->right && point.y >= rect->top &&
         point.y < rect->bottom;
}

BOOL EqualRect(const RECT* a, const RECT* b) {
  // Compares coordinates and not areas, so two empty rectangles with different corners are
  // unequal.
  return a != nullptr && b != nullptr && a->left == b->left && a->top == b->top && a->right == b->right &&
         a->bottom == b->bottom;
}

BOOL CopyRect(RECT* out, const RECT* from) {
  if (out == nullptr || from == nullptr) return FALSE;
  *out = *from;
  return TRUE;
}
