// The producible lists: entry operations, filling from a production type and a date, and older save layouts.
#include "model/weapons/producible_list.h"

#include <array>
#include <cassert>
#include <vector>

#include "model/game_state.h"
#include "model/weapons/product_type.h"
#include "model/weapons/weapon.h"
#include "model/weapons/weapon_key.h"

// Keeps the weapons a country may produce in three fixed lists, chosen by the weapon's layer
// group. Entries hold id + 1, so weapon 0 stays distinct from a free entry, and every look-up has
// to apply the same shift. Build empties the block and refills it through Add, while Add and
// Remove change single entries and leave the rest in place. The converters at the end copy the
// smaller blocks of older saves into the same layout.
int KWTCProducibleList::Capacity(int list) {
  assert(list >= 0 && list < kProducibleListCount);
  (void)list;
  return kProducibleListCapacity;
}

int KWTCProducibleList::Get(int list, int i) const {
  assert(list >= 0 && list < kProducibleListCount && i >= 0 && i < kProducibleListCapacity);
  return entries[list][i];
}

bool KWTCProducibleList::Contains(int list, int id) const {
  assert(list >= 0 && list < kProducibleListCount);
  for (std::uint16_t entry : entries[list]) {
    if (entry == id + 1) return true;
  }
  return false;
}

bool KWTCProducibleList::ContainsAny(int id) const {
  for (int list = 0; list < kProducibleListCount; ++list) {
    if (Contains(list, id)) return true;
  }
  return false;
}

// Does not look for duplicates: adding an id twice uses two entries, and Remove then clears just
// one of them. In list 1 with position 3 free the answer is 1 × 200 + 3 = 203.
int KWTCProducibleList::Add(int list, int id) {
  assert(list >= 0 && list < kProducibleListCount);
  for (int i = 0; i < kProducibleListCapacity; ++i) {
    if (entries[list][i] == 0) {
      entries[list][i] = static_cast<std::uint16_t>(id + 1);
      return list * kProducibleListCapacity + i;
    }
  }
  return kProducibleListFull;
}

bool KWTCProducibleList::HasFreeEntry(int list) const {
  assert(list >= 0 && list < kProducibleListCount);
  for (std::uint16_t entry : entries[list]) {
    if (entry == 0) return true;
  }
  return false;
}

// Leaves a gap and moves nothing, so the positions of the other entries stay valid. Add fills the
// gap later.
void KWTCProducibleList::Remove(int id) {
  for (auto& list : entries) {
    for (std::uint16_t& entry : list) {
      if (entry == id + 1) {
        entry = 0;
        return;
      }
    }
  }
}

void KWTCProducibleList::Clear() {
  for (auto& list : entries) {
    for (std::uint16_t& entry : list) entry = 0;
  }
}

void KWTCProducibleList::Build(const KWTCProductType& type, const KWTCGameDate& reference, bool skipDevelopment,
                               const KWTCGameState& game) {
  Clear();
  KWTCGameDate startOfDay = reference;
  startOfDay.hour = 0;

  // Candidates keyed by year × 100 + month of availability; 0 for a weapon without an entry.
  std::vector<KWTCWeaponKey> candidates;
  for (int id = 0; id < kWeaponIdLimit; ++id) {
    if (!type.HasWeapon(id) || !game.HasWeapon(id)) continue;
    const KWTCDatedEntry* entry = type.FindEntry(id);
    std::int32_t key = 0;
    if (entry != nullptr) {
      // Only dated weapons can be held back here; one without an entry passes with key 0.
      if (skipDevelopment && entry->flag != 0) continue;
      KWTCGameDate available{};
      // Day 1 at hour 0 matches startOfDay, so a weapon dated to the reference month counts from
      // the first day of that month.
      available.Set(entry->GetYear(), entry->month, 1, 0);
      if (!available.IsNotAfter(startOfDay)) continue;
      // June 1942 gives 194206, above 194112 for December 1941, so comparing keys compares dates.
      key = entry->GetYear() * 100 + entry->month;
    }
    candidates.push_back({static_cast<std::uint16_t>(id), key});
  }

  // Each pass takes the newest weapon left of every weapon type; the others wait for a later pass
  // while their list can still take them.
  int added[kProducibleListCount] = {};
  // The first candidate of a pass always finds its type free and is used up, so the loop ends.
  while (!candidates.empty()) {
    SortWeaponKeys(candidates, WeaponKeyGreater);
    std::array<bool, 256> typeTaken{};
    std::vector<KWTCWeaponKey> left;
    for (const KWTCWeaponKey& candidate : candidates) {
      const KWTCWeapon& weapon = game.GetWeapon(candidate.weaponId);
      int list = weapon.GetLayerGroup();
      if (typeTaken[weapon.weaponType]) {
        // Once a list has had 200 additions its leftovers are dropped, since no later pass could
        // store them.
        if (added[list] < kProducibleListCapacity) left.push_back(candidate);
        continue;
      }
      Add(list, candidate.weaponId);
      typeTaken[weapon.weaponType] = true;
      ++added[list];
    }
    candidates.swap(left);
  }
}

namespace {

// The old entries already hold id + 1 and are copied as they are. With 10 entries per list, entry
// 3 of list 2 starts at byte 2 × (2 × 10 + 3) = 46.
void ConvertOldProducibleList(KWTCProducibleList& block, const std::uint8_t* old, int entriesPerList) {
  for (int list = 0; list < kProducibleListCount; ++list) {
    for (int i = 0; i < entriesPerList; ++i) {
      const std::uint8_t* entry = old + 2 * (list * entriesPerList + i);
      block.entries[list][i] = static_cast<std::uint16_t>(entry[0] | entry[1] << 8);
    }
  }
}

}  // namespace

void ConvertOldProducibleList60(KWTCProducibleList& block, std::span<const std::uint8_t, 60> old) {
  ConvertOldProducibleList(block, old.data(), kOldProducibleList60Entries);
}

void ConvertOldProducibleList240(KWTCProducibleList& block, std::span<const std::uint8_t, 240> old) {
  ConvertOldProducibleList(block, old.data(), kOldProducibleList240Entries);
}
