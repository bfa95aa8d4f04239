// The screen tests' input and reading back: the calling thread's messages run or dropped, clicks, key presses,
// the wheel and a slider's drag through the display's input routing, and a window's text, place and pop-up.
#pragma once

#include <string>

#include "platform/dialog.h"
#include "platform/message_queue.h"
#include "platform/trackbar.h"
#include "platform/window_enum.h"
#include "platform/window_geometry.h"
#include "platform/window_input.h"
#include "platform/window_manager.h"

namespace screen_kit {

// Runs the calling thread's messages until none is left (without waiting for other threads).
inline void Pump() {
  MSG message{};
  for (int i = 0; i < 10000 && PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE); ++i) DispatchMessageA(&message);
}

// Drops what is left in the calling thread's queue (after its windows have gone).
inline void DropMessages() {
  MSG message{};
  while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
  }
}

// Moves the mouse to the screen point and clicks there, for the thread that owns the window under it to take.
inline void ClickAt(POINT point, int button = VK_LBUTTON) {
  platform::InjectMouseMove(point.x, point.y);
  platform::InjectClick(point.x, point.y, button);
}

inline POINT MiddleOf(HWND window) {
  RECT rect{};
  GetWindowRect(window, &rect);
  return {(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2};
}

// A press and release of the button at the middle of the window, without a move.
inline void ClickMiddle(HWND window, int button = VK_LBUTTON) {
  const POINT middle = MiddleOf(window);
  platform::InjectClick(middle.x, middle.y, button);
}

// A move to the screen point, then a press and a release, the calling thread's messages run after each: the
// paint between them that a user's click has.
inline void PressAt(POINT point, int button = VK_LBUTTON) {
  platform::InjectMouseMove(point.x, point.y);
  Pump();
  platform::InjectMouseButton(button, true);
  Pump();
  platform::InjectMouseButton(button, false);
  Pump();
}
// The same at a client point of the window, or in the middle of a window (a child of a dialog).
inline void PressAt(HWND window, int x, int y, int button = VK_LBUTTON) {
  POINT point{x, y};
  ClientToScreen(window, &point);
  PressAt(point, button);
}
inline void PressMiddle(HWND window, int button = VK_LBUTTON) { PressAt(MiddleOf(window), button); }
inline void PressItem(HWND dialog, int id) { PressMiddle(GetDlgItem(dialog, id)); }

// One wheel notch over the window, 60 pixels below its top: toward the user when down.
inline void WheelOver(HWND window, bool down) {
  RECT rect{};
  GetWindowRect(window, &rect);
  platform::InjectMouseMove((rect.left + rect.right) / 2, rect.top + 60);
  Pump();
  platform::InjectMouseWheel(down ? -120 : 120);
  Pump();
}

// Drags the thumb of the dialog's slider by dx pixels.
inline void DragThumb(HWND dialog, int id, int dx) {
  HWND slider = GetDlgItem(dialog, id);
  RECT thumb{};
  SendMessageA(slider, TBM_GETTHUMBRECT, 0, reinterpret_cast<LPARAM>(&thumb));
  POINT from{(thumb.left + thumb.right) / 2, (thumb.top + thumb.bottom) / 2};
  ClientToScreen(slider, &from);
  platform::InjectMouseMove(from.x, from.y);
  Pump();
  platform::InjectMouseButton(VK_LBUTTON, true);
  Pump();
  platform::InjectMouseMove(from.x + dx, from.y);
  Pump();
  platform::InjectMouseButton(VK_LBUTTON, false);
  Pump();
}

inline int SliderPosition(HWND dialog, int id) {
  return static_cast<int>(SendDlgItemMessageA(dialog, id, TBM_GETPOS, 0, 0));
}

inline std::string TextOf(HWND window) {
  char text[256] = {};
  GetWindowTextA(window, text, sizeof text);
  return text;
}

// A child's rectangle in its dialog's client coordinates.
inline RECT PlaceOf(HWND dialog, int id) {
  RECT rect{};
  GetWindowRect(GetDlgItem(dialog, id), &rect);
  POINT corner{rect.left, rect.top};
  ScreenToClient(dialog, &corner);
  return RECT{corner.x, corner.y, corner.x + rect.right - rect.left, corner.y + rect.bottom - rect.top};
}

inline bool SameRect(const RECT& a, const RECT& b) {
  return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

inline SIZE ClientSize(HWND window) {
  RECT client{};
  GetClientRect(window, &client);
  return SIZE{client.right, client.bottom};
}

// A visible window the owner owns (a pop-up, or a dialog opened over a dialog), or null.
inline HWND OwnedPopup(HWND owner) {
  struct Found {
    HWND owner;
    HWND popup;
  } found{owner, nullptr};
  EnumWindows(
      [](HWND window, LPARAM lParam) -> BOOL {
        auto* search = reinterpret_cast<Found*>(lParam);
        if (GetWindow(window, GW_OWNER) != search->owner || !IsWindowVisible(window)) return TRUE;
        search->popup = window;
        return FALSE;
      },
      reinterpret_cast<LPARAM>(&found));
  return found.popup;
}

// Moves the top-level window over the whole work area.
inline void FillWorkArea(HWND window) {
  RECT work{};
  SystemParametersInfoA(SPI_GETWORKAREA, 0, &work, 0);
  MoveWindow(window, work.left, work.top, work.right - work.left, work.bottom - work.top, TRUE);
}

// Makes the top-level window a shown pop-up at the desktop's top-left corner with a client area of the size.
inline void ShowAtCorner(HWND window, int width, int height) {
  SetWindowLongA(window, GWL_STYLE, WS_POPUP | WS_VISIBLE | WS_CLIPCHILDREN);
  MoveWindow(window, 0, 0, width, height, TRUE);
  ShowWindow(window, SW_SHOW);
}

}  // namespace screen_kit
