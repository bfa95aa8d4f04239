// The engineering checks of the troop commands: bridge building and its exits, road and rail links and their laying.
#include "model/commands/command_codes.h"
#include "model/commands/command_detail.h"
#include "model/game_data.h"

namespace {

// Answers whether a troop can build bridges, roads or railways, and which cells a link or a bridge
// may join. The troop-level checks filter by engineer flag, stock and blocked cells before they
// look at the map. Roads and railways share HasLink and CanLayAlongPath and differ in the end
// cells they accept and the links that stop them. The between-cell tests are the same ones the
// laying code asks, so permission and execution agree.
constexpr int kAllSides = 0x3f;
// Bridge building needs this much engineering stock; road and rail laying need any.
constexpr int kBridgeStock = 3;

// The engineer quality belongs to the weapon, not to the single troop.
bool IsEngineer(const KWTCGameData& game, const KWTCTroop& troop) {
  return (troop.GetWeaponRecord(&game).flags & kWeaponEngineer) != 0;
}

// The bridge building (road or railway bridge) on the cell; null when there is none.
const KWTCBuilding* FindBridgeBuilding(const KWTCGameData& game, int column, int row, int* index) {
  const KWTCCellOccupancy* occupancy = game.FindOccupancy(column, row);
  const KWTCBuilding* building = game.FindBuildingAt(column, row);
  // The index is written only on success, so callers preset it to -1. It is the occupancy number
  // less one, since 0 there means no building.
  if (building == nullptr || occupancy == nullptr) return nullptr;
  if (building->kind != kTerrainBridge && building->kind != kTerrainIronBridge) return nullptr;
  *index = occupancy->building - 1;
  return building;
}

// The direction from one cell to an adjacent one; -1 when they are not neighbours.
int DirectionBetween(const KWTCGameData& game, int fromColumn, int fromRow, int toColumn, int toRow) {
  for (int direction = 0; direction < kHexDirectionCount; ++direction) {
    const KWTCHexPos cell = GetNeighbourHex(command_detail::MapSizeOf(game), fromColumn, fromRow, direction);
    if (cell.column == toColumn && cell.row == toRow) return direction;
  }
  return -1;
}

// Side bits of a cell's roads or rails; a cell with a building joins on every side.
int LinkSides(const KWTCGameData& game, int column, int row, bool rail) {
  const KWTCMapCell* cell = game.FindCell(column, row);
  if (cell == nullptr) return 0;
  // Applies to roads and rails alike, so two neighbouring building cells count as linked by both
  // and nothing more can be laid between them.
  if (game.FindBuildingAt(column, row) != nullptr) return kAllSides;
  return rail ? cell->railSides : cell->roadSides;
}

// A link needs both halves: the first cell's bit for the direction and the second cell's bit for
// the opposite one. A bit on one side alone is no link.
bool HasLink(const KWTCGameData& game, int aColumn, int aRow, int direction, int bColumn, int bRow, bool rail) {
  if (direction < 0 || direction >= kHexDirectionCount) return false;
  return (LinkSides(game, aColumn, aRow, rail) & (1 << direction)) != 0 &&
         (LinkSides(game, bColumn, bRow, rail) & (1 << OppositeHexDirection(direction))) != 0;
}

// A cell without rivers whose terrain is the given bridge.
bool IsBridgeTerrainCell(const KWTCGameData& game, int column, int row, int terrain) {
  const KWTCMapCell* cell = game.FindCell(column, row);
  return cell != nullptr && !cell->HasRiver() && cell->terrain == terrain;
}

}  // namespace

// The cell is where the troop would stand while building. One neighbouring bridge site with at
// least one usable exit is enough.
bool KWTCGameData::CanBuildBridge(int country, int troop, int column, int row) {
  const KWTCTroop* record = FindTroop(country, troop);
  if (record == nullptr || !IsEngineer(*this, *record)) return false;
  if (record->GetEngineeringStock(this) < kBridgeStock) return false;
  if (command_detail::IsBlockedFor(*this, country, troop, column, row)) return false;
  int sides = kAllSides;
  int bridge = -1;
  // On an existing bridge only the sides it joins are open, so building cannot go on sideways from
  // it. Elsewhere all six sides are tried.
  if (FindBridgeBuilding(*this, column, row, &bridge) != nullptr) sides = GetBridgeSides(bridge);
  std::vector<KWTCHexPos> exits;
  for (int direction = 0; direction < kHexDirectionCount; ++direction) {
    if ((sides & (1 << direction)) == 0) continue;
    const KWTCHexPos river = GetNeighbourHex(command_detail::MapSizeOf(*this), column, row, direction);
    // A negative column marks a neighbour beyond the map's edge.
    if (river.column < 0 || !CanBuildBridgeAt(river.column, river.row)) continue;
    // ListBridgeExitCells appends to the list, so it is emptied before each site.
    exits.clear();
    if (ListBridgeExitCells(country, troop, exits, column, row, river.column, river.row) > 0) return true;
  }
  return false;
}

// Troops on the site have to be able to remain once it is a bridge. A ground-layer troop rules it
// out, and others need a bridge move cost above 0.
bool KWTCGameData::CanBuildBridgeAt(int column, int row) const {
  const KWTCTerrain* terrain = command_detail::EffectiveTerrainAt(*this, column, row);
  if (terrain == nullptr || (terrain->flags & kTerrainFlagBridgeSite) == 0) return false;
  const KWTCTerrain* bridge = FindTerrainRecord(terrains, kTerrainBridge);
  std::vector<KWTCOccupantEntry> troops;
  ListTroopsAt(column, row, troops);
  for (const KWTCOccupantEntry& entry : troops) {
    const KWTCWeapon& weapon = GetTroop(entry.country, entry.troop).GetWeaponRecord(this);
    if (weapon.layer == kLayerGround) return false;
    // The move type is checked against the table size before it is used as an index.
    if (bridge == nullptr || weapon.moveType >= kMoveTypeCount || bridge->moveCosts[weapon.moveType] == 0) {
      return false;
    }
  }
  return true;
}

// Appends the cells a bridge could lead to and returns how many it added. The list is not cleared,
// so cells from an earlier call stay in it.
int KWTCGameData::ListBridgeExitCells(int country, int troop, std::vector<KWTCHexPos>& out, int fromColumn, int fromRow,
                                      int riverColumn, int riverRow) const {
  const KWTCTroop* record = FindTroop(country, troop);
  if (record == nullptr) return 0;
  const int back = DirectionBetween(*this, riverColumn, riverRow, fromColumn, fromRow);
  if (back < 0) return 0;
  const int moveType = record->GetWeaponRecord(this).moveType;
  int count = 0;
  // Skips the side the troop comes from and the two beside it. With back 5 the directions are 7, 8
  // and 9 modulo 6, so 1, 2 and 3.
  for (int turn = 2; turn <= 4; ++turn) {
    const int direction = (back + turn) % kHexDirectionCount;
    const KWTCHexPos cell = GetNeighbourHex(command_detail::MapSizeOf(*this), riverColumn, riverRow, direction);
    // A move cost of 0 or less means that this troop's move type cannot enter the exit cell.
    if (cell.column < 0 || GetMoveCost(cell.column, cell.row, moveType, true) <= 0) continue;
    int bridge = -1;
    // An exit that is itself a bridge must have its side towards the river cell open, hence the
    // opposite direction.
    if (FindBridgeBuilding(*this, cell.column, cell.row, &bridge) != nullptr &&
        (GetBridgeSides(bridge) & (1 << OppositeHexDirection(direction))) == 0) {
      continue;
    }
    out.push_back(cell);
    ++count;
  }
  return count;
}

bool KWTCGameData::IsRoadBearingCell(int column, int row) const {
  const KWTCTerrain* terrain = command_detail::EffectiveTerrainAt(*this, column, row);
  return terrain != nullptr && (terrain->flags & kTerrainFlagRoadBearing) != 0;
}

// Wider than IsRoadBearingCell: a road may end at a road bridge although that cell stores no road
// bits.
bool KWTCGameData::IsRoadEnd(int column, int row) const {
  return IsRoadBearingCell(column, row) || IsBridgeTerrainCell(*this, column, row, kTerrainBridge);
}

// The same rule for railways, with the iron bridge in place of the road bridge.
bool KWTCGameData::IsRailEnd(int column, int row) const {
  return IsRoadBearingCell(column, row) || IsBridgeTerrainCell(*this, column, row, kTerrainIronBridge);
}

bool KWTCGameData::HasRoadLink(int aColumn, int aRow, int direction, int bColumn, int bRow) const {
  return HasLink(*this, aColumn, aRow, direction, bColumn, bRow, false);
}

bool KWTCGameData::HasRailLink(int aColumn, int aRow, int direction, int bColumn, int bRow) const {
  return HasLink(*this, aColumn, aRow, direction, bColumn, bRow, true);
}

bool KWTCGameData::CanLayRoadBetween(int aColumn, int aRow, int bColumn, int bRow) const {
  // At least one cell must be able to bear a road; the other may be a bridge. Two bridges side by
  // side are therefore refused.
  const bool ends = (IsRoadBearingCell(aColumn, aRow) && IsRoadEnd(bColumn, bRow)) ||
                    (IsRoadBearingCell(bColumn, bRow) && IsRoadEnd(aColumn, aRow));
  if (!ends) return false;
  const int direction = DirectionBetween(*this, aColumn, aRow, bColumn, bRow);
  if (direction < 0) return false;
  // An existing railway also blocks the road, so a road never replaces rails.
  return !HasRailLink(aColumn, aRow, direction, bColumn, bRow) && !HasRoadLink(aColumn, aRow, direction, bColumn, bRow);
}

bool KWTCGameData::CanLayRailBetween(int aColumn, int aRow, int bColumn, int bRow) const {
  const bool ends = (IsRoadBearingCell(aColumn, aRow) && IsRailEnd(bColumn, bRow)) ||
                    (IsRoadBearingCell(bColumn, bRow) && IsRailEnd(aColumn, aRow));
  if (!ends) return false;
  const int direction = DirectionBetween(*this, aColumn, aRow, bColumn, bRow);
  // Only an existing railway blocks the step. A road link does not, because LayRailStep turns it
  // into rails.
  return direction >= 0 && !HasRailLink(aColumn, aRow, direction, bColumn, bRow);
}

namespace {

// Walks the acting troop's path to the cell from its own cell: true at the first step the laying
// test accepts. Only the acting troop has a planned path; any other troop lays nothing.
template <typename LayTest>
bool CanLayAlongPath(const KWTCGameData& game, int country, int troop, int column, int row, LayTest&& canLay) {
  const KWTCTroop* record = game.FindTroop(country, troop);
  if (record == nullptr || !IsEngineer(game, *record) || record->GetEngineeringStock(&game) <= 0) return false;
  if (command_detail::IsBlockedFor(game, country, troop, column, row)) return false;
  // GetPathTo has no troop argument, so its path would not fit any other troop.
  if (country != game.actingCountry || troop != game.actingTroop) return false;
  std::vector<KWTCHexPos> path;
  if (!game.GetPathTo(path, column, row)) return false;
  // The walk starts from the troop's own cell, so the step from there to the first path cell is
  // tested as well.
  KWTCHexPos previous{record->column, record->row};
  for (const KWTCHexPos& step : path) {
    if (canLay(previous, step)) return true;
    previous = step;
  }
  return false;
}

}  // namespace

// One step that can still take a road is enough; steps already linked are passed over.
bool KWTCGameData::CanBuildRoad(int country, int troop, int column, int row) {
  return CanLayAlongPath(*this, country, troop, column, row, [this](KWTCHexPos a, KWTCHexPos b) {
    return CanLayRoadBetween(a.column, a.row, b.column, b.row);
  });
}

// Can succeed on a path that already has roads throughout, where CanBuildRoad finds nothing to
// lay.
bool KWTCGameData::CanBuildRail(int country, int troop, int column, int row) {
  return CanLayAlongPath(*this, country, troop, column, row, [this](KWTCHexPos a, KWTCHexPos b) {
    return CanLayRailBetween(a.column, a.row, b.column, b.row);
  });
}
