// The battle scene's request: the two side descriptors the battle execution fills for one fight or area attack.
#pragma once

#include <cstdint>

struct KWTCRealFightUnit;

// A side's country the viewer may not know.
constexpr int kUnknownSideCountry = 9;
// Strike orders of a battle, the same in both descriptors.
constexpr int kBattleOrderEqual = 0;
constexpr int kBattleOrderAttackerFirst = 1;
constexpr int kBattleOrderDefenderFirst = 2;

struct KWTCRealFightSide {
  std::int32_t country = kUnknownSideCountry;
  std::int32_t icon = 0;
  std::int32_t weapon = 0;
  std::int32_t layer = 0;
  const char* name = nullptr;
  std::int32_t slot = -1;
  std::int32_t terrain = 0;
  std::int32_t unitsBefore = 0;
  std::int32_t unitsAfter = 0;
  std::uint8_t fullDamage = 0;
  std::int32_t shots = 0;
  std::int32_t order = kBattleOrderEqual;
  std::int32_t distance = 0;
  std::int32_t weather = 0;
  std::uint8_t night = 0;
  std::int32_t mounts = 0;
  std::uint8_t noTarget = 0;
  const KWTCRealFightUnit* unit = nullptr;
};

// Attacker, then defender.
struct KWTCBattleRequest {
  KWTCRealFightSide sides[2];
};

// A troop hit by spread fire: its strengths after the hits (ten machines).
struct KWTCSpreadHit {
  std::int32_t country = 0;
  std::int32_t troop = 0;
  std::int16_t strengths[10] = {};
};
