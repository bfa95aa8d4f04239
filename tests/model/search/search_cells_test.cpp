// Tests of the hex searches that choose cells: arrival, reachable cells, route steps, uncovered cells and the troop
// collectors.
#include "model/search/search_cells.h"

#include <gtest/gtest.h>

#include "model/game_state.h"
#include "model/map/building.h"
#include "model/movement/move_range.h"
#include "model/search/search_rule_tests.h"
#include "model/search/search_troops.h"
#include "model/troops/troop_constants.h"
#include "model/weapons/arms.h"
#include "model/weapons/weapon.h"
#include "tests/model/support/search_support.h"

namespace {

using namespace move_test;
using search_test::ScopedSearchTests;
using search_test::SearchTest;

class SearchCells : public SearchTest {
 protected:
  void SetUp() override { map.Fill(kPlain); }
};

TEST_F(SearchCells, AFreePlannedCellIsTheArrivalCellItself) {
  const int troop = map.AddTroop({.country = 0, .weapon = kInfantry, .column = 5, .row = 4});
  state.SetOccupant(5, 4, kLayerGround, 0, 0);  // not yet standing: it arrives
  KWTCArrivalCellSearch search(0, troop, map.game.get());
  search.Scan(5, 4, 10);
  ASSERT_EQ(search.GetResultCount(), 1);
  EXPECT_EQ(Cells(search), (std::vector<KWTCHexPos>{{5, 4}}));
  EXPECT_EQ(search.Results()[0].extra, 0);
}

TEST_F(SearchCells, ArrivalSkipsTakenLayersForeignTerritoryAndWater) {
  const int troop = map.AddTroop({.country = 0, .weapon = kInfantry, .column = 5, .row = 4});
  state.SetOccupant(5, 4, kLayerGround, 0, 0);
  map.AddTroop({.country = 1, .weapon = kInfantry, .column = 5, .row = 4});  // the planned cell is taken
  map.Cell(4, 4).territory = 3;                                              // ring 1, first: another country's land
  map.Cell(4, 3).terrain = kSea;                                             // second: no standing place for infantry
  KWTCArrivalCellSearch search(0, troop, map.game.get());
  search.Scan(5, 4, 10);
  EXPECT_EQ(Cells(search), (std::vector<KWTCHexPos>{{5, 3}}));

  // With building-allowed, an own building that takes the troop in is the fallback.
  for (int row = 0; row < 10; ++row) {
    for (int column = 0; column < 12; ++column) map.Cell(column, row).terrain = kSea;
  }
  map.Terrain(kCity).garrisonCapacity = 2;
  map.Terrain(kCity).admitMask = 0x08;
  map.Terrain(kCity).durability = 10;
  const int city = map.AddBuilding({.kind = kCity, .owner = 1, .column = 6, .row = 4, .initialOwner = 0});
  state.GetBuilding(city).durability = 10;
  map.Cell(6, 4).terrain = kSea;  // its cell cannot be stood on
  KWTCArrivalCellSearch stored(0, troop, map.game.get());
  stored.buildingAllowed = true;
  stored.Scan(5, 4, 10);
  EXPECT_EQ(Cells(stored), (std::vector<KWTCHexPos>{{6, 4}}));
  EXPECT_EQ(stored.Results()[0].extra, city + 1);
}

TEST_F(SearchCells, ReachableCellsComeOnlyFromTheFirstAcceptedRing) {
  const int troop = map.AddTroop({.country = 0, .weapon = kInfantry, .column = 5, .row = 4});
  for (const KWTCHexPos& cell : std::vector<KWTCHexPos>{{4, 4}, {4, 3}, {5, 3}, {6, 4}, {5, 5}, {4, 5}}) {
    map.AddTroop({.country = 0, .weapon = kTruck, .column = cell.column, .row = cell.row});
  }
  map.Cell(7, 4).terrain = kForest;  // a ring-2 cell that costs 1 + 3
  KWTCMoveRange range(0, troop, map.game.get());
  range.budget = 10;
  range.Compute();
  KWTCReachableCellSearch search(range, 5, map.game.get());
  search.Scan(5, 4, 4);
  ASSERT_EQ(search.GetResultCount(), 12);
  for (const KWTCHexResult& entry : search.Results()) {
    EXPECT_EQ(GetHexDistance(5, 4, entry.column, entry.row), 2);
  }
  // Cheapest first; the later of equal costs first; the forest last.
  EXPECT_EQ(search.Results().front().value, 2);
  EXPECT_EQ(Cells(search).back(), (KWTCHexPos{7, 4}));
  EXPECT_EQ(search.Results().back().value, 4);
  // The cell walked last in ring 2 (its lower-left corner) comes first among the ties.
  EXPECT_EQ(Cells(search).front(), (KWTCHexPos{4, 6}));

  KWTCReachableCellSearch tight(range, 1, map.game.get());
  tight.Scan(5, 4, 4);
  EXPECT_EQ(tight.GetResultCount(), 0);
}

TEST_F(SearchCells, TheRouteStepTakesTheStopNearestTheDestination) {
  const int troop = map.AddTroop({.country = 0, .weapon = kInfantry, .column = 2, .row = 4});
  KWTCMoveRange own(0, troop, map.game.get());
  own.budget = 3;
  own.markTroops = true;
  own.Compute();
  own.MarkStopHexes(false);
  KWTCMoveRange destination(0, 10, 4, kMoveFoot, kTargetGround, map.game.get());
  destination.budget = 100;
  destination.Compute();
  KWTCRouteStepCellSearch search(destination, own, map.game.get());
  search.Scan(2, 4, 6);
  EXPECT_EQ(search.bestColumn, 5);
  EXPECT_EQ(search.bestRow, 4);
  EXPECT_EQ(search.bestCost, 5);
  EXPECT_EQ(search.improvementRing, 3);
  // The walk ended in ring 5: ring 4 brought nothing better.
  EXPECT_EQ(search.ringCounter, 5);
}

TEST_F(SearchCells, UncoveredCellsPreferTheNearerRingOverALowerCost) {
  const int troop = map.AddTroop({.country = 0, .weapon = kInfantry, .column = 5, .row = 4});
  // Own tanks cover every ring-1 cell but the forest one, which costs 3; ring 2 costs 2.
  for (const KWTCHexPos& cell : std::vector<KWTCHexPos>{{4, 4}, {4, 3}, {5, 3}, {5, 5}, {4, 5}}) {
    map.AddTroop({.country = 0, .weapon = kTank, .column = cell.column, .row = cell.row});
  }
  map.Cell(6, 4).terrain = kForest;
  KWTCMoveRange range(0, troop, map.game.get());
  range.budget = 10;
  range.Compute();
  KWTCUncoveredCellSearch search(0, range, map.game.get());
  search.minimumRadius = 1;
  search.weaponType = 1;  // the tanks' weapon type
  search.coverRadius = 0;
  search.Scan(5, 4, 5);
  EXPECT_EQ(KWTCHexPos(search.bestColumn, search.bestRow), (KWTCHexPos{6, 4}));
  EXPECT_EQ(search.bestCost, 3);
  EXPECT_EQ(search.bestRing, 1);
  EXPECT_EQ(search.ringCounter, 2);  // ended at the first visit of ring 2

  // Without the weapon-type test the first ring-1 cell walked wins (cost 1, first on ties).
  KWTCUncoveredCellSearch plain(0, range, map.game.get());
  plain.minimumRadius = 1;
  plain.Scan(5, 4, 5);
  EXPECT_EQ(KWTCHexPos(plain.bestColumn, plain.bestRow), (KWTCHexPos{4, 4}));
}

TEST_F(SearchCells, AttackTargetsAreHostileTroopsThatCanFireNearestFirst) {
  KWTCSearchRuleTests tests;
  tests.canFireAt = [](KWTCGameData&, int, int, int distance, int, int) { return distance <= 2; };
  ScopedSearchTests scoped(tests);
  map.TakePart({.country = 2, .allies = 0x01});
  map.TakePart({.country = 0, .allies = 0x04});
  const int far = map.AddTroop({.country = 1, .weapon = kGun, .column = 7, .row = 4});   // distance 2
  const int near = map.AddTroop({.country = 1, .weapon = kGun, .column = 4, .row = 4});  // distance 1
  map.AddTroop({.country = 2, .weapon = kGun, .column = 6, .row = 4});                   // allied
  map.AddTroop({.country = 1, .weapon = kGun, .column = 8, .row = 4});                   // distance 3: out of reach
  KWTCAttackTargetCollector search(0, kLayerGround, kTargetGround, map.game.get());
  EXPECT_EQ(search.Scan(5, 4, 4), 2);
  EXPECT_EQ(search.Results()[0].extra, MakeTroopId(1, near));
  EXPECT_EQ(search.Results()[0].value, 1);
  EXPECT_EQ(search.Results()[1].extra, MakeTroopId(1, far));

  // Without the fire test nobody can fire.
  SetSearchRuleTests(KWTCSearchRuleTests{});
  KWTCAttackTargetCollector none(0, kLayerGround, kTargetGround, map.game.get());
  EXPECT_EQ(none.Scan(5, 4, 4), 0);
}

TEST_F(SearchCells, EnemyTroopSearchStopsAtTheFirstUnlessCollecting) {
  map.AddTroop({.country = 1, .weapon = kInfantry, .column = 4, .row = 4});
  map.AddTroop({.country = 1, .weapon = kPlane, .column = 6, .row = 4});
  map.AddTroop({.country = 1, .weapon = kInfantry, .column = 7, .row = 4});
  KWTCEnemyTroopSearch first(0, 1u << kLayerGround, false, false, false, map.game.get());
  first.Scan(5, 4, 3);
  EXPECT_EQ(Cells(first), (std::vector<KWTCHexPos>{{4, 4}}));
  KWTCEnemyTroopSearch all(0, 1u << kLayerGround, true, false, false, map.game.get());
  all.Scan(5, 4, 3);
  EXPECT_EQ(Cells(all), (std::vector<KWTCHexPos>{{4, 4}, {7, 4}}));
}

TEST_F(SearchCells, NearestAndFarthestReachableKeepTheFirstOnTies) {
  const int troop = map.AddTroop({.country = 0, .weapon = kInfantry, .column = 5, .row = 4});
  KWTCMoveRange range(0, troop, map.game.get());
  range.budget = 2;
  range.Compute();
  KWTCNearestReachableCellSearch farthest(range, true, map.game.get());
  farthest.minimumRadius = 1;
  farthest.Scan(5, 4, 3);
  // The first ring-2 cell walked: one lower-left of ring 1's start, then up-left.
  EXPECT_EQ(farthest.bestCost, 2);
  EXPECT_EQ(KWTCHexPos(farthest.bestColumn, farthest.bestRow), (KWTCHexPos{3, 5}));
  KWTCNearestReachableCellSearch nearest(range, false, map.game.get());
  nearest.minimumRadius = 1;
  nearest.Scan(5, 4, 3);
  EXPECT_EQ(KWTCHexPos(nearest.bestColumn, nearest.bestRow), (KWTCHexPos{4, 4}));
}

}  // namespace
