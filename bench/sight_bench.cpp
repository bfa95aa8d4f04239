// Benchmarks of sight: both recomputations for all camps and the visibility test with concealment on a full map.
#include <benchmark/benchmark.h>

#include <memory>

#include "bench/bench_map.h"
#include "model/game_state.h"
#include "model/sight/sight_map.h"
#include "model/turns/game_progress.h"

namespace {

KWTCGameState& SightGame() {
  KWTCGameState& game = bench_map::BenchState();
  if (game.sightMap == nullptr) game.sightMap = std::make_unique<KWTCSightMap>(game);
  return game;
}

// All sight from scratch: eight camps' buildings and 2000 troops in six layers.
void BM_SightRecompute(benchmark::State& state) {
  KWTCGameState& game = SightGame();
  for (auto _ : state) {
    game.RecomputeSight();
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_SightRecompute)->Unit(benchmark::kMicrosecond);

// After an order: everyone's sight but the current camp's, the current camp going round the eight.
void BM_SightRecomputeOthers(benchmark::State& state) {
  KWTCGameState& game = SightGame();
  game.RecomputeSight();
  int current = 0;
  for (auto _ : state) {
    game.progress->currentCountry = static_cast<std::uint16_t>(current);
    game.RecomputeOthersSight();
    benchmark::ClobberMemory();
    current = (current + 1) % kCountryCount;
  }
  game.progress->currentCountry = 0;
}
BENCHMARK(BM_SightRecomputeOthers)->Unit(benchmark::kMicrosecond);

// Every camp asks about every troop of the map (16000 questions); a third of the ground troops
// and all submarines are concealed and need a spotter. With argument 1 every cell counts as seen
// by everybody, so every concealed enemy troop runs the spotter search.
void BM_SightTroopVisibility(benchmark::State& state) {
  KWTCGameState& game = SightGame();
  game.RecomputeSight();
  if (state.range(0) == 1) {
    for (int layer = 0; layer < kSightLayerCount; ++layer) game.sightMap->FillLayer(layer);
  }
  for (auto _ : state) {
    int visible = 0;
    for (int viewer = 0; viewer < kCountryCount; ++viewer) {
      for (int country = 0; country < kCountryCount; ++country) {
        const int count = game.GetTroopCount(country);
        for (int troop = 0; troop < count; ++troop) visible += game.IsTroopVisible(viewer, country, troop) ? 1 : 0;
      }
    }
    benchmark::DoNotOptimize(visible);
    state.counters["visible"] = visible;
  }
  state.SetItemsProcessed(state.iterations() * kCountryCount * kCountryCount * bench_map::kTroopsPerCountry);
}
BENCHMARK(BM_SightTroopVisibility)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace
