// The production tests' small game: weapons with names and production types with dated entries.
#pragma once

#include <cstdio>
#include <cstring>
#include <memory>
#include <stdexcept>

#include "model/support/small_game.h"
#include "model/weapons/product_type.h"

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
class ProductionGame : public small_game::SmallGame {
 public:
  // The weapon's fuel is that of its initial arms set 1 only.
  void AddWeapon(const WeaponSpec& spec) {
    KWTCWeapon& weapon = SmallGame::AddWeapon({.id = spec.id,
                                               .layer = spec.layer,
                                               .weaponType = spec.type,
                                               .machines = spec.machines,
                                               .price = spec.price,
                                               .baseModel = spec.baseModel,
                                               .initialArmsSet = 1,
                                               .inProduct = spec.inProduct,
                                               .name = spec.name,
                                               .secondName = spec.secondName,
                                               .displayName = true});
    weapon.strength = 0;
    for (KWTCArmsSet& set : weapon.armsSets) set.fuel = 0;
    weapon.armsSets[1].fuel = static_cast<std::uint16_t>(spec.fuel);
  }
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
