// Benchmark of a computer camp's whole command phase on the largest bundled map, with the think's pauses left out.
#include <benchmark/benchmark.h>

#include <memory>

#include "ai/sector_map.h"
#include "ai/think_action.h"
#include "ai/think_pacing.h"
#include "ai/think_proc.h"
#include "ai/think_runner.h"
#include "bench/bundled_map.h"
#include "model/game_data.h"
#include "model/troops/troop.h"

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
  for (int index = 0; index < game.GetTroopCount(0); ++index) troops += game.GetTroop(0, index).IsOnMap() ? 1 : 0;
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

void BM_CommandPhase(benchmark::State& state) { RunCommandPhase(state, false); }
BENCHMARK(BM_CommandPhase)->Unit(benchmark::kMillisecond);

void BM_CommandPhaseIdleActions(benchmark::State& state) { RunCommandPhase(state, true); }
BENCHMARK(BM_CommandPhaseIdleActions)->Unit(benchmark::kMillisecond);

}  // namespace
