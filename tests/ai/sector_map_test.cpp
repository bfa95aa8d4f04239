// Tests of the computer player's sector map and land regions on small maps.
#include "ai/sector_map.h"

#include <gtest/gtest.h>

#include "ai/ai_fixture.h"
#include "model/game_state.h"

namespace {

using ai_test::AIMap;

// Sectors are 8 × 8 cells, so 20 × 13 cells need 3 × 2 of them, and sector (2, 1) keeps only
// columns 16-19 and rows 8-12, which is 20 cells. The measures must be divided by those 20 cells
// and not by 64, or sectors at the edge would look emptier than they are.
TEST(SectorMap, SectorsCutByTheMapEdgeShareOverTheirOwnCells) {
  AIMap fixture(20, 13);  // 3 × 2 sectors; the last column of sectors is 4 cells wide, the last row 5 high
  KWTCGameState& game = fixture.state;
  // Country 0 sees 10 of the 20 cells of sector (2, 1) on the ground and all of sector (0, 0).
  for (int row = 8; row <= 12; ++row) {
    for (int column = 16; column <= 17; ++column) game.sightMap->Set(0, column, row, kLayerGround);
  }
  for (int row = 0; row < 8; ++row) {
    for (int column = 0; column < 8; ++column) game.sightMap->Set(0, column, row, kLayerGround);
  }
  for (int row = 8; row <= 12; ++row) fixture.map.Cell(19, row).terrain = move_test::kSea;
  KWTCAISectorMap sectors(&fixture.game);
  sectors.Update(0);
  int columns = 0;
  int rows = 0;
  sectors.GridSize(columns, rows);
  EXPECT_EQ(columns, 3);
  EXPECT_EQ(rows, 2);
  // A fully seen sector scores 15, so 10 of 20 cells give 150 / 20 = 7 in whole numbers. Dividing
  // by 64 would give 2.
  EXPECT_EQ(sectors.SeenShareAt(2, 1, kLayerGround), 10 * 15 / 20);
  EXPECT_EQ(sectors.SeenShareAt(0, 0, kLayerGround), 15);
  EXPECT_EQ(sectors.SeenShareAt(0, 0, 2), 0);
  // The sea in column 19 covers 5 of the 20 cells, so the sea measure is 25 and the land measure
  // 75; both are percentages of the cells that exist.
  EXPECT_EQ(sectors.SeaMeasureAt(2, 1), 5 * 100 / 20);
  EXPECT_EQ(sectors.LandMeasureAt(2, 1), 15 * 100 / 20);
  EXPECT_EQ(sectors.SeenShareAt(3, 0, kLayerGround), 0);  // off the grid
}

// The share is 1 + 14 × friendly / all buildings of the sector, where friendly means own or
// allied. Sector 0 has one hostile building and gives 1, sector 1 has two friendly ones and gives
// 15, and sector 2 has one friendly of two and gives 8. An ownerless building therefore lowers the
// share. The value 0 is left for a sector without buildings.
TEST(SectorMap, BuildingShareCountsAlliedBuildings) {
  AIMap fixture(24, 8);
  fixture.map.TakePart({.country = 0, .allies = 0x02});
  fixture.map.TakePart({.country = 1, .allies = 0x01});
  fixture.map.AddBuilding(
      {.kind = move_test::kCity, .owner = 3, .column = 1, .row = 1, .initialOwner = 0});  // country 2: hostile
  fixture.map.AddBuilding({.kind = move_test::kCity, .owner = 1, .column = 9, .row = 1, .initialOwner = 0});   // own
  fixture.map.AddBuilding({.kind = move_test::kCity, .owner = 2, .column = 10, .row = 2, .initialOwner = 0});  // ally
  fixture.map.AddBuilding(
      {.kind = move_test::kCity, .owner = 0, .column = 17, .row = 1, .initialOwner = 0});  // ownerless
  fixture.map.AddBuilding({.kind = move_test::kCity, .owner = 1, .column = 18, .row = 2, .initialOwner = 0});  // own
  KWTCAISectorMap sectors(&fixture.game);
  sectors.Update(0);
  struct Case {
    int sx, want;
  };
  for (const Case& c : {Case{0, 1}, Case{1, 15}, Case{2, 1 * 14 / 2 + 1}}) {
    EXPECT_EQ(sectors.BuildingShareAt(c.sx, 0), c.want) << "sector " << c.sx;
  }
  fixture.state.buildings.clear();
  // The cells keep their own building entry, so emptying the list alone would leave them referring
  // to buildings that are gone.
  for (int row = 0; row < 8; ++row) {
    for (int column = 0; column < 24; ++column) fixture.state.FindOccupancy(column, row)->building = 0;
  }
  sectors.Update(0);
  EXPECT_EQ(sectors.BuildingShareAt(1, 0), 0);
  // Without buildings every sector lies outside their rectangle.
  EXPECT_GE(sectors.CapitalRingAt(0, 0), 100);
}

// The ring is the larger of the column and row distances in sectors from the capital's sector, so
// (2, 1) is 2 and not 3. The building at (20, 12) lies in sector (20 / 8, 12 / 8) = (2, 1) and
// stretches the rectangle that far, although another country owns it. Sectors outside the
// rectangle get 100 added to their ring.
TEST(SectorMap, CapitalRingsAndTheBuildingsRectangle) {
  AIMap fixture(40, 24);  // 5 × 3 sectors
  fixture.SetCapital(0, 2, 2);
  fixture.map.AddBuilding({.kind = move_test::kCity, .owner = 1, .column = 2, .row = 2, .initialOwner = 0});
  fixture.map.AddBuilding({.kind = move_test::kCity, .owner = 2, .column = 20, .row = 12, .initialOwner = 0});
  KWTCAISectorMap sectors(&fixture.game);
  sectors.Update(0);
  EXPECT_EQ(sectors.CapitalRingAt(0, 0), 0);
  EXPECT_EQ(sectors.CapitalRingAt(2, 1), 2);
  EXPECT_EQ(sectors.CapitalRingAt(3, 1), 100 + 3);  // outside the rectangle of sectors (0-2, 0-1)
  EXPECT_EQ(sectors.CapitalRingAt(1, 2), 100 + 2);
}

// Update builds the sums from all troops, while MoveTroop corrects them for one troop. The sums by
// side and by kind must both follow, which the checks after each move compare sector by sector.
TEST(SectorMap, StrengthsBySideAndAMoveUpdatesOnlyTheDifference) {
  AIMap fixture(16, 8);
  fixture.map.TakePart({.country = 0, .allies = 0x02});
  fixture.map.TakePart({.country = 1, .allies = 0x01});
  KWTCGameState& game = fixture.state;
  const int tank = fixture.map.AddTroop(
      {.country = 0, .weapon = move_test::kTank, .column = 1, .row = 1});  // primary kind of type 1: air
  fixture.map.AddTroop({.country = 1, .weapon = move_test::kInfantry, .column = 2, .row = 1});
  fixture.map.AddTroop({.country = 2, .weapon = move_test::kInfantry, .column = 9, .row = 1});
  const int hidden = fixture.map.AddTroop({.country = 2, .weapon = move_test::kInfantry, .column = 10, .row = 1});
  fixture.SeeAll(0, kLayerGround);
  // The flag is set before Update so that this troop is left out: the others' strength at (9, 1)
  // is then 5 and would be 10 with it.
  game.GetTroopRecord(2, hidden).flags |= kTroopInProduction;
  KWTCAISectorMap sectors(&fixture.game);
  sectors.Update(0);
  // A full one-machine troop has strength level 10 and counts (10 + 1) / 2 = 5.
  EXPECT_EQ(sectors.SectorStrength(kSideOwn, 0, 0, kLayerGround), 5);
  EXPECT_EQ(sectors.SectorStrength(kSideOwnAndAllied, 0, 0, kLayerGround), 10);
  EXPECT_EQ(sectors.SectorKindStrength(kSideOwnAndAllied, 0, 0, 1), 5);
  EXPECT_EQ(sectors.StrengthAt(kSideOthers, 9, 1, kLayerGround), 5);
  // Asking for no kind answers 0 even though a hostile troop stands in this sector.
  EXPECT_EQ(sectors.SectorKindStrength(kSideOthers, 1, 0, kNoSectorKind), 0);

  // The tank moves into the next sector.
  KWTCTroopRecord& moved = game.GetTroopRecord(0, tank);
  // The record gets its new place first. MoveTroop is then told the old cell and the old strength
  // level of 10, since the record no longer holds the old cell and the old share of 5 has to be
  // taken out of the sector it was added to.
  moved.column = 12;
  sectors.MoveTroop(0, tank, 1, 1, 10, kLayerGround, 1);
  EXPECT_EQ(sectors.SectorStrength(kSideOwn, 0, 0, kLayerGround), 0);
  // The ally's infantry keeps its 5 here; only the tank's half of the former 10 has moved on.
  EXPECT_EQ(sectors.SectorStrength(kSideOwnAndAllied, 0, 0, kLayerGround), 5);
  EXPECT_EQ(sectors.SectorStrength(kSideOwn, 1, 0, kLayerGround), 5);
  // It is destroyed in a fight there: its contribution leaves and nothing is added.
  moved.state = 0;
  sectors.MoveTroop(0, tank, 12, 1, 10, kLayerGround, 1);
  EXPECT_EQ(sectors.SectorStrength(kSideOwn, 1, 0, kLayerGround), 0);
  EXPECT_EQ(sectors.SectorKindStrength(kSideOwn, 1, 0, 1), 0);
}

// Territory: columns 0-3 own (country 0), 4-7 ally (1), 8-11 hostile (2), 12-15 at peace (3); row 4
// ownerless.
TEST(SectorMap, ZonesByModeAndForAUserCountry) {
  // The first five flags are the expected InZone answers for one cell of each kind of territory.
  // nearBorder is for the attack zone and decides the result only in mode 2, where hostile ground
  // is outside the zone but close enough to be added.
  struct Case {
    const char* name;
    int participation;
    int mode;
    bool own, ally, hostile, peace, ownerless, nearBorder;
  };
  // Mode 1 admits own and ownerless ground, mode 2 adds the ally's, and mode 0 admits everything.
  // The user's country also has mode 0 but leaves out the peace partner's ground, so participation
  // matters besides the mode.
  const Case cases[] = {
      {"mode 0", kCountryComputerPlayed, 0, true, true, true, true, true, true},
      {"mode 1", kCountryComputerPlayed, 1, true, false, false, false, true, false},
      {"mode 2", kCountryComputerPlayed, 2, true, true, false, false, true, true},
      {"user", kCountryUserPlayed, 0, true, true, true, false, true, false},
  };
  for (const Case& c : cases) {
    AIMap fixture(16, 5);
    fixture.map.TakePart({.country = 0, .allies = 0x02});
    fixture.map.TakePart({.country = 1, .allies = 0x01});
    KWTCGameState& game = fixture.state;
    // Masks hold one bit per country: 0x08 is country 3 and 0x01 is country 0, so the peace is
    // entered on both sides.
    game.GetCountry(0).peaceMask = 0x08;
    game.GetCountry(3).peaceMask = 0x01;
    game.GetCountry(0).participation = static_cast<std::uint8_t>(c.participation);
    game.GetCountry(0).zoneMode = static_cast<std::uint8_t>(c.mode);
    // Territory is stored as country + 1. Country 2, for example, gets columns 8-11 with the value
    // 3, and row 4 is left out so that it stays ownerless.
    for (int country = 0; country < 4; ++country) fixture.SetTerritory(4 * country, 0, 4 * country + 3, 3, country + 1);
    // This has to follow the territory changes and precede Update, because the attack zone is
    // widened from the borders.
    game.UpdateAllBorderBits();
    KWTCAISectorMap sectors(&fixture.game);
    sectors.Update(0);
    EXPECT_EQ(sectors.InZone(1, 1), c.own) << c.name;
    EXPECT_EQ(sectors.InZone(5, 1), c.ally) << c.name;
    EXPECT_EQ(sectors.InZone(9, 1), c.hostile) << c.name;
    EXPECT_EQ(sectors.InZone(13, 1), c.peace) << c.name;
    EXPECT_EQ(sectors.InZone(9, 4), c.ownerless) << c.name;
    // Mode 2 widens the attack zone 5 hexes around borders of its zone, into hostile ground.
    EXPECT_EQ(sectors.InAttackZone(11, 1), c.nearBorder || c.hostile) << c.name;
  }
}

TEST(RegionMap, WaterSplitsRegionsAndABridgeJoinsThem) {
  AIMap fixture(10, 6);
  KWTCGameData& game = fixture.game;
  // The sea must fill the whole column, as a single land cell left in it would join the two sides.
  for (int row = 0; row < 6; ++row) fixture.map.Cell(5, row).terrain = move_test::kSea;
  fixture.map.AddBuilding({.kind = kTerrainCapital, .owner = 1, .column = 1, .row = 1, .initialOwner = 0});
  fixture.map.AddBuilding({.kind = kTerrainCapital, .owner = 3, .column = 8, .row = 4, .initialOwner = 0});
  fixture.map.TakePart({.country = 0, .allies = 0x02});
  fixture.map.AddTroop({.country = 0, .weapon = move_test::kInfantry, .column = 2, .row = 2});
  fixture.map.AddTroop({.country = 2, .weapon = move_test::kInfantry, .column = 7, .row = 2});
  KWTCRegionMap regions(&game);
  regions.Relabel(0);
  EXPECT_EQ(regions.GetRegionCount(), 2);
  // Region numbers start at 1 and water has 0, while RegionInfo counts from 0, so RegionInfo(0)
  // describes region 1.
  EXPECT_EQ(regions.RegionAt(0, 0), 1);
  EXPECT_EQ(regions.RegionAt(9, 5), 2);
  EXPECT_EQ(regions.RegionAt(5, 3), 0);
  const KWTCRegionRecord& west = regions.RegionInfo(0);
  EXPECT_EQ(west.bytes[kRegionOwnBuildings], 1);
  EXPECT_EQ(west.bytes[kRegionOwnTroops], 1);
  EXPECT_EQ(west.bytes[kRegionCapitalFlags], kRegionHasCapital);
  const KWTCRegionRecord& east = regions.RegionInfo(1);
  EXPECT_EQ(east.bytes[kRegionOtherBuildings], 1);
  EXPECT_EQ(east.bytes[kRegionEnemyTroops], 1);
  // An index beyond the two regions answers a record with zero counts.
  EXPECT_EQ(regions.RegionInfo(5).bytes[kRegionOwnBuildings], 0);

  fixture.map.Cell(5, 3).terrain = kTerrainBridge;
  // Labels are stored, so the new bridge counts only after another Relabel. The east side then
  // takes number 1 as well.
  regions.Relabel(0);
  EXPECT_EQ(regions.GetRegionCount(), 1);
  EXPECT_EQ(regions.RegionAt(9, 5), 1);
}

}  // namespace
