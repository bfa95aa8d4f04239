// Ship names of shipname.dat, the count of names given out, and the default troop name.
#include "model/lists/ship_names.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "lib/file.h"
#include "model/game_holder.h"
#include "model/game_state.h"
#include "model/list_test_helpers.h"
#include "model/weapons/weapon.h"
#include "support/test_support.h"

using testing_support::TempProgramFolder;

namespace {

// Covers the way a new troop gets its name: the names listed per weapon, the count of names
// already given out, and the default taken from the weapon itself. MakeTroopName ties these
// together, using the count to pick the next listed name and falling back to the default once the
// list runs out. The count is also kept in saved games, so its binary block is checked byte by
// byte, read back, and tried with other entry sizes and with damage.
KWTCWeapon Weapon(std::uint16_t id, const char* display, const char* name, const char* second) {
  KWTCWeapon weapon;
  // Zeroing first matters: strncpy adds no terminator when it fills its limit, and the last byte
  // it is not allowed to touch then ends the text.
  std::memset(&weapon, 0, sizeof weapon);
  weapon.id = id;
  std::strncpy(weapon.displayName, display, sizeof weapon.displayName - 1);
  std::strncpy(weapon.name, name, sizeof weapon.name - 1);
  std::strncpy(weapon.secondName, second, sizeof weapon.secondName - 1);
  return weapon;
}

}  // namespace

TEST(ShipNameList, NamesPerWeaponInFileOrder) {
  TempProgramFolder folder;
  // The line that starts with a comma and the blank line give no entry, and the name of 40 letters
  // is cut to 33.
  folder.Write("shipname.dat",
               "1201,陽炎\r\n,skipped\r\n1205,高雄\r\n1201,不知火\r\n\r\n1201," + std::string(40, 'x') + "\r\n");
  KWTCShipNameList list;
  list.Load();
  // The entry already in the list shows that ListNames appends.
  std::vector<std::string> names = {"kept"};
  list.ListNames(1201, names);
  EXPECT_EQ(names, (std::vector<std::string>{"kept", "陽炎", "不知火", std::string(33, 'x')}));
  names.clear();
  list.ListNames(999, names);
  EXPECT_TRUE(names.empty());
}

TEST(ShipNameList, DamagedLinesAreRefusedAndAMissingFileGivesNone) {
  struct Case {
    const char* text;
    const char* expected;
  };
  for (const Case& c : std::vector<Case>{{"1201,a\r\n1201\r\n", "2行目"}, {"0,a\r\n", "0"}, {"70000,a\r\n", "70000"}}) {
    TempProgramFolder folder;
    folder.Write("shipname.dat", c.text);
    KWTCShipNameList list;
    std::string error = list_tests::DataFileError([&] { list.Load(); });
    EXPECT_NE(error.find("shipname.dat"), std::string::npos) << error;
    EXPECT_NE(error.find(c.expected), std::string::npos) << error;
    EXPECT_TRUE(list.GetEntries().empty());
  }
  TempProgramFolder folder;
  KWTCShipNameList list;
  list.Load();
  EXPECT_TRUE(list.GetEntries().empty());
}

TEST(TroopName, ThreeShipNamesThenTheDefault) {
  TempProgramFolder folder;
  folder.Write("shipname.dat", "7,一番\r\n7,二番\r\n7,三番\r\n");
  KWTCGameHolder holder;
  KWTCGameState& game = holder.State();
  game.shipNames.Load();
  KWTCWeapon ship = Weapon(7, "陽炎型 駆逐艦", "駆逐艦", "陽炎型");
  EXPECT_EQ(game.MakeTroopName(ship, false), "陽炎型 駆逐艦");
  EXPECT_EQ(game.shipNameUse.GetUses(7), 0) << "no ship name asked for, none used";
  // The use count picks the name: counts 0, 1 and 2 give the three listed ones, and at 3 the
  // default is returned without counting further.
  for (const char* expected : {"一番", "二番", "三番", "陽炎型 駆逐艦", "陽炎型 駆逐艦"}) {
    EXPECT_EQ(game.MakeTroopName(ship, true), expected);
  }
  EXPECT_EQ(game.shipNameUse.GetUses(7), 3);
}

TEST(TroopName, ALongDisplayNameGivesWayToTheNameOrTheSecondName) {
  KWTCGameHolder holder;
  KWTCGameState& game = holder.State();
  // 33 bytes is one too many for a troop name, while the 32 of the last check still fit; the name
  // comes next, and the second name only when the name is empty.
  std::string long33(33, 'd');
  EXPECT_EQ(game.MakeTroopName(Weapon(1, long33.c_str(), "", "second"), true), "second");
  EXPECT_EQ(game.MakeTroopName(Weapon(1, long33.c_str(), "name", "second"), true), "name");
  EXPECT_EQ(game.MakeTroopName(Weapon(1, std::string(32, 'd').c_str(), "name", "second"), true), std::string(32, 'd'));
}

TEST(ShipNameUse, CountsAndTheSaveBlockRoundTrip) {
  TempProgramFolder folder;
  KWTCShipNameUse use;
  use.AddUse(1201);
  use.AddUse(1205);
  use.AddUse(1201);
  EXPECT_EQ(use.GetUses(1201), 2);
  EXPECT_EQ(use.GetUses(1205), 1);
  EXPECT_EQ(use.GetUses(1), 0);
  std::string path = folder.Path() + "block.bin";
  {
    // The inner scope destroys the writing file object before the block is read back.
    tqCFile file(path.c_str(), 1);
    use.Save(file);
  }
  std::string bytes = folder.Read("block.bin");
  // Count 2 and entry size 4 as 32-bit values, then 16-bit pairs of id and uses: 0x04B1 is 1201
  // with 2, 0x04B5 is 1205 with 1. That makes 8 + 2 * 4 = 16 bytes.
  EXPECT_EQ(bytes, std::string("\x02\0\0\0\x04\0\0\0\xB1\x04\x02\0\xB5\x04\x01\0", 16));
  KWTCShipNameUse read;
  // This use must be gone after Load, which replaces the counts and does not add to them.
  read.AddUse(5);
  tqCFile file(path.c_str(), 0);
  read.Load(file, path.c_str());
  EXPECT_EQ(read.GetUses(1201), 2);
  EXPECT_EQ(read.GetUses(1205), 1);
  EXPECT_EQ(read.GetUses(5), 0);
  read.Clear();
  EXPECT_TRUE(read.GetEntries().empty());
}

TEST(ShipNameUse, BlockWithOtherEntrySizesOrDamage) {
  struct Case {
    std::string bytes;
    bool good;
    int usesOf9;
  };
  const std::vector<Case> cases = {
      {std::string("\x01\0\0\0\x02\0\0\0\x09\0", 10), true, 0},          // short entries: uses zero
      {std::string("\x01\0\0\0\x06\0\0\0\x09\0\x03\0zz", 14), true, 3},  // longer entries: the rest skipped
      {std::string("\x02\0\0\0\x04\0\0\0\x09\0\x03\0", 12), false, 0},   // a count past the end
      {std::string("\xFF\xFF\xFF\xFF\x04\0\0\0", 8), false, 0},          // a negative count
      {std::string("\x01\0\0\0\0\0\0\0\x09\0\x03\0", 12), false, 0},     // entry size 0
      {std::string("\x01\0\0", 3), false, 0},
  };
  for (const Case& c : cases) {
    TempProgramFolder folder;
    std::string path = folder.Write("block.bin", c.bytes);
    KWTCShipNameUse use;
    // Two uses beforehand tell the outcomes apart: a good block overwrites them with 0 or 3, a
    // refused one leaves 2.
    use.AddUse(9);
    use.AddUse(9);
    tqCFile file(path.c_str(), 0);
    // The name passed in differs from the real path, so the check below proves that the error
    // quotes the argument.
    std::string error = list_tests::DataFileError([&] { use.Load(file, "save.sav"); });
    if (c.good) {
      EXPECT_EQ(error, "");
      EXPECT_EQ(use.GetUses(9), c.usesOf9);
    } else {
      EXPECT_NE(error.find("save.sav"), std::string::npos) << error;
      EXPECT_EQ(use.GetUses(9), 2) << "a refused block changes nothing";
    }
  }
}
