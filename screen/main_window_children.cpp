// The floating windows of the game screen, made by kind with the main window as their parent.
#include "screen/main_window.h"
#include "windows/land_list_window.h"
#include "windows/land_table_windows.h"
#include "windows/weapon_list_window.h"

tqCWindow* NRXCMainWindow::CreateChildWindow(KWTCChildWindow kind) {
  switch (kind) {
    case KWTCChildWindow::kTerrainInfo:
      return new KWTCLandListWindow(this);
    case KWTCChildWindow::kTerrainMove:
      return new KWTCLandMoveListWindow(this);
    case KWTCChildWindow::kTerrainAvoid:
      return new KWTCLandAvoidListWindow(this);
    case KWTCChildWindow::kTransportTerrain:
      return new KWTCLandTransportListWindow(this);
    case KWTCChildWindow::kWeaponList:
      return new KWTCWeaponListWindow(this);
    default:
      // Each kind whose window is not built yet stays closed.
      return nullptr;
  }
}

tqCWindow* NRXCMainWindow::CreateWeaponInfoWindow(int /*weaponId*/, int /*slot*/) { return nullptr; }
