// The map list of maplist.dat and the cleared maps of mapclear.dat.
#include "model/scenario/map_list.h"

#include <gtest/gtest.h>

#include <string>

#include "model/data_path.h"
#include "model/game_holder.h"
#include "model/game_state.h"
#include "model/list_test_helpers.h"
#include "support/test_support.h"

using testing_support::TempProgramFolder;

namespace {

// Builds the value low byte first, whatever the host's byte order: 68 becomes 44 00 00 00 in hex.
// Both data files open with such a number, their record size.
std::string Int32(std::uint32_t value) {
  std::string bytes;
  for (int i = 0; i < 4; ++i) bytes += static_cast<char>((value >> (8 * i)) & 0xFF);
  return bytes;
}

// Pads with NULs or cuts to exactly size bytes. The size counts bytes, not characters, so a
// Japanese name uses several per character.
std::string Field(const std::string& text, std::size_t size = 34) {
  std::string field = text;
  field.resize(size, '\0');
  return field;
}

}  // namespace

TEST(MapList, ReadsTheEntriesAndFindsAFileByMapName) {
  TempProgramFolder folder;
  KWTCMapList list;
  EXPECT_FALSE(list.Load());
  // 68 is two 34-byte fields, map name then file name. The third record repeats the first name, so
  // the lookup below shows that the earliest match wins.
  folder.Write("maplist.dat", Int32(68) + Field("珊瑚海") + Field("map01.map") + Field("南方") + Field("map02.map1") +
                                  Field("珊瑚海") + Field("later.map"));
  ASSERT_TRUE(list.Load());
  EXPECT_EQ(list.GetCount(), 3);
  std::string file;
  EXPECT_TRUE(list.Find("珊瑚海", file));
  EXPECT_EQ(file, "map01.map");
  EXPECT_TRUE(list.Find("南方", file));
  EXPECT_EQ(file, "map02.map1");
  // A marker value: a mere prefix of a stored name must not match, and a failed search must leave
  // the output string alone.
  file = "unchanged";
  EXPECT_FALSE(list.Find("珊瑚", file));
  EXPECT_EQ(file, "unchanged");
}

TEST(MapList, ShortRecordsAndFullFieldsStayInside) {
  TempProgramFolder folder;
  // Records of 40 bytes leave the file name short; a map name with no NUL reads 33 bytes.
  folder.Write("maplist.dat", Int32(40) + std::string(34, 'a') + "abcdef" + Int32(0) + "x");
  KWTCMapList list;
  ASSERT_TRUE(list.Load());
  // After the 4-byte size come 45 bytes: one 40-byte record and 5 left over, too few for a second,
  // so they are not counted.
  ASSERT_EQ(list.GetCount(), 1);
  std::string file;
  EXPECT_TRUE(list.Find(std::string(33, 'a').c_str(), file));
  EXPECT_EQ(file, "abcdef");
}

TEST(MapList, DamagedListIsRefusedAndLeavesItEmpty) {
  TempProgramFolder folder;
  KWTCMapList list;
  // In turn: a record one byte larger than its two fields, a file too short to hold the size, and
  // a size of zero. The explicit length 2 keeps the NUL in the second string.
  for (const std::string& bytes : {Int32(69) + std::string(69, 'x'), std::string("\x44\x00", 2), Int32(0)}) {
    folder.Write("maplist.dat", bytes);
    std::string error = list_tests::DataFileError([&] { list.Load(); });
    EXPECT_NE(error.find("maplist.dat"), std::string::npos) << error;
    EXPECT_EQ(list.GetCount(), 0);
  }
}

TEST(ClearedMaps, AddingANameGrowsTheFileOnceAndKeepsItsOrder) {
  TempProgramFolder folder;
  KWTCGameHolder holder;
  KWTCGameState& game = holder.State();
  std::vector<std::string> names;
  game.LoadClearedMaps(names);
  EXPECT_TRUE(names.empty());

  game.AddClearedMap("珊瑚海");
  EXPECT_EQ(folder.Read("mapclear.dat"), Int32(34) + Field("珊瑚海"));
  game.AddClearedMap("南方");
  std::string twice = folder.Read("mapclear.dat");
  EXPECT_EQ(twice.size(), 4u + 2 * 34);
  game.AddClearedMap("珊瑚海");
  EXPECT_EQ(folder.Read("mapclear.dat"), twice) << "a name already there leaves the file untouched";
  EXPECT_FALSE(folder.Exists(MakeTemporaryPath("mapclear.dat")));

  // Loading appends to the vector, so the entry already there stays in front.
  names = {"kept"};
  game.LoadClearedMaps(names);
  EXPECT_EQ(names, (std::vector<std::string>{"kept", "珊瑚海", "南方"}));
}

TEST(ClearedMaps, ALongNameIsStoredCutAndFoundAgain) {
  TempProgramFolder folder;
  KWTCGameHolder holder;
  KWTCGameState& game = holder.State();
  std::string name(40, 'n');
  game.AddClearedMap(name.c_str());
  // The 40-byte name is stored as 33 bytes and a NUL. The second call must compare the cut form,
  // or it would add a duplicate record.
  game.AddClearedMap(name.c_str());
  std::vector<std::string> names;
  game.LoadClearedMaps(names);
  EXPECT_EQ(names, (std::vector<std::string>{std::string(33, 'n')}));
}

TEST(ClearedMaps, ADamagedListIsRefusedAndNotOverwritten) {
  TempProgramFolder folder;
  std::string damaged = Int32(35) + std::string(35, 'x');
  folder.Write("mapclear.dat", damaged);
  KWTCGameHolder holder;
  KWTCGameState& game = holder.State();
  std::string error = list_tests::DataFileError([&] { game.AddClearedMap("new"); });
  EXPECT_NE(error.find("mapclear.dat"), std::string::npos) << error;
  EXPECT_EQ(folder.Read("mapclear.dat"), damaged);
}

TEST(ClearedMaps, AFailedWriteKeepsThePreviousList) {
  TempProgramFolder folder;
  KWTCGameHolder holder;
  KWTCGameState& game = holder.State();
  game.AddClearedMap("first");
  std::string previous = folder.Read("mapclear.dat");
  // A file beneath the temporary path makes that path a directory, so the list's temporary file
  // cannot be created there and the write fails.
  folder.Write(MakeTemporaryPath("mapclear.dat") + "/keep", "");
  bool thrown = false;
  try {
    game.AddClearedMap("second");
  } catch (tqCFileError* error) {
    thrown = true;
    // The error is thrown as a pointer, so the catcher has to free it.
    delete error;
  }
  EXPECT_TRUE(thrown);
  EXPECT_EQ(folder.Read("mapclear.dat"), previous);
}
