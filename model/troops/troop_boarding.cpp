// Whether a carrier can take a troop aboard: basing of the carrier, the load position and the checks over a cargo tree.
#include <vector>

#include "model/game_state.h"
#include "model/map/building.h"
#include "model/rule_switches.h"
#include "model/troops/troop.h"
#include "model/troops/troop_access.h"

using troop_detail::GameOf;
using troop_detail::VisitedTroops;

namespace {
// Carry classes loaded anywhere: aircraft and small ships.
constexpr std::uint32_t kAircraftClasses = 0x0380;
constexpr std::uint32_t kSmallShipClasses = 0x0003;
// The load checks below refuse a carrier country above this number before they look up the troop
// to be loaded.
constexpr int kLastCountry = kCountryCount - 1;

// The troop is null when the starting index names no troop. Callers need both parts: the record
// for its cell, and the index to tell whether two walks ended at the same carrier.
struct Outermost {
  const KWTCTroop* troop;
  int index;
};

// Follows the carrier links of a troop while it is aboard, to its outermost carrier. Each troop is
// passed once, so carrier words that form a cycle end the walk at the last troop reached.
Outermost FindOutermostCarrier(const KWTCGameState& game, int country, int index) {
  Outermost result{game.FindTroop(country, index), index};
  VisitedTroops visited;
  while (result.troop != nullptr && result.troop->IsAboard()) {
    visited.set(static_cast<std::size_t>(result.index));
    // Carrier words hold the index plus one, so word 8 leads to troop 7.
    int next = result.troop->carrier - 1;
    const KWTCTroop* carrier = game.FindTroopByReference(country, result.troop->carrier);
    // The null test has to come first: a word of 0 gives next = -1, which lies outside the bitset
    // and would make test throw. If troop 3 rides in 5 and 5 in 3, a walk from 3 reaches 5, finds
    // 3 already met and returns 5.
    if (carrier == nullptr || visited.test(static_cast<std::size_t>(next))) break;
    result = {carrier, next};
  }
  return result;
}

// Slots hold the troop index plus one, so an empty slot (0) matches no index from 0 up.
bool IsInCargoSlots(const KWTCTroop& carrier, int troop) {
  for (std::uint16_t word : carrier.cargo) {
    if (word == troop + 1) return true;
  }
  return false;
}

// Rule 27: a carrier may not take aboard a troop stronger than itself.
bool StrongEnough(const KWTCTroop& carrier, const KWTCTroop& troop, const KWTCGameState& game) {
  return !IsRuleSwitchOn(kRuleCargoKeepsStrength) || carrier.GetStrengthLevel(&game) >= troop.GetStrengthLevel(&game);
}

// Tries the carrier itself, then recurses into its cargo in slot order and stops at the first
// carrier that accepts. A carrier that is in production or fails the nesting test closes its whole
// branch, so nothing is tried below it.
bool CanLoadNestedIn(const KWTCTroop& carrier, int country, int troop, int carrierCountry, int carrierIndex,
                     const KWTCGameState& game, VisitedTroops& visited) {
  if (carrierCountry > kLastCountry || carrier.IsInProduction() || !carrier.IsNestingOk(country, troop, &game))
    return false;
  if (carrier.CanTakeAboard(country, troop, carrierCountry, carrierIndex, &game)) return true;
  for (std::uint16_t word : carrier.cargo) {
    int index = word - 1;
    const KWTCTroop* carried = game.FindTroopByReference(carrierCountry, word);
    // Skipping the troop's own index keeps it from being offered itself, or cargo reached through
    // it, as its carrier.
    if (carried == nullptr || index == troop || visited.test(static_cast<std::size_t>(index))) continue;
    visited.set(static_cast<std::size_t>(index));
    if (CanLoadNestedIn(*carried, country, troop, carrierCountry, index, game, visited)) return true;
  }
  return false;
}

// Unlike CanLoadNestedIn, this goes on after a match and also below a carrier that refused the
// troop, and it applies no nesting limit. A carrier is listed before its cargo.
void CollectIn(const KWTCTroop& carrier, std::vector<std::int32_t>& list, int country, int troop, int carrierCountry,
               int carrierIndex, const KWTCGameState& game, VisitedTroops& visited) {
  if (carrier.CanTakeAboard(country, troop, carrierCountry, carrierIndex, &game)) {
    // Troop 3 of country 2 is listed as 3 × 65536 + 2 = 196610.
    list.push_back(MakeTroopId(carrierCountry, carrierIndex));
  }
  for (std::uint16_t word : carrier.cargo) {
    int index = word - 1;
    const KWTCTroop* carried = game.FindTroopByReference(carrierCountry, word);
    if (carried == nullptr || visited.test(static_cast<std::size_t>(index))) continue;
    visited.set(static_cast<std::size_t>(index));
    CollectIn(*carried, list, country, troop, carrierCountry, index, game, visited);
  }
}

}  // namespace

bool KWTCTroop::CanBaseHere(int column, int row, int country, const KWTCGameState* game) const {
  const KWTCGameState& data = GameOf(game);
  const KWTCWeapon& record = GetWeaponRecord(&data);
  if (!record.CanBaseAt(column, row, country, &data)) return false;
  // With the basing switch on, a troop of any layer but ground that shares a cell with a building
  // is based there only while it is stored.
  if (IsRuleSwitchOn(kRuleBasing) && record.layer != kLayerGround && data.FindBuildingAt(column, row) != nullptr) {
    return IsStored();
  }
  return true;
}

// Works from the two country and index pairs and does not read this record, so the carrier passed
// in decides the result.
bool KWTCTroop::IsLoadPositionOk(int carrierCountry, int carrier, int country, int troop,
                                 const KWTCGameState* game) const {
  const KWTCGameState& data = GameOf(game);
  const KWTCTroop* other = data.FindTroop(country, troop);
  if (other == nullptr) return false;
  std::uint32_t classBits = other->GetWeaponRecord(&data).carryClass;
  if ((classBits & (kAircraftClasses | kSmallShipClasses)) != 0) return true;
  Outermost outer = FindOutermostCarrier(data, carrierCountry, carrier);
  if (outer.troop == nullptr) return false;
  // A nested carrier is judged by its outermost carrier, because that is the troop whose basing on
  // the cell counts.
  if (outer.troop->CanBaseHere(outer.troop->column, outer.troop->row, carrierCountry, &data)) return true;
  if (!other->IsAboard()) return false;
  // A transfer between two carriers inside one outermost carrier.
  Outermost otherOuter = FindOutermostCarrier(data, country, troop);
  // Each country has its own table, so equal indices mean the same carrier only when the countries
  // match too.
  return country == carrierCountry && otherOuter.index == outer.index;
}

bool KWTCTroop::CanLoad(int country, int troop, int carrierCountry, int carrier, const KWTCGameState* game) const {
  const KWTCGameState& data = GameOf(game);
  if (carrierCountry > kLastCountry || IsInProduction()) return false;
  const KWTCTroop* other = data.FindTroop(country, troop);
  if (other == nullptr || !IsNestingOk(country, troop, &data)) return false;
  std::uint32_t classBits = other->GetWeaponRecord(&data).carryClass;
  if (!HasCargoRoom(classBits, other->CountUnits(), carrierCountry, &data)) return false;
  // Aircraft skip the position test. IsLoadPositionOk would pass them as well, so this just saves
  // the call; small ships get their pass inside it.
  if ((classBits & kAircraftClasses) == 0 && !IsLoadPositionOk(carrierCountry, carrier, country, troop, &data)) {
    return false;
  }
  return StrongEnough(*this, *other, data);
}

// Looser than CanLoad: the nesting limit is not tested, and a troop already in this carrier's
// slots needs no further room.
bool KWTCTroop::CanTakeAboard(int country, int troop, int carrierCountry, int carrier,
                              const KWTCGameState* game) const {
  const KWTCGameState& data = GameOf(game);
  if (carrierCountry > kLastCountry || IsInProduction()) return false;
  const KWTCTroop* other = data.FindTroop(country, troop);
  if (other == nullptr) return false;
  // A troop already aboard is counted by HasCargoRoom as cargo, so a full carrier would refuse its
  // own load without the slot test.
  if (!HasCargoRoom(other->GetWeaponRecord(&data).carryClass, other->CountUnits(), carrierCountry, &data) &&
      !IsInCargoSlots(*this, troop)) {
    return false;
  }
  if (!IsLoadPositionOk(carrierCountry, carrier, country, troop, &data)) return false;
  return StrongEnough(*this, *other, data);
}

bool KWTCTroop::CanLoadNested(int country, int troop, int carrierCountry, int carrier,
                              const KWTCGameState* game) const {
  const KWTCGameState& data = GameOf(game);
  VisitedTroops visited;
  // Marks this carrier first, so cargo words that lead back to it do not start it again.
  troop_detail::MarkSelf(data, carrierCountry, *this, visited);
  return CanLoadNestedIn(*this, country, troop, carrierCountry, carrier, data, visited);
}

// Appends to the list without clearing it, so the results of several carriers can be gathered by
// repeated calls.
void KWTCTroop::CollectCarriersFor(std::vector<std::int32_t>& list, int country, int troop, int carrierCountry,
                                   int carrier, const KWTCGameState* game) const {
  const KWTCGameState& data = GameOf(game);
  VisitedTroops visited;
  troop_detail::MarkSelf(data, carrierCountry, *this, visited);
  CollectIn(*this, list, country, troop, carrierCountry, carrier, data, visited);
}
