// Tests of the turn statistics and of the losses counted when a troop's strengths change.
#include "model/turns/turn_stats.h"

#include <gtest/gtest.h>

#include "model/game_data.h"
#include "model/support/test_weapons.h"
#include "model/troops/troop.h"
#include "tests/model/support/scenes.h"

using small_game::BuiltWeapon;

TEST(TurnStats, RecordHoldsTheActiveCampsOnly) {
  small_game::SmallGame g{{.setUp = phase_test::CityMap}};
  g.TakePart({.country = 0, .money = 100000, .moneyCap = 999999, .fuel = 100000, .fuelCap = 999999});
  g.TakePart({.country = 1, .money = 100000, .moneyCap = 999999, .fuel = 100000, .fuelCap = 999999});
  g.TakePart({.country = 2, .money = 100000, .moneyCap = 999999, .fuel = 100000, .fuelCap = 999999});
  // Out of play, so country 2 gets no figures in the record although it still owns an intact city.
  g.game->GetCountry(2).inPlayState = 2;
  g.AddWeapon(BuiltWeapon(1, 4).Price(250));
  g.AddBuilding({.kind = phase_test::kCity, .owner = 1, .column = 0, .row = 0});
  int ruined = g.AddBuilding({.kind = phase_test::kCity, .owner = 1, .column = 1, .row = 0});
  g.game->GetBuilding(ruined).destroyed = 1;
  g.AddBuilding({.kind = phase_test::kCity, .owner = 3, .column = 2, .row = 0});
  g.AddTroop({.country = 0, .weapon = 1, .column = 3, .row = 3});
  g.AddTroop({.country = 0, .weapon = 1, .column = 4, .row = 3, .flags = kTroopInProduction});
  g.AddTroop({.country = 1, .weapon = 1, .column = 3, .row = 4});

  g.game->RecordTurnStatistics();

  const KWTCTurnStats* stats = g.game->GetTurnStats(0);
  ASSERT_NE(stats, nullptr);
  EXPECT_EQ(g.game->GetTurnStats(1), nullptr);
  // The destroyed city counts as a building but earns nothing: two buildings, yet the income of
  // one, 300 and 40.
  EXPECT_EQ(stats->Get(0, kStatsBuildings), 2);
  EXPECT_EQ(stats->Get(0, kStatsMoneyIncome), 300);
  EXPECT_EQ(stats->Get(0, kStatsFuelIncome), 40);
  // The troop in production is included, both here and in the value: 2 troops of 4 machines at 250
  // make 2000.
  EXPECT_EQ(stats->Get(0, kStatsTroops), 2);
  EXPECT_EQ(stats->Get(0, kStatsTroopValue), 2 * 4 * 250);
  EXPECT_EQ(stats->Get(1, kStatsTroops), 1);
  EXPECT_EQ(stats->Get(2, kStatsBuildings), 0);
}

// Without a record, updates are dropped and the changed mark stays 0. With two records, they go to
// the last one alone. Incomes are running changes and may fall below zero, as the -600 shows,
// while the building counts end at 0.
TEST(TurnStats, UpdatesNeedARecordAndMoveIncomes) {
  small_game::SmallGame g{{.setUp = phase_test::CityMap}};
  g.TakePart({.country = 0, .money = 100000, .moneyCap = 999999, .fuel = 100000, .fuelCap = 999999});
  g.TakePart({.country = 1, .money = 100000, .moneyCap = 999999, .fuel = 100000, .fuelCap = 999999});
  g.AddWeapon(BuiltWeapon(7, 5).Price(40));
  g.game->StatsAddUnitsDestroyed(0, 3);  // no record yet: nothing
  EXPECT_EQ(+g.game->statisticsChanged, 0);
  g.game->turnStats.resize(2);

  g.game->StatsBuildingChanged(2, phase_test::kCity, 1, true, -1);
  g.game->StatsBuildingChanged(1, phase_test::kLargeCity, 2, false, phase_test::kCapital);
  g.game->StatsBuildingLost(1, phase_test::kCity);
  g.game->StatsAddUnitsDestroyed(1, 3);
  g.game->StatsAddLosses(0, 7, 2, 4);

  const KWTCTurnStats& latest = g.game->turnStats.back();
  EXPECT_EQ(latest.Get(0, kStatsBuildings), 0);
  EXPECT_EQ(latest.Get(1, kStatsBuildings), 0);
  EXPECT_EQ(latest.Get(0, kStatsMoneyIncome), -600);
  EXPECT_EQ(latest.Get(1, kStatsMoneyIncome), 300);
  EXPECT_EQ(latest.Get(1, kStatsUnitsDestroyed), 3);
  EXPECT_EQ(latest.Get(0, kStatsUnitsLost), 2);
  // The loss value is a share in tenths of the troop's full price: 5 machines at 40 make 200, and
  // 4 tenths of that is 80.
  EXPECT_EQ(latest.Get(0, kStatsLossValue), 5 * 40 * 4 / 10);
  EXPECT_EQ(g.game->turnStats.front().Get(0, kStatsBuildings), 0);
  EXPECT_EQ(+g.game->statisticsChanged, 1);
}

// A change in strengths is booked three ways: on the losing country, in the latest record for both
// sides, and as a pending elimination check. The troop counters wait until no machine is left.
TEST(TurnStats, StrengthLossIsCountedForBothSides) {
  small_game::SmallGame g{{.setUp = phase_test::CityMap}};
  g.TakePart({.country = 0, .money = 100000, .moneyCap = 999999, .fuel = 100000, .fuelCap = 999999});
  g.TakePart({.country = 1, .money = 100000, .moneyCap = 999999, .fuel = 100000, .fuelCap = 999999});
  g.AddWeapon(BuiltWeapon(1, 5));
  g.game->turnStats.resize(1);
  int troop = g.AddTroop({.country = 0, .weapon = 1, .column = 1, .row = 1});
  g.Troop(0, troop).keyTroopBits = kKeyTroopEliminationBit;

  // The remaining slots are zero. The survivors 5 and 7 are moved to the front, so slots 0 and 1
  // hold them, and three of five machines are lost.
  const std::int16_t after[kMaxMachines] = {0, 5, 0, 7};
  g.Troop(0, troop).SetUnitStrengths(0, after, 1, g.game.get());

  EXPECT_EQ(+g.Troop(0, troop).strengths[0], 5);
  EXPECT_EQ(+g.Troop(0, troop).strengths[1], 7);
  EXPECT_EQ(+g.Troop(0, troop).strengths[2], 0);
  EXPECT_EQ(+g.game->GetCountry(0).unitsLost, 3);
  const KWTCTurnStats& latest = g.game->turnStats.back();
  EXPECT_EQ(latest.Get(1, kStatsUnitsDestroyed), 3);
  EXPECT_EQ(latest.Get(0, kStatsUnitsLost), 3);
  EXPECT_EQ(latest.Get(0, kStatsLossValue), 5 * 100 * 6 / 10);  // level 10 to 4
  // The partial loss already requests the troop-loss test for this key troop, although the troop
  // itself still exists.
  EXPECT_NE(g.game->pendingChecks & kPendingTroopLossTest, 0);
  EXPECT_EQ(+g.game->GetCountry(1).enemyTroopsDestroyed, 0);

  // A null list stands for all strengths zero. This destroys the troop, so country 1 is credited
  // with one troop and country 0 is charged with one.
  g.Troop(0, troop).SetUnitStrengths(0, nullptr, 1, g.game.get());
  EXPECT_EQ(g.Troop(0, troop).CountUnits(), 0);
  EXPECT_EQ(+g.game->GetCountry(1).enemyTroopsDestroyed, 1);
  EXPECT_EQ(+g.game->GetCountry(0).ownTroopsDestroyed, 1);
}
