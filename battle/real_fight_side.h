// The battle scene's working state of one side: what the set-up made of the side's hand-over record, the script
// and state of its ten figures, its pictures and sounds, and the predicates every part of the film asks.
#pragma once

#include <algorithm>
#include <cstdint>
#include <initializer_list>

#include "model/combat/battle_request.h"

struct KWTCRealFightUnit;

constexpr int kRealFightFigures = 10;
constexpr int kRealFightSoundSlots = 5;
constexpr int kRealFightEffectExtras = 4;
// A position or fire frame not yet set.
constexpr int kRealFightUnset = 0xffff;
// The building a building target shows.
constexpr int kRealFightBuildingWeapon = 2001;
// Background numbers of the views that are not a terrain.
constexpr int kBackgroundUnderWater = 57;
constexpr int kBackgroundSky = 58;

// The scene's tables pick by sets of effect kinds, motion types and weapon ids.
inline bool IsOneOf(int value, std::initializer_list<int> set) {
  return std::find(set.begin(), set.end(), value) != set.end();
}

// The script and state of one figure.
struct KWTCRealFightFigure {
  std::int32_t fireFrame = kRealFightUnset;
  std::int16_t shotStart = -1;
  std::int16_t ownIndex = -1;  // -1: the figure takes no part (it counts as done)
  std::int16_t target = -1;    // figure of the other side the shot flies to
  std::int16_t hitsScored = 0;
  std::int16_t effectWord = 0;
  std::uint8_t impactDone = 0;
  std::uint8_t shotEnded = 0;
  std::int32_t shotX = 0, shotY = 0;
  std::int32_t shotCounters[5] = {};
};

struct KWTCRealFightSideState {
  std::int32_t country = 0;
  std::int32_t background = 0;
  std::int32_t weaponId = 0;
  std::int32_t iconCell = 0;
  std::int32_t motionType = 0;
  std::int32_t layer = 0;
  std::int32_t effectKind = 0;
  std::int32_t armSlot = 0;
  std::uint8_t pictureSet = 0;
  std::int16_t muzzleX = 0, secondX = 0, muzzleY = 0, secondY = 0;
  const char* name = nullptr;
  std::int32_t destroyedAt[kRealFightFigures] = {};
  // Per figure: the other side's figure whose shot destroys it as well as its own target, -1 none. The exchange
  // may destroy more figures than the other side has shots aimed at them; these fall with one of its shots.
  std::int8_t fallsWith[kRealFightFigures] = {-1, -1, -1, -1, -1, -1, -1, -1, -1, -1};
  std::int32_t struckAt[kRealFightFigures] = {};
  std::int32_t jitter1[kRealFightFigures] = {};
  std::int32_t jitter2[kRealFightFigures] = {};
  std::int32_t jitter3[kRealFightFigures] = {};
  std::uint8_t present[kRealFightFigures] = {};
  std::int32_t positionX[kRealFightFigures] = {};
  std::int32_t positionY[kRealFightFigures] = {};
  std::int16_t moveMarks[kRealFightFigures] = {};
  std::int16_t shotMarks[kRealFightFigures] = {};
  KWTCRealFightFigure figures[kRealFightFigures];
  std::uint8_t finished = 0;
  std::int32_t life[kRealFightFigures] = {};
  std::int32_t depth[kRealFightFigures] = {};
  std::int32_t blinkStart = 0;
  std::int32_t figurePicture = 0;
  std::int32_t effectPicture = 0;
  std::int32_t extraPictures[2] = {};
  std::int32_t effectExtras[kRealFightEffectExtras] = {};
  std::int16_t infantryFrames = 0;
  std::int32_t sounds[kRealFightSoundSlots] = {};
  std::int32_t figureFlags[kRealFightFigures] = {};
  std::int32_t sceneKind = 0;
  std::int32_t distance = 0;
  std::int32_t weather = 0;
  std::int32_t mounts = 0;
  std::uint8_t buildingTarget = 0;
  std::uint8_t unitsBefore = 0;
  std::uint8_t unitsAfter = 0;
  const KWTCRealFightUnit* unit = nullptr;

  bool IsAirSide() const { return layer >= 0 && layer <= 2; }
  bool IsGroundSide() const { return layer == 3; }
  bool IsSubmergedSide() const { return layer == 5; }
  bool IsSeaSide() const { return layer == 4 || IsSubmergedSide(); }
  bool IsUnderwaterView() const { return background == kBackgroundUnderWater; }
  bool IsStrikeEffect() const { return effectKind >= 45 && effectKind <= 53; }
  // Every picture and sound slot none.
  void ClearSlots();
};
