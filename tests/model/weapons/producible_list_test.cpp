// Producible lists: adding and removing, filling from a production type on a date, and older save layouts.
#include "model/weapons/producible_list.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <span>
#include <string>
#include <vector>

#include "model/weapons/weapon_key.h"
#include "tests/model/support/product_types.h"
#include "tests/model/support/small_game.h"

using small_game::AddDated;
using small_game::Day;
using small_game::MakeProductType;
using small_game::ProductionWeapon;
using small_game::SmallGame;

namespace {

// Weapon ids (entry - 1) of a list up to its first free entry.
std::vector<int> Listed(const KWTCProducibleList& block, int list) {
  std::vector<int> ids;
  // The capacity is checked before the entry is read, so a completely full list ends the loop
  // without reading past its end. Entries behind a hole are not reported.
  for (int i = 0; i < KWTCProducibleList::Capacity(list) && block.Get(list, i) != 0; ++i) {
    ids.push_back(block.Get(list, i) - 1);
  }
  return ids;
}

constexpr int kFighter = 1;
constexpr int kBomber = 2;
constexpr int kTank = 10;
constexpr int kInfantry = 11;
constexpr int kDestroyer = 30;

}  // namespace

TEST(ProducibleList, AddAnswersTheListAndPositionAndFullIsDistinct) {
  KWTCProducibleList block{};
  struct Case {
    int list, id, answer;
  };
  // The answer is list * 200 + position, so the second entry of list 1 gives 201 and the first of
  // list 2 gives 400. As 0 is a valid answer, a full list needs a value of its own.
  for (const Case& c : std::vector<Case>{{1, 2101, 200}, {0, 1001, 0}, {1, 2102, 201}, {2, 1201, 400}, {0, 0, 1}}) {
    EXPECT_EQ(block.Add(c.list, c.id), c.answer) << c.id;
  }
  // Entries hold the id plus 1, which leaves 0 free to mark an empty entry even though 0 is a
  // valid weapon id.
  EXPECT_EQ(block.Get(1, 0), 2102);
  EXPECT_EQ(block.Get(0, 1), 1);  // weapon id 0 is stored as 1

  // A hole is filled first.
  block.Remove(2101);
  // Removing leaves a hole and doesn't move the later entries up, so positions already handed out
  // stay valid.
  EXPECT_EQ(block.Get(1, 0), 0);
  EXPECT_EQ(block.Add(1, 2103), 200);

  // A full list answers "full" and keeps every entry.
  for (int i = 1; i < kProducibleListCapacity; ++i) block.Add(2, 3000 + i);
  EXPECT_FALSE(block.HasFreeEntry(2));
  EXPECT_TRUE(block.HasFreeEntry(1));
  KWTCProducibleList before = block;
  EXPECT_EQ(block.Add(2, 4999), kProducibleListFull);
  EXPECT_EQ(std::memcmp(&before, &block, sizeof block), 0);
  EXPECT_FALSE(block.ContainsAny(4999));
}

TEST(ProducibleList, RemoveClearsOnlyTheFirstEntryInListOrder) {
  KWTCProducibleList block{};
  block.Add(2, 1201);
  block.Add(0, 5);
  block.Add(1, 1201);
  block.Add(1, 1201);
  block.Remove(1201);
  // List 1 is searched before list 2, although the weapon was added to list 2 first. Its second
  // copy in list 1 stays too, so three copies take three calls to remove.
  EXPECT_EQ(block.Get(1, 0), 0);
  EXPECT_EQ(block.Get(1, 1), 1202);
  EXPECT_EQ(block.Get(2, 0), 1202);
  EXPECT_TRUE(block.Contains(1, 1201));
  block.Remove(1201);
  block.Remove(1201);
  EXPECT_FALSE(block.ContainsAny(1201));
  EXPECT_TRUE(block.Contains(0, 5));
  EXPECT_FALSE(block.Contains(1, 5));
  block.Remove(7777);  // not listed: nothing happens
  EXPECT_TRUE(block.Contains(0, 5));
}

TEST(ProducibleList, OldSaveLayoutsFillTheFirstEntriesOfEachList) {
  struct Case {
    int entriesPerList;
  };
  for (const Case& c : std::vector<Case>{{10}, {40}}) {
    SCOPED_TRACE(c.entriesPerList);
    // Three lists of two-byte entries give 60 bytes for 10 entries each and 240 bytes for 40.
    std::vector<std::uint8_t> old(static_cast<std::size_t>(6 * c.entriesPerList));
    for (int list = 0; list < 3; ++list) {
      for (int i = 0; i < c.entriesPerList; ++i) {
        int value = (list + 1) * 1000 + i + 0x100;  // both bytes matter
        // The old layout stores the low byte first: the first value, 1256 or 0x04E8, is written as
        // E8 and then 04.
        old[static_cast<std::size_t>(2 * (list * c.entriesPerList + i))] = static_cast<std::uint8_t>(value);
        old[static_cast<std::size_t>(2 * (list * c.entriesPerList + i) + 1)] = static_cast<std::uint8_t>(value >> 8);
      }
    }
    KWTCProducibleList block{};
    for (auto& list : block.entries) {
      // The marker shows which entries a conversion leaves alone. Those behind the old length keep
      // what they held, so a caller that needs them empty must clear the block first.
      for (std::uint16_t& entry : list) entry = 0xBEEF;
    }
    if (c.entriesPerList == 10) {
      ConvertOldProducibleList60(block, std::span<const std::uint8_t, 60>(old.data(), 60));
    } else {
      ConvertOldProducibleList240(block, std::span<const std::uint8_t, 240>(old.data(), 240));
    }
    for (int list = 0; list < 3; ++list) {
      EXPECT_EQ(block.Get(list, 0), (list + 1) * 1000 + 0x100);
      EXPECT_EQ(block.Get(list, c.entriesPerList - 1), (list + 1) * 1000 + c.entriesPerList - 1 + 0x100);
      EXPECT_EQ(block.Get(list, c.entriesPerList), 0xBEEF);
      EXPECT_EQ(block.Get(list, 199), 0xBEEF);
    }
  }
}

TEST(ProducibleList, SetCopiesAWholeBlockOverTheCountrys) {
  SmallGame fixture;
  KWTCProducibleList block{};
  block.Add(2, 1201);
  fixture.State().GetProducibleList(3).Add(0, 1001);
  fixture.State().SetProducibleList(3, block);
  EXPECT_TRUE(fixture.State().GetProducibleList(3).Contains(2, 1201));
  // The new block replaces the old contents and isn't merged with them.
  EXPECT_FALSE(fixture.State().GetProducibleList(3).ContainsAny(1001));
  EXPECT_FALSE(fixture.State().GetProducibleList(4).ContainsAny(1201));
}

class ProducibleBuild : public ::testing::Test {
 protected:
  ProducibleBuild() {
    // The second argument decides the list: 1 and 2 lead to list 0, 3 to list 1 and 4 to list 2.
    fixture_.AddWeapon(ProductionWeapon(1001, 1, kFighter));
    fixture_.AddWeapon(ProductionWeapon(1002, 1, kFighter));
    fixture_.AddWeapon(ProductionWeapon(1003, 1, kFighter));
    fixture_.AddWeapon(ProductionWeapon(1010, 2, kBomber));
    fixture_.AddWeapon(ProductionWeapon(1101, 3, kInfantry));
    fixture_.AddWeapon(ProductionWeapon(1111, 3, kTank));
    fixture_.AddWeapon(ProductionWeapon(1112, 3, kTank));
    fixture_.AddWeapon(ProductionWeapon(1201, 4, kDestroyer));
    AddDated(*type_, 1001, 1940, 7);
    AddDated(*type_, 1002, 1942, 1);
    AddDated(*type_, 1003, 1941, 6, 1);  // a successor, developed in a campaign
    // Same month as 1003 but a different weapon type, which gives the tests two candidates with
    // equal dates.
    AddDated(*type_, 1010, 1941, 6);
    type_->AddWeapon(1101);  // no dated entry: always available
    AddDated(*type_, 1111, 1937, 1);
    AddDated(*type_, 1112, 1941, 12);
    AddDated(*type_, 1201, 1941, 12);
    type_->AddWeapon(1999);  // not a weapon of the game
    AddDated(*type_, 1999, 1937, 1);
  }

  KWTCProducibleList Build(const KWTCGameDate& date, bool skipDevelopment = false) {
    KWTCProducibleList block{};
    block.Add(1, 4444);  // cleared first
    block.Build(*type_, date, skipDevelopment, fixture_.State());
    return block;
  }

  SmallGame fixture_;
  std::unique_ptr<KWTCProductType> type_ = MakeProductType("帝国");
};

TEST_F(ProducibleBuild, AWeaponAppearsOnItsDateAndNotBefore) {
  struct Case {
    KWTCGameDate date;
    std::vector<int> air, ground, sea;
  };
  // A weapon counts from the day itself: 1112 and 1201 are missing on 30 November and present on 1
  // December. 1010 and 1003 share a date, so their order isn't settled by it, and it differs
  // between the first two cases.
  const std::vector<Case> cases = {
      {Day(1941, 11, 30), {1010, 1003, 1001}, {1111, 1101}, {}},
      {Day(1941, 12, 1), {1003, 1010, 1001}, {1112, 1101, 1111}, {1201}},
      {Day(1942, 1, 1), {1002, 1010, 1003, 1001}, {1112, 1101, 1111}, {1201}},
      {Day(1937, 1, 1), {}, {1111, 1101}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.date.year) + "-" + std::to_string(c.date.month) + "-" + std::to_string(c.date.day));
    KWTCProducibleList block = Build(c.date);
    EXPECT_EQ(Listed(block, 0), c.air);
    EXPECT_EQ(Listed(block, 1), c.ground);
    EXPECT_EQ(Listed(block, 2), c.sea);
    EXPECT_FALSE(block.ContainsAny(4444));
    EXPECT_FALSE(block.ContainsAny(1999));
  }
}

TEST_F(ProducibleBuild, EachPassTakesTheNewestOfEveryWeaponType) {
  // Fighters of 1940, 1941 and 1942: one per pass, the newest first; the bomber joins the first pass.
  KWTCProducibleList block = Build(Day(1942, 6, 1));
  // 1003 is as new as 1010 but waits for the second pass, because 1002 has already taken the
  // fighters' place in the first. 1001 follows in the third.
  EXPECT_EQ(Listed(block, 0), (std::vector<int>{1002, 1010, 1003, 1001}));
}

TEST_F(ProducibleBuild, DevelopmentWeaponsAreLeftOutWhenAsked) {
  KWTCProducibleList block = Build(Day(1942, 6, 1), true);
  // Just 1003, the one marked as developed, drops out, and 1001 moves up to the second pass.
  EXPECT_EQ(Listed(block, 0), (std::vector<int>{1002, 1010, 1001}));
}

TEST_F(ProducibleBuild, ALongListStopsAtItsCapacity) {
  auto many = MakeProductType("many");
  for (int id = 1; id <= 230; ++id) {
    fixture_.AddWeapon(ProductionWeapon(5000 + id, 3, id % 3));
    // The years run from 1937 to 1945, so all 230 weapons are available on the date used below and
    // 30 of them find no room.
    AddDated(*many, 5000 + id, 1937 + id % 9, 1 + id % 12);
  }
  KWTCProducibleList block{};
  block.Build(*many, Day(1946, 1, 1), false, fixture_.State());
  EXPECT_EQ(Listed(block, 1).size(), 200u);
  EXPECT_FALSE(block.HasFreeEntry(1));
  // Weapons that don't fit are dropped and don't spill over into another list.
  EXPECT_EQ(Listed(block, 0).size(), 0u);
}

TEST(ProducibleWeaponKeys, SelectionOrderAndTies) {
  struct Case {
    KWTCWeaponKeyComparator compare;
    std::vector<int> want;  // weapon ids
  };
  // Ids 1-5 with keys 3, 1, 3, 2, 1.
  const std::vector<Case> cases = {
      {WeaponKeyGreater, {3, 1, 4, 5, 2}},
      {WeaponKeyLess, {5, 2, 4, 1, 3}},
  };
  for (const Case& c : cases) {
    std::vector<KWTCWeaponKey> records = {{1, 3}, {2, 1}, {3, 3}, {4, 2}, {5, 1}};
    SortWeaponKeys(records, c.compare);
    std::vector<int> ids;
    for (const KWTCWeaponKey& record : records) ids.push_back(record.weaponId);
    EXPECT_EQ(ids, c.want);
  }
}
