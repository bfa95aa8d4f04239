// Tests of the hex searches that choose cells: arrival, reachable cells, route steps, uncovered cells and the troop
// collectors.
#include "model/search/search_cells.h"

#include <gtest/gtest.h>

#include "model/game_data.h"
#include "model/map/building.h"
#include "model/movement/move_range.h"
#include "model/search/search_rule_tests.h"
#include "model/search/search_troops.h"
#include "model/search_fixture.h"
#include "model/troops/troop.h"
#include "model/weapons/arms.h"
#include "model/weapons/weapon.h"

namespace {

using namespace move_test;
using search_test::ScopedSearchTests;
using search_test::SearchTest;

class SearchCells : public SearchTest {
 protected:
  void SetUp() override { map.Fill(kPlain); }
};

TEST_F(SearchCells, AFreePlannedCellIsTheArrivalCellItself) {
  const int troop = map.Place(0, kInfantry, 5, 4);
  game.SetOccupant(5, 4, kGroundLayer, 0, 0);  // not yet standing: it arrives
  KWTCArrivalCellSearch search(0, troop, map.GamePtr());
  search.Scan(5, 4, 10);
  ASSERT_EQ(search.GetResultCount(), 1);
  EXPECT_EQ(Cells(search), (std::vector<KWTCHexPos>{{5, 4}}));
  EXPECT_EQ(search.Results()[0].extra, 0);
}

TEST_F(SearchCells, ArrivalSkipsTakenLayersForeignTerritoryAndWater) {
  const int troop = map.Place(0, kInfantry, 5, 4);
  game.SetOccupant(5, 4, kGroundLayer, 0, 0);
  map.Place(1, kInfantry, 5, 4);  // the planned cell is taken
  map.Cell(4, 4).territory = 3;   // ring 1, first: another country's land
  map.Cell(4, 3).terrain = kSea;  // second: no standing place for infantry
  KWTCArrivalCellSearch search(0, troop, map.GamePtr());
  search.Scan(5, 4, 10);
  EXPECT_EQ(Cells(search), (std::vector<KWTCHexPos>{{5, 3}}));

  // With building-allowed, an own building that takes the troop in is the fallback.
  for (int row = 0; row < 10; ++row) {
    for (int column = 0; column < 12; ++column) map.Cell(column, row).terrain = kSea;
  }
  map.Terrain(kCity).garrisonCapacity = 2;
  map.Terrain(kCity).admitMask = 0x08;
  map.Terrain(kCity).durability = 10;
  const int city = map.AddBuilding(kCity, 1, 6, 4);
  game.GetBuilding(city).durability = 10;
  map.Cell(6, 4).terrain = kSea;  // its cell cannot be stood on
  KWTCArrivalCellSearch stored(0, troop, map.GamePtr());
  stored.buildingAllowed = true;
  stored.Scan(5, 4, 10);
  EXPECT_EQ(Cells(stored), (std::vector<KWTCHexPos>{{6, 4}}));
  EXPECT_EQ(stored.Results()[0].extra, city + 1);
}

TEST_F(SearchCells, ReachableCellsComeOnlyFromTheFirstAcceptedRing) {
  const int troop = map.Place(0, kInfantry, 5, 4);
  for (const KWTCHexPos& cell : std::vector<KWTCHexPos>{{4, 4}, {4, 3}, {5, 3}, {6, 4}, {5, 5}, {4, 5}}) {
    map.Place(0, kTruck, cell.column, cell.row);
  }
  map.Cell(7, 4).terrain = kForest;  // a ring-2 cell that costs 1 + 3
  KWTCMoveRange range(0, troop, map.GamePtr());
  range.budget = 10;
  range.Compute();
  KWTCReachableCellSearch search(range, 5, map.GamePtr());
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

  KWTCReachableCellSearch tight(range, 1, map.GamePtr());
  tight.Scan(5, 4, 4);
  EXPECT_EQ(tight.GetResultCount(), 0);
}

TEST_F(SearchCells, TheRouteStepTakesTheStopNearestTheDestination) {
  const int troop = map.Place(0, kInfantry, 2, 4);
  KWTCMoveRange own(0, troop, map.GamePtr());
  own.budget = 3;
  own.markTroops = true;
  own.Compute();
  own.MarkStopHexes(false);
  KWTCMoveRange destination(0, 10, 4, kMoveFoot, kTargetGround, map.GamePtr());
  destination.budget = 100;
  destination.Compute();
  KWTCRouteStepCellSearch search(destination, own, map.GamePtr());
  search.Scan(2, 4, 6);
  EXPECT_EQ(search.bestColumn, 5);
  EXPECT_EQ(search.bestRow, 4);
  EXPECT_EQ(search.bestCost, 5);
  EXPECT_EQ(search.improvementRing, 3);
  // The walk ended in ring 5: ring 4 brought nothing better.
  EXPECT_EQ(search.ringCounter, 5);
}

TEST_F(SearchCells, UncoveredCellsPreferTheNearerRingOverALowerCost) {
  const int troop = map.Place(0, kInfantry, 5, 4);
  // Own tanks cover every ring-1 cell but the forest one, which costs 3; ring 2 costs 2.
  for (const KWTCHexPos& cell : std::vector<KWTCHexPos>{{4, 4}, {4, 3}, {5, 3}, {5, 5}, {4, 5}}) {
    map.Place(0, kTank, cell.column, cell.row);
  }
  map.Cell(6, 4).terrain = kForest;
  KWTCMoveRange range(0, troop, map.GamePtr());
  range.budget = 10;
  range.Compute();
  KWTCUncoveredCellSearch search(0, range, map.GamePtr());
  search.minimumRadius = 1;
  search.weaponType = 1;  // the tanks' weapon type
  search.coverRadius = 0;
  search.Scan(5, 4, 5);
  EXPECT_EQ(KWTCHexPos(search.bestColumn, search.bestRow), (KWTCHexPos{6, 4}));
  EXPECT_EQ(search.bestCost, 3);
  EXPECT_EQ(search.bestRing, 1);
  EXPECT_EQ(search.ringCounter, 2);  // ended at the first visit of ring 2

  // Without the weapon-type test the first ring-1 cell walked wins (cost 1, first on ties).
  KWTCUncoveredCellSearch plain(0, range, map.GamePtr());
  plain.minimumRadius = 1;
  plain.Scan(5, 4, 5);
  EXPECT_EQ(KWTCHexPos(plain.bestColumn, plain.bestRow), (KWTCHexPos{4, 4}));
}

TEST_F(SearchCells, AttackTargetsAreHostileTroopsThatCanFireNearestFirst) {
  KWTCSearchRuleTests tests;
  tests.canFireAt = [](KWTCGameData&, int, int, int distance, int, int) { return distance <= 2; };
  ScopedSearchTests scoped(tests);
  map.SetAllies(2, 0x01);
  map.SetAllies(0, 0x04);
  const int far = map.Place(1, kGun, 7, 4);   // distance 2
  const int near = map.Place(1, kGun, 4, 4);  // distance 1
  map.Place(2, kGun, 6, 4);                   // allied
  map.Place(1, kGun, 8, 4);                   // distance 3: out of reach
  KWTCAttackTargetCollector search(0, kGroundLayer, kTargetGround, map.GamePtr());
  EXPECT_EQ(search.Scan(5, 4, 4), 2);
  EXPECT_EQ(search.Results()[0].extra, MakeTroopId(1, near));
  EXPECT_EQ(search.Results()[0].value, 1);
  EXPECT_EQ(search.Results()[1].extra, MakeTroopId(1, far));

  // Without the fire test nobody can fire.
  SetSearchRuleTests(KWTCSearchRuleTests{});
  KWTCAttackTargetCollector none(0, kGroundLayer, kTargetGround, map.GamePtr());
  EXPECT_EQ(none.Scan(5, 4, 4), 0);
}

TEST_F(SearchCells, EnemyTroopSearchStopsAtTheFirstUnlessCollecting) {
  map.Place(1, kInfantry, 4, 4);
  map.Place(1, kPlane, 6, 4);
  map.Place(1, kInfantry, 7, 4);
  KWTCEnemyTroopSearch first(0, 1u << kGroundLayer, false, false, false, map.GamePtr());
  first.Scan(5, 4, 3);
  EXPECT_EQ(Cells(first), (std::vector<KWTCHexPos>{{4, 4}}));
  KWTCEnemyTroopSearch all(0, 1u << kGroundLayer, true, false, false, map.GamePtr());
  all.Scan(5, 4, 3);
  EXPECT_EQ(Cells(all), (std::vector<KWTCHexPos>{{4, 4}, {7, 4}}));
}

TEST_F(SearchCells, NearestAndFarthestReachableKeepTheFirstOnTies) {
  const int troop = map.Place(0, kInfantry, 5, 4);
  KWTCMoveRange range(0, troop, map.GamePtr());
  range.budget = 2;
  range.Compute();
  KWTCNearestReachableCellSearch farthest(range, true, map.GamePtr());
  farthest.minimumRadius = 1;
  farthest.Scan(5, 4, 3);
  // The first ring-2 cell walked: one lower-left of ring 1's start, then up-left.
  EXPECT_EQ(farthest.bestCost, 2);
  EXPECT_EQ(KWTCHexPos(farthest.bestColumn, farthest.bestRow), (KWTCHexPos{3, 5}));
  KWTCNearestReachableCellSearch nearest(range, false, map.GamePtr());
  nearest.minimumRadius = 1;
  nearest.Scan(5, 4, 3);
  EXPECT_EQ(KWTCHexPos(nearest.bestColumn, nearest.bestRow), (KWTCHexPos{4, 4}));
}

}  // namespace
