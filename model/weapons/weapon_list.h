// The weapon comparators of the id-list sort: by type, names, machines, fuel, price and product types.
#pragma once

#include <cstdint>

class KWTCGameState;

// Sort keys of the game object's weapon list (KWTCGameData::SortWeaponList).
constexpr int kWeaponSortByType = 0;
constexpr int kWeaponSortByDisplayName = 1;
constexpr int kWeaponSortByMachines = 2;
constexpr int kWeaponSortByFuel = 3;
constexpr int kWeaponSortByPrice = 4;
constexpr int kWeaponSortByProductTypes = 5;
constexpr int kWeaponSortKeyCount = 6;

// Each answers whether weapon a stays before weapon b, both looked up with
// KWTCGameData::GetWeapon; a null game object means the program's one (GetGameData). "Ties by id"
// means that on equal values a stays before b when its id is lower. Names compare byte-wise on
// their Shift-JIS bytes.

// Weapon type; ties by id.
bool CompareWeaponType(std::int32_t a, std::int32_t b, const KWTCGameState* game = nullptr);
// Display name (second name, a blank and the name); no tie rule.
bool CompareWeaponFullName(std::int32_t a, std::int32_t b, const KWTCGameState* game = nullptr);
// Machines of a full troop; ties by id.
bool CompareWeaponMachines(std::int32_t a, std::int32_t b, const KWTCGameState* game = nullptr);
// Fuel of the initial arms set; ties by id.
bool CompareWeaponFuel(std::int32_t a, std::int32_t b, const KWTCGameState* game = nullptr);
// Price of a full troop (machines × price of one machine); ties by id.
bool CompareWeaponPrice(std::int32_t a, std::int32_t b, const KWTCGameState* game = nullptr);
// Product-type bits; ties by id.
bool CompareWeaponProductTypes(std::int32_t a, std::int32_t b, const KWTCGameState* game = nullptr);
// Name, the second name standing in for an empty name; no tie rule.
bool CompareWeaponName(std::int32_t a, std::int32_t b, const KWTCGameState* game = nullptr);
