// The cost of entering one cell for a movement type, shared by the game object's query and the movement range.
#pragma once

#include "model/game_state.h"
#include "model/map/building.h"
#include "model/map/map_cell.h"

// Cost 0-255 of entering cell `index` (a valid grid position of the current map); 0 = cannot
// enter. A destroyed building doubles its terrain's cost, kept within the byte the cost is stored
// in; a road, or with useRails a railway, gives its own cost where that is cheaper, only on open
// terrain (categories 0-10: 建物, category 11, is neither open terrain nor a building).
inline int ComputeCellMoveCost(const KWTCGameState& game, int index, int moveType, bool useRails) {
  if (moveType < 0 || moveType >= kMoveTypeCount) return 0;
  const KWTCMapCell& cell = game.cells[static_cast<std::size_t>(index)];
  const KWTCTerrain* terrain = FindTerrainRecord(game.terrains, cell.GetEffectiveTerrain());
  if (terrain == nullptr) return 0;
  int cost = terrain->moveCosts[moveType];
  const int category = terrain->category;
  if (IsBuildingCategory(category)) {
    const unsigned reference = game.occupancy[static_cast<std::size_t>(index)].building;
    if (reference != 0 && reference <= game.buildings.size() && !game.buildings[reference - 1u].IsIntact()) {
      cost = cost * 2 > 255 ? 255 : cost * 2;
    }
    return cost;
  }
  if (!IsOpenTerrainCategory(category)) return cost;
  int way = 0;
  if (cell.HasRoad()) {
    const KWTCTerrain* road = FindTerrainRecord(game.terrains, kTerrainRoad);
    if (road != nullptr) way = road->moveCosts[moveType];
  }
  if (useRails && cell.HasRail()) {
    const KWTCTerrain* rail = FindTerrainRecord(game.terrains, kTerrainRail);
    const int railCost = rail != nullptr ? rail->moveCosts[moveType] : 0;
    if (railCost > 0 && (way == 0 || way > railCost)) way = railCost;
  }
  if (cost > 0) return way > 0 && way < cost ? way : cost;
  return way > 0 ? way : cost;
}
