// Benchmarks of the movement range and the supply distances on full-size 128 × 128 maps with 2000 troops of eight
// camps.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>
#include <random>
#include <vector>

#include "bench/bench_map.h"
#include "model/game_data.h"
#include "model/map/building.h"
#include "model/map/map_cell.h"
#include "model/movement/move_range.h"
#include "model/sight/sight_map.h"
#include "model/troops/troop.h"
#include "model/weapons/arms.h"

namespace {

constexpr int kSize = 128;
constexpr int kPlain = 0;
constexpr int kForest = 3;
constexpr int kHills = 5;
constexpr int kMountain = 6;
constexpr int kSea = 30;
constexpr int kCity = 31;

// A deterministic full-size map built in code: varied terrain, a road grid, two railways, winding
// rivers with bridges, towns, and 250 troops of each of eight camps in two alliances.
class BenchMap {
 public:
  BenchMap() : game(std::make_unique<KWTCGameData>()) {
    KWTCGameData& g = *game;
    g.mapHeader.width = kSize;
    g.mapHeader.height = kSize;
    g.terrains.resize(kTerrainCount);
    for (int id = 0; id < kTerrainCount; ++id) {
      KWTCTerrain& t = g.terrains[static_cast<std::size_t>(id)];
      t = KWTCTerrain{};
      t.id = static_cast<std::uint8_t>(id);
      t.tile = static_cast<std::uint16_t>(id);
      int cost = 1;
      int category = 0;
      switch (id) {
        case kForest:
          cost = 2;
          category = 2;
          break;
        case kHills:
          cost = 3;
          category = 3;
          break;
        case kMountain:
          cost = 6;
          category = 4;
          break;
        case kTerrainRiver:
          cost = 0;
          category = 7;
          break;
        case kTerrainDeepRiver:
          cost = 0;
          category = 7;
          break;
        case 29:
        case kSea:
          cost = 0;
          category = 6;
          break;
        case kCity:
          cost = 1;
          category = kCategoryCapital;
          break;
        case kTerrainBridge:
          cost = 1;
          category = kCategoryBridge;
          break;
        default:
          break;
      }
      t.category = static_cast<std::uint8_t>(category);
      for (int type = 0; type < kMoveTypeCount; ++type) {
        int c = cost;
        if (type == 0) c = 1;                                  // aircraft
        if (type >= 18) c = (id == kSea || id == 29) ? 1 : 0;  // ships
        if (type == 10 && id == kTerrainRiver) c = 4;          // infantry wades rivers
        t.moveCosts[type] = static_cast<std::uint8_t>(c);
      }
    }
    std::mt19937 random(7);
    for (int row = 0; row < kSize; ++row) {
      for (int column = 0; column < kSize; ++column) {
        KWTCMapCell& cell = *g.FindCell(column, row);
        const unsigned roll = random() % 100;
        cell.terrain = static_cast<std::uint8_t>(column < 6  ? kSea
                                                 : roll < 55 ? kPlain
                                                 : roll < 75 ? kForest
                                                 : roll < 90 ? kHills
                                                             : kMountain);
        if (row % 12 == 5) cell.roadSides = 0x09;
        if (column % 12 == 7) cell.roadSides = static_cast<std::uint8_t>(cell.roadSides | 0x12);
        if (row == 40 || row == 90) cell.railSides = 0x09;
      }
    }
    // Two rivers winding down the map, with a bridge where a road crosses.
    for (int river = 0; river < 2; ++river) {
      int column = 30 + river * 50;
      for (int row = 0; row < kSize; ++row) {
        column += static_cast<int>(random() % 3) - 1;
        KWTCMapCell& cell = *g.FindCell(column, row);
        if (row % 12 == 5) {
          cell.riverWord = 0;
          KWTCBuilding bridge{};
          bridge.kind = kTerrainBridge;
          bridge.column = column;
          bridge.row = row;
          bridge.bridgeShape = 3;  // west and east
          cell.terrain = kTerrainBridge;
          g.buildings.push_back(bridge);
          g.FindOccupancy(column, row)->building = static_cast<std::uint16_t>(g.buildings.size());
        } else {
          cell.riverWord = 0x12;
        }
      }
    }
    for (int town = 0; town < 120; ++town) {
      const int column = 8 + static_cast<int>(random() % (kSize - 8));
      const int row = static_cast<int>(random() % kSize);
      if (g.FindOccupancy(column, row)->building != 0) continue;
      KWTCBuilding building{};
      building.kind = kCity;
      building.owner = static_cast<std::uint8_t>(1 + random() % 8);
      building.column = column;
      building.row = row;
      g.FindCell(column, row)->terrain = kCity;
      g.buildings.push_back(building);
      g.FindOccupancy(column, row)->building = static_cast<std::uint16_t>(g.buildings.size());
    }
    for (int country = 0; country < kCountryCount; ++country) {
      KWTCCountry& record = g.countries[country];
      record.participation = kCountryComputerPlayed;
      record.inPlayState = 1;
      record.allianceMask = country < 4 ? 0x0f : 0xf0;
    }
    KWTCArms gun{};
    gun.range = 2;
    gun.attack[kTargetGround] = 10;
    gun.attack[kTargetSoftGround] = 10;
    g.arms.push_back(gun);
    g.armsIdMap[1] = 1;
    const int moveTypes[] = {7, 2, 10, 14, 0};
    for (int id = 1; id <= 5; ++id) {
      KWTCWeapon weapon{};
      weapon.id = static_cast<std::uint16_t>(id);
      weapon.layer = id == 5 ? 2 : kLayerGround;
      weapon.moveType = static_cast<std::uint8_t>(moveTypes[id - 1]);
      weapon.weaponType = id == 3 ? 35 : 1;
      weapon.machines = 1;
      if (id != 4) {
        weapon.armsSlots[0].armsId = 1;
        weapon.armsSets[0].ammunition[0] = 10;
      }
      weapon.armsSets[0].fuel = 100;
      std::snprintf(weapon.name, sizeof weapon.name, "W%d", id);
      g.weapons.push_back(weapon);
      g.weaponIdMap[static_cast<std::size_t>(id)] = static_cast<std::uint16_t>(g.weapons.size());
    }
    // Each camp holds a band of the map; its troops stand scattered through it.
    for (int country = 0; country < kCountryCount; ++country) {
      for (int placed = 0; placed < kTroopSlotCount;) {
        const int column = 8 + static_cast<int>(random() % (kSize - 8));
        const int row = (country * 16 + static_cast<int>(random() % 24)) % kSize;
        const int weaponId = 1 + static_cast<int>(random() % 5);
        const int layer = g.GetWeapon(weaponId).layer;
        if (g.IsLayerOccupied(column, row, layer)) continue;
        KWTCTroop troop{};
        troop.state = 1;
        troop.weapon = static_cast<std::uint16_t>(weaponId);
        troop.column = static_cast<std::uint8_t>(column);
        troop.row = static_cast<std::uint8_t>(row);
        troop.strengths[0] = 10;
        troop.SetArmsSet(0, &g);
        const int index = g.AddTroop(country, troop);
        g.SetOccupant(column, row, layer, country + 1, index);
        ++placed;
      }
    }
    g.UpdateAllBorderBits();
  }

  std::unique_ptr<KWTCGameData> game;
};

BenchMap& Map() {
  static BenchMap map;
  return map;
}

// A troop's range with its troops marked, moving troop by troop through camp 0. Budget 0 is the
// cost every range pays whatever its reach.
void BM_MoveRangeCompute(benchmark::State& state) {
  KWTCGameData& game = *Map().game;
  const int budget = static_cast<int>(state.range(0));
  int troop = 0;
  for (auto _ : state) {
    KWTCMoveRange range(0, troop, &game);
    range.budget = budget;
    range.markTroops = true;
    range.Compute();
    benchmark::DoNotOptimize(range.GetCost(64, 64));
    troop = (troop + 1) % game.GetTroopCount(0);
  }
}
BENCHMARK(BM_MoveRangeCompute)->Arg(0)->Arg(10)->Arg(30)->Arg(10000)->ArgName("budget")->Unit(benchmark::kMicrosecond);

// A supply-distance range: from a cell, no troops marked, the whole map.
void BM_MoveRangeSupplyDistance(benchmark::State& state) {
  KWTCGameData& game = *Map().game;
  for (auto _ : state) {
    KWTCMoveRange range(0, 64, 64, 7, 0, &game);
    range.budget = 10000;
    range.Compute();
    benchmark::DoNotOptimize(range.GetCost(120, 120));
  }
}
BENCHMARK(BM_MoveRangeSupplyDistance)->Unit(benchmark::kMicrosecond);

// The shared benchmark map with its sight worked out, so that enemies are marked only where seen
// and the concealed ones ask for a spotter.
KWTCGameData& SeenBenchGame() {
  KWTCGameData& game = bench_map::BenchGame();
  if (game.sightMap == nullptr) {
    game.sightMap = std::make_unique<KWTCSightMap>(game);
    game.RecomputeSight();
  }
  return game;
}

// The same troop ranges on the shared benchmark map: every camp's troops in turn, of every layer.
void BM_MoveRangeBenchMap(benchmark::State& state) {
  KWTCGameData& game = SeenBenchGame();
  const int budget = static_cast<int>(state.range(0));
  int country = 0;
  int troop = 0;
  for (auto _ : state) {
    KWTCMoveRange range(country, troop, &game);
    range.budget = budget;
    range.markTroops = true;
    range.Compute();
    benchmark::DoNotOptimize(range.GetCost(64, 64));
    country = (country + 1) % kCountryCount;
    if (country == 0) troop = (troop + 7) % bench_map::kTroopsPerCountry;
  }
}
BENCHMARK(BM_MoveRangeBenchMap)->Arg(0)->Arg(10)->Arg(30)->Arg(10000)->ArgName("budget")->Unit(benchmark::kMicrosecond);

// A supply distance asked with no route map made yet: the whole-map range from the camp's capital
// and its cost map kept, camp by camp, for the tanks' movement type.
void BM_SupplyDistanceBenchMap(benchmark::State& state) {
  KWTCGameData& game = SeenBenchGame();
  const int moveType = game.GetWeapon(bench_map::kTank).moveType;
  int country = 0;
  for (auto _ : state) {
    game.FreeSupplyDistanceCaches();
    benchmark::DoNotOptimize(game.GetSupplyDistance(country, moveType, 100, 100));
    country = (country + 1) % kCountryCount;
  }
  game.FreeSupplyDistanceCaches();
}
BENCHMARK(BM_SupplyDistanceBenchMap)->Unit(benchmark::kMicrosecond);

// The path back from the far side of the map.
void BM_MoveRangeTracePath(benchmark::State& state) {
  KWTCGameData& game = *Map().game;
  KWTCMoveRange range(0, 10, 10, 10, 0, &game);
  range.budget = 10000;
  range.Compute();
  std::vector<KWTCHexPos> path;
  for (auto _ : state) {
    path.clear();
    benchmark::DoNotOptimize(range.TracePath(120, 120, path));
  }
}
BENCHMARK(BM_MoveRangeTracePath)->Unit(benchmark::kMicrosecond);

}  // namespace
