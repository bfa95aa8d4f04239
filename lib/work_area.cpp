// Fitting a window's position to the desktop's work area, and keeping dragged windows within reach.
#include "lib/work_area.h"

#include <cstdint>

#include "platform/window_geometry.h"

namespace {

// Positions come from the settings file, where any int may stand, so sums are taken in 64 bits.
bool Inside(const RECT& area, std::int64_t x, std::int64_t y) {
  // The right and bottom edges lie outside the area: with right = 1920, an x of 1919 is inside and
  // 1920 is not.
  return area.left <= x && x < area.right && area.top <= y && y < area.bottom;
}

constexpr LONG kKeepInside = 20;
constexpr LONG kLeastRight = 30;
constexpr LONG kLeastBottom = 20;

// Both edges of an axis shift by the same amount, which keeps the size.
void MoveBy(RECT* rect, std::int64_t dx, std::int64_t dy) {
  rect->left = static_cast<LONG>(rect->left + dx);
  rect->right = static_cast<LONG>(rect->right + dx);
  rect->top = static_cast<LONG>(rect->top + dy);
  rect->bottom = static_cast<LONG>(rect->bottom + dy);
}

}  // namespace

bool FitToWorkArea(const RECT& area, int mode, int& x, int& y, int width, int height) {
  const int oldX = x, oldY = y;
  switch (mode) {
    case kFitWholeWindow:
      if (x < area.left) x = area.left;
      if (y < area.top) y = area.top;
      // The left edge wins over the right one: in an area from 0 to 1920, x = 1800 with width 300
      // becomes 1620, but width 2000 would give -80 and so takes 0.
      if (std::int64_t{x} + width > area.right) {
        x = std::int64_t{area.right} - width < area.left ? area.left : area.right - width;
      }
      if (std::int64_t{y} + height > area.bottom) {
        y = std::int64_t{area.bottom} - height < area.top ? area.top : area.bottom - height;
      }
      break;
    case kFitTopLeft:
      if (x < area.left) {
        x = area.left;
      } else if (x >= area.right) {
        x = area.right - 1;
      }
      if (y < area.top) {
        y = area.top;
      } else if (y >= area.bottom) {
        y = area.bottom - 1;
      }
      break;
    case kFitSomeCorner: {
      const std::int64_t right = std::int64_t{x} + width - 1;
      const std::int64_t bottom = std::int64_t{y} + height - 1;
      // Only the corners count: a window that covers the area with all four corners outside it is
      // moved too.
      if (!Inside(area, x, y) && !Inside(area, right, y) && !Inside(area, x, bottom) && !Inside(area, right, bottom)) {
        x = area.left;
        y = area.top;
      }
      break;
    }
    default:
      break;
  }
  return x != oldX || y != oldY;
}

void ClampRectToArea(RECT* rect, const RECT& work) {
  if (rect == nullptr) return;
  // With work.bottom 1040 and top 1030 the shift is 1040 - 20 - 1030 = -10, so top ends at 1020.
  // Each check sees the rectangle as the one before left it, so on one axis the later limit wins.
  if (rect->top > work.bottom - kKeepInside) MoveBy(rect, 0, std::int64_t{work.bottom} - kKeepInside - rect->top);
  // This limit and kLeastRight are plain coordinates, not distances from work.top and work.left.
  if (rect->bottom < kLeastBottom) MoveBy(rect, 0, std::int64_t{kLeastBottom} - rect->bottom);
  if (rect->left > work.right - kKeepInside) MoveBy(rect, std::int64_t{work.right} - kKeepInside - rect->left, 0);
  if (rect->right < kLeastRight) MoveBy(rect, std::int64_t{kLeastRight} - rect->right, 0);
}

void ClampWindowToWorkArea(RECT* rect) {
  RECT work{};
  SystemParametersInfoA(SPI_GETWORKAREA, 0, &work, 0);
  ClampRectToArea(rect, work);
}
