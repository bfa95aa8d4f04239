// The main window's side of the battle panels and the battle film that the rules open: the arms selection of an
// attack order or a counter-fire and the quick result, each modal on the thread that executes the battle; the
// film, modal through its host dialog on the user-interface thread, or posted by the game-progress thread, which
// waits until the film's end is reported here.
#include "battle/real_fight_dialog.h"
#include "battle/real_fight_easy_panel.h"
#include "battle/real_fight_scene.h"
#include "battle/real_fight_window.h"
#include "battle/sel_attack_arms_panel.h"
#include "model/combat/battle_request.h"
#include "model/game_state.h"
#include "model/ui/ui_messages.h"
#include "platform/message_queue.h"
#include "platform/threads.h"
#include "platform/window_manager.h"
#include "screen/main_window.h"

int NRXCMainWindow::RunAttackArmsPanel(KWTCFightRecord& record, bool moved, int mode) {
  KWTCSelAttackArmsPanel panel(this, &record, moved, mode, game_);
  if (!panel.DoModal()) return 0;
  return panel.result;
}

void NRXCMainWindow::RunBattleResultPanel() {
  KWTCRealFightEasyPanel panel(this, game_);
  panel.DoModal();
}

void NRXCMainWindow::RunBattleScene(KWTCBattleRequest& request, std::atomic<std::uint8_t>* done) {
  const bool playSounds = State().options.playSe != 0;
  if (done != nullptr) {
    // The game-progress thread hands the film to this window's thread and polls its done flag.
    PostMessageA(window, KWTM_StartRealFight, reinterpret_cast<WPARAM>(request.sides), playSounds ? 1 : 0);
    return;
  }
  // Without a battle window there is no film to wait for.
  if (RealFightScene().window == nullptr || RealFightScene().window->Handle() == nullptr) return;
  KWTCRealFightDialog host(this, request.sides, playSounds);
  battleHost_ = &host;
  host.DoModal();
  battleHost_ = nullptr;
}

bool NRXCMainWindow::IsUserInterfaceThread() const {
  return window == nullptr || GetWindowThreadProcessId(window, nullptr) == GetCurrentThreadId();
}

void NRXCMainWindow::OnStartRealFight(KWTCRealFightSide* sides, bool playSounds) {
  SetSystemClose(false);
  battleAnimationRunning_ = true;
  if (!StartRealFightScene(sides, playSounds)) {
    State().battleSceneDone = 1;
    battleAnimationRunning_ = false;
    SetSystemClose(true);
  }
}

void NRXCMainWindow::OnRealFightDone() {
  State().battleSceneDone = 1;
  battleAnimationRunning_ = false;
  if (battleHost_ != nullptr && battleHost_->window != nullptr) PostMessageA(battleHost_->window, WM_CLOSE, 0, 0);
  battleHost_ = nullptr;
  SetSystemClose(true);
}

void NRXCMainWindow::BuildBattleScene() {
  if (gameScreenBuilt_) return;
  InitRealFight(nullptr, window);
  gameScreenBuilt_ = true;
}

void NRXCMainWindow::HideBattleWindow() {
  if (KWTCRealFightWindow* film = RealFightScene().window) film->Show(SW_HIDE);
}

void NRXCMainWindow::ShutdownBattleScene() {
  if (KWTCRealFightWindow* film = RealFightScene().window) film->Post(KWTM_BattleWindowDestroy);
  ShutdownRealFight();
}
