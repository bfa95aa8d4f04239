// Sort keys of the troop list window's lists of map troops (KWTCGameData::BuildTroopList) and of the
// campaign's stored troops (KWTCGameData::BuildStoredTroopList).
#pragma once

// Keys 0-9, one per column of the troop list; every key but the weapon name breaks ties by troop
// number.
constexpr int kTroopSortByNumber = 0;
constexpr int kTroopSortByWeaponType = 1;
constexpr int kTroopSortByState = 2;
constexpr int kTroopSortByPosition = 3;  // column, then row
constexpr int kTroopSortByWeaponName = 4;
constexpr int kTroopSortByName = 5;
constexpr int kTroopSortByLevel = 6;
constexpr int kTroopSortByMachines = 7;
constexpr int kTroopSortByFuel = 8;
constexpr int kTroopSortByFatigue = 9;

// Keys of the campaign's stored troops (KWTCGameData::BuildStoredTroopList); keys 3 and 7 do not sort.
constexpr int kStoredSortByNumber = 0;
constexpr int kStoredSortByWeaponType = 1;
constexpr int kStoredSortByState = 2;  // aboard 4, carrying 6, else 0
constexpr int kStoredSortByName = 4;
constexpr int kStoredSortByWeaponName = 5;
constexpr int kStoredSortByMachines = 6;
constexpr int kStoredSortByFatigue = 8;
constexpr int kStoredSortByFuel = 9;

struct KWTCStoredTroop;
class KWTCGameData;

// Ascending by the key, ties by the smaller troop number (of a troop or a stored troop).
template <typename Key, typename Troop>
bool KeyThenNumber(const Key& a, const Key& b, const Troop& troopA, const Troop& troopB) {
  if (a != b) return a < b;
  const unsigned numberA = troopA.troopNumber;
  const unsigned numberB = troopB.troopNumber;
  return numberA < numberB;
}

// Whether stored troop a stays before b by stored-troop key 0-9 (false for the keys that do not sort).
bool StoredTroopStaysBefore(const KWTCGameData& game, int key, const KWTCStoredTroop& a, const KWTCStoredTroop& b);

// Rank of a troop's state for key 2: no state 0, stored 2, aboard 4, carrying 6, in production 10,
// each one more when the troop has acted (acted alone 8).
int GetTroopStateRank(unsigned flags);
