// Automatic marches set up on the map: the troops chosen, the route stored in each of them and its marks.
#include <cstring>

#include "model/game_data.h"
#include "model/map/map_cell.h"
#include "model/movement/move_range.h"
#include "model/troops/troop_record.h"
#include "model/ui/screen_port.h"

namespace {

// Collects the troops that are to march together, writes one route into each of their records and
// shows a stored route on the map. The selection is a list of troop numbers; CommitMarchRoute
// turns it and the planned waypoints into orders, so it has to run before EndMarchSelection
// empties the list. A stored order has two forms: with follow set, destinationColumn and
// destinationRow hold a country and a troop number, otherwise they hold a map cell.
constexpr std::int16_t kMarchGroupBase = 22;

// The range test comes before GetCountry because GetFollowedTroopCell passes on a country number
// just as it stands in the troop record.
bool TakesPartInPlay(const KWTCGameData& game, int country) {
  if (country < 0 || country >= kCountryCount) return false;
  const KWTCCountry& record = game.GetCountry(country);
  std::uint16_t inPlay = record.inPlayState;
  return record.participation != kCountryAbsent && inPlay == 1;
}

}  // namespace

void KWTCGameData::BeginMarchSelection() {
  selectionList.clear();
  marchSelectionMode = 1;
  routeEntryMode = 0;
}

void KWTCGameData::BeginMarchRouteEntry() { routeEntryMode = 1; }

void KWTCGameData::EndMarchSelection() {
  selectionList.clear();
  ClearCellMarks(kMarkMarchSelected);
  marchSelectionMode = 0;
  routeEntryMode = 0;
}

void KWTCGameData::AddToSelection(int country, int troop) {
  // A troop chosen twice is listed once.
  if (IsInSelection(country, troop)) return;
  const KWTCTroopRecord& record = GetTroopRecord(country, troop);
  SetCellMark(record.column, record.row, kMarkMarchSelected);
  selectionList.push_back(troop);
  if (KWTCScreenPort* port = GetScreenPort()) port->PostAutoMarchUpdate();
}

// The acting troop counts as selected even when it is not in the list, but CommitMarchRoute gives
// orders to listed troops only.
bool KWTCGameData::IsTroopSelected(int country, int troop) const {
  return (country == actingCountry && troop == actingTroop) || IsInSelection(country, troop);
}

// The country is ignored because the list holds bare troop numbers. The entries must therefore
// belong to one country, and CommitMarchRoute reads them as troops of actingCountry.
bool KWTCGameData::IsInSelection(int /*country*/, int troop) const {
  for (std::int32_t entry : selectionList) {
    if (entry == troop) return true;
  }
  return false;
}

int KWTCGameData::GetSelectionCount() const { return static_cast<int>(selectionList.size()); }

int KWTCGameData::GetSelectedTroop(int index) const {
  if (index < 0 || index >= GetSelectionCount()) return -1;
  return selectionList[static_cast<std::size_t>(index)];
}

// With follow set, a is the country and b the troop number to follow, as GetFollowedTroopCell
// reads them back. Otherwise the last planned waypoint is the destination, or, with none planned,
// the cell of the first selected troop, so that the others gather there.
void KWTCGameData::CommitMarchRoute(bool follow, int a, int b) {
  if (selectionList.empty()) return;
  const int planned = static_cast<int>(waypoints.size());
  const int first = selectionList.front();
  const KWTCTroopRecord& leader = GetTroopRecord(actingCountry, first);
  const int leaderColumn = leader.column;
  const int leaderRow = leader.row;
  for (std::size_t i = 0; i < selectionList.size(); ++i) {
    KWTCTroopRecord& troop = GetTroopRecord(actingCountry, selectionList[i]);
    // Wipes the stretch of the record from waypoints up to, but not including, fullMachines,
    // before the new route is stored. The field order of KWTCTroopRecord decides what is lost
    // here, so a field moved into that stretch is zeroed with each new order.
    std::memset(reinterpret_cast<std::uint8_t*>(&troop) + offsetof(KWTCTroopRecord, waypoints), 0,
                offsetof(KWTCTroopRecord, fullMachines) - offsetof(KWTCTroopRecord, waypoints));
    // The slots hold at most eight waypoints before the destination.
    const int stored = planned > 0 ? std::min(planned - 1, kTroopWaypointCount) : 0;
    // Three planned waypoints fill 2 slots and the third becomes the destination. Ten fill 8
    // slots, the ninth is left out and the tenth is the destination.
    for (int w = 0; w < stored; ++w) {
      troop.waypoints[w].column = static_cast<std::uint8_t>(waypoints[static_cast<std::size_t>(w)].column);
      troop.waypoints[w].row = static_cast<std::uint8_t>(waypoints[static_cast<std::size_t>(w)].row);
    }
    troop.waypointCount = static_cast<std::uint8_t>(stored);
    if (follow) {
      troop.destinationColumn = static_cast<std::uint16_t>(a);
      troop.destinationRow = static_cast<std::uint16_t>(b);
      troop.follow = 1;
    } else if (planned > 0) {
      troop.destinationColumn = static_cast<std::uint16_t>(waypoints.back().column);
      troop.destinationRow = static_cast<std::uint16_t>(waypoints.back().row);
    } else {
      troop.destinationColumn = static_cast<std::uint16_t>(leaderColumn);
      troop.destinationRow = static_cast<std::uint16_t>(leaderRow);
    }
    troop.marching = 1;
    // The first troop's group is not set here; the others get its number plus 22, so troop 3 in
    // first place gives them group 25.
    if (i > 0) troop.group = static_cast<std::int16_t>(first + kMarchGroupBase);
  }
}

// column and row are written only when the answer is true. A troop that is not allied must also be
// visible to the marching country, so a march loses a target that drops out of sight.
bool KWTCGameData::GetFollowedTroopCell(int country, const KWTCTroopRecord& marcher, int& column, int& row) const {
  const int followed = marcher.destinationColumn;
  const int index = marcher.destinationRow;
  if (!TakesPartInPlay(*this, followed) || index >= GetTroopCount(followed)) return false;
  const KWTCTroopRecord& target = GetTroopRecord(followed, index);
  if (!target.IsOnMap() || target.IsInProduction() || target.IsAboard()) return false;
  if (!IsAllied(followed, country) && !IsTroopVisible(country, followed, index)) return false;
  column = target.column;
  row = target.row;
  return true;
}

void KWTCGameData::MarkMarchRoute() {
  const KWTCTroopRecord& troop = GetTroopRecord(actingCountry, actingTroop);
  if (troop.marching != 1) return;
  KWTCMoveRange range(actingCountry, actingTroop, this);
  range.budget = troop.fuel;
  range.markTroops = false;
  int startColumn = troop.column;
  int startRow = troop.row;
  std::vector<KWTCHexPos> path;
  const int count = std::min<int>(troop.waypointCount, kTroopWaypointCount);
  for (int leg = 0; leg <= count; ++leg) {
    int column = 0;
    int row = 0;
    if (leg < count) {
      column = troop.waypoints[leg].column;
      row = troop.waypoints[leg].row;
    } else if (troop.follow != 0) {
      if (GetFollowedTroopCell(actingCountry, troop, column, row)) SetCellMark(column, row, kMarkMarchLegEnd);
      break;
    } else {
      column = troop.destinationColumn;
      row = troop.destinationRow;
    }
    range.startColumn = startColumn;
    range.startRow = startRow;
    range.Compute();
    path.clear();
    // A leg without a path leaves the start where it was, so the next leg is traced from the last
    // cell that was reached.
    if (!range.TracePath(column, row, path) || path.empty()) continue;
    for (std::size_t i = 0; i + 1 < path.size(); ++i) SetCellMark(path[i].column, path[i].row, kMarkMarchRoute);
    SetCellMark(path.back().column, path.back().row, kMarkMarchLegEnd);
    startColumn = path.back().column;
    startRow = path.back().row;
  }
}

void KWTCGameData::ClearMarchRouteMarks() { ClearCellMarks(kMarkMarchRoute | kMarkMarchLegEnd); }
