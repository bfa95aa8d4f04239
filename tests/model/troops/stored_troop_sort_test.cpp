// Tests of the organisation screen's sorted list of stored troops: the keys, ties by number, the keys that keep
// pool order, reversing.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <memory>
#include <vector>

#include "model/campaign/campaign_data.h"
#include "model/game_data.h"
#include "model/support/small_game.h"
#include "model/support/test_weapons.h"
#include "model/troops/stored_troop.h"
#include "model/troops/troop_constants.h"
#include "model/troops/troop_list.h"

using small_game::SmallGame;
using small_game::StockWeapon;

namespace {

// Six held troops in pool slots 1, 3, 4, 6, 7 and 600 (slot 600 lies in the second block), free slots between.
struct PoolGame {
  PoolGame() {
    game.campaign = std::make_unique<KWTCCampaignData>();
    t.AddWeapon(StockWeapon(10, 4)).weaponType = 5;
    std::strcpy(t.Weapon(10).name, "Beta");
    t.AddWeapon(StockWeapon(11, 4)).weaponType = 2;
    std::strcpy(t.Weapon(11).name, "Alpha");
    struct Spec {
      int slot, weapon, number, machines, fuel, fatigue;
      std::uint16_t flags;
      const char* name;
    };
    const Spec specs[] = {
        {1, 10, 6, 4, 30, 5, 0, "Dog"},
        {3, 11, 2, 1, 50, 5, kTroopCarrying, "Cat"},
        {4, 10, 4, 3, 10, 0, kTroopAboard | kTroopCarrying, "Ant"},
        {6, 11, 5, 2, 50, 9, kTroopAboard, "Cat"},
        {7, 10, 1, 4, 20, 2, kTroopInProduction, "Eel"},
        {600, 11, 3, 4, 40, 1, 0, "Bee"},
    };
    for (const Spec& s : specs) {
      KWTCStoredTroop& troop = game.campaign->GetStoredTroop(s.slot);
      troop.used = 1;
      troop.weapon = static_cast<std::uint16_t>(s.weapon);
      troop.troopNumber = static_cast<std::uint16_t>(s.number);
      troop.fuel = static_cast<std::uint16_t>(s.fuel);
      troop.fatigue = static_cast<std::uint16_t>(s.fatigue);
      troop.flags = s.flags;
      troop.fullMachines = 4;
      for (int m = 0; m < s.machines; ++m) troop.strengths[m] = 10;
      std::strcpy(troop.name, s.name);
    }
  }

  std::vector<int> Slots(int key, bool reverse) {
    game.BuildStoredTroopList(1, key, reverse);
    std::vector<int> slots;
    for (std::int32_t id : game.storedTroopLists[1]) {
      EXPECT_EQ(TroopIdCountry(id), 1);
      slots.push_back(TroopIdIndex(id));
    }
    return slots;
  }

  SmallGame t;
  KWTCGameData& game = *t.game;
};

}  // namespace

TEST(StoredTroopList, EachKeySortsTheHeldTroopsWithTiesByNumber) {
  PoolGame pool;
  struct Case {
    int key;
    std::vector<int> slots;
  };
  const std::vector<Case> cases = {
      {kStoredSortByNumber, {7, 3, 600, 4, 6, 1}},
      {kStoredSortByWeaponType, {3, 600, 6, 7, 4, 1}},  // type 2 then 5, each by number
      {kStoredSortByState, {7, 600, 1, 4, 6, 3}},       // none (production counts as none), aboard, carrying
      {3, {1, 3, 4, 6, 7, 600}},                        // keys 3 and 7 keep pool order
      {kStoredSortByName, {4, 600, 3, 6, 1, 7}},        // Ant Bee Cat#2 Cat#5 Dog Eel
      {kStoredSortByMachines, {3, 6, 4, 7, 600, 1}},
      {7, {1, 3, 4, 6, 7, 600}},
      {kStoredSortByFatigue, {4, 600, 7, 3, 1, 6}},
      {kStoredSortByFuel, {4, 7, 1, 600, 3, 6}},
      {10, {1, 3, 4, 6, 7, 600}},
  };
  for (const Case& c : cases) EXPECT_EQ(pool.Slots(c.key, false), c.slots) << "key " << c.key;
}

TEST(StoredTroopList, EqualWeaponNamesKeepNoOrderAndReverseTurnsTheList) {
  PoolGame pool;
  // Alpha in slots 3, 6, 600 and Beta in 1, 4, 7: the selection sort takes the last of equal names first.
  EXPECT_EQ(pool.Slots(kStoredSortByWeaponName, false), (std::vector<int>{600, 6, 3, 1, 4, 7}));
  EXPECT_EQ(pool.Slots(kStoredSortByNumber, true), (std::vector<int>{1, 6, 4, 600, 3, 7}));
  EXPECT_EQ(pool.Slots(kStoredSortByFuel, true), (std::vector<int>{6, 3, 600, 1, 7, 4}));
}

TEST(StoredTroopList, OnlyCountriesZeroToEightAndOnlyWithACampaignHaveAList) {
  PoolGame pool;
  pool.game.BuildStoredTroopList(9, 0, false);
  pool.game.BuildStoredTroopList(-1, 0, false);
  EXPECT_EQ(pool.Slots(kStoredSortByNumber, false).size(), 6u);
  pool.game.campaign.reset();
  pool.game.BuildStoredTroopList(1, 0, false);
  EXPECT_EQ(pool.game.storedTroopLists[1].size(), 6u);  // untouched
}
