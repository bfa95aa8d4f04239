// Placing dialogs over their parent, their outer size, and dragging caption-less ones by their client area.
#include "lib/dialog_placement.h"

#include "lib/window.h"
#include "lib/work_area.h"
#include "platform/region.h"
#include "platform/window_geometry.h"
#include "platform/window_manager.h"

SIZE OuterSizeFor(HWND window, int clientWidth, int clientHeight) {
  // The adjusted rectangle grows outwards from zero, so left and top turn negative. With borders
  // of 3 and a caption of 20, a 200 by 100 client gives (-3, -23, 203, 103), which is 206 by 126.
  RECT outer{0, 0, clientWidth, clientHeight};
  AdjustWindowRectEx(&outer, static_cast<DWORD>(GetWindowLongA(window, GWL_STYLE)), FALSE,
                     static_cast<DWORD>(GetWindowLongA(window, GWL_EXSTYLE)));
  return SIZE{outer.right - outer.left, outer.bottom - outer.top};
}

POINT CentredOverClient(HWND owner, int width, int height) {
  RECT client{};
  GetClientRect(owner, &client);
  // A client rectangle starts at zero, so right and bottom are its size. A wider window overhangs
  // evenly: 400 minus 500 gives -50.
  POINT place{(client.right - width) / 2, (client.bottom - height) / 2};
  ClientToScreen(owner, &place);
  return place;
}

HWND TopLevelWindowOf(HWND window) {
  while (window != nullptr && (GetWindowLongA(window, GWL_STYLE) & WS_CHILD) != 0) window = GetParent(window);
  return window;
}

POINT CentredOnScreen(int width, int height) {
  return POINT{(GetSystemMetrics(SM_CXSCREEN) - width) / 2, (GetSystemMetrics(SM_CYSCREEN) - height) / 2};
}

void CentreOverParent(tqCWindow& window, int width, int height, POINT withoutParent) {
  // A parent object whose window does not exist counts as no parent.
  HWND owner = window.parent != nullptr ? window.parent->window : nullptr;
  const POINT place = owner != nullptr ? CentredOverClient(owner, width, height) : withoutParent;
  window.MoveInWorkArea(place.x, place.y, width, height, FALSE, kFitWholeWindow);
}

bool HitsClientArea(HWND window, LPARAM screenPoint) {
  // The casts to short keep the sign, as screens left of or above the main one have negative
  // coordinates: 0xFFF6 becomes -10.
  POINT at{static_cast<short>(screenPoint & 0xFFFF), static_cast<short>(screenPoint >> 16 & 0xFFFF)};
  ScreenToClient(window, &at);
  RECT client{};
  GetClientRect(window, &client);
  return PtInRect(&client, at) != FALSE;
}
