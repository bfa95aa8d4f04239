// The map drawn with the probe art, compared pixel by pixel with what the art puts there: tile sets by time of
// day and fog, the hex grid, each zoom, buildings and bridges in their owners' colours, troops on every layer,
// and only dirty hexes drawn, the picture reused after a scroll.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "map_window_fixture.h"
#include "model/game_state.h"
#include "model/map/building.h"
#include "model/map/hex_geometry.h"
#include "model/map/map_cell.h"
#include "model/sight/sight_map.h"
#include "model/troops/troop_record.h"
#include "model/ui/ui_messages.h"
#include "model/weapons/weapon.h"

namespace map_window_test {
namespace {

using small_game::BuildingSpec;
using small_game::CampSpec;
using small_game::TroopSpec;
using small_game::WeaponSpec;

constexpr int kCol = 4, kRow = 3;

// One window goes through the cases in turn: each sets the hour and the options, loads the tiles
// again and compares the centre of one hex with the sheet cell in column 7, the terrain's number,
// and the row expected for that time.
TEST(MapWindowDrawing, TheTileSetFollowsTheTimeOfDayAndHiddenHexesTakeTheFogRows) {
  MapWindowFixture f;
  auto base = ReadProbePicture("bmp/land32_base.bmp");
  const KWTCHexMetrics m = f.M();
  f.small.SetTerrain(kCol, kRow, 7);
  struct Case {
    int hour;
    bool stageNight, fog;
    int sheetRow;  // time row of the sheets, +6 for the fog rows
  };
  // With StageNight on, the row moves on by one for every four hours: 3 gives 4, 7 gives 5, 11
  // starts again at 0 and 23 gives 3. With it off, hour 23 gives row 0. Fog adds 6, so hour 19
  // goes from row 2 to 8, and hour 3 without StageNight gives 0 + 6 = 6.
  const std::vector<Case> cases = {
      {3, true, false, 4},  {7, true, false, 5},   {11, true, false, 0}, {15, true, false, 1}, {19, true, false, 2},
      {23, true, false, 3}, {23, false, false, 0}, {19, true, true, 8},  {3, false, true, 6},
  };
  f.Start();
  for (const Case& c : cases) {
    SCOPED_TRACE("hour " + std::to_string(c.hour) + (c.fog ? " fog" : "") + (c.stageNight ? "" : " no StageNight"));
    f.State().progress->date.hour = static_cast<std::uint8_t>(c.hour);
    f.State().options.stageNight = c.stageNight ? 1 : 0;
    // With the fog rule on and no camp to watch every hex is hidden.
    f.rules.Set(kRuleFogOfWar, c.fog ? 1 : 0);
    f.State().SetPlayerCountry(8);
    // The window is already running when the hour and the options change, so the sheets are chosen
    // afresh and the hexes redrawn before a pixel is read.
    f.map->ReloadTiles(false);
    f.Redraw();
    EXPECT_EQ(f.HexPixel(kCol, kRow, m.w / 2, m.h / 2), base->Get(7 * m.w + m.w / 2, c.sheetRow * m.h + m.h / 2));
  }
}

// Three hexes side by side tell the sheets apart: a terrain and a road, which must come from the
// "_l" sheets when the grid is on, and a building, which is compared with the same sheet in both
// passes.
TEST(MapWindowDrawing, TheHexGridOptionTakesTheGridSheetsButBuildingsHaveNone) {
  MapWindowFixture f;
  auto plain = ReadProbePicture("bmp/land32_base.bmp"), grid = ReadProbePicture("bmp/land32_base_l.bmp");
  auto roadPlain = ReadProbePicture("bmp/land32_road.bmp"), roadGrid = ReadProbePicture("bmp/land32_road_l.bmp");
  auto build = ReadProbePicture("bmp/land32_build.bmp");
  const KWTCHexMetrics m = f.M();
  f.small.SetTerrain(1, 1, 3);
  // The side bits serve directly as the column of the road sheet: 0x09 sets bits 0 and 3, so the
  // expected tile is in column 9.
  f.small.Cell(2, 1).roadSides = 0x09;
  f.small.Terrain(kCategoryCapital).category = kCategoryCapital;
  f.small.AddBuilding(BuildingSpec{.kind = kCategoryCapital, .owner = 0, .column = 3, .row = 1});
  for (int on = 0; on < 2; ++on) {
    SCOPED_TRACE(on ? "grid on" : "grid off");
    f.State().hexGrid = static_cast<std::uint8_t>(on);
    f.map->CheckTileSetChange(false);
    f.Pump();  // the reload comes by message
    f.Start();
    const platform::Bitmap& base = on ? *grid : *plain;
    const platform::Bitmap& road = on ? *roadGrid : *roadPlain;
    // The pixel is taken near the corner of the cell, where the plain and the grid sheet differ;
    // the last check of the test confirms that they do, since otherwise both passes would succeed
    // with either sheet.
    EXPECT_EQ(f.HexPixel(1, 1, 3, 3), base.Get(3 * m.w + 3, 3));
    EXPECT_EQ(f.HexPixel(2, 1, m.w / 2, m.h / 2), road.Get(9 * m.w + m.w / 2, m.h / 2));
    const int tile = kCategoryCapital % 20;
    // Row 0 goes through the recolouring too, with hue 0.
    EXPECT_EQ(f.HexPixel(3, 1, m.w / 2, m.h / 2), Turned(0, build->Get(tile * m.w + m.w / 2, m.h / 2)));
  }
  EXPECT_NE(plain->Get(3 * m.w + 3, 3), grid->Get(3 * m.w + 3, 3)) << "the probe sheets must differ";
}

// The sheets' file names carry the hex width, so taking the name from the metrics ties each zoom
// to its own pictures. The 12 × 6 map is smaller than the view, which brings rows outside the map
// onto the screen.
TEST(MapWindowDrawing, EachZoomDrawsItsOwnSheetsAndTheOffMapCell) {
  for (int zoom = 0; zoom < 3; ++zoom) {
    MapWindowFixture f(zoom, 12, 6);
    const KWTCHexMetrics m = f.M();
    SCOPED_TRACE("zoom " + std::to_string(zoom));
    // Terrain 40 joins nothing, so the 48-pixel hex shows its tile alone.
    f.small.SetTerrain(kCol, kRow, 40);
    f.Start();
    auto base = ReadProbePicture("bmp/land" + std::to_string(m.w) + "_base.bmp");
    auto effects = ReadProbePicture("bmp/effect_" + std::to_string(m.w) + ".bmp");
    // The sheet column is the terrain number modulo 20, so terrain 40 is found in column 0.
    EXPECT_EQ(f.HexPixel(kCol, kRow, m.w / 2, m.h / 2), base->Get((40 % 20) * m.w + m.w / 2, m.h / 2));
    // Rows above the map show the off-map cell (8, 2) of the effect picture: a map this small is centred.
    ASSERT_LT(f.map->originRow, 0);
    // Row -1 can be read only because the origin lies above the map, which the assertion before it
    // makes sure of.
    EXPECT_EQ(f.HexPixel(kCol, -1, m.w / 2, m.h / 2), effects->Get(8 * m.w + m.w / 2, 2 * m.h + m.h / 2));
  }
}

// The map is filled with terrain 40, which joins nothing, so the one join expected on the tested
// hex comes from the single neighbour given a terrain of the same group.
TEST(MapWindowDrawing, FortyEightPixelHexesJoinNeighboursOfTheirGroup) {
  MapWindowFixture f(2);
  const KWTCHexMetrics m = f.M();
  // Tile set 2 is time row 0, whose joins are in the first mask file.
  auto joinsDay = ReadProbePicture("bmp/hex_mask01.bmp");
  f.small.Fill(40);
  f.small.SetTerrain(kCol, kRow, 5);
  // Direction 1 is also the row of the join picture searched below, while the neighbour's terrain,
  // 9, is its column. A change to one of these numbers has to be made in both places.
  const KWTCHexPos right = GetNeighbourHex(kCol, kRow, 1);
  f.small.SetTerrain(right.column, right.row, 9);  // the same join group
  f.Start();
  // The join picture of the neighbour's tile, row = the side, lies over this hex's tile.
  bool sawJoin = false;
  for (int y = 0; y < m.h && !sawJoin; ++y) {
    for (int x = 0; x < m.w && !sawJoin; ++x) {
      const std::uint32_t join = joinsDay->Get(9 * m.w + x, 1 * m.h + y);
      // Magenta is the transparent colour of the join picture and leaves the tile beneath as it
      // was, so only the other pixels can prove the join. The search ends at the first one that
      // appears on the hex.
      if (join != kMagentaPixel) sawJoin = f.HexPixel(kCol, kRow, x, y) == join;
    }
  }
  EXPECT_TRUE(sawJoin);
}

// Five buildings cover the choices that pick a sheet cell: with or without an owner, whole or
// destroyed, and ordinary building or bridge. The row tells owned from unowned, and the column
// comes from the kind, the bridge shape and the destroyed flag.
TEST(MapWindowDrawing, BuildingsAndBridgesTakeTheirOwnersColourAndDestroyedPictures) {
  MapWindowFixture f;
  const KWTCHexMetrics m = f.M();
  auto build = ReadProbePicture("bmp/land32_build.bmp");
  auto bridge = ReadProbePicture("bmp/land32_bridge.bmp");
  // Each building kind is looked up in the terrain table under its own number, so those entries
  // get their category before the buildings are added.
  for (int id : {kCategoryCapital, 16, kCategoryBridge}) f.small.Terrain(id).category = static_cast<std::uint8_t>(id);
  f.small.TakePart(CampSpec{.country = 2});
  f.State().bridgeTile = kCategoryBridge % 20;
  const int capital = f.small.AddBuilding(BuildingSpec{.kind = kCategoryCapital, .owner = 3, .column = 1, .row = 1});
  f.small.AddBuilding(BuildingSpec{.kind = 16, .owner = 0, .column = 2, .row = 1});
  const int ruin = f.small.AddBuilding(BuildingSpec{.kind = 16, .owner = 3, .column = 3, .row = 1});
  // The building is added whole and then marked through the index AddBuilding returned; this has
  // to happen before Start draws the map.
  f.small.Building(ruin).destroyed = 1;
  f.small.AddBuilding(BuildingSpec{.kind = kCategoryBridge, .owner = 3, .column = 1, .row = 3, .bridgeShape = 3});
  const int broken =
      f.small.AddBuilding(BuildingSpec{.kind = kCategoryBridge, .owner = 3, .column = 2, .row = 3, .bridgeShape = 2});
  f.small.Building(broken).destroyed = 1;
  (void)capital;
  f.Start();
  const int hue = f.CountryHue(2);
  const int cx = m.w / 2, cy = m.h / 2;
  // Owner 3 (camp 2): the sheet's colour row turned to the camp's hue; no owner: the plain row.
  EXPECT_EQ(f.HexPixel(1, 1, cx, cy), Turned(hue, build->Get((kCategoryCapital % 20) * m.w + cx, m.h + cy)));
  // Kind 16 without an owner uses column 16 of row 0, and still passes through the recolouring
  // with hue 0, so the expected pixel does too.
  EXPECT_EQ(f.HexPixel(2, 1, cx, cy), Turned(0, build->Get((16 % 20) * m.w + cx, cy)));
  EXPECT_EQ(f.HexPixel(3, 1, cx, cy), Turned(hue, build->Get(20 * m.w + cx, m.h + cy))) << "destroyed: column 20";
  // Bridges: shape - 1 from the left half of the sheet, destroyed ones from its right half.
  EXPECT_EQ(f.HexPixel(1, 3, cx, cy), Turned(hue, bridge->Get(2 * m.w + cx, m.h + cy)));
  // The right half starts at column 9, so the destroyed bridge of shape 2 is in column 9 + 2 - 1 =
  // 10, while the whole bridge of shape 3 above is in column 3 - 1 = 2.
  EXPECT_EQ(f.HexPixel(2, 3, cx, cy), Turned(hue, bridge->Get(9 * m.w + 1 * m.w + cx, m.h + cy)));
}

// Six weapons, one per stacking layer, each with its own icon.
void AddLayerWeapons(small_game::SmallGame& small) {
  // Weapon 10 + layer gets icon 2 + layer. The tests below rely on this sum: weapon 13 is on layer
  // 3 with its icon in column 5 of the unit sheet, and weapon 14 on layer 4 with column 6.
  for (int layer = 0; layer < kCellLayerCount; ++layer) {
    KWTCWeapon& weapon = small.AddWeapon(WeaponSpec{.id = 10 + layer, .layer = layer, .machines = 3});
    weapon.icon32 = static_cast<std::uint16_t>(2 + layer);
    weapon.icon48 = weapon.icon32;
    weapon.icon2 = weapon.icon32;
  }
}

// One troop per layer stands on a hex of its own, in columns 1 and up of row 2, so each icon, pip
// and digit can be read without another troop covering it.
TEST(MapWindowDrawing, ATroopOnEachLayerShowsItsIconInItsCampsColourWithItsPip) {
  MapWindowFixture f;
  const KWTCHexMetrics m = f.M();
  auto units = ReadProbePicture("bmp/unit32.bmp");
  auto pipsPicture = ReadProbePicture("bmp/maplayer.bmp");
  auto digits = ReadProbePicture("bmp/exnum.bmp");
  f.small.TakePart(CampSpec{.country = 1});
  AddLayerWeapons(f.small);
  for (int layer = 0; layer < kCellLayerCount; ++layer) {
    f.small.AddTroop(TroopSpec{.country = 1, .weapon = 10 + layer, .column = 1 + layer, .row = 2});
  }
  f.Start();
  const int hue = f.CountryHue(1);
  for (int layer = 0; layer < kCellLayerCount; ++layer) {
    SCOPED_TRACE("layer " + std::to_string(layer));
    const int col = 1 + layer;
    EXPECT_EQ(f.HexPixel(col, 2, m.w / 2 + 2, m.h / 2 + 2),
              Turned(hue, units->Get((2 + layer) * m.w + m.w / 2 + 2, m.h / 2 + 2)));
    // A pixel of the pip that the probe's key margins leave coloured.
    int dx = 0;
    while ((4 * layer + dx) % 5 < 1 || (4 * layer + dx) % 5 > 3) ++dx;
    // The pips stand in two columns of three, 4 pixels apart: layer 4 is at x = 1 * 4 + 24 = 28
    // and y = 1 * 4 + 6 = 10.
    const int px = (layer / 3) * 4 + 24, py = (layer % 3) * 4 + 6;
    EXPECT_EQ(f.HexPixel(col, 2, px + dx, py + 2), pipsPicture->Get(4 * layer + dx, 2));
    // Three machines: digit 3 at (0, 7).
    EXPECT_EQ(f.HexPixel(col, 2, 5, 7 + 5), digits->Get(20 + 5, 5));
  }
}

// Two neighbouring pixels at the middle of the hex show the mask at work, one giving the icon and
// the other the terrain; two more pixels beside the icon show that the digit and the acted mark
// are left out.
TEST(MapWindowDrawing, ATroopInProductionShowsThroughTheMaskWithoutItsDigit) {
  MapWindowFixture f;
  const KWTCHexMetrics m = f.M();
  auto units = ReadProbePicture("bmp/unit32.bmp");
  auto base = ReadProbePicture("bmp/land32_base.bmp");
  f.small.TakePart(CampSpec{.country = 0});
  AddLayerWeapons(f.small);
  const int troop = f.small.AddTroop(TroopSpec{.country = 0, .weapon = 13, .column = kCol, .row = kRow});
  // The acted flag is set as well, so that the missing acted mark is due to the production flag
  // and not to a troop that has yet to act.
  f.small.TroopRecord(0, troop).flags |= kTroopInProduction | kTroopActed;
  f.Start();
  const int hue = f.CountryHue(0);
  const int cx = m.w / 2, cy = m.h / 2;
  // The checkerboard mask: the icon on even pixels, the terrain under it on odd ones.
  EXPECT_EQ(f.HexPixel(kCol, kRow, cx, cy), Turned(hue, units->Get(5 * m.w + cx, cy)));
  EXPECT_EQ(f.HexPixel(kCol, kRow, cx + 1, cy), base->Get(cx + 1, cy));
  // No strength digit and no acted mark: where they would be, beside the icon, the terrain shows.
  EXPECT_EQ(f.HexPixel(kCol, kRow, 4, 11), base->Get(4, 11));
  EXPECT_EQ(f.HexPixel(kCol, kRow, 13, 20), base->Get(13, 20));
}

// Bridge and ship share a hex and a colour, for owner 1 is camp 0, the ship's own camp. The two
// are therefore told apart by their sheets and not by hue.
TEST(MapWindowDrawing, AShipUnderADestroyedBridgeShowsTheBrokenBridgeOverIt) {
  MapWindowFixture f;
  const KWTCHexMetrics m = f.M();
  auto units = ReadProbePicture("bmp/unit32.bmp");
  auto bridge = ReadProbePicture("bmp/land32_bridge.bmp");
  f.small.Terrain(kCategoryBridge).category = kCategoryBridge;
  f.State().bridgeTile = kCategoryBridge % 20;
  f.small.TakePart(CampSpec{.country = 0});
  AddLayerWeapons(f.small);
  const int broken = f.small.AddBuilding(
      BuildingSpec{.kind = kCategoryBridge, .owner = 1, .column = kCol, .row = kRow, .bridgeShape = 1});
  f.small.Building(broken).destroyed = 1;
  f.small.AddTroop(TroopSpec{.country = 0, .weapon = 14, .column = kCol, .row = kRow});
  f.Start();
  const int hue = f.CountryHue(0);
  const int cx = m.w / 2, cy = m.h / 2;
  // Where the mask is red the destroyed bridge covers the ship; elsewhere the ship shows.
  const int even = (cx + cy) % 2;  // the mask lies on the hex's corner
  // Shape 1 is the first of the destroyed bridges, so its column is 9 + 1 - 1 = 9; row 1 is the
  // coloured row of an owned bridge.
  EXPECT_EQ(f.HexPixel(kCol, kRow, cx + even, cy), Turned(hue, bridge->Get(9 * m.w + cx + even, m.h + cy)));
  EXPECT_EQ(f.HexPixel(kCol, kRow, cx + 1 - even, cy), Turned(hue, units->Get(6 * m.w + cx + 1 - even, cy)));
}

// The drawing takes the acting and the struck troop from the game state and their places from the
// cell marks, so a change to the marks alone moves or hides an icon while the troop's record keeps
// its position.
TEST(MapWindowDrawing, TheActingTroopShowsOnTheCursorHexAndAStruckTroopNotAtAll) {
  MapWindowFixture f;
  const KWTCHexMetrics m = f.M();
  auto base = ReadProbePicture("bmp/land32_base.bmp");
  auto units = ReadProbePicture("bmp/unit32.bmp");
  f.small.TakePart(CampSpec{.country = 0});
  AddLayerWeapons(f.small);
  const int acting = f.small.AddTroop(TroopSpec{.country = 0, .weapon = 13, .column = 1, .row = 1});
  const int struck = f.small.AddTroop(TroopSpec{.country = 0, .weapon = 13, .column = 5, .row = 5});
  f.State().actingCountry = 0;
  f.State().actingTroop = acting;
  f.State().SetCellMark(1, 1, kMarkActingTroop);
  // No troop stands on (3, 1); the mark alone makes the acting troop's icon appear there.
  f.State().SetCellMark(3, 1, kMarkRouteEnd);
  f.State().struckCountry = 0;
  f.State().struckTroop = struck;
  // The struck troop is still in its slot and on its layer, so its icon is missing only because
  // the explosion mark and the struck troop's numbers go together.
  f.State().SetCellMark(5, 5, kMarkExplosion);
  f.Start();
  const int cx = m.w / 2, cy = m.h / 2;
  const std::uint32_t icon = Turned(f.CountryHue(0), units->Get(5 * m.w + cx, cy));
  EXPECT_EQ(f.HexPixel(3, 1, cx, cy), icon) << "on the cursor hex";
  EXPECT_EQ(f.HexPixel(1, 1, cx, cy), base->Get(cx, cy)) << "not on its own hex";
  EXPECT_EQ(f.HexPixel(5, 5, cx, cy), base->Get(cx, cy)) << "the struck troop";
}

// The same hex is drawn twice for camp 0, first without sight and then with it, while the troop of
// camp 1 stays where it is. Only the sight map changes between the two pictures.
TEST(MapWindowDrawing, FogHidesTroopsAndBuildingMarksFromAViewerWithoutSight) {
  MapWindowFixture f;
  const KWTCHexMetrics m = f.M();
  auto base = ReadProbePicture("bmp/land32_base.bmp");
  f.small.TakePart(CampSpec{.country = 0});
  f.small.TakePart(CampSpec{.country = 1});
  AddLayerWeapons(f.small);
  f.small.AddTroop(TroopSpec{.country = 1, .weapon = 13, .column = kCol, .row = kRow});
  f.rules.Set(kRuleFogOfWar, 1);
  f.State().SetPlayerCountry(0);
  f.small.MakeSightMap();
  f.Start();
  EXPECT_EQ(f.HexPixel(kCol, kRow, m.w / 2, m.h / 2), base->Get(m.w / 2, 6 * m.h + m.h / 2)) << "fog tile, no troop";
  // Sight is kept per layer, so the viewer gets it on each one; that way the check does not depend
  // on which sight layer the troop's weapon belongs to.
  for (int layer = 0; layer < kSightLayerCount; ++layer) f.State().sightMap->Set(0, kCol, kRow, layer);
  f.Redraw();
  // The tile is compared near the corner because the icon covers the middle once the troop is
  // seen; the middle then has only to differ from the bare terrain.
  EXPECT_EQ(f.HexPixel(kCol, kRow, 2, 2), base->Get(2, 2)) << "seen: the day tile";
  EXPECT_NE(f.HexPixel(kCol, kRow, m.w / 2, m.h / 2), base->Get(m.w / 2, m.h / 2)) << "seen: the troop is drawn";
}

// A pixel painted by hand on the back surface serves as a tracer: it survives as long as its hex
// is not drawn again, and it travels with the picture when the view scrolls.
TEST(MapWindowDrawing, OnlyDirtyHexesAreDrawnAndAScrollReusesThePicture) {
  MapWindowFixture f(1, 60, 40);
  const KWTCHexMetrics m = f.M();
  auto base = ReadProbePicture("bmp/land32_base.bmp");
  f.Start();
  int x = 0, y = 0;
  constexpr std::uint32_t kMarker = 0x123456;
  f.map->HexToPoint(5, 4, x, y);
  f.Back().Set(x + m.w / 2, y + m.h / 2, kMarker);
  f.map->RedrawAll(false);
  EXPECT_EQ(f.Back().Get(x + m.w / 2, y + m.h / 2) & 0xFFFFFF, kMarker) << "a clean hex is not drawn again";

  // One column to the right: the picture moves left by a hex and only the new column is drawn.
  f.map->ScrollTo(static_cast<std::uint32_t>(PackHex(1, 0)));
  EXPECT_EQ(f.map->originCol, 1);
  // The tracer is looked for one hex width further left. Had the scroll drawn the whole view
  // afresh, the terrain would have replaced it.
  EXPECT_EQ(f.Back().Get(x - m.w + m.w / 2, y + m.h / 2) & 0xFFFFFF, kMarker);
  int columns = 0, rows = 0;
  f.map->GetVisibleHexCount(columns, rows);
  // The visible count includes the column at the origin, hence the - 1; this is the column the
  // scroll uncovered, whose pixels could not be taken from the old picture.
  const int lastCol = f.map->originCol + columns - 1;
  EXPECT_EQ(f.HexPixel(lastCol, 4, m.w / 2, m.h / 2), base->Get(m.w / 2, m.h / 2)) << "the column that came in";

  f.State().MarkCellForRedraw(4, 4);
  f.map->RedrawAll(false);
  EXPECT_EQ(f.HexPixel(4, 4, m.w / 2, m.h / 2), base->Get(m.w / 2, m.h / 2)) << "a marked hex is drawn";
}

// Three troops cover the cases: a unit file with a 48-pixel version, one with only the 32-pixel
// version, and a camp that takes no part, whose hex shows bare terrain.
TEST(MapWindowDrawing, UnitPicturesWithoutALargeFileAreCentredAndAbsentCampsGetNone) {
  MapWindowFixture f(2);
  // A unit folder of our own: file 11 has no 48-pixel version.
  const fs::path munit = fs::path(f.small.folder.Path()) / "munit";
  // Removing a symbolic link leaves its target alone, so the probe pictures survive if the folder
  // is a link to them. A real folder with files in it would make this call throw.
  fs::remove(munit);
  fs::create_directory(munit);
  for (const char* name : {"unit10_1.bmp", "unit10_2.bmp", "unit11_1.bmp"}) {
    fs::create_symlink(kProbe / "munit" / name, munit / name);
  }
  const KWTCHexMetrics m = f.M();
  auto large10 = ReadProbePicture("munit/unit10_2.bmp"), small11 = ReadProbePicture("munit/unit11_1.bmp");
  auto base = ReadProbePicture("bmp/land48_base.bmp");
  f.State().options.showUnitIcon = 1;
  f.State().options.mapOnTroopNum = 0;
  f.small.TakePart(CampSpec{.country = 2});
  // The sprite number holds the file and the cell, counted from 1: 1001 is cell 1 of file 10, at x
  // = 0, and 1102 is cell 2 of file 11, at x = 32 in the small picture.
  f.small.AddWeapon(WeaponSpec{.id = 30}).unitSprite = 1001;
  f.small.AddWeapon(WeaponSpec{.id = 31}).unitSprite = 1102;
  f.small.AddTroop(TroopSpec{.country = 2, .weapon = 30, .column = 2, .row = 2});
  f.small.AddTroop(TroopSpec{.country = 2, .weapon = 31, .column = 4, .row = 2});
  f.small.AddTroop(TroopSpec{.country = 5, .weapon = 30, .column = 6, .row = 2});  // not taking part
  f.Start();
  const int hue = f.CountryHue(2);
  EXPECT_EQ(f.HexPixel(2, 2, m.w / 2, m.h / 2), Turned(hue, large10->Get(m.w / 2, m.h / 2)));
  // Cell 2 of the 32-pixel file, drawn at (8, 6) of its 48 × 36 cell on a transparent ground.
  EXPECT_EQ(f.HexPixel(4, 2, 8 + 16, 6 + 12), Turned(hue, small11->Get(32 + 16, 12)));
  // Centring leaves a margin of (48 - 32) / 2 = 8 pixels at the side and (36 - 24) / 2 = 6 above,
  // so the pixel (3, 3) lies outside the small picture and shows the terrain.
  EXPECT_EQ(f.HexPixel(4, 2, 3, 3), base->Get(3, 3));
  EXPECT_EQ(f.HexPixel(6, 2, m.w / 2, m.h / 2), base->Get(m.w / 2, m.h / 2));
}

// Each bad number sits on a hex of its own, so one cannot hide the effect of another. The tile and
// the bridge shape have only to get through the drawing; the hexes in columns 5 and 7 must also
// show their terrain unharmed.
TEST(MapWindowDrawing, DamagedNumbersInTheRecordsDrawNothingOfTheirLayer) {
  MapWindowFixture f;
  const KWTCHexMetrics m = f.M();
  auto base = ReadProbePicture("bmp/land32_base.bmp");
  f.small.Terrain(kCategoryBridge).category = kCategoryBridge;
  f.small.TakePart(CampSpec{.country = 0});
  AddLayerWeapons(f.small);
  f.small.Weapon(13).icon32 = 999;
  f.small.Cell(1, 1).tile = 500;  // beyond the sheet: no terrain tile
  f.small.AddBuilding(BuildingSpec{.kind = kCategoryBridge, .owner = 1, .column = 3, .row = 1, .bridgeShape = 200});
  f.small.AddTroop(TroopSpec{.country = 0, .weapon = 13, .column = 5, .row = 1});  // an icon the sheet lacks
  f.small.Cell(7, 1).territory = 20;
  // 0x3F sets the border on all six sides, so together with the odd territory number each side
  // asks for a border to be drawn.
  f.small.Occupancy(7, 1).borderBits = 0x3F;
  f.small.Occupancy(7, 1).mapLabel = 999;
  f.State().options.mapOnLabel = 1;
  f.Start();
  for (int col : {5, 7}) EXPECT_EQ(f.HexPixel(col, 1, m.w / 2, m.h / 2), base->Get(m.w / 2, m.h / 2)) << col;
}

// The crowded map is drawn twice by the same window, first with the margins skipped and then with
// whole cells, and the two pictures are compared over the full view. A new kind of layer is
// covered only if it is added to the scene here.
TEST(MapWindowDrawing, SkippingTransparentMarginsDrawsTheSamePictureAsWholeCells) {
  for (int zoom = 0; zoom < 3; ++zoom) {
    SCOPED_TRACE("zoom " + std::to_string(zoom));
    MapWindowFixture f(zoom, 12, 8);
    KWTCGameState& game = f.State();
    for (int id : {kCategoryCapital, 16, kCategoryBridge}) f.small.Terrain(id).category = static_cast<std::uint8_t>(id);
    game.bridgeTile = kCategoryBridge % 20;
    f.small.TakePart(CampSpec{.country = 0});
    f.small.TakePart(CampSpec{.country = 3});
    AddLayerWeapons(f.small);
    // Every kind of layer somewhere: joining terrains, water with beaches, rivers, roads, rails, borders,
    // buildings, bridges, troops with marks, and cell marks.
    for (int row = 0; row < 8; ++row) {
      for (int col = 0; col < 12; ++col) {
        // The factors spread the values without chance, so a failure repeats itself: terrains run
        // from 0 to 33, road, rail and coast bits stay within six sides, and the river word is at
        // least 1 where it is set.
        f.small.SetTerrain(col, row, (col * 7 + row * 3) % 34);
        KWTCMapCell& cell = f.small.Cell(col, row);
        cell.territory = static_cast<std::uint8_t>(col < 6 ? 1 : 4);
        if ((col + row) % 5 == 0) cell.roadSides = static_cast<std::uint8_t>((col * 11 + row) % 64);
        if ((col + row) % 7 == 1) cell.railSides = static_cast<std::uint8_t>((col * 5 + row * 3) % 64);
        if ((col * row) % 6 == 2) cell.riverWord = static_cast<std::uint16_t>((col + 3 * row) % 63 + 1);
        cell.riverKind = static_cast<std::uint8_t>(col % 3);
        f.small.Occupancy(col, row).coastBits = static_cast<std::uint8_t>((col * 13 + row * 7) % 64);
        // Column plus row runs from 0 to 18, so each of the 16 mark bits is set on at least one
        // hex.
        game.SetCellMark(col, row, static_cast<std::uint16_t>(1u << ((col + row) % 16)));
      }
    }
    // The border bits follow from the territories, which change from 1 to 4 between columns 5 and
    // 6, so they are worked out only after the loop has filled in the whole map.
    game.UpdateAllBorderBits();
    f.small.AddBuilding(BuildingSpec{.kind = kCategoryCapital, .owner = 1, .column = 2, .row = 2});
    f.small.AddBuilding(BuildingSpec{.kind = kCategoryBridge, .owner = 4, .column = 8, .row = 3, .bridgeShape = 2});
    for (int layer = 0; layer < kCellLayerCount; ++layer) {
      const int troop = f.small.AddTroop(
          TroopSpec{.country = layer % 2 == 0 ? 0 : 3, .weapon = 10 + layer, .column = 1 + layer, .row = 5});
      // Troop numbers count within a camp, so the record must be looked up with the same camp the
      // troop was added to: even layers belong to camp 0 and odd ones to camp 3.
      f.small.TroopRecord(layer % 2 == 0 ? 0 : 3, troop).flags |= layer == 2 ? kTroopActed : kTroopCarrying;
    }
    f.small.AddTroop(TroopSpec{.country = 0, .weapon = 14, .column = 8, .row = 3});
    f.Start();
    const RECT view = f.map->drawableRect;
    std::vector<std::uint32_t> skipped;
    for (int y = 0; y < view.bottom; ++y) {
      for (int x = 0; x < view.right; ++x) skipped.push_back(f.Back().Get(x, y));
    }
    f.map->skipKeyMargins = false;
    f.Redraw();
    int differing = 0;
    // The index i runs on across the rows and is not reset, matching the row by row order in which
    // the first picture was stored.
    for (int y = 0, i = 0; y < view.bottom; ++y) {
      for (int x = 0; x < view.right; ++x, ++i) differing += f.Back().Get(x, y) != skipped[i];
    }
    EXPECT_EQ(differing, 0);
  }
}

}  // namespace
}  // namespace map_window_test
