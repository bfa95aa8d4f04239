// A damaged game played on: a weapon of zero machines, strength and production turns, a troop whose full machine
// count is 0 and two troops aboard each other go through whole turns without a division by zero or an endless walk.
#include <gtest/gtest.h>

#include "model/game_data.h"
#include "model/map/building.h"
#include "model/support/rifle_field.h"
#include "model/troops/troop_record.h"
#include "model/turns/game_progress_thread.h"
#include "model/turns/victory.h"

namespace {

using rifle_field::RifleField;

constexpr int kTown = 12;
constexpr int kHollow = 2;  // a weapon with nothing in it
constexpr int kPhases = 7;

TEST(DamagedGame, TurnsGoOnOverZeroValuesAndCarriersInACycle) {
  RifleField f;
  KWTCGameData& game = f.Game();
  game.mapHeader.turnCount = 10;
  game.options.autoSave = 0;
  KWTCTerrain& town = f.Terrain(kTown);
  town.category = kCategoryCapital + 1;
  town.garrisonCapacity = 4;
  town.storeMask = town.admitMask = town.refitMask = 0xffff;
  f.AddBuilding({.kind = kTown, .owner = 1, .column = 1, .row = 1});
  f.Weapon(rifle_field::kRiflemen).productionTurns = 0;
  f.AddWeapon({.id = kHollow, .layer = kLayerGround, .moveType = rifle_field::kMoveFoot, .machines = 0, .strength = 0});

  f.Place(0, 4, 4);
  f.AddTroop({.country = 0, .weapon = kHollow, .column = 2, .row = 2});
  // A damaged troop stored in the town with no full machine count.
  const int stored = f.AddTroop({.country = 0,
                                 .weapon = rifle_field::kRiflemen,
                                 .column = 1,
                                 .row = 1,
                                 .live = 4,
                                 .strength = 3,
                                 .flags = kTroopStored});
  f.TroopRecord(0, stored).fullMachines = 0;
  // A troop in production with no turns left to count.
  f.AddTroop({.country = 0, .weapon = rifle_field::kRiflemen, .column = 3, .row = 3, .flags = kTroopInProduction});
  // Two troops of camp 1, each aboard the other.
  const int a = f.AddTroop(
      {.country = 1, .weapon = rifle_field::kRiflemen, .column = 6, .row = 3, .flags = kTroopAboard | kTroopCarrying});
  const int b = f.AddTroop(
      {.country = 1, .weapon = rifle_field::kRiflemen, .column = 6, .row = 3, .flags = kTroopAboard | kTroopCarrying});
  f.TroopRecord(1, a).carrier = static_cast<std::uint16_t>(b + 1);
  f.TroopRecord(1, a).cargo[0] = static_cast<std::uint16_t>(b + 1);
  f.TroopRecord(1, b).carrier = static_cast<std::uint16_t>(a + 1);
  f.TroopRecord(1, b).cargo[0] = static_cast<std::uint16_t>(a + 1);
  f.Place(1, 7, 0);
  f.Game().GetCountry(0).money = 10000;
  f.Game().GetCountry(0).moneyCap = 100000;

  // From the game's start, two turns of both camps, each through its seven phases.
  game.progress->turn = 0;
  KWTCGameProgressThread thread(&game);
  for (int step = 0; step < 1 + 4 * kPhases && !thread.IsStopRequested(); ++step) thread.RunStep();
  EXPECT_EQ(game.progress->turn, 3);
  EXPECT_EQ(game.progress->stopFlag, 0);
  // The stored troop was served all the same.
  EXPECT_GT(f.TroopRecord(0, stored).CountUnits(), 4);

  // Destroying one of the pair takes the other with it, once.
  const int lost = game.GetCountry(1).unitsLost;
  game.DestroyTroop(1, a);
  EXPECT_FALSE(f.TroopRecord(1, a).IsSlotUsed());
  EXPECT_FALSE(f.TroopRecord(1, b).IsSlotUsed());
  EXPECT_EQ(+game.GetCountry(1).unitsLost, lost + 20);
}

}  // namespace
