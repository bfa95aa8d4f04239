// Constants of troop production, campaign deployment and the arrival of reinforcements, and taking a new troop into a
// building.
#pragma once

#include <cstdint>

#include "model/map/building.h"
#include "model/rule_switches.h"

// Flags of a newly produced or deployed troop: acted, and stored in the building when it goes into one.
constexpr std::uint16_t kNewTroopFlags = 0x0001;
constexpr std::uint16_t kNewStoredTroopFlags = 0x0009;
// A troop with one of these flags stands on no layer (aboard, stored, hidden).
constexpr std::uint16_t kTroopPlacedElsewhere = 0x400a;

// Reinforcements arrive within this many rings of their planned cell.
constexpr int kArrivalSearchRadius = 10;

// The movement type of the capital route map a country's production reset leaves.
constexpr std::uint16_t kResetRouteMoveType = 8;

// Takes the troop into the first free of the building's twelve garrison slots; false when all
// are used (the troop then stays in its slot without a place).
inline bool TakeIntoGarrison(KWTCBuilding& building, int country, int troop) {
  for (KWTCGarrisonSlot& slot : building.garrison) {
    if (slot.country != 0) continue;
    slot.country = static_cast<std::uint16_t>(country + 1);
    slot.troop = static_cast<std::uint16_t>(troop);
    return true;
  }
  return false;
}
