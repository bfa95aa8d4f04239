// The campaign record's own bookkeeping: stored-troop slots and numbers, the pools, storing the side's troops, map
// history and the older layouts.
#include "model/campaign/campaign_data.h"

#include <algorithm>
#include <cstring>
#include <span>

#include "model/campaign/campaign_id_ref.h"
#include "model/game_data.h"
#include "model/troops/troop_access.h"

// Keeps the state a campaign carries between maps inside one flat record: stored troops, pools,
// destroyed weapons and places already played. Troops live in numbered slots spread over two
// arrays, and storing a troop takes a free slot and a free number, then follows its cargo
// recursively and rewrites the cargo words from the side's troop table to stored slots. The pools
// trade fuel and money with the country named by playerCountry, so the campaign has to be set
// before troops or pools are moved. A zeroed record is valid except for the map history, whose
// free mark is (-1, -1) and which is therefore reset after the clearing.
KWTCCampaignData::KWTCCampaignData() {
  std::memset(static_cast<void*>(this), 0, sizeof *this);
  ResetMapHistory();
}

// Assigning goes through SetCampaign, so playerCountry changes together with the id.
KWTCCampaignIdRef& KWTCCampaignIdRef::operator=(int id) {
  record_->SetCampaign(id);
  return *this;
}

KWTCCampaignIdRef::operator int() const { return record_->campaignId; }

void KWTCCampaignData::SetCampaign(int id) {
  campaignId = static_cast<std::uint16_t>(id);
  playerCountry = id == 1 ? 0 : 1;
}

// Joins the two blocks into one numbering: slot 499 is the last of storedTroops, slot 500 is
// moreStoredTroops[0]. Slot numbers that may be out of range belong in FindStoredTroop.
KWTCStoredTroop& KWTCCampaignData::GetStoredTroop(int slot) {
  return slot < kStoredTroopFirstBlock ? storedTroops[slot] : moreStoredTroops[slot - kStoredTroopFirstBlock];
}

const KWTCStoredTroop& KWTCCampaignData::GetStoredTroop(int slot) const {
  return slot < kStoredTroopFirstBlock ? storedTroops[slot] : moreStoredTroops[slot - kStoredTroopFirstBlock];
}

KWTCStoredTroop* KWTCCampaignData::FindStoredTroop(int slot) {
  return slot >= 0 && slot < kStoredTroopSlotCount ? &GetStoredTroop(slot) : nullptr;
}

const KWTCStoredTroop* KWTCCampaignData::FindStoredTroop(int slot) const {
  return slot >= 0 && slot < kStoredTroopSlotCount ? &GetStoredTroop(slot) : nullptr;
}

int KWTCCampaignData::FindFreeSlot() const {
  for (int slot = 0; slot < kStoredTroopSlotCount; ++slot) {
    if (GetStoredTroop(slot).used == 0) return slot;
  }
  return -1;
}

int KWTCCampaignData::FindFreeTroopNumber() const {
  // One element more than there are slots, so that a troop number indexes it directly; element 0
  // stays unused.
  bool taken[kStoredTroopSlotCount + 1] = {};
  for (int slot = 0; slot < kStoredTroopSlotCount; ++slot) {
    const KWTCStoredTroop& troop = GetStoredTroop(slot);
    const int number = troop.troopNumber;
    // Numbers outside 1 to 750 are passed over, since they would index beyond the table and cannot
    // collide with a number given out here.
    if (troop.used != 0 && number >= 1 && number <= kStoredTroopSlotCount) taken[number] = true;
  }
  for (int number = 1; number <= kStoredTroopSlotCount; ++number) {
    if (!taken[number]) return number;
  }
  return -1;
}

int KWTCCampaignData::CountHeldTroops() const {
  int count = 0;
  for (int slot = 0; slot < kStoredTroopSlotCount; ++slot) count += GetStoredTroop(slot).used != 0 ? 1 : 0;
  return count;
}

void KWTCCampaignData::TickProductionCountdowns() {
  for (int slot = 0; slot < kStoredTroopSlotCount; ++slot) {
    KWTCStoredTroop& troop = GetStoredTroop(slot);
    if (troop.used == 0 || (troop.flags & kTroopInProduction) == 0) continue;
    if (troop.productionTurns > 0) --troop.productionTurns;
    // Tested after the decrement, so a troop with 1 turn left is ready in this same call. One
    // flagged with 0 turns is released too, without going below zero.
    if (troop.productionTurns == 0) troop.flags = static_cast<std::uint16_t>(troop.flags & ~kTroopInProduction);
  }
}

// ---- Destroyed weapons ----

bool KWTCCampaignData::IsWeaponDestroyed(int weapon) const {
  if (weapon < 0 || weapon >= kDestroyedWeaponBytes * 8) return false;
  // Weapon 19 lies in byte 19 / 8 = 2 at bit 19 % 8 = 3. The 1250 bytes cover ids 0 to 9999;
  // others count as not destroyed.
  return (destroyedWeapons[weapon / 8] >> (weapon % 8) & 1) != 0;
}

void KWTCCampaignData::SetWeaponDestroyed(int weapon, bool destroyed) {
  if (weapon < 0 || weapon >= kDestroyedWeaponBytes * 8) return;
  const auto bit = static_cast<std::uint8_t>(1u << (weapon % 8));
  std::uint8_t& byte = destroyedWeapons[weapon / 8];
  byte = static_cast<std::uint8_t>(destroyed ? byte | bit : byte & ~bit);
}

// ---- Map history ----

void KWTCCampaignData::ResetMapHistory() {
  for (KWTCMapHistoryEntry& entry : mapHistory) entry = {-1, -1};
}

void KWTCCampaignData::AddMapHistory(int x, int y) {
  for (KWTCMapHistoryEntry& entry : mapHistory) {
    // Both coordinates must be -1 for a pair to be free; a position with a single -1 counts as
    // played.
    if (entry.x == -1 && entry.y == -1) {
      entry = {x, y};
      return;
    }
  }
}

int KWTCCampaignData::CountMapHistory() const {
  int count = 0;
  for (const KWTCMapHistoryEntry& entry : mapHistory) count += entry.x == -1 && entry.y == -1 ? 0 : 1;
  return count;
}

KWTCMapHistoryEntry KWTCCampaignData::GetMapHistory(int index) const {
  if (index < 0 || index >= kMapHistoryCount) return {-1, -1};
  return mapHistory[index];
}

bool KWTCCampaignData::IsNotInMapHistory(int x, int y) const {
  for (const KWTCMapHistoryEntry& entry : mapHistory) {
    if (entry.x == x && entry.y == y) return false;
  }
  return true;
}

// ---- Pools ----

void KWTCCampaignData::TransferFuelToCountry(KWTCGameData* game) {
  KWTCCountry* side = troop_detail::MutableGameOf(game).FindCountry(playerCountry);
  if (side == nullptr) return;
  const std::int32_t cap = std::max<std::int32_t>(side->fuelCap, 0);
  // A pool of 500 with a cap of 300 gives the side 300 and keeps 200. A negative pool gives 0 and
  // stays as it is.
  const std::int32_t taken = std::clamp<std::int32_t>(fuelPool, 0, cap);
  // The side's fuel is replaced, not added to; whatever it held before is lost unless it was
  // returned to the pool first.
  side->fuel = taken;
  fuelPool -= taken;
}

// Adds the side's fuel without clearing it there, so each call adds the same fuel again: call it
// once for a map's end.
void KWTCCampaignData::ReturnCountryFuel(const KWTCGameData* game) {
  const KWTCCountry* side = troop_detail::GameOf(game).FindCountry(playerCountry);
  if (side == nullptr) return;
  fuelPool =
      static_cast<std::int32_t>(std::clamp<std::int64_t>(std::int64_t{fuelPool} + side->fuel, 0, kCampaignFuelLimit));
}

void KWTCCampaignData::AddFuelFromSide(const KWTCGameData& game) {
  const KWTCCountry* side = game.FindCountry(playerCountry);
  if (side == nullptr) return;
  fuelPool =
      static_cast<std::int32_t>(std::clamp<std::int64_t>(std::int64_t{fuelPool} + side->fuel, 0, kCampaignFuelLimit));
}

void KWTCCampaignData::BankMapEarnings(const KWTCGameData* game) {
  const KWTCCountry* side = troop_detail::GameOf(game).FindCountry(playerCountry);
  if (side == nullptr) return;
  // In 64 bits and held at the 32-bit limits: a pool near its top never wraps round.
  const std::int64_t money = std::int64_t{moneyPool} + side->money / 10;
  moneyPool = static_cast<std::int32_t>(std::clamp<std::int64_t>(money, INT32_MIN, INT32_MAX));
  const std::int64_t fuel = std::int64_t{fuelPool} + side->fuel / 10;
  fuelPool = static_cast<std::int32_t>(std::clamp<std::int64_t>(fuel, INT32_MIN, kCampaignFuelLimit));
}

// ---- Storing the side's troops ----

void KWTCCampaignData::StoreSurvivingTroops(const KWTCGameData* game) {
  const KWTCGameData& data = troop_detail::GameOf(game);
  const int count = data.GetTroopCount(playerCountry);
  for (int index = 0; index < count; ++index) {
    const KWTCTroop& troop = data.GetTroop(playerCountry, index);
    // Troops aboard are left out because StoreTroop brings them along with their carrier; storing
    // them here as well would make them twice.
    if (troop.IsSlotUsed() && !troop.IsAboard()) StoreTroop(index, &data);
  }
}

int KWTCCampaignData::StoreTroop(int troop, const KWTCGameData* game) {
  const KWTCGameData& data = troop_detail::GameOf(game);
  const KWTCTroop* record = data.FindTroop(playerCountry, troop);
  if (record == nullptr) return -1;
  const int slot = FindFreeSlot();
  if (slot < 0) return -1;
  KWTCStoredTroop& stored = GetStoredTroop(slot);
  // The number is looked up before the slot is filled, so the new troop does not count among the
  // taken ones.
  stored.FromTroop(*record, FindFreeTroopNumber());
  stored.carrier = 0;
  // A variant is kept as its base model.
  const KWTCWeapon& weapon = data.GetWeapon(record->weapon);
  if (weapon.baseModel != 0 && data.HasWeapon(weapon.baseModel)) stored.weapon = weapon.baseModel;
  if ((stored.flags & kTroopCarrying) != 0) {
    troop_detail::VisitedTroops visited;
    // Marking the troop itself first keeps a damaged cargo word that points back to it from
    // storing it a second time.
    visited.set(static_cast<std::size_t>(troop));
    StoreCargoTree(slot, data, visited);
  } else {
    std::memset(stored.cargo, 0, sizeof stored.cargo);
  }
  return slot;
}

// Starts with an empty visited set, and works only while the cargo words still hold references
// into the side's table. Once they name stored slots, a second call would misread them.
void KWTCCampaignData::StoreCargo(int slot, const KWTCGameData* game) {
  if (FindStoredTroop(slot) == nullptr) return;
  troop_detail::VisitedTroops visited;
  StoreCargoTree(slot, troop_detail::GameOf(game), visited);
}

void KWTCCampaignData::StoreCargoTree(int slot, const KWTCGameData& game, troop_detail::VisitedTroops& visited) {
  KWTCStoredTroop& carrier = GetStoredTroop(slot);
  bool anyStored = false;
  for (int c = 0; c < kCargoSlotCount; ++c) {
    // The word still names a troop of the side's table; it is replaced by the stored slot.
    const int reference = carrier.cargo[c];
    // Cleared before any check, so a cargo that cannot be stored leaves an empty word rather than
    // a stale reference.
    carrier.cargo[c] = 0;
    const KWTCTroop* cargo = game.FindTroopByReference(playerCountry, reference);
    // Each troop is stored once: damaged cargo words that form a cycle end here.
    if (cargo == nullptr || visited.test(static_cast<std::size_t>(reference - 1))) continue;
    visited.set(static_cast<std::size_t>(reference - 1));
    const int cargoSlot = FindFreeSlot();
    // With every slot in use this cargo is left out, and the carrier is kept without it.
    if (cargoSlot < 0) continue;
    KWTCStoredTroop& stored = GetStoredTroop(cargoSlot);
    stored.FromTroop(*cargo, FindFreeTroopNumber());
    stored.carrier = static_cast<std::uint16_t>(slot + 1);
    const KWTCWeapon& weapon = game.GetWeapon(cargo->weapon);
    if (weapon.baseModel != 0 && game.HasWeapon(weapon.baseModel)) stored.weapon = weapon.baseModel;
    // Stored slots are written plus 1, leaving 0 for none: cargo in slot 12 gives the word 13. The
    // cargo's carrier word set above follows the same rule, so the two links match.
    GetStoredTroop(slot).cargo[c] = static_cast<std::uint16_t>(cargoSlot + 1);
    anyStored = true;
    if ((stored.flags & kTroopCarrying) != 0) {
      StoreCargoTree(cargoSlot, game, visited);
    } else {
      std::memset(stored.cargo, 0, sizeof stored.cargo);
    }
  }
  // A carrier whose cargo was not stored must lose its flag, or it would count as loaded with
  // empty cargo words.
  if (!anyStored) {
    KWTCStoredTroop& self = GetStoredTroop(slot);
    self.flags = static_cast<std::uint16_t>(self.flags & ~kTroopCarrying);
  }
}

// ---- Older saves ----

void KWTCCampaignData::ConvertBeforeV6() {
  // Fills the current list from the older copy, which is only read and keeps its bytes.
  ConvertOldProducibleList60(producibleList, std::span<const std::uint8_t, 60>(oldProducibleList60));
}

void KWTCCampaignData::ConvertV6V7() {
  ConvertOldProducibleList240(producibleList, std::span<const std::uint8_t, 240>(oldProducibleList240));
}
