// Tests of cargo and carriers (room aboard, load trees, damaged cargo words) and of the troop tables' limits.
#include <gtest/gtest.h>

#include <vector>

#include "model/map/building.h"
#include "model/map/map_cell.h"
#include "model/rule_switches.h"
#include "model/support/small_game.h"
#include "model/support/test_weapons.h"
#include "model/troops/troop.h"

using small_game::SmallGame;
using small_game::StockWeapon;

namespace {

// Classes are single bits tested against a slot's mask: 0x08 is in both 0x3c and 0x0c, while 0x20
// is in 0x3c only. The light vehicle thus has a choice of slots and the heavy one has none.
constexpr std::uint16_t kLightVehicle = 0x0008;
constexpr std::uint16_t kHeavyVehicle = 0x0020;

// A carrier weapon 1 with two slots {0x3c × 6, 0x0c × 3}, a light vehicle 2 and a heavy vehicle 3.
void AddVehicleCarrier(SmallGame& g) {
  KWTCWeapon& carrier = g.AddWeapon(StockWeapon(1, 1));
  carrier.cargoMasks[0] = 0x3c;
  carrier.cargoCapacities[0] = 6;
  carrier.cargoMasks[1] = 0x0c;
  carrier.cargoCapacities[1] = 3;
  // The light weapon has 2 machines and fits either capacity; the heavy one has 5 and fits only
  // the slot for 6.
  g.AddWeapon(StockWeapon(2, 2)).carryClass = kLightVehicle;
  g.AddWeapon(StockWeapon(3, 5)).carryClass = kHeavyVehicle;
}

// A carrier weapon that takes any class in all twelve slots with room for ten machines.
void AddOpenCarrier(SmallGame& g, int id) {
  KWTCWeapon& weapon = g.AddWeapon(StockWeapon(id, 1));
  // The class bit lies within the mask 0xffff, so such a carrier can be carried by another of its
  // kind. The nesting tests build their chains on this.
  weapon.carryClass = 0x0001;
  for (int slot = 0; slot < kCargoSlotCount; ++slot) {
    weapon.cargoMasks[slot] = 0xffff;
    weapon.cargoCapacities[slot] = 10;
  }
}

}  // namespace

TEST(TroopCargo, CargoAboardTakesTheTightestSlot) {
  SmallGame g;
  AddVehicleCarrier(g);
  int carrier = g.AddTroop({.country = 0, .weapon = 1, .stand = false});
  int light = g.AddTroop({.country = 0, .weapon = 2, .stand = false});
  int heavy = g.AddTroop({.country = 0, .weapon = 3, .stand = false});
  int secondHeavy = g.AddTroop({.country = 0, .weapon = 3, .stand = false});
  KWTCTroop& ship = g.Troop(0, carrier);
  // The light vehicle must go into the narrower slot. Taking the first one that fits would block
  // the only slot open to the heavy vehicle.
  EXPECT_TRUE(ship.LoadCargo(0, light));
  EXPECT_TRUE(ship.HasFlag(kTroopCarrying));
  // The light vehicle sits in the 0x0c slot, so the heavy one still fits in the 0x3c slot.
  EXPECT_TRUE(ship.HasCargoRoom(kHeavyVehicle, 5, 0));
  EXPECT_TRUE(ship.CanCarryWeapon(0, 3));  // by the carrier's own single machine
  EXPECT_TRUE(ship.LoadCargo(0, heavy));
  EXPECT_FALSE(ship.LoadCargo(0, secondHeavy));
  EXPECT_TRUE(ship.HasCargoSpaceFor(0, secondHeavy));  // ignores the cargo aboard
  // The heavy troop fills 5 of the slot's 6 machines, yet not even one more is accepted: a slot
  // seats a single troop and leftover capacity is lost.
  EXPECT_FALSE(ship.HasCargoRoom(kHeavyVehicle, 1, 0));
  // The answer is the troop index plus one, as in the cargo words, so that 0 can mean nothing was
  // found.
  EXPECT_EQ(ship.FindCargoOfType(0, 0), light + 1);

  ship.UnloadCargo(light);
  // The carrying flag stays while any cargo is left and goes only with the last troop unloaded.
  EXPECT_TRUE(ship.HasFlag(kTroopCarrying));
  ship.UnloadCargo(heavy);
  EXPECT_FALSE(ship.HasFlag(kTroopCarrying));
  EXPECT_EQ(ship.FindCargoOfType(0, 0), 0);
}

// The limit counts the troops already below the carrier, the new troop and what it carries, but
// not the carrier. So 33 + 1 + 1 = 35 passes, while 34 + 1 + 1 and 0 + 1 + 35 both make 36 and
// fail.
TEST(TroopCargo, ALoadTreeHoldsThirtyFiveTroops) {
  struct Case {
    int carried, nestedInTroop;
    bool wantOk;
  };
  for (const Case& c : std::vector<Case>{{33, 1, true}, {34, 0, true}, {34, 1, false}, {0, 35, false}}) {
    SmallGame g;
    AddOpenCarrier(g, 1);
    int carrier = g.AddTroop({.country = 0, .weapon = 1, .stand = false});
    // A chain of carried troops below the carrier, each carrying the next.
    int parent = carrier;
    for (int i = 0; i < c.carried; ++i) {
      int next = g.AddTroop({.country = 0, .weapon = 1, .stand = false});
      // The word is written directly and not through LoadCargo, so the chain can be built to any
      // length without the checks under test stepping in.
      g.Troop(0, parent).cargo[0] = static_cast<std::uint16_t>(next + 1);
      parent = next;
    }
    int troop = g.AddTroop({.country = 0, .weapon = 1, .stand = false});
    parent = troop;
    // The troop to be loaded gets a chain of its own, since its cargo comes aboard with it and
    // counts against the limit.
    for (int i = 0; i < c.nestedInTroop; ++i) {
      int next = g.AddTroop({.country = 0, .weapon = 1, .stand = false});
      g.Troop(0, parent).cargo[0] = static_cast<std::uint16_t>(next + 1);
      parent = next;
    }
    EXPECT_EQ(g.Troop(0, carrier).CountNestedCargo(0), c.carried);
    EXPECT_EQ(g.Troop(0, carrier).IsNestingOk(0, troop), c.wantOk) << c.carried << " + 1 + " << c.nestedInTroop;
  }
}

TEST(TroopCargo, TreeWalksReachEveryDepthAndMoveTheCargo) {
  SmallGame g;
  AddOpenCarrier(g, 1);
  int carrier = g.AddTroop({.country = 0, .weapon = 1, .stand = false});
  int a = g.AddTroop({.country = 0, .weapon = 1, .stand = false});
  int b = g.AddTroop({.country = 0, .weapon = 1, .stand = false});
  int c = g.AddTroop({.country = 0, .weapon = 1, .stand = false});
  // The links sit in slots 2, 5 and 0, so a walk that looks only at the first slot, or stops at
  // the first empty one, misses the deeper troops.
  g.Troop(0, carrier).cargo[2] = static_cast<std::uint16_t>(a + 1);
  g.Troop(0, a).cargo[5] = static_cast<std::uint16_t>(b + 1);
  g.Troop(0, b).cargo[0] = static_cast<std::uint16_t>(c + 1);
  g.Troop(0, carrier).column = 7;
  g.Troop(0, carrier).row = 9;
  EXPECT_TRUE(g.Troop(0, carrier).ContainsCargo(0, c));
  // Containment looks downwards only: a troop does not contain its own carrier.
  EXPECT_FALSE(g.Troop(0, a).ContainsCargo(0, carrier));
  EXPECT_TRUE(g.Troop(0, carrier).IsNestingOk(0, c));  // already inside
  // Only the outer carrier was given the cell (7, 9); this call must bring it to all three levels
  // below.
  g.Troop(0, carrier).MoveCargoWithCarrier(0);
  for (int index : {a, b, c}) {
    EXPECT_EQ(g.Troop(0, index).column, 7);
    EXPECT_EQ(g.Troop(0, index).row, 9);
  }
}

// Each walk must visit a troop once at most, or the links back to a and from c to itself would
// keep it running forever. Reaching the end of this test is part of the result.
TEST(TroopCargo, ACycleInADamagedTableEndsEveryWalk) {
  SmallGame g;
  KWTCRuleSwitchOverride rules;
  rules.Set(kRuleCargoKeepsStrength, 0);
  AddOpenCarrier(g, 1);
  g.AddWeapon(StockWeapon(2, 10));
  int a = g.AddTroop({.country = 0, .weapon = 2, .stand = false});
  int b = g.AddTroop({.country = 0, .weapon = 2, .stand = false});
  int c = g.AddTroop({.country = 0, .weapon = 2, .stand = false});
  // a carries b, b carries c and a, c carries itself.
  g.Troop(0, a).cargo[0] = static_cast<std::uint16_t>(b + 1);
  g.Troop(0, b).cargo[0] = static_cast<std::uint16_t>(c + 1);
  g.Troop(0, b).cargo[1] = static_cast<std::uint16_t>(a + 1);
  g.Troop(0, c).cargo[0] = static_cast<std::uint16_t>(c + 1);
  // Starting at a, the walk counts b and c. The link from b back to a adds nothing, because the
  // starting troop is not its own cargo.
  EXPECT_EQ(g.Troop(0, a).CountNestedCargo(0), 2);
  EXPECT_EQ(g.Troop(0, c).CountNestedCargo(0), 0);
  EXPECT_TRUE(g.Troop(0, a).ContainsCargo(0, c));
  EXPECT_FALSE(g.Troop(0, c).ContainsCargo(0, a));
  g.Troop(0, a).MoveCargoWithCarrier(0);
  // The levels 10 and 5 tell the walk that the carrier fell to half, so the cargo is cut from 10
  // units to 5. Following c's link to itself would cut c a second time.
  g.Troop(0, a).ScaleCargoToLevel(0, 10, 5);
  EXPECT_EQ(g.Troop(0, a).CountUnits(), 10);  // the carrier itself is not cut
  EXPECT_EQ(g.Troop(0, b).CountUnits(), 5);
  EXPECT_EQ(g.Troop(0, c).CountUnits(), 5);  // cut once, on b's fall from 10 to 5
}

// The carrier is the only troop in the table, at index 0. Word 2 therefore names the unused slot
// 1, and word 251 names index 250, one past the last slot.
TEST(TroopCargo, ReferencesPastTheUsedSlotsCountAsEmpty) {
  SmallGame g;
  AddVehicleCarrier(g);
  int carrier = g.AddTroop({.country = 0, .weapon = 1, .stand = false});
  KWTCTroop& ship = g.Troop(0, carrier);
  ship.cargo[0] = 2;    // slot 1: not used yet
  ship.cargo[1] = 251;  // past the table
  EXPECT_EQ(ship.FindCargoOfType(0, 0), 0);
  EXPECT_TRUE(ship.HasCargoRoom(kHeavyVehicle, 5, 0));      // the stale words seat nobody
  ship.cargo[2] = static_cast<std::uint16_t>(carrier + 1);  // itself
  EXPECT_EQ(ship.CountNestedCargo(0), 0);
  EXPECT_FALSE(ship.ContainsCargo(0, carrier));
  // A stale carrier link is treated like a stale cargo word: reference 200 means index 199, which
  // is unused, so both questions about the carrier answer no.
  ship.carrier = 200;
  EXPECT_FALSE(ship.CarrierLostStrength(0));
  EXPECT_FALSE(ship.CarrierHasSupplyStock(0));
  // References are one-based: 0 names nobody, 2 names an unused slot, and country 9 has no table.
  // Only the carrier's own reference finds a record.
  EXPECT_EQ(g.State().FindTroopByReference(0, 0), nullptr);
  EXPECT_EQ(g.State().FindTroopByReference(0, 2), nullptr);
  EXPECT_EQ(g.State().FindTroopByReference(9, 1), nullptr);
  EXPECT_EQ(g.State().FindTroopByReference(0, carrier + 1), &ship);
}

TEST(TroopCargo, CarrierLossIsSeenOnce) {
  SmallGame g;
  AddOpenCarrier(g, 1);
  g.AddWeapon(StockWeapon(2, 4));
  int carrier = g.AddTroop({.country = 0, .weapon = 2, .stand = false});
  int rider = g.AddTroop({.country = 0, .weapon = 1, .stand = false});
  // BoardCarrier sets the rider's side of the link: the aboard flag, the carrier's index plus one,
  // and the carrier's strength at that moment, here 4 machines × 10 = 40. LoadCargo is not needed,
  // as the loss check works from the rider's link.
  g.Troop(0, rider).BoardCarrier(0, carrier);
  EXPECT_TRUE(g.Troop(0, rider).IsAboard());
  EXPECT_EQ(+g.Troop(0, rider).carrier, carrier + 1);
  EXPECT_EQ(+g.Troop(0, rider).carrierStrengthSeen, 40);
  EXPECT_FALSE(g.Troop(0, rider).CarrierLostStrength(0));
  // Losing one machine leaves the carrier at 30, below the remembered 40.
  g.Troop(0, carrier).strengths[3] = 0;
  EXPECT_TRUE(g.Troop(0, rider).CarrierLostStrength(0));
  EXPECT_TRUE(g.Troop(0, rider).CarrierLostStrength(0));  // the remembered value is kept
  // A remembered strength of 0 means nothing has been noted yet. The next question then stores the
  // present 30 as the new starting point and reports no loss.
  g.Troop(0, rider).carrierStrengthSeen = 0;
  EXPECT_FALSE(g.Troop(0, rider).CarrierLostStrength(0));
  EXPECT_EQ(+g.Troop(0, rider).carrierStrengthSeen, 30);
}

TEST(TroopTable, NeverWritesPastTheTwoHundredFiftySlots) {
  SmallGame g;
  g.AddWeapon(StockWeapon(1, 5));
  // Troops fill the table in order, so each call must answer the next index; ASSERT ends the test
  // at the first one that does not.
  for (int i = 0; i < kTroopSlotCount; ++i) ASSERT_EQ(g.AddTroop({.country = 3, .weapon = 1, .stand = false}), i);
  EXPECT_EQ(g.AddTroop({.country = 3, .weapon = 1, .stand = false}), -1);
  EXPECT_EQ(g.State().troopCounts[3], kTroopSlotCount);
  EXPECT_EQ(g.State().AddTroop(9, KWTCTroop{}), -1);
  EXPECT_EQ(g.State().AddTroop(-1, KWTCTroop{}), -1);

  // A damaged count is read within the table.
  g.State().troopCounts[4] = 9999;
  EXPECT_EQ(g.State().GetTroopCount(4), kTroopSlotCount);
  EXPECT_EQ(g.State().AddTroop(4, KWTCTroop{}), -1);
  EXPECT_NE(g.State().FindTroop(4, 249), nullptr);
  EXPECT_EQ(g.State().FindTroop(4, 250), nullptr);
  // A negative count reads as an empty table, so the next troop goes into slot 0.
  g.State().troopCounts[5] = -3;
  EXPECT_EQ(g.State().GetTroopCount(5), 0);
  EXPECT_EQ(g.State().FindTroop(5, 0), nullptr);
  EXPECT_EQ(g.State().AddTroop(5, KWTCTroop{}), 0);

  g.State().ClearTroopTables();
  EXPECT_EQ(g.State().GetTroopCount(3), 0);
  // Clearing must empty the slots as well as the counts; slot 100 held a troop from the loop
  // above.
  EXPECT_FALSE(g.State().GetTroop(3, 100).IsSlotUsed());
}

// The length is the larger of limit and count, cut to 250: 40 and 60 give 60, while 1000 and 10
// give 250. A country without a table gets 0.
TEST(TroopTable, ListLengthIsTheLargerOfLimitAndCountWithinTheTable) {
  struct Case {
    int country, limit, count, want;
  };
  for (const Case& c : std::vector<Case>{{0, 250, 3, 250},
                                         {1, 40, 60, 60},
                                         {2, 1000, 10, 250},  // a limit from map data above the table
                                         {8, 0, 7, 200},      // the civilians' limit is 200
                                         {9, 100, 0, 0}}) {
    SmallGame g;
    // The two guards keep the test from writing outside the arrays for country 9, which has
    // neither a country record nor a troop count.
    if (c.country < kCountryCount) g.State().countries[c.country].troopLimit = static_cast<std::uint16_t>(c.limit);
    if (c.country < kTroopTableCount) g.State().troopCounts[c.country] = c.count;
    EXPECT_EQ(g.State().GetTroopListLength(c.country), c.want) << "country " << c.country;
  }
}

TEST(TroopTable, TablesExistBeforeAnyMapAndIdsPackIndexAndCountry) {
  SmallGame g;
  for (int country = 0; country < kTroopTableCount; ++country) {
    EXPECT_FALSE(g.State().GetTroop(country, kTroopSlotCount - 1).IsSlotUsed());
    EXPECT_EQ(g.State().IndexOfTroop(country, &g.State().GetTroop(country, 17)), 17);
  }
  // The record belongs to country 0's table, so asking for its index in country 1's must answer -1
  // and not a position worked out across tables.
  EXPECT_EQ(g.State().IndexOfTroop(1, &g.State().GetTroop(0, 17)), -1);
  std::int32_t id = MakeTroopId(8, 249);
  // The index goes in the upper 16 bits and the country in the lower 16, so both can be read back
  // without loss.
  EXPECT_EQ(id, 249 * 65536 + 8);
  EXPECT_EQ(TroopIdCountry(id), 8);
  EXPECT_EQ(TroopIdIndex(id), 249);

  KWTCTroop troop{};
  // The offMap and state fields are read together as the arrival. Such a troop still owns its slot
  // although it is not on the map, so the two questions below differ.
  troop.offMap = 3;
  troop.state = 232;
  EXPECT_EQ(troop.GetArrival(), kArrivalNever);
  EXPECT_TRUE(troop.IsSlotUsed());
  EXPECT_FALSE(troop.IsOnMap());
}

namespace {

// A 4 × 4 map of plains with an airfield at (1, 1), a harbour at (2, 2) and sea at (3, 3).
void AddMap(SmallGame& g) {
  g.State().terrains.assign(kTerrainCount, KWTCTerrain{});
  g.State().terrains[kTerrainAirBase].flags = kTerrainFlagAirBase;
  g.State().terrains[kTerrainPort].category = kCategoryPort;
  g.State().terrains[kTerrainSea].category = 6;
  g.State().mapHeader.width = 4;
  g.State().mapHeader.height = 4;
  // All 16 cells become plain first, then three are overwritten. A cell's index is column + row ×
  // 4, so the airfield is cell 5, the harbour 10 and the sea 15.
  for (int i = 0; i < 16; ++i) g.State().cells[i].terrain = kTerrainPlain;
  g.State().cells[1 + 1 * 4].terrain = kTerrainAirBase;
  g.State().cells[2 + 2 * 4].terrain = kTerrainPort;
  g.State().cells[3 + 3 * 4].terrain = kTerrainSea;
}

void AddBuilding(SmallGame& g, int column, int row, int owner) {
  KWTCBuilding building{};
  // The kind is copied from the cell's terrain, so AddMap has to run before a building is added.
  building.kind = static_cast<std::uint8_t>(g.State().cells[column + row * 4].terrain);
  building.owner = static_cast<std::uint8_t>(owner);
  building.column = column;
  building.row = row;
  g.State().buildings.push_back(building);
  // The cell stores the building's position plus one. Reading the size after push_back gives just
  // that, 1 for the first building.
  g.State().occupancy[column + row * 4].building = static_cast<std::uint16_t>(g.State().buildings.size());
}

// Only the troop's own coordinates change; no occupant is entered on the map, so several troops
// can be placed without getting in each other's way.
void Place(KWTCTroop& troop, int column, int row) {
  troop.column = static_cast<std::uint8_t>(column);
  troop.row = static_cast<std::uint8_t>(row);
}

// Weapons: 1 an aircraft, 2 a ship carrying anything, 3 a truck (class 0x0008), 4 a ground carrier.
void AddFleet(SmallGame& g) {
  KWTCWeapon& plane = g.AddWeapon(StockWeapon(1, 1));
  plane.layer = 1;
  plane.carryClass = 0x0100;
  AddOpenCarrier(g, 2);
  g.Weapon(2).layer = 4;
  // AddOpenCarrier has just set class 0x0001, so the ship's own class must be written after it;
  // the same holds for weapon 4.
  g.Weapon(2).carryClass = 0x0400;
  g.AddWeapon(StockWeapon(3, 2)).carryClass = kLightVehicle;
  AddOpenCarrier(g, 4);
  g.Weapon(4).carryClass = 0x0040;
}

}  // namespace

TEST(TroopBoarding, AircraftAreBasedOnAirfieldsAndInsideBuildingsOnlyWhenStored) {
  SmallGame g;
  KWTCRuleSwitchOverride rules;
  rules.Set(kRuleBasing, 1);
  rules.Set(kRuleAircraftBaseAnywhere, 0);
  AddMap(g);
  AddFleet(g);
  KWTCTroop& plane = g.Troop(0, g.AddTroop({.country = 0, .weapon = 1, .stand = false}));
  EXPECT_FALSE(plane.CanBaseHere(0, 0, 0));
  EXPECT_TRUE(plane.CanBaseHere(1, 1, 0));
  EXPECT_FALSE(plane.CanBaseHere(9, 9, 0));  // off the map
  // Owner 1 is country 0. With a building on the airfield, the plane may be based there only when
  // it is stored inside, not merely standing on the cell.
  AddBuilding(g, 1, 1, 1);
  EXPECT_FALSE(plane.CanBaseHere(1, 1, 0));
  plane.flags |= kTroopStored;
  EXPECT_TRUE(plane.CanBaseHere(1, 1, 0));
  EXPECT_FALSE(plane.CanBaseHere(1, 1, 1));  // the building is not country 1's ally
  // With the two rules swapped the building's owner no longer matters, so country 1 is now
  // accepted at the airfield.
  rules.Set(kRuleBasing, 0);
  rules.Set(kRuleAircraftBaseAnywhere, 1);
  EXPECT_FALSE(plane.CanBaseHere(0, 0, 1));  // the terrain still decides
  EXPECT_TRUE(plane.CanBaseHere(1, 1, 1));
}

TEST(TroopBoarding, ShipsLoadInHarbourOrBetweenTheirOwnCarriers) {
  SmallGame g;
  KWTCRuleSwitchOverride rules;
  // The strength rule is switched off so that only the position of the ship decides the answers
  // here.
  rules.Set(kRuleCargoKeepsStrength, 0);
  AddMap(g);
  AddFleet(g);
  int ship = g.AddTroop({.country = 0, .weapon = 2, .stand = false});
  int truck = g.AddTroop({.country = 0, .weapon = 3, .stand = false});
  int lorry = g.AddTroop({.country = 0, .weapon = 4, .stand = false});
  Place(g.Troop(0, ship), 2, 2);
  EXPECT_TRUE(g.Troop(0, ship).CanLoad(0, truck, 0, ship));
  Place(g.Troop(0, ship), 3, 3);
  EXPECT_FALSE(g.Troop(0, ship).CanLoad(0, truck, 0, ship));

  // At sea, the truck aboard the ship may move into the lorry aboard the same ship.
  ASSERT_TRUE(g.Troop(0, ship).LoadCargo(0, truck));
  ASSERT_TRUE(g.Troop(0, ship).LoadCargo(0, lorry));
  g.Troop(0, truck).BoardCarrier(0, ship);
  g.Troop(0, lorry).BoardCarrier(0, ship);
  EXPECT_TRUE(g.Troop(0, lorry).IsLoadPositionOk(0, lorry, 0, truck));
  EXPECT_TRUE(g.Troop(0, lorry).CanLoad(0, truck, 0, lorry));
  EXPECT_FALSE(g.Troop(0, lorry).CanLoad(0, truck, 8, lorry));  // no civilian carriers

  std::vector<std::int32_t> carriers;
  g.Troop(0, ship).CollectCarriersFor(carriers, 0, truck, 0, ship);
  // The outer carrier comes first and the carriers inside it after, so the order of the list is
  // part of what is checked.
  EXPECT_EQ(carriers, (std::vector<std::int32_t>{MakeTroopId(0, ship), MakeTroopId(0, lorry)}));
  EXPECT_TRUE(g.Troop(0, ship).CanLoadNested(0, truck, 0, ship));
}

TEST(TroopBoarding, StrongerTroopsStayOutUnderTheLoadingRule) {
  SmallGame g;
  KWTCRuleSwitchOverride rules;
  AddMap(g);
  AddFleet(g);
  // Weapon 4 is created with a single machine. With ten, one loss lowers the level by exactly one.
  g.Weapon(4).machines = 10;
  int lorry = g.AddTroop({.country = 0, .weapon = 4, .live = 10, .stand = false});
  g.Troop(0, lorry).strengths[0] = 0;                                   // 9 of 10 machines: level 9
  int truck = g.AddTroop({.country = 0, .weapon = 3, .stand = false});  // level 10
  // Levels are compared, not numbers of machines: the truck has only 2 but is at full level 10,
  // and the lorry with 9 of 10 is at level 9, so the truck stays out.
  rules.Set(kRuleCargoKeepsStrength, 1);
  EXPECT_FALSE(g.Troop(0, lorry).CanLoad(0, truck, 0, lorry));
  EXPECT_FALSE(g.Troop(0, lorry).CanTakeAboard(0, truck, 0, lorry));
  rules.Set(kRuleCargoKeepsStrength, 0);
  // Nothing but the rule has changed, which shows that strength was the reason for the refusal.
  EXPECT_TRUE(g.Troop(0, lorry).CanLoad(0, truck, 0, lorry));
}

TEST(TroopBoarding, CarrierLinksInACycleEndTheSearchForTheOutermostCarrier) {
  SmallGame g;
  AddMap(g);
  AddFleet(g);
  int a = g.AddTroop({.country = 0, .weapon = 4, .stand = false});
  int b = g.AddTroop({.country = 0, .weapon = 4, .stand = false});
  int truck = g.AddTroop({.country = 0, .weapon = 3, .stand = false});
  g.Troop(0, a).BoardCarrier(0, b);
  g.Troop(0, b).BoardCarrier(0, a);
  // The cycle is built in both directions: the carrier links trap a walk upwards to the outermost
  // carrier, and the cargo words trap a walk downwards through the load.
  g.Troop(0, a).cargo[0] = static_cast<std::uint16_t>(b + 1);
  g.Troop(0, b).cargo[0] = static_cast<std::uint16_t>(a + 1);
  // Ground carriers may be based on any plain, so the answer is yes; what matters is that it comes.
  EXPECT_TRUE(g.Troop(0, a).IsLoadPositionOk(0, a, 0, truck));
  EXPECT_TRUE(g.Troop(0, a).CanLoadNested(0, truck, 0, a));
  std::vector<std::int32_t> carriers;
  g.Troop(0, a).CollectCarriersFor(carriers, 0, truck, 0, a);
  // Both a and b can take the truck, and each must be listed once although the links lead round to
  // them again.
  EXPECT_EQ(carriers.size(), 2u);
}
