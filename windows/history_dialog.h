// The history navigation dialog: the history texts of one date, or every text of the history, a page each.
#pragma once

#include <cstdint>
#include <vector>

#include "lib/dialog_kinds.h"

constexpr int kHistoryDialogTemplate = 155;
constexpr int kHistoryDate = 1000;
constexpr int kHistoryText = 1001;
constexpr int kHistoryBack = 1002;
constexpr int kHistoryNext = 1003;
constexpr int kHistoryClose = 1004;
constexpr int kHistoryClientWidth = 576;
constexpr int kHistoryClientHeight = 172;
constexpr int kHistoryModeAll = 1;
// In the developer mode the dialog closes itself after this long without a page step.
constexpr unsigned kHistoryCloseMs = 180000;

// Modal; result 1 after "閉じる", Enter or Escape, 0 after the close box, a right-button press or the timer.
// The texts are borrowed from the game object's history, which never changes after loading.
class KWTCHistoryDialog : public tqCModalDialog {
 public:
  // Mode 1 shows every entry; otherwise the texts of the date key, or of the game date for key 0.
  KWTCHistoryDialog(tqCWindow* parent, std::int32_t dateKey, int mode);
  ~KWTCHistoryDialog() override;

  int OnInitDialog() override;
  int OnMessage(tqCMessage& message) override;
  int OnCommand(tqCMessage& message, int commandId, int code) override;

  int PageCount() const { return static_cast<int>(texts_.size()); }
  int Page() const { return page_; }
  bool TimerRunning() const { return timerRunning_; }

 private:
  void ShowPage();
  void Step(int by);
  void Close(int value);
  std::int32_t ShownKey() const;

  int mode_;
  std::int32_t dateKey_ = 0;
  std::vector<const char*> texts_;
  std::vector<std::int32_t> keys_;
  int page_ = 0;
  bool timerRunning_ = false;
};
