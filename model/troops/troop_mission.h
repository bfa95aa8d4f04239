// The computer player's standing mission of a troop, kept inside the troop record.
#pragma once

#include <cstdint>
#include <type_traits>

#pragma pack(push, 1)
// 12 bytes: the mission kind and five values the computer player gives it; all 0 = none.
struct KWTCTroopMission {
  // Stores the kind and the five values in order; the records are cleared with (0, 0, 0, 0, 0, 0).
  // The default leaves the record trivial, so that troop records stay plain bytes.
  KWTCTroopMission() = default;
  KWTCTroopMission(std::uint8_t kind, std::int16_t value0, std::int16_t value1, std::int16_t value2,
                   std::int16_t value3, std::int16_t value4)
      : kind(kind), unused(0), values{value0, value1, value2, value3, value4} {}

  std::uint8_t kind;
  std::uint8_t unused;
  std::int16_t values[5];
};
#pragma pack(pop)
static_assert(sizeof(KWTCTroopMission) == 12);
static_assert(std::is_trivial_v<KWTCTroopMission>);
