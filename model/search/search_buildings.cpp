// Troop-centred hex searches: buildings to take, serve or garrison, retreat and withdrawal cells, merge partners and
// the threat map.
#include "model/search/search_buildings.h"

#include <algorithm>

#include "model/game_data.h"
#include "model/map/building.h"
#include "model/map/map_cell.h"
#include "model/map/map_text.h"
#include "model/movement/cell_passage.h"
#include "model/movement/move_range.h"
#include "model/rule_switches.h"
#include "model/search/search_markers.h"
#include "model/search/search_rule_tests.h"
#include "model/sight/sight_map.h"
#include "model/troops/troop.h"
#include "model/weapons/arms.h"
#include "model/weapons/weapon.h"

namespace {

// Occupancy stores a building as its index plus one, with 0 for none, so a cell without a building
// and a cell without an occupancy record both give -1. Callers add the one back when they fill a
// result's extra, where 0 therefore means no building.
int BuildingIndexAt(const KWTCGameData& game, int column, int row) {
  const KWTCCellOccupancy* occupancy = game.FindOccupancy(column, row);
  return occupancy != nullptr ? occupancy->building - 1 : -1;
}

}  // namespace

// ---- Buildings to take ----

KWTCBuildingTargetSearch::KWTCBuildingTargetSearch(int country, int troop, KWTCMoveRange* range, KWTCGameData* game)
    : KWTCTroopHexScanner(country, troop, range, game) {
  // Whether the troop can drop from the air is a command check; without it the troop walks.
  const auto airDrop = GetSearchRuleTests().canAirDrop;
  // Visit multiplies this by 5 to limit the victory bonus: a troop with 8 move points gets it up
  // to cost 40, one that can drop from the air only up to cost 5.
  reachFactor = airDrop != nullptr && airDrop(game_, country, troop) ? 1 : troopRecord->GetMovePoints(&game_);
}

// Scores reachable buildings that are ownerless or hostile. Path cost does not lower the score; it
// only decides whether the victory bonus applies.
void KWTCBuildingTargetSearch::Visit(int column, int row) {
  const int cost = Range().GetCost(column, row);
  if (cost < 0) return;
  const KWTCBuilding* building = game_.FindBuildingAt(column, row);
  if (building == nullptr) return;
  // Owner is a country index plus one. Zero has to be tested first, or the hostility check would
  // be asked about country -1.
  if (building->owner != 0 && !game_.IsHostile(country, building->owner - 1)) return;
  const KWTCTerrain* kind = FindTerrainRecord(game_.terrains, building->kind);
  if (kind == nullptr) return;
  // An income of 300, a garrison capacity of 2 and a first layer value of 1 give 300 + 3 * 100 =
  // 600. A non-zero fifthMask makes that 1000, and a victory label close enough makes it 2000.
  std::int32_t score = kind->moneyIncome + (kind->garrisonCapacity + kind->layerValues[0]) * 100;
  if (kind->fifthMask != 0) score += 400;
  const int label = game_.GetMapLabelAt(column, row);
  // Labels are numbered from one as well, so the test for a positive label must come before the
  // lookup at label - 1.
  if (cost <= 5 * reachFactor && label > 0 && game_.mapLabels[static_cast<std::size_t>(label - 1)].victory == 1) {
    score += 1000;
  }
  AddResult(column, row, score, BuildingIndexAt(game_, column, row) + 1);
}

int KWTCBuildingTargetSearch::Finish() {
  SortByValueDesc();
  return GetResultCount();
}

KWTCOwnerBuildingSearch::KWTCOwnerBuildingSearch(int country, int troop, KWTCMoveRange* range, KWTCGameData* game)
    : KWTCTroopHexScanner(country, troop, range, game) {}

// Lists reachable buildings whose owner group is switched on by the select flags, valued by supply
// distance. Cells with a negative supply distance are dropped whatever their owner.
void KWTCOwnerBuildingSearch::Visit(int column, int row) {
  if (Range().GetCost(column, row) < 0) return;
  const KWTCBuilding* building = game_.FindBuildingAt(column, row);
  if (building == nullptr) return;
  const int distance = SupplyDistance(column, row);
  if (distance < 0) return;
  bool selected;
  // Exactly one flag decides each building. The order matters: ownerless goes first because owner
  // - 1 would be -1, and own goes before allied so that the alliance test is never asked about the
  // country itself.
  if (building->owner == 0) {
    selected = selectOwnerless;
  } else if (building->owner == country + 1) {
    selected = selectOwn;
  } else if (game_.IsAllied(country, building->owner - 1)) {
    selected = selectAllied;
  } else {
    selected = selectOther;
  }
  if (selected) AddResult(column, row, distance, BuildingIndexAt(game_, column, row) + 1);
}

int KWTCOwnerBuildingSearch::Finish() {
  SortByValueDesc();
  return GetResultCount();
}

// ---- Threat map, retreat and withdrawal ----

void BuildThreatMap(KWTCGameData& game, int country, std::vector<std::uint8_t>& map) {
  // One byte per cell, row by row, so readers index it as column + row * width. Earlier content is
  // wiped, and the vector must keep its size while markers write through its data pointer.
  map.assign(static_cast<std::size_t>(game.mapHeader.width) * static_cast<std::size_t>(game.mapHeader.height), 0);
  for (int other = 0; other < kCountryCount; ++other) {
    const KWTCCountry& camp = game.GetCountry(other);
    // Only countries that take part, are in play and are not allied with this one can threaten it.
    if (other == country || camp.participation == kCountryAbsent || camp.inPlayState != 1) continue;
    if (game.IsAllied(country, other)) continue;
    const int count = game.GetTroopCount(other);
    for (int index = 0; index < count; ++index) {
      const KWTCTroop& troop = game.GetTroop(other, index);
      if (!troop.IsOnMap() || troop.IsInProduction() || troop.HasFlag(kTroopNotStanding)) continue;
      // Only troops this country can see count, so the map reflects its knowledge: an unseen troop
      // leaves no mark.
      if (!troop.IsNotExhausted() || !game.IsTroopVisible(country, other, index)) continue;
      int reach =
          std::max(troop.GetMaxRange(kTargetHighAir, false, &game), troop.GetMaxRange(kTargetLowAir, false, &game));
      if (reach <= 0) continue;
      // A range of 1 is replaced by the troop's move points: with 6 move points it marks out to
      // radius 6, while a troop with range 3 marks out to 3. A troop that cannot hit either air
      // layer was skipped above.
      if (reach == 1) reach = troop.GetMovePoints(&game);
      KWTCByteMapMarker marker(map.data(), &game);
      marker.Scan(troop.column, troop.row, reach);
    }
  }
}

KWTCRetreatCellSearch::KWTCRetreatCellSearch(int country, int troop, int reach, KWTCHexPos avoid, int targetBuilding,
                                             KWTCMoveRange* range, KWTCGameData* game)
    : KWTCTroopHexScanner(country, troop, reach, range, game), avoid(avoid), targetBuilding(targetBuilding) {
  // Only with both rules off is the capital looked up here, and Visit then refuses it as a retreat
  // cell.
  if (!IsRuleSwitchOn(kRuleBasing) && !IsRuleSwitchOn(kRuleRetreatToCapital)) {
    capital = game_.GetCapitalPos(country);
  }
  // For higher layers the threat map stays empty, which Visit reads as no threat check at all.
  if (weapon->GetLayer() <= 2) {
    KWTCHostileBuildingProbe probe(country, &game_);
    // The parameter hides the member of the same name, so this-> is needed to probe with the reach
    // the scanner holds.
    hostileNear = probe.Probe(troopRecord->column, troopRecord->row, this->reach);
    BuildThreatMap(game_, country, threatMap);
  }
}

// Centres the walk on the target building instead of the troop, with radius 5 if it is owned and 3
// if ownerless. targetBuilding must be a valid building index by then.
int KWTCRetreatCellSearch::ScanAroundBuilding() {
  const KWTCBuilding& building = game_.GetBuilding(targetBuilding);
  return Scan(building.column, building.row, building.owner != 0 ? 5 : 3);
}

// Must run once the centre is set and before the first Visit, which compares each cell with this
// distance. If it is negative, no cell earns the terrain bonus, since Visit drops negative
// distances.
void KWTCRetreatCellSearch::Prepare() { centreDistance_ = SupplyDistance(centreColumn, centreRow); }

// Filters cells in turn by position, reach, supply distance, occupation, zone of control, threat
// and sight, then scores what is left.
void KWTCRetreatCellSearch::Visit(int column, int row) {
  const KWTCHexPos cell{column, row};
  if (cell == avoid || cell == capital || (column == centreColumn && row == centreRow)) return;
  const KWTCMoveRange& range = Range();
  if (range.GetCost(column, row) < 0 || !range.CanStopAt(column, row)) return;
  const int distance = SupplyDistance(column, row);
  if (distance < 0) return;
  const int layer = weapon->GetLayer();
  if (game_.IsLayerOccupiedByOther(column, row, layer, country, troop) || range.IsInZoneOfControl(column, row)) return;
  if (!threatMap.empty() && threatMap[static_cast<std::size_t>(column + row * game_.mapHeader.width)] != 0) return;
  // With a hostile building near, the cell must also be in this country's sight on the troop's
  // layer; without a sight map every cell is refused.
  if (hostileNear && (game_.sightMap == nullptr || !game_.sightMap->Test(country, column, row, layer))) return;
  std::int32_t score = 10000 - distance;
  // Only ground troops moving to a smaller supply distance than the centre's get the terrain
  // bonus. The factor 65536 lets terrain outweigh distance: at distance 40 the score is 9960, and
  // an effect of 3 raises it to 206568.
  if (distance < centreDistance_ && layer == kLayerGround) {
    const KWTCTerrain* terrain = FindTerrainRecord(game_.terrains, game_.FindCell(column, row)->GetEffectiveTerrain());
    if (terrain != nullptr) score += terrain->terrainEffects[weapon->moveType] * 65536;
  }
  // When only the best is wanted, a cell must beat the best score so far, so the first of equal
  // cells wins.
  if (keepBest != 0) {
    if (static_cast<std::uint32_t>(score) <= bestValue) return;
    bestValue = static_cast<std::uint32_t>(score);
  }
  AddResult(column, row, score, 0);
}

int KWTCRetreatCellSearch::Finish() {
  SortByValueDesc();
  return GetResultCount();
}

KWTCHostileBuildingSearch::KWTCHostileBuildingSearch(int country, int troop, int mode, KWTCMoveRange* range,
                                                     KWTCGameData* game)
    : KWTCTroopHexScanner(country, troop, range, game), mode(mode) {}

void KWTCHostileBuildingSearch::Visit(int column, int row) {
  const int cost = Range().GetCost(column, row);
  if (cost < 0) return;
  const KWTCBuilding* building = game_.FindBuildingAt(column, row);
  if (building == nullptr || SupplyDistance(column, row) < 0) return;
  // Mode 0 wants ownerless buildings, any other mode hostile ones. The owner test guards the
  // subtraction.
  const bool wanted =
      mode == 0 ? building->owner == 0 : building->owner != 0 && game_.IsHostile(country, building->owner - 1);
  if (wanted) AddResult(column, row, cost, 0);
}

int KWTCHostileBuildingSearch::Finish() {
  SortByValueAscJitter();
  return GetResultCount();
}

KWTCWithdrawCellSearch::KWTCWithdrawCellSearch(int country, int troop, KWTCMoveRange* range, KWTCGameData* game)
    : KWTCTroopHexScanner(country, troop, range, game) {
  const int type = weapon->weaponType;
  // Other weapons leave the threat map empty, and Visit then skips that check.
  if (weapon->GetLayer() == 1 && (type == 9 || type == 10 || type == 11 || type == 13)) {
    BuildThreatMap(game_, country, threatMap);
  }
  // The largest unsigned value, so the first acceptable distance always passes the comparison in
  // Visit.
  bestValue = 0xFFFFFFFF;
}

void KWTCWithdrawCellSearch::Visit(int column, int row) {
  if (column == centreColumn && row == centreRow) return;
  const KWTCMoveRange& range = Range();
  if (range.GetCost(column, row) < 0) return;
  const int distance = SupplyDistance(column, row);
  // Equal distances pass, so ties are kept for Finish to shuffle. Distances 7, 5, 6, 5 record 7, 5
  // and 5; the outdated 7 stays in the list and sorts behind.
  if (distance < 0 || static_cast<std::uint32_t>(distance) > bestValue) return;
  if (range.IsInZoneOfControl(column, row)) return;
  if (!threatMap.empty() && threatMap[static_cast<std::size_t>(column + row * game_.mapHeader.width)] != 0) return;
  AddResult(column, row, distance, 0);
  // Lowered only after every check has passed, so a cell refused for threat or zone of control
  // cannot shut out farther ones.
  bestValue = static_cast<std::uint32_t>(distance);
}

int KWTCWithdrawCellSearch::Finish() {
  SortByValueAscShuffleTies();
  return GetResultCount();
}

KWTCBestReachCellSearch::KWTCBestReachCellSearch(int routeOrigin, const KWTCMoveRange& range, KWTCGameData* game)
    : KWTCHexScanner(game), routeOrigin(routeOrigin), range(range) {
  minimumRadius = 1;
}

// A cell must be reachable by both costs, allow a stop, and lie outside zones of control and
// reaction zones.
void KWTCBestReachCellSearch::Visit(int column, int row) {
  const int cost = range.GetCost(column, row);
  if (cost < 0 || !range.CanStopAt(column, row) || range.IsInZoneOfControl(column, row)) return;
  if (range.IsReactionZone(column, row) || range.GetSecondCost(column, row) < 0) return;
  const int distance = game_.GetSupplyDistance(routeOrigin, 0, column, row);
  if (!results_.empty()) {
    const KWTCHexResult& first = results_[0];
    const auto firstCost = static_cast<std::uint32_t>(first.value);
    const auto unsignedCost = static_cast<std::uint32_t>(cost);
    // Compared with the first entry: a lower cost passes, an equal cost needs a shorter distance.
    // Against cost 6 and distance 4, a cell with 6 and 3 passes, while 6 and 4 or 7 and 1 do not.
    if (!(unsignedCost < firstCost || (unsignedCost == firstCost && distance < first.extra))) return;
  }
  AddResult(column, row, cost, distance);
}

// ---- Service, basing, merging and garrisons ----

KWTCServiceBuildingSearch::KWTCServiceBuildingSearch(int country, int troop, bool checkRoom, KWTCMoveRange* range,
                                                     KWTCGameData* game)
    : KWTCTroopHexScanner(country, troop, range, game), checkRoom(checkRoom) {}

void KWTCServiceBuildingSearch::Visit(int column, int row) {
  const int cost = Range().GetCost(column, row);
  if (cost < 0) return;
  const KWTCBuilding* building = game_.FindBuildingAt(column, row);
  if (building == nullptr || !building->CanRefit(country, *weapon, &game_)) return;
  if (checkRoom) {
    // Room is judged by the building itself under the basing rule, otherwise by whether another
    // troop holds this layer of the cell.
    if (IsRuleSwitchOn(kRuleBasing)) {
      if (!building->CanServe(country, weapon->GetServiceClass(), &game_)) return;
    } else if (game_.IsLayerOccupiedByOther(column, row, weapon->GetLayer(), country, troop)) {
      return;
    }
  }
  // Clearing before the add keeps a single entry, the cheapest so far. Costs 8, 5, 5 leave the
  // first 5.
  if (keepBest != 0 && !results_.empty()) {
    if (cost >= results_[0].value) return;
    results_.clear();
  }
  AddResult(column, row, cost, BuildingIndexAt(game_, column, row) + 1);
}

int KWTCServiceBuildingSearch::Finish() {
  SortByValueAsc();
  return GetResultCount();
}

KWTCBaseCellSearch::KWTCBaseCellSearch(int country, int troop, int weaponId, KWTCHexPos start, int reach,
                                       KWTCGameData* game)
    : KWTCTroopHexScanner(country, troop, start, reach, game), weaponId(weaponId) {}

// The weapon tested is the one given by weaponId, which need not be the troop's own.
void KWTCBaseCellSearch::Visit(int column, int row) {
  const int cost = Range().GetCost(column, row);
  if (cost < 0 || !game_.GetWeapon(weaponId).CanBaseAt(column, row, country, &game_)) return;
  AddResult(column, row, cost, 0);
}

int KWTCBaseCellSearch::Finish() {
  SortByValueAsc();
  return GetResultCount();
}

KWTCMergePartnerSearch::KWTCMergePartnerSearch(int country, int troop, KWTCMoveRange* range, KWTCGameData* game)
    : KWTCTroopHexScanner(country, troop, range, game) {}

void KWTCMergePartnerSearch::Visit(int column, int row) {
  if (Range().GetCost(column, row) < 0) return;
  // Who may merge is decided by the merge order; without it nobody is a partner.
  const auto isPartner = GetSearchRuleTests().isMergePartner;
  if (isPartner == nullptr) return;
  KWTCOccupantEntry entry{};
  if (!game_.GetOccupant(column, row, weapon->GetLayer(), entry)) return;
  const KWTCTroop* partner = game_.FindTroop(entry.country, entry.troop);
  // The partner must already have acted, on top of passing the merge rule.
  if (partner == nullptr || !partner->HasFlag(kTroopActed)) return;
  if (!isPartner(game_, country, troop, entry.country, entry.troop)) return;
  const int machines = troopRecord->CountUnits() + partner->CountUnits();
  // The combined count has to fit in one troop: with a limit of 10, 4 + 6 merges and 5 + 6 does
  // not.
  if (machines < 1 || machines > weapon->machines) return;
  AddResult(column, row, machines, MakeTroopId(entry.country, entry.troop));
}

// Puts the partner giving the fullest merged troop first.
int KWTCMergePartnerSearch::Finish() {
  SortByValueDesc();
  return GetResultCount();
}

KWTCGarrisonBuildingSearch::KWTCGarrisonBuildingSearch(int country, int troop, KWTCMoveRange* range, KWTCGameData* game)
    : KWTCTroopHexScanner(country, troop, range, game) {}

// Kind 41 is accepted without the storage test; any other building must be able to store the
// weapon's service class.
void KWTCGarrisonBuildingSearch::Visit(int column, int row) {
  const int cost = Range().GetCost(column, row);
  if (cost < 0) return;
  const KWTCBuilding* building = game_.FindBuildingAt(column, row);
  // Kind 41 is the radar station.
  if (building == nullptr ||
      (building->kind != 41 && !building->CanStore(country, weapon->GetServiceClass(), &game_))) {
    return;
  }
  AddResult(column, row, cost, BuildingIndexAt(game_, column, row) + 1);
}

int KWTCGarrisonBuildingSearch::Finish() {
  SortByValueAsc();
  return GetResultCount();
}
