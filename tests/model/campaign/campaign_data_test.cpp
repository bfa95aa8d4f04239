// The campaign record: stored-troop slots and numbers, storing the side's troops with their cargo, the pools, map
// history and the older layouts.
#include "model/campaign/campaign_data.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>

#include "model/game_state.h"
#include "model/support/test_weapons.h"
#include "model/troops/troop.h"
#include "model/turns/game_progress.h"
#include "tests/model/support/scenes.h"

using small_game::BuiltWeapon;

namespace {

// Campaign 1 is played by country 0, so troops, money and fuel must be on this side for the record
// to store them.
constexpr int kSide = 0;

// Campaign 1 (side 0) on the small phase map, with a ground weapon of 4 machines of strength 10.
struct CampaignGame : small_game::SmallGame {
  CampaignGame() : SmallGame({.setUp = phase_test::CityMap}) {
    TakePart({.country = 0, .money = 100000, .moneyCap = 999999, .fuel = 100000, .fuelCap = 999999});
    TakePart({.country = 1, .money = 100000, .moneyCap = 999999, .fuel = 100000, .fuelCap = 999999});
    AddWeapon(BuiltWeapon(11, 4));
    // Weapon 12 can carry weapon 11 because the bit in its first cargo mask is the one given below
    // to weapon 11 as its carryClass. Both sides of this match must change together.
    KWTCWeapon& carrier = AddWeapon(BuiltWeapon(12, 1).Strength(20).Price(500));
    carrier.cargoMasks[0] = phase_test::kGroundClassBit;
    carrier.cargoCapacities[0] = 40;
    Weapon(11).carryClass = phase_test::kGroundClassBit;
    State().progress->gameKind = kGameKindCampaign;
    // Choosing campaign 1 also makes country 0 the player's side, which is what kSide relies on.
    record().SetCampaign(1);
  }
  // Returns the game's own record by reference, so a test that fills slots or pools through it
  // changes what the game's methods see.
  KWTCCampaignData& record() { return *State().campaign; }
};

}  // namespace

TEST(CampaignRecord, StartsEmptyWithAFreeMapHistory) {
  auto record = std::make_unique<KWTCCampaignData>();
  EXPECT_EQ(record->CountHeldTroops(), 0);
  EXPECT_EQ(record->CountMapHistory(), 0);
  // An x of -1 marks a history entry that holds no pair.
  EXPECT_EQ(record->GetMapHistory(0).x, -1);
  EXPECT_EQ(record->FindFreeSlot(), 0);
  // Troop numbers begin at 1 while slots begin at 0, so the first free slot and the first free
  // number differ by one.
  EXPECT_EQ(record->FindFreeTroopNumber(), 1);
  EXPECT_FALSE(record->IsWeaponDestroyed(1234));
}

TEST(CampaignRecord, CampaignOneIsPlayedByCountryZero) {
  auto record = std::make_unique<KWTCCampaignData>();
  for (int id : {1, 2, 7}) {
    record->SetCampaign(id);
    const int side = record->playerCountry, stored = record->campaignId;
    EXPECT_EQ(side, id == 1 ? 0 : 1) << id;
    EXPECT_EQ(stored, id);
  }
  // The game object's campaign id is the record's.
  CampaignGame g;
  // The constructor chose campaign 1 with side 0, so side 1 below shows that this assignment also
  // moves the record's side.
  g.State().campaignId = 2;
  EXPECT_EQ(g.State().GetCampaignSide(), 1);
  EXPECT_EQ(static_cast<int>(g.State().campaignId), 2);
}

TEST(CampaignRecord, SlotsAndNumbersAcrossBothBlocks) {
  auto record = std::make_unique<KWTCCampaignData>();
  for (int slot = 0; slot < kStoredTroopSlotCount; ++slot) {
    KWTCStoredTroop& troop = record->GetStoredTroop(slot);
    troop.used = 1;
    // Slot 0 gets number 1 and slot 749 gets number 750, which uses up slots and numbers together.
    troop.troopNumber = static_cast<std::uint16_t>(slot + 1);
  }
  // Slots 0 to 499 lie in the first block, and slot 500 is entry 0 of the second. GetStoredTroop
  // hides the seam.
  EXPECT_EQ(&record->GetStoredTroop(500), &record->moreStoredTroops[0]);
  EXPECT_EQ(record->CountHeldTroops(), 750);
  EXPECT_EQ(record->FindFreeSlot(), -1);
  EXPECT_EQ(record->FindFreeTroopNumber(), -1);
  // Clearing one slot frees both its place and its number: slot 620 held number 621.
  record->GetStoredTroop(620) = KWTCStoredTroop{};
  EXPECT_EQ(record->FindFreeSlot(), 620);
  EXPECT_EQ(record->FindFreeTroopNumber(), 621);
  // Number 750 is in use in slot 749, so the null shows that the argument is a slot index, here
  // one past the end.
  EXPECT_EQ(record->FindStoredTroop(750), nullptr);
  EXPECT_EQ(record->FindStoredTroop(-1), nullptr);
}

TEST(CampaignRecord, ProductionCountdownsTickToTheEnd) {
  auto record = std::make_unique<KWTCCampaignData>();
  KWTCStoredTroop& troop = record->GetStoredTroop(3);
  troop.used = 1;
  troop.flags = kTroopInProduction;
  // Two turns take two ticks: the first leaves 1 and keeps the flag, the second reaches 0 and
  // clears it.
  troop.productionTurns = 2;
  record->TickProductionCountdowns();
  EXPECT_NE(troop.flags & kTroopInProduction, 0);
  record->TickProductionCountdowns();
  const int turns = troop.productionTurns;
  EXPECT_EQ(turns, 0);
  EXPECT_EQ(troop.flags & kTroopInProduction, 0);
  // A troop in production with no turns left finishes instead of wrapping round.
  troop.flags = kTroopInProduction;
  record->TickProductionCountdowns();
  const int after = troop.productionTurns;
  EXPECT_EQ(after, 0);
  EXPECT_EQ(troop.flags & kTroopInProduction, 0);
}

TEST(CampaignRecord, MapHistoryFillsFiftyPairs) {
  auto record = std::make_unique<KWTCCampaignData>();
  record->AddMapHistory(3, 4);
  EXPECT_FALSE(record->IsNotInMapHistory(3, 4));
  EXPECT_TRUE(record->IsNotInMapHistory(4, 3));
  // The pair (3, 4) is entry 0, so i = 1 to 49 fill entries 1 to 49. The adds from i = 50 on find
  // the history full and are dropped; nothing older is pushed out.
  for (int i = 1; i < 60; ++i) record->AddMapHistory(i, 100);
  EXPECT_EQ(record->CountMapHistory(), 50);
  EXPECT_EQ(record->GetMapHistory(49).x, 49);
  // Reading one past the last entry gives the same -1 as an empty one.
  EXPECT_EQ(record->GetMapHistory(50).x, -1);
  record->ResetMapHistory();
  EXPECT_EQ(record->CountMapHistory(), 0);
}

TEST(CampaignRecord, BankingKeepsATenthOfMoneyAndFuel) {
  CampaignGame g;
  g.record().moneyPool = 1000;
  g.record().fuelPool = 1;
  g.State().countries[kSide].money = 123456;
  g.State().countries[kSide].fuel = 999;
  g.record().BankMapEarnings(&g.Game());
  // The tenth is rounded down and added to what the pool already holds: 123456 gives 12345, and
  // 999 fuel gives 99.
  EXPECT_EQ(+g.record().moneyPool, 1000 + 12345);
  EXPECT_EQ(+g.record().fuelPool, 1 + 99);
}

TEST(CampaignRecord, FuelGoesToTheSideUpToItsCapAndComesBack) {
  CampaignGame g;
  g.record().fuelPool = 5000;
  g.State().countries[kSide].fuelCap = 3000;
  g.State().countries[kSide].fuel = 10;
  g.record().TransferFuelToCountry(&g.Game());
  EXPECT_EQ(+g.State().countries[kSide].fuel, 3000);
  // The pool pays the full cap, 5000 - 3000 = 2000. The 10 the side already had does not lower the
  // amount taken.
  EXPECT_EQ(+g.record().fuelPool, 2000);
  g.State().countries[kSide].fuel = 1200;
  g.record().ReturnCountryFuel(&g.Game());
  // All the fuel left on the side goes back, not a tenth as in banking: 2000 + 1200 = 3200.
  EXPECT_EQ(+g.record().fuelPool, 3200);
  // The pool stops at its limit.
  g.State().countries[kSide].fuel = kCampaignFuelLimit;
  g.record().ReturnCountryFuel(&g.Game());
  EXPECT_EQ(+g.record().fuelPool, kCampaignFuelLimit);
}

TEST(CampaignRecord, SurvivorsAreStoredWithStrengthsAndExperience) {
  CampaignGame g;
  const int damaged = g.AddTroop({.country = kSide, .weapon = 11, .column = 1, .row = 1, .live = 3, .strength = 7});
  g.Troop(kSide, damaged).experience = 640;
  g.Troop(kSide, damaged).levelExperience = 700;
  g.Troop(kSide, damaged).fatigue = 30;
  std::strcpy(g.Troop(kSide, damaged).name, "第一中隊");
  g.AddTroop({.country = 1, .weapon = 11, .column = 4, .row = 4});  // the enemy's troops stay on the map

  g.record().StoreSurvivingTroops(&g.Game());
  // One troop is held although two stood on the map, since only the campaign side's troops are
  // stored.
  ASSERT_EQ(g.record().CountHeldTroops(), 1);
  const KWTCStoredTroop& stored = g.record().GetStoredTroop(0);
  EXPECT_EQ(stored.GetName(), "第一中隊");
  const int weapon = stored.weapon, experience = stored.experience, level = stored.levelExperience;
  const int fatigue = stored.fatigue, number = stored.troopNumber;
  EXPECT_EQ(weapon, 11);
  EXPECT_EQ(experience, 640);
  EXPECT_EQ(level, 700);
  EXPECT_EQ(fatigue, 30);
  EXPECT_EQ(number, 1);
  EXPECT_EQ(stored.CountUnits(), 3);
  // Three live machines of strength 7 give 21; the fourth machine of weapon 11 is lost and adds
  // nothing.
  EXPECT_EQ(stored.SumUnitStrength(), 21);

  // Into a troop of the next map as it was.
  KWTCTroop back{};
  stored.ToTroop(back);
  EXPECT_EQ(back.CountUnits(), 3);
  // Index 2 is the last of the three live machines, so this checks that strengths return machine
  // by machine.
  EXPECT_EQ(back.strengths[2], 7);
  const int backExperience = back.experience;
  EXPECT_EQ(backExperience, 640);
}

TEST(CampaignRecord, ACarrierWithThreeTroopsIsStoredAsFourLinkedSlots) {
  CampaignGame g;
  const int carrier = g.AddTroop({.country = kSide, .weapon = 12, .column = 2, .row = 2});
  for (int c = 0; c < 3; ++c) {
    const int troop = g.AddTroop({.country = kSide, .weapon = 11, .column = 2, .row = 2, .flags = kTroopAboard});
    g.Troop(kSide, carrier).SetCargo(c, troop);
    g.Troop(kSide, carrier).flags |= kTroopCarrying;
    // Links between carrier and cargo hold the troop's index plus one, which leaves 0 free to mean
    // no link.
    g.Troop(kSide, troop).carrier = static_cast<std::uint16_t>(carrier + 1);
  }
  // A used slot of the pool is skipped, and its number is not given again.
  g.record().GetStoredTroop(0).used = 1;
  g.record().GetStoredTroop(0).troopNumber = 1;

  g.record().StoreSurvivingTroops(&g.Game());
  // One slot was filled beforehand, and the carrier and its three troops take four more. A troop
  // reached through its carrier must not be stored again on its own.
  ASSERT_EQ(g.record().CountHeldTroops(), 5);
  const KWTCStoredTroop& stored = g.record().GetStoredTroop(1);
  const int weapon = stored.weapon, flags = stored.flags;
  EXPECT_EQ(weapon, 12);
  EXPECT_NE(flags & kTroopCarrying, 0);
  int numbers = 0;
  for (int c = 0; c < 3; ++c) {
    const int link = stored.cargo[c];
    // The carrier is in slot 1, so its cargo starts at slot 2, whose link is 3. The assertion also
    // stops the test before a zero link would give index -1.
    ASSERT_GE(link, 3);
    const KWTCStoredTroop& aboard = g.record().GetStoredTroop(link - 1);
    const int back = aboard.carrier, aboardFlags = aboard.flags, number = aboard.troopNumber;
    EXPECT_EQ(back, 2);
    EXPECT_NE(aboardFlags & kTroopAboard, 0);
    numbers += number;
  }
  const int carrierNumber = stored.troopNumber;
  EXPECT_EQ(carrierNumber, 2);
  // Comparing the sum lets the three troops take numbers 3, 4 and 5 in any order.
  EXPECT_EQ(numbers, 3 + 4 + 5);
  EXPECT_EQ(stored.cargo[3], 0);
}

TEST(CampaignRecord, CargoWordsInACycleAreStoredOnce) {
  CampaignGame g;
  const int a = g.AddTroop({.country = kSide, .weapon = 12, .column = 2, .row = 2, .flags = kTroopCarrying});
  const int b =
      g.AddTroop({.country = kSide, .weapon = 12, .column = 2, .row = 2, .flags = kTroopCarrying | kTroopAboard});
  g.Troop(kSide, a).cargo[0] = static_cast<std::uint16_t>(b + 1);
  // Each troop now names the other as cargo, so following the links without a check would never
  // end.
  g.Troop(kSide, b).cargo[0] = static_cast<std::uint16_t>(a + 1);
  g.record().StoreTroop(a, &g.Game());
  EXPECT_EQ(g.record().CountHeldTroops(), 2);
  const int back = g.record().GetStoredTroop(1).cargo[0];
  // The second troop's link back to the first, which is already stored, is left out and reads 0.
  EXPECT_EQ(back, 0);
}

TEST(CampaignRecord, AFullPoolDropsFurtherTroops) {
  CampaignGame g;
  // Setting used is enough to occupy a slot, even without a weapon or number.
  for (int slot = 0; slot < kStoredTroopSlotCount; ++slot) g.record().GetStoredTroop(slot).used = 1;
  const int troop = g.AddTroop({.country = kSide, .weapon = 11, .column = 1, .row = 1});
  // StoreTroop returns the slot it filled, or -1 when none is free, so callers must test the
  // result before using it as an index.
  EXPECT_EQ(g.record().StoreTroop(troop, &g.Game()), -1);
  EXPECT_EQ(g.record().CountHeldTroops(), 750);
}

TEST(CampaignRecord, AVariantIsStoredAsItsBaseModel) {
  CampaignGame g;
  g.AddWeapon(BuiltWeapon(13, 4)).baseModel = 11;
  const int troop = g.AddTroop({.country = kSide, .weapon = 13, .column = 1, .row = 1});
  const int slot = g.record().StoreTroop(troop, &g.Game());
  ASSERT_GE(slot, 0);
  const int weapon = g.record().GetStoredTroop(slot).weapon;
  EXPECT_EQ(weapon, 11);
}

TEST(CampaignRecord, OlderSavesRebuildTheProducibleListCopy) {
  auto record = std::make_unique<KWTCCampaignData>();
  record->oldProducibleList60[0] = 5;   // list 0 entry 0: weapon 4
  // Each list spans 20 places and each entry two, so list 1 entry 1 is at 20 + 2 * 1 = 22. The
  // value is the weapon id plus one.
  record->oldProducibleList60[22] = 9;  // list 1 entry 1: weapon 8
  record->ConvertBeforeV6();
  EXPECT_EQ(record->producibleList.Get(0, 0), 5);
  EXPECT_EQ(record->producibleList.Get(1, 1), 9);
  // In this layout a list spans 80 places, so list 1 entry 39 is at 80 + 78 = 158, the last entry
  // of that list.
  record->oldProducibleList240[80 + 2 * 39] = 7;  // list 1 entry 39
  record->ConvertV6V7();
  EXPECT_EQ(record->producibleList.Get(1, 39), 7);
}

TEST(CampaignRecord, StoredTroopCargoAndArms) {
  CampaignGame g;
  KWTCStoredTroop troop{};
  troop.used = 1;
  troop.weapon = 11;
  g.Weapon(11).armsSets[2].ammunition[0] = 6;
  g.Weapon(11).armsSets[2].fuel = 77;
  // SetArmsSet takes the ammunition and fuel from the troop's weapon in the given state, so the
  // weapon must be set first.
  troop.SetArmsSet(2, &g.State());
  const int set = troop.armsSet, ammo = troop.ammunition[0], fuel = troop.fuel;
  EXPECT_EQ(set, 2);
  EXPECT_EQ(ammo, 6);
  EXPECT_EQ(fuel, 77);
  EXPECT_TRUE(troop.LoadCargo(4));
  EXPECT_TRUE(troop.LoadCargo(9));
  EXPECT_NE(troop.flags & kTroopCarrying, 0);
  // One cargo troop is still aboard, so the carrying flag must stay; it goes only when the last
  // one is unloaded.
  troop.UnloadCargo(4);
  EXPECT_NE(troop.flags & kTroopCarrying, 0);
  troop.UnloadCargo(9);
  EXPECT_EQ(troop.flags & kTroopCarrying, 0);
}
