// Tests of the troop list window's sorted lists of map troops: the ten keys, placed troops first, reversing.
#include "model/troops/troop_list.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <vector>

#include "model/game_data.h"
#include "model/support/small_game.h"
#include "model/support/test_weapons.h"
#include "model/troops/troop_record.h"

using small_game::SmallGame;
using small_game::StockWeapon;

namespace {

// Six placed troops of country 2 in slots 0-5 and, in slot 6, one that has not arrived yet; the
// list is 8 entries long (troop limit 8), so slot 7 is free.
struct ListGame {
  ListGame() {
    game.countries[2].troopLimit = 8;
    t.AddWeapon(StockWeapon(10, 4)).weaponType = 5;
    std::strcpy(t.Weapon(10).name, "Beta");
    t.AddWeapon(StockWeapon(11, 4)).weaponType = 2;
    std::strcpy(t.Weapon(11).name, "Alpha");
    struct Spec {
      int weapon, number, machines, fuel, fatigue, column, row, experience;
      std::uint16_t flags;
      const char* name;
    };
    const Spec specs[] = {
        {10, 6, 4, 30, 5, 3, 1, 0, 0, "Dog"},
        {11, 2, 1, 50, 5, 1, 4, 700, kTroopActed, "Cat"},
        {10, 4, 3, 10, 0, 1, 2, 0, kTroopStored, "Ant"},
        {11, 5, 2, 50, 9, 3, 0, 2550, kTroopInProduction, "Cat"},
        {10, 1, 4, 20, 2, 1, 2, 0, kTroopAboard | kTroopActed, "Eel"},
        {11, 3, 4, 40, 1, 0, 5, 90, kTroopCarrying, "Bee"},
        {10, 0, 4, 0, 0, 0, 0, 0, 0, "Late"},
    };
    for (const Spec& s : specs) {
      const int index = t.AddTroop({.country = 2, .weapon = s.weapon, .live = s.machines, .stand = false});
      KWTCTroopRecord& troop = t.TroopRecord(2, index);
      troop.troopNumber = static_cast<std::uint16_t>(s.number);
      troop.fuel = static_cast<std::uint16_t>(s.fuel);
      troop.fatigue = static_cast<std::uint16_t>(s.fatigue);
      troop.column = static_cast<std::uint8_t>(s.column);
      troop.row = static_cast<std::uint8_t>(s.row);
      troop.experience = static_cast<std::uint16_t>(s.experience);
      troop.levelExperience = static_cast<std::uint16_t>(s.experience);
      troop.flags = s.flags;
      std::strcpy(troop.name, s.name);
    }
    t.TroopRecord(2, 6).state = 232;
    t.TroopRecord(2, 6).offMap = 3;
  }

  // The troop slots of the list in order.
  std::vector<int> Slots(int key, bool reverse) {
    game.BuildTroopList(2, key, reverse);
    std::vector<int> slots;
    for (std::int32_t id : game.troopLists[2]) {
      EXPECT_EQ(TroopIdCountry(id), 2);
      slots.push_back(TroopIdIndex(id));
    }
    return slots;
  }

  SmallGame t;
  KWTCGameData& game = *t.game;
};

}  // namespace

TEST(TroopList, EachKeySortsPlacedTroopsFirstWithTiesByNumber) {
  ListGame list;
  struct Case {
    int key;
    std::vector<int> slots;
  };
  const std::vector<Case> cases = {
      {kTroopSortByNumber, {4, 1, 5, 2, 3, 0, 6, 7}},
      {kTroopSortByWeaponType, {1, 5, 3, 4, 2, 0, 6, 7}},  // type 2 then 5, each by number
      {kTroopSortByState, {0, 2, 4, 5, 1, 3, 6, 7}},       // none, stored, aboard+acted, carrying, acted, production
      {kTroopSortByPosition, {5, 4, 2, 1, 3, 0, 6, 7}},    // (0,5) (1,2)#1 (1,2)#4 (1,4) (3,0) (3,1)
      {kTroopSortByName, {2, 5, 1, 3, 0, 4, 6, 7}},        // Ant Bee Cat#2 Cat#5 Dog Eel
      {kTroopSortByLevel, {4, 5, 2, 0, 1, 3, 6, 7}},       // level 0 (90 points too) by number, then 2 and 5
      {kTroopSortByMachines, {1, 3, 2, 4, 5, 0, 6, 7}},
      {kTroopSortByFuel, {2, 4, 0, 5, 1, 3, 6, 7}},
      {kTroopSortByFatigue, {2, 5, 4, 1, 0, 3, 6, 7}},
      {10, {0, 1, 2, 3, 4, 5, 6, 7}},  // no such key: slot order
  };
  for (const Case& c : cases) EXPECT_EQ(list.Slots(c.key, false), c.slots) << "key " << c.key;
}

TEST(TroopList, EqualWeaponNamesKeepNoOrderOfTheirOwn) {
  ListGame list;
  // Alpha troops in slots 1, 3, 5 and Beta troops in 0, 2, 4; an equal name never stays before
  // another, so the selection sort keeps taking the last of the equal ones: no order by number.
  EXPECT_EQ(list.Slots(kTroopSortByWeaponName, false), (std::vector<int>{5, 3, 1, 0, 2, 4, 6, 7}));
}

TEST(TroopList, ReverseTurnsTheWholeListForKeyZeroAndOnlyThePlacedRunOtherwise) {
  ListGame list;
  EXPECT_EQ(list.Slots(kTroopSortByNumber, true), (std::vector<int>{7, 6, 0, 3, 2, 5, 1, 4}));
  EXPECT_EQ(list.Slots(kTroopSortByFuel, true), (std::vector<int>{3, 1, 5, 0, 4, 2, 6, 7}));
}

TEST(TroopList, ListLengthAndCountriesWithoutAList) {
  ListGame list;
  // Above the troop count the troop limit sets the length; never past the table's 250 slots.
  list.game.countries[2].troopLimit = 3;
  EXPECT_EQ(list.Slots(kTroopSortByNumber, false).size(), 7u);
  list.game.countries[2].troopLimit = 400;
  EXPECT_EQ(list.Slots(kTroopSortByNumber, false).size(), 250u);

  // The civilians' troops are never placed: their list stays in slot order.
  list.t.AddTroop({.country = kCiviliansCountry, .weapon = 10, .stand = false});
  list.t.AddTroop({.country = kCiviliansCountry, .weapon = 11, .stand = false});
  list.game.GetTroopRecord(kCiviliansCountry, 0).troopNumber = 9;
  list.game.BuildTroopList(kCiviliansCountry, kTroopSortByNumber, false);
  ASSERT_GE(list.game.troopLists[kCiviliansCountry].size(), 2u);
  EXPECT_EQ(list.game.troopLists[kCiviliansCountry][0], MakeTroopId(kCiviliansCountry, 0));
  EXPECT_EQ(list.game.troopLists[kCiviliansCountry][1], MakeTroopId(kCiviliansCountry, 1));

  // A slot outside 0-8 has no list and changes nothing.
  list.game.BuildTroopList(9, 0, false);
  list.game.BuildTroopList(-1, 0, true);
  EXPECT_EQ(list.game.troopLists[2].size(), 250u);
}

TEST(TroopList, StateRanks) {
  struct Case {
    unsigned flags;
    int rank;
  };
  const std::vector<Case> cases = {
      {0, 0},
      {kTroopActed, 8},
      {kTroopStored, 2},
      {kTroopStored | kTroopActed, 3},
      {kTroopAboard | kTroopStored, 2},  // stored is tested before aboard
      {kTroopAboard | kTroopActed, 5},
      {kTroopCarrying, 6},
      {kTroopInProduction | kTroopStored | kTroopActed, 11},
  };
  for (const Case& c : cases) EXPECT_EQ(GetTroopStateRank(c.flags), c.rank) << c.flags;
}
