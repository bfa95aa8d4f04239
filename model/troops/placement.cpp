// Where a country may place a new troop: the layers a building offers, the free ground next to the capital, the troop
// room left and the deployment of the campaign's stored troops.
#include "model/troops/placement.h"

#include <bitset>

#include "model/campaign/campaign_data.h"
#include "model/game_state.h"
#include "model/map/building.h"
#include "model/map/hex_geometry.h"
#include "model/map/map_cell.h"
#include "model/map/terrain.h"
#include "model/movement/cell_passage.h"
#include "model/turns/game_progress.h"

namespace {

// The layer has neither a standing nor a production occupant.
bool IsLayerFree(const KWTCGameState& game, int column, int row, int layer) {
  return !game.IsLayerOccupied(column, row, layer) && !game.IsProductionLayerOccupied(column, row, layer);
}

// The country's capital position, when it lies on the map.
bool FindCapital(const KWTCGameState& game, int country, KWTCHexPos& capital) {
  // The range test protects the index into the capitals table.
  if (country < 0 || country >= kCountryCount) return false;
  const KWTCCapitalPosition& position = game.progress->capitals[country];
  // The position is written even when the answer is false, so callers use it only after true.
  capital = {position.column, position.row};
  return game.IsOnMap(capital.column, capital.row);
}

}  // namespace

// Narrows the answer step by step: terrain and distance from the capital, then the building's
// state and owner, then the layers its terrain offers, and last the building's own mask. Any
// failed condition gives 0, no layer at all.
std::uint16_t KWTCGameState::GetPlacementLayers(int column, int row, int country) const {
  const KWTCMapCell* cell = FindCell(column, row);
  if (cell == nullptr) return 0;
  // A country without a capital has no cell near it and no capital cell of its own.
  KWTCHexPos capital{-1, -1};
  const bool hasCapital = FindCapital(*this, country, capital);
  const int distance = hasCapital ? GetHexDistance(capital.column, capital.row, column, row) : -1;
  // The terrain byte, not the effective terrain: river sides do not matter here.
  const KWTCTerrain* terrain = FindTerrainRecord(terrains, cell->terrain);
  if (terrain == nullptr) return 0;
  // Capital terrain takes new troops only on the country's own capital hex, even when placing
  // anywhere is on. The distance -1 of a country without a capital fails here too.
  if (terrain->category == kCategoryCapital && distance != 0) return 0;
  // Distance 8 is still accepted, 9 is not. A missing capital needs its own test, because -1 would
  // pass as near.
  if (!IsFeatureOn(kRulePlaceAnywhere) && (!hasCapital || distance > kPlacementCapitalReach)) return 0;

  const std::uint16_t placementMask = terrain->fifthMask;
  const KWTCBuilding* building = FindBuildingAt(column, row);
  if (placementMask == 0 || building == nullptr || !building->IsIntact()) return 0;
  // An ally's building counts only under its rule. Owner 0 is ruled out before owner - 1 is used
  // as a country.
  if (!building->IsOwnedBy(country) &&
      !(IsFeatureOn(kRulePlaceAtAllies) && building->owner != 0 && IsAllied(country, building->owner - 1))) {
    return 0;
  }

  std::uint16_t layers = 0;
  // Aircraft and seaplanes share the three air layers, so either bit opens all of them.
  const bool air = (placementMask & (kPlaceAircraft | kPlaceSeaplanes)) != 0;
  const bool ground = (placementMask & kPlaceGround) != 0;
  const bool ships = (placementMask & kPlaceShips) != 0;
  if (IsFeatureOn(kRuleBasing)) {
    // Troops in buildings are stored there, so the layers need not be free.
    if (air) layers |= kPlacementAirLayers;
    if (ground) layers |= kPlacementGroundLayer;
    if (ships) layers |= kPlacementSeaLayers;
  } else {
    for (int layer = 0; layer < kCellLayerCount; ++layer) {
      const bool offered = layer <= 2 ? air : layer == kLayerGround ? ground : ships;
      // Without basing a troop needs its layer to itself. A terrain mask of 0x09 offers air and
      // ground, 0x0F; with layer 1 taken, 0x0D remains.
      if (offered && IsLayerFree(*this, column, row, layer)) layers |= static_cast<std::uint16_t>(1u << layer);
    }
  }
  // A building mask of 0 means no restriction; otherwise it can only remove layers, so 0x0F with a
  // mask of 0x08 leaves the ground layer.
  if (building->layerMask != 0) layers &= building->layerMask;
  return layers;
}

bool KWTCGameState::IsNextToCapital(int country, int column, int row) const {
  KWTCHexPos capital{-1, -1};
  if (!IsCampaign() || !FindCapital(*this, country, capital) || !IsOnMap(column, row)) return false;
  // The capital hex itself, at distance 0, does not count as next to it.
  return GetHexDistance(capital.column, capital.row, column, row) == 1;
}

std::uint16_t KWTCGameState::GetPlacementEdgeLayers(int column, int row) const {
  if (!IsOnMap(column, row) || !IsLayerFree(*this, column, row, kLayerGround)) return 0;
  const KWTCBuilding* building = FindBuildingAt(column, row);
  // Only a destroyed bridge closes the hex; the ruins of other buildings do not matter here.
  const bool destroyedBridge = building != nullptr && !building->IsIntact() &&
                               (building->kind == kTerrainBridge || building->kind == kTerrainIronBridge);
  return destroyedBridge ? 0 : kPlacementGroundLayer;
}

// Turns negative when a country has more troops than its limit, so compare it with the number
// needed.
int KWTCGameState::GetFreeTroopRoom(int country) const { return GetTroopLimit(country) - CountTroops(country); }

bool KWTCGameState::HasTroopRoom(int country, bool ignorePool) const {
  const int troops = CountTroops(country);
  if (troops >= GetTroopLimit(country)) return false;
  // The second limit concerns only the campaign side: its troops on the map and those held in the
  // pool are counted together. CanDeployAt passes ignorePool as true and skips it.
  if (ignorePool || !IsCampaign() || country != GetCampaignSide()) return true;
  return troops + campaign->CountHeldTroops() < kStoredTroopMapLimit;
}

namespace {

using VisitedSlots = std::bitset<kStoredTroopSlotCount>;

// Stored troops nested in the cargo of a stored troop, to any depth; each is counted once, so
// cargo words that form a cycle end the count.
int CountNestedStoredTroops(const KWTCCampaignData& pool, const KWTCStoredTroop& troop, VisitedSlots& visited) {
  int count = 0;
  for (int cargoSlot = 0; cargoSlot < kCargoSlotCount; ++cargoSlot) {
    // Cargo words hold slot + 1, so an empty word becomes -1. The null test must stay ahead of
    // visited.test, which throws for a position out of range.
    const int carriedSlot = troop.cargo[cargoSlot] - 1;
    const KWTCStoredTroop* carried = pool.FindStoredTroop(carriedSlot);
    if (carried == nullptr || !carried->IsUsed() || visited.test(static_cast<std::size_t>(carriedSlot))) continue;
    // Marked before descending, so a troop that leads back to itself is not entered again. If slot
    // 5 carries 8 and 8 carries 5, the count for 5 is 1.
    visited.set(static_cast<std::size_t>(carriedSlot));
    count += 1 + CountNestedStoredTroops(pool, *carried, visited);
  }
  return count;
}

}  // namespace

// Needs a loaded campaign, as the pool is used without a test; CanDeployAt makes sure of that. A
// troop can enter by either of two ways, the building or the open ground beside the capital, and
// each has its own layer mask.
bool KWTCGameState::CanDeployStoredTroop(int slot, int column, int row, std::uint16_t buildingLayers,
                                         std::uint16_t edgeLayers) const {
  const KWTCStoredTroop* stored = campaign->FindStoredTroop(slot);
  // A troop aboard another is not deployed by itself; it is counted with its carrier below.
  if (stored == nullptr || !stored->IsUsed() || (stored->flags & (kTroopAboard | kTroopInProduction)) != 0) {
    return false;
  }
  const int side = GetCampaignSide();
  VisitedSlots visited;
  visited.set(static_cast<std::size_t>(slot));
  // The whole load must fit: a carrier with two troops, one of them carrying a third, needs room
  // for 4.
  if (GetFreeTroopRoom(side) < 1 + CountNestedStoredTroops(*campaign, *stored, visited)) return false;

  const KWTCWeapon& weapon = GetWeapon(stored->weapon);
  const int layer = weapon.GetLayer();
  // A layer outside the cell's range gets no bit, so it matches neither mask and the shift stays
  // in range.
  const unsigned layerBit = layer < kCellLayerCount ? 1u << layer : 0u;
  bool result = false;
  const KWTCBuilding* building = FindBuildingAt(column, row);
  if ((buildingLayers & layerBit) != 0 && building != nullptr) {
    result = building->CanServe(side, weapon.GetServiceClass(), this);
  }
  // Without the edge way the building's answer stands; with it, a refusal by the building can
  // still become true.
  if ((edgeLayers & layerBit) == 0) return result;
  const KWTCMapCell* cell = FindCell(column, row);
  const KWTCTerrain* terrain = cell != nullptr ? FindTerrainRecord(terrains, cell->GetEffectiveTerrain()) : nullptr;
  // A move cost of 0 means the weapon cannot enter this terrain. The move type is checked before
  // it indexes the cost table.
  if (terrain != nullptr && weapon.moveType < kMoveTypeCount && terrain->moveCosts[weapon.moveType] != 0) return true;
  return result;
}

bool KWTCGameState::CanDeployAt(int column, int row, int country) const {
  if (!IsCampaign() || country != GetCampaignSide() || !HasTroopRoom(country, true)) return false;
  // Both masks depend only on the cell and country, so they are worked out once for all slots.
  // Away from the capital's neighbours the edge mask is 0, which leaves only the building way.
  const std::uint16_t buildingLayers = GetPlacementLayers(column, row, country);
  const std::uint16_t edgeLayers = IsNextToCapital(country, column, row) ? GetPlacementEdgeLayers(column, row) : 0;
  for (int slot = 0; slot < kStoredTroopSlotCount; ++slot) {
    if (CanDeployStoredTroop(slot, column, row, buildingLayers, edgeLayers)) return true;
  }
  return false;
}
