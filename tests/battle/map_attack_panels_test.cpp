// An attack ordered by clicks on the map goes through the arms selection panel and is shown in the quick result
// panel with the animated battle off, in the battle film with it on: the main window and its map window on a
// user-interface thread, input through the real message routing.
#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <functional>
#include <string>
#include <thread>

#include "battle/real_fight_dialog.h"
#include "battle/real_fight_easy_panel.h"
#include "battle/real_fight_scene.h"
#include "battle/real_fight_window.h"
#include "battle/sel_attack_arms_panel.h"
#include "model/commands/command_codes.h"
#include "model/game_data.h"
#include "model/troops/troop_record.h"
#include "model/turns/game_progress.h"
#include "platform/backend/headless/headless_display.h"
#include "platform/message_box.h"
#include "platform/message_queue.h"
#include "platform/threads.h"
#include "platform/window_enum.h"
#include "platform/window_geometry.h"
#include "platform/window_input.h"
#include "screen/info_panel.h"
#include "screen/main_window.h"
#include "screen/map_window.h"
#include "screen/map_window_messages.h"
#include "tests/model/support/scenes.h"
#include "tests/screen/map_game_fixture.h"
#include "tests/support/film_clock.h"
#include "tests/support/screen_kit.h"

namespace {

constexpr int kUser = 0;
constexpr int kEnemy = 1;
// The middles of the arms panel's yes and no buttons.
constexpr int kYesButtonX = 664 + 48, kNoButtonX = 772 + 48, kAnswerButtonY = 478 + 16;

using map_game_test::Settle;

// The command map with camp 0 played by the user in its action phase, the probe pictures in the program folder,
// the main window with its map window on their own thread, and the animated battle off.
class AttackScreen {
 public:
  AttackScreen() : g(command_test::kCommandMap) {
    map_game_test::CopyProbePictures(g.folder.Path());
    KWTCGameData& game = g.Game();
    map_game_test::PlayUsersActionPhase(game, kUser, true);
    game.options.showFight = 1;
    game.options.fightOnReal = 0;
    platform::SetMessageBoxEcho(false);
    KWTCInfoPanelWindow::ResetState();
  }
  ~AttackScreen() {
    if (main == nullptr) return;
    ui.Run([this] { map_game_test::CloseMainWindow(main); });
    Settle();
  }

  void Open() {
    ui.Run([this] {
      main = new NRXCMainWindow(g.game.get(), "TEST_ATTACK_PANELS_MAINWINDOW_CNAME");
      map_game_test::ShowMainWindow(main);
      main->CreateInfoPanel();
      map = new KWTCMapWindow(main);
      SendMessageA(map->window, KWTM_MapGameStart, 0, 0);
    });
    ASSERT_TRUE(Settle());
    ASSERT_EQ(map->gameShown, 1);
  }

  void ClickScreen(POINT point, int button = VK_LBUTTON) {
    map_game_test::ClickAt(point, button);
    ASSERT_TRUE(Settle());
  }
  void Click(int column, int row) {
    const POINT point = ui.Run([&] { return map_game_test::HexCentre(map, column, row); });
    ClickScreen(point);
  }
  void ClickClient(HWND window, int x, int y, int button = VK_LBUTTON) {
    POINT point{x, y};
    ClientToScreen(window, &point);
    ClickScreen(point, button);
  }
  void Command(int code) {
    PostMessageA(map->window, KWTM_MapTroopCommand, static_cast<WPARAM>(code), 0);
    ASSERT_TRUE(Settle());
  }

  small_game::SmallGame g;
  window_testing::UiThread ui;
  NRXCMainWindow* main = nullptr;
  KWTCMapWindow* map = nullptr;
};

// The open panel of a kind, or null.
template <typename Panel>
Panel* FindPanel() {
  Panel* found = nullptr;
  EnumWindows(
      [](HWND window, LPARAM lParam) -> BOOL {
        if (!IsWindowVisible(window)) return TRUE;
        if (auto* panel = dynamic_cast<Panel*>(tqCWindow::FromHandle(window)))
          *reinterpret_cast<Panel**>(lParam) = panel;
        return TRUE;
      },
      reinterpret_cast<LPARAM>(&found));
  return found;
}

// The same, waiting for a panel that another thread is about to open.
template <typename Panel>
Panel* WaitForPanel() {
  Panel* panel = nullptr;
  // Found, then settled: its thread waits for input before the test clicks it.
  if (screen_kit::WaitFor([&] { return (panel = FindPanel<Panel>()) != nullptr; })) Settle();
  return panel;
}

TEST(MapAttackPanels, AnAttackClickedOnTheMapIsAskedInTheArmsPanelAndShownInTheQuickResult) {
  AttackScreen s;
  const int tank = s.g.AddTroop({.country = kUser, .weapon = command_test::kTank, .column = 2, .row = 2});
  const int enemy = s.g.AddTroop({.country = kEnemy, .weapon = command_test::kInfantry, .column = 3, .row = 2});
  s.Open();
  const int before = s.g.TroopRecord(kEnemy, enemy).SumUnitStrength();
  s.Click(2, 2);
  s.Click(2, 2);
  s.Command(kCommandBattle);

  // No: the panel closes and no order is given; the enemy stays a target.
  s.Click(3, 2);
  KWTCSelAttackArmsPanel* arms = FindPanel<KWTCSelAttackArmsPanel>();
  ASSERT_NE(arms, nullptr);
  EXPECT_EQ(arms->mode, kArmsPanelMapAttack);
  EXPECT_EQ(arms->parent, s.map);
  s.ClickClient(arms->window, kNoButtonX, kAnswerButtonY);
  EXPECT_EQ(FindPanel<KWTCSelAttackArmsPanel>(), nullptr);
  EXPECT_FALSE(s.g.TroopRecord(kUser, tank).HasFlag(kTroopActed));
  EXPECT_EQ(s.g.TroopRecord(kEnemy, enemy).SumUnitStrength(), before);

  // Yes: the attack is fought and shown in the quick result panel, which a right click closes.
  s.Click(3, 2);
  arms = FindPanel<KWTCSelAttackArmsPanel>();
  ASSERT_NE(arms, nullptr);
  s.ClickClient(arms->window, kYesButtonX, kAnswerButtonY);
  KWTCRealFightEasyPanel* result = FindPanel<KWTCRealFightEasyPanel>();
  ASSERT_NE(result, nullptr);
  EXPECT_EQ(result->parent, s.main);
  s.ClickClient(result->window, 200, 200, VK_RBUTTON);
  EXPECT_EQ(FindPanel<KWTCRealFightEasyPanel>(), nullptr);
  EXPECT_TRUE(s.g.TroopRecord(kUser, tank).HasFlag(kTroopActed));
  EXPECT_TRUE(s.g.TroopRecord(kUser, tank).HasFlag(kTroopFought));
  EXPECT_LT(s.g.TroopRecord(kEnemy, enemy).SumUnitStrength(), before);
}

// The battle of the game's fight record on a thread of its own, as the computer player's orders run; on a failed
// expectation close shuts the windows still open, so that the thread ends.
class GameThreadBattle {
 public:
  GameThreadBattle(KWTCGameData& game, std::function<void()> close)
      : close_(std::move(close)), thread_([&game, this] {
          game.ExecuteBattle();
          done = true;
        }) {}
  ~GameThreadBattle() {
    screen_kit::WaitFor([this] {
      if (done) return true;
      close_();
      return false;
    });
    thread_.join();
  }
  std::atomic<bool> done{false};

 private:
  std::function<void()> close_;
  std::thread thread_;
};

// The battle scene of the main window for one test, on a clock the test advances; shut down before the main
// window goes.
class BattleScene {
 public:
  explicit BattleScene(AttackScreen& screen) : screen_(screen) {
    screen.g.Game().options.fightOnReal = 1;
    screen.g.Game().options.playSe = 0;
  }
  ~BattleScene() {
    screen_.ui.Run([] { ShutdownRealFight(); });
  }
  void Start() {
    screen_.ui.Run([this] { EXPECT_TRUE(InitRealFight(nullptr, screen_.main->window)); });
  }
  static HWND Film() { return RealFightScene().window->Handle(); }
  screen_kit::FilmClock clock;

 private:
  AttackScreen& screen_;
};

TEST(MapAttackPanels, AnAttackWithTheAnimatedBattlePlaysTheFilmUntilAClick) {
  AttackScreen s;
  BattleScene scene(s);
  const int tank = s.g.AddTroop({.country = kUser, .weapon = command_test::kTank, .column = 2, .row = 2});
  s.g.AddTroop({.country = kEnemy, .weapon = command_test::kInfantry, .column = 3, .row = 2});
  s.Open();
  scene.Start();
  s.Click(2, 2);
  s.Click(2, 2);
  s.Command(kCommandBattle);
  s.Click(3, 2);
  KWTCSelAttackArmsPanel* arms = FindPanel<KWTCSelAttackArmsPanel>();
  ASSERT_NE(arms, nullptr);
  s.ClickClient(arms->window, kYesButtonX, kAnswerButtonY);
  // The host dialog holds the user interface while the film plays in the battle window; no quick result.
  KWTCRealFightDialog* host = FindPanel<KWTCRealFightDialog>();
  ASSERT_NE(host, nullptr);
  EXPECT_EQ(host->parent, s.main);
  EXPECT_TRUE(IsWindowVisible(BattleScene::Film()));
  EXPECT_EQ(FindPanel<KWTCRealFightEasyPanel>(), nullptr);
  s.ClickClient(BattleScene::Film(), 440, 280);
  EXPECT_FALSE(IsWindowVisible(BattleScene::Film()));
  EXPECT_EQ(FindPanel<KWTCRealFightDialog>(), nullptr);
  EXPECT_TRUE(s.g.TroopRecord(kUser, tank).HasFlag(kTroopFought));
}

// The computer's order, and a user's march that the computer continues (no computer order flag): both are
// fought on the game-progress thread, which hands the film to the main window and waits for its end.
void PlayFilmOfTheGameThread(std::uint8_t computerOrder) {
  AttackScreen s;
  BattleScene scene(s);
  KWTCGameData& game = s.g.Game();
  const int tank = s.g.AddTroop({.country = kUser, .weapon = command_test::kTank, .column = 2, .row = 2});
  const int enemy = s.g.AddTroop({.country = kEnemy, .weapon = command_test::kInfantry, .column = 3, .row = 2});
  s.Open();
  scene.Start();
  KWTCFightRecord record{};
  record.SetAttacker(kEnemy, enemy, 3, 2, false, &game);
  record.SetDefender(kUser, tank, &game);
  record.ChooseArms(&game);
  record.ComputeRates(&game);
  game.fightRecord = record;
  game.computerOrder = computerOrder;
  GameThreadBattle battle(game, [] { PostMessageA(BattleScene::Film(), KWTM_BattleSceneEnd, 0, 0); });
  std::atomic<bool>& done = battle.done;
  screen_kit::WaitFor([] { return IsWindowVisible(BattleScene::Film()) != FALSE; });
  ASSERT_TRUE(IsWindowVisible(BattleScene::Film()));
  EXPECT_FALSE(done);
  EXPECT_EQ(FindPanel<KWTCRealFightDialog>(), nullptr);
  s.ClickClient(BattleScene::Film(), 440, 280);
  screen_kit::WaitFor([&] { return done.load(); });
  ASSERT_TRUE(done);
  EXPECT_EQ(+game.battleSceneDone, 1);
  // The film ended once: its clock running on to the last frame reports nothing more.
  game.battleSceneDone = 0;
  scene.clock.Advance(30000);
  Settle();
  EXPECT_EQ(+game.battleSceneDone, 0);
  EXPECT_FALSE(IsWindowVisible(BattleScene::Film()));
}

TEST(MapAttackPanels, ABattleOfTheGameThreadPlaysTheFilmAndReleasesTheThreadOnce) { PlayFilmOfTheGameThread(1); }

TEST(MapAttackPanels, AUsersMarchContinuedOnTheGameThreadHandsItsFilmOverToo) { PlayFilmOfTheGameThread(0); }

TEST(MapAttackPanels, ACounterFireOfTheGameThreadIsAskedAndShownOverTheMainWindow) {
  AttackScreen s;
  KWTCGameData& game = s.g.Game();
  game.options.selArms = 1;
  const int tank = s.g.AddTroop({.country = kUser, .weapon = command_test::kTank, .column = 2, .row = 2});
  const int enemy = s.g.AddTroop({.country = kEnemy, .weapon = command_test::kInfantry, .column = 3, .row = 2});
  s.Open();
  KWTCFightRecord record{};
  record.SetAttacker(kEnemy, enemy, 3, 2, false, &game);
  record.SetDefender(kUser, tank, &game);
  record.ChooseArms(&game);
  record.ComputeRates(&game);
  ASSERT_GE(record.sides[kFightDefender].slot, 0);
  game.fightRecord = record;
  const int enemyBefore = s.g.TroopRecord(kEnemy, enemy).SumUnitStrength();

  GameThreadBattle battle(game, [] {
    if (auto* panel = FindPanel<KWTCSelAttackArmsPanel>()) PostMessageA(panel->window, WM_CLOSE, 0, 0);
    if (auto* panel = FindPanel<KWTCRealFightEasyPanel>()) PostMessageA(panel->window, WM_CLOSE, 0, 0);
  });
  std::atomic<bool>& done = battle.done;
  KWTCSelAttackArmsPanel* arms = WaitForPanel<KWTCSelAttackArmsPanel>();
  ASSERT_NE(arms, nullptr);
  EXPECT_EQ(arms->mode, kArmsPanelCounter);
  EXPECT_EQ(arms->actingSide, kFightDefender);
  EXPECT_EQ(arms->parent, s.main);
  // No: the tank does not answer; the fight is still shown.
  s.ClickClient(arms->window, kNoButtonX, kAnswerButtonY);
  KWTCRealFightEasyPanel* result = WaitForPanel<KWTCRealFightEasyPanel>();
  ASSERT_NE(result, nullptr);
  EXPECT_EQ(result->parent, s.main);
  s.ClickClient(result->window, 200, 200, VK_RBUTTON);
  screen_kit::WaitFor([&] { return done.load(); });
  ASSERT_TRUE(done);
  EXPECT_EQ(game.fightRecord.sides[kFightDefender].slot, -1);
  EXPECT_EQ(s.g.TroopRecord(kEnemy, enemy).SumUnitStrength(), enemyBefore);
}

}  // namespace
