// The end of an order: what the troops it destroyed saw is no longer seen by their camp.
#include <gtest/gtest.h>

#include <memory>

#include "model/game_data.h"
#include "model/rule_switches.h"
#include "model/sight/sight_map.h"
#include "model/support/rifle_field.h"

namespace {

using rifle_field::RifleField;

TEST(OrderEndSight, TheOtherCampsLoseTheSightOfTroopsTheOrderDestroyed) {
  for (const bool computer : {false, true}) {
    RifleField f;
    KWTCGameData& game = f.Game();
    ASSERT_TRUE(game.IsFeatureOn(kRuleFogOfWar));
    const int attacker = f.Place(0, 1, 2);
    const int lookout = f.Place(1, 6, 2);
    f.Place(1, 7, 4);  // camp 1 stays in the game
    game.sightMap = std::make_unique<KWTCSightMap>(game);
    game.RecomputeSight();
    ASSERT_TRUE(game.sightMap->TestRaw(1, 4, 2, kLayerGround));

    // Camp 0's order destroys camp 1's only troop near (4, 2).
    if (computer) {
      game.SetComputerActingTroop(0, attacker, nullptr);
    } else {
      game.SelectTroop(0, attacker, false);
    }
    game.DestroyTroop(1, lookout);
    if (computer) {
      game.FinishComputerTroopAction();
    } else {
      game.FinishTroopAction();
    }
    ASSERT_EQ(+game.GetCountry(1).inPlayState, 1);
    EXPECT_FALSE(game.sightMap->TestRaw(1, 4, 2, kLayerGround)) << computer;
    // The acting camp keeps what its troop saw.
    EXPECT_TRUE(game.sightMap->TestRaw(0, 2, 2, kLayerGround)) << computer;
  }
}

}  // namespace
