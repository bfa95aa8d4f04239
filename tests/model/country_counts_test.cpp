// Tests of the counts over a camp's troops and buildings, its capital cell and the route costs cached from it.
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <vector>

#include "model/game_data.h"
#include "model/map/building.h"
#include "model/map/hex_geometry.h"
#include "model/support/small_game.h"
#include "model/support/test_weapons.h"
#include "model/troops/troop_record.h"
#include "model/turns/game_progress.h"
#include "tests/model/support/scenes.h"

using small_game::SmallGame;
using small_game::StockWeapon;

namespace {

// A troop of the weapon in the given arrival state with the given live machines.
int AddTroopIn(SmallGame& t, int country, int weaponId, int state, int offMap, int liveMachines) {
  const int index = t.AddTroop({.country = country, .weapon = weaponId, .live = liveMachines, .stand = false});
  t.TroopRecord(country, index).state = static_cast<std::uint8_t>(state);
  t.TroopRecord(country, index).offMap = static_cast<std::uint8_t>(offMap);
  return index;
}

}  // namespace

TEST(CountryCounts, TroopCountsTellUsedSlotsFromTroopsOnTheMap) {
  SmallGame t;
  KWTCGameData& game = *t.game;
  t.AddWeapon(StockWeapon(1, 5)).price = 100;
  t.AddWeapon(StockWeapon(2, 3)).price = 40;
  AddTroopIn(t, 2, 1, 1, 0, 4);    // on the map, 4 of 5 machines
  AddTroopIn(t, 2, 2, 1, 0, 3);    // on the map, full
  AddTroopIn(t, 2, 1, 232, 3, 5);  // not arrived yet
  AddTroopIn(t, 2, 1, 0, 2, 5);    // off the map only
  AddTroopIn(t, 2, 2, 0, 0, 3);    // a free slot below the count
  AddTroopIn(t, 2, 2, 1, 0, 0);    // on the map with every machine lost
  // A used record past the used-slot count is not looked at.
  game.GetTroopRecord(2, 10).state = 1;
  game.GetTroopRecord(2, 10).weapon = 1;
  AddTroopIn(t, kCiviliansCountry, 1, 1, 0, 2);

  struct Case {
    int country;
    int troops, deployed, units;
    std::int32_t value;
  };
  const std::vector<Case> cases = {
      {2, 5, 3, 7, 5 * 100 + 3 * 40 + 3 * 40},  // the weapon's full troop is priced, not the live machines
      {kCiviliansCountry, 1, 1, 2, 0},          // the civilians have troops but no value
      {3, 0, 0, 0, 0},
      {9, 0, 0, 0, 0},
      {-1, 0, 0, 0, 0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(game.CountTroops(c.country), c.troops) << c.country;
    EXPECT_EQ(game.CountDeployedTroops(c.country), c.deployed) << c.country;
    EXPECT_EQ(game.CountDeployedUnits(c.country), c.units) << c.country;
    EXPECT_EQ(game.SumDeployedTroopValue(c.country), c.value) << c.country;
  }
}

TEST(CountryCounts, TroopValueIsHeldAtTheLargestInt32) {
  SmallGame t;
  t.AddWeapon(StockWeapon(1, 10)).price = std::numeric_limits<std::int32_t>::max();
  t.AddTroop({.country = 0, .weapon = 1, .stand = false});
  t.AddTroop({.country = 0, .weapon = 1, .stand = false});
  EXPECT_EQ(t.game->SumDeployedTroopValue(0), std::numeric_limits<std::int32_t>::max());
}

TEST(CountryCounts, BuildingCountsIncludeTheDestroyedButIncomesOnlyTheIntact) {
  SmallGame t;
  KWTCGameData& game = *t.game;
  game.terrains.resize(kTerrainCount);
  game.terrains[31].moneyIncome = 500;
  game.terrains[31].fuelIncome = 30;
  game.terrains[32].moneyIncome = 100;
  game.terrains[32].fuelIncome = 7;
  const auto add = [&game](int kind, int owner, int destroyed) {
    KWTCBuilding building{};
    building.kind = static_cast<std::uint8_t>(kind);
    building.owner = static_cast<std::uint8_t>(owner);
    building.destroyed = static_cast<std::uint8_t>(destroyed);
    game.buildings.push_back(building);
  };
  add(31, 1, 0);
  add(32, 1, 0);
  add(32, 1, 1);   // destroyed: owned, no income
  add(32, 1, 2);   // any value but 1 is intact
  add(32, 2, 0);   // country 1's
  add(32, 0, 0);   // ownerless
  add(250, 1, 0);  // a kind land.dat does not give: owned, no income

  struct Case {
    int country;
    int owned;
    std::int32_t money, fuel;
  };
  const std::vector<Case> cases = {
      {0, 5, 500 + 100 + 100, 30 + 7 + 7},
      {1, 1, 100, 7},
      {2, 0, 0, 0},
      {-1, 0, 0, 0},  // never the ownerless buildings
      {9, 0, 0, 0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(game.CountOwnedBuildings(c.country), c.owned) << c.country;
    EXPECT_EQ(game.SumBuildingMoneyIncome(c.country), c.money) << c.country;
    EXPECT_EQ(game.SumBuildingFuelIncome(c.country), c.fuel) << c.country;
  }
}

TEST(CountryCounts, CapitalPositionComesFromTheProgressRecord) {
  SmallGame t;
  KWTCGameData& game = *t.game;
  game.progress->capitals[3] = {7, 4};
  game.progress->capitals[4] = {-1, -1};
  struct Case {
    int country, column, row;
  };
  for (const Case& c : std::vector<Case>{{3, 7, 4}, {4, -1, -1}, {0, 0, 0}, {8, -1, -1}, {-1, -1, -1}}) {
    const KWTCHexPos at = game.GetCapitalPos(c.country);
    EXPECT_EQ(at.column, c.column) << c.country;
    EXPECT_EQ(at.row, c.row) << c.country;
  }
}

TEST(CountryCounts, SupplyDistanceIsTheRouteCostFromTheCapital) {
  using namespace move_test;
  small_game::SmallGame map{kMoveMap};
  KWTCGameData& game = map.Game();
  game.progress->capitals[0] = {2, 2};
  map.Cell(4, 2).terrain = kForest;
  // A troop in the way changes nothing: the route map marks no troops.
  map.AddTroop({.country = 1, .weapon = kGun, .column = 3, .row = 2});

  struct Case {
    int moveType, column, row, want;
  };
  const std::vector<Case> cases = {
      {kMoveFoot, 2, 2, 0},
      {kMoveFoot, 3, 2, 1},
      {kMoveFoot, 4, 2, 1 + 3},  // into the forest
      {kMoveWheels, 3, 2, 2},    // plain costs wheels 2
      {kMoveFoot, 11, 9, GetHexDistance(2, 2, 11, 9)},
      {kMoveShip, 3, 2, -1},       // no sea route over land
      {kMoveFoot, 12, 2, -1},      // off the map
      {kMoveTypeCount, 3, 2, -1},  // no such movement type
  };
  for (const Case& c : cases) {
    EXPECT_EQ(game.GetSupplyDistance(0, c.moveType, c.column, c.row), c.want)
        << c.moveType << " " << c.column << "," << c.row;
  }
  EXPECT_NE(game.countryCaches[0].routes[kMoveFoot], nullptr);

  // The map is kept while the game runs: a capital that moves keeps the old routes.
  game.progress->capitals[0] = {8, 8};
  EXPECT_EQ(game.GetSupplyDistance(0, kMoveFoot, 3, 2), 1);
  // Dropping the caches of a new game makes the map anew from the new capital.
  game.DropSupplyDistanceCaches();
  EXPECT_EQ(game.GetSupplyDistance(0, kMoveFoot, 8, 8), 0);
}

TEST(CountryCounts, SupplyDistanceWithoutACapitalIsMinusOne) {
  using namespace move_test;
  small_game::SmallGame map{kMoveMap};
  KWTCGameData& game = map.Game();
  game.progress->capitals[1] = {-1, -1};
  EXPECT_EQ(game.GetSupplyDistance(1, kMoveFoot, 3, 3), -1);
  EXPECT_EQ(game.countryCaches[1].routes[kMoveFoot], nullptr);
  EXPECT_EQ(game.GetSupplyDistance(8, kMoveFoot, 3, 3), -1);
  EXPECT_EQ(game.GetSupplyDistance(-1, kMoveFoot, 3, 3), -1);
  // A capital that appears later gets its map then.
  game.progress->capitals[1] = {3, 3};
  EXPECT_EQ(game.GetSupplyDistance(1, kMoveFoot, 3, 3), 0);
}
