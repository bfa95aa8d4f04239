// A fight shown on the map through the real main window and map window: the exchange and the strike play on the
// thread that runs the order, the user-interface thread's own or the game-progress thread's, without a deadlock.
#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <thread>

#include "map_game_fixture.h"
#include "map_window_fixture.h"
#include "model/combat/fight_record.h"
#include "model/game_data.h"
#include "model/map/map_cell.h"
#include "model/support/scenes.h"
#include "model/troops/troop_record.h"
#include "model/turns/game_progress.h"
#include "platform/backend/headless/headless_display.h"
#include "platform/message_box.h"
#include "platform/message_queue.h"
#include "platform/threads.h"
#include "platform/time.h"
#include "platform/window_geometry.h"
#include "screen/main_window.h"
#include "screen/map_window.h"
#include "screen/map_window_messages.h"
#include "support/test_support.h"
#include "tests/support/screen_kit.h"
#include "tests/support/ui_thread.h"

namespace {

using namespace command_test;

constexpr int kUser = 0;
constexpr int kEnemy = 1;

using map_game_test::Settle;

// The main window and its map window on a user-interface thread of their own, over a battlefield in the
// user's action phase drawn with the probe art. Only the map animations show a fight: no battle scene.
class FightScreen {
 public:
  FightScreen() : g(kCommandMap) {
    screen_kit::LinkProbeArt(g.folder.Path(), {"bmp"});
    KWTCGameData& game = g.Game();
    map_game_test::PlayUsersActionPhase(game, kUser, false);
    KWTCGameOptions& o = game.options;
    o.showFight = 0;
    o.mapOnBombAnim = 1;
    o.movingFight = 0;
    o.playSe = 0;
    o.playBgm = 0;
    g.SeedRandom(1);
    platform::SetMessageBoxEcho(false);
  }
  ~FightScreen() {
    if (main != nullptr) {
      ui.Run([this] { map_game_test::CloseMainWindow(main); });
      Settle();
    }
    platform::SetMessageBoxEcho(true);
  }

  void Open() {
    ui.Run([this] {
      main = new NRXCMainWindow(g.game.get(), "TEST_FIGHT_MAINWINDOW_CNAME");
      map_game_test::ShowMainWindow(main);
      main->CreateMapWindow();
      map = main->GetMapWindowObject();
      ASSERT_NE(map, nullptr);
      SendMessageA(map->window, KWTM_MapGameStart, 0, 0);
    });
    ASSERT_TRUE(Settle());
    ASSERT_EQ(map->gameShown, 1);
  }

  // The attacker of camp 0 aims at the defender, as an order fills the record.
  void Aim(int attacker, int defender) {
    KWTCGameData& game = g.Game();
    const KWTCTroopRecord& a = g.TroopRecord(kUser, attacker);
    KWTCFightRecord& record = game.fightRecord;
    record = KWTCFightRecord{};
    record.SetAttacker(kUser, attacker, a.column, a.row, false, &game);
    record.SetDefender(kEnemy, defender, &game);
    record.ChooseArms(&game);
    record.ComputeRates(&game);
  }

  small_game::SmallGame g;
  window_testing::UiThread ui;
  NRXCMainWindow* main = nullptr;
  KWTCMapWindow* map = nullptr;
};

TEST(MapFight, TheExchangeAndTheStrikePlayOnTheThreadOfTheOrder) {
  for (const bool gameThread : {false, true}) {
    SCOPED_TRACE(gameThread ? "game-progress thread" : "user-interface thread");
    FightScreen s;
    KWTCGameData& game = s.g.Game();
    const int gun = s.g.AddTroop({.country = kUser, .weapon = kHeavyGun, .column = 2, .row = 2});
    const int target = s.g.AddTroop({.country = kEnemy, .weapon = kInfantry, .column = 3, .row = 2, .live = 2});
    s.Open();
    s.Aim(gun, target);
    const DWORD start = GetTickCount();
    if (gameThread) {
      // The computer's order: the user-interface thread keeps asking for redraws of the fought cells
      // meanwhile, which wait for the drawing lock the animations hold.
      game.computerOrder = 1;
      game.waitingForUser = 0;
      std::atomic<bool> fought{false};
      std::thread order([&] {
        game.ExecuteBattle();
        fought = true;
      });
      while (!fought) {
        PostMessageA(s.map->window, KWTM_MapRedrawHex, static_cast<WPARAM>(3 | (2 << 16)), 0);
        platform::headless::WaitIdle(20);
      }
      order.join();
    } else {
      game.waitingForUser = 1;
      s.ui.Run([&] { game.ExecuteBattle(); });
    }
    const DWORD took = GetTickCount() - start;
    ASSERT_TRUE(Settle());

    // The strike marked the cell of the destroyed troop, which is gone from its layer.
    EXPECT_NE(game.GetCellMark(3, 2) & kMarkExplosion, 0);
    EXPECT_FALSE(s.g.TroopRecord(kEnemy, target).IsSlotUsed());
    EXPECT_FALSE(game.IsLayerOccupied(3, 2, kLayerGround));
    // Eight frames of the exchange and eight of the strike, 100 ms apart.
    if (!testing_support::kSanitized) {
      EXPECT_GE(took, 1600u);
    }
    // The user-interface thread answers and may paint again.
    EXPECT_EQ(s.ui.Run([&] { return +s.map->paintAllowed.load(); }), 1);
  }
}

}  // namespace
