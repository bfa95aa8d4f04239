// Fuzz target of maplist.dat: the map list read by KWTCMapList::Load.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

#include "fuzz/fuzz_support.h"
#include "model/scenario/map_list.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz_support::WriteInput("maplist.dat", data, size);
  KWTCMapList list;
  fuzz_support::Refusing([&] {
    list.Load();
    std::string file;
    // The name as the map window passes it: the entry's text, ended.
    if (!list.GetEntries().empty()) {
      const KWTCMapListEntry& last = list.GetEntries().back();
      list.Find(std::string(last.mapName, strnlen(last.mapName, sizeof last.mapName)).c_str(), file);
    }
  });
  return 0;
}
