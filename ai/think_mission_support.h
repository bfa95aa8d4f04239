// Small helpers the computer player's mission actions share: presence of a troop, safe lookups of missions'
// targets and the attack that comes before a move.
#pragma once

#include <cstdint>

#include "ai/think_action.h"
#include "model/game_state.h"
#include "model/map/building.h"
#include "model/movement/move_range.h"
#include "model/troops/troop.h"

namespace think_mission {

// On the map (state 1, not in reserve) and not in production.
inline bool IsPresent(const KWTCTroop& troop) { return troop.IsOnMap() && !troop.IsInProduction(); }

// The country's troop at the index when the index names a slot of its list, else null.
inline KWTCTroop* FindTroop(KWTCGameState& game, int country, int index) {
  if (index < 0 || index >= game.GetTroopCount(country)) return nullptr;
  return &game.GetTroop(country, index);
}

// The building of a building number (index + 1) when it names one, else null.
inline KWTCBuilding* FindBuilding(KWTCGameState& game, int number) {
  if (number <= 0 || number > game.GetBuildingCount()) return nullptr;
  return &game.GetBuilding(number - 1);
}

// The building number (index + 1) of the building on the cell, 0 without one.
inline int BuildingNumberAt(KWTCGameState& game, int column, int row) {
  const KWTCBuilding* building = game.FindBuildingAt(column, row);
  if (building == nullptr) return 0;
  return static_cast<int>(building - game.buildings.data()) + 1;
}

// Ownerless, or owned by a country not allied to this one.
inline bool IsOwnerlessOrUnallied(const KWTCGameState& game, int country, const KWTCBuilding& building) {
  return building.owner == 0 || !game.IsAllied(country, building.owner - 1);
}

// Fires at the best target in reach when there is one; whether it did.
inline bool AttackFirst(KWTCThinkProcAction& action) {
  int targetCountry = -1;
  int targetTroop = -1;
  int fireColumn = -1;
  int fireRow = -1;
  int slot = -1;
  if (!action.FindAttackTarget(targetCountry, targetTroop, fireColumn, fireRow, slot)) return false;
  action.AttackTarget(targetCountry, targetTroop, fireColumn, fireRow, slot);
  return true;
}

// The nearest present own troop by the map's cost that the test accepts, the acting troop skipped,
// the lowest index among equal costs; -1 for none.
template <typename Accept>
int NearestOwnTroop(const KWTCGameState& game, int country, int self, const KWTCMoveRange& map, Accept accept) {
  int best = -1;
  int bestCost = 0;
  for (int index = 0; index < game.GetTroopCount(country); ++index) {
    if (index == self) continue;
    const KWTCTroop& candidate = game.GetTroop(country, index);
    if (!IsPresent(candidate) || !accept(index, candidate)) continue;
    const int cost = map.GetCost(candidate.column, candidate.row);
    if (cost < 0 || (best >= 0 && cost >= bestCost)) continue;
    best = index;
    bestCost = cost;
  }
  return best;
}

inline std::int16_t Word(int value) { return static_cast<std::int16_t>(value); }

}  // namespace think_mission
