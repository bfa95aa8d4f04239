// The game's random table: its draws, their bounds, the byte orders, and its stored form.
#include "model/random_table.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstring>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "lib/error.h"
#include "lib/file.h"
#include "model/game_holder.h"
#include "model/game_state.h"
#include "platform/crt_rand.h"
#include "platform/files.h"
#include "support/test_support.h"

using testing_support::TempFolder;
using testing_support::TempProgramFolder;

namespace {

// Checks the random table through its draws, its cursors and its bytes on disk. Fill takes the
// bytes from the C library's generator, so the tests seed that generator first to get repeatable
// contents. Each draw joins one group of four bytes into a number; the group cursor moves on with
// every draw, and the byte order changes after a full pass. The save tests build stored tables by
// hand with StoredTable, so that the layout is checked independently of Save. A stored active
// table is 1 + 16384 + 16 = 16401 bytes.
constexpr int kStoredBytes = 1 + KWTCRandomTable::kTableBytes + KWTCRandomTable::kCursorBlockBytes;

// Each call moves the table on, so two calls on one table give successive stretches of its
// sequence.
std::vector<int> Draws(KWTCRandomTable& table, int count, int a = 0, int b = 1000000) {
  std::vector<int> values;
  for (int i = 0; i < count; ++i) values.push_back(table.Next(a, b));
  return values;
}

// The drawn 32-bit number itself: over the whole range of int the answer is a + number.
std::uint32_t DrawNumber(KWTCRandomTable& table) {
  // Unsigned arithmetic takes the lower bound off again without overflow: for the number
  // 0x00010203 Next answers INT_MIN + 0x00010203, which is 0x80010203 as unsigned, and the
  // subtraction leaves 0x00010203.
  return static_cast<std::uint32_t>(table.Next(INT_MIN, INT_MAX)) - 0x80000000u;
}

std::string LittleEndian(std::int32_t value) {
  std::string bytes(4, '\0');
  // The shift works on the unsigned value, so negative cursors can be written too: 1000 becomes E8
  // 03 00 00 and -1 becomes FF FF FF FF.
  for (int i = 0; i < 4; ++i) bytes[i] = static_cast<char>(static_cast<std::uint32_t>(value) >> (8 * i));
  return bytes;
}

// The stored form of an active table, written byte by byte.
std::string StoredTable(const std::string& tableBytes, std::int32_t group, std::int32_t order) {
  // The cursor block has 16 bytes: one zero byte, the group, the byte order and seven zero bytes.
  std::string cursor = std::string(1, '\0') + LittleEndian(group) + LittleEndian(order) + std::string(7, '\0');
  return std::string(1, '\1') + tableBytes + cursor;
}

// A table whose group g holds the bytes 4g, 4g + 1, 4g + 2, 4g + 3 (each mod 256).
std::string CountingBytes() {
  std::string bytes(KWTCRandomTable::kTableBytes, '\0');
  for (int i = 0; i < KWTCRandomTable::kTableBytes; ++i) bytes[i] = static_cast<char>(i & 0xFF);
  return bytes;
}

// The path is passed a second time because Load uses it as the caption of its error.
void LoadFrom(KWTCRandomTable& table, const std::string& path) {
  tqCFile file(path.c_str(), 0);
  table.Load(file, path.c_str());
}

// Runs the call and answers the message of the tqCDataFileError it throws, and its caption.
template <typename Call>
std::pair<std::string, std::string> DataFileErrorOf(Call call) {
  try {
    call();
  } catch (tqCError* error) {
    // The error is thrown as a pointer, so the handler takes ownership. The returned strings are
    // built before the pointer is released.
    std::unique_ptr<tqCError> owned(error);
    auto* damaged = dynamic_cast<tqCDataFileError*>(error);
    if (damaged == nullptr) return {"<another error>", ""};
    return {damaged->GetMessage(), damaged->GetCaption()};
  }
  // An empty message means that nothing was thrown, so callers test the message to see whether the
  // call failed.
  return {"", ""};
}

}  // namespace

TEST(RandomTable, ANewTableIsClearedAndInactive) {
  KWTCRandomTable table;
  EXPECT_FALSE(table.IsActive());
  EXPECT_EQ(table.GetGroupCursor(), 0);
  EXPECT_EQ(table.GetByteOrderIndex(), 0);
  const std::uint8_t* bytes = table.GetBytes();
  EXPECT_TRUE(std::all_of(bytes, bytes + KWTCRandomTable::kTableBytes, [](std::uint8_t b) { return b == 0; }));
}

TEST(RandomTable, FillTakesTheLowByteOfEachLibraryDraw) {
  platform::CrtSrand(1);
  KWTCRandomTable table;
  table.Fill();
  EXPECT_TRUE(table.IsActive());
  // The library's first draws after seed 1: 41, 18467, 6334, 26500.
  const std::uint8_t* bytes = table.GetBytes();
  // The low bytes are 41 = 0x29, 0x23, 0xBE and 0x84, so the first draw below is 0x2923BE84.
  EXPECT_EQ(bytes[0], 41);
  EXPECT_EQ(bytes[1], 18467 & 0xFF);
  EXPECT_EQ(bytes[2], 6334 & 0xFF);
  EXPECT_EQ(bytes[3], 26500 & 0xFF);
  // The first draw joins them big-endian in the first byte order.
  EXPECT_EQ(DrawNumber(table), 41u << 24 | (18467u & 0xFF) << 16 | (6334u & 0xFF) << 8 | (26500u & 0xFF));
}

TEST(RandomTable, TheSameSeedGivesTheSameDraws) {
  KWTCRandomTable first;
  KWTCRandomTable second;
  platform::CrtSrand(12345);
  first.Fill();
  // The first Fill moved the library generator on, so the seed must be set again to get the same
  // bytes. The 5000 draws compared below run past one pass of 4096 and so cover the change of byte
  // order as well.
  platform::CrtSrand(12345);
  second.Fill();
  EXPECT_EQ(Draws(first, 5000), Draws(second, 5000));

  platform::CrtSrand(54321);
  second.Fill();
  first.Reset();
  platform::CrtSrand(12345);
  first.Fill();
  EXPECT_NE(Draws(first, 50), Draws(second, 50));
}

TEST(RandomTable, EachPassJoinsTheGroupInTheNextByteOrder) {
  struct Case {
    int order;
    std::uint32_t number;  // group 0 holds the bytes 00 01 02 03
  };
  // Since group 0 holds 00 to 03, each number spells the order of the byte positions: 0x02010003
  // takes byte 2, then 1, 0 and 3. The later orders are not sorted; order 12 is 2, 1, 0, 3 while
  // 2, 0, 1, 3 is order 14. Sorting them would change the draws of stored games.
  const std::vector<Case> cases = {
      {0, 0x00010203},  {1, 0x00010302},  {2, 0x00020103},  {5, 0x00030201},  {6, 0x01000203},  {9, 0x01020300},
      {12, 0x02010003}, {14, 0x02000103}, {17, 0x02030001}, {18, 0x03010200}, {21, 0x03020001}, {23, 0x03000201},
  };
  TempFolder folder;
  for (const Case& c : cases) {
    std::string path = folder.Write("order.sav", StoredTable(CountingBytes(), 0, c.order));
    KWTCRandomTable table;
    LoadFrom(table, path);
    EXPECT_EQ(DrawNumber(table), c.number) << "order " << c.order;
    // The next draw takes the next group in the same order.
    EXPECT_EQ(DrawNumber(table), c.number + 0x04040404u) << "order " << c.order;
  }
}

TEST(RandomTable, TheDrawAfterTheLastGroupStartsOverInTheNextOrder) {
  platform::CrtSrand(777);
  KWTCRandomTable table;
  table.Fill();
  const std::uint8_t* bytes = table.GetBytes();
  std::vector<std::uint32_t> firstPass;
  for (int i = 0; i < KWTCRandomTable::kGroupCount; ++i) firstPass.push_back(DrawNumber(table));
  // The cursors wrap as part of draw 4096 itself, not at the start of the next draw.
  EXPECT_EQ(table.GetGroupCursor(), 0);
  EXPECT_EQ(table.GetByteOrderIndex(), 1);
  // Draw 4097: group 0 in the order 0, 1, 3, 2.
  std::uint32_t wanted = static_cast<std::uint32_t>(bytes[0]) << 24 | static_cast<std::uint32_t>(bytes[1]) << 16 |
                         static_cast<std::uint32_t>(bytes[3]) << 8 | bytes[2];
  EXPECT_EQ(DrawNumber(table), wanted);

  // After 4096 × 24 draws the whole sequence repeats.
  for (int i = 1; i < KWTCRandomTable::kGroupCount * KWTCRandomTable::kByteOrderCount - KWTCRandomTable::kGroupCount;
       ++i) {
    // With the 4096 draws of the first pass and draw 4097, these 94207 draws make 98304 = 4096 ×
    // 24.
    DrawNumber(table);
  }
  EXPECT_EQ(table.GetGroupCursor(), 0);
  EXPECT_EQ(table.GetByteOrderIndex(), 0);
  for (int i = 0; i < 10; ++i) EXPECT_EQ(DrawNumber(table), firstPass[i]) << "draw " << i;
}

TEST(RandomTable, DrawsCoverExactlyTheInclusiveRange) {
  struct Case {
    int a, b;
  };
  for (bool active : {true, false}) {
    for (const Case& c : std::vector<Case>{{0, 1}, {1, 6}, {-3, 3}, {0, 99}, {70, 100}, {-1000, -990}}) {
      platform::CrtSrand(4242);
      KWTCRandomTable table;
      if (active) table.Fill();
      std::set<int> seen;
      for (int i = 0; i < 20000; ++i) {
        int value = table.Next(c.a, c.b);
        ASSERT_GE(value, c.a) << c.a << ".." << c.b;
        ASSERT_LE(value, c.b) << c.a << ".." << c.b;
        seen.insert(value);
      }
      // The set counts distinct values, so -3..3 must yield 7. With 20000 draws for at most 100
      // values, a missing value points to wrong bounds, not to chance, and the fixed seed keeps
      // the result repeatable.
      EXPECT_EQ(static_cast<int>(seen.size()), c.b - c.a + 1) << (active ? "table " : "library ") << c.a << ".." << c.b;
    }
  }
}

TEST(RandomTable, OneValueAndEmptyRangesStillTakeADraw) {
  struct Case {
    int a, b, want;
  };
  // An empty range answers its lower bound a. In the last case b - a does not fit in an int.
  const std::vector<Case> cases = {{5, 5, 5}, {-7, -7, -7}, {0, -1, 0}, {10, 3, 10}, {INT_MAX, INT_MIN, INT_MAX}};
  for (const Case& c : cases) {
    platform::CrtSrand(9);
    KWTCRandomTable table;
    table.Fill();
    for (int i = 0; i < 3; ++i) EXPECT_EQ(table.Next(c.a, c.b), c.want) << c.a << ".." << c.b;
    EXPECT_EQ(table.GetGroupCursor(), 3) << c.a << ".." << c.b;

    // Without a table the library draw is taken all the same.
    KWTCRandomTable inactive;
    platform::CrtSrand(1);
    EXPECT_EQ(inactive.Next(c.a, c.b), c.want);
    // After seed 1 the library gives 41, then 18467. Getting the second number here shows that
    // Next used up the first, although the answer was already fixed.
    EXPECT_EQ(platform::CrtRand(), 18467);
  }
}

TEST(RandomTable, AnInactiveTableDrawsFromTheLibrary) {
  KWTCRandomTable table;
  platform::CrtSrand(1);
  // A range of 32768 values lets the library's number, 0 to 32767, through unchanged. The third
  // draw is reduced to its range: 6334 % 10 = 4, so 104.
  EXPECT_EQ(table.Next(0, 32767), 41);
  EXPECT_EQ(table.Next(0, 32767), 18467);
  EXPECT_EQ(table.Next(100, 109), 100 + 6334 % 10);
  EXPECT_EQ(table.GetGroupCursor(), 0);
}

TEST(RandomTable, ARestoredTableRepeatsTheDraws) {
  TempFolder folder;
  std::string path = folder.Path() + "table.sav";
  platform::CrtSrand(2024);
  KWTCRandomTable table;
  table.Fill();
  // Past one whole pass, so that both cursors are away from 0.
  Draws(table, KWTCRandomTable::kGroupCount + 1000);
  {
    tqCFile file(path.c_str(), 1);
    table.Save(file);
  }
  // Drawn after saving, so these are the values the restored table must produce from the saved
  // cursors.
  std::vector<int> wanted = Draws(table, 300, -50, 50);

  KWTCRandomTable restored;
  LoadFrom(restored, path);
  EXPECT_TRUE(restored.IsActive());
  EXPECT_EQ(restored.GetGroupCursor(), 1000);
  EXPECT_EQ(restored.GetByteOrderIndex(), 1);
  EXPECT_EQ(Draws(restored, 300, -50, 50), wanted);

  // The stored form: flag, the table bytes, then the cursor block.
  std::string stored = folder.Read("table.sav");
  // The comparisons below read at fixed offsets, so a wrong size must end the test here.
  ASSERT_EQ(stored.size(), static_cast<std::size_t>(kStoredBytes));
  EXPECT_EQ(stored[0], '\1');
  EXPECT_EQ(std::memcmp(stored.data() + 1, restored.GetBytes(), KWTCRandomTable::kTableBytes), 0);
  // The length 16 is given because the text contains zero bytes. E8 03 is group 1000, what is left
  // of 5096 draws after one pass, and 01 is the byte order.
  EXPECT_EQ(stored.substr(1 + KWTCRandomTable::kTableBytes), std::string("\0\xE8\x03\0\0\x01\0\0\0\0\0\0\0\0\0\0", 16));
}

TEST(RandomTable, AnInactiveTableStoresItsFlagOnly) {
  TempFolder folder;
  // Only flag 1 marks an active table. With another flag Load reads that one byte, clears the
  // filled table and keeps the flag, so that Save can write the same value back.
  for (std::uint8_t flag : {0, 2, 255}) {
    std::string path = folder.Write("inactive.sav", std::string(1, static_cast<char>(flag)) + "tail");
    platform::CrtSrand(3);
    KWTCRandomTable table;
    table.Fill();
    {
      tqCFile file(path.c_str(), 0);
      table.Load(file, path.c_str());
      EXPECT_EQ(file.Seek(0, FILE_CURRENT), 1u);
    }
    EXPECT_FALSE(table.IsActive());
    EXPECT_EQ(table.GetActiveFlag(), flag);
    EXPECT_EQ(table.GetBytes()[0], 0);
    EXPECT_EQ(table.GetGroupCursor(), 0);
    {
      tqCFile file(path.c_str(), 1);
      table.Save(file);
    }
    // Opening with mode 1 drops the old contents, so "tail" is gone.
    EXPECT_EQ(folder.Read("inactive.sav"), std::string(1, static_cast<char>(flag)));
  }
}

TEST(RandomTable, ADamagedStoredTableIsRefusedAndTheTableKept) {
  struct Case {
    const char* what;
    std::string bytes;
  };
  const std::string table = CountingBytes();
  const std::vector<Case> cases = {
      {"empty file", ""},
      {"table cut short", std::string(1, '\1') + table.substr(0, 100)},
      {"cursor block cut short", StoredTable(table, 0, 0).substr(0, kStoredBytes - 8)},
      {"group 4096", StoredTable(table, 4096, 0)},
      {"group -1", StoredTable(table, -1, 0)},
      {"byte order 24", StoredTable(table, 0, 24)},
      {"byte order -1", StoredTable(table, 0, -1)},
  };
  TempFolder folder;
  for (const Case& c : cases) {
    std::string path = folder.Write("damaged.sav", c.bytes);
    platform::CrtSrand(11);
    KWTCRandomTable loaded;
    loaded.Fill();
    // Five draws put the cursor at 5, which neither a reset nor the stored files would give, so
    // the check below shows that a failed Load changed nothing.
    Draws(loaded, 5);
    auto [message, caption] = DataFileErrorOf([&] { LoadFrom(loaded, path); });
    EXPECT_FALSE(message.empty()) << c.what;
    EXPECT_EQ(caption, path) << c.what;
    EXPECT_TRUE(loaded.IsActive()) << c.what;
    EXPECT_EQ(loaded.GetGroupCursor(), 5) << c.what;
  }
}

TEST(RandomTable, SkipPassesExactlyTheStoredTable) {
  struct Case {
    const char* what;
    std::string stored;
    DWORD wantPosition;
  };
  const std::vector<Case> cases = {
      {"active", StoredTable(CountingBytes(), 17, 3), static_cast<DWORD>(kStoredBytes)},
      {"inactive", std::string(1, '\0'), 1},
      {"other flag", std::string(1, '\x07'), 1},
  };
  TempFolder folder;
  for (const Case& c : cases) {
    std::string path = folder.Write("skip.sav", c.stored + "NEXT");
    tqCFile file(path.c_str(), 0);
    KWTCRandomTable table;
    table.Skip(file, path.c_str());
    // Seeking by 0 from the current position only asks where the file stands.
    EXPECT_EQ(file.Seek(0, FILE_CURRENT), c.wantPosition) << c.what;
    char next[4] = {};
    file.Read(next, 4);
    EXPECT_EQ(std::string(next, 4), "NEXT") << c.what;
    EXPECT_FALSE(table.IsActive()) << c.what;
  }

  // Seeking past the end of a file is no error in itself, so Skip has to notice that bytes are
  // lacking, both for the flag and inside the table.
  for (const std::string& shortFile : {std::string(), StoredTable(CountingBytes(), 0, 0).substr(0, 5000)}) {
    std::string path = folder.Write("short.sav", shortFile);
    tqCFile file(path.c_str(), 0);
    KWTCRandomTable table;
    EXPECT_FALSE(DataFileErrorOf([&] { table.Skip(file, path.c_str()); }).first.empty());
  }
}

TEST(RandomTable, TheGameObjectDrawsFromItsTable) {
  TempProgramFolder folder;
  KWTCGameHolder holder;
  KWTCGameState& game = holder.State();
  EXPECT_FALSE(game.randomTable.IsActive());
  platform::CrtSrand(31);
  game.randomTable.Fill();
  // Seeding again gives the second table the same bytes, so equal rolls show that Random draws
  // from the game's own table.
  platform::CrtSrand(31);
  KWTCRandomTable same;
  same.Fill();
  for (int i = 0; i < 100; ++i) ASSERT_EQ(game.Random(1, 6), same.Next(1, 6));
}
