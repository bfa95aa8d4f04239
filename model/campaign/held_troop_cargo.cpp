// The organisation screen's changes to the campaign's pool: troops loaded into and unloaded from stored
// carriers, and troops disbanded with everything they carry.
#include <bitset>
#include <cstring>
#include <vector>

#include "model/campaign/campaign_data.h"
#include "model/game_data.h"
#include "model/troops/stored_troop.h"
#include "model/troops/troop.h"
#include "model/troops/troop_access.h"
#include "model/weapons/weapon.h"

namespace {

// A cargo word holds a slot number plus one, so 5 leads to slot 4 and an empty 0 to slot -1, where
// the search ends. Each slot is marked in erased before its cargo is followed, so a slot met
// twice, or a carrier that leads back to itself, cannot recurse without end.
void EraseTree(KWTCCampaignData& pool, int slot, std::bitset<kStoredTroopSlotCount>& erased) {
  KWTCStoredTroop* troop = pool.FindStoredTroop(slot);
  if (troop == nullptr || !troop->IsUsed() || erased.test(static_cast<std::size_t>(slot))) return;
  erased.set(static_cast<std::size_t>(slot));
  // The words are copied first because the memset below clears them along with the rest of the
  // record.
  std::uint16_t cargo[kCargoSlotCount];
  std::memcpy(cargo, troop->cargo, sizeof cargo);
  std::memset(static_cast<void*>(troop), 0, sizeof *troop);
  for (std::uint16_t word : cargo) EraseTree(pool, word - 1, erased);
}

}  // namespace

bool KWTCCampaignData::LoadHeldCargo(int carrierSlot, int cargoSlot, const KWTCGameData* game) {
  const KWTCGameData& data = troop_detail::GameOf(game);
  KWTCStoredTroop* carrier = FindStoredTroop(carrierSlot);
  KWTCStoredTroop* cargo = FindStoredTroop(cargoSlot);
  if (carrier == nullptr || cargo == nullptr || !carrier->IsUsed() || !cargo->IsUsed() || carrier == cargo)
    return false;
  std::vector<KWTCCargoSeat> aboard;
  for (std::uint16_t word : carrier->cargo) {
    const KWTCStoredTroop* carried = FindStoredTroop(word - 1);
    if (carried != nullptr && carried->IsUsed()) {
      aboard.push_back({data.GetWeapon(carried->weapon).carryClass, carried->CountUnits()});
    }
  }
  const KWTCWeapon& carrierWeapon = data.GetWeapon(carrier->weapon);
  // The seat is checked before LoadCargo changes the carrier, and the cargo's own record is
  // written only after both succeed, so a refusal leaves it as it was.
  if (!HasCargoSeat(carrierWeapon, aboard, data.GetWeapon(cargo->weapon).carryClass, cargo->CountUnits()) ||
      !carrier->LoadCargo(cargoSlot)) {
    return false;
  }
  cargo->flags = static_cast<std::uint16_t>(cargo->flags | kTroopAboard);
  // Stored plus one like the cargo words: carrier slot 7 is kept as 8, and 0 means no carrier.
  cargo->carrier = static_cast<std::uint16_t>(carrierSlot + 1);
  return true;
}

void KWTCCampaignData::UnloadHeldCargo(int carrierSlot, int cargoSlot) {
  KWTCStoredTroop* cargo = FindStoredTroop(cargoSlot);
  if (cargo == nullptr) return;
  cargo->flags = static_cast<std::uint16_t>(cargo->flags & ~kTroopAboard);
  cargo->carrier = 0;
  if (KWTCStoredTroop* carrier = FindStoredTroop(carrierSlot)) carrier->UnloadCargo(cargoSlot);
}

// A troop that is itself aboard is unloaded first, otherwise its carrier would keep a word for an
// erased slot.
void KWTCCampaignData::DisbandHeldTroop(int slot) {
  KWTCStoredTroop* troop = FindStoredTroop(slot);
  if (troop == nullptr || !troop->IsUsed()) return;
  if ((troop->flags & kTroopAboard) != 0) UnloadHeldCargo(troop->carrier - 1, slot);
  std::bitset<kStoredTroopSlotCount> erased;
  EraseTree(*this, slot, erased);
}
