// A small game for the computer player's mission scenarios: four camps (camp 1 at war with camp 0, camp 2 at peace
// with it, camp 3 its ally), plain land where every step costs 1, camp 0 seeing everything, and a runner of one
// action code for one of camp 0's troops with the three movement ranges the think runner builds.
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

namespace mission_test {

// Terrain 1 counts as land for the sector map's measures.
constexpr int kLand = 1;
constexpr int kEnemy = 1;
constexpr int kPartner = 2;
constexpr int kAlly = 3;

class MissionScenario : public small_game::SmallGame, public ai_test::ActionRunner {
 public:
  MissionScenario(int width, int height)
      : SmallGame({.width = width, .height = height}), ActionRunner(game.get(), State()) {
    Fill(kLand);
    SetAllMoveCosts(1);
    // Boarding and storing decide where a move may stop, as in the game.
    RegisterCommandRuleTests();
    TakePart({.country = 0, .allies = 1u << kAlly});
    TakePart({.country = kEnemy});
    TakePart({.country = kPartner});
    TakePart({.country = kAlly, .allies = 1u << 0});
    State().countries[0].peaceMask = 1u << kPartner;
    State().countries[kPartner].peaceMask = 1u << 0;
    State().progress->turn = 1;
    SeeOnlyColumns(0, width - 1);
  }

  // Camp 0 sees only the columns, in every layer.
  void SeeOnlyColumns(int first, int last) {
    State().sightMap = std::make_unique<KWTCSightMap>(State());
    for (int row = 0; row < State().mapHeader.height; ++row) {
      for (int column = first; column <= last; ++column) {
        for (int layer = 0; layer < kLayerCount; ++layer) State().sightMap->Set(0, column, row, layer);
      }
    }
  }
  // A new turn for camp 0's troop: it may act again, and the turn counter moves on.
  void NextTurn(int troop) {
    TroopRecord(0, troop).flags &= static_cast<std::uint16_t>(~kTroopActed);
    ++State().progress->turn;
  }
  KWTCHexPos At(int troop, int country = 0) {
    const KWTCTroopRecord& record = TroopRecord(country, troop);
    return {record.column, record.row};
  }
  int DistanceTo(int troop, int column, int row) {
    const KWTCHexPos at = At(troop);
    return GetHexDistance(at.column, at.row, column, row);
  }
};

}  // namespace mission_test
