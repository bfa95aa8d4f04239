// The main window's side of the turn phases' dialogs: the income report and the replenishment question, run
// modally while the game-progress thread waits on the event they release.
#include "lib/event.h"
#include "model/turns/turn_phases.h"
#include "platform/sync.h"
#include "screen/main_window.h"
#include "windows/income_dialog.h"

void NRXCMainWindow::ShowIncomeDialog() {
  KWTCIncomeDialog report(this);
  report.DoModal();
  // The game-progress thread goes on however the report ended.
  SetAndForget(uiWaitEvent_);
}

void NRXCMainWindow::ShowFillTroopDialog(KWTCFillTroopRequest* /*request*/, tqCEvent* event) {
  // Without the replenishment dialog nothing is accepted; the waiting thread goes on.
  if (event != nullptr) SetEvent(event->GetHandle());
}
