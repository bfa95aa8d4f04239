// The headless host: a map game across the two threads, every request answered, a stop that joins.
#include "screen/headless_host.h"

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "model/campaign/campaign_data.h"
#include "model/data_path.h"
#include "model/game_data.h"
#include "model/turns/game_progress.h"
#include "platform/crt_rand.h"
#include "platform/sync.h"
#include "platform/threads.h"
#include "platform/time.h"
#include "support/test_support.h"
#include "tests/support/screen_kit.h"

namespace {

using testing_support::BundledProgramFolder;

// Loads a bundled map into a fresh game with a host attached, ready for RunGame. The declaration
// order counts: the host keeps a pointer to the game, so it is declared after it and would also be
// destroyed before it.
struct HostFixture {
  BundledProgramFolder folder;
  std::unique_ptr<KWTCGameData> game = std::make_unique<KWTCGameData>();
  std::unique_ptr<KWTCHeadlessHost> host;

  HostFixture(int turns, std::uint8_t participation) {
    game->Init();
    SetGameData(game.get());
    game->options.playBgm = 0;
    host = std::make_unique<KWTCHeadlessHost>(game.get());
    EXPECT_TRUE(host->Create());
    // Seeded before the scenario is loaded, so that random numbers drawn during loading repeat
    // from run to run as well.
    platform::CrtSrand(3);
    game->progress->gameKind = kGameKindSingleMap;
    std::string path;
    MakeDataPath(path, "skirmish.map", kDataPathMap);
    EXPECT_TRUE(game->LoadScenario(path.c_str(), 0));
    // Set after loading so that the test's limit replaces the map's own. Countries absent from the
    // map stay absent below; the others all get the same kind of player.
    game->mapHeader.turnCount = static_cast<std::uint16_t>(turns);
    for (KWTCCountry& country : game->countries) {
      if (country.participation != kCountryAbsent) country.participation = participation;
    }
  }
  ~HostFixture() {
    // The host goes first because it works on the game, then the session is stopped, and the
    // global pointer is cleared before the game it points to is freed.
    host.reset();
    game->StopSession();
    SetGameData(nullptr);
  }
};

// A host that also tells the test when the game-progress thread has entered the wait of a user
// phase (the wait posts a refresh of every window as it begins).
class UserPhaseHost : public KWTCHeadlessHost {
 public:
  // The event resets itself and starts unsignalled. A signal set before anyone waits is kept, so
  // the stopping thread cannot miss the phase by starting late, and each signal releases one wait.
  explicit UserPhaseHost(KWTCGameData* game)
      : KWTCHeadlessHost(game), game_(game), entered_(CreateEventA(nullptr, FALSE, FALSE, nullptr)) {}
  ~UserPhaseHost() override { CloseHandle(entered_); }
  UserPhaseHost(const UserPhaseHost&) = delete;
  UserPhaseHost& operator=(const UserPhaseHost&) = delete;

  void PostRefreshAll() override {
    KWTCHeadlessHost::PostRefreshAll();
    // Refreshes are also posted at other times, so only those made while the game waits for the
    // user count as the start of a user phase.
    if (game_->waitingForUser != 0) SetEvent(entered_);
  }
  void WaitForUserPhase() const { EXPECT_EQ(WaitForSingleObject(entered_, INFINITE), WAIT_OBJECT_0); }

 private:
  KWTCGameData* game_;
  HANDLE entered_;
};

TEST(HeadlessHost, PlaysAComputerGameToItsTurnLimitAcrossTheThreads) {
  HostFixture fixture(3, kCountryComputerPlayed);
  // Atomic because the observer may be called on a different thread from the one that reads the
  // count.
  std::atomic<int> turnsBegun{0};
  fixture.host->SetTurnObserver([&] { ++turnsBegun; });
  fixture.host->RunGame();
  // The turn counter ends one past the limit: with a limit of 3, three turns are begun and the
  // counter stops at 4.
  EXPECT_EQ(fixture.game->progress->turn, 4);
  EXPECT_EQ(turnsBegun.load(), 3);
  EXPECT_EQ(fixture.host->GetGameEndCount(), 1);
  // The map-ready event, the centring on each capital and the redraws were answered.
  EXPECT_GT(fixture.host->GetAnsweredRequests(), 3);
  EXPECT_EQ(fixture.game->progressThread, nullptr);
  EXPECT_EQ(fixture.game->mapGameRunning.load(), 0);
}

TEST(HeadlessHost, HandsTheUserPhasesOverAndBack) {
  HostFixture fixture(2, kCountryUserPlayed);
  fixture.host->SetAutoEndUserPhases(true);
  fixture.host->RunGame();
  EXPECT_EQ(fixture.game->progress->turn, 3);
  EXPECT_EQ(fixture.host->GetGameEndCount(), 1);
}

TEST(HeadlessHost, StoppingWhileTheUserPlaysJoinsTheThreadWithinASecond) {
  HostFixture fixture(20, kCountryUserPlayed);
  KWTCGameData& game = *fixture.game;
  // Removes the fixture's own host before another one is attached to the same game. The
  // replacement is handed to the fixture below, so the usual order of destruction still holds, and
  // the reference stays valid because the move passes on ownership without moving the object.
  fixture.host.reset();
  auto phaseHost = std::make_unique<UserPhaseHost>(&game);
  ASSERT_TRUE(phaseHost->Create());
  UserPhaseHost& host = *phaseHost;
  fixture.host = std::move(phaseHost);
  std::atomic<DWORD> stopAt{0};
  // The stop has to come from a second thread, since RunGame occupies this one. The time is stored
  // before the request, so the measured span covers the whole stop.
  std::thread stopper([&] {
    host.WaitForUserPhase();
    stopAt = GetTickCount();
    host.RequestStop();
  });
  host.RunGame();
  // Read before stopper.join so that the wait for the helper thread is not counted. The limit of
  // one second is left out in sanitized builds.
  DWORD joined = GetTickCount();
  stopper.join();
  if (!testing_support::kSanitized) {
    EXPECT_LT(joined - stopAt.load(), 1000u);
  }
  EXPECT_EQ(game.progressThread, nullptr);
  EXPECT_EQ(game.progress->phase, 4);
}

}  // namespace

namespace {

// The draw branch of the first stage of both bundled campaigns falls back to the defensive stage 3.
TEST(HeadlessHost, ACampaignGoesOnWithTheMapItsResultNames) {
  BundledProgramFolder folder;
  auto game = std::make_unique<KWTCGameData>();
  game->Init();
  SetGameData(game.get());
  game->options.playBgm = 0;
  {
    KWTCHeadlessHost host(game.get());
    ASSERT_TRUE(host.Create());
    host.SetAutoEndUserPhases(true);
    platform::CrtSrand(3);
    game->progress->gameKind = kGameKindCampaign;
    ASSERT_TRUE(game->StartCampaign(1));
    game->mapHeader.turnCount = 2;
    std::vector<int> nextStages;
    int lastTurn = 0;
    int mapsBegun = 1;
    host.SetGameEndObserver([&] { nextStages.push_back(game->nextCampaignMap); });
    host.SetTurnObserver([&] {
      // The turn number only falls when another map begins: with a limit of 2 the observer sees 1,
      // 2 and then 1 again. Stopping there keeps the campaign from playing on.
      if (game->progress->turn < lastTurn) {
        ++mapsBegun;
        host.RequestStop();
      }
      lastTurn = game->progress->turn;
    });
    host.RunGame();
    ASSERT_EQ(nextStages.size(), 1u);
    EXPECT_EQ(nextStages[0], 3);  // a draw: the stalled attack falls back
    EXPECT_EQ(mapsBegun, 2);
    EXPECT_EQ(+game->campaign->stage, 3);
  }
  game->StopSession();
  SetGameData(nullptr);
}

}  // namespace

namespace {

// The random table of the campaign's second map, which the game-progress thread loads.
std::vector<std::uint8_t> SecondMapRandomTable(unsigned seed) {
  BundledProgramFolder folder;
  auto game = std::make_unique<KWTCGameData>();
  game->Init();
  SetGameData(game.get());
  game->options.playBgm = 0;
  std::vector<std::uint8_t> table;
  {
    KWTCHeadlessHost host(game.get());
    EXPECT_TRUE(host.Create());
    host.SetAutoEndUserPhases(true);
    platform::CrtSrand(seed);
    game->progress->gameKind = kGameKindCampaign;
    EXPECT_TRUE(game->StartCampaign(1));
    game->mapHeader.turnCount = 2;
    int lastTurn = 0;
    host.SetTurnObserver([&] {
      // Copies the table on the first turn of the second map, before play on that map goes
      // further. The check for an empty table keeps a later fall of the turn number from replacing
      // it.
      if (game->progress->turn < lastTurn && table.empty()) {
        const std::uint8_t* bytes = game->randomTable.GetBytes();
        table.assign(bytes, bytes + KWTCRandomTable::kTableBytes);
        host.RequestStop();
      }
      lastTurn = game->progress->turn;
    });
    host.RunGame();
  }
  game->StopSession();
  SetGameData(nullptr);
  return table;
}

TEST(HeadlessHost, ACampaignRepeatsItsLaterMapsWithTheSameSeed) {
  const std::vector<std::uint8_t> first = SecondMapRandomTable(3);
  platform::headless::AdvanceClock(20);  // a generator seeded from the clock would now start elsewhere
  // Without this check two runs that never reached the second map would both return an empty table
  // and pass as equal.
  ASSERT_EQ(first.size(), static_cast<std::size_t>(KWTCRandomTable::kTableBytes));
  EXPECT_EQ(SecondMapRandomTable(3), first);
  // Another seed has to give another table; otherwise a table that ignored the seed would also
  // pass the comparison above.
  EXPECT_NE(SecondMapRandomTable(4), first);
}

}  // namespace
