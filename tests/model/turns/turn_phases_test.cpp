// Tests of the turn phases: income and its caps, the per-turn flags, countdowns, and the refill and repair arithmetic.
#include <gtest/gtest.h>

#include "model/game_data.h"
#include "model/rule_switches.h"
#include "model/support/test_weapons.h"
#include "model/troops/troop_record.h"
#include "model/turns/game_progress.h"
#include "tests/model/support/scenes.h"

using small_game::BuiltWeapon;

TEST(TurnPhases, IncomeStartsOnTurnTwoAndStopsAtTheCaps) {
  struct Case {
    int turn;
    int money, moneyCap, fuel, fuelCap;
    // In the third case 999500 + 600 is held at 999999. In the last one 2147483600 + 600 would
    // exceed a 32-bit signed integer, so the sum must be limited without overflowing.
    int wantMoney, wantFuel;
  };
  // Two intact cities pay 600 and 80; a destroyed one and another camp's pay nothing.
  for (const Case& c : std::vector<Case>{{1, 1000, 999999, 10, 999999, 1000, 10},
                                         {2, 1000, 999999, 10, 999999, 1600, 90},
                                         {5, 999500, 999999, 999990, 999999, 999999, 999999},
                                         {2, 2147483600, 2147483647, 0, 50, 2147483647, 50}}) {
    small_game::SmallGame g{{.setUp = phase_test::CityMap}};
    g.TakePart({.country = 0, .money = 100000, .moneyCap = 999999, .fuel = 100000, .fuelCap = 999999});
    g.TakePart({.country = 1, .money = 100000, .moneyCap = 999999, .fuel = 100000, .fuelCap = 999999});
    // Building owners are numbered from 1, with country 0 as owner 1, while troops and
    // CollectIncome use the number from 0.
    g.AddBuilding({.kind = phase_test::kCity, .owner = 1, .column = 0, .row = 0});
    g.AddBuilding({.kind = phase_test::kCity, .owner = 1, .column = 1, .row = 0});
    int ruined = g.AddBuilding({.kind = phase_test::kCity, .owner = 1, .column = 2, .row = 0});
    g.game->GetBuilding(ruined).destroyed = 1;
    g.AddBuilding({.kind = phase_test::kCity, .owner = 2, .column = 3, .row = 0});
    KWTCCountry& country = g.game->GetCountry(0);
    // The case values replace the amounts given to TakePart, so each run starts from its own
    // balance and cap.
    country.money = c.money;
    country.moneyCap = c.moneyCap;
    country.fuel = c.fuel;
    country.fuelCap = c.fuelCap;
    // An arbitrary marker: it must survive turn 1, when nothing is paid, and be reset to 0
    // together with the first payment.
    country.productionSpending = 777;
    g.game->progress->turn = static_cast<std::uint16_t>(c.turn);

    KWTCIncomeReport report = g.game->CollectIncome(0);
    EXPECT_EQ(report.paid, c.turn >= 2) << c.turn;
    // The unary plus hands the macro a promoted copy, so no reference is bound to the field itself
    // and a byte-sized field would print as a number.
    EXPECT_EQ(+country.money, c.wantMoney) << c.turn;
    EXPECT_EQ(+country.fuel, c.wantFuel) << c.turn;
    EXPECT_EQ(+country.productionSpending, c.turn >= 2 ? 0 : 777);
    if (report.paid) {
      // The report gives the income before the cap. In the third case it still says 600, although
      // the country gains only 499.
      EXPECT_EQ(report.money, 600);
      EXPECT_EQ(report.fuel, 80);
    }
  }
}

// A troop that did not fight recovers 10 points of fatigue, not below zero: 30 becomes 20 and 4
// becomes 0. One that fought keeps its 30 but loses its flags. A troop in production is passed
// over, so both its fatigue and its flags stay.
TEST(TurnPhases, TurnFlagsAndFatigue) {
  small_game::SmallGame g{{.setUp = phase_test::CityMap}};
  g.TakePart({.country = 0, .money = 100000, .moneyCap = 999999, .fuel = 100000, .fuelCap = 999999});
  g.AddWeapon(BuiltWeapon(1, 3));
  int fought = g.AddTroop({.country = 0, .weapon = 1, .column = 0, .row = 0, .flags = kTroopFought | 0x0100});
  int rested = g.AddTroop({.country = 0, .weapon = 1, .column = 1, .row = 0, .flags = 0x0100});
  int tired = g.AddTroop({.country = 0, .weapon = 1, .column = 2, .row = 0});
  int producing =
      g.AddTroop({.country = 0, .weapon = 1, .column = 3, .row = 0, .flags = kTroopInProduction | kTroopFought});
  g.TroopRecord(0, fought).fatigue = 30;
  g.TroopRecord(0, rested).fatigue = 30;
  g.TroopRecord(0, tired).fatigue = 4;
  g.TroopRecord(0, producing).fatigue = 30;

  g.game->ResetTroopTurnFlags(0);

  EXPECT_EQ(+g.TroopRecord(0, fought).fatigue, 30);
  EXPECT_EQ(+g.TroopRecord(0, fought).flags, 0);
  EXPECT_EQ(+g.TroopRecord(0, rested).fatigue, 20);
  EXPECT_EQ(+g.TroopRecord(0, rested).flags, 0);
  EXPECT_EQ(+g.TroopRecord(0, tired).fatigue, 0);
  EXPECT_EQ(+g.TroopRecord(0, producing).fatigue, 30);
  EXPECT_EQ(+g.TroopRecord(0, producing).flags, kTroopInProduction | kTroopFought);
}

// Countdown slots drop by one and stop at zero, so slot 1 reads 0 rather than wrapping round. For
// buildings, bridgeShape falls only where the country owns the building and its valueWord was set.
TEST(TurnPhases, PhaseThreeCountsDownSlotsAndOwnBuildings) {
  small_game::SmallGame g{{.setUp = phase_test::CityMap}};
  g.TakePart({.country = 0, .money = 100000, .moneyCap = 999999, .fuel = 100000, .fuelCap = 999999});
  g.AddWeapon(BuiltWeapon(1, 3));
  int troop = g.AddTroop({.country = 0, .weapon = 1, .column = 0, .row = 0});
  g.TroopRecord(0, troop).countdowns[0] = 2;
  g.TroopRecord(0, troop).countdowns[4] = 1;
  int own = g.AddBuilding({.kind = phase_test::kCity, .owner = 1, .column = 1, .row = 1});
  // Its valueWord is not set, unlike that of the first building, so its bridgeShape must stay at 3
  // although the owner is the same.
  int idle = g.AddBuilding({.kind = phase_test::kCity, .owner = 1, .column = 2, .row = 1});
  // Here valueWord is set but the owner is country 1, so the phase of country 0 must not touch it.
  int other = g.AddBuilding({.kind = phase_test::kCity, .owner = 2, .column = 3, .row = 1});
  for (int b : {own, idle, other}) g.game->GetBuilding(b).bridgeShape = 3;
  g.game->GetBuilding(own).valueWord = 5;
  g.game->GetBuilding(other).valueWord = 5;

  g.game->SupplyAndRepair(0);

  EXPECT_EQ(+g.TroopRecord(0, troop).countdowns[0], 1);
  EXPECT_EQ(+g.TroopRecord(0, troop).countdowns[4], 0);
  EXPECT_EQ(+g.TroopRecord(0, troop).countdowns[1], 0);
  EXPECT_EQ(+g.game->GetBuilding(own).bridgeShape, 2);
  EXPECT_EQ(+g.game->GetBuilding(idle).bridgeShape, 3);
  EXPECT_EQ(+g.game->GetBuilding(other).bridgeShape, 3);
}

TEST(TurnPhases, UnitsPerTurnFollowProductionTurns) {
  struct Case {
    // lo and hi are inclusive limits of a random result, not values that must be reached.
    int machines, turns, lo, hi;
  };
  // 3 machines in 6 turns: b = 1, r = 2, so 1 or 2; production turns 0 count as 1.
  for (const Case& c : std::vector<Case>{{3, 6, 1, 2}, {10, 2, 5, 8}, {10, 0, 10, 10}, {1, 1, 1, 1}, {0, 3, 0, 0}}) {
    small_game::SmallGame g{{.setUp = phase_test::CityMap}};
    g.TakePart({.country = 0, .money = 100000, .moneyCap = 999999, .fuel = 100000, .fuelCap = 999999});
    g.AddWeapon(BuiltWeapon(1, c.machines).ProductionTurns(c.turns));
    int troop = g.AddTroop({.country = 0, .weapon = 1, .column = 0, .row = 0});
    // The amount is drawn anew on each call, so thirty draws are checked against the limits. Zero
    // machines must give 0 every time, and zero production turns must not end in a division by
    // zero.
    for (int draw = 0; draw < 30; ++draw) {
      int units = g.game->GetUnitsPerTurn(0, troop);
      EXPECT_GE(units, c.lo) << c.machines << "/" << c.turns;
      EXPECT_LE(units, c.hi) << c.machines << "/" << c.turns;
    }
  }
}

TEST(TurnPhases, RefillIsCutToRoomAndMoney) {
  struct Case {
    // want is the smaller of the room and what the money buys. Six of ten machines are missing;
    // 250 pays for two of them, 99 for none.
    int live, money, want;
  };
  // 10 machines in 1 turn: up to all missing ones; each machine costs 100.
  for (const Case& c : std::vector<Case>{{4, 100000, 6}, {4, 250, 2}, {4, 99, 0}, {4, -500, 0}, {10, 100000, 0}}) {
    small_game::SmallGame g{{.setUp = phase_test::CityMap}};
    g.TakePart({.country = 0, .money = c.money, .moneyCap = 999999, .fuel = 100000, .fuelCap = 999999});
    g.AddWeapon(BuiltWeapon(1, 10));
    int troop = g.AddTroop({.country = 0, .weapon = 1, .column = 0, .row = 0, .live = c.live});
    // A result below zero also means no refill, for example with the debt of -500, so the
    // comparison lifts it to 0.
    EXPECT_EQ(std::max(g.game->GetRefillCount(0, troop), 0), c.want) << c.live << " " << c.money;
  }
}

// New machines go into empty slots at full strength, wherever the gaps are; damaged machines are
// not repaired on the way. The count asked for is cut to the gaps, and experience is diluted by
// the newcomers.
TEST(TurnPhases, RefillAddsFullMachinesAndPays) {
  small_game::SmallGame g{{.setUp = phase_test::CityMap}};
  g.TakePart({.country = 0, .money = 1000, .moneyCap = 999999, .fuel = 100000, .fuelCap = 999999});
  g.AddWeapon(BuiltWeapon(1, 5).Strength(8));
  int troop = g.AddTroop({.country = 0, .weapon = 1, .column = 0, .row = 0, .live = 2});
  // The two live machines start in slots 0 and 1. Emptying slot 0 and filling slot 2 leaves gaps
  // on both sides, so a refill that merely appended would fail.
  g.TroopRecord(0, troop).strengths[0] = 0;
  g.TroopRecord(0, troop).strengths[2] = 3;  // machines at slots 1 and 2
  g.TroopRecord(0, troop).experience = 300;
  g.TroopRecord(0, troop).levelExperience = 300;

  g.game->RefillUnits(0, troop, 9);  // only three slots are empty, and 1000 pays them

  const KWTCTroopRecord& t = g.TroopRecord(0, troop);
  EXPECT_EQ(+t.strengths[0], 8);
  EXPECT_EQ(+t.strengths[3], 8);
  EXPECT_EQ(+t.strengths[4], 8);
  // The weapon has five machines, so slot 5 lies outside the troop and must stay empty even though
  // nine were asked for.
  EXPECT_EQ(+t.strengths[5], 0);
  // Three machines at 100 each leave 700 of 1000. The six that did not fit are not charged.
  EXPECT_EQ(+g.game->GetCountry(0).money, 700);
  EXPECT_EQ(+g.game->GetCountry(0).unitsFielded, 3);
  EXPECT_EQ(+t.experience, 200);  // 300 × 2 / 5 = 120, held at the level's threshold
}

TEST(TurnPhases, RepairOutsideARefitBuildingIsHalvedRoundingUp) {
  // One machine of strength 7 made in one turn: 7 points a turn, 4 outside a refit building.
  small_game::SmallGame g{{.setUp = phase_test::CityMap}};
  g.TakePart({.country = 0, .money = 100000, .moneyCap = 999999, .fuel = 100000, .fuelCap = 999999});
  g.AddWeapon(BuiltWeapon(1, 1).Strength(7).Price(70));
  // Strength 1 of 7 leaves 6 points missing, the upper limit for each of the three amounts below.
  int outside = g.AddTroop({.country = 0, .weapon = 1, .column = 0, .row = 0, .live = 1, .strength = 1});
  g.AddBuilding({.kind = phase_test::kCity, .owner = 1, .column = 2, .row = 2});
  int inside =
      g.AddTroop({.country = 0, .weapon = 1, .column = 2, .row = 2, .live = 1, .strength = 1, .flags = kTroopStored});
  // Half of 7 is 3.5, rounded up to 4. That is below the 6 missing points, so the halved rate
  // decides.
  EXPECT_EQ(g.game->GetRepairAmount(0, outside, false), 4);
  EXPECT_EQ(g.game->GetRepairAmount(0, inside, false), 6);  // all that is missing
  EXPECT_EQ(g.game->GetRepairAmount(0, outside, true), 6);  // aboard, the carrier pays
}

TEST(TurnPhases, RepairIsCutToMoneyAndChargesThePoints) {
  small_game::SmallGame g{{.setUp = phase_test::CityMap}};
  g.TakePart({.country = 0, .money = 50, .moneyCap = 999999, .fuel = 100000, .fuelCap = 999999});
  g.AddWeapon(BuiltWeapon(1, 2));  // a troop costs 200, a point 200 / 10 = 20
  g.AddBuilding({.kind = phase_test::kCity, .owner = 1, .column = 0, .row = 0});
  int troop =
      g.AddTroop({.country = 0, .weapon = 1, .column = 0, .row = 0, .live = 2, .strength = 2, .flags = kTroopStored});
  // The division drops the fraction: 10 * 50 / 200 is 2.5, so 2 points. Money is the limit here,
  // since the two machines lack 16 points.
  int points = g.game->GetRepairAmount(0, troop, false);
  EXPECT_EQ(points, 10 * 50 / 200);
  g.game->RepairStrength(0, troop, points, false);
  // The points go to the first machine until they run out: it rises from 2 to 4 and the second
  // keeps its 2.
  EXPECT_EQ(+g.TroopRecord(0, troop).strengths[0], 4);
  EXPECT_EQ(+g.TroopRecord(0, troop).strengths[1], 2);
  // Two points at 20 each cost 40, so 10 is left and the balance does not go below zero.
  EXPECT_EQ(+g.game->GetCountry(0).money, 50 - 2 * 200 / 10);
}

// With strength and production turns both at zero, neither may be used as a divisor. Even explicit
// requests for two machines and five points must add nothing and charge nothing.
TEST(TurnPhases, WeaponWithoutStrengthNeitherRefillsNorRepairs) {
  small_game::SmallGame g{{.setUp = phase_test::CityMap}};
  g.TakePart({.country = 0, .money = 100000, .moneyCap = 999999, .fuel = 100000, .fuelCap = 999999});
  g.AddWeapon(BuiltWeapon(1, 3).Strength(0).ProductionTurns(0));
  g.AddBuilding({.kind = phase_test::kCity, .owner = 1, .column = 0, .row = 0});
  int troop =
      g.AddTroop({.country = 0, .weapon = 1, .column = 0, .row = 0, .live = 1, .strength = 0, .flags = kTroopStored});
  // Gives the troop one live machine, so it is not simply skipped as empty. Its strength is above
  // the weapon's full strength of 0, which is why the missing amount may come out negative.
  g.TroopRecord(0, troop).strengths[0] = 1;
  EXPECT_LE(g.game->GetRepairAmount(0, troop, false), 0);
  g.game->RefillUnits(0, troop, 2);
  g.game->RepairStrength(0, troop, 5, false);
  EXPECT_EQ(+g.TroopRecord(0, troop).strengths[1], 0);
  EXPECT_EQ(+g.game->GetCountry(0).money, 100000);
}

// Both troops are on the city's cell and lack two machines. Only the stored flag separates them,
// so position alone must not earn service.
TEST(TurnPhases, StoredTroopIsServedAndAStandingOneIsNot) {
  small_game::SmallGame g{{.setUp = phase_test::CityMap}};
  g.TakePart({.country = 0, .money = 100000, .moneyCap = 999999, .fuel = 100000, .fuelCap = 999999});
  g.AddWeapon(BuiltWeapon(1, 4));
  g.AddBuilding({.kind = phase_test::kCity, .owner = 1, .column = 1, .row = 1});
  int standing = g.AddTroop({.country = 0, .weapon = 1, .column = 1, .row = 1, .live = 2});
  int stored =
      g.AddTroop({.country = 0, .weapon = 1, .column = 1, .row = 1, .live = 2, .strength = 5, .flags = kTroopStored});

  g.game->SupplyAndRepair(0);

  EXPECT_EQ(g.TroopRecord(0, standing).CountUnits(), 2);
  EXPECT_EQ(g.TroopRecord(0, stored).CountUnits(), 4);
  EXPECT_LT(+g.game->GetCountry(0).money, 100000);
}

// For a country played by the user, the service only files a request for the two missing machines.
// Nothing is refilled and no money is taken while the request is unanswered, whereas the
// computer-played case is filled at once.
TEST(TurnPhases, UserTroopIsNotReplenishedWithoutAnAnswer) {
  small_game::SmallGame g{{.setUp = phase_test::CityMap}};
  g.TakePart({.country = 0, .money = 100000, .moneyCap = 999999, .fuel = 100000, .fuelCap = 999999});
  g.game->GetCountry(0).participation = kCountryUserPlayed;
  g.AddWeapon(BuiltWeapon(1, 4));
  g.AddBuilding({.kind = phase_test::kCity, .owner = 1, .column = 1, .row = 1});
  int stored =
      g.AddTroop({.country = 0, .weapon = 1, .column = 1, .row = 1, .live = 2, .strength = 5, .flags = kTroopStored});

  g.game->SupplyAndRepair(0);

  EXPECT_EQ(g.TroopRecord(0, stored).CountUnits(), 2);
  EXPECT_EQ(+g.game->fillTroopRequest.machines, 2);
  EXPECT_EQ(+g.game->GetCountry(0).money, 100000);
}

// Service follows the cargo from a troop to those it carries, so a loop in the cargo words could
// recurse without end. The first call must return after repairing both troops, and a second call
// must find nothing left to charge.
TEST(TurnPhases, CargoCycleEndsTheService) {
  small_game::SmallGame g{{.setUp = phase_test::CityMap}};
  g.TakePart({.country = 0, .money = 100000, .moneyCap = 999999, .fuel = 100000, .fuelCap = 999999});
  g.AddWeapon(BuiltWeapon(1, 4));
  g.AddBuilding({.kind = phase_test::kCity, .owner = 1, .column = 1, .row = 1});
  int a = g.AddTroop({.country = 0,
                      .weapon = 1,
                      .column = 1,
                      .row = 1,
                      .live = 4,
                      .strength = 5,
                      .flags = kTroopStored | kTroopAboard});
  int b =
      g.AddTroop({.country = 0, .weapon = 1, .column = 1, .row = 1, .live = 4, .strength = 5, .flags = kTroopAboard});
  // Damaged cargo words: each carries the other.
  g.TroopRecord(0, a).cargo[0] = static_cast<std::uint16_t>(b + 1);
  // cargo and carrier hold the troop index plus one, so index 0 can be told from an empty word.
  // Both directions are set to make the loop consistent.
  g.TroopRecord(0, a).carrier = static_cast<std::uint16_t>(b + 1);
  g.TroopRecord(0, b).cargo[0] = static_cast<std::uint16_t>(a + 1);
  g.TroopRecord(0, b).carrier = static_cast<std::uint16_t>(a + 1);
  g.game->SupplyTroop(0, a);
  // The call returns with both troops of the cycle repaired: the stored one and the one it carries.
  for (int troop : {a, b}) {
    for (int machine = 0; machine < 4; ++machine) EXPECT_EQ(g.TroopRecord(0, troop).strengths[machine], 10) << troop;
  }
  const std::int32_t money = g.game->GetCountry(0).money;
  EXPECT_LT(money, 100000);
  // Starting from the other troop enters the same loop again. All machines are at 10 by now, so
  // the money must not change.
  g.game->SupplyTroop(0, b);
  EXPECT_EQ(+g.game->GetCountry(0).money, money);
}
