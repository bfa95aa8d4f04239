// The main window's side of the turn phases' dialogs: the income report and the replenishment question, run
// modally while the game-progress thread waits on the event they release.
#include "lib/event.h"
#include "model/turns/turn_phases.h"
#include "platform/sync.h"
#include "screen/main_window.h"
#include "windows/fill_troop_dialog.h"
#include "windows/income_dialog.h"

void NRXCMainWindow::ShowIncomeDialog() {
  // The income phase asks only while the window is in sight; one hidden or minimised since then shows nothing.
  if (IsMainWindowShown()) {
    KWTCIncomeDialog report(this);
    report.DoModal();
  }
  // The game-progress thread goes on however the report ended.
  SetAndForget(uiWaitEvent_);
}

void NRXCMainWindow::ShowFillTroopDialog(KWTCFillTroopRequest* request, tqCEvent* event) {
  if (request != nullptr) {
    KWTCFillTroopDialog dialog(this, request);
    dialog.DoModal();
  }
  // The game-progress thread reads the two choices once the event is set.
  if (event != nullptr) SetEvent(event->GetHandle());
}
