// Benchmark of the information panel's minimap: the whole of great_continent.map drawn at minimap size on each
// page, with the view frame composed into the panel, as a panel reset does.
#include <benchmark/benchmark.h>

#include "bench/bundled_map.h"
#include "model/game_state.h"
#include "model/turns/game_progress.h"
#include "platform/message_queue.h"
#include "platform/window_geometry.h"
#include "screen/info_panel.h"
#include "screen/main_window.h"

namespace {

// The panel with a map view a quarter of the map wide, so that the frame is drawn too.
class BenchPanel : public KWTCInfoPanelWindow {
 public:
  using KWTCInfoPanelWindow::KWTCInfoPanelWindow;

 protected:
  bool GetMapView(KWTCMapView& view) override {
    view = KWTCMapView{10, 12, 32, 24};
    return true;
  }
};

void RedrawTheMinimap(benchmark::State& state) {
  KWTCGameData& game = bench_map::BundledMapGame("great_continent.map");
  KWTCGameState& gameState = bench_map::BundledMapState("great_continent.map");
  gameState.SetPlayerCountry(0);
  auto* main = new NRXCMainWindow(&game, "BENCH_MINIMAP_MAINWINDOW_CNAME");
  main->Create();
  MoveWindow(main->window, 0, 0, 800, 700, FALSE);
  auto* panel = new BenchPanel(main, &gameState);
  panel->Create();
  KWTCInfoPanelWindow::State().minimapPage = static_cast<int>(state.range(0));
  panel->LayoutMinimap();
  for (auto _ : state) {
    panel->DrawMinimap();
    panel->Redraw();
    benchmark::ClobberMemory();
  }
  state.counters["hexes"] = gameState.mapHeader.width * gameState.mapHeader.height;
  main->Destroy();
  MSG message{};
  while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
  }
  KWTCInfoPanelWindow::ResetState();
}

}  // namespace

BENCHMARK(RedrawTheMinimap)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMicrosecond);
