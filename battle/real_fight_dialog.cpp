// The battle host dialog.
#include "battle/real_fight_dialog.h"

#include "battle/fight_panel_face.h"
#include "battle/real_fight_scene.h"
#include "battle/real_fight_window.h"
#include "platform/window_geometry.h"

KWTCRealFightDialog::KWTCRealFightDialog(tqCWindow* parentWindow, KWTCRealFightSide* sides, bool playSounds)
    : tqCModalDialog(kFightPanelTemplate, parentWindow, nullptr), sides_(sides), playSounds_(playSounds) {
  RegisterFightPanelTemplate();
  // Stays 0 until WM_CLOSE sets 1.
  result = 0;
}

KWTCRealFightDialog::~KWTCRealFightDialog() = default;

int KWTCRealFightDialog::OnInitDialog() {
  // Topmost and shown, without size: the film's window is what the user sees.
  SetWindowPos(window, HWND_TOPMOST, 0, 0, 0, 0, SWP_SHOWWINDOW);
  // The scene gets the caller's sides pointer, not a copy made here, so the sides must outlive its
  // use.
  StartRealFightScene(sides_, playSounds_);
  return 1;
}

int KWTCRealFightDialog::OnMessage(tqCMessage& message) {
  switch (message.message) {
    case WM_CLOSE:
      // The film may have no window yet or no longer; only a live one is told to end, and that
      // happens before the dialog destroys itself.
      if (KWTCRealFightWindow* film = RealFightScene().window; film != nullptr && film->Handle() != nullptr) {
        film->Send(KWTM_BattleSceneEnd);
      }
      result = 1;
      Destroy();
      // Answered here in full; the base class does not see WM_CLOSE.
      message.result = 0;
      return 1;
    default:
      return tqCModalDialog::OnMessage(message);
  }
}
