// Runs single action codes of the computer player's catalogue for camp 0's troops with the three movement
// ranges the think runner builds; the scenario games of the mission tests share it.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <optional>

#include "ai/sector_map.h"
#include "ai/think_action.h"
#include "ai/think_catalogue.h"
#include "model/game_state.h"
#include "model/movement/move_range.h"
#include "model/sight/sight_map.h"
#include "model/troops/troop_record.h"

namespace ai_test {

class ActionRunner {
 public:
  // state is the same object as game.
  ActionRunner(KWTCGameData* game, KWTCGameState& state) : sectors(game), game_(*game), state_(state) {}

  // The normal, variant and base-reach ranges of the troop, as the runner builds them.
  void BuildMaps(KWTCThinkProcAction& action, int troop) {
    sectors.Update(0);
    auto make = [&](std::optional<KWTCMoveRange>& map, bool marked, bool zone) {
      map.emplace(0, troop, &game_);
      map->budget = state_.GetTroopRecord(0, troop).fuel;
      map->markTroops = marked;
      map->secondMap = marked;
      map->zoneRestriction = zone ? &sectors : nullptr;
      map->Compute();
      if (marked) map->MarkStopHexes(false);
    };
    make(normal, true, true);
    make(variant, true, false);
    make(baseReach, false, false);
    KWTCThinkProcAction::MarkBaseInReach(game_, 0, troop, *baseReach);
    action.SetMaps(&*normal, &*variant, &*baseReach);
  }
  // Runs the code's action for camp 0's troop; whether the troop is finished.
  bool RunCode(int code, int troop) {
    std::unique_ptr<KWTCThinkProcAction> action = MakeThinkAction(code, 0, troop, 0, sectors, game_);
    if (action == nullptr) {
      ADD_FAILURE() << "no action for code " << code;
      return false;
    }
    BuildMaps(*action, troop);
    return action->Run();
  }

  KWTCAISectorMap sectors;
  std::optional<KWTCMoveRange> normal;
  std::optional<KWTCMoveRange> variant;
  std::optional<KWTCMoveRange> baseReach;

 private:
  KWTCGameData& game_;
  KWTCGameState& state_;
};

// The country sees every cell of the map in every layer.
inline void SeeEverything(KWTCGameState& game, int country) {
  if (game.sightMap == nullptr) game.sightMap = std::make_unique<KWTCSightMap>(game);
  for (int row = 0; row < game.mapHeader.height; ++row) {
    for (int column = 0; column < game.mapHeader.width; ++column) {
      for (int layer = 0; layer < kLayerCount; ++layer) game.sightMap->Set(country, column, row, layer);
    }
  }
}

}  // namespace ai_test
