// Rule switches: the fixed table, numbers out of range, and a test's replacement table.
#include "model/rule_switches.h"

#include <gtest/gtest.h>

#include <set>

#include "model/game_holder.h"
#include "model/game_state.h"
#include "support/test_support.h"

TEST(RuleSwitches, FixedTableHasTheRulesOnThatTheGameUses) {
  // The list is written out by hand, so switching any table entry on or off fails here until the
  // list is changed with it.
  const std::set<int> on = {1,  2,  3,  4,  5,  6,  7,  8,  10, 11, 12, 13, 15, 17, 18, 19, 20, 21, 22,
                            24, 27, 28, 29, 30, 32, 33, 34, 35, 40, 41, 42, 44, 45, 46, 47, 48, 50};
  for (int rule = 0; rule < kRuleSwitchCount; ++rule) {
    // The value must be exactly 1 or 0: an entry of 2 would fail the second check even where the
    // first one holds.
    EXPECT_EQ(IsRuleSwitchOn(rule), on.count(rule) == 1) << "rule " << rule;
    EXPECT_EQ(GetRuleSwitchValue(rule), on.count(rule) == 1 ? 1 : 0) << "rule " << rule;
  }
}

TEST(RuleSwitches, NumbersOutsideTheTableAreOff) {
  // With every entry on, an off answer below can come only from the range check and not from a
  // zero in the table.
  KWTCRuleSwitchTable allOn;
  allOn.fill(1);
  KWTCRuleSwitchOverride rules(allOn);
  for (int rule : {-1, 52, 53, 255, 100000}) {
    EXPECT_FALSE(IsRuleSwitchOn(rule)) << rule;
    EXPECT_EQ(GetRuleSwitchValue(rule), 0) << rule;
  }
  // Setting a number outside the table must have no effect, so 52 still reads as off afterwards.
  rules.Set(52, 1);
  rules.Set(-1, 1);
  EXPECT_FALSE(IsRuleSwitchOn(52));
}

TEST(RuleSwitches, OverrideReplacesTheTableForItsLifetime) {
  ASSERT_FALSE(IsRuleSwitchOn(31));
  ASSERT_TRUE(IsRuleSwitchOn(3));
  {
    KWTCRuleSwitchOverride rules;
    rules.Set(31, 1);
    rules.Set(3, 0);
    EXPECT_TRUE(IsRuleSwitchOn(31));
    EXPECT_FALSE(IsRuleSwitchOn(3));
    EXPECT_TRUE(IsRuleSwitchOn(4));  // a copy of the fixed table otherwise
    {
      KWTCRuleSwitchOverride inner;
      EXPECT_TRUE(IsRuleSwitchOn(31));  // starts from the table in force
      // Both changes belong to the inner table. When it goes, the outer one answers again, with 31
      // on and 9 off.
      inner.Set(31, 0);
      inner.Set(9, 2);
      EXPECT_FALSE(IsRuleSwitchOn(31));
      // The value comes back as it was set, not cut down to 1.
      EXPECT_EQ(GetRuleSwitchValue(9), 2);
    }
    EXPECT_TRUE(IsRuleSwitchOn(31));
    EXPECT_FALSE(IsRuleSwitchOn(9));
  }
  EXPECT_FALSE(IsRuleSwitchOn(31));
  EXPECT_TRUE(IsRuleSwitchOn(3));
  EXPECT_EQ(kRuleSwitches[31], 0);
}

TEST(RuleSwitches, GameObjectAnswersFromTheTableInForce) {
  testing_support::TempProgramFolder folder;
  KWTCGameHolder holder;
  // The same reference is asked before and after the override is made, so its answers may not come
  // from a copy taken at construction.
  const KWTCGameState& game = holder.State();
  EXPECT_TRUE(game.IsFeatureOn(17));
  EXPECT_FALSE(game.IsFeatureOn(31));
  EXPECT_FALSE(game.IsFeatureOn(52));
  EXPECT_EQ(game.GetFeatureValue(50), 1);
  EXPECT_EQ(game.GetFeatureValue(-1), 0);
  KWTCRuleSwitchOverride rules;
  rules.Set(31, 1);
  rules.Set(17, 0);
  EXPECT_TRUE(game.IsFeatureOn(31));
  EXPECT_FALSE(game.IsFeatureOn(17));
  EXPECT_EQ(game.GetFeatureValue(31), 1);
}
