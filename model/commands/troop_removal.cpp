// Taking troops out of the game: destroyed (counted, with their cargo) or erased, and the pacts a breach ends.
#include <algorithm>
#include <iterator>

#include "model/campaign/campaign_data.h"
#include "model/commands/command_detail.h"
#include "model/country.h"
#include "model/game_data.h"
#include "model/turns/victory.h"

namespace {

// Key-troop bits whose loss the elimination check looks at.
constexpr std::uint8_t kKeyTroopLossBits = 0x01 | 0x04;

// Clears every place that still names the troop: its layer and production slot on its cell, its
// carrier's cargo word, its building's garrison slot and the march selection, so that no record
// keeps pointing at a slot that is free (or is later reused by another troop).
void ForgetTroop(KWTCGameData& game, int country, int troop) {
  const KWTCTroop& record = game.GetTroop(country, troop);
  const int column = record.column;
  const int row = record.row;
  for (int layer = 0; layer < kCellLayerCount; ++layer) {
    if (game.IsTroopOnLayer(column, row, layer, country, troop)) game.SetOccupant(column, row, layer, 0, 0);
    KWTCOccupantEntry entry{};
    if (game.GetProductionOccupant(column, row, layer, entry) && entry.country == country && entry.troop == troop) {
      game.SetProductionOccupant(column, row, layer, 0, 0);
    }
  }
  if (record.IsAboard()) {
    if (KWTCTroop* carrier = game.FindTroopByReference(country, record.carrier)) carrier->UnloadCargo(troop);
  }
  if (KWTCBuilding* building = game.FindBuildingAt(column, row)) building->RemoveFromGarrison(country, troop);
  if (country == game.actingCountry) {
    std::erase(game.selectionList, troop);
  }
}

}  // namespace

void KWTCGameData::DestroyTroop(int country, int troop) {
  KWTCTroop* record = FindTroop(country, troop);
  if (record == nullptr || !record->IsSlotUsed()) return;
  // The record is cleared before its cargo goes, so that a damaged cargo list leading back to it ends
  // there instead of recursing without end or counting it twice.
  std::uint16_t cargo[kCargoSlotCount];
  std::copy(std::begin(record->cargo), std::end(record->cargo), cargo);
  const bool counted = country < kCountryCount;
  if (counted) {
    if ((record->keyTroopBits & kKeyTroopLossBits) != 0) pendingChecks |= kPendingTroopLost;
    if (IsCampaign()) campaign->SetWeaponDestroyed(record->weapon, true);
    KWTCCountry& camp = GetCountry(country);
    camp.unitsLost += record->CountUnits();
    orderEffects.lossesChanged = 1;
    pendingChecks |= kPendingTroopLossTest;
  }
  ForgetTroop(*this, country, troop);
  *record = KWTCTroop{};
  if (!counted) return;
  for (std::uint16_t reference : cargo) {
    if (FindTroopByReference(country, reference) != nullptr) DestroyTroop(country, reference - 1);
  }
}

void KWTCGameData::EraseTroop(int country, int troop) {
  KWTCTroop* record = FindTroop(country, troop);
  if (record == nullptr) return;
  std::uint16_t cargo[kCargoSlotCount];
  std::copy(std::begin(record->cargo), std::end(record->cargo), cargo);
  *record = KWTCTroop{};
  for (std::uint16_t reference : cargo) {
    if (FindTroopByReference(country, reference) != nullptr) EraseTroop(country, reference - 1);
  }
}

void KWTCGameData::LeaveAllAlliances(int country) {
  if (country < 0 || country >= kCountryCount) return;
  const auto bit = static_cast<std::uint8_t>(1u << country);
  for (int other = 0; other < kCountryCount; ++other) {
    KWTCCountry& camp = GetCountry(other);
    camp.allianceMask = other == country ? bit : static_cast<std::uint8_t>(camp.allianceMask & ~bit);
  }
  for (KWTCBuilding& building : buildings) {
    const bool own = building.IsOwnedBy(country);
    for (KWTCGarrisonSlot& slot : building.garrison) {
      if (slot.country == 0) continue;
      const int garrisoned = slot.country - 1;
      if (own == (garrisoned == country)) continue;
      const int troop = slot.troop;
      slot = KWTCGarrisonSlot{};
      DestroyTroop(garrisoned, troop);
    }
  }
}

void KWTCGameData::BreakPeacePact(int a, int b) {
  if (a < 0 || a >= kCountryCount || b < 0 || b >= kCountryCount) return;
  GetCountry(a).peaceMask = static_cast<std::uint8_t>(GetCountry(a).peaceMask & ~(1u << b));
  GetCountry(b).peaceMask = static_cast<std::uint8_t>(GetCountry(b).peaceMask & ~(1u << a));
}
