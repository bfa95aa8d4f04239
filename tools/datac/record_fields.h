// Checked cells of a readable source turned into the fields of a Shift-JIS CSV data record.
#pragma once

#include <string>
#include <vector>

#include "tools/datac/tsv_table.h"

namespace datac {

// A source table with its header checked: every column is one the command knows.
class RecordSource {
 public:
  // Reads the file and refuses a header column that is not among the known ones.
  RecordSource(const std::string& path, const std::vector<std::string>& knownColumns);

  const TsvTable& Table() const { return table_; }
  const std::vector<TsvTable::Row>& Rows() const { return table_.Rows(); }

  // A whole number within [min, max], in decimal.
  std::string Number(const TsvTable::Row& row, const std::string& column, long min, long max) const;
  // The cell in Shift-JIS, at most maxBytes bytes.
  std::string Text(const TsvTable::Row& row, const std::string& column, std::size_t maxBytes) const;
  // The cell in Shift-JIS; it must be one of the names (Shift-JIS), or empty when allowEmpty.
  std::string Name(const TsvTable::Row& row, const std::string& column, const char* const* names, std::size_t count,
                   bool allowEmpty) const;
  // "○" when the cell holds the mark, "" when it is empty; anything else is refused.
  std::string Flag(const TsvTable::Row& row, const std::string& column) const;

 private:
  TsvTable table_;
};

}  // namespace datac
