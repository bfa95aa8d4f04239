// The custom colours of cstmcl.dat: built-in hues, exact 120-byte files, writing through a temporary file.
#include "model/lists/custom_colors.h"

#include <gtest/gtest.h>

#include <string>

#include "model/data_path.h"
#include "model/list_test_helpers.h"
#include "support/test_support.h"

using testing_support::TempProgramFolder;

namespace {

// Exercises loading, saving and refusing of the custom colour table through real files in a
// temporary program folder. ColorFile builds the bytes of a data file by hand, so the loading
// tests do not depend on Save, while the round trip checks Save and Load against each other. The
// refusal test sets a marker entry first and the failed save compares the file with its former
// bytes, so both show that a failure leaves the old state as it was.
std::string ColorFile(int entries, std::int16_t firstHue) {
  std::string bytes;
  for (int i = 0; i < entries; ++i) {
    // Entry i holds 10 * i, -i and i, and only entry 0 takes its hue from the caller; entry 19
    // becomes 190, -19, 19.
    std::int16_t values[3] = {static_cast<std::int16_t>(i == 0 ? firstHue : 10 * i), static_cast<std::int16_t>(-i),
                              static_cast<std::int16_t>(i)};
    for (std::int16_t value : values) {
      // The low byte goes first whatever the host's byte order: -19 is 0xFFED and becomes ED FF.
      bytes += static_cast<char>(value & 0xFF);
      bytes += static_cast<char>((value >> 8) & 0xFF);
    }
  }
  return bytes;
}

}  // namespace

TEST(CustomColors, MissingFileGivesTheBuiltInColours) {
  TempProgramFolder folder;
  KWTCCustomColors colors;
  // Entry 12 has no built-in colour, so a Load that cleared the whole table first would lose this
  // 7.
  colors.SetEntry(12, {7, 7, 7});
  colors.Load(folder.Path());
  EXPECT_EQ(colors.GetEntry(4).hue, 0);
  EXPECT_EQ(colors.GetEntry(5).hue, 130);
  EXPECT_EQ(colors.GetEntry(0).hue, 140);
  EXPECT_EQ(colors.GetEntry(11).hue, 80);
  EXPECT_EQ(colors.GetEntry(12).hue, 7) << "entries without a built-in colour are left alone";
  EXPECT_EQ(KWTCCustomColors::GetDefault(12).hue, 0);
  EXPECT_EQ(KWTCCustomColors::GetDefault(-1).hue, 0);
  EXPECT_EQ(colors.GetEntry(20).hue, 0);
  EXPECT_EQ(colors.GetEntry(-1).hue, 0);
}

TEST(CustomColors, FileEntriesAreLittleEndianTriples) {
  TempProgramFolder folder;
  folder.Write("cstmcl.dat", ColorFile(20, 359));
  KWTCCustomColors colors;
  colors.Load(folder.Path());
  EXPECT_EQ(colors.GetEntry(0).hue, 359);
  EXPECT_EQ(colors.GetEntry(19).hue, 190);
  EXPECT_EQ(colors.GetEntry(19).second, -19);
  EXPECT_EQ(colors.GetEntry(19).third, 19);
}

TEST(CustomColors, FilesOfAnotherSizeOrHueAreRefusedAndChangeNothing) {
  struct Case {
    std::string bytes;
    const char* expected;
  };
  const std::vector<Case> cases = {
      {ColorFile(21, 0), "126"},  // longer than its 20 entries
      {ColorFile(19, 0), "114"}, {"", "0 バイト"}, {ColorFile(20, 360), "360"}, {ColorFile(20, -5), "-5"},
  };
  for (const Case& c : cases) {
    TempProgramFolder folder;
    folder.Write("cstmcl.dat", c.bytes);
    KWTCCustomColors colors;
    colors.SetEntry(3, {33, 0, 0});
    std::string error = list_tests::DataFileError([&] { colors.Load(folder.Path()); });
    EXPECT_NE(error.find("cstmcl.dat"), std::string::npos) << error;
    EXPECT_NE(error.find(c.expected), std::string::npos) << error;
    EXPECT_EQ(colors.GetEntry(3).hue, 33);
  }
}

TEST(CustomColors, SaveWritesTheEntriesThatLoadReadsBack) {
  TempProgramFolder folder;
  // These three bytes must be replaced whole: 20 entries of three 16-bit values make 120.
  folder.Write("cstmcl.dat", "old");
  KWTCCustomColors colors;
  for (int i = 0; i < kCustomColorCount; ++i) {
    // The hues stop at 19 * 17 = 323, below the 360 that Load refuses, and 300 needs both bytes of
    // its value.
    colors.SetEntry(i, {static_cast<std::int16_t>(i * 17), static_cast<std::int16_t>(i - 10), 300});
  }
  colors.Save();
  EXPECT_EQ(folder.Read("cstmcl.dat").size(), 120u);
  EXPECT_FALSE(folder.Exists(MakeTemporaryPath("cstmcl.dat")));
  KWTCCustomColors read;
  read.Load(folder.Path());
  for (int i = 0; i < kCustomColorCount; ++i) {
    EXPECT_EQ(read.GetEntry(i).hue, i * 17);
    EXPECT_EQ(read.GetEntry(i).second, i - 10);
    EXPECT_EQ(read.GetEntry(i).third, 300);
  }
}

TEST(CustomColors, AFailedSaveKeepsThePreviousFile) {
  TempProgramFolder folder;
  std::string previous = ColorFile(20, 1);
  folder.Write("cstmcl.dat", previous);
  // A folder where the temporary file would go makes the write fail.
  folder.Write(MakeTemporaryPath("cstmcl.dat") + "/keep", "");
  KWTCCustomColors colors;
  bool thrown = false;
  try {
    colors.Save();
  } catch (tqCFileError* error) {
    thrown = true;
    // The error is thrown as a pointer, so the handler that catches it must delete it.
    delete error;
  }
  EXPECT_TRUE(thrown);
  EXPECT_EQ(folder.Read("cstmcl.dat"), previous);
}
