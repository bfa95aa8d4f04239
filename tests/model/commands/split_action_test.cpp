// Splitting a troop: the new troop on its cell with its share, and the cases where nothing may be split off.
#include <gtest/gtest.h>

#include <vector>

#include "model/commands/command_codes.h"
#include "model/commands/troop_action.h"
#include "model/commands/work_game.h"
#include "model/game_data.h"
#include "model/sight/sight_map.h"
#include "model/support/test_screen_port.h"
#include "model/support/test_weapons.h"
#include "model/troops/troop_record.h"
#include "platform/crt_rand.h"

namespace command_test {
namespace {

// Splits machines off a troop, first through a whole order that walks and then splits, then by
// calling the split action directly. The action reports its result in newTroop, which is the slot
// of the new troop, or -1 when none is left on the map. The scenarios compare the machine counts
// of both troops, the troop count of the camp and the occupant of the target cell. Places()
// answers with an empty text as long as every troop is in one consistent place.
TEST(SplitAction, AnOrderSplitsMachinesOntoTheNeighbour) {
  WorkGame g;
  const int troop = g.Place(0, kFootSoldiers, 1, 2, 5);
  KWTCTroopRecord& record = g.TroopRecord(0, troop);
  record.strengths[0] = 9;  // the first machines go
  // Experience and fatigue must reach the new troop unchanged, while the march, the waypoints and
  // the mission set below must not.
  record.experience = 300;
  record.fatigue = 12;
  record.marching = 1;
  record.waypointCount = 2;
  record.mission.kind = 3;
  const int before = g.Count(0);
  // Walks one cell to (2, 2) and splits three machines onto (3, 2).
  g.Order(0, troop, 2, 2, kCommandSplit, PackCell(3, 2), 3);
  EXPECT_EQ(g.Count(0), before + 1);
  EXPECT_EQ(g.Places(), "");
  const KWTCTroopRecord& left = g.TroopRecord(0, troop);
  // Three of the five machines left, and fullMachines has to follow the count on both sides: 2
  // here, 3 in the new troop.
  EXPECT_EQ(left.CountUnits(), 2);
  EXPECT_EQ(left.fullMachines, 2);
  EXPECT_EQ(left.column, 2);
  KWTCOccupantEntry entry{};
  // The order does not hand back the new slot, so the new troop is found through the layer entry
  // of its cell.
  ASSERT_TRUE(g.game->GetOccupant(3, 2, kLayerGround, entry));
  const KWTCTroopRecord& split = g.TroopRecord(0, entry.troop);
  EXPECT_NE(entry.troop, troop);
  EXPECT_EQ(split.CountUnits(), 3);
  EXPECT_EQ(split.strengths[0], 9);
  EXPECT_EQ(split.fullMachines, 3);
  EXPECT_EQ(int{split.experience}, 300);
  EXPECT_EQ(int{split.fatigue}, 12);
  EXPECT_EQ(split.ammunition[0], left.ammunition[0]);
  // The walk cost 1 and the step onto the split cell 1 more.
  EXPECT_EQ(int{left.fuel}, 49);
  EXPECT_EQ(int{split.fuel}, 48);
  EXPECT_TRUE(split.HasFlag(kTroopActed));
  EXPECT_NE(int{split.troopNumber}, int{left.troopNumber});
  // The copy takes no order of its own along.
  EXPECT_EQ(split.marching, 0);
  EXPECT_EQ(split.waypointCount, 0);
  EXPECT_EQ(split.mission.kind, 0);
}

TEST(SplitAction, NothingIsSplitOntoATakenCellOrIntoAFullTable) {
  WorkGame g;
  g.game->sightMap = std::make_unique<KWTCSightMap>(*g.game);
  const int troop = g.Place(0, kFootSoldiers, 1, 2, 5);
  const int hidden = g.Place(1, kFootSoldiers, 4, 2, 4);
  // Sight is computed after both troops are placed, so the check below proves that camp 0 really
  // does not see the troop it is about to run into.
  g.game->RecomputeSight();
  ASSERT_FALSE(g.game->IsTroopVisible(0, 1, hidden));
  const int before = g.Count(0);
  KWTCSplitAction onto(0, troop, g.game.get());
  // The player could not know the cell was taken. The attempt fails, costs no machines and
  // uncovers the hidden troop.
  onto.Execute(4, 2, 3, 0, 0);
  EXPECT_EQ(onto.newTroop, -1);
  EXPECT_EQ(g.Count(0), before);
  EXPECT_EQ(g.TroopRecord(0, troop).CountUnits(), 5);
  EXPECT_TRUE(g.game->IsTroopOnLayer(4, 2, kLayerGround, 1, hidden)) << "never overwritten";
  EXPECT_TRUE(g.game->IsTroopVisible(0, 1, hidden)) << "revealed";
  EXPECT_EQ(g.Places(), "");

  // Own troops fill every slot of the table.
  KWTCTroopRecord filler{};
  // The fillers all name the cell (5, 5), so the place check would report them; this half
  // therefore looks only at the splitting troop and the target cell.
  filler.state = 1;
  filler.weapon = kFootSoldiers;
  filler.column = 5;
  filler.row = 5;
  while (g.game->GetTroopCount(0) < kTroopSlotCount) g.game->AddTroop(0, filler);
  KWTCSplitAction full(0, troop, g.game.get());
  // No troop was placed on (1, 3), so here it is the full table that stops the split. The five
  // machines must stay together, and no layer entry may be left for a troop that has no slot.
  full.Execute(1, 3, 3, 0, 0);
  EXPECT_EQ(full.newTroop, -1);
  EXPECT_EQ(g.TroopRecord(0, troop).CountUnits(), 5);
  EXPECT_FALSE(g.game->IsLayerOccupied(1, 3, kLayerGround));
}

TEST(SplitAction, AnInterceptorMetAtTheSplitCellFiresUnansweredAndMayDestroyTheNewTroop) {
  WorkGame g;
  // The seed is fixed before the table is filled, so the fight draws the same numbers on each run.
  platform::CrtSrand(3);
  g.game->randomTable.Fill();
  // The interceptor's arms have 255 in all eight attack entries, so that one machine cannot
  // survive; the rifle gives the splitting side something it could answer with.
  const int crushing =
      g.AddArms({.range = 1, .shots = 255, .flags = 0x19, .attack = {255, 255, 255, 255, 255, 255, 255, 255}});
  const int rifle = g.AddArms({.range = 1, .shots = 5, .flags = 0x19, .attack = {0, 0, 0, 40, 0, 0, 40, 0}});
  g.AddWeapon(small_game::WorkWeapon(9, kMoveWheels, 4));
  g.Arm(9, 0, crushing, 10);
  g.Arm(kFootSoldiers, 0, rifle, 10);
  const int troop = g.Place(0, kFootSoldiers, 1, 2, 2);
  const int interceptor = g.Place(1, 9, 3, 2);
  // Execute runs without a walk here, so the interception is written by hand: nothing found on the
  // way, but an interceptor found at the split cell.
  g.game->interception = KWTCInterceptionState{.found = 0, .foundAtSplitCell = 1, .country = 1, .troop = interceptor};
  const int before = g.Count(0);
  const int strength = g.TroopRecord(1, interceptor).SumUnitStrength();
  KWTCSplitAction split(0, troop, g.game.get());
  split.Execute(2, 2, 1, 0, 0);
  EXPECT_EQ(split.newTroop, -1);
  EXPECT_EQ(g.Count(0), before);
  EXPECT_FALSE(g.game->IsLayerOccupied(2, 2, kLayerGround));
  // One of the two machines was split off and died with the new troop; it does not return to the
  // old one.
  EXPECT_EQ(g.TroopRecord(0, troop).CountUnits(), 1);
  EXPECT_EQ(g.TroopRecord(1, interceptor).SumUnitStrength(), strength) << "the new troop cannot answer";
  EXPECT_EQ(g.Places(), "");

  // A user's interceptor asked first may let the new troop go.
  struct DecliningPort : test_support::InstalledScreenPort {
    int RunAttackArmsPanel(KWTCFightRecord&, bool, int mode) override {
      // Answering 0 declines the attack, and the recorded mode shows that the panel was asked
      // exactly once.
      modes.push_back(mode);
      return 0;
    }
    std::vector<int> modes;
  } port;
  // The panel is reached with both settings: the interceptor's camp is played by a user, and the
  // option to ask is on.
  g.game->GetCountry(1).participation = kCountryUserPlayed;
  g.game->options.askIntercept = 1;
  g.TroopRecord(0, troop).flags = 0;
  // The first split left a single machine, so the second one is put back to have something to
  // split off again.
  g.TroopRecord(0, troop).strengths[1] = g.TroopRecord(0, troop).strengths[0];
  // The state is written anew, so that the second split meets the same interceptor.
  g.game->interception = KWTCInterceptionState{.found = 0, .foundAtSplitCell = 1, .country = 1, .troop = interceptor};
  KWTCSplitAction spared(0, troop, g.game.get());
  spared.Execute(2, 2, 1, 0, 0);
  EXPECT_EQ(port.modes, std::vector<int>{1});
  ASSERT_GE(spared.newTroop, 0);
  EXPECT_EQ(g.TroopRecord(0, spared.newTroop).CountUnits(), 1);
  EXPECT_EQ(g.Places(), "");
}

}  // namespace
}  // namespace command_test
