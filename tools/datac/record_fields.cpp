// Checked cells of a readable source turned into the fields of a Shift-JIS CSV data record.
#include "tools/datac/record_fields.h"

#include <algorithm>
#include <cstring>

namespace datac {
namespace {

// Line number of the header: the first line that is neither blank nor a comment.
int HeaderLine(const std::string& text) {
  int line = 0;
  std::size_t start = 0;
  while (start <= text.size()) {
    ++line;
    std::size_t end = text.find('\n', start);
    std::string content = text.substr(start, end == std::string::npos ? std::string::npos : end - start);
    std::size_t first = content.find_first_not_of(" \t\r");
    if (first != std::string::npos && content[first] != '#') return line;
    if (end == std::string::npos) break;
    start = end + 1;
  }
  return line;
}

}  // namespace

RecordSource::RecordSource(const std::string& path, const std::vector<std::string>& knownColumns) {
  // The text is read here rather than through TsvTable::Load because HeaderLine has to scan it
  // again; the table keeps no line number for its header.
  std::string text = ReadWholeFile(path);
  table_ = TsvTable::Parse(text, path);
  // Unknown names are looked for before missing ones, so a misspelt column is reported by its own
  // spelling and line. After both loops the header holds exactly the known columns, in whatever
  // order.
  for (const std::string& column : table_.Columns()) {
    if (std::find(knownColumns.begin(), knownColumns.end(), column) == knownColumns.end()) {
      throw SourceError(path + ":" + std::to_string(HeaderLine(text)) + ": unknown column '" + column + "'");
    }
  }
  for (const std::string& column : knownColumns) table_.Column(column);  // throws for a missing one
}

std::string RecordSource::Number(const TsvTable::Row& row, const std::string& column, long min, long max) const {
  // An empty cell arrives as 0, so a min of 1 makes the column mandatory while a min of 0 lets a
  // blank become "0". The value is printed afresh: "007" gives "7".
  long value = table_.Number(row, column);
  if (value < min || value > max) {
    table_.Fail(row, "column '" + column + "' is " + std::to_string(value) + ", outside " + std::to_string(min) + "-" +
                         std::to_string(max));
  }
  return std::to_string(value);
}

std::string RecordSource::Text(const TsvTable::Row& row, const std::string& column, std::size_t maxBytes) const {
  std::string text = ToSjis(table_.Cell(row, column), table_.Name() + ":" + std::to_string(row.line));
  // The limit applies after conversion, so a two-byte character uses up two of maxBytes.
  if (text.size() > maxBytes) {
    table_.Fail(row, "column '" + column + "' has " + std::to_string(text.size()) + " bytes in Shift-JIS, at most " +
                         std::to_string(maxBytes) + " fit");
  }
  // A comma would split the field in the game's reader.
  for (std::size_t i = 0; i < text.size(); ++i) {
    unsigned char byte = static_cast<unsigned char>(text[i]);
    // A lead byte takes the next byte with it, so the second half of a character is never examined
    // as a character of its own.
    if ((byte >= 0x81 && byte <= 0x9F) || (byte >= 0xE0 && byte <= 0xFC)) {
      ++i;
    } else if (byte == ',') {
      table_.Fail(row, "column '" + column + "' holds a comma");
    }
  }
  return text;
}

std::string RecordSource::Name(const TsvTable::Row& row, const std::string& column, const char* const* names,
                               std::size_t count, bool allowEmpty) const {
  std::string text = ToSjis(table_.Cell(row, column), table_.Name() + ":" + std::to_string(row.line));
  if (text.empty() && allowEmpty) return text;
  for (std::size_t i = 0; i < count; ++i) {
    if (text == names[i]) return text;
  }
  // The message quotes the source cell, not the converted text, so it matches what the editor of
  // the table sees.
  table_.Fail(row, "column '" + column + "' holds an unknown name '" + table_.Cell(row, column) + "'");
}

std::string RecordSource::Flag(const TsvTable::Row& row, const std::string& column) const {
  // A "-" was already cleared by TsvTable::Parse and shows up here as empty.
  std::string text = table_.Cell(row, column);
  if (text.empty()) return "";
  if (text == "\xE2\x97\x8B") return "○";  // the UTF-8 source's mark, written in Shift-JIS
  table_.Fail(row, "column '" + column + "' must be ○ or -, not '" + text + "'");
}

}  // namespace datac
