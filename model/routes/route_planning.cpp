// The route the user plans for the acting troop: the previewed path, waypoints with their cost, undo and cancel.
#include "model/game_data.h"
#include "model/map/map_cell.h"
#include "model/movement/move_range.h"
#include "model/troops/troop_record.h"
#include "model/ui/screen_port.h"

namespace {

// Builds the user's route for the acting troop step by step and keeps three things in agreement:
// routeCells with the cells walked, waypoints with the running cost, and the marks on the map.
// PreviewRouteTo only draws, AddRouteWaypoint stores a leg, and UndoRouteWaypoint takes the last
// one back. AddRouteCell and CancelRoute form a separate pair for a single target cell, which
// enters routeCells without a waypoint or a cost.
constexpr std::uint16_t kMoveRangeMarks = 0x000b;

}  // namespace

// Moves the end mark from the old route end to the new cell and marks the path between them. The
// old end is read from waypoints, so this has to run before AddRouteWaypoint stores the same
// target; afterwards the new waypoint would pass for the old end, and the real one would keep its
// end mark.
void KWTCGameData::PreviewRouteTo(int column, int row, bool single) {
  const KWTCTroopRecord& troop = GetTroopRecord(actingCountry, actingTroop);
  KWTCScreenPort* port = GetScreenPort();
  if (column == troop.column && row == troop.row && routeCells.empty()) {
    SetCellMark(column, row, kMarkActingTroop | kMarkRouteEnd);
    if (port != nullptr) port->RedrawHex(column, row);
    return;
  }
  std::vector<KWTCHexPos> path;
  if (single) {
    path.push_back({column, row});
  } else if (moveRange != nullptr) {
    moveRange->TracePath(column, row, path);
  }
  if (path.empty()) return;
  const KWTCHexPos end = waypoints.empty() ? KWTCHexPos{troop.column, troop.row}
                                           : KWTCHexPos{waypoints.back().column, waypoints.back().row};
  ClearCellMark(end.column, end.row, kMarkRouteEnd);
  SetCellMark(end.column, end.row, kMarkRoute);
  for (const KWTCHexPos& cell : path) SetCellMark(cell.column, cell.row, kMarkRoute);
  SetCellMark(column, row, kMarkRouteEnd);
  if (port != nullptr) {
    port->RedrawHex(end.column, end.row);
    for (const KWTCHexPos& cell : path) port->RedrawHex(cell.column, cell.row);
  }
}

void KWTCGameData::AddRouteWaypoint(int column, int row) {
  if (actingRange == nullptr) return;
  KWTCMoveRange& range = *actingRange;
  const int cost = range.GetCost(column, row);
  if (cost < 0) return;
  const int before = static_cast<int>(routeCells.size());
  std::vector<KWTCHexPos> path;
  // The path must be traced before the range's start moves to the new waypoint below, since it
  // runs from the previous one.
  range.TracePath(column, row, path);
  routeCells.insert(routeCells.end(), path.begin(), path.end());
  const int total = cost + (waypoints.empty() ? 0 : waypoints.back().cost);
  // Stores the running cost and the length of routeCells before this leg. A first leg of cost 3
  // over 2 cells is stored as cost 3, before 0; a second leg of cost 4 as cost 7, before 2.
  waypoints.push_back({column, row, static_cast<std::int16_t>(total), static_cast<std::int16_t>(before)});
  range.startColumn = column;
  range.startRow = row;

  const bool mayGoOn =
      moveRange != nullptr ? moveRange->CanContinueFrom(column, row) : range.CanContinueFrom(column, row);
  if (mayGoOn) {
    RefreshMoveRange(total);
    return;
  }
  // A hard zone of control: the troop must stop at the waypoint.
  ClearCellMarks(kMoveRangeMarks);
  // With no budget left, the range is computed again from the waypoint itself. The total decides
  // which marking applies: a route costing more than firstAllowance is already in the second
  // range.
  range.budget = 0;
  range.Compute();
  if (total > firstAllowance) {
    range.MarkSecondRange(0, 1);
  } else {
    range.MarkFirstRange(0, 1);
  }
  range.MarkReactionCells();
  range.UnmarkBlockedCells();
  PostMapRefresh();
}

void KWTCGameData::AddRouteCell(int column, int row) {
  routeCells.push_back({column, row});
  ClearCellMarks(kMoveRangeMarks);
  PostMapRefresh();
}

void KWTCGameData::CancelRoute() {
  // Taken back right after a single target cell was added, so only the first cell carries route marks.
  if (routeCells.empty()) return;
  const KWTCTroopRecord& troop = GetTroopRecord(actingCountry, actingTroop);
  ClearCellMark(troop.column, troop.row, kMarkRoute);
  SetCellMark(troop.column, troop.row, kMarkRouteEnd);
  ClearCellMark(routeCells.front().column, routeCells.front().row, kMarkRoute | kMarkRouteEnd);
  SetCellMark(troop.column, troop.row, kMarkFirstMove);
  routeCells.clear();
  PostMapRefresh();
}

// Returns the new route end in column and row: the previous waypoint, or the troop's own cell when
// none is left. Undoing the second of two waypoints with costs 3 and 7 goes back to a spent cost
// of 3.
void KWTCGameData::UndoRouteWaypoint(int& column, int& row) {
  const KWTCTroopRecord& troop = GetTroopRecord(actingCountry, actingTroop);
  const std::size_t count = waypoints.size();
  if (count == 0) {
    column = troop.column;
    row = troop.row;
    SetCellMark(column, row, kMarkRouteEnd);
    ResetMoveRange();
    PostMapRefresh();
    return;
  }
  const KWTCRouteWaypoint last = waypoints.back();
  ClearCellMark(last.column, last.row, kMarkRouteEnd);
  const std::size_t keep =
      std::min(routeCells.size(), static_cast<std::size_t>(std::max<int>(last.routeCellsBefore, 0)));
  for (std::size_t i = keep; i < routeCells.size(); ++i)
    ClearCellMark(routeCells[i].column, routeCells[i].row, kMarkRoute);
  routeCells.resize(keep);
  if (count == 1) {
    ClearCellMark(troop.column, troop.row, kMarkRoute);
  } else {
    SetCellMark(troop.column, troop.row, kMarkRoute);
  }
  // The leg taken back may have crossed cells of the earlier legs, and clearing its marks cleared
  // theirs too, so the cells that stay are marked again.
  for (const KWTCHexPos& cell : routeCells) SetCellMark(cell.column, cell.row, kMarkRoute);
  waypoints.pop_back();
  int spent = 0;
  if (waypoints.empty()) {
    column = troop.column;
    row = troop.row;
  } else {
    column = waypoints.back().column;
    row = waypoints.back().row;
    spent = waypoints.back().cost;
  }
  if (count > 1) SetCellMark(column, row, kMarkRoute);
  SetCellMark(column, row, kMarkRouteEnd);
  if (actingRange != nullptr) {
    actingRange->startColumn = column;
    actingRange->startRow = row;
  }
  RefreshMoveRange(spent);
}

int KWTCGameData::GetRouteCostTo(int column, int row) const {
  if (actingRange == nullptr) return 0;
  const int cost = actingRange->GetCost(column, row);
  // An unreachable cell stays unreachable, whatever was planned before it.
  if (cost < 0) return -1;
  // Gives the total that AddRouteWaypoint would store for this cell: after a waypoint at cost 3, a
  // cell 4 further on answers 7.
  return cost + (waypoints.empty() ? 0 : waypoints.back().cost);
}
