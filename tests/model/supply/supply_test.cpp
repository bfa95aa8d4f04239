// Tests of a troop's supply in the supply phase: from a building, a carrier and a supply troop, and the end of the
// building loop.
#include <gtest/gtest.h>

#include "model/map/hex_geometry.h"
#include "model/phase_fixture.h"
#include "model/weapons/arms.h"

using phase_test::PhaseGame;

namespace {

constexpr int kSupplyTruckType = 33;

// An arms record of the kind; answers its id.
int AddArms(PhaseGame& g, int kind) {
  KWTCArms arms{};
  arms.kind = static_cast<std::uint8_t>(kind);
  arms.range = 1;
  g.game->arms.push_back(arms);
  int id = static_cast<int>(g.game->arms.size());
  g.game->armsIdMap[static_cast<std::size_t>(id)] = static_cast<std::uint16_t>(id);
  return id;
}

// A carrier or truck weapon with a supply slot of five rounds.
void GiveSupplySlot(PhaseGame& g, int weaponId, int slot) {
  KWTCWeapon& w = g.Weapon(weaponId);
  w.armsSlots[slot].armsId = static_cast<std::uint16_t>(AddArms(g, kArmsKindSupply));
  w.armsSlots[slot].mounts = 1;
  w.armsSets[0].ammunition[slot] = 5;
}

}  // namespace

TEST(Supply, BuildingFuelsOnlyAStoredTroop) {
  struct Case {
    bool stored;
    int wantFuel;
  };
  for (const Case& c : std::vector<Case>{{true, 100}, {false, 10}}) {
    PhaseGame g;
    g.AddCountry(0);
    g.AddWeapon(1, 4, 10);
    g.AddBuilding(phase_test::kCity, 1, 1, 1);
    int troop = g.AddTroop(0, 1, 1, 1, -1, -1, c.stored ? kTroopStored : 0);
    g.Troop(0, troop).fuel = 10;
    g.Troop(0, troop).TakeSupply(0, troop, g.game.get());
    EXPECT_EQ(+g.Troop(0, troop).fuel, c.wantFuel) << c.stored;
    EXPECT_EQ(+g.game->GetCountry(0).fuel, c.stored ? 100000 - 90 : 100000) << c.stored;
  }
}

TEST(Supply, CarrierWithStockFuelsItsCargoAndSpendsARound) {
  PhaseGame g;
  g.AddCountry(0);
  g.AddWeapon(1, 4, 10);
  g.AddWeapon(2, 1, 10);
  GiveSupplySlot(g, 2, 1);
  int carrier = g.AddTroop(0, 2, 2, 2);
  int cargo = g.AddTroop(0, 1, 2, 2, -1, -1, kTroopAboard);
  g.Troop(0, carrier).SetCargo(0, cargo);
  g.Troop(0, cargo).carrier = static_cast<std::uint16_t>(carrier + 1);
  g.Troop(0, cargo).fuel = 0;

  g.Troop(0, cargo).TakeSupply(0, cargo, g.game.get());

  EXPECT_EQ(+g.Troop(0, cargo).fuel, 100);
  EXPECT_EQ(+g.Troop(0, carrier).ammunition[1], 4);
}

TEST(Supply, BuildingLoopEndsWhenTheBuildingHasNothingToGive) {
  // The carrier is stored in a building that neither admits nor stores the cargo's class: the
  // cargo keeps needing fuel, and the supply still ends.
  PhaseGame g;
  g.AddCountry(0);
  g.AddWeapon(1, 4, 10);
  g.AddWeapon(2, 1, 10);
  int building = g.AddBuilding(phase_test::kCity, 1, 1, 1);
  g.Terrain(phase_test::kCity).admitMask = 0;
  g.Terrain(phase_test::kCity).storeMask = 0;
  int carrier = g.AddTroop(0, 2, 1, 1, -1, -1, kTroopStored);
  int cargo = g.AddTroop(0, 1, 1, 1, -1, -1, kTroopAboard);
  g.Troop(0, carrier).SetCargo(0, cargo);
  g.Troop(0, cargo).carrier = static_cast<std::uint16_t>(carrier + 1);
  g.Troop(0, cargo).fuel = 0;

  g.Troop(0, cargo).TakeSupply(0, cargo, g.game.get());

  EXPECT_EQ(+g.Troop(0, cargo).fuel, 0);
  // Admitting again, the same building fuels it.
  g.Terrain(phase_test::kCity).admitMask = phase_test::kGroundClassBit;
  g.Troop(0, cargo).TakeSupply(0, cargo, g.game.get());
  EXPECT_EQ(+g.Troop(0, cargo).fuel, 100);
  EXPECT_GE(building, 0);
}

TEST(Supply, SupplyTruckNextToATroopFuelsItAndIsRecorded) {
  PhaseGame g;
  g.AddCountry(0);
  KWTCWeapon& needy = g.AddWeapon(1, 4, 10);
  needy.supplyBits = kSupplyBySupplyTruck;
  KWTCWeapon& truck = g.AddWeapon(2, 2, 10);
  truck.weaponType = kSupplyTruckType;
  GiveSupplySlot(g, 2, 0);
  int troop = g.AddTroop(0, 1, 2, 2);
  KWTCHexPos next = GetNeighbourHex(KWTCMapSize{PhaseGame::kSize, PhaseGame::kSize}, 2, 2, 0);
  int supplier = g.AddTroop(0, 2, next.column, next.row);
  g.Troop(0, troop).fuel = 20;

  g.Troop(0, troop).TakeSupply(0, troop, g.game.get());

  EXPECT_EQ(+g.Troop(0, troop).fuel, 100);
  EXPECT_EQ(+g.Troop(0, supplier).ammunition[0], 4);
  EXPECT_EQ(g.Troop(0, troop).GetSupplyTroop(), supplier);
}

TEST(Supply, UnaffordableSupplyTakesNothing) {
  PhaseGame g;
  g.AddCountry(0);
  g.game->GetCountry(0).fuel = 5;
  g.AddWeapon(1, 4, 10);
  g.AddBuilding(phase_test::kCity, 1, 1, 1);
  int troop = g.AddTroop(0, 1, 1, 1, -1, -1, kTroopStored);
  g.Troop(0, troop).fuel = 10;
  g.Troop(0, troop).TakeSupply(0, troop, g.game.get());
  EXPECT_EQ(+g.Troop(0, troop).fuel, 10);
  EXPECT_EQ(+g.game->GetCountry(0).fuel, 5);
}
