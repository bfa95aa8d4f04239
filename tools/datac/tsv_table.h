// Readable data sources: UTF-8 tables with named columns, separated by tabs.
//
// A source file holds comment lines starting with '#', blank lines, one header line naming the
// columns, and one row per record. Cells are trimmed of surrounding blanks; "-" stands for an
// empty cell so that rows stay readable.
#pragma once

#include <map>
#include <stdexcept>
#include <string>
#include <vector>

namespace datac {

// A problem in a source file, with the file and line in the message.
class SourceError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class TsvTable {
 public:
  // Reads the file; throws SourceError for a missing file, a missing header, duplicate column
  // names or a row with more cells than the header.
  static TsvTable Load(const std::string& path);
  static TsvTable Parse(const std::string& text, const std::string& name);

  struct Row {
    int line = 0;
    std::vector<std::string> cells;
  };

  const std::vector<std::string>& Columns() const { return columns_; }
  const std::vector<Row>& Rows() const { return rows_; }
  const std::string& Name() const { return name_; }

  // Index of a column; throws SourceError naming the file when it is missing.
  std::size_t Column(const std::string& name) const;
  bool HasColumn(const std::string& name) const;

  // The cell of a row (empty for "-" or a short row).
  std::string Cell(const Row& row, const std::string& column) const;
  // The cell as a whole number; throws SourceError naming file, line and column when it is not one.
  long Number(const Row& row, const std::string& column) const;
  // Throws SourceError with the file and line of the row.
  [[noreturn]] void Fail(const Row& row, const std::string& message) const;

 private:
  std::string name_;
  std::vector<std::string> columns_;
  std::map<std::string, std::size_t> index_;
  std::vector<Row> rows_;
};

// Reads a whole file as bytes; throws SourceError when it cannot.
std::string ReadWholeFile(const std::string& path);

// Writes bytes through a temporary file renamed into place; throws SourceError when it cannot.
void WriteWholeFile(const std::string& path, const std::string& bytes);

// Converts UTF-8 text to Shift-JIS; throws SourceError naming the source for a character that
// code page 932 lacks.
std::string ToSjis(const std::string& utf8, const std::string& what);

// Joins fields with commas and ends the line with CR LF, as the game's CSV data files are written.
std::string CsvLine(const std::vector<std::string>& fields);

}  // namespace datac
