// Production types for the small games of the tests: a named empty type, dated entries in it, and the dates they use.
#pragma once

#include <cstdio>
#include <cstring>
#include <memory>
#include <stdexcept>

#include "model/game_date.h"
#include "model/support/small_game.h"
#include "model/support/test_weapons.h"
#include "model/weapons/product_type.h"

namespace small_game {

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

}  // namespace small_game
