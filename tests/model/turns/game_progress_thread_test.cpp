// The game-progress thread: the turn loop over the small bundled map, the user-phase waits and stopping.
#include "model/turns/game_progress_thread.h"

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "model/data_path.h"
#include "model/game_data.h"
#include "model/support/test_screen_port.h"
#include "model/turns/game_progress.h"
#include "model/ui/screen_port.h"
#include "platform/crt_rand.h"
#include "platform/sync.h"
#include "platform/threads.h"
#include "platform/time.h"
#include "support/test_support.h"

namespace {

using testing_support::BundledProgramFolder;

// The small bundled map, loaded as a new single-map game with a fixed seed, without windows.
struct MapGameFixture {
  BundledProgramFolder folder;
  std::unique_ptr<KWTCGameData> game = std::make_unique<KWTCGameData>();

  explicit MapGameFixture(int turns, std::uint8_t participation = kCountryComputerPlayed) {
    SetScreenPort(nullptr);
    game->Init();
    SetGameData(game.get());
    // No opening tune: a test has nothing to listen to.
    game->options.playBgm = 0;
    game->options.showHistoryNavi = 0;
    platform::CrtSrand(11);
    game->progress->gameKind = kGameKindSingleMap;
    std::string path;
    MakeDataPath(path, "skirmish.map", kDataPathMap);
    EXPECT_TRUE(game->LoadScenario(path.c_str(), 0));
    game->mapHeader.turnCount = static_cast<std::uint16_t>(turns);
    for (KWTCCountry& country : game->countries) {
      if (country.participation != kCountryAbsent) country.participation = participation;
    }
  }
  ~MapGameFixture() {
    game->StopSession();
    SetGameData(nullptr);
  }
};

// A screen port without windows that tells the test when the game-progress side has entered the
// wait of a user phase (the wait posts a refresh of every window as it begins).
class UserPhasePort : public test_support::InstalledScreenPort {
 public:
  UserPhasePort() : entered_(CreateEventA(nullptr, FALSE, FALSE, nullptr)) {}
  ~UserPhasePort() override { CloseHandle(entered_); }

  void NotifyThinkWindow(int) override {
    if (KWTCGameData* game = GetGameData()) game->ReleaseProgressWait();
  }
  void PostRefreshAll() override {
    if (KWTCGameData* game = GetGameData(); game != nullptr && game->waitingForUser != 0) SetEvent(entered_);
  }

  // Blocks until a user phase's wait has begun.
  void WaitForUserPhase() const { EXPECT_EQ(WaitForSingleObject(entered_, INFINITE), WAIT_OBJECT_0); }

 private:
  HANDLE entered_;
};

struct Step {
  int turn, country, phase;
};

TEST(MapGame, TurnLoopRunsEveryPhaseOfEveryCountryAndEndsAtTheTurnLimit) {
  MapGameFixture fixture(3);
  KWTCGameData& game = *fixture.game;
  // Driven a step at a time on this thread: without windows every request is answered at once.
  KWTCGameProgressThread thread(&game);
  std::vector<Step> steps;  // the state each step starts from
  std::vector<KWTCGameDate> turnStarts;
  for (int i = 0; i < 10000 && !thread.IsStopRequested(); ++i) {
    const KWTCGameProgress& progress = *game.progress;
    const bool turnBegins = progress.turn > 0 && progress.phase == 0 && progress.currentCountry >= kCountryCount;
    if (progress.turn > 0) steps.push_back({progress.turn, progress.currentCountry, progress.phase});
    thread.RunStep();
    if (turnBegins) turnStarts.push_back(progress.date);
  }
  ASSERT_TRUE(thread.IsStopRequested());
  EXPECT_EQ(game.progress->turn, 4);

  // Each turn: both camps one after the other, each through phases 0-6; the first phase 0 of a
  // turn starts before its first country is chosen.
  for (int turn = 1; turn <= 3; ++turn) {
    std::vector<int> phases, countries;
    for (const Step& step : steps) {
      if (step.turn != turn) continue;
      phases.push_back(step.phase);
      if (step.country < kCountryCount && (countries.empty() || countries.back() != step.country)) {
        countries.push_back(step.country);
      }
    }
    EXPECT_EQ(phases, (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 0, 1, 2, 3, 4, 5, 6})) << "turn " << turn;
    ASSERT_EQ(countries.size(), 2u) << "turn " << turn;
    EXPECT_NE(countries[0], countries[1]);
  }

  // The clock moves four hours a round.
  ASSERT_EQ(turnStarts.size(), 3u);
  for (std::size_t i = 1; i < turnStarts.size(); ++i) {
    EXPECT_EQ(turnStarts[i - 1].HoursUntil(turnStarts[i]), 4);
  }
}

TEST(MapGame, ThinkProgressOfACountryWithoutTroopsDoesNotDivideByZero) {
  MapGameFixture fixture(3);
  KWTCGameData& game = *fixture.game;
  game.BeginThinkProgress(5);
  EXPECT_EQ(game.thinkTotal, 0);
  game.StepThinkProgress();
  game.StepThinkProgress();
  EXPECT_EQ(game.thinkDone, 2);
  EXPECT_EQ(game.thinkReported, 0);
}

TEST(GameProgressThread, AStraySignalDoesNotEndTheNextWait) {
  KWTCGameData game;
  SetGameData(&game);
  UserPhasePort port;
  // An end-phase click while nothing waits.
  game.SignalHumanTurnEnd(1);
  std::atomic<int> answer{-1};
  std::thread waiter([&] { answer = game.WaitForHumanTurnEnd() ? 1 : 0; });
  port.WaitForUserPhase();
  // The wait takes the answer given while it runs: had the stray click been kept, it would have
  // ended the wait with 1.
  game.SignalHumanTurnEnd(0);
  waiter.join();
  EXPECT_EQ(answer.load(), 0);
  SetGameData(nullptr);
}

TEST(GameProgressThread, AnInterruptAnsweredBeforeTheWaitIsKept) {
  KWTCGameData game;
  game.mapGameRunning = 1;
  game.RequestThinkInterrupt();
  EXPECT_TRUE(game.IsThinkInterruptRequested());
  game.AnswerThinkInterrupt(3);
  EXPECT_FALSE(game.IsThinkInterruptRequested());
  EXPECT_EQ(game.WaitThinkInterruptAnswer(), 3);
}

TEST(GameProgressThread, StoppingDuringTheUserPhaseJoinsWithinASecond) {
  MapGameFixture fixture(50, kCountryUserPlayed);
  KWTCGameData& game = *fixture.game;
  UserPhasePort port;
  game.StartSession();
  port.WaitForUserPhase();
  EXPECT_EQ(game.progress->phase, 4);
  DWORD stop = GetTickCount();
  game.StopSession();
  if (!testing_support::kSanitized) {
    EXPECT_LT(GetTickCount() - stop, 1000u);
  }
  EXPECT_EQ(game.progressThread, nullptr);
}

TEST(GameProgressThread, AStartedGameKeepsNoOrderStateOfTheGameBefore) {
  MapGameFixture fixture(50, kCountryUserPlayed);
  KWTCGameData& game = *fixture.game;
  UserPhasePort port;
  // An order of the previous game left half done.
  game.actingFlag = 1;
  game.orderEntry = 1;
  game.marchSelectionMode = 1;
  game.routeEntryMode = 1;
  game.selectionList = {2, 3};
  game.StartSession();
  port.WaitForUserPhase();
  EXPECT_EQ(game.actingFlag, 0);
  EXPECT_EQ(+game.orderEntry, 0);
  EXPECT_EQ(+game.marchSelectionMode, 0);
  EXPECT_EQ(game.routeEntryMode, 0);
  EXPECT_TRUE(game.selectionList.empty());
  game.StopSession();
}

TEST(GameProgressThread, StoppingARunningGameAtAnyMomentJoinsWithinASecond) {
  for (DWORD delay : {0u, 1u, 2u, 5u, 9u, 17u, 33u}) {
    MapGameFixture fixture(1000);
    KWTCGameData& game = *fixture.game;
    game.StartSession();
    // The delays spread the stop over the thread's first steps, in wall time: a timing test.
    std::this_thread::sleep_for(std::chrono::milliseconds(delay));
    const auto stop = std::chrono::steady_clock::now();
    game.StopSession();
    if (!testing_support::kSanitized) {
      EXPECT_LT(std::chrono::steady_clock::now() - stop, std::chrono::seconds(1)) << "after " << delay << " ms";
    }
    EXPECT_TRUE(game.IsGameThreadEnded());
  }
}

}  // namespace
