// The think table: for each kind of troop, the action codes the computer player tries in order.
#pragma once

#include <cstdint>

// A row applies to the troops its key selects: weapon type 0-51, every troop (52), or a weapon flag
// (53 may occupy, 54 flag 0x0100, 55 engineering); its twelve code slots hold the used codes first.
struct KWTCThinkRow {
  std::int16_t key;
  std::int16_t codes[12];
};

constexpr int kThinkRowCount = 117;
constexpr int kThinkSlotCount = 12;
constexpr int kThinkKeyEveryTroop = 52;
constexpr int kThinkKeyMayOccupy = 53;
constexpr int kThinkKeyFlag100 = 54;
constexpr int kThinkKeyEngineer = 55;

extern const KWTCThinkRow ThinkProcTable[kThinkRowCount];
