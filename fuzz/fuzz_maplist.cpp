// Fuzz target of maplist.dat: the map list read by KWTCMapList::Load.
#include <cstddef>
#include <cstdint>
#include <string>

#include "fuzz/fuzz_support.h"
#include "model/map_list.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz_support::WriteInput("maplist.dat", data, size);
  KWTCMapList list;
  fuzz_support::Refusing([&] {
    list.Load();
    std::string file;
    if (!list.GetEntries().empty()) list.Find(list.GetEntries().back().mapName, file);
  });
  return 0;
}
