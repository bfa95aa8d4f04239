// Tests of the fight record: filling the sides, arms and rates of fixture fights, the strike order, the simulation,
// firing with the random table and the write-back.
#include "model/combat/fight_record.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "model/combat/combat_values.h"
#include "model/game_data.h"
#include "model/map/hex_geometry.h"
#include "model/rule_switches.h"
#include "model/sight/sight_map.h"
#include "model/troops/troop_record.h"
#include "model/turns/game_progress.h"
#include "tests/model/support/scenes.h"

namespace {

using namespace combat_test;

// Fields of the packed record are copied before they are compared.
int Field(std::int16_t value) { return value; }
// The parameters are passed by value because gtest macros bind their arguments to references,
// which a packed field cannot offer. Widening to int also makes a uint8_t print as a number
// instead of a character when a check fails.
int Field(std::int32_t value) { return value; }
int Field(std::uint16_t value) { return value; }
int Field(std::uint8_t value) { return value; }

// Copies one of the side's three strength arrays: 0 selects the strengths before the fight, 1
// those after it, and any other value the simulated ones. A vector lets a test compare all slots
// at once and prints them together on a mismatch.
std::vector<int> Strengths(const KWTCFightSide& side, int which) {
  std::vector<int> values;
  for (int i = 0; i < kFightStrengthCount; ++i) {
    int value;
    if (which == 0) {
      value = side.strengthsBefore[i];
    } else if (which == 1) {
      value = side.strengthsAfter[i];
    } else {
      value = side.simulatedStrengths[i];
    }
    values.push_back(value);
  }
  return values;
}

// Holds a small game and a fight record of its own. The record here is separate from
// g.game->fightRecord, the one ApplyFire works on, so tests that fire copy it there first. gtest
// builds a new fixture for each test, so edits to the game's arms, terrain or troops do not carry
// over.
class FightRecordTest : public ::testing::Test {
 protected:
  // Places an attacker of country 0 at (2, 2) and a defender of country 1 on its neighbour, and
  // fills the record with arms and rates.
  void Fight(int attackerWeapon, int defenderWeapon) {
    attacker = g.AddTroop({.country = 0, .weapon = attackerWeapon, .column = 2, .row = 2});
    const KWTCHexPos next = GetNeighbourHex(KWTCMapSize{8, 6}, 2, 2, 1);
    defender = g.AddTroop({.country = 1, .weapon = defenderWeapon, .column = next.column, .row = next.row});
    Prepare();
  }
  // Expects both troops to be in the game already. The order matters: the sides must be filled
  // before arms can be chosen for them, and the rates depend on the chosen slots. It may be called
  // again after a change to the game, which refills both sides.
  void Prepare() {
    record.SetAttacker(0, attacker, 2, 2, false, g.game.get());
    record.SetDefender(1, defender, g.game.get());
    record.ChooseArms(g.game.get());
    record.ComputeRates(g.game.get());
  }
  const KWTCFightSide& Side(int side) const { return record.sides[side]; }

  small_game::SmallGame g{kBattlefield};
  KWTCFightRecord record{};
  int attacker = 0, defender = 0;
};

TEST_F(FightRecordTest, SidesAreFilledFromTheTroops) {
  Fight(kInfantry, kTank);
  // Fight has already copied the troop into the record, so this change shows up only after the
  // SetAttacker call that follows. That call also passes (1, 1) instead of the troop's real cell
  // (2, 2), to prove that the side keeps the cell it is given.
  g.TroopRecord(0, attacker).experience = 300;
  record.SetAttacker(0, attacker, 1, 1, true, g.game.get());
  EXPECT_EQ(Field(Side(0).country), 0);
  EXPECT_EQ(Field(Side(0).troop), attacker);
  EXPECT_EQ(Field(Side(0).owner), 0);
  EXPECT_EQ(Field(Side(0).weapon), kInfantry);
  // Fight had chosen a weapon for this side; refilling the side drops that choice until ChooseArms
  // runs again.
  EXPECT_EQ(Field(Side(0).slot), -1);
  EXPECT_EQ(Field(Side(0).column), 1);  // the firing cell
  EXPECT_EQ(Field(Side(0).row), 1);
  EXPECT_EQ(Field(Side(0).moved), 1);
  EXPECT_EQ(Field(Side(0).units), 10);
  EXPECT_EQ(Field(Side(0).experienceBefore), 300);
  EXPECT_EQ(Field(Side(0).experienceAfter), 300);
  // Five tanks of strength 20 fill the first five slots, and the unused slots stay 0.
  EXPECT_EQ(Strengths(Side(1), 0), (std::vector<int>{20, 20, 20, 20, 20, 0, 0, 0, 0, 0}));
  // The strengths after the fight start as a copy of those before it, so firing can subtract from
  // them directly.
  EXPECT_EQ(Strengths(Side(1), 1), Strengths(Side(1), 0));
  EXPECT_TRUE(record.IsTroopSide(0));
  EXPECT_FALSE(record.IsBuildingSide(1));

  // A building target: the cell unpacked from column + row × 256.
  record.SetDefender(kFightBuildingCountry, 4 + 3 * 256, g.game.get());
  // 4 + 3 × 256 = 772; the remainder by 256 gives column 4 and the quotient gives row 3.
  EXPECT_EQ(Field(Side(1).country), kFightBuildingCountry);
  EXPECT_EQ(Field(Side(1).owner), kFightBuildingCountry);
  EXPECT_EQ(Field(Side(1).column), 4);
  EXPECT_EQ(Field(Side(1).row), 3);
  EXPECT_TRUE(record.IsBuildingSide(1));
  EXPECT_FALSE(record.IsTroopSide(1));

  // A troop that does not exist leaves nothing to hit.
  record.SetDefender(1, 200, g.game.get());
  // The side held a building a moment ago. Country -1 replaces it and counts as neither troop nor
  // building, so both predicates must turn false.
  EXPECT_EQ(Field(Side(1).country), -1);
  EXPECT_FALSE(record.IsTroopSide(1));
  EXPECT_FALSE(record.IsBuildingSide(1));
}

TEST_F(FightRecordTest, InfantryAgainstATank) {
  Fight(kInfantry, kTank);
  EXPECT_EQ(Field(Side(0).slot), 1);  // the rocket
  EXPECT_EQ(Field(Side(1).slot), 0);  // the tank gun answers
  EXPECT_EQ(Field(Side(0).strikeOrder), 0);
  EXPECT_EQ(Field(Side(1).strikeOrder), 0);
  EXPECT_EQ(Field(Side(0).attack), 60);
  EXPECT_EQ(Field(Side(1).attack), 30);
  EXPECT_EQ(Field(Side(0).avoidance), 20);  // infantry against the tank's kind 3
  EXPECT_EQ(Field(Side(1).avoidance), 30);  // tank against the infantry's kind 6
  EXPECT_EQ(Field(Side(0).damagePerHit), 5);
  EXPECT_EQ(Field(Side(1).damagePerHit), 6);
  EXPECT_EQ(Field(Side(0).mounts), 1);
  EXPECT_FALSE(record.StrikesSecond(0));
  EXPECT_FALSE(record.StrikesSecond(1));
  EXPECT_EQ(Field(Side(0).displayValues[0]), 60);
  EXPECT_EQ(Field(Side(0).displayValues[2]), 20);
  EXPECT_EQ(Field(Side(1).displayValues[0]), 30);
  EXPECT_EQ(Field(Side(1).displayValues[2]), 30);
  EXPECT_EQ(GetHitRate(record, 0, false, g.game.get()), 42);  // (100 - 30) × 60 / 100
  // The same formula from the other side: (100 - 20) × 30 / 100 = 24. A side's attack is always
  // paired with the opponent's avoidance.
  EXPECT_EQ(GetHitRate(record, 1, false, g.game.get()), 24);
  // 1 mount × 10 units × 42 / 100 = 4, × min(20, (15 + 1) / 4).
  EXPECT_EQ(GetDamageCap(record, 0, g.game.get()), 16);

  // Spread hits: half the damage per hit, rounded up.
  record.ComputeAttackerRates(g.game.get());
  EXPECT_EQ(Field(Side(0).damagePerHit), 3);
  // Only the attacker's figures are recomputed; the defender's avoidance stays as ComputeRates
  // left it.
  EXPECT_EQ(Field(Side(1).avoidance), 30);
}

TEST_F(FightRecordTest, ExperienceAndTerrainRaiseTheFigures) {
  g.SetTerrain(2, 2, kForest);
  // The steps of Fight are spelled out here because the level experience has to be set between
  // adding the troop and Prepare, which reads it.
  attacker = g.AddTroop({.country = 0, .weapon = kInfantry, .column = 2, .row = 2});
  g.TroopRecord(0, attacker).levelExperience = 1700;  // level 4: +20 percent
  const KWTCHexPos next = GetNeighbourHex(KWTCMapSize{8, 6}, 2, 2, 1);
  defender = g.AddTroop({.country = 1, .weapon = kTank, .column = next.column, .row = next.row});
  Prepare();
  // 60 raised by 20 percent is 72.
  EXPECT_EQ(Field(Side(0).attack), 72);
  EXPECT_EQ(Field(Side(0).avoidance), 31);  // 20 + 4 = 24, + 30 percent in the forest
  EXPECT_EQ(Field(Side(0).displayValues[1]), 20);
  EXPECT_EQ(Field(Side(0).displayValues[3]), 20);
  EXPECT_EQ(Field(Side(0).displayValues[5]), kForestEffect);
}

TEST_F(FightRecordTest, FighterAgainstBomberByDayAndAtNight) {
  Fight(kFighter, kBomber);
  EXPECT_EQ(Field(Side(0).slot), 0);
  EXPECT_EQ(Field(Side(1).slot), 0);
  EXPECT_EQ(Field(Side(0).attack), 70);
  EXPECT_EQ(Field(Side(1).attack), 20);
  // The tail gun is of class 1, the cannon of class 0: the bomber fires second.
  EXPECT_TRUE(record.StrikesSecond(1));
  EXPECT_TRUE(record.FiresFirst(1));
  EXPECT_FALSE(record.StrikesSecond(0));
  // Only the rates are recomputed after nightfall; the slots chosen by day stay in place, so the
  // change in attack comes from the night alone.
  g.SetNight(true);
  record.ComputeRates(g.game.get());
  EXPECT_EQ(Field(Side(0).attack), 35);  // the fighter sees half at night
  EXPECT_EQ(Field(Side(1).attack), 20);
}

TEST_F(FightRecordTest, DestroyerAgainstSubmarineKeepsArmsThatCannotHitUnderWater) {
  // Rows 1 to 3 become sea across the full width, which covers the attacker's cell (2, 2) and
  // whichever neighbour the defender is placed on.
  for (int column = 0; column < 8; ++column) {
    for (int row = 1; row <= 3; ++row) g.SetTerrain(column, row, kSea);
  }
  // A deck gun that would be the better choice if it could hit under water.
  KWTCArms& deck = g.game->arms[static_cast<std::size_t>(kDeckGun - 1)];
  deck.attack[kTargetUnderwater] = 250;
  deck.shots = 30;
  Fight(kDestroyer, kSubmarine);
  // Asked directly with these arguments, the selection returns slot 0, yet the record below holds
  // slot 1. The record's choice therefore rests on a restriction that this call does not apply,
  // not on weaker figures for slot 0.
  EXPECT_EQ(SelectAttackWeapon(0, attacker, 2, 2, 1, defender, -1, -1, 0x08, 0, nullptr, nullptr, g.game.get()), 0);
  EXPECT_EQ(Field(Side(0).slot), 1);  // depth charges
  EXPECT_EQ(Field(Side(1).slot), 0);  // the torpedo answers: nothing is forbidden to the defender
  EXPECT_EQ(Field(Side(0).attack), 80);
  EXPECT_EQ(Field(Side(1).attack), 90);
  EXPECT_EQ(Field(Side(0).strikeOrder), 2);
  // The attacker's order of 2 is higher than that of the torpedo, so the submarine fires before
  // the destroyer that attacked it.
  EXPECT_TRUE(record.StrikesSecond(0));
}

TEST_F(FightRecordTest, ArtilleryAgainstABuildingDrawsNoCounterFire) {
  // Fight cannot be used here, as it would add a defending troop. The target is a building at (2,
  // 2), packed as 2 + 2 × 256 = 514.
  attacker = g.AddTroop({.country = 0, .weapon = kArtillery, .column = 5, .row = 2});
  record.SetAttacker(0, attacker, 5, 2, false, g.game.get());
  record.SetDefender(kFightBuildingCountry, 2 + 2 * 256, g.game.get());
  record.ChooseArms(g.game.get());
  record.ComputeRates(g.game.get());
  EXPECT_EQ(Field(Side(0).slot), 0);
  EXPECT_EQ(Field(Side(0).attack), 30);
  EXPECT_EQ(Field(Side(0).avoidance), 5);
  EXPECT_EQ(Field(Side(1).slot), -1);
  EXPECT_EQ(Field(Side(1).strikeOrder), kNoStrikeOrder);
  EXPECT_EQ(Field(Side(1).attack), 0);
  EXPECT_EQ(Field(Side(1).avoidance), 0);
  // A side without a weapon carries kNoStrikeOrder, which must not rank below a real order;
  // otherwise the artillery would wait for an answer that never comes.
  EXPECT_FALSE(record.StrikesSecond(0));
  // With an avoidance of 0 the rate equals the attack: 100 × 30 / 100 = 30.
  EXPECT_EQ(GetHitRate(record, 0, false, g.game.get()), 30);
  EXPECT_EQ(GetDamageCap(record, 0, g.game.get()), 0);
  EXPECT_EQ(g.game->ApplyFire(1, false), 0);  // a building does not fire
}

TEST_F(FightRecordTest, AnUnseenAttackerDrawsNoCounterFire) {
  attacker = g.AddTroop({.country = 0, .weapon = kInfantry, .column = 2, .row = 2});
  const KWTCHexPos next = GetNeighbourHex(KWTCMapSize{8, 6}, 2, 2, 1);
  defender = g.AddTroop({.country = 1, .weapon = kTank, .column = next.column, .row = next.row});
  KWTCRuleSwitchOverride rules;
  rules.Set(kRuleFogOfWar, 1);  // fog of war
  // The fresh sight map does not show the attacker's cell to country 1, so the tank finds no slot
  // to answer with. The attacker's own choice is the same as without fog.
  g.game->sightMap = std::make_unique<KWTCSightMap>(*g.game);
  Prepare();
  EXPECT_EQ(Field(Side(0).slot), 1);
  EXPECT_EQ(Field(Side(1).slot), -1);
  EXPECT_EQ(Field(Side(1).attack), 0);
  // Marks the attacker's cell as seen by country 1 on the ground layer. Prepare then has to run
  // again, because the slot -1 is already stored in the record.
  g.game->sightMap->Set(1, 2, 2, kLayerGround);
  Prepare();
  EXPECT_EQ(Field(Side(1).slot), 0);
}

TEST(FightRecord, StrikesSecondOnlyAgainstAStrictlyLowerOrder) {
  struct Case {
    int order0, order1;
    bool second0, second1;
  };
  // Equal orders make neither side second, even at 100, so both fire at full strength. Only a
  // strictly higher order than the opponent's makes a side wait.
  const std::vector<Case> cases = {
      {0, 0, false, false}, {0, 1, false, true}, {2, 1, true, false}, {100, 0, true, false}, {100, 100, false, false}};
  for (const Case& c : cases) {
    KWTCFightRecord record{};
    record.sides[0].strikeOrder = static_cast<std::int16_t>(c.order0);
    record.sides[1].strikeOrder = static_cast<std::int16_t>(c.order1);
    EXPECT_EQ(record.StrikesSecond(0), c.second0) << c.order0 << " " << c.order1;
    EXPECT_EQ(record.StrikesSecond(1), c.second1) << c.order0 << " " << c.order1;
    // FiresFirst(1) is expected to match StrikesSecond(1): it is true when side 0 has the lower
    // order and so gets its shots in ahead of side 1.
    EXPECT_EQ(record.FiresFirst(1), c.second1);
  }
  KWTCFightRecord record{};
  // Side numbers other than 0 and 1 must give a neutral answer and not index past the two sides.
  EXPECT_FALSE(record.StrikesSecond(2));
  EXPECT_FALSE(record.StrikesSecond(-1));
  EXPECT_EQ(record.CountUnitsBefore(5), 0);
}

TEST_F(FightRecordTest, SimulationLetsTheSecondStrikerFireWithItsSurvivors) {
  Fight(kInfantry, kTank);
  record.Simulate(g.game.get());
  // Equal orders: both fire with all their units. 4 hits of 4 on the tank's first machine, 1 hit of
  // 4 on the infantry's.
  EXPECT_EQ(Strengths(Side(1), 2), (std::vector<int>{4, 20, 20, 20, 20, 0, 0, 0, 0, 0}));
  EXPECT_EQ(Strengths(Side(0), 2), (std::vector<int>{6, 10, 10, 10, 10, 10, 10, 10, 10, 10}));

  // The rocket fires last and the tank gun now kills one man per hit: 9 men fire 3 hits.
  g.game->arms[static_cast<std::size_t>(kRocket - 1)].weaponClass = 2;
  g.game->arms[static_cast<std::size_t>(kTankGun - 1)].shots = 40;
  // Rates are derived from the arms table, so they must be recomputed after the edit. ChooseArms
  // is left out, which keeps the slots chosen by Fight.
  record.ComputeRates(g.game.get());
  ASSERT_TRUE(record.StrikesSecond(0));
  // Each simulation starts again from the strengths before the fight: the first tank ends at 8
  // below, which it could not do if it had kept the 4 from the first run.
  record.Simulate(g.game.get());
  // The tank's single hit now kills one of 10 men. The 9 left score 9 × 42 / 100 = 3 hits of 4,
  // taking 12 from the first tank: 20 - 12 = 8.
  EXPECT_EQ(record.CountUnitsSimulated(0), 9);
  EXPECT_EQ(Strengths(Side(1), 2), (std::vector<int>{8, 20, 20, 20, 20, 0, 0, 0, 0, 0}));
  // The real troops are untouched.
  EXPECT_EQ(Field(g.TroopRecord(1, defender).strengths[0]), 20);
}

TEST(FightRecord, HitRateIsClampedAndDrawsOnceWhenRandomized) {
  small_game::SmallGame g{kBattlefield};
  g.SeedRandom(7);
  struct Case {
    int attack, avoidance, want;
  };
  // An attack of 0 or less is returned unchanged: -3 stays -3, where the formula would give -2.
  // For a positive attack the result is held between 1 and 100: 50 against 150 would be -25 and
  // becomes 1, 300 against 0 becomes 100, and 1 against 99 rounds down to 0 and becomes 1.
  const std::vector<Case> cases = {{50, 20, 40}, {0, 20, 0},    {-3, 20, -3}, {50, 100, 1},
                                   {50, 150, 1}, {300, 0, 100}, {1, 99, 1}};
  for (const Case& c : cases) {
    KWTCFightRecord record{};
    record.sides[0].attack = static_cast<std::int16_t>(c.attack);
    record.sides[1].avoidance = static_cast<std::int16_t>(c.avoidance);
    EXPECT_EQ(GetHitRate(record, 0, false, g.game.get()), c.want) << c.attack << " " << c.avoidance;
  }
  KWTCFightRecord record{};
  record.sides[0].attack = 50;
  record.sides[1].avoidance = 20;
  // Copying the whole table saves its cursor too, so restoring it later replays the same draw.
  const KWTCRandomTable saved = g.game->randomTable;
  const int cursor = g.game->randomTable.GetGroupCursor();
  const int rate = GetHitRate(record, 0, true, g.game.get());
  EXPECT_EQ(g.game->randomTable.GetGroupCursor(), cursor + 1);
  // The draw moves the attack by up to 5 percent either way before avoidance is applied. In whole
  // numbers that is 47 to 52, so the rate lies between 80 × 47 / 100 = 37 and 80 × 52 / 100 = 41.
  EXPECT_GE(rate, 80 * (50 * 95 / 100) / 100);
  EXPECT_LE(rate, 80 * (50 * 105 / 100) / 100);
  g.game->randomTable = saved;
  EXPECT_EQ(GetHitRate(record, 0, true, g.game.get()), rate);
  // No attack, no draw.
  record.sides[0].attack = 0;
  GetHitRate(record, 0, true, g.game.get());
  // The cursor went back with the saved table and the repeated call moved it on by one, so + 1
  // here means the call with no attack drew nothing.
  EXPECT_EQ(g.game->randomTable.GetGroupCursor(), cursor + 1);
}

TEST(FightRecord, RolledDamageStaysBetweenHalfAndFull) {
  small_game::SmallGame g{kBattlefield};
  g.SeedRandom(11);
  struct Case {
    int damage, draws, low;
  };
  // The low end is half the damage rounded up: 3 gives 2 and 255 gives 128. For 0 and 1 the low
  // end equals the full damage, so there is nothing to roll and no draw is taken. An extra draw
  // would shift every later result from the table.
  for (const Case& c : std::vector<Case>{{0, 0, 0}, {1, 0, 1}, {2, 1, 1}, {3, 1, 2}, {10, 1, 5}, {255, 1, 128}}) {
    KWTCFightRecord record{};
    record.sides[0].damagePerHit = static_cast<std::int16_t>(c.damage);
    for (int i = 0; i < 50; ++i) {
      const int cursor = g.game->randomTable.GetGroupCursor();
      const int rolled = RollDamagePerHit(record, 0, g.game.get());
      EXPECT_EQ(g.game->randomTable.GetGroupCursor(), cursor + c.draws) << c.damage;
      EXPECT_GE(rolled, c.low) << c.damage;
      EXPECT_LE(rolled, c.damage) << c.damage;
    }
  }
}

TEST_F(FightRecordTest, FullDamageHitsFollowTheShotOrder) {
  Fight(kInfantry, kTank);
  g.SeedRandom(5);
  // ApplyFire reads and changes the game's own record, so the prepared one is copied in and then
  // adjusted by reference.
  KWTCFightRecord& current = g.game->fightRecord;
  current = record;
  // Even 5 percent less than 255 is far above 100, so with no avoidance the rate is clamped to 100
  // whatever is drawn.
  current.sides[0].attack = 255;  // every shot hits
  current.sides[1].avoidance = 0;
  current.sides[0].damagePerHit = 3;
  const int cursor = g.game->randomTable.GetGroupCursor();
  EXPECT_EQ(g.game->ApplyFire(0, true), 10);
  // Shots 0-4 hit machines 0-4; shots 5-9 find machines 5-9 empty and go round to machine 0.
  EXPECT_EQ(Strengths(current.sides[1], 1), (std::vector<int>{2, 17, 17, 17, 17, 0, 0, 0, 0, 0}));
  EXPECT_EQ(Field(g.game->fullDamageFlags[0]), 1);
  EXPECT_EQ(Field(g.game->fullDamageFlags[1]), 0);
  EXPECT_EQ(g.game->randomTable.GetGroupCursor(), cursor + 11);  // the rate, then one per shot
  EXPECT_EQ(current.CountUnitsAfter(1), 5);
  EXPECT_EQ(current.StrengthBefore(1, g.game.get()), 10);

  // Without full damage every hit also rolls its damage.
  current = record;
  current.sides[0].attack = 255;
  current.sides[1].avoidance = 0;
  current.sides[0].damagePerHit = 3;
  const int before = g.game->randomTable.GetGroupCursor();
  EXPECT_EQ(g.game->ApplyFire(0, false), 10);
  // One draw for the rate, ten for the shots and ten for the damage of the ten hits make 21.
  EXPECT_EQ(g.game->randomTable.GetGroupCursor(), before + 21);
}

TEST_F(FightRecordTest, DamageStaysWithinTwoMachinesOfTheExpectedDamage) {
  Fight(kInfantry, kTank);
  for (unsigned seed = 1; seed <= 30; ++seed) {
    g.SeedRandom(seed);
    KWTCFightRecord& current = g.game->fightRecord;
    current = record;
    current.sides[0].attack = 50;
    current.sides[1].avoidance = 0;
    current.sides[0].damagePerHit = 40;
    current.sides[0].mounts = 3;
    // Machines far stronger than the weapon's 20, so that nothing runs out.
    for (int i = 0; i < kFightStrengthCount; ++i) current.sides[1].strengthsAfter[i] = 200;
    const int cap = GetDamageCap(current, 0, g.game.get());
    ASSERT_EQ(cap, 300);  // 3 × 10 × 50 / 100 = 15, × min(20, 30)
    g.game->ApplyFire(0, false);
    int done = 0;
    for (int i = 0; i < kFightStrengthCount; ++i) done += 200 - current.sides[1].strengthsAfter[i];
    // The margin of 40 is one full hit, or two machines of strength 20.
    EXPECT_GE(done, cap - 40) << seed;
    EXPECT_LE(done, cap + 40) << seed;
  }
}

TEST_F(FightRecordTest, TheSameRandomCursorRepeatsTheFight) {
  Fight(kFighter, kBomber);
  g.SeedRandom(42);
  for (int i = 0; i < 17; ++i) g.game->Random(0, 1);  // somewhere inside the table
  const KWTCRandomTable saved = g.game->randomTable;
  std::vector<int> first;
  for (int pass = 0; pass < 2; ++pass) {
    g.game->randomTable = saved;
    // The record is reset along with the table, because the first pass leaves its losses in the
    // game's copy.
    g.game->fightRecord = record;
    std::vector<int> outcome;
    outcome.push_back(g.game->ApplyFire(0, false));
    outcome.push_back(g.game->ApplyFire(1, false));
    for (int side = 0; side < 2; ++side) {
      for (int value : Strengths(g.game->fightRecord.sides[side], 1)) outcome.push_back(value);
    }
    // Including the cursor also catches a pass that reaches the same losses with a different
    // number of draws.
    outcome.push_back(g.game->randomTable.GetGroupCursor());
    if (pass == 0) {
      first = outcome;
    } else {
      EXPECT_EQ(outcome, first);
    }
  }
}

TEST_F(FightRecordTest, ResultIsWrittenBackToTheTroop) {
  Fight(kInfantry, kTank);
  KWTCTroopRecord& tank = g.TroopRecord(1, defender);
  tank.experience = 100;
  tank.fatigue = 10;
  const int rounds = tank.ammunition[0];
  // The dead machine sits in front of live ones, so the write-back has to close the gap. The
  // damaged third machine shows that the order of the survivors is kept.
  const std::int16_t after[kFightStrengthCount] = {0, 20, 5, 20, 20, 0, 0, 0, 0, 0};
  for (int i = 0; i < kFightStrengthCount; ++i) record.sides[1].strengthsAfter[i] = after[i];
  record.sides[1].experienceBefore = 100;
  record.sides[1].experienceAfter = 110;
  // The battle may rewrite the units field; fatigue follows the strength arrays.
  record.sides[1].units = 1;
  // Live machines count here, not their remaining strength: 4 of 5 give 8, just as 5 give 10 in
  // the shot-order test, although only 65 of 100 points are left.
  EXPECT_EQ(record.StrengthAfter(1, g.game.get()), 8);
  record.ApplyResult(1, g.game.get());
  EXPECT_EQ(Field(tank.strengths[0]), 20);  // the live machines move to the front
  EXPECT_EQ(Field(tank.strengths[1]), 5);
  EXPECT_EQ(tank.CountUnits(), 4);
  // 100 + 10 + 5 = 115.
  EXPECT_EQ(Field(tank.experience), 115);  // a gain of 10, raised by half once
  EXPECT_EQ(Field(tank.fatigue), 17);      // 10 + 1 machine lost + 6
  EXPECT_EQ(Field(tank.ammunition[0]), rounds - 1);
  EXPECT_TRUE(tank.HasFlag(kTroopFought));

  tank.fatigue = 48;
  record.ApplyResult(1, g.game.get());
  // The same result applied again would add 7 and reach 55, so the value stops at the limit of 50.
  EXPECT_EQ(Field(tank.fatigue), 50);
  {
    // The block keeps the override alive for this one write-back only.
    KWTCRuleSwitchOverride rules;
    rules.Set(kRuleFatigue, 0);
    tank.fatigue = 0;
    record.ApplyResult(1, g.game.get());
    EXPECT_EQ(Field(tank.fatigue), 0);
  }
  // A building side has no troop to write to.
  KWTCFightRecord building{};
  building.FillSide(1, kFightBuildingCountry, 3, g.game.get());
  // These calls have no result to compare; the test only requires that a building side and the
  // side number 4, which is out of range, are accepted without a crash.
  building.ApplyResult(1, g.game.get());
  building.ApplyResult(4, g.game.get());
}

}  // namespace
