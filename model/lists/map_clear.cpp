// The cleared maps of mapclear.dat: reading the names and adding a newly won map.
#include "model/lists/map_clear.h"

#include <cstring>
#include <vector>

#include "model/binary_list_file.h"
#include "model/data_path.h"
#include "model/fixed_text.h"
#include "model/game_state.h"

namespace {

std::string ClearedMapsPath() {
  std::string path;
  MakeDataPath(path, "mapclear.dat", kDataPathProgram);
  return path;
}

}  // namespace

void KWTCGameState::LoadClearedMaps(std::vector<std::string>& names) const {
  for (const auto& record : ReadBinaryListRecords(ClearedMapsPath().c_str(), kClearedMapRecordSize)) {
    names.push_back(FixedFieldText(reinterpret_cast<const char*>(record.data()), kClearedMapRecordSize));
  }
}

void KWTCGameState::AddClearedMap(const char* mapName) {
  // The name as a record holds it, so that a long name is found again once stored.
  char added[kClearedMapRecordSize];
  SetFixedField(added, sizeof added, mapName);
  std::vector<std::string> names;
  LoadClearedMaps(names);
  for (const std::string& name : names) {
    if (name == added) return;
  }
  std::vector<std::vector<char>> records;
  for (const std::string& name : names) {
    std::vector<char> record(kClearedMapRecordSize, 0);
    SetFixedField(record.data(), record.size(), name);
    records.push_back(std::move(record));
  }
  std::vector<const void*> pointers;
  for (const auto& record : records) pointers.push_back(record.data());
  pointers.push_back(added);
  WriteBinaryListRecords(ClearedMapsPath().c_str(), kClearedMapRecordSize, pointers);
}
