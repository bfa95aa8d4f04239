// Benchmark of the computer player's map analysis: a full sector map update on the largest bundled map.
#include <benchmark/benchmark.h>

#include "ai/sector_map.h"
#include "bench/bundled_map.h"
#include "model/game_state.h"

namespace {

void BM_SectorMapUpdate(benchmark::State& state) {
  KWTCGameData& game = bench_map::BundledMapGame("great_continent.map");
  SetGameData(&game);
  KWTCAISectorMap sectors(&game);
  const int country = static_cast<int>(state.range(0));
  for (auto _ : state) {
    sectors.Update(country);
    benchmark::DoNotOptimize(sectors.InZone(0, 0));
  }
}
BENCHMARK(BM_SectorMapUpdate)->Arg(0)->Arg(1);

void BM_RegionRelabel(benchmark::State& state) {
  KWTCGameData& game = bench_map::BundledMapGame("great_continent.map");
  SetGameData(&game);
  KWTCRegionMap regions(&game);
  for (auto _ : state) {
    regions.Relabel(0);
    benchmark::DoNotOptimize(regions.GetRegionCount());
  }
}
BENCHMARK(BM_RegionRelabel);

}  // namespace
