// Movement range: making the range, filling the step costs and exit sides, and spreading the cost maps.
#include "model/movement/move_range.h"

#include <algorithm>
#include <cstring>
#include <utility>
#include <vector>

#include "model/game_data.h"
#include "model/map/building.h"
#include "model/map/stacking_layers.h"
#include "model/movement/move_cost.h"
#include "model/rule_switches.h"
#include "model/troops/troop.h"
#include "model/weapons/weapon.h"

// The per-cell maps of a range, each for the largest map.
struct KWTCMoveRangeBuffers {
  std::unique_ptr<std::int16_t[]> stepCosts = std::make_unique_for_overwrite<std::int16_t[]>(kMapCellLimit);
  std::unique_ptr<std::uint8_t[]> offRailCosts = std::make_unique_for_overwrite<std::uint8_t[]>(kMapCellLimit);
  std::unique_ptr<std::uint32_t[]> flags = std::make_unique_for_overwrite<std::uint32_t[]>(kMapCellLimit);
  std::unique_ptr<std::uint8_t[]> exitSides = std::make_unique_for_overwrite<std::uint8_t[]>(kMapCellLimit);
  std::unique_ptr<std::int32_t[]> costs = std::make_unique_for_overwrite<std::int32_t[]>(kMapCellLimit);
  std::unique_ptr<std::int32_t[]> secondCosts = std::make_unique_for_overwrite<std::int32_t[]>(kMapCellLimit);
};

namespace {
// Movement type 15 (軌道) runs only along rail links.
constexpr int kMoveTypeRailway = 15;
constexpr int kWeaponTypeInfantry = 35;  // 歩兵
constexpr int kGroundMoveGroupInfantry = 3;
constexpr int kGroundMoveGroupCavalry = 4;
// The spread looks at the neighbours west, east, upper left, lower left, upper right, lower right.
constexpr int kSpreadOrder[kHexDirectionCount] = {0, 3, 5, 1, 4, 2};
// A spread rarely holds more than a few thousand pending cells; the queue grows past that.
constexpr std::size_t kRangeQueueCapacity = 2048;

KWTCMoveStopTests stopTests;

// A spare set of buffers is kept per thread for the next range.
constexpr std::size_t kSpareBufferSets = 4;
thread_local std::vector<std::unique_ptr<KWTCMoveRangeBuffers>> spareBuffers;

KWTCGameData& GameOf(KWTCGameData* game) { return game != nullptr ? *game : *GetGameData(); }

// Water terrains a water path may use: 29 浅い海, 30 海, 39 海軍基地, 40 港, 43 橋.
bool IsWaterPathTerrain(int terrain) {
  return terrain == 29 || terrain == 30 || terrain == 39 || terrain == 40 || terrain == kTerrainBridge;
}

bool IsBridgeKind(const KWTCGameData& game, int kind) {
  const KWTCTerrain* record = FindTerrainRecord(game.terrains, kind);
  return record != nullptr && (record->category == kCategoryBridge || record->category == kCategoryIronBridge);
}

}  // namespace

void SetMoveStopTests(const KWTCMoveStopTests& tests) { stopTests = tests; }

const KWTCMoveStopTests& GetMoveStopTests() { return stopTests; }

KWTCMoveRange::KWTCMoveRange(int country, int troop, KWTCGameData* game)
    : country(country),
      troop(troop),
      moveType(0),
      layer(0),
      targetKind(0),
      startColumn(-1),
      startRow(-1),
      game_(&GameOf(game)),
      queue_(kRangeQueueCapacity) {
  const KWTCTroop* record = game_->FindTroop(country, troop);
  if (record == nullptr) return;
  const KWTCWeapon& weapon = record->GetWeaponRecord(game_);
  startColumn = record->column;
  startRow = record->row;
  moveType = weapon.moveType;
  layer = weapon.GetLayer();
  targetKind = weapon.GetTargetKind();
  carryClass = weapon.carryClass;
  weaponType = weapon.weaponType;
  if (IsRuleSwitchOn(kRuleFogOfWar)) concealment = weapon.concealmentRadius1;
}

KWTCMoveRange::KWTCMoveRange(int country, int startColumn, int startRow, int moveType, int kind, KWTCGameData* game)
    : country(country),
      troop(-1),
      moveType(moveType),
      layer(kind),
      targetKind(kind),
      startColumn(startColumn),
      startRow(startRow),
      game_(&GameOf(game)),
      queue_(kRangeQueueCapacity) {}

KWTCMoveRange::KWTCMoveRange(KWTCMoveRange&& other) noexcept
    : budget(other.budget),
      mode(other.mode),
      markTroops(other.markTroops),
      secondMap(other.secondMap),
      zoneRestriction(other.zoneRestriction),
      country(other.country),
      troop(other.troop),
      moveType(other.moveType),
      carryClass(other.carryClass),
      concealment(other.concealment),
      layer(other.layer),
      targetKind(other.targetKind),
      startColumn(other.startColumn),
      startRow(other.startRow),
      weaponType(other.weaponType),
      game_(other.game_),
      width_(other.width_),
      height_(other.height_),
      cellCount_(other.cellCount_),
      buffers_(std::move(other.buffers_)),
      stepCosts_(std::exchange(other.stepCosts_, nullptr)),
      offRailCosts_(std::exchange(other.offRailCosts_, nullptr)),
      flags_(std::exchange(other.flags_, nullptr)),
      exitSides_(std::exchange(other.exitSides_, nullptr)),
      costs_(std::exchange(other.costs_, nullptr)),
      secondCosts_(std::exchange(other.secondCosts_, nullptr)),
      marksComplete_(other.marksComplete_),
      markedRadius_(other.markedRadius_),
      cellReactionBit_(other.cellReactionBit_),
      hasRails_(other.hasRails_),
      queue_(std::move(other.queue_)) {}

KWTCMoveRange::~KWTCMoveRange() {
  if (buffers_ != nullptr && spareBuffers.size() < kSpareBufferSets) spareBuffers.push_back(std::move(buffers_));
}

int KWTCMoveRange::IndexOf(int column, int row) const {
  if (column < 0 || column >= width_ || row < 0 || row >= height_) return -1;
  const int index = row * width_ + column;
  return index < cellCount_ ? index : -1;
}

int KWTCMoveRange::NeighbourIndex(int index, int direction) const {
  const int column = index % width_;
  const int row = index / width_;
  // Odd rows lie half a hex to the right.
  const int shift = row & 1;
  switch (direction) {
    case 0:
      return IndexOf(column - 1, row);
    case 1:
      return IndexOf(column + shift - 1, row + 1);
    case 2:
      return IndexOf(column + shift, row + 1);
    case 3:
      return IndexOf(column + 1, row);
    case 4:
      return IndexOf(column + shift, row - 1);
    case 5:
      return IndexOf(column + shift - 1, row - 1);
    default:
      return -1;
  }
}

int KWTCMoveRange::MoverLayerShift() const {
  if (!IsStackingLayersOn()) return 0;
  return layer >= 0 && layer < kCellLayerCount ? layer : 0;
}

int KWTCMoveRange::EnsureStepCost(int index) const {
  const std::int16_t known = stepCosts_[static_cast<std::size_t>(index)];
  if (known >= 0) return known;
  const KWTCMapCell& cell = game_->cells[static_cast<std::size_t>(index)];
  int cost = 0;
  if (mode == kRangeModeWaterPath) {
    cost = !cell.HasRiver() && IsWaterPathTerrain(cell.terrain) ? 1 : 0;
  } else {
    cost = ComputeCellMoveCost(*game_, index, moveType, true);
    if (cost != 0 && zoneRestriction != nullptr) {
      const KWTCHexPos at = PositionOf(index);
      if (!zoneRestriction->InZone(at.column, at.row)) cost = 0;
    }
  }
  if (layer == kGroundLayer && cell.HasRail()) {
    offRailCosts_[static_cast<std::size_t>(index)] =
        static_cast<std::uint8_t>(ComputeCellMoveCost(*game_, index, moveType, false));
  }
  stepCosts_[static_cast<std::size_t>(index)] = static_cast<std::int16_t>(cost);
  return cost;
}

bool KWTCMoveRange::HasRailLinkBetween(int fromIndex, int direction, int toIndex) const {
  // A cell with a building counts as having rails on all six sides.
  const auto railSides = [this](int index) -> unsigned {
    if (game_->occupancy[static_cast<std::size_t>(index)].building != 0) return kAllHexSides;
    return game_->cells[static_cast<std::size_t>(index)].railSides;
  };
  return (railSides(fromIndex) & (1u << direction)) != 0 &&
         (railSides(toIndex) & (1u << OppositeHexDirection(direction))) != 0;
}

int KWTCMoveRange::StepCostFrom(int fromIndex, int direction, int toIndex) const {
  const int cost = EnsureStepCost(toIndex);
  // Rails only help along rail links.
  if (cost != 0 && layer == kGroundLayer && game_->cells[static_cast<std::size_t>(toIndex)].HasRail() &&
      !HasRailLinkBetween(fromIndex, direction, toIndex)) {
    return offRailCosts_[static_cast<std::size_t>(toIndex)];
  }
  return cost;
}

void KWTCMoveRange::BlockBridges() {
  const KWTCWeapon* weapon = nullptr;
  if (const KWTCTroop* record = game_->FindTroop(country, troop)) weapon = &record->GetWeaponRecord(game_);
  bool groundBlocked = false;
  if (layer == kGroundLayer) {
    // Infantry (type 35 moving as infantry or cavalry) wades past a destroyed bridge.
    const int group = weapon != nullptr ? weapon->GetGroundMoveGroup() : -1;
    groundBlocked =
        !((group == kGroundMoveGroupInfantry || group == kGroundMoveGroupCavalry) && weaponType == kWeaponTypeInfantry);
  }
  const bool sea = layer >= kFirstSeaLayer && layer <= kUnderwaterLayer;
  const int count = game_->GetBuildingCount();
  for (int i = 0; i < count; ++i) {
    const KWTCBuilding& building = game_->GetBuilding(i);
    if (!IsBridgeKind(*game_, building.kind)) continue;
    const int index = IndexOf(building.column, building.row);
    if (index < 0) continue;
    const bool hostile = building.owner != 0 && !game_->IsAllied(country, building.owner - 1);
    if ((groundBlocked && (!building.IsIntact() || hostile)) || (sea && hostile)) {
      stepCosts_[static_cast<std::size_t>(index)] = 0;
    }
  }
  if (layer != kGroundLayer) return;
  for (int i = 0; i < count; ++i) {
    const KWTCBuilding& building = game_->GetBuilding(i);
    if (!IsBridgeKind(*game_, building.kind)) continue;
    const int index = IndexOf(building.column, building.row);
    if (index < 0 || EnsureStepCost(index) == 0) continue;
    exitSides_[static_cast<std::size_t>(index)] = static_cast<std::uint8_t>(game_->GetBridgeSides(i));
  }
}

void KWTCMoveRange::Compute() {
  width_ = std::max(0, static_cast<int>(game_->mapHeader.width));
  height_ = std::max(0, static_cast<int>(game_->mapHeader.height));
  cellCount_ = static_cast<int>(std::min<long>(static_cast<long>(width_) * height_, kMapCellLimit));
  if (buffers_ == nullptr) {
    if (!spareBuffers.empty()) {
      buffers_ = std::move(spareBuffers.back());
      spareBuffers.pop_back();
    } else {
      buffers_ = std::make_unique<KWTCMoveRangeBuffers>();
    }
  }
  const auto cells = static_cast<std::size_t>(cellCount_);
  stepCosts_ = buffers_->stepCosts.get();
  offRailCosts_ = buffers_->offRailCosts.get();
  flags_ = buffers_->flags.get();
  exitSides_ = buffers_->exitSides.get();
  costs_ = buffers_->costs.get();
  secondCosts_ = nullptr;
  std::fill_n(stepCosts_, cells, static_cast<std::int16_t>(-1));
  std::fill_n(flags_, cells, 0u);
  std::memset(exitSides_, 0xff, cells);
  marksComplete_ = true;
  cellReactionBit_ = 0;
  hasRails_ = layer == kGroundLayer;

  const int start = IndexOf(startColumn, startRow);
  if (start >= 0) flags_[static_cast<std::size_t>(start)] |= kRangeStartCell;
  // Bridge buildings lay their rules over the step costs; every other cell is costed when the
  // spread first looks at it.
  for (int i = 0, count = game_->GetBuildingCount(); i < count; ++i) {
    const KWTCBuilding& building = game_->GetBuilding(i);
    const int index = IndexOf(building.column, building.row);
    if (index >= 0 && IsBridgeKind(*game_, building.kind)) EnsureStepCost(index);
  }
  BlockBridges();
  if (markTroops) {
    cellReactionBit_ = 1u << MoverLayerShift();
    // Every step costs at least 1, so the spread reads flag words within budget + 1 of the start
    // only; troops up to one cell beyond that can touch them. Reaction radii reach farther.
    const int largest = width_ + height_ + 2;
    if (start < 0 || IsRuleSwitchOn(kRuleReactionZones) || budget >= largest) {
      MarkTroops(-1, false);
    } else {
      markedRadius_ = std::max(budget, 0) + 1;
      MarkTroops(markedRadius_ + 1, false);
      marksComplete_ = false;
    }
  }

  Spread(costs_, false);
  if (secondMap) {
    secondCosts_ = buffers_->secondCosts.get();
    Spread(secondCosts_, true);
  }
}

std::uint32_t KWTCMoveRange::FlagAt(int index) const {
  if (!marksComplete_) {
    const KWTCHexPos at = PositionOf(index);
    if (GetHexDistance(startColumn, startRow, at.column, at.row) > markedRadius_) CompleteMarks();
  }
  std::uint32_t word = flags_[static_cast<std::size_t>(index)];
  if (cellReactionBit_ != 0) {
    const KWTCMapCell& cell = game_->cells[static_cast<std::size_t>(index)];
    if (((cell.reactionMasks[0] | cell.reactionMasks[1]) & cellReactionBit_) != 0) word |= kRangeReactionZone;
  }
  return word;
}

void KWTCMoveRange::CompleteMarks() const {
  if (marksComplete_) return;
  marksComplete_ = true;
  MarkTroops(markedRadius_ + 1, true);
}

void KWTCMoveRange::Spread(std::int32_t* costs, bool second) {
  std::fill_n(costs, cellCount_, -1);
  const int start = IndexOf(startColumn, startRow);
  // A start off the map reaches nothing.
  if (start < 0) return;
  const bool stacking = IsStackingLayersOn();
  const std::uint32_t enemyInLayer = kRangeEnemyInLayer << MoverLayerShift();
  const std::uint32_t* flags = flags_;
  const std::uint8_t* exits = exitSides_;
  costs[start] = 0;
  queue_.Clear();
  queue_.Push(PositionOf(start));
  // Column and row steps of the six directions; odd rows lie half a hex to the right.
  static constexpr int kColumnStep[2][kHexDirectionCount] = {{-1, -1, 0, 1, 0, -1}, {-1, 0, 1, 1, 1, 0}};
  static constexpr int kRowStep[kHexDirectionCount] = {0, 1, 1, 0, -1, -1};
  while (!queue_.IsEmpty()) {
    const KWTCHexPos at = queue_.Front();
    queue_.Pop();
    const int from = at.row * width_ + at.column;
    const int value = costs[from];
    const int parity = at.row & 1;
    for (const int direction : kSpreadOrder) {
      const int column = at.column + kColumnStep[parity][direction];
      const int row = at.row + kRowStep[direction];
      if (column < 0 || column >= width_ || row < 0 || row >= height_) continue;
      const int to = row * width_ + column;
      if (to >= cellCount_) continue;
      // Cells the spread looks at lie within the marked distance.
      const std::uint32_t toFlags = second ? FlagAt(to) : flags[to];
      // What the step would cost and whether it improves the cell, before the side tests.
      if (second && (toFlags & kRangeReactionZone) != 0) continue;
      const int known = stepCosts_[to];
      const int step = known >= 0 && !(known != 0 && hasRails_ && game_->cells[static_cast<std::size_t>(to)].HasRail())
                           ? known
                           : StepCostFrom(from, direction, to);
      if (step == 0) continue;
      const int reached = value + step;
      if (reached > budget) continue;
      if (costs[to] >= 0 && reached >= costs[to]) continue;
      if ((exits[from] & (1u << direction)) == 0 || (exits[to] & (1u << OppositeHexDirection(direction))) == 0) {
        continue;
      }
      if ((toFlags & kRangeEnemy) != 0 && !(stacking && (toFlags & enemyInLayer) == 0)) continue;
      if (moveType == kMoveTypeRailway && !HasRailLinkBetween(from, direction, to)) continue;
      if (!game_->CanCrossSide(at.column, at.row, direction)) continue;
      costs[to] = reached;
      // Reached at the budget, or in a hard zone of control: not spread further.
      if (reached >= budget || (toFlags & kRangeHardZone) != 0) continue;
      queue_.Push({column, row});
    }
  }
}

bool KWTCMoveRange::CanLeave(int column, int row, int direction) const {
  const int from = IndexOf(column, row);
  if (from < 0 || direction < 0 || direction >= kHexDirectionCount) return false;
  const int to = NeighbourIndex(from, direction);
  if (to < 0) return false;
  if (!game_->CanCrossSide(column, row, direction)) return false;
  if (moveType == kMoveTypeRailway && !HasRailLinkBetween(from, direction, to)) return false;
  if ((exitSides_[static_cast<std::size_t>(from)] & (1u << direction)) == 0) return false;
  if ((exitSides_[static_cast<std::size_t>(to)] & (1u << OppositeHexDirection(direction))) == 0) return false;
  const std::uint32_t toFlags = FlagAt(to);
  if ((toFlags & kRangeEnemy) == 0) return true;
  return IsStackingLayersOn() && (toFlags & (kRangeEnemyInLayer << MoverLayerShift())) == 0;
}
