// Data paths by kind and the binary list files.
#include "model/data_path.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>

#include "lib/app_core.h"
#include "lib/error.h"
#include "model/binary_list_file.h"
#include "support/test_support.h"

using testing_support::TempProgramFolder;

// Covers how file names become paths below the program folder, and how binary list files are read
// and written. A list file is a 4-byte record size followed by the records; the reader returns
// each record at the size its caller asks for. ListFile builds such files from a size and a body
// that need not agree, and DataErrorOf turns a refusal into a number the tests can compare. A
// missing file counts as an empty list, while a damaged one raises an error carrying its path.
TEST(DataPath, EveryKindGivesItsSubfolder) {
  TempProgramFolder folder;
  std::string base;
  tqCApp::GetModuleFolder(base);
  ASSERT_FALSE(base.empty());
  // The expected paths are formed as base plus name, which only works if the base already ends in
  // its separator.
  ASSERT_EQ(base.back(), '\\');
  struct Case {
    int kind;
    const char* name;
    const char* want;
  };
  // Kinds 2, 3, 4, 7, 8, 10 and 11 add a subfolder; the others, -1 included, put the name straight
  // after the base. The name is joined as it stands, so it may be a search pattern such as *.wav
  // or contain a folder of its own.
  for (const Case& c : std::vector<Case>{{0, "save", "save"},
                                         {1, "land.dat", "land.dat"},
                                         {2, "land32_base.bmp", "bmp\\land32_base.bmp"},
                                         {3, "u1.bmp", "unit\\u1.bmp"},
                                         {4, "title.wav", "wave\\title.wav"},
                                         {5, "x", "x"},
                                         {6, "x", "x"},
                                         {7, "m.map", "map\\m.map"},
                                         {8, "unitdata.dat", "rf\\unitdata.dat"},
                                         {9, "x", "x"},
                                         {10, "unit01_1.bmp", "munit\\unit01_1.bmp"},
                                         {11, "*.wav", "bgm\\*.wav"},
                                         {12, "x", "x"},
                                         {-1, "save\\autosave", "save\\autosave"}}) {
    std::string path;
    MakeDataPath(path, c.name, c.kind);
    EXPECT_EQ(path, base + c.want) << c.kind;
  }
}

namespace {

// The size is written as given and not checked against the body, so callers can make headers that
// are zero, negative or too large.
std::string ListFile(std::int32_t recordSize, const std::string& body) {
  std::string bytes(4, '\0');
  std::memcpy(bytes.data(), &recordSize, 4);
  return bytes + body;
}

// Returns 1 when reading was refused and 0 when it succeeded. A refusal must be a tqCDataFileError
// with the path as its caption.
int DataErrorOf(const std::string& path, std::size_t recordSize) {
  try {
    ReadBinaryListRecords(path.c_str(), recordSize);
  } catch (tqCError* error) {
    // Errors are thrown as pointers to heap objects and the catcher has to delete them; the
    // unique_ptr does so on every way out.
    std::unique_ptr<tqCError> owned(error);
    auto* dataError = dynamic_cast<tqCDataFileError*>(error);
    EXPECT_NE(dataError, nullptr);
    if (dataError != nullptr) {
      EXPECT_EQ(dataError->GetCaption(), path);
    }
    return 1;
  }
  return 0;
}

}  // namespace

TEST(BinaryList, CountsWholeRecordsAndZeroFillsShortOnes) {
  TempProgramFolder folder;
  const std::size_t kFixed = 32;
  struct Case {
    std::int32_t recordSize;
    std::size_t bodyBytes;
    std::size_t want;
  };
  // Only whole records count: 50 bytes of 20-byte records give 2, and the last 10 bytes are
  // dropped. A header without a body gives an empty list.
  for (const Case& c : std::vector<Case>{{20, 60, 3}, {20, 50, 2}, {32, 0, 0}, {1, 5, 5}}) {
    std::string body;
    for (std::size_t i = 0; i < c.bodyBytes; ++i) body += static_cast<char>('a' + i % 26);
    std::string path = folder.Write("list.dat", ListFile(c.recordSize, body));
    auto records = ReadBinaryListRecords(path.c_str(), kFixed);
    ASSERT_EQ(records.size(), c.want) << c.recordSize << " " << c.bodyBytes;
    for (std::size_t r = 0; r < records.size(); ++r) {
      ASSERT_EQ(records[r].size(), kFixed);
      EXPECT_EQ(records[r][0], static_cast<std::uint8_t>(body[r * c.recordSize]));
      // Records shorter than the wanted 32 bytes are filled up with zeros: of a 20-byte record,
      // bytes 20 to 31 are fill, so the last one must be 0.
      EXPECT_EQ(records[r][kFixed - 1], c.recordSize < static_cast<std::int32_t>(kFixed) ? 0 : records[r][kFixed - 1]);
    }
  }
}

TEST(BinaryList, MissingFileGivesNoRecordsAndDamagedFilesAreRefused) {
  TempProgramFolder folder;
  EXPECT_TRUE(ReadBinaryListRecords((folder.Path() + "none.dat").c_str(), 16).empty());
  EXPECT_EQ(DataErrorOf(folder.Write("zero.dat", ListFile(0, "abcd")), 16), 1);
  // The 34 bytes are two whole records of 17, so the only ground for refusal is that 17 exceeds
  // the 16 the caller can hold.
  EXPECT_EQ(DataErrorOf(folder.Write("big.dat", ListFile(17, std::string(34, 'x'))), 16), 1);
  EXPECT_EQ(DataErrorOf(folder.Write("negative.dat", ListFile(-4, "abcd")), 16), 1);
  // Two bytes cannot even hold the 4-byte size, which is damage and not an empty list.
  EXPECT_EQ(DataErrorOf(folder.Write("short.dat", "ab"), 16), 1);
}

TEST(BinaryList, ShortRecordsThatWouldWidenPastTheLimitAreRefused) {
  TempProgramFolder folder;
  // 1-byte records widened to 23284 bytes (a production type): as many as the limit holds are read,
  // one more refuses the file.
  const std::size_t kWide = 23284;
  // Division rounds down, so this many widened records stay within the limit and one more passes
  // it. The limit applies to the size after widening: the refused file itself has only a few bytes
  // more than this count.
  const std::size_t fits = kBinaryListBytesLimit / kWide;
  std::string path = folder.Write("fits.dat", ListFile(1, std::string(fits, 'x')));
  EXPECT_EQ(ReadBinaryListRecords(path.c_str(), kWide).size(), fits);
  EXPECT_EQ(DataErrorOf(folder.Write("many.dat", ListFile(1, std::string(fits + 1, 'x'))), kWide), 1);
  // Full-size records of a small kind stay readable in large numbers.
  path = folder.Write("names.dat", ListFile(34, std::string(34 * 20000, 'n')));
  EXPECT_EQ(ReadBinaryListRecords(path.c_str(), 34).size(), 20000u);
}

TEST(BinaryList, WrittenListsReadBack) {
  TempProgramFolder folder;
  struct Record {
    char text[6];
    std::uint16_t value;
  };
  Record a{"alpha", 7};
  Record b{"beta", 9};
  std::string path = folder.Path() + "out.dat";
  // The writer takes pointers to the records and their common size; it stores that size in the
  // header, where reading back finds it.
  WriteBinaryListRecords(path.c_str(), sizeof(Record), {&a, &b});
  std::vector<Record> back = ReadBinaryList<Record>(path.c_str());
  ASSERT_EQ(back.size(), 2u);
  EXPECT_STREQ(back[1].text, "beta");
  EXPECT_EQ(back[1].value, 9);
  // Nothing may be left under the temporary name once the list has been written.
  EXPECT_FALSE(folder.Exists(MakeTemporaryPath("out.dat")));
}
