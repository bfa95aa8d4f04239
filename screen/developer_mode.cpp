// The hidden developer mode: the switch, the developer popup and its hex operations, the analysis-map menu.
#include "screen/developer_mode.h"

#include <cstdio>
#include <vector>

#include "lib/file.h"
#include "model/game_data.h"
#include "model/map/building.h"
#include "model/map/map_cell.h"
#include "model/map/terrain.h"
#include "model/rule_switches.h"
#include "model/troops/troop_record.h"
#include "model/weapons/weapon.h"
#include "screen/main_window_menu.h"

namespace {

// The level threshold that a level experience of 250 reaches.
constexpr int kDevLevelExperience = 250;
constexpr int kDevExperienceFloor = 90;

// An off-map hex gives an empty list, and ListTroopsAt is not called for it. DevSetStrength and
// DevSetFuel rely on this: their loops then run zero times, so neither needs a bounds check of its
// own.
std::vector<KWTCOccupantEntry> TroopsAt(const KWTCGameData& game, int column, int row) {
  std::vector<KWTCOccupantEntry> list;
  if (game.IsOnMap(column, row)) game.ListTroopsAt(column, row, list);
  return list;
}

void AppendChecked(HMENU menu, UINT id, const char* text, bool checked) {
  AppendMenuA(menu, MF_STRING | (checked ? MF_CHECKED : MF_UNCHECKED), id, text);
}

// Checks the item of the submenu whose id is mode + 41000 and clears every other.
void CheckAnalysisItems(const KWTCPopupMenu& submenu, int analysisMode) {
  HMENU menu = submenu.GetHandle();
  // Walks by position and reads the id back, so the submenu's ids need not be consecutive. With
  // analysisMode 7 the item whose id is 41007 gets the check.
  for (int position = 0; position < GetMenuItemCount(menu); ++position) {
    const UINT id = GetMenuItemID(menu, position);
    // Writes a state to each item, checked or not, so a check left from an earlier mode is cleared
    // in the same pass.
    CheckMenuItem(
        menu, id,
        MF_BYCOMMAND |
            (static_cast<int>(id) == analysisMode + static_cast<int>(kCmdAnalysisFirst) ? MF_CHECKED : MF_UNCHECKED));
  }
}

}  // namespace

// The three submenus must exist before menu_ is filled, because MF_POPUP stores their handles in
// the popup's items.
KWTCDeveloperMenu::KWTCDeveloperMenu() {
  BuildPlaceTroopMenu();
  BuildStrengthMenu();
  BuildFuelMenu();
  menu_ = CreatePopupMenu();
  AppendMenuA(menu_, MF_POPUP, reinterpret_cast<UINT_PTR>(placeTroop_.GetHandle()), "部隊配置");
  AppendMenuA(menu_, MF_POPUP, reinterpret_cast<UINT_PTR>(strength_.GetHandle()), "部隊機数");
  AppendMenuA(menu_, MF_POPUP, reinterpret_cast<UINT_PTR>(fuel_.GetHandle()), "部隊燃料");
  AppendMenuA(menu_, MF_STRING, kCmdDevDestroyBuilding, "建物破壊");
}

KWTCDeveloperMenu::~KWTCDeveloperMenu() {
  // The popup destroys its three submenus with itself.
  placeTroop_.Detach();
  strength_.Detach();
  fuel_.Detach();
  // DestroyMenu is recursive and the members' destructors run after this body, so the wrappers
  // have to give up their handles before this call.
  if (menu_ != nullptr) DestroyMenu(menu_);
}

void KWTCDeveloperMenu::BuildPlaceTroopMenu() {
  static const char* const kTexts[8] = {"青国部隊", "赤国部隊", "緑国部隊", "黄国部隊",
                                        "紫国部隊", "水国部隊", "橙国部隊", "桃国部隊"};
  HMENU menu = placeTroop_.Create();
  // The command id carries the country: 40100 for country 0 up to 40107 for country 7. kTexts must
  // stay in country order.
  for (int country = 0; country < 8; ++country) {
    AppendMenuA(menu, MF_STRING, kCmdDevPlaceFirst + static_cast<UINT>(country), kTexts[country]);
  }
}

void KWTCDeveloperMenu::BuildStrengthMenu() {
  HMENU menu = strength_.Create();
  // Ids count from zero while the machines count from one: 1 machine is 40111 and 10 machines are
  // 40120, just below the first fuel id, 40121.
  for (int machines = 1; machines <= 10; ++machines) {
    char text[16];
    std::snprintf(text, sizeof text, "%d機", machines);
    AppendMenuA(menu, MF_STRING, kCmdDevStrengthFirst + static_cast<UINT>(machines - 1), text);
  }
}

void KWTCDeveloperMenu::BuildFuelMenu() {
  HMENU menu = fuel_.Create();
  // Both ends are included, which makes eleven items: tenths 0 is "0%" with id 40121, tenths 10 is
  // "100%" with id 40131.
  for (int tenths = 0; tenths <= 10; ++tenths) {
    char text[16];
    std::snprintf(text, sizeof text, "%d%%", tenths * 10);
    AppendMenuA(menu, MF_STRING, kCmdDevFuelFirst + static_cast<UINT>(tenths), text);
  }
}

KWTCAnalysisMapMenu::KWTCAnalysisMapMenu(int analysisMode) {
  searchRate_.BuildSearchRateMenu();
  for (int side = 0; side < 3; ++side) strength_[side].BuildStrengthMapMenu(side);
  // The submenus must already be filled here, since the check is set on existing items. A mode
  // without an item in a submenu leaves that submenu with no check.
  CheckAnalysisItems(searchRate_, analysisMode);
  for (const KWTCPopupMenu& side : strength_) CheckAnalysisItems(side, analysisMode);

  menu_ = CreatePopupMenu();
  AppendChecked(menu_, kCmdAnalysisFirst, "なし", analysisMode == 0);
  AppendMenuA(menu_, MF_POPUP, reinterpret_cast<UINT_PTR>(searchRate_.GetHandle()), "索敵率");
  AppendChecked(menu_, kCmdAnalysisFirst + 7, "占領率", analysisMode == 7);
  AppendMenuA(menu_, MF_POPUP, reinterpret_cast<UINT_PTR>(strength_[0].GetHandle()), "自陣営戦力");
  AppendMenuA(menu_, MF_POPUP, reinterpret_cast<UINT_PTR>(strength_[1].GetHandle()), "同盟陣営戦力");
  AppendMenuA(menu_, MF_POPUP, reinterpret_cast<UINT_PTR>(strength_[2].GetHandle()), "敵陣営戦力");
  // Never shown checked, even as the current mode.
  AppendChecked(menu_, kCmdAnalysisLast, "大陸マップ", false);
}

KWTCAnalysisMapMenu::~KWTCAnalysisMapMenu() {
  Detach();
  if (menu_ != nullptr) DestroyMenu(menu_);
}

void KWTCAnalysisMapMenu::Detach() {
  searchRate_.Detach();
  for (KWTCPopupMenu& side : strength_) side.Detach();
}

void DevSetStrength(KWTCGameData& game, int column, int row, int machines) {
  // Each troop on the hex is changed, whatever its country. The entry holds just the country and
  // troop index; the record is fetched by reference, so the writes below go straight into the game
  // data.
  for (const KWTCOccupantEntry& entry : TroopsAt(game, column, row)) {
    KWTCTroopRecord& troop = game.GetTroopRecord(entry.country, entry.troop);
    const KWTCWeapon& weapon = game.GetWeapon(troop.weapon);
    // A weapon with a single machine cannot lose machines, so the number is read as tenths of its
    // strength: 3 with a strength of 50 gives 3 * 50 / 10 = 15.
    if (weapon.machines == 1) {
      troop.strengths[0] = static_cast<std::uint8_t>(machines * weapon.strength / 10);
    } else {
      // The first machines get full strength and the rest 0: with 4 asked for and a weapon of 6,
      // slots 0-3 are full and 4-5 are 0. Asking for 10 of that weapon fills its six slots and no
      // more. The kMaxMachines bound keeps k inside the array.
      for (int k = 0; k < weapon.machines && k < kMaxMachines; ++k) {
        troop.strengths[k] = k < machines ? weapon.strength : 0;
      }
    }
    troop.levelExperience = kDevLevelExperience;
    troop.ClampExperience(kDevExperienceFloor);
    // Goes by the number asked for, not by the weapon's machine count, so a one-machine weapon set
    // to 5 gets 12.
    troop.fatigue = machines == 1 ? 6 : 12;
  }
}

void DevSetFuel(KWTCGameData& game, int column, int row, int tenths) {
  for (const KWTCOccupantEntry& entry : TroopsAt(game, column, row)) {
    KWTCTroopRecord& troop = game.GetTroopRecord(entry.country, entry.troop);
    const KWTCWeapon& weapon = game.GetWeapon(troop.weapon);
    // An arms set index outside the table falls back to set 0, so the lookup below stays within
    // armsSets.
    const int set = troop.armsSet < kArmsSetCount ? troop.armsSet : 0;
    // Multiplies before dividing, so that just the final result is rounded down: 3 tenths of 55 is
    // 165 / 10 = 16.
    troop.fuel = static_cast<std::uint16_t>(tenths * weapon.armsSets[set].fuel / 10);
  }
}

void DevDestroyBuilding(KWTCGameData& game, int column, int row) {
  KWTCBuilding* building = game.FindBuildingAt(column, row);
  if (building == nullptr) return;
  const KWTCTerrain* kind = FindTerrainRecord(game.terrains, building->kind);
  // A kind without a terrain record counts as an ordinary building and drops to 0.
  building->durability = kind != nullptr && kind->category == kCategoryCapital ? 1 : 0;
  for (KWTCGarrisonSlot& slot : building->garrison) {
    // Garrison countries are stored from 1, with 0 for an empty slot, while DestroyTroop counts
    // countries from 0: a slot with country 3 destroys a troop of country 2.
    if (slot.country == 0) continue;
    game.DestroyTroop(slot.country - 1, slot.troop);
    // Emptied after the call, which still needs the slot's country and troop; left filled, the
    // slot would go on naming a destroyed troop.
    slot = KWTCGarrisonSlot{};
  }
  // With the rule switch off, the destroyed building keeps its owner.
  if (IsRuleSwitchOn(kRuleOwnerlessRuins)) building->owner = 0;
}
