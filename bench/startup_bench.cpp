// Benchmarks of start-up on the headless backend: to the title screen drawn, and to the first drawn map (the
// data set and skirmish.map loaded into a new game object, the main and map windows made, the map drawn once).
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <string>

#include "bench/bench_folder.h"
#include "flow/title_dialog.h"
#include "model/data_path.h"
#include "model/game_data.h"
#include "model/map/map_bit_mask.h"
#include "model/turns/game_progress.h"
#include "platform/crt_rand.h"
#include "platform/dialog.h"
#include "platform/message_queue.h"
#include "platform/window_geometry.h"
#include "platform/window_manager.h"
#include "platform/window_paint.h"
#include "screen/main_window.h"
#include "screen/map_window.h"

namespace {

// The monotonic clock in milliseconds (the standard clock header does not build with the game's character set).
double NowMs() {
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) / 1e6;
}

// The game object as start-up makes it: the data set read, the weapon list sorted, the battle-scene table read.
KWTCGameData* StartGameObject() {
  auto* game = new KWTCGameData();
  SetGameData(game);
  game->Init();
  game->BuildWeaponList(0);
  game->SortWeaponList(0, 0);
  game->realFightUnits.Load(0, game);
  return game;
}

// Each step as the program takes it, with the wall time of its three stages as counters (milliseconds,
// averaged over the iterations): the data set, the map, the windows with the first drawing.
void StartUpToFirstDrawnMap(benchmark::State& state) {
  bench_folder::BundledProgramFolder();
  double dataSet = 0, map = 0, windows = 0;
  for (auto _ : state) {
    double start = NowMs();
    KWTCGameData* game = StartGameObject();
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

// The time the title screen was first seen drawn, set by the timer that then quits from it.
double titleDrawnAt = 0;

void QuitFromTheDrawnTitle(HWND, UINT, UINT_PTR timer, DWORD) {
  HWND title = FindWindowA(WC_DIALOG, "Halvoran");
  if (title == nullptr || !IsWindowVisible(title)) return;
  UpdateWindow(title);
  titleDrawnAt = NowMs();
  KillTimer(nullptr, timer);
  PostMessageA(title, WM_COMMAND, KWTCTitleDialog::kQuit, 0);
}

// From the program's start to the title screen drawn, the opening without its film: the data set, the main
// window, the opening window with its sound, the game screen and the title screen with its pictures.
void StartUpToTitle(benchmark::State& state) {
  const std::string folder = bench_folder::BundledProgramFolder();
  std::remove((folder + "OPmove.mpg").c_str());
  double total = 0;
  for (auto _ : state) {
    const double start = NowMs();
    KWTCGameData* game = StartGameObject();
    game->options.playBgm = 0;
    auto* main = new NRXCMainWindow(game, "BENCH_TITLE_MAINWINDOW_CNAME");
    main->Create();
    HWND window = main->window;
    titleDrawnAt = 0;
    SetTimer(nullptr, 0, 1, &QuitFromTheDrawnTitle);
    main->ShowOpening();
    // The title loop runs inside the message that starts it and quits the program from the title.
    MSG message{};
    while (IsWindow(window) && GetMessageA(&message, nullptr, 0, 0) > 0) DispatchMessageA(&message);
    if (titleDrawnAt == 0) {
      std::fprintf(stderr, "the title screen was not drawn\n");
      std::abort();
    }
    total += titleDrawnAt - start;
    state.PauseTiming();
    while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
    }
    SetGameData(nullptr);
    delete game;
    state.ResumeTiming();
  }
  state.counters["start_to_title_ms"] = benchmark::Counter(total, benchmark::Counter::kAvgIterations);
}

}  // namespace

BENCHMARK(StartUpToTitle)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(StartUpToFirstDrawnMap)->Unit(benchmark::kMillisecond)->UseRealTime();
