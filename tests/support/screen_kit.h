// The kit of the screen tests (screen, windows, flow, battle): the probe art, the game's fonts and bundled tables
// (probe_pictures.h), pictures as pixels (screen_pixels.h), input and reading windows back (screen_input.h),
// scripts run inside modal loops (modal_script.h), a user-interface thread (ui_thread.h), the owner windows the
// windows open over, quiet message boxes, and pumping until every thread is idle or until a condition holds, on
// the test clock. The battle film's own clock is film_clock.h.
#pragma once

#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <thread>

#include "lib/window.h"
#include "platform/backend/headless/headless_display.h"
#include "platform/list_box.h"
#include "platform/message_box.h"
#include "platform/window_types.h"
#include "tests/support/modal_script.h"
#include "tests/support/probe_pictures.h"
#include "tests/support/screen_input.h"
#include "tests/support/screen_pixels.h"
#include "tests/support/ui_thread.h"

namespace screen_kit {

using window_testing::UiThread;

// Runs the messages until every thread is idle. The bound only catches a hang: opening a command window
// takes seconds under the thread sanitizer, more beside a parallel suite.
inline bool Settle() { return platform::headless::WaitIdle(60000); }

// Runs the messages until the condition holds. Whenever every thread is idle and it does not hold yet, the
// test clock moves on to the next timer, so a hold or an animation of seconds takes no wall time. False
// (with the condition still unmet) once the wall-clock bound, which only catches a hang, has passed.
inline bool PumpUntil(const std::function<bool()>& done, int boundMs = 60000) {
  // The condition is asked once a round and the loop ends on its first yes: it may take what it sees (the
  // signal of an auto-reset event).
  auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(boundMs);
  for (;;) {
    if (done()) return true;
    if (std::chrono::steady_clock::now() >= deadline) return false;
    if (!platform::headless::WaitIdle(20)) continue;
    if (done()) return true;
    platform::headless::AdvanceToNextTimer();
  }
}

// Runs the calling thread's messages until the condition holds, the clock staying where it is: for what must
// happen without time passing (a click handled, a window shown), and for a thread that clicks a modal window
// another thread runs. False once the wall-clock bound has passed.
inline bool WaitFor(const std::function<bool()>& done, int boundMs = 60000) {
  auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(boundMs);
  for (;;) {
    if (done()) return true;
    if (std::chrono::steady_clock::now() >= deadline) return false;
    platform::headless::WaitIdle(5);
  }
}

// A click on row i of a list box of a dialog that runs on the thread; twice makes it a double click, the second
// press following at once, however slowly the dialog runs. The caller waits for the dialog to take it.
inline void ClickListRow(UiThread& ui, HWND dialog, int list, int i, bool twice = false) {
  HWND box = GetDlgItem(dialog, list);
  RECT item{};
  ui.Run([&] { SendMessageA(box, LB_GETITEMRECT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&item)); });
  POINT point{(item.left + item.right) / 2, (item.top + item.bottom) / 2};
  ClientToScreen(box, &point);
  platform::InjectMouseMove(point.x, point.y);
  platform::InjectClick(point.x, point.y);
  if (twice) platform::InjectClick(point.x, point.y);
}

// Where a modal dialog run on a user-interface thread stands: the object while it runs, whether it still runs,
// and its answer (-1 when it could not run).
template <class Base>
struct ThreadDialog {
  Base* current = nullptr;
  std::atomic<bool> running{false};
  int result = -2;
};

// Runs a modal dialog on the thread as the game's openers run it: made there from the arguments, it lives on the
// thread's stack while it runs; after sees it once it has ended. Waits until every thread is idle, then answers
// the dialog's window (null when it ended at once).
template <class Dialog, class Base, class... Args>
HWND RunOnThread(UiThread& ui, ThreadDialog<Base>& state, std::function<void(Dialog&)> after, Args... args) {
  state.running = true;
  ui.Post([&state, after, args...] {
    Dialog made(args...);
    state.current = &made;
    const bool ran = made.DoModal();
    state.result = ran ? made.result : -1;
    if (after) after(made);
    state.current = nullptr;
    state.running = false;
  });
  EXPECT_TRUE(Settle());
  return ui.Run([&state] { return state.current != nullptr ? state.current->window : nullptr; });
}

// Holds the test clock still for its scope: a test that drives a window's timers itself (sending their ticks)
// keeps the real ones from coming due by another thread's sleep or by the wall clock while it checks.
class HeldClock {
 public:
  HeldClock() { platform::headless::HoldClock(); }
  ~HeldClock() { platform::headless::ReleaseClock(); }
  HeldClock(const HeldClock&) = delete;
  HeldClock& operator=(const HeldClock&) = delete;
};

// Message boxes neither echo to the terminal nor keep what earlier tests showed while it lives: a test takes
// what was shown with platform::TakeShownMessageBoxes.
class QuietMessageBoxes {
 public:
  QuietMessageBoxes() {
    platform::SetMessageBoxEcho(false);
    platform::TakeShownMessageBoxes();
  }
  ~QuietMessageBoxes() { platform::SetMessageBoxEcho(true); }
  QuietMessageBoxes(const QuietMessageBoxes&) = delete;
  QuietMessageBoxes& operator=(const QuietMessageBoxes&) = delete;
};

// The map window's stand-in that the windows under test open over: a visible top-level window.
class OwnerWindow : public tqCWindow {
 public:
  explicit OwnerWindow(int ownerWidth = 800, int ownerHeight = 600) : tqCWindow("TEST_SCREEN_OWNER_CNAME", nullptr, 0) {
    style = WS_OVERLAPPED | WS_VISIBLE;
    x = 0;
    y = 0;
    width = ownerWidth;
    height = ownerHeight;
  }
};

// The opener of the dialogs: a plain visible pop-up over the work area, made at once.
class WorkAreaWindow : public tqCWindow {
 public:
  WorkAreaWindow() : tqCWindow("TEST_SCREEN_WORKAREA_CNAME", nullptr, 0) {
    style = WS_POPUP | WS_VISIBLE;
    RECT work{};
    SystemParametersInfoA(SPI_GETWORKAREA, 0, &work, 0);
    x = work.left;
    y = work.top;
    width = work.right - work.left;
    height = work.bottom - work.top;
    Create();
  }
  ~WorkAreaWindow() override {
    if (window != nullptr) DestroyWindow(window);
  }
};

}  // namespace screen_kit
