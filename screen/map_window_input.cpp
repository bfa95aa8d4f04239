// The map window's mouse: hovering, dragging the view, the left click that shows and picks troops, and the right
// click that walks an order back.
#include <algorithm>
#include <cstdint>
#include <vector>

#include "lib/app_core.h"
#include "model/game_data.h"
#include "model/map/building.h"
#include "model/map/map_bit_mask.h"
#include "model/map/map_cell.h"
#include "model/rule_switches.h"
#include "model/troops/troop.h"
#include "model/turns/game_progress.h"
#include "model/ui/screen_port.h"
#include "platform/menu.h"
#include "platform/message_box.h"
#include "platform/message_queue.h"
#include "platform/window_geometry.h"
#include "platform/window_input.h"
#include "screen/map_window.h"
#include "screen/map_window_input_support.h"
#include "screen/map_window_messages.h"
#include "screen/map_window_quick_popup.h"
#include "screen/popup_menu.h"
#include "screen/popup_menu_stack.h"
#include "windows/production_dialog.h"
#include "windows/troop_deploy_dialog.h"

using map_window_input::Port;

namespace {

// Turns mouse messages and posted commands into actions on the hex under the pointer. Moving
// starts a timer for the quick troop panel, and holding the right button drags the view. A left
// click shows the hex's next troop and then serves the production or action phase. Orders are
// steered by orderInputActive and orderMode: StartOrder enters mode 9 for the route, EnterRoute
// opens the command window in mode 10, and a right click goes back one step. Where a hex offers
// several troops, PickTroopAt opens a menu and the choice returns later as a command.
constexpr int kQuickPanelWidth = 230;
constexpr int kQuickPanelHeight = 118;
constexpr WORD kDragCursor = 1000;

}  // namespace

// True only when the hex holds a troop the player can see; an empty hex in plain sight gives
// false, as does a hex off the map or a missing player country.
bool IsHexSeenByPlayer(int column, int row) {
  const KWTCGameData* game = GetGameData();
  if (game == nullptr || game->FindCell(column, row) == nullptr) return false;
  const int player = game->GetPlayerCountry();
  return player >= 0 && player < kCountryCount && game->HasVisibleTroopAt(column, row, player);
}

// ---- Message routing ----

bool KWTCMapWindow::OnInputMessage(tqCMessage& message) {
  // The halves are read as signed, because a captured mouse can lie left of or above the window:
  // 0xFFFB must become -5, not 65531.
  const int x = static_cast<short>(LOWORD(static_cast<std::uintptr_t>(message.lParam))),
            y = static_cast<short>(HIWORD(static_cast<std::uintptr_t>(message.lParam)));
  const bool targetMenuOpen =
      stackMenu || loadTargetMenu || attackTargetMenu || moveTargetMenu || armSupplyMenu || weaponMenu;
  switch (message.message) {
    case WM_MOUSEMOVE:
      if (gameShown == 1) {
        // The button state comes with each move, so a drag whose button release never arrived ends
        // at the next move.
        if (dragging != 0 && (message.wParam & MK_RBUTTON) != 0) {
          DragTo(x, y);
        } else if (dragging != 0) {
          EndDrag();
        } else {
          OnMouseMove(x, y);
        }
      }
      break;
    case WM_LBUTTONDOWN:
      if (gameShown == 1) {
        EndDrag();
        OnLeftClick(x, y);
      }
      break;
    case WM_RBUTTONDOWN:
      // While a target menu object is held, a right press neither undoes an order step nor starts
      // a drag.
      if (gameShown == 1 && !targetMenuOpen) OnRightButtonDown(x, y);
      break;
    case WM_RBUTTONUP:
      if (gameShown == 1) EndDrag();
      break;
    case WM_DRAWITEM:
      // Draws the item but still reports the message as not handled, so the caller's further
      // handling goes on.
      if (auto* item = reinterpret_cast<const DRAWITEMSTRUCT*>(message.lParam); item != nullptr) DrawMenuItem(*item);
      return false;
    case KWTM_MapTroopCommand:
      OnTroopCommand(static_cast<int>(message.wParam));
      break;
    case KWTM_MapConfirmMove:
      ConfirmMove();
      break;
    case KWTM_MapAutoMarchRoute:
      BeginAutoMarchRoute();
      break;
    case KWTM_MapAutoMarchTarget: {
      int column = 0, row = 0;
      UnpackHex(static_cast<std::uintptr_t>(message.lParam), column, row);
      SetAutoMarchTarget(message.wParam != 0, column, row);
      break;
    }
    case KWTM_MapAutoMarchDone:
      EndAutoMarchSetup();
      break;
    default:
      return false;
  }
  // Reached by handled messages even where gameShown kept them from doing anything.
  message.result = 0;
  return true;
}

// Menu ids form one unbroken range, so the distance from the first id is the index of the chosen
// entry.
bool KWTCMapWindow::OnInputCommand(int commandId) {
  if (commandId < static_cast<int>(kMenuItemFirst) || commandId > static_cast<int>(kMenuItemLast)) return false;
  OnMenuTroopChosen(commandId - static_cast<int>(kMenuItemFirst));
  return true;
}

// The first menu held in this order draws the item, so a leftover earlier menu would take the
// items of a later one.
void KWTCMapWindow::DrawMenuItem(const DRAWITEMSTRUCT& item) {
  if (item.CtlType != ODT_MENU) return;
  if (stackMenu) {
    stackMenu->DrawItem(item);
  } else if (loadTargetMenu) {
    loadTargetMenu->DrawItem(item);
  } else if (attackTargetMenu) {
    attackTargetMenu->DrawAttackTargetMenuItem(item);
  } else if (moveTargetMenu) {
    moveTargetMenu->DrawMoveTargetMenuItem(item);
  } else if (armSupplyMenu) {
    armSupplyMenu->DrawArmSupplyMenuItem(item);
  } else if (weaponMenu) {
    weaponMenu->DrawWeaponMenuItem(item);
  }
}

// ---- Hover and drag ----

void KWTCMapWindow::OnMouseMove(int x, int y) {
  KWTCGameData& game = Game();
  if (game.IsComputerCountryTurn()) return;
  int column = 0, row = 0;
  PointToHex(x, y, column, row);
  // Moves within one hex leave the timer alone, so the delay counts from entering the hex.
  if (column == hoverCol && row == hoverRow) return;
  if (hoverTimerRunning) {
    KillTimer(window, kHoverTimer);
    hoverTimerRunning = 0;
  }
  if (IsHexSeenByPlayer(column, row)) {
    int hx = 0, hy = 0;
    HexToPoint(column, row, hx, hy);
    // A hex cut by the left or top edge counts as starting at the edge.
    hx = std::max(hx, 0);
    hy = std::max(hy, 0);
    RECT client{};
    GetClientRect(window, &client);
    const KWTCHexMetrics size = Metrics();
    bool below = false;
    int panelX = hx + size.w + 4;
    // The panel goes right of the hex, else left, else under it at the left edge. In a client 400
    // wide with hx = 200 and a hex of 32, the right side would need 462 and the left would start
    // at -30, so it goes below.
    if (hx + size.w + kQuickPanelWidth > client.right) {
      panelX = hx - kQuickPanelWidth;
      if (panelX < 0) {
        panelX = 0;
        below = true;
      }
    }
    int panelY = below ? hy + size.h : hy;
    // At the bottom, a panel under the hex moves above it, while one beside the hex only slides
    // up.
    if (panelY + kQuickPanelHeight > client.bottom) {
      panelY = below ? hy - kQuickPanelHeight : client.bottom - kQuickPanelHeight;
    }
    // With no room in height either, no timer is started.
    if (panelY >= 0) {
      HideQuickTroopPanel();
      quickPanelX = panelX;
      quickPanelY = panelY;
      SetTimer(window, kHoverTimer, kHoverDelayMs, nullptr);
      hoverTimerRunning = 1;
    }
  } else {
    HideQuickTroopPanel();
  }
  // Stored even when no panel is due, so that further moves in this hex return early.
  hoverCol = column;
  hoverRow = row;
}

void KWTCMapWindow::BeginDrag(int x, int y) {
  if (hoverTimerRunning) {
    KillTimer(window, kHoverTimer);
    hoverTimerRunning = 0;
  }
  // DragTo measures from this start rather than from the last move, so fractions of a hex are not
  // lost on the way.
  dragStartCol = originCol;
  dragStartRow = originRow;
  dragStartX = x;
  dragStartY = y;
  dragging = 1;
  tqCApp* app = tqCApp::GetApp();
  HCURSOR cursor = LoadCursorA(nullptr, MAKEINTRESOURCEA(kDragCursor));
  // The program has no cursor of its own yet: the four-way arrow says the same.
  if (cursor == nullptr) cursor = LoadCursorA(nullptr, IDC_SIZEALL);
  if (app != nullptr) {
    // Kept for EndDrag, which puts it back.
    savedCursor = app->appCursor;
    app->SetCursor(cursor);
  }
  // The capture keeps moves and the button release coming when the pointer leaves the window.
  SetCapture(window);
}

void KWTCMapWindow::DragTo(int x, int y) {
  if (Game().actingFlag != 0) return;
  const KWTCHexMetrics size = Metrics();
  int visibleColumns = 0, visibleRows = 0;
  GetVisibleHexCount(visibleColumns, visibleRows);
  const KWTCGameData& game = Game();
  // Pulling the map right shows columns further left: 70 pixels at 32 a hex lower the column by 2.
  // Movement shorter than a hex changes nothing.
  int column = dragStartCol - (x - dragStartX) / size.w;
  int row = dragStartRow - (y - dragStartY) / (size.h - size.o);
  // Zero wins when the map is smaller than the view; UpdateScrollBars then centres it.
  column = std::max(0, std::min(column, game.mapHeader.width - visibleColumns));
  row = std::max(0, std::min(row, game.mapHeader.height - visibleRows));
  HideQuickTroopPanel();
  if (column == originCol && row == originRow) return;
  {
    // Held only for the change of origin; the calls after the block take the lock themselves.
    KWTCMapDrawLockHold hold;
    originCol = column;
    originRow = row;
  }
  UpdateScrollBars();
  RedrawAll(false);
  Present(false);
}

// May be called with no drag running, as the left click does; capture and cursor are then left
// alone.
void KWTCMapWindow::EndDrag() {
  if (!dragging) return;
  ReleaseCapture();
  if (tqCApp* app = tqCApp::GetApp()) app->SetCursor(savedCursor);
  dragging = 0;
}

// An order in progress comes first, then the developer popup, and dragging only when neither takes
// the click.
void KWTCMapWindow::OnRightButtonDown(int x, int y) {
  if (orderInputActive) {
    OnRightClick();
  } else if (!OpenDeveloperMenu()) {
    BeginDrag(x, y);
  }
}

// ---- Left click ----

void KWTCMapWindow::OnLeftClick(int x, int y) {
  HideQuickTroopPanel();
  KWTCGameData& game = Game();
  if (game.progress == nullptr) return;
  const int current = game.progress->currentCountry;
  // Clicks count only in the turn of a country played by a user whose phase is not delegated.
  if (!game.IsUserCountry(current) || game.phaseDelegated != 0) return;
  int column = 0, row = 0;
  PointToHex(x, y, column, row);
  if (game.FindCell(column, row) == nullptr) return;
  // In modes 9 and 10 a click enters or confirms a route, so the acting troop must stay the one
  // shown.
  if (!(orderInputActive && (orderMode == 9 || orderMode == 10))) ShowNextTroopOfHex(column, row);
  if (KWTCScreenPort* port = Port()) {
    port->PostSelectHex(column, row);
    port->PostPanelTerrainEffect(1);
  }
  if (game.progress->phase == kProductionPhase) {
    if (game.waitingForUser != 0) OnProductionPhaseClick(column, row);
  } else if (game.progress->phase == kActionPhase) {
    OnActionPhaseClick(column, row);
  }
}

// Repeated clicks walk through the troops of a hex, starting after the one now shown. With the
// second of three shown, start is 2 and the order is third, first, second. A troop in a layer
// chosen in troopLayerView is preferred; otherwise the first visible one is taken.
void KWTCMapWindow::ShowNextTroopOfHex(int column, int row) {
  KWTCGameData& game = Game();
  std::vector<KWTCOccupantEntry> troops;
  game.ListTroopsAt(column, row, troops);
  KWTCScreenPort* port = Port();
  if (troops.empty()) {
    // An empty hex clears the shown troop, but not while an order is being entered.
    if (!orderInputActive && port != nullptr) port->PostSelectTroop(-1, 0);
    return;
  }
  int shownCountry = -1, shownTroop = -1;
  map_window_input::GetShownTroop(*this, shownCountry, shownTroop);
  std::size_t start = 0;
  for (std::size_t i = 0; i < troops.size(); ++i) {
    if (troops[i].country == shownCountry && troops[i].troop == shownTroop) start = i + 1;
  }
  const int player = game.GetPlayerCountry();
  int firstCountry = -1, firstTroop = 0;
  for (std::size_t step = 0; step < troops.size(); ++step) {
    const KWTCOccupantEntry& entry = troops[(start + step) % troops.size()];
    if (!game.IsTroopVisible(player, entry.country, entry.troop)) continue;
    const int layer = game.GetTroop(entry.country, entry.troop).GetWeaponRecord(&game).layer;
    // The range test comes first, as shifting by a negative layer is undefined.
    if (layer >= 0 && layer < 8 && (game.troopLayerView & (1u << layer)) != 0) {
      firstCountry = entry.country;
      firstTroop = entry.troop;
      break;
    }
    if (firstCountry < 0) {
      firstCountry = entry.country;
      firstTroop = entry.troop;
    }
  }
  // Country -1 means that the player can see none of the troops here.
  if (port != nullptr) port->PostSelectTroop(firstCountry, firstCountry < 0 ? 0 : firstTroop);
}

void KWTCMapWindow::OnProductionPhaseClick(int column, int row) {
  KWTCGameData& game = Game();
  const int country = game.progress->currentCountry;
  const std::uint16_t layers = game.GetPlacementLayers(column, row, country);
  // A hex without placement layers is still served next to the capital, where deploying may be
  // possible.
  if (layers == 0 && !game.IsNextToCapital(country, column, row)) return;
  bool produce = layers != 0;
  bool deploy = game.CanDeployAt(column, row, country);
  if (produce && deploy) {
    int x = 0, y = 0;
    GetPopupPos(column, row, x, y);
    KWTCQuickTroopPopup popup(this, x, y);
    // Cancelling the popup clears both flags, so no dialog opens and ended stays 0.
    const bool chosen = popup.DoModal() && popup.result == 1;
    produce = chosen && popup.choice == 0;
    deploy = chosen && popup.choice == 1;
  }
  int ended = 0;
  if (produce) {
    KWTCProductionDialog dialog(this, column, row);
    if (dialog.DoModal()) ended = dialog.result;
  } else if (deploy) {
    KWTCTroopDeployDialog dialog(this, column, row);
    if (dialog.DoModal()) ended = dialog.result;
  }
  // Only a dialog that ended with 1 changes the map display. mapGameRunning is read after the
  // modal loop, which can handle other messages meanwhile.
  if (ended != 1 || game.mapGameRunning == 0) return;
  // With this rule on, one hex is redrawn. Without it the detection marks are worked out anew,
  // which can affect other hexes, so the whole mask is filled.
  if (game.IsFeatureOn(kRuleBasing)) {
    if (game.redrawMask != nullptr) game.redrawMask->Set(column, row);
  } else {
    game.UpdateDetectionMarks();
    if (game.redrawMask != nullptr) game.redrawMask->Fill();
  }
  if (KWTCScreenPort* port = Port()) {
    port->PostInfoPanelReset();
    port->PostTroopListRefresh();
    port->PostCountryInfoRefresh();
    port->PostConditionRefresh();
    port->PostResultsRefresh();
  }
  RedrawAll(false);
  Present(false);
  game.gameUnchanged = 0;
}

// Serves three states in turn: collecting troops for a march, waiting for a troop to command, and
// an order already under way, where orderMode decides what the click means.
void KWTCMapWindow::OnActionPhaseClick(int column, int row) {
  KWTCGameData& game = Game();
  int country = 0, troop = 0;
  if (game.marchSelectionMode != 0 && game.routeEntryMode == 0) {
    // A troop already in the selection is not added twice.
    if (PickTroopAt(column, row, country, troop, true) && !game.IsInSelection(country, troop)) {
      game.AddToSelection(country, troop);
      RedrawAll(false);
      Present(false);
    }
    return;
  }
  if (!orderInputActive) {
    // PickTroopAt may also return a building, which cannot take an order.
    if (game.waitingForUser != 0 && PickTroopAt(column, row, country, troop, false) && country != kMenuEntryBuilding) {
      StartOrder(country, troop);
    }
    return;
  }
  const bool onTarget = (game.GetCellMark(column, row) & map_window_input::kTargetMarks) != 0;
  switch (orderMode) {
    case 9:
      if ((game.GetCellMark(column, row) & map_window_input::kRangeMarks) != 0) EnterRoute(column, row);
      return;
    case 10:
      // A second click on the route's end confirms the move, provided the troop can move and may
      // stop there.
      if (column == orderCol && row == orderRow && game.CanTroopMove(game.actingCountry, game.actingTroop, 0) &&
          game.CanEndMoveAt(game.actingCountry, game.actingTroop, column, row)) {
        ConfirmMove();
      }
      return;
    case 12:
      if (column == orderCol && row == orderRow) ConfirmMove();
      return;
    default:
      break;
  }
  // The remaining modes accept only a hex marked as a target.
  if (onTarget) OnTargetClick(column, row);
}

void KWTCMapWindow::StartOrder(int country, int troop) {
  KWTCGameData& game = Game();
  orderInputActive = 1;
  airborneDrop = 0;
  game.orderEntry = 1;
  orderMode = 9;
  // No map hex has column -1, so no click can match the order hex until EnterRoute stores one.
  orderCol = -1;
  orderRow = -1;
  map_window_input::PostOrderInput(*this, true);
  game.SelectTroop(country, troop, false);
}

// A click on the end of the route finishes it, and a click elsewhere extends it to that hex.
// Before a route exists, the troop's own hex counts as the end, so clicking it opens the commands
// without a move.
void KWTCMapWindow::EnterRoute(int column, int row) {
  KWTCGameData& game = Game();
  KWTCTroop& acting = game.GetTroop(game.actingCountry, game.actingTroop);
  if (KWTCScreenPort* port = Port()) {
    port->PostSelectTroop(game.actingCountry, game.actingTroop);
    port->PostPanelTerrainEffect(0);
  }
  const std::size_t cells = game.routeCells.size();
  const bool ownHex = column == acting.column && row == acting.row;
  const bool routeEnd =
      cells > 0 ? (column == game.routeCells.back().column && row == game.routeCells.back().row) : ownHex;
  // The first click replaces the route of a troop already marching, so its marks go; OnRightClick
  // marks them again when the new route is undone.
  if (cells == 0 && acting.marching == 1) {
    game.ClearMarchRouteMarks();
    if (ownHex) Refresh();
  }
  if (routeEnd) {
    if (game.marchSelectionMode != 0) {
      ShowMoveTargetMenu(column, row);
      return;
    }
    // With no route cells only the troop's own hex gets here, so the moved argument is true
    // exactly when a route was entered.
    OpenCommandWindow(column, row, cells > 0 || !ownHex, false);
    orderCol = column;
    orderRow = row;
    orderMode = 10;
    game.ClearCellMarks(kMarkRoute | map_window_input::kRangeMarks);
    RedrawAll(false);
    Present(false);
    return;
  }
  // Applies to march selection only; the refused click leaves the route as it was.
  if (game.marchSelectionMode != 0 && game.waypoints.size() > kTroopWaypointCount) {
    MessageBoxA(window, "自動行軍では移動経由地点は８地点までしか設定できません。", "注意", MB_OK);
    return;
  }
  game.PreviewRouteTo(column, row, false);
  game.AddRouteWaypoint(column, row);
}

void KWTCMapWindow::OpenCommandWindow(int column, int row, bool moved, bool airborne) {
  KWTCGameData& game = Game();
  // A command hides the window while its targets are chosen; backing out opens a new one in its place.
  DestroyCommandWindow();
  int x = 0, y = 0;
  GetCommandWindowPos(column, row, x, y);
  commandWindow = map_window_input::CreateCommandWindow(this, x, y, game.actingCountry, game.actingTroop, column, row,
                                                        moved, airborne);
}

// Clearing the pointer makes a further call harmless, so callers need not know whether a window is
// open.
void KWTCMapWindow::DestroyCommandWindow() {
  if (commandWindow != nullptr) commandWindow->Destroy();
  commandWindow = nullptr;
}

// ---- Picking ----

bool KWTCMapWindow::PickTroopAt(int column, int row, int& country, int& troop, bool marchPick) {
  KWTCGameData& game = Game();
  const int current = game.progress->currentCountry;
  std::vector<std::uint32_t> garrison, hex;
  int count = 0;
  auto cargoCount = [&](int c, int t) {
    int n = 0;
    const KWTCTroop& record = game.GetTroop(c, t);
    for (int slot = 0; slot < kCargoSlotCount; ++slot) n += record.GetCargo(slot) != 0;
    return n;
  };
  const KWTCCellOccupancy* occupancy = game.FindOccupancy(column, row);
  const KWTCBuilding* building = game.FindBuildingAt(column, row);
  // The owner is stored one higher than the country, with 0 for none: owner 3 is country 2.
  // Garrison slots count their country the same way.
  if (building != nullptr && building->owner != 0 && game.IsAllied(current, building->owner - 1)) {
    for (const KWTCGarrisonSlot& slot : building->garrison) {
      if (slot.country == 0) continue;
      const int c = slot.country - 1, t = slot.troop;
      if (marchPick && c != current) continue;
      const KWTCTroop* record = game.FindTroop(c, t);
      if (record == nullptr || !record->IsSlotUsed()) continue;
      garrison.push_back(MakeMenuEntry(c, t));
      // Cargo of the current country's troops counts as well, so a lone carrier with two loads
      // makes 3 and opens the menu instead of being picked directly.
      count += 1 + (c == current ? cargoCount(c, t) : 0);
    }
  }
  // The building itself is offered only to its owner, while intact and with both values nonzero,
  // and never for a march.
  if (!marchPick && building != nullptr && building->owner == current + 1 && building->IsIntact() &&
      building->valueWord != 0 && building->valueByte != 0 && occupancy != nullptr) {
    hex.push_back(MakeMenuEntry(kMenuEntryBuilding, occupancy->building - 1));
    ++count;
  }
  const int layers = game.IsFeatureOn(kRuleStackingLayers) ? kCellLayerCount : 1;
  const int player = game.GetPlayerCountry();
  for (int layer = 0; layer < layers; ++layer) {
    KWTCOccupantEntry entry{};
    // A troop in production is looked up only where the layer has no regular occupant.
    if (!game.GetOccupant(column, row, layer, entry) && !game.GetProductionOccupant(column, row, layer, entry)) {
      continue;
    }
    // Troops allied with the current country are listed without a sight test; others must be
    // visible to the player.
    const bool seen =
        game.IsAllied(current, entry.country) ||
        (player >= 0 && player < kCountryCount && game.IsTroopVisible(player, entry.country, entry.troop));
    if (!seen || (marchPick && entry.country != current)) continue;
    hex.push_back(MakeMenuEntry(entry.country, entry.troop));
    count += 1 + (entry.country == current ? cargoCount(entry.country, entry.troop) : 0);
  }
  if (count == 0) return false;
  if (count == 1) {
    // With a count of 1 exactly one list holds the entry, so the garrison list is not empty when
    // the hex list is.
    const std::uint32_t last = !hex.empty() ? hex.back() : garrison.back();
    const int c = MenuEntryLow(last), t = MenuEntryHigh(last);
    // For a building, country carries the marker kMenuEntryBuilding and troop the building's
    // index.
    if (c == kMenuEntryBuilding) {
      country = c;
      troop = t;
      return true;
    }
    // A troop that cannot move is still picked if it can change its carrier. Any other troop is
    // only shown in the panel.
    if (c == current && (game.CanTroopMove(c, t, 0) || game.CanChangeCarrier(c, t))) {
      country = c;
      troop = t;
      return true;
    }
    if (KWTCScreenPort* port = Port()) port->PostSelectTroop(c, t);
    return false;
  }
  game.ClearMenuTroops();
  menuKind = marchPick ? 1 : 0;
  // Kept in a member because items are drawn, and the choice handled, through later messages.
  stackMenu = MakeOwned(new KWTCTroopStackMenu(hex, garrison, marchPick));
  int x = 0, y = 0;
  HexToPoint(column, row, x, y);
  const KWTCHexMetrics size = Metrics();
  TrackMenuAt(stackMenu->GetHandle(), x + size.w / 2, y + size.h / 2);
  return false;
}

void KWTCMapWindow::TrackMenuAt(HMENU menu, int x, int y) {
  POINT point{x, y};
  ClientToScreen(window, &point);
  TrackPopupMenu(menu, 0, point.x, point.y, 0, window, nullptr);
}

// ---- Right click ----

void KWTCMapWindow::OnRightClick() {
  KWTCGameData& game = Game();
  const KWTCTroop& acting = game.GetTroop(game.actingCountry, game.actingTroop);
  switch (orderMode) {
    case 12:
      DestroyCommandWindow();
      game.CancelRoute();
      // The order hex returns to where the drop began before its target is chosen again.
      orderCol = dropOriginCol;
      orderRow = dropOriginRow;
      airborneDrop = 0;
      BeginAirborneTarget();
      return;
    case 9:
    case 10:
      DestroyCommandWindow();
      if (!game.routeCells.empty()) {
        // Tested before the undo, which changes the waypoint list: when the only waypoint is about
        // to go, the troop's existing march route is marked again.
        if (game.waypoints.size() == 1 && acting.marching == 1) game.MarkMarchRoute();
        game.UndoRouteWaypoint(orderCol, orderRow);
        orderMode = 9;
      } else if (orderMode == 10) {
        // The commands were opened on the troop's own hex without a route, so closing them returns
        // to route entry with a fresh move range.
        orderMode = 9;
        if (acting.marching == 1) game.MarkMarchRoute();
        game.ResetMoveRange();
      } else {
        // Mode 9 without a route has nothing left to undo, so the troop is released and order
        // input ends.
        game.FinishTroopAction();
        orderInputActive = 0;
        game.orderEntry = 0;
        if (game.marchSelectionMode != 0) {
          map_window_input::PostAutoMarchDone(*this);
        } else {
          map_window_input::PostOrderInput(*this, false);
        }
      }
      return;
    case 6:
      game.ClearCellMarks(kMarkOrderTarget2);
      BeginBridgeBuild();
      return;
    default:
      break;
  }
  // Backing out of a command's target after a drop returns to the command window in mode 12, not
  // to route entry.
  if (airborneDrop) {
    game.ClearCellMarks(map_window_input::kTargetMarks);
    Refresh();
    OpenCommandWindow(orderCol, orderRow, true, true);
    orderMode = 12;
    return;
  }
  // Any other target choice is dropped together with the last waypoint, and route entry resumes.
  game.ClearCellMarks(map_window_input::kTargetMarks | kMarkRouteEnd);
  DestroyCommandWindow();
  game.UndoRouteWaypoint(orderCol, orderRow);
  orderMode = 9;
}
