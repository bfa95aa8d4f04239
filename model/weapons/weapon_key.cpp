// Weapons ranked by a key: selection sort and the two key orders.
#include "model/weapons/weapon_key.h"

#include <utility>

void SortWeaponKeys(std::vector<KWTCWeaponKey>& records, KWTCWeaponKeyComparator staysBefore) {
  std::size_t count = records.size();
  // Written as i + 1 < count because count is unsigned: count - 1 would wrap round for an empty
  // vector.
  for (std::size_t i = 0; i + 1 < count; ++i) {
    std::size_t candidate = i;
    for (std::size_t r = i + 1; r < count; ++r) {
      if (!staysBefore(records[candidate], records[r])) candidate = r;
    }
    if (candidate != i) std::swap(records[i], records[candidate]);
  }
}

// Strict, so equal keys answer false and the later record becomes the candidate: A and B, both 7,
// come out as B, A.
bool WeaponKeyGreater(const KWTCWeaponKey& a, const KWTCWeaponKey& b) { return a.key > b.key; }

bool WeaponKeyLess(const KWTCWeaponKey& a, const KWTCWeaponKey& b) { return a.key < b.key; }
