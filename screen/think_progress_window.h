// The think-progress window: the computer player's progress bar and its stop button over the map.
#pragma once

#include <atomic>

#include "lib/window.h"

class KWTCGameData;

constexpr const char* kThinkProgressClassName = "KWTC_THINKPROGRESSWINDOW_CNAME";

// A child of the main window, made with new (it deletes itself with its window). Each progress report
// is drawn and then answered, so that the game-progress thread waiting for it goes on; a report is
// answered also when nothing can be drawn. Without its picture the window stays blank.
class KWTCThinkProgressWindow : public tqCWindow {
 public:
  KWTCThinkProgressWindow(tqCWindow* mainWindow, KWTCGameData* game, bool showMainVisible);
  bool Create() override;
  int OnMessage(tqCMessage& message) override;

  // From any thread: posts the percentage to the window; false when the window is gone.
  bool PostProgress(int percent);
  void EnableStopButton(bool on) { stopEnabled_ = on; }
  bool IsStopButtonEnabled() const { return stopEnabled_; }

  // State 0 running or 1 stopped, pressed or not.
  void DrawStopButton(int state, bool pressed);
  void OnProgress(int percent);
  void DrawProgressBar();

  int GetPercent() const { return percent_; }
  int GetButtonState() const { return buttonState_; }
  bool IsButtonPressed() const { return buttonPressed_; }
  int GetBarCountry() const { return barCountry_; }
  // The width of the bar for a percentage: 200 pixels at 100.
  static int BarWidth(int percent);
  // Whether a client point lies on the stop button.
  static bool OnStopButton(int x, int y);

 private:
  KWTCGameData* game_;
  bool showWhenCreated_;
  int percent_ = 0;
  std::atomic<bool> stopEnabled_{true};
  int barCountry_ = 0;
  int buttonState_ = 0;
  bool buttonPressed_ = false;
};
