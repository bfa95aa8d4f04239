// The game-end notice: the reason's row of end_s.bmp with the camp's name and the reason's text, its two
// timers and the clicks that end it.
#include "windows/game_end_notice_dialog.h"

#include "lib/font.h"
#include "model/country.h"
#include "model/game_state.h"
#include "model/game_types.h"
#include "model/turns/victory.h"
#include "model/ui/screen_port.h"
#include "platform/message_queue.h"
#include "platform/window_input.h"
#include "windows/picture_popup.h"

namespace {

// Announces why a camp's game has ended and closes by itself. The picture is completed once in
// OnInitDialog, after which a hold timer runs; when it fires, a second timer polls until the end
// sound has stopped and then ends the dialog with 1. A click of the left or right button ends it
// at once with 1, the close box with 0. holdTimer_ and waitTimer_ record which timer is running.
constexpr UINT_PTR kHoldTimer = 1;
constexpr UINT_PTR kWaitTimer = 2;
constexpr COLORREF kWhite = RGB(255, 255, 255);

const char* const kReasonTexts[] = {
    "の根拠地が制圧されました。",
    "の部隊が全滅しました。",
    "が勝利条件を達成しました。",
};

// Guards the use of the reason as an index into kReasonTexts and as a row of the picture.
bool IsReason(int reason) { return reason >= kNoticeCapitalLost && reason <= kNoticeVictory; }

}  // namespace

KWTCGameEndNoticeDialog::KWTCGameEndNoticeDialog(tqCWindow* parentWindow, int endingCamp, int endReason)
    : tqCModalDialog(kPicturePopupTemplate, parentWindow, nullptr), camp(endingCamp), reason(endReason) {
  RegisterPicturePopupTemplate();
  // An unknown reason shows the first row of the picture, and DrawNotice then writes no text on
  // it.
  const int row = IsReason(reason) ? reason : 0;
  picture_ = LoadPopupPicturePart("end_s.bmp", 0, row * kGameEndNoticeHeight, kGameEndNoticeWidth,
                                  (row + 1) * kGameEndNoticeHeight);
}

KWTCGameEndNoticeDialog::~KWTCGameEndNoticeDialog() = default;

int KWTCGameEndNoticeDialog::OnInitDialog() {
  // Without its picture the notice still shows its text, on black.
  if (picture_ == nullptr) picture_ = MakeBlankPicture(kGameEndNoticeWidth, kGameEndNoticeHeight);
  DrawNotice();
  PlaceOverParent(*this, kGameEndNoticeWidth, kGameEndNoticeHeight);
  holdTimer_ = 1;
  SetTimer(window, kHoldTimer, kGameEndHoldMs, nullptr);
  return 0;
}

void KWTCGameEndNoticeDialog::DrawNotice() {
  KWTCGameState* game = GetGameState();
  if (game == nullptr || !IsReason(reason) || camp < 0 || camp >= kCountryCount) return;
  const bool big = game->options.charSizeBig != 0;
  const int h = big ? 20 : 16;
  KWTCPictureCanvas canvas(*picture_, game->fonts[big ? kFont20 : kFont16].GetFont(), kWhite);
  const int nameTop = big ? 259 : 262;
  const int textTop = big ? 285 : 286;
  canvas.Text(RECT{20, nameTop, 18 * h + 20, nameTop + h}, game->GetCountry(camp).name);
  canvas.Text(RECT{20, textTop, 18 * h + 20, textTop + h}, kReasonTexts[reason]);
}

void KWTCGameEndNoticeDialog::End(int value) {
  result = value;
  Destroy();
}

int KWTCGameEndNoticeDialog::OnMessage(tqCMessage& message) {
  switch (message.message) {
    case WM_TIMER:
      // KillTimer does not remove a WM_TIMER already in the queue, so the flag is tested too and a
      // late message cannot start the wait again.
      if (message.wParam == kHoldTimer && holdTimer_ != 0) {
        KillTimer(window, kHoldTimer);
        holdTimer_ = 0;
        waitTimer_ = 1;
        SetTimer(window, kWaitTimer, kGameEndSoundPollMs, nullptr);
        return 1;
      }
      if (message.wParam == kWaitTimer && waitTimer_ != 0) {
        KWTCScreenPort* port = GetScreenPort();
        // The timer is left running, so the sound is asked about again at the next tick. Without a
        // screen port the notice ends at the first tick.
        if (port != nullptr && port->IsSoundPlaying(kGameEndSoundSlot)) return 1;
        KillTimer(window, kWaitTimer);
        waitTimer_ = 0;
        End(1);
        return 1;
      }
      return 0;
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
      End(1);
      return 1;
    case WM_CLOSE:
      End(0);
      return 1;
    case WM_DESTROY:
      // A click or the close box can end the notice while a timer still runs, so whichever is
      // marked is stopped while the window exists.
      if (holdTimer_ != 0) KillTimer(window, kHoldTimer);
      if (waitTimer_ != 0) KillTimer(window, kWaitTimer);
      holdTimer_ = waitTimer_ = 0;
      return 0;
    case WM_PAINT:
    case WM_ERASEBKGND:
      return AnswerFromPicture(window, message, picture_.get());
    default:
      return tqCModalDialog::OnMessage(message);
  }
}
