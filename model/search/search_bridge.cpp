// The bridge-site search: where a bridge builder can bridge a river so that troops cross into a target region.
#include "model/search/search_bridge.h"

#include <algorithm>

#include "model/game_data.h"
#include "model/map/map_cell.h"
#include "model/movement/move_range.h"
#include "model/search/search_rule_tests.h"

namespace {

constexpr std::uint8_t kDepthUnvisited = 255;
// Movement type of tracked ground vehicles (車両・甲): a landing they cannot enter is a poorer one.
constexpr int kTrackedMoveType = 7;

}  // namespace

KWTCBridgeSiteSearch::KWTCBridgeSiteSearch(const KWTCMoveRange& builder, int targetRegion, const KWTCMoveRange& carried,
                                           const KWTCRegionSource& regions, KWTCGameData* game)
    : KWTCHexScanner(game), builder(builder), targetRegion(targetRegion), carried(carried), regions(regions) {
  ringContinuation = 1;
  depthMap_.assign(static_cast<std::size_t>(game_.mapHeader.width) * static_cast<std::size_t>(game_.mapHeader.height),
                   kDepthUnvisited);
}

int KWTCBridgeSiteSearch::CountLeadingSameExtra() const {
  if (results_.empty()) return 0;
  int count = 1;
  while (count < GetResultCount() && results_[static_cast<std::size_t>(count)].extra == results_[0].extra) ++count;
  return count;
}

bool KWTCBridgeSiteSearch::CanBuildBridge(int column, int row) {
  // Where a bridge may stand is a command check; without it no bridge can be built.
  const auto test = GetSearchRuleTests().canBuildBridgeAt;
  return test != nullptr && test(game_, column, row);
}

// Sides a troop may use to enter or leave the cell: all on a river cell and on open ground, none on
// an iron bridge, a wooden bridge's own sides.
int KWTCBridgeSiteSearch::OpenSides(int column, int row) const {
  const KWTCMapCell& cell = *game_.FindCell(column, row);
  if (cell.HasRiver()) return kAllHexSides;
  if (cell.terrain == kTerrainIronBridge) return 0;
  if (cell.terrain == kTerrainBridge) {
    const KWTCCellOccupancy* occupancy = game_.FindOccupancy(column, row);
    return occupancy->building > 0 ? game_.GetBridgeSides(occupancy->building - 1) : 0;
  }
  return kAllHexSides;
}

void KWTCBridgeSiteSearch::Record(KWTCHexPos origin, KWTCHexPos landing, KWTCHexPos bridge, int extra) {
  const std::int32_t value = landing.row * (1 << 24) + landing.column * (1 << 16) + bridge.row * 256 + bridge.column;
  AddResult(origin.column, origin.row, value, extra);
  bestCost = std::min(bestCost, builder.GetCost(origin.column, origin.row));
}

KWTCHexPos KWTCBridgeSiteSearch::TryCrossing(KWTCHexPos x, KWTCHexPos origin, bool recording, int bound) {
  const KWTCMapSize map{game_.mapHeader.width, game_.mapHeader.height};
  KWTCHexPos first{-1, -1};
  for (int side = 0; side < kHexDirectionCount; ++side) {
    const KWTCHexPos y = GetNeighbourHex(map, x.column, x.row, side);
    if (y.column < 0 || !game_.CanCrossSide(x.column, x.row, side)) continue;
    if (GetHexDistance(y, origin) <= 1) continue;
    const int region = regions.RegionAt(y.column, y.row);
    if (region <= 0) continue;
    if ((OpenSides(y.column, y.row) & (1 << OppositeHexDirection(side))) == 0) continue;
    touched_ = true;
    const int cost = carried.GetCost(y.column, y.row);
    if (region != targetRegion || cost < 0 || cost > bound) continue;
    if (first.column < 0) first = y;
    if (!recording) return first;
    Record(origin, y, x, game_.GetMoveCost(y.column, y.row, kTrackedMoveType, false) == 0 ? 1 : 0);
  }
  return first;
}

// One level of the search along a river wider than one bridge: the river cells next to the current
// one that are not yet looked at from this depth or less. A landing from one of them ends the level;
// otherwise, where nothing on the far side was even touched, the river is followed one bridge
// deeper. At depth 2 (the second bridge) every success is recorded for the origin. Answers the
// smallest depth found, -1 when none, and never goes deeper than kMaxCrossingDepth.
KWTCBridgeSiteSearch::Crossing KWTCBridgeSiteSearch::SearchCrossing(KWTCHexPos current, KWTCHexPos bridge,
                                                                    KWTCHexPos origin, int depth, int bound) {
  Crossing best{-1, {-1, -1}};
  if (depth > kMaxCrossingDepth) return best;
  const KWTCMapSize map{game_.mapHeader.width, game_.mapHeader.height};
  for (int side = 0; side < kHexDirectionCount; ++side) {
    const KWTCHexPos z = GetNeighbourHex(map, current.column, current.row, side);
    if (z.column < 0 || !game_.CanCrossSide(current.column, current.row, side) || !CanBuildBridge(z.column, z.row)) {
      continue;
    }
    std::uint8_t& seen = depthMap_[static_cast<std::size_t>(z.column + z.row * map.width)];
    if (seen <= depth) continue;
    seen = static_cast<std::uint8_t>(depth);
    touched_ = false;
    const KWTCHexPos landing = TryCrossing(z, current, false, bound);
    if (landing.column >= 0) {
      if (depth == 2) Record(origin, landing, bridge, depth);
      return {depth, landing};
    }
    if (touched_) continue;
    const Crossing deeper = SearchCrossing(z, bridge, origin, depth + 1, bound + 1);
    if (deeper.depth < 0) continue;
    if (depth == 2) Record(origin, deeper.landing, bridge, deeper.depth);
    if (best.depth < 0 || deeper.depth < best.depth) best = deeper;
  }
  return best;
}

void KWTCBridgeSiteSearch::Visit(int column, int row) {
  const int cost = builder.GetCost(column, row);
  if (cost >= 0) ringHadSomething = 1;
  if (cost < 0 || cost > bestCost + 10) return;
  const KWTCMapCell& cell = *game_.FindCell(column, row);
  int sides = kAllHexSides;
  if (!cell.HasRiver()) {
    if (cell.terrain == kTerrainIronBridge) return;
    if (cell.terrain == kTerrainBridge) sides = OpenSides(column, row);
  }
  const KWTCMapSize map{game_.mapHeader.width, game_.mapHeader.height};
  const KWTCHexPos origin{column, row};
  const int bound = carried.GetCost(column, row) + 12;
  for (int side = 0; side < kHexDirectionCount; ++side) {
    if ((sides & (1 << side)) == 0) continue;
    const KWTCHexPos x = GetNeighbourHex(map, column, row, side);
    if (x.column < 0 || !CanBuildBridge(x.column, x.row) || !game_.CanCrossSide(column, row, side)) continue;
    // A bridge next to the river cell already spans it.
    bool bridged = false;
    for (int around = 0; around < kHexDirectionCount && !bridged; ++around) {
      const KWTCHexPos z = GetNeighbourHex(map, x.column, x.row, around);
      if (z.column < 0) continue;
      const int terrain = game_.FindCell(z.column, z.row)->terrain;
      if (terrain != kTerrainBridge && terrain != kTerrainIronBridge) continue;
      const KWTCCellOccupancy* occupancy = game_.FindOccupancy(z.column, z.row);
      const int bridgeSides = occupancy->building > 0 ? game_.GetBridgeSides(occupancy->building - 1) : 0;
      bridged = (bridgeSides & (1 << OppositeHexDirection(around))) != 0;
    }
    if (bridged) continue;
    touched_ = false;
    const int before = GetResultCount();
    TryCrossing(x, origin, true, bound);
    if (GetResultCount() != before || touched_) continue;
    std::fill(depthMap_.begin(), depthMap_.end(), kDepthUnvisited);
    depthMap_[static_cast<std::size_t>(x.column + x.row * map.width)] = 1;
    SearchCrossing(x, x, origin, 2, bound + 1);
  }
}

int KWTCBridgeSiteSearch::Finish() {
  SortByExtraAsc();
  return GetResultCount();
}
