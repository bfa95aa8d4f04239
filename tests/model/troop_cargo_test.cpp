// Tests of cargo and carriers (room aboard, load trees, damaged cargo words) and of the troop tables' limits.
#include <gtest/gtest.h>

#include <vector>

#include "model/rule_switches.h"
#include "model/troop.h"
#include "troop_fixture.h"

using troop_test::TroopGame;

namespace {

// A class fits a slot when its bit is in the slot's mask. 0x0008 is in both 0x3c and 0x0c, but
// 0x0020 only in 0x3c, so the light vehicle has a choice of slots and the heavy one has none.
constexpr std::uint16_t kLightVehicle = 0x0008;
constexpr std::uint16_t kHeavyVehicle = 0x0020;

// A carrier weapon 1 with two slots {0x3c × 6, 0x0c × 3}, a light vehicle 2 and a heavy vehicle 3.
void AddVehicleCarrier(TroopGame& g) {
  KWTCWeapon& carrier = g.AddWeapon(1, 1, 10);
  carrier.cargoMasks[0] = 0x3c;
  carrier.cargoCapacities[0] = 6;
  carrier.cargoMasks[1] = 0x0c;
  carrier.cargoCapacities[1] = 3;
  g.AddWeapon(2, 2, 10).carryClass = kLightVehicle;
  g.AddWeapon(3, 5, 10).carryClass = kHeavyVehicle;
}

// A carrier weapon that takes any class in all twelve slots with room for ten machines.
void AddOpenCarrier(TroopGame& g, int id) {
  // The carrier has a class of its own, which the full masks accept, so troops of this weapon can
  // carry each other and form chains of any shape.
  KWTCWeapon& weapon = g.AddWeapon(id, 1, 10);
  weapon.carryClass = 0x0001;
  for (int slot = 0; slot < kCargoSlotCount; ++slot) {
    weapon.cargoMasks[slot] = 0xffff;
    weapon.cargoCapacities[slot] = 10;
  }
}

}  // namespace

TEST(TroopCargo, CargoAboardTakesTheTightestSlot) {
  TroopGame g;
  AddVehicleCarrier(g);
  int carrier = g.AddTroop(0, 1);
  int light = g.AddTroop(0, 2);
  int heavy = g.AddTroop(0, 3);
  int secondHeavy = g.AddTroop(0, 3);
  KWTCTroop& ship = g.Troop(0, carrier);
  // Two light machines would fit either slot. They must go to the one for three, or the five heavy
  // machines, which need the slot for six, would be shut out.
  EXPECT_TRUE(ship.LoadCargo(0, light));
  EXPECT_TRUE(ship.HasFlag(kTroopCarrying));
  // The light vehicle sits in the 0x0c slot, so the heavy one still fits in the 0x3c slot.
  EXPECT_TRUE(ship.HasCargoRoom(kHeavyVehicle, 5, 0));
  EXPECT_TRUE(ship.CanCarryWeapon(0, 3));  // by the carrier's own single machine
  EXPECT_TRUE(ship.LoadCargo(0, heavy));
  EXPECT_FALSE(ship.LoadCargo(0, secondHeavy));
  EXPECT_TRUE(ship.HasCargoSpaceFor(0, secondHeavy));  // ignores the cargo aboard
  // A troop takes its slot whole: five machines in the slot for six leave no room even for one
  // more.
  EXPECT_FALSE(ship.HasCargoRoom(kHeavyVehicle, 1, 0));
  // The answer is the troop's index + 1, as in the cargo words, so that 0 can mean none.
  EXPECT_EQ(ship.FindCargoOfType(0, 0), light + 1);

  ship.UnloadCargo(light);
  // The flag stays while the heavy vehicle is aboard and goes only with the last cargo.
  EXPECT_TRUE(ship.HasFlag(kTroopCarrying));
  ship.UnloadCargo(heavy);
  EXPECT_FALSE(ship.HasFlag(kTroopCarrying));
  EXPECT_EQ(ship.FindCargoOfType(0, 0), 0);
}

TEST(TroopCargo, ALoadTreeHoldsThirtyFiveTroops) {
  struct Case {
    int carried, nestedInTroop;
    bool wantOk;
  };
  // The sum is the troops already below the carrier, the new troop and those below it; the carrier
  // itself is not counted. 33 + 1 + 1 and 34 + 1 + 0 make 35 and pass, while 34 + 1 + 1 and 0 + 1
  // + 35 make 36 and fail.
  for (const Case& c : std::vector<Case>{{33, 1, true}, {34, 0, true}, {34, 1, false}, {0, 35, false}}) {
    TroopGame g;
    AddOpenCarrier(g, 1);
    int carrier = g.AddTroop(0, 1);
    // A chain of carried troops below the carrier, each carrying the next.
    int parent = carrier;
    for (int i = 0; i < c.carried; ++i) {
      int next = g.AddTroop(0, 1);
      // The chain is written straight into the cargo words, so no loading rule takes part in
      // building it. A word holds index + 1.
      g.Troop(0, parent).cargo[0] = static_cast<std::uint16_t>(next + 1);
      parent = next;
    }
    int troop = g.AddTroop(0, 1);
    parent = troop;
    for (int i = 0; i < c.nestedInTroop; ++i) {
      int next = g.AddTroop(0, 1);
      g.Troop(0, parent).cargo[0] = static_cast<std::uint16_t>(next + 1);
      parent = next;
    }
    EXPECT_EQ(g.Troop(0, carrier).CountNestedCargo(0), c.carried);
    EXPECT_EQ(g.Troop(0, carrier).IsNestingOk(0, troop), c.wantOk) << c.carried << " + 1 + " << c.nestedInTroop;
  }
}

TEST(TroopCargo, TreeWalksReachEveryDepthAndMoveTheCargo) {
  TroopGame g;
  AddOpenCarrier(g, 1);
  int carrier = g.AddTroop(0, 1);
  int a = g.AddTroop(0, 1);
  int b = g.AddTroop(0, 1);
  int c = g.AddTroop(0, 1);
  // The links sit in slots 2, 5 and 0, so a walk that looked only at the first slot, or stopped at
  // an empty one, would miss them.
  g.Troop(0, carrier).cargo[2] = static_cast<std::uint16_t>(a + 1);
  g.Troop(0, a).cargo[5] = static_cast<std::uint16_t>(b + 1);
  g.Troop(0, b).cargo[0] = static_cast<std::uint16_t>(c + 1);
  g.Troop(0, carrier).column = 7;
  g.Troop(0, carrier).row = 9;
  EXPECT_TRUE(g.Troop(0, carrier).ContainsCargo(0, c));
  EXPECT_FALSE(g.Troop(0, a).ContainsCargo(0, carrier));
  // A troop already in the tree adds nothing to it.
  EXPECT_TRUE(g.Troop(0, carrier).IsNestingOk(0, c));  // already inside
  // Only the carrier's own position was set above; this call must hand it down through all three
  // levels.
  g.Troop(0, carrier).MoveCargoWithCarrier(0);
  for (int index : {a, b, c}) {
    EXPECT_EQ(g.Troop(0, index).column, 7);
    EXPECT_EQ(g.Troop(0, index).row, 9);
  }
}

TEST(TroopCargo, ACycleInADamagedTableEndsEveryWalk) {
  TroopGame g;
  KWTCRuleSwitchOverride rules;
  rules.Set(27, 0);
  AddOpenCarrier(g, 1);
  g.AddWeapon(2, 10, 10);
  int a = g.AddTroop(0, 2);
  int b = g.AddTroop(0, 2);
  int c = g.AddTroop(0, 2);
  // a carries b, b carries c and a, c carries itself.
  g.Troop(0, a).cargo[0] = static_cast<std::uint16_t>(b + 1);
  g.Troop(0, b).cargo[0] = static_cast<std::uint16_t>(c + 1);
  g.Troop(0, b).cargo[1] = static_cast<std::uint16_t>(a + 1);
  g.Troop(0, c).cargo[0] = static_cast<std::uint16_t>(c + 1);
  // Counts b and c once each. The link back to a and c's link to itself add nothing, or the walk
  // would never end.
  EXPECT_EQ(g.Troop(0, a).CountNestedCargo(0), 2);
  EXPECT_EQ(g.Troop(0, c).CountNestedCargo(0), 0);
  EXPECT_TRUE(g.Troop(0, a).ContainsCargo(0, c));
  EXPECT_FALSE(g.Troop(0, c).ContainsCargo(0, a));
  g.Troop(0, a).MoveCargoWithCarrier(0);
  // The carrier's fall from 10 to 5 halves b to 5, and b's fall in turn halves c. Following the
  // links back would also cut a, or cut c a second time.
  g.Troop(0, a).ScaleCargoToLevel(0, 10, 5);
  EXPECT_EQ(g.Troop(0, a).CountUnits(), 10);  // the carrier itself is not cut
  EXPECT_EQ(g.Troop(0, b).CountUnits(), 5);
  EXPECT_EQ(g.Troop(0, c).CountUnits(), 5);  // cut once, on b's fall from 10 to 5
}

TEST(TroopCargo, ReferencesPastTheUsedSlotsCountAsEmpty) {
  TroopGame g;
  AddVehicleCarrier(g);
  int carrier = g.AddTroop(0, 1);
  KWTCTroop& ship = g.Troop(0, carrier);
  // The carrier is the only troop, at index 0, so 1 is the only word that names a used slot. 2
  // means index 1, and 251 means index 250, one past the last.
  ship.cargo[0] = 2;    // slot 1: not used yet
  ship.cargo[1] = 251;  // past the table
  EXPECT_EQ(ship.FindCargoOfType(0, 0), 0);
  // The heavy vehicle fits only slot 0, which holds a stale word, so this fails if such a word
  // counts as an occupant.
  EXPECT_TRUE(ship.HasCargoRoom(kHeavyVehicle, 5, 0));      // the stale words seat nobody
  ship.cargo[2] = static_cast<std::uint16_t>(carrier + 1);  // itself
  EXPECT_EQ(ship.CountNestedCargo(0), 0);
  EXPECT_FALSE(ship.ContainsCargo(0, carrier));
  // Names index 199 in a table with one troop; both questions must answer false without relying on
  // that slot.
  ship.carrier = 200;
  EXPECT_FALSE(ship.CarrierLostStrength(0));
  EXPECT_FALSE(ship.CarrierHasSupplyStock(0));
  EXPECT_EQ(g.game->FindTroopByReference(0, 0), nullptr);
  EXPECT_EQ(g.game->FindTroopByReference(0, 2), nullptr);
  EXPECT_EQ(g.game->FindTroopByReference(9, 1), nullptr);
  EXPECT_EQ(g.game->FindTroopByReference(0, carrier + 1), &ship);
}

TEST(TroopCargo, CarrierLossIsSeenOnce) {
  TroopGame g;
  AddOpenCarrier(g, 1);
  g.AddWeapon(2, 4, 10);
  int carrier = g.AddTroop(0, 2);
  int rider = g.AddTroop(0, 1);
  g.Troop(0, rider).BoardCarrier(0, carrier);
  EXPECT_TRUE(g.Troop(0, rider).IsAboard());
  EXPECT_EQ(g.Troop(0, rider).carrier, carrier + 1);
  // Boarding remembers the carrier's total strength, 4 machines of 10.
  EXPECT_EQ(g.Troop(0, rider).carrierStrengthSeen, 40);
  EXPECT_FALSE(g.Troop(0, rider).CarrierLostStrength(0));
  // One machine lost leaves 30, below the remembered 40.
  g.Troop(0, carrier).strengths[3] = 0;
  EXPECT_TRUE(g.Troop(0, rider).CarrierLostStrength(0));
  EXPECT_TRUE(g.Troop(0, rider).CarrierLostStrength(0));  // the remembered value is kept
  // 0 stands for no remembered value: the next call reports no loss and stores the present 30 to
  // compare with later.
  g.Troop(0, rider).carrierStrengthSeen = 0;
  EXPECT_FALSE(g.Troop(0, rider).CarrierLostStrength(0));
  EXPECT_EQ(g.Troop(0, rider).carrierStrengthSeen, 30);
}

TEST(TroopTable, NeverWritesPastTheTwoHundredFiftySlots) {
  TroopGame g;
  g.AddWeapon(1);
  // Troops are added in order, each answering its index, until all slots are taken; the next one
  // is refused with -1 and the count stays.
  for (int i = 0; i < kTroopSlotCount; ++i) ASSERT_EQ(g.AddTroop(3, 1), i);
  EXPECT_EQ(g.AddTroop(3, 1), -1);
  EXPECT_EQ(g.game->troopCounts[3], kTroopSlotCount);
  EXPECT_EQ(g.game->AddTroop(9, KWTCTroop{}), -1);
  EXPECT_EQ(g.game->AddTroop(-1, KWTCTroop{}), -1);

  // A damaged count is read within the table.
  g.game->troopCounts[4] = 9999;
  EXPECT_EQ(g.game->GetTroopCount(4), kTroopSlotCount);
  EXPECT_EQ(g.game->AddTroop(4, KWTCTroop{}), -1);
  EXPECT_NE(g.game->FindTroop(4, 249), nullptr);
  EXPECT_EQ(g.game->FindTroop(4, 250), nullptr);
  // A negative count is read as 0, and the next troop goes into slot 0, not before the table.
  g.game->troopCounts[5] = -3;
  EXPECT_EQ(g.game->GetTroopCount(5), 0);
  EXPECT_EQ(g.game->FindTroop(5, 0), nullptr);
  EXPECT_EQ(g.game->AddTroop(5, KWTCTroop{}), 0);

  g.game->ClearTroopTables();
  EXPECT_EQ(g.game->GetTroopCount(3), 0);
  // GetTroop reaches a slot whatever the count says, so this shows that the records are cleared
  // and not just the counts.
  EXPECT_FALSE(g.game->GetTroop(3, 100).IsSlotUsed());
}

TEST(TroopTable, ListLengthIsTheLargerOfLimitAndCountWithinTheTable) {
  struct Case {
    int country, limit, count, want;
  };
  // Country 1 shows the count winning, 60 over 40; country 2 shows the cut to 250; country 9 has
  // no table and answers 0.
  for (const Case& c : std::vector<Case>{{0, 250, 3, 250},
                                         {1, 40, 60, 60},
                                         {2, 1000, 10, 250},  // a limit from map data above the table
                                         {8, 0, 7, 200},      // the civilians' limit is 200
                                         {9, 100, 0, 0}}) {
    TroopGame g;
    // The two checks keep the test from writing past the arrays for the countries that have no
    // entry there.
    if (c.country < kCountryCount) g.game->countries[c.country].troopLimit = static_cast<std::uint16_t>(c.limit);
    if (c.country < kTroopTableCount) g.game->troopCounts[c.country] = c.count;
    EXPECT_EQ(g.game->GetTroopListLength(c.country), c.want) << "country " << c.country;
  }
}

TEST(TroopTable, TablesExistBeforeAnyMapAndIdsPackIndexAndCountry) {
  TroopGame g;
  for (int country = 0; country < kTroopTableCount; ++country) {
    EXPECT_FALSE(g.game->GetTroop(country, kTroopSlotCount - 1).IsSlotUsed());
    EXPECT_EQ(g.game->IndexOfTroop(country, &g.game->GetTroop(country, 17)), 17);
  }
  // The address lies in country 0's table, so country 1 must not claim it.
  EXPECT_EQ(g.game->IndexOfTroop(1, &g.game->GetTroop(0, 17)), -1);
  std::int32_t id = MakeTroopId(8, 249);
  // The index fills the upper 16 bits and the country the lower: 249 * 65536 + 8 = 16318472.
  EXPECT_EQ(id, 249 * 65536 + 8);
  EXPECT_EQ(TroopIdCountry(id), 8);
  EXPECT_EQ(TroopIdIndex(id), 249);

  // A troop that never arrives still holds its slot: being in use and being on the map are
  // separate questions.
  KWTCTroop troop{};
  troop.offMap = 3;
  troop.state = 232;
  EXPECT_EQ(troop.GetArrival(), kArrivalNever);
  EXPECT_TRUE(troop.IsSlotUsed());
  EXPECT_FALSE(troop.IsOnMap());
}
