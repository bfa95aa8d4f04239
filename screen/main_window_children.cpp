// The floating windows of the game screen, made by kind with the main window as their parent.
#include "screen/main_window.h"
#include "windows/auto_march_window.h"
#include "windows/condition_window.h"
#include "windows/country_info_window.h"
#include "windows/results_window.h"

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
    default:
      // Each kind whose window is not built yet stays closed.
      return nullptr;
  }
}

tqCWindow* NRXCMainWindow::CreateWeaponInfoWindow(int /*weaponId*/, int /*slot*/) { return nullptr; }
