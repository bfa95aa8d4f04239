// Tests of the troop record: strength, arms and ammunition, ranges and sight, experience, supply orders and losses.
#include "model/troops/troop.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "model/game_data.h"
#include "model/map/map_cell.h"
#include "model/rule_switches.h"
#include "model/support/small_game.h"
#include "model/support/test_weapons.h"
#include "model/turns/game_progress.h"

using small_game::AttackOn;
using small_game::SmallGame;
using small_game::StockWeapon;

namespace {}  // namespace

TEST(TroopStrength, LevelRoundsUpForOneMachineAndDownForSeveral) {
  struct Case {
    int machines, perMachine, live, strength, wantLevel;
  };
  // With one machine the level is strength × 10 / full strength, rounded up: 16 × 10 / 30 = 5.3
  // gives 6. With several, live machines are counted and their strength plays no part: 3 live of 4
  // at strength 1 give 3 × 10 / 4 = 7.5, so 7.
  for (const Case& c : std::vector<Case>{{1, 30, 1, 1, 1},
                                         {1, 30, 1, 30, 10},
                                         {1, 30, 1, 15, 5},
                                         {1, 30, 1, 16, 6},
                                         {1, 30, 0, 0, 0},
                                         {5, 10, 3, 10, 6},
                                         {4, 10, 3, 1, 7},
                                         {10, 10, 10, 10, 10},
                                         {1, 0, 1, 5, 10},       // no per-machine strength: never a division by 0
                                         {0, 10, 2, 10, 10}}) {  // no machines per troop: the same
    // The troop below is a plain local that holds just a weapon number. Its methods find the
    // weapon through the current game, so a SmallGame with that weapon has to exist before they
    // are called.
    SmallGame g;
    g.AddWeapon(StockWeapon(1, c.machines).Strength(c.perMachine));
    KWTCTroop troop{};
    troop.weapon = 1;
    for (int i = 0; i < c.live; ++i) troop.strengths[i] = static_cast<std::uint8_t>(c.strength);
    EXPECT_EQ(troop.GetStrengthLevel(), c.wantLevel)
        << c.machines << " machines of " << c.perMachine << ", " << c.live << " live at " << c.strength;
  }
}

TEST(TroopStrength, CountsSumsAndMissingMachines) {
  SmallGame g;
  g.AddWeapon(StockWeapon(1, 4));
  KWTCTroop troop{};
  troop.weapon = 1;
  troop.strengths[0] = 10;
  // Entry 1 stays 0 between two live machines. The counts therefore have to walk the whole array
  // and cannot stop at the first empty entry.
  troop.strengths[2] = 4;
  EXPECT_EQ(troop.CountUnits(), 2);
  EXPECT_EQ(troop.SumUnitStrength(), 14);
  EXPECT_TRUE(troop.HasDamagedUnit());
  EXPECT_EQ(troop.GetMissingUnits(), 8);  // full machines 0 counts as 10
  troop.fullMachines = 4;
  EXPECT_EQ(troop.GetMissingUnits(), 2);
  // Entry 1 is still 0 here, yet the troop no longer counts as damaged: a lost machine is reported
  // by GetMissingUnits, while HasDamagedUnit looks at the machines that are still live.
  troop.strengths[2] = 10;
  EXPECT_FALSE(troop.HasDamagedUnit());
}

TEST(TroopStrength, WrittenStrengthsCloseUpTheGaps) {
  KWTCTroop troop{};
  troop.strengths[9] = 3;
  // Zeros and the negative value are dropped, and the rest move to the front in their old order.
  // 300 does not fit the byte and is held at 255 instead of wrapping to 44.
  const std::int16_t strengths[kMaxMachines] = {0, 5, 0, 7, -2, 0, 0, 0, 0, 300};
  troop.WriteUnitStrengths(strengths);
  const std::uint8_t want[kMaxMachines] = {5, 7, 255, 0, 0, 0, 0, 0, 0, 0};
  for (int i = 0; i < kMaxMachines; ++i) EXPECT_EQ(troop.strengths[i], want[i]) << "machine " << i;
  // A null array stands for no machines at all and clears the entries. The 3 put into entry 9 at
  // the start likewise shows that old values do not outlast a write.
  troop.WriteUnitStrengths(nullptr);
  EXPECT_EQ(troop.CountUnits(), 0);
}

TEST(TroopArms, ArmsSetTakesTheHigherLoadOfTheBaseModelAndFillsTheTank) {
  SmallGame g;
  int gun = g.AddArms({.attack = AttackOn(kTargetGround, 10)});
  KWTCWeapon& base = g.AddWeapon(StockWeapon(1, 5));
  base.armsSlots[0].armsId = static_cast<std::uint16_t>(gun);
  base.armsSets[2].ammunition[0] = 9;
  base.armsSets[2].ammunition[1] = 1;
  KWTCWeapon& model = g.AddWeapon(StockWeapon(2, 5));
  model.baseModel = 1;
  model.armsSlots[0].armsId = static_cast<std::uint16_t>(gun);
  model.armsSets[2].ammunition[0] = 4;
  model.armsSets[2].ammunition[1] = 6;
  model.armsSets[2].fuel = 77;
  model.armsSets[2].movement = 8;
  model.armsSets[2].secondMovement = 5;

  KWTCTroop troop{};
  troop.weapon = 2;
  // Besides storing the set number, this loads the troop. Each slot gets the higher value of the
  // two models, max(4, 9) = 9 and max(6, 1) = 6, and the tank gets the 77 of the weapon's own set.
  troop.SetArmsSet(2);
  EXPECT_EQ(troop.armsSet, 2);
  EXPECT_EQ(troop.ammunition[0], 9);
  EXPECT_EQ(troop.ammunition[1], 6);
  EXPECT_EQ(+troop.fuel, 77);
  EXPECT_EQ(troop.GetMaxAmmo(0), 9);
  EXPECT_FALSE(troop.NeedsFuel());
  EXPECT_FALSE(troop.NeedsAmmo());
  EXPECT_EQ(troop.GetMovePoints(), 8);
  EXPECT_EQ(troop.GetAltMovePoints(), 5);
  // Fuel now limits movement: 7 is below the set's movement of 8, so 7 points remain. The second
  // movement drops from 5 to 3, which is 7 / 2 rounded down.
  troop.fuel = 7;
  troop.ammunition[0] = 2;
  EXPECT_EQ(troop.GetMovePoints(), 7);
  EXPECT_EQ(troop.GetAltMovePoints(), 3);
  EXPECT_TRUE(troop.NeedsFuel());
  EXPECT_TRUE(troop.NeedsAmmo());
  // A damaged record's arms set beyond 0-3 reads set 0 instead of running past the sets.
  troop.armsSet = 200;
  // Set 2 would give 6 for this slot. Set 0 was given no load there in either model, so a result
  // of 0 tells the two sets apart.
  EXPECT_EQ(troop.GetMaxAmmo(1), 0);
}

TEST(TroopArms, StockIsTakenSlotBySlot) {
  SmallGame g;
  int supply = g.AddArms({.kind = kArmsKindSupply, .attack = AttackOn(kTargetGround, 10)});
  int engineering = g.AddArms({.kind = kArmsKindEngineering, .attack = AttackOn(kTargetGround, 10)});
  int gun = g.AddArms({.attack = AttackOn(kTargetGround, 10)});
  g.AddWeapon(StockWeapon(1, 5));
  g.Arm(1, 0, gun, 5);
  g.Arm(1, 1, supply, 3);
  g.Arm(1, 2, engineering, 4);
  g.Arm(1, 3, supply, 6);
  KWTCTroop& troop = g.Troop(0, g.AddTroop({.country = 0, .weapon = 1, .stand = false}));
  EXPECT_EQ(troop.GetSupplyStock(), 9);
  EXPECT_EQ(troop.GetEngineeringStock(), 4);
  // Rounds are taken from the supply slots in slot order: slot 1 gives its 3 and slot 3 the
  // remaining 2, leaving 4. The gun in slot 0 and the engineering slot are passed over.
  troop.UseSupplyStock(5);
  EXPECT_EQ(troop.ammunition[1], 0);
  EXPECT_EQ(troop.ammunition[3], 4);
  EXPECT_EQ(troop.ammunition[0], 5);
  // This is true although slot 3 still holds 4 rounds and slot 1 is at 0. Callers cannot read it
  // as GetSupplyStock() being 0.
  EXPECT_TRUE(troop.IsSupplyStockEmpty());
  // Asking for more than the 4 rounds left empties the stock and stops there, so the unsigned
  // counts do not wrap.
  troop.UseSupplyStock(100);
  EXPECT_EQ(troop.GetSupplyStock(), 0);
  troop.UseEngineeringStock(1);
  EXPECT_EQ(troop.GetEngineeringStock(), 3);
}

TEST(TroopRanges, OnlyLoadedSlotsThatHitTheKindCount) {
  SmallGame g;
  int shortGun = g.AddArms({.range = 2, .attack = AttackOn(kTargetGround, 10)});
  // An arm with flag 0x0080 counts for the area range and the overall range but not for the direct
  // range. That is why the direct range below is 2 while the overall one is 6.
  int longArea = g.AddArms({.range = 6, .flags = 0x0080, .attack = AttackOn(kTargetGround, 10)});
  // It has the longest range but no attack value against ground targets, so the queries by target
  // kind pass it over. GetMaxRangeOfArmKind takes no target kind and does return its 9.
  int noGround = g.AddArms({.range = 9, .attack = AttackOn(kTargetGround, 0)});
  int special = g.AddArms({.kind = kArmsKindSpecialAttack, .range = 1, .attack = AttackOn(kTargetGround, 10)});
  g.AddWeapon(StockWeapon(1, 5));
  g.Arm(1, 0, shortGun, 1);
  g.Arm(1, 1, longArea, 1);
  g.Arm(1, 2, noGround, 1);
  g.Arm(1, 4, special, 0);
  KWTCTroop& troop = g.Troop(0, g.AddTroop({.country = 0, .weapon = 1, .stand = false}));
  EXPECT_TRUE(troop.CanAttackKind(kTargetGround));
  EXPECT_EQ(troop.GetMaxDirectRange(kTargetGround), 2);
  EXPECT_EQ(troop.GetMaxRange(kTargetGround, false), 6);
  EXPECT_EQ(troop.GetMaxAreaRange(kTargetGround), 6);
  EXPECT_EQ(troop.GetMaxRangeOfArmKind(kArmsKindNormal, false), 9);
  EXPECT_EQ(troop.FindSpecialAttackSlot(), -1);  // no rounds left
  troop.ammunition[4] = 1;
  EXPECT_EQ(troop.FindSpecialAttackSlot(), 4);
  // An empty slot drops out of the ranges. Without the area arm the overall range falls back to
  // the short gun's 2, and the area range becomes 0.
  troop.ammunition[1] = 0;
  EXPECT_EQ(troop.GetMaxRange(kTargetGround, false), 2);
  EXPECT_EQ(troop.GetMaxAreaRange(kTargetGround), 0);

  KWTCRuleSwitchOverride rules;
  rules.Set(kRuleFatigue, 1);
  // The slots are still loaded, so the zero range comes from fatigue alone. Once the rule is
  // switched off, the same fatigue value no longer counts as exhaustion.
  troop.fatigue = kMaxFatigue;
  EXPECT_FALSE(troop.IsNotExhausted());
  EXPECT_FALSE(troop.CanAttackKind(kTargetGround));
  EXPECT_EQ(troop.GetMaxDirectRange(kTargetGround), 0);
  rules.Set(kRuleFatigue, 0);
  EXPECT_TRUE(troop.IsNotExhausted());
}

TEST(TroopSight, NightWeatherAndLimitsNeverGiveZero) {
  struct Case {
    int range, nightPercent;
    bool night;
    int weather, limitBits, want;
  };
  // Night applies its percentage first, then weather 2, 3 or 4 halves the result, while 0 and 1
  // leave it alone. Both steps round down, and the result is raised to 1 at the end. Limit bit
  // 0x10 cuts layer 2 from 9 straight to 1.
  for (const Case& c : std::vector<Case>{{6, 50, false, 0, 0, 6},
                                         {6, 50, true, 0, 0, 3},
                                         {6, 50, false, 1, 0, 6},
                                         {6, 50, false, 2, 0, 3},
                                         {5, 50, true, 3, 0, 1},   // 5 × 50 / 100 = 2, halved to 1
                                         {1, 50, false, 4, 0, 1},  // halved to 0: still 1
                                         {0, 100, false, 0, 0, 1},
                                         {9, 100, false, 0, 0x10, 1}}) {
    SmallGame g;
    KWTCWeapon& weapon = g.AddWeapon(StockWeapon(1, 5));
    weapon.searchRanges[2] = static_cast<std::uint8_t>(c.range);
    weapon.nightPercent = static_cast<std::uint8_t>(c.nightPercent);
    KWTCTroop troop{};
    troop.weapon = 1;
    troop.sightLimitBits = static_cast<std::uint8_t>(c.limitBits);
    EXPECT_EQ(troop.ComputeSightRange(2, c.night, c.weather), c.want)
        << "range " << c.range << " night " << c.night << " weather " << c.weather;
  }
}

TEST(TroopSight, ArmPowerAtNightKeepsAtLeastOne) {
  SmallGame g;
  int gun = g.AddArms({.attack = AttackOn(kTargetGround, 3)});
  int none = g.AddArms({.attack = AttackOn(kTargetGround, 0)});
  KWTCWeapon& weapon = g.AddWeapon(StockWeapon(1, 5));
  weapon.nightPercent = 20;
  g.Arm(1, 0, gun, 1);
  g.Arm(1, 1, none, 1);
  KWTCTroop troop{};
  troop.weapon = 1;
  EXPECT_EQ(troop.ComputeArmPower(0, kTargetGround, false), 3);
  // 3 × 20 / 100 rounds down to 0 and is raised to 1, so an arm that works by day still works at
  // night. A power of 0 has to stay 0, or the night would give an arm an attack it does not have.
  EXPECT_EQ(troop.ComputeArmPower(0, kTargetGround, true), 1);
  EXPECT_EQ(troop.ComputeArmPower(1, kTargetGround, true), 0);
}

TEST(TroopExperience, LevelsAtEachThreshold) {
  struct Case {
    int points, level;
  };
  // The levels begin at 200, 500, 1000, 1700 and 2500 points. Each threshold is tried with the
  // value just below it and the value itself, which catches a comparison that is off by one. The
  // last level has no upper end.
  for (const Case& c : std::vector<Case>{{0, 0},
                                         {199, 0},
                                         {200, 1},
                                         {499, 1},
                                         {500, 2},
                                         {999, 2},
                                         {1000, 3},
                                         {1699, 3},
                                         {1700, 4},
                                         {2499, 4},
                                         {2500, 5},
                                         {9999, 5}}) {
    EXPECT_EQ(GetExperienceLevel(c.points), c.level) << c.points;
  }
  // The loop reads one entry for each level up to kExperienceLevelCount, and operator[] does not
  // check the index. A further level needs a further letter here. Numbers outside the range give
  // an empty string, not a null pointer.
  const std::vector<std::string> letters = {"Ｅ", "Ｄ", "Ｃ", "Ｂ", "Ａ", "★"};
  for (int level = 0; level < kExperienceLevelCount; ++level) EXPECT_EQ(GetRankLetter(level), letters[level]);
  EXPECT_STREQ(GetRankLetter(6), "");
  EXPECT_STREQ(GetRankLetter(-1), "");
}

TEST(TroopExperience, ProgressAndBarTowardTheNextLevel) {
  KWTCTroop troop{};
  // The level comes from levelExperience, the highest points reached, and not from the current
  // experience. 1999 lies between 1700 and 2500, so the troop is at level 4.
  troop.levelExperience = 1999;
  troop.experience = 1750;
  EXPECT_EQ(GetTroopExperienceLevel(troop), 4);
  // (1750 - 1700) × 100 / (2500 - 1700) = 6.25, rounded down to 6. The bar shows the same stretch
  // in tenths: 50 / 10 = 5 points of 800 / 10 = 80.
  EXPECT_EQ(GetExperienceProgress(troop), 6);
  int points = 0, span = 0;
  GetExperienceBar(troop, points, span);
  EXPECT_EQ(points, 5);
  EXPECT_EQ(span, 80);

  // Fallen below the level reached: the bar starts at the current experience's own threshold.
  troop.experience = 600;
  // The result is 5. The start moves down to the 500 of the current points, but the goal remains
  // the 2500 that follows the level reached, not the 1000 that follows the current points.
  EXPECT_EQ(GetExperienceProgress(troop), (600 - 500) * 100 / (2500 - 500));

  // The top level has no next threshold to measure against, so the progress is fixed at 100 and
  // the bar at 100 of 100.
  troop.levelExperience = 2500;
  EXPECT_EQ(GetExperienceProgress(troop), 100);
  GetExperienceBar(troop, points, span);
  EXPECT_EQ(points, 100);
  EXPECT_EQ(span, 100);

  // Damaged data with the experience above the level experience gives no division by zero.
  troop.levelExperience = 600;
  // 600 puts the next threshold at 1000, and 1200 points also start from 1000. The span would be
  // 1000 - 1000 = 0, so the division has to be avoided.
  troop.experience = 1200;
  EXPECT_EQ(GetExperienceProgress(troop), 100);
}

TEST(TroopExperience, AddingKeepsThePointsWithinRange) {
  struct Case {
    int experience, levelExperience, amount, wantExperience, wantLevelExperience;
  };
  // The amount is multiplied by 3 / 2 before it is added: -20 takes 30 points and 30 gives 45.
  // Experience is held between 0 and 2550. levelExperience follows a gain upwards but stays put on
  // a loss, as with 100 and -20, which end at 70 and 100.
  for (const Case& c : std::vector<Case>{{100, 100, -20, 70, 100},
                                         {0, 0, 30, 45, 45},
                                         {300, 300, -3, 296, 300},  // -4.5 truncates toward zero
                                         {2500, 2500, 100, 2550, 2550},
                                         {10, 300, -100, 0, 300},  // never wraps below 0
                                         {0, 0, 2000000000, 2550, 2550},
                                         {2550, 2550, -2000000000, 0, 2550}}) {
    KWTCTroop troop{};
    troop.experience = static_cast<std::uint16_t>(c.experience);
    troop.levelExperience = static_cast<std::uint16_t>(c.levelExperience);
    // The two huge amounts times 3 do not fit a 32-bit int. The scaling has to allow for that, or
    // a large gain could turn into a loss before the limits are applied.
    troop.AddExperience(c.amount);
    EXPECT_EQ(+troop.experience, c.wantExperience) << c.experience << " + " << c.amount;
    EXPECT_EQ(+troop.levelExperience, c.wantLevelExperience) << c.experience << " + " << c.amount;
  }
}

TEST(TroopExperience, ClampNeverGoesBelowTheLevelReached) {
  KWTCTroop troop{};
  troop.levelExperience = 600;
  troop.experience = 600;
  // The argument is the new experience. 600 points reached mean level 2, whose threshold is 500,
  // so 10 is raised to 500.
  EXPECT_EQ(troop.ClampExperience(10), 500);
  EXPECT_EQ(+troop.experience, 500);
  // The return value is the threshold of the level reached, not the experience stored: 550 is
  // above the threshold and is stored as it is, while 500 comes back.
  EXPECT_EQ(troop.ClampExperience(550), 500);
  EXPECT_EQ(+troop.experience, 550);
  troop.levelExperience = 150;
  EXPECT_EQ(troop.ClampExperience(10), 0);
  EXPECT_EQ(+troop.experience, 10);

  troop.levelExperience = 1200;
  troop.experience = 1200;
  // The arguments are the total and the part, so 1200 × 1 / 4 = 300. The result passes the same
  // lower limit as in ClampExperience.
  EXPECT_EQ(troop.ScaleExperience(4, 1), 1000);  // 300 is raised to the level's 1000
  EXPECT_EQ(+troop.experience, 1000);
  troop.levelExperience = 0;
  troop.experience = 100;
  troop.ScaleExperience(0, 5);  // no total: the experience stays
  EXPECT_EQ(+troop.experience, 100);
}

TEST(TroopExperience, GainsOnlyWhileTheRuleIsOn) {
  SmallGame g;
  g.AddWeapon(StockWeapon(1, 5));
  KWTCTroop& troop = g.Troop(0, g.AddTroop({.country = 0, .weapon = 1, .live = 3, .stand = false}));
  KWTCRuleSwitchOverride rules;
  rules.Set(kRuleExperience, 1);
  troop.GainWorkExperience();  // (3 + 1) / 2 × 10 = 20, × 3 / 2
  EXPECT_EQ(+troop.experience, 30);
  troop.GainBuildExperience();  // 2 × 3 / 2
  EXPECT_EQ(+troop.experience, 33);
  // Each gain passes through the factor of 3 / 2, so this one adds 10 × 3 / 2 = 15 and takes 33 to
  // 48.
  troop.GainSupplyExperience();
  EXPECT_EQ(+troop.experience, 48);
  troop.GainMoveExperience(3);  // 10 × 3 / 2
  EXPECT_EQ(+troop.experience, 63);
  // With the rule off both calls leave the 63 points untouched. The switch is read at each gain,
  // so a change takes effect at once on a troop that already exists.
  rules.Set(kRuleExperience, 0);
  troop.GainWorkExperience();
  troop.GainMoveExperience(30);
  EXPECT_EQ(+troop.experience, 63);
  // 63 points are below the 200 of level 1, so 0 is the real level here. The next line gets 0
  // because there is no troop at index 7.
  EXPECT_EQ(GetTroopExperienceLevelAt(0, 0), 0);
  EXPECT_EQ(GetTroopExperienceLevelAt(0, 7), 0);  // past the used slots
}

TEST(TroopDisplayName, OwnNameUnlessItIsTheWeaponsName) {
  SmallGame g;
  KWTCWeapon& weapon = g.AddWeapon(StockWeapon(1, 5));
  std::snprintf(weapon.longName, sizeof weapon.longName, "%s", "Long W1");
  KWTCTroop troop{};
  troop.weapon = 1;
  std::string text;
  std::snprintf(troop.name, sizeof troop.name, "%s", "Brave");
  troop.GetDisplayName(text);
  EXPECT_EQ(text, "Brave");
  // A troop whose name equals the weapon's short name counts as not having been named, so the
  // weapon's long name is shown in its place.
  std::snprintf(troop.name, sizeof troop.name, "%s", "W1");
  troop.GetDisplayName(text);
  EXPECT_EQ(text, "Long W1");
  // With forty x bytes written over it, the long name is passed over and the troop's own name is
  // given. The field gets a proper string again further down, before the long name is expected
  // once more.
  std::memset(weapon.longName, 'x', 40);
  troop.GetDisplayName(text);
  EXPECT_EQ(text, "W1");
  // A weapon with only a second name compares the troop's name with that.
  weapon.name[0] = '\0';
  std::snprintf(weapon.secondName, sizeof weapon.secondName, "%s", "Alt");
  std::snprintf(troop.name, sizeof troop.name, "%s", "Alt");
  std::snprintf(weapon.longName, sizeof weapon.longName, "%s", "Alt long");
  troop.GetDisplayName(text);
  EXPECT_EQ(text, "Alt long");
}

TEST(TroopSupplyOrder, CostsRoundUpPerMachineOfAFullTroop) {
  SmallGame g;
  KWTCRuleSwitchOverride rules;
  rules.Set(kRuleSupplyCosts, 1);
  int gun = g.AddArms({.ammoPrice = 7, .attack = AttackOn(kTargetGround, 10)});
  int engineering = g.AddArms({.kind = kArmsKindEngineering, .ammoPrice = 5, .attack = AttackOn(kTargetGround, 10)});
  g.AddWeapon(StockWeapon(1, 4));
  g.Arm(1, 0, gun, 10);
  g.Arm(1, 1, engineering, 2);
  KWTCTroop& troop = g.Troop(0, g.AddTroop({.country = 0, .weapon = 1, .live = 3, .stand = false}));
  // The troop is 9 short of its tank of 100. It has 3 live machines of 4, so each cost is the
  // shortage times 3, divided by 4 and rounded up.
  troop.fuel = 91;
  troop.ammunition[0] = 7;
  troop.ammunition[1] = 1;
  g.game->countries[0].money = 1000;
  g.game->countries[0].fuel = 1000;

  // Apply takes no arguments, so the order carries over from BuildSupplyOrder what it needs to
  // change the troop and the country. Building has to come first.
  KWTCSupplyOrder order;
  troop.BuildSupplyOrder(order, 0, 0);
  EXPECT_TRUE(order.fuelNeeded);
  EXPECT_EQ(order.fuelCost, (3 * 9 + 3) / 4);  // 27 / 4 rounded up = 7
  EXPECT_TRUE(order.armsNeeded);
  EXPECT_EQ(order.armsCost, (7 * 3 * 3 + 3) / 4);  // 63 / 4 rounded up = 16
  EXPECT_TRUE(order.engineeringNeeded);
  EXPECT_EQ(order.engineeringCost, (5 * 3 * 1 + 3) / 4);  // 4
  EXPECT_FALSE(order.supplyKindNeeded);
  EXPECT_EQ(order.GetFuelCost(), 7);
  // Engineering rounds are paid along with the arms: 16 + 4 = 20 from the country's money. Fuel is
  // paid from the country's fuel stock, which goes from 1000 to 993.
  EXPECT_EQ(order.GetArmsCost(), 20);

  order.Apply();
  EXPECT_EQ(+troop.fuel, 100);
  EXPECT_EQ(troop.ammunition[0], 10);
  EXPECT_EQ(troop.ammunition[1], 2);
  EXPECT_EQ(+g.game->countries[0].fuel, 993);
  EXPECT_EQ(+g.game->countries[0].money, 980);

  // The same order object is used again, so building has to reset what the first call left in it.
  // The troop is full now and nothing may remain marked as needed.
  troop.BuildSupplyOrder(order, 0, 0);
  EXPECT_FALSE(order.IsAnythingNeeded());
}

TEST(TroopSupplyOrder, EachKindIsChosenOnlyWhenAffordable) {
  struct Case {
    int money, fuel;
    bool wantFuel, wantArms;
  };
  // The arms cost 3 × 5 = 15 and the supply rounds 2 × 5 = 10. They are chosen together or not at
  // all: 24 would pay for either one, yet neither is taken. An amount equal to the cost is enough,
  // as 25 money and 10 fuel show.
  for (const Case& c : std::vector<Case>{{100, 100, true, true},
                                         {100, 0, false, true},
                                         {0, 100, true, false},
                                         {24, 10, true, false},    // arms cost 25 in all
                                         {25, 9, false, true}}) {  // fuel cost 10
    SmallGame g;
    KWTCRuleSwitchOverride rules;
    rules.Set(kRuleSupplyCosts, 1);
    int gun = g.AddArms({.ammoPrice = 5, .attack = AttackOn(kTargetGround, 10)});
    int supply = g.AddArms({.kind = kArmsKindSupply, .ammoPrice = 5, .attack = AttackOn(kTargetGround, 10)});
    g.AddWeapon(StockWeapon(1, 1).Fuel(20));
    g.Arm(1, 0, gun, 4);
    g.Arm(1, 1, supply, 2);
    KWTCTroop& troop = g.Troop(0, g.AddTroop({.country = 0, .weapon = 1, .stand = false}));
    troop.fuel = 10;
    troop.ammunition[0] = 1;  // 3 × 5
    troop.ammunition[1] = 0;  // 2 × 5
    g.game->countries[0].money = c.money;
    g.game->countries[0].fuel = c.fuel;
    KWTCSupplyOrder order;
    troop.BuildSupplyOrder(order, 0, 0);
    EXPECT_EQ(order.fuelChosen, c.wantFuel) << c.money << "/" << c.fuel;
    EXPECT_EQ(order.fuelCharged, c.wantFuel);
    EXPECT_EQ(order.armsChosen, c.wantArms) << c.money << "/" << c.fuel;
    EXPECT_EQ(order.supplyKindChosen, c.wantArms);
    EXPECT_EQ(order.supplyKindCharged, c.wantArms);
  }
}

TEST(TroopSupplyOrder, FreeWithoutTheCostRule) {
  SmallGame g;
  KWTCRuleSwitchOverride rules;
  rules.Set(kRuleSupplyCosts, 0);
  int gun = g.AddArms({.ammoPrice = 50, .attack = AttackOn(kTargetGround, 10)});
  g.AddWeapon(StockWeapon(1, 2));
  g.Arm(1, 0, gun, 9);
  KWTCTroop& troop = g.Troop(0, g.AddTroop({.country = 0, .weapon = 1, .stand = false}));
  // The country is given neither money nor fuel. With the cost rule off everything is still chosen
  // and filled up, and the money stays at 0 instead of going below it.
  troop.fuel = 0;
  troop.ammunition[0] = 0;
  KWTCSupplyOrder order;
  troop.BuildSupplyOrder(order, 0, 0);
  EXPECT_TRUE(order.fuelChosen);
  EXPECT_TRUE(order.armsChosen);
  EXPECT_EQ(order.GetArmsCost() + order.GetFuelCost(), 0);
  order.Apply();
  EXPECT_EQ(+troop.fuel, 100);
  EXPECT_EQ(troop.ammunition[0], 9);
  EXPECT_EQ(+g.game->countries[0].money, 0);
}

TEST(TroopLosses, CargoFollowsTheCarriersFall) {
  struct Case {
    int keepRule, oldLevel, newLevel, wantCargoLive;
  };
  // Cargo: 10 machines at level 10.
  for (const Case& c : std::vector<Case>{{0, 10, 5, 5},
                                         {0, 10, 1, 1},
                                         {0, 8, 4, 5},  // 4 × 10 / 8 = 5
                                         {0, 10, 0, 0},
                                         {0, 0, 0, 10},  // no level before: no change
                                         {1, 10, 5, 5},
                                         {1, 10, 10, 10}}) {
    SmallGame g;
    KWTCRuleSwitchOverride rules;
    rules.Set(kRuleCargoKeepsStrength, static_cast<std::uint8_t>(c.keepRule));
    g.AddWeapon(StockWeapon(1, 10));
    int carrier = g.AddTroop({.country = 0, .weapon = 1, .stand = false});
    int cargo = g.AddTroop({.country = 0, .weapon = 1, .stand = false});
    // Cargo entries hold the troop index plus one, so 0 does not name a troop. Storing the bare
    // index would point at the wrong troop.
    g.Troop(0, carrier).cargo[0] = static_cast<std::uint16_t>(cargo + 1);
    g.Troop(0, carrier).ScaleCargoToLevel(0, c.oldLevel, c.newLevel);
    EXPECT_EQ(g.Troop(0, cargo).CountUnits(), c.wantCargoLive)
        << "rule 27 " << c.keepRule << ", " << c.oldLevel << " → " << c.newLevel;
  }
}

TEST(TroopLosses, OneMachineCargoIsCutByStrength) {
  SmallGame g;
  KWTCRuleSwitchOverride rules;
  rules.Set(kRuleCargoKeepsStrength, 1);
  g.AddWeapon(StockWeapon(1, 10));
  g.AddWeapon(StockWeapon(2, 1).Strength(30));
  int carrier = g.AddTroop({.country = 0, .weapon = 1, .stand = false});
  int plane = g.AddTroop({.country = 0, .weapon = 2, .stand = false});
  int pilot = g.AddTroop({.country = 0, .weapon = 2, .stand = false});
  // Entry 3 is used while the ones before it are left unset, so the search through the cargo must
  // not end at the first empty entry. The plane itself carries the pilot, which makes the scaling
  // go down two steps.
  g.Troop(0, carrier).cargo[3] = static_cast<std::uint16_t>(plane + 1);
  g.Troop(0, plane).cargo[0] = static_cast<std::uint16_t>(pilot + 1);
  g.Troop(0, carrier).ScaleCargoToLevel(0, 10, 3);
  // A troop of one machine cannot lose part of its machines, so its strength is cut: 30 × 3 / 10 =
  // 9. That is a fall from level 10 to 3, which is then applied to the pilot with the same result.
  EXPECT_EQ(g.Troop(0, plane).strengths[0], 9);
  EXPECT_EQ(g.Troop(0, pilot).strengths[0], 9);  // follows its own carrier's fall to 3
  g.Troop(0, carrier).ScaleCargoToLevel(0, 3, 0);
  EXPECT_EQ(g.Troop(0, plane).strengths[0], 0);
}

TEST(TroopSight, GameTimeAndWeatherDecideTheRange) {
  SmallGame g;
  KWTCWeapon& weapon = g.AddWeapon(StockWeapon(1, 5));
  weapon.searchRanges[kLayerGround] = 8;
  weapon.nightPercent = 50;
  int gun = g.AddArms({.attack = AttackOn(kTargetGround, 6)});
  g.Arm(1, 0, gun, 1);
  KWTCTroop troop{};
  troop.weapon = 1;
  g.game->progress->date.hour = 8;
  g.game->progress->weather = 0;
  // This overload takes the hour and the weather from the game's progress, where ComputeSightRange
  // is given them. Both fields therefore have to be set before each query.
  EXPECT_EQ(troop.GetSightRange(kLayerGround), 8);
  EXPECT_EQ(troop.GetArmPower(0, kTargetGround), 6);
  g.game->progress->date.hour = 20;  // 深夜
  // Night gives 8 × 50 / 100 = 4, and weather 3 then halves this to 2 further down. The arm's
  // power gets the same percentage, 6 × 50 / 100 = 3.
  EXPECT_EQ(troop.GetSightRange(kLayerGround), 4);
  EXPECT_EQ(troop.GetArmPower(0, kTargetGround), 3);
  g.game->progress->weather = 3;
  EXPECT_EQ(troop.GetSightRange(kLayerGround), 2);
}

TEST(TroopTurn, ComputerCountryTurnNeedsACountryNotPlayedByTheUser) {
  struct Case {
    int current, participation;
    bool want;
  };
  // Participation is set for country 2 alone. The numbers 8 and 0xFFFF give false whatever it
  // holds, and the number has to be checked before it is used as an index into countries.
  for (const Case& c : std::vector<Case>{{2, kCountryComputerPlayed, true},
                                         {2, kCountryUserPlayed, false},
                                         {8, kCountryComputerPlayed, false},
                                         {0xFFFF, kCountryComputerPlayed, false}}) {
    SmallGame g;
    g.game->countries[2].participation = static_cast<std::uint8_t>(c.participation);
    g.game->progress->currentCountry = static_cast<std::uint16_t>(c.current);
    EXPECT_EQ(g.game->IsComputerCountryTurn(), c.want) << c.current;
  }
}

TEST(TroopTurn, PeacePactWithTheCellsOwner) {
  SmallGame g;
  g.game->mapHeader.width = 4;
  g.game->mapHeader.height = 4;
  // Cells lie row by row, so the index is x + y × width. The territory is the country number plus
  // one, and 0 means that no country owns the cell.
  g.game->cells[1 + 2 * 4].territory = 3;  // country 2
  g.game->cells[2 + 2 * 4].territory = 4;  // country 3
  g.game->cells[3 + 2 * 4].territory = 9;  // not a country
  // Bit n of the mask stands for a pact with country n, so country 0 has one with country 2 and
  // none with country 3.
  g.game->countries[0].peaceMask = 1 << 2;
  EXPECT_TRUE(g.game->HasPeacePactWithCellOwner(0, 1, 2));
  EXPECT_FALSE(g.game->HasPeacePactWithCellOwner(0, 2, 2));
  EXPECT_FALSE(g.game->HasPeacePactWithCellOwner(0, 3, 2));
  EXPECT_FALSE(g.game->HasPeacePactWithCellOwner(0, 0, 0));  // no territory
  // Without a range check, x = 9 in row 2 would give index 9 + 2 × 4 = 17, past the 16 cells of
  // this map.
  EXPECT_FALSE(g.game->HasPeacePactWithCellOwner(0, 9, 2));  // off the map
}
