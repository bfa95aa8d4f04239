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

// A 6 × 6 map in turn 2, phase 2, with cities that pay and serve ground troops.
namespace phase_test {

constexpr int kCity = 33;       // a building kind the tests give incomes and services
constexpr int kCapital = 31;    // 首都
constexpr int kLargeCity = 32;  // 大都市
constexpr int kGroundClassBit = 1u << 3;

// The city pays 300 money and 40 fuel, holds 4 troops and admits, stores and refits ground troops; the capital
// (durability 90, occupation 60) and the large city (70, 40) are cities of their own category.
void CityMap(small_game::SmallGame& map);

}  // namespace phase_test
