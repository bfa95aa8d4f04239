// Fuzz target of cstmcl.dat: the custom colours read by KWTCCustomColors::Load.
#include <cstddef>
#include <cstdint>

#include "fuzz/fuzz_support.h"
#include "model/lists/custom_colors.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz_support::WriteInput("cstmcl.dat", data, size);
  KWTCCustomColors colors;
  fuzz_support::Refusing([&] { colors.Load(fuzz_support::ProgramFolder()); });
  return 0;
}
