// The heads of the building tables' columns against the terrain names of the kinds the columns count.
#include "tools/artgen/building_heads.h"

#include <gtest/gtest.h>
#include <iconv.h>

#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "tests/tools/artgen/media_files.h"

namespace {

// The characters of a Shift-JIS text (as this test's literals are), one string each.
std::vector<std::string> Characters(const std::string& text) {
  std::vector<std::string> characters;
  for (std::size_t i = 0; i < text.size();) {
    const auto lead = static_cast<unsigned char>(text[i]);
    const std::size_t length = (lead >= 0x81 && lead <= 0x9F) || (lead >= 0xE0 && lead <= 0xFC) ? 2 : 1;
    characters.push_back(text.substr(i, length));
    i += length;
  }
  return characters;
}

// A UTF-8 text of the data sources in Shift-JIS.
std::string ToShiftJis(const std::string& utf8) {
  iconv_t converter = iconv_open("CP932", "UTF-8");
  if (converter == reinterpret_cast<iconv_t>(-1)) return {};
  std::string in = utf8, out(utf8.size() * 2 + 4, '\0');
  char* from = in.data();
  char* to = out.data();
  std::size_t left = in.size(), room = out.size();
  const bool done = iconv(converter, &from, &left, &to, &room) != static_cast<std::size_t>(-1);
  iconv_close(converter);
  if (!done) return {};
  out.resize(out.size() - room);
  return out;
}

// Whether every character of the head stands in the name, in the head's order.
bool Abbreviates(const std::string& head, const std::string& name) {
  const std::vector<std::string> from = Characters(name);
  std::size_t at = 0;
  for (const std::string& c : Characters(head)) {
    while (at < from.size() && from[at] != c) ++at;
    if (at == from.size()) return false;
    ++at;
  }
  return true;
}

// The terrain names of land.tsv by id (its rows are in id order after the line of column names).
std::map<int, std::string> TerrainNames() {
  std::istringstream lines(media_files::ReadFile(std::string(HALVORAN_SOURCE_DIR) + "/data/land.tsv"));
  std::map<int, std::string> names;
  bool header = true;
  int id = 0;
  for (std::string line; std::getline(lines, line);) {
    if (line.empty() || line[0] == '#') continue;
    if (header) {
      header = false;
      continue;
    }
    names[id++] = ToShiftJis(line.substr(0, line.find('\t')));
  }
  return names;
}

}  // namespace

TEST(BuildingHeads, EachHeadNamesTheBuildingKindItsColumnCounts) {
  // The terrain ids the set-up's and the briefing's tables count, column by column.
  constexpr int kColumnKinds[15] = {31, 32, 33, 34, 35, 36, 37, 38, 39, 40, 41, 43, 44, 42, 49};
  const std::map<int, std::string> names = TerrainNames();
  ASSERT_GE(names.size(), 45u);
  for (int column = 0; column < 15; ++column) {
    const std::string head = artgen::kBuildingHeads[column];
    const auto terrain = names.find(kColumnKinds[column]);
    if (terrain == names.end()) {
      EXPECT_EQ(head, "") << "column " << column << " counts no terrain of ours";
      continue;
    }
    EXPECT_FALSE(head.empty()) << "column " << column;
    EXPECT_TRUE(Abbreviates(head, terrain->second))
        << "column " << column << ": " << head << " for " << terrain->second;
  }
}
