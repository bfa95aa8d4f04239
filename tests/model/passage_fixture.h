// The passage, sight and placement tests' small game: a map of plain cells that every troop enters for 1, with bases,
// ports and bridges.
#pragma once

#include <memory>

#include "model/sight/sight_map.h"
#include "model/support/small_game.h"
#include "model/turns/game_progress.h"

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

class PassageGame : public small_game::SmallGame {
 public:
  explicit PassageGame(int width = 10, int height = 10) : SmallGame({.width = width, .height = height}) {
    SetAllMoveCosts(1);
    for (int id : {kCapital, kAirfield, kFactory, kPort, kBridge, kIronBridge}) {
      Terrain(id).category = kCategoryCapital + 1;
      Terrain(id).durability = 50;
    }
    Terrain(kCapital).category = kCategoryCapital;
    Terrain(kShoal).category = kCategoryShoal;
    Terrain(kBridge).category = kCategoryBridge;
    Terrain(kIronBridge).category = kCategoryIronBridge;
    Fill(kPlain);
    game->progress->date.Set(1942, 6, 1, 12);  // daytime
  }

  // Camp 0-7 takes part and is in play, with these allies (its own bit is added).
  void TakePart(int country, std::uint8_t allies = 0) {
    SmallGame::TakePart({.country = country, .allies = allies, .troopLimit = 250});
  }

  // A building of the kind on the cell, owned by the country (-1 ownerless); answers its index.
  // The cell takes the kind as its terrain.
  int AddBuilding(int kind, int country, int column, int row) {
    return SmallGame::AddBuilding({.kind = kind, .owner = country + 1, .column = column, .row = row});
  }

  // A weapon of the id on the layer, seeing `sight` hexes in every layer.
  KWTCWeapon& AddWeapon(int id, int layer, int sight = 2) {
    return SmallGame::AddWeapon({.id = id,
                                 .layer = layer,
                                 .moveType = layer <= 2              ? 0
                                             : layer == kGroundLayer ? 10
                                                                     : 16,
                                 .machines = 3,
                                 .strength = 10,
                                 .nightPercent = 50,
                                 .sight = sight});
  }

  // A troop of the weapon standing on the cell in the weapon's layer; answers its index.
  int AddTroop(int country, int weaponId, int column, int row) {
    return SmallGame::AddTroop(
        {.country = country, .weapon = weaponId, .column = column, .row = row, .loadArms = false});
  }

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
};

}  // namespace passage_test
