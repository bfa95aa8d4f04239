// The drag of a drag list's row: the parent is asked at the press, told while the mouse moves (and picks the
// cursor), and told where the row was dropped or that the drag was cancelled by Esc or a lost capture.
#include "platform/drag_list.h"

#include <string_view>

#include "platform/list_box.h"
#include "platform/message_queue.h"
#include "platform/registered_message.h"
#include "platform/window_geometry.h"
#include "platform/window_input.h"
#include "platform/window_manager.h"

namespace {

bool IsListBox(HWND window) {
  char name[16] = {};
  GetClassNameA(window, name, sizeof name);
  return std::string_view(name) == "ListBox";
}

// The info lives on this stack frame, which is enough because SendMessageA returns only after the
// parent has handled it; the parent must not keep the pointer. Without a parent the answer is 0,
// which refuses a drag at DL_BEGINDRAG.
LRESULT Tell(HWND list, UINT code, POINT screen) {
  HWND parent = GetParent(list);
  if (parent == nullptr) return 0;
  DRAGLISTINFO info{code, list, screen};
  return SendMessageA(parent, RegisterWindowMessageA(DRAGLISTMSGSTRING), static_cast<WPARAM>(GetDlgCtrlID(list)),
                      reinterpret_cast<LPARAM>(&info));
}

}  // namespace

BOOL MakeDragList(HWND list) {
  if (list == nullptr || !IsListBox(list)) return FALSE;
  SendMessageA(list, platform::kListMakeDragList, 0, 0);
  return TRUE;
}

int LBItemFromPt(HWND list, POINT screen, BOOL autoScroll) {
  if (list == nullptr || !IsListBox(list)) return -1;
  POINT client = screen;
  ScreenToClient(list, &client);
  RECT area;
  GetClientRect(list, &area);
  if (client.x < area.left || client.x >= area.right) return -1;
  if (client.y < area.top || client.y >= area.bottom) {
    if (autoScroll) {
      auto top = static_cast<int>(SendMessageA(list, LB_GETTOPINDEX, 0, 0));
      // With row 4 on top, a point above brings up row 3 and one below row 5. Above row 0 the
      // result would be -1, so nothing is sent.
      int moved = client.y < area.top ? top - 1 : top + 1;
      if (moved >= 0) SendMessageA(list, LB_SETTOPINDEX, static_cast<WPARAM>(moved), 0);
    }
    return -1;
  }
  LRESULT found =
      SendMessageA(list, LB_ITEMFROMPOINT, 0, MAKELPARAM(static_cast<WORD>(client.x), static_cast<WORD>(client.y)));
  // A nonzero high word says that the point lies on no row.
  return HIWORD(static_cast<std::uintptr_t>(found)) != 0 ? -1
                                                         : static_cast<int>(LOWORD(static_cast<std::uintptr_t>(found)));
}

// Runs its own message loop until the button is released, Escape is pressed, the capture is lost
// or WM_QUIT arrives. After an accepted start the parent hears exactly one ending, DL_DROPPED or
// DL_CANCELDRAG.
bool platform::RunListDrag(HWND list, POINT screen) {
  if (Tell(list, DL_BEGINDRAG, screen) == 0) return false;
  SetCapture(list);
  HCURSOR before = GetCursor();
  MSG message{};
  bool dropped = false;
  while (GetCapture() == list && GetMessageA(&message, nullptr, 0, 0) > 0) {
    if (message.message == WM_MOUSEMOVE || message.message == WM_LBUTTONUP) {
      POINT now;
      GetCursorPos(&now);
      if (message.message == WM_LBUTTONUP) {
        // Marked before the capture goes, so the code after the loop does not also report a
        // cancel.
        dropped = true;
        ReleaseCapture();
        Tell(list, DL_DROPPED, now);
        break;
      }
      LRESULT cursor = Tell(list, DL_DRAGGING, now);
      // DL_CURSORSET matches neither test, which leaves the cursor the parent has set.
      if (cursor == DL_STOPCURSOR) SetCursor(LoadCursorA(nullptr, IDC_NO));
      if (cursor == DL_COPYCURSOR || cursor == DL_MOVECURSOR) SetCursor(LoadCursorA(nullptr, IDC_ARROW));
      continue;
    }
    if (message.message == WM_KEYDOWN && message.wParam == VK_ESCAPE) break;
    TranslateMessage(&message);
    DispatchMessageA(&message);
  }
  // The WM_QUIT taken here is posted again so that the outer loop sees it.
  if (message.message == WM_QUIT) PostQuitMessage(static_cast<int>(message.wParam));
  if (!dropped) {
    if (GetCapture() == list) ReleaseCapture();
    POINT now;
    GetCursorPos(&now);
    Tell(list, DL_CANCELDRAG, now);
  }
  SetCursor(before);
  return true;
}
