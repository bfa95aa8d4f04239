// Resupply on a small map: who goes to a building for fuel or ammunition and who keeps fighting, and a troop low on
// fuel that reaches its town and is refilled there.
#include "ai/think_resupply.h"

#include <gtest/gtest.h>

#include "ai/think_scenario.h"
#include "model/game_state.h"
#include "model/game_types.h"
#include "model/map/building.h"
#include "model/map/terrain.h"
#include "model/support/test_weapons.h"
#include "model/troops/troop.h"

using small_game::FuelledWeapon;
using small_game::ThinkPlane;

namespace {

constexpr int kTank = 3;
constexpr int kTown = 13;
constexpr int kLand = 1;
constexpr int kWheels = 7;
constexpr int kPlane = 4;
constexpr int kCarrier = 5;
constexpr int kAir = 0;
constexpr int kPlaneCarryClass = 512;

class SupplyScenario : public ai_test::ThinkScenario {
 public:
  SupplyScenario() : ThinkScenario(16, 4) {
    for (KWTCTerrain& record : State().terrains) {
      for (std::uint8_t& value : record.moveCosts) value = 0;
    }
    Terrain(kLand).moveCosts[kWheels] = 1;
    KWTCTerrain& town = Terrain(kTown);
    town.category = kCategoryBuilding;
    town.moveCosts[kWheels] = 1;
    town.admitMask = 0xFFFF;
    town.storeMask = 0xFFFF;
    town.garrisonCapacity = 4;
    Fill(kLand);
    State().countries[0].money = 10000;
    State().countries[0].fuel = 10000;
    AddWeapon(FuelledWeapon(kTank, 18, 4).MoveType(kWheels));
    Arm(kTank, 0, AddArms({.range = 1, .shots = 1, .attack = small_game::AttackOn(3, 5)}), 6);
    Arm(kTank, 1, AddArms({.range = 1, .shots = 1, .attack = small_game::AttackOn(6, 5)}), 6);
    town_ = AddBuilding({.kind = kTown, .owner = 1, .column = 8, .row = 1});
  }
  int town_ = 0;
};

TEST(ThinkResupply, LowFuelOrEmptyArmsSendATroopToATownAndAFullTroopFights) {
  struct Case {
    int fuel;
    int emptySlots;
    bool goes;
  };
  // The town lies 6 away; 2.5 turns of 4 movement points are 10.
  const Case cases[] = {
      {12, 0, true},    // 6 + 10 reach 12: time to go
      {40, 0, false},   // plenty of fuel
      {100, 1, true},   // half the armed slots are empty: to a town that stores it, even with a full tank
      {100, 0, false},  // nothing lacking
  };
  for (const Case& c : cases) {
    SupplyScenario s;
    const int tank = s.AddTroop({.weapon = kTank, .column = 2, .row = 1});
    s.Troop(0, tank).fuel = static_cast<std::uint16_t>(c.fuel);
    for (int slot = 0; slot < c.emptySlots; ++slot) s.Troop(0, tank).ammunition[slot] = 0;
    s.RunCode(kThinkResupply, tank);
    EXPECT_EQ(s.Troop(0, tank).mission.kind, c.goes ? kMissionResupplyAtBuilding : 0)
        << "fuel " << c.fuel << " empty " << c.emptySlots;
    if (c.goes) {
      EXPECT_EQ(s.Troop(0, tank).mission.values[2], s.town_);
    }
  }
}

TEST(ThinkResupply, ATroopLowOnFuelReachesItsTownAndIsRefilled) {
  SupplyScenario s;
  const int tank = s.AddTroop({.weapon = kTank, .column = 2, .row = 1});
  s.Troop(0, tank).fuel = 12;
  for (int turn = 0; turn < 4 && !(s.At(tank) == KWTCHexPos{8, 1}); ++turn) {
    s.RunCode(kThinkResupply, tank);
    s.NextTurn();
  }
  ASSERT_EQ(s.At(tank), (KWTCHexPos{8, 1}));
  EXPECT_TRUE(s.Troop(0, tank).IsStored()) << "goes in with the store order";
  s.Troop(0, tank).TakeSupply(0, tank, &s.Game());
  EXPECT_GT(s.Troop(0, tank).fuel, 50);
  // Refilled, the troop has nothing more to go for: the mission ends.
  EXPECT_FALSE(s.RunCode(kThinkResupply, tank));
  EXPECT_EQ(s.Troop(0, tank).mission.kind, 0);
}

TEST(ThinkResupply, AnAircraftFarFromAnyBaseLandsOnACarrierWithSupplies) {
  SupplyScenario s;
  // No building takes aircraft; a carrier with supplies lies out on the plain.
  s.Terrain(kTown).admitMask = 1u << 3;
  s.Terrain(kTown).storeMask = 1u << 3;
  for (const int terrain : {kLand, kTown}) s.Terrain(terrain).moveCosts[kAir] = 1;
  s.AddWeapon(ThinkPlane(kPlane, 0, 6).MoveType(kAir).Fuel(60)).carryClass = kPlaneCarryClass;
  KWTCWeapon& carrier = s.AddWeapon(FuelledWeapon(kCarrier, 36, 4).MoveType(kWheels));
  carrier.cargoMasks[0] = kPlaneCarryClass;
  carrier.cargoCapacities[0] = 10;
  s.Arm(kCarrier, 0, s.AddArms({.kind = kArmsKindSupply, .range = 0}), 5);
  const int ship = s.AddTroop({.weapon = kCarrier, .column = 12, .row = 2});
  struct Case {
    int fuel;
    bool goes;
  };
  // The carrier lies 10 away; with 2.5 turns of 6 movement points (15) and half the carrier's 4 (2) that
  // makes 27.
  const Case cases[] = {{25, true}, {40, false}};
  for (const Case& c : cases) {
    const int plane = s.AddTroop({.weapon = kPlane, .column = 2, .row = c.fuel == 25 ? 1 : 3});
    s.Troop(0, plane).fuel = static_cast<std::uint16_t>(c.fuel);
    s.RunCode(kThinkResupply, plane);
    EXPECT_EQ(KWTCThinkProcAction::GetBaseMode(), kBaseModeCarrier);
    const KWTCTroopMission mission = s.Troop(0, plane).mission;
    EXPECT_EQ(mission.kind, c.goes ? kMissionResupplyFromTroop : 0) << "fuel " << c.fuel;
    if (c.goes) {
      EXPECT_EQ(mission.values[3], ship);
      EXPECT_EQ(mission.values[4], kResupplyBoard);
    }
  }
}

}  // namespace
