// Occupancy questions that depend on what a country sees: a layer blocked by a seen troop and a seen troop on a cell.
#include "model/game_state.h"
#include "model/map/stacking_layers.h"

bool KWTCGameState::IsLayerBlockedFor(int column, int row, int layer, int country, int troop) const {
  KWTCOccupantEntry entry{};
  if (!GetOccupant(column, row, layer, entry)) return false;
  if (entry.country == country && entry.troop == troop) return false;
  return IsTroopVisible(country, entry.country, entry.troop);
}

bool KWTCGameState::HasVisibleTroopAt(int column, int row, int country) const {
  KWTCOccupantEntry entry{};
  for (int layer = 0; layer < CountStackingLayers(); ++layer) {
    if (GetOccupant(column, row, layer, entry) && IsTroopVisible(country, entry.country, entry.troop)) return true;
  }
  for (int layer = 0; layer < CountStackingLayers(); ++layer) {
    if (GetProductionOccupant(column, row, layer, entry) && IsTroopVisible(country, entry.country, entry.troop)) {
      return true;
    }
  }
  return false;
}
