// A small game for the passage, sight and placement tests: a map of plain cells, weapons, camps, buildings and troops
// built in code, in a temporary program folder (the game object writes its settings when destroyed).
#pragma once

#include <cstdio>
#include <memory>

#include "model/game_data.h"
#include "model/map/building.h"
#include "model/map/map_cell.h"
#include "model/sight/sight_map.h"
#include "model/troops/troop.h"
#include "model/turns/game_progress.h"
#include "support/test_support.h"

namespace passage_test {

constexpr int kPlain = 1;
constexpr int kForest = 2;
constexpr int kShoal = 28;
constexpr int kSea = 30;
constexpr int kCapital = 31;
constexpr int kAirfield = 35;
constexpr int kFactory = 36;
constexpr int kPort = 40;
constexpr int kBridge = 43;
constexpr int kIronBridge = 44;

class PassageGame {
 public:
  explicit PassageGame(int width = 10, int height = 10) {
    SetGameData(game.get());
    game->mapHeader.width = static_cast<std::uint16_t>(width);
    game->mapHeader.height = static_cast<std::uint16_t>(height);
    game->terrains.resize(kTerrainCount);
    for (int id = 0; id < kTerrainCount; ++id) {
      KWTCTerrain& record = Terrain(id);
      record.id = static_cast<std::uint8_t>(id);
      record.tile = static_cast<std::uint16_t>(100 + id);
      for (std::uint8_t& cost : record.moveCosts) cost = 1;
    }
    for (int id : {kCapital, kAirfield, kFactory, kPort, kBridge, kIronBridge}) {
      Terrain(id).category = kCategoryCapital + 1;
      Terrain(id).durability = 50;
    }
    Terrain(kCapital).category = kCategoryCapital;
    Terrain(kShoal).category = kCategoryShoal;
    Terrain(kBridge).category = kCategoryBridge;
    Terrain(kIronBridge).category = kCategoryIronBridge;
    for (int row = 0; row < height; ++row) {
      for (int column = 0; column < width; ++column) SetTerrain(column, row, kPlain);
    }
    game->progress->date.Set(1942, 6, 1, 12);  // daytime
  }
  ~PassageGame() { SetGameData(nullptr); }
  PassageGame(const PassageGame&) = delete;
  PassageGame& operator=(const PassageGame&) = delete;

  KWTCTerrain& Terrain(int id) { return game->terrains[static_cast<std::size_t>(id)]; }
  KWTCMapCell& Cell(int column, int row) { return *game->FindCell(column, row); }
  KWTCCellOccupancy& Occupancy(int column, int row) { return *game->FindOccupancy(column, row); }

  void SetTerrain(int column, int row, int terrain) {
    KWTCMapCell& cell = Cell(column, row);
    cell.terrain = static_cast<std::uint8_t>(terrain);
    cell.startTerrain = cell.terrain;
    cell.tile = Terrain(terrain).tile;
  }

  // Camp 0-7 takes part and is in play, with these allies (its own bit is added).
  void TakePart(int country, std::uint8_t allies = 0) {
    KWTCCountry& record = game->countries[country];
    record.participation = kCountryComputerPlayed;
    record.inPlayState = 1;
    record.troopLimit = 250;
    record.allianceMask = static_cast<std::uint8_t>(allies | (1u << country));
  }

  // A building of the kind on the cell, owned by the country (-1 ownerless); answers its index.
  // The cell takes the kind as its terrain.
  int AddBuilding(int kind, int country, int column, int row) {
    SetTerrain(column, row, kind);
    KWTCBuilding building{};
    building.kind = static_cast<std::uint8_t>(kind);
    building.owner = static_cast<std::uint8_t>(country + 1);
    building.initialOwner = building.owner;
    building.column = column;
    building.row = row;
    building.durability = Terrain(kind).durability;
    building.kindCopy = static_cast<std::int16_t>(kind);
    game->buildings.push_back(building);
    Occupancy(column, row).building = static_cast<std::uint16_t>(game->buildings.size());
    return static_cast<int>(game->buildings.size()) - 1;
  }
  KWTCBuilding& Building(int index) { return game->GetBuilding(index); }

  // A weapon of the id on the layer, seeing `sight` hexes in every layer.
  KWTCWeapon& AddWeapon(int id, int layer, int sight = 2) {
    KWTCWeapon weapon{};
    weapon.id = static_cast<std::uint16_t>(id);
    std::snprintf(weapon.name, sizeof weapon.name, "W%d", id);
    weapon.inProduct = 1;
    weapon.layer = static_cast<std::uint8_t>(layer);
    weapon.moveType = static_cast<std::uint8_t>(layer <= 2 ? 0 : layer == kGroundLayer ? 10 : 16);
    weapon.machines = 3;
    weapon.strength = 10;
    weapon.nightPercent = 50;
    for (std::uint8_t& range : weapon.searchRanges) range = static_cast<std::uint8_t>(sight);
    game->weapons.push_back(weapon);
    game->weaponIdMap[static_cast<std::size_t>(id)] = static_cast<std::uint16_t>(game->weapons.size());
    return Weapon(id);
  }
  KWTCWeapon& Weapon(int id) { return game->weapons[game->weaponIdMap[static_cast<std::size_t>(id)] - 1u]; }

  // A troop of the weapon standing on the cell in the weapon's layer; answers its index.
  int AddTroop(int country, int weaponId, int column, int row) {
    const KWTCWeapon& weapon = Weapon(weaponId);
    KWTCTroop troop{};
    troop.state = 1;
    troop.weapon = static_cast<std::uint16_t>(weaponId);
    troop.column = static_cast<std::uint8_t>(column);
    troop.row = static_cast<std::uint8_t>(row);
    for (int machine = 0; machine < weapon.machines; ++machine) troop.strengths[machine] = weapon.strength;
    troop.fullMachines = weapon.machines;
    const int index = game->AddTroop(country, troop);
    game->SetOccupant(column, row, weapon.layer, country + 1, index);
    return index;
  }
  KWTCTroop& Troop(int country, int index) { return game->GetTroop(country, index); }

  // Moves a troop to another cell (occupancy follows).
  void MoveTroop(int country, int index, int column, int row) {
    KWTCTroop& troop = Troop(country, index);
    const int layer = Weapon(troop.weapon).layer;
    game->SetOccupant(troop.column, troop.row, layer, 0, 0);
    troop.column = static_cast<std::uint8_t>(column);
    troop.row = static_cast<std::uint8_t>(row);
    game->SetOccupant(column, row, layer, country + 1, index);
  }

  KWTCSightMap& MakeSightMap() {
    game->sightMap = std::make_unique<KWTCSightMap>(*game);
    return *game->sightMap;
  }

  testing_support::TempProgramFolder folder;
  std::unique_ptr<KWTCGameData> game = std::make_unique<KWTCGameData>();
};

}  // namespace passage_test
