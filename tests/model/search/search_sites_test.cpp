// Tests of the hex searches for work sites and threats: destroy and repair sites, the threat map, hostile buildings and
// bridge sites.
#include "model/search/search_sites.h"

#include <gtest/gtest.h>

#include "model/game_data.h"
#include "model/map/building.h"
#include "model/movement/move_range.h"
#include "model/search/search_bridge.h"
#include "model/search/search_buildings.h"
#include "model/search/search_markers.h"
#include "model/search/search_rule_tests.h"
#include "model/support/test_weapons.h"
#include "model/weapons/weapon.h"
#include "platform/crt_rand.h"
#include "tests/model/support/search_support.h"

namespace {

using namespace move_test;
using search_test::ScopedSearchTests;
using search_test::SearchTest;

class SearchSites : public SearchTest {
 protected:
  void SetUp() override {
    map.Fill(kPlain);
    map.Terrain(kCity).durability = 10;
    platform::CrtSrand(3);
    // Filled after seeding, so each test starts from the same table with its cursor at 0, which
    // the draw counts below rely on.
    game.randomTable.Fill();
  }
  // The owner is given as the building's byte: 0 for ownerless, otherwise the country number plus
  // one. The durability is set after placing, so a city can start below the 10 that SetUp gives
  // its terrain.
  int Building(int owner, int column, int row, int durability) {
    const int index = map.AddBuilding({.kind = kCity, .owner = owner, .column = column, .row = row, .initialOwner = 0});
    game.GetBuilding(index).durability = static_cast<std::uint8_t>(durability);
    return index;
  }
};

TEST_F(SearchSites, UnreachedDestroySitesNeverRankAheadOfReachedOnes) {
  const int tank = map.AddTroop({.country = 0, .weapon = kTank, .column = 5, .row = 4});
  KWTCMoveRange range(0, tank, map.game.get());
  range.budget = 2;  // ring 1 only (plain and city cost 2 for wheels)
  range.markTroops = true;
  // The budget and the troop marking have to be set before this call, which works out the costs
  // the search reads.
  range.Compute();
  Building(2, 6, 4, 10);  // ring 1, reached; owner byte 2 = country 1
  Building(2, 8, 4, 10);  // ring 3, not reached
  Building(0, 5, 3, 10);  // ownerless: not in the mask
  // The mask has one bit per owner byte, so bit 2 selects the buildings of country 1 and leaves
  // out the ownerless city at (5, 3).
  KWTCDestroyBuildingSearch search(0, tank, 1u << 2, 5, &range, map.game.get());
  ASSERT_EQ(search.ScanAround(5, 4, 4), 2);
  EXPECT_EQ(Cells(search), (std::vector<KWTCHexPos>{{6, 4}, {8, 4}}));
  EXPECT_LT(search.Results()[0].value, 7);
  // Unreached sites carry a value of at least 0x40000000, far above a reached site's, so no draw
  // can lift (8, 4) over (6, 4) in ascending order.
  EXPECT_GE(search.Results()[1].value, 0x40000000);
  // The target is packed as row times 65536 plus column: 262150 is (6, 4).
  EXPECT_EQ(search.Results()[0].extra, 4 * 65536 + 6);
  // Both near sites drew once.
  EXPECT_EQ(game.randomTable.GetGroupCursor(), 2);
}

TEST_F(SearchSites, GroundTroopsAimAtTheBridgeBesideThemNotOnIt) {
  const int tank = map.AddTroop({.country = 0, .weapon = kTank, .column = 5, .row = 4});
  const int bridge =
      map.AddBuilding({.kind = kBridge, .owner = 2, .column = 6, .row = 4, .initialOwner = 0, .bridgeShape = 3});
  map.Terrain(kBridge).durability = 5;
  game.GetBuilding(bridge).durability = 5;
  // No range is passed, so the search has to provide its own, and ScanFromTroop starts at the
  // troop's cell.
  KWTCDestroyBuildingSearch search(0, tank, 1u << 2, 1, nullptr, map.game.get());
  search.ScanFromTroop();
  // Every reached cell next to the bridge names it as the target; the bridge cell itself does not.
  ASSERT_GT(search.GetResultCount(), 0);
  // The entry's own position is where the troop stands and its extra is what it aims at. The count
  // is asserted first because an empty list would pass this loop unchecked.
  for (const KWTCHexResult& entry : search.Results()) {
    EXPECT_EQ(entry.extra, 4 * 65536 + 6);
    EXPECT_EQ(GetHexDistance(entry.column, entry.row, 6, 4), 1);
  }
}

TEST_F(SearchSites, RepairSitesReachedFirstThenByApproach) {
  // The weapon has to be registered before the troop that refers to it by number 20.
  map.AddWeapon(small_game::FuelledWeapon(20, 34, 10).MoveType(kMoveWheels));  // engineering vehicle
  const int engineer = map.AddTroop({.country = 0, .weapon = 20, .column = 5, .row = 4});
  KWTCMoveRange range(0, engineer, map.game.get());
  range.budget = 4;  // rings 1 and 2
  range.markTroops = true;
  range.Compute();
  Building(1, 7, 4, 5);   // own, damaged, ring 2: cost 4
  Building(0, 8, 4, 5);   // ownerless, damaged, ring 3: unreached, approach from ring 2
  Building(1, 5, 6, 10);  // own, intact
  KWTCRepairSiteSearch search(0, engineer, &range, map.game.get());
  // The intact city is left out, while the ownerless one counts as a repair site beside the own
  // one.
  ASSERT_EQ(search.ScanAround(5, 4, 4), 2);
  EXPECT_EQ(Cells(search), (std::vector<KWTCHexPos>{{7, 4}, {8, 4}}));
  EXPECT_EQ(search.Results()[0].value, 4);
  // Zero means that the site itself is reached and needs no separate approach cell.
  EXPECT_EQ(search.Results()[0].extra, 0);
  EXPECT_GE(search.Results()[1].value, 0x40000000);
  // Approached from the cheapest reached neighbour, (7, 3) before (7, 4) in direction order.
  const int approach = search.Results()[1].extra - 1;
  // The approach is stored as row times 256 plus column plus one, which keeps 0 free for "none". A
  // cell such as (7, 4) is stored as 1032; taking off one gives 1031, which splits into column 7
  // and row 4.
  EXPECT_EQ(GetHexDistance(approach % 256, approach / 256, 8, 4), 1);
  EXPECT_EQ(range.GetCost(approach % 256, approach / 256), 4);
  // This search draws no random numbers, so its order depends on the map alone.
  EXPECT_EQ(game.randomTable.GetGroupCursor(), 0);
}

TEST_F(SearchSites, TheThreatMapCoversTheAntiAirReachOfVisibleEnemies) {
  // Bit n of the allies mask stands for country n: 0x01 names country 0 and 0x04 names country 2.
  // The alliance is entered on both sides.
  map.TakePart({.country = 2, .allies = 0x01});
  map.TakePart({.country = 0, .allies = 0x04});
  map.AddTroop({.country = 1, .weapon = kGun, .column = 5, .row = 4});  // range 2 against low air
  map.AddTroop({.country = 2, .weapon = kGun, .column = 1, .row = 1});  // allied: no threat
  std::vector<std::uint8_t> threats;
  BuildThreatMap(game, 0, threats);
  // One byte for each cell of the 12 by 10 map, indexed by column plus row times 12.
  ASSERT_EQ(threats.size(), 120u);
  int marked = 0;
  for (int row = 0; row < 10; ++row) {
    for (int column = 0; column < 12; ++column) {
      // The allied gun at (1, 1) is more than two cells away from the enemy, so any cell marked on
      // its account would show up as a mismatch.
      const bool expected = GetHexDistance(5, 4, column, row) <= 2;
      EXPECT_EQ(threats[static_cast<std::size_t>(column + row * 12)] != 0, expected) << column << "," << row;
      marked += expected ? 1 : 0;
    }
  }
  // This counts the expected cells, not the marked ones: 1 + 6 + 12 shows that the whole disc lies
  // on the map and none of it was cut off.
  EXPECT_EQ(marked, 19);
}

TEST_F(SearchSites, HostileBuildingOrderRepeatsWithTheSameRandomTable) {
  const int tank = map.AddTroop({.country = 0, .weapon = kTank, .column = 5, .row = 4});
  // Six cities in row 2, at the even columns 0 to 10. They are ownerless, and this search still
  // takes ownerless buildings as targets.
  for (int column = 0; column < 12; column += 2) Building(0, column, 2, 10);
  game.GetCountry(0).participation = kCountryComputerPlayed;
  // Each run restores the same table and cursor and builds a new search, so equal results can only
  // come from equal draws. The cursor is returned too, to catch a run that gets the same order
  // with a different number of draws.
  auto run = [&]() {
    platform::CrtSrand(9);
    game.randomTable.Fill();
    KWTCHostileBuildingSearch search(0, tank, 0, nullptr, map.game.get());
    search.ScanFromTroop();
    return std::make_pair(Cells(search), game.randomTable.GetGroupCursor());
  };
  const auto first = run();
  const auto second = run();
  // With fewer than three entries, comparing the order would prove little.
  ASSERT_GE(first.first.size(), 3u);
  EXPECT_EQ(first, second);
  // One draw per entry at least (the one-in-four test), more for each swap made.
  EXPECT_GE(first.second, static_cast<int>(first.first.size()));
}

TEST_F(SearchSites, TheHostileBuildingProbeAnswersAsItsScanWouldEverywhere) {
  map.TakePart({.country = 2, .allies = 0x01});
  map.TakePart({.country = 0, .allies = 0x04});
  Building(2, 3, 2, 10);   // country 1: hostile to 0
  Building(3, 6, 4, 10);   // country 2: allied with 0
  Building(2, 11, 9, 10);  // hostile, in the corner
  Building(0, 8, 7, 10);   // ownerless
  int hits = 0;
  int misses = 0;
  // The loops go one cell beyond the map on each side and start at radius -1, so the probe must
  // also agree with the scan for centres off the map and for a negative radius. That makes 12 * 14
  // * 8 = 1344 cases.
  for (int row = -1; row <= 10; ++row) {
    for (int column = -1; column <= 12; ++column) {
      for (int radius = -1; radius <= 6; ++radius) {
        KWTCHostileBuildingProbe scanned(0, map.game.get());
        scanned.Scan(column, row, radius);
        // A new object for each case keeps the found flag of one case out of the next.
        KWTCHostileBuildingProbe probed(0, map.game.get());
        ASSERT_EQ(probed.Probe(column, row, radius), scanned.found != 0) << column << "," << row << " r" << radius;
        EXPECT_EQ(probed.found, scanned.found);
        (scanned.found != 0 ? hits : misses) += 1;
      }
    }
  }
  // Both answers must turn up often; otherwise a probe that gave the same answer everywhere could
  // pass.
  EXPECT_GT(hits, 100);
  EXPECT_GT(misses, 100);
}

// A river band of the given width from column 4; the west bank is region 1, the east bank region 2.
class RiverRegions : public KWTCRegionSource {
 public:
  RiverRegions(int first, int width) : first_(first), width_(width) {}
  int RegionAt(int column, int /*row*/) const override {
    // The row is ignored, so the band runs straight from top to bottom. With first 4 and width 1,
    // columns up to 3 are region 1, column 4 is 0 and columns from 5 on are region 2.
    if (column < first_) return 1;
    if (column >= first_ + width_) return 2;
    return 0;
  }

 private:
  int first_;
  int width_;
};

class SearchBridgeSites : public SearchTest {
 protected:
  void Build(int width) {
    map.Fill(kPlain);
    for (int row = 0; row < 10; ++row) {
      for (int column = 4; column < 4 + width; ++column) {
        map.Cell(column, row).terrain = kRiver;
        map.Cell(column, row).riverWord = 0x3f;
      }
    }
    KWTCSearchRuleTests tests;
    // Bridges are allowed on river cells and nowhere else.
    tests.canBuildBridgeAt = [](KWTCGameData& g, int column, int row) { return g.HexHasRiver(column, row); };
    SetSearchRuleTests(tests);
  }
  // The rule tests are set globally, so they are put back to the default here. TearDown also runs
  // after a failed assertion, which keeps the bridge rule out of later tests.
  void TearDown() override { SetSearchRuleTests(KWTCSearchRuleTests{}); }
};

TEST_F(SearchBridgeSites, ANarrowRiverIsCrossedFromTheBankOntoPassableGround) {
  Build(1);
  const int builder = map.AddTroop({.country = 0, .weapon = kTank, .column = 2, .row = 4});
  KWTCMoveRange m(0, builder, map.game.get());
  m.budget = 4;
  m.Compute();
  KWTCMoveRange n(0, 0, 0, kMoveAir, 2, map.game.get());  // carried troops that go anywhere
  // The range was constructed at (0, 0); start and budget are changed before Compute so that its
  // costs count from the builder's cell.
  n.startColumn = 2;
  n.startRow = 4;
  n.budget = 100;
  n.Compute();
  // First column and width must match the band that Build(1) drew, since the search is given the
  // regions separately from the terrain.
  RiverRegions regions(4, 1);
  KWTCBridgeSiteSearch search(m, 2, n, regions, map.game.get());
  ASSERT_GT(search.Scan(2, 4, 6), 0);
  for (const KWTCHexResult& entry : search.Results()) {
    EXPECT_EQ(GetHexDistance(entry.column, entry.row, 4, entry.row), 1) << "the builder stands on the bank";
    // The value packs several numbers: the lowest byte is the bridge's column and bits 16 to 23
    // the landing column.
    const int bridgeColumn = entry.value & 0xff;
    const int landingColumn = (entry.value >> 16) & 0xff;
    EXPECT_EQ(bridgeColumn, 4);
    EXPECT_EQ(landingColumn, 5);
    // A river one cell wide is recorded as 0, not 1. From width 2 on, the extra equals the width,
    // as the next test shows.
    EXPECT_EQ(entry.extra, 0);
  }
  // All entries share extra 0, so the leading run of equal extras is the whole list.
  EXPECT_EQ(search.CountLeadingSameExtra(), search.GetResultCount());
}

TEST_F(SearchBridgeSites, AWideRiverNeedsOneBridgePerCellUpToTheDepthBound) {
  // The last two widths lie on either side of the bound: the deepest crossing still found and the
  // first one refused.
  for (const int width : {2, 3, KWTCBridgeSiteSearch::kMaxCrossingDepth, KWTCBridgeSiteSearch::kMaxCrossingDepth + 1}) {
    // The band starts at column 3 and the landing is at column 3 + width, so the map has to be
    // wide enough to leave dry land beyond the widest band.
    small_game::SmallGame wide{{.width = 16, .height = 10, .current = false, .setUp = move_test::CostedMap}};
    // The fixture is rebuilt on a wider map.
    KWTCGameData& g = wide.Game();
    wide.Fill(kPlain);
    for (int row = 0; row < 10; ++row) {
      for (int column = 3; column < 3 + width; ++column) {
        wide.Cell(column, row).terrain = kRiver;
        wide.Cell(column, row).riverWord = 0x3f;
      }
    }
    KWTCSearchRuleTests tests;
    tests.canBuildBridgeAt = [](KWTCGameData& game, int column, int row) { return game.HexHasRiver(column, row); };
    ScopedSearchTests scoped(tests);
    const int builder = wide.AddTroop({.country = 0, .weapon = kTank, .column = 2, .row = 4});
    KWTCMoveRange m(0, builder, &g);
    // With no budget the builder reaches only its own cell (2, 4), which already borders the
    // river, so each site found must be built from there.
    m.budget = 0;
    m.Compute();
    KWTCMoveRange n(0, 2, 4, kMoveAir, 2, &g);
    n.budget = 100;
    n.Compute();
    RiverRegions regions(3, width);
    KWTCBridgeSiteSearch search(m, 2, n, regions, &g);
    const int found = search.Scan(2, 4, 3);
    if (width > KWTCBridgeSiteSearch::kMaxCrossingDepth) {
      EXPECT_EQ(found, 0) << width;
      // No entry exists past the bound, so the checks that read the first result have to be
      // skipped.
      continue;
    }
    ASSERT_GT(found, 0) << width;
    EXPECT_EQ(search.Results()[0].extra, width);
    EXPECT_EQ(search.Results()[0].column, 2);
    // For width 2 the river fills columns 3 and 4, and the landing is at column 5.
    EXPECT_EQ((search.Results()[0].value >> 16) & 0xff, 3 + width);
    // Only the builder's own cell is reached: the walk ends after ring 1.
    EXPECT_EQ(search.ringCounter, 1);
  }
}

}  // namespace
