// The "land" and "warm" commands: readable tables to the Shift-JIS CSV files, and the sources they refuse.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "model/game_holder.h"
#include "model/game_state.h"
#include "model/map/map_cell.h"
#include "model/map/terrain.h"
#include "model/weapons/arms.h"
#include "platform/sjis.h"
#include "support/test_support.h"
#include "tools/datac/commands.h"
#include "tools/datac/tsv_table.h"

using datac::SourceError;
using testing_support::TempFolder;
using testing_support::TempProgramFolder;

namespace {

// Test literals are Shift-JIS; sources are UTF-8.
std::string Utf8(const std::string& sjis) { return platform::SjisToUtf8(sjis); }

// 22 columns, in plain ASCII so that the text is the same in Shift-JIS and UTF-8. It starts with
// "name" and ends with a line break, and the first refused source relies on the former when it
// inserts a column at position 4.
const char kWarmHeader[] =
    "name\tsecond\trange\tshots\tatk_stratos\tatk_high\tatk_low\tatk_hard\tatk_soft\tatk_surface\tatk_under\t"
    "atk_building\tkind\tprice\tadjacent\tranged\tblast\tattack\tdefend\tafter_move\tno_underwater\tclass\n";

std::string WarmSource(const std::vector<std::string>& rows) {
  std::string text = "# arms\n" + std::string(kWarmHeader);
  for (const std::string& row : rows) text += Utf8(row) + "\n";
  return text;
}

// Builds the 92 columns of a land source: 3, then 22 costs and 22 effects, 3 more, 4 groups of 5
// marks, 6 sights and 16 single ones. LandSource finds the tile by counting from the end, so a
// column added after it means changing that count as well.
std::vector<std::string> LandColumns() {
  std::vector<std::string> columns = {"name", "value1", "category"};
  for (int i = 0; i < 22; ++i) columns.push_back("cost" + std::to_string(i));
  for (int i = 0; i < 22; ++i) columns.push_back("effect" + std::to_string(i));
  for (const char* c : {"durability", "reinforce", "occupy"}) columns.push_back(c);
  for (const char* m : {"admit", "store", "refit", "place"}) {
    for (int i = 0; i < 5; ++i) columns.push_back(m + std::to_string(i));
  }
  for (int i = 0; i < 6; ++i) columns.push_back("sight" + std::to_string(i));
  for (const char* c : {"garrison", "money", "fuel", "minimap", "tile", "cover", "airbase", "seaplane", "drop",
                        "bridge", "trench", "road", "link1_at", "link1", "link2_at", "link2"}) {
    columns.push_back(c);
  }
  return columns;
}

// A land source of the 49 terrains: every cell "-" except the name, the category and the tile;
// the edit may change cells of terrain 1 by column name.
std::string LandSource(const std::vector<std::pair<std::string, std::string>>& terrain1 = {},
                       const std::string& extraHeader = "") {
  std::vector<std::string> columns = LandColumns();
  std::string text;
  for (std::size_t i = 0; i < columns.size(); ++i) text += (i ? "\t" : "") + columns[i];
  // An extra header gets no cells below it, which is enough for a source that must fail on its
  // header.
  text += extraHeader + "\n";
  for (int id = 0; id < kTerrainCount; ++id) {
    std::vector<std::string> cells(columns.size(), "-");
    cells[0] = kTerrainNames[id];
    cells[2] = "基本地形";
    // With 92 columns this is index 80, the fifth of the last 16.
    cells[columns.size() - 12] = std::to_string(id);  // tile
    if (id == 1) {
      for (const auto& [column, value] : terrain1) {
        for (std::size_t i = 0; i < columns.size(); ++i) {
          // A column name that matches nothing changes no cell and raises no error, so an edit
          // must spell it exactly.
          if (columns[i] == column) cells[i] = value;
        }
      }
    }
    std::string row;
    for (std::size_t i = 0; i < cells.size(); ++i) row += (i ? "\t" : "") + cells[i];
    // The row is put together in Shift-JIS, the encoding of the literals and the terrain names,
    // and converted once at the end.
    text += Utf8(row) + "\n";
  }
  return text;
}

// Compiles the source text and answers the output bytes, or the error text prefixed with "error: ".
std::string Compile(void (*command)(const std::string&, const std::string&), const std::string& source) {
  TempFolder folder;
  std::string path = folder.Write("source.tsv", source);
  // Only SourceError becomes text; any other exception leaves the function and fails the test.
  try {
    command(path, folder.Path() + "out.dat");
  } catch (const SourceError& error) {
    std::string what = error.what();
    // Cuts off the temporary folder, which differs from run to run. The message must contain the
    // file name, as substr throws when find comes back empty-handed.
    return "error: " + what.substr(what.find("source.tsv"));
  }
  return folder.Read("out.dat");
}

}  // namespace

TEST(WarmCompiler, WritesTheColumnsInFileOrderInShiftJis) {
  std::string out =
      Compile(datac::CompileWarm,
              WarmSource({"高射砲\t88mm\t3\t2\t6\t28\t20\t18\t12\t4\t0\t4\t対空\t10\t○\t○\t-\t○\t○\t-\t-\t武器Ａ",
                          "爆雷\t投射機\t1\t2\t-\t-\t-\t-\t-\t-\t30\t-\t爆雷\t6\t○\t-\t-\t○\t○\t-\t○\t武器Ｃ"}));
  // A "-" becomes 0 in a number column and an empty field in a mark column. The 22 source columns
  // give 26 fields: three after the ranged mark, of which only one can be blast, and two before
  // the class bring in four that no source column fills.
  EXPECT_EQ(out,
            "高射砲,88mm,3,2,6,28,20,18,12,4,0,4,対空,10,○,○,,,,○,○,,,,,武器Ａ\r\n"
            "爆雷,投射機,1,2,0,0,0,0,0,0,30,0,爆雷,6,○,,,,,○,○,,○,,,武器Ｃ\r\n");
  // The mark is the two bytes 0x81 0x9B.
  EXPECT_NE(out.find("\x81\x9B"), std::string::npos);
}

TEST(WarmCompiler, CompiledArmsLoadThroughTheGamesLoader) {
  TempProgramFolder program;
  // LoadArms takes no path, so the compiled file has to lie in the program folder under the name
  // warm.dat before it is called.
  datac::CompileWarm(
      program.Write(
          "warm.tsv",
          WarmSource({"原子爆弾\t20kt\t1\t1\t0\t0\t250\t250\t250\t250\t0\t250\t核\t5000\t○\t○\t○\t○\t○\t-\t-\t武器Ｃ",
                      "小銃\t6.5mm\t1\t3\t0\t0\t2\t1\t10\t0\t0\t1\t通常\t1\t○\t-\t-\t○\t○\t○\t-\t武器Ａ"})),
      program.Path() + "warm.dat");
  KWTCGameHolder holder;
  KWTCGameState& game = holder.State();
  game.LoadArms();
  // The checks below index the arms, so a wrong count has to stop the test here.
  ASSERT_EQ(game.arms.size(), 2u);
  // The row also marks adjacent, ranged, attack and defend, yet blast is the only flag expected
  // after loading.
  EXPECT_EQ(game.GetArms(1).flags, kArmsFlagBlast);
  EXPECT_EQ(game.GetArms(1).ammoPrice, 5000);
  // Arms are numbered from 1 in the order of the rows, so the second row is 2.
  EXPECT_EQ(game.FindArms("小銃", "6.5mm"), 2);
  EXPECT_EQ(game.GetArms(2).flags, kArmsFlagAdjacent | kArmsFlagAttack | kArmsFlagDefend | kArmsFlagAfterMove);
  EXPECT_EQ(game.GetArms(2).attack[kTargetSoftGround], 10);
}

TEST(LandCompiler, WritesNinetyThreeColumnsPerTerrain) {
  // The edits sit at the first and last places of their groups where possible, so a group shifted
  // by one column shows in the comparison.
  std::string out = Compile(datac::CompileLand, LandSource({{"value1", "1"},
                                                            {"cost0", "1"},
                                                            {"cost21", "9"},
                                                            {"effect3", "40"},
                                                            {"admit3", "○"},
                                                            {"place4", "○"},
                                                            {"garrison", "12"},
                                                            {"money", "300"},
                                                            {"road", "○"},
                                                            {"drop", "○"},
                                                            {"link1_at", "2"},
                                                            {"link1", "雪原"}}));
  // Looks for the word at the very start only; on a refusal the whole message is printed.
  ASSERT_EQ(out.rfind("error", 0), std::string::npos) << out;
  // Skips the line of terrain 0, as the edits went to terrain 1.
  std::size_t first = out.find("\r\n") + 2;
  std::string line1 = out.substr(first, out.find("\r\n", first) - first);
  std::string want = "平地,1,基本地形,1";
  for (int i = 1; i < 21; ++i) want += ",0";
  want += ",9,0,0,0,40";
  for (int i = 4; i < 22; ++i) want += ",0";
  want += ",0,0,0";                  // durability, reinforcement, occupation
  want += ",,,,○,,,,,,,,,,,,,,,,○";  // admit, store, refit, place
  want += ",0,0,0,0,0,0,12,300,0,0,1";
  // Seven flag columns fill eight fields: drop is the fourth flag of the source but comes after
  // four empty fields, at 85, and road ends the run at 88. This extra field turns 92 source
  // columns into 93.
  want += ",,,,,○,,,○,2,雪原,0,";  // flags 81-88, links
  EXPECT_EQ(line1, want);
  // Fields are one more than the commas, hence the start at 1.
  std::size_t lines = 0, fields = 1;
  for (char c : line1) fields += c == ',';
  for (std::size_t at = out.find("\r\n"); at != std::string::npos; at = out.find("\r\n", at + 2)) ++lines;
  EXPECT_EQ(fields, 93u);
  EXPECT_EQ(lines, 49u);
  // The first line feed must directly follow the first carriage return, so no bare one comes
  // before it.
  EXPECT_EQ(out.find('\n'), out.find("\r\n") + 1);
}

TEST(LandWarmCompiler, BadSourcesAreRefusedWithTheirLine) {
  struct Case {
    void (*command)(const std::string&, const std::string&);
    std::string source;
    std::string wanted;  // the start of the error after the file name
  };
  // Several arms rows stop early, right after the faulty cell or soon after it, and the fault in
  // that cell must still be what is reported. A garrison of 13 is refused where 12 passes in the
  // test above. The last source is cut at the final row's name, leaving 48 terrains; that fault
  // belongs to no single row, so its message has no line number.
  const std::vector<Case> cases = {
      {datac::CompileWarm, "# c\n" + std::string(kWarmHeader).insert(4, "\tcolour") + "\n",
       "source.tsv:2: unknown column"},
      {datac::CompileWarm, WarmSource({"小銃\t6.5mm\tx1\t3"}), "source.tsv:3: column 'range'"},
      {datac::CompileWarm, WarmSource({"小銃\t6.5mm\t256\t3"}), "source.tsv:3: column 'range'"},
      {datac::CompileWarm, WarmSource({"小銃\t6.5mm\t1\t3\t-\t-\t-\t-\t-\t-\t-\t-\t普通"}),
       "source.tsv:3: column 'kind'"},
      {datac::CompileWarm, WarmSource({"小銃\t-\t1\t3\t-\t-\t-\t-\t-\t-\t-\t-\t通常\t-\t-\t-\t-\t-\t-\t-\t-\t武器Ａ"}),
       "source.tsv:3: an arms needs"},
      {datac::CompileWarm, WarmSource({"機関砲機関砲機関砲機関\t20mm"}), "source.tsv:3: column 'name'"},
      {datac::CompileWarm, WarmSource({"小銃\t6.5mm\t1\t3\t-\t-\t-\t-\t-\t-\t-\t-\t通常\t-\tはい"}),
       "source.tsv:3: column 'adjacent'"},
      {datac::CompileWarm,
       WarmSource({"小銃\t6.5mm\t1\t1\t-\t-\t-\t-\t-\t-\t-\t-\t通常\t-\t-\t-\t-\t-\t-\t-\t-\t武器Ａ",
                   "小銃\t6.5mm\t1\t1\t-\t-\t-\t-\t-\t-\t-\t-\t通常\t-\t-\t-\t-\t-\t-\t-\t-\t武器Ａ"}),
       "source.tsv:4: the pair"},
      {datac::CompileLand, LandSource({}, "\tcolour"), "source.tsv:1: unknown column"},
      {datac::CompileLand, LandSource({{"garrison", "13"}}), "source.tsv:3: column 'garrison'"},
      {datac::CompileLand, LandSource({{"cost3", "2.5"}}), "source.tsv:3: column 'cost3'"},
      {datac::CompileLand, LandSource({{"name", "平原"}}), "source.tsv:3: terrain 1 must be named"},
      {datac::CompileLand, LandSource({{"link2", "雪平地"}}), "source.tsv:3: column 'link2'"},
      {datac::CompileLand, LandSource().substr(0, LandSource().rfind(Utf8("線路"))), "source.tsv: 48 terrains"},
  };
  for (const Case& c : cases) {
    std::string out = Compile(c.command, c.source);
    // Compares the beginning only: file, line and the first words must match, and the rest of the
    // wording is free to change.
    EXPECT_EQ(out.rfind("error: " + c.wanted, 0), 0u) << out.substr(0, 200) << "\nwanted: " << c.wanted;
  }
}
