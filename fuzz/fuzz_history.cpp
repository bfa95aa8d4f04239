// Fuzz target of history.dat: the history texts read by KWTCHistory::Load.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "fuzz/fuzz_support.h"
#include "model/lists/history.h"

// Loads the input as history texts, then queries them by date and as a whole.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz_support::WriteInput("history.dat", data, size);
  KWTCHistory history;
  fuzz_support::Refusing([&] {
    history.Load();
    std::vector<std::int32_t> keys;
    history.CollectDates(0, 99991231, keys);
    std::vector<const char*> texts;
    // front() needs at least one key, and a history with no dates in range may give none.
    if (!keys.empty()) history.TextsForDate(keys.front(), texts);
    history.AllEntries(texts, keys);
  });
  return 0;
}
