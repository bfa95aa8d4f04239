// The map list of maplist.dat: the selectable maps by name and file.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#pragma pack(push, 1)
struct KWTCMapListEntry {
  char mapName[34];
  char fileName[34];
};
#pragma pack(pop)
static_assert(sizeof(KWTCMapListEntry) == 68);

class KWTCMapList {
 public:
  // Empties the list, then reads maplist.dat from the program folder when it exists; answers
  // whether it existed. A damaged file throws a tqCDataFileError and leaves the list empty.
  bool Load();
  // The file name of the first entry whose map name equals the name byte for byte.
  bool Find(const char* mapName, std::string& fileName) const;

  // The data path of the map's file by its name in maplist.dat; false, with an error box naming
  // maplist.dat and what is wrong (missing, damaged, no such map), when there is none.
  static bool FindMapPath(const char* mapName, std::string& path);

  std::int32_t GetCount() const { return count_; }
  const std::vector<KWTCMapListEntry>& GetEntries() const { return entries_; }

 private:
  std::int32_t count_ = 0;
  std::vector<KWTCMapListEntry> entries_;
};
