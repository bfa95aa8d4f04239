// A plain field for order scenarios: riflemen of two hostile camps on a small map, made with the small-game builder.
#pragma once

#include "model/support/small_game.h"
#include "model/turns/game_progress.h"
#include "platform/crt_rand.h"

namespace rifle_field {

constexpr int kPlain = 0;
constexpr int kMoveFoot = 10;
constexpr int kRiflemen = 1;
// Movement value and fuel of the riflemen's arms set; every cell costs 1 to enter.
constexpr int kMovement = 3;
constexpr int kFuel = 40;

class RifleField : public small_game::SmallGame {
 public:
  explicit RifleField(int width = 8, int height = 5) : SmallGame({.width = width, .height = height}) {
    SetAllMoveCosts(1);
    Fill(kPlain);
    TakePart({.country = 0});
    TakePart({.country = 1});
    // The first turn of a game, at noon.
    game->progress->turn = 1;
    game->progress->date = {1940, 6, 1, 12};
    game->progress->currentCountry = 0;
    game->SetPlayerCountry(0);
    // Adjacent fire against soft ground targets.
    rifle = AddArms({.range = 1, .shots = 2, .flags = 0x19, .attack = {0, 0, 0, 10, 0, 0, 40, 0}, .name = "R"});
    AddWeapon({.id = kRiflemen,
               .layer = kLayerGround,
               .moveType = kMoveFoot,
               .machines = 10,
               .strength = 10,
               .fuel = kFuel,
               .movement = kMovement,
               .nightPercent = 100,
               .sight = 2,
               .avoidance = {20, 20, 20, 20, 0, 0, 20}});
    Arm(kRiflemen, 0, rifle, 10);
  }

  int Place(int country, int column, int row) {
    return AddTroop({.country = country, .weapon = kRiflemen, .column = column, .row = row});
  }
  // The random table filled from a seed, so that every run draws the same.
  void Seed(unsigned seed) {
    platform::CrtSrand(seed);
    game->randomTable.Fill();
  }

  int rifle = 0;
};

}  // namespace rifle_field
