// The weapon list of the weapon list window: building it by product type, sorting it, and the weapon comparators.
#include "model/weapons/weapon_list.h"

#include <algorithm>
#include <cstring>
#include <string_view>

#include "model/game_state.h"
#include "model/weapons/product_type.h"
#include "model/weapons/sort_id_list.h"
#include "model/weapons/weapon.h"

namespace {

// A null argument relies on the program's game object existing, since the result of GetGameState
// is dereferenced directly.
const KWTCGameState& Game(const KWTCGameState* game) { return game != nullptr ? *game : *GetGameState(); }

// A text field up to its NUL, never past the field.
template <std::size_t N>
std::string_view Field(const char (&text)[N]) {
  // strnlen stops at the field size, so a text that fills its field without a NUL is still read
  // within bounds.
  return std::string_view(text, strnlen(text, N));
}

// The program's string order: the Shift-JIS bytes compared as unsigned values (the order of
// std::char_traits<char>).
int CompareText(std::string_view a, std::string_view b) { return a.compare(b); }

// Fuel of the initial arms set; a set number outside 0-3 has none.
std::int32_t InitialFuel(const KWTCWeapon& weapon) {
  if (weapon.initialArmsSet >= kArmsSetCount) return 0;
  return weapon.armsSets[weapon.initialArmsSet].fuel;
}

// Widened before multiplying: 10 machines at 300,000,000 make 3,000,000,000, which a 32-bit signed
// value cannot hold.
std::int64_t TroopPrice(const KWTCWeapon& weapon) { return static_cast<std::int64_t>(weapon.machines) * weapon.price; }

// a before b by value; equal values by id.
template <typename Value>
bool ByValueThenId(Value a, Value b, std::int32_t idA, std::int32_t idB) {
  // Strict order: an id compared with itself gives false, and two different ids never count as
  // equal, so tied values still have one defined order.
  if (a != b) return a < b;
  return idA < idB;
}

}  // namespace

bool CompareWeaponType(std::int32_t a, std::int32_t b, const KWTCGameState* game) {
  const KWTCGameState& data = Game(game);
  return ByValueThenId(data.GetWeapon(a).weaponType, data.GetWeapon(b).weaponType, a, b);
}

bool CompareWeaponFullName(std::int32_t a, std::int32_t b, const KWTCGameState* game) {
  const KWTCGameState& data = Game(game);
  // Two weapons with the same display name give false both ways round, so their relative order is
  // left to the sort.
  return CompareText(Field(data.GetWeapon(a).displayName), Field(data.GetWeapon(b).displayName)) < 0;
}

bool CompareWeaponMachines(std::int32_t a, std::int32_t b, const KWTCGameState* game) {
  const KWTCGameState& data = Game(game);
  return ByValueThenId(data.GetWeapon(a).machines, data.GetWeapon(b).machines, a, b);
}

bool CompareWeaponFuel(std::int32_t a, std::int32_t b, const KWTCGameState* game) {
  const KWTCGameState& data = Game(game);
  return ByValueThenId(InitialFuel(data.GetWeapon(a)), InitialFuel(data.GetWeapon(b)), a, b);
}

bool CompareWeaponPrice(std::int32_t a, std::int32_t b, const KWTCGameState* game) {
  const KWTCGameState& data = Game(game);
  return ByValueThenId(TroopPrice(data.GetWeapon(a)), TroopPrice(data.GetWeapon(b)), a, b);
}

bool CompareWeaponProductTypes(std::int32_t a, std::int32_t b, const KWTCGameState* game) {
  const KWTCGameState& data = Game(game);
  // The bits are compared as one number, so the highest differing bit decides: 0x0004 comes after
  // 0x0003 although it has fewer bits set.
  return ByValueThenId(data.GetWeapon(a).productTypeBits, data.GetWeapon(b).productTypeBits, a, b);
}

bool CompareWeaponName(std::int32_t a, std::int32_t b, const KWTCGameState* game) {
  const KWTCGameState& data = Game(game);
  const KWTCWeapon& weaponA = data.GetWeapon(a);
  const KWTCWeapon& weaponB = data.GetWeapon(b);
  std::string_view nameA = weaponA.name[0] != '\0' ? Field(weaponA.name) : Field(weaponA.secondName);
  std::string_view nameB = weaponB.name[0] != '\0' ? Field(weaponB.name) : Field(weaponB.secondName);
  return CompareText(nameA, nameB) < 0;
}

// Rebuilds the list from scratch, in the order of the weapons vector. A filter of 0 or less admits
// every product type; from 1 up it is the product type index plus one, so filter 3 looks up type
// 2.
void KWTCGameState::BuildWeaponList(int filter) {
  weaponList.clear();
  weaponListFilter = filter;
  const KWTCProductType* type = nullptr;
  if (filter >= 1) {
    type = FindProductType(filter - 1);
    // An unknown product type leaves the list empty, with the filter already recorded.
    if (type == nullptr) return;
  }
  for (const KWTCWeapon& weapon : weapons) {
    if (weapon.inProduct != 1) continue;
    // Leaves out an improved model whose base has a lower id. With base 100, weapon 120 is dropped
    // but weapon 90 stays.
    if (weapon.baseModel != 0 && weapon.baseModel < weapon.id) continue;
    if (type != nullptr && !type->HasWeapon(weapon.id)) continue;
    weaponList.push_back(weapon.id);
  }
}

void KWTCGameState::SortWeaponList(int key, int reverse) {
  weaponListSortKey = key;
  // Only flips the present order and compares nothing, so the list must already be sorted by this
  // key to come out descending. A second call with 1 turns it back.
  if (reverse == 1) {
    std::reverse(weaponList.begin(), weaponList.end());
    return;
  }
  bool (*compare)(std::int32_t, std::int32_t, const KWTCGameState*) = nullptr;
  switch (key) {
    case kWeaponSortByType:
      compare = CompareWeaponType;
      break;
    case kWeaponSortByDisplayName:
      compare = CompareWeaponFullName;
      break;
    case kWeaponSortByMachines:
      compare = CompareWeaponMachines;
      break;
    case kWeaponSortByFuel:
      compare = CompareWeaponFuel;
      break;
    case kWeaponSortByPrice:
      compare = CompareWeaponPrice;
      break;
    case kWeaponSortByProductTypes:
      compare = CompareWeaponProductTypes;
      break;
    default:
      // An unknown key leaves the order as it was, though weaponListSortKey already holds the new
      // value.
      return;
  }
  // Passes this object on, so the ids are looked up in the game that owns the list and not in the
  // program's current one.
  SortIdList(weaponList, [this, compare](std::int32_t a, std::int32_t b) { return compare(a, b, this); });
}
