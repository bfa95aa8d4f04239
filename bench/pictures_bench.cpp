// Benchmark of the prepared pictures at map start: the 16-pixel building sheet and the 32- and 48-pixel unit
// sheets recoloured for all eight camps, from the bundled pictures.
#include <benchmark/benchmark.h>

#include "bench/bench_folder.h"
#include "lib/bitmap.h"
#include "model/game_holder.h"
#include "model/game_state.h"

namespace {

void BM_BuildSheetsOfAllCamps(benchmark::State& state) {
  if (bench_folder::BundledProgramFolder().empty()) {
    state.SkipWithError("no program folder");
    return;
  }
  KWTCGameHolder holder;
  KWTCGameState* game = &holder.State();
  for (int i = 0; i < kCustomColorCount; ++i) game->customColors.SetEntry(i, KWTCCustomColors::GetDefault(i));
  for (auto _ : state) {
    game->BuildBuilding16Sheet();
    // Rebuilt from empty, as at start-up.
    game->bitmaps[kBitmapUnit32Sheet].reset();
    game->bitmaps[kBitmapUnit48Sheet].reset();
    game->BuildUnit32Sheet();
    benchmark::DoNotOptimize(game->bitmaps[kBitmapUnit48Sheet].get());
  }
}
BENCHMARK(BM_BuildSheetsOfAllCamps)->Unit(benchmark::kMillisecond);

}  // namespace
