// Benchmarks of the map window's drawing on great_continent.map at 48 pixels in a 1024 × 768 view: the full
// redraw of every hex with its labels, the same with the present, and the redraw of one hex.
#include <benchmark/benchmark.h>

#include "bench/bundled_map.h"
#include "lib/window.h"
#include "model/game_state.h"
#include "model/map/map_bit_mask.h"
#include "model/rule_switches.h"
#include "platform/message_queue.h"
#include "platform/window_manager.h"
#include "screen/map_window.h"

namespace {

constexpr int kViewWidth = 1024, kViewHeight = 768;

class BenchParent : public tqCWindow {
 public:
  BenchParent() : tqCWindow("HalvoranMapDrawBench", nullptr, 0) {
    style = WS_POPUP | WS_VISIBLE;
    width = 280 + kViewWidth + 40;
    height = kViewHeight + 40;
  }
};

// The map window on the bundled map, its view exactly 1024 × 768, the game shown with the player's camp 0
// (so that fog falls where camp 0 does not see).
struct MapView {
  BenchParent parent;
  KWTCMapWindow* map = nullptr;
  KWTCGameState& game;

  MapView() : game(bench_map::BundledMapState("great_continent.map")) {
    game.zoom = 2;
    game.SetPlayerCountry(0);
    parent.Create();
    map = new KWTCMapWindow(&parent);
    map->OnGameStart();
    map->drawableRect = RECT{0, 0, kViewWidth, kViewHeight};
    map->surfaces->SetScreenSize(kViewWidth, kViewHeight);
    map->originCol = 20;
    map->originRow = 20;
    map->UpdateScrollBars();
  }
  ~MapView() {
    parent.Destroy();
    MSG message{};
    while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
    }
  }
};

void MapFullRedraw48(benchmark::State& state) {
  MapView view;
  for (auto _ : state) {
    view.game.redrawMask->Fill();
    view.map->RedrawAll(false);
  }
  state.SetItemsProcessed(state.iterations());
}

void MapFullRedrawAndPresent48(benchmark::State& state) {
  MapView view;
  for (auto _ : state) {
    view.game.redrawMask->Fill();
    view.map->RedrawAll(false);
    view.map->Present(false);
  }
  state.SetItemsProcessed(state.iterations());
}

void MapOneHexRedraw48(benchmark::State& state) {
  MapView view;
  view.game.redrawMask->Fill();
  view.map->RedrawAll(false);
  int step = 0;
  for (auto _ : state) {
    const int col = view.map->originCol + 3 + step % 10, row = view.map->originRow + 4 + step % 7;
    ++step;
    view.game.MarkCellForRedraw(col, row);
    view.map->RedrawHex(col, row);
  }
  state.SetItemsProcessed(state.iterations());
}

}  // namespace

BENCHMARK(MapFullRedraw48)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->UseRealTime();
BENCHMARK(MapFullRedrawAndPresent48)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->UseRealTime();
BENCHMARK(MapOneHexRedraw48)->Unit(benchmark::kMicrosecond)->MeasureProcessCPUTime()->UseRealTime();
