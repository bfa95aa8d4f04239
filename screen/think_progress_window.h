// The think-progress window: the computer player's progress bar, its animation and its stop button over
// the map.
#pragma once

#include <atomic>
#include <memory>
#include <mutex>

#include "lib/bitmap.h"
#include "lib/thread.h"
#include "lib/window.h"
#include "platform/sync.h"

class KWTCGameData;
class KWTCThinkProgressWindow;

constexpr const char* kThinkProgressClassName = "KWTC_THINKPROGRESSWINDOW_CNAME";

// Draws the animation and watches the stop button every 100 ms, since the user-interface thread may be
// busy while the computer thinks.
class KWTCThinkProgressThread : public tqCThread {
 public:
  explicit KWTCThinkProgressThread(KWTCThinkProgressWindow* window) : window_(window) {}
  ~KWTCThinkProgressThread() override { StopAndWait(INFINITE); }

 protected:
  void Run() override;

 private:
  KWTCThinkProgressWindow* window_;
  int frame_ = 0;
};

// A child of the main window, made with new (it deletes itself with its window). Each progress report
// is drawn and then answered, so that the game-progress thread waiting for it goes on; a report is
// answered also when nothing can be drawn. Without its picture (think.bmp) the window stays blank.
class KWTCThinkProgressWindow : public tqCWindow {
 public:
  KWTCThinkProgressWindow(tqCWindow* mainWindow, KWTCGameData* game, bool showMainVisible);
  ~KWTCThinkProgressWindow() override;
  bool Create() override;
  int OnMessage(tqCMessage& message) override;

  // From any thread: posts the percentage to the window; false when the window is gone.
  bool PostProgress(int percent);
  void EnableStopButton(bool on) { stopEnabled_ = on; }
  bool IsStopButtonEnabled() const { return stopEnabled_; }

  // State 0 running or 1 stopped, pressed or not; from either thread.
  void DrawStopButton(int state, bool pressed);
  void OnProgress(int percent);
  void DrawProgressBar();
  // One frame of the animation (0-5) into the window picture and onto the window.
  void DrawAnimationFrame(int frame);
  // The click check of the animation thread: acts when the left button went down on the stop button.
  void CheckStopClick();

  int GetPercent() const { return percent_; }
  int GetButtonState() const { return buttonState_; }
  bool IsButtonPressed() const { return buttonPressed_; }
  int GetBarCountry() const { return barCountry_; }
  bool HasPictures() const { return fullPicture_.GetHandle() != nullptr; }
  // The width of the bar for a percentage: 200 pixels at 100.
  static int BarWidth(int percent);
  // Whether a client point lies on the stop button.
  static bool OnStopButton(int x, int y);

 private:
  // Copies a rectangle of the full picture into the window picture and onto the window.
  void Paint(int x, int y, int left, int top, int right, int bottom);
  void ShowWindowPicture(int left, int top, int right, int bottom);

  KWTCGameData* game_;
  HWND mainWindow_;  // the thread posts to it by handle, never through the window object
  bool showWhenCreated_;
  // The window picture is drawn by both threads.
  std::recursive_mutex pictureLock_;
  tqCBitmap windowPicture_;
  tqCBitmap fullPicture_;
  std::unique_ptr<KWTCThinkProgressThread> thread_;
  int percent_ = 0;
  std::atomic<bool> stopEnabled_{true};
  int barCountry_ = 0;
  std::atomic<int> buttonState_{0};
  std::atomic<bool> buttonPressed_{false};
};
