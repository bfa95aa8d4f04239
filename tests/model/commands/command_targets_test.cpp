// The command checks' attack tests and target lists: drop cells, special-attack targets, carriers and suppliers.
#include <gtest/gtest.h>

#include <vector>

#include "model/combat/combat_values.h"
#include "model/commands/command_codes.h"
#include "model/commands/command_rule_tests.h"
#include "model/game_data.h"
#include "model/map/building.h"
#include "model/sight/sight_map.h"
#include "model/troops/troop_record.h"
#include "model/turns/game_progress.h"
#include "tests/model/support/scenes.h"

namespace command_test {
namespace {

TEST(CommandTargets, AttackTargetsByLayerAndWeather) {
  struct Case {
    int weather, attacker, target;
    bool wanted;
  };
  // A ground troop fights in any weather; no air or sea troop is a target in a storm or blizzard.
  const std::vector<Case> cases = {
      {kWeatherClear, kFighter, kBomber, true},       {kWeatherStorm, kFighter, kBomber, false},
      {kWeatherBlizzard, kFighter, kBomber, false},   {kWeatherRain, kFighter, kBomber, true},
      {kWeatherStorm, kInfantry, kInfantry, true},    {kWeatherBlizzard, kTank, kInfantry, true},
      {kWeatherStorm, kDestroyer, kSubmarine, false},
  };
  for (const Case& c : cases) {
    small_game::SmallGame g{kCommandMap};
    if (c.attacker == kDestroyer) {
      for (int column = 0; column < 8; ++column) g.SetTerrain(column, 2, kSea);
    }
    g.game->progress->weather = static_cast<std::uint8_t>(c.weather);
    const int attacker = g.AddTroop({.country = 0, .weapon = c.attacker, .column = 2, .row = 2});
    const int target = g.AddTroop({.country = 1, .weapon = c.target, .column = 3, .row = 2});
    EXPECT_EQ(g.game->CanAttackTarget(0, attacker, 2, 2, 1, target, 0, nullptr), c.wanted)
        << "weather " << c.weather << " attacker " << c.attacker << " target " << c.target;
  }
}

TEST(CommandTargets, AlliesAreNeverTargetsAndHiddenEnemiesDoNotBlock) {
  small_game::SmallGame g{kCommandMap};
  g.UseSight();
  const int attacker = g.AddTroop({.country = 0, .weapon = kInfantry, .column = 1, .row = 2});
  const int ally = g.AddTroop({.country = 2, .weapon = kInfantry, .column = 2, .row = 2});
  g.game->countries[0].allianceMask |= 0x04;
  g.game->countries[2].allianceMask |= 0x01;
  EXPECT_FALSE(g.game->CanAttackTarget(0, attacker, 1, 2, 2, ally, 0, nullptr));

  // An enemy far from every troop of country 0 stands unseen on (7, 5): it neither blocks the cell
  // nor can be attacked.
  const int hidden = g.AddTroop({.country = 1, .weapon = kInfantry, .column = 7, .row = 5});
  g.game->RecomputeSight();
  ASSERT_FALSE(g.game->IsTroopVisible(0, 1, hidden));
  EXPECT_TRUE(g.game->CanEndMoveAt(0, attacker, 7, 5));
  EXPECT_FALSE(g.game->CanAttackTarget(0, attacker, 6, 5, 1, hidden, 0, nullptr));
  // Once seen it blocks the cell and is a target.
  g.MoveTroop(0, attacker, 6, 5);
  g.game->RecomputeSight();
  EXPECT_FALSE(g.game->CanEndMoveAt(0, attacker, 7, 5));
  EXPECT_TRUE(g.game->CanAttackTarget(0, attacker, 6, 5, 1, hidden, 0, nullptr));
}

TEST(CommandTargets, AfterAMoveOnlyArmsThatFireAfterMovingCount) {
  small_game::SmallGame g{kCommandMap};
  const int rifleman = g.AddTroop({.country = 0, .weapon = kInfantry, .column = 2, .row = 2});  // rifle 0x19
  const int tank = g.AddTroop({.country = 0, .weapon = kTank, .column = 2, .row = 3});          // tank gun 0x99
  const int enemy = g.AddTroop({.country = 1, .weapon = kInfantry, .column = 3, .row = 2});
  EXPECT_TRUE(g.game->CanAttackTarget(0, rifleman, 2, 2, 1, enemy, 0, nullptr));
  EXPECT_FALSE(g.game->CanAttackTarget(0, rifleman, 2, 2, 1, enemy, 1, nullptr));
  EXPECT_TRUE(g.game->CanAttackTarget(0, tank, 2, 2, 1, enemy, 1, nullptr));

  // A gun that fires at range only and not after a move attacks a cell two or three rings away;
  // after a move its reach for cells is 0.
  const int gun = g.AddTroop({.country = 0, .weapon = kArtillery, .column = 0, .row = 5});
  EXPECT_EQ(g.game->GetCellAttackReach(0, gun, 0), 3);
  EXPECT_EQ(g.game->GetCellAttackReach(0, gun, 1), 0);
  EXPECT_TRUE(g.game->CanBattle(0, gun, 0, 5, 0));
  EXPECT_FALSE(g.game->CanBattle(0, gun, 0, 5, 1));
}

TEST(CommandTargets, AreaTargetCells) {
  small_game::SmallGame g{kCommandMap};
  g.UseSight();
  g.SetTerrain(1, 1, 0);
  g.SetTerrain(2, 1, kSea);
  g.SetTerrain(3, 1, kSea);
  g.SetRiver(3, 1);
  const int enemy = g.AddTroop({.country = 1, .weapon = kInfantry, .column = 4, .row = 1});
  g.AddTroop({.country = 0, .weapon = kInfantry, .column = 4, .row = 2});
  g.game->RecomputeSight();
  ASSERT_TRUE(g.game->IsTroopVisible(0, 1, enemy));
  EXPECT_FALSE(g.game->IsAreaTargetCell(0, 1, 1, false));  // blank
  EXPECT_FALSE(g.game->IsAreaTargetCell(0, 2, 1, false));  // sea
  EXPECT_TRUE(g.game->IsAreaTargetCell(0, 3, 1, false));   // sea with a river side
  EXPECT_TRUE(g.game->IsAreaTargetCell(0, 4, 1, false));
  EXPECT_FALSE(g.game->IsAreaTargetCell(0, 4, 1, true));  // a seen ground troop
  EXPECT_FALSE(g.game->IsAreaTargetCell(1, 4, 1, true));  // its owner sees it too
}

TEST(CommandTargets, DropCellsAreTheNeighboursThenTheCentre) {
  small_game::SmallGame g{kCommandMap};
  const int plane = g.AddTroop({.country = 0, .weapon = kTransport, .column = 2, .row = 2});
  const int para = g.AddTroop({.country = 0, .weapon = kParatrooper, .column = 2, .row = 2});
  g.Board(0, para, plane);
  g.AddTroop({.country = 1, .weapon = kInfantry, .column = 3, .row = 2});  // a seen enemy on the ground of direction 3
  g.SetTerrain(1, 2, kSea);                                                // direction 0 is no drop zone
  std::vector<KWTCHexPos> cells;
  ASSERT_EQ(g.game->ListDropCells(0, para, 2, 2, cells), 5);
  const std::vector<KWTCHexPos> wanted = {
      GetNeighbourHex(2, 2, 1), GetNeighbourHex(2, 2, 2), GetNeighbourHex(2, 2, 4), GetNeighbourHex(2, 2, 5), {2, 2}};
  EXPECT_EQ(cells, wanted);
  EXPECT_TRUE(g.game->CanAirDrop(0, para));
  EXPECT_TRUE(g.game->CanTroopMove(0, para, 0));

  // A carrier standing on its base lets the troop walk off instead of dropping.
  small_game::SmallGame based{kCommandMap};
  based.SetTerrain(2, 2, kAirfield);
  const int basedPlane = based.AddTroop({.country = 0, .weapon = kTransport, .column = 2, .row = 2});
  const int basedPara = based.AddTroop({.country = 0, .weapon = kParatrooper, .column = 2, .row = 2});
  based.Board(0, basedPara, basedPlane);
  EXPECT_FALSE(based.game->CanAirDrop(0, basedPara));
  EXPECT_TRUE(based.game->CanTroopMove(0, basedPara, 0));
  EXPECT_TRUE(based.game->CanEndMoveAt(0, basedPara, 2, 2));
}

TEST(CommandTargets, CarriersOnTheCell) {
  small_game::SmallGame g{kCommandMap};
  g.SetTerrain(2, 2, kAirfield);  // the transport may take infantry only where it is based
  const int first = g.AddTroop({.country = 0, .weapon = kTruck, .column = 2, .row = 2});
  const int second = g.AddTroop({.country = 0, .weapon = kTransport, .column = 2, .row = 2});
  const int rider = g.AddTroop({.country = 0, .weapon = kInfantry, .column = 2, .row = 3});
  g.Board(0, rider, first);
  g.TroopRecord(0, rider).column = 2;
  g.TroopRecord(0, rider).row = 2;
  std::vector<std::int32_t> carriers;
  g.game->ListCarriersAt(carriers, 0, rider, 2, 2);
  // In layer order: the transport in low air, then the truck on the ground.
  ASSERT_EQ(carriers.size(), 2u);
  EXPECT_EQ(carriers[0], MakeCarrierEntry(0, second));
  EXPECT_EQ(carriers[1], MakeCarrierEntry(0, first));
  EXPECT_TRUE(g.game->CanChangeCarrier(0, rider));
  g.TroopRecord(0, rider).SetActed();
  EXPECT_FALSE(g.game->CanChangeCarrier(0, rider));
}

TEST(CommandTargets, SpecialAttackTargetsAreSeenEnemiesTheArmsCanHurt) {
  small_game::SmallGame g{kCommandMap};
  for (int column = 0; column < 8; ++column) g.SetTerrain(column, 3, kSea);
  const int plane = g.AddTroop({.country = 0, .weapon = kKamikaze, .column = 2, .row = 2});
  const KWTCHexPos south = GetNeighbourHex(2, 2, 2);
  const int ship = g.AddTroop({.country = 1, .weapon = kDestroyer, .column = south.column, .row = south.row});
  g.AddTroop({.country = 1, .weapon = kInfantry, .column = 3, .row = 2});  // no attack value against ground troops
  g.AddTroop(
      {.country = 2, .weapon = kDestroyer, .column = GetNeighbourHex(2, 2, 1).column, .row = 3});  // an ally's ship
  g.game->countries[0].allianceMask |= 0x04;
  g.game->countries[2].allianceMask |= 0x01;
  std::vector<KWTCOccupantEntry> targets;
  ASSERT_EQ(g.game->ListSpecialAttackTargets(targets, 0, plane, 2, 2, true), 1);
  EXPECT_EQ(targets[0].country, 1);
  EXPECT_EQ(targets[0].troop, ship);
  EXPECT_TRUE(g.game->CanSpecialAttack(0, plane, 2, 2));
  targets.clear();
  EXPECT_EQ(g.game->ListSpecialAttackTargets(targets, 0, plane, 2, 2, false), 0);
  g.TroopRecord(0, plane).ammunition[0] = 0;
  EXPECT_FALSE(g.game->CanSpecialAttack(0, plane, 2, 2));
}

TEST(CommandTargets, SupplyProvidersAndSuppliers) {
  small_game::SmallGame g{kCommandMap};
  const int troop = g.AddTroop({.country = 0, .weapon = kInfantry, .column = 2, .row = 2});
  const int truck = g.AddTroop({.country = 0, .weapon = kSupplyTruck, .column = 3, .row = 2});
  EXPECT_TRUE(g.game->HasSupplierOnCell(0, troop, 3, 2, 2, 2));
  EXPECT_FALSE(g.game->HasSupplierOnCell(0, truck, 2, 2, 3, 2));

  std::vector<KWTCHexPos> cells;
  EXPECT_EQ(g.game->ListSupplyProviderCells(cells, 0, troop, 2, 2, 0), 1);
  EXPECT_EQ(cells, (std::vector<KWTCHexPos>{{3, 2}}));

  // A town storing the troop is a provider of its own cell, written with its cell.
  const int building = g.AddBuilding({.kind = kTown,
                                      .owner = 1,
                                      .column = 2,
                                      .row = 2,
                                      .initialOwner = 0,
                                      .kindCopy = 0,
                                      .durability = 10,
                                      .occupationPoints = 10});
  (void)building;
  std::vector<KWTCOccupantEntry> providers;
  ASSERT_EQ(g.game->ListSupplyProvidersAt(providers, 0, troop, 2, 2, 0), 1);
  EXPECT_EQ(providers[0].country, kBuildingProviderCountry);
  EXPECT_EQ(providers[0].troop, 2 * 256 + 2);

  // A fighter above a supply truck with stock finds it once, though it is both a troop with stock
  // and the supplier on the ground.
  small_game::SmallGame air{kCommandMap};
  air.Weapon(kFighter).supplyBits = kSupplyBySupplyTruck;
  const int fighter = air.AddTroop({.country = 0, .weapon = kFighter, .column = 2, .row = 2});
  const int supplier = air.AddTroop({.country = 0, .weapon = kSupplyTruck, .column = 2, .row = 2});
  providers.clear();
  ASSERT_EQ(air.game->ListSupplyProvidersAt(providers, 0, fighter, 2, 2, 0), 1);
  EXPECT_EQ(providers[0].troop, supplier);
}

}  // namespace
}  // namespace command_test
