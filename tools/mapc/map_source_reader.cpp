// The readable map source parsed into a map: sections, record lines, grids and texts, each fault naming its line.
#include <cstring>
#include <map>

#include "model/map/terrain.h"
#include "tools/mapc/map_document.h"
#include "tools/mapc/record_codec.h"

namespace mapc {

namespace {

// A source line with its 1-based number. Blank and comment lines are counted too, so a fault names
// the line that a text editor shows.
struct Line {
  int number;
  std::string text;
};

// What a two-character code stands for. Legend checks both ranges before storing, so the terrain
// fits a byte and the tile fits 16 bits when BuildCells narrows them.
struct LegendEntry {
  int terrain;
  int tile;
};

// Reads one source in a single pass over its lines and then finishes the map. Header fields,
// countries, labels, troops and blocks go straight into the map's records. The legend, grid rows
// and cell lines wait in members, because they depend on the header's size and on sections that
// may come later. Nothing clears these members, so one parser serves one text.
class SourceParser {
 public:
  SourceParser(const std::string& fileName) : fileName_(fileName) {}

  [[noreturn]] void Fail(int line, const std::string& message) const {
    throw SourceError(fileName_ + ":" + std::to_string(line) + ": " + message);
  }

  MapDocument Parse(const std::string& text);

 private:
  void HeaderLine(MapDocument& map, const Line& line, const std::vector<FieldSpec>& fields, std::uint8_t* record);
  void Legend(const Line& line);
  void RecordFields(const Line& line, const std::vector<std::string>& tokens, std::size_t first,
                    const std::vector<FieldSpec>& fields, std::uint8_t* record);
  long Number(const Line& line, const std::string& token, long low, long high);
  void BuildCells(MapDocument& map);
  void CheckLabelsOffCapitals(const MapDocument& map) const;

  std::string fileName_;
  std::map<std::string, LegendEntry> legend_;
  // Rows by section title. The entry is made when the title is read, even if no row follows, so an
  // empty grid differs from an absent one.
  std::map<std::string, std::vector<Line>> grids_;
  // Kept until BuildCells has filled the cells from the legend and grids, since a cell line
  // overrides what those gave.
  std::vector<Line> cellLines_;
  std::map<std::size_t, int> labelLines_;  // slot → its line
  // 0 until a [header] title is read. It is also the line named for faults of the whole map, such
  // as a missing [terrain].
  int headerLine_ = 0;
};

// Turns a decimal token into a number between low and high, both included, or fails with the
// line's number. Callers narrow the result without a further check, so the limits they pass must
// fit the target type.
long SourceParser::Number(const Line& line, const std::string& token, long low, long high) {
  std::size_t used = 0;
  long value = 0;
  try {
    value = std::stol(token, &used, 10);
  } catch (const std::exception&) {
    // std::stol throws for text without digits and for a value too large for long. Both leave 0
    // here and so meet the same failure as a token with a tail: "12x" uses 2 of its 3 characters.
    used = 0;
  }
  if (used == 0 || used != token.size()) Fail(line.number, "'" + token + "' is no number");
  if (value < low || value > high) {
    Fail(line.number, token + " is outside " + std::to_string(low) + "-" + std::to_string(high));
  }
  return value;
}

// Writes the key=value tokens from index first onwards into the record. Fields that are not named
// keep their bytes, so a second line for the same record adds to the first, and of two tokens with
// the same key the later one wins.
void SourceParser::RecordFields(const Line& line, const std::vector<std::string>& tokens, std::size_t first,
                                const std::vector<FieldSpec>& fields, std::uint8_t* record) {
  for (std::size_t i = first; i < tokens.size(); ++i) {
    std::string key, value;
    if (!SplitKeyValue(tokens[i], key, value)) Fail(line.number, "'" + tokens[i] + "' is not key=value");
    const FieldSpec* field = FindField(fields, key);
    if (field == nullptr) Fail(line.number, "unknown field '" + key + "'");
    try {
      // The codec knows no line numbers and reports a bad value by std::invalid_argument; the
      // catch adds the line and the key.
      ParseField(record, *field, value);
    } catch (const std::invalid_argument& error) {
      Fail(line.number, key + ": " + error.what());
    }
  }
}

// Reads "key value" lines, where a space stands in place of the equals sign. The line is not split
// into tokens: all that follows the first run of spaces is the value, so a quoted name may hold
// spaces.
void SourceParser::HeaderLine(MapDocument&, const Line& line, const std::vector<FieldSpec>& fields,
                              std::uint8_t* record) {
  std::size_t space = line.text.find(' ');
  if (space == std::string::npos) Fail(line.number, "a field needs a value");
  std::string key = line.text.substr(0, space);
  std::string value = line.text.substr(line.text.find_first_not_of(' ', space));
  const FieldSpec* field = FindField(fields, key);
  if (field == nullptr) Fail(line.number, "unknown field '" + key + "'");
  try {
    ParseField(record, *field, value);
  } catch (const std::invalid_argument& error) {
    Fail(line.number, key + ": " + error.what());
  }
}

// Reads a code from the first two columns, then a terrain and a tile. For example, "0b #60 12"
// maps the code 0b to terrain 60 with tile 12.
void SourceParser::Legend(const Line& line) {
  if (line.text.size() < 3 || line.text[2] != ' ') Fail(line.number, "a legend line is: code terrain tile");
  std::string code = line.text.substr(0, 2);
  std::vector<std::string> tokens = SplitTokens(line.text.substr(3));
  if (tokens.size() != 2) Fail(line.number, "a legend line is: code terrain tile");
  int terrain = -1;
  // A number after # gives a terrain directly, which the writer uses for ids that have no name.
  if (tokens[0].size() > 1 && tokens[0][0] == '#') {
    terrain = static_cast<int>(Number(line, tokens[0].substr(1), 0, 255));
  } else {
    // The name table is in Shift-JIS and the source in UTF-8, so the name is converted before it
    // is compared.
    std::string name = UnescapeToSjis(tokens[0]);
    for (int id = 0; id < kTerrainCount; ++id) {
      if (name == kTerrainNames[id]) terrain = id;
    }
    if (terrain < 0) Fail(line.number, "unknown terrain '" + tokens[0] + "'");
  }
  // A second entry would silently change the meaning of the grid's codes, so it is refused even if
  // it repeats the same terrain and tile.
  if (legend_.count(code) != 0) Fail(line.number, "code '" + code + "' is given twice");
  legend_[code] = {terrain, static_cast<int>(Number(line, tokens[1], 0, 65535))};
}

// Fills the cells in layers: terrain and tile through the legend, then the optional grids, then
// the single cell lines. It must run after all lines are read, since the header, legend and grids
// may come in any order.
void SourceParser::BuildCells(MapDocument& map) {
  int width = map.header.width, height = map.header.height;
  if (width < 1 || width > kMaxMapSize || height < 1 || height > kMaxMapSize) {
    Fail(headerLine_, "width and height must be 1-128");
  }
  // Cells lie row by row, so column 3 of row 2 on a map 40 wide is cell 2 * 40 + 3 = 83. Cells
  // start as zero, which is what an absent grid leaves in its field.
  map.cells.assign(static_cast<std::size_t>(width * height), KWTCScenarioCell{});
  // Gives the rows of a grid, or null if its section is absent. It checks the number of rows and
  // the length of each one, and the loops below index rows and characters on the strength of that.
  // With 2 digits a cell, a map 40 wide needs 80 characters a row.
  auto rows = [&](const char* title, int digits) -> const std::vector<Line>* {
    auto found = grids_.find(title);
    if (found == grids_.end()) return nullptr;
    const std::vector<Line>& lines = found->second;
    if (static_cast<int>(lines.size()) != height) {
      Fail(lines.empty() ? headerLine_ : lines.front().number, std::string("[") + title + "] has " +
                                                                   std::to_string(lines.size()) +
                                                                   " rows; the map has " + std::to_string(height));
    }
    for (const Line& line : lines) {
      if (static_cast<int>(line.text.size()) != width * digits) {
        Fail(line.number,
             std::string("a row of [") + title + "] has " + std::to_string(width * digits) + " characters");
      }
    }
    return &lines;
  };
  const std::vector<Line>* terrain = rows("terrain", 2);
  if (terrain == nullptr) Fail(headerLine_, "the map has no [terrain]");
  for (int row = 0; row < height; ++row) {
    const Line& line = (*terrain)[static_cast<std::size_t>(row)];
    for (int column = 0; column < width; ++column) {
      std::string code = line.text.substr(static_cast<std::size_t>(column * 2), 2);
      auto found = legend_.find(code);
      if (found == legend_.end()) Fail(line.number, "code '" + code + "' is not in the legend");
      KWTCScenarioCell& cell = map.cells[static_cast<std::size_t>(row * width + column)];
      cell.terrain = static_cast<std::uint8_t>(found->second.terrain);
      cell.tile = static_cast<std::uint16_t>(found->second.tile);
    }
  }
  // Fills one byte per cell from single characters: a dot gives 0 and 1 to 9 give their value. The
  // character 0 is refused, as zero is written as a dot.
  auto digitGrid = [&](const char* title, std::uint8_t KWTCScenarioCell::*member) {
    const std::vector<Line>* lines = rows(title, 1);
    if (lines == nullptr) return;
    for (int row = 0; row < height; ++row) {
      const Line& line = (*lines)[static_cast<std::size_t>(row)];
      for (int column = 0; column < width; ++column) {
        char c = line.text[static_cast<std::size_t>(column)];
        if (c != '.' && (c < '1' || c > '9')) Fail(line.number, std::string("'") + c + "' is no country + 1");
        map.cells[static_cast<std::size_t>(row * width + column)].*member =
            static_cast<std::uint8_t>(c == '.' ? 0 : c - '0');
      }
    }
  };
  // Fills one byte per cell from pairs of characters: ".." gives 0 and "3f" gives 63. A pair with
  // just one dot fails as bad hex.
  auto hexGrid = [&](const char* title, std::uint8_t KWTCScenarioCell::*member) {
    const std::vector<Line>* lines = rows(title, 2);
    if (lines == nullptr) return;
    for (int row = 0; row < height; ++row) {
      const Line& line = (*lines)[static_cast<std::size_t>(row)];
      for (int column = 0; column < width; ++column) {
        std::string pair = line.text.substr(static_cast<std::size_t>(column * 2), 2);
        std::uint8_t value = 0;
        if (pair != "..") {
          // A field of one byte at offset 0 makes the local variable itself the record, so the
          // codec's hex parser serves here too.
          FieldSpec field{"", 0, 1, FieldKind::kHex};
          try {
            ParseField(&value, field, pair);
          } catch (const std::invalid_argument&) {
            Fail(line.number, "'" + pair + "' is not two hex digits");
          }
        }
        map.cells[static_cast<std::size_t>(row * width + column)].*member = value;
      }
    }
  };
  digitGrid("owners", &KWTCScenarioCell::owner);
  digitGrid("territory", &KWTCScenarioCell::territory);
  hexGrid("roads", &KWTCScenarioCell::roadSides);
  hexGrid("rails", &KWTCScenarioCell::railSides);
  hexGrid("rivers", &KWTCScenarioCell::riverByte);
  // The tile is added to a copy of the table and not to the table itself, because the writer
  // prints that table as it is and decides on the tile separately.
  std::vector<FieldSpec> cellFields = kCellExtraFields;
  cellFields.push_back({"tile", 2, 2, FieldKind::kUnsigned});
  for (const Line& line : cellLines_) {
    std::vector<std::string> tokens = SplitTokens(line.text);
    if (tokens.size() < 3 || tokens[0] != "cell") Fail(line.number, "a cell line is: cell column row key=value...");
    // Column and row are checked against the map's size, so the index below stays inside the
    // cells.
    int column = static_cast<int>(Number(line, tokens[1], 0, width - 1));
    int row = static_cast<int>(Number(line, tokens[2], 0, height - 1));
    // The record is written as raw bytes, so the offsets in the field table must match the layout
    // of the struct.
    auto* record = reinterpret_cast<std::uint8_t*>(&map.cells[static_cast<std::size_t>(row * width + column)]);
    RecordFields(line, tokens, 3, cellFields, record);
  }
}

// Splits the text into numbered lines, sends each one to its section's handler, and then does the
// steps that need the whole source: the texts, the cells and the check of the labels.
MapDocument SourceParser::Parse(const std::string& text) {
  MapDocument map;
  std::vector<Line> lines;
  std::size_t start = 0;
  for (int number = 1; start < text.size(); ++number) {
    std::size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    std::string content = text.substr(start, end - start);
    // Sources with CR LF line ends are read like those with LF; a CR left in place would make each
    // grid row one character too long.
    if (!content.empty() && content.back() == '\r') content.pop_back();
    lines.push_back({number, content});
    start = end + 1;
  }
  bool versionSeen = false;
  std::string section;
  std::string* textField = nullptr;
  std::map<std::string, std::string> texts;
  std::map<std::string, bool> textStarted;
  for (const Line& line : lines) {
    // This holds inside sections as well, so a grid row or a text line can't begin with # and
    // blank lines may stand between rows.
    if (line.text.empty() || line.text[0] == '#') continue;
    if (!versionSeen) {
      std::vector<std::string> tokens = SplitTokens(line.text);
      if (tokens.size() != 2 || tokens[0] != "halvoran-map")
        Fail(line.number, "the source starts with: halvoran-map <version>");
      map.version = static_cast<int>(Number(line, tokens[1], 1, kScenarioVersionCount));
      versionSeen = true;
      continue;
    }
    if (line.text[0] == '[') {
      if (line.text.back() != ']') Fail(line.number, "a section title ends with ]");
      section = line.text.substr(1, line.text.size() - 2);
      textField = nullptr;
      if (section.rfind("text ", 0) == 0) {
        std::string key = section.substr(5);
        bool known = false;
        for (const KWTCMapTextField& field : kMapTextFields) known = known || key == field.key;
        if (!known) Fail(line.number, "unknown text '" + key + "'");
        if (texts.count(key) != 0) Fail(line.number, "text '" + key + "' is given twice");
        // A std::map keeps its elements in place when others are added, so the pointer stays valid
        // while further texts are read.
        textField = &texts[key];
        textStarted[key] = false;
        section = "text";
        continue;
      }
      static const char* const kSections[] = {"header", "map-text",  "countries", "legend",  "terrain",
                                              "owners", "territory", "roads",     "rails",   "rivers",
                                              "cells",  "labels",    "troops",    "block17", "block18"};
      bool known = false;
      for (const char* name : kSections) known = known || section == name;
      if (!known) Fail(line.number, "unknown section [" + section + "]");
      if (section == "header") headerLine_ = line.number;
      // Only grids have entries here, so a repeated grid is refused, while other sections such as
      // [cells] or [troops] may be given in several parts.
      if (grids_.count(section) != 0) Fail(line.number, "[" + section + "] is given twice");
      if (section == "terrain" || section == "owners" || section == "territory" || section == "roads" ||
          section == "rails" || section == "rivers") {
        // Makes the empty entry that sends the following lines to this grid.
        grids_[section];
      }
      continue;
    }
    if (section.empty()) Fail(line.number, "a line outside any section");
    if (section == "text") {
      // The bar lets a text line begin with # or [ and lets it be empty: a line with the bar alone
      // is an empty line of the text, whereas a blank source line is skipped.
      if (line.text[0] != '|') Fail(line.number, "a text line starts with |");
      std::string key;
      for (auto& [name, value] : texts) {
        if (&value == textField) key = name;
      }
      // The break goes before each line but the first, so the text doesn't end in one. A flag is
      // needed because a first line may be empty: "|" and then "|a" give CR LF and a.
      if (textStarted[key]) *textField += "\r\n";
      textStarted[key] = true;
      try {
        *textField += UnescapeToSjis(line.text.substr(1));
      } catch (const std::invalid_argument& error) {
        Fail(line.number, error.what());
      }
    } else if (section == "header") {
      HeaderLine(map, line, kHeaderFields, reinterpret_cast<std::uint8_t*>(&map.header));
    } else if (section == "map-text") {
      HeaderLine(map, line, kMapTextNumbers, reinterpret_cast<std::uint8_t*>(map.text.get()));
    } else if (section == "legend") {
      Legend(line);
    } else if (grids_.count(section) != 0) {
      grids_[section].push_back(line);
    } else if (section == "cells") {
      cellLines_.push_back(line);
    } else if (section == "countries") {
      std::vector<std::string> tokens = SplitTokens(line.text);
      if (tokens.size() < 2 || tokens[0] != "country") Fail(line.number, "a country line is: country n key=value...");
      int country = static_cast<int>(Number(line, tokens[1], 0, kScenarioCountryCount - 1));
      RecordFields(line, tokens, 2, kCountryFields, reinterpret_cast<std::uint8_t*>(&map.countries[country]));
    } else if (section == "labels") {
      std::vector<std::string> tokens = SplitTokens(line.text);
      if (tokens.size() < 2 || tokens[0] != "label") Fail(line.number, "a label line is: label slot key=value...");
      auto slot = static_cast<std::size_t>(Number(line, tokens[1], 0, kMapLabelCount - 1));
      // Slots may come in any order and with gaps. Slot 5 as the first label makes six records, of
      // which 0 to 4 stay zero.
      if (map.labels.size() <= slot) map.labels.resize(slot + 1, KWTCMapLabel{});
      labelLines_[slot] = line.number;
      // Offsets into the label record, which must match the layout of KWTCMapLabel.
      static const std::vector<FieldSpec> kLabelFields = {{"text", 0, kMapLabelTextSize, FieldKind::kText},
                                                          {"col", 34, 1, FieldKind::kUnsigned},
                                                          {"row", 35, 1, FieldKind::kUnsigned},
                                                          {"victory", 36, 1, FieldKind::kUnsigned}};
      RecordFields(line, tokens, 2, kLabelFields, reinterpret_cast<std::uint8_t*>(&map.labels[slot]));
    } else if (section == "troops") {
      std::vector<std::string> tokens = SplitTokens(line.text);
      if (tokens.size() < 3 || tokens[0] != "troop")
        Fail(line.number, "a troop line is: troop country slot key=value...");
      int country = static_cast<int>(Number(line, tokens[1], 0, kTroopTableCount - 1));
      auto slot = static_cast<std::size_t>(Number(line, tokens[2], 0, kTroopSlotCount - 1));
      std::vector<KWTCTroopRecord>& table = map.troops[country];
      if (table.size() <= slot) table.resize(slot + 1, KWTCTroopRecord{});
      RecordFields(line, tokens, 3, kTroopFields, reinterpret_cast<std::uint8_t*>(&table[slot]));
    } else if (section == "block17" || section == "block18") {
      std::vector<std::uint8_t>& block = map.blocks[section == "block17" ? 0 : 1];
      // Pairs don't run on from one line to the next, so each line needs an even number of digits.
      // The bytes of successive lines are joined in order.
      if (line.text.size() % 2 != 0) Fail(line.number, "a block line holds pairs of hex digits");
      for (std::size_t i = 0; i < line.text.size(); i += 2) {
        std::uint8_t value = 0;
        FieldSpec field{"", 0, 1, FieldKind::kHex};
        try {
          ParseField(&value, field, line.text.substr(i, 2));
        } catch (const std::invalid_argument&) {
          Fail(line.number, "'" + line.text.substr(i, 2) + "' is not two hex digits");
        }
        block.push_back(value);
      }
    }
  }
  if (!versionSeen) Fail(1, "the source starts with: halvoran-map <version>");
  if (headerLine_ == 0) Fail(1, "the map has no [header]");
  for (const KWTCMapTextField& field : kMapTextFields) {
    auto found = texts.find(field.key);
    if (found == texts.end()) continue;
    // One byte of the field is kept for the closing zero, so a text as long as the field is
    // refused. The length is in Shift-JIS bytes, not characters.
    if (found->second.size() >= field.size) {
      Fail(headerLine_, std::string("text '") + field.key + "' has " + std::to_string(found->second.size()) +
                            " bytes; the field holds " + std::to_string(field.size - 1));
    }
    std::memcpy(reinterpret_cast<char*>(map.text.get()) + field.offset, found->second.data(), found->second.size());
  }
  // The label check reads terrain from the finished cells and relies on the size that BuildCells
  // has checked, so this order matters.
  BuildCells(map);
  CheckLabelsOffCapitals(map);
  return map;
}

void SourceParser::CheckLabelsOffCapitals(const MapDocument& map) const {
  // The map draws the owner's name on its capital; a label there would be drawn over it.
  for (const auto& [slot, number] : labelLines_) {
    const KWTCMapLabel& label = map.labels[slot];
    const int column = label.column, row = label.row;
    // A label outside the map has no cell to look up, so it must be passed over before the index
    // is formed.
    if (!label.IsUsed() || column >= map.header.width || row >= map.header.height) continue;
    if (map.cells[static_cast<std::size_t>(row * map.header.width + column)].terrain == kTerrainCapital) {
      Fail(number, "label " + std::to_string(slot) + " stands on the capital at (" + std::to_string(column) + ", " +
                       std::to_string(row) + "), where the map shows its country's name; put it on another hex");
    }
  }
}

}  // namespace

// Each call makes its own parser, so no legend, grid or line number carries over from one source
// to the next.
MapDocument ParseMapSource(const std::string& text, const std::string& fileName) {
  return SourceParser(fileName).Parse(text);
}

}  // namespace mapc
