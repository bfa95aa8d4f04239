// The "warm" command: the readable arms table to warm.dat, one CSV line per arms in id order.
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "model/weapons/arms.h"
#include "tools/datac/commands.h"
#include "tools/datac/record_fields.h"
#include "tools/datac/tsv_table.h"

namespace datac {
namespace {

// Attack columns in the order of warm.dat columns 4-11: target kinds 0-3, 6, 4, 5 and 7.
const char* const kAttackColumns[] = {"atk_stratos", "atk_high",    "atk_low",   "atk_hard",
                                      "atk_soft",    "atk_surface", "atk_under", "atk_building"};
// Flag columns 14-16 and 19-22; columns 17, 18, 23 and 24 stay empty.
const char* const kFirstFlagColumns[] = {"adjacent", "ranged", "blast"};
const char* const kLaterFlagColumns[] = {"attack", "defend", "after_move", "no_underwater"};

// The order here is free, since cells are looked up by name. The list must hold each column
// WarmFields reads: one left out would be refused in the header as unknown, and reading it would
// throw.
std::vector<std::string> WarmColumns() {
  std::vector<std::string> columns = {"name", "second", "range", "shots"};
  for (const char* column : kAttackColumns) columns.push_back(column);
  columns.push_back("kind");
  columns.push_back("price");
  for (const char* column : kFirstFlagColumns) columns.push_back(column);
  for (const char* column : kLaterFlagColumns) columns.push_back(column);
  columns.push_back("class");
  return columns;
}

// The order of the push_back calls is the record layout, counted from 0: name and second name 0-1,
// range and shots 2-3, attacks 4-11, kind 12, price 13, flags and gaps 14-24, class 25.
std::vector<std::string> WarmFields(const RecordSource& source, const TsvTable::Row& row) {
  std::vector<std::string> fields;
  fields.push_back(source.Text(row, "name", kArmsNameSize - 1));
  fields.push_back(source.Text(row, "second", kArmsSecondNameSize - 1));
  // A "-" counts as empty here too. Both names are required because the pair is the key by which
  // weapons refer to an arms.
  if (fields[0].empty() || fields[1].empty()) source.Table().Fail(row, "an arms needs a name and a second name");
  fields.push_back(source.Number(row, "range", 0, 255));
  fields.push_back(source.Number(row, "shots", 0, 255));
  for (const char* column : kAttackColumns) fields.push_back(source.Number(row, column, 0, 255));
  fields.push_back(source.Name(row, "kind", kArmsKindNames.data(), kArmsKindNames.size(), false));
  fields.push_back(source.Number(row, "price", 0, 65535));
  for (const char* column : kFirstFlagColumns) fields.push_back(source.Flag(row, column));
  // These two hold columns 17 and 18; without them "attack" would move from column 19 to 17.
  fields.push_back("");
  fields.push_back("");
  for (const char* column : kLaterFlagColumns) fields.push_back(source.Flag(row, column));
  // Columns 23 and 24, which keep the class at 25.
  fields.push_back("");
  fields.push_back("");
  fields.push_back(source.Name(row, "class", kArmsClassNames.data(), kArmsClassNames.size(), false));
  return fields;
}

}  // namespace

void CompileWarm(const std::string& source, const std::string& output) {
  RecordSource table(source, WarmColumns());
  // Checked before a row is converted; a table of exactly kMaxArmsCount rows is accepted.
  if (table.Rows().size() > static_cast<std::size_t>(kMaxArmsCount)) {
    throw SourceError(source + ": " + std::to_string(table.Rows().size()) + " arms, at most " +
                      std::to_string(kMaxArmsCount) + " fit");
  }
  // Weapons find an arms by its pair of names; a repeated pair could never be found.
  std::set<std::pair<std::string, std::string>> pairs;
  // Lines follow the order of the source rows and no id is written, so moving a row changes the
  // position of its arms in the output.
  std::string out;
  for (const TsvTable::Row& row : table.Rows()) {
    std::vector<std::string> fields = WarmFields(table, row);
    // The converted names are compared, that is, the same bytes that go into the file, while the
    // message quotes the source cells.
    if (!pairs.emplace(fields[0], fields[1]).second) {
      table.Table().Fail(row, "the pair '" + table.Table().Cell(row, "name") + "' / '" +
                                  table.Table().Cell(row, "second") + "' is given twice");
    }
    out += CsvLine(fields);
  }
  WriteWholeFile(output, out);
}

}  // namespace datac
