// The cell record and the cell queries: stored layout, side kinds, terrain classes, seasons, devastation, rivers,
// borders and marks.
#include "model/map/map_cell.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <string>
#include <vector>

#include "model/game_state.h"
#include "model/map/map_bit_mask.h"
#include "model/scenario/scenario_records.h"
#include "tests/model/support/small_game.h"

// Every field has its own value, and the two river kinds differ, so swapped fields show. The
// comparison covers all 18 bytes, which also rules out padding anywhere in the record.
TEST(MapCell, TheRecordLiesAsStoredInSaveFiles) {
  KWTCMapCell cell{};
  cell.terrain = 0x11;
  cell.roadSides = 0x22;
  cell.tile = 0x3344;
  cell.riverWord = 0x0085;
  cell.startTerrain = 0x55;
  cell.riverKind = 2;
  cell.startRiverKind = 1;
  cell.capitalOrder = 0x66;
  cell.railSides = 0x77;
  cell.territory = 3;
  // Two sides share a byte, the even side in the low half. Kinds 1 and 2 on sides 0 and 1 make
  // 0x21, and kind 3 on side 5 makes 0x30 in the third byte.
  cell.SetSideKind(0, 1);
  cell.SetSideKind(1, 2);
  cell.SetSideKind(5, 3);
  cell.reactionMasks[1] = 0x08;

  std::string stored(sizeof cell, '\0');
  std::memcpy(stored.data(), &cell, sizeof cell);
  // The length is given because the string contains zero bytes, at which it would otherwise end.
  EXPECT_EQ(stored, std::string("\x11\x22\x44\x33\x85\x00\x55\x02\x01\x66\x77\x03\x21\x00\x30\x00\x08\x00", 18));
}

// The occupancy words lie where the loader writes them.
static_assert(offsetof(KWTCCellOccupancy, standingCountry) == 2);
// These hold at compile time: moving a field stops the build instead of letting the loader fill
// the wrong words.
static_assert(offsetof(KWTCCellOccupancy, standingTroop) == 14);
static_assert(offsetof(KWTCCellOccupancy, productionCountry) == 26);
static_assert(offsetof(KWTCCellOccupancy, productionTroop) == 38);
static_assert(offsetof(KWTCCellOccupancy, mapLabel) == 50);
static_assert(offsetof(KWTCCellOccupancy, coastBits) == 52);
static_assert(offsetof(KWTCCellOccupancy, scenarioValueWord) == 56);
static_assert(offsetof(KWTCCellOccupancy, scenarioByte) == 58);
static_assert(offsetof(KWTCCellOccupancy, scenarioValueByte) == 59);
static_assert(offsetof(KWTCCellOccupancy, scenarioLayerMask) == 60);
static_assert(offsetof(KWTCCellOccupancy, borderBits) == 61);

TEST(MapCell, SideKindsKeepTheOtherNibble) {
  KWTCMapCell cell{};
  // The kinds become 0, 1, 2, 3, 0, 1. Sides 2 and 3 share the second byte as 0x32, and changing
  // side 3 to 2 must turn it into 0x22 without touching side 2.
  for (int side = 0; side < 6; ++side) cell.SetSideKind(side, side % 4);
  EXPECT_EQ(cell.sideKinds[0], 0x10);
  EXPECT_EQ(cell.sideKinds[1], 0x32);
  EXPECT_EQ(cell.sideKinds[2], 0x10);
  cell.SetSideKind(3, 2);
  EXPECT_EQ(cell.sideKinds[1], 0x22);
  for (int side = 0; side < 6; ++side) EXPECT_EQ(cell.GetEdgeKind(side), side == 3 ? 2 : side % 4) << side;

  // A side that is none neither answers nor stores.
  cell.SetSideKind(6, 3);
  cell.SetSideKind(-1, 3);
  EXPECT_EQ(cell.GetEdgeKind(6), 0);
  EXPECT_EQ(cell.GetEdgeKind(-1), 0);
  EXPECT_EQ(cell.sideKinds[2], 0x10);
  // Side 6 would fall on a fourth byte, which is the first reaction mask right behind the side
  // kinds. This check catches a missing range test.
  EXPECT_EQ(cell.reactionMasks[0], 0);

  cell.territory = 4;
  // Clearing the territory also wipes the kinds of all six sides, so a caller who still needs them
  // must save them first.
  cell.ClearTerritory();
  EXPECT_EQ(cell.territory, 0);
  for (int side = 0; side < 6; ++side) EXPECT_EQ(cell.GetEdgeKind(side), 0);
}

TEST(MapCell, TheScenarioCellPacksItsSideKindsAsTheGameCellDoes) {
  KWTCScenarioCell stored{};
  KWTCMapCell cell{};
  // The formula gives 3, 8, 13, 2, 7, 12: six different values that use all four bits of a half
  // byte, so a swapped half or a cut bit is noticed.
  for (int side = 0; side < 6; ++side) cell.SetSideKind(side, (side * 5 + 3) % 16);
  std::memcpy(stored.sideKinds, cell.sideKinds, sizeof stored.sideKinds);
  // The loop runs one past both ends, so the two records must also agree on sides that do not
  // exist.
  for (int side = -1; side <= 6; ++side) EXPECT_EQ(stored.GetSideKind(side), cell.GetEdgeKind(side)) << side;
  // A fixed value keeps the comparison from passing with both sides answering 0.
  EXPECT_EQ(stored.GetSideKind(1), 8);
}

TEST(MapCell, EffectiveTerrainIsTheRiverOfItsKind) {
  struct Case {
    std::uint16_t riverWord;
    int riverKind;
    int want;
  };
  // Only the low six bits of the river word are sides. With one of them set, the river kind picks
  // the terrain and the cell's own terrain 1 no longer counts; without any, a river kind of 2 has
  // no effect.
  for (const Case& c : std::vector<Case>{{0x0000, 2, 1},
                                         {0x0040, 2, 1},  // kind bits alone are no river side
                                         {0x0001, 0, kTerrainRiver},
                                         {0x0020, 1, kTerrainDeepRiver},
                                         {0x0024, 2, kTerrainFrozenRiver}}) {
    KWTCMapCell cell{};
    cell.terrain = 1;
    cell.riverWord = c.riverWord;
    cell.riverKind = static_cast<std::uint8_t>(c.riverKind);
    EXPECT_EQ(cell.GetEffectiveTerrain(), c.want) << c.riverWord;
  }
}

TEST(MapCell, SeaAndLandRegionTerrainsByTable) {
  const std::vector<int> sea = {28, 29, 30, 39, 40};
  const std::vector<int> notLand = {0, 5, 11, 12, 14, 15, 16, 23, 24, 26, 27, 29, 30};
  // The loop starts at -1 and ends at kTerrainCount, one step outside the table at both ends,
  // where both answers must be false. Sea and land region are not opposites: 28, 39 and 40 are
  // both, while 29 and 30 are sea only.
  for (int id = -1; id <= kTerrainCount; ++id) {
    const bool wantSea = std::find(sea.begin(), sea.end(), id) != sea.end();
    const bool wantLand =
        id >= 0 && id < kTerrainCount && std::find(notLand.begin(), notLand.end(), id) == notLand.end();
    EXPECT_EQ(IsSeaTerrain(id), wantSea) << id;
    EXPECT_EQ(IsLandRegionTerrain(id), wantLand) << id;
  }
}

// Open terrain ends at category 10 and buildings begin at 12, so neither test can be written as
// the negation of the other.
TEST(MapCell, CategoryElevenIsNeitherOpenTerrainNorABuilding) {
  EXPECT_TRUE(IsOpenTerrainCategory(0));
  EXPECT_TRUE(IsOpenTerrainCategory(10));
  EXPECT_FALSE(IsOpenTerrainCategory(11));
  EXPECT_FALSE(IsBuildingCategory(11));
  EXPECT_TRUE(IsBuildingCategory(12));
  EXPECT_TRUE(IsBuildingCategory(24));
  EXPECT_FALSE(IsOpenTerrainCategory(20));
}

TEST(MapCell, SeaCellAnswersForItsRoadOrRailway) {
  small_game::SmallGame map{{.current = false}};
  KWTCGameState& game = map.State();
  struct Case {
    int terrain;
    std::uint8_t roads, rails;
    std::uint16_t river;
    bool wantSea, wantLand;
  };
  for (const Case& c : std::vector<Case>{{30, 0, 0, 0, true, false},
                                         {30, 0x09, 0, 0, false, true},  // a road over sea is no water
                                         {30, 0, 0x12, 0, false, true},  // nor is a railway
                                         {1, 0, 0, 0, false, true},
                                         {1, 0, 0, 0x03, false, false},  // the river is the terrain
                                         {28, 0, 0, 0, true, true}}) {
    KWTCMapCell& cell = map.Cell(2, 3);
    // One cell serves all cases, so it is reset to keep the roads or the river of the last case
    // out of this one.
    cell = KWTCMapCell{};
    cell.terrain = static_cast<std::uint8_t>(c.terrain);
    cell.roadSides = c.roads;
    cell.railSides = c.rails;
    cell.riverWord = c.river;
    EXPECT_EQ(game.IsSeaCell(2, 3), c.wantSea) << c.terrain << " " << int(c.roads) << " " << int(c.rails);
    EXPECT_EQ(game.IsLandRegionCell(2, 3), c.wantLand) << c.terrain << " " << int(c.roads) << " " << int(c.rails);
  }
}

TEST(MapCell, RiverQueriesReadTheSixSideBits) {
  small_game::SmallGame map{{.current = false}};
  KWTCGameState& game = map.State();
  // 0x00C0 is bits 6 and 7, just above the six side bits, so a test of the whole word for nonzero
  // would wrongly find a river here.
  map.Cell(1, 1).riverWord = 0x00C0;  // river kind bits only
  map.Cell(1, 2).riverWord = 0x0010;
  map.Cell(1, 2).riverKind = kRiverKindFrozen;
  EXPECT_FALSE(game.HexHasRiver(1, 1));
  EXPECT_TRUE(game.HexHasRiver(1, 2));
  EXPECT_EQ(game.GetRiverKind(1, 2), kRiverKindFrozen);
  EXPECT_FALSE(game.HexHasRiver(0, 0));
  // Outside the map there is no river.
  EXPECT_FALSE(game.HexHasRiver(6, 2));
  EXPECT_FALSE(game.HexHasRiver(-1, 2));
  // Row 6 is already off this map of six rows. The kind outside the map is the plain river, so the
  // kind alone does not tell whether there is a river; HexHasRiver has to be asked.
  EXPECT_EQ(game.GetRiverKind(1, 6), kRiverKindRiver);
}

TEST(MapCell, CellsOutsideTheMapAreNeverTouched) {
  small_game::SmallGame map{{.current = false}};
  KWTCGameState& game = map.State();
  struct Case {
    int column, row;
  };
  for (const Case& c : std::vector<Case>{{6, 0}, {0, 6}, {-1, 0}, {0, -1}, {6, 5}, {1000, 1000}}) {
    EXPECT_EQ(game.GetCellIndex(c.column, c.row), -1) << c.column << "," << c.row;
    EXPECT_EQ(game.FindCell(c.column, c.row), nullptr);
    EXPECT_EQ(game.FindOccupancy(c.column, c.row), nullptr);
    EXPECT_EQ(game.FindBuildingAt(c.column, c.row), nullptr);
    // The writing calls must quietly return for a cell outside, since they report nothing to the
    // caller.
    game.SetCellMark(c.column, c.row, kMarkFlash);
    game.SetOccupant(c.column, c.row, 3, 1, 0);
    game.UpdateBorderBits(c.column, c.row);
  }
  EXPECT_EQ(game.GetCellIndex(5, 5), 35);
  // Cell (6, 0) must not alias cell (0, 1).
  EXPECT_EQ(game.GetCellMark(0, 1), 0);
  EXPECT_FALSE(game.IsLayerOccupied(0, 1, 3));

  // A header larger than the grids still keeps every index inside them.
  game.mapHeader.width = 200;
  game.mapHeader.height = 200;
  EXPECT_EQ(game.GetCellIndex(127, 127), -1);
  EXPECT_EQ(game.GetCellIndex(199, 81), -1);
  // The index uses the header's width: 80 * 200 + 199 = 16199 still fits the grids, while row 81
  // gives 16399 and does not. Even (127, 127) becomes 127 * 200 + 127 = 25527 at this width and is
  // refused.
  EXPECT_EQ(game.GetCellIndex(199, 80), 16199);
}

TEST(MapCell, SeasonalTerrainTakesTheSecondLinkOverTheFirst) {
  KWTCTerrain plain{};
  plain.id = 1;
  plain.link1 = 13;  // 湿地 when wet
  plain.link1Threshold = 10;
  plain.link2 = 17;  // 雪原 under snow
  plain.link2Threshold = 5;
  struct Case {
    int wetness, snow, want;
  };
  // A link shows as soon as its threshold is reached, so wetness 9 keeps terrain 1 and wetness 10
  // gives 13. With 10 and 5 both thresholds are met and the snow link wins.
  for (const Case& c : std::vector<Case>{{0, 0, 1}, {9, 4, 1}, {10, 0, 13}, {20, 4, 13}, {0, 5, 17}, {10, 5, 17}}) {
    EXPECT_EQ(plain.GetSeasonalTerrain(c.wetness, c.snow), c.want) << c.wetness << " " << c.snow;
  }
  // A threshold of 0 never shows its link; a link of 0 is never shown.
  plain.link2Threshold = 0;
  // Snow 20 would be far above a threshold of 0, yet the plain terrain stays.
  EXPECT_EQ(plain.GetSeasonalTerrain(0, 20), 1);
  plain.link1 = 0;
  EXPECT_EQ(plain.GetSeasonalTerrain(20, 20), 1);
}

TEST(MapCell, GroundConditionLeavesBuildingsAloneInEverySeason) {
  small_game::SmallGame map{{.current = false}};
  KWTCTerrain& city = map.Terrain(33);
  city.durability = 40;
  // The city is given a snow link that would show from the second pass on, so the test fails if
  // buildings are not left out before the links are looked up.
  city.link2 = 17;
  city.link2Threshold = 1;
  KWTCMapCell& cell = map.Cell(0, 0);
  cell.terrain = 33;
  cell.startTerrain = 33;
  cell.tile = 7;
  cell.riverWord = 0x0001;
  cell.riverKind = kRiverKindDeep;
  // The full record is kept because nothing in it may change: not the terrain, the tile or even
  // the river kind, although the cell has a river side.
  const KWTCMapCell before = cell;
  for (int counter = 0; counter <= 20; counter += 5) {
    cell.ApplyGroundCondition(map.State().terrains, counter, counter);
    EXPECT_EQ(std::memcmp(&cell, &before, sizeof cell), 0) << counter;
  }
}

// The result is worked out from the starting terrain and the starting river kind, not from what
// the cell shows now. That lets the ground return to its old state when the snow goes, whatever
// was applied before.
TEST(MapCell, GroundConditionRederivesTerrainTileAndRiverKind) {
  small_game::SmallGame map{{.current = false}};
  map.Terrain(1).link2 = 17;
  map.Terrain(1).link2Threshold = 5;
  // A river kind changes through the links of its own river terrain, so land and water follow
  // separate thresholds: plain turns white at snow 5, the river freezes at 8 and the deep river at
  // 15.
  map.Terrain(kTerrainRiver).link2 = kTerrainFrozenRiver;
  map.Terrain(kTerrainRiver).link2Threshold = 8;
  map.Terrain(kTerrainDeepRiver).link2 = kTerrainFrozenRiver;
  map.Terrain(kTerrainDeepRiver).link2Threshold = 15;
  map.Terrain(kTerrainFrozenRiver).link1 = kTerrainDeepRiver;  // a frozen start thaws deep
  map.Terrain(kTerrainFrozenRiver).link1Threshold = 1;

  struct Case {
    int startRiverKind, wetness, snow;
    int wantTerrain, wantRiverKind;
  };
  // Read along the snow column: at 5 only the land changes, at 8 the plain river freezes while the
  // deep one does not, and at 15 the deep one follows. A frozen start stays frozen at wetness 0
  // and turns deep at wetness 3, above its threshold of 1.
  for (const Case& c : std::vector<Case>{{kRiverKindRiver, 0, 0, 1, kRiverKindRiver},
                                         {kRiverKindRiver, 0, 5, 17, kRiverKindRiver},
                                         {kRiverKindRiver, 0, 8, 17, kRiverKindFrozen},
                                         {kRiverKindDeep, 0, 8, 17, kRiverKindDeep},
                                         {kRiverKindDeep, 0, 15, 17, kRiverKindFrozen},
                                         {kRiverKindFrozen, 0, 0, 1, kRiverKindFrozen},
                                         {kRiverKindFrozen, 3, 0, 1, kRiverKindDeep}}) {
    KWTCMapCell& cell = map.Cell(4, 4);
    cell = KWTCMapCell{};
    cell.terrain = 1;
    cell.startTerrain = 1;
    cell.riverWord = 0x0009;
    cell.startRiverKind = static_cast<std::uint8_t>(c.startRiverKind);
    cell.riverKind = 9;  // whatever it was, the start decides
    cell.ApplyGroundCondition(map.State().terrains, c.wetness, c.snow);
    EXPECT_EQ(cell.terrain, c.wantTerrain) << c.startRiverKind << " " << c.snow;
    // The expected tile is 100 plus the terrain id, so the tile has to be taken again from the new
    // terrain's entry and not left as it was.
    EXPECT_EQ(cell.tile, 100 + c.wantTerrain);
    EXPECT_EQ(cell.riverKind, c.wantRiverKind) << c.startRiverKind << " " << c.wetness << " " << c.snow;
  }

  // Without river sides the river kind is not touched.
  KWTCMapCell& dry = map.Cell(3, 3);
  // The riverWord stays 0 here. The terrain is still derived, from the initial 0 to the starting
  // 1, so only the river part is skipped.
  dry.startTerrain = 1;
  dry.riverKind = kRiverKindDeep;
  dry.ApplyGroundCondition(map.State().terrains, 0, 0);
  EXPECT_EQ(dry.riverKind, kRiverKindDeep);
  EXPECT_EQ(dry.terrain, 1);

  // A starting terrain that land.dat does not give changes nothing.
  KWTCMapCell& unknown = map.Cell(2, 2);
  unknown.startTerrain = 60;
  unknown.terrain = 5;
  unknown.ApplyGroundCondition(map.State().terrains, 20, 20);
  EXPECT_EQ(unknown.terrain, 5);
}

TEST(MapCell, DevastationBurnsCoverAndSnowForGood) {
  small_game::SmallGame map{{.current = false}};
  struct Case {
    int from, to;
  };
  // Terrains that are not listed must come out unchanged, so a new entry in the table of burnt
  // terrains needs a line here too.
  const std::vector<Case> changed = {{2, 8},  {3, 8},  {4, 8},  {5, 8},   {17, 8},  {18, 8},  {19, 8}, {20, 8},
                                     {21, 8}, {46, 8}, {22, 9}, {23, 11}, {24, 12}, {25, 13}, {27, 16}};
  for (int id = 0; id < kTerrainCount; ++id) {
    int want = id;
    for (const Case& c : changed) {
      if (c.from == id) want = c.to;
    }
    KWTCMapCell& cell = map.Cell(1, 1);
    cell = KWTCMapCell{};
    cell.terrain = static_cast<std::uint8_t>(id);
    cell.startTerrain = 1;
    cell.tile = 7;
    cell.roadSides = 0x09;
    cell.railSides = 0x24;
    cell.Devastate(map.State().terrains);
    EXPECT_EQ(cell.terrain, want) << id;
    // The starting terrain is overwritten together with the current one. Otherwise the next
    // ApplyGroundCondition would derive the old terrain again and undo the damage. Where nothing
    // burns, the start keeps its 1.
    EXPECT_EQ(cell.startTerrain, want == id ? 1 : want) << id;
    // The tile changes only with the terrain: terrain 2 becomes 8 and gets tile 108, while an
    // unchanged cell keeps its 7.
    EXPECT_EQ(cell.tile, want == id ? 7 : 100 + want) << id;
    // Roads and railways go on every terrain, including those that do not burn.
    EXPECT_EQ(cell.roadSides, 0);
    EXPECT_EQ(cell.railSides, 0);
  }
}

TEST(MapCell, DevastatedFrozenRiverNeverFreezesBackByItsStart) {
  small_game::SmallGame map{{.current = false}};
  // This link makes a wrong start visible: if the start stayed frozen, wetness 5 would give a
  // plain river, and wetness 0 would leave the river frozen.
  map.Terrain(kTerrainFrozenRiver).link1 = kTerrainRiver;  // a frozen start would thaw to a river
  map.Terrain(kTerrainFrozenRiver).link1Threshold = 1;
  KWTCMapCell& cell = map.Cell(2, 2);
  cell.terrain = 1;
  cell.startTerrain = 1;
  cell.riverWord = 0x0012;
  cell.riverKind = kRiverKindFrozen;
  cell.startRiverKind = kRiverKindFrozen;
  cell.Devastate(map.State().terrains);
  EXPECT_EQ(cell.riverKind, kRiverKindDeep);
  // Both kinds must become deep, because ApplyGroundCondition derives the current kind from the
  // starting one.
  EXPECT_EQ(cell.startRiverKind, kRiverKindDeep);
  EXPECT_EQ(cell.GetEffectiveTerrain(), kTerrainDeepRiver);
  for (int wetness : {0, 5, 20}) {
    cell.ApplyGroundCondition(map.State().terrains, wetness, 0);
    EXPECT_EQ(cell.riverKind, kRiverKindDeep) << wetness;
  }

  // Frozen river kind without river sides is no river: it stays as it is.
  KWTCMapCell& dry = map.Cell(3, 2);
  dry.riverKind = kRiverKindFrozen;
  dry.Devastate(map.State().terrains);
  EXPECT_EQ(dry.riverKind, kRiverKindFrozen);
}

TEST(MapCell, BorderBitsMarkNeighboursOfAnotherTerritory) {
  small_game::SmallGame map{{.current = false}};
  KWTCGameState& game = map.State();
  // Territory 1 everywhere but (3, 2) of territory 2 and (3, 3) of none.
  for (int row = 0; row < 6; ++row) {
    for (int column = 0; column < 6; ++column) map.Cell(column, row).territory = 1;
  }
  map.Cell(3, 2).territory = 2;
  map.Cell(3, 3).territory = 0;
  // Border bits are stored, not computed on reading, so they must be updated after territories
  // change.
  game.UpdateAllBorderBits();

  struct Case {
    int column, row;
    std::uint8_t want;
  };
  // Directions: 0 west, 1 lower left, 2 lower right, 3 east, 4 upper right, 5 upper left; odd rows
  // lie half a hex to the right.
  for (const Case& c : std::vector<Case>{
           {3, 2, 0x3f},  // every neighbour differs, the one without territory included
           {2, 2, 0x08},  // east is (3, 2)
           {2, 3, 0x18},  // odd row: east (3, 3) has none, upper right is (3, 2)
           {4, 3, 0x01},  // odd row: west (3, 3) has none; (3, 2) is no neighbour
           {3, 4, 0x10},  // upper right is (3, 3)
           {3, 3, 0x00},  // no territory: no border bits, though every neighbour has one
           {0, 0, 0x00},  // neighbours off the map set nothing
           {5, 5, 0x00},
       }) {
    // Bit n stands for direction n: 0x18 is bits 3 and 4, east and upper right, and 0x3f is all
    // six. Each side of a border marks itself, so (3, 2) and (2, 2) both carry a bit for their
    // shared edge.
    EXPECT_EQ(map.Occupancy(c.column, c.row).borderBits, c.want) << c.column << "," << c.row;
  }

  // A cell that loses its territory loses its border bits.
  map.Cell(3, 2).territory = 0;
  // Changing the territory field alone leaves the old bits, here 0x3f, until this call works them
  // out again.
  game.UpdateBorderBits(3, 2);
  EXPECT_EQ(map.Occupancy(3, 2).borderBits, 0);
}

TEST(MapCellMarks, MarksRedrawTheCellOnlyWhenTheyChange) {
  small_game::SmallGame map{{.current = false}};
  KWTCGameState& game = map.State();
  // The mask has the size of the map and starts with every cell clear, so a set bit means a redraw
  // was asked for.
  game.redrawMask = std::make_unique<KWTCMapBitMask>(6, 6);

  game.SetCellMark(2, 1, kMarkFirstMove | kMarkRoute);
  EXPECT_EQ(game.GetCellMark(2, 1), kMarkFirstMove | kMarkRoute);
  EXPECT_TRUE(game.redrawMask->Test(2, 1));
  // The swapped cell stays clear, which would catch column and row being exchanged on the way to
  // the mask.
  EXPECT_FALSE(game.redrawMask->Test(1, 2));

  // The word holds one of the bits already: nothing happens, not even the other bit.
  game.redrawMask->Clear(2, 1);
  // One shared bit is enough to turn the whole call away, so kMarkFlash is lost along with the
  // repeated kMarkRoute. A caller who needs a bit to be set whatever else is there must pass it
  // alone.
  game.SetCellMark(2, 1, kMarkRoute | kMarkFlash);
  EXPECT_EQ(game.GetCellMark(2, 1), kMarkFirstMove | kMarkRoute);
  EXPECT_FALSE(game.redrawMask->Test(2, 1));

  // Clearing bits the word lacks does nothing.
  game.ClearCellMark(2, 1, kMarkFlash);
  EXPECT_FALSE(game.redrawMask->Test(2, 1));
  // Clearing is not all or nothing: of the two bits asked for, the one present goes, the missing
  // one is ignored, and the cell is redrawn because its word changed.
  game.ClearCellMark(2, 1, kMarkRoute | kMarkFlash);
  EXPECT_EQ(game.GetCellMark(2, 1), kMarkFirstMove);
  EXPECT_TRUE(game.redrawMask->Test(2, 1));
}

TEST(MapCellMarks, ClearingMarksEverywhereTouchesOnlyMarkedCells) {
  small_game::SmallGame map{{.current = false}};
  KWTCGameState& game = map.State();
  game.SetCellMark(0, 0, kMarkFirstMove);
  game.SetCellMark(5, 5, kMarkSecondMove | kMarkMarchRoute);
  game.SetCellMark(3, 2, kMarkMarchRoute);
  // The mask is made after the marks are set, so its bits come from the clearing alone.
  game.redrawMask = std::make_unique<KWTCMapBitMask>(6, 6);

  game.ClearCellMarks(kMarkFirstMove | kMarkSecondMove);
  EXPECT_EQ(game.GetCellMark(0, 0), 0);
  // This cell loses one of its two marks and keeps the other, so it needs a redraw although it is
  // still marked. Cell (3, 2) has neither of the cleared marks and is left out.
  EXPECT_EQ(game.GetCellMark(5, 5), kMarkMarchRoute);
  EXPECT_EQ(game.GetCellMark(3, 2), kMarkMarchRoute);
  EXPECT_TRUE(game.redrawMask->Test(0, 0));
  EXPECT_TRUE(game.redrawMask->Test(5, 5));
  EXPECT_FALSE(game.redrawMask->Test(3, 2));
  EXPECT_FALSE(game.redrawMask->Test(1, 1));

  // Without a redraw mask the marks still change.
  game.redrawMask.reset();
  game.ClearCellMarks(kMarkMarchRoute);
  EXPECT_EQ(game.GetCellMark(5, 5), 0);
  // Column 7 is off the map, where reading a mark gives 0.
  EXPECT_EQ(game.GetCellMark(7, 0), 0);
}
