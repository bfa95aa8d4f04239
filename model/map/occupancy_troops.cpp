// Occupancy questions that look into the troop records: a building's garrison, friends by weapon layer and friendly
// neighbours.
#include "model/game_state.h"
#include "model/map/building.h"
#include "model/map/hex_geometry.h"
#include "model/map/stacking_layers.h"
#include "model/troops/troop_record.h"

namespace {

// The record of a cell's occupant, when the reference names a troop of the tables.
// The layer of the weapon of a cell's occupant; -1 when the entry names no troop of the tables or
// the troop no weapon that was read.
int OccupantWeaponLayer(const KWTCGameState& game, const KWTCOccupantEntry& entry) {
  const KWTCTroopRecord* troop = game.FindTroopRecord(entry.country, entry.troop);
  if (troop == nullptr || !game.HasWeapon(troop->weapon)) return -1;
  return game.GetWeapon(troop->weapon).GetLayer();
}

}  // namespace

int KWTCGameState::ListGarrisonAt(int column, int row, std::vector<KWTCOccupantEntry>& list) const {
  const KWTCBuilding* building = FindBuildingAt(column, row);
  if (building == nullptr) return 0;
  int appended = 0;
  for (const KWTCGarrisonSlot& slot : building->garrison) {
    if (slot.country == 0) continue;
    const int country = slot.country - 1;
    // A slot past the used slots of its table, or naming a freed record, is left out.
    const KWTCTroopRecord* troop = FindTroopRecord(country, slot.troop);
    if (troop == nullptr || !troop->IsSlotUsed()) continue;
    list.push_back({static_cast<std::int16_t>(country), static_cast<std::int16_t>(slot.troop),
                    static_cast<std::int16_t>(country)});
    ++appended;
  }
  return appended;
}

bool KWTCGameState::HasFriendlyInLayer(int column, int row, int layer, int country) const {
  if (IsStackingLayersOn()) return HasFriendlyOnLayers(column, row, layer, country);
  // One troop per cell: it must be a friend whose weapon belongs to the layer asked about.
  KWTCOccupantEntry entry{};
  if (!GetOccupant(column, row, 0, entry) || !IsAllied(country, entry.country)) return false;
  return OccupantWeaponLayer(*this, entry) == layer;
}

int KWTCGameState::CountFriendlyNeighbours(int column, int row, int country, int layer) const {
  const KWTCMapSize map{mapHeader.width, mapHeader.height};
  int friends = 0;
  KWTCOccupantEntry entry{};
  for (int direction = 0; direction < kHexDirectionCount; ++direction) {
    const KWTCHexPos next = GetNeighbourHex(map, column, row, direction);
    // The layer of the occupancy is folded with stacking off; the weapon's layer is compared with
    // the layer asked about.
    if (!GetOccupant(next.column, next.row, layer, entry) || !IsAllied(country, entry.country)) continue;
    if (OccupantWeaponLayer(*this, entry) == layer) ++friends;
  }
  return friends;
}
