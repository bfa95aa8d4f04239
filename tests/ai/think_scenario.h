// A small game in which camp 0's troops run single action codes with the runner's three ranges, turn by turn.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <optional>

#include "ai/sector_map.h"
#include "ai/think_action.h"
#include "ai/think_catalogue.h"
#include "model/commands/command_rule_tests.h"
#include "model/movement/move_range.h"
#include "model/sight/sight_map.h"
#include "model/support/small_game.h"
#include "model/turns/game_progress.h"

namespace ai_test {

class ThinkScenario : public small_game::SmallGame {
 public:
  // Camps 0 and 1 take part; camp 0 sees the whole map. Boarding, storing, bridges and merging decide
  // as in the game.
  ThinkScenario(int width, int height) : SmallGame({.width = width, .height = height}) {
    RegisterCommandRuleTests();
    game->sightMap = std::make_unique<KWTCSightMap>(*game);
    for (int country = 0; country < 2; ++country) TakePart({.country = country});
    game->countries[0].mainEnemy = 1;
    for (int row = 0; row < height; ++row) {
      for (int column = 0; column < width; ++column) {
        for (int layer = 0; layer < kLayerCount; ++layer) game->sightMap->Set(0, column, row, layer);
      }
    }
  }

  void BuildMaps(KWTCThinkProcAction& action, int troop) {
    KWTCGameData& g = Game();
    sectors.Update(0);
    auto make = [&](std::optional<KWTCMoveRange>& map, bool marked, bool zone) {
      map.emplace(0, troop, &g);
      map->budget = g.GetTroop(0, troop).fuel;
      map->markTroops = marked;
      map->secondMap = marked;
      map->zoneRestriction = zone ? &sectors : nullptr;
      map->Compute();
      if (marked) map->MarkStopHexes(false);
    };
    make(normal, true, true);
    make(variant, true, false);
    make(baseReach, false, false);
    KWTCThinkProcAction::MarkBaseInReach(g, 0, troop, *baseReach);
    action.SetMaps(&*normal, &*variant, &*baseReach);
  }
  // Runs the code's action for camp 0's troop; answers whether the troop is finished.
  bool RunCode(int code, int troop) {
    std::unique_ptr<KWTCThinkProcAction> action = MakeThinkAction(code, 0, troop, 0, sectors, Game());
    EXPECT_NE(action, nullptr);
    if (action == nullptr) return false;
    BuildMaps(*action, troop);
    return action->Run();
  }
  // A new turn: the turn counter goes on and camp 0's troops may act again.
  void NextTurn() {
    game->progress->IncrementTurn();
    for (int index = 0; index < game->GetTroopCount(0); ++index) {
      Troop(0, index).flags &= static_cast<std::uint16_t>(~kTroopActed);
    }
  }
  void SetCapital(int country, int column, int row) {
    game->progress->capitals[country].column = static_cast<std::int16_t>(column);
    game->progress->capitals[country].row = static_cast<std::int16_t>(row);
  }
  KWTCHexPos At(int troop) {
    const KWTCTroop& record = Troop(0, troop);
    return {record.column, record.row};
  }

  KWTCAISectorMap sectors{game.get()};
  std::optional<KWTCMoveRange> normal;
  std::optional<KWTCMoveRange> variant;
  std::optional<KWTCMoveRange> baseReach;
};

}  // namespace ai_test
