// Movement range: making the range, filling the step costs and exit sides, and spreading the cost maps.
#include "model/movement/move_range.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <utility>
#include <vector>

#include "model/game_data.h"
#include "model/game_types.h"
#include "model/map/building.h"
#include "model/map/stacking_layers.h"
#include "model/movement/cell_passage.h"
#include "model/movement/move_cost.h"
#include "model/rule_switches.h"
#include "model/sight/sight_map.h"
#include "model/troops/troop.h"
#include "model/weapons/weapon.h"

// The per-cell maps of a range, each for the largest map, and the cells written since they were
// last set back. Untouched cells hold the values a new range starts from.
struct KWTCMoveRangeBuffers {
  // Cheapest-first spread: pending cells by cost. A step costs 1-255, so every pending cost lies
  // within 255 of the one being taken, and a ring of 256 lists holds them apart.
  static constexpr int kBucketCount = 256;

  KWTCMoveRangeBuffers() {
    std::fill_n(cells.get(), kMapCellLimit, kNewCell);
    std::fill_n(secondCosts.get(), kMapCellLimit, -1);
  }

  // Every written cell back to the values of a new range.
  void SetBack() {
    for (const int index : touchedCells) cells[static_cast<std::size_t>(index)] = kNewCell;
    if (secondWritten) {
      for (const int index : touchedCells) secondCosts[static_cast<std::size_t>(index)] = -1;
      secondWritten = false;
    }
    touchedCells.clear();
    resumeFrom.clear();
  }

  // Step cost not yet asked for, every exit side open, no flags, not reached.
  static constexpr KWTCMoveRange::RangeCell kNewCell{{-1, KWTCMoveRange::kNewExitSides, 0}, 0, 0, 0, -1};

  std::unique_ptr<KWTCMoveRange::RangeCell[]> cells =
      std::make_unique_for_overwrite<KWTCMoveRange::RangeCell[]>(kMapCellLimit);
  // The second map's costs, apart from the cells since most ranges spread no second map; the
  // touched cells hold its written ones.
  std::unique_ptr<std::int32_t[]> secondCosts = std::make_unique_for_overwrite<std::int32_t[]>(kMapCellLimit);
  bool secondWritten = false;
  std::vector<int> touchedCells;
  // Pending cells by column and row (see PackPosition), which spare the spread a division per cell.
  std::vector<std::uint32_t> buckets[kBucketCount];
  std::vector<int> bridges;  // the bridge buildings on the map, by building index
  // After a watched first spread: the cells, with their costs and cheapest first, from which an
  // unmarked spread goes on where the marked one was held back by a troop's flag word.
  std::vector<std::pair<int, int>> resumeFrom;
};

namespace {
// A cell's column and row in one word, as the spread keeps its pending cells: a map has at most
// kMapCellLimit cells, so either fits in 14 bits.
constexpr int kPackedRowShift = 14;
constexpr std::uint32_t kPackedColumnMask = (1u << kPackedRowShift) - 1;
static_assert(kMapCellLimit <= 1 << kPackedRowShift);
constexpr std::uint32_t PackPosition(int column, int row) {
  return static_cast<std::uint32_t>(row) << kPackedRowShift | static_cast<std::uint32_t>(column);
}

// Movement type 15 (軌道) runs only along rail links.
constexpr int kMoveTypeRailway = 15;
constexpr int kGroundMoveGroupInfantry = 3;
constexpr int kGroundMoveGroupCavalry = 4;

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

bool AreRangeCopiesOn() {
  static const bool on = [] {
    const char* value = std::getenv("HALVORAN_NO_RANGE_COPY");
    return value == nullptr || *value == '\0' || std::strcmp(value, "0") == 0;
  }();
  return on;
}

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
      game_(&GameOf(game)) {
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
      game_(&GameOf(game)) {}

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
      cells_(std::exchange(other.cells_, nullptr)),
      secondCosts_(std::exchange(other.secondCosts_, nullptr)),
      hasSecondMap_(other.hasSecondMap_),
      touchedCells_(std::exchange(other.touchedCells_, nullptr)),
      marksComplete_(other.marksComplete_),
      markedRadius_(other.markedRadius_),
      cellReactionBit_(other.cellReactionBit_),
      firstSpreadWatched_(other.firstSpreadWatched_) {}

KWTCMoveRange::~KWTCMoveRange() {
  if (buffers_ != nullptr && spareBuffers.size() < kSpareBufferSets) spareBuffers.push_back(std::move(buffers_));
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
  const Passage& known = cells_[static_cast<std::size_t>(index)].passage;
  if (known.stepCost >= 0) return known.stepCost;
  return FillPassage(index, known.exitSides).stepCost;
}

KWTCMoveRange::Passage KWTCMoveRange::FillPassage(int index, std::uint8_t exitSides) const {
  const auto i = static_cast<std::size_t>(index);
  const KWTCMapCell& cell = game_->cells[i];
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
  const bool offRail = layer == kLayerGround && cell.HasRail();
  RangeCell& kept = cells_[i];
  if (offRail) kept.offRailCost = static_cast<std::uint8_t>(ComputeCellMoveCost(*game_, index, moveType, false));
  // A border side of the closed kind cannot be crossed (the game's side test, kept per cell).
  // The cell's side kinds are read first: most cells have no closed kind, and then the border
  // bits (in the larger occupancy record) need not be read at all.
  unsigned closed = 0;
  const bool anyKind = (cell.sideKinds[0] | cell.sideKinds[1] | cell.sideKinds[2]) != 0;
  for (int side = 0; anyKind && side < kHexDirectionCount; ++side) {
    const int kind = (cell.sideKinds[side / 2] >> (side % 2 * 4)) & 0x0f;
    if (kind == kSideKindClosedBorder) closed |= 1u << side;
  }
  if (closed != 0) closed &= game_->occupancy[i].borderBits;
  Touch(index);
  const Passage filled{static_cast<std::int16_t>(cost), exitSides,
                       static_cast<std::uint8_t>(closed | (offRail ? kPassageOffRail : 0))};
  kept.passage = filled;
  return filled;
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
  const RangeCell& to = cells_[static_cast<std::size_t>(toIndex)];
  if (cost != 0 && (to.passage.closedSides & kPassageOffRail) != 0 &&
      !HasRailLinkBetween(fromIndex, direction, toIndex)) {
    return to.offRailCost;
  }
  return cost;
}

void KWTCMoveRange::BlockBridges(const std::vector<int>& bridges) {
  if (bridges.empty()) return;
  const KWTCWeapon* weapon = nullptr;
  if (const KWTCTroop* record = game_->FindTroop(country, troop)) weapon = &record->GetWeaponRecord(game_);
  bool groundBlocked = false;
  if (layer == kLayerGround) {
    // Infantry (type 35 moving as infantry or cavalry) wades past a destroyed bridge.
    const int group = weapon != nullptr ? weapon->GetGroundMoveGroup() : -1;
    groundBlocked =
        !((group == kGroundMoveGroupInfantry || group == kGroundMoveGroupCavalry) && weaponType == kWeaponTypeInfantry);
  }
  const bool sea = layer >= kLayerSea && layer <= kLayerUnderSea;
  for (const int i : bridges) {
    const KWTCBuilding& building = game_->buildings[static_cast<std::size_t>(i)];
    const int index = IndexOf(building.column, building.row);
    const bool hostile = building.owner != 0 && !game_->IsAllied(country, building.owner - 1);
    if ((groundBlocked && (!building.IsIntact() || hostile)) || (sea && hostile)) {
      cells_[static_cast<std::size_t>(index)].passage.stepCost = 0;
    }
  }
  if (layer != kLayerGround) return;
  for (const int i : bridges) {
    const KWTCBuilding& building = game_->buildings[static_cast<std::size_t>(i)];
    const int index = IndexOf(building.column, building.row);
    if (EnsureStepCost(index) == 0) continue;
    cells_[static_cast<std::size_t>(index)].passage.exitSides = static_cast<std::uint8_t>(game_->GetBridgeSides(i));
  }
}

void KWTCMoveRange::AcquireBuffers() {
  if (buffers_ == nullptr) {
    if (!spareBuffers.empty()) {
      buffers_ = std::move(spareBuffers.back());
      spareBuffers.pop_back();
    } else {
      buffers_ = std::make_unique<KWTCMoveRangeBuffers>();
    }
  }
  buffers_->SetBack();
  cells_ = buffers_->cells.get();
  secondCosts_ = buffers_->secondCosts.get();
  hasSecondMap_ = false;
  touchedCells_ = &buffers_->touchedCells;
}

void KWTCMoveRange::ComputeAsCopyOf(const KWTCMoveRange& built) {
  width_ = built.width_;
  height_ = built.height_;
  cellCount_ = built.cellCount_;
  AcquireBuffers();
  if (built.buffers_ == nullptr) return;
  const KWTCMoveRangeBuffers& from = *built.buffers_;
  KWTCMoveRangeBuffers& to = *buffers_;
  // Every cell the built range wrote; the others hold a new range's values in both.
  for (const int index : from.touchedCells) {
    const auto i = static_cast<std::size_t>(index);
    to.cells[i] = from.cells[i];
  }
  if (from.secondWritten) {
    for (const int index : from.touchedCells) {
      const auto i = static_cast<std::size_t>(index);
      to.secondCosts[i] = from.secondCosts[i];
    }
    to.secondWritten = true;
  }
  to.touchedCells = from.touchedCells;
  to.bridges = from.bridges;
  to.resumeFrom = from.resumeFrom;
  hasSecondMap_ = built.hasSecondMap_;
  marksComplete_ = built.marksComplete_;
  markedRadius_ = built.markedRadius_;
  cellReactionBit_ = built.cellReactionBit_;
  firstSpreadWatched_ = built.firstSpreadWatched_;
}

void KWTCMoveRange::Compute() {
  width_ = std::max(0, static_cast<int>(game_->mapHeader.width));
  height_ = std::max(0, static_cast<int>(game_->mapHeader.height));
  cellCount_ = static_cast<int>(std::min<long>(static_cast<long>(width_) * height_, kMapCellLimit));
  AcquireBuffers();
  ComputeInBuffers();
}

void KWTCMoveRange::ComputeWithStepCostsOf(const KWTCMoveRange& same) {
  width_ = same.width_;
  height_ = same.height_;
  cellCount_ = same.cellCount_;
  AcquireBuffers();
  // An unmarked range of the same budget spreads as the marked one's first spread did, and then on
  // where a troop's flag word held that one back.
  const bool sameSpread = !markTroops && !secondMap && same.firstSpreadWatched_ && same.budget == budget &&
                          same.startColumn == startColumn && same.startRow == startRow && same.moveType == moveType &&
                          same.layer == layer && same.mode == mode && same.cells_ != nullptr;
  if (same.buffers_ != nullptr) {
    const KWTCMoveRangeBuffers& from = *same.buffers_;
    KWTCMoveRangeBuffers& to = *buffers_;
    // The step costs, and for the same spread the costs too, in one pass over the cells.
    for (const int index : from.touchedCells) {
      const auto i = static_cast<std::size_t>(index);
      const RangeCell& cell = from.cells[i];
      const bool costed = cell.passage.stepCost >= 0;
      const bool reached = sameSpread && cell.cost >= 0;
      if (!costed && !reached) continue;
      RangeCell& copy = to.cells[i];
      if (costed) {
        copy.passage = cell.passage;
        copy.offRailCost = cell.offRailCost;
      }
      if (reached) copy.cost = cell.cost;
      copy.touched = 1;
      to.touchedCells.push_back(index);
    }
  }
  ComputeInBuffers(sameSpread ? &same : nullptr);
}

void KWTCMoveRange::ComputeInBuffers(const KWTCMoveRange* sameSpread) {
  marksComplete_ = true;
  cellReactionBit_ = 0;
  firstSpreadWatched_ = false;

  const int start = IndexOf(startColumn, startRow);
  if (start >= 0) {
    Touch(start);
    cells_[static_cast<std::size_t>(start)].flags |= kRangeStartCell;
  }
  // Bridge buildings lay their rules over the step costs; every other cell is costed when the
  // spread first looks at it. After the spreads the game asks the step cost only of reached cells
  // (the path back), which are costed by then, so nothing is gained by costing cells beforehand.
  std::vector<int>& bridges = buffers_->bridges;
  bridges.clear();
  for (std::size_t i = 0; i < game_->buildings.size(); ++i) {
    const KWTCBuilding& building = game_->buildings[i];
    const int index = IndexOf(building.column, building.row);
    if (index < 0 || !IsBridgeKind(*game_, building.kind)) continue;
    EnsureStepCost(index);
    bridges.push_back(static_cast<int>(i));
  }
  BlockBridges(bridges);
  if (markTroops) {
    cellReactionBit_ = 1u << MoverLayerShift();
    // Every step costs at least 1, so the spread reads flag words within the budget of the start
    // only; troops up to one cell beyond that can touch them. Reaction radii reach farther.
    const int largest = width_ + height_ + 2;
    if (start < 0 || IsRuleSwitchOn(kRuleReactionZones) || budget >= largest) {
      MarkTroops(-1, false);
    } else {
      // The spread spreads on only from cells reached below the budget, within budget - 1 of
      // the start, whose zones come from troops within the budget.
      markedRadius_ = std::max(budget, 0);
      MarkTroops(markedRadius_, false);
      marksComplete_ = false;
    }
  }

  if (!secondMap) {
    if (sameSpread != nullptr && sameSpread->cells_ != nullptr) {
      // The marked costs are reached by an unmarked spread too, at no lower cost where nothing held
      // the marked one back; from the held-back cells the spread goes on and lowers the costs to
      // the cheapest, which depend on the steps alone, not on the order they are found in. A cell
      // the marked range never looked at is costed as the spread first looks at it. Its costs were
      // copied with the step costs.
      const std::vector<std::pair<int, int>>& resume = sameSpread->buffers_->resumeFrom;
      if (!resume.empty()) Spread(false, nullptr, &resume);
      return;
    }
    Spread(false);
    return;
  }
  hasSecondMap_ = true;
  buffers_->secondWritten = true;
  if (!AreRangeCopiesOn()) {
    Spread(false);
    Spread(true);
    return;
  }
  // The second spread differs from the first only where it looks at a reaction-zone cell; where
  // the first saw none, its costs are copied and the troops the second one's flag words would
  // have marked are marked by asking the same words.
  SecondSpreadWatch watch;
  watch.marksComplete = marksComplete_;
  watch.markedRadius = markedRadius_;
  Spread(false, &watch);
  std::vector<std::pair<int, int>>& resume = buffers_->resumeFrom;
  for (const int index : watch.heldBack) resume.emplace_back(cells_[index].cost, index);
  std::sort(resume.begin(), resume.end());
  resume.erase(std::unique(resume.begin(), resume.end()), resume.end());
  firstSpreadWatched_ = true;
  if (watch.reactionSeen) {
    Spread(true);
    return;
  }
  for (const int index : *touchedCells_) secondCosts_[index] = cells_[index].cost;
  for (const int index : watch.markingCells) FlagAt(index);
}

void KWTCMoveRange::Watch(SecondSpreadWatch& watch, int index, std::uint32_t word, int reached) const {
  if ((word & kRangeReactionZone) != 0) watch.reactionSeen = true;
  if (cellReactionBit_ != 0) {
    const KWTCMapCell& cell = game_->cells[static_cast<std::size_t>(index)];
    if (((cell.reactionMasks[0] | cell.reactionMasks[1]) & cellReactionBit_) != 0) watch.reactionSeen = true;
  }
  // FlagAt's marking, followed as far as the words alone decide it; asking a word again after the
  // marks are complete marks nothing.
  if (watch.marksComplete || reached < watch.markedRadius) return;
  const KWTCHexPos at = PositionOf(index);
  const int distance = GetHexDistance(startColumn, startRow, at.column, at.row);
  if (distance < watch.markedRadius) return;
  watch.markingCells.push_back(index);
  if (distance == watch.markedRadius) {
    ++watch.markedRadius;
  } else {
    watch.marksComplete = true;
  }
}

std::uint32_t KWTCMoveRange::FlagAt(int index) const {
  if (!marksComplete_) {
    // A flag word is whole once the troops on the cell and its neighbours are marked.
    const KWTCHexPos at = PositionOf(index);
    const int distance = GetHexDistance(startColumn, startRow, at.column, at.row);
    if (distance == markedRadius_) {
      MarkNextRing();
    } else if (distance > markedRadius_) {
      CompleteMarks();
    }
  }
  return WordAt(index);
}

std::uint32_t KWTCMoveRange::WordAt(int index) const {
  std::uint32_t word = cells_[static_cast<std::size_t>(index)].flags;
  if (cellReactionBit_ != 0) {
    const KWTCMapCell& cell = game_->cells[static_cast<std::size_t>(index)];
    if (((cell.reactionMasks[0] | cell.reactionMasks[1]) & cellReactionBit_) != 0) word |= kRangeReactionZone;
  }
  return word;
}

void KWTCMoveRange::CompleteMarks() const {
  if (marksComplete_) return;
  marksComplete_ = true;
  MarkTroops(markedRadius_, true);
}

void KWTCMoveRange::Spread(bool second, SecondSpreadWatch* watch, const std::vector<std::pair<int, int>>* resumeFrom) {
  if (second) {
    SpreadMap<true>(watch, resumeFrom);
  } else {
    SpreadMap<false>(watch, resumeFrom);
  }
}

template <bool kSecond>
void KWTCMoveRange::SpreadMap(SecondSpreadWatch* watch, const std::vector<std::pair<int, int>>* resumeFrom) {
  constexpr bool second = kSecond;
  const int start = IndexOf(startColumn, startRow);
  // A start off the map reaches nothing.
  if (start < 0) return;
  const bool stacking = IsStackingLayersOn();
  const bool railway = moveType == kMoveTypeRailway;
  const std::uint32_t enemyInLayer = kRangeEnemyInLayer << MoverLayerShift();
  RangeCell* const cells = cells_;
  std::int32_t* const secondCosts = secondCosts_;
  // The cell's cost in the map being spread.
  const auto costAt = [cells, secondCosts](int index) -> std::int32_t& {
    if constexpr (kSecond) {
      return secondCosts[index];
    } else {
      return cells[index].cost;
    }
  };
  // Cheapest first: every cell is spread from once, at its final cost. The costs come out as the
  // first-in first-out spread of the rules finds them, since a step's cost and whether it may be
  // taken depend only on the two cells, never on the order cells are reached in.
  auto& buckets = buffers_->buckets;
  constexpr int kBucketMask = KWTCMoveRangeBuffers::kBucketCount - 1;
  std::size_t pending = 0;
  if (resumeFrom == nullptr) {
    Touch(start);
    costAt(start) = 0;
    buckets[0].push_back(PackPosition(startColumn, startRow));
    pending = 1;
  }
  const std::size_t resumeCount = resumeFrom != nullptr ? resumeFrom->size() : 0;
  std::size_t nextResume = 0;
  // Column and row steps of the six directions (odd rows lie half a hex to the right), and the
  // side of the neighbour that faces back.
  static constexpr int kColumnStep[2][kHexDirectionCount] = {{-1, -1, 0, 1, 0, -1}, {-1, 0, 1, 1, 1, 0}};
  static constexpr int kRowStep[kHexDirectionCount] = {0, 1, 1, 0, -1, -1};
  static constexpr unsigned kBackSide[kHexDirectionCount] = {1u << 3, 1u << 4, 1u << 5, 1u << 0, 1u << 1, 1u << 2};
  // From a cell off the map's edges every neighbour lies on the map: its index and packed
  // position are the cell's plus a fixed step per row parity and direction.
  int indexStep[2][kHexDirectionCount];
  std::uint32_t packedStep[2][kHexDirectionCount];
  for (int parity = 0; parity < 2; ++parity) {
    for (int direction = 0; direction < kHexDirectionCount; ++direction) {
      indexStep[parity][direction] = kRowStep[direction] * width_ + kColumnStep[parity][direction];
      packedStep[parity][direction] =
          static_cast<std::uint32_t>(kRowStep[direction] * (1 << kPackedRowShift) + kColumnStep[parity][direction]);
    }
  }
  for (int key = 0; pending > 0 || nextResume < resumeCount; ++key) {
    std::vector<std::uint32_t>& bucket = buckets[key & kBucketMask];
    // Cells to go on from join the spread at their costs.
    for (; nextResume < resumeCount && (*resumeFrom)[nextResume].first == key; ++nextResume) {
      const KWTCHexPos at = PositionOf((*resumeFrom)[nextResume].second);
      bucket.push_back(PackPosition(at.column, at.row));
      ++pending;
    }
    if (bucket.empty()) continue;
    // Steps cost at least 1 and at most 255, so nothing is added to this list while it is read.
    for (const std::uint32_t packed : bucket) {
      const int fromColumn = static_cast<int>(packed & kPackedColumnMask);
      const int fromRow = static_cast<int>(packed >> kPackedRowShift);
      const int from = fromRow * width_ + fromColumn;
      // Reached more cheaply since it was put here, and spread from then.
      if (costAt(from) != key) continue;
      const int parity = fromRow & 1;
      if (cells[from].passage.stepCost < 0) EnsureStepCost(from);
      const Passage out = cells[from].passage;
      const unsigned fromSides = out.exitSides & ~static_cast<unsigned>(out.closedSides);
      const bool inner = fromColumn > 0 && fromColumn < width_ - 1 && fromRow > 0 && fromRow < height_ - 1 &&
                         from + width_ + 1 < cellCount_;
      for (int direction = 0; direction < kHexDirectionCount; ++direction) {
        if ((fromSides & (1u << direction)) == 0) continue;
        int to = from + indexStep[parity][direction];
        std::uint32_t packedTo = packed + packedStep[parity][direction];
        if (!inner) {
          const int column = fromColumn + kColumnStep[parity][direction];
          const int row = fromRow + kRowStep[direction];
          if (column < 0 || column >= width_ || row < 0 || row >= height_) continue;
          to = row * width_ + column;
          if (to >= cellCount_) continue;
          packedTo = PackPosition(column, row);
        }
        // Every test below is a plain question about the two cells, so they are asked cheapest
        // first: most neighbours are already reached at no higher cost, and a step costs at least
        // 1 (a reached cell's step cost is known). A cell this range has not written yet holds a
        // new range's values: no step cost, no flags, not reached.
        RangeCell& cell = cells[to];
        const int known = costAt(to);
        if (known >= 0 && known <= key + 1) continue;
        Passage into = cell.passage;
        if (into.stepCost < 0) into = FillPassage(to, into.exitSides);
        int step = into.stepCost;
        if (step == 0) continue;
        // Rails only help along rail links.
        if ((into.closedSides & kPassageOffRail) != 0 && !HasRailLinkBetween(from, direction, to)) {
          step = cell.offRailCost;
          if (step == 0) continue;
        }
        const int reached = key + step;
        if (reached > budget) continue;
        if (known >= 0 && reached >= known) continue;
        const unsigned back = kBackSide[direction];
        if ((into.exitSides & back) == 0 || (into.closedSides & back) != 0) continue;
        // A cell reached below the marked distance lies within it (every step costs at least 1),
        // where the flag words are whole.
        const std::uint32_t toFlags = !second                                     ? cell.flags
                                      : marksComplete_ || reached < markedRadius_ ? WordAt(to)
                                                                                  : FlagAt(to);
        if (watch != nullptr) Watch(*watch, to, toFlags, reached);
        if (second && (toFlags & kRangeReactionZone) != 0) continue;
        if ((toFlags & kRangeEnemy) != 0 && !(stacking && (toFlags & enemyInLayer) == 0)) {
          if (watch != nullptr) watch->heldBack.push_back(from);
          continue;
        }
        if (railway && !HasRailLinkBetween(from, direction, to)) continue;
        costAt(to) = reached;
        // Reached at the budget, or in a hard zone of control: not spread further.
        if (reached >= budget) continue;
        if ((toFlags & kRangeHardZone) != 0) {
          if (watch != nullptr) watch->heldBack.push_back(to);
          continue;
        }
        buckets[reached & kBucketMask].push_back(packedTo);
        ++pending;
      }
    }
    pending -= bucket.size();
    bucket.clear();
  }
}

bool KWTCMoveRange::CanLeave(int column, int row, int direction) const {
  const int from = IndexOf(column, row);
  if (from < 0 || direction < 0 || direction >= kHexDirectionCount) return false;
  const int to = NeighbourIndex(from, direction);
  if (to < 0) return false;
  if (!game_->CanCrossSide(column, row, direction)) return false;
  if (moveType == kMoveTypeRailway && !HasRailLinkBetween(from, direction, to)) return false;
  if ((cells_[static_cast<std::size_t>(from)].passage.exitSides & (1u << direction)) == 0) return false;
  if ((cells_[static_cast<std::size_t>(to)].passage.exitSides & (1u << OppositeHexDirection(direction))) == 0) {
    return false;
  }
  const std::uint32_t toFlags = FlagAt(to);
  if ((toFlags & kRangeEnemy) == 0) return true;
  return IsStackingLayersOn() && (toFlags & (kRangeEnemyInLayer << MoverLayerShift())) == 0;
}
