// Movement range: making the range, filling the step costs and exit sides, and spreading the cost maps.
#include "model/move_range.h"

#include <algorithm>
#include <cstring>

#include "model/game_data.h"
#include "model/move_cost.h"
#include "model/stacking_layers.h"
#include "model/troop.h"
#include "model/weapon.h"

namespace {

// Works out which cells a mover can reach within its budget, and at what cost. Compute sizes the
// arrays from the map header, lays the bridge rules over the step costs, marks troops if asked,
// then runs Spread once or twice. Step costs are filled at first look, with -1 for unknown and 0
// for closed, so a 0 written before the spread closes the cell in both maps. Settings such as
// mode, budget and zoneRestriction must be in place before Compute, because costs are kept once
// worked out. CanLeave reads the arrays Compute made, so it must come after it.
constexpr int kRuleConcealment = 3;
// Movement type 15 (軌道) runs only along rail links.
constexpr int kMoveTypeRailway = 15;
constexpr int kWeaponTypeInfantry = 35;  // 歩兵
constexpr int kGroundMoveGroupInfantry = 3;
constexpr int kGroundMoveGroupCavalry = 4;
constexpr int kFirstSeaLayer = 4;
constexpr int kLastSeaLayer = 5;
// Bits 0-5, one per hex direction.
constexpr std::uint8_t kAllSides = 0x3f;
// The spread looks at the neighbours west, east, upper left, lower left, upper right, lower right.
constexpr int kSpreadOrder[kHexDirectionCount] = {0, 3, 5, 1, 4, 2};
// A spread rarely holds more than a few thousand pending cells; the queue grows past that.
constexpr std::size_t kRangeQueueCapacity = 2048;

// One set shared by the whole program. SetMoveStopTests replaces it whole, and GetMoveStopTests
// hands out a reference, so a holder of that reference sees later changes.
KWTCMoveStopTests stopTests;

// A null game means the current one from GetGameData, which must exist by then because the result
// is dereferenced at once.
KWTCGameData& GameOf(KWTCGameData* game) { return game != nullptr ? *game : *GetGameData(); }

// Water terrains a water path may use: 29 浅い海, 30 海, 39 海軍基地, 40 港, 43 橋.
bool IsWaterPathTerrain(int terrain) {
  return terrain == 29 || terrain == 30 || terrain == 39 || terrain == 40 || terrain == kTerrainBridge;
}

// Goes by the terrain's category, not its id, so any kind of land.dat in the two bridge categories
// counts. A kind without a record is no bridge.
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
  // With no such troop the start stays at (-1, -1), so Spread later leaves every cell at -1.
  if (record == nullptr) return;
  const KWTCWeapon& weapon = record->GetWeaponRecord(game_);
  startColumn = record->column;
  startRow = record->row;
  moveType = weapon.moveType;
  layer = weapon.GetLayer();
  targetKind = weapon.GetTargetKind();
  carryClass = weapon.carryClass;
  weaponType = weapon.weaponType;
  if (IsRuleSwitchOn(kRuleConcealment)) concealment = weapon.concealmentRadius1;
}

// A range without a troop: the kind given serves as both layer and target kind, and no weapon
// record is read.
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

KWTCMoveRange::~KWTCMoveRange() = default;

// Cells are numbered row by row: with width 10, column 3 of row 2 is 23. The last test matters on
// maps larger than kMapCellLimit, whose cells past the limit have no array entry and count as off
// the map.
int KWTCMoveRange::IndexOf(int column, int row) const {
  if (column < 0 || column >= width_ || row < 0 || row >= height_) return -1;
  const int index = row * width_ + column;
  return index < cellCount_ ? index : -1;
}

int KWTCMoveRange::NeighbourIndex(int index, int direction) const {
  const int column = index % width_;
  // Example for direction 2 (lower right): from column 3 of even row 2 the shift is 0 and the
  // neighbour is column 3 of row 3; from column 3 of odd row 3 it is column 4 of row 4.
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

// How far kRangeEnemyInLayer is shifted to test the mover's own layer. A layer outside the cell's
// layers gives 0, so the shift is never negative.
int KWTCMoveRange::MoverLayerShift() const {
  if (!IsStackingLayersOn()) return 0;
  return layer >= 0 && layer < kCellLayerCount ? layer : 0;
}

int KWTCMoveRange::EnsureStepCost(int index) const {
  const std::int16_t known = stepCosts_[static_cast<std::size_t>(index)];
  // A stored 0 is an answer too, so a bridge closed by BlockBridges is not costed afresh here.
  if (known >= 0) return known;
  const KWTCMapCell& cell = game_->cells[static_cast<std::size_t>(index)];
  int cost = 0;
  if (mode == kRangeModeWaterPath) {
    // A water path counts cells, not movement points: each usable cell costs 1, and a cell with
    // river sides is closed whatever its terrain.
    cost = !cell.HasRiver() && IsWaterPathTerrain(cell.terrain) ? 1 : 0;
  } else {
    cost = ComputeCellMoveCost(*game_, index, moveType, true);
    if (cost != 0 && zoneRestriction != nullptr) {
      const KWTCHexPos at = PositionOf(index);
      if (!zoneRestriction->InZone(at.column, at.row)) cost = 0;
    }
  }
  // The cost without the rail is kept beside the normal one because which of them applies depends
  // on the side the mover comes from. Only these cells get an entry; the rest of offRailCosts_ is
  // never filled.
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
    if (game_->occupancy[static_cast<std::size_t>(index)].building != 0) return kAllSides;
    return game_->cells[static_cast<std::size_t>(index)].railSides;
  };
  // Both cells must have the rail on their shared side: a step east (direction 3) needs bit 3 in
  // the cell left and bit 0, its west side, in the cell entered.
  return (railSides(fromIndex) & (1u << direction)) != 0 &&
         (railSides(toIndex) & (1u << OppositeHexDirection(direction))) != 0;
}

int KWTCMoveRange::StepCostFrom(int fromIndex, int direction, int toIndex) const {
  // Must run before offRailCosts_ is read, as it fills that entry. The test for 0 below keeps a
  // cell closed by a zone or a bridge from being opened again by its off-rail cost.
  const int cost = EnsureStepCost(toIndex);
  // Rails only help along rail links.
  if (cost != 0 && layer == kGroundLayer && game_->cells[static_cast<std::size_t>(toIndex)].HasRail() &&
      !HasRailLinkBetween(fromIndex, direction, toIndex)) {
    return offRailCosts_[static_cast<std::size_t>(toIndex)];
  }
  return cost;
}

// Closes bridges by writing a step cost of 0, then limits the ones still open to the sides their
// shape joins. A closed bridge keeps all its exit sides, so a mover that starts on one can still
// leave it.
void KWTCMoveRange::BlockBridges() {
  const KWTCWeapon* weapon = nullptr;
  if (const KWTCTroop* record = game_->FindTroop(country, troop)) weapon = &record->GetWeaponRecord(game_);
  bool groundBlocked = false;
  if (layer == kGroundLayer) {
    // Infantry (type 35 moving as infantry or cavalry) wades past a destroyed bridge.
    const int group = weapon != nullptr ? weapon->GetGroundMoveGroup() : -1;
    groundBlocked = !((group == kGroundMoveGroupInfantry || group == kGroundMoveGroupCavalry) &&
                      weaponType == kWeaponTypeInfantry);
  }
  const bool sea = layer >= kFirstSeaLayer && layer <= kLastSeaLayer;
  const int count = game_->GetBuildingCount();
  for (int i = 0; i < count; ++i) {
    const KWTCBuilding& building = game_->GetBuilding(i);
    if (!IsBridgeKind(*game_, building.kind)) continue;
    const int index = IndexOf(building.column, building.row);
    if (index < 0) continue;
    // The owner is stored plus one: 3 means country 2, and 0 means nobody, which is not hostile.
    const bool hostile = building.owner != 0 && !game_->IsAllied(country, building.owner - 1);
    // Ground movers are stopped by a broken or a hostile bridge, sea movers by a hostile one only.
    // Infantry let through above passes both kinds, and the other layers are not affected.
    if ((groundBlocked && (!building.IsIntact() || hostile)) || (sea && hostile)) {
      stepCosts_[static_cast<std::size_t>(index)] = 0;
    }
  }
  // Exit sides are narrowed for ground movers only; for the rest every side stays open.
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
  // Multiplied as long and capped, so that a large header cannot ask for more than kMapCellLimit
  // cells.
  cellCount_ = static_cast<int>(std::min<long>(static_cast<long>(width_) * height_, kMapCellLimit));
  const auto cells = static_cast<std::size_t>(cellCount_);
  stepCosts_ = std::make_unique_for_overwrite<std::int16_t[]>(cells);
  // The -1 tells EnsureStepCost that a cell is not costed yet. The off-rail costs need no fill,
  // since they are written before they are read, and Spread fills the cost maps itself.
  std::fill_n(stepCosts_.get(), cells, static_cast<std::int16_t>(-1));
  offRailCosts_ = std::make_unique_for_overwrite<std::uint8_t[]>(cells);
  flags_ = std::make_unique<std::uint32_t[]>(cells);
  exitSides_ = std::make_unique_for_overwrite<std::uint8_t[]>(cells);
  std::memset(exitSides_.get(), 0xff, cells);
  costs_ = std::make_unique_for_overwrite<std::int32_t[]>(cells);
  secondCosts_.reset();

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
  // Has to come before the spread, which reads the flags. Without it only the start flag is set,
  // so no enemy or zone holds the mover back.
  if (markTroops) MarkTroops();

  Spread(costs_.get(), false);
  // The second map reuses the step costs, sides and flags of the first, but stays out of cells
  // flagged kRangeReactionZone.
  if (secondMap) {
    secondCosts_ = std::make_unique_for_overwrite<std::int32_t[]>(cells);
    Spread(secondCosts_.get(), true);
  }
}

// Spreads from the start through a queue. A cell is queued again whenever a cheaper way to it
// turns up, and its cost is read when it is taken out, so an older entry works with the latest
// value. It ends because each step costs something and only a strictly lower cost is accepted.
// Cells not reached stay at -1.
void KWTCMoveRange::Spread(std::int32_t* costs, bool second) {
  std::fill_n(costs, cellCount_, -1);
  const int start = IndexOf(startColumn, startRow);
  // A start off the map reaches nothing.
  if (start < 0) return;
  const bool stacking = IsStackingLayersOn();
  const std::uint32_t enemyInLayer = kRangeEnemyInLayer << MoverLayerShift();
  const std::uint32_t* flags = flags_.get();
  const std::uint8_t* exits = exitSides_.get();
  // The start is entered without any test, so a closed cell or a hard zone under the mover does
  // not stop it from leaving.
  costs[start] = 0;
  queue_.Clear();
  queue_.Push(PositionOf(start));
  while (!queue_.IsEmpty()) {
    const KWTCHexPos at = queue_.Front();
    queue_.Pop();
    const int from = at.row * width_ + at.column;
    const int value = costs[from];
    for (const int direction : kSpreadOrder) {
      const int to = NeighbourIndex(from, direction);
      if (to < 0) continue;
      const std::uint32_t toFlags = flags[to];
      // What the step would cost and whether it improves the cell, before the side tests.
      if (second && (toFlags & kRangeReactionZone) != 0) continue;
      const int step = StepCostFrom(from, direction, to);
      if (step == 0) continue;
      const int reached = value + step;
      // With budget 6 and a cell reached at 4, a step of 2 gives 6 and is recorded but not spread
      // further; a step of 3 gives 7 and is dropped.
      if (reached > budget) continue;
      if (costs[to] >= 0 && reached >= costs[to]) continue;
      if ((exits[from] & (1u << direction)) == 0 || (exits[to] & (1u << OppositeHexDirection(direction))) == 0) {
        continue;
      }
      // An enemy closes the cell, except with stacking on when none stands in the mover's own
      // layer.
      if ((toFlags & kRangeEnemy) != 0 && !(stacking && (toFlags & enemyInLayer) == 0)) continue;
      if (moveType == kMoveTypeRailway && !HasRailLinkBetween(from, direction, to)) continue;
      if (!game_->CanCrossSide(at.column, at.row, direction)) continue;
      costs[to] = reached;
      // Reached at the budget, or in a hard zone of control: not spread further.
      if (reached >= budget || (toFlags & kRangeHardZone) != 0) continue;
      queue_.Push(PositionOf(to));
    }
  }
}

// Applies the side, rail, border and enemy tests of Spread to one step, but not step cost, budget
// or zones. A true answer therefore does not mean that the cell can be reached.
bool KWTCMoveRange::CanLeave(int column, int row, int direction) const {
  const int from = IndexOf(column, row);
  if (from < 0 || direction < 0 || direction >= kHexDirectionCount) return false;
  const int to = NeighbourIndex(from, direction);
  if (to < 0) return false;
  if (!game_->CanCrossSide(column, row, direction)) return false;
  if (moveType == kMoveTypeRailway && !HasRailLinkBetween(from, direction, to)) return false;
  if ((exitSides_[static_cast<std::size_t>(from)] & (1u << direction)) == 0) return false;
  if ((exitSides_[static_cast<std::size_t>(to)] & (1u << OppositeHexDirection(direction))) == 0) return false;
  const std::uint32_t toFlags = flags_[static_cast<std::size_t>(to)];
  if ((toFlags & kRangeEnemy) == 0) return true;
  return IsStackingLayersOn() && (toFlags & (kRangeEnemyInLayer << MoverLayerShift())) == 0;
}
