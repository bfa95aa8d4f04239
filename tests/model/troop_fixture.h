// The troop tests' small game: ground weapons with arms and troops that stand on no cell.
#pragma once

#include "model/support/small_game.h"

namespace troop_test {

struct ArmsSpec {
  int kind = kArmsKindNormal;
  int range = 1;
  int attackGround = 10;  // attack against target kind 3
  int ammoPrice = 0;
  int flags = 0;
};

// A game object in a temporary program folder (it writes its options back when destroyed).
class TroopGame : public small_game::SmallGame {
 public:
  // Adds an arms record and answers its id.
  int AddArms(const ArmsSpec& spec) {
    small_game::ArmsSpec arms{.kind = spec.kind, .range = spec.range, .flags = spec.flags, .ammoPrice = spec.ammoPrice};
    arms.attack[kTargetGround] = spec.attackGround;
    return SmallGame::AddArms(arms);
  }

  // Adds a weapon with its machines, per-machine strength and fuel of every set; answers its record.
  KWTCWeapon& AddWeapon(int id, int machines = 5, int strength = 10, int fuel = 100) {
    return SmallGame::AddWeapon({.id = id, .machines = machines, .strength = strength, .fuel = fuel});
  }

  // Gives the weapon's slot an arms and the ammunition of set 0.
  void Arm(int weaponId, int slot, int armsId, int rounds) { SmallGame::Arm(weaponId, slot, armsId, rounds); }

  // Adds a troop with machines at the given strength (all of the weapon's by default), on no cell.
  int AddTroop(int country, int weaponId, int liveMachines = -1, int strength = -1) {
    return SmallGame::AddTroop(
        {.country = country, .weapon = weaponId, .live = liveMachines, .strength = strength, .stand = false});
  }
};

}  // namespace troop_test
