// The building record's rules: durability, the garrison slots and the tests of who may be admitted, stored, refitted
// and resupplied.
#include "model/map/building.h"

#include "lib/error.h"
#include "model/game_state.h"
#include "model/map/map_cell.h"
#include "model/weapons/weapon.h"

namespace {

// Garrison slots hold countries 0-8 (8 the civilians) and troop slots 0-249.
constexpr int kGarrisonCountryLimit = kCiviliansCountry + 1;
constexpr int kTroopSlotLimit = 250;

// Settles which game object a query uses. It throws when there is none, so the callers use the
// reference without a test.
const KWTCGameState& GameOf(const KWTCGameState* game) {
  if (game != nullptr) return *game;
  const KWTCGameState* current = GetGameState();
  if (current == nullptr) throw new tqCError(0, "no game object");
  return *current;
}

// A kind land.dat does not give serves nobody: an all-zero record.
const KWTCTerrain& KindOf(const KWTCBuilding& building, const KWTCGameState& game) {
  // Static, because the function returns a reference to it. Its zero masks fail every HasClassBit
  // test and its capacity of 0 leaves no usable slot.
  static const KWTCTerrain kNoKind{};
  const KWTCTerrain* kind = FindTerrainRecord(game.terrains, building.kind);
  return kind != nullptr ? *kind : kNoKind;
}

// The range is tested before the shift, as shifting by a negative number is undefined. Class 3
// tests the value 8 in the mask.
bool HasClassBit(std::uint16_t mask, int serviceClass) {
  return serviceClass >= 0 && serviceClass < 16 && (mask & (1u << serviceClass)) != 0;
}

// The owner's country (owner - 1); -1 for an ownerless building.
int OwnerCountry(const KWTCBuilding& building) { return static_cast<int>(building.owner) - 1; }

}  // namespace

bool KWTCBuilding::IsDamaged(const KWTCGameState* game) const {
  // An unknown kind has durability 0, which no unsigned value is below, so such a building never
  // counts as damaged.
  return durability < KindOf(*this, GameOf(game)).durability;
}

int KWTCBuilding::GetGarrisonCapacity(const KWTCGameState* game) const {
  const int capacity = KindOf(*this, GameOf(game)).garrisonCapacity;
  // The limit keeps the loops over usable slots inside the garrison array, whatever capacity the
  // kind's record gives.
  return capacity < kGarrisonSlotCount ? capacity : kGarrisonSlotCount;
}

bool KWTCBuilding::HasFreeGarrisonSlot(const KWTCGameState* game) const {
  const int capacity = GetGarrisonCapacity(game);
  for (int slot = 0; slot < capacity; ++slot) {
    // Only slots below the capacity are looked at: with a capacity of 4, a free fifth slot does
    // not help.
    if (garrison[slot].country == 0) return true;
  }
  return false;
}

int KWTCBuilding::CountGarrison() const {
  int used = 0;
  for (const KWTCGarrisonSlot& slot : garrison) {
    // The capacity plays no part here, so the count can be higher than the number of usable slots.
    if (slot.country != 0) ++used;
  }
  return used;
}

bool KWTCBuilding::AddToGarrison(int country, int troop, const KWTCGameState* game) {
  if (country < 0 || country >= kGarrisonCountryLimit || troop < 0 || troop >= kTroopSlotLimit) return false;
  const int capacity = GetGarrisonCapacity(game);
  for (int slot = 0; slot < capacity; ++slot) {
    if (garrison[slot].country != 0) continue;
    // Stored as country + 1 so that country 0 differs from a free slot. The slots are not searched
    // for the troop first, so adding it twice takes two slots.
    garrison[slot].country = static_cast<std::uint16_t>(country + 1);
    garrison[slot].troop = static_cast<std::uint16_t>(troop);
    return true;
  }
  return false;
}

void KWTCBuilding::RemoveFromGarrison(int country, int troop) {
  for (KWTCGarrisonSlot& slot : garrison) {
    // The last test matters for country -1: country + 1 is then 0, and a free slot with troop 0
    // would otherwise match.
    if (slot.country == country + 1 && slot.troop == troop && slot.country != 0) {
      // The other slots do not move up, so a gap can stay in the middle; AddToGarrison fills the
      // first gap it finds.
      slot = KWTCGarrisonSlot{};
      return;
    }
  }
}

bool KWTCBuilding::CanAdmit(int country, int serviceClass, const KWTCGameState* game) const {
  const KWTCGameState& data = GameOf(game);
  // These conditions bind the owner too. Ownerless buildings drop out here, so OwnerCountry below
  // never gives -1.
  if (owner == 0 || !IsIntact() || !HasClassBit(KindOf(*this, data).admitMask, serviceClass)) return false;
  if (IsOwnedBy(country)) return true;
  return data.mapHeader.alliedAdmits == 1 && data.IsAllied(OwnerCountry(*this), country);
}

bool KWTCBuilding::CanStore(int country, int serviceClass, const KWTCGameState* game) const {
  const KWTCGameState& data = GameOf(game);
  // There is no owner test here, unlike in CanAdmit. An ownerless building is refused further
  // down: IsOwnedBy is false for it, and the test of the owner keeps country -1 away from
  // IsAllied.
  if (!IsIntact() || !HasClassBit(KindOf(*this, data).storeMask, serviceClass)) return false;
  if (IsOwnedBy(country)) return true;
  return data.mapHeader.alliedStores == 1 && owner != 0 && data.IsAllied(country, OwnerCountry(*this));
}

bool KWTCBuilding::CanRefit(int country, const KWTCWeapon& weapon, const KWTCGameState* game) const {
  const KWTCGameState& data = GameOf(game);
  if (owner == 0 || !IsIntact() || !HasClassBit(KindOf(*this, data).refitMask, weapon.GetServiceClass())) {
    return false;
  }
  const bool permitted = IsOwnedBy(country) || (data.mapHeader.alliedRefits == 1 && owner != 0 &&
                                                data.IsAllied(country, OwnerCountry(*this)));
  const int layer = weapon.GetLayer();
  // A layer mask of 5 serves layers 0 and 2. A layer outside 0-7 has no bit, so only a building
  // with mask 0 can serve it.
  const bool layerServed = layer >= 0 && layer < 8 && (layerMask & (1u << layer)) != 0;
  if (layerMask != 0 && !layerServed) return false;
  return permitted;
}

bool KWTCBuilding::CanResupply(int country, int serviceClass, const KWTCGameState* game) const {
  const KWTCGameState& data = GameOf(game);
  // Same pattern as CanAdmit, but with the fourth mask of the kind and a switch of its own, so
  // allies may be admitted and still not be resupplied.
  if (owner == 0 || !IsIntact() || !HasClassBit(KindOf(*this, data).fourthMask, serviceClass)) return false;
  if (IsOwnedBy(country)) return true;
  return data.mapHeader.alliedClassMask4 == 1 && data.IsAllied(country, OwnerCountry(*this));
}
