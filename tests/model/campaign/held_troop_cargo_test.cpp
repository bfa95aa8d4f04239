// Tests of the organisation screen's pool changes: loading within the carrier's cargo slots, unloading, and
// disbanding a carrier with everything it carries, a damaged pool's cargo loop included.
#include <gtest/gtest.h>

#include <memory>

#include "model/campaign/campaign_data.h"
#include "model/game_state.h"
#include "model/support/small_game.h"
#include "model/troops/stored_troop.h"
#include "model/troops/troop_constants.h"

using small_game::SmallGame;

namespace {

struct PoolGame : SmallGame {
  PoolGame() {
    State().campaign = std::make_unique<KWTCCampaignData>();
    AddWeapon({.id = 1, .machines = 4}).carryClass = 1;
    AddWeapon({.id = 2, .machines = 4}).carryClass = 2;
    KWTCWeapon& carrier = AddWeapon({.id = 3, .machines = 1});
    carrier.cargoMasks[0] = carrier.cargoMasks[1] = 1;
    carrier.cargoCapacities[0] = 4;
    carrier.cargoCapacities[1] = 2;  // too small for a full troop of weapon 1
  }
  KWTCStoredTroop& Hold(int slot, int weapon, int machines) {
    KWTCStoredTroop& troop = State().campaign->GetStoredTroop(slot);
    troop.used = 1;
    troop.weapon = static_cast<std::uint16_t>(weapon);
    for (int m = 0; m < machines; ++m) troop.strengths[m] = 10;
    return troop;
  }
  KWTCCampaignData& Pool() { return *State().campaign; }
};

}  // namespace

TEST(HeldTroopCargo, ALoadNeedsACargoSlotThatTakesTheTroopBesideThoseAboard) {
  PoolGame g;
  g.Hold(0, 3, 1);
  g.Hold(1, 1, 4);
  g.Hold(2, 1, 4);
  g.Hold(3, 1, 2);
  g.Hold(4, 2, 1);
  EXPECT_FALSE(g.Pool().LoadHeldCargo(0, 4));  // no slot takes its class
  EXPECT_FALSE(g.Pool().LoadHeldCargo(0, 0));  // itself
  EXPECT_FALSE(g.Pool().LoadHeldCargo(0, 9));  // a free slot
  EXPECT_TRUE(g.Pool().LoadHeldCargo(0, 1));
  EXPECT_FALSE(g.Pool().LoadHeldCargo(0, 2));  // the small slot is left
  EXPECT_TRUE(g.Pool().LoadHeldCargo(0, 3));
  EXPECT_EQ(g.Pool().GetStoredTroop(3).carrier, 1);
  EXPECT_NE(g.Pool().GetStoredTroop(3).flags & kTroopAboard, 0);

  g.Pool().UnloadHeldCargo(0, 1);
  g.Pool().UnloadHeldCargo(0, 3);
  EXPECT_EQ(g.Pool().GetStoredTroop(1).carrier, 0);
  EXPECT_EQ(g.Pool().GetStoredTroop(0).flags & kTroopCarrying, 0);
  EXPECT_TRUE(g.Pool().LoadHeldCargo(0, 2));
}

TEST(HeldTroopCargo, DisbandingACarrierErasesItsCargoToAnyDepthAndEndsOnALoop) {
  PoolGame g;
  g.Hold(5, 3, 1).cargo[0] = 7;  // slot 6
  g.Hold(6, 3, 1).cargo[0] = 8;  // slot 7
  g.Hold(7, 1, 4).cargo[0] = 6;  // a damaged pool: back to slot 5
  g.Hold(1, 3, 1).cargo[0] = 3;  // slot 2, aboard slot 1 ...
  g.Hold(2, 3, 1).carrier = 2;
  g.Pool().GetStoredTroop(2).flags = kTroopAboard;
  g.Pool().DisbandHeldTroop(5);
  for (int slot : {5, 6, 7}) EXPECT_FALSE(g.Pool().GetStoredTroop(slot).IsUsed()) << slot;
  // ... and off it first when it is disbanded itself.
  g.Pool().DisbandHeldTroop(2);
  EXPECT_FALSE(g.Pool().GetStoredTroop(2).IsUsed());
  EXPECT_TRUE(g.Pool().GetStoredTroop(1).IsUsed());
  EXPECT_EQ(g.Pool().GetStoredTroop(1).cargo[0], 0);
  EXPECT_EQ(g.Pool().CountHeldTroops(), 1);
}
