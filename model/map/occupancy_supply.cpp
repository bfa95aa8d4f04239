// Supply between neighbours: whether a troop could supply an own troop next to a cell, or be supplied by one.
#include "model/game_state.h"
#include "model/map/hex_geometry.h"
#include "model/map/stacking_layers.h"
#include "model/troops/troop.h"

bool KWTCGameState::CanSupplyNeighbour(int column, int row, int country, int troop) const {
  const KWTCTroop* supplier = FindTroop(country, troop);
  if (supplier == nullptr) return false;
  const KWTCMapSize map{mapHeader.width, mapHeader.height};
  KWTCOccupantEntry entry{};
  for (int direction = 0; direction < kHexDirectionCount; ++direction) {
    const KWTCHexPos next = GetNeighbourHex(map, column, row, direction);
    for (int layer = 0; layer < CountStackingLayers(); ++layer) {
      if (!GetOccupant(next.column, next.row, layer, entry)) continue;
      if (entry.country != country || entry.troop == troop) continue;
      // The supply test is asked with the supplier's cell, the one the caller considers for it.
      if (supplier->CanSupply(country, entry.troop, column, row, this)) return true;
    }
  }
  return false;
}

bool KWTCGameState::HasSupplierNeighbour(int column, int row, int country, int troop) const {
  const KWTCMapSize map{mapHeader.width, mapHeader.height};
  KWTCOccupantEntry entry{};
  for (int direction = 0; direction < kHexDirectionCount; ++direction) {
    const KWTCHexPos next = GetNeighbourHex(map, column, row, direction);
    for (int layer = 0; layer < CountStackingLayers(); ++layer) {
      if (!GetOccupant(next.column, next.row, layer, entry)) continue;
      if (entry.country != country || entry.troop == troop) continue;
      const KWTCTroop* supplier = FindTroop(country, entry.troop);
      if (supplier != nullptr && supplier->CanSupply(country, troop, column, row, this)) return true;
    }
  }
  return false;
}
