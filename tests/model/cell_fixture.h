// The cell, occupancy and building tests' small game: a 6 × 6 map of plain terrain kinds that is not the program's game
// object.
#pragma once

#include "model/support/small_game.h"

class SmallMapFixture : public small_game::SmallGame {
 public:
  static constexpr int kSize = 6;

  SmallMapFixture() : SmallGame({.width = kSize, .height = kSize, .current = false}) {}

  // Camp 0-7 takes part with these allies (its own bit is added).
  void SetAllies(int country, std::uint8_t allies) {
    TakePart({.country = country, .allies = allies, .inPlay = false});
  }

  // Appends a building of the kind on the cell, owned by the stored owner (country + 1), and
  // points the cell to it; answers its index.
  int AddBuilding(int kind, int owner, int column, int row) {
    return SmallGame::AddBuilding(
        {.kind = kind, .owner = owner, .column = column, .row = row, .initialOwner = 0, .onTerrain = false});
  }

  // A weapon of the id on the layer.
  void AddWeapon(int id, int layer) {
    SmallGame::AddWeapon({.id = id, .layer = layer, .machines = 0, .strength = 0, .name = ""});
  }

  // Appends a troop of the weapon to the country's table (on the map unless told otherwise) and
  // answers its index.
  int AddTroop(int country, int weaponId, int state = 1, int offMap = 0) {
    return SmallGame::AddTroop({.country = country,
                                .weapon = weaponId,
                                .live = 0,
                                .state = state,
                                .offMap = offMap,
                                .stand = false,
                                .loadArms = false});
  }
};
