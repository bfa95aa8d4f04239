// Benchmarks of a computer camp's whole command phase, and of a round of all eight camps, on the largest bundled map
// as it begins and from a save after 20 turns, with the think's pauses left out.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "ai/sector_map.h"
#include "ai/think_action.h"
#include "ai/think_catalogue.h"
#include "ai/think_pacing.h"
#include "ai/think_proc.h"
#include "ai/think_runner.h"
#include "bench/bench_folder.h"
#include "bench/bundled_map.h"
#include "model/country.h"
#include "model/data_path.h"
#include "model/game_data.h"
#include "model/troops/troop_record.h"
#include "model/turns/game_progress.h"
#include "platform/crt_rand.h"

namespace {

class NoPauses : public KWTCThinkPacing {
 public:
  void Pause(int /*milliseconds*/) override {}
  bool IsButtonHeld() override { return false; }
};

// An action that looks and does nothing: the engine's own cost with every code given an action.
class IdleAction : public KWTCThinkProcAction {
 public:
  using KWTCThinkProcAction::KWTCThinkProcAction;
};

void RunCommandPhase(benchmark::State& state, bool idleActions) {
  KWTCGameData& game = bench_map::BundledMapGame("great_continent.map");
  SetGameData(&game);
  NoPauses pacing;
  SetThinkPacing(&pacing);
  KWTCThinkActions actions;
  if (idleActions) {
    actions.make = [](int /*code*/, int country, int troop, int level, KWTCAISectorMap& sectors,
                      KWTCGameData& owner) -> std::unique_ptr<KWTCThinkProcAction> {
      return std::make_unique<IdleAction>(country, troop, level, sectors, &owner);
    };
  }
  SetThinkActions(actions);
  KWTCAISectorMap sectors(&game);
  int troops = 0;
  for (int index = 0; index < game.GetTroopCount(0); ++index) troops += game.GetTroopRecord(0, index).IsOnMap() ? 1 : 0;
  int ranges = 0;
  int actionsRun = 0;
  for (auto _ : state) {
    sectors.Update(0);
    KWTCThinkProc think(0, nullptr, sectors, &game);
    benchmark::DoNotOptimize(think.Run());
    ranges = think.rangesBuilt;
    actionsRun = think.actionsRun;
  }
  state.counters["troops"] = troops;
  state.counters["ranges"] = ranges;
  state.counters["actions"] = actionsRun;
  SetThinkActions(KWTCThinkActions{});
  SetThinkPacing(nullptr);
}

void BM_CommandPhaseNoActions(benchmark::State& state) { RunCommandPhase(state, false); }
BENCHMARK(BM_CommandPhaseNoActions)->Unit(benchmark::kMillisecond);

void BM_CommandPhaseIdleActions(benchmark::State& state) { RunCommandPhase(state, true); }
BENCHMARK(BM_CommandPhaseIdleActions)->Unit(benchmark::kMillisecond);

// The map as a new map game begins it: every camp computer-played, capitals and sight set up. The
// real actions change the game, so every run of the phase starts from a game of its own.
std::unique_ptr<KWTCGameData> FreshGame(const char* mapFile) {
  bench_folder::BundledProgramFolder();
  auto game = std::make_unique<KWTCGameData>();
  game->Init();
  SetGameData(game.get());
  platform::CrtSrand(1);
  game->progress->gameKind = kGameKindSingleMap;
  std::string path;
  MakeDataPath(path, mapFile, kDataPathMap);
  if (!game->LoadScenario(path.c_str(), 0)) {
    std::fprintf(stderr, "the map %s could not be loaded\n", mapFile);
    std::abort();
  }
  for (KWTCCountry& country : game->countries) {
    if (country.participation == kCountryUserPlayed) country.participation = kCountryComputerPlayed;
  }
  for (int country = 0; country < kCountryCount; ++country) game->progress->UpdateCapital(country, game.get());
  game->RecomputeSight();
  return game;
}

// Takes the catalogue and the pacing out again.
void EndThinkBench() {
  SetThinkActions(KWTCThinkActions{});
  SetThinkPacing(nullptr);
}

// Ends a game made by FreshGame.
void CloseGame(std::unique_ptr<KWTCGameData>& game) {
  game->StopSession();
  SetGameData(nullptr);
  game.reset();
}

// Camp 0's whole command phase with the action catalogue: the ranges built and the commands
// executed (steps of the think's progress) are counted.
void BM_CommandPhase(benchmark::State& state) {
  NoPauses pacing;
  SetThinkPacing(&pacing);
  InstallThinkActions();
  int troops = 0;
  int ranges = 0;
  int actionsRun = 0;
  int commands = 0;
  for (auto _ : state) {
    state.PauseTiming();
    std::unique_ptr<KWTCGameData> game = FreshGame("great_continent.map");
    troops = game->CountTroops(0);
    KWTCAISectorMap sectors(game.get());
    state.ResumeTiming();
    sectors.Update(0);
    KWTCThinkProc think(0, nullptr, sectors, game.get());
    benchmark::DoNotOptimize(think.Run());
    state.PauseTiming();
    ranges = think.rangesBuilt;
    actionsRun = think.actionsRun;
    commands = game->thinkDone;
    CloseGame(game);
    state.ResumeTiming();
  }
  state.counters["troops"] = troops;
  state.counters["ranges"] = ranges;
  state.counters["actions"] = actionsRun;
  state.counters["commands"] = commands;
  EndThinkBench();
}
BENCHMARK(BM_CommandPhase)->Unit(benchmark::kMillisecond)->Iterations(3);

// One round of the command phases of all eight camps in camp order, each after its sector map is
// brought up to date as the game-progress thread does, from the map as a new game begins it.
void BM_CommandRound(benchmark::State& state) {
  NoPauses pacing;
  SetThinkPacing(&pacing);
  InstallThinkActions();
  int ranges = 0;
  int commands = 0;
  for (auto _ : state) {
    state.PauseTiming();
    std::unique_ptr<KWTCGameData> game = FreshGame("great_continent.map");
    KWTCAISectorMap sectors(game.get());
    ranges = 0;
    commands = 0;
    state.ResumeTiming();
    for (int country = 0; country < kCountryCount; ++country) {
      if (game->GetCountry(country).participation == kCountryAbsent) continue;
      sectors.Update(country);
      KWTCThinkProc think(country, nullptr, sectors, game.get());
      benchmark::DoNotOptimize(think.Run());
      ranges += think.rangesBuilt;
      commands += game->thinkDone;
    }
    state.PauseTiming();
    CloseGame(game);
    state.ResumeTiming();
  }
  state.counters["ranges"] = ranges;
  state.counters["commands"] = commands;
  EndThinkBench();
}
BENCHMARK(BM_CommandRound)->Unit(benchmark::kMillisecond)->Iterations(2);

// The save of great_continent at the start of turn 21 (scripts/bench_save.sh writes it), loaded into a game of its
// own for each run.
std::unique_ptr<KWTCGameData> GameAfterTwentyTurns() {
  bench_folder::BundledProgramFolder();
  auto game = std::make_unique<KWTCGameData>();
  game->Init();
  SetGameData(game.get());
  const std::string path = std::string(HALVORAN_BENCH_DATA) + "/great_continent_turn21.ggs";
  if (!game->LoadGameFromFile(path.c_str())) {
    std::fprintf(stderr, "the save %s could not be loaded\n", path.c_str());
    std::abort();
  }
  return game;
}

// Turn 21's command phases of the eight camps from the save, in the turn's order, each after the sight and the
// detection marks are brought up as the camp's turn begins them (not timed) and its sector map as the
// game-progress thread does.
void BM_CommandRoundFromSave(benchmark::State& state) {
  NoPauses pacing;
  SetThinkPacing(&pacing);
  InstallThinkActions();
  int ranges = 0;
  int commands = 0;
  int camps = 0;
  for (auto _ : state) {
    state.PauseTiming();
    std::unique_ptr<KWTCGameData> game = GameAfterTwentyTurns();
    KWTCAISectorMap sectors(game.get());
    ranges = 0;
    commands = 0;
    camps = 0;
    state.ResumeTiming();
    for (int position = 0; position < kCountryCount; ++position) {
      const int country = game->progress->GetTurnOrder(position);
      if (country < 0 || country >= kCountryCount) continue;
      const KWTCCountry& record = game->GetCountry(country);
      if (record.participation == kCountryAbsent || record.inPlayState != 1) continue;
      state.PauseTiming();
      game->ClearSightLimitBit(country);
      game->RecomputeSight();
      game->UpdateDetectionMarks();
      state.ResumeTiming();
      sectors.Update(country);
      KWTCThinkProc think(country, nullptr, sectors, game.get());
      benchmark::DoNotOptimize(think.Run());
      ranges += think.rangesBuilt;
      commands += game->thinkDone;
      ++camps;
    }
    state.PauseTiming();
    CloseGame(game);
    state.ResumeTiming();
  }
  state.counters["camps"] = camps;
  state.counters["ranges"] = ranges;
  state.counters["commands"] = commands;
  EndThinkBench();
}
BENCHMARK(BM_CommandRoundFromSave)->Unit(benchmark::kMillisecond)->Iterations(2);

}  // namespace
