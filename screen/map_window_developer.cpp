// The map window's developer popup: opened by a right click with Shift held in the developer mode, its
// commands work on the hex under the click.
#include "model/game_state.h"
#include "model/map/map_bit_mask.h"
#include "model/ui/screen_port.h"
#include "platform/menu.h"
#include "platform/window_geometry.h"
#include "platform/window_input.h"
#include "screen/developer_mode.h"
#include "screen/map_window.h"
#include "windows/place_weapon_dialog.h"

namespace {

// Lets a tester change the hex under a Shift right click while the developer mode is on. The menu
// only remembers the click point; the chosen command arrives later through OnDeveloperCommand,
// which turns its id into a country, strength or fuel value. Each action then converts the stored
// point to a hex when it runs, so the view must not scroll in between. Placing a troop runs a
// modal dialog and redraws here, while the other three pass the hex to global functions of the
// same name.
bool IsShiftDown() { return (GetAsyncKeyState(VK_SHIFT) & 0x8000) != 0; }

}  // namespace

bool RunPlaceWeaponDialog(tqCWindow* parent, int column, int row, int country) {
  KWTCPlaceWeaponDialog dialog(parent, column, row, country);
  return dialog.DoModal() && dialog.result == 1;
}

// A false result tells OnRightButtonDown that no menu was opened, and it begins a drag instead.
bool KWTCMapWindow::OpenDeveloperMenu() {
  if (!IsDeveloperMode() || !IsShiftDown()) return false;
  developerMenu = MakeOwned(new KWTCDeveloperMenu);
  POINT cursor{};
  GetCursorPos(&cursor);
  // The popup needs screen coordinates and the hex lookup client ones, so both are kept.
  POINT client = cursor;
  ScreenToClient(window, &client);
  developerClickX = client.x;
  developerClickY = client.y;
  // The chosen command comes later as a posted command; the menu loop's end deletes the popup.
  TrackPopupMenu(developerMenu->GetHandle(), TPM_LEFTALIGN, cursor.x, cursor.y, 0, window, nullptr);
  return true;
}

bool KWTCMapWindow::OnDeveloperCommand(int commandId) {
  const int id = commandId;
  if (id >= static_cast<int>(kCmdDevPlaceFirst) && id < static_cast<int>(kCmdDevPlaceFirst) + 8) {
    DevPlaceTroop(id - static_cast<int>(kCmdDevPlaceFirst));
  } else if (id == static_cast<int>(kCmdDevDestroyBuilding)) {
    DevDestroyBuilding();
  } else if (id >= static_cast<int>(kCmdDevStrengthFirst) && id < static_cast<int>(kCmdDevStrengthFirst) + 10) {
    // The offset counts from 0 and the strength from 1: the ten ids give 1 to 10 machines.
    DevSetStrength(id - static_cast<int>(kCmdDevStrengthFirst) + 1);
  } else if (id >= static_cast<int>(kCmdDevFuelFirst) && id < static_cast<int>(kCmdDevFuelFirst) + 11) {
    // Eleven ids give 0 to 10 tenths, so an empty tank can be chosen too.
    DevSetFuel(id - static_cast<int>(kCmdDevFuelFirst));
  } else {
    return false;
  }
  return true;
}

void KWTCMapWindow::DevPlaceTroop(int country) {
  int column = 0, row = 0;
  PointToHex(developerClickX, developerClickY, column, row);
  KWTCGameState& game = State();
  if (!game.IsOnMap(column, row) || !RunPlaceWeaponDialog(this, column, row, country)) return;
  // DrawHex skips a hex whose bit is clear, so the bit must be set before RedrawAll.
  if (game.redrawMask != nullptr) game.redrawMask->Set(column, row);
  if (KWTCScreenPort* port = GetScreenPort()) port->PostInfoPanelReset();
  RedrawAll(false);
  Present(false);
}

void KWTCMapWindow::DevSetStrength(int machines) {
  int column = 0, row = 0;
  PointToHex(developerClickX, developerClickY, column, row);
  ::DevSetStrength(Game(), column, row, machines);
}

void KWTCMapWindow::DevSetFuel(int tenths) {
  int column = 0, row = 0;
  PointToHex(developerClickX, developerClickY, column, row);
  ::DevSetFuel(Game(), column, row, tenths);
}

void KWTCMapWindow::DevDestroyBuilding() {
  int column = 0, row = 0;
  PointToHex(developerClickX, developerClickY, column, row);
  ::DevDestroyBuilding(Game(), column, row);
}
