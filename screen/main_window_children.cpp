// The floating windows of the game screen, made by kind with the main window as their parent.
#include "screen/main_window.h"
#include "windows/auto_march_window.h"

tqCWindow* NRXCMainWindow::CreateChildWindow(KWTCChildWindow kind) {
  switch (kind) {
    case KWTCChildWindow::kAutoMarch:
      return new KWTCAutoMoveSetWindow(this);
    default:
      // Each kind whose window is not built yet stays closed.
      return nullptr;
  }
}

tqCWindow* NRXCMainWindow::CreateWeaponInfoWindow(int /*weaponId*/, int /*slot*/) { return nullptr; }
