// The think-progress window: progress reports answered, the stop button's looks, a window the user cannot close.
#include "screen/think_progress_window.h"

#include <algorithm>
#include <cstdint>

#include "model/game_data.h"
#include "model/turns/game_progress.h"
#include "platform/message_queue.h"
#include "platform/threads.h"
#include "platform/window_geometry.h"
#include "screen/main_window_messages.h"
#include "screen/window_helpers.h"

namespace {

constexpr int kLeft = 216;
constexpr int kWidth = 300;
constexpr int kHeight = 120;
constexpr int kBarWidth = 200;
constexpr RECT kStopButton{224, 12, 280, 40};
constexpr RECT kBar{80, 76, 280, 92};
constexpr DWORD kPressedMs = 500;

}  // namespace

KWTCThinkProgressWindow::KWTCThinkProgressWindow(tqCWindow* mainWindow, KWTCGameData* game, bool showMainVisible)
    : tqCWindow(kThinkProgressClassName, mainWindow, 0), game_(game), showWhenCreated_(showMainVisible) {}

int KWTCThinkProgressWindow::BarWidth(int percent) { return std::clamp(percent, 0, 100) * kBarWidth / 100; }

bool KWTCThinkProgressWindow::OnStopButton(int x, int y) {
  return x >= kStopButton.left && x < kStopButton.right && y >= kStopButton.top && y < kStopButton.bottom;
}

bool KWTCThinkProgressWindow::Create() {
  barCountry_ = game_->progress->currentCountry;
  classDescription.hbrBackground = nullptr;
  style = WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS;
  x = kLeft;
  y = 0;
  width = kWidth;
  height = kHeight;
  if (!tqCWindow::Create()) return false;
  RestorePlacement(kThinkProgressClassName, false, false);
  DrawStopButton(game_->IsThinkInterruptRequested() ? 1 : 0, false);
  SetWindowPos(window, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
  if (showWhenCreated_) {
    ShowWindow(window, SW_SHOW);
    UpdateWindow(window);
  }
  return true;
}

bool KWTCThinkProgressWindow::PostProgress(int percent) {
  return window != nullptr && PostMessageA(window, KWTM_ThinkSetPercent, static_cast<WPARAM>(percent), 0);
}

void KWTCThinkProgressWindow::DrawStopButton(int state, bool pressed) {
  // The button's picture comes with the window's art; its look is kept for the repaint.
  buttonState_ = state;
  buttonPressed_ = pressed;
  if (window != nullptr) {
    RECT button = kStopButton;
    InvalidateRect(window, &button, FALSE);
  }
}

void KWTCThinkProgressWindow::OnProgress(int percent) {
  percent_ = std::clamp(percent, 0, 100);
  DrawProgressBar();
  // Always answered, drawn or not: the game-progress thread waits for it.
  game_->ReleaseProgressWait();
}

void KWTCThinkProgressWindow::DrawProgressBar() {
  // While a pause is asked for the bar stands still.
  if (game_->IsThinkInterruptRequested() || window == nullptr) return;
  RECT bar = kBar;
  InvalidateRect(window, &bar, FALSE);
  UpdateWindow(window);
}

int KWTCThinkProgressWindow::OnMessage(tqCMessage& message) {
  switch (message.message) {
    case KWTM_ThinkSetPercent:
      OnProgress(static_cast<int>(message.wParam));
      message.result = 0;
      return 1;
    case KWTM_ThinkShowRunning:
      DrawStopButton(0, false);
      message.result = 0;
      return 1;
    case KWTM_ThinkShowStopped:
      DrawStopButton(1, false);
      message.result = 0;
      return 1;
    case KWTM_ThinkClickResume:
    case KWTM_ThinkClickStop: {
      // The old look pressed for a moment, then the new one.
      const bool resume = message.message == KWTM_ThinkClickResume;
      DrawStopButton(resume ? 1 : 0, true);
      UpdateWindow(window);
      Sleep(kPressedMs);
      DrawStopButton(resume ? 0 : 1, false);
      message.result = 0;
      return 1;
    }
    case WM_NCHITTEST: {
      const auto packed = static_cast<std::uintptr_t>(message.lParam);
      POINT at{static_cast<short>(LOWORD(packed)), static_cast<short>(HIWORD(packed))};
      ScreenToClient(window, &at);
      if (OnStopButton(at.x, at.y)) break;
      // Dragged by any point but the button.
      message.result = HTCAPTION;
      return 1;
    }
    case WM_MOVING:
      ClampWindowToWorkArea(reinterpret_cast<RECT*>(message.lParam));
      message.result = TRUE;
      return 1;
    case WM_CLOSE:
    case WM_TIMER:
      message.result = 0;
      return 1;
    case WM_DESTROY:
      SavePlacement(kThinkProgressClassName);
      break;
    default:
      break;
  }
  return tqCWindow::OnMessage(message);
}
