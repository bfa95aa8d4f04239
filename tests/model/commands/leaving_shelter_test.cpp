// Troops leaving a building or a carrier: the garrison or cargo they left no longer names them, wherever the order
// takes them, and a building that falls afterwards takes only the troops still inside.
#include <gtest/gtest.h>

#include <string>

#include "model/commands/command_codes.h"
#include "model/commands/troop_action.h"
#include "model/commands/work_game.h"
#include "model/game_data.h"
#include "model/map/building.h"
#include "model/troops/troop.h"
#include "model/turns/game_progress.h"

namespace command_test {
namespace {

// Two own towns, (1, 2) where the troops start stored and (4, 2), on the work map; the soldiers carry rifles.
struct Garrisons {
  WorkGame g;
  int home;
  int other;
  Garrisons() {
    // Building owners are stored as country + 1, so both towns belong to country 0.
    home = g.AddBuilding({.kind = kTown, .owner = 1, .column = 1, .row = 2});
    other = g.AddBuilding({.kind = kTown, .owner = 1, .column = 4, .row = 2});
    const int rifle = g.AddArms({.range = 1, .shots = 5, .flags = 0x09, .attack = small_game::AttackOn(6, 50)});
    g.Arm(kFootSoldiers, 0, rifle, 6);
    // Some calls below, such as ContinueMarches, are given no country, so the game itself has to
    // say that country 0 is on turn.
    g.game->progress->currentCountry = 0;
  }
  // Puts a troop of country 0 on the home town's cell with the stored flag already set, without
  // running a store order.
  int Stored(int weapon) {
    return g.AddTroop({.country = 0, .weapon = weapon, .column = 1, .row = 2, .flags = kTroopStored});
  }
  // A lorry stored in the home town with the stored troop moved aboard it.
  int LorryCarrying(int troop) {
    const int lorry = Stored(kLorry);
    // The troop leaves the garrison and loses its stored flag before it boards, so it is never
    // both stored and aboard. LoadCargo then enters it on the lorry and BoardCarrier records the
    // lorry on the troop; both are needed for the two records to agree.
    g.game->FindBuildingAt(1, 2)->RemoveFromGarrison(0, troop);
    g.Troop(0, troop).flags &= static_cast<std::uint16_t>(~kTroopStored);
    EXPECT_TRUE(g.Troop(0, lorry).LoadCargo(0, troop, g.game.get()));
    g.Troop(0, troop).BoardCarrier(0, lorry, g.game.get());
    return lorry;
  }
  int Garrison(int building) { return g.Building(building).CountGarrison(); }
  bool Holds(int building, int troop) {
    for (const KWTCGarrisonSlot& slot : g.Building(building).garrison) {
      // Slots also store country + 1, with 0 for an empty slot. Testing the country as well keeps
      // an empty slot from being taken for troop 0.
      if (slot.country == 1 && slot.troop == troop) return true;
    }
    return false;
  }
};

// One row of the table: an order and the state expected after it. The orders are lambdas without
// captures, so they fit a plain function pointer and get everything through their arguments.
struct Departure {
  const char* name;
  // Gives the order to the stored troop and answers the troop whose place is then checked.
  int (*order)(Garrisons& garrisons, int troop);
  int homeAfter;   // troops left in the home garrison
  int otherAfter;  // troops in the other town's garrison
  int column, row;
  enum Place { kStanding, kStoredThere, kAboard } place;
};

TEST(LeavingShelter, AStoredTroopThatLeavesIsNoLongerNamedByItsBuilding) {
  const Departure cases[] = {
      {"walks to an empty cell",
       [](Garrisons& s, int troop) {
         s.g.Order(0, troop, 3, 4, 0);
         return troop;
       },
       0, 0, 3, 4, Departure::kStanding},
      {"walks into the other town",
       [](Garrisons& s, int troop) {
         s.g.Order(0, troop, 4, 2, kCommandStore);
         return troop;
       },
       0, 1, 4, 2, Departure::kStoredThere},
      {"walks beside an enemy and attacks it",
       [](Garrisons& s, int troop) {
         const int enemy = s.g.Place(1, kFootSoldiers, 3, 2);
         // ExecuteComputerCommand takes no troop, so the acting one has to be set first. The troop
         // goes to (2, 2), next to the enemy on (3, 2).
         s.g.MakeActing(0, troop);
         s.g.game->ExecuteComputerCommand(2, 2, kCommandBattle, MakeCarrierEntry(1, enemy), 0, false);
         return troop;
       },
       0, 0, 2, 2, Departure::kStanding},
      {"marches one turn's step of its route",
       [](Garrisons& s, int troop) {
         KWTCTroop& marcher = s.g.Troop(0, troop);
         // The destination is two hexes from the town and is reached in a single ContinueMarches
         // call.
         marcher.destinationColumn = 3;
         marcher.destinationRow = 2;
         marcher.marching = 1;
         s.g.game->ContinueMarches();
         return troop;
       },
       0, 0, 3, 2, Departure::kStanding},
      {"steps out onto its own cell",
       [](Garrisons& s, int troop) {
         // Nothing else stands on the town's ground layer, so ending the move there puts the troop
         // outside.
         s.g.Order(0, troop, 1, 2, kCommandEndMove);
         return troop;
       },
       0, 0, 1, 2, Departure::kStanding},
      {"stays inside under a troop that holds its layer",
       [](Garrisons& s, int troop) {
         // The sappers now hold the ground layer of the town's cell, so the same order leaves the
         // troop in the garrison.
         s.g.Place(0, kSappers, 1, 2);
         s.g.Order(0, troop, 1, 2, kCommandEndMove);
         return troop;
       },
       1, 0, 1, 2, Departure::kStoredThere},
      {"boards a lorry on another cell",
       [](Garrisons& s, int troop) {
         const int lorry = s.g.Place(0, kLorry, 3, 3);
         s.g.Order(0, troop, 3, 3, kCommandBoard, 0, lorry);
         return troop;
       },
       0, 0, 3, 3, Departure::kAboard},
      {"a stored lorry drives off with its cargo",
       [](Garrisons& s, int troop) {
         // The order goes to the lorry, but the cargo is what gets checked: its position must
         // follow to (5, 3).
         s.g.Order(0, s.LorryCarrying(troop), 5, 3, 0);
         return troop;
       },
       0, 0, 5, 3, Departure::kAboard},
      {"gets off a stored lorry onto another cell",
       [](Garrisons& s, int troop) {
         // The lorry stays in the town, so it is the one troop still counted in the home garrison.
         s.LorryCarrying(troop);
         s.g.Order(0, troop, 2, 3, 0);
         return troop;
       },
       1, 0, 2, 3, Departure::kStanding},
  };
  for (const Departure& c : cases) {
    SCOPED_TRACE(c.name);
    Garrisons s;
    const int troop = c.order(s, s.Stored(kFootSoldiers));
    EXPECT_EQ(s.Garrison(s.home), c.homeAfter);
    EXPECT_EQ(s.Garrison(s.other), c.otherAfter);
    const KWTCTroop& moved = s.g.Troop(0, troop);
    EXPECT_EQ(moved.column, c.column);
    EXPECT_EQ(moved.row, c.row);
    EXPECT_EQ(moved.IsStored(), c.place == Departure::kStoredThere);
    EXPECT_EQ(moved.IsAboard(), c.place == Departure::kAboard);
    if (c.place == Departure::kStoredThere) {
      // The towns stand in columns 1 and 4, so the column alone tells which garrison must name the
      // troop.
      EXPECT_TRUE(s.Holds(c.column == 1 ? s.home : s.other, troop));
    }
    if (c.place == Departure::kStanding) {
      EXPECT_TRUE(s.g.game->IsTroopOnLayer(c.column, c.row, kLayerGround, 0, troop));
    }
    EXPECT_EQ(s.g.Places(), "");
  }
}

// A building that falls after one of its two troops left it.
struct Fall {
  Garrisons s;
  int leaver;
  int inside;
  // Both troops start inside, and one walks out to (3, 4) before the building falls. A garrison
  // slot still naming it would get it destroyed along with the other.
  Fall() {
    leaver = s.Stored(kFootSoldiers);
    inside = s.Stored(kFootSoldiers);
    s.g.Order(0, leaver, 3, 4, 0);
  }
  void ExpectOnlyTheOneInsideLost() {
    EXPECT_TRUE(s.g.Troop(0, leaver).IsSlotUsed());
    EXPECT_TRUE(s.g.game->IsTroopOnLayer(3, 4, kLayerGround, 0, leaver));
    EXPECT_FALSE(s.g.Troop(0, inside).IsSlotUsed());
    EXPECT_EQ(s.Garrison(s.home), 0);
    EXPECT_EQ(s.g.Places(), "");
  }
};

TEST(LeavingShelter, ACapturedBuildingDestroysOnlyTheTroopsInside) {
  Fall fall;
  // With a single point left, one occupation is enough to take the town.
  fall.s.g.Building(fall.s.home).occupationPoints = 1;
  const int taker = fall.s.g.Place(1, kFootSoldiers, 1, 2);
  KWTCOccupyAction(1, taker, fall.s.g.game.get()).Execute();
  // Owner 2 is country 1. Were the town not taken, the checks on its lost garrison would mean
  // nothing, so the test stops here.
  ASSERT_EQ(fall.s.g.Building(fall.s.home).owner, 2);
  fall.ExpectOnlyTheOneInsideLost();
}

TEST(LeavingShelter, ADestroyedBuildingDestroysOnlyTheTroopsInside) {
  Fall fall;
  // The building goes without any enemy troop on its cell, yet the outcome for the two troops must
  // be the same as after a capture.
  fall.s.g.game->DestroyBuilding(fall.s.home, 0, 1, -1);
  fall.ExpectOnlyTheOneInsideLost();
}

}  // namespace
}  // namespace command_test
