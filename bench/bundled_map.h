// A bundled map of the compiled data set loaded for the benchmarks, with every camp computer-played.
#pragma once

class KWTCGameData;
class KWTCGameState;

namespace bench_map {

// The game object with the data set of the benchmarks' program folder and the map loaded (random
// table drawn from seed 1), made on first use for each map name and never destroyed. Aborts the
// benchmark program when the map cannot load.
KWTCGameData& BundledMapGame(const char* mapFile);
// The same object as its tables and state.
KWTCGameState& BundledMapState(const char* mapFile);

}  // namespace bench_map
