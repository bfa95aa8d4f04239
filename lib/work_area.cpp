// Fitting a window's position to the desktop's work area, and keeping dragged windows within reach.
#include "lib/work_area.h"

#include "platform/window_geometry.h"

namespace {

bool Inside(const RECT& area, int x, int y) {
  return area.left <= x && x < area.right && area.top <= y && y < area.bottom;
}

constexpr LONG kKeepInside = 20;
constexpr LONG kLeastRight = 30;
constexpr LONG kLeastBottom = 20;

void MoveBy(RECT* rect, LONG dx, LONG dy) {
  rect->left += dx;
  rect->right += dx;
  rect->top += dy;
  rect->bottom += dy;
}

}  // namespace

bool FitToWorkArea(const RECT& area, int mode, int& x, int& y, int width, int height) {
  const int oldX = x, oldY = y;
  switch (mode) {
    case kFitWholeWindow:
      if (x < area.left) x = area.left;
      if (y < area.top) y = area.top;
      if (x + width > area.right) {
        x = area.right - width;
        if (x < area.left) x = area.left;
      }
      if (y + height > area.bottom) {
        y = area.bottom - height;
        if (y < area.top) y = area.top;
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
    case kFitSomeCorner:
      if (!Inside(area, x, y) && !Inside(area, x + width - 1, y) && !Inside(area, x, y + height - 1) &&
          !Inside(area, x + width - 1, y + height - 1)) {
        x = area.left;
        y = area.top;
      }
      break;
    default:
      break;
  }
  return x != oldX || y != oldY;
}

void ClampRectToArea(RECT* rect, const RECT& work) {
  if (rect == nullptr) return;
  if (rect->top > work.bottom - kKeepInside) MoveBy(rect, 0, work.bottom - kKeepInside - rect->top);
  if (rect->bottom < kLeastBottom) MoveBy(rect, 0, kLeastBottom - rect->bottom);
  if (rect->left > work.right - kKeepInside) MoveBy(rect, work.right - kKeepInside - rect->left, 0);
  if (rect->right < kLeastRight) MoveBy(rect, kLeastRight - rect->right, 0);
}

void ClampWindowToWorkArea(RECT* rect) {
  RECT work{};
  SystemParametersInfoA(SPI_GETWORKAREA, 0, &work, 0);
  ClampRectToArea(rect, work);
}
