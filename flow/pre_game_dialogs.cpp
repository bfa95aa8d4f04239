// The pre-game screens over the main window, each modal on the thread that starts the map.
#include "flow/pre_game_dialogs.h"

#include "flow/map_details_dialog.h"
#include "flow/map_setup_dialog.h"
#include "flow/operation_details_dialog.h"
#include "lib/window.h"
#include "model/ui/screen_port.h"

namespace {

// The main window's object, or null when there is none.
tqCWindow* Owner() {
  KWTCScreenPort* port = GetScreenPort();
  HWND main = port != nullptr ? port->GetMainWindow() : nullptr;
  return main != nullptr ? tqCWindow::FromHandle(main) : nullptr;
}

}  // namespace

void KWTCPreGameDialogs::ShowMapDetails(KWTCGameData& /*game*/) { RunMapDetailsDialog(Owner(), 0); }

int KWTCPreGameDialogs::ShowOperationDetails(KWTCGameData& /*game*/, bool& betweenMaps) {
  int action = KWTCOperationDetailsDialog::kActionBack;
  bool loadedStage = false;
  RunOperationDetailsDialog(Owner(), KWTCOperationDetailsDialog::kModeBeforeMap, action, loadedStage);
  betweenMaps = loadedStage;
  switch (action) {
    case KWTCOperationDetailsDialog::kActionStart:
      return kOperationDetailsGoOn;
    case KWTCOperationDetailsDialog::kActionLoaded:
      return kOperationDetailsGameLoaded;
    default:
      return kOperationDetailsToTitle;
  }
}

int KWTCPreGameDialogs::ShowMapSetup(KWTCGameData& /*game*/, int mode) { return RunMapSetupDialog(Owner(), mode); }
