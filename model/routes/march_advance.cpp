// Automatic marches carried out turn after turn: each marching troop walks towards its next waypoint, its
// destination or the troop it follows.
#include "model/game_data.h"
#include "model/map/hex_geometry.h"
#include "model/map/map_cell.h"
#include "model/movement/move_range.h"
#include "model/search/search_cells.h"
#include "model/troops/troop.h"
#include "model/turns/game_progress.h"
#include "model/ui/screen_port.h"

namespace {

// Carries standing march orders one turn further for the country whose turn it is. ContinueMarches
// picks out the troops that can march, makes each the acting troop and runs AdvanceMarch on it.
// AdvanceMarch plans first and moves last: leg by leg it collects cells in marchCells until the
// movement points run out, then issues one ExecuteCommandTo to the last of them. The order lives
// in the troop record, where passed waypoints are dropped, so a later turn goes on with what is
// left.
constexpr int kEventMarchBlocked = 9;
constexpr int kEventFollowTargetLost = 10;
// An unreachable target this near the troop counts as reached.
constexpr int kNearTargetDistance = 2;

bool TakesPartInPlay(const KWTCGameData& game, int country) {
  if (country < 0 || country >= kCountryCount) return false;
  const KWTCCountry& record = game.GetCountry(country);
  std::uint16_t inPlay = record.inPlayState;
  return record.participation != kCountryAbsent && inPlay == 1;
}

}  // namespace

// The troop count, the stop request and the country's state are read again for each troop, because
// the march just made may have changed them. SetActingTroop must come before AdvanceMarch, which
// takes its troop from actingCountry and actingTroop.
void KWTCGameData::ContinueMarches() {
  if (progress == nullptr) return;
  const int country = progress->currentCountry;
  if (country < 0 || country >= kCountryCount) return;
  for (int i = 0; i < GetTroopCount(country); ++i) {
    if (IsStopRequested() || !TakesPartInPlay(*this, country)) break;
    const KWTCTroop& troop = GetTroop(country, i);
    if (!troop.IsOnMap() || troop.IsInProduction() || troop.marching != 1 || !CanTroopMove(country, i, 0)) continue;
    SetActingTroop(country, i);
    AdvanceMarch();
    FinishTroopActionQuiet();
  }
}

void KWTCGameData::AdvanceMarch() {
  const int country = actingCountry;
  const int index = actingTroop;
  KWTCTroop& troop = GetTroop(country, index);
  const bool following = troop.follow != 0;
  int movement = troop.GetMovePoints(this);
  KWTCHexPos start{troop.column, troop.row};
  KWTCHexPos last{-1, -1};
  bool destinationReached = false;
  // Set when the troop's own destination, not a followed troop, proved out of reach nearby.
  bool lostOwnDestination = false;
  marchCells.clear();

  int followedColumn = 0;
  int followedRow = 0;
  if (following && !GetFollowedTroopCell(country, troop, followedColumn, followedRow)) troop.ClearPendingOrder();

  while (troop.marching == 1) {
    KWTCMoveRange range(country, index, this);
    // The budget is the troop's fuel, not its movement points, so the range can reach past this
    // turn's walk; the walk is cut to the movement left further down.
    range.budget = troop.fuel;
    range.markTroops = true;
    range.startColumn = start.column;
    range.startRow = start.row;
    range.Compute();
    range.MarkStopHexes(false);

    const int count = std::min<int>(troop.waypointCount, kTroopWaypointCount);
    KWTCHexPos target{-1, -1};
    bool aimedAtFinal = false;
    bool cleared = false;
    for (int j = 0; j <= count; ++j) {
      KWTCHexPos candidate{};
      const bool final = j == count;
      if (!final) {
        candidate = {troop.waypoints[0].column, troop.waypoints[0].row};
      } else if (troop.follow != 0) {
        if (!GetFollowedTroopCell(country, troop, candidate.column, candidate.row)) break;
      } else {
        candidate = {troop.destinationColumn, troop.destinationRow};
      }
      const bool near = GetHexDistance(troop.column, troop.row, candidate.column, candidate.row) <= kNearTargetDistance;
      // A target without a cost in the range is still aimed at when it lies 3 or more hexes from
      // the troop, since the search below can look for a cell on the way to it.
      if (range.GetCost(candidate.column, candidate.row) >= 0 || !near) {
        target = candidate;
        aimedAtFinal = final;
        break;
      }
      if (final) {
        if (troop.follow == 0) lostOwnDestination = true;
        troop.ClearPendingOrder();
        cleared = true;
      }
    }
    if (cleared || target.column < 0) break;
    // The leg starts on the destination itself: it has been reached.
    if (aimedAtFinal && !following && target.column == start.column && target.row == start.row) {
      destinationReached = true;
      break;
    }

    std::vector<KWTCHexPos> path;
    if (range.CanStopAt(target.column, target.row)) {
      range.TracePath(target.column, target.row, path);
    } else {
      // The troop may not stop on the target, so a second range is spread from the target and the
      // search uses both ranges to choose a cell for this leg.
      KWTCMoveRange fromTarget(country, index, this);
      fromTarget.budget = troop.fuel;
      fromTarget.markTroops = false;
      fromTarget.startColumn = target.column;
      fromTarget.startRow = target.row;
      fromTarget.Compute();
      KWTCRouteStepCellSearch search(fromTarget, range, this);
      search.Scan(target.column, target.row, GetHexDistance(target.column, target.row, start.column, start.row));
      if (search.bestColumn >= 0) range.TracePath(search.bestColumn, search.bestRow, path);
    }
    if (path.empty()) break;

    // Cells the troop may not stop on join the march only when a stop cell follows them.
    std::vector<KWTCHexPos> pending;
    KWTCHexPos walkedTo{-1, -1};
    for (const KWTCHexPos& cell : path) {
      // Costs count from the start of the leg. With 6 movement left and path costs 2, 4 and 7, the
      // walk takes the first two cells and leaves 2; if the cell at 4 allows no stop, it stays in
      // pending and the leg ends at the cell costing 2.
      if (range.GetCost(cell.column, cell.row) > movement) break;
      pending.push_back(cell);
      if (range.CanStopAt(cell.column, cell.row)) {
        marchCells.insert(marchCells.end(), pending.begin(), pending.end());
        pending.clear();
        walkedTo = cell;
      }
    }
    if (walkedTo.column < 0) break;
    last = walkedTo;
    // The next leg starts where this one's walk really ends.
    movement -= range.GetCost(walkedTo.column, walkedTo.row);
    const bool arrived = walkedTo.column == path.back().column && walkedTo.row == path.back().row;
    // Arriving with exactly 0 movement left also stops here, before the order counts as done. A
    // later call then finds the troop on its destination and clears the order without a message.
    if (movement <= 0 || !arrived) break;
    if (aimedAtFinal) {
      if (!following) destinationReached = true;
      break;
    }
    start = walkedTo;
    // Drops the waypoint just reached, so that slot 0 is the next target: A, B, C with count 3
    // become B, C with count 2. Only a leg aimed at a waypoint gets here, so the count is at least
    // 1 and cannot wrap below 0.
    for (int w = 0; w + 1 < kTroopWaypointCount; ++w) troop.waypoints[w] = troop.waypoints[w + 1];
    troop.waypoints[kTroopWaypointCount - 1] = KWTCWaypoint{0, 0};
    troop.waypointCount = static_cast<std::uint8_t>(troop.waypointCount - 1);
  }

  KWTCScreenPort* port = GetScreenPort();
  const bool show = port != nullptr && IsUserCountry(country);
  if (troop.marching == 0) {
    if (show) port->ShowEventMessage(lostOwnDestination ? kEventMarchBlocked : kEventFollowTargetLost, country, index);
    return;
  }
  if (!marchCells.empty()) {
    SetCellMark(troop.column, troop.row, kMarkActingTroop);
    ExecuteCommandTo(last.column, last.row, 0, 0, 0, false);
    if (destinationReached) {
      // The record is fetched again and its real position compared, so an order whose walk ended
      // on some other cell stays in force.
      KWTCTroop& walked = GetTroop(country, index);
      if (walked.column == last.column && walked.row == last.row) walked.ClearPendingOrder();
    }
    marchCells.clear();
    return;
  }
  if (destinationReached) {
    // The troop already stands on its destination: nothing to walk and nothing to report.
    troop.ClearPendingOrder();
    return;
  }
  // No cell could be walked. A march to a fixed destination is given up, while a following march
  // keeps its order and can be tried again.
  if (!following) {
    if (show) port->ShowEventMessage(kEventMarchBlocked, country, index);
    troop.ClearPendingOrder();
  }
}
