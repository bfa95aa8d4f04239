// Movement range: the per-cell answers and the path back from a reached cell to the start.
#include <algorithm>

#include "model/game_data.h"
#include "model/map/stacking_layers.h"
#include "model/movement/move_range.h"

// Answers per-cell questions about a movement range and rebuilds the way from the start to a
// reached cell. Each position is turned into an index by IndexOf, and a negative index or a null
// cells_ gives a neutral answer: -1 for costs, 0 for flags and sides, no change for the setters.
// Costs can come from two maps, the cells' own and secondCosts_, and GetCost and TracePath choose
// between them by the same rule, so both need the same limit to agree.
int KWTCMoveRange::GetCost(int column, int row, int limit) const {
  const int index = IndexOf(column, row);
  if (index < 0 || cells_ == nullptr) return -1;
  const auto i = static_cast<std::size_t>(index);
  if (hasSecondMap_) {
    const int second = secondCosts_[i];
    // A negative second cost counts as absent. With limit 5 a second cost of 7 is passed over and
    // the cell's own cost is answered; with limit -1 the 7 stands.
    if (second >= 0 && (limit == -1 || second <= limit)) return second;
  }
  return cells_[i].cost;
}

int KWTCMoveRange::GetSecondCost(int column, int row) const {
  const int index = IndexOf(column, row);
  if (index < 0 || cells_ == nullptr || !hasSecondMap_) return -1;
  return secondCosts_[static_cast<std::size_t>(index)];
}

void KWTCMoveRange::CopyCostMap(std::int32_t* out) const {
  if (cells_ == nullptr || out == nullptr) return;
  for (int index = 0; index < cellCount_; ++index) out[index] = cells_[index].cost;
}

int KWTCMoveRange::GetStepCost(int column, int row) const {
  const int index = IndexOf(column, row);
  return index >= 0 && cells_ != nullptr ? EnsureStepCost(index) : 0;
}

std::uint32_t KWTCMoveRange::GetFlags(int column, int row) const {
  const int index = IndexOf(column, row);
  return index >= 0 && cells_ != nullptr ? FlagAt(index) : 0;
}

void KWTCMoveRange::AddFlags(int column, int row, std::uint32_t bits) {
  const int index = IndexOf(column, row);
  if (index < 0 || cells_ == nullptr) return;
  // Touch comes before the write, here and in SetExitSides; keep that order.
  Touch(index);
  cells_[static_cast<std::size_t>(index)].flags |= bits;
}

bool KWTCMoveRange::HasTroopInLayer(int column, int row, int layer) const {
  const int used = FoldStackingLayer(layer);
  if (used < 0) return false;
  constexpr std::uint32_t kAnyTroopInLayer = kRangeEnemyInLayer | kRangeOwnInLayer | kRangeAlliedInLayer;
  // One shift moves all three masks, so the flags of layer n must be those of layer 0 shifted left
  // by n.
  return (GetFlags(column, row) & (kAnyTroopInLayer << used)) != 0;
}

int KWTCMoveRange::GetExitSides(int column, int row) const {
  const int index = IndexOf(column, row);
  return index >= 0 && cells_ != nullptr ? cells_[static_cast<std::size_t>(index)].passage.exitSides : 0;
}

void KWTCMoveRange::SetExitSides(int column, int row, int sides) {
  const int index = IndexOf(column, row);
  if (index < 0 || cells_ == nullptr) return;
  Touch(index);
  cells_[static_cast<std::size_t>(index)].passage.exitSides = static_cast<std::uint8_t>(sides);
}

bool KWTCMoveRange::CanCrossSide(int column, int row, int side) const { return game_->CanCrossSide(column, row, side); }

// Appends the cells after the start up to the target and keeps what path already held. The start
// itself is not added, so a target of cost 0 gives true with nothing appended.
bool KWTCMoveRange::TracePath(int column, int row, std::vector<KWTCHexPos>& path, int limit) const {
  const std::size_t first = path.size();
  const int target = IndexOf(column, row);
  if (target < 0 || cells_ == nullptr) return false;
  bool useSecond = false;
  if (hasSecondMap_) {
    const int second = secondCosts_[static_cast<std::size_t>(target)];
    useSecond = second >= 0 && (limit == -1 || second <= limit);
  }
  // The cost in the map the path follows.
  const auto costAt = [this, useSecond](int index) { return useSecond ? secondCosts_[index] : cells_[index].cost; };
  if (costAt(target) < 0) return false;
  int current = target;
  int value = costAt(current);
  // Ends for certain: the next value is strictly below the present one and never negative.
  for (int step = 0; value != 0; ++step) {
    path.push_back(PositionOf(current));
    int best = -1;
    int bestValue = value;
    // Only a strictly lower cost replaces the best, so among equals the first in scan order wins.
    for (int i = 0; i < kHexDirectionCount; ++i) {
      // The scan turns the other way round on every other step.
      const int direction = step % 2 == 0 ? i : kHexDirectionCount - 1 - i;
      const int neighbour = NeighbourIndex(current, direction);
      if (neighbour < 0) continue;
      const int h = costAt(neighbour);
      if (h < 0 || h >= bestValue) continue;
      // The walk goes backwards, but the move ran from the neighbour to this cell, so the side to
      // leave by is the opposite one.
      const int back = OppositeHexDirection(direction);
      const KWTCHexPos from = PositionOf(neighbour);
      if (!CanLeave(from.column, from.row, back)) continue;
      // The start, at cost 0, is exempt: the unit may set out from a cell it could not have passed
      // through.
      if (h != 0 && !CanContinueFrom(from.column, from.row)) continue;
      // Only a neighbour the spread reached this cell from at exactly its cost: a cheaper
      // neighbour that reaches it dearer (off a rail link) would make the path cost more.
      if (h + StepCostFrom(neighbour, back, current) != value) continue;
      best = neighbour;
      bestValue = h;
    }
    if (best < 0) {
      path.resize(first);
      return false;
    }
    current = best;
    value = bestValue;
  }
  std::reverse(path.begin() + static_cast<std::ptrdiff_t>(first), path.end());
  return true;
}
