// The troop detail dialog opened from the main window's troop-details command and from a click on the troop
// picture of the information panel.
#include "screen/info_panel.h"
#include "screen/main_window.h"
#include "windows/troop_info_dialog.h"

void NRXCMainWindow::RunTroopInfoDialog(int country, int troop) {
  KWTCTroopInfoDialog dialog(this, country, troop, false);
  dialog.DoModal();
}

void KWTCInfoPanelWindow::ShowTroopDetails(int country, int troop) {
  // Over the main window, where it has room; the narrow panel is only the fallback.
  tqCWindow* owner = main_ != nullptr ? static_cast<tqCWindow*>(main_) : this;
  KWTCTroopInfoDialog dialog(owner, country, troop, false);
  dialog.DoModal();
}
