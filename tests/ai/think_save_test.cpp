// A game saved in the middle of a computer camp's command phase: the save reloads to the same bytes and the rest of the
// phase played from the load goes exactly as it goes without the interruption.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <memory>
#include <sstream>
#include <string>
#include <thread>

#include "ai/sector_map.h"
#include "ai/think_catalogue.h"
#include "ai/think_pacing.h"
#include "ai/think_proc.h"
#include "ai/think_runner.h"
#include "model/country.h"
#include "model/data_path.h"
#include "model/game_data.h"
#include "model/troops/troop_record.h"
#include "model/turns/game_progress.h"
#include "platform/crt_rand.h"
#include "platform/threads.h"
#include "platform/time.h"
#include "support/test_support.h"

namespace {

// Sets the stop flag once the think has finished this many troops.
class StopAfterTroops : public KWTCThinkPacing {
 public:
  StopAfterTroops(std::atomic<std::uint8_t>& flag, int troops) : flag_(flag), left_(troops) {}
  void Pause(int milliseconds) override {
    if (milliseconds == KWTCTroopThinkRunner::kTroopDonePauseMs && --left_ == 0) flag_ = 1;
  }
  bool IsButtonHeld() override { return false; }

 private:
  std::atomic<std::uint8_t>& flag_;
  int left_;
};

std::string ReadBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Every troop's place, strength, fuel, flags and mission, and the random table's cursor.
std::string Lines(KWTCGameData& game) {
  std::ostringstream out;
  for (int country = 0; country < kCountryCount; ++country) {
    for (int index = 0; index < game.GetTroopCount(country); ++index) {
      const KWTCTroopRecord& troop = game.GetTroopRecord(country, index);
      if (!troop.IsSlotUsed()) continue;
      out << country << '/' << index << " w" << troop.weapon << " at " << +troop.column << ',' << +troop.row
          << " units " << troop.CountUnits() << " fuel " << troop.fuel << " flags " << troop.flags << " mission "
          << +troop.mission.kind << '\n';
    }
  }
  out << "random " << game.Random(0, 1000000) << '\n';
  return out.str();
}

// The camp's command phase with a fresh sector map; the think's stop code.
int Think(KWTCGameData& game, int country, const std::atomic<std::uint8_t>* stop) {
  SetGameData(&game);
  KWTCAISectorMap sectors(&game);
  sectors.Update(country);
  KWTCThinkProc think(country, stop, sectors, &game);
  return think.Run();
}

// The bundled skirmish map as a map game begins it for the think: computer camps, capitals and sight.
std::unique_ptr<KWTCGameData> LoadSkirmish() {
  auto game = std::make_unique<KWTCGameData>();
  game->Init();
  SetGameData(game.get());
  game->options.playBgm = 0;
  std::string map;
  MakeDataPath(map, "skirmish.map", kDataPathMap);
  platform::CrtSrand(5);
  if (!game->LoadScenario(map.c_str(), 0)) return nullptr;
  for (KWTCCountry& country : game->countries) {
    if (country.participation == kCountryUserPlayed) country.participation = kCountryComputerPlayed;
  }
  for (int country = 0; country < kCountryCount; ++country) game->progress->UpdateCapital(country, game.get());
  game->RecomputeSight();
  return game;
}

TEST(ThinkSave, ASaveInTheMiddleOfACommandPhaseReloadsAndReplaysTheSame) {
  testing_support::BundledProgramFolder folder;
  InstallThinkActions();
  std::unique_ptr<KWTCGameData> game = LoadSkirmish();
  ASSERT_NE(game, nullptr);

  // Camp 0's phase stops after its third troop.
  std::atomic<std::uint8_t> stop{0};
  StopAfterTroops pacing(stop, 3);
  SetThinkPacing(&pacing);
  ASSERT_EQ(Think(*game, 0, &stop), 3) << "the thread's stop ended the think";
  SetThinkPacing(&GetInstantThinkPacing());

  const std::string first = folder.Path() + "/first.sav";
  const std::string second = folder.Path() + "/second.sav";
  ASSERT_TRUE(game->SaveGameToFile(first.c_str(), false));
  auto loaded = std::make_unique<KWTCGameData>();
  loaded->Init();
  SetGameData(loaded.get());
  loaded->options.playBgm = 0;
  ASSERT_TRUE(loaded->LoadGameFromFile(first.c_str()));
  ASSERT_TRUE(loaded->SaveGameToFile(second.c_str(), false));
  const std::string bytes = ReadBytes(first);
  ASSERT_FALSE(bytes.empty());
  EXPECT_TRUE(bytes == ReadBytes(second)) << "the reloaded game saves to the same bytes";

  // The phase is played again from where it stood, then the other camp's.
  for (KWTCGameData* copy : {game.get(), loaded.get()}) {
    EXPECT_EQ(Think(*copy, 0, nullptr), 0);
    EXPECT_EQ(Think(*copy, 1, nullptr), 0);
  }
  int acted = 0;
  for (int index = 0; index < game->GetTroopCount(0); ++index)
    acted += game->GetTroopRecord(0, index).HasFlag(kTroopActed);
  EXPECT_GT(acted, 3) << "the rest of the phase moved troops";
  const std::string uninterrupted = Lines(*game);
  EXPECT_EQ(Lines(*loaded), uninterrupted);

  SetThinkPacing(nullptr);
  SetThinkActions(KWTCThinkActions{});
  loaded->StopSession();
  game->StopSession();
  SetGameData(nullptr);
}

// The benchmarks' save of great_continent after 20 turns (bench/data, written by scripts/bench_save.sh) loads with
// the current reader, every camp still in play.
TEST(ThinkSave, TheBenchmarksSaveOfTurn21Loads) {
  testing_support::BundledProgramFolder folder;
  auto game = std::make_unique<KWTCGameData>();
  game->Init();
  SetGameData(game.get());
  game->options.playBgm = 0;
  const std::string path = std::string(HALVORAN_SOURCE_DIR) + "/bench/data/great_continent_turn21.ggs";
  ASSERT_TRUE(game->LoadGameFromFile(path.c_str())) << "scripts/bench_save.sh writes it again";
  EXPECT_EQ(game->progress->turn, 21);
  EXPECT_EQ(game->mapHeader.width, 128);
  EXPECT_EQ(game->mapHeader.height, 128);
  int inPlay = 0;
  for (int country = 0; country < kCountryCount; ++country) {
    const KWTCCountry& record = game->GetCountry(country);
    if (record.participation == kCountryComputerPlayed && record.inPlayState == 1) ++inPlay;
  }
  EXPECT_EQ(inPlay, kCountryCount);
  game->StopSession();
  SetGameData(nullptr);
}

// Sleeps every pause as a main window's think does.
class SleepingPacing : public KWTCThinkPacing {
 public:
  void Pause(int milliseconds) override { Sleep(static_cast<DWORD>(milliseconds)); }
  bool IsButtonHeld() override { return false; }
};

TEST(ThinkStop, AStoppedThinkEndsWithinASecond) {
  testing_support::BundledProgramFolder folder;
  InstallThinkActions();
  std::unique_ptr<KWTCGameData> game = LoadSkirmish();
  ASSERT_NE(game, nullptr);
  SleepingPacing pacing;
  SetThinkPacing(&pacing);
  // Paced, the phase takes longer than its opening and closing pauses alone (1.5 s).
  std::atomic<std::uint8_t> stop{0};
  std::atomic<int> code{-1};
  const DWORD started = GetTickCount();
  std::thread thread([&] { code = Think(*game, 0, &stop); });
  // Stopped once the pauses have moved the test clock 700 ms on, well inside the phase.
  while (GetTickCount() - started < 700) std::this_thread::yield();
  const DWORD stopped = GetTickCount();
  stop = 1;
  thread.join();
  // On the game's clock: what is left of a pause passes at once, the thinking itself in wall time.
  if (!testing_support::kSanitized) {
    EXPECT_LT(GetTickCount() - stopped, 1000u);
  }
  EXPECT_EQ(code.load(), 3);
  SetThinkPacing(nullptr);
  SetThinkActions(KWTCThinkActions{});
  game->StopSession();
  SetGameData(nullptr);
}

}  // namespace
