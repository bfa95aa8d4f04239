// Cell passage: bridges and the sides they connect, closed and peace borders, base and drop-zone cells, and whether an
// aircraft stays airborne or a troop may stay on a cell.
#include "model/movement/cell_passage.h"

#include <gtest/gtest.h>

#include <vector>

#include "model/game_state.h"
#include "model/map/hex_geometry.h"
#include "model/rule_switches.h"
#include "model/support/test_weapons.h"
#include "tests/model/support/scenes.h"

using small_game::MapLandWeapon;
using small_game::MapPlane;
using small_game::MapShip;

using namespace passage_test;

namespace {

constexpr int kFighterId = 10;   // 戦闘機: service class 0
constexpr int kSeaplaneId = 11;  // 水上偵察機: service class 1
constexpr int kTankId = 12;
constexpr int kShipId = 13;

}  // namespace

TEST(CellPassage, BridgeSidesComeFromTheShapeByteOrTheTile) {
  small_game::SmallGame map{{.width = 10, .height = 10, .setUp = PlainMap}};
  struct Case {
    int shapeByte;
    int tileOffset;  // cell tile = bridge tile + offset
    int want;
  };
  const std::vector<Case> cases = {
      {3, 0, 0x09},  // shape 2: west and east
      {1, 5, 0x12},  // the shape byte wins over the tile: sides 1 and 4
      {9, 0, 0x05},  // the last shape: sides 0 and 2
      {0, 4, 0x11},  // from the tile: sides 0 and 4
      {0, 8, 0x05},  //
      {10, 0, 0},    // a shape byte past the table opens nothing
      {0, 9, 0},     // a tile past the table
      {0, -1, 0},    // a tile below the bridge's
  };
  EXPECT_EQ(map.State().GetBridgeSides(0), 0);  // no building at all
  const int bridge = map.AddBuilding({.kind = kBridge, .owner = 1, .column = 4, .row = 4});
  for (const Case& c : cases) {
    map.Building(bridge).bridgeShape = static_cast<std::uint8_t>(c.shapeByte);
    map.Cell(4, 4).tile = static_cast<std::uint16_t>(map.Terrain(kBridge).tile + c.tileOffset);
    EXPECT_EQ(map.State().GetBridgeSides(bridge), c.want) << c.shapeByte << " " << c.tileOffset;
  }
  EXPECT_EQ(map.State().GetBridgeSides(-1), 0);
  EXPECT_EQ(map.State().GetBridgeSides(1), 0);
}

TEST(CellPassage, BridgesOpenToOwnerAlliesAndEverybodyWhenOwnerless) {
  small_game::SmallGame map{{.width = 10, .height = 10, .setUp = PlainMap}};
  map.TakePart({.country = 0, .allies = 0x02, .troopLimit = 250});
  map.TakePart({.country = 1, .allies = 0x01, .troopLimit = 250});
  map.TakePart({.country = 2, .troopLimit = 250});
  const int enemy = map.AddBuilding({.kind = kIronBridge, .owner = 3, .column = 1, .row = 1});
  const int ownerless = map.AddBuilding({.kind = kBridge, .owner = 0, .column = 3, .row = 3});
  const int allied = map.AddBuilding({.kind = kBridge, .owner = 2, .column = 5, .row = 5});
  map.AddBuilding({.kind = kFactory, .owner = 3, .column = 7, .row = 7});
  for (int bridge : {enemy, ownerless, allied}) map.Building(bridge).bridgeShape = 3;

  KWTCGameState& game = map.State();
  EXPECT_EQ(game.GetOpenBridgeSides(1, 1, 0), kNoSideOpen);
  EXPECT_EQ(game.GetOpenBridgeSides(1, 1, 2), 0x09);  // the owner itself
  EXPECT_EQ(game.GetOpenBridgeSides(3, 3, 0), 0x09);
  EXPECT_EQ(game.GetOpenBridgeSides(5, 5, 0), 0x09);
  EXPECT_EQ(game.GetOpenBridgeSides(7, 7, 0), kAllSidesOpen);  // no bridge
  EXPECT_EQ(game.GetOpenBridgeSides(8, 8, 0), kAllSidesOpen);  // no building
}

TEST(CellPassage, CrossingABridgeUsesItsTwoSidesOnly) {
  small_game::SmallGame map{{.width = 10, .height = 10, .setUp = PlainMap}};
  map.TakePart({.country = 0, .troopLimit = 250});
  map.TakePart({.country = 1, .troopLimit = 250});
  // A west-east bridge at (4, 4); a second one, of the enemy, two cells east.
  map.Building(map.AddBuilding({.kind = kBridge, .owner = 0, .column = 4, .row = 4})).bridgeShape = 3;
  map.Building(map.AddBuilding({.kind = kBridge, .owner = 2, .column = 6, .row = 4})).bridgeShape = 3;
  KWTCGameState& game = map.State();
  struct Case {
    int column, row, direction;
    bool want;
  };
  const std::vector<Case> cases = {
      {4, 4, 3, true},   // east off the bridge onto plain
      {4, 4, 0, true},   // west
      {4, 4, 1, false},  // lower left: not a side of the bridge
      {3, 4, 3, true},   // onto the bridge from the west
      {3, 3, 2, false},  // onto it from the upper left: its side 5 is not a bridge side
      {5, 4, 3, false},  // onto the enemy's bridge
      {4, 4, 6, false},  // no side to cross
      {0, 0, 0, false},  // off the map
  };
  for (const Case& c : cases) {
    EXPECT_EQ(game.CanCrossBridge(c.column, c.row, c.direction, 0), c.want)
        << c.column << "," << c.row << " dir " << c.direction;
  }
}

TEST(CellPassage, ClosedBorderSidesStopStepsBothWays) {
  small_game::SmallGame map{{.width = 10, .height = 10, .setUp = PlainMap}};
  KWTCGameState& game = map.State();
  // Territory 1 in columns 0-4, territory 2 from column 5; (4, 2) closes its east side.
  for (int row = 0; row < 10; ++row) {
    for (int column = 0; column < 10; ++column) map.Cell(column, row).territory = column < 5 ? 1 : 2;
  }
  map.Cell(4, 2).SetSideKind(3, kSideKindClosedBorder);
  // An inner side of kind 3 (no border there) does not close anything.
  map.Cell(2, 2).SetSideKind(3, kSideKindClosedBorder);
  game.UpdateAllBorderBits();

  EXPECT_FALSE(game.CanCrossSide(4, 2, 3));
  EXPECT_FALSE(game.CanCrossSide(5, 2, 0));  // the same side from the other cell
  EXPECT_TRUE(game.CanCrossSide(4, 3, 3));
  EXPECT_TRUE(game.CanCrossSide(2, 2, 3));
  EXPECT_TRUE(game.CanCrossSide(0, 0, 0));  // the map's edge
  for (int column : {0, 4, 5, 9}) EXPECT_TRUE(game.CanCrossSide(column, 2, kStayDirection));
  EXPECT_FALSE(game.CanCrossSide(4, 2, 7));
}

TEST(CellPassage, PeaceBorderStopsEntryIntoAPactPartnersTerritory) {
  small_game::SmallGame map{{.width = 10, .height = 10, .setUp = PlainMap}};
  map.TakePart({.country = 0, .troopLimit = 250});
  map.TakePart({.country = 1, .troopLimit = 250});
  map.State().countries[0].peaceMask = 0x02;
  KWTCGameState& game = map.State();
  for (int row = 0; row < 10; ++row) {
    for (int column = 0; column < 10; ++column) map.Cell(column, row).territory = column < 5 ? 1 : 2;
  }
  // (5, 3) faces (4, 3) with its west side 0, which is a peace border.
  map.Cell(5, 3).SetSideKind(0, kSideKindPeaceBorder);
  map.Cell(5, 4).SetSideKind(3, kSideKindPeaceBorder);  // a side that faces nobody coming from the west

  EXPECT_TRUE(game.IsStoppedByPeaceBorder(5, 3, 4, 3, 0));
  EXPECT_FALSE(game.IsStoppedByPeaceBorder(5, 3, 4, 3, 2));  // no pact
  EXPECT_FALSE(game.IsStoppedByPeaceBorder(5, 4, 4, 4, 0));  // kind 2 on another side
  EXPECT_FALSE(game.IsStoppedByPeaceBorder(5, 3, 3, 3, 0));  // not adjacent
  EXPECT_FALSE(game.IsStoppedByPeaceBorder(4, 3, 5, 3, 0));  // leaving, not entering
  map.Cell(6, 3).SetSideKind(0, kSideKindPeaceBorder);
  EXPECT_FALSE(game.IsStoppedByPeaceBorder(6, 3, 5, 3, 0));  // inside the same territory
  map.Cell(5, 3).territory = 0;
  EXPECT_FALSE(game.IsStoppedByPeaceBorder(5, 3, 4, 3, 0));  // no territory
}

TEST(CellPassage, BaseFlagsComeFromTheTerrainElseTheTrenchElseTheRoad) {
  struct Case {
    const char* what;
    std::uint8_t terrainFlags;
    bool river;
    bool trench;
    bool road;
    std::uint8_t trenchFlags;
    std::uint8_t roadFlags;
    bool want;
  };
  const std::uint8_t air = kTerrainFlagAirBase;
  const std::vector<Case> cases = {
      {"plain", 0, false, false, false, air, air, false},
      {"airfield terrain", air, false, false, false, 0, 0, true},
      {"river hides the terrain", air, true, false, false, 0, 0, false},
      {"trench with the flag", 0, false, true, false, air, 0, true},
      {"trench without it wins over a road", 0, false, true, true, 0, air, false},
      {"road with the flag", 0, false, false, true, 0, air, true},
      {"road without it", 0, false, false, true, 0, 0, false},
  };
  small_game::SmallGame map{{.width = 10, .height = 10, .setUp = PlainMap}};
  map.Terrain(kTerrainRiver).flags = 0;
  for (const Case& c : cases) {
    map.Terrain(kPlain).flags = c.terrainFlags;
    map.Terrain(kTerrainTrench).flags = c.trenchFlags;
    map.Terrain(kTerrainRoad).flags = c.roadFlags;
    map.Cell(3, 3).riverWord = c.river ? 0x01 : 0;
    map.State().trenches.clear();
    if (c.trench) map.State().AddTrench({3, 3, 10, 0});
    map.Cell(3, 3).roadSides = c.road ? 0x09 : 0;
    EXPECT_EQ(map.State().IsAirBaseCell(3, 3), c.want) << c.what;
    EXPECT_FALSE(map.State().IsSeaplaneBaseCell(3, 3)) << c.what;
    EXPECT_FALSE(map.State().IsDropZoneCell(3, 3)) << c.what;
  }
  map.Terrain(kPlain).flags = kTerrainFlagSeaplaneBase | kTerrainFlagDropZone;
  EXPECT_TRUE(map.State().IsSeaplaneBaseCell(1, 1));
  EXPECT_TRUE(map.State().IsDropZoneCell(1, 1));
  EXPECT_FALSE(map.State().IsAirBaseCell(1, 1));
  EXPECT_FALSE(map.State().IsDropZoneCell(-1, 1));
}

TEST(CellPassage, OnlyAircraftStayAirborneAndUnderRuleSixAllOfThemDo) {
  small_game::SmallGame map{{.width = 10, .height = 10, .setUp = PlainMap}};
  map.TakePart({.country = 0, .troopLimit = 250});
  map.AddWeapon(MapPlane(kFighterId, 1)).moveType = 0;
  map.AddWeapon(MapLandWeapon(kTankId)).moveType = 2;
  map.AddWeapon(MapShip(kShipId)).moveType = 16;
  const int fighter = map.AddTroop({.country = 0, .weapon = kFighterId, .column = 2, .row = 2, .loadArms = false});
  const int tank = map.AddTroop({.country = 0, .weapon = kTankId, .column = 2, .row = 2, .loadArms = false});
  const int ship = map.AddTroop({.country = 0, .weapon = kShipId, .column = 3, .row = 3, .loadArms = false});
  map.Terrain(kAirfield).admitMask = 0x01;
  map.AddBuilding({.kind = kAirfield, .owner = 1, .column = 2, .row = 2});
  map.AddBuilding({.kind = kFactory, .owner = 1, .column = 5, .row = 5});  // admits nobody
  KWTCGameState& game = map.State();

  EXPECT_FALSE(game.CannotLandAt(0, tank, 4, 4));
  EXPECT_FALSE(game.CannotLandAt(0, ship, 4, 4));
  EXPECT_TRUE(game.CannotLandAt(0, fighter, 2, 2));  // the rule table has rule 6 on
  {
    KWTCRuleSwitchOverride rules;
    rules.Set(kRuleBasing, 0);
    EXPECT_FALSE(game.CannotLandAt(0, fighter, 2, 2));  // an airfield that admits aircraft
    EXPECT_TRUE(game.CannotLandAt(0, fighter, 4, 4));   // no building
    EXPECT_TRUE(game.CannotLandAt(0, fighter, 5, 5));   // a building that does not admit it
    EXPECT_FALSE(game.CannotLandAt(1, fighter, 2, 2));  // no such troop: nothing is kept airborne
  }
}

TEST(CellPassage, StayingNeedsABaseForAircraftAndAnOwnOrAlliedBuilding) {
  small_game::SmallGame map{{.width = 10, .height = 10, .setUp = PlainMap}};
  map.TakePart({.country = 0, .allies = 0x02, .troopLimit = 250});
  map.TakePart({.country = 1, .allies = 0x01, .troopLimit = 250});
  map.TakePart({.country = 2, .troopLimit = 250});
  map.AddWeapon(MapPlane(kFighterId, 1)).weaponType = 0;
  map.AddWeapon(MapPlane(kSeaplaneId, 2)).weaponType = 11;
  map.AddWeapon(MapLandWeapon(kTankId));
  map.AddWeapon(MapShip(kShipId));
  const int fighter = map.AddTroop({.country = 0, .weapon = kFighterId, .column = 0, .row = 0, .loadArms = false});
  const int seaplane = map.AddTroop({.country = 0, .weapon = kSeaplaneId, .column = 0, .row = 0, .loadArms = false});
  const int tank = map.AddTroop({.country = 0, .weapon = kTankId, .column = 0, .row = 0, .loadArms = false});
  const int ship = map.AddTroop({.country = 0, .weapon = kShipId, .column = 0, .row = 0, .loadArms = false});
  map.Terrain(kAirfield).flags = kTerrainFlagAirBase;
  map.Terrain(kPort).flags = kTerrainFlagSeaplaneBase;
  map.Terrain(kShoal).flags = 0;
  map.AddBuilding({.kind = kAirfield, .owner = 1, .column = 1, .row = 1});  // own airfield
  map.AddBuilding({.kind = kAirfield, .owner = 2, .column = 2, .row = 1});  // allied airfield
  map.AddBuilding({.kind = kAirfield, .owner = 3, .column = 3, .row = 1});  // enemy airfield
  map.AddBuilding({.kind = kPort, .owner = 0, .column = 4, .row = 1});      // ownerless port
  map.AddBuilding({.kind = kFactory, .owner = 2, .column = 5, .row = 1});   // allied factory
  map.SetTerrain(6, 1, kShoal);
  KWTCGameState& game = map.State();

  struct Case {
    const char* what;
    int troop, column, row;
    bool want;
  };
  const std::vector<Case> cases = {
      {"aircraft in the field", fighter, 7, 7, true},
      {"aircraft on its own airfield", fighter, 1, 1, false},
      {"aircraft on an allied airfield, switch off", fighter, 2, 1, true},
      {"aircraft on an enemy airfield", fighter, 3, 1, true},
      {"seaplane off a seaplane base", seaplane, 1, 1, true},
      {"seaplane at an ownerless port", seaplane, 4, 1, true},
      {"tank in the field", tank, 7, 7, false},
      {"tank on an ownerless port", tank, 4, 1, true},
      {"tank on an allied factory, switch off", tank, 5, 1, true},
      {"landing ship on shoals", ship, 6, 1, false},
      {"ship at an ownerless port", ship, 4, 1, true},
  };
  for (const Case& c : cases) EXPECT_EQ(game.CannotStayAt(0, c.troop, c.column, c.row), c.want) << c.what;

  game.mapHeader.alliedServesAndLands = 1;
  EXPECT_FALSE(game.CannotStayAt(0, fighter, 2, 1));
  EXPECT_FALSE(game.CannotStayAt(0, tank, 5, 1));
  EXPECT_TRUE(game.CannotStayAt(0, fighter, 3, 1));
  EXPECT_TRUE(game.CannotStayAt(0, tank, 4, 1));  // ownerless stays closed
}

TEST(CellPassage, AircraftAreServedOnlyByBuildingsOnAirBaseCells) {
  // The garrison test of a building asks the cell whether it is an air or seaplane base.
  small_game::SmallGame map{{.width = 10, .height = 10, .setUp = PlainMap}};
  map.TakePart({.country = 0, .troopLimit = 250});
  map.Terrain(kAirfield).flags = kTerrainFlagAirBase;
  map.Terrain(kAirfield).admitMask = 0x03;
  map.Terrain(kAirfield).garrisonCapacity = 2;
  map.Terrain(kTerrainRiver).flags = 0;
  const int base = map.AddBuilding({.kind = kAirfield, .owner = 1, .column = 2, .row = 2});
  const int flooded = map.AddBuilding({.kind = kAirfield, .owner = 1, .column = 4, .row = 4});
  map.Cell(4, 4).riverWord = 0x08;  // a river side: the cell counts as river, not airfield
  constexpr int kAircraft = 0;
  constexpr int kSeaplanes = 1;
  EXPECT_TRUE(map.Building(base).CanServe(0, kAircraft, &map.State()));
  EXPECT_FALSE(map.Building(base).CanServe(0, kSeaplanes, &map.State()));
  EXPECT_FALSE(map.Building(flooded).CanServe(0, kAircraft, &map.State()));
}

TEST(CellPassage, LabelsAndTrenchesOnACell) {
  small_game::SmallGame map{{.width = 10, .height = 10, .setUp = PlainMap}};
  KWTCGameState& game = map.State();
  map.Occupancy(2, 3).mapLabel = 5;
  game.AddTrench({1, 1, 10, 0});
  game.AddTrench({4, 4, 20, 0});
  game.AddTrench({4, 4, 30, 0});
  EXPECT_EQ(game.GetMapLabelAt(2, 3), 5);
  EXPECT_EQ(game.GetMapLabelAt(3, 3), 0);
  EXPECT_EQ(game.GetMapLabelAt(-1, 3), 0);
  EXPECT_EQ(game.FindTrenchAt(4, 4), 1);  // the first of two
  EXPECT_EQ(game.FindTrenchAt(1, 1), 0);
  EXPECT_EQ(game.FindTrenchAt(2, 2), -1);
  EXPECT_EQ(game.FindTrenchAt(10, 1), -1);
}
