// Who stands on a cell: the standing and production occupants of the six stacking layers and the questions about them.
#include "model/game_state.h"
#include "model/map/hex_geometry.h"
#include "model/map/stacking_layers.h"
#include "model/rule_switches.h"

namespace {

// Occupants are troops of countries 0-8 (8 the civilians) in troop slots 0-249.
constexpr int kOccupantCountryLimit = kTroopTableCount;

// The stored country is one higher than the real one, which leaves 0 for a free layer: a stored 9
// is country 8. Words out of range read as free too, and the entry is then left untouched, so
// callers may use it only after true.
bool ReadOccupant(std::uint16_t storedCountry, std::uint16_t troop, KWTCOccupantEntry& entry) {
  if (storedCountry == 0 || storedCountry > kOccupantCountryLimit || troop >= kTroopSlotCount) return false;
  const auto country = static_cast<std::int16_t>(storedCountry - 1);
  entry = {country, static_cast<std::int16_t>(troop), country};
  return true;
}

// Takes the country in its stored form, plus one, unlike the entries that ReadOccupant hands out.
// 0 frees the layer whatever the troop argument is; other values out of range leave both words as
// they were.
void WriteOccupant(std::uint16_t& storedCountryWord, std::uint16_t& troopWord, int storedCountry, int troop) {
  if (storedCountry == 0) {
    storedCountryWord = 0;
    troopWord = 0;
    return;
  }
  // Never a reference past the nine troop tables or their 250 slots.
  if (storedCountry < 0 || storedCountry > kOccupantCountryLimit || troop < 0 || troop >= kTroopSlotCount) return;
  storedCountryWord = static_cast<std::uint16_t>(storedCountry);
  troopWord = static_cast<std::uint16_t>(troop);
}

}  // namespace

bool KWTCGameState::GetOccupant(int column, int row, int layer, KWTCOccupantEntry& entry) const {
  const KWTCCellOccupancy* cell = FindOccupancy(column, row);
  const int used = FoldStackingLayer(layer);
  // A null cell or a negative folded layer has to end here, before either is used to reach the
  // arrays.
  if (cell == nullptr || used < 0) return false;
  return ReadOccupant(cell->standingCountry[used], cell->standingTroop[used], entry);
}

// Overwrites whoever stands on the layer without asking, so a caller that must not displace a
// troop has to check first.
void KWTCGameState::SetOccupant(int column, int row, int layer, int storedCountry, int troop) {
  KWTCCellOccupancy* cell = FindOccupancy(column, row);
  const int used = FoldStackingLayer(layer);
  if (cell == nullptr || used < 0) return;
  WriteOccupant(cell->standingCountry[used], cell->standingTroop[used], storedCountry, troop);
}

bool KWTCGameState::GetProductionOccupant(int column, int row, int layer, KWTCOccupantEntry& entry) const {
  const KWTCCellOccupancy* cell = FindOccupancy(column, row);
  const int used = FoldStackingLayer(layer);
  if (cell == nullptr || used < 0) return false;
  return ReadOccupant(cell->productionCountry[used], cell->productionTroop[used], entry);
}

void KWTCGameState::SetProductionOccupant(int column, int row, int layer, int storedCountry, int troop) {
  // With the switch off a produced troop goes straight into the standing words. GetOccupant then
  // finds it, while GetProductionOccupant still reads the separate production words.
  if (!IsRuleSwitchOn(kRuleProductionTurns)) {
    SetOccupant(column, row, layer, storedCountry, troop);
    return;
  }
  KWTCCellOccupancy* cell = FindOccupancy(column, row);
  const int used = FoldStackingLayer(layer);
  if (cell == nullptr || used < 0) return;
  WriteOccupant(cell->productionCountry[used], cell->productionTroop[used], storedCountry, troop);
}

// Appends in rising layer order and keeps what the list already held, so the result can be smaller
// than the list's size.
int KWTCGameState::ListTroopsAt(int column, int row, std::vector<KWTCOccupantEntry>& list) const {
  int appended = 0;
  KWTCOccupantEntry entry{};
  for (int layer = 0; layer < CountStackingLayers(); ++layer) {
    if (!GetOccupant(column, row, layer, entry)) continue;
    list.push_back(entry);
    ++appended;
  }
  return appended;
}

// Asks GetOccupant instead of testing the stored word against 0, so a word out of range counts as
// free here as well.
bool KWTCGameState::IsLayerOccupied(int column, int row, int layer) const {
  KWTCOccupantEntry entry{};
  return GetOccupant(column, row, layer, entry);
}

bool KWTCGameState::IsProductionLayerOccupied(int column, int row, int layer) const {
  KWTCOccupantEntry entry{};
  return GetProductionOccupant(column, row, layer, entry);
}

// The country is the real number, not the stored one. A free layer is not hostile, and a country's
// own troops are ruled out before IsAllied is asked.
bool KWTCGameState::IsLayerHostile(int column, int row, int layer, int country) const {
  KWTCOccupantEntry entry{};
  if (!GetOccupant(column, row, layer, entry)) return false;
  return entry.country != country && !IsAllied(entry.country, country);
}

bool KWTCGameState::HasHostileTroopAt(int column, int row, int country) const {
  for (int layer = 0; layer < CountStackingLayers(); ++layer) {
    if (IsLayerHostile(column, row, layer, country)) return true;
  }
  return false;
}

bool KWTCGameState::IsTroopOnLayer(int column, int row, int layer, int country, int troop) const {
  KWTCOccupantEntry entry{};
  return GetOccupant(column, row, layer, entry) && entry.country == country && entry.troop == troop;
}

// Not the opposite of IsTroopOnLayer: on a free layer both are false. It lets a troop ignore
// itself when it looks for others in its way.
bool KWTCGameState::IsLayerOccupiedByOther(int column, int row, int layer, int country, int troop) const {
  KWTCOccupantEntry entry{};
  return GetOccupant(column, row, layer, entry) && !(entry.country == country && entry.troop == troop);
}

bool KWTCGameState::HasFriendlyOnLayers(int column, int row, int layer, int country) const {
  // With stacking off every layer argument, kEveryLayer included, reads layer 0.
  const int used = IsStackingLayersOn() ? layer : 0;
  KWTCOccupantEntry entry{};
  for (int i = 0; i < kCellLayerCount; ++i) {
    // kEveryLayer lets all six layers through; another value lets through only its own. A layer
    // below 0 or above 6 matches none, so the answer is false.
    if (used != kEveryLayer && i != used) continue;
    // There is no separate test for the same country, unlike in IsLayerHostile, so whether own
    // troops count rests on IsAllied.
    if (GetOccupant(column, row, i, entry) && IsAllied(country, entry.country)) return true;
  }
  return false;
}

bool KWTCGameState::HasFriendlyNeighbour(int column, int row, int country) const {
  // The size comes from this object's own header, so the edges fit the occupancy being read even
  // if this is not the object GetGameState returns.
  const KWTCMapSize map{mapHeader.width, mapHeader.height};
  KWTCOccupantEntry entry{};
  for (int direction = 0; direction < kHexDirectionCount; ++direction) {
    // Beyond the map's edge this is (-1, -1), which goes on to GetOccupant like any other cell;
    // the loop has no edge test of its own.
    const KWTCHexPos next = GetNeighbourHex(map, column, row, direction);
    // The troops ListTroopsAt would give, in the same order.
    for (int layer = 0; layer < CountStackingLayers(); ++layer) {
      if (GetOccupant(next.column, next.row, layer, entry) && IsAllied(country, entry.country)) return true;
    }
  }
  return false;
}
