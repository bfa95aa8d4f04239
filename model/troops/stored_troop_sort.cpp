// The organisation screen's sorted list of the campaign's stored troops: the ids, the keys and the reversed order.
#include <algorithm>
#include <cstdint>
#include <cstring>

#include "model/campaign/campaign_data.h"
#include "model/game_data.h"
#include "model/troops/stored_troop.h"
#include "model/troops/troop_constants.h"
#include "model/troops/troop_list.h"
#include "model/weapons/sort_id_list.h"
#include "model/weapons/weapon.h"

namespace {

// Sort ranks of the state key; a troop that is neither aboard nor carrying ranks 0.
constexpr int kRankAboard = 4;
constexpr int kRankCarrying = 6;

// Gives null both for an id without a record and for a record not in use, so callers need one
// test. The lookup goes by the index part of the id alone.
const KWTCStoredTroop* FindHeldTroop(const KWTCCampaignData& pool, std::int32_t id) {
  const KWTCStoredTroop* troop = pool.FindStoredTroop(TroopIdIndex(id));
  return troop != nullptr && troop->IsUsed() ? troop : nullptr;
}

// Aboard is tested first, so a troop that is both aboard and carrying ranks 4, not 6.
int StateRank(const KWTCStoredTroop& troop) {
  if ((troop.flags & kTroopAboard) != 0) return kRankAboard;
  if ((troop.flags & kTroopCarrying) != 0) return kRankCarrying;
  return 0;
}

}  // namespace

// Compares two troops under one sort key. Except for the number and weapon name keys, the two key
// values go to KeyThenNumber together with both troops. An unknown key answers false for every
// pair.
bool StoredTroopStaysBefore(const KWTCGameData& game, int key, const KWTCStoredTroop& a, const KWTCStoredTroop& b) {
  switch (key) {
    case kStoredSortByNumber: {
      const std::uint16_t numberA = a.troopNumber;
      const std::uint16_t numberB = b.troopNumber;
      return numberA < numberB;
    }
    case kStoredSortByWeaponType: {
      const int typeA = game.GetWeapon(a.weapon).weaponType;
      const int typeB = game.GetWeapon(b.weapon).weaponType;
      return KeyThenNumber(typeA, typeB, a, b);
    }
    case kStoredSortByState:
      return KeyThenNumber(StateRank(a), StateRank(b), a, b);
    case kStoredSortByName:
      return KeyThenNumber(a.GetName(), b.GetName(), a, b);
    case kStoredSortByWeaponName: {
      const KWTCWeapon& weaponA = game.GetWeapon(a.weapon);
      const KWTCWeapon& weaponB = game.GetWeapon(b.weapon);
      // The comparison is bounded by the field size, so a name that fills the whole field is not
      // read past its end. Equal names answer false in both directions, with no appeal to the
      // troop number.
      return std::strncmp(weaponA.name, weaponB.name, sizeof weaponA.name) < 0;
    }
    case kStoredSortByMachines:
      return KeyThenNumber(a.CountUnits(), b.CountUnits(), a, b);
    case kStoredSortByFatigue: {
      const int fatigueA = a.fatigue;
      const int fatigueB = b.fatigue;
      return KeyThenNumber(fatigueA, fatigueB, a, b);
    }
    case kStoredSortByFuel: {
      const int fuelA = a.fuel;
      const int fuelB = b.fuel;
      return KeyThenNumber(fuelA, fuelB, a, b);
    }
    default:
      return false;
  }
}

namespace {

// Must list the same keys as StoredTroopStaysBefore: a key missing here leaves the list in slot
// order, even if the comparison knows it.
bool IsSortingKey(int key) {
  switch (key) {
    case kStoredSortByNumber:
    case kStoredSortByWeaponType:
    case kStoredSortByState:
    case kStoredSortByName:
    case kStoredSortByWeaponName:
    case kStoredSortByMachines:
    case kStoredSortByFatigue:
    case kStoredSortByFuel:
      return true;
    default:
      return false;
  }
}

}  // namespace

void KWTCGameData::BuildStoredTroopList(int country, int key, bool reverse) {
  // On a bad country or without a campaign, the method leaves before the clear, so the previous
  // list stays as it was.
  if (country < 0 || country >= kTroopTableCount || campaign == nullptr) return;
  const KWTCCampaignData& pool = *campaign;
  std::vector<std::int32_t>& list = storedTroopLists[country];
  list.clear();
  // Ids are gathered in rising slot order, which is also the final order when the key is no
  // sorting key and reverse is off. The country goes into the id but does not filter the
  // campaign's pool.
  for (int slot = 0; slot < kStoredTroopSlotCount; ++slot) {
    if (pool.GetStoredTroop(slot).IsUsed()) list.push_back(MakeTroopId(country, slot));
  }
  if (IsSortingKey(key)) {
    SortIdList(list, [this, &pool, key](std::int32_t idA, std::int32_t idB) {
      const KWTCStoredTroop* a = FindHeldTroop(pool, idA);
      const KWTCStoredTroop* b = FindHeldTroop(pool, idB);
      // Troops in use first; two others keep their order.
      if (a == nullptr || b == nullptr) return b == nullptr;
      return StoredTroopStaysBefore(*this, key, *a, *b);
    });
  }
  // Reversal follows the sort and does not negate the comparison, so troops with equal keys swap
  // places too: 3, 5 becomes 5, 3.
  if (!reverse) return;
  if (key == kStoredSortByNumber) {
    std::reverse(list.begin(), list.end());
    return;
  }
  // For the other keys, the reversal stops at the first id that has no troop in use; from there on
  // the order is kept.
  const auto heldEnd =
      std::find_if(list.begin(), list.end(), [&pool](std::int32_t id) { return FindHeldTroop(pool, id) == nullptr; });
  std::reverse(list.begin(), heldEnd);
}
