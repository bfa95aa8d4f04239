// The modal dialogs the menu commands run over the main window: the version box, the generals dialog, the
// change-player dialog and the operation briefing.
#include "flow/about_dialog.h"
#include "flow/operation_details_dialog.h"
#include "screen/main_window.h"
#include "windows/change_player_dialog.h"
#include "windows/general_info_dialog.h"

void NRXCMainWindow::RunAboutDialog() {
  KWTCAboutDialog dialog(this);
  dialog.DoModal();
}

void NRXCMainWindow::RunChangePlayerDialog() {
  KWTCChangePlayerDialog dialog(this);
  dialog.DoModal();
}

void NRXCMainWindow::RunGeneralInfoDialog() {
  KWTCGeneralInfoDialog dialog(this);
  dialog.DoModal();
}

void NRXCMainWindow::RunOperationDetailsDialog() {
  int action = KWTCOperationDetailsDialog::kActionStart;
  bool loadedStage = false;
  ::RunOperationDetailsDialog(this, KWTCOperationDetailsDialog::kModeDuringPlay, action, loadedStage);
}
