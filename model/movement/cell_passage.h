// Cell passage, bridge and base rules: the bridge side table and the masks the passage questions answer in.
#pragma once

#include <array>
#include <cstdint>

#include "model/rule_switches.h"

// A bridge connects two hex sides; entry i of the table is the side mask (bit d = side d) of bridge
// shape i. A bridge building names its shape as shape + 1, or takes it from its cell's tile (the
// tile of 橋 plus the shape).
constexpr int kBridgeShapeCount = 9;
constexpr std::array<std::uint8_t, kBridgeShapeCount> kBridgeSideMasks = {
    18,  // sides 1 and 4
    36,  // 2 and 5
    9,   // 0 and 3
    34,  // 1 and 5
    17,  // 0 and 4
    40,  // 3 and 5
    20,  // 2 and 4
    10,  // 1 and 3
    5,   // 0 and 2
};

// Open-side masks: every side (a cell without a bridge), and none (a bridge closed to the asker,
// or a bridge whose shape names no entry of the table).
constexpr int kAllSidesOpen = 0xff;
constexpr int kNoSideOpen = 0;

// A hex side of kind 3 closes a territory border to movement; kind 2 stops a troop entering the
// territory of a country it has a peace pact with.
constexpr int kSideKindPeaceBorder = 2;
constexpr int kSideKindClosedBorder = 3;

// The direction of staying on the cell: no side is crossed.
constexpr int kStayDirection = 6;
