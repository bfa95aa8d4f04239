// A small map game for the turn-phase, supply and victory tests: a 6 × 6 map, plain terrains, weapons, buildings and
// troops built in code.
#pragma once

#include <cstdio>
#include <memory>

#include "model/game_data.h"
#include "model/map/building.h"
#include "model/map/map_cell.h"
#include "model/troops/troop.h"
#include "model/turns/game_progress.h"
#include "support/test_support.h"

namespace phase_test {

constexpr int kCity = 33;       // a building kind the tests give incomes and services
constexpr int kCapital = 31;    // 首都
constexpr int kLargeCity = 32;  // 大都市
constexpr int kGroundClassBit = 1u << 3;

class PhaseGame {
 public:
  static constexpr int kSize = 6;

  PhaseGame() {
    SetGameData(game.get());
    game->mapHeader.width = kSize;
    game->mapHeader.height = kSize;
    game->terrains.resize(kTerrainCount);
    for (int id = 0; id < kTerrainCount; ++id) {
      KWTCTerrain& t = game->terrains[static_cast<std::size_t>(id)];
      t.id = static_cast<std::uint8_t>(id);
      t.tile = static_cast<std::uint16_t>(100 + id);
    }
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
  ~PhaseGame() { SetGameData(nullptr); }

  KWTCTerrain& Terrain(int id) { return game->terrains[static_cast<std::size_t>(id)]; }

  // Camp 0-7 takes part, computer-played, in play, with these allies and plenty of money.
  void AddCountry(int country, std::uint8_t allies = 0, int money = 100000) {
    KWTCCountry& c = game->countries[country];
    c.participation = kCountryComputerPlayed;
    c.inPlayState = 1;
    c.allianceMask = static_cast<std::uint8_t>(allies | (1u << country));
    c.money = money;
    c.moneyCap = 999999;
    c.fuel = 100000;
    c.fuelCap = 999999;
  }

  // A building of the kind owned by country + 1 (0 none) that owned it from the start.
  int AddBuilding(int kind, int owner, int column, int row) {
    KWTCBuilding b{};
    b.kind = static_cast<std::uint8_t>(kind);
    b.kindCopy = static_cast<std::int16_t>(kind);
    b.owner = static_cast<std::uint8_t>(owner);
    b.initialOwner = static_cast<std::uint8_t>(owner);
    b.column = column;
    b.row = row;
    b.durability = Terrain(kind).durability;
    b.occupationPoints = Terrain(kind).occupationValue;
    game->buildings.push_back(b);
    game->FindOccupancy(column, row)->building = static_cast<std::uint16_t>(game->buildings.size());
    game->FindCell(column, row)->terrain = static_cast<std::uint8_t>(kind);
    return static_cast<int>(game->buildings.size()) - 1;
  }

  KWTCWeapon& AddWeapon(int id, int machines, int strength, int price = 100, int productionTurns = 1) {
    KWTCWeapon w{};
    w.id = static_cast<std::uint16_t>(id);
    w.inProduct = 1;
    w.layer = kGroundLayer;
    w.machines = static_cast<std::uint8_t>(machines);
    w.strength = static_cast<std::uint8_t>(strength);
    w.price = price;
    w.productionTurns = static_cast<std::uint8_t>(productionTurns);
    for (KWTCArmsSet& set : w.armsSets) set.fuel = 100;
    std::snprintf(w.name, sizeof w.name, "W%d", id);
    game->weapons.push_back(w);
    game->weaponIdMap[static_cast<std::size_t>(id)] = static_cast<std::uint16_t>(game->weapons.size());
    return Weapon(id);
  }
  KWTCWeapon& Weapon(int id) { return game->weapons[game->weaponIdMap[static_cast<std::size_t>(id)] - 1u]; }

  // A troop on the cell with the live machines at the strength (the weapon's by default), standing
  // on its layer unless it is stored or aboard.
  int AddTroop(int country, int weaponId, int column, int row, int live = -1, int strength = -1,
               std::uint16_t flags = 0) {
    const KWTCWeapon& w = Weapon(weaponId);
    KWTCTroop t{};
    t.state = 1;
    t.weapon = static_cast<std::uint16_t>(weaponId);
    t.column = static_cast<std::uint8_t>(column);
    t.row = static_cast<std::uint8_t>(row);
    if (live < 0) live = w.machines;
    if (strength < 0) strength = w.strength;
    for (int i = 0; i < live; ++i) t.strengths[i] = static_cast<std::uint8_t>(strength);
    t.fullMachines = w.machines;
    t.SetArmsSet(0, game.get());
    t.flags = flags;
    int index = game->AddTroop(country, t);
    if ((flags & (kTroopAboard | kTroopStored)) == 0) game->SetOccupant(column, row, w.layer, country + 1, index);
    if ((flags & kTroopStored) != 0) game->FindBuildingAt(column, row)->AddToGarrison(country, index, game.get());
    return index;
  }
  KWTCTroop& Troop(int country, int index) { return game->GetTroop(country, index); }

  testing_support::TempProgramFolder folder;
  std::unique_ptr<KWTCGameData> game = std::make_unique<KWTCGameData>();
};

}  // namespace phase_test
