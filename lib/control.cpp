// Child controls: making or attaching the window, keyboard chaining and the notifications to the parent.
#include "lib/control.h"

#include "platform/controls.h"
#include "platform/message_queue.h"
#include "platform/window_input.h"

// Gives a control its window, either a dialog item or a new one, and turns its key, focus and
// mouse messages into focus moves or messages to the parent. The constructor tries to attach at
// once; if the parent has no window yet, CreateWithText and Create try again before making one.
// OnMessage answers 1 for a key it has used up and 0 otherwise. The neighbours in the chain are
// not owned here and must outlive their use.
tqCControl::tqCControl(const char* systemClass, tqCWindow* parentObject, int controlId, DWORD controlStyle)
    : tqCWindow(systemClass, parentObject, controlId) {
  style |= controlStyle | WS_CHILD | WS_VISIBLE;
  AttachDlgItem();
}

bool tqCControl::AttachDlgItem() {
  if (window != nullptr) return true;
  if (parent == nullptr || parent->window == nullptr) return false;
  HWND item = GetDlgItem(parent->window, id);
  if (item == nullptr) return false;
  Attach(item, false);
  return true;
}

bool tqCControl::CreateWithText(const char* text, int left, int top, int controlWidth, int controlHeight) {
  // Stored first, because the Create without arguments is given no rectangle.
  x = left;
  y = top;
  width = controlWidth;
  height = controlHeight;
  if (AttachDlgItem()) return true;
  title = text;
  return Create();
}

bool tqCControl::Create(int left, int top, int controlWidth, int controlHeight) {
  x = left;
  y = top;
  width = controlWidth;
  height = controlHeight;
  if (AttachDlgItem()) return true;
  return Create();
}

void tqCControl::DrawItem(const DRAWITEMSTRUCT*) {}

void tqCControl::PostToParent(UINT message, WPARAM wParam, LPARAM lParam) {
  HWND parentWindow = GetParent(window);
  tqCWindow* parentObject = tqCWindow::FromHandle(parentWindow);
  if (parentObject == nullptr) return;
  PostMessageA(parentObject->window, message, wParam, lParam);
}

int tqCControl::OnMessage(tqCMessage& message) {
  switch (message.message) {
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
      if (notifyFocus == 1) {
        // The message is posted, not sent, so the parent handles it later; the control must still
        // exist then for this pointer to be usable.
        PostToParent(message.message == WM_SETFOCUS ? TQM_ControlSetFocus : TQM_ControlKillFocus, message.wParam,
                     reinterpret_cast<LPARAM>(this));
      }
      return 0;
    case WM_KEYDOWN: {
      const int key = static_cast<int>(message.wParam);
      if (key == VK_RETURN && enterClick == 1) {
        PostMessageA(window, BM_CLICK, 0, 0);
        return 1;
      }
      if (key == VK_TAB) {
        const bool shift = (GetAsyncKeyState(VK_SHIFT) & 0x8000) != 0;
        if (shift && previousControl != nullptr) {
          SetFocus(previousControl->window);
          return 1;
        }
        if (!shift && nextControl != nullptr) {
          SetFocus(nextControl->window);
          return 1;
        }
      } else if (key == VK_DOWN && nextControl != nullptr) {
        SetFocus(nextControl->window);
        return 1;
      } else if (key == VK_UP && previousControl != nullptr) {
        SetFocus(previousControl->window);
        return 1;
      }
      // Only keys that neither clicked nor moved the focus get here, such as Tab with no
      // neighbour. With notifyKeys on, Esc arrives as TQM_ControlKey and not as TQM_ControlEscape
      // too.
      if (notifyKeys == 1) {
        PostToParent(TQM_ControlKey, message.wParam, message.lParam);
      } else if (notifyEscape == 1 && key == VK_ESCAPE) {
        PostToParent(TQM_ControlEscape, message.wParam, message.lParam);
      }
      return 0;
    }
    case WM_MOUSEMOVE:
      // The test avoids setting the focus again on each move.
      if (hoverFocus == 1 && GetFocus() != window) SetFocus(window);
      return 0;
    default:
      return 0;
  }
}
