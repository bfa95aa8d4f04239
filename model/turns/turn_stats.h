// The per-turn statistics record of the results report: buildings, incomes, troops and losses of each camp.
#pragma once

#include <cstdint>

#include "model/country.h"

// Entries of one camp's statistics, in stored order.
constexpr int kStatsBuildings = 0;       // buildings owned
constexpr int kStatsMoneyIncome = 1;     // money income per turn
constexpr int kStatsUnitsDestroyed = 2;  // enemy machines destroyed
constexpr int kStatsUnitsLost = 3;       // own machines lost
constexpr int kStatsTroops = 4;          // troops
constexpr int kStatsTroopValue = 5;      // value of the troops on the map
constexpr int kStatsLossValue = 6;       // value of the machines lost
constexpr int kStatsFuelIncome = 7;      // fuel income per turn
constexpr int kStatsEntryCount = 8;

#pragma pack(push, 1)
// One turn, 256 bytes, stored byte for byte in save files (little-endian). Camps that do not take
// part, or are out of play, keep zeros.
struct KWTCTurnStats {
  std::int32_t values[kCountryCount][kStatsEntryCount];

  // Entry of a camp; 0 for a camp or entry out of range.
  std::int32_t Get(int country, int entry) const {
    if (country < 0 || country >= kCountryCount || entry < 0 || entry >= kStatsEntryCount) return 0;
    return values[country][entry];
  }
  // Adds to an entry, held within the 32-bit range; nothing for a camp or entry out of range.
  void Add(int country, int entry, std::int64_t amount);
};
#pragma pack(pop)
static_assert(sizeof(KWTCTurnStats) == 256);
