// Tests of the troops of a loaded save cut to their weapons: strengths, machines, ammunition with the base model, fuel.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "model/game_data.h"
#include "model/support/small_game.h"
#include "model/support/test_weapons.h"
#include "model/troops/troop_record.h"
#include "model/weapons/weapon.h"

using small_game::SmallGame;
using small_game::StockWeapon;

namespace {

// Copies the whole array, unused entries included, so one vector comparison also shows whether
// entries past the weapon's machine count were cleared.
std::vector<int> Strengths(const KWTCTroopRecord& troop) {
  std::vector<int> values;
  for (int m = 0; m < kMaxMachines; ++m) values.push_back(troop.strengths[m]);
  return values;
}

// Returns all arms slots in slot order, so a comparison also covers the slots for which the weapon
// carries no load.
std::vector<int> Ammunition(const KWTCTroopRecord& troop) {
  std::vector<int> values;
  for (int slot = 0; slot < kArmsSlotCount; ++slot) values.push_back(troop.ammunition[slot]);
  return values;
}

}  // namespace

TEST(TroopRefill, StrengthsAreCutToTheWeaponAndItsMachines) {
  SmallGame t;
  KWTCGameData& game = *t.game;
  t.AddWeapon(StockWeapon(1, 4));
  t.AddWeapon(StockWeapon(2, 12).Strength(5));  // a damaged weapon record naming more machines than a troop holds
  const int cut = t.AddTroop({.country = 0, .weapon = 1, .live = 0, .stand = false});
  // Weapon 1 has 4 machines of strength 10. The 15 tests the cut per machine, while the two 9s and
  // the last 1 lie past the fourth machine and have to become 0.
  const std::uint8_t loaded[kMaxMachines] = {15, 10, 3, 0, 9, 9, 0, 0, 0, 1};
  for (int m = 0; m < kMaxMachines; ++m) t.TroopRecord(0, cut).strengths[m] = loaded[m];
  const int capped = t.AddTroop({.country = 7, .weapon = 2, .live = 0, .stand = false});
  for (int m = 0; m < kMaxMachines; ++m) t.TroopRecord(7, capped).strengths[m] = 8;
  // The civilians and free slots are not looked at.
  const int civilian = t.AddTroop({.country = kCiviliansCountry, .weapon = 1, .live = 0, .stand = false});
  for (int m = 0; m < kMaxMachines; ++m) t.TroopRecord(kCiviliansCountry, civilian).strengths[m] = 20;
  // Nothing was added for country 1, so this slot is free. It gets a weapon that exists, so the 20
  // stays because the slot is skipped and not because the weapon lookup fails.
  game.GetTroopRecord(1, 0).strengths[0] = 20;
  game.GetTroopRecord(1, 0).weapon = 1;

  game.ClampTroopsToWeapons();

  // Never raised: a lost machine stays lost, a weak one stays weak.
  EXPECT_EQ(Strengths(t.TroopRecord(0, cut)), (std::vector<int>{10, 10, 3, 0, 0, 0, 0, 0, 0, 0}));
  // Each 8 is cut to the weapon's strength of 5. The 12 machines have to be held to kMaxMachines,
  // or the clamp would run past the end of strengths.
  EXPECT_EQ(Strengths(t.TroopRecord(7, capped)), std::vector<int>(kMaxMachines, 5));
  EXPECT_EQ(Strengths(t.TroopRecord(kCiviliansCountry, civilian)), std::vector<int>(kMaxMachines, 20));
  // The unary plus makes an int temporary, so EXPECT_EQ binds its reference to that and not to the
  // field in the record.
  EXPECT_EQ(+game.GetTroopRecord(1, 0).strengths[0], 20);
}

TEST(TroopRefill, AmmunitionIsCutToTheLargerOfWeaponAndBaseModel) {
  SmallGame t;
  KWTCGameData& game = *t.game;
  t.AddWeapon(StockWeapon(1, 5));
  t.AddWeapon(StockWeapon(2, 5).Fuel(80));
  t.AddWeapon(StockWeapon(3, 5));
  // The limit is taken slot by slot, not from one model as a whole. In set 2 the base gives 20 and
  // 2 and the improved weapon 6 and 8, so the limits are 20 and 8.
  KWTCWeapon& base = t.Weapon(1);
  base.armsSets[2].ammunition[0] = 20;
  base.armsSets[2].ammunition[1] = 2;
  KWTCWeapon& improved = t.Weapon(2);
  improved.baseModel = 1;
  improved.armsSets[2].ammunition[0] = 6;
  improved.armsSets[2].ammunition[1] = 8;
  improved.armsSets[2].fuel = 60;
  // Improved from a weapon that is not in the game: only its own values count.
  KWTCWeapon& orphan = t.Weapon(3);
  orphan.baseModel = 999;
  orphan.armsSets[0].ammunition[0] = 4;
  orphan.armsSets[0].fuel = 50;

  const int troop = t.AddTroop({.country = 0, .weapon = 2, .stand = false});
  KWTCTroopRecord& record = t.TroopRecord(0, troop);
  record.armsSet = 2;
  // The first two slots are above their limits. Slots 2 and 3 hold 1 and 9 rounds although neither
  // model has a load there, so both drop to 0.
  const std::uint8_t loaded[kArmsSlotCount] = {30, 30, 1, 9, 0};
  for (int slot = 0; slot < kArmsSlotCount; ++slot) record.ammunition[slot] = loaded[slot];
  record.fuel = 500;
  const int orphaned = t.AddTroop({.country = 1, .weapon = 3, .stand = false});
  t.TroopRecord(1, orphaned).ammunition[0] = 90;
  t.TroopRecord(1, orphaned).fuel = 40;
  // A set number out of range reads set 0.
  const int badSet = t.AddTroop({.country = 2, .weapon = 3, .stand = false});
  // Weapon 3 has its values in set 0, so the fallback shows in the results: 90 rounds become 4 and
  // 900 fuel becomes 50.
  t.TroopRecord(2, badSet).armsSet = 9;
  t.TroopRecord(2, badSet).ammunition[0] = 90;
  t.TroopRecord(2, badSet).fuel = 900;

  game.ClampTroopsToWeapons();

  EXPECT_EQ(Ammunition(record), (std::vector<int>{20, 8, 0, 0, 0}));
  // Fuel is cut from 500 to the 60 of the improved weapon's own set 2.
  EXPECT_EQ(+record.fuel, 60);
  EXPECT_EQ(Ammunition(t.TroopRecord(1, orphaned)), (std::vector<int>{4, 0, 0, 0, 0}));
  EXPECT_EQ(+t.TroopRecord(1, orphaned).fuel, 40);  // below the tank: kept
  EXPECT_EQ(Ammunition(t.TroopRecord(2, badSet)), (std::vector<int>{4, 0, 0, 0, 0}));
  EXPECT_EQ(+t.TroopRecord(2, badSet).fuel, 50);
}

TEST(TroopRefill, TroopOfAWeaponNotInTheGameIsLeftAlone) {
  SmallGame t;
  KWTCGameData& game = *t.game;
  // No weapon is added in this test, so number 4321 finds nothing and there is no limit to cut to.
  // The values have to survive as they are instead of being treated as above a limit of 0.
  KWTCTroopRecord troop{};
  troop.state = 1;
  troop.weapon = 4321;
  troop.strengths[0] = 7;
  troop.ammunition[0] = 3;
  troop.fuel = 11;
  const int index = game.AddTroop(0, troop);
  game.ClampTroopsToWeapons();
  const KWTCTroopRecord& after = game.GetTroopRecord(0, index);
  EXPECT_EQ(+after.strengths[0], 7);
  EXPECT_EQ(+after.ammunition[0], 3);
  EXPECT_EQ(+after.fuel, 11);
}

TEST(TroopRefill, RefillStrengthsFillsLiveMachinesAndKeepsWithinTen) {
  SmallGame t;
  KWTCGameData& game = *t.game;
  t.AddWeapon(StockWeapon(1, 3).Strength(12));
  t.AddWeapon(StockWeapon(2, 14).Strength(6));
  const int partial = t.AddTroop({.country = 0, .weapon = 1, .live = 0, .stand = false});
  // Weapon 1 has 3 machines of strength 12. Live entries 0 and 2 rise to 12, the lost machine 1
  // stays 0, and the two 4s past the third machine are cleared.
  const std::uint8_t loaded[kMaxMachines] = {5, 0, 1, 4, 4, 0, 0, 0, 0, 0};
  for (int m = 0; m < kMaxMachines; ++m) t.TroopRecord(0, partial).strengths[m] = loaded[m];
  // The weapon names 14 machines, but the record has room for kMaxMachines. All ten entries go
  // from 1 to 6 and nothing is written after them.
  const int big = t.AddTroop({.country = 3, .weapon = 2, .live = 10, .strength = 1, .stand = false});

  game.RefillTroopStrengths();

  EXPECT_EQ(Strengths(t.TroopRecord(0, partial)), (std::vector<int>{12, 0, 12, 0, 0, 0, 0, 0, 0, 0}));
  EXPECT_EQ(Strengths(t.TroopRecord(3, big)), std::vector<int>(kMaxMachines, 6));
}
