// The weapon list of the weapon list window: filters, the base-model rule, every sort key and reversing.
#include "model/weapons/weapon_list.h"

#include <gtest/gtest.h>

#include <vector>

#include "model/weapons/sort_id_list.h"
#include "tests/model/support/product_types.h"
#include "tests/model/support/small_game.h"

using small_game::MakeProductType;
using small_game::SmallGame;

namespace {

using Ids = std::vector<std::int32_t>;

class WeaponListTest : public ::testing::Test {
 protected:
  WeaponListTest() {
    // In weapon-table order.
    fixture_.AddWeapon({.id = 1003,
                        .weaponType = 2,
                        .machines = 5,
                        .strength = 0,
                        .price = 10,
                        .fuel = 100,
                        .fuelInInitialSetOnly = true,
                        .initialArmsSet = 1,
                        .name = "Zero",
                        .displayName = true});
    fixture_.AddWeapon({.id = 1001,
                        .weaponType = 1,
                        .machines = 10,
                        .strength = 0,
                        .price = 4,
                        .fuel = 300,
                        .fuelInInitialSetOnly = true,
                        .initialArmsSet = 1,
                        .name = "Alpha",
                        .displayName = true});
    fixture_.AddWeapon({.id = 1002,
                        .weaponType = 1,
                        .machines = 5,
                        .strength = 0,
                        .price = 10,
                        .fuel = 100,
                        .fuelInInitialSetOnly = true,
                        .baseModel = 1001,
                        .initialArmsSet = 1,
                        .name = "Alpha2",
                        .displayName = true});  // a variant of a lower id
    fixture_.AddWeapon({.id = 1005,
                        .weaponType = 2,
                        .machines = 2,
                        .strength = 0,
                        .price = 30,
                        .fuel = 100,
                        .fuelInInitialSetOnly = true,
                        .baseModel = 1006,
                        .initialArmsSet = 1,
                        .name = "零式",
                        .displayName = true});
    fixture_.AddWeapon({.id = 1006,
                        .machines = 5,
                        .strength = 0,
                        .price = 10,
                        .fuel = 100,
                        .fuelInInitialSetOnly = true,
                        .initialArmsSet = 1,
                        .inProduct = 0,
                        .name = "Gone",
                        .displayName = true});
    fixture_.AddWeapon({.id = 1004,
                        .weaponType = 1,
                        .machines = 5,
                        .strength = 0,
                        .price = 8,
                        .fuel = 200,
                        .fuelInInitialSetOnly = true,
                        .initialArmsSet = 1,
                        .name = "alpha",
                        .displayName = true});
    fixture_.AddWeapon({.id = 1007,
                        .weaponType = 1,
                        .machines = 5,
                        .strength = 0,
                        .price = 10,
                        .fuel = 50,
                        .fuelInInitialSetOnly = true,
                        .initialArmsSet = 1,
                        .name = "Beta",
                        .displayName = true});
    fixture_.Weapon(1003).productTypeBits = 2;
    fixture_.Weapon(1001).productTypeBits = 1;
    fixture_.Weapon(1005).productTypeBits = 2;
    fixture_.Weapon(1004).productTypeBits = 3;
    auto first = MakeProductType("first");
    for (int id : {1001, 1002, 1004}) first->AddWeapon(id);
    auto second = MakeProductType("second");
    for (int id : {1003, 1005, 1006}) second->AddWeapon(id);
    game().productTypes.push_back(*first);
    game().productTypes.push_back(*second);
  }
  KWTCGameData& game() { return *fixture_.game; }

  SmallGame fixture_;
};

}  // namespace

TEST_F(WeaponListTest, FiltersKeepWeaponsInTheGameThatAreNoVariantOfALowerId) {
  struct Case {
    int filter;
    Ids want;
  };
  const std::vector<Case> cases = {
      {0, {1003, 1001, 1005, 1004, 1007}},  {1, {1001, 1004}}, {2, {1003, 1005}}, {3, {}},  // no such production type
      {-1, {1003, 1001, 1005, 1004, 1007}},
  };
  for (const Case& c : cases) {
    game().weaponList = {9999};
    game().BuildWeaponList(c.filter);
    EXPECT_EQ(game().weaponList, c.want) << c.filter;
    EXPECT_EQ(game().weaponListFilter, c.filter);
  }
}

TEST_F(WeaponListTest, EachKeySortsAscendingWithTiesById) {
  struct Case {
    int key;
    Ids want;
  };
  const std::vector<Case> cases = {
      {kWeaponSortByType, {1001, 1004, 1007, 1003, 1005}},
      // Bytes compare unsigned: capitals, then small letters, then Shift-JIS text.
      {kWeaponSortByDisplayName, {1001, 1007, 1003, 1004, 1005}},
      {kWeaponSortByMachines, {1005, 1003, 1004, 1007, 1001}},
      {kWeaponSortByFuel, {1007, 1003, 1005, 1004, 1001}},
      {kWeaponSortByPrice, {1001, 1004, 1003, 1007, 1005}},
      {kWeaponSortByProductTypes, {1007, 1001, 1003, 1005, 1004}},
      {6, {1003, 1001, 1005, 1004, 1007}},  // no such key: the order stays
      {-1, {1003, 1001, 1005, 1004, 1007}},
  };
  for (const Case& c : cases) {
    game().BuildWeaponList(0);
    game().SortWeaponList(c.key, 0);
    EXPECT_EQ(game().weaponList, c.want) << c.key;
    EXPECT_EQ(game().weaponListSortKey, c.key);
  }
}

TEST_F(WeaponListTest, ReversingTwiceRestoresTheOrder) {
  game().BuildWeaponList(0);
  game().SortWeaponList(kWeaponSortByType, 0);
  Ids sorted = game().weaponList;
  game().SortWeaponList(kWeaponSortByType, 1);
  EXPECT_EQ(game().weaponList, (Ids{1005, 1003, 1007, 1004, 1001}));
  game().SortWeaponList(kWeaponSortByPrice, 1);
  EXPECT_EQ(game().weaponList, sorted);
  EXPECT_EQ(game().weaponListSortKey, kWeaponSortByPrice);
}

TEST_F(WeaponListTest, NameComparatorsHaveNoTieRule) {
  fixture_.AddWeapon({.id = 1008,
                      .machines = 5,
                      .strength = 0,
                      .price = 10,
                      .fuel = 100,
                      .fuelInInitialSetOnly = true,
                      .initialArmsSet = 1,
                      .name = "Beta",
                      .displayName = true});
  fixture_.AddWeapon({.id = 1009,
                      .machines = 5,
                      .strength = 0,
                      .price = 10,
                      .fuel = 100,
                      .fuelInInitialSetOnly = true,
                      .initialArmsSet = 1,
                      .name = "",
                      .secondName = "Zeke",
                      .displayName = true});
  const KWTCGameData* data = &game();
  auto fullName = [data](std::int32_t a, std::int32_t b) { return CompareWeaponFullName(a, b, data); };
  // Of two equal names the later one is taken first, so the order flips.
  for (const Ids& before : {Ids{1007, 1008}, Ids{1008, 1007}}) {
    Ids ids = before;
    SortIdList(ids, fullName);
    EXPECT_EQ(ids, (Ids{before[1], before[0]}));
  }
  // The second name stands in for an empty name.
  EXPECT_TRUE(CompareWeaponName(1007, 1009, data));
  EXPECT_FALSE(CompareWeaponName(1009, 1007, data));
  EXPECT_FALSE(CompareWeaponName(1007, 1008, data));
}

TEST_F(WeaponListTest, ComparatorsUseTheProgramsGameObjectByDefault) {
  SetGameData(&game());
  EXPECT_TRUE(CompareWeaponType(1001, 1003));
  EXPECT_TRUE(CompareWeaponType(1001, 1004));
  EXPECT_FALSE(CompareWeaponType(1004, 1001));
  EXPECT_TRUE(CompareWeaponPrice(1003, 1007));
  SetGameData(nullptr);
}
