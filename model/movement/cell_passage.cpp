// Questions about one cell that movement and commands ask: labels and trenches on it, bridge sides, closed and peace
// borders, air and seaplane bases, drop zones, and whether an aircraft must stay airborne or a troop may stay.
#include "model/movement/cell_passage.h"

#include "model/game_state.h"
#include "model/map/building.h"
#include "model/map/hex_geometry.h"
#include "model/map/map_cell.h"
#include "model/map/terrain.h"
#include "model/rule_switches.h"
#include "model/troops/troop_record.h"
#include "model/weapons/weapon.h"

namespace {

// Answers from the map cell, its occupancy, trenches and buildings, changing none of them. For
// bridges, GetBridgeSides gives the sides the shape joins, GetOpenBridgeSides adds the owner, and
// CanCrossBridge asks both cells of a step. CanCrossSide looks at closed borders alone, so a
// caller that cares about both has to ask both. The base and drop zone questions share
// CellHasBaseFlag, and CannotStayAt builds on them.
bool IsBridgeKind(int kind) { return kind == kTerrainBridge || kind == kTerrainIronBridge; }

// False as well when the terrain id has no record.
bool HasTerrainFlag(const KWTCGameState& game, int terrain, std::uint8_t flag) {
  const KWTCTerrain* record = FindTerrainRecord(game.terrains, terrain);
  return record != nullptr && (record->flags & flag) != 0;
}

// The cell's side in the direction is closed: a border side of kind 3.
bool IsSideClosed(const KWTCGameState& game, int column, int row, int direction) {
  const KWTCMapCell* cell = game.FindCell(column, row);
  const KWTCCellOccupancy* occupancy = game.FindOccupancy(column, row);
  if (cell == nullptr || occupancy == nullptr) return false;
  // The edge kind alone does not close a side; its border bit must be set too, for direction 2 the
  // bit 0x04.
  return cell->GetEdgeKind(direction) == kSideKindClosedBorder && (occupancy->borderBits & (1u << direction)) != 0;
}

}  // namespace

int KWTCGameState::GetMapLabelAt(int column, int row) const {
  const KWTCCellOccupancy* cell = FindOccupancy(column, row);
  // Off the map the answer is 0, the same as for a cell whose label is 0.
  return cell != nullptr ? cell->mapLabel : 0;
}

// Index into trenches, or -1. The list is searched from the front, so the first of two trenches on
// one cell is the one found.
int KWTCGameState::FindTrenchAt(int column, int row) const {
  if (!IsOnMap(column, row)) return -1;
  for (std::size_t index = 0; index < trenches.size(); ++index) {
    if (trenches[index].column == column && trenches[index].row == row) return static_cast<int>(index);
  }
  return -1;
}

int KWTCGameState::GetBridgeSides(int building) const {
  if (building < 0 || building >= GetBuildingCount()) return kNoSideOpen;
  const KWTCBuilding& bridge = GetBuilding(building);
  int shape = -1;
  // A stored shape is one higher than its table index: 3 means entry 2. With 0 stored, the shape
  // is the distance of the cell's tile from the first bridge tile, so a tile 4 above it is entry
  // 4. An iron bridge is measured from that same tile.
  if (bridge.bridgeShape != 0) {
    shape = bridge.bridgeShape - 1;
  } else {
    const KWTCMapCell* cell = FindCell(bridge.column, bridge.row);
    const KWTCTerrain* bridgeTerrain = FindTerrainRecord(terrains, kTerrainBridge);
    if (cell != nullptr && bridgeTerrain != nullptr) shape = cell->tile - bridgeTerrain->tile;
  }
  // A shape byte or tile that names no entry of the table opens no side.
  if (shape < 0 || shape >= kBridgeShapeCount) return kNoSideOpen;
  return kBridgeSideMasks[static_cast<std::size_t>(shape)];
}

// A cell without a bridge opens all sides, so CanCrossBridge can ask it of any cell. A bridge
// owned by a country that is not allied opens none, while one without an owner (0) goes by its
// shape.
int KWTCGameState::GetOpenBridgeSides(int column, int row, int country) const {
  const KWTCBuilding* bridge = FindBuildingAt(column, row);
  if (bridge == nullptr || !IsBridgeKind(bridge->kind)) return kAllSidesOpen;
  if (bridge->owner != 0 && !IsAllied(country, bridge->owner - 1)) return kNoSideOpen;
  // The subtraction gives the building's index, which holds only because the pointer points into
  // buildings.
  return GetBridgeSides(static_cast<int>(bridge - buildings.data()));
}

bool KWTCGameState::CanCrossBridge(int column, int row, int direction, int country) const {
  // Only the six sides can be crossed.
  if (direction < 0 || direction >= kHexDirectionCount) return false;
  const KWTCHexPos next = GetNeighbourHex({mapHeader.width, mapHeader.height}, column, row, direction);
  if (!IsOnMap(column, row) || !IsOnMap(next.column, next.row)) return false;
  const int opposite = OppositeHexDirection(direction);
  // Both ends must agree: a bridge whose mask lacks the shared side stops the step whether it is
  // being left or entered.
  return (GetOpenBridgeSides(column, row, country) & (1 << direction)) != 0 &&
         (GetOpenBridgeSides(next.column, next.row, country) & (1 << opposite)) != 0;
}

bool KWTCGameState::CanCrossSide(int column, int row, int direction) const {
  // Asked before the range test, so staying put is allowed even for a cell off the map.
  if (direction == kStayDirection) return true;
  if (direction < 0 || direction >= kHexDirectionCount || !IsOnMap(column, row)) return false;
  if (IsSideClosed(*this, column, row, direction)) return false;
  const KWTCHexPos next = GetNeighbourHex({mapHeader.width, mapHeader.height}, column, row, direction);
  // No border beyond the map edge closes the side, so the answer is true here. Callers must check
  // for themselves that the neighbour exists; CanCrossBridge answers false in that case.
  if (!IsOnMap(next.column, next.row)) return true;
  // A border closed on either of the two cells is enough to stop the step.
  return !IsSideClosed(*this, next.column, next.row, OppositeHexDirection(direction));
}

bool KWTCGameState::IsStoppedByPeaceBorder(int column, int row, int fromColumn, int fromRow, int country) const {
  const KWTCMapCell* target = FindCell(column, row);
  const KWTCMapCell* from = FindCell(fromColumn, fromRow);
  if (target == nullptr || from == nullptr) return false;
  // The side of the target cell that faces the from-cell.
  const KWTCMapSize map{mapHeader.width, mapHeader.height};
  int side = -1;
  for (int direction = 0; direction < kHexDirectionCount && side < 0; ++direction) {
    if (GetNeighbourHex(map, column, row, direction) == KWTCHexPos{fromColumn, fromRow}) side = direction;
  }
  // Cells that are not neighbours share no side, so nothing is stopped.
  if (side < 0) return false;
  const int territory = target->territory;
  // Territory is the country plus one: 4 belongs to country 3, and values outside 1 to
  // kCountryCount belong to none. Moving within one territory is never stopped.
  if (territory < 1 || territory > kCountryCount || territory == from->territory) return false;
  // Only the target cell's own edge is looked at, so the answer can differ when the two cells are
  // swapped.
  return HasPeacePact(country, territory - 1) && target->GetEdgeKind(side) == kSideKindPeaceBorder;
}

namespace {

// One rule for the three base flags: the cell's effective terrain, else a trench's terrain, else a
// road's.
bool CellHasBaseFlag(const KWTCGameState& game, int column, int row, std::uint8_t flag) {
  const KWTCMapCell* cell = game.FindCell(column, row);
  if (cell == nullptr) return false;
  if (HasTerrainFlag(game, cell->GetEffectiveTerrain(), flag)) return true;
  // A trench settles the question: when its terrain lacks the flag, a road on the same cell is not
  // asked.
  if (game.FindTrenchAt(column, row) >= 0) return HasTerrainFlag(game, kTerrainTrench, flag);
  return cell->HasRoad() && HasTerrainFlag(game, kTerrainRoad, flag);
}

}  // namespace

bool KWTCGameState::IsAirBaseCell(int column, int row) const {
  return CellHasBaseFlag(*this, column, row, kTerrainFlagAirBase);
}

bool KWTCGameState::IsSeaplaneBaseCell(int column, int row) const {
  return CellHasBaseFlag(*this, column, row, kTerrainFlagSeaplaneBase);
}

bool KWTCGameState::IsDropZoneCell(int column, int row) const {
  return CellHasBaseFlag(*this, column, row, kTerrainFlagDropZone);
}

// True when the troop has to stay in the air. Weapons outside ground move group 0 get false, as
// does a troop without a record.
bool KWTCGameState::CannotLandAt(int country, int troop, int column, int row) const {
  const KWTCTroopRecord* record = FindTroopRecord(country, troop);
  if (record == nullptr) return false;
  const KWTCWeapon& weapon = GetWeapon(record->weapon);
  if (weapon.GetGroundMoveGroup() != 0) return false;
  // With this rule on, no building is asked and the answer is true everywhere.
  if (IsFeatureOn(kRuleBasing)) return true;
  const KWTCBuilding* building = FindBuildingAt(column, row);
  if (building == nullptr) return true;
  return !building->CanAdmit(country, weapon.GetServiceClass(), this);
}

// Base terrain is checked before buildings, so an aircraft or seaplane on a cell without its flag
// cannot stay even in a building of its own country.
bool KWTCGameState::CannotStayAt(int country, int troop, int column, int row) const {
  const KWTCTroopRecord* record = FindTroopRecord(country, troop);
  if (record == nullptr) return false;
  const int serviceClass = GetWeapon(record->weapon).GetServiceClass();
  if (serviceClass == kServiceAircraft && !IsAirBaseCell(column, row)) return true;
  if (serviceClass == kServiceSeaplane && !IsSeaplaneBaseCell(column, row)) return true;
  const KWTCBuilding* building = FindBuildingAt(column, row);
  // Open ground and own buildings never stop a troop.
  if (building == nullptr || building->IsOwnedBy(country)) return false;
  // An allied building lets the troop stay only when the map header's setting is exactly 1. A
  // building without an owner gets no such exception.
  if (building->owner != 0 && mapHeader.alliedServesAndLands == 1 && IsAllied(country, building->owner - 1)) {
    return false;
  }
  return true;
}
