// A full-size map for the benchmarks, built in code: 128 × 128 cells, buildings of eight camps and 2000 troops.
#pragma once

class KWTCGameData;
class KWTCGameState;

namespace bench_map {

constexpr int kMapSize = 128;
constexpr int kTroopsPerCountry = 250;

// Weapon ids of the map, one per stacking layer in use; the ground weapons include a concealed
// infantry kind (second concealment radius 2) and one that hides in cover (third radius 3).
constexpr int kFighter = 1;
constexpr int kBomber = 2;
constexpr int kTank = 3;
constexpr int kHiddenInfantry = 4;
constexpr int kCoverInfantry = 5;
constexpr int kDestroyer = 6;
constexpr int kSubmarine = 7;

// Terrain ids: land (plain, forest with cover, hills), sea, and the building kinds.
constexpr int kPlain = 1;
constexpr int kForest = 2;
constexpr int kHills = 3;
constexpr int kSea = 30;
constexpr int kCapital = 31;
constexpr int kCity = 32;
constexpr int kPort = 40;

// Fills the game object with the map: terrains for every movement type, weapons, the eight camps
// (allied in pairs 0-1, 2-3, 4-5, 6-7), their buildings and 250 troops each standing on free
// layers of cells of their own territory (the western land is split into eight bands of
// columns, the east is sea). The same map every time.
void BuildBenchMap(KWTCGameState& game);

// A game object holding the map, made on first use and never destroyed (so the benchmarks write
// no settings file).
KWTCGameData& BenchGame();
// The same object as its tables and state.
KWTCGameState& BenchState();

}  // namespace bench_map
