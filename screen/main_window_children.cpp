// The floating windows of the game screen, made by kind with the main window as their parent.
#include <utility>

#include "screen/main_window.h"
#include "windows/troop_list_option_window.h"
#include "windows/troop_list_window.h"

tqCWindow* NRXCMainWindow::CreateChildWindow(KWTCChildWindow kind) {
  switch (kind) {
    case KWTCChildWindow::kTroopList: {
      KWTCTroopListHost host;
      host.isOptionVisible = [this] { return IsTroopListOptionVisible(); };
      host.dockOption = [this] { DockTroopListOption(); };
      host.showTroop = [this](int country, int troop) { PostShowTroop(country, troop); };
      host.panelTroopRefresh = [this] { PostPanelTroopRefresh(); };
      host.troopDetail = [this](int country, int troop) { RunTroopInfoDialog(country, troop); };
      return new KWTCTroopListWindow(this, std::move(host));
    }
    case KWTCChildWindow::kTroopListOption:
      return new KWTCTroopListOptionWindow(this, GetChildWindow(KWTCChildWindow::kTroopList));
    default:
      // Each kind whose window is not built yet stays closed.
      return nullptr;
  }
}

tqCWindow* NRXCMainWindow::CreateWeaponInfoWindow(int /*weaponId*/, int /*slot*/) { return nullptr; }
