// The weapon list of the weapon list window: filters, the base-model rule, every sort key and reversing.
#include "model/weapons/weapon_list.h"

#include <gtest/gtest.h>

#include <vector>

#include "model/game_state.h"
#include "model/support/test_weapons.h"
#include "model/weapons/sort_id_list.h"
#include "tests/model/support/product_types.h"
#include "tests/model/support/small_game.h"

using small_game::MakeProductType;
using small_game::ProductionWeapon;
using small_game::SmallGame;

namespace {

using Ids = std::vector<std::int32_t>;

// Holds seven weapons whose table order differs from their id order, so a list in table order
// can't be mistaken for one sorted by id.
class WeaponListTest : public ::testing::Test {
 protected:
  WeaponListTest() {
    // In weapon-table order.
    fixture_.AddWeapon(ProductionWeapon(1003, kLayerGround, 2).Named("Zero"));
    fixture_.AddWeapon(ProductionWeapon(1001, kLayerGround, 1).Machines(10).Price(4).Fuel(300).Named("Alpha"));
    fixture_.AddWeapon(
        ProductionWeapon(1002, kLayerGround, 1).BaseModel(1001).Named("Alpha2"));  // a variant of a lower id
    // Its base model has the higher id 1006, so unlike 1002 this variant stays in the list.
    fixture_.AddWeapon(ProductionWeapon(1005, kLayerGround, 2).Machines(2).Price(30).BaseModel(1006).Named("零式"));
    fixture_.AddWeapon(ProductionWeapon(1006, kLayerGround, 0).InProduct(0).Named("Gone"));
    fixture_.AddWeapon(ProductionWeapon(1004, kLayerGround, 1).Price(8).Fuel(200).Named("alpha"));
    fixture_.AddWeapon(ProductionWeapon(1007, kLayerGround, 1).Fuel(50).Named("Beta"));
    // The marks are set by hand, as MarkProductTypes isn't run here. They differ from the weapon
    // sets below: 1004 carries the bit of the second type but is missing from its set.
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
  KWTCGameState& game() { return fixture_.State(); }

  SmallGame fixture_;
};

}  // namespace

TEST_F(WeaponListTest, FiltersKeepWeaponsInTheGameThatAreNoVariantOfALowerId) {
  struct Case {
    int filter;
    Ids want;
  };
  // Filter n stands for type n - 1 and goes by its weapon set, not by the marks: filter 2 omits
  // 1004 although that weapon has the bit. 1006 is in the set but not in the game. 1007 is in no
  // set and appears when nothing is filtered, as with 0 and -1.
  const std::vector<Case> cases = {
      {0, {1003, 1001, 1005, 1004, 1007}},  {1, {1001, 1004}}, {2, {1003, 1005}}, {3, {}},  // no such production type
      {-1, {1003, 1001, 1005, 1004, 1007}},
  };
  for (const Case& c : cases) {
    // The stale id shows that building replaces the list instead of adding to it.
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
  // Weapons without a value of their own tie on the default: fuel runs 50 for 1007, the default
  // for 1003 and 1005, 200 for 1004 and 300 for 1001.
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
  // With 1 as the second argument the list is turned round as it stands, not sorted. So the later
  // call with the price key gives back the type order, though it stores the new key.
  game().SortWeaponList(kWeaponSortByType, 1);
  EXPECT_EQ(game().weaponList, (Ids{1005, 1003, 1007, 1004, 1001}));
  game().SortWeaponList(kWeaponSortByPrice, 1);
  EXPECT_EQ(game().weaponList, sorted);
  EXPECT_EQ(game().weaponListSortKey, kWeaponSortByPrice);
}

TEST_F(WeaponListTest, NameComparatorsHaveNoTieRule) {
  fixture_.AddWeapon(ProductionWeapon(1008, kLayerGround, 0).Named("Beta"));
  fixture_.AddWeapon(ProductionWeapon(1009, kLayerGround, 0).SecondName("Zeke"));
  const KWTCGameState* data = &game();
  auto fullName = [data](std::int32_t a, std::int32_t b) { return CompareWeaponFullName(a, b, data); };
  // Of two equal names the later one is taken first, so the order flips.
  for (const Ids& before : {Ids{1007, 1008}, Ids{1008, 1007}}) {
    // SortIdList keeps its candidate while the comparison is true. On equal names it is false, so
    // the second id becomes the candidate and moves to the front.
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
  // Comparators called without a data argument use this global. It is cleared at the end, because
  // the fixture's game is destroyed after the test and the pointer would dangle.
  SetGameData(&fixture_.Game());
  EXPECT_TRUE(CompareWeaponType(1001, 1003));
  EXPECT_TRUE(CompareWeaponType(1001, 1004));
  EXPECT_FALSE(CompareWeaponType(1004, 1001));
  // Both have the default price, so the lower id goes first.
  EXPECT_TRUE(CompareWeaponPrice(1003, 1007));
  SetGameData(nullptr);
}
