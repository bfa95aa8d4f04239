// The turn-phase, supply and victory tests' small game: a 6 × 6 map with cities that pay and serve ground troops.
#pragma once

#include "model/support/small_game.h"
#include "model/turns/game_progress.h"

namespace phase_test {

constexpr int kCity = 33;       // a building kind the tests give incomes and services
constexpr int kCapital = 31;    // 首都
constexpr int kLargeCity = 32;  // 大都市
constexpr int kGroundClassBit = 1u << 3;

class PhaseGame : public small_game::SmallGame {
 public:
  static constexpr int kSize = 6;

  PhaseGame() : SmallGame({.width = kSize, .height = kSize}) {
    KWTCTerrain& city = Terrain(kCity);
    city.category = 13;
    city.durability = 50;
    city.occupationValue = 20;
    city.garrisonCapacity = 4;
    city.moneyIncome = 300;
    city.fuelIncome = 40;
    city.admitMask = city.storeMask = city.refitMask = city.fourthMask = kGroundClassBit;
    KWTCTerrain& capital = Terrain(kCapital);
    capital = city;
    capital.id = kCapital;
    capital.tile = 100 + kCapital;
    capital.category = kCategoryCapital;
    capital.durability = 90;
    capital.occupationValue = 60;
    KWTCTerrain& large = Terrain(kLargeCity);
    large = city;
    large.id = kLargeCity;
    large.tile = 100 + kLargeCity;
    large.durability = 70;
    large.occupationValue = 40;
    game->progress->turn = 2;
    game->progress->phase = 2;
  }

  // Camp 0-7 takes part, computer-played, in play, with these allies and plenty of money.
  void AddCountry(int country, std::uint8_t allies = 0, int money = 100000) {
    TakePart(
        {.country = country, .allies = allies, .money = money, .moneyCap = 999999, .fuel = 100000, .fuelCap = 999999});
  }

  // A building of the kind owned by country + 1 (0 none) that owned it from the start.
  int AddBuilding(int kind, int owner, int column, int row) {
    return SmallGame::AddBuilding({.kind = kind, .owner = owner, .column = column, .row = row});
  }

  KWTCWeapon& AddWeapon(int id, int machines, int strength, int price = 100, int productionTurns = 1) {
    return SmallGame::AddWeapon({.id = id,
                                 .machines = machines,
                                 .strength = strength,
                                 .price = price,
                                 .productionTurns = productionTurns,
                                 .fuel = 100});
  }

  // A troop on the cell with the live machines at the strength (the weapon's by default), standing
  // on its layer unless it is stored or aboard.
  int AddTroop(int country, int weaponId, int column, int row, int live = -1, int strength = -1,
               std::uint16_t flags = 0) {
    return SmallGame::AddTroop({.country = country,
                                .weapon = weaponId,
                                .column = column,
                                .row = row,
                                .live = live,
                                .strength = strength,
                                .flags = flags});
  }
};

}  // namespace phase_test
