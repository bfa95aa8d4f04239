// The weapon command: readable weapon.tsv, checked against warm.tsv, to the 132 columns of weapon.dat.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/sjis.h"
#include "support/test_support.h"
#include "tools/datac/commands.h"
#include "tools/datac/tsv_table.h"

namespace {

// The sources are UTF-8 files, so the texts are written as such whatever the literals' charset.
std::string U(const std::string& sjis) { return platform::SjisToUtf8(sjis); }

std::string Warm() { return "name\tsecond\n" + U("小銃") + "\t6.5mm\n" + U("爆弾") + "\t250kg\n"; }

const char* const kHeader =
    "id\tclass\tsecond\tname\tproduct\tlayer\tmove\ttype\tmachines\tstrength\tturns\thide\tflags\tnight\tsearch\t"
    "reaction\tprice\tcargo\tcarry\tavoid\tinit\tbase\tslot1\tslot2\tslot3\tslot4\tslot5\tset0\tset1\tset2\tset3\t"
    "picture\tmotion\ticon\tsprite\n";

std::string Row(const std::string& id, const std::string& machines = "10", const std::string& base = "0",
                const std::string& slot1 = "小銃/6.5mm/2", const std::string& flags = "occupy landing truck") {
  std::vector<std::string> cells = {id,
                                    U("歩兵"),
                                    "-",
                                    U("歩兵大隊"),
                                    U("○"),
                                    U("地上"),
                                    U("歩兵・甲"),
                                    U("歩兵"),
                                    machines,
                                    "12",
                                    "1",
                                    "1 2 3",
                                    flags,
                                    "70",
                                    "0 0 1 2 1 0",
                                    "0 0 0 1 0 0",
                                    "15",
                                    U("車両:6 歩兵:10"),
                                    U("歩兵"),
                                    "1 2 3 4 5 6 7",
                                    "0",
                                    base,
                                    U(slot1),
                                    "-",
                                    "-",
                                    "-",
                                    "-",
                                    "8 / 3 0 / 40",
                                    "-",
                                    "-",
                                    "-",
                                    id,
                                    "0",
                                    "5",
                                    id};
  std::string line;
  for (std::size_t i = 0; i < cells.size(); ++i) line += (i ? "\t" : "") + cells[i];
  return line + "\n";
}

std::vector<std::string> Fields(const std::string& line) {
  std::vector<std::string> fields;
  std::size_t start = 0;
  while (true) {
    std::size_t comma = line.find(',', start);
    fields.push_back(line.substr(start, comma == std::string::npos ? std::string::npos : comma - start));
    if (comma == std::string::npos) return fields;
    start = comma + 1;
  }
}

TEST(WeaponCompiler, WritesAllColumnsInShiftJisWithCrLf) {
  testing_support::TempFolder folder;
  folder.Write("warm.tsv", Warm());
  std::string source = folder.Write(
      "weapon.tsv", std::string("# weapons\n") + kHeader + Row("1101") + Row("1102", "5", "1101", "-", "-"));
  datac::CompileWeapons(source, folder.Path() + "weapon.dat");
  std::string out = folder.Read("weapon.dat");
  std::size_t end = out.find("\r\n");
  ASSERT_NE(end, std::string::npos);
  std::vector<std::string> f = Fields(out.substr(0, end));
  ASSERT_EQ(f.size(), 132u);
  EXPECT_EQ(f[0], "1101");
  EXPECT_EQ(f[2], "-");
  EXPECT_EQ(f[3], "歩兵大隊");
  EXPECT_EQ(f[4], "○");
  EXPECT_EQ(f[5], "地上");
  EXPECT_EQ(f[6], "歩兵・甲");
  // Concealment radii 1, 2, 3 go to columns 11, 13, 12.
  EXPECT_EQ(f[11], "1");
  EXPECT_EQ(f[13], "2");
  EXPECT_EQ(f[12], "3");
  EXPECT_EQ(f[15], "○");
  EXPECT_EQ(f[14], "");
  EXPECT_EQ(f[61], "揚陸");
  EXPECT_EQ(f[70], "○");
  EXPECT_EQ(f[35], "車両");
  EXPECT_EQ(f[36], "6");
  EXPECT_EQ(f[37], "歩兵");
  EXPECT_EQ(f[39], "なし");
  EXPECT_EQ(f[59], "歩兵");
  // Avoidance by target kind 0-6: kind 6 in column 66, kinds 4 and 5 in 67 and 68.
  EXPECT_EQ(f[65], "4");
  EXPECT_EQ(f[66], "7");
  EXPECT_EQ(f[67], "5");
  EXPECT_EQ(f[68], "6");
  EXPECT_EQ(f[74], "小銃");
  EXPECT_EQ(f[75], "6.5mm");
  EXPECT_EQ(f[76], "2");
  EXPECT_EQ(f[78], "");
  EXPECT_EQ(f[94], "8");
  EXPECT_EQ(f[99], "3");
  EXPECT_EQ(f[101], "40");
  EXPECT_EQ(f[126], "1101");
  EXPECT_EQ(f[130], "1101");
  EXPECT_EQ(f[131], "5");
  std::vector<std::string> second = Fields(out.substr(end + 2, out.find("\r\n", end + 2) - end - 2));
  EXPECT_EQ(second[73], "1101");
  EXPECT_EQ(second[74], "");
  EXPECT_EQ(second[61], "");
}

TEST(WeaponCompiler, RefusesRowsTheGameCouldNotUse) {
  struct Case {
    std::string rows;
    const char* what;
  };
  const std::vector<Case> cases = {
      {Row("1101", "11"), "machines"},
      {Row("0"), "id"},
      {Row("10000"), "id"},
      {Row("1101", "10", "77"), "base model 77"},
      {Row("1101", "10", "0", "小銃/7.7mm/2"), "warm.tsv lacks"},
      {Row("1101", "10", "0", "小銃/6.5mm/2", "sticky"), "unknown flag"},
      {Row("1101") + Row("1101"), "used twice"},
  };
  for (const Case& c : cases) {
    testing_support::TempFolder folder;
    folder.Write("warm.tsv", Warm());
    std::string source = folder.Write("weapon.tsv", kHeader + c.rows);
    try {
      datac::CompileWeapons(source, folder.Path() + "weapon.dat");
      ADD_FAILURE() << c.what;
    } catch (const datac::SourceError& error) {
      EXPECT_NE(std::string(error.what()).find(c.what), std::string::npos) << error.what();
      EXPECT_NE(std::string(error.what()).find("weapon.tsv:"), std::string::npos) << error.what();
    }
    EXPECT_FALSE(folder.Exists("weapon.dat"));
  }
}

}  // namespace
