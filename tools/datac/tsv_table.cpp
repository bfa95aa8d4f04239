// Readable data sources: UTF-8 tables with named columns, separated by tabs.
#include "tools/datac/tsv_table.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "platform/sjis.h"

namespace datac {
namespace {

std::string Trim(const std::string& text) {
  std::size_t begin = text.find_first_not_of(" \t\r");
  // Once one character outside the set is found, find_last_not_of must succeed too, so only begin
  // needs the npos test.
  if (begin == std::string::npos) return "";
  std::size_t end = text.find_last_not_of(" \t\r");
  return text.substr(begin, end - begin + 1);
}

// Empty cells between tabs are kept because a cell belongs to its column by position: "a", tab,
// tab, "b", tab gives "a", "", "b".
std::vector<std::string> SplitTabs(const std::string& line) {
  std::vector<std::string> cells;
  std::size_t start = 0;
  while (true) {
    std::size_t tab = line.find('\t', start);
    cells.push_back(Trim(line.substr(start, tab == std::string::npos ? std::string::npos : tab - start)));
    if (tab == std::string::npos) break;
    start = tab + 1;
  }
  // Tabs used to align the last column leave empty cells at the end.
  while (!cells.empty() && cells.back().empty()) cells.pop_back();
  return cells;
}

}  // namespace

TsvTable TsvTable::Load(const std::string& path) { return Parse(ReadWholeFile(path), path); }

TsvTable TsvTable::Parse(const std::string& text, const std::string& name) {
  TsvTable table;
  table.name_ = name;
  std::istringstream in(text);
  std::string line;
  int lineNumber = 0;
  bool haveHeader = false;
  while (std::getline(in, line)) {
    ++lineNumber;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    std::string trimmed = Trim(line);
    // The trimmed copy only classifies the line. The split uses the untrimmed one, because a
    // leading tab means an empty first cell and trimming it would shift each later cell one column
    // left.
    if (trimmed.empty() || trimmed[0] == '#') continue;
    std::vector<std::string> cells = SplitTabs(line);
    if (!haveHeader) {
      for (std::size_t i = 0; i < cells.size(); ++i) {
        // emplace stores the position under the name and reports false for a repeat, so this one
        // test both fills the index and refuses duplicates.
        if (cells[i].empty() || !table.index_.emplace(cells[i], i).second) {
          throw SourceError(name + ":" + std::to_string(lineNumber) + ": empty or repeated column name '" + cells[i] +
                            "'");
        }
      }
      table.columns_ = cells;
      haveHeader = true;
      continue;
    }
    // Only longer rows are refused; a shorter one is stored as it is, and Cell supplies empty text
    // for the columns it lacks.
    if (cells.size() > table.columns_.size()) {
      throw SourceError(name + ":" + std::to_string(lineNumber) + ": " + std::to_string(cells.size()) +
                        " cells, but the header names " + std::to_string(table.columns_.size()) + " columns");
    }
    // Dashes are cleared after the split, so a trailing "-" still counts towards the width of the
    // row.
    for (std::string& cell : cells) {
      if (cell == "-") cell.clear();
    }
    table.rows_.push_back(Row{lineNumber, std::move(cells)});
  }
  if (!haveHeader) throw SourceError(name + ": no header line");
  return table;
}

std::size_t TsvTable::Column(const std::string& column) const {
  auto found = index_.find(column);
  if (found == index_.end()) throw SourceError(name_ + ": missing column '" + column + "'");
  return found->second;
}

bool TsvTable::HasColumn(const std::string& column) const { return index_.count(column) != 0; }

std::string TsvTable::Cell(const Row& row, const std::string& column) const {
  std::size_t i = Column(column);
  return i < row.cells.size() ? row.cells[i] : std::string();
}

long TsvTable::Number(const Row& row, const std::string& column) const {
  std::string text = Cell(row, column);
  // An empty cell counts as 0; a caller that needs a value must refuse 0 through its own range.
  if (text.empty()) return 0;
  // strtol sets errno on overflow but does not reset it on success, so an old value would look
  // like a failure.
  errno = 0;
  char* end = nullptr;
  long value = std::strtol(text.c_str(), &end, 10);
  // Refuses in turn a value too large for long, a cell without digits and trailing characters such
  // as "12x".
  if (errno != 0 || end == text.c_str() || *end != '\0') {
    Fail(row, "column '" + column + "' is not a whole number: '" + text + "'");
  }
  return value;
}

void TsvTable::Fail(const Row& row, const std::string& message) const {
  throw SourceError(name_ + ":" + std::to_string(row.line) + ": " + message);
}

std::string ReadWholeFile(const std::string& path) {
  // Binary mode hands over the bytes unchanged, so CR stays in the text and the line readers strip
  // it themselves.
  std::ifstream in(path, std::ios::binary);
  if (!in) throw SourceError(path + ": cannot be read");
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

// The compilers build their whole output before calling this, so a source error leaves the
// previous file untouched.
void WriteWholeFile(const std::string& path, const std::string& bytes) {
  std::string temporary = path + ".tmp";
  {
    // Binary mode keeps the CR LF already in the bytes from being translated again. The enclosing
    // block closes the stream before the rename.
    std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
    if (!out) throw SourceError(temporary + ": cannot be written");
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!out) throw SourceError(temporary + ": cannot be written");
  }
  if (std::rename(temporary.c_str(), path.c_str()) != 0) throw SourceError(path + ": cannot be replaced");
}

std::string ToSjis(const std::string& utf8, const std::string& what) {
  std::string sjis = platform::Utf8ToSjis(utf8);
  // Converting back and comparing finds a lost character whatever the converter put in its place.
  // A character that returns as a different code point is refused as well.
  if (platform::SjisToUtf8(sjis) != utf8) {
    throw SourceError(what + ": text has a character that code page 932 lacks: '" + utf8 + "'");
  }
  return sjis;
}

// Fields are neither quoted nor escaped, so callers must keep commas out of them. An empty field
// still holds its place: "12", "", "x" becomes "12,,x".
std::string CsvLine(const std::vector<std::string>& fields) {
  std::string line;
  for (std::size_t i = 0; i < fields.size(); ++i) {
    if (i > 0) line += ',';
    line += fields[i];
  }
  line += "\r\n";
  return line;
}

}  // namespace datac
