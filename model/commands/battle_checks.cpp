// The attack checks of the troop commands: attacks on troops and cells, area targets and special attacks.
#include <algorithm>

#include "model/combat/combat_detail.h"
#include "model/combat/combat_values.h"
#include "model/commands/command_codes.h"
#include "model/commands/command_detail.h"
#include "model/game_data.h"
#include "model/search/search_markers.h"
#include "model/search/search_troops.h"

namespace {

// The layers that only fight in flying weather: every layer but the ground.
bool NeedsFlyingWeather(int layer) { return layer != kLayerGround; }

}  // namespace

// Troop targets come first. Cell attacks are considered when the reach scan finds no troop and
// kRuleCellAttacks is on. The cell is a parameter, so a caller can ask about a position other than
// the troop's own.
bool KWTCGameData::CanBattle(int country, int troop, int column, int row, int moved) {
  const KWTCTroop* record = FindTroop(country, troop);
  if (record == nullptr || !record->IsNotExhausted()) return false;
  const int layer = record->GetWeaponRecord(this).layer;
  if (NeedsFlyingWeather(layer) && !IsFlyingWeather()) return false;
  if (IsLayerBlockedFor(column, row, layer, country, troop)) return false;

  KWTCAttackableTroopSearch targets(country, troop, column, row, moved != 0, nullptr, this);
  targets.ScanWeaponReach();
  if (!targets.ids.empty()) return true;

  if (!IsFeatureOn(kRuleCellAttacks)) return false;
  const int reach = GetCellAttackReach(country, troop, moved);
  // The marker scan below starts at radius 2, so a reach of 0 or 1 leaves it nothing to look at.
  if (reach < 2) return false;
  KWTCCommandHexMarker cells(country, 1, false, this);
  cells.minimumRadius = 2;
  cells.Scan(column, row, reach);
  return cells.found != 0;
}

bool KWTCGameData::CanAttackTarget(int country, int troop, int fromColumn, int fromRow, int targetCountry,
                                   int targetTroop, int moved, const KWTCMoveRange* rangeMap) {
  if (targetCountry == country) return false;
  const KWTCTroop* target = FindTroop(targetCountry, targetTroop);
  if (target == nullptr || FindTroop(country, troop) == nullptr) return false;
  const int targetLayer = target->GetWeaponRecord(this).layer;
  // The weather is tested here for the target's layer, whereas CanBattle tests the attacker's own.
  if (NeedsFlyingWeather(targetLayer) && !IsFlyingWeather()) return false;
  // Allies are never attacked, seen or not.
  if (IsAllied(country, targetCountry)) return false;
  if (!IsTroopVisible(country, targetCountry, targetTroop)) return false;
  const int required = moved != 0 ? kFightRequireAttackAfterMove : kFightRequireAttack;
  const int forbidden = targetLayer == kLayerUnderSea ? kArmsFlagNoUnderwater : 0;
  // Slot 0 is a valid answer, so a negative result is what stands for no suitable weapon.
  return SelectAttackWeapon(country, troop, fromColumn, fromRow, targetCountry, targetTroop, -1, -1, required,
                            forbidden, nullptr, rangeMap, this) >= 0;
}

// The strict form also refuses a cell where the viewer can see a ground troop. A troop the viewer
// cannot see does not change the answer, so true does not prove that the cell is empty.
bool KWTCGameData::IsAreaTargetCell(int viewer, int column, int row, bool strict) const {
  const KWTCMapCell* cell = FindCell(column, row);
  if (cell == nullptr) return false;
  // A river makes even blank or sea terrain acceptable; without one both are refused.
  if (!cell->HasRiver() && (cell->terrain == kTerrainBlank || cell->terrain == kTerrainSea)) return false;
  if (!strict) return true;
  KWTCOccupantEntry entry{};
  if (GetOccupant(column, row, kLayerGround, entry) && IsTroopVisible(viewer, entry.country, entry.troop)) {
    return false;
  }
  return true;
}

// The result is the longest range among the loaded slots that can hurt buildings, or 0 when none
// qualifies. With ranges 2 and 5, and the after-move flag on the first slot alone, the reach is 5
// before a move and 2 after it.
int KWTCGameData::GetCellAttackReach(int country, int troop, int moved) const {
  const KWTCTroop* record = FindTroop(country, troop);
  if (record == nullptr || !record->IsNotExhausted()) return 0;
  const KWTCWeapon& weapon = record->GetWeaponRecord(this);
  int reach = 0;
  for (int slot = 0; slot < kArmsSlotCount; ++slot) {
    if (!combat_detail::IsLoadedSlot(*record, weapon, slot)) continue;
    if (weapon.GetArmsAttack(slot, kBuildingAsTargetKind, this) <= 0) continue;
    if (moved != 0 && (weapon.GetArmsFlags(slot, this) & kArmsFlagAfterMove) == 0) continue;
    reach = std::max(reach, weapon.GetArmsRange(slot, this));
  }
  return reach;
}

bool KWTCGameData::CanSpecialAttack(int country, int troop, int column, int row) {
  const KWTCTroop* record = FindTroop(country, troop);
  if (record == nullptr) return false;
  if (IsLayerBlockedFor(column, row, record->GetWeaponRecord(this).layer, country, troop)) return false;
  if (record->FindSpecialAttackSlot(this) < 0) return false;
  std::vector<KWTCOccupantEntry> targets;
  return ListSpecialAttackTargets(targets, country, troop, column, row, true) > 0;
}

// Entries are appended and those already in the list stay, so the return value counts the new
// ones: a list that grows from 3 to 5 gives 2.
int KWTCGameData::ListSpecialAttackTargets(std::vector<KWTCOccupantEntry>& out, int country, int troop, int column,
                                           int row, bool withNeighbours) const {
  const KWTCTroop* record = FindTroop(country, troop);
  if (record == nullptr) return 0;
  const int slot = record->FindSpecialAttackSlot(this);
  if (slot < 0) return 0;
  const KWTCWeapon& weapon = record->GetWeaponRecord(this);
  const std::size_t before = out.size();
  std::vector<KWTCOccupantEntry> troops;
  // Without neighbours the loop starts at its last value and runs once, with kHexDirectionCount as
  // the direction.
  for (int direction = withNeighbours ? 0 : kHexDirectionCount; direction <= kHexDirectionCount; ++direction) {
    const KWTCHexPos cell = GetNeighbourHex(command_detail::MapSizeOf(*this), column, row, direction);
    // A negative column marks a neighbour that lies off the map.
    if (cell.column < 0) continue;
    troops.clear();
    ListTroopsAt(cell.column, cell.row, troops);
    for (const KWTCOccupantEntry& entry : troops) {
      if (IsAllied(country, entry.country)) continue;
      if (!IsTroopVisible(country, entry.country, entry.troop)) continue;
      // The attack value depends on the kind of the target, so of two enemies on one cell the same
      // slot may list one and pass over the other.
      const int kind = GetTroop(entry.country, entry.troop).GetWeaponRecord(this).GetTargetKind();
      if (weapon.GetArmsAttack(slot, kind, this) > 0) out.push_back(entry);
    }
  }
  return static_cast<int>(out.size() - before);
}
