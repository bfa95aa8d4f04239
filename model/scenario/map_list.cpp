// The map list of maplist.dat: reading the entries and finding a map's file by its name.
#include "model/scenario/map_list.h"

#include "lib/error.h"
#include "lib/file.h"
#include "model/binary_list_file.h"
#include "model/data_path.h"
#include "model/fixed_text.h"

// Reads the list's fixed 68-byte entries and turns a map name into a path in the map folder.
// FindMapPath loads a fresh list on each call, so it depends on no earlier Load.
bool KWTCMapList::Load() {
  count_ = 0;
  entries_.clear();
  std::string path;
  MakeDataPath(path, "maplist.dat", kDataPathProgram);
  if (!FileExists(path.c_str())) return false;
  entries_ = ReadBinaryList<KWTCMapListEntry>(path.c_str());
  count_ = static_cast<std::int32_t>(entries_.size());
  return true;
}

bool KWTCMapList::Find(const char* mapName, std::string& fileName) const {
  for (const KWTCMapListEntry& entry : entries_) {
    // The field size goes along because a name filling all 34 bytes has no terminator.
    if (FixedFieldText(entry.mapName, sizeof entry.mapName) == mapName) {
      fileName = FixedFieldText(entry.fileName, sizeof entry.fileName);
      return true;
    }
  }
  return false;
}

bool KWTCMapList::FindMapPath(const char* mapName, std::string& path) {
  std::string listPath;
  MakeDataPath(listPath, "maplist.dat", kDataPathProgram);
  KWTCMapList list;
  std::string fileName;
  try {
    // Load only answers false for a missing file; throwing here lets one handler show all
    // failures.
    if (!list.Load()) throw new tqCDataFileError(listPath.c_str(), "ファイルがありません");
    if (!list.Find(mapName, fileName)) {
      throw new tqCDataFileError(listPath.c_str(), std::string("マップ「") + mapName + "」がありません");
    }
  } catch (tqCError* error) {
    error->Show(nullptr, nullptr);
    delete error;
    return false;
  }
  // Written only on success, so a failed search leaves the caller's path unchanged.
  MakeDataPath(path, fileName.c_str(), kDataPathMap);
  return true;
}
