// Hex searches that choose cells from a movement range: arrival, reachable and homeward cells, route steps and nearest
// free cells.
#include "model/search/search_cells.h"

#include "model/game_data.h"
#include "model/map/building.h"
#include "model/map/map_cell.h"
#include "model/movement/cell_passage.h"
#include "model/movement/move_range.h"
#include "model/rule_switches.h"
#include "model/search/search_markers.h"
#include "model/search/search_rule_tests.h"
#include "model/troops/troop.h"
#include "model/weapons/weapon.h"

namespace {

// Yields -1 for a terrain without a record, so callers can compare categories without a null
// check.
int CategoryOf(const KWTCGameData& game, int terrain) {
  const KWTCTerrain* record = FindTerrainRecord(game.terrains, terrain);
  return record != nullptr ? record->category : -1;
}

bool IsBridgeCategory(int category) { return category == kCategoryBridge || category == kCategoryIronBridge; }

}  // namespace

// ---- Arrival ----

KWTCArrivalCellSearch::KWTCArrivalCellSearch(int country, int troop, KWTCGameData* game)
    : KWTCHexScanner(game), country(country), troop(troop) {
  // Move type, layer and service class are copied once here, so a later change of the troop's
  // weapon does not reach a search that already exists.
  const KWTCWeapon& weapon = game_.GetWeapon(game_.GetTroop(country, troop).weapon);
  moveType = weapon.moveType;
  layer = weapon.GetLayer();
  serviceClass = weapon.GetServiceClass();
}

void KWTCArrivalCellSearch::Visit(int column, int row) {
  // Keeps the list at one entry even if another cell is visited after stop has been set.
  if (!results_.empty()) return;
  const KWTCMapCell& cell = *game_.FindCell(column, row);
  const KWTCMapCell* planned = game_.FindCell(centreColumn, centreRow);
  // A centre without a cell counts as territory 0, which adds nothing to the territories accepted
  // below.
  const int plannedTerritory = planned != nullptr ? planned->territory : 0;
  const KWTCBuilding* building = game_.FindBuildingAt(column, row);
  bool standing = game_.GetMoveCost(column, row, moveType, true) > 0;
  // Troops of layers 4 and 5 may not stand on bridge terrain, whatever the move cost says. The
  // test uses the effective terrain of the cell, not a building.
  if (standing && (layer == 4 || layer == 5)) {
    standing = !IsBridgeCategory(CategoryOf(game_, cell.GetEffectiveTerrain()));
  }
  // A ground troop may stand on a bridge building only while it is intact and ownerless or allied.
  // Owners are stored as country index + 1, so owner 3 is country 2 and 0 is nobody.
  if (standing && layer == kLayerGround && building != nullptr &&
      (building->kind == kTerrainBridge || building->kind == kTerrainIronBridge)) {
    standing = building->IsIntact() && (building->owner == 0 || game_.IsAllied(country, building->owner - 1));
  }
  if (standing) {
    // Territory uses the same offset by one. For country 2 with a planned cell in territory 5,
    // cells of territory 0, 5 and 3 pass and all others fail. The troop's layer must be empty as
    // well.
    standing = (cell.territory == 0 || cell.territory == plannedTerritory || cell.territory == country + 1) &&
               !game_.IsLayerOccupied(column, row, layer);
  }
  // Standing in the open wins over a building on the same cell. Extra 0 tells the caller that no
  // building is involved.
  if (standing) {
    AddResult(column, row, 0, 0);
    stop = 1;
    return;
  }
  if (buildingAllowed && building != nullptr && building->IsOwnedBy(country) &&
      building->CanServe(country, serviceClass, &game_)) {
    // The occupancy's building entry goes into extra, which is how the caller tells entering a
    // building from standing on the cell.
    AddResult(column, row, 0, game_.FindOccupancy(column, row)->building);
    stop = 1;
  }
}

// ---- Reachable, homeward and spread ----

KWTCReachableCellSearch::KWTCReachableCellSearch(const KWTCMoveRange& range, int limit, KWTCGameData* game)
    : KWTCHexScanner(game), range(range), limit(limit) {}

void KWTCReachableCellSearch::Visit(int column, int row) {
  // Relies on the scan going outward ring by ring. If ring 2 gives the first hit, the rest of ring
  // 2 is still collected and the first cell of ring 3 ends the scan. acceptedRing is not reset
  // here, so each scan needs its own object.
  if (acceptedRing >= 0 && ringCounter > acceptedRing) {
    stop = 1;
    return;
  }
  const int cost = range.GetCost(column, row);
  // A negative cost means the range does not reach the cell; a cost equal to the limit still
  // passes.
  if (cost < 0 || cost > limit || game_.IsLayerOccupied(column, row, range.layer)) return;
  if (acceptedRing < 0) acceptedRing = ringCounter;
  AddResult(column, row, cost, 0);
}

int KWTCReachableCellSearch::Finish() {
  SortByValueAsc();
  return GetResultCount();
}

KWTCHomewardCellSearch::KWTCHomewardCellSearch(const KWTCMoveRange& range, int country, int troop, KWTCGameData* game)
    : KWTCHexScanner(game), range(range), country(country), troop(troop) {
  const KWTCTroop& record = game_.GetTroop(country, troop);
  const KWTCWeapon& weapon = game_.GetWeapon(record.weapon);
  movePoints = record.GetMovePoints(&game_);
  layer = weapon.GetLayer();
  // Move types above 15 look up supply distances as type 7: type 16 becomes 7, while 15 stays 15.
  routeMoveType = weapon.moveType > 15 ? 7 : weapon.moveType;
}

void KWTCHomewardCellSearch::Visit(int column, int row) {
  const int cost = range.GetCost(column, row);
  // The limit is the troop's own movement points, so a range spread further than that does not
  // widen the choice.
  if (cost < 0 || cost > movePoints || game_.IsLayerOccupied(column, row, layer)) return;
  // The reaction probe asks the second sight map, which detects nothing, so it never rejects a cell.
  if (spread) {
    // The probe scans around the candidate cell, not around the troop. It comes after the cheap
    // tests, so this area scan runs only for cells that could be accepted.
    const KWTCWeapon& weapon = game_.GetWeapon(game_.GetTroop(country, troop).weapon);
    KWTCSameTypeTroopProbe probe(country, weapon.weaponType, layer, &game_);
    probe.Scan(column, row, weapon.GetMaxSearchRange());
    if (probe.found != 0) return;
  }
  // The value is the supply distance, not the movement cost. A cell with cost 9 and distance 3
  // therefore sorts before one with cost 2 and distance 5.
  AddResult(column, row, game_.GetSupplyDistance(country, routeMoveType, column, row), 0);
}

int KWTCHomewardCellSearch::Finish() {
  SortByValueAsc();
  return GetResultCount();
}

// ---- One best cell ----

KWTCNearestReachableCellSearch::KWTCNearestReachableCellSearch(const KWTCMoveRange& range, bool farthest,
                                                               KWTCGameData* game)
    : KWTCHexScanner(game), range(range), farthest(farthest) {}

void KWTCNearestReachableCellSearch::Visit(int column, int row) {
  const int cost = range.GetCost(column, row);
  if (cost < 0) return;
  // The comparison is strict, so the first cell visited wins a tie: in nearest mode, costs 4, 2, 2
  // keep the second cell. bestCost -1 means nothing has been found yet. The answer is left in the
  // best fields, not in the result list.
  if (bestCost >= 0 && (farthest ? cost <= bestCost : cost >= bestCost)) return;
  bestColumn = column;
  bestRow = row;
  bestCost = cost;
}

KWTCRouteStepCellSearch::KWTCRouteStepCellSearch(const KWTCMoveRange& destination, const KWTCMoveRange& troopRange,
                                                 KWTCGameData* game)
    : KWTCHexScanner(game), destination(destination), troopRange(troopRange) {}

void KWTCRouteStepCellSearch::Visit(int column, int row) {
  // Costs toward the destination fall ring by ring while the troop gets nearer; a ring that
  // brought no improvement means the rings beyond it are farther from the route.
  if (ringCounter > improvementRing + 1) {
    stop = 1;
    return;
  }
  if (!troopRange.CanStopAt(column, row)) return;
  const int cost = destination.GetCost(column, row);
  if (cost < 0) return;
  const int troopCost = troopRange.GetCost(column, row);
  // Destination cost decides first. With pairs of destination cost and troop cost, (6, 2) replaces
  // (6, 3), and (5, 9) replaces both.
  if (bestCost >= 0 && (cost > bestCost || (cost == bestCost && troopCost >= bestTroopCost))) return;
  bestColumn = column;
  bestRow = row;
  bestCost = cost;
  bestTroopCost = troopCost;
  // A better troop cost at an equal destination cost also counts as an improvement and keeps the
  // walk going for another ring.
  improvementRing = ringCounter;
}

KWTCUncoveredCellSearch::KWTCUncoveredCellSearch(int country, const KWTCMoveRange& range, KWTCGameData* game)
    : KWTCHexScanner(game), country(country), range(range) {}

void KWTCUncoveredCellSearch::Visit(int column, int row) {
  // A hit in a nearer ring cannot be beaten by a farther one, however cheap, so the scan ends as
  // soon as the next ring begins.
  if (bestRing >= 0 && bestRing < ringCounter) {
    stop = 1;
    return;
  }
  const int cost = range.GetCost(column, row);
  if (cost < 0) return;
  if (seaOnly && !game_.IsSeaCell(column, row)) return;
  if (landOnly && !game_.IsLandRegionCell(column, row)) return;
  // Dropping cells that could not win before the cover probe saves an area scan for each of them.
  if (bestRing == ringCounter && cost >= bestCost) return;
  if (weaponType != kNoWeaponType) {
    // Searches around the candidate for a troop of the country with this weapon type; one inside
    // coverRadius means the cell is already covered. Troops of allies do not count here.
    KWTCOwnTypeTroopSearch probe(country, weaponType, &game_);
    probe.Scan(column, row, coverRadius);
    if (probe.found != 0) return;
  }
  bestColumn = column;
  bestRow = row;
  bestCost = cost;
  bestRing = ringCounter;
}

KWTCApproachCellSearch::KWTCApproachCellSearch(const KWTCMoveRange& range, const KWTCMoveZone& zone, KWTCGameData* game)
    : KWTCHexScanner(game), range(range), zone(zone) {}

void KWTCApproachCellSearch::Visit(int column, int row) {
  if (bestRing >= 0 && bestRing < ringCounter) {
    stop = 1;
    return;
  }
  if (!range.CanStopAt(column, row)) return;
  // Cells in a zone of control are refused unless the caller sets permitZone.
  if (!permitZone && range.IsInZoneOfControl(column, row)) return;
  if (!zone.InZone(column, row)) return;
  // With secondMap the cell must also be reached in the second map and lie outside reaction zones.
  // That map only filters here: the limit and the comparison below still use the first cost.
  if (secondMap && (range.IsReactionZone(column, row) || range.GetSecondCost(column, row) < 0)) return;
  const int cost = range.GetCost(column, row);
  if (cost < 0 || cost > costLimit) return;
  if (bestRing == ringCounter && cost >= bestCost) return;
  bestColumn = column;
  bestRow = row;
  bestCost = cost;
  bestRing = ringCounter;
}

KWTCNearestFreeCellSearch::KWTCNearestFreeCellSearch(const KWTCMoveRange& range, KWTCGameData* game)
    : KWTCHexScanner(game), range(range) {}

void KWTCNearestFreeCellSearch::Visit(int column, int row) {
  if (!range.CanStopAt(column, row)) return;
  if (!permitZone && range.IsInZoneOfControl(column, row)) return;
  int cost;
  // Here the second map's cost replaces the first one, both for the limit and for the choice.
  // There is no early stop by ring, because a farther cell may be cheaper.
  if (secondMap) {
    if (range.IsReactionZone(column, row)) return;
    cost = range.GetSecondCost(column, row);
  } else {
    cost = range.GetCost(column, row);
  }
  if (cost < 0 || cost > costLimit) return;
  if (bestCost >= 0 && cost >= bestCost) return;
  bestColumn = column;
  bestRow = row;
  bestCost = cost;
}

KWTCClosestToCentreCellSearch::KWTCClosestToCentreCellSearch(int country, int troop, const KWTCMoveRange& range,
                                                             KWTCGameData* game)
    : KWTCHexScanner(game), country(country), troop(troop), range(range) {
  layer = game_.GetWeapon(game_.GetTroop(country, troop).weapon).GetLayer();
}

void KWTCClosestToCentreCellSearch::Visit(int column, int row) {
  // The troop's own country and index are passed along, so the cell it stands on does not count as
  // taken by itself.
  if (!range.CanStopAt(column, row) || game_.IsLayerOccupiedByOther(column, row, layer, country, troop)) return;
  const int distance = GetHexDistance(centreColumn, centreRow, column, row);
  const int cost = range.GetCost(column, row);
  // Distance outranks cost: a cell at distance 2 with cost 9 beats one at distance 3 with cost 1.
  // Cost only settles equal distances.
  if (bestDistance >= 0 && (distance > bestDistance || (distance == bestDistance && cost >= bestCost))) return;
  bestColumn = column;
  bestRow = row;
  bestCost = cost;
  bestDistance = distance;
}

KWTCSupplyPointSearch::KWTCSupplyPointSearch(int country, int troop, const KWTCMoveRange& range, int costLimit,
                                             int serviceClass, KWTCGameData* game)
    : KWTCHexScanner(game),
      country(country),
      troop(troop),
      range(range),
      costLimit(costLimit),
      serviceClass(serviceClass) {
  layer = game_.GetWeapon(game_.GetTroop(country, troop).weapon).GetLayer();
}

void KWTCSupplyPointSearch::Visit(int column, int row) {
  if (!range.CanStopAt(column, row)) return;
  const int cost = range.GetCost(column, row);
  if (cost < 0 || cost > costLimit) return;
  // Used twice: a troop can only be supplied on a cell where its layer is free, and buildings need
  // the same when the basing rule is off.
  const bool layerFree = !game_.IsLayerOccupiedByOther(column, row, layer, country, troop);
  // Who can supply whom is a command check; without it no troop supplies.
  const auto supplier = GetSearchRuleTests().hasSupplierOnCell;
  if (troopsToo && layerFree && supplier != nullptr) {
    // Direction -1 stands for the cell itself, tried before its neighbours.
    for (int direction = -1; direction < kHexDirectionCount; ++direction) {
      const KWTCHexPos cell =
          direction < 0 ? KWTCHexPos{column, row}
                        : GetNeighbourHex({game_.mapHeader.width, game_.mapHeader.height}, column, row, direction);
      // A negative column means there is no neighbour in that direction, so it must be skipped
      // before the supplier test sees it.
      if (cell.column < 0 || !supplier(game_, country, troop, cell.column, cell.row, column, row)) continue;
      // Stores the cell where the troop would stop, not the supplier's cell.
      bestColumn = column;
      bestRow = row;
      kind = 0;
      stop = 1;
      return;
    }
  }
  const KWTCBuilding* building = game_.FindBuildingAt(column, row);
  if (building == nullptr) return;
  if (!building->CanAdmit(country, serviceClass, &game_) &&
      !(storeToo && building->CanStore(country, serviceClass, &game_))) {
    return;
  }
  // With the basing rule on, the building must be able to serve the troop and the layer on the
  // cell does not matter. With it off, only a free layer counts.
  if (IsRuleSwitchOn(kRuleBasing) ? !building->CanServe(country, serviceClass, &game_) : !layerFree) return;
  bestColumn = column;
  bestRow = row;
  kind = 1;
  // The first cell that qualifies ends the search, so scan order decides between several supply
  // points, not cost.
  stop = 1;
}
