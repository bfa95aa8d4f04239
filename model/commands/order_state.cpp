// The order state of the map: the acting troop's path, the next troop and building to choose, marching troops and the
// developer's placement of a troop.
#include <algorithm>

#include "model/commands/command_detail.h"
#include "model/fixed_text.h"
#include "model/game_data.h"
#include "model/movement/move_range.h"
#include "model/turns/game_progress.h"
#include "model/ui/screen_port.h"

// Answers the map's questions about the acting country's orders: which cells the troop walks,
// which troop or building comes next, and whether a march is still due. The two selectors share
// one pattern: walk the list in a ring from the last choice, store the new choice, then post it to
// the screen port if there is one. CreateTroopAt stands apart, building a record and entering it
// in both the troop table and the map's layer.
bool KWTCGameData::GetPathTo(std::vector<KWTCHexPos>& out, int column, int row) const {
  out.clear();
  // Cells of a march win over the asked target: column and row are then not looked at.
  if (!marchCells.empty()) {
    out = marchCells;
    return true;
  }
  if (moveRange == nullptr) return false;
  std::vector<KWTCHexPos> tail;
  if (!moveRange->TracePath(column, row, tail)) return false;
  // The traced tail covers only the last leg, so the planned route's cells go in front of it. A
  // failed trace has already returned, leaving the list empty.
  if (!waypoints.empty()) out = routeCells;
  out.insert(out.end(), tail.begin(), tail.end());
  return true;
}

void KWTCGameData::SelectNextTroop() {
  const int current = progress->currentCountry;
  const int count = GetTroopCount(current);
  for (int i = 0; i < count; ++i) {
    // With 5 slots and slot 3 chosen last, the order is 4, 0, 1, 2, 3, so the last choice comes up
    // again only when no other troop qualifies. A count of 0 skips the loop and with it the
    // division.
    const int slot = (lastTroopChosen + i + 1) % count;
    const KWTCTroop& troop = GetTroop(current, slot);
    if (troop.offMap != 0 || troop.state != 1 || troop.IsInProduction()) continue;
    if (!CanTroopMove(current, slot, 0)) continue;
    lastTroopChosen = slot;
    if (KWTCScreenPort* port = GetScreenPort()) {
      port->FlashHex(troop.column, troop.row);
      port->PostSelectTroop(current, slot);
      port->PostSelectHex(troop.column, troop.row);
      port->PostPanelTerrainEffect(1);
    }
    return;
  }
}

void KWTCGameData::SelectNextBuilding() {
  const int current = progress->currentCountry;
  const int count = GetBuildingCount();
  for (int i = 0; i < count; ++i) {
    // The walk starts after the last choice; -1 (cleared at the start of a turn) starts at 0.
    const int index = ((lastBuildingChosen + i + 1) % count + count) % count;
    const KWTCBuilding& building = GetBuilding(index);
    // Owners are stored as country + 1.
    if (building.owner != current + 1) continue;
    // In the production phase a building counts only if at least one layer there can take a new
    // troop.
    if (progress->phase == kProductionPhase && GetPlacementLayers(building.column, building.row, current) == 0)
      continue;
    lastBuildingChosen = index;
    if (KWTCScreenPort* port = GetScreenPort()) {
      port->FlashHex(building.column, building.row);
      port->PostSelectHex(building.column, building.row);
    }
    return;
  }
}

bool KWTCGameData::HasMarchingTroops() {
  const int current = progress->currentCountry;
  for (int slot = 0; slot < GetTroopCount(current); ++slot) {
    const KWTCTroop& troop = GetTroop(current, slot);
    if (!troop.IsOnMap() || troop.IsInProduction() || troop.marching != 1) continue;
    if (CanTroopMove(current, slot, 0)) return true;
  }
  return false;
}

bool KWTCGameData::CreateTroopAt(int column, int row, int country, int weaponId) {
  // The country and weapon are checked first because the lines below look things up by them.
  if (country < 0 || country >= kCountryCount || !HasWeapon(weaponId)) return false;
  if (CountTroops(country) >= GetTroopLimit(country) || GetTroopCount(country) >= kTroopSlotCount) return false;
  const KWTCWeapon& weapon = GetWeapon(weaponId);
  if (GetMoveCost(column, row, weapon.moveType, true) <= 0) return false;
  if (IsLayerOccupied(column, row, weapon.layer)) return false;

  KWTCTroop troop{};
  troop.state = 1;
  SetFixedField(troop.name, sizeof troop.name, weapon.name[0] != '\0' ? weapon.name : weapon.secondName);
  troop.weapon = static_cast<std::uint16_t>(weaponId);
  const int machines = std::min<int>(weapon.machines, kMaxMachines);
  // The cap above keeps this loop inside the strength array; the remaining places stay 0 from the
  // empty record.
  for (int m = 0; m < machines; ++m) troop.strengths[m] = weapon.strength;
  troop.column = static_cast<std::uint8_t>(column);
  troop.row = static_cast<std::uint8_t>(row);
  troop.SetArmsSet(weapon.initialArmsSet, this);
  troop.fullMachines = static_cast<std::uint8_t>(machines);
  troop.troopNumber = static_cast<std::uint16_t>(NextFreeTroopNumber(country));
  const int index = AddTroop(country, troop);
  if (index < 0) return false;
  // The layer can be set only now, since it names the troop by the index AddTroop returned.
  SetOccupant(column, row, weapon.layer, country + 1, index);
  return true;
}
