// Cargo and carriers of a troop: room aboard, loading and unloading, the cargo tree and the carrier's losses.
#include <algorithm>
#include <vector>

#include "model/game_state.h"
#include "model/troops/troop.h"
#include "model/troops/troop_access.h"

using troop_detail::GameOf;
using troop_detail::MarkSelf;
using troop_detail::VisitedTroops;
using troop_detail::WalkCargoTree;

// Counts words, not troops: a stale word that names no troop still makes this true.
bool KWTCTroopRecord::HasAnyCargo() const {
  return std::any_of(std::begin(cargo), std::end(cargo), [](std::uint16_t word) { return word != 0; });
}

// Compares the carrier's strength with the value last noted and notes the new one unless there was
// a loss. With 80 noted, a strength of 90 is noted and gives false; 70 then gives true and leaves
// 90 in place, so later calls keep reporting the loss until the strength is back or the troop
// boards anew.
bool KWTCTroop::CarrierLostStrength(int country, const KWTCGameState* game) {
  const KWTCTroop* carrierTroop = GameOf(game).FindTroopByReference(country, carrier);
  if (carrierTroop == nullptr) return false;
  int strength = carrierTroop->SumUnitStrength();
  if (carrierStrengthSeen != 0 && strength < carrierStrengthSeen) return true;
  carrierStrengthSeen = static_cast<std::int16_t>(strength);
  return false;
}

// Sets only the passenger's side of the link; the carrier's slot word is written by LoadCargo.
void KWTCTroop::BoardCarrier(int country, int carrierIndex, const KWTCGameState* game) {
  flags |= kTroopAboard;
  carrier = static_cast<std::uint16_t>(carrierIndex + 1);
  const KWTCTroop* carrierTroop = GameOf(game).FindTroop(country, carrierIndex);
  // A carrier that is not found leaves 0, which CarrierLostStrength takes as nothing noted yet.
  carrierStrengthSeen = static_cast<std::int16_t>(carrierTroop != nullptr ? carrierTroop->SumUnitStrength() : 0);
}

// Tells whether one more troop finds a slot once the cargo aboard is seated. Say slot 0 takes
// classes 0x3, slot 1 takes 0x1, and both have capacity 10. A troop of class 0x1 with 5 machines
// goes to slot 1, so one of class 0x2 still fits in slot 0.
bool HasCargoSeat(const KWTCWeapon& carrier, const std::vector<KWTCCargoSeat>& aboard, std::uint32_t classBits,
                  int machines) {
  bool taken[kCargoSlotCount] = {};
  // Seat the cargo aboard first, each troop in the tightest free slot that takes it: the smallest
  // mask, then the smallest capacity, then the lowest slot.
  for (const KWTCCargoSeat& carried : aboard) {
    int best = -1;
    for (int slot = 0; slot < kCargoSlotCount; ++slot) {
      if (taken[slot] || (carrier.cargoMasks[slot] & carried.classBits) == 0) continue;
      if (carrier.cargoCapacities[slot] < carried.machines) continue;
      // Masks are compared as plain numbers, not by how many classes they admit.
      if (best < 0 || carrier.cargoMasks[slot] < carrier.cargoMasks[best] ||
          (carrier.cargoMasks[slot] == carrier.cargoMasks[best] &&
           carrier.cargoCapacities[slot] < carrier.cargoCapacities[best])) {
        best = slot;
      }
    }
    // Cargo that fits no free slot takes none and does not reduce the room.
    if (best >= 0) taken[best] = true;
  }
  for (int slot = 0; slot < kCargoSlotCount; ++slot) {
    if (!taken[slot] && (carrier.cargoMasks[slot] & classBits) != 0 && carrier.cargoCapacities[slot] >= machines) {
      return true;
    }
  }
  return false;
}

// Seats direct cargo only; what is nested deeper uses its own carrier's slots. Words that name no
// troop are passed over.
bool KWTCTroop::HasCargoRoom(std::uint32_t classBits, int machines, int country, const KWTCGameState* game) const {
  const KWTCGameState& data = GameOf(game);
  std::vector<KWTCCargoSeat> aboard;
  for (std::uint16_t word : cargo) {
    const KWTCTroop* carried = data.FindTroopByReference(country, word);
    if (carried != nullptr) aboard.push_back({carried->GetWeaponRecord(&data).carryClass, carried->CountUnits()});
  }
  return HasCargoSeat(GetWeaponRecord(&data), aboard, classBits, machines);
}

bool KWTCTroop::CanCarryWeapon(int country, int weaponId, const KWTCGameState* game) const {
  const KWTCGameState& data = GameOf(game);
  return HasCargoRoom(data.GetWeapon(weaponId).carryClass, CountUnits(), country, &data);
}

// Ignores what is aboard: it answers whether an empty carrier of this weapon could take the troop,
// while HasCargoRoom answers for the present load.
bool KWTCTroop::HasCargoSpaceFor(int country, int troop, const KWTCGameState* game) const {
  const KWTCGameState& data = GameOf(game);
  const KWTCTroop* other = data.FindTroop(country, troop);
  if (other == nullptr) return false;
  const KWTCWeapon& record = GetWeaponRecord(&data);
  std::uint32_t otherClass = other->GetWeaponRecord(&data).carryClass;
  int otherMachines = other->CountUnits();
  for (int slot = 0; slot < kCargoSlotCount; ++slot) {
    if ((record.cargoMasks[slot] & otherClass) != 0 && record.cargoCapacities[slot] >= otherMachines) return true;
  }
  return false;
}

// Checks room but not position, nesting or strength, which CanLoad covers. The loaded troop's own
// carrier word is left to BoardCarrier.
bool KWTCTroop::LoadCargo(int country, int troop, const KWTCGameState* game) {
  const KWTCGameState& data = GameOf(game);
  const KWTCTroop* other = data.FindTroop(country, troop);
  if (other == nullptr ||
      !HasCargoRoom(other->GetWeaponRecord(&data).carryClass, other->CountUnits(), country, &data)) {
    return false;
  }
  // Words that name no troop count as empty, so a slot may be free for the seating yet hold a
  // stale word; only a word of 0 is overwritten.
  for (std::uint16_t& word : cargo) {
    if (word != 0) continue;
    word = static_cast<std::uint16_t>(troop + 1);
    flags |= kTroopCarrying;
    return true;
  }
  return false;
}

// Leaves the unloaded troop's own flag and carrier word as they are. The carrying flag goes only
// when all slot words are 0.
void KWTCTroopRecord::UnloadCargo(int troop) {
  for (std::uint16_t& word : cargo) {
    if (word == troop + 1) word = 0;
  }
  if (!HasAnyCargo()) flags &= static_cast<std::uint16_t>(~kTroopCarrying);
}

// Returns the slot word, not the index: troop 4 comes back as 5, and 0 means none. Nested cargo is
// not searched.
int KWTCTroop::FindCargoOfType(int country, int weaponType, const KWTCGameState* game) const {
  const KWTCGameState& data = GameOf(game);
  for (std::uint16_t word : cargo) {
    const KWTCTroop* carried = data.FindTroopByReference(country, word);
    if (carried != nullptr && carried->GetWeaponRecord(&data).weaponType == weaponType) return word;
  }
  return 0;
}

// Copies this troop's cell to all cargo below it, so the troop must already have its new column
// and row.
void KWTCTroop::MoveCargoWithCarrier(int country, KWTCGameState* game) const {
  KWTCGameState& data = troop_detail::MutableGameOf(game);
  VisitedTroops visited;
  MarkSelf(data, country, *this, visited);
  std::uint8_t toColumn = column, toRow = row;
  WalkCargoTree(data, country, *this, visited, [&](int index, const KWTCTroop&) {
    // The walk hands out const records, so the one to change is fetched again from the table by
    // index.
    KWTCTroop& carried = data.GetTroop(country, index);
    carried.column = toColumn;
    carried.row = toRow;
    return true;
  });
}

bool KWTCTroop::ContainsCargo(int country, int troop, const KWTCGameState* game) const {
  const KWTCGameState& data = GameOf(game);
  VisitedTroops visited;
  MarkSelf(data, country, *this, visited);
  bool found = false;
  WalkCargoTree(data, country, *this, visited, [&](int index, const KWTCTroop&) {
    // Overwriting found on each visit is harmless, because the walk stops at the first match.
    found = index == troop;
    return !found;
  });
  return found;
}

// The troop itself is not counted, even when a cargo loop leads back to it, since MarkSelf marks
// it first.
int KWTCTroop::CountNestedCargo(int country, const KWTCGameState* game) const {
  const KWTCGameState& data = GameOf(game);
  VisitedTroops visited;
  MarkSelf(data, country, *this, visited);
  int count = 0;
  WalkCargoTree(data, country, *this, visited, [&](int, const KWTCTroop&) {
    ++count;
    return true;
  });
  return count;
}

bool KWTCTroop::IsNestingOk(int country, int troop, const KWTCGameState* game) const {
  const KWTCGameState& data = GameOf(game);
  // A troop already in the tree adds nothing to it, so the size limit is not applied.
  if (ContainsCargo(country, troop, &data)) return true;
  // With 20 troops nested here and 14 in the other troop, 20 + 1 + 14 = 35 just passes; one more
  // is refused.
  const KWTCTroop* other = data.FindTroop(country, troop);
  if (other == nullptr) return false;
  // This troop's cargo, the troop and the troop's own cargo make one load tree.
  return CountNestedCargo(country, &data) + 1 + other->CountNestedCargo(country, &data) <= kMaxCargoTreeSize;
}
