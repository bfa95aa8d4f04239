// The main window's side of the battle panels that the rules open: the arms selection of an attack order or a
// counter-fire and the quick result, each modal on the thread that executes the battle.
#include "battle/real_fight_easy_panel.h"
#include "battle/sel_attack_arms_panel.h"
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

// The animated battle scene is not part of the game yet: the quick result of the same fight stands in for it,
// modal on the thread that executes the battle, and a waiting computer order goes on once it has closed.
void NRXCMainWindow::RunBattleScene(const KWTCBattleRequest& /*request*/, std::atomic<std::uint8_t>* done) {
  RunBattleResultPanel();
  if (done != nullptr) done->store(1);
}
