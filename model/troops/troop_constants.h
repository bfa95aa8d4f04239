// The troop record's field sizes, flag bits and limits, and troop ids, for code that names them without the record.
#pragma once

#include <cstdint>

constexpr int kTroopNameSize = 35;  // 34 bytes and the NUL
constexpr int kTroopWaypointCount = 8;
constexpr int kTroopCountdownCount = 5;

// Arrival word (off-map byte × 256 + state).
constexpr int kArrivalFree = 0;
constexpr int kArrivalInPlay = 1;
constexpr int kArrivalNever = 1000;

// Flags.
constexpr std::uint16_t kTroopActed = 0x0001;
constexpr std::uint16_t kTroopAboard = 0x0002;
constexpr std::uint16_t kTroopCarrying = 0x0004;
constexpr std::uint16_t kTroopStored = 0x0008;
constexpr std::uint16_t kTroopFought = 0x0020;
constexpr std::uint16_t kTroopInProduction = 0x0040;
constexpr std::uint16_t kTroopOffMap = 0x4000;
// Aboard, stored or off the map: the troop stands on no layer of its cell.
constexpr std::uint16_t kTroopNotStanding = kTroopAboard | kTroopStored | kTroopOffMap;

// Supply source kinds.
constexpr std::int16_t kSupplySourceTroop = 1;
constexpr std::int16_t kSupplySourceBuilding = 2;

// Key-troop bits set by the map.
constexpr std::uint8_t kKeyTroopObjectiveBits = 0x07;
constexpr std::uint8_t kKeyTroopCountedBits = 0x05;
constexpr std::uint8_t kKeyTroopEliminationBit = 0x02;

// Experience: points 0-2550; levels 0-5 by five thresholds.
constexpr int kMaxExperience = 2550;
constexpr int kExperienceLevelCount = 6;
constexpr int kExperienceThresholdCount = 5;
extern const int kExperienceThresholds[kExperienceThresholdCount];
// Fatigue 0-50; at 50 the troop is exhausted (rule 11).
constexpr int kMaxFatigue = 50;
constexpr int kFatigueRecovery = 10;
// A load tree (a carrier and everything nested in it) holds at most this many troops besides the
// outermost carrier.
constexpr int kMaxCargoTreeSize = 35;

// Troop id: troop index × 65536 + country.
constexpr std::int32_t MakeTroopId(int country, int index) { return index * 65536 + country; }
constexpr int TroopIdCountry(std::int32_t id) { return id & 0xFFFF; }
constexpr int TroopIdIndex(std::int32_t id) { return (id >> 16) & 0xFFFF; }
