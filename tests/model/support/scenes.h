// Ready-made small games several test files share: the terrains, camps and weapons each one starts from.
#pragma once

#include "model/support/small_game.h"

// A map of plain cells that every troop enters for 1, with bases, ports and bridges, on a summer day.
namespace passage_test {

constexpr int kPlain = 1;
constexpr int kForest = 2;
constexpr int kShoal = 28;
constexpr int kSea = 30;
constexpr int kCapital = 31;
constexpr int kAirfield = 35;
constexpr int kFactory = 36;
constexpr int kPort = 40;
constexpr int kBridge = 43;
constexpr int kIronBridge = 44;

// Every move costs 1; the building kinds have durability 50; the cells are plain; 1 June 1942, noon.
void PlainMap(small_game::SmallGame& map);

}  // namespace passage_test
