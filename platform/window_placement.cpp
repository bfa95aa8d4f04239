// Window placements: the show state and the normal rectangle of a window, read and applied as one record.
#include "platform/window_placement.h"

#include "platform/window_geometry.h"
#include "platform/window_manager.h"

// GetWindowRect also serves as the check that the window exists; on failure the record is left
// untouched.
BOOL GetWindowPlacement(HWND window, WINDOWPLACEMENT* placement) {
  RECT rect;
  if (placement == nullptr || !GetWindowRect(window, &rect)) return FALSE;
  if ((GetWindowLongA(window, GWL_STYLE) & WS_CHILD) != 0) {
    // The rectangle is passed as two points, its corners. With the parent's client origin at (100,
    // 200), a child at desktop (110, 220) is reported at (10, 20).
    MapWindowPoints(nullptr, GetParent(window), reinterpret_cast<POINT*>(&rect), 2);
  }
  placement->flags = 0;
  if (IsIconic(window)) {
    placement->showCmd = SW_SHOWMINIMIZED;
  } else if (IsZoomed(window)) {
    placement->showCmd = SW_SHOWMAXIMIZED;
  } else {
    placement->showCmd = IsWindowVisible(window) ? SW_SHOWNORMAL : SW_HIDE;
  }
  placement->ptMinPosition = POINT{-1, -1};
  placement->ptMaxPosition = POINT{-1, -1};
  placement->rcNormalPosition = rect;
  return TRUE;
}

BOOL SetWindowPlacement(HWND window, const WINDOWPLACEMENT* placement) {
  if (placement == nullptr || !IsWindow(window)) return FALSE;
  const RECT& rect = placement->rcNormalPosition;
  // Right and bottom are exclusive, so 10 to 110 is a width of 100. Moving first lets the window
  // appear already in place.
  MoveWindow(window, rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top, TRUE);
  ShowWindow(window, static_cast<int>(placement->showCmd));
  return TRUE;
}
