// The line cutter of the long texts: widths in bytes, double-byte characters kept whole, line ends.
#include "lib/wrapped_text_line.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The position goes in as the start of a line and comes back as the start of the next; a negative
// one ends the loop. The buffer must hold the maximum and the closing null.
std::vector<std::string> Lines(const char* text, int maximum) {
  std::vector<std::string> lines;
  char cut[64];
  for (int position = 0; (position = GetWrappedTextLine(cut, text, position, maximum)) >= 0;) lines.emplace_back(cut);
  return lines;
}

TEST(WrappedTextLine, CutsLinesWithinTheWidthWithoutSplittingACharacterOrShowingEmptyLines) {
  const std::string hundred(100, 'a');
  // "あ" is two bytes in the game's code page.
  const std::string wide = std::string(45, 'b') + "あ" + "c";
  struct Case {
    const char* name;
    std::string text;
    std::vector<std::string> lines;
  };
  // All cases are cut at 46 bytes. After 45 letters the two-byte character would end at byte 47,
  // so it opens the next line instead.
  const std::vector<Case> cases = {
      {"a hundred bytes", hundred, {std::string(46, 'a'), std::string(46, 'a'), std::string(8, 'a')}},
      {"a character at the limit moves whole", wide, {std::string(45, 'b'), "あc"}},
      {"paragraphs with blank lines", "first\r\n\r\n\nsecond\n", {"first", "second"}},
      {"a full line then its line feed", std::string(46, 'd') + "\ne", {std::string(46, 'd'), "e"}},
      {"nothing but line ends", "\r\n\n", {}},
      {"empty", "", {}},
      {"a lead byte cut off at the end", std::string("ab") + "\x82", {"ab"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(Lines(c.text.c_str(), 46), c.lines);
  }
  // Filled beforehand, so the empty text found afterwards shows that the buffer is written even
  // when the position is refused.
  char cut[8] = "x";
  EXPECT_EQ(GetWrappedTextLine(cut, "text", -1, 4), -1);
  EXPECT_STREQ(cut, "");
}

}  // namespace
