// The readable map source written from a map: header fields, texts, countries, grids, cells, labels, troops and blocks.
#include <cstdio>
#include <cstring>
#include <map>
#include <stdexcept>

#include "model/map/terrain.h"
#include "platform/sjis.h"
#include "tools/mapc/map_document.h"
#include "tools/mapc/record_codec.h"

// g++ 12 at -O3 takes some joined strings of this file for overlapping copies (a false -Wrestrict).
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic ignored "-Wrestrict"
#endif

namespace mapc {

namespace {

// The digits of base 36 in order of value, used for terrains that have no code in the table below.
constexpr char kCodeDigits[] = "0123456789abcdefghijklmnopqrstuvwxyz";

// Codes of terrains 0-48; other ids get a digit and a letter.
const char* const kTerrainCodes[kTerrainCount] = {
    "--", "..", "bs", "wd", "fo", "jg", "ds", "bc", "ws", "hl", "dn", "mt", "MM", "mr", "rv", "RV", "lk",
    "sn", "sb", "sw", "sf", "sx", "sh", "sm", "SM", "fm", "fr", "fl", "~.", "~~", "==", "C*", "C3", "C2",
    "C1", "AB", "AP", "GB", "FC", "NB", "PT", "RD", "FT", "BR", "IB", "TR", "ur", "rd", "rl",
};

// Each line must begin with #, or the reader would take it for the version line.
const char kSourceIntro[] =
    "# Halvoran map source, compiled by halvoran-mapc. Texts are UTF-8. [terrain]: two characters a\n"
    "# cell, row by row, codes from [legend] (code, terrain, tile). [owners] and [territory]: country + 1\n"
    "# per cell. [roads], [rails], [rivers]: the cell's byte in hex (sides 0-5 in bits 0-5; river kind in\n"
    "# bits 6-7), \"..\" for 0. [cells]: the rest of a cell's bytes. Labels and troops by slot.\n";

// Gives the fields that are not zero as " key=value", in the order of the table. The leading space
// lets the result follow "country 3" directly, and an empty result means that there is nothing to
// tell.
std::string RecordLine(const std::uint8_t* record, const std::vector<FieldSpec>& fields) {
  std::string line;
  for (const FieldSpec& field : fields) {
    if (IsFieldZero(record, field)) continue;
    line += ' ';
    line += field.key;
    line += '=';
    line += FormatField(record, field);
  }
  return line;
}

// Tests the raw bytes, so a record with any byte set counts as used, even if no field of the table
// covers that byte.
bool IsZero(const void* data, std::size_t size) {
  auto* bytes = static_cast<const std::uint8_t*>(data);
  for (std::size_t i = 0; i < size; ++i) {
    if (bytes[i] != 0) return false;
  }
  return true;
}

std::string HexByte(unsigned value) {
  char text[3];
  std::snprintf(text, sizeof text, "%02x", value & 0xff);
  return text;
}

}  // namespace

// Gives the two characters for a terrain from 0 to 255. Past the table the id counts on in base
// 36: 200 - 49 = 151 is 4 * 36 + 7 and gives "47". No code in the table starts with a digit, so
// the two kinds don't clash. None starts with # or [ either, which the reader would take for a
// comment or a title at the start of a row.
std::string TerrainCode(int terrain) {
  if (terrain >= 0 && terrain < kTerrainCount) return kTerrainCodes[terrain];
  int n = terrain - kTerrainCount;
  return std::string(1, kCodeDigits[n / 36 % 10]) + kCodeDigits[n % 36];
}

// Finds the terrain by trying all 256 ids, so it follows TerrainCode without a table of its own.
// Case counts: "rd" and "RD" are different terrains. An unknown code gives -1.
int TerrainOfCode(const std::string& code) {
  for (int id = 0; id < 256; ++id) {
    if (TerrainCode(id) == code) return id;
  }
  return -1;
}

// Writes the sections that SourceParser reads back. Zero values and empty sections are mostly left
// out, to keep the source short. The map must hold width * height cells, row by row, because the
// grids index them without a check.
std::string FormatMapSource(const MapDocument& map) {
  std::string out = kSourceIntro;
  out += "halvoran-map " + std::to_string(map.version) + "\n";
  int width = map.header.width, height = map.header.height;

  out += "\n[header]\n";
  const auto* header = reinterpret_cast<const std::uint8_t*>(&map.header);
  for (const FieldSpec& field : kHeaderFields) {
    // The size is written even if it is zero, so the header names both values that the reader
    // needs to shape the grids.
    bool always = std::strcmp(field.key, "width") == 0 || std::strcmp(field.key, "height") == 0;
    if (!always && IsFieldZero(header, field)) continue;
    out += std::string(field.key) + " " + FormatField(header, field) + "\n";
  }

  const auto* text = reinterpret_cast<const std::uint8_t*>(map.text.get());
  std::string numbers;
  for (const FieldSpec& field : kMapTextNumbers) {
    if (!IsFieldZero(text, field)) numbers += std::string(field.key) + " " + FormatField(text, field) + "\n";
  }
  if (!numbers.empty()) out += "\n[map-text]\n" + numbers;
  for (const KWTCMapTextField& field : kMapTextFields) {
    const char* start = reinterpret_cast<const char*>(text + field.offset);
    // The text ends at its first zero byte, or at the end of the field if there is none.
    std::string value(start, strnlen(start, field.size));
    if (value.empty()) continue;
    out += std::string("\n[text ") + field.key + "]\n";
    std::size_t begin = 0;
    while (true) {
      // Each CR LF becomes a new line with a bar. A text that ends in CR LF gets a last line with
      // the bar alone, from which the reader restores the ending. A CR or LF on its own is escaped
      // instead.
      std::size_t end = value.find("\r\n", begin);
      out += "|" + EscapeSjis(value.substr(begin, end == std::string::npos ? std::string::npos : end - begin), false) +
             "\n";
      if (end == std::string::npos) break;
      begin = end + 2;
    }
  }

  std::string countries;
  for (int i = 0; i < kScenarioCountryCount; ++i) {
    const auto* record = reinterpret_cast<const std::uint8_t*>(&map.countries[i]);
    if (IsZero(record, sizeof(KWTCScenarioCountry))) continue;
    countries += "country " + std::to_string(i) + RecordLine(record, kCountryFields) + "\n";
  }
  if (!countries.empty()) out += "\n[countries]\n" + countries;

  // Legend: each terrain with the tile most of its cells have (the lowest on a tie).
  std::map<int, std::map<int, int>> tileCounts;
  for (const KWTCScenarioCell& cell : map.cells) ++tileCounts[cell.terrain][cell.tile];
  std::map<int, int> legendTile;
  out += "\n[legend]\n";
  for (const auto& [terrain, tiles] : tileCounts) {
    int best = -1, bestCount = 0;
    for (const auto& [tile, count] : tiles) {
      // Tiles come in rising order, so the strict comparison keeps the lower one on a tie: tiles 5
      // and 9 with three cells each give 5.
      if (count > bestCount) best = tile, bestCount = count;
    }
    legendTile[terrain] = best;
    // A terrain without a name is written as # and its number, the form that Legend accepts in
    // place of a name.
    std::string name =
        terrain < kTerrainCount ? platform::SjisToUtf8(kTerrainNames[terrain]) : "#" + std::to_string(terrain);
    out += TerrainCode(terrain) + " " + name + " " + std::to_string(best) + "\n";
  }

  // Writes one character or one pair per cell for the byte that value picks. A grid with nothing
  // but zeros is left out, as the reader's cells start as zero.
  auto grid = [&](const char* title, int digits, auto value) {
    bool any = false;
    for (const KWTCScenarioCell& cell : map.cells) any = any || value(cell) != 0;
    if (!any) return;
    out += std::string("\n[") + title + "]\n";
    for (int row = 0; row < height; ++row) {
      for (int column = 0; column < width; ++column) {
        unsigned v = value(map.cells[static_cast<std::size_t>(row * width + column)]);
        if (digits == 1) {
          // One character can't show more than 9, and a second digit would shift the rest of the
          // row, so the writing stops with an exception.
          if (v > 9) throw std::runtime_error(std::string(title) + " byte " + std::to_string(v) + " is no country + 1");
          out += v == 0 ? std::string(".") : std::to_string(v);
        } else {
          out += v == 0 ? std::string("..") : HexByte(v);
        }
      }
      out += "\n";
    }
  };
  out += "\n[terrain]\n";
  for (int row = 0; row < height; ++row) {
    for (int column = 0; column < width; ++column) {
      out += TerrainCode(map.cells[static_cast<std::size_t>(row * width + column)].terrain);
    }
    out += "\n";
  }
  grid("owners", 1, [](const KWTCScenarioCell& c) { return unsigned{c.owner}; });
  grid("territory", 1, [](const KWTCScenarioCell& c) { return unsigned{c.territory}; });
  grid("roads", 2, [](const KWTCScenarioCell& c) { return unsigned{c.roadSides}; });
  grid("rails", 2, [](const KWTCScenarioCell& c) { return unsigned{c.railSides}; });
  grid("rivers", 2, [](const KWTCScenarioCell& c) { return unsigned{c.riverByte}; });

  std::string cells;
  for (std::size_t i = 0; i < map.cells.size(); ++i) {
    const KWTCScenarioCell& cell = map.cells[i];
    const auto* record = reinterpret_cast<const std::uint8_t*>(&cell);
    std::string line = RecordLine(record, kCellExtraFields);
    int tile = cell.tile;
    // The tile is named only where it differs from the legend's tile for this terrain. The lookup
    // finds an entry for each cell, since the legend was counted from the same cells.
    if (tile != legendTile[cell.terrain]) line = " tile=" + std::to_string(tile) + line;
    if (line.empty()) continue;
    // Turns the index back into column and row: cell 83 on a map 40 wide is column 3 of row 2.
    cells += "cell " + std::to_string(static_cast<int>(i) % width) + " " + std::to_string(static_cast<int>(i) / width) +
             line + "\n";
  }
  if (!cells.empty()) out += "\n[cells]\n" + cells;

  std::string labels;
  for (std::size_t i = 0; i < map.labels.size(); ++i) {
    const KWTCMapLabel& label = map.labels[i];
    if (IsZero(&label, sizeof label)) continue;
    std::string text(label.text, strnlen(label.text, sizeof label.text));
    // Column and row are written even when they are 0, so a label shows its place without a look
    // at the defaults.
    labels +=
        "label " + std::to_string(i) + " col=" + std::to_string(+label.column) + " row=" + std::to_string(+label.row);
    if (label.victory != 0) labels += " victory=" + std::to_string(+label.victory);
    // The quotes keep a text with spaces in one token, and quotes within the text are escaped so
    // that they don't end it.
    labels += " text=\"" + EscapeSjis(text, true) + "\"\n";
  }
  if (!labels.empty()) out += "\n[labels]\n" + labels;

  std::string troops;
  for (int c = 0; c < kTroopTableCount; ++c) {
    for (std::size_t i = 0; i < map.troops[c].size(); ++i) {
      const auto* record = reinterpret_cast<const std::uint8_t*>(&map.troops[c][i]);
      // The slot number is part of the line, so skipped records leave the numbers of the others
      // unchanged.
      if (IsZero(record, sizeof(KWTCTroopRecord))) continue;
      troops += "troop " + std::to_string(c) + " " + std::to_string(i) + RecordLine(record, kTroopFields) + "\n";
    }
  }
  if (!troops.empty()) out += "\n[troops]\n" + troops;

  for (int b = 0; b < 2; ++b) {
    if (map.blocks[b].empty()) continue;
    out += "\n[block" + std::to_string(17 + b) + "]\n";
    // 32 bytes make a line of 64 digits; the last line may be shorter. The reader joins the lines,
    // so this length is free to change.
    for (std::size_t i = 0; i < map.blocks[b].size(); i += 32) {
      for (std::size_t j = i; j < i + 32 && j < map.blocks[b].size(); ++j) out += HexByte(map.blocks[b][j]);
      out += "\n";
    }
  }
  return out;
}

}  // namespace mapc
