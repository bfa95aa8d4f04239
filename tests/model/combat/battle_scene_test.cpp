// Handing a battle to the battle scene: the user's orders play it in place, the computer's and those off the
// user-interface thread wait for the other thread.
#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <utility>
#include <vector>

#include "model/combat/fight_record.h"
#include "model/game_data.h"
#include "model/support/rifle_field.h"
#include "model/support/test_screen_port.h"
#include "model/troops/troop_record.h"
#include "model/ui/screen_port.h"
#include "model/ui/ui_messages.h"
#include "platform/threads.h"

namespace {

using rifle_field::RifleField;

// A shown main window whose battle scene plays for a while: in place for a user's order, on a thread
// of its own (the user-interface thread) for a computer order, which sets the done flag at the end
// unless told to hang.
class ScenePort : public test_support::InstalledScreenPort {
 public:
  ScenePort() { mainWindowShown = true; }
  ~ScenePort() override {
    if (player_.joinable()) player_.join();
  }

  void RunBattleScene(KWTCBattleRequest&, std::atomic<std::uint8_t>* done) override {
    ++scenes;
    if (done == nullptr) {
      ++modal;
      ended = true;
      return;
    }
    player_ = std::thread([this, done] {
      Sleep(150);
      ended = true;
      if (!hang) done->store(1);
    });
  }

  bool IsUserInterfaceThread() const override { return uiThread; }

  std::atomic<int> scenes{0};
  int modal = 0;
  bool uiThread = true;
  std::atomic<bool> ended{false};
  bool hang = false;

 private:
  std::thread player_;
};

void PrepareFight(RifleField& f, int attacker, int defender) {
  KWTCGameData& game = f.Game();
  const KWTCTroopRecord& a = f.TroopRecord(0, attacker);
  KWTCFightRecord& record = game.fightRecord;
  record = KWTCFightRecord{};
  record.SetAttacker(0, attacker, a.column, a.row, false, &game);
  record.SetDefender(1, defender, &game);
  record.ChooseArms(&game);
  record.ComputeRates(&game);
}

TEST(BattleScene, TheUsersOrderPlaysItInPlaceAndTheComputersWaitsForItsEnd) {
  // A user's order off the user-interface thread (a march the computer continues) waits as the computer's do.
  for (const auto& [computer, uiThread] : {std::pair{false, true}, std::pair{true, true}, std::pair{false, false}}) {
    RifleField f;
    f.Seed(4);
    ScenePort port;
    port.uiThread = uiThread;
    const int attacker = f.Place(0, 2, 2);
    const int defender = f.Place(1, 3, 2);
    f.Game().computerOrder = computer ? 1 : 0;
    PrepareFight(f, attacker, defender);
    f.Game().ExecuteBattle();
    EXPECT_EQ(port.scenes.load(), 1) << computer;
    EXPECT_EQ(port.modal, !computer && uiThread ? 1 : 0) << computer << uiThread;
    // The results are written only once the film is over.
    EXPECT_TRUE(port.ended) << computer;
    EXPECT_EQ(+f.Game().battleRunning, 0);
    EXPECT_LT(f.TroopRecord(1, defender).SumUnitStrength(), 100);
  }
}

TEST(BattleScene, StoppingTheMapGameEndsTheWaitForAFilmThatNeverEnds) {
  RifleField f;
  ScenePort port;
  port.hang = true;
  const int attacker = f.Place(0, 2, 2);
  const int defender = f.Place(1, 3, 2);
  KWTCGameData& game = f.Game();
  game.computerOrder = 1;
  game.mapGameRunning = 1;
  PrepareFight(f, attacker, defender);
  // The main window quits meanwhile: the map game stops and the order's thread must get free.
  std::thread quit([&game, &port] {
    while (port.scenes == 0) std::this_thread::yield();
    game.mapGameRunning = 0;
  });
  game.ExecuteBattle();
  quit.join();
  EXPECT_EQ(+game.battleSceneDone, 0);
  EXPECT_EQ(+game.battleRunning, 0);
}

// A shown main window that leaves the battle scene to the headless answer.
class PlainPort : public test_support::InstalledScreenPort {
 public:
  PlainPort() { mainWindowShown = true; }
};

TEST(BattleScene, HeadlessTheFilmOfAComputerOrderCompletesAtOnce) {
  RifleField f;
  PlainPort port;
  const int attacker = f.Place(0, 2, 2);
  const int defender = f.Place(1, 3, 2);
  f.Game().computerOrder = 1;
  f.Game().mapGameRunning = 1;
  PrepareFight(f, attacker, defender);
  f.Game().ExecuteBattle();
  EXPECT_EQ(+f.Game().battleSceneDone, 1);
  EXPECT_LT(f.TroopRecord(1, defender).SumUnitStrength(), 100);
}

// A main window on this thread whose user presses stop and quit while the film plays.
class StopPort : public test_support::WindowScreenPort {
 public:
  explicit StopPort(KWTCGameData& game) : game_(game) { mainWindowShown = true; }

  void PostThinkWindowStop() override { ++stopsShown; }
  void RunBattleScene(KWTCBattleRequest&, std::atomic<std::uint8_t>* done) override {
    game_.deferredStop = 1;
    game_.deferredQuit = 1;
    if (done != nullptr) done->store(1);
  }

  int stopsShown = 0;

 private:
  KWTCGameData& game_;
};

TEST(BattleScene, AStopOrQuitPressedDuringTheFilmTakesEffectAfterIt) {
  for (const bool delegated : {false, true}) {
    RifleField f;
    KWTCGameData& game = f.Game();
    StopPort port(game);
    const int attacker = f.Place(0, 2, 2);
    const int defender = f.Place(1, 3, 2);
    game.phaseDelegated = delegated ? 1 : 0;
    game.thinkInterruptRequested = 0;
    PrepareFight(f, attacker, defender);
    game.ExecuteBattle();
    // A delegated phase goes back to the user; otherwise the computer player is asked to stop.
    const std::vector<UINT> expected = delegated
                                           ? std::vector<UINT>{KWTM_Undelegate, KWTM_CloseThinkProgress, KWTM_Quit}
                                           : std::vector<UINT>{KWTM_Quit};
    EXPECT_EQ(port.TakePosted(), expected) << delegated;
    EXPECT_EQ(port.stopsShown, delegated ? 0 : 1) << delegated;
    EXPECT_EQ(+game.thinkInterruptRequested, delegated ? 0 : 1) << delegated;
    EXPECT_EQ(+game.phaseDelegated, 0) << delegated;
    EXPECT_EQ(+game.deferredStop, 0) << delegated;
    EXPECT_EQ(+game.deferredQuit, 0) << delegated;
  }
}

}  // namespace
