// The floating information windows' frame: style, first place, showing and the messages every one of them
// answers the same way.
#include "windows/info_window_frame.h"

#include <string>

#include "lib/file.h"
#include "lib/work_area.h"
#include "model/game_state.h"
#include "platform/gdi_dc.h"
#include "platform/message_queue.h"
#include "platform/window_geometry.h"
#include "platform/window_input.h"

namespace {

// Gives several floating windows one common frame. A window calls PrepareInfoWindow before it is
// created, then PlaceInfoWindow and ShowInfoWindow, and passes its messages through
// HandleInfoWindowFrame. Placement goes round in a circle: it is saved under the class name when
// the window is destroyed and looked up under that name at the next placing.
constexpr const char* kPlacementSection = "WindowInfo";
// A game without its object (never in play) places the windows at the narrow list width.
constexpr int kNarrowListWidth = 280;

int StoredOr(const std::string& key, int fallback) {
  return tqCProfile(kPlacementSection, key.c_str()).ReadInt(fallback);
}

}  // namespace

void PrepareInfoWindow(tqCWindow& window, const char* caption) {
  window.style = WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_CLIPCHILDREN | WS_CLIPSIBLINGS;
  window.exStyle = WS_EX_TOOLWINDOW;
  window.classDescription.hbrBackground = static_cast<HBRUSH>(GetStockObject(LTGRAY_BRUSH));
  window.title = caption;
}

void PlaceInfoWindow(tqCWindow& window, int clientWidth, int clientHeight) {
  RECT outer{0, 0, clientWidth, clientHeight};
  // Uses the styles set by PrepareInfoWindow, so changing them after that would give a wrong outer
  // size.
  AdjustWindowRectEx(&outer, window.style, FALSE, window.exStyle);
  const int outerWidth = outer.right - outer.left;
  const int outerHeight = outer.bottom - outer.top;
  const KWTCGameState* game = GetGameState();
  POINT corner{game != nullptr ? game->GetListWidth() : kNarrowListWidth, 0};
  // The corner starts as a client point of the parent and must become a screen point, as the
  // window is a pop-up; without a parent window it is used as it stands.
  if (window.parent != nullptr && window.parent->window != nullptr) ClientToScreen(window.parent->window, &corner);
  const std::string name = window.className;
  // The class name begins the key, so windows of different classes keep separate places; the
  // default corner serves when nothing is stored.
  const int left = StoredOr(name + "WindowPosLeft", corner.x);
  const int top = StoredOr(name + "WindowPosTop", corner.y);
  window.MoveInWorkArea(left, top, outerWidth, outerHeight, FALSE, kFitWholeWindow);
}

void ShowInfoWindow(tqCWindow& window) {
  SetWindowPos(window.window, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
  ShowWindow(window.window, SW_SHOW);
  // Paints at once instead of waiting for the next WM_PAINT from the queue.
  UpdateWindow(window.window);
}

void PostInfoWindowClose(tqCWindow& window, UINT closeMessage) {
  if (window.parent != nullptr && window.parent->window != nullptr) {
    PostMessageA(window.parent->window, closeMessage, 0, 0);
  }
}

bool HandleInfoWindowFrame(tqCWindow& window, tqCMessage& message, UINT closeMessage) {
  switch (message.message) {
    case WM_CLOSE:
    case WM_RBUTTONDOWN:
      // The window itself stays open here; it is for the owner to act on the posted message.
      PostInfoWindowClose(window, closeMessage);
      message.result = 0;
      return true;
    case WM_LBUTTONDOWN:
      // The zeros for place and size are ignored because of the two flags; only the stacking order
      // changes.
      SetWindowPos(window.window, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
      message.result = 0;
      return true;
    case WM_MOVING:
      ClampWindowToWorkArea(reinterpret_cast<RECT*>(message.lParam));
      message.result = 1;
      return true;
    case WM_DESTROY:
      // Done on WM_DESTROY because the window still exists at that point and its position can be
      // read.
      window.SavePlacement(window.className.c_str());
      // Let the library see the end of the window too.
      return false;
    default:
      return false;
  }
}
