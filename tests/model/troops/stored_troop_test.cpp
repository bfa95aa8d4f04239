// Tests of the campaign's stored troop: the conversion to and from the troop record, experience and fatigue.
#include "model/troops/stored_troop.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "model/troops/troop_record.h"

namespace {

// Related fields get different values, such as 1800 for levelExperience and 1750 for experience,
// so a conversion that drops or swaps one of them is noticed.
KWTCTroopRecord MakeFullTroop() {
  KWTCTroopRecord troop{};
  troop.state = 1;
  std::memset(troop.name, 'n', 34);  // the longest name: 34 bytes and the NUL
  troop.weapon = 1234;
  troop.productionTurns = 3;
  troop.column = 40;
  troop.row = 50;
  troop.armsSet = 2;
  troop.levelExperience = 1800;
  troop.fuel = 321;
  // Six flags are set, but only aboard, carrying and in production survive storing; acted, stored
  // and fought are dropped.
  troop.flags = kTroopActed | kTroopAboard | kTroopCarrying | kTroopStored | kTroopFought | kTroopInProduction;
  troop.experience = 1750;
  troop.fatigue = 25;
  for (int slot = 0; slot < kCargoSlotCount; ++slot) troop.cargo[slot] = static_cast<std::uint16_t>(slot * 3);
  troop.carrier = 17;
  troop.keyTroopBits = 5;
  for (int machine = 0; machine < kMaxMachines; ++machine)
    troop.strengths[machine] = static_cast<std::uint8_t>(machine + 1);
  troop.fullMachines = 10;
  troop.troopNumber = 77;
  for (int slot = 0; slot < kArmsSlotCount; ++slot) troop.ammunition[slot] = static_cast<std::uint8_t>(10 + slot);
  return troop;
}

}  // namespace

TEST(StoredTroop, RoundTripKeepsWhatACampaignCarries) {
  KWTCTroopRecord troop = MakeFullTroop();
  KWTCStoredTroop stored;
  // The filler 0xee makes any byte that FromTroop leaves unwritten visible, including the unused
  // ones checked below.
  std::memset(&stored, 0xee, sizeof stored);
  // The number passed in is stored, not the troop's own 77.
  stored.FromTroop(troop, 412);
  EXPECT_TRUE(stored.IsUsed());
  EXPECT_EQ(+stored.troopNumber, 412);
  EXPECT_EQ(+stored.flags, kTroopAboard | kTroopCarrying | kTroopInProduction);
  EXPECT_EQ(stored.GetName(), std::string(34, 'n'));
  EXPECT_EQ(stored.unused91, 0);
  EXPECT_EQ(stored.unused94[1], 0);

  KWTCTroopRecord back;
  // The same filler on the way back shows that ToTroop itself writes the zero in offMap and the
  // NUL after the 34 name bytes.
  std::memset(&back, 0xee, sizeof back);
  stored.ToTroop(back);
  EXPECT_EQ(back.state, 1);
  EXPECT_EQ(back.offMap, 0);
  EXPECT_EQ(back.GetName(), troop.GetName());
  EXPECT_EQ(back.name[34], '\0');
  EXPECT_EQ(+back.weapon, troop.weapon);
  EXPECT_EQ(back.productionTurns, troop.productionTurns);
  EXPECT_EQ(back.armsSet, troop.armsSet);
  EXPECT_EQ(+back.fuel, troop.fuel);
  // The comparison is with the stored flags, because the original troop still has the three that
  // were dropped.
  EXPECT_EQ(+back.flags, stored.flags);
  EXPECT_EQ(+back.experience, troop.experience);
  EXPECT_EQ(+back.levelExperience, troop.levelExperience);
  EXPECT_EQ(+back.fatigue, troop.fatigue);
  EXPECT_EQ(+back.carrier, troop.carrier);
  EXPECT_EQ(back.fullMachines, troop.fullMachines);
  EXPECT_EQ(0, std::memcmp(back.cargo, troop.cargo, sizeof back.cargo));
  EXPECT_EQ(0, std::memcmp(back.strengths, troop.strengths, sizeof back.strengths));
  EXPECT_EQ(0, std::memcmp(back.ammunition, troop.ammunition, sizeof back.ammunition));
  // What belongs to one map is not carried: the cell, the key-troop bits, the number.
  EXPECT_EQ(back.column, 0);
  EXPECT_EQ(back.keyTroopBits, 0);
  EXPECT_EQ(+back.troopNumber, 0);

  KWTCStoredTroop again;
  again.FromTroop(back, 412);
  // Storing the result again must give the same bytes, unused ones included. The number 412 is
  // passed again because ToTroop leaves troopNumber at 0.
  EXPECT_EQ(0, std::memcmp(&again, &stored, sizeof stored));
}

TEST(StoredTroop, ShortNamesEndWithTheirNul) {
  KWTCTroopRecord troop{};
  std::strcpy(troop.name, "第１戦車隊");
  KWTCStoredTroop stored;
  stored.FromTroop(troop, 1);
  EXPECT_EQ(stored.GetName(), "第１戦車隊");
  // The record starts uninitialised, so the short name ends correctly only if ToTroop writes its
  // NUL.
  KWTCTroopRecord back;
  stored.ToTroop(back);
  EXPECT_STREQ(back.name, "第１戦車隊");
}

// Both experience fields start at 600 so that the clamp shows which one it cuts: experience falls
// to 500, which is also returned, and levelExperience stays.
TEST(StoredTroop, ExperienceAndFatigueFollowTheTroopsRules) {
  KWTCStoredTroop stored{};
  stored.levelExperience = 600;
  stored.experience = 600;
  EXPECT_EQ(stored.ClampExperience(10), 500);
  EXPECT_EQ(+stored.experience, 500);
  EXPECT_EQ(+stored.levelExperience, 600);

  struct Case {
    int fatigue, want;
  };
  // Recovery takes off 10 and stops at 0. Fatigue is unsigned, so 4 - 10 without that stop would
  // wrap to a huge value.
  for (const Case& c : std::vector<Case>{{50, 40}, {10, 0}, {4, 0}, {0, 0}}) {
    stored.fatigue = static_cast<std::uint16_t>(c.fatigue);
    stored.RecoverFatigue();
    EXPECT_EQ(+stored.fatigue, c.want) << c.fatigue;
  }
}
