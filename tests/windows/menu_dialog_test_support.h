// The dialogs the main window's menu commands open: a command sent through the main window's routing, with
// a script run inside the dialog's modal loop once the dialog shows, and reading a dialog's controls.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "platform/dialog.h"
#include "platform/message_queue.h"
#include "platform/window_geometry.h"
#include "platform/window_input.h"
#include "platform/window_manager.h"
#include "tests/windows/popup_test_support.h"

namespace menu_dialog_testing {

inline void Pump() {
  MSG message{};
  for (int i = 0; i < 10000 && PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE); ++i) DispatchMessageA(&message);
}

// What became of a dialog a command opened.
struct CommandRun {
  bool shown = false;   // a dialog showed and the script ran in it
  bool forced = false;  // the script left it open: the test closed it
};

// Sends the menu command to the main window; the script runs inside the modal loop of the first visible
// dialog that shows (its handle passed in) and should end it; one still open a second later is sent
// WM_CLOSE.
inline CommandRun RunCommand(HWND main, UINT command, const std::function<void(HWND)>& script) {
  struct Watch {
    std::function<void(HWND)> script;
    CommandRun run;
    HWND dialog = nullptr;
    int ticksAfter = 0;
  };
  static Watch* current = nullptr;
  Watch watch{script, {}, nullptr, 0};
  current = &watch;
  const UINT_PTR timer = SetTimer(nullptr, 0, 10, [](HWND, UINT, UINT_PTR, DWORD) {
    Watch* w = current;
    if (w == nullptr) return;
    if (w->run.shown) {
      if (IsWindow(w->dialog) && ++w->ticksAfter == 100) {
        w->run.forced = true;
        PostMessageA(w->dialog, WM_CLOSE, 0, 0);
      }
      return;
    }
    HWND dialog = FindWindowA(WC_DIALOG, nullptr);
    if (dialog == nullptr || !IsWindowVisible(dialog)) return;
    w->run.shown = true;
    w->dialog = dialog;
    Pump();
    w->script(dialog);
  });
  SendMessageA(main, WM_COMMAND, command, 0);
  KillTimer(nullptr, timer);
  current = nullptr;
  Pump();
  return watch.run;
}

// A press and release in the middle of a child of the dialog, or at a client point of a window.
inline void ClickAt(HWND window, int x, int y, int button = VK_LBUTTON) {
  POINT point{x, y};
  ClientToScreen(window, &point);
  platform::InjectMouseMove(point.x, point.y);
  Pump();
  platform::InjectMouseButton(button, true);
  Pump();
  platform::InjectMouseButton(button, false);
  Pump();
}
inline void ClickItem(HWND dialog, int id) {
  RECT rect{};
  GetClientRect(GetDlgItem(dialog, id), &rect);
  ClickAt(GetDlgItem(dialog, id), rect.right / 2, rect.bottom / 2);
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

}  // namespace menu_dialog_testing
