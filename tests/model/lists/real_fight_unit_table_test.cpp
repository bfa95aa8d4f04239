// The battle-graphics table of rf\unitdata.dat: records read after the header, a record for every weapon.
#include "model/lists/real_fight_unit_table.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "model/game_holder.h"
#include "model/game_state.h"
#include "model/weapons/weapon.h"
#include "platform/message_box.h"
#include "support/test_support.h"

using testing_support::TempProgramFolder;

namespace {

// Checks that the battle-graphics table reads fixed-size records from a binary file and then makes
// up a record for each weapon the file left out. Record turns a struct into file bytes and
// AddWeapons fills the game's weapon list, which must happen before Load because Load looks there
// for weapons without a record. Lookups go from weapon id to index to record, and unknown ids end
// at a neutral result. Damage is shown in a message box and not thrown, so loading still completes
// the table.
std::string Record(std::uint16_t weaponId, std::uint8_t motion, std::int32_t picture) {
  KWTCRealFightUnit unit = {};
  unit.weaponId = weaponId;
  unit.motionType = motion;
  unit.armGroups[0] = {12, 3, 40, -20, 30, -10};
  unit.pictureId = picture;
  // The struct's memory serves directly as the file record, which works only while its layout
  // keeps the 68 bytes checked below.
  return std::string(reinterpret_cast<const char*>(&unit), sizeof unit);
}

// A game object with only the weapon ids filled in, which is all the table asks of it.
void AddWeapons(KWTCGameState& game, std::initializer_list<std::uint16_t> ids) {
  for (std::uint16_t id : ids) {
    KWTCWeapon weapon;
    std::memset(&weapon, 0, sizeof weapon);
    weapon.id = id;
    game.weapons.push_back(weapon);
  }
}

}  // namespace

TEST(RealFightUnitTable, RecordLayoutIsTheSeventeenValues) {
  std::string bytes = Record(0x1234, 0x56, 0x789);
  ASSERT_EQ(bytes.size(), 68u);
  std::int32_t values[17];
  std::memcpy(values, bytes.data(), sizeof values);
  // The first four bytes, read as a little-endian word, hold the weapon id in the low half and the
  // motion type in byte 2.
  EXPECT_EQ(values[0] & 0xFFFF, 0x1234);
  EXPECT_EQ((values[0] >> 16) & 0xFF, 0x56);
  // Word 16 starts at byte 64, so the picture id fills the last four of the 68 bytes.
  EXPECT_EQ(values[16], 0x789);
  EXPECT_EQ(values[1] & 0xFF, 12);  // arm group 0 starts at byte 4
}

TEST(RealFightUnitTable, WholeRecordsAfterTheHeaderThenOneForEveryOtherWeapon) {
  TempProgramFolder folder;
  // A 16-byte header, two 68-byte records and ten bytes that are too few for a third and so make
  // no record.
  folder.Write("rf/unitdata.dat", std::string(16, 'h') + Record(1001, 4, 7) + Record(2001, 26, 8) + "0123456789");
  KWTCGameHolder holder;
  KWTCGameState& game = holder.State();
  AddWeapons(game, {1001, 1500, 2001});
  KWTCRealFightUnitTable& table = game.realFightUnits;
  table.Load(0, &game);
  ASSERT_EQ(table.GetRecords().size(), 3u);
  // Indexes count from 1 in record order, which leaves 0 for ids that have no record.
  EXPECT_EQ(table.GetIndex(1001), 1);
  EXPECT_EQ(table.GetIndex(2001), 2);
  EXPECT_EQ(table.GetRecord(2001).motionType, 26);
  EXPECT_EQ(table.GetRecord(1001).armGroups[0].secondX, -20);
  // Weapon 1500 is not in the file, so its record is made up: its id doubles as picture id and the
  // other values checked are zero.
  const KWTCRealFightUnit& added = table.GetRecord(1500);
  EXPECT_EQ(added.weaponId, 1500);
  EXPECT_EQ(added.pictureId, 1500);
  EXPECT_EQ(added.motionType, 0);
  EXPECT_EQ(added.armGroups[0].effectKind, 0);
}

TEST(RealFightUnitTable, OtherModesAndMissingFileAndUnknownIds) {
  TempProgramFolder folder;
  KWTCGameHolder holder;
  KWTCGameState& game = holder.State();
  AddWeapons(game, {5});
  // With mode 1 the table stays empty: not even weapon 5 gets a made-up record, as it does with
  // mode 0 next.
  game.realFightUnits.Load(1, &game);
  EXPECT_TRUE(game.realFightUnits.GetRecords().empty());
  game.realFightUnits.Load(0, &game);
  EXPECT_EQ(game.realFightUnits.GetRecord(5).pictureId, 5);
  EXPECT_EQ(game.realFightUnits.GetRecord(6).pictureId, 0);
  EXPECT_EQ(game.realFightUnits.GetIndex(10000), 0);
  EXPECT_EQ(game.realFightUnits.GetIndex(-1), 0);
  game.realFightUnits.SetIndex(10000, 3);  // ignored, no overrun
  game.realFightUnits.SetIndex(-5, 3);
}

TEST(RealFightUnitTable, DamagedFileIsReportedAndEveryWeaponStillGetsARecord) {
  struct Case {
    std::string bytes;
    const char* expected;
  };
  const std::vector<Case> cases = {
      {std::string(16, 0) + Record(7, 4, 7) + Record(10000, 4, 1) + Record(8, 4, 8), "10000"},
      {std::string(16, 0) + Record(0, 4, 1), "範囲外"},
      {std::string(10, 0), "短すぎ"},
  };
  for (const Case& c : cases) {
    TempProgramFolder folder;
    folder.Write("rf/unitdata.dat", c.bytes);
    platform::SetMessageBoxEcho(false);
    // Taking the boxes here drops any shown earlier, so the count of one below belongs to this
    // load.
    platform::TakeShownMessageBoxes();
    KWTCGameHolder holder;
    KWTCGameState& game = holder.State();
    AddWeapons(game, {7, 8});
    game.realFightUnits.Load(0, &game);
    auto boxes = platform::TakeShownMessageBoxes();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_NE(boxes[0].caption.find("unitdata.dat"), std::string::npos);
    EXPECT_NE(boxes[0].text.find(c.expected), std::string::npos) << boxes[0].text;
    // Weapon 7's record where it was read, and a made-up one for each weapon still without.
    EXPECT_EQ(game.realFightUnits.GetRecords().size(), 2u);
    EXPECT_EQ(game.realFightUnits.GetRecord(7).weaponId, 7);
    EXPECT_EQ(game.realFightUnits.GetRecord(8).pictureId, 8) << "read stopped before weapon 8's own record";
  }
}

TEST(RealFightUnitTable, DataPathIsInTheBattleFolder) {
  TempProgramFolder folder;
  std::string path;
  KWTCRealFightUnitTable::GetDataPath(path);
  // The expected tail is 15 characters long, and only it is compared because the folder before it
  // changes from run to run.
  EXPECT_EQ(path.substr(path.size() - 15), "rf\\unitdata.dat");
}
