// The compilers of the small lists: tiny readable sources to the game's files, and refused sources.
#include <gtest/gtest.h>

#include <string>

#include "support/test_support.h"
#include "tools/datac/commands.h"
#include "tools/datac/tsv_table.h"

using datac::SourceError;
using testing_support::TempFolder;

namespace {

// Sources are UTF-8 while this file's plain literals are Shift-JIS.
std::string Utf8(const char8_t* text) { return reinterpret_cast<const char*>(text); }

using Compiler = void (*)(const std::string&, const std::string&);

// Runs one compiler on a source in a fresh folder and gives the bytes it wrote. A SourceError is
// let through, so an unexpected refusal fails the test with its message, while Refusal catches it.
std::string Compile(Compiler compile, const std::string& source) {
  TempFolder folder;
  std::string path = folder.Write("source.tsv", source);
  compile(path, folder.Path() + "out.dat");
  return folder.Read("out.dat");
}

// The message of the refusal, or "" when the source compiles.
std::string Refusal(Compiler compile, const std::string& source) {
  try {
    // The output is dropped; only whether and why the compiler objects matters here.
    Compile(compile, source);
  } catch (const SourceError& error) {
    return error.what();
  }
  return "";
}

std::string WeatherSource(int rows) {
  const char8_t* today[] = {u8"晴れ", u8"曇り", u8"雨", u8"嵐", u8"霧"};
  std::string text = "climate\tname\ttoday\tclear\tcloudy\train\tstorm\tfog\n";
  for (int i = 0; i < rows; ++i) {
    // Five weathers per climate, so row 7 is climate 1 with the third weather, and 30 rows cover
    // climates 0 to 5. The five chances add up to exactly 100.
    text += std::to_string(i / 5) + "\tc\t" + Utf8(today[i % 5]) + "\t50\t20\t10\t10\t10\n";
  }
  return text;
}

}  // namespace

TEST(WeatherCommand, ThirtyRowsInClimateOrder) {
  std::string out = Compile(datac::CompileWeather, WeatherSource(30));
  // The climate number is not written: the name and today's weather share the first field, and the
  // position of the line tells the climate.
  std::string first = "c 晴れ,50,20,10,10,10\r\n";
  EXPECT_EQ(out.substr(0, first.size()), first);
  EXPECT_EQ(std::count(out.begin(), out.end(), '\n'), 30);
  EXPECT_NE(Refusal(datac::CompileWeather, WeatherSource(29)), "");
  std::string shuffled = WeatherSource(30);
  shuffled.replace(shuffled.find("0\tc"), 3, "1\tc");
  EXPECT_NE(Refusal(datac::CompileWeather, shuffled).find(":2:"), std::string::npos);
  std::string over = WeatherSource(30);
  // Raises the first row's sum from 100 to 101.
  over.replace(over.find("\t50\t"), 4, "\t51\t");
  EXPECT_NE(Refusal(datac::CompileWeather, over).find("above 100"), std::string::npos);
}

TEST(ShipNameCommand, OneLinePerNameInOrder) {
  // Names are split at the space, and each one repeats its weapon number on a line of its own.
  EXPECT_EQ(Compile(datac::CompileShipNames, Utf8(u8"weapon\tnames\n1201\t陽炎 不知火\n1205\t高雄\n")),
            "1201,陽炎\r\n1201,不知火\r\n1205,高雄\r\n");
  EXPECT_NE(Refusal(datac::CompileShipNames, "weapon\tnames\n1201\t" + std::string(34, 'x') + "\n"), "");
  EXPECT_NE(Refusal(datac::CompileShipNames, "weapon\tnames\n0\tx\n"), "");
  // A comma inside a name would read as a field separator in the output.
  EXPECT_NE(Refusal(datac::CompileShipNames, "weapon\tnames\n1201\ta,b\n"), "");
}

TEST(GeneralCommand, LongTextsBecomeTheLinesTheGameJoins) {
  // The nine source columns become ten fields, as a running number is put in front.
  std::string header = "army\tservice\tname\treading\trank\tpost\tera\trecord\tremarks\n";
  // The source holds a backslash and an n, not a line break. The compiler turns them into CR LF,
  // so one record spans several lines and a continued line has no number.
  EXPECT_EQ(Compile(datac::CompileGenerals, header + "A\tB\tN\tR\tK\tP\tE\tr1\tm1\\nm2\n"),
            "1,A,B,N,R,K,P,E,r1,m1\r\nm2\r\n");
  EXPECT_EQ(
      Compile(datac::CompileGenerals, header + "A\tB\tN\tR\tK\tP\tE\tr1\\nr2\\nr3\t-\nA\tB\tM\tR\tK\tP\tE\tx\ty\n"),
      "1,A,B,N,R,K,P,E,r1\r\nr2\r\nr3,\r\n2,A,B,M,R,K,P,E,x,y\r\n");
  EXPECT_NE(Refusal(datac::CompileGenerals, header + "A\tB\tN\tR\t" + std::string(24, 'k') + "\tP\tE\tr\tm\n"), "");
  EXPECT_NE(Refusal(datac::CompileGenerals, header + "A\tB\t-\tR\tK\tP\tE\tr\tm\n"), "");
  // 254 bytes, a line break and one more: 257 bytes joined.
  EXPECT_NE(Refusal(datac::CompileGenerals, header + "A\tB\tN\tR\tK\tP\tE\t" + std::string(254, 'r') + "\\nr\tm\n"),
            "");
}

TEST(HistoryCommand, DatesInOrderBecomeYearAndMonthDay) {
  // Month and day become month * 100 + day: 12-08 gives 1208 and 02-15 gives 215, without a
  // leading zero. A date may repeat but not go back.
  EXPECT_EQ(Compile(datac::CompileHistory, Utf8(u8"date\ttext\n1941-12-08\t開戦\n1941-12-08\t二頁目\n1942-02-15\tx\n")),
            "1941,1208,開戦\r\n1941,1208,二頁目\r\n1942,215,x\r\n");
  for (const char* bad :
       {"1942-02-15\tx\n1941-12-08\ty\n", "1941-02-29\tx\n", "1941-13-01\tx\n", "41-1-1\tx\n", "1941-12-08\t-\n"}) {
    EXPECT_NE(Refusal(datac::CompileHistory, std::string("date\ttext\n") + bad), "") << bad;
  }
}

TEST(CustomColorCommand, TwentyEntriesOfThreeValues) {
  std::string out = Compile(datac::CompileCustomColors, "entry\thue\tsecond\tthird\n1\t359\t-2\t3\n");
  // 20 entries of three 16-bit values make 120 bytes, however few of them the source lists.
  ASSERT_EQ(out.size(), 120u);
  // Entry 0 is not in the source and stays zero. Entry 1 follows at byte 6: 359 is 0x0167, stored
  // as 67 01, and -2 is stored as FE FF. The length is given because the text contains NUL bytes.
  EXPECT_EQ(out.substr(0, 12), std::string("\0\0\0\0\0\0\x67\x01\xFE\xFF\x03\0", 12));
  // Entries count from 0, so 20 is one too many. The sources after it have a hue of 360 and an
  // entry given twice.
  EXPECT_NE(Refusal(datac::CompileCustomColors, "entry\thue\tsecond\tthird\n20\t0\t0\t0\n"), "");
  EXPECT_NE(Refusal(datac::CompileCustomColors, "entry\thue\tsecond\tthird\n1\t360\t0\t0\n"), "");
  EXPECT_NE(Refusal(datac::CompileCustomColors, "entry\thue\tsecond\tthird\n1\t0\t0\t0\n1\t0\t0\t0\n"), "");
}

TEST(MapListCommands, BinaryListsWithZeroOrMoreRecords) {
  // The file opens with the record size, 0x44 or 68 bytes: 34 for the name and 34 for the file. A
  // list without records is these four bytes alone.
  EXPECT_EQ(Compile(datac::CompileMapList, "name\tfile\tstart\n"), std::string("\x44\0\0\0", 4));
  std::string out =
      Compile(datac::CompileMapList, "name\tfile\tstart\nmap\tm01.map\t-\nopen\tm02.map\t" + Utf8(u8"○") + "\n");
  ASSERT_EQ(out.size(), 4u + 2 * 68);
  EXPECT_EQ(out.substr(4, 4), std::string("map\0", 4));
  EXPECT_EQ(out.substr(38, 8), std::string("m01.map\0", 8));
  // The last byte of the file field tells whether the map is offered from the start.
  EXPECT_EQ(out[4 + 67], '\0');
  // The second record starts at 4 + 68, and its file field another 34 bytes on.
  EXPECT_EQ(out.substr(4 + 68 + 34, 8), std::string("m02.map\0", 8));
  EXPECT_EQ(out[4 + 68 + 67], '1');
  // Cleared maps keep the name only, so the record size is 0x22, or 34.
  EXPECT_EQ(Compile(datac::CompileClearedMaps, "name\n"), std::string("\x22\0\0\0", 4));
  EXPECT_EQ(Compile(datac::CompileClearedMaps, "name\nab\n").size(), 4u + 34);
  EXPECT_NE(Refusal(datac::CompileMapList, "name\tfile\tstart\n" + std::string(34, 'n') + "\tf\t-\n"), "");
  EXPECT_NE(Refusal(datac::CompileMapList, "name\tfile\tstart\nn\t-\t-\n"), "");
  // An offered map's file name leaves room for the NUL before the mark.
  EXPECT_NE(Refusal(datac::CompileMapList, "name\tfile\tstart\nn\t" + std::string(33, 'f') + "\t" + Utf8(u8"○") + "\n"),
            "");
}

TEST(UnitDataCommand, HeaderThenOneRecordPerWeapon) {
  std::string header = "id\tmotion\tpicture\tarm1\tarm2\tarm3\tarm4\tarm5\tarm6\n";
  std::string out =
      Compile(datac::CompileUnitData, header + "1001\t4\t1001\t1 0 70 30 -52 34\t-\t-\t-\t-\t12 3 1 2 3 4\n");
  // A 16-byte header and one record: 4 bytes, six arm groups of 10 and 4 more make 68.
  ASSERT_EQ(out.size(), 16u + 68);
  // 1001 is 0x03E9, low byte first, followed by the motion 4.
  EXPECT_EQ(out.substr(16, 4), std::string("\xE9\x03\x04\0", 4));
  // Arm group 0: effect, set, muzzle x, second x, muzzle y, second y.
  EXPECT_EQ(out.substr(20, 10), std::string("\x01\0\x46\0\xCC\xFF\x1E\0\x22\0", 10));
  // The sixth group starts at 4 + 5 * 10 = 54; its 1 2 3 4 comes out as 1, 3, 2, 4.
  EXPECT_EQ(out.substr(16 + 54, 10), std::string("\x0C\x03\x01\0\x03\0\x02\0\x04\0", 10));
  EXPECT_EQ(out.substr(16 + 64, 4), std::string("\xE9\x03\0\0", 4));
  // In turn: an id used twice, an id of 10000, an effect of 75, a group of five values and a group
  // with a letter in it.
  for (const char* bad : {"1001\t4\t1\t-\t-\t-\t-\t-\t-\n1001\t4\t1\t-\t-\t-\t-\t-\t-\n",
                          "10000\t4\t1\t-\t-\t-\t-\t-\t-\n", "1\t4\t1\t75 0 0 0 0 0\t-\t-\t-\t-\t-\n",
                          "1\t4\t1\t1 0 0 0 0\t-\t-\t-\t-\t-\n", "1\t4\t1\t1 0 0 0 0 x\t-\t-\t-\t-\t-\n"}) {
    EXPECT_NE(Refusal(datac::CompileUnitData, header + bad), "") << bad;
  }
}
