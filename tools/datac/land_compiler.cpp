// The "land" command: the readable terrain table to land.dat, one CSV line per terrain in id order.
#include <string>
#include <vector>

#include "model/map/terrain.h"
#include "platform/sjis.h"
#include "tools/datac/commands.h"
#include "tools/datac/record_fields.h"
#include "tools/datac/tsv_table.h"

namespace datac {
namespace {

// Converts the terrain table into CSV lines whose fields stand at fixed positions. One function
// builds the list of source column names and another reads a row's values in the same order, so a
// column added to one needs its counterpart in the other. A row's position is its terrain id,
// which is checked against the game's own name table, and the file is written only after the last
// row has passed.
const char* const kClassColumns[] = {"admit", "store", "refit", "place"};
const char* const kFlagColumns[] = {"cover", "airbase", "seaplane"};
// Kept apart from kFlagColumns because LandFields puts an empty field between the two groups.
const char* const kLaterFlagColumns[] = {"drop", "bridge", "trench", "road"};

// Repeated columns get a number from 0 at the end of their name, such as cost0 or admit4.
// LandFields builds the same names again, so both must follow the same pattern and counts.
std::vector<std::string> LandColumns() {
  std::vector<std::string> columns = {"name", "value1", "category"};
  for (int type = 0; type < kMoveTypeCount; ++type) columns.push_back("cost" + std::to_string(type));
  for (int type = 0; type < kMoveTypeCount; ++type) columns.push_back("effect" + std::to_string(type));
  for (const char* column : {"durability", "reinforce", "occupy"}) columns.push_back(column);
  for (const char* mask : kClassColumns) {
    for (int serviceClass = 0; serviceClass < 5; ++serviceClass) columns.push_back(mask + std::to_string(serviceClass));
  }
  for (int layer = 0; layer < kTerrainLayerCount; ++layer) columns.push_back("sight" + std::to_string(layer));
  for (const char* column : {"garrison", "money", "fuel", "minimap", "tile"}) columns.push_back(column);
  for (const char* column : kFlagColumns) columns.push_back(column);
  for (const char* column : kLaterFlagColumns) columns.push_back(column);
  for (const char* column : {"link1_at", "link1", "link2_at", "link2"}) columns.push_back(column);
  return columns;
}

// The order of the calls is the order of the fields in the output line, whatever the order of the
// columns in the source. Each value is checked against its own range or name list as it is read.
std::vector<std::string> LandFields(const RecordSource& source, const TsvTable::Row& row) {
  std::vector<std::string> fields;
  // One byte less than the field size, which leaves room for a closing NUL.
  fields.push_back(source.Text(row, "name", kTerrainNameSize - 1));
  fields.push_back(source.Number(row, "value1", 0, 255));
  fields.push_back(source.Name(row, "category", kTerrainCategoryNames.data(), kTerrainCategoryNames.size(), false));
  for (int type = 0; type < kMoveTypeCount; ++type)
    fields.push_back(source.Number(row, "cost" + std::to_string(type), 0, 255));
  for (int type = 0; type < kMoveTypeCount; ++type) {
    fields.push_back(source.Number(row, "effect" + std::to_string(type), 0, 100));
  }
  for (const char* column : {"durability", "reinforce", "occupy"}) fields.push_back(source.Number(row, column, 0, 255));
  for (const char* mask : kClassColumns) {
    for (int serviceClass = 0; serviceClass < 5; ++serviceClass) {
      fields.push_back(source.Flag(row, mask + std::to_string(serviceClass)));
    }
  }
  for (int layer = 0; layer < kTerrainLayerCount; ++layer) {
    fields.push_back(source.Number(row, "sight" + std::to_string(layer), 0, 255));
  }
  fields.push_back(source.Number(row, "garrison", 0, kMaxGarrisonCapacity));
  for (const char* column : {"money", "fuel", "minimap", "tile"})
    fields.push_back(source.Number(row, column, 0, 65535));
  for (const char* column : kFlagColumns) fields.push_back(source.Flag(row, column));
  // It still has to be written, or the flags and links after it would move one column to the left.
  fields.push_back("");  // column 84 is not read
  for (const char* column : kLaterFlagColumns) fields.push_back(source.Flag(row, column));
  fields.push_back(source.Number(row, "link1_at", 0, 255));
  fields.push_back(source.Name(row, "link1", kTerrainNames.data(), kTerrainNames.size(), true));
  fields.push_back(source.Number(row, "link2_at", 0, 255));
  fields.push_back(source.Name(row, "link2", kTerrainNames.data(), kTerrainNames.size(), true));
  return fields;
}

}  // namespace

void CompileLand(const std::string& source, const std::string& output) {
  RecordSource table(source, LandColumns());
  const std::vector<TsvTable::Row>& rows = table.Rows();
  // The game names terrains 0-48 by id, so the table gives exactly these, in order.
  if (rows.size() != static_cast<std::size_t>(kTerrainCount)) {
    throw SourceError(source + ": " + std::to_string(rows.size()) + " terrains, the game needs " +
                      std::to_string(kTerrainCount));
  }
  std::string out;
  for (std::size_t id = 0; id < rows.size(); ++id) {
    std::vector<std::string> fields = LandFields(table, rows[id]);
    // Both sides are Shift-JIS here, and only the message turns the expected name back into UTF-8.
    // A swapped pair of rows fails at the first of the two, since the source has no id column to
    // sort by.
    if (fields[0] != kTerrainNames[id]) {
      table.Table().Fail(rows[id],
                         "terrain " + std::to_string(id) + " must be named " + platform::SjisToUtf8(kTerrainNames[id]));
    }
    out += CsvLine(fields);
  }
  WriteWholeFile(output, out);
}

}  // namespace datac
