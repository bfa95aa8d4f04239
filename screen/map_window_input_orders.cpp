// The map window's orders: the troop commands from the command window, the choices of the target menus, the
// confirmation boxes, the target modes and the order given to the game object.
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "battle/sel_attack_arms_panel.h"
#include "model/combat/combat_values.h"
#include "model/combat/fight_record.h"
#include "model/commands/command_codes.h"
#include "model/commands/troop_action.h"
#include "model/country.h"
#include "model/fixed_text.h"
#include "model/game_data.h"
#include "model/map/building.h"
#include "model/map/hex_geometry.h"
#include "model/map/map_cell.h"
#include "model/map/terrain.h"
#include "model/rule_switches.h"
#include "model/search/search_markers.h"
#include "model/search/search_sites.h"
#include "model/search/search_troops.h"
#include "model/troops/troop.h"
#include "model/turns/game_progress.h"
#include "model/ui/screen_port.h"
#include "model/weapons/arms.h"
#include "model/weapons/weapon.h"
#include "platform/message_box.h"
#include "platform/message_queue.h"
#include "platform/window_input.h"
#include "screen/map_window.h"
#include "screen/map_window_input_support.h"
#include "screen/popup_menu.h"
#include "screen/popup_menu_stack.h"
#include "windows/arm_change_dialog.h"
#include "windows/evolve_dialog.h"
#include "windows/merge_dialog.h"
#include "windows/split_dialog.h"

using map_window_input::kTargetMarks;
using map_window_input::Port;

namespace {

// Compared with the kind of the arms in a weapon slot; a match moves the destroy command from
// searching for buildings to marking an area.
constexpr int kNuclearArmsKind = 12;  // 核
// Target class handed to GetMaxRange for attacks on a cell. OnTroopCommand and PickAttackTarget
// must both use it, or the marked cells and the accepted clicks would disagree.
constexpr int kAreaTargetClass = 3;
// Tested with a bitwise and against zero, so either of the two flags is enough to count as an
// engineering weapon.
constexpr std::uint16_t kEngineeringWeaponFlags = kWeaponFlag100 | kWeaponEngineer;

// Puts a hex into one order parameter, the row above the low 16 bits: column 5, row 3 gives 3 *
// 65536 + 5 = 196613. This is not the layout of area menu entries, which multiply the row by 256.
std::int32_t PackHex(int column, int row) { return row * 65536 + column; }

// The range check comes before the array access, so the slot value -1, used for "no weapon", gives
// false instead of reading outside armsSlots.
bool IsNuclearSlot(const KWTCGameData& game, const KWTCTroop& troop, int slot) {
  if (slot < 0 || slot >= kArmsSlotCount) return false;
  return game.GetArms(troop.GetWeaponRecord(&game).armsSlots[slot].armsId).kind == kNuclearArmsKind;
}

// Marks the cells around the centre within the radius that an area attack of the country may aim at.
void MarkAreaCells(KWTCGameData& game, int country, int column, int row, int fromRing, int radius) {
  // The third argument is true here and false in ChooseDestroyWeapon, which runs the same scan
  // only to read whether anything was found.
  KWTCCommandHexMarker marker(country, 1, true, &game);
  // Has to be set before Scan. With fromRing 2 and radius 4 the cells next to the centre are left
  // out and rings 2 to 4 remain; with 0 the centre itself takes part.
  marker.minimumRadius = fromRing;
  marker.Scan(column, row, radius);
}

}  // namespace

// ---- Commands of the command window ----

bool KWTCMapWindow::IsOrderMoved() const {
  // A route that leads back to the starting hex still counts as moved, because a non-empty route
  // is enough on its own. The result goes into range and weapon checks, so it must be taken before
  // IssueOrder carries the order out.
  const KWTCGameData& game = Game();
  const KWTCTroop& acting = game.GetTroop(game.actingCountry, game.actingTroop);
  return !game.routeCells.empty() || orderCol != acting.column || orderRow != acting.row;
}

// Commands that need no further choice go straight to IssueOrder. The others set orderMode, mark
// the possible cells and return; the next click then reaches OnTargetClick, which reads orderMode
// to know what the cell means. The command window is hidden first and is shown again here only
// when a disband or evolve dialog is declined.
void KWTCMapWindow::OnTroopCommand(int code) {
  if (commandWindow != nullptr) ShowWindow(commandWindow->window, SW_HIDE);
  KWTCGameData& game = Game();
  // IssueOrder clears orderInputActive, so a command that arrives after the order was given is
  // dropped here.
  if (game.mapGameRunning == 0 || !orderInputActive) return;
  const int country = game.actingCountry, troop = game.actingTroop;
  const bool moved = IsOrderMoved();
  switch (code) {
    case kCommandBattle: {
      orderMode = 1;
      // The search starts from the planned hex, not from the troop's present one, and takes the
      // moved flag along, so the marks fit the position the attack will be made from.
      KWTCAttackableTroopSearch search(country, troop, orderCol, orderRow, moved, nullptr, &game);
      search.ScanWeaponReach();
      for (std::int32_t id : search.ids) {
        const KWTCTroop& target = game.GetTroop(TroopIdCountry(id), TroopIdIndex(id));
        game.SetCellMark(target.column, target.row, kMarkCommandTarget);
      }
      const int reach = game.GetTroop(country, troop).GetMaxRange(kAreaTargetClass, moved, &game);
      // Area attacks start at distance 2, so a reach of 1 offers no cell. PickAttackTarget applies
      // the same lower limit to the click.
      if (game.IsFeatureOn(kRuleCellAttacks) && reach > 1) {
        MarkAreaCells(game, country, orderCol, orderRow, 2, reach);
      }
      RedrawAll(false);
      Present(false);
      return;
    }
    case kCommandOccupy: {
      const KWTCBuilding* building = game.FindBuildingAt(orderCol, orderRow);
      // Owners are stored one higher than the country index, with 0 for no owner: country 2 owns
      // buildings whose owner is 3. The zero test must precede owner - 1, and the message box
      // stands last so that it opens only for an ally's building.
      if (building != nullptr && building->owner != 0 && building->owner != country + 1 &&
          game.IsAllied(country, building->owner - 1) &&
          MessageBoxA(window, "同盟国の建物を占領します。\n締結している全ての同盟が破棄されます。よろしいですか？",
                      "占領確認", MB_YESNO) == IDNO) {
        // A refusal takes the same path as the cancel command.
        OnRightClick();
        return;
      }
      IssueOrder(kCommandOccupy, 0, 0);
      return;
    }
    case kCommandTransform:
    case kCommandTrench:
    case kCommandBuildRoad:
    case kCommandBuildRail:
    case kCommandStore:
      IssueOrder(code, 0, 0);
      return;
    case kCommandDestroy:
      ChooseDestroyWeapon(moved);
      return;
    case kCommandRepair:
    case kCommandReinforce: {
      std::vector<KWTCHexPos> hexes;
      if (code == kCommandRepair) {
        KWTCRepairAction(country, troop, &game).CollectTargetHexes(hexes, orderCol, orderRow);
      } else {
        KWTCReinforceAction(country, troop, &game).CollectTargetHexes(hexes, orderCol, orderRow);
      }
      if (hexes.empty()) return;
      // When the troop's planned hex is the only choice there is nothing to pick, so the order is
      // given at once. A single hex elsewhere still has to be clicked.
      if (hexes.size() == 1 && hexes[0].column == orderCol && hexes[0].row == orderRow) {
        IssueOrder(code, orderCol, orderRow);
        return;
      }
      // Both commands share the marking code and differ only in the mode, which decides the
      // command code OnTargetClick sends.
      orderMode = code == kCommandRepair ? 7 : 8;
      for (const KWTCHexPos& hex : hexes) game.SetCellMark(hex.column, hex.row, kMarkOrderTarget1);
      RedrawAll(false);
      Present(false);
      return;
    }
    case kCommandMerge:
    case kCommandSplit: {
      std::vector<KWTCHexPos> hexes;
      if (code == kCommandMerge) {
        orderMode = 2;
        // Partner hexes are collected from the planned hex with game.moveRange, and the click is
        // later resolved to a partner by the troop's weapon layer.
        KWTCMergeAction(country, troop, &game).CollectPartnerHexes(hexes, orderCol, orderRow, game.moveRange);
      } else {
        orderMode = 3;
        KWTCSplitAction(country, troop, &game).CollectFreeHexes(hexes, orderCol, orderRow, game.moveRange);
      }
      for (const KWTCHexPos& hex : hexes) game.SetCellMark(hex.column, hex.row, kMarkOrderTarget1);
      RedrawAll(false);
      Present(false);
      return;
    }
    case kCommandBoard:
      ChooseCarrier();
      return;
    case kCommandAirborne:
      BeginAirborneTarget();
      return;
    case kCommandChangeArms: {
      std::vector<KWTCHexPos> cells;
      game.ListSupplyProviderCells(cells, country, troop, orderCol, orderRow, moved);
      // The target mode is skipped only if one cell offers supply and that cell holds exactly one
      // provider. One cell with two providers still goes through mode 13, where the click opens a
      // menu.
      if (cells.size() == 1) {
        std::vector<KWTCOccupantEntry> providers;
        // Tells the listing whether the provider's cell differs from the planned hex. Mode 13
        // works out the same flag for the clicked cell.
        const bool elsewhere = cells[0].column != orderCol || cells[0].row != orderRow;
        if (game.ListSupplyProvidersAt(providers, country, troop, cells[0].column, cells[0].row, elsewhere) == 1) {
          ChangeArms(providers[0].country, providers[0].troop);
          return;
        }
      }
      orderMode = 13;
      for (const KWTCHexPos& cell : cells) game.SetCellMark(cell.column, cell.row, kMarkOrderTarget2);
      RedrawAll(false);
      Present(false);
      return;
    }
    case kCommandBuildBridge:
      BeginBridgeBuild();
      return;
    case kCommandDisband: {
      const KWTCTroop& acting = game.GetTroop(country, troop);
      const char* text = "部隊を解散します。\nよろしいですか？";
      // The warning about the last troop takes precedence: a last troop that also carries an
      // objective gets only the first text.
      if (game.CountTroops(country) == 1) {
        text = "部隊を解散します。\n最後の部隊ですがよろしいですか？";
      } else if ((acting.keyTroopBits & kKeyTroopObjectiveBits) != 0) {
        text = "部隊を解散します。\n勝敗条件が設定されていますがよろしいですか？";
      }
      if (MessageBoxA(window, text, "解散確認", MB_YESNO) == IDYES) {
        IssueOrder(kCommandDisband, 0, 0);
      } else if (commandWindow != nullptr) {
        ShowWindow(commandWindow->window, SW_SHOW);
      }
      return;
    }
    case kCommandSpecialAttack: {
      orderMode = 14;
      std::vector<KWTCOccupantEntry> targets;
      // Called with the planned hex and true to gather the targets for marking; mode 14 calls it
      // with the clicked hex and false to find the one target there.
      game.ListSpecialAttackTargets(targets, country, troop, orderCol, orderRow, true);
      for (const KWTCOccupantEntry& target : targets) {
        const KWTCTroop& record = game.GetTroop(target.country, target.troop);
        game.SetCellMark(record.column, record.row, kMarkCommandTarget);
      }
      RedrawAll(false);
      Present(false);
      return;
    }
    case kCommandEvolve:
    case kCommandImprove: {
      KWTCEvolveDialog dialog(parent, troop, code == kCommandEvolve ? kEvolveModeEvolve : kEvolveModeImprove);
      dialog.DoModal();
      if (dialog.result == 1) {
        // The arms are offered before the order is given, because IssueOrder executes the command
        // and finishes the troop's action.
        dialog.OfferInitialArms();
        IssueOrder(code, 0, 0);
      } else if (commandWindow != nullptr) {
        ShowWindow(commandWindow->window, SW_SHOW);
      }
      return;
    }
    case kCommandCancel:
      OnRightClick();
      return;
    default:
      return;
  }
}

// Keeps the usable slots that have something to hit from the planned hex. Two or more open a
// weapon menu, one goes directly to BeginDestroyTarget, and none passes -1, which still lets an
// engineering troop work without a weapon. With slots 0, 2 and 3 usable and only 2 finding a
// target, slot 2 is taken without asking.
void KWTCMapWindow::ChooseDestroyWeapon(bool moved) {
  KWTCGameData& game = Game();
  const int country = game.actingCountry, troop = game.actingTroop;
  const KWTCTroop& acting = game.GetTroop(country, troop);
  std::vector<int> slots, candidates;
  ListUsableWeaponSlots(country, troop, moved ? 0x80 : 0, 0, slots, &game);
  for (int slot : slots) {
    bool found = false;
    // A nuclear slot is judged by cells within distance 1 rather than by buildings in range,
    // matching the area that BeginDestroyTarget marks for it.
    if (IsNuclearSlot(game, acting, slot)) {
      KWTCCommandHexMarker marker(country, 1, false, &game);
      marker.Scan(orderCol, orderRow, 1);
      found = marker.found != 0;
    } else {
      KWTCSlotDestroyTargetProbe probe(country, troop, KWTCHexPos{orderCol, orderRow}, slot, &game);
      found = probe.ScanSlotRange() > 0;
    }
    if (found) candidates.push_back(slot);
  }
  if (candidates.size() >= 2) {
    // The menu troop table is shared by the menus, so old entries are cleared before a new menu is
    // built. menuKind must be set as well, since OnMenuTroopChosen interprets the chosen entry by
    // it.
    game.ClearMenuTroops();
    menuKind = 6;
    // Held in a member because the choice comes back as a window message, which can be handled
    // after this method has returned.
    weaponMenu = MakeOwned(new KWTCPopupMenu);
    weaponMenu->BuildWeaponMenu(candidates, 1);
    POINT cursor{};
    GetCursorPos(&cursor);
    TrackPopupMenu(weaponMenu->GetHandle(), 0, cursor.x, cursor.y, 0, window, nullptr);
    return;
  }
  BeginDestroyTarget(candidates.empty() ? -1 : candidates[0]);
}

// Boards at once when exactly one carrier is listed on the hex. Otherwise a menu offers the troops
// that can load this one, those on the hex and those in the garrison kept as separate groups.
void KWTCMapWindow::ChooseCarrier() {
  KWTCGameData& game = Game();
  const int country = game.actingCountry, troop = game.actingTroop;
  game.ClearMenuTroops();
  std::vector<std::int32_t> carriers;
  if (game.ListCarriersAt(carriers, country, troop, orderCol, orderRow) == 1) {
    IssueOrder(kCommandBoard, CarrierEntryCountry(carriers[0]), CarrierEntryTroop(carriers[0]));
    return;
  }
  // Only other troops of the same country qualify. The acting troop may itself stand on the hex,
  // so it is excluded, and the null test guards the capacity check that follows.
  auto canTake = [&](const KWTCOccupantEntry& entry) {
    if (entry.country != country || entry.troop == troop) return false;
    const KWTCTroop* carrier = game.FindTroop(entry.country, entry.troop);
    return carrier != nullptr && carrier->CanLoadNested(country, troop, entry.country, entry.troop, &game);
  };
  std::vector<KWTCOccupantEntry> onHex, inGarrison;
  game.ListTroopsAt(orderCol, orderRow, onHex);
  game.ListGarrisonAt(orderCol, orderRow, inGarrison);
  std::vector<std::uint32_t> hexEntries, garrisonEntries;
  for (const KWTCOccupantEntry& entry : onHex) {
    if (canTake(entry)) hexEntries.push_back(MakeMenuEntry(entry.country, entry.troop));
  }
  for (const KWTCOccupantEntry& entry : inGarrison) {
    if (canTake(entry)) garrisonEntries.push_back(MakeMenuEntry(entry.country, entry.troop));
  }
  menuKind = 2;
  loadTargetMenu = MakeOwned(new KWTCLoadTargetMenu(hexEntries, garrisonEntries, true));
  int x = 0, y = 0;
  HexToPoint(orderCol, orderRow, x, y);
  // The menu opens at the right edge of the hex, halfway down, so the hex itself stays visible.
  // The other target menus use the same offset.
  TrackMenuAt(loadTargetMenu->GetHandle(), x + Metrics().w, y + Metrics().h / 2);
}

// ---- Clicks in the target modes ----

void KWTCMapWindow::OnTargetClick(int column, int row) {
  // The meaning of column and row depends on orderMode, which the command handlers set together
  // with the marks. Modes 2 and 3 open a dialog first, and cancelling it leaves the mode
  // unchanged, so another cell can be clicked.
  KWTCGameData& game = Game();
  const int country = game.actingCountry, troop = game.actingTroop;
  switch (orderMode) {
    case 1: {
      int targetCountry = 0, targetTroop = 0;
      // A false result can also mean that a menu was opened; the attack is then confirmed from
      // OnMenuTroopChosen.
      if (PickAttackTarget(column, row, targetCountry, targetTroop)) ConfirmAttack(targetCountry, targetTroop);
      return;
    }
    case 4:
      ConfirmDestroyBuilding(column, row);
      return;
    case 5: {
      std::vector<KWTCHexPos> exits;
      // The first click picks the bridge hex and this asks where the bridge can leave it. Without
      // an exit the order goes out with -1 in place of the second hex; otherwise the hex is
      // remembered and mode 6 waits for the exit.
      game.ListBridgeExitCells(country, troop, exits, orderCol, orderRow, column, row);
      if (exits.empty()) {
        IssueOrder(kCommandBuildBridge, PackHex(column, row), -1);
        return;
      }
      orderMode = 6;
      bridgeStartCol = column;
      bridgeStartRow = row;
      // The marks of the first step must go, or cells that are not exits would still look
      // selectable.
      game.ClearCellMarks(kTargetMarks);
      for (const KWTCHexPos& exit : exits) game.SetCellMark(exit.column, exit.row, kMarkOrderTarget2);
      RedrawAll(false);
      Present(false);
      return;
    }
    case 6:
      IssueOrder(kCommandBuildBridge, PackHex(bridgeStartCol, bridgeStartRow), PackHex(column, row));
      return;
    case 7:
      IssueOrder(kCommandRepair, column, row);
      return;
    case 8:
      IssueOrder(kCommandReinforce, column, row);
      return;
    case 11:
      // The planned hex is saved before it is overwritten with the landing hex a few lines below.
      dropOriginCol = orderCol;
      dropOriginRow = orderRow;
      // Stays set until the order is given; IssueOrder passes it on so that the command chosen
      // after landing is executed as part of a drop.
      airborneDrop = 1;
      if (KWTCScreenPort* port = Port()) {
        port->PostSelectTroop(country, troop);
        port->PostPanelTerrainEffect(0);
      }
      game.ClearCellMarks(kTargetMarks);
      game.PreviewRouteTo(column, row, true);
      game.AddRouteCell(column, row);
      OpenCommandWindow(column, row, true, true);
      orderCol = column;
      orderRow = row;
      // A drop is not an order yet. The command window is open again for the landing hex, and
      // orderCol and orderRow now name that hex for whatever command follows.
      orderMode = 12;
      return;
    case 13: {
      std::vector<KWTCOccupantEntry> providers;
      const bool elsewhere = column != orderCol || row != orderRow;
      game.ListSupplyProvidersAt(providers, country, troop, column, row, elsewhere);
      // Zero or several providers lead to the menu; the choice returns through OnMenuTroopChosen
      // with menuKind 5 and ends in the same ChangeArms call.
      if (providers.size() == 1) {
        ChangeArms(providers[0].country, providers[0].troop);
        return;
      }
      game.ClearMenuTroops();
      menuKind = 5;
      armSupplyMenu = MakeOwned(new KWTCPopupMenu);
      armSupplyMenu->BuildArmSupplyMenu(providers);
      int x = 0, y = 0;
      HexToPoint(column, row, x, y);
      TrackMenuAt(armSupplyMenu->GetHandle(), x + Metrics().w, y + Metrics().h / 2);
      return;
    }
    case 14: {
      std::vector<KWTCOccupantEntry> targets;
      // A click on a cell with no target, or with more than one, does nothing and the mode stays
      // active.
      if (game.ListSpecialAttackTargets(targets, country, troop, column, row, false) == 1) {
        IssueOrder(kCommandSpecialAttack, MakeTroopId(targets[0].country, targets[0].troop), 0);
      }
      return;
    }
    case 2: {
      KWTCOccupantEntry partner{};
      // A hex can hold troops in different layers, so the partner is looked up in the layer of the
      // acting troop's own weapon.
      if (!game.GetOccupant(column, row, game.GetTroop(country, troop).GetWeaponRecord(&game).layer, partner)) return;
      KWTCMergeDialog dialog(this, country, troop, partner.troop, orderCol, orderRow);
      if (dialog.DoModal() && dialog.result == 1) {
        IssueOrder(kCommandMerge, MakeTroopId(partner.country, partner.troop), dialog.GetLowerMachines());
      }
      return;
    }
    case 3: {
      KWTCSplitDialog dialog(this, country, troop, orderCol, orderRow, column, row);
      if (dialog.DoModal() && dialog.result == 1) {
        IssueOrder(kCommandSplit, PackHex(column, row), dialog.GetLowerMachines());
      }
      return;
    }
    default:
      return;
  }
}

// Gathers what can be attacked on the cell. One target is returned in country and troop with true;
// several open a menu and return false, as does an empty cell. A cell that is open to an area
// attack and also holds one attackable troop therefore leads to a menu with two entries.
bool KWTCMapWindow::PickAttackTarget(int column, int row, int& country, int& troop) {
  KWTCGameData& game = Game();
  const int acting = game.actingTroop, actingCountry = game.actingCountry;
  const bool moved = IsOrderMoved();
  std::vector<std::uint32_t> targets;
  if (game.IsFeatureOn(kRuleCellAttacks)) {
    const int reach = game.GetTroop(actingCountry, acting).GetMaxRange(kAreaTargetClass, moved, &game);
    const int distance = GetHexDistance(orderCol, orderRow, column, row);
    // Repeats the limits used for the marks. With a reach of 3, distances 2 and 3 pass, while 1
    // and 4 do not.
    if (reach >= 2 && game.IsAreaTargetCell(actingCountry, column, row, true) && distance >= 2 && distance <= reach) {
      // An area entry carries a special country value and packs the cell into the troop part:
      // column 5, row 3 becomes 773. ConfirmAttack takes it apart again, which requires columns
      // below 256.
      targets.push_back(MakeMenuEntry(kMenuEntryArea, column + row * 256));
    }
  }
  std::vector<KWTCOccupantEntry> troops;
  game.ListTroopsAt(column, row, troops);
  for (const KWTCOccupantEntry& entry : troops) {
    if (game.CanAttackTarget(actingCountry, acting, orderCol, orderRow, entry.country, entry.troop, moved, nullptr)) {
      targets.push_back(MakeMenuEntry(entry.country, entry.troop));
    }
  }
  if (targets.empty()) return false;
  if (targets.size() == 1) {
    country = MenuEntryLow(targets[0]);
    troop = MenuEntryHigh(targets[0]);
    return true;
  }
  game.ClearMenuTroops();
  menuKind = 3;
  attackTargetMenu = MakeOwned(new KWTCPopupMenu);
  attackTargetMenu->BuildAttackTargetMenu(targets);
  int x = 0, y = 0;
  HexToPoint(column, row, x, y);
  TrackMenuAt(attackTargetMenu->GetHandle(), x + Metrics().w, y + Metrics().h / 2);
  return false;
}

void KWTCMapWindow::ShowMoveTargetMenu(int column, int row) {
  KWTCGameData& game = Game();
  const int current = game.progress->currentCountry;
  std::vector<KWTCOccupantEntry> troops;
  game.ListTroopsAt(column, row, troops);
  std::vector<std::uint32_t> entries;
  for (const KWTCOccupantEntry& entry : troops) {
    // The range test protects the selection lookup from occupants whose country is not a troop
    // table. Troops already selected for the march cannot be its target.
    if (entry.country < 0 || entry.country >= kTroopTableCount || game.IsTroopSelected(entry.country, entry.troop)) {
      continue;
    }
    // Troops of other sides that the current country cannot see are left out, so the menu does not
    // give them away.
    if (!game.IsAllied(current, entry.country) && !game.IsTroopVisible(current, entry.country, entry.troop)) continue;
    // The plain hex is offered as the first entry, but only once a troop qualifies. With no such
    // troop the method posts the non-following target without showing a menu.
    if (entries.empty()) entries.push_back(MakeMenuEntry(kMenuEntryHex, column + row * 256));
    entries.push_back(MakeMenuEntry(entry.country, entry.troop));
  }
  if (entries.empty()) {
    map_window_input::PostAutoMarchTarget(*this, false, 0, 0);
    return;
  }
  game.ClearMenuTroops();
  menuKind = 4;
  moveTargetMenu = MakeOwned(new KWTCPopupMenu);
  moveTargetMenu->BuildMoveTargetMenu(entries);
  int x = 0, y = 0;
  HexToPoint(column, row, x, y);
  TrackMenuAt(moveTargetMenu->GetHandle(), x + Metrics().w, y + Metrics().h / 2);
}

// ---- Target menus ----

void KWTCMapWindow::OnMenuTroopChosen(int entry) {
  KWTCGameData& game = Game();
  int country = 0, troop = 0;
  // Entries that are not in the menu troop table are ignored before the two values are used.
  if (!game.GetMenuTroop(entry, country, troop)) return;
  switch (menuKind) {
    case 0:
      if (country == kMenuEntryBuilding) return;
      // An own troop that can still move or change its carrier starts an order; other troops are
      // only selected for display.
      if (country == game.progress->currentCountry &&
          (game.CanTroopMove(country, troop, 0) || game.CanChangeCarrier(country, troop))) {
        StartOrder(country, troop);
      } else if (KWTCScreenPort* port = Port()) {
        port->PostSelectTroop(country, troop);
      }
      return;
    case 1:
      game.AddToSelection(country, troop);
      RedrawAll(false);
      Present(false);
      return;
    case 2:
      IssueOrder(kCommandBoard, country, troop);
      return;
    case 3:
      ConfirmAttack(country, troop);
      return;
    case 4:
      // The follow flag is true when a troop was chosen and false for the hex entry.
      map_window_input::PostAutoMarchTarget(*this, country != kMenuEntryHex, country, troop);
      return;
    case 5:
      ChangeArms(country, troop);
      return;
    case 6:
      // For the weapon menu the troop value is the weapon slot.
      BeginDestroyTarget(troop);
      return;
    default:
      return;
  }
}

// ---- Confirmations ----

void KWTCMapWindow::ConfirmAttack(int country, int troop) {
  KWTCGameData& game = Game();
  if (hoverTimerRunning) {
    // Message boxes and modal dialogs keep dispatching timer messages, so the hover timer is
    // stopped before the first one can open.
    KillTimer(window, kHoverTimer);
    hoverTimerRunning = 0;
  }
  const int actingCountry = game.actingCountry, acting = game.actingTroop;
  if (country == kMenuEntryArea) {
    // Undoes the packing of PickAttackTarget: 773 gives column 5 and row 3.
    const int column = troop & 0xFF, row = troop >> 8;
    if (game.HasPeacePactWithCellOwner(actingCountry, column, row)) {
      const KWTCMapCell* cell = game.FindCell(column, row);
      // Territory is one-based like building owners, so an unowned cell gives -1, as does a
      // missing one, and the name then stays empty.
      const int owner = cell != nullptr ? cell->territory - 1 : -1;
      const std::string name = owner >= 0 && owner < kCountryCount
                                   ? FixedFieldText(game.countries[owner].name, sizeof game.countries[0].name)
                                   : std::string();
      char text[256];
      std::snprintf(text, sizeof text, "%s陣営領へ攻撃を行います。\n不戦協定が破棄されますが、よろしいですか？",
                    name.c_str());
      if (MessageBoxA(window, text, "確認", MB_YESNO) == IDNO) {
        OnRightClick();
        return;
      }
    }
  } else if (country != actingCountry && game.IsAllied(actingCountry, country)) {
    if (MessageBoxA(window, "同盟国の部隊へ攻撃を行います。\n締結している全ての同盟が破棄されます。よろしいですか？",
                    "攻撃確認", MB_YESNO) == IDNO) {
      OnRightClick();
      return;
    }
  }
  KWTCScreenPort* port = Port();
  if (country != kMenuEntryArea && port != nullptr) port->PostSelectTroop(country, troop);
  const bool moved = IsOrderMoved();
  KWTCFightRecord record{};
  // The order matters: both sides must be filled in before the arms are chosen, and the rates are
  // computed from that choice.
  record.SetAttacker(actingCountry, acting, orderCol, orderRow, moved, &game);
  record.SetDefender(country, troop, &game);
  record.ChooseArms(&game);
  record.ComputeRates(&game);
  // An area attack has no troop on the defending side, so nothing is marked as aimed at.
  if (record.IsTroopSide(kFightDefender)) record.sides[kFightDefender].aimed = 1;
  KWTCSelAttackArmsPanel panel(this, &record, moved, kArmsPanelMapAttack, &game);
  // Cancelling leaves the game's fight record and the target mode untouched, so another target can
  // be clicked.
  if (!panel.DoModal() || panel.result != 1) return;
  // The record is published before the battle order is executed. The slot is read after the panel
  // closes, because the panel works on this same record through its pointer.
  game.fightRecord = record;
  IssueOrder(kCommandBattle, MakeTroopId(country, troop), record.sides[kFightAttacker].slot);
}

void KWTCMapWindow::ConfirmDestroyBuilding(int column, int row) {
  KWTCGameData& game = Game();
  const int country = game.actingCountry;
  const KWTCBuilding* building = game.FindBuildingAt(column, row);
  if (building != nullptr && building->owner != 0 && building->owner != country + 1 &&
      game.IsAllied(country, building->owner - 1) &&
      MessageBoxA(window, "同盟国の建物を爆撃/破壊します。\n締結している全ての同盟が破棄されます。よろしいですか？",
                  "破壊確認", MB_YESNO) == IDNO) {
    OnRightClick();
    return;
  }
  // weaponSlot was stored by BeginDestroyTarget and is -1 when engineers work without a weapon.
  IssueOrder(kCommandDestroy, PackHex(column, row), weaponSlot);
}

void KWTCMapWindow::ConfirmMove() {
  // Code 0 falls into the default branch of IssueOrder: the troop goes to the planned hex with no
  // command to carry out there.
  if (Game().mapGameRunning != 0) IssueOrder(0, 0, 0);
}

void KWTCMapWindow::ChangeArms(int providerCountry, int providerTroop) {
  KWTCGameData& game = Game();
  const int country = game.actingCountry, troop = game.actingTroop;
  KWTCArmChangeDialog dialog(this, country, troop, -1, false, false);
  const bool decided = dialog.DoModal() && dialog.result == 1;
  // The game can stop while the dialog is open, so the running flag is tested again and the troop
  // is looked up anew.
  if (game.mapGameRunning == 0) return;
  const KWTCTroop* acting = game.FindTroop(country, troop);
  const int set = dialog.GetChosenSet();
  // Choosing the set the troop already has counts as no change and returns to the command window.
  if (decided && acting != nullptr && set != acting->armsSet) {
    // The troop sits above the low 16 bits and the country in them: country 1, troop 4 gives
    // 262145.
    const std::int32_t provider = providerTroop * 65536 + providerCountry;
    // A troop provider's stock pays for the change; a building's is bought with the camp's money.
    const auto money = static_cast<std::uint32_t>(game.countries[country].money);
    if (providerCountry < kCountryCount || money >= static_cast<std::uint32_t>(game.GetArmsCost(country, troop, set))) {
      IssueOrder(kCommandChangeArms, set, provider);
      return;
    }
    MessageBoxA(window, "軍資金が不足しています。", "警告", MB_OK);
  }
  // Reached after a cancel, an unchanged set or too little money. No order was given, so the marks
  // are removed and the command window comes back for another choice.
  game.ClearCellMarks(kTargetMarks);
  RedrawAll(false);
  Present(false);
  if (commandWindow != nullptr) ShowWindow(commandWindow->window, SW_SHOW);
}

// ---- The order ----

void KWTCMapWindow::IssueOrder(int code, std::int32_t a, std::int32_t b) {
  KWTCGameData& game = Game();
  orderInputActive = 0;
  DestroyCommandWindow();
  KWTCTroop& acting = game.GetTroop(game.actingCountry, game.actingTroop);
  // A march still pending from before would compete with the new order, so it is cleared before
  // the command runs.
  if (acting.marching == 1) acting.ClearPendingOrder();
  const int column = acting.column, row = acting.row;
  switch (code) {
    case kCommandTransform:
    case kCommandDisband:
    case kCommandEvolve:
    case kCommandImprove:
      // These commands act on the troop where it stands, with an empty route; the planned hex
      // plays no part.
      game.ExecuteCommand({}, column, row, code, a, b);
      break;
    case kCommandAirborne:
      // Here a and b are the destination itself, so they replace the planned hex and no parameters
      // remain.
      game.ExecuteCommandTo(a, b, kCommandAirborne, 0, 0, false);
      break;
    case kCommandChangeArms:
      // The same test as IsOrderMoved. A supplier reached by moving needs the move executed
      // together with the change; otherwise the change happens in place.
      if (!game.routeCells.empty() || orderCol != column || orderRow != row) {
        game.ExecuteCommandTo(orderCol, orderRow, kCommandChangeArms, a, b, false);
      } else {
        game.ExecuteCommand({}, column, row, kCommandChangeArms, a, b);
      }
      break;
    default:
      game.ExecuteCommandTo(orderCol, orderRow, code, a, b, airborneDrop != 0);
      break;
  }
  game.FinishTroopAction();
  game.orderEntry = 0;
  map_window_input::PostOrderInput(*this, false);
}

// ---- Target modes ----

void KWTCMapWindow::BeginBridgeBuild() {
  KWTCGameData& game = Game();
  orderMode = 5;
  // One bit for each of the six sides. An existing bridge on the hex restricts them: a value of
  // 0x09 would leave only sides 0 and 3.
  int sides = 0x3F;
  const KWTCCellOccupancy* occupancy = game.FindOccupancy(orderCol, orderRow);
  const KWTCBuilding* building = game.FindBuildingAt(orderCol, orderRow);
  if (building != nullptr && occupancy != nullptr &&
      (building->kind == kTerrainBridge || building->kind == kTerrainIronBridge)) {
    // The occupancy stores the building one higher than its index, like the owner fields.
    sides = game.GetBridgeSides(occupancy->building - 1);
  }
  for (int side = 0; side < 6; ++side) {
    if ((sides & (1 << side)) == 0) continue;
    const KWTCHexPos next = GetNeighbourHex(orderCol, orderRow, side);
    // Neighbours beyond the map edge have no cell and are dropped before the bridge rule is asked.
    if (game.FindCell(next.column, next.row) != nullptr && game.CanBuildBridgeAt(next.column, next.row)) {
      game.SetCellMark(next.column, next.row, kMarkOrderTarget2);
    }
  }
  RedrawAll(false);
  Present(false);
}

void KWTCMapWindow::BeginDestroyTarget(int slot) {
  KWTCGameData& game = Game();
  const int country = game.actingCountry, troop = game.actingTroop;
  const KWTCTroop& acting = game.GetTroop(country, troop);
  // Stored before anything else, because ConfirmDestroyBuilding reads it, possibly from within
  // this method.
  weaponSlot = slot;
  const bool nuclear = slot >= 0 && IsNuclearSlot(game, acting, slot);
  std::vector<KWTCHexPos> targets;
  if (nuclear) {
    MarkAreaCells(game, country, orderCol, orderRow, 0, 1);
    // MarkAreaCells has already set the marks. This entry only keeps the list from being empty, so
    // that the target mode starts; the marking loop below is skipped for nuclear arms.
    targets.push_back(KWTCHexPos{orderCol, orderRow});
  } else if (slot >= 0) {
    KWTCSlotDestroyTargetSearch search(country, troop, KWTCHexPos{orderCol, orderRow}, slot, &game);
    search.ScanSlotRange();
    KWTCDestroyAction action(country, troop, &game);
    for (const KWTCHexResult& result : search.Results()) {
      // The slot search goes by range alone for this purpose, so each hit must also pass the
      // destroy action's own test.
      if (action.IsTargetHex(result.column, result.row)) targets.push_back(KWTCHexPos{result.column, result.row});
    }
  }
  if ((acting.GetWeaponRecord(&game).flags & kEngineeringWeaponFlags) != 0) {
    std::vector<KWTCHexPos> work;
    KWTCDestroyAction(country, troop, &game).CollectTargetHexes(work, orderCol, orderRow);
    // If the troop's own hex is the only possible work and the weapon has no target, the click is
    // skipped and the confirmation opens directly.
    if (targets.empty() && work.size() == 1 && work[0].column == orderCol && work[0].row == orderRow) {
      ConfirmDestroyBuilding(orderCol, orderRow);
      return;
    }
    targets.insert(targets.end(), work.begin(), work.end());
  }
  // Returning before orderMode is set means that an order without targets never enters the destroy
  // mode.
  if (targets.empty()) return;
  orderMode = 4;
  if (!nuclear) {
    for (const KWTCHexPos& target : targets) game.SetCellMark(target.column, target.row, kMarkCommandTarget);
  }
  RedrawAll(false);
  Present(false);
}

void KWTCMapWindow::BeginAirborneTarget() {
  KWTCGameData& game = Game();
  orderMode = 11;
  std::vector<KWTCHexPos> cells;
  // Drop cells are only marked here; the click in mode 11 makes one of them the new planned hex.
  game.ListDropCells(game.actingCountry, game.actingTroop, orderCol, orderRow, cells);
  for (const KWTCHexPos& cell : cells) game.SetCellMark(cell.column, cell.row, kMarkOrderTarget2);
  RedrawAll(false);
  Present(false);
}

// ---- Automatic marches ----

void KWTCMapWindow::BeginAutoMarchRoute() {
  KWTCGameData& game = Game();
  orderInputActive = 1;
  // IssueOrder does not reset this flag, so it is cleared here to keep an earlier drop from
  // affecting the new input.
  airborneDrop = 0;
  game.orderEntry = 1;
  orderMode = 9;
  // No hex is planned yet while the marching troops are being chosen.
  orderCol = -1;
  orderRow = -1;
  game.SelectTroop(0, 0, true);
}

void KWTCMapWindow::SetAutoMarchTarget(bool follow, int column, int row) {
  KWTCGameData& game = Game();
  // The route is committed while the march selection still exists; EndMarchSelection comes
  // afterwards.
  game.CommitMarchRoute(follow, column, row);
  game.FinishTroopAction();
  orderInputActive = 0;
  game.orderEntry = 0;
  game.EndMarchSelection();
  map_window_input::PostOrderInput(*this, false);
  RedrawAll(false);
  Present(false);
}

void KWTCMapWindow::EndAutoMarchSetup() {
  KWTCGameData& game = Game();
  // SetAutoMarchTarget clears this flag, so a setup that ended with a target is not finished a
  // second time; only an abandoned one is closed here.
  if (orderInputActive) {
    game.FinishTroopAction();
    orderInputActive = 0;
    game.orderEntry = 0;
  }
  RedrawAll(false);
  Present(false);
}
