// Small game objects for the production tests: weapons and production types built in code.
#pragma once

#include <cstdio>
#include <cstring>
#include <memory>
#include <stdexcept>

#include "model/game_data.h"
#include "model/weapons/product_type.h"
#include "model/weapons/weapon.h"
#include "support/test_support.h"

namespace production_test {

struct WeaponSpec {
  int id;
  int layer = kGroundLayer;
  int type = 0;
  int baseModel = 0;
  int machines = 5;
  int price = 10;
  int fuel = 100;
  const char* name = "";
  const char* secondName = "";
  int inProduct = 1;
};

// A game object in a temporary program folder (it writes its options back when destroyed).
class ProductionGame {
 public:
  void AddWeapon(const WeaponSpec& spec) {
    KWTCWeapon weapon{};
    weapon.id = static_cast<std::uint16_t>(spec.id);
    weapon.inProduct = static_cast<std::uint8_t>(spec.inProduct);
    weapon.layer = static_cast<std::uint8_t>(spec.layer);
    weapon.weaponType = static_cast<std::uint8_t>(spec.type);
    weapon.baseModel = static_cast<std::uint16_t>(spec.baseModel);
    weapon.machines = static_cast<std::uint8_t>(spec.machines);
    weapon.price = spec.price;
    weapon.initialArmsSet = 1;
    weapon.armsSets[1].fuel = static_cast<std::uint16_t>(spec.fuel);
    std::snprintf(weapon.name, sizeof weapon.name, "%s", spec.name);
    std::snprintf(weapon.secondName, sizeof weapon.secondName, "%s", spec.secondName);
    const char* blank = spec.name[0] != '\0' && spec.secondName[0] != '\0' ? " " : "";
    std::snprintf(weapon.displayName, sizeof weapon.displayName, "%s%s%s", spec.secondName, blank, spec.name);
    game->weapons.push_back(weapon);
    game->weaponIdMap[static_cast<std::size_t>(spec.id)] = static_cast<std::uint16_t>(game->weapons.size());
  }
  KWTCWeapon& Weapon(int id) { return game->weapons[game->weaponIdMap[static_cast<std::size_t>(id)] - 1u]; }

  testing_support::TempProgramFolder folder;
  std::unique_ptr<KWTCGameData> game = std::make_unique<KWTCGameData>();
};

// An empty production type with a name.
inline std::unique_ptr<KWTCProductType> MakeProductType(const char* name) {
  auto type = std::make_unique<KWTCProductType>();
  std::memset(type.get(), 0, sizeof(KWTCProductType));
  std::snprintf(type->name, sizeof type->name, "%s", name);
  return type;
}

// Lists the weapon in the type's weapon set with a dated entry in the next free slot.
inline KWTCDatedEntry& AddDated(KWTCProductType& type, int id, int year, int month, int flag = 0) {
  type.AddWeapon(id);
  for (KWTCDatedEntry& entry : type.entries) {
    if (entry.weaponId != 0) continue;
    entry.weaponId = static_cast<std::uint16_t>(id);
    entry.year = static_cast<std::uint8_t>(year - 1900);
    entry.month = static_cast<std::uint8_t>(month);
    entry.flag = static_cast<std::uint8_t>(flag);
    return entry;
  }
  throw std::runtime_error("no free dated entry");
}

inline KWTCGameDate Day(int year, int month, int day) {
  KWTCGameDate date{};
  date.Set(year, month, day, 0);
  return date;
}

}  // namespace production_test
