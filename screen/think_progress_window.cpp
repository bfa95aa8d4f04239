// The think-progress window: its pictures, progress reports answered, the stop button's looks and clicks,
// the animation thread, a window the user cannot close.
#include "screen/think_progress_window.h"

#include <algorithm>
#include <cstdint>
#include <string>

#include "ai/think_pacing.h"
#include "lib/dc.h"
#include "lib/error.h"
#include "lib/work_area.h"
#include "model/data_path.h"
#include "model/game_data.h"
#include "model/turns/game_progress.h"
#include "model/ui/ui_messages.h"
#include "platform/message_queue.h"
#include "platform/threads.h"
#include "platform/window_geometry.h"
#include "platform/window_input.h"
#include "screen/main_window_messages.h"

namespace {

constexpr int kLeft = 216;
constexpr int kWidth = 300;
constexpr int kHeight = 120;
constexpr int kBarWidth = 200;
constexpr RECT kStopButton{224, 12, 280, 40};
constexpr RECT kBar{80, 76, 280, 92};
constexpr RECT kAnimation{12, 42, 92, 106};
constexpr int kButtonWidth = 56;
constexpr int kButtonHeight = 28;
constexpr int kDelegatedButtonX = 312;
constexpr DWORD kPressedMs = 500;
constexpr DWORD kFrameMs = 100;
constexpr int kFrames = 6;

}  // namespace

void KWTCThinkProgressThread::Run() {
  GetAsyncKeyState(VK_LBUTTON);  // a press from before the window does not count
  while (!IsStopRequested()) {
    window_->CheckStopClick();
    window_->DrawAnimationFrame(frame_);
    frame_ = (frame_ + 1) % kFrames;
    Sleep(kFrameMs);
  }
}

KWTCThinkProgressWindow::KWTCThinkProgressWindow(tqCWindow* mainWindow, KWTCGameData* game, bool showMainVisible)
    : tqCWindow(kThinkProgressClassName, mainWindow, 0),
      game_(game),
      mainWindow_(mainWindow != nullptr ? mainWindow->window : nullptr),
      showWhenCreated_(showMainVisible) {
  std::string path;
  MakeDataPath(path, "think.bmp", kDataPathBitmap);
  const int x0 = game_->phaseDelegated == 1 ? kWidth : 0;
  try {
    windowPicture_.LoadPart(path.c_str(), x0, 0, x0 + kWidth, kHeight);
    fullPicture_.Load(path.c_str());
    windowPicture_.DrawFrom(kAnimation.left, kAnimation.top, fullPicture_, 200, 120, 280, 184);
  } catch (tqCError* error) {
    // Without the picture the window stays blank; progress reports are still answered.
    delete error;
    windowPicture_.Release();
    fullPicture_.Release();
  }
}

KWTCThinkProgressWindow::~KWTCThinkProgressWindow() {
  // The thread stops before the pictures it draws from go.
  if (thread_ != nullptr) thread_->StopAndWait(INFINITE);
  thread_.reset();
}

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
  thread_ = std::make_unique<KWTCThinkProgressThread>(this);
  thread_->Start();
  return true;
}

bool KWTCThinkProgressWindow::PostProgress(int percent) {
  return window != nullptr && PostMessageA(window, KWTM_ThinkSetPercent, static_cast<WPARAM>(percent), 0);
}

void KWTCThinkProgressWindow::ShowWindowPicture(int left, int top, int right, int bottom) {
  if (window == nullptr) return;
  tqCWindowDC dc(window);
  if (dc.GetHandle() != nullptr) dc.DrawBitmap(left, top, windowPicture_, left, top, right, bottom);
}

void KWTCThinkProgressWindow::Paint(int x, int y, int left, int top, int right, int bottom) {
  std::lock_guard<std::recursive_mutex> hold(pictureLock_);
  if (!HasPictures()) return;
  windowPicture_.DrawFrom(x, y, fullPicture_, left, top, right, bottom);
  ShowWindowPicture(x, y, x + right - left, y + bottom - top);
}

void KWTCThinkProgressWindow::DrawStopButton(int state, bool pressed) {
  buttonState_ = state;
  buttonPressed_ = pressed;
  int sourceX = 200 + kButtonWidth * state;
  int sourceY = pressed ? 212 : 184;
  if (game_->phaseDelegated == 1) sourceX = kDelegatedButtonX;
  Paint(kStopButton.left, kStopButton.top, sourceX, sourceY, sourceX + kButtonWidth, sourceY + kButtonHeight);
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
  {
    std::lock_guard<std::recursive_mutex> hold(pictureLock_);
    if (!HasPictures()) return;
    // The empty bar comes from the normal face also while the phases are delegated.
    windowPicture_.DrawFrom(kBar.left, kBar.top, fullPicture_, kBar.left, kBar.top, kBar.right, kBar.bottom);
    const int width = BarWidth(percent_);
    // A country outside 0-7 (none current) draws the empty bar only.
    if (width > 0 && barCountry_ >= 0 && barCountry_ < 8) {
      const int top = 120 + 16 * barCountry_;
      windowPicture_.DrawFrom(kBar.left, kBar.top, fullPicture_, 0, top, width, top + 16);
    }
  }
  RECT bar = kBar;
  InvalidateRect(window, &bar, FALSE);
  UpdateWindow(window);
}

void KWTCThinkProgressWindow::DrawAnimationFrame(int frame) {
  const int left = 200 + 80 * frame;
  std::lock_guard<std::recursive_mutex> hold(pictureLock_);
  if (!HasPictures()) return;
  // The frame's lower right corner is left out: the start of the bar lies there.
  windowPicture_.DrawFrom(kAnimation.left, kAnimation.top, fullPicture_, left, 120, left + 68, 184);
  windowPicture_.DrawFrom(80, kAnimation.top, fullPicture_, left + 68, 120, left + 80, 154);
  ShowWindowPicture(kAnimation.left, kAnimation.top, kAnimation.right, kAnimation.bottom);
}

void KWTCThinkProgressWindow::CheckStopClick() {
  // The think runner's pacing may have taken the press first; it leaves the seen byte.
  const bool pressed = (GetAsyncKeyState(VK_LBUTTON) & 1) != 0;
  std::atomic<std::uint8_t>& seen = ThinkLeftButtonSeen();
  if (!pressed && seen.load() != 1) return;
  seen = 0;
  POINT at{};
  GetCursorPos(&at);
  if (WindowFromPoint(at) != window || !stopEnabled_) return;
  ScreenToClient(window, &at);
  if (!OnStopButton(at.x, at.y)) return;
  HWND mainWindow = mainWindow_;
  if (game_->battleRunning == 1) {
    // The battle acts on it when it ends.
    game_->deferredStop = 1;
    game_->deferredQuit = 0;
  } else if (game_->phaseDelegated == 1) {
    PostMessageA(mainWindow, KWTM_Undelegate, 0, 0);
    DrawStopButton(0, true);
    Sleep(kPressedMs);
  } else if (!game_->IsThinkInterruptRequested()) {
    game_->RequestThinkInterrupt();
    PostMessageA(window, KWTM_ThinkClickStop, 0, 0);
  } else {
    PostMessageA(mainWindow, KWTM_Resume, 0, 0);
    PostMessageA(window, KWTM_ThinkClickResume, 0, 0);
  }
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
      Sleep(kPressedMs);
      DrawStopButton(resume ? 0 : 1, false);
      message.result = 0;
      return 1;
    }
    case WM_PAINT: {
      tqCPaintDC dc(window);
      std::lock_guard<std::recursive_mutex> hold(pictureLock_);
      if (HasPictures()) dc.DrawBitmap(0, 0, windowPicture_, 0, 0, kWidth, kHeight);
      message.result = 0;
      return 1;
    }
    case WM_ERASEBKGND: {
      std::lock_guard<std::recursive_mutex> hold(pictureLock_);
      if (HasPictures()) {
        tqCDC dc(reinterpret_cast<HDC>(message.wParam));
        dc.DrawBitmap(0, 0, windowPicture_, 0, 0, kWidth, kHeight);
      }
      message.result = 1;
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
      // The thread draws onto the window: it ends before the window does.
      if (thread_ != nullptr) thread_->StopAndWait(INFINITE);
      SavePlacement(kThinkProgressClassName);
      break;
    default:
      break;
  }
  return tqCWindow::OnMessage(message);
}
