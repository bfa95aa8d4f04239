// The combat tests' small battlefield: arms, seven weapons and troops placed on an 8 × 6 map of plain, forest and sea.
#pragma once

#include <string>

#include "model/support/small_game.h"
#include "model/turns/game_progress.h"
#include "platform/crt_rand.h"

namespace combat_test {

// Terrains and movement types of the fixture.
constexpr int kPlain = 0;
constexpr int kForest = 3;
constexpr int kSea = 30;
constexpr int kMoveWheels = 7;
constexpr int kMoveFoot = 10;
constexpr int kMoveShip = 20;
constexpr int kForestEffect = 30;  // percent, for foot and wheels

// Weapon ids.
constexpr int kInfantry = 1;   // soft ground target (kind 6): rifle, anti-tank rocket
constexpr int kTank = 2;       // hard ground target (kind 3): tank gun
constexpr int kFighter = 3;    // layer 1: cannon against aircraft
constexpr int kBomber = 4;     // layer 1: tail gun
constexpr int kDestroyer = 5;  // layer 4: deck gun (cannot hit under water), depth charges
constexpr int kSubmarine = 6;  // layer 5: torpedoes
constexpr int kArtillery = 7;  // layer 3: a gun that fires at range only
constexpr int kHeavyGun = 8;   // layer 3: the strongest arms there are, for the limits

struct ArmsSpec {
  int range;
  int shots;  // per-hit damage value
  int flags;
  int weaponClass;
  int ammoPrice;
  int kind;
  // attack per target kind 0-7
  int attack[8];
};

class CombatGame : public small_game::SmallGame {
 public:
  CombatGame() : SmallGame({.width = 8, .height = 6}) {
    SetAllMoveCosts(1);
    Terrain(kForest).terrainEffects[kMoveFoot] = kForestEffect;
    Terrain(kForest).terrainEffects[kMoveWheels] = kForestEffect;
    Fill(kPlain);
    for (int country = 0; country < 3; ++country) SmallGame::TakePart({.country = country});
    game->progress->date.hour = 12;  // day

    // range shots flags class price kind, attack by kind
    rifle = AddArms({1, 2, 0x19, 1, 5, kArmsKindNormal, {0, 0, 0, 10, 0, 0, 40, 0}});
    rocket = AddArms({1, 5, 0x19, 0, 20, kArmsKindNormal, {0, 0, 0, 60, 0, 0, 5, 0}});
    tankGun = AddArms({1, 6, 0x99, 0, 10, kArmsKindGun, {0, 0, 0, 50, 10, 0, 30, 20}});
    cannon = AddArms({1, 3, 0x19, 0, 5, kArmsKindAntiAir, {0, 70, 70, 0, 0, 0, 0, 0}});
    tailGun = AddArms({1, 1, 0x11, 1, 5, kArmsKindAntiAir, {0, 20, 20, 0, 0, 0, 0, 0}});
    deckGun = AddArms({2, 4, 0x11b, 1, 5, kArmsKindGun, {0, 0, 0, 0, 40, 0, 0, 0}});
    depthCharge = AddArms({1, 10, 0x19, 2, 30, kArmsKindDepthCharge, {0, 0, 0, 0, 0, 80, 0, 0}});
    torpedo = AddArms({3, 20, 0x1b, 0, 50, kArmsKindTorpedo, {0, 0, 0, 0, 90, 0, 0, 0}});
    gun = AddArms({3, 8, 0x0a, 2, 15, kArmsKindGun, {0, 0, 0, 30, 0, 0, 40, 50}});
    heavy = AddArms({1, 255, 0x1b, 0, 1, kArmsKindNormal, {0, 0, 0, 255, 0, 0, 255, 0}});

    Weapon(kInfantry, kGroundLayer, kMoveFoot, 10, 10, {20, 20, 20, 20, 0, 0, 20}).nightPercent = 50;
    Arm(kInfantry, 0, rifle);
    Arm(kInfantry, 1, rocket);
    Weapon(kTank, kGroundLayer, kMoveWheels, 5, 20, {10, 10, 10, 10, 0, 0, 30}).flags = kWeaponHardTarget;
    Arm(kTank, 0, tankGun);
    Weapon(kFighter, 1, 0, 4, 8, {40, 40, 40, 40, 0, 0, 40}).nightPercent = 50;
    Arm(kFighter, 0, cannon);
    Weapon(kBomber, 1, 0, 4, 12, {10, 10, 10, 10, 0, 0, 10});
    Arm(kBomber, 0, tailGun);
    Weapon(kDestroyer, 4, kMoveShip, 1, 100, {0, 0, 0, 0, 15, 25, 0});
    Arm(kDestroyer, 0, deckGun);
    Arm(kDestroyer, 1, depthCharge);
    Weapon(kSubmarine, 5, kMoveShip, 1, 60, {0, 0, 0, 0, 30, 10, 0});
    Arm(kSubmarine, 0, torpedo);
    Weapon(kArtillery, kGroundLayer, kMoveWheels, 4, 10, {5, 5, 5, 5, 0, 0, 5});
    Arm(kArtillery, 0, gun);
    Weapon(kHeavyGun, kGroundLayer, kMoveWheels, 10, 255, {0, 0, 0, 0, 0, 0, 0});
    Arm(kHeavyGun, 0, heavy);
  }

  int AddArms(const ArmsSpec& spec) {
    small_game::ArmsSpec arms{.kind = spec.kind,
                              .range = spec.range,
                              .shots = spec.shots,
                              .flags = spec.flags,
                              .weaponClass = spec.weaponClass,
                              .ammoPrice = spec.ammoPrice};
    for (int kind = 0; kind < 8; ++kind) arms.attack[static_cast<std::size_t>(kind)] = spec.attack[kind];
    const std::string name = "A" + std::to_string(game->arms.size() + 1);
    arms.name = name.c_str();
    return SmallGame::AddArms(arms);
  }

  // A weapon with its avoidance values against kinds 0-6 (kinds 0-3, then 4, 5, then 6).
  KWTCWeapon& Weapon(int id, int layer, int moveType, int machines, int strength, const int (&avoidance)[7]) {
    small_game::WeaponSpec spec{.id = id,
                                .layer = layer,
                                .moveType = moveType,
                                .machines = machines,
                                .strength = strength,
                                .nightPercent = 100,
                                .reaction = 3};
    for (int kind = 0; kind < 7; ++kind) spec.avoidance[static_cast<std::size_t>(kind)] = avoidance[kind];
    return AddWeapon(spec);
  }
  KWTCWeapon& WeaponOf(int id) { return SmallGame::Weapon(id); }

  // The slot holds the arms, one mount, and 10 rounds in arms set 0.
  void Arm(int weaponId, int slot, int armsId, int rounds = 10) { SmallGame::Arm(weaponId, slot, armsId, rounds); }

  // A troop at full strength standing on its layer of the cell; answers its index.
  int Place(int country, int weaponId, int column, int row) {
    return AddTroop({.country = country, .weapon = weaponId, .column = column, .row = row});
  }

  void SetNight(bool night) { game->progress->date.hour = static_cast<std::uint16_t>(night ? 21 : 12); }
  // Fills the random table from a seed, so that a test sees the same draws every run.
  void SeedRandom(unsigned seed) {
    platform::CrtSrand(seed);
    game->randomTable.Fill();
  }

  int rifle, rocket, tankGun, cannon, tailGun, deckGun, depthCharge, torpedo, gun, heavy;
};

}  // namespace combat_test
