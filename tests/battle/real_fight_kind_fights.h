// The fights of the battle film's scene kinds: weapons and battle units of every motion family (by the pictures of
// the rf folder they show) and two side records for each scene kind the set-up chooses.
#pragma once

#include "battle/real_fight_scene.h"
#include "model/game_state.h"
#include "model/game_types.h"
#include "model/lists/real_fight_unit_table.h"
#include "model/weapons/weapon.h"
#include "tests/battle/real_fight_fixture.h"

namespace real_fight_test {

// Weapons of the fights, by the probe picture their battle unit shows.
enum MotionWeapon {
  kFighter = 1001,
  kDiveBomber = 1002,
  kBomber = 1008,
  kLoneAircraft = 1024,
  kTank = 1111,
  kInfantry = 1101,
  kFieldGun = 1112,
  kArmouredCar = 2110,
  kSmallShip = 1201,
  kCruiser = 1203,
  kSubmarine = 1231,
  kOddLayer = 1999,  // a weapon of a layer no view shows
};

// A weapon of the fights: its layer, weapon type and machines, its battle unit's motion type and picture, and the
// look of the picture's first arm as the game's battle data gives it (infantry picture set, muzzle and second
// point in picture pixels).
struct MotionWeaponSpec {
  int id, layer, type, machines, motion, picture;
  int pictureSet, muzzleX, muzzleY, secondX, secondY;
};
inline constexpr MotionWeaponSpec kMotionWeapons[] = {
    {kFighter, 1, 1, 10, 4, 1001, 0, 70, 30, 52, 34},     {kDiveBomber, 2, 6, 10, 4, 1001, 0, 70, 30, 52, 34},
    {kBomber, 1, 8, 10, 36, 1008, 0, 78, 40, 50, 52},     {kLoneAircraft, 1, 1, 1, 45, 1024, 0, 60, 30, 30, 34},
    {kTank, 3, 17, 10, 17, 1111, 0, 86, 34, 40, 54},      {kInfantry, 3, 10, 10, 18, 1101, 1, 34, 40, 20, 44},
    {kFieldGun, 3, 22, 10, 19, 1112, 0, 96, 36, 44, 64},  {kArmouredCar, 3, 20, 10, 38, 2110, 0, 112, 40, 52, 80},
    {kSmallShip, 4, 40, 1, 24, 1201, 0, 150, 52, 90, 80}, {kCruiser, 4, 41, 1, 25, 1203, 0, 190, 60, 110, 100},
    {kSubmarine, 5, 45, 1, 27, 1231, 0, 150, 60, 80, 90}, {kOddLayer, 6, 0, 10, 24, 1201, 0, 150, 52, 90, 80},
};

// One side of a fight: weapon, effect kind, units before and after.
struct MotionSideSpec {
  int weapon, effect, before, after;
};
struct MotionFightSpec {
  int kind;  // the scene kind side 0 gets
  MotionSideSpec sides[2];
  int distance = 1;
  int order = 0;
};

// A fight for every scene kind in order (1 and 2 with the lone aircraft on either side), then the kinds that
// choose other classes for other weapons.
inline constexpr MotionFightSpec kSceneKindFights[] = {
    {0, {{kSmallShip, 45, 1, 1}, {kOddLayer, 45, 10, 10}}},
    {1, {{kLoneAircraft, 1, 1, 1}, {kFighter, 1, 10, 7}}},
    {2, {{kFighter, 1, 10, 6}, {kLoneAircraft, 1, 1, 0}}},
    {3, {{kFighter, 1, 10, 7}, {kFighter, 1, 10, 5}}},
    {4, {{kFighter, 45, 10, 8}, {kFighter, 45, 10, 6}}},
    {5, {{kFighter, 21, 10, 7}, {kFighter, 1, 10, 9}}, 1, 2},
    {6, {{kBomber, 14, 10, 7}, {kFighter, 1, 10, 8}}},
    {7, {{kDiveBomber, 1, 10, 8}, {kTank, 11, 10, 6}}},
    {8, {{kBomber, 19, 10, 9}, {kTank, 11, 10, 7}}},
    {9, {{kBomber, 1, 10, 9}, {kTank, 11, 10, 6}}, 1, 2},
    {10, {{kBomber, 16, 10, 10}, {kTank, 11, 10, 4}}},
    {11, {{kBomber, 17, 10, 8}, {kSmallShip, 45, 1, 0}}},
    {12, {{kLoneAircraft, 44, 1, 0}, {kTank, 11, 10, 9}}},
    {13, {{kBomber, 24, 10, 9}, {kCruiser, 28, 1, 0}}},
    {14, {{kFighter, 45, 10, 8}, {kFighter, 1, 10, 7}}, 1, 1},
    {15, {{kArmouredCar, 13, 10, 7}, {kInfantry, 59, 10, 6}}},
    {16, {{kTank, 11, 10, 8}, {kTank, 11, 10, 7}}, 2},
    {17, {{kTank, 11, 10, 9}, {kFieldGun, 11, 10, 8}}, 4, 2},
    {18, {{kTank, 11, 10, 6}, {kTank, 11, 10, 8}}},
    {19, {{kTank, 11, 10, 9}, {kSmallShip, 45, 1, 0}}},
    {20, {{kSmallShip, 45, 1, 1}, {kCruiser, 28, 1, 0}}},
    {21, {{kCruiser, 28, 1, 0}, {kSmallShip, 45, 1, 1}}, 2},
    {22, {{kSmallShip, 45, 1, 1}, {kSubmarine, 41, 1, 0}}},
    {23, {{kSmallShip, 38, 1, 1}, {kSubmarine, 41, 1, 0}}, 1, 2},
    {24, {{kSubmarine, 41, 1, 1}, {kSubmarine, 41, 1, 0}}},
    {7, {{kDiveBomber, 1, 10, 9}, {kSmallShip, 45, 1, 0}}},
    {10, {{kBomber, 0, 10, 10}, {kTank, 11, 10, 8}}},
    {10, {{kBomber, 16, 10, 10}, {kSmallShip, 45, 1, 0}}},
    {12, {{kTank, 58, 10, 7}, {kSmallShip, 45, 1, 0}}},
    {12, {{kSmallShip, 45, 1, 1}, {kSubmarine, 57, 1, 0}}, 1, 1},
};

// The number of the first fight of the scene kind (of the fight of kind 0 when there is none).
inline int FightIndexOfKind(int kind) {
  int index = 0;
  for (const MotionFightSpec& fight : kSceneKindFights) {
    if (fight.kind == kind) return index;
    ++index;
  }
  return 0;
}
inline const MotionFightSpec& FightOfKind(int kind) { return kSceneKindFights[FightIndexOfKind(kind)]; }

// The seed of the set-up's jitters in the golden films.
inline constexpr unsigned kFightSeed = 37;

// The weapons of the fights in the game's weapon table.
inline void AddMotionWeapons(KWTCGameState& game) {
  for (const MotionWeaponSpec& spec : kMotionWeapons) {
    if (game.HasWeapon(spec.id)) continue;
    KWTCWeapon weapon{};
    weapon.id = static_cast<std::uint16_t>(spec.id);
    weapon.layer = static_cast<std::uint8_t>(spec.layer);
    weapon.weaponType = static_cast<std::uint8_t>(spec.type);
    weapon.machines = static_cast<std::uint8_t>(spec.machines);
    game.weapons.push_back(weapon);
    game.weaponIdMap[static_cast<std::size_t>(spec.id)] = static_cast<std::uint16_t>(game.weapons.size());
  }
}

// The battle units and side records of a fight; the records point at the units.
inline void MakeFightRecords(const MotionFightSpec& fight, KWTCRealFightUnit* units, KWTCRealFightSide* records) {
  for (int s = 0; s < 2; ++s) {
    const MotionSideSpec& spec = fight.sides[s];
    const MotionWeaponSpec* weapon = &kMotionWeapons[0];
    for (const MotionWeaponSpec& w : kMotionWeapons) {
      if (w.id == spec.weapon) weapon = &w;
    }
    units[s] = MakeUnit(spec.weapon, weapon->motion, spec.effect, weapon->picture);
    KWTCRealFightArmGroup& arm = units[s].armGroups[0];
    arm.pictureSet = static_cast<std::uint8_t>(weapon->pictureSet);
    arm.muzzleX = static_cast<std::int16_t>(weapon->muzzleX);
    arm.muzzleY = static_cast<std::int16_t>(weapon->muzzleY);
    arm.secondX = static_cast<std::int16_t>(weapon->secondX);
    arm.secondY = static_cast<std::int16_t>(weapon->secondY);
    // Ships and submarines are at sea, the others on the two sides' own ground.
    const int terrain = weapon->layer == 4 || weapon->layer == 5 ? kTerrainSea : 1 + s;
    records[s] = MakeSide(s, spec.weapon, weapon->layer, terrain, spec.before, spec.after, &units[s]);
    records[s].distance = fight.distance;
    records[s].order = fight.order;
    records[s].mounts = 3;
  }
}

// What the effects do when every shot lands: each figure's hits take the life of its target.
inline void LandEveryShot(KWTCRealFightScene& scene) {
  for (int s = 0; s < 2; ++s) {
    KWTCRealFightSideState& other = scene.sides[1 - s];
    for (const KWTCRealFightFigure& figure : scene.sides[s].figures) {
      if (figure.target < 0 || figure.hitsScored == 0 || other.life[figure.target] <= 0) continue;
      other.life[figure.target] -= figure.hitsScored;
      other.destroyedAt[figure.target] = 0;
    }
  }
}

}  // namespace real_fight_test
