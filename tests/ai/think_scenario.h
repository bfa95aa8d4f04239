// A small game in which camp 0's troops run single action codes with the runner's three ranges, turn by turn.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <optional>

#include "action_runner.h"
#include "ai/sector_map.h"
#include "ai/think_action.h"
#include "ai/think_catalogue.h"
#include "model/commands/command_rule_tests.h"
#include "model/game_state.h"
#include "model/movement/move_range.h"
#include "model/sight/sight_map.h"
#include "model/support/small_game.h"
#include "model/turns/game_progress.h"

namespace ai_test {

class ThinkScenario : public small_game::SmallGame, public ActionRunner {
 public:
  // Camps 0 and 1 take part; camp 0 sees the whole map. Boarding, storing, bridges and merging decide
  // as in the game.
  ThinkScenario(int width, int height)
      : SmallGame({.width = width, .height = height}), ActionRunner(game.get(), State()) {
    RegisterCommandRuleTests();
    State().sightMap = std::make_unique<KWTCSightMap>(State());
    for (int country = 0; country < 2; ++country) TakePart({.country = country});
    State().countries[0].mainEnemy = 1;
    ai_test::SeeEverything(State(), 0);
  }
  // A new turn: the turn counter goes on and camp 0's troops may act again.
  void NextTurn() {
    State().progress->IncrementTurn();
    for (int index = 0; index < State().GetTroopCount(0); ++index) {
      TroopRecord(0, index).flags &= static_cast<std::uint16_t>(~kTroopActed);
    }
  }
  void SetCapital(int country, int column, int row) {
    State().progress->capitals[country].column = static_cast<std::int16_t>(column);
    State().progress->capitals[country].row = static_cast<std::int16_t>(row);
  }
  KWTCHexPos At(int troop) {
    const KWTCTroopRecord& record = TroopRecord(0, troop);
    return {record.column, record.row};
  }
};

}  // namespace ai_test
