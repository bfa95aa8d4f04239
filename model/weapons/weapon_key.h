// Weapons ranked by a key: the (weapon, key) record and its selection sort.
#pragma once

#include <cstdint>
#include <vector>

struct KWTCWeaponKey {
  std::uint16_t weaponId;
  std::int32_t key;
};

using KWTCWeaponKeyComparator = bool (*)(const KWTCWeaponKey& candidate, const KWTCWeaponKey& other);

// Selection sort: for each position in turn the candidate starts as the record there; every later
// record for which the comparator (candidate, record) is false becomes the candidate; the final
// candidate is swapped into the position.
void SortWeaponKeys(std::vector<KWTCWeaponKey>& records, KWTCWeaponKeyComparator staysBefore);

// Descending keys; of records with equal keys the last one is taken first.
bool WeaponKeyGreater(const KWTCWeaponKey& a, const KWTCWeaponKey& b);
// Ascending keys.
bool WeaponKeyLess(const KWTCWeaponKey& a, const KWTCWeaponKey& b);
