// The battle scene's set-up from the two side records: scene kinds by weapon pair, backgrounds, kills, hits and
// targets, the building target, brightness and the length of a film without weapons.
#include <gtest/gtest.h>

#include <memory>

#include "battle/real_fight_scene.h"
#include "model/support/small_game.h"
#include "tests/battle/real_fight_fixture.h"

namespace {

using namespace real_fight_test;
using small_game::SmallGame;

// Weapons of the fights: id, layer, weapon type, machines.
enum Weapon {
  kFighter = 101,
  kHeavyBomber = 102,
  kDiveBomber = 103,
  // Same layer and type as kFighter; its single machine sets it apart and turns an air fight of
  // kind 3 into the chase of kinds 1 and 2.
  kLoneAircraft = 106,
  kListedAttacker = 201,  // shown diving whatever its type
  kListedBomber = 612,    // shown from above whatever its type
  kTank = 301,
  kHeavyTank = 302,
  kInfantry = 303,
  kAntiTankGun = 304,
  kRailwayGun = 305,
  kShip = 401,
  kBattleship = 402,
  kSubmarine = 501,
};

// Holds a small game with the weapons above and the two records a scene is set up from. Run fills
// the records and builds the scene; a test that needs more than Run's arguments changes the
// records afterwards and calls Again.
struct Fight {
  Fight() {
    const struct Spec {
      int id, layer, type, machines;
    } specs[] = {{kFighter, 1, 1, 10},      {kHeavyBomber, 1, 8, 10},    {kDiveBomber, 2, 6, 10},
                 {kLoneAircraft, 1, 1, 1},  {kListedAttacker, 2, 3, 10}, {kListedBomber, 1, 3, 10},
                 {kTank, 3, 17, 10},        {kHeavyTank, 3, 18, 10},     {kInfantry, 3, 10, 10},
                 {kAntiTankGun, 3, 22, 10}, {kRailwayGun, 3, 29, 10},    {kShip, 4, 40, 10},
                 {kBattleship, 4, 41, 1},   {kSubmarine, 5, 45, 10},     {kRealFightBuildingWeapon, 3, 0, 10}};
    for (const Spec& s : specs) {
      small_game::WeaponSpec weapon;
      weapon.id = s.id;
      weapon.layer = s.layer;
      weapon.weaponType = s.type;
      weapon.machines = s.machines;
      // The tank alone has move type 1, whose cost on shoal is set to 0 below, while type 0 pays
      // 2. That difference puts the tank on the bank and lets the infantry stand in the water in
      // the background test.
      weapon.moveType = s.id == kTank ? 1 : 0;
      game.AddWeapon(weapon);
    }
    game.Terrain(kTerrainShoal).moveCosts[1] = 0;
    game.Terrain(kTerrainShoal).moveCosts[0] = 2;
  }
  int LayerOf(int weapon) { return game.Weapon(weapon).layer; }
  // Sets up a fight of side 0 against side 1 with the effect kinds (0: no weapon) and answers the scene.
  KWTCRealFightScene& Run(int weapon0, int effect0, int weapon1, int effect1, int distance = 1, int order = 0,
                          int before0 = 10, int after0 = 10, int before1 = 10, int after1 = 10) {
    // The 4 is given to side 0 only; a dive bomber passed as weapon1 would get 17 like the others.
    // Cases that need it diving therefore put it first.
    units[0] = MakeUnit(weapon0, weapon0 == kDiveBomber ? 4 : 17, effect0);
    units[1] = MakeUnit(weapon1, 17, effect1);
    // The record keeps the id as passed, but the layer is looked up under the reduced one: 10302 %
    // 10001 = 301, the tank. Ids below 10001 are unchanged by the remainder.
    records[0] = MakeSide(0, weapon0, LayerOf(weapon0 % 10001), 1, before0, after0, &units[0]);
    records[1] = MakeSide(1, weapon1, LayerOf(weapon1 % 10001), 1, before1, after1, &units[1]);
    // Both records describe the same fight, so distance and order go into each of them.
    for (KWTCRealFightSide& record : records) {
      record.distance = distance;
      record.order = order;
    }
    return Again();
  }
  // Builds a new scene from the records as they stand, so nothing is left over from the last
  // set-up. The old scene is destroyed here: a reference answered by an earlier Run or Again must
  // not be used after this call.
  KWTCRealFightScene& Again() {
    scene = std::make_unique<KWTCRealFightScene>();
    real_fight_setup::SetUpSides(*scene, records);
    return *scene;
  }

  SmallGame game;
  // The records point into this array, so it has to live as long as they are used.
  KWTCRealFightUnit units[2] = {};
  KWTCRealFightSide records[2];
  std::unique_ptr<KWTCRealFightScene> scene = std::make_unique<KWTCRealFightScene>();
};

// Rows that share weapons show what decides. Effect 16 gives kind 10 from either side; two strike
// effects give 14 instead of 4 once an order is set; distance moves tanks from 18 or 16 to 17 and
// ships from 20 to 21. The sides differ in kind only in the chase, 1 for the lone aircraft and 2
// for its pursuers.
TEST(RealFightSetUp, SceneKindsByWeaponPair) {
  Fight fight;
  const struct Case {
    int weapon0, effect0, weapon1, effect1, distance, order, kind0, kind1;
    const char* what;
  } cases[] = {
      {kFighter, 16, kTank, 0, 1, 0, 10, 10, "a flash over the ground"},
      {kTank, 0, kFighter, 16, 1, 0, 10, 10, "the flash of the defender in the air"},
      {kFighter, 44, kShip, 1, 1, 0, 12, 12, "a ram"},
      {kFighter, 21, kFighter, 1, 1, 0, 5, 5, "air to air with effect 21"},
      {kFighter, 1, kFighter, 14, 1, 0, 6, 6, "air to air with effect 14"},
      {kFighter, 17, kShip, 0, 1, 0, 11, 11, "a torpedo run"},
      {kFighter, 23, kTank, 0, 1, 0, 11, 11, "effect 23 over land"},
      {kFighter, 24, kShip, 0, 1, 0, 13, 13, "effect 24 on a ship"},
      {kFighter, 19, kTank, 0, 1, 0, 8, 8, "effect 19 on the ground"},
      {kFighter, 19, kShip, 0, 1, 0, 11, 11, "effect 19 at sea"},
      {kDiveBomber, 1, kTank, 0, 1, 0, 7, 7, "a low diving aircraft with guns"},
      {kFighter, 1, kTank, 0, 1, 0, 9, 9, "a high aircraft with guns"},
      {kHeavyBomber, 0, kTank, 1, 1, 0, 10, 10, "an unarmed heavy bomber"},
      {kFighter, 0, kTank, 1, 1, 0, 9, 9, "an unarmed fighter"},
      {kListedAttacker, 25, kTank, 0, 1, 0, 7, 7, "a weapon listed as a diver"},
      {kListedBomber, 25, kTank, 0, 1, 0, 10, 10, "the weapon listed as a bomber"},
      {kDiveBomber, 25, kTank, 0, 1, 0, 7, 7, "a carrier bomber by type"},
      {kHeavyBomber, 25, kTank, 0, 1, 0, 10, 10, "a heavy bomber by type"},
      {kFighter, 25, kTank, 0, 1, 0, 9, 9, "any other aircraft"},
      {kFighter, 45, kFighter, 46, 1, 2, 14, 14, "two strike effects, side 0 first"},
      {kFighter, 45, kFighter, 46, 1, 0, 4, 4, "two strike effects"},
      {kFighter, 45, kFighter, 1, 1, 0, 14, 14, "one strike effect"},
      {kLoneAircraft, 1, kFighter, 1, 1, 0, 1, 2, "a lone aircraft chased"},
      {kFighter, 1, kLoneAircraft, 0, 1, 0, 2, 1, "a formation after a lone aircraft"},
      {kFighter, 1, kFighter, 1, 1, 0, 3, 3, "air to air"},
      {kTank, 1, kShip, 1, 1, 0, 19, 19, "the shore"},
      {kTank, 58, kShip, 1, 1, 0, 12, 12, "a ground ram on a ship"},
      {kShip, 1, kSubmarine, 57, 1, 0, 12, 12, "a submarine's ram"},
      {kSubmarine, 1, kSubmarine, 1, 1, 0, 24, 24, "two submarines"},
      {kShip, 40, kSubmarine, 0, 1, 0, 23, 23, "a submarine shown under water"},
      {kShip, 1, kSubmarine, 1, 1, 0, 22, 22, "a ship against a surfaced submarine"},
      {kShip, 1, kShip, 1, 1, 0, 20, 20, "ships close"},
      {kShip, 1, kShip, 1, 3, 0, 21, 21, "ships far"},
      {kTank, 1, kTank, 1, 4, 0, 17, 17, "tanks far"},
      {kTank, 1, kTank, 1, 2, 0, 16, 16, "tanks at range"},
      {kRailwayGun, 0, kTank, 1, 1, 0, 16, 16, "a railway gun close"},
      {kAntiTankGun, 1, kTank, 1, 1, 0, 16, 16, "a gun that fires close"},
      {kInfantry, 31, kInfantry, 1, 1, 0, 16, 16, "effect 31 close"},
      {kTank, 1, kHeavyTank, 1, 1, 0, 18, 18, "tank against tank"},
      {kTank, 1, kInfantry, 1, 1, 0, 15, 15, "a close ground fight"},
  };
  for (const Case& c : cases) {
    // The unit counts stay at Run's default of ten before and after, so no losses play a part in
    // the kinds.
    const KWTCRealFightScene& scene = fight.Run(c.weapon0, c.effect0, c.weapon1, c.effect1, c.distance, c.order);
    EXPECT_EQ(scene.sides[0].sceneKind, c.kind0) << c.what;
    EXPECT_EQ(scene.sides[1].sceneKind, c.kind1) << c.what;
  }
}

TEST(RealFightSetUp, BackgroundsFollowTheSidesAndTheirTerrain) {
  Fight fight;
  fight.Run(kFighter, 1, kFighter, 1);
  EXPECT_EQ(fight.scene->sides[0].background, kBackgroundSky);
  const struct Case {
    int weapon0, effect0, terrain0, weapon1, effect1, terrain1, background0, background1;
    const char* what;
  } cases[] = {
      {kTank, 1, 28, kInfantry, 1, 28, 6, 27, "a tank that cannot wade stands on the bank"},
      {kShip, 1, 16, kShip, 1, 40, 54, 56, "water views of the ships' terrains"},
      {kRailwayGun, 1, 32, kTank, 1, 44, 63, 43, "a railway gun on its rails"},
      {kFighter, 17, 1, kShip, 0, 15, 52, 50, "a torpedo run over the sea"},
      {kFighter, 24, 1, kShip, 0, 28, 51, 51, "effect 24 takes the ship's water"},
      {kShip, 40, 15, kSubmarine, 0, 15, 50, kBackgroundUnderWater, "a submarine under depth charges"},
      {kShip, 1, 15, kSubmarine, 1, 15, 50, 50, "a submarine at the surface"},
  };
  for (const Case& c : cases) {
    // Run writes both records anew, so the terrains must be set after it and the scene built a
    // second time; set before, they would be lost.
    fight.Run(c.weapon0, c.effect0, c.weapon1, c.effect1);
    fight.records[0].terrain = c.terrain0;
    fight.records[1].terrain = c.terrain1;
    const KWTCRealFightScene& scene = fight.Again();
    // On land the background can be the terrain less one, as 28 gives 27 and 44 gives 43. The
    // other rows depart from that: the bank, the rails and the water views have numbers of their
    // own, and a submarine under depth charges gets the underwater view whatever its terrain.
    EXPECT_EQ(scene.sides[0].background, c.background0) << c.what;
    EXPECT_EQ(scene.sides[1].background, c.background1) << c.what;
  }
}

TEST(RealFightSetUp, ABuildingTargetShowsTenBuildingsAllMarkedByTheKills) {
  Fight fight;
  fight.Run(kTank, 1, kTank, 1, 1, 0, 10, 10, 3, 3);
  // Side 1 was filled as three tanks without losses. With noTarget set, the set-up must replace
  // all of that by ten buildings, all destroyed.
  fight.records[0].noTarget = fight.records[1].noTarget = 1;
  const KWTCRealFightScene& scene = fight.Again();
  const KWTCRealFightSideState& building = scene.sides[1];
  EXPECT_EQ(building.weaponId, kRealFightBuildingWeapon);
  EXPECT_EQ(building.layer, 3);
  // The set-up writes the buildings into the record itself, not just into the scene. A test that
  // calls Again afterwards starts from these changed values.
  EXPECT_EQ(fight.records[1].unitsBefore, 10);
  EXPECT_EQ(fight.records[1].unitsAfter, 0);
  // The record no longer points to the unit this fixture made but to the game's own one for the
  // building weapon.
  EXPECT_EQ(fight.records[1].unit, &fight.game.State().realFightUnits.GetRecord(kRealFightBuildingWeapon));
  // Buildings do not fire, so their side has nothing left to show from the start.
  EXPECT_EQ(building.finished, 1);
  for (int j = 0; j < kRealFightFigures; ++j) {
    EXPECT_EQ(building.present[j], 1) << j;
    // Ten kills by ten figures: each figure destroys the building with its own index.
    EXPECT_EQ(scene.sides[0].figures[j].hitsScored, 1) << j;
    EXPECT_EQ(scene.sides[0].figures[j].target, j) << j;
  }
}

TEST(RealFightSetUp, WeaponIdsFromTenThousandAndOneAreReduced) {
  Fight fight;
  const KWTCRealFightScene& scene = fight.Run(10001 + kTank, 1, kTank, 1);
  EXPECT_EQ(scene.sides[0].weaponId, kTank);
}

TEST(RealFightSetUp, AFirstStrikerOfFourKillingSixFoldsItsMarks) {
  Fight fight;
  const KWTCRealFightScene& scene = fight.Run(kTank, 1, kTank, 1, 1, 2, 4, 4, 8, 2);
  const KWTCRealFightSideState& striker = scene.sides[0];
  // Kills 0-5 land on figures 3, 2, 1, 0, 1, 2: each marked figure scores one hit.
  for (int j = 0; j < 4; ++j) EXPECT_EQ(striker.figures[j].hitsScored, 1) << j;
  // Figures 1 and 2 each take two of the six kills but still score one, so hitsScored here marks a
  // figure and does not count its kills. The fold must stay inside the formation of four: a mark
  // on figures 4-9 would belong to a shot that nobody fires.
  for (int j = 4; j < kRealFightFigures; ++j) EXPECT_EQ(striker.figures[j].hitsScored, 0) << j;
  EXPECT_EQ(striker.figures[3].target, 3);
  EXPECT_EQ(striker.figures[3].ownIndex, 3);
  EXPECT_EQ(scene.sides[1].figures[7].target, 3);  // 7 mod 4
}

TEST(RealFightSetUp, ShotsAtALoneFigureAimAtItAndHitsBeyondTheLossesAddLife) {
  Fight fight;
  fight.Run(kTank, 1, kBattleship, 1, 1, 0, 5, 5, 1, 0);
  // The record's shots are the hits scored, not the shots fired: all five tanks fire, three of
  // them hit, and one of the hits is the loss.
  fight.records[0].shots = 3;
  const KWTCRealFightScene& scene = fight.Again();
  for (int j = 0; j < 5; ++j) {
    // With one figure opposite, every shot has to aim at index 0; a target equal to the shooter's
    // own index would point at figures that are not there.
    EXPECT_EQ(scene.sides[0].figures[j].target, 0) << j;
    EXPECT_EQ(scene.sides[0].figures[j].ownIndex, 0) << j;
  }
  EXPECT_EQ(scene.sides[0].figures[0].hitsScored, 1);
  EXPECT_EQ(scene.sides[0].figures[1].hitsScored, 1);
  EXPECT_EQ(scene.sides[0].figures[2].hitsScored, 1);
  // One unit before, two hits that do not destroy.
  EXPECT_EQ(scene.sides[1].life[0], 3);
  // A formation uses the depths 0-9; a lone figure gets 10, outside that range.
  EXPECT_EQ(scene.sides[1].depth[0], 10);
}

// Side 1 loses all four figures before it can fire, so it has no targets and counts as finished at
// once. Side 0 still has its shots to play, which is why the film's length stays open at 0.
TEST(RealFightSetUp, AFirstStrikerWithoutSurvivorsHasNoShotsAndIsFinished) {
  Fight fight;
  const KWTCRealFightScene& scene = fight.Run(kTank, 1, kTank, 1, 1, 1, 5, 5, 4, 0);
  for (const KWTCRealFightFigure& figure : scene.sides[1].figures) EXPECT_EQ(figure.target, -1);
  EXPECT_EQ(scene.sides[1].finished, 1);
  EXPECT_EQ(scene.sides[0].finished, 0);
  EXPECT_EQ(scene.lastFrame, 0);
}

// Without an effect on either side no shot will ever end the film, so the set-up has to fix its
// length itself. When just one side is finished, lastFrame stays 0.
TEST(RealFightSetUp, AFightWithoutWeaponsLastsSixtyFrames) {
  Fight fight;
  const KWTCRealFightScene& scene = fight.Run(kTank, 0, kInfantry, 0);
  EXPECT_EQ(scene.sides[0].finished, 1);
  EXPECT_EQ(scene.sides[1].finished, 1);
  EXPECT_EQ(scene.lastFrame, 60);
}

// Three tanks destroy five of ten: their three aimed shots account for figures 0-2, figures 3 and 4 fall with
// the last shots (figures 2 and 1). A side without a weapon fires no shot, so nothing falls with one.
TEST(RealFightSetUp, LossesBeyondTheAimedShotsFallWithTheLastShotsOfASideThatFires) {
  // In fallsWith the index is the figure that falls and the value is the enemy figure whose shot
  // brings it down; -1 means that no extra loss is tied to a shot.
  const struct Case {
    const char* what;
    int effect0;
    int fallsWith[kRealFightFigures];
  } cases[] = {
      {"with a weapon", 1, {-1, -1, -1, 2, 1, -1, -1, -1, -1, -1}},
      {"without a weapon", 0, {-1, -1, -1, -1, -1, -1, -1, -1, -1, -1}},
  };
  for (const Case& c : cases) {
    Fight fight;
    // Five losses less three aimed shots leave two. They are dealt out from the last shooter
    // backwards: figure 3 falls with shot 2, figure 4 with shot 1.
    const KWTCRealFightScene& scene = fight.Run(kTank, c.effect0, kTank, 1, 1, 0, 3, 3, 10, 5);
    for (int j = 0; j < kRealFightFigures; ++j) {
      EXPECT_EQ(scene.sides[1].fallsWith[j], c.fallsWith[j]) << c.what << ", figure " << j;
      EXPECT_EQ(scene.sides[0].fallsWith[j], -1) << c.what << ", figure " << j;  // side 0 loses nothing
    }
  }
}

TEST(RealFightSetUp, FormationDepthAndJitterAndBlink) {
  Fight fight;
  fight.Run(kTank, 1, kInfantry, 1, 1, 0, 10, 10, 3, 3);
  fight.records[0].fullDamage = 1;
  const KWTCRealFightScene& scene = fight.Again();
  // Every depth from 0 to 9 occurs once, so no two figures of a side share a layer of the draw
  // list, where they would compete for the same entries.
  const int order[kRealFightFigures] = {0, 3, 7, 1, 4, 8, 2, 5, 9, 6};
  for (int j = 0; j < kRealFightFigures; ++j) {
    EXPECT_EQ(scene.sides[0].depth[j], order[j]) << j;
    // The jitters are random, so only their range can be checked.
    EXPECT_GE(scene.sides[0].jitter1[j], 0);
    EXPECT_LT(scene.sides[0].jitter3[j], 100);
    // Firing frames and positions are still unset here. They are filled in as the film plays, and
    // a shot waits while its target's position is unset.
    EXPECT_EQ(scene.sides[0].figures[j].fireFrame, kRealFightUnset);
    EXPECT_EQ(scene.sides[0].positionX[j], kRealFightUnset);
    EXPECT_EQ(scene.sides[1].present[j], j < 3 ? 1 : 0) << j;
  }
  // The record with fullDamage starts to blink at frame 0; -1 on the other side means no blinking.
  EXPECT_EQ(scene.sides[0].blinkStart, 0);
  EXPECT_EQ(scene.sides[1].blinkStart, -1);
  EXPECT_EQ(scene.shots[0], 10);
}

// Night overrides the weather: weather 3 gives 90 and 70 by day but 60 and 60 by night. By day the
// figures are never darker than the background, and weathers 1 and 6 dim the background alone.
TEST(RealFightSetUp, BrightnessByNightAndWeather) {
  Fight fight;
  const struct Case {
    int weather;
    bool night;
    int figures, backgrounds;
  } cases[] = {{0, false, 100, 100}, {1, false, 100, 80}, {6, false, 100, 80}, {2, false, 95, 80},
               {4, false, 95, 80},   {3, false, 90, 70},  {5, false, 90, 70},  {3, true, 60, 60}};
  for (const Case& c : cases) {
    fight.Run(kTank, 1, kTank, 1);
    fight.records[0].weather = c.weather;
    fight.records[0].night = c.night ? 1 : 0;
    const KWTCRealFightScene& scene = fight.Again();
    EXPECT_EQ(scene.figureBrightness, c.figures) << c.weather << c.night;
    EXPECT_EQ(scene.backgroundBrightness, c.backgrounds) << c.weather << c.night;
  }
}

}  // namespace
