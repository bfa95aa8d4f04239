// The map lists: readable maplist.tsv and mapclear.tsv to the binary list files maplist.dat and mapclear.dat.
#include <string>
#include <vector>

#include "tools/datac/commands.h"
#include "tools/datac/record_fields.h"

namespace datac {
namespace {

constexpr std::size_t kTextField = 34;

// A binary list file: the record size, then the records.
std::string ListFile(std::size_t recordSize, const std::vector<std::string>& records) {
  std::string bytes(4, '\0');
  for (int i = 0; i < 4; ++i) bytes[static_cast<std::size_t>(i)] = static_cast<char>((recordSize >> (8 * i)) & 0xFF);
  for (const std::string& record : records) bytes += record;
  return bytes;
}

// A text field of 34 bytes: at most 33 and a NUL, the rest zero.
std::string Field(const std::string& sjis) {
  std::string field = sjis;
  field.resize(kTextField, '\0');
  return field;
}

}  // namespace

void CompileMapList(const std::string& source, const std::string& output) {
  RecordSource table(source, {"name", "file", "start"});
  const bool hasStart = table.Table().HasColumn("start");
  std::vector<std::string> records;
  for (const TsvTable::Row& row : table.Rows()) {
    std::string name = table.Text(row, "name", kTextField - 1);
    // A map offered from the start carries '1' in the last byte of its file field, so its
    // name keeps room for a NUL before that byte.
    bool offered = hasStart && !table.Flag(row, "start").empty();
    std::string file = table.Text(row, "file", offered ? kTextField - 2 : kTextField - 1);
    if (name.empty() || file.empty()) table.Table().Fail(row, "a map needs a name and a file");
    std::string fileField = Field(file);
    if (offered) fileField[kTextField - 1] = '1';
    records.push_back(Field(name) + fileField);
  }
  WriteWholeFile(output, ListFile(2 * kTextField, records));
}

void CompileClearedMaps(const std::string& source, const std::string& output) {
  RecordSource table(source, {"name"});
  std::vector<std::string> records;
  for (const TsvTable::Row& row : table.Rows()) {
    std::string name = table.Text(row, "name", kTextField - 1);
    if (name.empty()) table.Table().Fail(row, "the map name is empty");
    records.push_back(Field(name));
  }
  WriteWholeFile(output, ListFile(kTextField, records));
}

}  // namespace datac
