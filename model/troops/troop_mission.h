// The computer player's standing mission of a troop, kept inside the troop record.
#pragma once

#include <cstdint>

#pragma pack(push, 1)
// 12 bytes: the mission kind and five values the computer player gives it; all 0 = none.
struct KWTCTroopMission {
  std::uint8_t kind;
  std::uint8_t unused;
  std::int16_t values[5];
};
#pragma pack(pop)
static_assert(sizeof(KWTCTroopMission) == 12);
