// Tests of the combat values: attack strength, experience, avoidance with terrain and support, expected values, the
// choice of arms and the reach tests.
#include "model/combat/combat_values.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "model/combat/fight_record.h"
#include "model/game_data.h"
#include "model/map/hex_geometry.h"
#include "model/rule_switches.h"
#include "model/search/search_rule_tests.h"
#include "model/troops/troop_record.h"
#include "model/turns/game_progress.h"
#include "tests/model/support/scenes.h"

namespace {

using namespace combat_test;

// The map size comes from the game's own header, so the cells fit the field the test has built.
// Tests place troops through this function instead of writing neighbour coordinates by hand, since
// the offsets between hex cells are not uniform. The result is used unchecked, so call it for a
// cell far enough from the edge.
KWTCHexPos Neighbour(const KWTCGameData& game, int column, int row, int direction) {
  return GetNeighbourHex(KWTCMapSize{game.mapHeader.width, game.mapHeader.height}, column, row, direction);
}

// The building target of cell (column, row) as a fight side names it.
int BuildingTarget(int column, int row) { return column + row * 256; }

// Each case builds a game with one attacker at (2, 2) and its target at (3, 2), then compares the
// strength of one slot with a fixed number. The rows cover the target kind, night, experience,
// fatigue and slot numbers that hold no arms.
TEST(CombatValue, AttackStrengthByArmsTargetNightExperienceAndFatigue) {
  struct Case {
    const char* what;
    int weapon, slot, target;  // target 0: a building
    bool night;
    int levelExperience, fatigue, nightPercent;  // nightPercent -1 keeps the weapon's
    int want;
  };
  // Percentages are cut down to whole numbers: 10 with 25 percent added is 12.5 and gives 12, at
  // night 5 becomes 6.25 and gives 6, and 255 with 25 percent added gives 318. The floor of 1
  // holds where the arms have some power against the target; no power at all stays 0. Fatigue is a
  // threshold here, not a scale: 49 leaves the full 60 and 50 leaves nothing.
  const std::vector<Case> cases = {
      {"rifle against a tank", kInfantry, 0, kTank, false, 0, 0, -1, 10},
      {"level 5 adds 25 percent", kInfantry, 0, kTank, false, 2500, 0, -1, 12},
      {"night halves", kInfantry, 0, kTank, true, 0, 0, -1, 5},
      {"night, then experience", kInfantry, 0, kTank, true, 2500, 0, -1, 6},
      {"an exhausted troop", kInfantry, 1, kTank, false, 0, 50, -1, 0},
      {"fatigue 49 still fights", kInfantry, 1, kTank, false, 0, 49, -1, 60},
      {"rocket against a tank", kInfantry, 1, kTank, false, 0, 0, -1, 60},
      {"any power stays at least 1", kInfantry, 1, kInfantry, true, 0, 0, 10, 1},
      {"fighter against a bomber", kFighter, 0, kBomber, false, 0, 0, -1, 70},
      {"fighter at night", kFighter, 0, kBomber, true, 0, 0, -1, 35},
      {"bomber answers the fighter", kBomber, 0, kFighter, false, 0, 0, -1, 20},
      {"depth charges against a submarine", kDestroyer, 1, kSubmarine, false, 0, 0, -1, 80},
      {"deck gun has no power under water", kDestroyer, 0, kSubmarine, false, 0, 0, -1, 0},
      {"artillery against a building (kind 3)", kArtillery, 0, 0, false, 0, 0, -1, 30},
      {"strongest arms at level 5", kHeavyGun, 0, kTank, false, 2500, 0, -1, 318},
      {"an empty slot", kInfantry, 2, kTank, false, 0, 0, -1, 0},
      {"slot 5 is no slot", kInfantry, 5, kTank, false, 0, 0, -1, 0},
      {"slot -1 is no slot", kInfantry, -1, kTank, false, 0, 0, -1, 0},
  };
  // A fresh game for each case keeps a changed night percentage, experience or fatigue from
  // carrying over into the next row.
  for (const Case& c : cases) {
    small_game::SmallGame g{kBattlefield};
    if (c.nightPercent >= 0) g.Weapon(c.weapon).nightPercent = static_cast<std::uint8_t>(c.nightPercent);
    const int troop = g.AddTroop({.country = 0, .weapon = c.weapon, .column = 2, .row = 2});
    g.TroopRecord(0, troop).levelExperience = static_cast<std::uint16_t>(c.levelExperience);
    g.TroopRecord(0, troop).fatigue = static_cast<std::uint16_t>(c.fatigue);
    // A building has no troop index. The country field then holds the building marker and the
    // target number packs the cell, here 3 + 2 × 256 = 515. A weapon id in the case replaces both
    // with a real enemy troop.
    int targetCountry = kFightBuildingCountry;
    int target = BuildingTarget(3, 2);
    if (c.target != 0) {
      targetCountry = 1;
      target = g.AddTroop({.country = 1, .weapon = c.target, .column = 3, .row = 2});
    }
    g.SetNight(c.night);
    const int strength = AttackStrength(0, troop, targetCountry, target, c.slot, g.game.get());
    EXPECT_EQ(strength, c.want) << c.what;
    // The upper bound is checked on every row as well; the largest value in the table, 318, stays
    // well below it.
    EXPECT_LE(strength, 999) << c.what;
  }
}

// The points are matched against rising thresholds, and the steps between them grow. The pairs 199
// and 200, and 499 and 500, test a threshold from both sides, so a comparison that is off by one
// shows up. At 5 percent a level, 2500 points are level 5, which the other tests use as their top
// value.
TEST(CombatValue, ExperienceBonusIsFivePercentPerLevel) {
  small_game::SmallGame g{kBattlefield};
  const int troop = g.AddTroop({.country = 0, .weapon = kInfantry, .column = 1, .row = 1});
  const std::vector<std::pair<int, int>> cases = {{0, 0},    {199, 0},   {200, 5},   {499, 5},
                                                  {500, 10}, {1000, 15}, {1700, 20}, {2500, 25}};
  for (const auto& [points, bonus] : cases) {
    g.TroopRecord(0, troop).levelExperience = static_cast<std::uint16_t>(points);
    // The level follows the highest experience reached, not the current one.
    g.TroopRecord(0, troop).experience = 0;
    // With the current experience at 0 and the level experience at the tested points, a lookup in
    // the wrong field would answer 0 for every row.
    EXPECT_EQ(ExperienceBonus(0, troop, g.game.get()), bonus) << points;
  }
  // A troop index or country that names nothing gives no bonus, so a caller may pass such a number
  // without testing it first.
  EXPECT_EQ(ExperienceBonus(0, 99, g.game.get()), 0);
  EXPECT_EQ(ExperienceBonus(9, troop, g.game.get()), 0);
}

// The infantry's base value of 20 is raised in two steps, each cut down: 10 percent for level 2
// makes 22, then 30 percent of 22 is 6.6, which makes 28.
TEST(CombatValue, AvoidanceTakesExperienceThenTerrain) {
  small_game::SmallGame g{kBattlefield};
  g.SetTerrain(2, 2, kForest);
  const int troop = g.AddTroop({.country = 0, .weapon = kInfantry, .column = 2, .row = 2});
  // The tank stands well away from the cells asked about, so no support fire enters the numbers
  // and they show experience and terrain alone.
  const int tank = g.AddTroop({.country = 1, .weapon = kTank, .column = 5, .row = 5});
  g.TroopRecord(0, troop).levelExperience = 500;  // level 2: +10 percent
  KWTCGameData* game = g.game.get();
  // a = 20 + 2; in the forest + 30 percent of it.
  EXPECT_EQ(GetAvoidance(0, troop, 2, 2, 1, tank, kTargetGround, game), 28);
  // The terrain is that of the cell passed in, not of the cell the troop stands on. The troop is
  // still at (2, 2), yet asked about the plain at (3, 3) it gets 22. This lets a caller value a
  // cell before moving there.
  EXPECT_EQ(GetAvoidance(0, troop, 3, 3, 1, tank, kTargetGround, game), 22);
  // Cell (-1, -1) means no cell: the terrain step is left out and the experience bonus stays.
  EXPECT_EQ(GetAvoidance(0, troop, -1, -1, 1, tank, kTargetGround, game), 22);
  // Without an attacker, country and troop both -1, the defender's own experience and terrain
  // still count.
  EXPECT_EQ(GetAvoidance(0, troop, 2, 2, -1, -1, kTargetGround, game), 28);
  // No avoidance value against ships, buildings or kinds that do not exist.
  EXPECT_EQ(GetAvoidance(0, troop, 2, 2, 1, tank, kTargetSurface, game), 0);
  EXPECT_EQ(GetAvoidance(0, troop, 2, 2, 1, tank, kTargetBuilding, game), 0);
  EXPECT_EQ(GetAvoidance(0, troop, 2, 2, 1, tank, 9, game), 0);
  EXPECT_EQ(GetAvoidance(0, troop, 2, 2, 1, tank, -1, game), 0);
  // This is the bare percentage of the terrain for the troop, before it is applied to an avoidance
  // value. The next call asks about a cell beyond the field and gets 0.
  EXPECT_EQ(GetTerrainAvoidance(0, troop, 2, 2, game), kForestEffect);
  EXPECT_EQ(GetTerrainAvoidance(0, troop, 20, 2, game), 0);
}

// The attack strengths of the attacker's countrymen on the six cells around the target are added
// up and divided by 5, which gives a percentage taken off the avoidance. Two guns of 40 make 80 /
// 5 = 16, and 20 × 84 / 100 = 16.8 is cut to 16.
TEST(CombatValue, SupportFireOfOneCountryAroundTheCellLowersAvoidance) {
  small_game::SmallGame g{kBattlefield};
  KWTCGameData* game = g.game.get();
  // 0x06 sets bits 1 and 2 on both sides, which makes countries 1 and 2 allies. The gun of country
  // 2 is therefore left out for its nationality, not for being hostile.
  g.game->countries[1].allianceMask = 0x06;
  g.game->countries[2].allianceMask = 0x06;
  const int infantry = g.AddTroop({.country = 0, .weapon = kInfantry, .column = 4, .row = 3});
  const KWTCHexPos n0 = Neighbour(*game, 4, 3, 0);
  const KWTCHexPos n1 = Neighbour(*game, 4, 3, 1);
  const KWTCHexPos n2 = Neighbour(*game, 4, 3, 2);
  const KWTCHexPos n3 = Neighbour(*game, 4, 3, 3);
  g.AddTroop({.country = 1, .weapon = kArtillery, .column = n0.column, .row = n0.row});  // 40 × level 10 / 10
  g.AddTroop({.country = 1, .weapon = kArtillery, .column = n1.column, .row = n1.row});  // 40
  const int attacker = g.AddTroop(
      {.country = 1, .weapon = kTank, .column = n2.column, .row = n2.row});  // the attacker itself is left out
  g.AddTroop({.country = 2, .weapon = kArtillery, .column = n3.column, .row = n3.row});  // an ally does not count
  g.AddTroop({.country = 1, .weapon = kArtillery, .column = 0, .row = 0});               // too far
  EXPECT_EQ(GetSupportFire(1, attacker, 0, infantry, 4, 3, game), 16);
  EXPECT_EQ(GetAvoidance(0, infantry, 4, 3, 1, attacker, kTargetGround, game), 16);
  // Without the excluded troop the tank's 30 joins: (80 + 30) / 5.
  EXPECT_EQ(GetSupportFire(1, -1, 0, infantry, 4, 3, game), 22);
  // A country that does not exist gives no support.
  EXPECT_EQ(GetSupportFire(9, attacker, 0, infantry, 4, 3, game), 0);
  {
    KWTCRuleSwitchOverride rules;
    // With the rule switched off the guns stay where they are, but the support is 0 and the
    // avoidance returns to its full 20.
    rules.Set(kRuleSupportFire, 0);
    EXPECT_EQ(GetSupportFire(1, attacker, 0, infantry, 4, 3, game), 0);
    EXPECT_EQ(GetAvoidance(0, infantry, 4, 3, 1, attacker, kTargetGround, game), 20);
  }
}

// The support percentage is capped at 100 before it is applied. Without the cap, 381 percent off a
// value of 20 would give a negative avoidance.
TEST(CombatValue, SupportNeverTurnsAvoidanceNegative) {
  small_game::SmallGame g{kBattlefield};
  KWTCGameData* game = g.game.get();
  const int infantry = g.AddTroop({.country = 0, .weapon = kInfantry, .column = 4, .row = 3});
  // Heavy guns fill all six neighbouring cells. At level 5 each has strength 318, so the sum is
  // 1908, far above the 500 that is enough to reach the cap.
  for (int direction = 0; direction < 6; ++direction) {
    const KWTCHexPos cell = Neighbour(*game, 4, 3, direction);
    const int gunTroop = g.AddTroop({.country = 1, .weapon = kHeavyGun, .column = cell.column, .row = cell.row});
    g.TroopRecord(1, gunTroop).levelExperience = 2500;
  }
  // 6 × 318 / 5 would be 381 percent.
  EXPECT_EQ(GetSupportFire(1, -1, 0, infantry, 4, 3, game), 100);
  EXPECT_EQ(GetAvoidance(0, infantry, 4, 3, 1, -1, kTargetGround, game), 0);
}

TEST(CombatValue, ExpectedValuesOfARocketAgainstATank) {
  small_game::SmallGame g{kBattlefield};
  KWTCGameData* game = g.game.get();
  const int infantry = g.AddTroop({.country = 0, .weapon = kInfantry, .column = 2, .row = 2});
  const KWTCHexPos next = Neighbour(*game, 2, 2, 1);
  const int tank = g.AddTroop({.country = 1, .weapon = kTank, .column = next.column, .row = next.row});
  // mounts 1, units 10, per hit 5, tank avoidance 30 against kind 6, attack 60.
  EXPECT_EQ(GetExpectedFire(0, infantry, 1, tank, 1, game), 300);
  EXPECT_EQ(GetExpectedLoss(0, infantry, 1, tank, 1, game), 15);  // 10 × 5 × 3 / 4 = 37 × 70 × 60 / 10000
  // The hits use the same chances as the loss but no damage: 10 × 70 × 60 / 10000 = 4.2, cut to 4,
  // where 70 is 100 less the tank's avoidance of 30. The next call replaces the 10 units with 5
  // and gets 2.1, cut to 2.
  EXPECT_EQ(GetExpectedHits(0, infantry, 1, tank, 1, game), 4);
  EXPECT_EQ(GetExpectedHitsWithUnits(0, infantry, 5, 1, tank, 1, game), 2);
  // Three quarters of 5 is 3.75 and the answer is 4, so this value is rounded where the hits and
  // losses are cut down.
  EXPECT_EQ(GetExpectedDamagePerHit(0, infantry, 1, game), 4);
  // Against a one-strength machine every hit counts as one loss.
  g.Weapon(kTank).strength = 1;
  EXPECT_EQ(GetExpectedLoss(0, infantry, 1, tank, 1, game), 2);  // 10 × 1 × 3 / 4 = 7 × 70 × 60 / 10000
  // Slot 7 here and slot -1 below are no slots; both give 0 instead of an error.
  EXPECT_EQ(GetExpectedFire(0, infantry, 1, tank, 7, game), 0);
  EXPECT_EQ(GetExpectedDamagePerHit(0, infantry, -1, game), 0);
}

// The largest values are set together: 255 mounts, 255 damage per hit and the strength of 318. The
// target is another heavy gun, whose avoidance is 0 and whose machines are strong enough that the
// damage per hit is not limited.
TEST(CombatValue, ExpectedValuesAtTheLimitsAreComputedIn64Bits) {
  small_game::SmallGame g{kBattlefield};
  KWTCGameData* game = g.game.get();
  g.Weapon(kHeavyGun).armsSlots[0].mounts = 255;
  const int gunTroop = g.AddTroop({.country = 1, .weapon = kHeavyGun, .column = 2, .row = 2});
  g.TroopRecord(1, gunTroop).levelExperience = 2500;
  const int target = g.AddTroop({.country = 0, .weapon = kHeavyGun, .column = 3, .row = 2});
  const std::int64_t strength = 318;
  // The strength is checked first because each expected value below is built from it.
  EXPECT_EQ(AttackStrength(1, gunTroop, 0, target, 0, game), strength);
  const std::int64_t loss = std::int64_t{255} * 10 * 255 * 3 / 4 * 100 * strength / 10000;
  // This checks the test itself. The product before the division by 10000 is about 15.5 billion,
  // beyond a 32-bit integer, while the final loss of 1550844 fits. Milder values would no longer
  // prove that the calculation is wide enough.
  EXPECT_GT(loss * 10000, std::int64_t{INT32_MAX});
  EXPECT_EQ(GetExpectedLoss(1, gunTroop, 0, target, 0, game), loss);
  EXPECT_EQ(GetExpectedHits(1, gunTroop, 0, target, 0, game), std::int64_t{255} * 10 * 100 * strength / 10000);
  EXPECT_EQ(GetExpectedFire(1, gunTroop, 0, target, 0, game), 255 * 255 * strength);
}

// The common scene for choosing arms: infantry of country 0 with an enemy tank beside it and enemy
// artillery three cells away. Each test gets its own copy, so a test may change strengths, fatigue
// or weapons freely.
class CombatValueSelectArms : public ::testing::Test {
 protected:
  void SetUp() override {
    infantry = g.AddTroop({.country = 0, .weapon = kInfantry, .column = 2, .row = 2});
    const KWTCHexPos next = Neighbour(*g.game, 2, 2, 1);
    tank = g.AddTroop({.country = 1, .weapon = kTank, .column = next.column, .row = next.row});
    artillery = g.AddTroop({.country = 1, .weapon = kArtillery, .column = 5, .row = 2});
  }
  // Answers the chosen slot, or -1 if none will do. The firing position is passed apart from the
  // troop's own cell: with a column of -1, the row argument is the distance itself. A slot must
  // have every bit in required and none in forbidden.
  int Select(int country, int troop, int fromColumn, int fromRow, int targetCountry, int target, int required,
             int forbidden = 0, int* loss = nullptr) {
    return SelectAttackWeapon(country, troop, fromColumn, fromRow, targetCountry, target, -1, -1, required, forbidden,
                              loss, nullptr, g.game.get());
  }
  // The tank's cell is calculated in SetUp, so the tests read the coordinates back from the troop
  // record.
  int Cell(int country, int troop, bool column) {
    return column ? g.TroopRecord(country, troop).column : g.TroopRecord(country, troop).row;
  }
  small_game::SmallGame g{kBattlefield};
  int infantry = 0, tank = 0, artillery = 0;
};

TEST_F(CombatValueSelectArms, TableOfDistancesFlagsAndTargets) {
  // The artillery rows fire from (5, 2) at (2, 2) and need this to be exactly the gun's range of
  // 3; otherwise they would test something else.
  ASSERT_EQ(GetHexDistance(5, 2, 2, 2), 3);
  struct Case {
    const char* what;
    int country, troop, fromColumn, fromRow, targetCountry, target, required, forbidden, want;
  };
  const int ic = Cell(0, infantry, true), ir = Cell(0, infantry, false);
  const int tc = Cell(1, tank, true), tr = Cell(1, tank, false);
  // Positions with column -1 name a distance, so -1, 2 asks about distance 2, and -1, 1 and -1, 4
  // lie just below and above what the artillery can do. The mask 0x88 demands both bits, which the
  // tank gun has and the infantry's arms lack. Against a troop the expected loss decides, against
  // a building the strongest fire. Target 77 names no troop.
  const std::vector<Case> cases = {
      {"the rocket expects the larger loss", 0, infantry, ic, ir, 1, tank, 0x08, 0, 1},
      {"counter-fire needs 0x10", 0, infantry, ic, ir, 1, tank, 0x10, 0, 1},
      {"distance 2 is out of the rifle's range", 0, infantry, -1, 2, 1, tank, 0x08, 0, -1},
      {"after a move without 0x80", 0, infantry, ic, ir, 1, tank, 0x88, 0, -1},
      {"the tank gun fires after a move", 1, tank, tc, tr, 0, infantry, 0x88, 0, 0},
      {"forbidden flags", 1, tank, tc, tr, 0, infantry, 0x08, 0x80, -1},
      {"artillery at range 3", 1, artillery, 5, 2, 0, infantry, 0x08, 0, 0},
      {"artillery cannot fire at a neighbour", 1, artillery, -1, 1, 0, infantry, 0x08, 0, -1},
      {"artillery at range 4", 1, artillery, -1, 4, 0, infantry, 0x08, 0, -1},
      {"artillery at a building", 1, artillery, 5, 2, kFightBuildingCountry, BuildingTarget(2, 2), 0x08, 0, 0},
      {"the strongest fire against a building", 0, infantry, ic, ir, kFightBuildingCountry, BuildingTarget(tc, tr),
       0x08, 0, 1},
      {"nothing to hit", 0, infantry, ic, ir, 1, 77, 0x08, 0, -1},
  };
  for (const Case& c : cases) {
    int loss = -5;
    EXPECT_EQ(
        Select(c.country, c.troop, c.fromColumn, c.fromRow, c.targetCountry, c.target, c.required, c.forbidden, &loss),
        c.want)
        << c.what;
  }
}

// The loss comes back in tenths of the target's full strength: 15 expected points out of 20 × 5 =
// 100 are 1.5 tenths, cut to 1.
TEST_F(CombatValueSelectArms, LossOutputAndExhaustion) {
  int loss = -5;
  EXPECT_EQ(Select(0, infantry, Cell(0, infantry, true), Cell(0, infantry, false), 1, tank, 0x08, 0, &loss), 1);
  EXPECT_EQ(loss, 1);  // 15 × 10 / (20 × 5)
  g.TroopRecord(0, infantry).fatigue = 50;
  EXPECT_EQ(Select(0, infantry, Cell(0, infantry, true), Cell(0, infantry, false), 1, tank, 0x08, 0, &loss), -1);
  // A failed choice still writes the output. The earlier result of 1 is replaced with 0, so a
  // caller never reads a stale loss.
  EXPECT_EQ(loss, 0);
}

TEST_F(CombatValueSelectArms, ArmsWithNoPowerAgainstTheTargetAreNoChoice) {
  // A fighter's cannon has no attack against a ground target: no slot, rather than a harmless one.
  const KWTCHexPos cell = Neighbour(*g.game, 2, 2, 4);
  const int fighter = g.AddTroop({.country = 1, .weapon = kFighter, .column = cell.column, .row = cell.row});
  EXPECT_EQ(Select(1, fighter, cell.column, cell.row, 0, infantry, 0x08), -1);
}

// Both arms have the same range, damage and flags; slot 0 has twice the attack and four times the
// price. The cheap arms sit in slot 1, so simply taking the first slot that destroys the target
// would fail the test.
TEST_F(CombatValueSelectArms, CheaperAmmunitionWinsWhenBothSlotsDestroy) {
  const int dear = g.AddArms(
      {.range = 1, .shots = 2, .flags = 0x19, .ammoPrice = 20, .attack = {0, 0, 0, 200, 0, 0, 200, 0}, .name = "A11"});
  const int cheap = g.AddArms(
      {.range = 1, .shots = 2, .flags = 0x19, .ammoPrice = 5, .attack = {0, 0, 0, 100, 0, 0, 100, 0}, .name = "A12"});
  g.AddWeapon(FieldWeapon(9, kLayerGround, kMoveWheels, 10, 10, {0, 0, 0, 0, 0, 0, 0}));
  g.Arm(9, 0, dear, 10);
  g.Arm(9, 1, cheap, 10);
  const KWTCHexPos cell = Neighbour(*g.game, 2, 2, 3);
  const int striker = g.AddTroop({.country = 1, .weapon = 9, .column = cell.column, .row = cell.row});
  // One of the ten strengths is left, about 10 points. The dear arms expect a loss of about 24 and
  // the cheap ones about 12, so both destroy the troop and the price decides.
  for (int i = 1; i < 10; ++i) g.TroopRecord(0, infantry).strengths[i] = 0;  // strength level 1
  int loss = 0;
  EXPECT_EQ(Select(1, striker, cell.column, cell.row, 0, infantry, 0x08, 0, &loss), 1);
  EXPECT_EQ(loss, 1);
  // With the whole troop neither destroys it: the larger expected loss wins.
  for (int i = 1; i < 10; ++i) g.TroopRecord(0, infantry).strengths[i] = 10;
  // Against the full 100 points the same losses of about 24 and 12 both leave survivors. Price
  // then plays no part and slot 0 is chosen.
  EXPECT_EQ(Select(1, striker, cell.column, cell.row, 0, infantry, 0x08, 0, &loss), 0);
}

// Row 0 is the one strip of sea, so a torpedo from column 1 to column 3 has to pass through column
// 2.
TEST(CombatValue, TorpedoNeedsASeaRouteWithinItsRange) {
  small_game::SmallGame g{kBattlefield};
  for (int column = 0; column < 8; ++column) g.SetTerrain(column, 0, kSea);
  const int submarine = g.AddTroop({.country = 1, .weapon = kSubmarine, .column = 1, .row = 0});
  const int destroyer = g.AddTroop({.country = 0, .weapon = kDestroyer, .column = 3, .row = 0});
  ASSERT_EQ(GetHexDistance(1, 0, 3, 0), 2);
  KWTCGameData* game = g.game.get();
  EXPECT_EQ(SelectAttackWeapon(1, submarine, 1, 0, 0, destroyer, -1, -1, 0x08, 0, nullptr, nullptr, game), 0);
  // Turning the middle cell into land leaves the hex distance at 2, within range, but cuts the
  // water route. The choice changes to -1, which shows that the route is tested and not just the
  // distance.
  g.SetTerrain(2, 0, kPlain);
  EXPECT_EQ(SelectAttackWeapon(1, submarine, 1, 0, 0, destroyer, -1, -1, 0x08, 0, nullptr, nullptr, game), -1);
}

// These queries ask what a troop could hit without naming a target troop. They are tried on fresh
// troops first, then after changes to reaction values, ammunition and fatigue, so the order of the
// blocks matters.
TEST(CombatValue, ReachTests) {
  small_game::SmallGame g{kBattlefield};
  KWTCGameData* game = g.game.get();
  const int infantry = g.AddTroop({.country = 0, .weapon = kInfantry, .column = 2, .row = 2});
  const int tank = g.AddTroop({.country = 0, .weapon = kTank, .column = 3, .row = 3});
  const int artillery = g.AddTroop({.country = 0, .weapon = kArtillery, .column = 4, .row = 4});
  EXPECT_EQ(GetWeaponReach(0, artillery, game), 3);
  EXPECT_EQ(GetWeaponReach(0, infantry, game), 1);
  EXPECT_EQ(MaxRangeAgainst(0, artillery, kTargetSoftGround, game), 3);
  // The gun has no attack against high aircraft, so its range of 3 does not count. Kind 8 on the
  // next line is past the last target kind and also gives 0.
  EXPECT_EQ(MaxRangeAgainst(0, artillery, kTargetHighAir, game), 0);
  EXPECT_EQ(MaxRangeAgainst(0, artillery, 8, game), 0);
  EXPECT_TRUE(CanFireAdjacent(0, infantry, kTargetGround, game));
  EXPECT_FALSE(CanFireAdjacent(0, artillery, kTargetGround, game));
  EXPECT_EQ(MaxBuildingAttackRange(0, artillery, false, game), 3);
  EXPECT_EQ(MaxBuildingAttackRange(0, artillery, true, game), 0);
  EXPECT_EQ(MaxBuildingAttackRange(0, tank, true, game), 1);
  EXPECT_EQ(FindUsableWeaponSlot(0, tank, 0x08, 0, game), 0);
  // Forbidding 0x80 rules out the tank gun, the slot found by the call above, and no other slot
  // takes its place.
  EXPECT_EQ(FindUsableWeaponSlot(0, tank, 0x08, 0x80, game), -1);
  EXPECT_EQ(FindUsableWeaponSlot(0, infantry, 0x08, 0, game), -1);  // no building attack
  std::vector<int> slots;
  // Where the call above returns one slot, this one collects all that qualify in the caller's
  // vector.
  ListUsableWeaponSlots(0, artillery, 0x02, 0, slots, game);
  EXPECT_EQ(slots, std::vector<int>{0});

  // Fire at a distance: reaction value 3 of the layer, range and, at 1, arms for a neighbour.
  EXPECT_TRUE(game->CanFireAt(0, artillery, 3, kLayerGround, kTargetSoftGround));
  EXPECT_FALSE(game->CanFireAt(0, artillery, 4, kLayerGround, kTargetSoftGround));
  EXPECT_FALSE(game->CanFireAt(0, artillery, 1, kLayerGround, kTargetSoftGround));
  EXPECT_TRUE(game->CanFireAt(0, infantry, 1, kLayerGround, kTargetGround));
  // Layers 6 and -1 do not exist; the answer is no.
  EXPECT_FALSE(game->CanFireAt(0, infantry, 1, 6, kTargetGround));
  EXPECT_FALSE(game->CanFireAt(0, infantry, 1, -1, kTargetGround));
  // A reaction value of 2 already refuses fire that was allowed at 3, with range, target and
  // ammunition unchanged. The value 0 refuses it at distance 2 as well.
  g.Weapon(kArtillery).reactionValues[kLayerGround] = 2;
  EXPECT_FALSE(game->CanFireAt(0, artillery, 3, kLayerGround, kTargetSoftGround));
  g.Weapon(kArtillery).reactionValues[kLayerGround] = 0;
  EXPECT_FALSE(game->CanFireAt(0, artillery, 2, kLayerGround, kTargetSoftGround));

  // Out of ammunition, a slot is not loaded.
  g.TroopRecord(0, infantry).ammunition[0] = 0;
  // Both slots have to be emptied, because either one alone would still give the infantry a reach
  // of 1.
  g.TroopRecord(0, infantry).ammunition[1] = 0;
  EXPECT_EQ(GetWeaponReach(0, infantry, game), 0);

  // An exhausted troop reaches nothing.
  g.TroopRecord(0, tank).fatigue = 50;
  EXPECT_EQ(GetWeaponReach(0, tank, game), 0);
  EXPECT_EQ(MaxRangeAgainst(0, tank, kTargetGround, game), 0);
  EXPECT_FALSE(CanFireAdjacent(0, tank, kTargetGround, game));
  EXPECT_EQ(MaxBuildingAttackRange(0, tank, false, game), 0);
  EXPECT_EQ(FindUsableWeaponSlot(0, tank, 0x08, 0, game), -1);
  EXPECT_FALSE(game->CanFireAt(0, tank, 1, kLayerGround, kTargetGround));
  {
    // Without the fatigue rule nobody is exhausted.
    KWTCRuleSwitchOverride rules;
    // The troop's fatigue remains 50; with the rule off it is ignored and the reach is 1 again.
    rules.Set(kRuleFatigue, 0);
    EXPECT_EQ(GetWeaponReach(0, tank, game), 1);
  }
}

// The searches call the combat rules through a shared table of function pointers. The test fills
// the table by registration, then calls two entries and expects the same answers as from the
// direct calls.
TEST(CombatValue, SearchesReachTheCombatTestsOnceRegistered) {
  small_game::SmallGame g{kBattlefield};
  const int artillery = g.AddTroop({.country = 0, .weapon = kArtillery, .column = 4, .row = 4});
  // This is a copy, not a reference, so it keeps the earlier entries when the registration
  // replaces them.
  const KWTCSearchRuleTests saved = GetSearchRuleTests();
  RegisterCombatSearchTests();
  const KWTCSearchRuleTests& tests = GetSearchRuleTests();
  // These checks stop the test on a null entry, since the calls that follow go through the
  // pointers.
  ASSERT_NE(tests.canFireAt, nullptr);
  ASSERT_NE(tests.getWeaponReach, nullptr);
  EXPECT_TRUE(tests.canFireAt(*g.game, 0, artillery, 3, kLayerGround, kTargetSoftGround));
  EXPECT_EQ(tests.getWeaponReach(*g.game, 0, artillery), 3);
  // The table outlives the test, so the earlier entries are put back for the tests that run
  // afterwards in the same process.
  SetSearchRuleTests(saved);
}

// The two values are the same under all seven weather numbers: the tank gun's 30 against infantry,
// and the avoidance of 20 with 30 percent added for the forest, 26. The tank is the attacker, so
// it adds no support fire that would lower the 26.
TEST(CombatValue, WeatherLeavesTheCombatValuesAlone) {
  small_game::SmallGame g{kBattlefield};
  KWTCGameData* game = g.game.get();
  g.SetTerrain(2, 2, kForest);
  const int infantry = g.AddTroop({.country = 0, .weapon = kInfantry, .column = 2, .row = 2});
  const int tank = g.AddTroop({.country = 1, .weapon = kTank, .column = 3, .row = 2});
  for (int weather = 0; weather < 7; ++weather) {
    g.game->progress->weather = static_cast<std::uint8_t>(weather);
    EXPECT_EQ(AttackStrength(1, tank, 0, infantry, 0, game), 30) << weather;
    EXPECT_EQ(GetAvoidance(0, infantry, 2, 2, 1, tank, kTargetGround, game), 26) << weather;
  }
}

}  // namespace
