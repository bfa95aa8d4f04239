// The text data-file reader: line ends, double-byte characters, long lines and comma splitting.
#include "model/text_file_reader.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>

#include "lib/error.h"
#include "support/test_support.h"

using testing_support::TempFolder;

namespace {

// Writes the bytes to a temporary file and reads it back until AtEnd, so an empty file gives no
// lines at all. Each read is also checked for its answered length and for staying within the given
// size.
std::vector<std::string> ReadAllLines(const std::string& bytes, int size = kTextLineSize) {
  TempFolder folder;
  std::string path = folder.Write("lines.dat", bytes);
  KWTCTextFileReader reader;
  reader.Load(path.c_str());
  std::vector<std::string> lines;
  // The eight extra bytes keep their '#' as a guard. With size 5, "abcd" and its terminator fill
  // indexes 0 to 4, and index 5 must stay untouched.
  std::vector<char> line(static_cast<std::size_t>(size) + 8, '#');
  while (!reader.AtEnd()) {
    int answered = reader.ReadLine(line.data(), size);
    EXPECT_EQ(answered, static_cast<int>(std::strlen(line.data())) + 1);
    EXPECT_EQ(line[static_cast<std::size_t>(size)], '#') << "wrote past the given size";
    lines.emplace_back(line.data());
  }
  reader.Free();
  return lines;
}

using Lines = std::vector<std::string>;

}  // namespace

TEST(TextFileReader, LineEnds) {
  struct Case {
    std::string bytes;
    Lines want;
  };
  // A line feed, CR LF or a zero byte ends a line, while a lone CR stays in the text. The
  // zero-byte case passes its length, since a plain literal would stop at "a".
  for (const Case& c : std::vector<Case>{
           {"a\nb\n", {"a", "b"}},
           {"a\r\nb\r\n", {"a", "b"}},
           {"a\r\nlast", {"a", "last"}},
           {std::string("a\0b", 3), {"a", "b"}},
           {"mid\rdle\n", {"mid\rdle"}},
           {"\n\nx", {"", "", "x"}},
           {"", {}},
       }) {
    EXPECT_EQ(ReadAllLines(c.bytes), c.want) << c.bytes;
  }
}

TEST(TextFileReader, SecondByteOfACharacterNeverEndsALine) {
  // "表" ends in 0x5C and a made-up pair ending in 0x0A must still travel together.
  std::string pair = "\x81\x0A";
  EXPECT_EQ(ReadAllLines("表\nソ\n"), (Lines{"表", "ソ"}));
  // 0x81 takes the 0x0A with it, so only the final line feed ends the line.
  EXPECT_EQ(ReadAllLines("x" + pair + "y\n"), (Lines{"x" + pair + "y"}));
  // A lead byte as the very last byte of the file is not followed past the end.
  EXPECT_EQ(ReadAllLines("ab\x81"), (Lines{"ab\x81"}));
}

TEST(TextFileReader, LongLinesAreCutWithoutSplittingACharacter) {
  // The size includes the terminator, so 5 leaves four bytes. The rest of the long line, "efgh",
  // is dropped and does not come back as a line of its own.
  EXPECT_EQ(ReadAllLines("abcdefgh\nij\n", 5), (Lines{"abcd", "ij"}));
  // Room for three bytes: "a" and one double-byte character, never half of the next one.
  EXPECT_EQ(ReadAllLines("a表表\nz\n", 4), (Lines{"a表", "z"}));
}

TEST(TextFileReader, MissingFileThrowsTheOpenError) {
  TempFolder folder;
  std::string path = folder.Path() + "absent.dat";
  KWTCTextFileReader reader;
  try {
    reader.Load(path.c_str());
    FAIL() << "no error";
  } catch (tqCError* error) {
    // The error is thrown as a pointer, so the catcher must delete it; the owner does so on every
    // way out.
    std::unique_ptr<tqCError> owned(error);
    EXPECT_NE(dynamic_cast<tqCFileError*>(error), nullptr);
    EXPECT_EQ(error->GetCode(), 0);
    EXPECT_EQ(error->GetCaption(), path);
  }
}

TEST(SplitCsvLine, FieldsAndEmptyFields) {
  struct Case {
    std::string line;
    Lines want;
  };
  for (const Case& c : std::vector<Case>{
           {"a,,b", {"a", "", "b"}},
           {"a,b,", {"a", "b", ""}},
           {"", {""}},
           {"only", {"only"}},
           {",x", {"", "x"}},
           // 0x82 0x2C would be a pair whose second byte is the comma code: it does not split.
           {"\x82,x,y", {"\x82,x", "y"}},
           {"表,ソ", {"表", "ソ"}},
       }) {
    // SplitCsvLine takes writable text, so the case is copied, and the terminator is added because
    // the string's range leaves it out.
    std::vector<char> buffer(c.line.begin(), c.line.end());
    buffer.push_back('\0');
    std::vector<char*> fields;
    int count = SplitCsvLine(buffer.data(), fields);
    Lines got(fields.begin(), fields.end());
    EXPECT_EQ(count, static_cast<int>(got.size()));
    EXPECT_EQ(got, c.want) << c.line;
  }
}

TEST(SplitCsvLine, FlagTextPrefixAndExact) {
  EXPECT_TRUE(FieldIsFlag("○"));
  EXPECT_FALSE(FieldIsFlag("○あ"));
  EXPECT_TRUE(FieldStartsWithFlag("○あ"));
  EXPECT_FALSE(FieldStartsWithFlag("×"));
  EXPECT_FALSE(FieldStartsWithFlag(""));
}

TEST(SplitCsvLine, TooFewFieldsNamesTheFileAndLine) {
  TempFolder folder;
  std::string path = folder.Write("short.dat", "a,b,c\na,b\n");
  KWTCTextFileReader reader;
  reader.Load(path.c_str());
  char line[kTextLineSize];
  reader.ReadLine(line, kTextLineSize);
  std::vector<char*> fields;
  SplitCsvLine(line, fields);
  RequireFields(reader, fields, 3);
  reader.ReadLine(line, kTextLineSize);
  // Emptied so that the first line's three fields cannot count towards the second line's two.
  fields.clear();
  SplitCsvLine(line, fields);
  try {
    RequireFields(reader, fields, 3);
    FAIL() << "no error";
  } catch (tqCError* error) {
    std::unique_ptr<tqCError> owned(error);
    auto* dataError = dynamic_cast<tqCDataFileError*>(error);
    ASSERT_NE(dataError, nullptr);
    EXPECT_EQ(dataError->GetCaption(), path);
    // rfind from position 0 can match only at the start, so this checks that the message begins
    // with the line number.
    EXPECT_EQ(dataError->GetMessage().rfind("2行目", 0), 0u);
  }
}
