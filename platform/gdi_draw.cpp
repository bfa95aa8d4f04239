// Shapes drawn pixel by pixel into the target of a context, cut by the area the context may touch.
#include "platform/gdi_draw.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

namespace platform {

// Paints shapes by breaking them down into rectangles and single pixels. A painting call builds
// one Drawing, which finds the context, locks its target and works out the area that may be
// touched. Shape code then works in logical coordinates; Drawing adds the origin, and
// FillTargetRect and PutTargetPixel cut the result to the bitmap and the area. Interiors are
// painted with the brush first and outlines with the pen on top. A call must not build a second
// Drawing for the same window store while the first one lives, because the pixel lock is not
// recursive.
void FillTargetRect(Bitmap& target, const Region& area, RECT rect, std::uint32_t xrgb) {
  // The area of a window context comes from its visible region, which is not cut to the bitmap, so
  // this step is what keeps the row writes below inside the pixel memory.
  rect = IntersectRects(rect, RECT{0, 0, target.Width(), target.Height()});
  if (IsEmptyRect(rect)) return;
  for (const RECT& allowed : area.Rects()) {
    RECT part = IntersectRects(rect, allowed);
    if (IsEmptyRect(part)) continue;
    // With red in bits 16 to 23 the stored words already have the xrgb layout, so whole runs can
    // be written directly. Other depths and layouts go through Set, which converts each pixel.
    if (target.BitsPerPixel() == 32 && target.masks[0] == 0xFF0000) {
      for (int y = part.top; y < part.bottom; ++y) {
        auto* row = reinterpret_cast<std::uint32_t*>(target.Row(y));
        std::fill(row + part.left, row + part.right, xrgb);
      }
    } else {
      for (int y = part.top; y < part.bottom; ++y) {
        for (int x = part.left; x < part.right; ++x) target.Set(x, y, xrgb);
      }
    }
  }
}

void PutTargetPixel(Bitmap& target, const Region& area, int x, int y, std::uint32_t xrgb) {
  if (x < 0 || y < 0 || x >= target.Width() || y >= target.Height() || !area.Contains(x, y)) return;
  target.Set(x, y, xrgb);
}

}  // namespace platform

using platform::DeviceContext;
using platform::FindDc;
using platform::Region;
using platform::TargetLock;
using platform::XrgbOf;

namespace {

// One drawing call: the context, its locked target and the area it may touch.
struct Drawing {
  // The members are initialised in the order they are declared, so dc must stay declared before
  // lock. An unknown handle leaves lock null, and the area is read once the lock is held.
  explicit Drawing(HDC handle) : dc(FindDc(handle)), lock(dc != nullptr ? new TargetLock(*dc) : nullptr) {
    if (lock != nullptr && lock->target != nullptr) area = dc->DrawableArea();
  }
  ~Drawing() { delete lock; }
  // The destructor deletes the lock, so a copy would delete it a second time.
  Drawing(const Drawing&) = delete;
  Drawing& operator=(const Drawing&) = delete;
  // Every caller has to test this before using Target, Fill, Pixel or dc, since those follow the
  // pointers unchecked.
  bool Ok() const { return lock != nullptr && lock->target != nullptr; }
  platform::Bitmap& Target() const { return *lock->target; }
  RECT Device(RECT rect) const {
    OffsetRect(&rect, dc->origin.x, dc->origin.y);
    return rect;
  }
  void Fill(RECT logical, COLORREF colour) const {
    platform::FillTargetRect(Target(), area, Device(logical), XrgbOf(colour));
  }
  void Pixel(int x, int y, COLORREF colour) const {
    platform::PutTargetPixel(Target(), area, x + dc->origin.x, y + dc->origin.y, XrgbOf(colour));
  }
  // A pen dot: a square of the pen's width centred on the point.
  void Dot(int x, int y, const LOGPEN& pen) const {
    int width = std::max<int>(1, pen.lopnWidth.x);
    // Integer division puts the extra pixel of an even width on the right and bottom: width 3
    // gives start -1 and covers x-1 to x+1, while width 2 gives start 0 and covers x and x+1.
    int start = -(width - 1) / 2;
    if (width == 1) {
      Pixel(x, y, pen.lopnColor);
    } else {
      Fill(RECT{x + start, y + start, x + start + width, y + start + width}, pen.lopnColor);
    }
  }
  // Bresenham from a to b; the end point is drawn only when asked.
  void Line(POINT a, POINT b, const LOGPEN& pen, bool withEnd) const {
    if (pen.lopnStyle == PS_NULL) return;
    // dy is kept negative so that a single error term serves both axes and all directions. From
    // (0, 0) to (3, 1) dx is 3, dy is -1 and error starts at 2; the points visited are (0, 0), (1,
    // 0), (2, 1) and then the end (3, 1).
    int dx = std::abs(b.x - a.x), dy = -std::abs(b.y - a.y);
    int sx = a.x < b.x ? 1 : -1, sy = a.y < b.y ? 1 : -1;
    int error = dx + dy;
    int x = a.x, y = a.y;
    int step = 0;
    for (;;) {
      bool atEnd = x == b.x && y == b.y;
      if (atEnd && !withEnd) break;
      // Patterns count steps along the line, not pixels of pen width: dots are on for every other
      // step, dashes for 6 steps out of 9. The count starts again with each line, so each side of
      // a polygon begins its pattern afresh.
      bool on = pen.lopnStyle == PS_DOT ? step % 2 == 0 : pen.lopnStyle == PS_DASH ? step % 9 < 6 : true;
      if (on) Dot(x, y, pen);
      ++step;
      if (atEnd) break;
      // Both tests use the value from before either update; testing the changed error instead
      // would alter which diagonal steps are taken.
      int twice = 2 * error;
      if (twice >= dy) {
        error += dy;
        x += sx;
      }
      if (twice <= dx) {
        error += dx;
        y += sy;
      }
    }
  }
  // Horizontal spans, one per row, filled with the brush.
  void FillSpans(const std::vector<RECT>& spans) const {
    // The brush is looked up by handle at paint time. A handle that names no brush is treated like
    // a null brush, and the interior stays as it was.
    const LOGBRUSH* brush = platform::BrushOf(dc->brush);
    if (brush == nullptr || brush->lbStyle == BS_NULL) return;
    for (const RECT& span : spans) Fill(span, brush->lbColor);
  }

  DeviceContext* dc;
  TargetLock* lock;
  Region area;
};

// Returns a copy, and falls back to a solid black pen one pixel wide when the selected handle does
// not lead to a pen, so outline code needs no null test.
LOGPEN PenOfDc(const DeviceContext& dc) {
  const LOGPEN* pen = platform::PenOf(dc.pen);
  return pen != nullptr ? *pen : LOGPEN{PS_SOLID, POINT{1, 0}, 0};
}

// The rows of an ellipse inside a rectangle, as spans.
std::vector<RECT> EllipseSpans(int left, int top, int right, int bottom) {
  std::vector<RECT> spans;
  double cx = (left + right) / 2.0, cy = (top + bottom) / 2.0;
  double rx = (right - left) / 2.0, ry = (bottom - top) / 2.0;
  if (rx <= 0 || ry <= 0) return spans;
  for (int y = top; y < bottom; ++y) {
    // Each row is measured at its middle, which keeps the shape symmetrical. In a 4 x 4 box row 0
    // gives dy -0.75 and half about 1.32, so the span runs from 1 to 3; row 1 gives half about
    // 1.94 and the span 0 to 4.
    double dy = (y + 0.5 - cy) / ry;
    if (dy * dy > 1) continue;
    double half = rx * std::sqrt(1 - dy * dy);
    spans.push_back(
        RECT{static_cast<LONG>(std::lround(cx - half)), y, static_cast<LONG>(std::lround(cx + half)), y + 1});
  }
  return spans;
}

// Scan-line fill of a polygon with the even-odd rule, sampling each row at its middle.
std::vector<RECT> PolygonSpans(const POINT* points, int count) {
  std::vector<RECT> spans;
  if (count < 3) return spans;
  LONG top = points[0].y, bottom = points[0].y;
  for (int i = 0; i < count; ++i) {
    top = std::min(top, points[i].y);
    bottom = std::max(bottom, points[i].y);
  }
  for (LONG y = top; y < bottom; ++y) {
    double middle = y + 0.5;
    std::vector<double> crossings;
    for (int i = 0; i < count; ++i) {
      POINT a = points[i], b = points[(i + 1) % count];
      // Vertices lie on whole rows and the sample on a half, so a vertex never falls on the
      // sampling line. Horizontal edges are skipped here, which also avoids a division by zero
      // below, and the crossings of a closed outline come out even in number.
      if ((a.y <= middle) == (b.y <= middle)) continue;
      // For the triangle (0, 0), (4, 0), (0, 4) in row 1 the middle is 1.5: the slanted edge
      // crosses at 4 + 1.5 * -4 / 4 = 2.5 and the left edge at 0. Rounding then gives the span 0
      // to 3.
      crossings.push_back(a.x + (middle - a.y) * (b.x - a.x) / static_cast<double>(b.y - a.y));
    }
    std::sort(crossings.begin(), crossings.end());
    for (std::size_t i = 0; i + 1 < crossings.size(); i += 2) {
      spans.push_back(RECT{static_cast<LONG>(std::lround(crossings[i])), y,
                           static_cast<LONG>(std::lround(crossings[i + 1])), y + 1});
    }
  }
  return spans;
}

}  // namespace

COLORREF SetPixel(HDC handle, int x, int y, COLORREF colour) {
  Drawing drawing(handle);
  if (!drawing.Ok()) return CLR_INVALID;
  drawing.Pixel(x, y, colour);
  int tx = x + drawing.dc->origin.x, ty = y + drawing.dc->origin.y;
  if (tx < 0 || ty < 0 || tx >= drawing.Target().Width() || ty >= drawing.Target().Height()) return CLR_INVALID;
  // Reads the pixel back instead of returning the argument, so the caller gets the colour the
  // bitmap actually holds.
  return platform::ColorrefOf(drawing.Target().Get(tx, ty));
}

BOOL SetPixelV(HDC handle, int x, int y, COLORREF colour) { return SetPixel(handle, x, y, colour) != CLR_INVALID; }

COLORREF GetPixel(HDC handle, int x, int y) {
  Drawing drawing(handle);
  if (!drawing.Ok()) return CLR_INVALID;
  int tx = x + drawing.dc->origin.x, ty = y + drawing.dc->origin.y;
  if (tx < 0 || ty < 0 || tx >= drawing.Target().Width() || ty >= drawing.Target().Height() ||
      !drawing.area.Contains(tx, ty)) {
    return CLR_INVALID;
  }
  return platform::ColorrefOf(drawing.Target().Get(tx, ty));
}

int FillRect(HDC handle, const RECT* rect, HBRUSH brush) {
  // BrushOf also takes a system colour index plus one, so such a value works as the brush here as
  // well as in FrameRect and FillRgn.
  const LOGBRUSH* fill = platform::BrushOf(brush);
  Drawing drawing(handle);
  if (!drawing.Ok() || rect == nullptr || fill == nullptr) return FALSE;
  if (fill->lbStyle != BS_NULL) drawing.Fill(*rect, fill->lbColor);
  return TRUE;
}

int FrameRect(HDC handle, const RECT* rect, HBRUSH brush) {
  const LOGBRUSH* fill = platform::BrushOf(brush);
  Drawing drawing(handle);
  if (!drawing.Ok() || rect == nullptr || fill == nullptr) return FALSE;
  if (fill->lbStyle == BS_NULL || IsRectEmpty(rect)) return TRUE;
  const RECT& r = *rect;
  // Four strips, each one pixel thick and inside the rectangle. The right and bottom edges are
  // exclusive, hence the strips at right - 1 and bottom - 1.
  drawing.Fill(RECT{r.left, r.top, r.right, r.top + 1}, fill->lbColor);
  drawing.Fill(RECT{r.left, r.bottom - 1, r.right, r.bottom}, fill->lbColor);
  drawing.Fill(RECT{r.left, r.top, r.left + 1, r.bottom}, fill->lbColor);
  drawing.Fill(RECT{r.right - 1, r.top, r.right, r.bottom}, fill->lbColor);
  return TRUE;
}

BOOL InvertRect(HDC handle, const RECT* rect) {
  Drawing drawing(handle);
  if (!drawing.Ok() || rect == nullptr) return FALSE;
  RECT device =
      platform::IntersectRects(drawing.Device(*rect), RECT{0, 0, drawing.Target().Width(), drawing.Target().Height()});
  for (const RECT& allowed : drawing.area.Rects()) {
    RECT part = platform::IntersectRects(device, allowed);
    for (int y = part.top; y < part.bottom; ++y) {
      for (int x = part.left; x < part.right; ++x) {
        // The mask keeps the unused top byte clear after the complement. A pixel visited twice
        // would return to its old colour, so this relies on the rectangles of the area not
        // overlapping.
        drawing.Target().Set(x, y, ~drawing.Target().Get(x, y) & 0xFFFFFF);
      }
    }
  }
  return TRUE;
}

BOOL Rectangle(HDC handle, int left, int top, int right, int bottom) {
  Drawing drawing(handle);
  if (!drawing.Ok()) return FALSE;
  LOGPEN pen = PenOfDc(*drawing.dc);
  int inset = pen.lopnStyle == PS_NULL ? 0 : std::max<int>(1, pen.lopnWidth.x);
  // With a null pen the filled area is one pixel smaller on the right and bottom, as on Windows.
  int shrink = pen.lopnStyle == PS_NULL ? 1 : 0;
  // The fill stays inside the border: from 0 to 10 with a pen of width 1 it covers 1 to 8 and the
  // border takes 0 and 9; with a null pen it covers 0 to 8. FillSpans gets the whole block as one
  // rectangle here.
  drawing.FillSpans({RECT{left + inset, top + inset, right - inset - shrink, bottom - inset - shrink}});
  if (inset > 0) {
    drawing.Fill(RECT{left, top, right, top + inset}, pen.lopnColor);
    drawing.Fill(RECT{left, bottom - inset, right, bottom}, pen.lopnColor);
    drawing.Fill(RECT{left, top, left + inset, bottom}, pen.lopnColor);
    drawing.Fill(RECT{right - inset, top, right, bottom}, pen.lopnColor);
  }
  return TRUE;
}

BOOL Ellipse(HDC handle, int left, int top, int right, int bottom) {
  Drawing drawing(handle);
  if (!drawing.Ok()) return FALSE;
  std::vector<RECT> spans = EllipseSpans(left, top, right, bottom);
  drawing.FillSpans(spans);
  LOGPEN pen = PenOfDc(*drawing.dc);
  if (pen.lopnStyle == PS_NULL) return TRUE;
  // The outline: every pixel of the ellipse with a side neighbour outside it.
  auto inside = [&](std::size_t row, LONG x) {
    return row < spans.size() && x >= spans[row].left && x < spans[row].right;
  };
  for (std::size_t i = 0; i < spans.size(); ++i) {
    for (LONG x = spans[i].left; x < spans[i].right; ++x) {
      bool edge = x == spans[i].left || x == spans[i].right - 1 || i == 0 || !inside(i - 1, x) || !inside(i + 1, x);
      if (edge) drawing.Dot(x, spans[i].top, pen);
    }
  }
  return TRUE;
}

BOOL Polygon(HDC handle, const POINT* points, int count) {
  Drawing drawing(handle);
  if (!drawing.Ok() || points == nullptr || count < 2) return FALSE;
  drawing.FillSpans(PolygonSpans(points, count));
  LOGPEN pen = PenOfDc(*drawing.dc);
  // The remainder closes the figure by joining the last point to the first. Each side leaves out
  // its end point because the next side starts there. With two points there is no interior, and
  // the line is drawn there and back.
  for (int i = 0; i < count; ++i) drawing.Line(points[i], points[(i + 1) % count], pen, false);
  return TRUE;
}

BOOL Polyline(HDC handle, const POINT* points, int count) {
  Drawing drawing(handle);
  if (!drawing.Ok() || points == nullptr || count < 2) return FALSE;
  LOGPEN pen = PenOfDc(*drawing.dc);
  // No segment draws its end point, so the last point of the whole line stays unpainted.
  for (int i = 0; i + 1 < count; ++i) drawing.Line(points[i], points[i + 1], pen, false);
  return TRUE;
}

BOOL MoveToEx(HDC handle, int x, int y, POINT* previous) {
  DeviceContext* dc = FindDc(handle);
  if (dc == nullptr) return FALSE;
  if (previous != nullptr) *previous = dc->penPosition;
  dc->penPosition = POINT{x, y};
  return TRUE;
}

BOOL LineTo(HDC handle, int x, int y) {
  Drawing drawing(handle);
  if (!drawing.Ok()) return FALSE;
  // Leaving out the end point lets a chain of LineTo calls paint each joint once, as the start of
  // the next line.
  drawing.Line(drawing.dc->penPosition, POINT{x, y}, PenOfDc(*drawing.dc), false);
  drawing.dc->penPosition = POINT{x, y};
  return TRUE;
}

BOOL PatBlt(HDC handle, int x, int y, int width, int height, DWORD rop) {
  Drawing drawing(handle);
  if (!drawing.Ok()) return FALSE;
  // A negative width or height extends to the left or upwards: x 10 with width -4 covers 6 to 9.
  RECT rect{std::min(x, x + width), std::min(y, y + height), std::max(x, x + width), std::max(y, y + height)};
  const LOGBRUSH* brush = platform::BrushOf(drawing.dc->brush);
  switch (rop) {
    case BLACKNESS:
      drawing.Fill(rect, 0);
      return TRUE;
    case WHITENESS:
      drawing.Fill(rect, RGB(255, 255, 255));
      return TRUE;
    case PATCOPY:
      if (brush != nullptr && brush->lbStyle != BS_NULL) drawing.Fill(rect, brush->lbColor);
      return TRUE;
    case DSTINVERT:
    case PATINVERT: {
      // Both operations are an exclusive or with a constant: inverting uses all ones, and
      // PATINVERT uses the brush colour. Without a brush the pattern is 0 and the pixels keep
      // their colour.
      std::uint32_t pattern = rop == DSTINVERT ? 0xFFFFFF : brush != nullptr ? XrgbOf(brush->lbColor) : 0;
      RECT device = platform::IntersectRects(drawing.Device(rect),
                                             RECT{0, 0, drawing.Target().Width(), drawing.Target().Height()});
      for (const RECT& allowed : drawing.area.Rects()) {
        RECT part = platform::IntersectRects(device, allowed);
        for (int py = part.top; py < part.bottom; ++py) {
          for (int px = part.left; px < part.right; ++px) {
            drawing.Target().Set(px, py, (drawing.Target().Get(px, py) ^ pattern) & 0xFFFFFF);
          }
        }
      }
      return TRUE;
    }
    default:
      return FALSE;
  }
}

BOOL DrawEdge(HDC handle, RECT* rect, UINT edge, UINT flags) {
  Drawing drawing(handle);
  if (!drawing.Ok() || rect == nullptr) return FALSE;
  RECT r = *rect;
  // Outer then inner ring; raised rings are light on the top-left and dark on the bottom-right.
  struct Ring {
    UINT raised, sunken;
    COLORREF light, dark;
  };
  const Ring rings[2] = {
      {BDR_RAISEDOUTER, BDR_SUNKENOUTER, GetSysColor(COLOR_3DLIGHT), GetSysColor(COLOR_3DDKSHADOW)},
      {BDR_RAISEDINNER, BDR_SUNKENINNER, GetSysColor(COLOR_BTNHIGHLIGHT), GetSysColor(COLOR_BTNSHADOW)}};
  for (const Ring& ring : rings) {
    // A ring that is not asked for is skipped without shrinking r, so an inner ring on its own
    // lies at the very edge of the rectangle.
    if (!(edge & (ring.raised | ring.sunken))) continue;
    bool raised = (edge & ring.raised) != 0;
    COLORREF topLeft = raised ? ring.light : ring.dark, bottomRight = raised ? ring.dark : ring.light;
    // Sunken rings replace the swapped pair chosen above with colours of their own. Comparing
    // addresses to tell the rings apart works because the loop variable is a reference into the
    // array.
    if (&ring == &rings[0] && !raised)
      topLeft = GetSysColor(COLOR_BTNSHADOW), bottomRight = GetSysColor(COLOR_BTNHIGHLIGHT);
    if (&ring == &rings[1] && !raised)
      topLeft = GetSysColor(COLOR_3DDKSHADOW), bottomRight = GetSysColor(COLOR_3DLIGHT);
    if (flags & BF_TOP) drawing.Fill(RECT{r.left, r.top, r.right, r.top + 1}, topLeft);
    if (flags & BF_LEFT) drawing.Fill(RECT{r.left, r.top, r.left + 1, r.bottom}, topLeft);
    // Bottom and right come after top and left, so their colour wins in the two corners that both
    // share.
    if (flags & BF_BOTTOM) drawing.Fill(RECT{r.left, r.bottom - 1, r.right, r.bottom}, bottomRight);
    if (flags & BF_RIGHT) drawing.Fill(RECT{r.right - 1, r.top, r.right, r.bottom}, bottomRight);
    // Moves in by one pixel on the drawn sides alone, so the next ring fits inside. With both
    // rings and all four sides, a rectangle from 0 to 10 ends as 2 to 8, which BF_ADJUST hands
    // back to the caller.
    if (flags & BF_LEFT) r.left++;
    if (flags & BF_TOP) r.top++;
    if (flags & BF_RIGHT) r.right--;
    if (flags & BF_BOTTOM) r.bottom--;
  }
  if (flags & BF_ADJUST) *rect = r;
  return TRUE;
}

BOOL FillRgn(HDC handle, HRGN region, HBRUSH brush) {
  Region* area = platform::FindRegion(region);
  const LOGBRUSH* fill = platform::BrushOf(brush);
  Drawing drawing(handle);
  if (!drawing.Ok() || area == nullptr || fill == nullptr) return FALSE;
  if (fill->lbStyle == BS_NULL) return TRUE;
  // The region is in logical coordinates; Fill adds the origin to each rectangle, and the region
  // itself is not changed.
  for (const RECT& rect : area->Rects()) drawing.Fill(rect, fill->lbColor);
  return TRUE;
}

BOOL PaintRgn(HDC handle, HRGN region) {
  // Uses FindDc rather than a Drawing to reach the brush: FillRgn takes the pixel lock itself, and
  // holding it here already would block the thread on a window store.
  DeviceContext* dc = FindDc(handle);
  return dc != nullptr && FillRgn(handle, region, dc->brush);
}
