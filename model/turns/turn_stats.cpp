// The turn statistics: a new record each turn and the updates of the latest one as buildings change hands and machines
// are lost.
#include "model/turns/turn_stats.h"

#include <algorithm>
#include <limits>

#include "model/game_data.h"
#include "model/map/map_cell.h"
#include "model/weapons/weapon.h"

namespace {

// Keeps one statistics record per turn and adjusts the newest as the game goes on.
// RecordTurnStatistics counts everything afresh and appends a record; the update methods then work
// on the last record, do nothing while none exists, and raise statisticsChanged. Building updates
// take owners as country + 1 and subtract 1, and Add drops the resulting -1 of an ownerless
// building, so callers need no test of their own.
bool IsActiveCountry(const KWTCCountry& record) {
  return record.participation != kCountryAbsent && record.inPlayState == 1;
}

}  // namespace

void KWTCTurnStats::Add(int country, int entry, std::int64_t amount) {
  if (country < 0 || country >= kCountryCount || entry < 0 || entry >= kStatsEntryCount) return;
  // Summed in 64 bits and then clamped, so an entry near the 32-bit limit stays at that limit
  // instead of wrapping round.
  std::int64_t sum = std::int64_t{values[country][entry]} + amount;
  sum =
      std::clamp<std::int64_t>(sum, std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max());
  values[country][entry] = static_cast<std::int32_t>(sum);
}

void KWTCGameData::RecordTurnStatistics() {
  KWTCTurnStats record{};
  for (int country = 0; country < kCountryCount; ++country) {
    if (!IsActiveCountry(countries[country])) continue;
    record.values[country][kStatsBuildings] = CountOwnedBuildings(country);
    record.values[country][kStatsMoneyIncome] = SumBuildingMoneyIncome(country);
    record.values[country][kStatsFuelIncome] = SumBuildingFuelIncome(country);
    record.values[country][kStatsTroops] = CountTroops(country);
    record.values[country][kStatsTroopValue] = SumDeployedTroopValue(country);
  }
  turnStats.push_back(record);
}

const KWTCTurnStats* KWTCGameData::GetTurnStats(int index) const {
  if (index < 0 || index >= static_cast<int>(turnStats.size())) return nullptr;
  // The pointer leads into the vector, so it may dangle once RecordTurnStatistics appends another
  // record.
  return &turnStats[static_cast<std::size_t>(index)];
}

void KWTCGameData::StatsBuildingChanged(int newOwner, int kind, int oldOwner, bool intact, int oldKind) {
  if (turnStats.empty()) return;
  KWTCTurnStats& latest = turnStats.back();
  // Owners come as country + 1; 0 (no owner) has no statistics.
  const int from = oldOwner - 1;
  const int to = newOwner - 1;
  latest.Add(from, kStatsBuildings, -1);
  latest.Add(to, kStatsBuildings, 1);
  // The building count moves in any case, but income moves only with an intact building.
  if (intact) {
    const KWTCTerrain* newKind = FindTerrainRecord(terrains, kind);
    // A negative oldKind means the kind did not change. EliminateCountry passes -1, while
    // LoseCapitals passes the former capital kind, so the old owner loses the capital's income and
    // the new one gains the city's.
    const KWTCTerrain* previousKind = oldKind < 0 ? newKind : FindTerrainRecord(terrains, oldKind);
    if (previousKind != nullptr) {
      latest.Add(from, kStatsMoneyIncome, -std::int64_t{previousKind->moneyIncome});
      latest.Add(from, kStatsFuelIncome, -std::int64_t{previousKind->fuelIncome});
    }
    if (newKind != nullptr) {
      latest.Add(to, kStatsMoneyIncome, newKind->moneyIncome);
      latest.Add(to, kStatsFuelIncome, newKind->fuelIncome);
    }
  }
  statisticsChanged = 1;
}

void KWTCGameData::StatsBuildingLost(int owner, int kind) {
  if (turnStats.empty()) return;
  const KWTCTerrain* record = FindTerrainRecord(terrains, kind);
  if (record != nullptr) {
    // Only the income entries change; the building still counts for its owner.
    // StatsBuildingRestored adds the same amounts back.
    turnStats.back().Add(owner - 1, kStatsMoneyIncome, -std::int64_t{record->moneyIncome});
    turnStats.back().Add(owner - 1, kStatsFuelIncome, -std::int64_t{record->fuelIncome});
  }
  statisticsChanged = 1;
}

void KWTCGameData::StatsBuildingRestored(int owner, int kind) {
  if (turnStats.empty()) return;
  const KWTCTerrain* record = FindTerrainRecord(terrains, kind);
  if (record != nullptr) {
    turnStats.back().Add(owner - 1, kStatsMoneyIncome, record->moneyIncome);
    turnStats.back().Add(owner - 1, kStatsFuelIncome, record->fuelIncome);
  }
  statisticsChanged = 1;
}

void KWTCGameData::StatsAddUnitsDestroyed(int country, int machines) {
  if (turnStats.empty()) return;
  turnStats.back().Add(country, kStatsUnitsDestroyed, machines);
  statisticsChanged = 1;
}

void KWTCGameData::StatsAddLosses(int country, int weapon, int machines, int strengthLost) {
  if (turnStats.empty()) return;
  KWTCTurnStats& latest = turnStats.back();
  latest.Add(country, kStatsUnitsLost, machines);
  // For 10 machines priced 50 with 3 tenths lost, the loss value grows by 10 * 50 * 3 / 10 = 150.
  // The product is formed in 64 bits before Add clamps it.
  const KWTCWeapon& record = GetWeapon(weapon);
  // The value of a whole troop, in tenths of strength level lost.
  latest.Add(country, kStatsLossValue, std::int64_t{record.machines} * record.price * strengthLost / 10);
  statisticsChanged = 1;
}

void KWTCGameData::UpdateTroopStatistics() {
  if (turnStats.empty()) return;
  KWTCTurnStats& latest = turnStats.back();
  for (int country = 0; country < kCountryCount; ++country) {
    // Recounted rather than adjusted, so earlier differences do not build up.
    latest.values[country][kStatsTroops] = CountTroops(country);
    latest.values[country][kStatsTroopValue] = SumDeployedTroopValue(country);
  }
  statisticsChanged = 1;
}
