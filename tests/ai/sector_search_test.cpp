// Tests of the computer player's sector searches: ring walks, the cell walk's stop rule, selection and shuffles.
#include "ai/sector_search.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "ai/ai_fixture.h"
#include "ai/sector_map.h"
#include "platform/crt_rand.h"

namespace {

using ai_test::AIMap;

// Records every sector the walk visits, in order.
class VisitRecorder : public KWTCSectorRingSearch {
 public:
  using KWTCSectorRingSearch::KWTCSectorRingSearch;
  // Holds sector coordinates, not cells; a repeated visit stays as a second entry, so duplicates
  // show up.
  std::vector<std::pair<int, int>> visits;

 protected:
  void Visit(int sx, int sy) override { visits.emplace_back(sx, sy); }
};

TEST(SectorRingSearch, WalksEverySectorOnceInRingOrder) {
  AIMap fixture(40, 24);  // 5 × 3 sectors
  KWTCAISectorMap sectors(&fixture.game);
  sectors.Update(0);

  VisitRecorder corner(sectors, &fixture.game);
  // Starting in the last sector with rings 0 to 100, the walk must skip ring positions off the
  // grid and still reach all 15 sectors.
  corner.Run(4, 2, 0, 100);
  std::vector<int> seen(15, 0);
  for (const auto& [sx, sy] : corner.visits) ++seen[static_cast<std::size_t>(sy * 5 + sx)];
  EXPECT_EQ(seen, std::vector<int>(15, 1));
  EXPECT_EQ(corner.visits.front(), std::make_pair(4, 2));

  // Equal first and last rings select ring 1 alone, without its centre (1, 1). The order is the
  // top row, the bottom row, then the two ends of the middle row.
  VisitRecorder ring(sectors, &fixture.game);
  ring.Run(1, 1, 1, 1);
  const std::vector<std::pair<int, int>> want = {{0, 0}, {1, 0}, {2, 0}, {0, 2}, {1, 2}, {2, 2}, {0, 1}, {2, 1}};
  EXPECT_EQ(ring.visits, want);
}

TEST(SectorCellSearch, StopsAtTheFirstCellFartherThanTheLastOneTaken) {
  AIMap fixture(8, 8);
  const int troop = fixture.map.AddTroop({.country = 0, .weapon = move_test::kPlane, .column = 3, .row = 3});
  KWTCMoveRange range(0, troop, &fixture.game);
  range.budget = 50;
  range.Compute();
  KWTCAISectorMap sectors(&fixture.game);
  sectors.Update(0);
  KWTCSectorCellSearch search(sectors, 0, range, &fixture.game);
  // Row 0 has weights 5 4 3 3 3 3 4: the walk takes six cells and stops at (6, 0).
  EXPECT_EQ(search.Run(0, 0), 6);
  // The stop ends the whole search, not just the row, so no cell of a later row is taken.
  for (const KWTCSectorResult& entry : search.Results()) EXPECT_EQ(entry.Row(), 0);
  // Results are sorted, not in walk order: the thousands of the value hold the weight, so a weight
  // 3 cell leads and column 0 with weight 5, walked first, comes last.
  EXPECT_EQ(search.Results().front().value / 1000, 3);
  EXPECT_EQ(search.Results().back().Column(), 0);
}

TEST(SectorBuildingSearch, SelectsOwnerClassesNearestTheCentreFirst) {
  AIMap fixture(8, 8);
  fixture.map.AddBuilding(
      {.kind = move_test::kCity, .owner = 3, .column = 0, .row = 0, .initialOwner = 0});  // other, weight 5
  fixture.map.AddBuilding(
      {.kind = move_test::kCity, .owner = 0, .column = 3, .row = 4, .initialOwner = 0});  // ownerless, weight 1
  fixture.map.AddBuilding({.kind = move_test::kCity, .owner = 1, .column = 3, .row = 3, .initialOwner = 0});  // own
  KWTCAISectorMap sectors(&fixture.game);
  sectors.Update(0);
  KWTCSectorBuildingSearch search(sectors, 0, true, true, false, false, &fixture.game);
  // Keys are building indices in the order added. Owner is country + 1, so building 0 belongs to
  // country 2, and the flags leave it out.
  ASSERT_EQ(search.Run(0, 0), 2);
  EXPECT_EQ(search.Results()[0].key, 2);
  EXPECT_EQ(search.Results()[0].value, 1);
  EXPECT_EQ(search.Results()[1].key, 1);
}

TEST(EnemyStrengthRingSearch, KeepsASectorWhereTheEnemyIsHalfTheOwnStrength) {
  AIMap fixture(16, 8);
  // Sectors are eight columns wide: two own troops stand in sector 0, three in sector 1, one enemy
  // in each. One against two is exactly half and is kept; one against three is dropped.
  for (int column : {1, 2, 9, 10, 11})
    fixture.map.AddTroop({.country = 0, .weapon = move_test::kInfantry, .column = column, .row = 1});
  fixture.map.AddTroop({.country = 2, .weapon = move_test::kInfantry, .column = 3, .row = 3});
  fixture.map.AddTroop({.country = 2, .weapon = move_test::kInfantry, .column = 12, .row = 3});
  fixture.SeeAll(0, kLayerGround);
  KWTCAISectorMap sectors(&fixture.game);
  sectors.Update(0);
  KWTCEnemyStrengthRingSearch search(sectors, kLayerGround, &fixture.game);
  search.Run(0, 0, 0, 100);
  ASSERT_EQ(search.GetResultCount(), 1);
  EXPECT_EQ(search.Results()[0].Column(), 0);
  EXPECT_EQ(search.Results()[0].value, 10 - 5);
}

TEST(BuildingShareRingSearch, TheRandomTableDecidesTheOrderWithinARing) {
  AIMap fixture(40, 40);
  for (int sy = 0; sy < 5; ++sy) {
    for (int sx = 0; sx < 5; ++sx)
      fixture.map.AddBuilding(
          {.kind = move_test::kCity, .owner = 1, .column = 8 * sx, .row = 8 * sy, .initialOwner = 0});
  }
  KWTCAISectorMap sectors(&fixture.game);
  sectors.Update(0);
  // A fixed seed before the fill keeps the last check repeatable; otherwise two orders could match
  // by chance.
  platform::CrtSrand(7);
  fixture.state.randomTable.Fill();
  auto order = [&] {
    KWTCBuildingShareRingSearch search(sectors, 1, 15, &fixture.game);
    search.Run(2, 2, 0, 2);
    std::vector<int> locations;
    int lastKey = 0;
    for (const KWTCSectorResult& entry : search.Results()) {
      // Keys may repeat but not fall, so the shuffle never mixes rings.
      EXPECT_GE(entry.key, lastKey);
      lastKey = entry.key;
      locations.push_back(entry.location);
    }
    return locations;
  };
  // The copy must precede the first search, because each search uses up part of the table.
  const KWTCRandomTable saved = fixture.state.randomTable;
  const std::vector<int> first = order();
  ASSERT_EQ(first.size(), 25u);
  fixture.state.randomTable = saved;
  EXPECT_EQ(order(), first);
  EXPECT_NE(order(), first);  // the table has moved on
}

}  // namespace
