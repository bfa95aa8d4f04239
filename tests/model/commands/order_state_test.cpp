// The order state: the next troop to choose, marching troops and the developer's placement of a troop.
#include <gtest/gtest.h>

#include <vector>

#include "model/combat/combat_values.h"
#include "model/commands/command_rule_tests.h"
#include "model/game_data.h"
#include "model/map/building.h"
#include "model/rule_switches.h"
#include "model/sight/sight_map.h"
#include "model/support/test_screen_port.h"
#include "model/troops/placement.h"
#include "model/troops/troop_record.h"
#include "model/turns/game_progress.h"
#include "tests/model/support/scenes.h"

namespace command_test {
namespace {

// Drives the choosing and placing calls of the game state on a small map and checks which index or
// record they leave behind. The next-troop and next-building steps start from the last choice kept
// in the game, so each expected value depends on the steps before it. The current country and
// phase decide which entries a step may stop at. The later tests ask whether a troop still counts
// as marching and whether a new troop may enter a cell layer.
TEST(OrderState, NextTroopWrapsAndSkipsTroopsThatCannotMove) {
  small_game::SmallGame g{kCommandMap};
  g.game->progress->currentCountry = 0;
  for (int column = 0; column < 5; ++column)
    g.AddTroop({.country = 0, .weapon = kInfantry, .column = column, .row = 1});
  g.game->lastTroopChosen = 4;
  // Index 4 is the last of the five troops, so the search wraps to 0.
  g.game->SelectNextTroop();
  EXPECT_EQ(g.game->lastTroopChosen, 0);
  g.TroopRecord(0, 1).SetActed();
  g.TroopRecord(0, 2).flags |= kTroopInProduction;
  // From 0 the step passes 1, which has acted, and 2, which is in production, and stops at 3.
  g.game->SelectNextTroop();
  EXPECT_EQ(g.game->lastTroopChosen, 3);
  for (int troop = 0; troop < 5; ++troop) g.TroopRecord(0, troop).SetActed();
  // With no troop left that can move, the choice stays at 3 instead of being reset.
  g.game->SelectNextTroop();
  EXPECT_EQ(g.game->lastTroopChosen, 3);
}

TEST(OrderState, NextBuildingWrapsOverTheOwnBuildingsAndInProductionOnlyThoseThatPlaceTroops) {
  small_game::SmallGame g{kCommandMap};
  struct FlashPort : test_support::InstalledScreenPort {
    void FlashHex(int column, int row) override { cells.push_back({column, row}); }
    void PostSelectHex(int column, int row) override { shown.push_back({column, row}); }
    std::vector<KWTCHexPos> cells, shown;
  } port;
  KWTCRuleSwitchOverride rules;
  rules.Set(kRulePlaceAnywhere, 1);
  g.game->progress->currentCountry = 0;
  // The masks decide the production walk below: the town takes ground troops, the airfield takes
  // none.
  g.game->terrains[kTown].fifthMask = kPlaceGround;
  g.game->terrains[kAirfield].fifthMask = 0;
  // An owner is the country's index plus 1, so 1 belongs to the current country 0 and 0 to nobody.
  g.AddBuilding({.kind = kTown, .owner = 1, .column = 1, .row = 1});      // 0
  g.AddBuilding({.kind = kTown, .owner = 2, .column = 2, .row = 1});      // 1: the enemy's
  g.AddBuilding({.kind = kAirfield, .owner = 1, .column = 3, .row = 1});  // 2: places nothing
  g.AddBuilding({.kind = kTown, .owner = 0, .column = 4, .row = 1});      // 3: nobody's
  g.AddBuilding({.kind = kTown, .owner = 1, .column = 5, .row = 1});      // 4
  const auto walk = [&](int steps) {
    std::vector<int> chosen;
    for (int i = 0; i < steps; ++i) {
      g.game->SelectNextBuilding();
      chosen.push_back(g.game->lastBuildingChosen);
    }
    return chosen;
  };
  // Starting at -1 lets the first step stop at building 0.
  g.game->lastBuildingChosen = -1;
  g.game->progress->phase = kActionPhase;
  EXPECT_EQ(walk(4), (std::vector<int>{0, 2, 4, 0}));
  g.game->progress->phase = kProductionPhase;
  // The walk goes on from building 0, where the first one ended, and now passes over the airfield
  // 2: 4, then 0, then 4.
  EXPECT_EQ(walk(3), (std::vector<int>{4, 0, 4}));
  // Each of the 4 + 3 steps flashed one cell; the second was the airfield at (3, 1).
  ASSERT_EQ(port.cells.size(), 7u);
  EXPECT_EQ(port.cells[1], (KWTCHexPos{3, 1}));
  EXPECT_EQ(port.shown, port.cells);
  // With nothing to choose the last choice stays.
  g.game->progress->currentCountry = 2;
  walk(1);
  EXPECT_EQ(g.game->lastBuildingChosen, 4);
  EXPECT_EQ(port.cells.size(), 7u);
}

TEST(OrderState, MarchingTroopsCountOnlyWhileTheyMayMove) {
  small_game::SmallGame g{kCommandMap};
  g.game->progress->currentCountry = 0;
  const int troop = g.AddTroop({.country = 0, .weapon = kInfantry, .column = 2, .row = 2});
  EXPECT_FALSE(g.game->HasMarchingTroops());
  g.TroopRecord(0, troop).marching = 1;
  EXPECT_TRUE(g.game->HasMarchingTroops());
  // The test leaves marching alone here: having acted is enough to turn the answer.
  g.TroopRecord(0, troop).SetActed();
  EXPECT_FALSE(g.game->HasMarchingTroops());
}

TEST(OrderState, CreateTroopAtRefusesATakenLayer) {
  small_game::SmallGame g{kCommandMap};
  g.game->countries[0].troopLimit = 250;
  ASSERT_TRUE(g.game->CreateTroopAt(2, 2, 0, kTank));
  const KWTCTroopRecord& made = g.TroopRecord(0, 0);
  EXPECT_EQ(made.CountUnits(), 5);
  EXPECT_EQ(made.fullMachines, 5);
  EXPECT_EQ(made.troopNumber, 1);
  EXPECT_TRUE(g.game->IsTroopOnLayer(2, 2, kLayerGround, 0, 0));
  // Infantry and tank share the ground layer. The troop limit cannot be the cause, as the fighter
  // is still accepted afterwards.
  EXPECT_FALSE(g.game->CreateTroopAt(2, 2, 0, kInfantry));
  EXPECT_EQ(g.game->GetTroopCount(0), 1);
  EXPECT_TRUE(g.game->CreateTroopAt(2, 2, 0, kFighter));  // another layer of the cell
}

}  // namespace
}  // namespace command_test
