// Transport operations on a small strait: a landing ship plans a landing on the far shore, infantry boards it, it
// crosses and the infantry goes ashore; a landing that cannot be made keeps the cargo aboard; boarding limits, a
// transport that leaves without its boarder, and a landing ship in port that loads only while stored there.
#include "ai/think_transport.h"

#include <gtest/gtest.h>

#include "ai/region_map.h"
#include "ai/think_scenario.h"
#include "model/commands/troop_places.h"
#include "model/game_state.h"
#include "model/game_types.h"
#include "model/map/terrain.h"
#include "model/support/test_weapons.h"
#include "model/troops/troop_constants.h"

using small_game::FuelledWeapon;
using small_game::ThinkInfantry;
using small_game::ThinkPlane;

namespace {

constexpr int kInfantry = 1;
constexpr int kLandingShip = 2;
constexpr int kTank = 3;
constexpr int kTown = 13;
constexpr int kTransportPlane = 4;
constexpr int kPort = 40;
constexpr unsigned kShipClassBit = 1u << 4;
constexpr int kParatroops = 5;
constexpr int kAirMove = 0;
constexpr int kLand = 1;
constexpr int kShoal = 28;
constexpr int kSea = 30;
constexpr int kFoot = 10;
constexpr int kShipMove = 20;
constexpr int kEnemy = 1;
constexpr int kInfantryCarryClass = 4;

// A strait 20 columns wide: land in columns 0-3 with a shoal along it in column 4, sea in 5-13, a shoal in
// column 14 and the far shore from column 15 on, where camp 1 holds a town.
class StraitScenario : public ai_test::ThinkScenario {
 public:
  StraitScenario() : ThinkScenario(20, 6) {
    for (KWTCTerrain& record : State().terrains) {
      for (std::uint8_t& value : record.moveCosts) value = 0;
    }
    Terrain(kLand).moveCosts[kFoot] = 1;
    Terrain(kSea).category = kCategoryWater;
    Terrain(kSea).moveCosts[kShipMove] = 1;
    Terrain(kShoal).category = kCategoryShoal;
    Terrain(kShoal).moveCosts[kShipMove] = 1;
    Terrain(kShoal).moveCosts[kFoot] = 2;
    KWTCTerrain& town = Terrain(kTown);
    town.category = kCategoryBuilding;
    town.occupationValue = 1;
    town.moveCosts[kFoot] = 1;
    Fill(kLand);
    for (int row = 0; row < 6; ++row) {
      for (int column = 5; column <= 13; ++column) SetTerrain(column, row, kSea);
      SetTerrain(4, row, kShoal);
      SetTerrain(14, row, kShoal);
    }
    AddWeapon(ThinkInfantry(kInfantry)).carryClass = kInfantryCarryClass;
    AddWeapon(FuelledWeapon(kTank, 18, 4).MoveType(kFoot)).carryClass = 8;
    KWTCWeapon& ship = AddWeapon(FuelledWeapon(kLandingShip, 45, 12).Layer(4).MoveType(kShipMove));
    ship.flags |= kWeaponLanding;
    ship.cargoMasks[0] = kInfantryCarryClass | 8;
    ship.cargoCapacities[0] = 30;
    town_ = AddBuilding({.kind = kTown, .owner = kEnemy + 1, .column = 18, .row = 2});
  }

  // A transport plane and airborne infantry; the land is a drop zone.
  void AddAircraft() {
    for (const int terrain : {kLand, kSea, kShoal, kTown}) Terrain(terrain).moveCosts[kAirMove] = 1;
    Terrain(kLand).flags |= kTerrainFlagDropZone;
    KWTCWeapon& plane = AddWeapon(ThinkPlane(kTransportPlane, 15, 20).MoveType(kAirMove));
    plane.cargoMasks[0] = kInfantryCarryClass;
    plane.cargoCapacities[0] = 10;
    AddWeapon(ThinkInfantry(kParatroops).Flags(kWeaponMayOccupy | kWeaponAirdropCarrier)).carryClass =
        kInfantryCarryClass;
  }

  int town_ = 0;
};

TEST(ThinkTransport, ALandingShipCarriesInfantryAcrossTheStraitAndLandsIt) {
  StraitScenario s;
  const int ship = s.AddTroop({.weapon = kLandingShip, .column = 4, .row = 2});
  const int infantry = s.AddTroop({.weapon = kInfantry, .column = 1, .row = 2});
  // The plan: a hex on the far shoal; the ship waits for its troops this turn.
  EXPECT_TRUE(s.RunCode(kThinkPlanTransport, ship));
  ASSERT_EQ(s.TroopRecord(0, ship).mission.kind, kMissionLandingPlan);
  const KWTCHexPos target = UnpackMissionHex(s.TroopRecord(0, ship).mission.values[2]);
  EXPECT_EQ(target.column, 14) << "the shoal of the far shore";
  EXPECT_EQ(s.At(ship), (KWTCHexPos{4, 2}));
  // Nothing aboard and nobody boarding: the delivery has nothing to do.
  EXPECT_FALSE(s.RunCode(kThinkDeliverCargo, ship));
  // The infantry agrees to board and walks aboard.
  s.RunCode(kThinkBoardTransport, infantry);
  EXPECT_EQ(s.TroopRecord(0, infantry).mission.kind, kMissionBoarding);
  EXPECT_EQ(s.TroopRecord(0, infantry).mission.values[2], ship);
  ASSERT_TRUE(s.TroopRecord(0, infantry).IsAboard());
  // Aboard a transport still under way, the infantry waits.
  s.NextTurn();
  s.RunCode(kThinkBoardTransport, infantry);
  EXPECT_TRUE(s.TroopRecord(0, infantry).HasFlag(kTroopActed));
  // The ship crosses over the turns and arrives.
  const int landedBefore = GetLandedTroopCount();
  for (int turn = 0; turn < 3 && s.TroopRecord(0, ship).mission.kind == kMissionLandingPlan; ++turn) {
    s.NextTurn();
    EXPECT_TRUE(s.RunCode(kThinkDeliverCargo, ship));
  }
  EXPECT_EQ(s.At(ship), target);
  EXPECT_EQ(s.TroopRecord(0, ship).mission.kind, kMissionLanded);
  EXPECT_EQ(GetLandedTroopCount(), landedBefore + 1);
  // With its cargo aboard the ship holds; the infantry is free to act again and goes for the town.
  s.NextTurn();
  EXPECT_TRUE(s.RunCode(kThinkHoldAtLanding, ship));
  EXPECT_EQ(s.At(ship), target);
  EXPECT_FALSE(s.RunCode(kThinkBoardTransport, infantry));
  EXPECT_FALSE(s.TroopRecord(0, infantry).HasFlag(kTroopActed));
  EXPECT_TRUE(s.TroopRecord(0, infantry).IsAboard());
  s.RunCode(kThinkCapture, infantry);
  EXPECT_FALSE(s.TroopRecord(0, infantry).IsAboard());
  EXPECT_GE(s.At(infantry).column, 15) << "ashore";
  // Empty, the ship leaves the hex to the next transport: its mission ends.
  s.NextTurn();
  s.RunCode(kThinkHoldAtLanding, ship);
  EXPECT_NE(s.TroopRecord(0, ship).mission.kind, kMissionLanded);
}

TEST(ThinkTransport, ALandingHexHeldByAnotherTroopKeepsTheCargoAboard) {
  StraitScenario s;
  const int ship = s.AddTroop({.weapon = kLandingShip, .column = 4, .row = 2});
  const int infantry = s.AddTroop({.weapon = kInfantry, .column = 4, .row = 2, .stand = false});
  s.Board(0, infantry, ship);
  s.TroopRecord(0, infantry).mission = KWTCTroopMission(kMissionBoarding, 0, 0, static_cast<std::int16_t>(ship), 0, 0);
  s.TroopRecord(0, ship).mission = KWTCTroopMission(kMissionLandingPlan, 0, 0, PackMissionHex(14, 2), 0, 0);
  // An enemy ship lies on the landing hex.
  s.AddTroop({.country = kEnemy, .weapon = kLandingShip, .column = 14, .row = 2});
  EXPECT_TRUE(s.RunCode(kThinkDeliverCargo, ship));
  EXPECT_EQ(s.At(ship), (KWTCHexPos{4, 2})) << "refused before anything moved";
  EXPECT_EQ(s.TroopRecord(0, ship).mission.kind, 0) << "the plan is given up";
  EXPECT_TRUE(s.TroopRecord(0, infantry).IsAboard());
  EXPECT_TRUE(s.TroopRecord(0, ship).HasFlag(kTroopCarrying));
  // A plan the ship still carries cargo for is made again, elsewhere on the shoal.
  s.NextTurn();
  EXPECT_TRUE(s.RunCode(kThinkPlanTransport, ship));
  ASSERT_EQ(s.TroopRecord(0, ship).mission.kind, kMissionLandingPlan);
  EXPECT_FALSE(UnpackMissionHex(s.TroopRecord(0, ship).mission.values[2]) == (KWTCHexPos{14, 2}));
}

TEST(ThinkTransport, APlaneWithAirborneTroopsAboardPlansADropZoneAndFliesThere) {
  StraitScenario s;
  s.AddAircraft();
  // A friendly town across the strait, and nothing to aim at on this side.
  const int town = s.AddBuilding({.kind = kTown, .owner = 1, .column = 17, .row = 4});
  const int plane = s.AddTroop({.weapon = kTransportPlane, .column = 1, .row = 2});
  const int paratroops = s.AddTroop({.weapon = kParatroops, .column = 1, .row = 2, .stand = false});
  s.Board(0, paratroops, plane);
  // Without a plan, the airborne cargo makes it a drop plan; the drop zone lies beside the town.
  EXPECT_TRUE(s.RunCode(kThinkDeliverCargo, plane));
  const KWTCTroopMission mission = s.TroopRecord(0, plane).mission;
  ASSERT_EQ(mission.kind, kMissionLanding);
  EXPECT_EQ(mission.values[3], town + 1);
  const KWTCHexPos drop = UnpackMissionHex(mission.values[2]);
  EXPECT_TRUE(s.State().IsDropZoneCell(drop.column, drop.row));
  EXPECT_LE(GetHexDistance(drop.column, drop.row, 17, 4), 6);
  EXPECT_EQ(s.TroopRecord(0, paratroops).mission.kind, kMissionBoarding);
  EXPECT_EQ(s.TroopRecord(0, paratroops).mission.values[2], plane);
  EXPECT_EQ(s.At(plane), drop) << "within a turn's flight";
  EXPECT_TRUE(s.TroopRecord(0, paratroops).IsAboard());
}

TEST(ThinkTransport, ADamagedCargoTableCountsEachTroopOnceAndNeverTheTransport) {
  StraitScenario s;
  const int ship = s.AddTroop({.weapon = kLandingShip, .column = 4, .row = 2});
  const int infantry = s.AddTroop({.weapon = kInfantry, .column = 4, .row = 2, .stand = false});
  s.Board(0, infantry, ship);
  // The table names the ship itself and the infantry twice.
  s.TroopRecord(0, ship).SetCargo(1, ship);
  s.TroopRecord(0, ship).SetCargo(2, infantry);
  s.TroopRecord(0, ship).mission = KWTCTroopMission(kMissionLandingPlan, 0, 0, PackMissionHex(14, 2), 0, 0);
  const int before = GetLandedTroopCount();
  EXPECT_TRUE(s.RunCode(kThinkDeliverCargo, ship));
  ASSERT_EQ(s.TroopRecord(0, ship).mission.kind, kMissionLanded);
  EXPECT_EQ(GetLandedTroopCount(), before + 1);
}

TEST(ThinkTransport, InfantryBoardsTwoAtATimeOtherKindsOne) {
  StraitScenario s;
  const int ship = s.AddTroop({.weapon = kLandingShip, .column = 4, .row = 2});
  s.TroopRecord(0, ship).mission = KWTCTroopMission(kMissionLandingPlan, 0, 0, PackMissionHex(14, 2), 0, 0);
  struct Case {
    int weapon;
    int column;
    int mission;
  };
  // Each troop stands too far to reach the ship this turn but within two turns.
  const Case cases[] = {
      {kInfantry, 0, kMissionBoarding},
      {kInfantry, 0, kMissionBoarding},
      {kInfantry, 0, 0},
      {kTank, 0, kMissionBoarding},
      {kTank, 0, 0},
  };
  int row = 0;
  for (const Case& c : cases) {
    const int troop = s.AddTroop({.weapon = c.weapon, .column = c.column, .row = row++});
    s.TroopRecord(0, troop).fuel = 100;
    s.RunCode(kThinkBoardTransport, troop);
    EXPECT_EQ(s.TroopRecord(0, troop).mission.kind, c.mission) << "troop " << troop;
  }
}

TEST(ThinkTransport, ABoarderWhoseTransportLeftDropsItsMission) {
  StraitScenario s;
  const int ship = s.AddTroop({.weapon = kLandingShip, .column = 4, .row = 2});
  s.TroopRecord(0, ship).mission = KWTCTroopMission(kMissionLandingPlan, 0, 0, PackMissionHex(14, 2), 0, 0);
  const int infantry = s.AddTroop({.weapon = kInfantry, .column = 0, .row = 0});
  s.RunCode(kThinkBoardTransport, infantry);
  ASSERT_EQ(s.TroopRecord(0, infantry).mission.kind, kMissionBoarding);
  EXPECT_FALSE(s.TroopRecord(0, infantry).IsAboard());
  // Without every boarder aboard the ship waits, and the row ends for it.
  s.NextTurn();
  EXPECT_TRUE(s.RunCode(kThinkDeliverCargo, ship));
  EXPECT_EQ(s.At(ship), (KWTCHexPos{4, 2}));
  // The ship moves off the agreed hex: the boarding is void.
  s.MoveTroop(0, ship, 6, 2);
  s.NextTurn();
  s.RunCode(kThinkBoardTransport, infantry);
  EXPECT_NE(s.TroopRecord(0, infantry).mission.kind, kMissionBoarding);
}

TEST(ThinkTransport, APortAloneDoesNotMakeARegionALandingBeach) {
  StraitScenario s;
  // A friendly port on the far shore, and no shoal anywhere.
  for (int row = 0; row < 6; ++row) {
    s.SetTerrain(4, row, kSea);
    s.SetTerrain(14, row, kSea);
  }
  KWTCTerrain& port = s.Terrain(40);
  port.category = kCategoryPort;
  s.AddBuilding({.kind = 40, .owner = 1, .column = 15, .row = 0});
  s.sectors.Update(0);
  const KWTCRegionMap& regions = s.sectors.Regions();
  const int region = regions.RegionAt(15, 0);
  ASSERT_GT(region, 0);
  const std::uint8_t flags = regions.RegionInfo(region - 1).bytes[kRegionFlags];
  EXPECT_NE(flags & kRegionPortBit, 0);
  EXPECT_EQ(flags & kRegionShallowWater, 0);
}

// A landing ship loads only where it may be based: in a port, only while it is stored there. The port stands on
// the near shore (the shoal's cell in row 2), where ground troops can walk in.
TEST(ThinkTransport, ALandingShipInPortTakesTroopsAboardOnlyWhileStoredThere) {
  for (const bool stored : {false, true}) {
    SCOPED_TRACE(stored ? "stored in the port" : "standing in the port");
    StraitScenario s;
    KWTCTerrain& port = s.Terrain(kPort);
    port.category = kCategoryPort;
    port.admitMask = kShipClassBit | (1u << 3);
    port.storeMask = kShipClassBit;
    port.garrisonCapacity = 4;
    port.moveCosts[kFoot] = 1;
    port.moveCosts[kShipMove] = 1;
    s.SetTerrain(4, 2, kPort);
    const int building = s.AddBuilding({.kind = kPort, .owner = 1, .column = 4, .row = 2});
    const int ship =
        s.AddTroop({.weapon = kLandingShip, .column = 4, .row = 2, .flags = stored ? kTroopStored : std::uint16_t{0}});
    const int infantry = s.AddTroop({.weapon = kInfantry, .column = 1, .row = 2});
    ASSERT_EQ(command_test::CheckTroopPlaces(s.State()), "");
    // Either way the port is a place to plan from.
    EXPECT_TRUE(s.RunCode(kThinkPlanTransport, ship));
    ASSERT_EQ(s.TroopRecord(0, ship).mission.kind, kMissionLandingPlan);
    s.RunCode(kThinkBoardTransport, infantry);
    if (!stored) {
      EXPECT_NE(s.TroopRecord(0, infantry).mission.kind, kMissionBoarding) << "no ship to board";
      EXPECT_FALSE(s.TroopRecord(0, infantry).IsAboard());
      continue;
    }
    ASSERT_TRUE(s.TroopRecord(0, infantry).IsAboard());
    EXPECT_EQ(s.At(infantry), (KWTCHexPos{4, 2}));
    EXPECT_EQ(s.Building(building).CountGarrison(), 1) << "the ship, its cargo aboard it";
    EXPECT_EQ(command_test::CheckTroopPlaces(s.State()), "");
    // Loaded, the ship leaves the port with its cargo.
    s.NextTurn();
    EXPECT_TRUE(s.RunCode(kThinkDeliverCargo, ship));
    EXPECT_GT(s.At(ship).column, 4);
    EXPECT_FALSE(s.TroopRecord(0, ship).IsStored());
    EXPECT_EQ(s.Building(building).CountGarrison(), 0);
    EXPECT_EQ(s.At(infantry), s.At(ship));
    EXPECT_EQ(command_test::CheckTroopPlaces(s.State()), "");
  }
}

}  // namespace
