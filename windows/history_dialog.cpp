// The history navigation dialog: its controls made in code, the date line, paging through the texts, and the
// developer mode's closing timer.
#include "windows/history_dialog.h"

#include <cstdio>
#include <mutex>

#include "lib/control.h"
#include "lib/dialog_placement.h"
#include "lib/file.h"
#include "lib/font.h"
#include "lib/work_area.h"
#include "model/game_state.h"
#include "model/game_types.h"
#include "model/turns/game_progress.h"
#include "platform/controls.h"
#include "platform/dialog.h"
#include "platform/message_box.h"
#include "platform/message_queue.h"
#include "platform/window_geometry.h"
#include "platform/window_manager.h"

namespace {

// Template 155: a captioned pop-up with a close box; the controls and the client size are set when it opens.
const DLGRESOURCE kHistoryTemplate{
    {WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME, 0, 0, 0, 0, 288, 86}, "歴史ナビゲーション", nullptr};

// WM_TIMER is checked against this id, so the tick of another timer does not close the dialog.
constexpr UINT_PTR kCloseTimer = 1;

// Without a game object the control keeps the font it was made with.
void SetGameFont(HWND control, int index) {
  if (KWTCGameState* game = GetGameState()) {
    SendMessageA(control, WM_SETFONT, reinterpret_cast<WPARAM>(game->fonts[index].GetFont()), TRUE);
  }
}

// The hidden developer mode of the settings file.
bool DeveloperMode() { return tqCProfile("Environment", "LXTGZG_IAEC").ReadBoolSetting(); }

// Packs the date into one decimal number, so 8 December 1941 becomes 19411208; ShowPage takes it
// apart again. It gives 0 when no game is in progress.
std::int32_t GameDateKey(const KWTCGameState& game) {
  if (game.progress == nullptr) return 0;
  const KWTCGameDate& date = game.progress->date;
  return date.year * 10000 + date.month * 100 + date.day;
}

}  // namespace

// The pages are collected here, before the window exists, and stay the same for the dialog's life.
// With every entry shown, texts_ and keys_ run in parallel and each page has its own date.
// Otherwise keys_ stays empty and dateKey_ dates all the pages. Without a game object there are no
// pages at all.
KWTCHistoryDialog::KWTCHistoryDialog(tqCWindow* parentWindow, std::int32_t dateKey, int mode)
    : tqCModalDialog(kHistoryDialogTemplate, parentWindow, nullptr), mode_(mode) {
  static std::once_flag registered;
  std::call_once(registered, [] { platform::RegisterDialogResource(kHistoryDialogTemplate, &kHistoryTemplate); });
  const KWTCGameState* game = GetGameState();
  if (game == nullptr) return;
  if (mode_ == kHistoryModeAll) {
    game->history.AllEntries(texts_, keys_);
  } else {
    dateKey_ = dateKey != 0 ? dateKey : GameDateKey(*game);
    game->history.TextsForDate(dateKey_, texts_);
  }
}

KWTCHistoryDialog::~KWTCHistoryDialog() = default;

int KWTCHistoryDialog::OnInitDialog() {
  // The wanted size is that of the client area; the frame is added according to the window's
  // actual styles.
  RECT frame{0, 0, kHistoryClientWidth, kHistoryClientHeight};
  AdjustWindowRectEx(&frame, static_cast<DWORD>(GetWindowLongA(window, GWL_STYLE)), FALSE,
                     static_cast<DWORD>(GetWindowLongA(window, GWL_EXSTYLE)));
  CentreOverParent(*this, frame.right - frame.left, frame.bottom - frame.top, POINT{0, 0});

  struct Control {
    int id;
    bool button;
    const char* text;
    RECT place;  // left, top, width, height
    int font;
  };
  const Control controls[] = {
      {kHistoryClose, true, "閉じる", {472, 140, 96, 24}, kFont14},
      {kHistoryDate, false, "", {8, 8, 224, 14}, kFont14Bold},
      {kHistoryText, false, "", {8, 24, 560, 112}, kFont14},
      {kHistoryBack, true, "戻る", {184, 140, 96, 24}, kFont14},
      {kHistoryNext, true, "次へ", {296, 140, 96, 24}, kFont14},
  };
  for (const Control& control : controls) {
    // The cast gives both branches one common pointer type, which the conditional operator needs.
    tqCControl* made = control.button
                           ? static_cast<tqCControl*>(new tqCPushButton(this, control.id, BS_PUSHBUTTON | WS_TABSTOP))
                           : new tqCStatic(this, control.id, SS_LEFT);
    // The right and bottom members of place are passed as width and height, not as coordinates.
    made->CreateWithText(control.text, control.place.left, control.place.top, control.place.right,
                         control.place.bottom);
    SetGameFont(made->window, control.font);
  }
  // ShowPage reaches the controls by their ids, so they must all exist by now.
  ShowPage();
  if (DeveloperMode()) {
    SetTimer(window, kCloseTimer, kHistoryCloseMs, nullptr);
    // Remembered so that Step restarts only a timer that was started, and WM_DESTROY stops it.
    timerRunning_ = true;
  }
  return 1;
}

// The key of the page on show. The range check covers a history without entries, where page 0 has
// no key.
std::int32_t KWTCHistoryDialog::ShownKey() const {
  if (mode_ != kHistoryModeAll) return dateKey_;
  if (page_ >= 0 && page_ < static_cast<int>(keys_.size())) return keys_[static_cast<std::size_t>(page_)];
  return 0;
}

// Brings the date line, the text and both paging buttons into line with page_; it must run after
// each change of page_.
void KWTCHistoryDialog::ShowPage() {
  char line[64] = "";
  // Every entry of an empty history: no date to name.
  if (mode_ != kHistoryModeAll || !keys_.empty()) {
    const std::int32_t key = ShownKey();
    // 19411208 splits into 1941, then 194112 % 100 = 12, then 8; the widths pad month and day to
    // two places.
    std::snprintf(line, sizeof line, "%d年%2d月%2d日", key / 10000, key / 100 % 100, key % 100);
  }
  SetDlgItemTextA(window, kHistoryDate, line);
  // Without any page the text control keeps the empty text it was created with.
  if (page_ >= 0 && page_ < PageCount()) SetDlgItemTextA(window, kHistoryText, texts_[static_cast<std::size_t>(page_)]);
  EnableWindow(GetDlgItem(window, kHistoryBack), page_ > 0 ? TRUE : FALSE);
  // PageCount is signed, so an empty history compares 0 with -1 and the button is disabled. A
  // single page disables both buttons.
  EnableWindow(GetDlgItem(window, kHistoryNext), page_ < PageCount() - 1 ? TRUE : FALSE);
}

// A step past either end is ignored and does not restart the closing timer.
void KWTCHistoryDialog::Step(int by) {
  const int next = page_ + by;
  if (next < 0 || next >= PageCount()) return;
  page_ = next;
  // Setting a timer with an id already in use replaces it, so the full wait begins again at each
  // page step.
  if (timerRunning_) SetTimer(window, kCloseTimer, kHistoryCloseMs, nullptr);
  ShowPage();
}

void KWTCHistoryDialog::Close(int value) {
  result = value;
  Destroy();
}

int KWTCHistoryDialog::OnMessage(tqCMessage& message) {
  switch (message.message) {
    case WM_CLOSE:
    case WM_RBUTTONDOWN:
      Close(0);
      message.result = 0;
      return 1;
    case WM_TIMER:
      // Reached for a timer other than the closing one; it is left unhandled.
      if (message.wParam != kCloseTimer) return 0;
      Close(0);
      message.result = 0;
      return 1;
    case WM_MOVING:
      // lParam points to the rectangle about to be used, which is corrected in place; the result 1
      // tells the system that it was changed.
      ClampWindowToWorkArea(reinterpret_cast<RECT*>(message.lParam));
      message.result = 1;
      return 1;
    case WM_DESTROY:
      if (timerRunning_) KillTimer(window, kCloseTimer);
      // Cleared so that TimerRunning is false once the window is gone.
      timerRunning_ = false;
      return 0;
    default:
      return tqCModalDialog::OnMessage(message);
  }
}

int KWTCHistoryDialog::OnCommand(tqCMessage& /*message*/, int commandId, int /*code*/) {
  switch (commandId) {
    case kHistoryBack:
      Step(-1);
      return 1;
    case kHistoryNext:
      Step(1);
      return 1;
    // Enter and Escape arrive as IDOK and IDCANCEL although no control here carries those ids.
    case IDOK:
    case IDCANCEL:
    case kHistoryClose:
      Close(1);
      return 1;
    default:
      return 0;
  }
}
