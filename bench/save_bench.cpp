// Benchmarks of saving and loading a game of the bundled great_continent.map after 40 steps of the turn loop.
#include <benchmark/benchmark.h>

#include <string>

#include "bench/bench_folder.h"
#include "model/country.h"
#include "model/data_path.h"
#include "model/game_data.h"
#include "model/turns/game_progress.h"
#include "model/turns/game_progress_thread.h"
#include "platform/crt_rand.h"

namespace {

constexpr int kPlayedSteps = 40;

// A game object started on the bundled program folder, quiet (no music, no history pages, no
// automatic saves).
KWTCGameData* MakeQuietGame() {
  auto* game = new KWTCGameData();
  game->Init();
  game->options.playBgm = 0;
  game->options.showHistoryNavi = 0;
  game->options.autoSave = 0;
  return game;
}

// The map as a single-map game between computer players, played for 40 steps (each one phase of
// one country), and its save file. Made on first use and never destroyed; null when the map is not
// built.
struct PlayedContinent {
  KWTCGameData* game = nullptr;
  std::string savePath;
};

// Makes the game the program's game while it lives, and puts the previous one back.
class CurrentGame {
 public:
  explicit CurrentGame(KWTCGameData* game) : previous_(GetGameData()) { SetGameData(game); }
  ~CurrentGame() { SetGameData(previous_); }
  CurrentGame(const CurrentGame&) = delete;
  CurrentGame& operator=(const CurrentGame&) = delete;

 private:
  KWTCGameData* previous_;
};

const PlayedContinent* Continent() {
  static const PlayedContinent* played = []() -> const PlayedContinent* {
    const std::string& folder = bench_folder::BundledProgramFolder();
    if (folder.empty()) return nullptr;
    auto* made = new PlayedContinent();
    made->game = MakeQuietGame();
    CurrentGame current(made->game);
    platform::CrtSrand(23);
    made->game->progress->gameKind = kGameKindSingleMap;
    std::string path;
    MakeDataPath(path, "great_continent.map", kDataPathMap);
    if (!made->game->LoadScenario(path.c_str(), 0)) return nullptr;
    made->game->progress->SetStartDate(made->game);
    for (KWTCCountry& country : made->game->countries) {
      if (country.participation != kCountryAbsent) country.participation = kCountryComputerPlayed;
    }
    KWTCGameProgressThread thread(made->game);
    for (int step = 0; step < kPlayedSteps && !thread.IsStopRequested(); ++step) thread.RunStep();
    made->savePath = folder + "continent.ggs";
    if (!made->game->SaveGameToFile(made->savePath.c_str(), false)) return nullptr;
    return made;
  }();
  return played;
}

// The whole save: every block through the temporary file, made durable and renamed over the save.
void BM_SaveGameContinent(benchmark::State& state) {
  const PlayedContinent* played = Continent();
  if (played == nullptr) {
    state.SkipWithError("great_continent.map is not built");
    return;
  }
  CurrentGame current(played->game);
  const std::string path = bench_folder::BundledProgramFolder() + "continent-again.ggs";
  for (auto _ : state) {
    if (!played->game->SaveGameToFile(path.c_str(), false)) state.SkipWithError("the save failed");
  }
}
BENCHMARK(BM_SaveGameContinent)->Unit(benchmark::kMillisecond);

// The whole load: every block read and checked, then taken over and the game rebuilt from it.
void BM_LoadGameContinent(benchmark::State& state) {
  const PlayedContinent* played = Continent();
  if (played == nullptr) {
    state.SkipWithError("great_continent.map is not built");
    return;
  }
  static KWTCGameData* target = MakeQuietGame();
  CurrentGame current(target);
  for (auto _ : state) {
    if (!target->LoadGameFromFile(played->savePath.c_str())) state.SkipWithError("the load failed");
  }
}
BENCHMARK(BM_LoadGameContinent)->Unit(benchmark::kMillisecond);

}  // namespace
