// The order state: the next troop to choose, marching troops and the developer's placement of a troop.
#include <gtest/gtest.h>

#include "model/combat/combat_values.h"
#include "model/commands/command_rule_tests.h"
#include "model/map/building.h"
#include "model/sight/sight_map.h"
#include "model/turns/game_progress.h"
#include "tests/model/support/scenes.h"

namespace command_test {
namespace {

TEST(OrderState, NextTroopWrapsAndSkipsTroopsThatCannotMove) {
  small_game::SmallGame g{kCommandMap};
  g.game->progress->currentCountry = 0;
  for (int column = 0; column < 5; ++column)
    g.AddTroop({.country = 0, .weapon = kInfantry, .column = column, .row = 1});
  g.game->lastTroopChosen = 4;
  g.game->SelectNextTroop();
  EXPECT_EQ(g.game->lastTroopChosen, 0);
  g.Troop(0, 1).SetActed();
  g.Troop(0, 2).flags |= kTroopInProduction;
  g.game->SelectNextTroop();
  EXPECT_EQ(g.game->lastTroopChosen, 3);
  for (int troop = 0; troop < 5; ++troop) g.Troop(0, troop).SetActed();
  g.game->SelectNextTroop();
  EXPECT_EQ(g.game->lastTroopChosen, 3);
}

TEST(OrderState, MarchingTroopsCountOnlyWhileTheyMayMove) {
  small_game::SmallGame g{kCommandMap};
  g.game->progress->currentCountry = 0;
  const int troop = g.AddTroop({.country = 0, .weapon = kInfantry, .column = 2, .row = 2});
  EXPECT_FALSE(g.game->HasMarchingTroops());
  g.Troop(0, troop).marching = 1;
  EXPECT_TRUE(g.game->HasMarchingTroops());
  g.Troop(0, troop).SetActed();
  EXPECT_FALSE(g.game->HasMarchingTroops());
}

TEST(OrderState, CreateTroopAtRefusesATakenLayer) {
  small_game::SmallGame g{kCommandMap};
  g.game->countries[0].troopLimit = 250;
  ASSERT_TRUE(g.game->CreateTroopAt(2, 2, 0, kTank));
  const KWTCTroop& made = g.Troop(0, 0);
  EXPECT_EQ(made.CountUnits(), 5);
  EXPECT_EQ(made.fullMachines, 5);
  EXPECT_EQ(made.troopNumber, 1);
  EXPECT_TRUE(g.game->IsTroopOnLayer(2, 2, kLayerGround, 0, 0));
  EXPECT_FALSE(g.game->CreateTroopAt(2, 2, 0, kInfantry));
  EXPECT_EQ(g.game->GetTroopCount(0), 1);
  EXPECT_TRUE(g.game->CreateTroopAt(2, 2, 0, kFighter));  // another layer of the cell
}

}  // namespace
}  // namespace command_test
