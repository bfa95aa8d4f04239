// Benchmark of start-up to the first drawn map: the data set and skirmish.map loaded into a new game object,
// the main window and the map window made on the headless backend and the map drawn once.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <string>

#include "bench/bench_folder.h"
#include "model/data_path.h"
#include "model/game_data.h"
#include "model/map/map_bit_mask.h"
#include "model/turns/game_progress.h"
#include "platform/crt_rand.h"
#include "platform/message_queue.h"
#include "platform/window_geometry.h"
#include "screen/main_window.h"
#include "screen/map_window.h"

namespace {

// The monotonic clock in milliseconds (the standard clock header does not build with the game's character set).
double NowMs() {
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) / 1e6;
}

// Each step as the program takes it, with the wall time of its three stages as counters (milliseconds,
// averaged over the iterations): the data set, the map, the windows with the first drawing.
void StartUpToFirstDrawnMap(benchmark::State& state) {
  bench_folder::BundledProgramFolder();
  double dataSet = 0, map = 0, windows = 0;
  for (auto _ : state) {
    double start = NowMs();
    auto* game = new KWTCGameData();
    SetGameData(game);
    game->Init();
    game->BuildWeaponList(0);
    game->SortWeaponList(0, 0);
    game->realFightUnits.Load(0, game);
    dataSet += NowMs() - start;

    start = NowMs();
    platform::CrtSrand(1);
    game->progress->gameKind = kGameKindSingleMap;
    std::string path;
    MakeDataPath(path, "skirmish.map", kDataPathMap);
    if (!game->LoadScenario(path.c_str(), 0)) {
      std::fprintf(stderr, "skirmish.map could not be loaded\n");
      std::abort();
    }
    map += NowMs() - start;

    start = NowMs();
    auto* main = new NRXCMainWindow(game, "BENCH_STARTUP_MAINWINDOW_CNAME");
    main->Create();
    MoveWindow(main->window, 0, 0, 1024, 768, TRUE);
    main->CreateMapWindow();
    KWTCMapWindow* mapWindow = main->GetMapWindowObject();
    if (mapWindow == nullptr) {
      std::fprintf(stderr, "the map window could not be made\n");
      std::abort();
    }
    // What the session's start gives the drawing: every hex to be drawn.
    game->redrawMask = std::make_unique<KWTCMapBitMask>();
    game->redrawMask->Fill();
    mapWindow->OnGameStart();
    benchmark::ClobberMemory();
    windows += NowMs() - start;

    state.PauseTiming();
    main->Destroy();
    MSG message{};
    while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
    }
    SetGameData(nullptr);
    delete game;
    state.ResumeTiming();
  }
  state.counters["data_set_ms"] = benchmark::Counter(dataSet, benchmark::Counter::kAvgIterations);
  state.counters["map_ms"] = benchmark::Counter(map, benchmark::Counter::kAvgIterations);
  state.counters["windows_and_draw_ms"] = benchmark::Counter(windows, benchmark::Counter::kAvgIterations);
}

}  // namespace

BENCHMARK(StartUpToFirstDrawnMap)->Unit(benchmark::kMillisecond)->UseRealTime();
