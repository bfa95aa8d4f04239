// Sight range and arms power at the current time of day and weather, and whether a computer camp is on turn.
#include "model/game_state.h"
#include "model/troops/troop.h"
#include "model/troops/troop_access.h"
#include "model/turns/game_progress.h"

int KWTCTroop::GetSightRange(int layer, const KWTCGameState* game) const {
  const KWTCGameState& data = troop_detail::GameOf(game);
  return ComputeSightRange(layer, data.IsNight(), data.progress->weather, &data);
}

int KWTCTroop::GetArmPower(int slot, int targetKind, const KWTCGameState* game) const {
  const KWTCGameState& data = troop_detail::GameOf(game);
  return ComputeArmPower(slot, targetKind, data.IsNight(), &data);
}

bool KWTCGameState::IsComputerCountryTurn() const {
  int current = progress->currentCountry;
  return current >= 0 && current < kCountryCount && !IsUserCountry(current);
}
