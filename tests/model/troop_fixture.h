// A small game object for the troop tests: arms, weapons and troops built in code.
#pragma once

#include <cstdio>
#include <cstring>
#include <initializer_list>
#include <memory>

#include "model/game_data.h"
#include "model/troops/troop.h"
#include "model/weapons/arms.h"
#include "support/test_support.h"

namespace troop_test {

struct ArmsSpec {
  int kind = kArmsKindNormal;
  int range = 1;
  int attackGround = 10;  // attack against target kind 3
  int ammoPrice = 0;
  int flags = 0;
};

// A game object in a temporary program folder (it writes its options back when destroyed).
class TroopGame {
 public:
  TroopGame() { SetGameData(game.get()); }
  ~TroopGame() { SetGameData(nullptr); }

  // Adds an arms record and answers its id.
  int AddArms(const ArmsSpec& spec) {
    KWTCArms arms{};
    arms.kind = static_cast<std::uint8_t>(spec.kind);
    arms.range = static_cast<std::uint8_t>(spec.range);
    arms.attack[kTargetGround] = static_cast<std::uint8_t>(spec.attackGround);
    arms.ammoPrice = static_cast<std::uint16_t>(spec.ammoPrice);
    arms.flags = static_cast<std::uint16_t>(spec.flags);
    game->arms.push_back(arms);
    int id = static_cast<int>(game->arms.size());
    game->armsIdMap[static_cast<std::size_t>(id)] = static_cast<std::uint16_t>(id);
    return id;
  }

  // Adds a weapon with its machines, per-machine strength and fuel of set 0; answers its record.
  KWTCWeapon& AddWeapon(int id, int machines = 5, int strength = 10, int fuel = 100) {
    KWTCWeapon weapon{};
    weapon.id = static_cast<std::uint16_t>(id);
    weapon.inProduct = 1;
    weapon.layer = kGroundLayer;
    weapon.machines = static_cast<std::uint8_t>(machines);
    weapon.strength = static_cast<std::uint8_t>(strength);
    for (KWTCArmsSet& set : weapon.armsSets) set.fuel = static_cast<std::uint16_t>(fuel);
    std::snprintf(weapon.name, sizeof weapon.name, "W%d", id);
    game->weapons.push_back(weapon);
    game->weaponIdMap[static_cast<std::size_t>(id)] = static_cast<std::uint16_t>(game->weapons.size());
    return Weapon(id);
  }
  KWTCWeapon& Weapon(int id) { return game->weapons[game->weaponIdMap[static_cast<std::size_t>(id)] - 1u]; }

  // Gives the weapon's slot an arms and the ammunition of set 0.
  void Arm(int weaponId, int slot, int armsId, int rounds) {
    KWTCWeapon& weapon = Weapon(weaponId);
    weapon.armsSlots[slot].armsId = static_cast<std::uint16_t>(armsId);
    weapon.armsSlots[slot].mounts = 1;
    weapon.armsSets[0].ammunition[slot] = static_cast<std::uint8_t>(rounds);
  }

  // Adds a troop on the map with machines at the given strength (all of the weapon's by default).
  int AddTroop(int country, int weaponId, int liveMachines = -1, int strength = -1) {
    const KWTCWeapon& weapon = Weapon(weaponId);
    KWTCTroop troop{};
    troop.state = 1;
    troop.weapon = static_cast<std::uint16_t>(weaponId);
    if (liveMachines < 0) liveMachines = weapon.machines;
    if (strength < 0) strength = weapon.strength;
    for (int i = 0; i < liveMachines; ++i) troop.strengths[i] = static_cast<std::uint8_t>(strength);
    troop.fullMachines = weapon.machines;
    troop.SetArmsSet(0, game.get());
    return game->AddTroop(country, troop);
  }
  KWTCTroop& Troop(int country, int index) { return game->GetTroop(country, index); }

  testing_support::TempProgramFolder folder;
  std::unique_ptr<KWTCGameData> game = std::make_unique<KWTCGameData>();
};

}  // namespace troop_test
