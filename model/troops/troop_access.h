// Helpers shared by the troop rule files: the game object in use and the walk over a cargo tree.
#pragma once

#include <bitset>

#include "lib/error.h"
#include "model/game_state.h"
#include "model/troops/troop.h"

class KWTCGameData;

namespace troop_detail {

inline const KWTCGameState& GameOf(const KWTCGameState* game) {
  if (game != nullptr) return *game;
  const KWTCGameState* current = GetGameState();
  if (current == nullptr) throw new tqCError(0, "no game object");
  return *current;
}

inline KWTCGameState& MutableGameOf(KWTCGameState* game) {
  if (game != nullptr) return *game;
  KWTCGameState* current = GetGameState();
  if (current == nullptr) throw new tqCError(0, "no game object");
  return *current;
}

// The same for the rule files that are handed the whole game object.
const KWTCGameData& GameOf(const KWTCGameData* game);
KWTCGameData& MutableGameOf(KWTCGameData* game);

// Troops already met on a walk over a cargo tree: each is visited once, so a damaged table whose
// cargo words form a cycle ends the walk instead of recursing forever.
using VisitedTroops = std::bitset<kTroopSlotCount>;

// Marks the record itself as met when it lies in the country's table.
inline void MarkSelf(const KWTCGameState& game, int country, const KWTCTroop& troop, VisitedTroops& visited) {
  int index = game.IndexOfTroop(country, &troop);
  if (index >= 0) visited.set(static_cast<std::size_t>(index));
}

// Calls visit (index, record) for every troop in the cargo tree below the troop, depth first in
// slot order (a troop before its own cargo), each troop once. visit answers false to stop the walk;
// the walk answers false when it was stopped.
template <typename Visit>
bool WalkCargoTree(const KWTCGameState& game, int country, const KWTCTroop& troop, VisitedTroops& visited,
                   Visit&& visit) {
  for (int slot = 0; slot < kCargoSlotCount; ++slot) {
    const KWTCTroop* carried = game.FindTroopByReference(country, troop.cargo[slot]);
    if (carried == nullptr) continue;
    int index = troop.cargo[slot] - 1;
    if (visited.test(static_cast<std::size_t>(index))) continue;
    visited.set(static_cast<std::size_t>(index));
    if (!visit(index, *carried)) return false;
    if (!WalkCargoTree(game, country, *carried, visited, visit)) return false;
  }
  return true;
}

}  // namespace troop_detail
