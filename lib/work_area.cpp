// Fitting a window's position to the desktop's work area by the modes the windows ask for.
#include "lib/work_area.h"

namespace {

bool Inside(const RECT& area, int x, int y) {
  return area.left <= x && x < area.right && area.top <= y && y < area.bottom;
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
