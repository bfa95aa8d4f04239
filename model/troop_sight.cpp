// Sight range and arms power at the current time of day and weather, and whether a computer camp is on turn.
#include "model/game_data.h"
#include "model/game_progress.h"
#include "model/troop.h"
#include "model/troop_access.h"

int KWTCTroop::GetSightRange(int layer, const KWTCGameData* game) const {
  const KWTCGameData& data = troop_detail::GameOf(game);
  return ComputeSightRange(layer, data.IsNight(), data.progress->weather, &data);
}

int KWTCTroop::GetArmPower(int slot, int targetKind, const KWTCGameData* game) const {
  const KWTCGameData& data = troop_detail::GameOf(game);
  return ComputeArmPower(slot, targetKind, data.IsNight(), &data);
}

bool KWTCGameData::IsComputerCountryTurn() const {
  int current = progress->currentCountry;
  return current >= 0 && current < kCountryCount && !IsUserCountry(current);
}
