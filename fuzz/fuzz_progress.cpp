// Fuzz target of the saved progress record: a KWTCGameProgress read from a save and checked by CheckStored.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>

#include "fuzz/fuzz_support.h"
#include "lib/file.h"
#include "model/turns/game_progress.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string path = fuzz_support::WriteInput("progress.bin", data, size);
  auto progress = std::make_unique<KWTCGameProgress>();
  fuzz_support::Refusing([&] {
    // As a save reader takes it: the record's bytes, a short file leaving the rest as it was.
    tqCFile file(path.c_str(), 0);
    file.Read(progress.get(), sizeof(KWTCGameProgress));
    progress->CheckStored(path.c_str());
    // What the checks allow, the game indexes with.
    for (int position = 0; position < kCountryCount; ++position) progress->GetTurnOrder(position);
    progress->GetTimeOfDay();
  });
  return 0;
}
