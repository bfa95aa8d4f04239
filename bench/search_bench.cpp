// Benchmarks of the hex searches on the bundled 128 × 128 map: the troop scanner, attack targets, the threat map and
// the finishing sorts.
#include <benchmark/benchmark.h>

#include <random>
#include <string>
#include <vector>

#include "bench/bench_folder.h"
#include "model/data_path.h"
#include "model/game_data.h"
#include "model/movement/move_range.h"
#include "model/search/hex_scanner.h"
#include "model/search/search_buildings.h"
#include "model/search/search_rule_tests.h"
#include "model/search/search_troops.h"
#include "model/troops/troop.h"
#include "model/weapons/weapon.h"

namespace {

// The bundled data set copied into a temporary program folder, started, with great_continent.map
// loaded. Made on first use and never destroyed (so the benchmarks write no settings file); null
// when the map is not built.
KWTCGameData* ContinentGame() {
  static KWTCGameData* game = []() -> KWTCGameData* {
    if (bench_folder::BundledProgramFolder().empty()) return nullptr;
    auto* loaded = new KWTCGameData();
    loaded->Init();
    SetGameData(loaded);
    std::string path;
    MakeDataPath(path, "great_continent.map", kDataPathMap);
    if (!loaded->LoadScenario(path.c_str(), 0)) return nullptr;
    return loaded;
  }();
  return game;
}

// Troops standing on the map, as (country, index).
std::vector<std::pair<int, int>> StandingTroops(const KWTCGameData& game) {
  std::vector<std::pair<int, int>> troops;
  for (int country = 0; country < kCountryCount; ++country) {
    for (int index = 0; index < game.GetTroopCount(country); ++index) {
      const KWTCTroop& troop = game.GetTroop(country, index);
      if (troop.IsOnMap() && !troop.HasFlag(kTroopNotStanding) && !troop.IsInProduction()) {
        troops.emplace_back(country, index);
      }
    }
  }
  return troops;
}

bool Ready(benchmark::State& state, KWTCGameData*& game, std::vector<std::pair<int, int>>& troops) {
  game = ContinentGame();
  if (game == nullptr) {
    state.SkipWithError("great_continent.map is not built");
    return false;
  }
  troops = StandingTroops(*game);
  if (troops.empty()) {
    state.SkipWithError("the map has no troops");
    return false;
  }
  return true;
}

// One troop search of the computer player: the troop's own movement range (marked troops and stop
// marks), the walk over its reach and the jittered sort of the buildings found.
void BM_SearchTroopScanner(benchmark::State& state) {
  KWTCGameData* game = nullptr;
  std::vector<std::pair<int, int>> troops;
  if (!Ready(state, game, troops)) return;
  std::size_t next = 0;
  std::int64_t found = 0;
  for (auto _ : state) {
    const auto [country, index] = troops[next++ % troops.size()];
    KWTCHostileBuildingSearch search(country, index, 0, nullptr, game);
    found += search.ScanFromTroop();
    benchmark::DoNotOptimize(search.Results().data());
  }
  state.counters["troops"] = static_cast<double>(troops.size());
  state.counters["found"] = benchmark::Counter(static_cast<double>(found), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_SearchTroopScanner)->Unit(benchmark::kMicrosecond);

// The troops that can fire at a troop on its cell, within radius 6. The fire test stands in for
// the combat values' one: reaction value and range against the kind reach the distance.
void BM_SearchAttackTargets(benchmark::State& state) {
  KWTCGameData* game = nullptr;
  std::vector<std::pair<int, int>> troops;
  if (!Ready(state, game, troops)) return;
  KWTCSearchRuleTests tests;
  tests.canFireAt = [](KWTCGameData& g, int country, int troop, int distance, int layer, int kind) {
    const KWTCTroop& record = g.GetTroop(country, troop);
    const KWTCWeapon& weapon = g.GetWeapon(record.weapon);
    if (layer < 0 || layer >= kLayerCount || weapon.reactionValues[layer] < distance) return false;
    return record.GetMaxRange(kind, false, &g) >= distance;
  };
  SetSearchRuleTests(tests);
  std::size_t next = 0;
  std::int64_t found = 0;
  for (auto _ : state) {
    const auto [country, index] = troops[next++ % troops.size()];
    const KWTCTroop& troop = game->GetTroop(country, index);
    const KWTCWeapon& weapon = game->GetWeapon(troop.weapon);
    KWTCAttackTargetCollector search(country, weapon.GetLayer(), weapon.GetTargetKind(), game);
    found += search.Scan(troop.column, troop.row, 6);
    benchmark::DoNotOptimize(search.Results().data());
  }
  SetSearchRuleTests(KWTCSearchRuleTests{});
  state.counters["found"] = benchmark::Counter(static_cast<double>(found), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_SearchAttackTargets)->Unit(benchmark::kMicrosecond);

// The anti-air threat map of one camp against all the others, camp after camp.
void BM_SearchThreatMap(benchmark::State& state) {
  KWTCGameData* game = nullptr;
  std::vector<std::pair<int, int>> troops;
  if (!Ready(state, game, troops)) return;
  std::vector<std::uint8_t> map;
  int country = 0;
  for (auto _ : state) {
    BuildThreatMap(*game, country, map);
    benchmark::DoNotOptimize(map.data());
    country = (country + 1) % kCountryCount;
  }
}
BENCHMARK(BM_SearchThreatMap)->Unit(benchmark::kMicrosecond);

// The finishing sort on lists the size of the areas of radius 10, 30 and 60, values with many
// ties: the tree sort, and the literal selection sort it replaces.
std::vector<KWTCHexResult> SortInput(int count) {
  std::mt19937 random(5);
  std::vector<KWTCHexResult> list;
  for (int i = 0; i < count; ++i) {
    list.push_back({static_cast<std::int16_t>(i % 128), static_cast<std::int16_t>(i / 128),
                    static_cast<std::int32_t>(random() % 60), 0});
  }
  return list;
}
void BM_SearchSortByValueAsc(benchmark::State& state) {
  const std::vector<KWTCHexResult> input = SortInput(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    std::vector<KWTCHexResult> list = input;
    SortHexResults(list, KWTCHexSortKey::kValueAsc);
    benchmark::DoNotOptimize(list.data());
  }
}
BENCHMARK(BM_SearchSortByValueAsc)->Arg(331)->Arg(2791)->Arg(10981)->Unit(benchmark::kMicrosecond);
void BM_SearchSortByValueAscLiteral(benchmark::State& state) {
  const std::vector<KWTCHexResult> input = SortInput(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    std::vector<KWTCHexResult> list = input;
    SelectionSortHexResults(list, KWTCHexSortKey::kValueAsc);
    benchmark::DoNotOptimize(list.data());
  }
}
BENCHMARK(BM_SearchSortByValueAscLiteral)->Arg(331)->Arg(2791)->Unit(benchmark::kMicrosecond);

}  // namespace
