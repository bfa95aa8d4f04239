// The floating windows of the game screen, made by kind with the main window as their parent.
#include <utility>

#include "screen/main_window.h"
#include "screen/main_window_messages.h"
#include "windows/auto_march_window.h"
#include "windows/condition_window.h"
#include "windows/country_info_window.h"
#include "windows/land_list_window.h"
#include "windows/land_table_windows.h"
#include "windows/results_window.h"
#include "windows/troop_list_option_window.h"
#include "windows/troop_list_window.h"
#include "windows/weapon_info_dialog.h"
#include "windows/weapon_list_window.h"

// Each of these windows declares its own close message number. A number that drifts from the main
// window's own constant stops the build here, where at run time the close message would arrive
// under a number the main window does not know.
static_assert(KWTCWeaponInfoDialog::kCloseMessage == KWTM_CloseWeaponInfo);
static_assert(KWTCConditionInfoWindow::kCloseMessage == KWTM_CloseCondition);
static_assert(KWTCCountryInfoWindow::kCloseMessage == KWTM_CloseCountryInfo);
static_assert(KWTCSenkaInfoWindow::kCloseMessage == KWTM_CloseResults);

// Makes no Create call of its own, unlike CreateWeaponInfoWindow below. The caller must test for
// null, the result for a kind that is not made here.
tqCWindow* NRXCMainWindow::CreateChildWindow(KWTCChildWindow kind) {
  switch (kind) {
    case KWTCChildWindow::kAutoMarch:
      return new KWTCAutoMoveSetWindow(this);
    case KWTCChildWindow::kCondition:
      return new KWTCConditionInfoWindow(this);
    case KWTCChildWindow::kCountryInfo:
      return new KWTCCountryInfoWindow(this);
    case KWTCChildWindow::kResults:
      return new KWTCSenkaInfoWindow(this);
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
    case KWTCChildWindow::kTroopList: {
      // The callbacks hold a bare pointer to this main window, so it has to outlive the troop list
      // that receives them.
      KWTCTroopListHost host;
      host.isOptionVisible = [this] { return IsTroopListOptionVisible(); };
      host.dockOption = [this] { DockTroopListOption(); };
      host.showTroop = [this](int country, int troop) { PostShowTroop(country, troop); };
      host.panelTroopRefresh = [this] { PostPanelTroopRefresh(); };
      host.troopDetail = [this](int country, int troop) { RunTroopInfoDialog(country, troop); };
      return new KWTCTroopListWindow(this, std::move(host));
    }
    case KWTCChildWindow::kTroopListOption:
      // Takes the handle the troop list has at this moment, which is null while the list is
      // closed.
      return new KWTCTroopListOptionWindow(this, GetChildWindow(KWTCChildWindow::kTroopList));
    default:
      // The tool window, the think-progress window and the information panel have openers of their own.
      return nullptr;
  }
}

tqCWindow* NRXCMainWindow::CreateWeaponInfoWindow(int weaponId, int slot) {
  auto* detail = new KWTCWeaponInfoDialog(this, 1, weaponId, slot);
  // Set before Create, so a weapon reported during creation already reaches the main window.
  detail->onWeaponShown = [this](int shownSlot, int shownWeapon) { SetWeaponInfoWeapon(shownSlot, shownWeapon); };
  if (!detail->Create() || detail->window == nullptr) {
    // Without a window nothing deletes the object on its destruction.
    delete detail;
    return nullptr;
  }
  return detail;
}

void NRXCMainWindow::UnregisterWeaponInfoWindow(HWND window) {
  // The cast gives null for a window of another class, so such a handle changes nothing.
  if (auto* detail = dynamic_cast<KWTCWeaponInfoDialog*>(tqCWindow::FromHandle(window))) detail->registered = false;
}
