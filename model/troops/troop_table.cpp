// The game object's nine troop tables: counts, range-checked look-ups, adding a troop and the troop list length.
#include <algorithm>
#include <cstring>
#include <functional>

#include "model/game_state.h"
#include "model/map/map_cell.h"
#include "model/troops/troop.h"

// Keeps each country's troops in a fixed table whose live slots run from index 0 up to the stored
// count. The tables are allocated once here; adding and clearing work inside them, so neither
// moves a record. GetTroop is for indexes already known to be good, while the Find methods also
// check the count and answer null. AddTroop writes the slot at the count and then raises the
// count, which makes the new troop visible to the Find methods.
KWTCTroopTables MakeTroopTables() {
  KWTCTroopTables tables;
  // make_unique of an array value-initialises: every record (and its mission) starts zeroed.
  for (auto& table : tables) table = std::make_unique<KWTCTroop[]>(kTroopSlotCount);
  return tables;
}

int KWTCGameState::GetTroopCount(int country) const {
  if (country < 0 || country >= kTroopTableCount) return 0;
  // The stored count is clamped so that loops over it stay inside the table: 300 gives 250 and -1
  // gives 0.
  return std::clamp(troopCounts[country], 0, kTroopSlotCount);
}

KWTCTroop& KWTCGameState::GetTroop(int country, int index) {
  // The index is held against the table size, not the count, because AddTroop must reach the slot
  // just past the last troop. With NDEBUG defined this check disappears.
  assert(country >= 0 && country < kTroopTableCount && index >= 0 && index < kTroopSlotCount);
  return troopTables[static_cast<std::size_t>(country)][static_cast<std::size_t>(index)];
}

const KWTCTroop& KWTCGameState::GetTroop(int country, int index) const {
  assert(country >= 0 && country < kTroopTableCount && index >= 0 && index < kTroopSlotCount);
  return troopTables[static_cast<std::size_t>(country)][static_cast<std::size_t>(index)];
}

KWTCTroopRecord& KWTCGameState::GetTroopRecord(int country, int index) { return GetTroop(country, index); }

const KWTCTroopRecord& KWTCGameState::GetTroopRecord(int country, int index) const { return GetTroop(country, index); }

KWTCTroop* KWTCGameState::FindTroop(int country, int index) {
  // A bad country has count 0, so every index fails here and GetTroop never sees that country.
  if (index < 0 || index >= GetTroopCount(country)) return nullptr;
  return &GetTroop(country, index);
}

const KWTCTroop* KWTCGameState::FindTroop(int country, int index) const {
  if (index < 0 || index >= GetTroopCount(country)) return nullptr;
  return &GetTroop(country, index);
}

KWTCTroopRecord* KWTCGameState::FindTroopRecord(int country, int index) { return FindTroop(country, index); }

const KWTCTroopRecord* KWTCGameState::FindTroopRecord(int country, int index) const {
  return FindTroop(country, index);
}

KWTCTroop* KWTCGameState::FindTroopByReference(int country, int reference) {
  // References count from 1, so 0 becomes index -1 and finds nothing. A slot below the count can
  // also be unused, hence the second test.
  KWTCTroop* troop = FindTroop(country, reference - 1);
  return troop != nullptr && troop->IsSlotUsed() ? troop : nullptr;
}

const KWTCTroop* KWTCGameState::FindTroopByReference(int country, int reference) const {
  const KWTCTroop* troop = FindTroop(country, reference - 1);
  return troop != nullptr && troop->IsSlotUsed() ? troop : nullptr;
}

int KWTCGameState::IndexOfTroop(int country, const KWTCTroop* troop) const {
  if (country < 0 || country >= kTroopTableCount || troop == nullptr) return -1;
  const KWTCTroop* first = troopTables[static_cast<std::size_t>(country)].get();
  // std::less gives a total order even for pointers into different arrays.
  if (std::less<const KWTCTroop*>()(troop, first) || !std::less<const KWTCTroop*>()(troop, first + kTroopSlotCount)) {
    return -1;
  }
  return static_cast<int>(troop - first);
}

int KWTCGameState::AddTroop(int country, const KWTCTroopRecord& troop) {
  if (country < 0 || country >= kTroopTableCount) return -1;
  int index = GetTroopCount(country);
  if (index >= kTroopSlotCount) return -1;
  // Assigns the record part only; whatever KWTCTroop adds to it keeps the slot's earlier contents.
  GetTroopRecord(country, index) = troop;
  troopCounts[country] = index + 1;
  return index;
}

void KWTCGameState::ClearTroopTables() {
  for (int country = 0; country < kTroopTableCount; ++country) {
    // Zeroes the records in place, so pointers to them stay valid but then show empty slots.
    std::memset(static_cast<void*>(troopTables[static_cast<std::size_t>(country)].get()), 0,
                sizeof(KWTCTroop) * kTroopSlotCount);
    troopCounts[country] = 0;
  }
}

int KWTCGameState::GetTroopListLength(int slot) const {
  if (slot < 0 || slot >= kTroopTableCount) return 0;
  // A troop limit above 250 from map data must not list slots the table does not have.
  return std::min(std::max(GetTroopLimit(slot), GetTroopCount(slot)), kTroopSlotCount);
}

bool KWTCGameState::HasPeacePactWithCellOwner(int country, int column, int row) const {
  const KWTCMapCell* cell = FindCell(column, row);
  if (cell == nullptr) return false;
  // Territory holds country + 1, so an unowned cell (0) gives -1 and no pact.
  int owner = cell->territory - 1;
  return owner >= 0 && owner < kCountryCount && HasPeacePact(country, owner);
}
