// Movement range of one troop: step costs, zones of control, stop marks and the way back to the start.
#pragma once

#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "model/map/hex_geometry.h"

class KWTCGameData;
struct KWTCTroop;
struct KWTCMoveRangeBuffers;
struct KWTCRangeMarking;

// Bits of a range's flag word per cell. The per-layer bits are shifted by the troop's layer with
// stacking layers on; with them off every troop counts in layer 0.
constexpr std::uint32_t kRangeEnemyInLayer = 0x00000001;   // << layer
constexpr std::uint32_t kRangeOwnInLayer = 0x00000040;     // << layer
constexpr std::uint32_t kRangeAlliedInLayer = 0x00001000;  // << layer
constexpr std::uint32_t kRangeStartCell = 0x01000000;
constexpr std::uint32_t kRangeEnemy = 0x02000000;  // an enemy the mover sees stands here
constexpr std::uint32_t kRangeOwn = 0x04000000;
constexpr std::uint32_t kRangeAllied = 0x08000000;
constexpr std::uint32_t kRangeHardZone = 0x10000000;  // a troop that enters stops
constexpr std::uint32_t kRangeSoftZone = 0x20000000;  // marked only
constexpr std::uint32_t kRangeReactionZone = 0x40000000;
constexpr std::uint32_t kRangeStopMark = 0x80000000;

// How the step costs are filled.
constexpr int kRangeModeNormal = 0;
constexpr int kRangeModeWaterPath = 1;  // every water cell without river sides costs 1, all else 0

// The computer player's current zone as a movement range with the zone restriction sees it.
class KWTCMoveZone {
 public:
  virtual ~KWTCMoveZone() = default;
  virtual bool InZone(int column, int row) const = 0;
};

// The troop-action tests a range asks when it decides where the moving troop may end its move:
// it can board a troop on the cell, or be stored in the building there (the command checks of the
// store and board orders). Either left null answers false.
struct KWTCMoveStopTests {
  bool (*canBoard)(KWTCGameData& game, int country, int troop, int column, int row) = nullptr;
  bool (*canStore)(KWTCGameData& game, int country, int troop, int column, int row) = nullptr;
};
// The tests every range uses; set once by the code that owns the troop actions.
void SetMoveStopTests(const KWTCMoveStopTests& tests);
const KWTCMoveStopTests& GetMoveStopTests();

// Whether ranges take over work already done for the same answers (a second spread that cannot
// differ from the first, the computer player's copied ranges): on unless the environment sets
// HALVORAN_NO_RANGE_COPY to other than 0, so that games can be compared with and without.
bool AreRangeCopiesOn();

class KWTCMoveRange {
 public:
  // For a troop: starts at its cell; movement type, layer, target kind and carry class from its
  // weapon; the concealment radius (the weapon's range field) while rule 3 is on. Null means the
  // one game object of the program.
  KWTCMoveRange(int country, int troop, KWTCGameData* game = nullptr);
  // For a movement type from a cell, with no troop: layer and target kind are both the kind.
  KWTCMoveRange(int country, int startColumn, int startRow, int moveType, int kind, KWTCGameData* game = nullptr);
  static KWTCMoveRange KWTCMoveRangeFrom(int country, int startColumn, int startRow, int moveType, int kind,
                                         KWTCGameData* game = nullptr) {
    return KWTCMoveRange(country, startColumn, startRow, moveType, kind, game);
  }
  KWTCMoveRange(KWTCMoveRange&& other) noexcept;
  KWTCMoveRange& operator=(KWTCMoveRange&&) = delete;
  ~KWTCMoveRange();

  // ---- Set by the creator before Compute ----

  std::int32_t budget = 0;  // largest accumulated cost that may be reached
  std::int32_t mode = kRangeModeNormal;
  bool markTroops = false;  // mark troops, zones of control and reaction zones before spreading
  bool secondMap = false;   // spread a second cost map that keeps out of reaction zones
  // Cells outside this zone cost 0 (cannot be entered); null = no restriction.
  const KWTCMoveZone* zoneRestriction = nullptr;

  // ---- What the range was made for ----

  std::int32_t country;
  std::int32_t troop;  // -1 for a range made from values
  std::int32_t moveType;
  std::int32_t carryClass = 0;
  std::int32_t concealment = 0;  // concealment radius; 0 = none
  std::int32_t layer;
  std::int32_t targetKind;
  std::int32_t startColumn;
  std::int32_t startRow;
  std::int32_t weaponType = -1;  // the troop's weapon type; -1 without a troop

  // Builds the step costs, exit sides and flags, marks the troops when asked, and spreads the
  // cost map (and the second one when asked). The maps are made anew for the current map.
  void Compute();
  // Compute by copying: takes the maps of a range computed (and marked) for the same troop, budget
  // and settings, whose zone restriction, if any, leaves out no cell of the map; the copy answers,
  // now and as it is asked later, what this range's own Compute would.
  void ComputeAsCopyOf(const KWTCMoveRange& built);
  // Compute, taking the step costs and exit sides a range computed for the same troop in the same
  // mode without a zone restriction has filled, instead of costing those cells again; an unmarked
  // range of the same budget goes on from that range's first spread where troops held it back.
  void ComputeWithStepCostsOf(const KWTCMoveRange& same);

  // ---- Answers (a cell outside the map is not reached, has no flags and no exit sides) ----

  // The second map's cost when it exists, the cell is reached there and (limit -1 or cost <=
  // limit); else the cost map's value; -1 = not reached.
  int GetCost(int column, int row, int limit = -1) const;
  int GetCostAt(int column, int row, int limit = -1) const { return GetCost(column, row, limit); }
  // -1 when the second map was not spread.
  int GetSecondCost(int column, int row) const;
  // Copies width × height values of the cost map, when it exists.
  void CopyCostMap(std::int32_t* out) const;
  bool HasCostMap() const { return cells_ != nullptr; }
  // Cost of entering the cell as the spread charges it (0 = cannot enter).
  int GetStepCost(int column, int row) const;

  std::uint32_t GetFlags(int column, int row) const;
  // ORs bits into a cell's flag word (a hex-area search marking the range).
  void AddFlags(int column, int row, std::uint32_t bits);
  void MarkStopHexes(bool plain);
  // How far the troops are marked, -1 when all are. Asking beyond it marks more (as the game then
  // stands), so a copy answers as the computed range would only while this is unchanged.
  int GetMarkedRadius() const { return marksComplete_ ? -1 : markedRadius_; }
  bool CanStopAt(int column, int row) const { return (GetFlags(column, row) & kRangeStopMark) != 0; }
  // An enemy, own or allied troop stands in the layer (layer 0 with stacking layers off).
  bool HasTroopInLayer(int column, int row, int layer) const;
  bool IsInZoneOfControl(int column, int row) const {
    return (GetFlags(column, row) & (kRangeHardZone | kRangeSoftZone)) != 0;
  }
  bool IsReactionZone(int column, int row) const { return (GetFlags(column, row) & kRangeReactionZone) != 0; }
  // No hard zone of control: a troop that reaches the cell may go on.
  bool CanContinueFrom(int column, int row) const { return (GetFlags(column, row) & kRangeHardZone) == 0; }
  int GetExitSides(int column, int row) const;
  void SetExitSides(int column, int row, int sides);
  bool CanCrossSide(int column, int row, int side) const;
  // The step from the cell across side d may be taken: the neighbour lies on the map, the side is
  // open, a railway troop follows a rail link, both cells' exit sides allow it, and no enemy the
  // mover sees stands there (with stacking layers, none in the mover's layer).
  bool CanLeave(int column, int row, int direction) const;

  // The cells from the start (left out) to the target, appended to an empty list. False, with the
  // list emptied, for a cell not reached. Each step goes back to a neighbour from which the spread
  // reaches the cell at exactly its cost, so the path never costs more than the cost map says.
  bool TracePath(int column, int row, std::vector<KWTCHexPos>& path, int limit = -1) const;
  bool GetPath(int column, int row, std::vector<KWTCHexPos>& path, int limit = -1) const {
    return TracePath(column, row, path, limit);
  }

  // ---- Cell marks of the map ----

  // Clear mark 0x0001 / 0x0008 everywhere, then set it where the cost map lies in [low, high].
  void MarkFirstRange(int low, int high);
  void MarkSecondRange(int low, int high);
  // Clears marks 0x000b where the troop cannot end its move: beside own or allied troops in its
  // layer unless it can board or be stored there, and where only an enemy holds its layer.
  void UnmarkBlockedCells();
  // Reaction-zone cells marked reachable: marks 0x0009 become 0x0002.
  void MarkReactionCells();

 private:
  friend struct KWTCMoveRangeBuffers;

  // Per cell, what a step into or out of it needs, kept together since the spread asks it of
  // every neighbour: the step cost, -1 until first asked for (filled lazily by the queries too);
  // the exit sides; and, valid with the step cost, the sides closed by a border and whether the
  // cell's rails cost more off a rail link (a ground range's rail cells).
  struct Passage {
    std::int16_t stepCost;
    std::uint8_t exitSides;
    std::uint8_t closedSides;  // bits 0-5; kPassageOffRail
  };
  static constexpr std::uint8_t kPassageOffRail = 0x40;
  static constexpr std::uint8_t kNewExitSides = 0xff;
  // Everything the range keeps of one cell but the second map's cost, in one record of 16 bytes,
  // so that a look at a neighbour, the set back and a copy each touch one cache line, never two.
  struct alignas(16) RangeCell {
    Passage passage;
    std::uint8_t offRailCost;  // with kPassageOffRail: the cost without rails, valid with the step cost
    std::uint8_t touched;      // written since the buffers were last set back
    std::uint32_t flags;
    std::int32_t cost;  // -1 = not reached
  };
  static_assert(sizeof(RangeCell) == 16);

  int IndexOf(int column, int row) const {
    if (column < 0 || column >= width_ || row < 0 || row >= height_) return -1;
    const int index = row * width_ + column;
    return index < cellCount_ ? index : -1;
  }
  KWTCHexPos PositionOf(int index) const { return {index % width_, index / width_}; }
  // The neighbour's index in the direction, -1 off the map.
  int NeighbourIndex(int index, int direction) const;
  int MoverLayerShift() const;
  // Takes a set of per-cell buffers from the spare ones, or makes one, and sets back its cells.
  void AcquireBuffers();
  // Compute after the buffers are acquired: the start, the step costs, the bridges, the marks and
  // the spreads. An unmarked range without a second map goes on from sameSpread's first spread when
  // given: a watched range of the same start, budget and step costs, whose costs are already copied.
  void ComputeInBuffers(const KWTCMoveRange* sameSpread = nullptr);
  // Records that the range wrote to the cell, so that the next range sets it back.
  void Touch(int index) const {
    RangeCell& cell = cells_[index];
    if (cell.touched != 0) return;
    cell.touched = 1;
    touchedCells_->push_back(index);
  }
  // Step cost of entering the cell, computed the first time it is asked for.
  int EnsureStepCost(int index) const;
  // Computes and keeps the cell's step cost and closed sides, with these exit sides.
  Passage FillPassage(int index, std::uint8_t exitSides) const;
  // The cost of the step from one cell into its neighbour: off a rail link a ground range pays
  // the cost without rails.
  int StepCostFrom(int fromIndex, int direction, int toIndex) const;
  bool HasRailLinkBetween(int fromIndex, int direction, int toIndex) const;
  // Bridge buildings (indices on the map, their step costs filled) close or open their cells.
  void BlockBridges(const std::vector<int>& bridges);
  // Marks the troops within the distance of the start (near) or beyond it (far); -1 marks all.
  void MarkTroops(int nearDistance, bool far) const;
  // The near troops found from the cells' occupants within the distance of the start, leaving
  // out the cells within the inner distance (-1 leaves out none).
  void MarkTroopsAround(int nearDistance, int innerDistance, KWTCRangeMarking& marking) const;
  // Marks the troops one cell beyond the marked distance, or all that are left.
  void MarkNextRing() const;
  void MarkTroop(int other, int index, const KWTCTroop& record, KWTCRangeMarking& marking) const;
  void CompleteMarks() const;
  // A cell's flag word, completing the marks first when it lies beyond the marked distance.
  std::uint32_t FlagAt(int index) const;
  // The flag word as the marks stand, with the cell's own reaction zone.
  std::uint32_t WordAt(int index) const;
  void MarkReactionRadius(int column, int row, int radius) const;
  // What the first spread saw that the second one would read differently: a cell in a reaction
  // zone it looked at (the second spread then differs), and the cells at which the second
  // spread's flag words would mark more troops, in order.
  struct SecondSpreadWatch {
    bool reactionSeen = false;
    std::vector<int> heldBack;  // cells an unmarked spread would go on from: see resumeFrom
    bool marksComplete = true;
    int markedRadius = 0;
    std::vector<int> markingCells;
  };
  // Spreads the cost map (the second one when asked) from the start, or, given cells with their
  // costs (cheapest first) over a map holding costs no lower than the final ones, goes on from those
  // cells.
  void Spread(bool second, SecondSpreadWatch* watch = nullptr,
              const std::vector<std::pair<int, int>>* resumeFrom = nullptr);
  // Spread for one of the two maps, which the loop then reads and writes at a fixed place.
  template <bool kSecond>
  void SpreadMap(SecondSpreadWatch* watch, const std::vector<std::pair<int, int>>* resumeFrom);
  // Notes what the second spread would make of the cell's flag word at the same step, the cell
  // reached at that cost.
  void Watch(SecondSpreadWatch& watch, int index, std::uint32_t word, int reached) const;
  bool CanBoardOrStoreAt(int column, int row) const;
  void MarkRange(int low, int high, std::uint16_t mark);

  KWTCGameData* game_;
  int width_ = 0;
  int height_ = 0;
  int cellCount_ = 0;
  // The per-cell maps live in buffers reused from range to range; a range sets back only the cells
  // the previous one wrote (making or clearing whole maps costs more than a short spread).
  std::unique_ptr<KWTCMoveRangeBuffers> buffers_;
  // The cells of the map, row by row; null until computed.
  RangeCell* cells_ = nullptr;
  // The second map's costs by cell, -1 = not reached; written only with hasSecondMap_, at touched cells.
  std::int32_t* secondCosts_ = nullptr;
  bool hasSecondMap_ = false;
  // The cells written since the buffers were last set back.
  std::vector<int>* touchedCells_ = nullptr;
  // Troops are marked first where the spread can look (within the budget of the start); the next
  // ring, and then the rest, are marked the first time a flag word they reach is asked for.
  mutable bool marksComplete_ = true;
  mutable int markedRadius_ = 0;  // troops within it are marked
  // The mover's layer bit in the cells' own reaction masks, 0 when troops are not marked. The masks
  // are never changed by a rule, so they are read when a flag word is asked for.
  unsigned cellReactionBit_ = 0;
  // The first spread was watched: the cells an unmarked spread would go on from are kept.
  bool firstSpreadWatched_ = false;
};
