// Sight in the turn loop: every camp's sight is rebuilt at the start of a camp's turn, from the first turn of a new
// game.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "model/data_path.h"
#include "model/game_data.h"
#include "model/map/map_cell.h"
#include "model/rule_switches.h"
#include "model/troops/troop.h"
#include "model/turns/game_progress.h"
#include "model/turns/game_progress_thread.h"
#include "model/ui/screen_port.h"
#include "model/weapons/weapon.h"
#include "platform/crt_rand.h"
#include "support/test_support.h"

namespace {

// Moves a troop directly, without movement rules, and keeps its record and the map's occupancy in
// step. It does not rebuild sight.
void MoveTroop(KWTCGameData& game, int country, int troop, int column, int row) {
  KWTCTroop& record = game.GetTroop(country, troop);
  const int layer = record.GetWeaponRecord(&game).layer;
  // The old cell must be cleared while the record still holds the old position. Occupants are
  // written as country + 1, with 0 for none.
  game.SetOccupant(record.column, record.row, layer, 0, 0);
  record.column = static_cast<std::uint8_t>(column);
  record.row = static_cast<std::uint8_t>(row);
  game.SetOccupant(column, row, layer, country + 1, troop);
}

TEST(TurnSight, AnEnemyInSightIsSeenFromTheFirstTurnAndNotAfterItLeaves) {
  testing_support::BundledProgramFolder folder;
  auto game = std::make_unique<KWTCGameData>();
  SetScreenPort(nullptr);
  game->Init();
  // Registers the game globally; the registration is removed at the end, before the game object is
  // destroyed.
  SetGameData(game.get());
  game->options.playBgm = 0;
  game->options.showHistoryNavi = 0;
  platform::CrtSrand(11);
  game->progress->gameKind = kGameKindSingleMap;
  std::string path;
  MakeDataPath(path, "skirmish.map", kDataPathMap);
  ASSERT_TRUE(game->LoadScenario(path.c_str(), 0));
  ASSERT_TRUE(game->IsFeatureOn(kRuleFogOfWar));

  // The two camps start on opposite shores, far out of each other's sight.
  KWTCGameProgressThread thread(game.get());
  thread.RunStep();  // the game start
  ASSERT_EQ(game->progress->phase, 0);
  const KWTCTroop& scout = game->GetTroop(0, 0);
  const int home1Column = game->GetTroop(1, 0).column;
  const int home1Row = game->GetTroop(1, 0).row;
  // The enemy is put beside the scout after the game start but before phase 0 has run, so the
  // first sight rebuild must already find it.
  MoveTroop(*game, 1, 0, scout.column + 1, scout.row);
  while (game->progress->phase == 0 && !thread.IsStopRequested()) thread.RunStep();
  const int current = game->progress->currentCountry;
  // A stop request also ends the loop, so the current country is checked before sight is judged.
  ASSERT_LT(current, kCountryCount);
  EXPECT_TRUE(game->IsTroopVisible(0, 1, 0));
  EXPECT_TRUE(game->IsTroopVisible(1, 0, 0));
  EXPECT_GE(game->CountSeenEnemyTroops(0), 1);

  MoveTroop(*game, 1, 0, home1Column, home1Row);
  // Begins a turn directly, which rebuilds sight now that the enemy is back on its own shore. The
  // earlier sighting must not linger.
  thread.BeginCountryTurn();
  EXPECT_FALSE(game->IsTroopVisible(0, 1, 0));
  EXPECT_EQ(game->CountSeenEnemyTroops(0), 0);
  game->StopSession();
  SetGameData(nullptr);
}

}  // namespace
