// Tests of the movement range: move costs, zones of control, bridges, layers, stop marks, paths, and the fast spread
// against the rules as written.
#include "model/movement/move_range.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>
#include <random>
#include <vector>

#include "model/game_data.h"
#include "model/map/building.h"
#include "model/map/map_cell.h"
#include "model/move_range_reference.h"
#include "model/rule_switches.h"
#include "model/sight/sight_map.h"
#include "model/troops/troop_record.h"
#include "model/weapons/weapon.h"
#include "tests/model/support/scenes.h"

using namespace move_test;

namespace {

// Every cell sea except one row: a corridor along that row.
void MakeCorridor(small_game::SmallGame& map, int row) {
  map.Fill(kSea);
  for (int column = 0; column < map.Game().mapHeader.width; ++column) map.Cell(column, row).terrain = kPlain;
}

KWTCMoveRange ComputeFor(small_game::SmallGame& map, int country, int troop, int budget, bool markTroops = true) {
  KWTCMoveRange range(country, troop, map.game.get());
  range.budget = budget;
  range.markTroops = markTroops;
  range.Compute();
  return range;
}

// Installs stop tests for one test and takes them away after it.
class ScopedStopTests {
 public:
  explicit ScopedStopTests(const KWTCMoveStopTests& tests) : previous_(GetMoveStopTests()) { SetMoveStopTests(tests); }
  ~ScopedStopTests() { SetMoveStopTests(previous_); }

 private:
  KWTCMoveStopTests previous_;
};

bool AlwaysTrue(KWTCGameData&, int, int, int, int) { return true; }

}  // namespace

TEST(MoveRange, MoveCostOfTerrainRoadsRailsAndBuildings) {
  small_game::SmallGame map{kMoveMap};
  map.Cell(1, 1).terrain = kForest;
  map.Cell(1, 1).roadSides = 0x09;
  map.Cell(2, 1).terrain = kBuildingLand;
  map.Cell(2, 1).roadSides = 0x09;
  map.Cell(3, 1).railSides = 0x09;
  map.Cell(4, 1).riverWord = 0x01;
  map.Cell(5, 1).riverWord = 0x01;
  map.Cell(5, 1).roadSides = 0x01;
  const int city = map.AddBuilding({.kind = kCity, .owner = 1, .column = 6, .row = 1, .initialOwner = 0});
  map.AddBuilding({.kind = kCity, .owner = 1, .column = 7, .row = 1, .initialOwner = 0});
  map.Game().GetBuilding(city).destroyed = 1;
  map.Cell(8, 1).terrain = kCity;
  map.Cell(8, 1).roadSides = 0x3f;
  struct Case {
    int column, row, type;
    bool rails;
    int want;
  };
  const std::vector<Case> cases = {
      {0, 1, kMoveWheels, true, 2},                                 // plain
      {1, 1, kMoveWheels, true, 1},                                 // road on forest
      {1, 1, kMoveFoot, false, 1},                                  // road on forest, on foot
      {2, 1, kMoveWheels, true, 2},                                 // category 11: the road does not count
      {3, 1, kMoveWheels, false, 2},                                // rail-only plain without rails
      {3, 1, kMoveWheels, true, 1},                                 // ... and with them
      {4, 1, kMoveFoot, true, 4},                                   // river sides make the cell a river
      {4, 1, kMoveWheels, true, 0},  {5, 1, kMoveWheels, true, 1},  // a road over the river
      {6, 1, kMoveWheels, true, 4},                                 // destroyed city: twice its cost
      {7, 1, kMoveWheels, true, 2},                                 // intact city
      {8, 1, kMoveWheels, true, 2},                                 // a road on a building category is ignored
      {-1, 1, kMoveWheels, true, 0},                                // off the map
      {0, 1, 22, true, 0},                                          // no such movement type
  };
  for (const Case& c : cases) {
    EXPECT_EQ(map.Game().GetMoveCost(c.column, c.row, c.type, c.rails), c.want) << c.column << "," << c.row;
  }
  // Doubling stays within the byte a step cost is kept in.
  map.Terrain(kCity).moveCosts[kMoveWheels] = 200;
  EXPECT_EQ(map.Game().GetMoveCost(6, 1, kMoveWheels, true), 255);
}

TEST(MoveRange, OpenGroundCostsTheDistanceAndBudgetZeroReachesOnlyTheStart) {
  small_game::SmallGame map{kMoveMap};
  const int mover = map.AddTroop({.country = 0, .weapon = kInfantry, .column = 5, .row = 5});
  KWTCMoveRange range = ComputeFor(map, 0, mover, 3);
  for (int row = 0; row < 10; ++row) {
    for (int column = 0; column < 12; ++column) {
      const int distance = GetHexDistance(5, 5, column, row);
      EXPECT_EQ(range.GetCost(column, row), distance <= 3 ? distance : -1) << column << "," << row;
    }
  }
  EXPECT_NE(range.GetFlags(5, 5) & kRangeStartCell, 0u);

  KWTCMoveRange none = ComputeFor(map, 0, mover, 0);
  std::vector<KWTCHexPos> path;
  EXPECT_TRUE(none.TracePath(5, 5, path));
  EXPECT_TRUE(path.empty());
  EXPECT_FALSE(none.TracePath(6, 5, path));
  EXPECT_TRUE(path.empty());
  EXPECT_EQ(none.GetCost(6, 5), -1);
  EXPECT_EQ(none.GetCost(5, 5), 0);
}

TEST(MoveRange, EnemyZoneStopsTheMover) {
  struct Case {
    int enemyWeapon;
    int ruleOff;  // a rule switched off, or -1
    bool hard;
  };
  const std::vector<Case> cases = {
      {kGun, -1, true},     // can attack the mover: reached but not left
      {kTruck, -1, false},  // cannot: only marked
      {kTruck, 2, true},    // without rule 2 every enemy holds its zone
      {kGun, 1, false},     // without rule 1 zones are only marked
  };
  for (const Case& c : cases) {
    KWTCRuleSwitchOverride rules;
    if (c.ruleOff >= 0) rules.Set(c.ruleOff, 0);
    small_game::SmallGame map{kMoveMap};
    MakeCorridor(map, 5);
    const int mover = map.AddTroop({.country = 0, .weapon = kInfantry, .column = 0, .row = 5});
    // Row 4 is even: the enemy's lower neighbours are (4, 5) and (5, 5).
    map.AddTroop({.country = 1, .weapon = c.enemyWeapon, .column = 5, .row = 4});
    KWTCMoveRange range = ComputeFor(map, 0, mover, 10);
    EXPECT_EQ(range.GetCost(4, 5), 4);
    EXPECT_TRUE(range.IsInZoneOfControl(4, 5));
    EXPECT_TRUE(range.IsInZoneOfControl(5, 5));
    EXPECT_EQ(range.CanContinueFrom(4, 5), !c.hard);
    EXPECT_EQ(range.GetCost(5, 5), c.hard ? -1 : 5);
    EXPECT_EQ(range.GetCost(9, 5), c.hard ? -1 : 9);
    EXPECT_NE(range.GetFlags(5, 4) & kRangeEnemy, 0u);
  }
}

TEST(MoveRange, HiddenEnemiesAreNotMarked) {
  small_game::SmallGame map{kMoveMap};
  MakeCorridor(map, 5);
  const int mover = map.AddTroop({.country = 0, .weapon = kInfantry, .column = 0, .row = 5});
  map.AddTroop({.country = 1, .weapon = kGun, .column = 5, .row = 4});
  map.Game().sightMap = std::make_unique<KWTCSightMap>(map.Game());
  KWTCMoveRange range = ComputeFor(map, 0, mover, 10);
  EXPECT_EQ(range.GetFlags(5, 4), 0u);
  EXPECT_FALSE(range.IsInZoneOfControl(4, 5));
  EXPECT_EQ(range.GetCost(9, 5), 9);
}

TEST(MoveRange, GroundTroopEntersAnEnemyAircraftCellAndStops) {
  small_game::SmallGame map{kMoveMap};
  MakeCorridor(map, 5);
  KWTCWeapon& plane = map.Game().weapons[map.Game().weaponIdMap[kPlane] - 1u];
  plane.armsSlots[0].armsId = 1;
  plane.armsSets[0].ammunition[0] = 5;
  const int mover = map.AddTroop({.country = 0, .weapon = kInfantry, .column = 4, .row = 5});
  map.AddTroop({.country = 1, .weapon = kPlane, .column = 5, .row = 5});
  {
    KWTCMoveRange range = ComputeFor(map, 0, mover, 10);
    EXPECT_EQ(range.GetCost(5, 5), 1);
    EXPECT_FALSE(range.CanContinueFrom(5, 5));
    EXPECT_EQ(range.GetCost(6, 5), -1);
    EXPECT_TRUE(range.HasTroopInLayer(5, 5, 2));
    EXPECT_FALSE(range.HasTroopInLayer(5, 5, kLayerGround));
  }
  // Without stacking layers the aircraft holds the one layer of its cell.
  KWTCRuleSwitchOverride rules;
  rules.Set(kRuleStackingLayers, 0);
  KWTCMoveRange range = ComputeFor(map, 0, mover, 10);
  EXPECT_EQ(range.GetCost(5, 5), -1);
  EXPECT_TRUE(range.HasTroopInLayer(5, 5, kLayerGround));
}

// Troops beyond the budget are marked when a flag word out there is first asked for, as the game then stands: the
// marked radius tells a range that has marked more from one as computed (the computer player copies only the latter).
TEST(MoveRange, AskingBeyondTheMarkedRadiusMarksMore) {
  small_game::SmallGame map{kMoveMap};
  MakeCorridor(map, 5);
  const int mover = map.AddTroop({.country = 0, .weapon = kInfantry, .column = 0, .row = 5});
  map.AddTroop({.country = 1, .weapon = kGun, .column = 9, .row = 5});
  KWTCMoveRange range = ComputeFor(map, 0, mover, 3);
  EXPECT_EQ(range.GetMarkedRadius(), 3);
  KWTCMoveRange copy(0, mover, map.game.get());
  copy.budget = 3;
  copy.markTroops = true;
  copy.ComputeAsCopyOf(range);
  EXPECT_NE(range.GetFlags(9, 5) & kRangeEnemy, 0u);
  EXPECT_NE(range.GetMarkedRadius(), 3);
  EXPECT_EQ(copy.GetMarkedRadius(), 3);
  // The copy marks the enemy where it stands when the copy is asked.
  map.MoveTroop(1, 0, 10, 5);
  EXPECT_EQ(copy.GetFlags(9, 5) & kRangeEnemy, 0u);
  EXPECT_NE(copy.GetFlags(10, 5) & kRangeEnemy, 0u);
}

TEST(MoveRange, AlliedAndOwnTroopsArePassedButNotStoppedOn) {
  small_game::SmallGame map{kMoveMap};
  map.TakePart({.country = 0, .allies = 0x02});
  map.TakePart({.country = 1, .allies = 0x01});
  MakeCorridor(map, 5);
  const int mover = map.AddTroop({.country = 0, .weapon = kInfantry, .column = 0, .row = 5});
  map.AddTroop({.country = 1, .weapon = kGun, .column = 2, .row = 5});    // allied
  map.AddTroop({.country = 0, .weapon = kTruck, .column = 4, .row = 5});  // own
  map.AddTroop(
      {.country = 2, .weapon = kShip, .column = 6, .row = 4});  // an enemy ship at sea beside (5, 5) and (6, 5)
  KWTCMoveRange range = ComputeFor(map, 0, mover, 10);
  EXPECT_EQ(range.GetCost(3, 5), 3);
  EXPECT_EQ(range.GetCost(5, 5), 5);
  EXPECT_NE(range.GetFlags(2, 5) & (kRangeAllied | (kRangeAlliedInLayer << kLayerGround)), 0u);
  EXPECT_NE(range.GetFlags(4, 5) & (kRangeOwn | (kRangeOwnInLayer << kLayerGround)), 0u);
  // An unarmed ship cannot attack the infantry: a soft zone only.
  EXPECT_TRUE(range.IsInZoneOfControl(6, 5));
  EXPECT_EQ(range.GetCost(9, 5), 9);

  range.MarkStopHexes(false);
  EXPECT_TRUE(range.CanStopAt(0, 5));
  EXPECT_TRUE(range.CanStopAt(1, 5));
  EXPECT_FALSE(range.CanStopAt(2, 5));
  EXPECT_FALSE(range.CanStopAt(4, 5));
  KWTCMoveRange plain = ComputeFor(map, 0, mover, 10);
  plain.MarkStopHexes(true);
  EXPECT_FALSE(plain.CanStopAt(2, 5));
  EXPECT_TRUE(plain.CanStopAt(4, 5));

  // A troop that can board or be stored there may stop; the marks of the map follow.
  KWTCMoveStopTests tests;
  tests.canStore = AlwaysTrue;
  ScopedStopTests scoped(tests);
  KWTCMoveRange stored = ComputeFor(map, 0, mover, 10);
  stored.MarkStopHexes(false);
  EXPECT_TRUE(stored.CanStopAt(2, 5));
  EXPECT_TRUE(stored.CanStopAt(4, 5));
  stored.MarkFirstRange(0, 10);
  stored.UnmarkBlockedCells();
  EXPECT_NE(map.Game().GetCellMark(2, 5) & kMarkFirstMove, 0);
  SetMoveStopTests({});
  range.MarkFirstRange(0, 10);
  range.UnmarkBlockedCells();
  EXPECT_EQ(map.Game().GetCellMark(2, 5) & kMarkFirstMove, 0);
  EXPECT_EQ(map.Game().GetCellMark(4, 5) & kMarkFirstMove, 0);
  EXPECT_NE(map.Game().GetCellMark(3, 5) & kMarkFirstMove, 0);
  EXPECT_EQ(map.Game().GetCellMark(0, 4) & kMarkFirstMove, 0);
}

TEST(MoveRange, RoadsSpeedWheelsAndRailsHelpOnlyAlongRailLinks) {
  small_game::SmallGame map{kMoveMap};
  map.Fill(kForest);
  // A road from (0, 5) to (6, 5); a railway from (0, 7) to (6, 7).
  for (int column = 0; column <= 6; ++column) {
    map.Cell(column, 5).roadSides = static_cast<std::uint8_t>((column > 0 ? 0x01 : 0) | (column < 6 ? 0x08 : 0));
    map.Cell(column, 7).railSides = static_cast<std::uint8_t>((column > 0 ? 0x01 : 0) | (column < 6 ? 0x08 : 0));
  }
  const int tank = map.AddTroop({.country = 0, .weapon = kTank, .column = 0, .row = 5});
  KWTCMoveRange road = ComputeFor(map, 0, tank, 20);
  EXPECT_EQ(road.GetCost(6, 5), 6);
  EXPECT_EQ(road.GetCost(7, 5), 9);

  const int onRail = map.AddTroop({.country = 0, .weapon = kTank, .column = 0, .row = 7});
  KWTCMoveRange rail = ComputeFor(map, 0, onRail, 20);
  EXPECT_EQ(rail.GetCost(6, 7), 6);
  // Stepping onto the railway from beside it pays the forest.
  EXPECT_EQ(rail.GetStepCost(3, 7), 1);
  const int beside = map.AddTroop({.country = 0, .weapon = kTank, .column = 3, .row = 8});
  KWTCMoveRange across = ComputeFor(map, 0, beside, 20);
  EXPECT_EQ(across.GetCost(3, 7), 3);
  EXPECT_EQ(across.GetCost(4, 7), 4);

  // A railway troop goes only along rail links.
  const int train = map.AddTroop({.country = 0, .weapon = kTrain, .column = 2, .row = 7});
  KWTCMoveRange trainRange = ComputeFor(map, 0, train, 20);
  EXPECT_EQ(trainRange.GetCost(6, 7), 4);
  EXPECT_EQ(trainRange.GetCost(0, 7), 2);
  EXPECT_EQ(trainRange.GetCost(2, 6), -1);
}

TEST(MoveRange, BridgesOpenOnlyTheirTwoSidesToGroundTroops) {
  small_game::SmallGame map{kMoveMap};
  for (int row = 0; row < 10; ++row) map.Cell(5, row).riverWord = 0x09;
  // Shape byte 3 is table entry 2: sides 0 and 3 (west and east).
  map.Cell(5, 5).riverWord = 0;
  const int bridge =
      map.AddBuilding({.kind = kBridge, .owner = 1, .column = 5, .row = 5, .initialOwner = 0, .bridgeShape = 3});
  const int tank = map.AddTroop({.country = 0, .weapon = kTank, .column = 6, .row = 4});
  KWTCMoveRange range = ComputeFor(map, 0, tank, 20);
  EXPECT_EQ(range.GetExitSides(5, 5), 0x09);
  // (6, 4) touches the bridge across its side 4, which is closed: round by (6, 5).
  EXPECT_EQ(range.GetCost(6, 5), 2);
  EXPECT_EQ(range.GetCost(5, 5), 3);
  EXPECT_EQ(range.GetCost(4, 5), 5);
  EXPECT_EQ(range.GetCost(5, 4), -1);
  EXPECT_EQ(range.GetExitSides(4, 5), 0xff);
  const int plane = map.AddTroop({.country = 0, .weapon = kPlane, .column = 6, .row = 4});
  EXPECT_EQ(ComputeFor(map, 0, plane, 20).GetCost(5, 5), 1);

  // A destroyed bridge: only infantry wades across.
  map.Game().GetBuilding(bridge).destroyed = 1;
  EXPECT_EQ(ComputeFor(map, 0, tank, 20).GetCost(5, 5), -1);
  const int infantry = map.AddTroop({.country = 0, .weapon = kInfantry, .column = 6, .row = 5});
  // Entering the destroyed bridge costs twice its terrain.
  EXPECT_EQ(ComputeFor(map, 0, infantry, 20).GetCost(4, 5), 3);
}

TEST(MoveRange, ShipsPassDestroyedBridgesButNotHostileOnes) {
  small_game::SmallGame map{kMoveMap};
  for (int row = 0; row < 10; ++row) map.Cell(5, row).terrain = kSea;
  const int bridge =
      map.AddBuilding({.kind = kBridge, .owner = 1, .column = 5, .row = 5, .initialOwner = 0, .bridgeShape = 1});
  map.Game().GetBuilding(bridge).destroyed = 1;
  const int ship = map.AddTroop({.country = 0, .weapon = kShip, .column = 5, .row = 2});
  // The destroyed bridge costs twice.
  EXPECT_EQ(ComputeFor(map, 0, ship, 20).GetCost(5, 8), 7);
  map.Game().GetBuilding(bridge).owner = 2;  // country 1, not allied
  KWTCMoveRange range = ComputeFor(map, 0, ship, 20);
  EXPECT_EQ(range.GetCost(5, 5), -1);
  EXPECT_EQ(range.GetCost(5, 8), -1);

  // The water path of a range made from values.
  KWTCMoveRange water(0, 5, 0, kMoveShip, 4, map.game.get());
  water.mode = kRangeModeWaterPath;
  water.budget = 20;
  water.Compute();
  EXPECT_EQ(water.GetCost(5, 4), 4);
  EXPECT_EQ(water.GetCost(5, 5), -1);
  EXPECT_EQ(water.GetCost(4, 1), -1);
}

TEST(MoveRange, TracedPathNeverCostsMoreThanTheCostMap) {
  // A forest cell on a railway, reached along the railway from (4, 5) for 3 + 1, or off it from the
  // cheaper (5, 4) for 2 + 3. The rule as written walks back to (5, 4).
  small_game::SmallGame map{kMoveMap};
  map.Cell(4, 5).terrain = kForest;
  map.Cell(4, 5).railSides = 0x08;
  map.Cell(5, 5).terrain = kForest;
  map.Cell(5, 5).railSides = 0x01;
  const int tank = map.AddTroop({.country = 0, .weapon = kTank, .column = 4, .row = 4});
  KWTCMoveRange range = ComputeFor(map, 0, tank, 10);
  ASSERT_EQ(range.GetCost(4, 5), 3);
  ASSERT_EQ(range.GetCost(5, 4), 2);
  ASSERT_EQ(range.GetCost(5, 5), 4);
  std::vector<KWTCHexPos> path;
  ASSERT_TRUE(range.TracePath(5, 5, path));
  EXPECT_EQ(path, (std::vector<KWTCHexPos>{{4, 5}, {5, 5}}));

  ReferenceRange literal(map.Game(), range);
  literal.Compute();
  std::vector<KWTCHexPos> written;
  ASSERT_TRUE(literal.TracePathAsWritten(5, 5, written, -1));
  EXPECT_EQ(written, (std::vector<KWTCHexPos>{{5, 4}, {5, 5}}));
  EXPECT_EQ(literal.StepFrom({4, 4}, 3, {5, 4}) + literal.StepFrom({5, 4}, 2, {5, 5}), 5);
}

TEST(MoveRange, RangeMarksAndReactionCells) {
  small_game::SmallGame map{kMoveMap};
  map.Cell(6, 5).reactionMasks[1] = 1u << kLayerGround;
  const int mover = map.AddTroop({.country = 0, .weapon = kInfantry, .column = 5, .row = 5});
  KWTCMoveRange range(0, mover, map.game.get());
  range.budget = 3;
  range.markTroops = true;
  range.secondMap = true;
  range.Compute();
  EXPECT_TRUE(range.IsReactionZone(6, 5));
  // The second map keeps out of the reaction zone; GetCost prefers it where it reaches.
  EXPECT_EQ(range.GetSecondCost(6, 5), -1);
  EXPECT_EQ(range.GetSecondCost(7, 5), 3);
  EXPECT_EQ(range.GetCost(6, 5), 1);
  EXPECT_EQ(range.GetCost(7, 5), 3);
  EXPECT_EQ(range.GetCost(7, 5, 2), 2);
  range.MarkFirstRange(0, 1);
  range.MarkSecondRange(2, 3);
  EXPECT_EQ(map.Game().GetCellMark(4, 5), kMarkFirstMove);
  EXPECT_EQ(map.Game().GetCellMark(8, 5), kMarkSecondMove);
  EXPECT_EQ(map.Game().GetCellMark(9, 5), 0);
  range.MarkReactionCells();
  EXPECT_EQ(map.Game().GetCellMark(6, 5), kMarkReactionZone);
  std::vector<std::int32_t> copy(12 * 10);
  range.CopyCostMap(copy.data());
  EXPECT_EQ(copy[5 * 12 + 6], 1);
  EXPECT_EQ(copy[5 * 12 + 9], -1);
}

TEST(MoveRange, LargestOpenMapIsSpreadWhole) {
  small_game::SmallGame map{{.width = 128, .height = 128, .current = false, .setUp = move_test::CostedMap}};
  const int mover = map.AddTroop({.country = 0, .weapon = kInfantry, .column = 64, .row = 64});
  KWTCMoveRange range = ComputeFor(map, 0, mover, 10000);
  for (int row = 0; row < 128; ++row) {
    for (int column = 0; column < 128; ++column) {
      ASSERT_EQ(range.GetCost(column, row), GetHexDistance(64, 64, column, row)) << column << "," << row;
    }
  }
  std::vector<KWTCHexPos> path;
  ASSERT_TRUE(range.TracePath(0, 127, path));
  EXPECT_EQ(static_cast<int>(path.size()), range.GetCost(0, 127));
}

namespace {

class RandomZone : public KWTCMoveZone {
 public:
  bool InZone(int column, int row) const override { return (column * 7 + row * 3) % 11 != 0; }
};

// A random map with every feature the range looks at.
void BuildRandomMap(small_game::SmallGame& map, std::mt19937& random) {
  KWTCGameData& game = map.Game();
  const int width = game.mapHeader.width;
  const int height = game.mapHeader.height;
  const int terrains[] = {kPlain, kPlain, kPlain, kForest, kBuildingLand, kShallowSea, kSea, kCity, 8, 44};
  auto chance = [&random](int percent) { return static_cast<int>(random() % 100) < percent; };
  for (int row = 0; row < height; ++row) {
    for (int column = 0; column < width; ++column) {
      KWTCMapCell& cell = map.Cell(column, row);
      cell.terrain = static_cast<std::uint8_t>(terrains[random() % 10]);
      if (chance(10)) cell.riverWord = static_cast<std::uint16_t>(1 + random() % 63);
      cell.riverKind = static_cast<std::uint8_t>(random() % 2);
      if (chance(20)) cell.roadSides = static_cast<std::uint8_t>(random() % 64);
      if (chance(20)) cell.railSides = static_cast<std::uint8_t>(random() % 64);
      cell.territory = static_cast<std::uint8_t>(1 + (column / 10 + row / 10) % 3);
      for (int side = 0; side < 6; ++side) cell.SetSideKind(side, chance(30) ? 3 : 0);
      if (chance(2)) cell.reactionMasks[random() % 2] = static_cast<std::uint8_t>(random() % 64);
    }
  }
  game.UpdateAllBorderBits();
  for (int i = 0; i < 60; ++i) {
    const int column = static_cast<int>(random() % width);
    const int row = static_cast<int>(random() % height);
    if (game.FindOccupancy(column, row)->building != 0) continue;
    const int kind = chance(60) ? kBridge : chance(50) ? 44 : kCity;
    const int b = map.AddBuilding({.kind = kind,
                                   .owner = static_cast<int>(random() % 4),
                                   .column = column,
                                   .row = row,
                                   .initialOwner = 0,
                                   .bridgeShape = static_cast<int>(random() % 10)});
    if (chance(30)) game.GetBuilding(b).destroyed = 1;
    if (chance(50)) map.Cell(column, row).riverWord = 0;
  }
  const int weapons[] = {kInfantry, kTank, kShip, kPlane, kGun, kGun, kTruck, kTrain};
  for (int i = 0; i < 200; ++i) {
    const int country = static_cast<int>(random() % 4);
    const int weapon = weapons[random() % 8];
    const int column = static_cast<int>(random() % width);
    const int row = static_cast<int>(random() % height);
    if (game.IsLayerOccupied(column, row, game.GetWeapon(weapon).layer)) continue;
    const int index = map.AddTroop({.country = country, .weapon = weapon, .column = column, .row = row});
    KWTCTroopRecord& troop = game.GetTroopRecord(country, index);
    if (chance(15)) troop.ammunition[0] = 0;
    if (chance(10)) troop.fatigue = kMaxFatigue;
    if (chance(5)) troop.flags = kTroopInProduction;
    if (chance(5)) troop.flags = kTroopAboard;
  }
  game.sightMap = std::make_unique<KWTCSightMap>(game);
  for (int i = 0; i < width * height * 6; ++i) {
    game.sightMap->Set(static_cast<int>(random() % 4), static_cast<int>(random() % width),
                       static_cast<int>(random() % height), static_cast<int>(random() % 6));
  }
}

}  // namespace

TEST(MoveRange, FastSpreadMatchesTheRulesAsWritten) {
  // Maps of several shapes, every budget up to past the largest of them and the unlimited one.
  struct Shape {
    int width, height;
    unsigned seed;
  };
  for (const Shape& shape : {Shape{40, 36, 20240611}, Shape{64, 22, 7}, Shape{23, 57, 99}}) {
    const int width = shape.width, height = shape.height;
    small_game::SmallGame map{{.width = width, .height = height, .current = false, .setUp = move_test::CostedMap}};
    map.TakePart({.country = 0, .allies = 0x02});
    map.TakePart({.country = 1, .allies = 0x01});
    std::mt19937 random(shape.seed);
    BuildRandomMap(map, random);
    KWTCGameData& game = map.Game();
    const RandomZone zone;
    const int moveTypes[] = {kMoveAir, kMoveWheels, kMoveFoot, kMoveRailway, kMoveShip};
    for (int round = 0; round < 250; ++round) {
      KWTCRuleSwitchOverride rules;
      if (random() % 4 == 0) rules.Set(kRuleStackingLayers, 0);
      if (random() % 3 == 0) rules.Set(kRuleReactionZones, 1);
      if (random() % 5 == 0) rules.Set(kRuleZoneNeedsAttack, 0);
      const int country = static_cast<int>(random() % 4);
      std::unique_ptr<KWTCMoveRange> range;
      if (random() % 3 != 0 && game.GetTroopCount(country) > 0) {
        range =
            std::make_unique<KWTCMoveRange>(country, static_cast<int>(random() % game.GetTroopCount(country)), &game);
      } else {
        range = std::make_unique<KWTCMoveRange>(country, static_cast<int>(random() % width),
                                                static_cast<int>(random() % height), moveTypes[random() % 5],
                                                static_cast<int>(random() % 6), &game);
      }
      range->budget = random() % 6 == 0 ? 10000 : static_cast<int>(random() % (width + height + 8));
      range->markTroops = random() % 4 != 0;
      range->secondMap = random() % 3 == 0;
      range->mode = random() % 8 == 0 ? kRangeModeWaterPath : kRangeModeNormal;
      if (random() % 4 == 0) range->zoneRestriction = &zone;
      range->Compute();
      ReferenceRange literal(game, *range);
      literal.Compute();
      const std::string at = " round " + std::to_string(round) + " budget " + std::to_string(range->budget);
      // Cells in grid order, or outward from the start, so that the troops beyond the budget are
      // marked ring by ring as the flag words are asked for.
      std::vector<int> order(static_cast<std::size_t>(width * height));
      std::iota(order.begin(), order.end(), 0);
      if (round % 2 == 1) {
        std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
          return GetHexDistance(range->startColumn, range->startRow, a % width, a / width) <
                 GetHexDistance(range->startColumn, range->startRow, b % width, b / width);
        });
      }
      for (const int i : order) {
        const int column = i % width, row = i / width;
        const std::string cell = at + " cell " + std::to_string(column) + "," + std::to_string(row);
        ASSERT_EQ(range->GetFlags(column, row), literal.flags_[i]) << cell;
        ASSERT_EQ(range->GetExitSides(column, row), literal.exits_[i]) << cell;
        ASSERT_EQ(range->GetStepCost(column, row), literal.step_[i]) << cell;
        const int second = literal.second_.empty() ? -1 : literal.second_[i];
        ASSERT_EQ(range->GetSecondCost(column, row), second) << cell;
        ASSERT_EQ(range->GetCost(column, row, 1000000), second >= 0 ? second : literal.costs_[i]) << cell;
      }
      // The plain stop marks: on every reached cell but those where only an enemy or an ally
      // holds the mover's layer (the start always).
      range->MarkStopHexes(true);
      const int shift = IsStackingLayersOn() ? range->layer : 0;
      for (int i = 0; i < width * height; ++i) {
        const std::uint32_t word = literal.flags_[static_cast<std::size_t>(i)];
        bool stop = false;
        if (literal.costs_[static_cast<std::size_t>(i)] >= 0) {
          stop = (word & kRangeStartCell) != 0 || (word & (kRangeOwnInLayer << shift)) != 0 ||
                 (word & ((kRangeAlliedInLayer | kRangeEnemyInLayer) << shift)) == 0;
        }
        ASSERT_EQ(range->CanStopAt(i % width, i / width), stop) << at << " cell " << i;
      }
      for (int probe = 0; probe < 10; ++probe) {
        const int column = static_cast<int>(random() % width);
        const int row = static_cast<int>(random() % height);
        const int limit = random() % 2 == 0 ? -1 : static_cast<int>(random() % 20);
        std::vector<KWTCHexPos> path;
        std::vector<KWTCHexPos> written;
        const bool found = range->TracePath(column, row, path, limit);
        const bool foundAsWritten = literal.TracePathAsWritten(column, row, written, limit);
        ASSERT_EQ(found, foundAsWritten) << round;
        if (!found) {
          ASSERT_TRUE(path.empty());
          continue;
        }
        // The path's steps add up to the target's cost exactly.
        const int second = literal.second_.empty() ? -1 : literal.second_[literal.Index(column, row)];
        const int target =
            second >= 0 && (limit == -1 || second <= limit) ? second : literal.costs_[literal.Index(column, row)];
        auto costOf = [&](const std::vector<KWTCHexPos>& cells) {
          int total = 0;
          KWTCHexPos previous{range->startColumn, range->startRow};
          for (const KWTCHexPos& cell : cells) {
            int direction = -1;
            for (int d = 0; d < 6; ++d) {
              if (GetNeighbourHex({width, height}, previous.column, previous.row, d) == cell) direction = d;
            }
            if (direction < 0) return -1;
            total += literal.StepFrom(previous, direction, cell);
            previous = cell;
          }
          return total;
        };
        ASSERT_EQ(costOf(path), target) << round;
        // Where the rule as written finds a path of the right cost, it is the same path.
        if (costOf(written) == target) {
          ASSERT_EQ(path, written) << round;
        }
      }
    }
  }
}

// The computer player's base reach: an unmarked range that takes its step costs from a marked one of
// the same troop (or from a copy of it) and goes on from that one's first spread where troops held it
// back answers as the same range computed on its own.
TEST(MoveRange, UnmarkedRangeFromAMarkedOneMatchesItsOwnSpread) {
  small_game::SmallGame map{{.width = 48, .height = 40, .current = false, .setUp = move_test::CostedMap}};
  map.TakePart({.country = 0, .allies = 0x02});
  map.TakePart({.country = 1, .allies = 0x01});
  std::mt19937 random(4141);
  BuildRandomMap(map, random);
  KWTCGameData& game = map.Game();
  int heldBack = 0;
  for (int round = 0; round < 300; ++round) {
    KWTCRuleSwitchOverride rules;
    if (random() % 4 == 0) rules.Set(kRuleStackingLayers, 0);
    if (random() % 3 == 0) rules.Set(kRuleReactionZones, 1);
    const int country = static_cast<int>(random() % 4);
    if (game.GetTroopCount(country) == 0) continue;
    const int troop = static_cast<int>(random() % game.GetTroopCount(country));
    const int budget = random() % 8 == 0 ? 10000 : static_cast<int>(random() % 90);
    auto make = [&](bool marked) {
      KWTCMoveRange range(country, troop, &game);
      range.budget = budget;
      range.markTroops = marked;
      range.secondMap = marked;
      return range;
    };
    KWTCMoveRange marked = make(true);
    marked.Compute();
    marked.MarkStopHexes(false);
    KWTCMoveRange copied = make(true);
    copied.ComputeAsCopyOf(marked);
    const KWTCMoveRange& source = round % 2 == 0 ? marked : copied;
    KWTCMoveRange taken = make(false);
    taken.ComputeWithStepCostsOf(source);
    KWTCMoveRange own = make(false);
    own.Compute();
    const int width = game.mapHeader.width, height = game.mapHeader.height;
    bool differs = false;
    for (int row = 0; row < height; ++row) {
      for (int column = 0; column < width; ++column) {
        const std::string cell = "round " + std::to_string(round) + " budget " + std::to_string(budget) + " cell " +
                                 std::to_string(column) + "," + std::to_string(row);
        ASSERT_EQ(taken.GetCost(column, row), own.GetCost(column, row)) << cell;
        ASSERT_EQ(taken.GetStepCost(column, row), own.GetStepCost(column, row)) << cell;
        ASSERT_EQ(taken.GetExitSides(column, row), own.GetExitSides(column, row)) << cell;
        ASSERT_EQ(taken.GetFlags(column, row), own.GetFlags(column, row)) << cell;
        differs = differs || marked.GetCost(column, row) != own.GetCost(column, row);
      }
    }
    heldBack += differs ? 1 : 0;
  }
  // Troops held the marked spreads back often enough for the going on to be tried.
  EXPECT_GT(heldBack, 50);
}
