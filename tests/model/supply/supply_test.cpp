// Tests of a troop's supply in the supply phase: from a building, a carrier and a supply troop, and the end of the
// building loop.
#include <gtest/gtest.h>

#include "model/game_state.h"
#include "model/game_types.h"
#include "model/map/hex_geometry.h"
#include "model/support/test_weapons.h"
#include "model/troops/troop.h"
#include "model/weapons/arms.h"
#include "tests/model/support/scenes.h"

using small_game::BuiltWeapon;

namespace {

// An arms record of the kind; answers its id.
int AddArms(small_game::SmallGame& g, int kind) {
  KWTCArms arms{};
  arms.kind = static_cast<std::uint8_t>(kind);
  arms.range = 1;
  g.State().arms.push_back(arms);
  // The id is the size of the list after the append, so it counts from 1: the first record of an
  // empty list gets id 1.
  int id = static_cast<int>(g.State().arms.size());
  // The id maps to itself. Nothing here enlarges the map, so it must already have an entry for the
  // id.
  g.State().armsIdMap[static_cast<std::size_t>(id)] = static_cast<std::uint16_t>(id);
  return id;
}

// A carrier or truck weapon with a supply slot of five rounds.
void GiveSupplySlot(small_game::SmallGame& g, int weaponId, int slot) {
  KWTCWeapon& w = g.Weapon(weaponId);
  w.armsSlots[slot].armsId = static_cast<std::uint16_t>(AddArms(g, kArmsKindSupply));
  w.armsSlots[slot].mounts = 1;
  // The rounds go into arms set 0 only. Both callers fill the slot before adding the troop that
  // carries the weapon, and later expect its rounds to fall from 5 to 4.
  w.armsSets[0].ammunition[slot] = 5;
}

}  // namespace

// Both troops stand on their own city's cell, and only the stored flag differs. The stored one is
// filled from 10 to 100, and its country pays the missing 90 units. The other leaves both amounts
// alone.
TEST(Supply, BuildingFuelsOnlyAStoredTroop) {
  struct Case {
    bool stored;
    int wantFuel;
  };
  for (const Case& c : std::vector<Case>{{true, 100}, {false, 10}}) {
    small_game::SmallGame g{{.setUp = phase_test::CityMap}};
    g.TakePart({.country = 0, .money = 100000, .moneyCap = 999999, .fuel = 100000, .fuelCap = 999999});
    g.AddWeapon(BuiltWeapon(1, 4));
    g.AddBuilding({.kind = phase_test::kCity, .owner = 1, .column = 1, .row = 1});
    int troop = g.AddTroop({.country = 0,
                            .weapon = 1,
                            .column = 1,
                            .row = 1,
                            .flags = static_cast<std::uint16_t>(c.stored ? kTroopStored : 0)});
    g.Troop(0, troop).fuel = 10;
    g.Troop(0, troop).TakeSupply(0, troop, &g.Game());
    EXPECT_EQ(+g.Troop(0, troop).fuel, c.wantFuel) << c.stored;
    EXPECT_EQ(+g.State().GetCountry(0).fuel, c.stored ? 100000 - 90 : 100000) << c.stored;
  }
}

TEST(Supply, CarrierWithStockFuelsItsCargoAndSpendsARound) {
  small_game::SmallGame g{{.setUp = phase_test::CityMap}};
  g.TakePart({.country = 0, .money = 100000, .moneyCap = 999999, .fuel = 100000, .fuelCap = 999999});
  g.AddWeapon(BuiltWeapon(1, 4));
  g.AddWeapon(BuiltWeapon(2, 1));
  GiveSupplySlot(g, 2, 1);
  int carrier = g.AddTroop({.country = 0, .weapon = 2, .column = 2, .row = 2});
  int cargo = g.AddTroop({.country = 0, .weapon = 1, .column = 2, .row = 2, .flags = kTroopAboard});
  g.Troop(0, carrier).SetCargo(0, cargo);
  // The link runs both ways: the carrier lists its cargo, and the cargo keeps the carrier's index
  // plus one. Both sides must be set for the supply to come from the carrier.
  g.Troop(0, cargo).carrier = static_cast<std::uint16_t>(carrier + 1);
  g.Troop(0, cargo).fuel = 0;

  g.Troop(0, cargo).TakeSupply(0, cargo, &g.Game());

  EXPECT_EQ(+g.Troop(0, cargo).fuel, 100);
  // Filling the tank from 0 to 100 costs one round in all, not one for each unit of fuel.
  EXPECT_EQ(+g.Troop(0, carrier).ammunition[1], 4);
}

TEST(Supply, BuildingLoopEndsWhenTheBuildingHasNothingToGive) {
  // The carrier is stored in a building that neither admits nor stores the cargo's class: the
  // cargo keeps needing fuel, and the supply still ends.
  small_game::SmallGame g{{.setUp = phase_test::CityMap}};
  g.TakePart({.country = 0, .money = 100000, .moneyCap = 999999, .fuel = 100000, .fuelCap = 999999});
  g.AddWeapon(BuiltWeapon(1, 4));
  g.AddWeapon(BuiltWeapon(2, 1));
  int building = g.AddBuilding({.kind = phase_test::kCity, .owner = 1, .column = 1, .row = 1});
  // With both masks at 0 the city serves no class of troop. The carrier has no supply slot either,
  // so nothing can lower the cargo's need.
  g.Terrain(phase_test::kCity).admitMask = 0;
  g.Terrain(phase_test::kCity).storeMask = 0;
  int carrier = g.AddTroop({.country = 0, .weapon = 2, .column = 1, .row = 1, .flags = kTroopStored});
  int cargo = g.AddTroop({.country = 0, .weapon = 1, .column = 1, .row = 1, .flags = kTroopAboard});
  g.Troop(0, carrier).SetCargo(0, cargo);
  g.Troop(0, cargo).carrier = static_cast<std::uint16_t>(carrier + 1);
  g.Troop(0, cargo).fuel = 0;

  // That this call returns at all is part of the test, since the need for fuel is the same after
  // it as before.
  g.Troop(0, cargo).TakeSupply(0, cargo, &g.Game());

  EXPECT_EQ(+g.Troop(0, cargo).fuel, 0);
  // Admitting again, the same building fuels it.
  g.Terrain(phase_test::kCity).admitMask = phase_test::kGroundClassBit;
  g.Troop(0, cargo).TakeSupply(0, cargo, &g.Game());
  EXPECT_EQ(+g.Troop(0, cargo).fuel, 100);
  EXPECT_GE(building, 0);
}

TEST(Supply, SupplyTruckNextToATroopFuelsItAndIsRecorded) {
  small_game::SmallGame g{{.setUp = phase_test::CityMap}};
  g.TakePart({.country = 0, .money = 100000, .moneyCap = 999999, .fuel = 100000, .fuelCap = 999999});
  KWTCWeapon& needy = g.AddWeapon(BuiltWeapon(1, 4));
  // This is written before the second weapon is added, and the reference is not used afterwards,
  // so it does not matter whether adding a weapon moves the earlier ones.
  needy.supplyBits = kSupplyBySupplyTruck;
  KWTCWeapon& truck = g.AddWeapon(BuiltWeapon(2, 2));
  truck.weaponType = kWeaponTypeSupplyTruck;
  GiveSupplySlot(g, 2, 0);
  int troop = g.AddTroop({.country = 0, .weapon = 1, .column = 2, .row = 2});
  // The neighbour is worked out for the 6 by 6 map and not written as numbers, because the offsets
  // to a hex's neighbours can depend on its column or row.
  KWTCHexPos next = GetNeighbourHex(KWTCMapSize{6, 6}, 2, 2, 0);
  int supplier = g.AddTroop({.country = 0, .weapon = 2, .column = next.column, .row = next.row});
  g.Troop(0, troop).fuel = 20;

  g.Troop(0, troop).TakeSupply(0, troop, &g.Game());

  EXPECT_EQ(+g.Troop(0, troop).fuel, 100);
  EXPECT_EQ(+g.Troop(0, supplier).ammunition[0], 4);
  // The troop keeps its supplier's index, which must be the truck that spent the round.
  EXPECT_EQ(g.Troop(0, troop).GetSupplyTroop(), supplier);
}

TEST(Supply, UnaffordableSupplyTakesNothing) {
  small_game::SmallGame g{{.setUp = phase_test::CityMap}};
  g.TakePart({.country = 0, .money = 100000, .moneyCap = 999999, .fuel = 100000, .fuelCap = 999999});
  // The troop needs 90 units and the country has 5. The test expects no part delivery: the 5 units
  // stay with the country and the tank stays at 10.
  g.State().GetCountry(0).fuel = 5;
  g.AddWeapon(BuiltWeapon(1, 4));
  g.AddBuilding({.kind = phase_test::kCity, .owner = 1, .column = 1, .row = 1});
  int troop = g.AddTroop({.country = 0, .weapon = 1, .column = 1, .row = 1, .flags = kTroopStored});
  g.Troop(0, troop).fuel = 10;
  g.Troop(0, troop).TakeSupply(0, troop, &g.Game());
  EXPECT_EQ(+g.Troop(0, troop).fuel, 10);
  EXPECT_EQ(+g.State().GetCountry(0).fuel, 5);
}
