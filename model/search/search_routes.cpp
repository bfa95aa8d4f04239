// Hex searches over a movement range for the computer player's marches: rear, route, random, common-reach, zone-base
// and drop-zone cells.
#include "model/search/search_routes.h"

#include "model/game_data.h"
#include "model/map/building.h"
#include "model/movement/move_range.h"
#include "model/weapons/weapon.h"

KWTCRearCellSearch::KWTCRearCellSearch(int routeOrigin, int minRadius, const KWTCMoveRange& range, KWTCGameData* game)
    : KWTCHexScanner(game), routeOrigin(routeOrigin), range(range) {
  // The field belongs to the base scanner, so it is assigned in the body; an initializer list
  // cannot name an inherited member.
  minimumRadius = minRadius;
}

void KWTCRearCellSearch::Visit(int column, int row) {
  // Unreached cells and cells with a building leave before the draw below, so they use up no
  // random number.
  if (range.GetCost(column, row) < 0 || game_.FindBuildingAt(column, row) != nullptr) return;
  const int distance = game_.GetSupplyDistance(routeOrigin, 1, column, row);
  // Every such cell draws, so the draws stay in walk order; a cell without a route from the
  // capital is no rear cell.
  const int score = distance + Random(0, 10);
  if (distance < 0) return;
  // A bestScore of -1 means nothing is held yet. Ties keep the earlier cell: distance 12 with draw
  // 3 scores 15, and a later cell at distance 9 with draw 6 also scores 15 and does not replace
  // it.
  if (bestScore >= 0 && score >= bestScore) return;
  bestColumn = column;
  bestRow = row;
  bestScore = score;
}

KWTCMinRouteCellSearch::KWTCMinRouteCellSearch(int routeOrigin, int moveType, const KWTCMoveRange& range,
                                               KWTCGameData* game)
    : KWTCHexScanner(game), routeOrigin(routeOrigin), moveType(moveType), range(range) {
  bestValue = 0xFFFFFFFF;
}

void KWTCMinRouteCellSearch::Visit(int column, int row) {
  if (range.GetCost(column, row) < 0) return;
  // The cast turns a negative distance into a huge one. A distance of -1 becomes 0xFFFFFFFF, equal
  // to the starting bestValue, so such cells are listed only until a cell with a real distance
  // clears them.
  const auto distance = static_cast<std::uint32_t>(game_.GetSupplyDistance(routeOrigin, moveType, column, row));
  if (distance == bestValue) {
    AddResult(column, row, static_cast<std::int32_t>(distance), 0);
  } else if (distance < bestValue) {
    // A strictly shorter distance makes the whole list stale, so it is emptied before the new cell
    // goes in and only ties for the minimum remain.
    results_.clear();
    bestValue = distance;
    AddResult(column, row, static_cast<std::int32_t>(distance), 0);
  }
}

int KWTCMinRouteCellSearch::Finish() {
  answer = PickRandomResult();
  return answer.column >= 0 ? 1 : 0;
}

KWTCRandomReachableCellSearch::KWTCRandomReachableCellSearch(const KWTCMoveRange& range, KWTCGameData* game)
    : KWTCHexScanner(game), range(range) {}

void KWTCRandomReachableCellSearch::Visit(int column, int row) {
  const int cost = range.GetCost(column, row);
  if (cost >= 0) AddResult(column, row, cost, 0);
}

int KWTCRandomReachableCellSearch::Finish() {
  answer = PickRandomResult();
  return answer.column >= 0 ? 1 : 0;
}

KWTCCommonReachCellSearch::KWTCCommonReachCellSearch(int country, int weaponId, const KWTCMoveRange& a,
                                                     const KWTCMoveRange& b, KWTCGameData* game)
    : KWTCHexScanner(game), country(country), weaponId(weaponId), a(a), b(b) {}

void KWTCCommonReachCellSearch::Visit(int column, int row) {
  // The ring of the first hit is still walked to its end, and the first cell of a later ring stops
  // the walk. After a hit in ring 3 at cost 8, a ring 3 cell at cost 6 still replaces it, while
  // ring 4 is not considered.
  if (bestRing >= 0 && ringCounter > bestRing) {
    stop = 1;
    return;
  }
  const int cost = a.GetCost(column, row);
  if (cost < 0 || b.GetCost(column, row) < 0) return;
  // Comparing costs first saves the basing test for cells that could win; at equal cost the
  // earlier cell stays.
  if (bestRing >= 0 && cost >= bestCost) return;
  if (!game_.GetWeapon(weaponId).CanBaseAt(column, row, country, &game_)) return;
  bestColumn = column;
  bestRow = row;
  bestCost = cost;
  bestRing = ringCounter;
}

KWTCZoneBaseCellSearch::KWTCZoneBaseCellSearch(int country, int weaponId, const KWTCMoveRange& range,
                                               const KWTCMoveZone& zone, KWTCGameData* game)
    : KWTCHexScanner(game), country(country), weaponId(weaponId), range(range), zone(zone) {
  ringContinuation = 1;
}

void KWTCZoneBaseCellSearch::Visit(int column, int row) {
  const int cost = range.GetCost(column, row);
  if (cost < 0) return;
  // Set before the zone and basing tests, so a ring with reached cells but no result still lets
  // the walk go on to the next ring.
  ringHadSomething = 1;
  if (!zone.InZone(column, row) || !game_.GetWeapon(weaponId).CanBaseAt(column, row, country, &game_)) return;
  AddResult(column, row, cost, 0);
}

KWTCDropZoneCellSearch::KWTCDropZoneCellSearch(int limit, const KWTCMoveRange& range, KWTCGameData* game)
    : KWTCHexScanner(game), limit(limit), range(range) {}

void KWTCDropZoneCellSearch::Visit(int column, int row) {
  const int cost = range.GetCost(column, row);
  // The limit is exclusive: with limit 20 a cell at cost 19 passes and one at cost 20 does not.
  if (cost < 0 || cost >= limit || !game_.IsDropZoneCell(column, row)) return;
  AddResult(column, row, cost, 0);
}

int KWTCDropZoneCellSearch::Finish() {
  ShuffleResults();
  return GetResultCount();
}
