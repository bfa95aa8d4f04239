// The battle-graphics table: readable unitdata.tsv to rf\unitdata.dat, a 16-byte header and 68-byte records.
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "tools/datac/commands.h"
#include "tools/datac/record_fields.h"

namespace datac {
namespace {

constexpr int kArmGroups = 6;
constexpr std::size_t kRecordSize = 68;
// The header is not read by the game; it names the file for a reader of the bytes.
const char kHeader[16] = "HALVORAN RFUNIT";

void Put(std::string& bytes, std::size_t at, long value, int size) {
  for (int i = 0; i < size; ++i) bytes[at + static_cast<std::size_t>(i)] = static_cast<char>((value >> (8 * i)) & 0xFF);
}

}  // namespace

void CompileUnitData(const std::string& source, const std::string& output) {
  std::vector<std::string> columns = {"id", "motion", "picture"};
  for (int k = 1; k <= kArmGroups; ++k) columns.push_back("arm" + std::to_string(k));
  RecordSource table(source, columns);
  std::string out(kHeader, sizeof kHeader);
  std::set<long> ids;
  for (const TsvTable::Row& row : table.Rows()) {
    std::string record(kRecordSize, '\0');
    long id = std::stol(table.Number(row, "id", 1, 9999));
    if (!ids.insert(id).second) table.Table().Fail(row, "weapon " + std::to_string(id) + " is listed twice");
    Put(record, 0, id, 2);
    Put(record, 2, std::stol(table.Number(row, "motion", 0, 255)), 1);
    Put(record, 64, std::stol(table.Number(row, "picture", 0, 99999)), 4);
    // An arm group: effect kind, infantry picture set, muzzle x and y, second point x and y.
    for (int k = 0; k < kArmGroups; ++k) {
      std::string column = "arm" + std::to_string(k + 1);
      std::string cell = table.Table().Cell(row, column);
      if (cell.empty()) continue;
      std::istringstream in(cell);
      std::vector<long> values;
      long value = 0;
      while (in >> value) values.push_back(value);
      if (!in.eof() || values.size() != 6) {
        table.Table().Fail(
            row, "column '" + column + "' must be six numbers: effect set muzzle-x muzzle-y second-x second-y");
      }
      if (values[0] < 0 || values[0] > 74) table.Table().Fail(row, "column '" + column + "': effect kind outside 0-74");
      if (values[1] < 0 || values[1] > 255)
        table.Table().Fail(row, "column '" + column + "': picture set outside 0-255");
      for (std::size_t i = 2; i < 6; ++i) {
        if (values[i] < -32768 || values[i] > 32767)
          table.Table().Fail(row, "column '" + column + "': point outside 16 bits");
      }
      std::size_t at = 4 + 10 * static_cast<std::size_t>(k);
      Put(record, at, values[0], 1);
      Put(record, at + 1, values[1], 1);
      Put(record, at + 2, values[2], 2);  // muzzle x
      Put(record, at + 4, values[4], 2);  // second x
      Put(record, at + 6, values[3], 2);  // muzzle y
      Put(record, at + 8, values[5], 2);  // second y
    }
    out += record;
  }
  WriteWholeFile(output, out);
}

}  // namespace datac
