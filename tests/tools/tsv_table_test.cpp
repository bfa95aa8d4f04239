// The readable-source tables of the data compiler and the Shift-JIS text command.
#include "tools/datac/tsv_table.h"

#include <gtest/gtest.h>

#include "support/test_support.h"
#include "tools/datac/commands.h"

using datac::SourceError;
using datac::TsvTable;

TEST(TsvTable, ReadsNamedColumnsSkippingCommentsAndBlanks) {
  // The skipped lines still count: comment 1, blank 2, header 3, "plain" 4, "hill" 5. Spaces
  // around a cell are cut, so "  hill " reads as "hill" and " 5" as 5.
  TsvTable table = TsvTable::Parse("# comment\n\nname\tcost\tnote\nplain\t3\t-\n  hill \t 5\n", "t.tsv");
  ASSERT_EQ(table.Rows().size(), 2u);
  const auto& hill = table.Rows()[1];
  EXPECT_EQ(table.Cell(hill, "name"), "hill");
  EXPECT_EQ(table.Number(hill, "cost"), 5);
  // The hill row ends after two cells; a missing last cell reads as empty, just as the "-" of the
  // row before it does.
  EXPECT_EQ(table.Cell(hill, "note"), "");
  EXPECT_EQ(table.Cell(table.Rows()[0], "note"), "");
  EXPECT_EQ(hill.line, 5);
}

TEST(TsvTable, BadSourcesNameTheFileAndLine) {
  struct Case {
    const char* text;
    const char* where;
  };
  // A column named twice is blamed on the header line, a row with more cells than the header on
  // its own line. A source without a header has no line to blame, so only the file name is
  // expected.
  for (const Case& c :
       std::vector<Case>{{"a\ta\n", "t.tsv:1"}, {"a\tb\n1\t2\t3\n", "t.tsv:2"}, {"# only a comment\n", "t.tsv"}}) {
    try {
      TsvTable::Parse(c.text, "t.tsv");
      ADD_FAILURE() << c.text;
    } catch (const SourceError& error) {
      EXPECT_NE(std::string(error.what()).find(c.where), std::string::npos) << error.what();
    }
  }
  TsvTable table = TsvTable::Parse("a\tb\nx\t1\n", "t.tsv");
  // These two mistakes surface when a cell is asked for, not in Parse: "x" is text until it is
  // wanted as a number.
  EXPECT_THROW(table.Number(table.Rows()[0], "a"), SourceError);
  EXPECT_THROW(table.Cell(table.Rows()[0], "missing"), SourceError);
}

TEST(TextCommand, WritesShiftJisWithCrLfAndDropsComments) {
  testing_support::TempFolder folder;
  // Sources are UTF-8, while this file's plain literals are Shift-JIS.
  const char8_t* utf8 = u8"# note\n地形,1\nplain\n";
  // char8_t is a type of its own, so the pointer needs a cast; the bytes stay as they are.
  std::string source = folder.Write("in.txt", reinterpret_cast<const char*>(utf8));
  std::string output = folder.Path() + "out.dat";
  datac::CompileText(source, output);
  EXPECT_EQ(folder.Read("out.dat"), std::string("地形,1\r\nplain\r\n"));

  folder.Write("bad.txt", "\xF0\x9F\x98\x80\n");  // an emoji has no Shift-JIS form
  EXPECT_THROW(datac::CompileText(folder.Path() + "bad.txt", output), SourceError);
}

TEST(SettingsCommand, NeverReplacesThePlayersSettings) {
  testing_support::TempFolder folder;
  std::string source = folder.Write("template.ini", "[Environment]\n");
  std::string output = folder.Path() + "halvoran.ini";
  // With no output file yet, the template is written, its LF turned into CR LF.
  datac::CompileSettings(source, output);
  EXPECT_EQ(folder.Read("halvoran.ini"), "[Environment]\r\n");
  folder.Write("halvoran.ini", "[Environment]\r\nPlayBGM=0\r\n");
  // The PlayBGM line is not in the template, so if this second run wrote the file again the line
  // would be lost.
  datac::CompileSettings(source, output);
  EXPECT_EQ(folder.Read("halvoran.ini"), "[Environment]\r\nPlayBGM=0\r\n");
}
