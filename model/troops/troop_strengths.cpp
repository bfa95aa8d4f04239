// New machine strengths after a fight or an attack, with the losses counted for both sides and the cargo cut to match.
#include "model/game_data.h"
#include "model/troops/troop.h"
#include "model/troops/troop_access.h"

void KWTCTroop::SetUnitStrengths(int country, const std::int16_t* newStrengths, int actingCountry, KWTCGameData* game) {
  KWTCGameData& data = troop_detail::MutableGameOf(game);
  // The level and machine count are read before WriteUnitStrengths overwrites them; null strengths
  // leave the troop with no machines.
  const int oldLevel = GetStrengthLevel(&data);
  const int oldMachines = CountUnits();
  WriteUnitStrengths(newStrengths);
  const int newLevel = GetStrengthLevel(&data);
  const int newMachines = CountUnits();
  const int lostMachines = oldMachines - newMachines;

  KWTCCountry* owner = data.FindCountry(country);
  if (owner != nullptr) {
    owner->unitsLost += lostMachines;
    data.statisticsChanged = 1;
  }
  if ((keyTroopBits & kKeyTroopEliminationBit) != 0) data.pendingChecks |= kPendingTroopLossTest;

  // The cargo follows its carrier's fall: without the rule that keeps its strength, a fall from 10
  // to 5 cuts cargo of level 8 to 5 * 8 / 10 = 4.
  ScaleCargoToLevel(country, oldLevel, newLevel, &data);

  // Strength can drop without any machine reaching 0, so the level, not lostMachines, decides
  // whether losses are booked.
  if (newLevel < oldLevel) {
    KWTCCountry* acting = data.FindCountry(actingCountry);
    if (acting != nullptr) data.StatsAddUnitsDestroyed(actingCountry, lostMachines);
    if (owner != nullptr) data.StatsAddLosses(country, weapon, lostMachines, oldLevel - newLevel);
    if (newLevel == 0) {
      if (acting != nullptr) ++acting->enemyTroopsDestroyed;
      if (owner != nullptr) ++owner->ownTroopsDestroyed;
    }
  }
}
