// The floating list windows' shared frame: creation, default place, size snapping, z-order, close requests
// and placement saving.
#include "windows/list_window_frame.h"

#include "lib/file.h"
#include "model/game_state.h"
#include "platform/message_queue.h"
#include "platform/window_geometry.h"
#include "platform/window_manager.h"

// Supplies the sizing arithmetic and the common life cycle of the floating list windows.
// CreateFrame measures the border sizes that derived windows later pass to the snapping functions,
// so it must succeed first. Snapping rounds down to whole steps: 320 dragged, with 20 non-client,
// 128 fixed and steps of 24, leaves 172, or 7 steps, and gives 316. Close requests are only posted
// to the parent window, and the placement is saved when the window is destroyed.
int SnapToSteps(int dragged, int nonClient, int fixedPart, int step) {
  const int room = dragged - nonClient - fixedPart;
  const int steps = room > 0 && step > 0 ? room / step : 0;
  return nonClient + steps * step + fixedPart;
}

void SnapSizingHeight(RECT& rect, WPARAM edge, int nonClient, int fixedPart, int step) {
  const int height = SnapToSteps(rect.bottom - rect.top, nonClient, fixedPart, step);
  if (edge == kSizingTop || edge == kSizingTopLeft || edge == kSizingTopRight) {
    // The edge opposite the dragged one stays put, otherwise the window would creep while it is
    // sized.
    rect.top = rect.bottom - height;
  } else {
    rect.bottom = rect.top + height;
  }
}

void SnapSizingWidth(RECT& rect, WPARAM edge, int nonClient, int fixedPart, int step) {
  const int width = SnapToSteps(rect.right - rect.left, nonClient, fixedPart, step);
  if (edge == kSizingLeft || edge == kSizingTopLeft || edge == kSizingBottomLeft) {
    rect.left = rect.right - width;
  } else {
    rect.right = rect.left + width;
  }
}

KWTCListWindowFrame::KWTCListWindowFrame(const char* name, tqCWindow* mainWindow, UINT closeMessage)
    : tqCWindow(name, mainWindow, 0), closeMessage_(closeMessage) {}

bool KWTCListWindowFrame::CreateFrame(const char* caption, HBRUSH background, bool withScrollBarHeight) {
  style = WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME | WS_CLIPCHILDREN | WS_CLIPSIBLINGS;
  exStyle = WS_EX_TOOLWINDOW;
  title = caption;
  classDescription.hbrBackground = background;
  x = y = 0;
  // This size is provisional. It only lets the difference between the outer and client rectangles
  // be measured, and callers set the real size afterwards.
  width = height = 200;
  if (!tqCWindow::Create()) return false;
  RECT outer{}, client{};
  GetWindowRect(window, &outer);
  GetClientRect(window, &client);
  nonClientWidth_ = (outer.right - outer.left) - (client.right - client.left);
  nonClientHeight_ = (outer.bottom - outer.top) - (client.bottom - client.top);
  if (withScrollBarHeight) nonClientHeight_ += GetSystemMetrics(SM_CYVSCROLL);
  return true;
}

POINT KWTCListWindowFrame::DefaultCorner() const {
  const KWTCGameState* game = GetGameState();
  POINT corner{game != nullptr ? game->GetListWidth() : 0, 0};
  // Without a parent window the corner stays in client coordinates.
  if (parent != nullptr && parent->window != nullptr) ClientToScreen(parent->window, &corner);
  return corner;
}

int KWTCListWindowFrame::ReadPlacement(const char* field, int fallback) const {
  // The class name keeps the windows' entries apart, as in
  // KWTC_LANDMOVELISTWINDOW_CNAMEWindowPosLeft.
  const std::string key = className + field;
  return tqCProfile("WindowInfo", key.c_str()).ReadInt(fallback);
}

void KWTCListWindowFrame::PostToMain(UINT message, WPARAM wParam) const {
  // Posting lets the current handler return before the main window acts on the request and
  // destroys this window.
  if (parent != nullptr && parent->window != nullptr) PostMessageA(parent->window, message, wParam, 0);
}

bool KWTCListWindowFrame::OnFrameMessage(tqCMessage& message) {
  switch (message.message) {
    case WM_LBUTTONDOWN:
      SetWindowPos(window, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
      return true;
    // A click on a child control goes to that control, and this notification is how the frame
    // learns of it.
    case WM_PARENTNOTIFY:
      if (LOWORD(message.wParam) == WM_LBUTTONDOWN) {
        SetWindowPos(window, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
      } else if (LOWORD(message.wParam) == WM_RBUTTONDOWN) {
        PostToMain(closeMessage_);
      }
      return true;
    case WM_CLOSE:
    case WM_RBUTTONDOWN:
      // The main window destroys the window and updates its menu and tool window.
      PostToMain(closeMessage_);
      return true;
    case WM_DESTROY:
      // The window still exists during WM_DESTROY, so its placement can still be read.
      SavePlacement(className.c_str());
      return false;
    default:
      return false;
  }
}
