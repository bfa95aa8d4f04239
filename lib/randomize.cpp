// Seeding the calling thread's C-library random generator from the clock, and ranges drawn from it.
#include "lib/randomize.h"

#include "platform/crt_rand.h"
#include "platform/time.h"

void Randomize() { platform::CrtSrand(GetTickCount()); }

int RandomRange(int low, int high) {
  unsigned count = static_cast<unsigned>(high) - static_cast<unsigned>(low) + 1u;
  if (count == 0) count = 0xFFFF;
  return static_cast<int>(static_cast<unsigned>(low) + static_cast<unsigned>(platform::CrtRand()) % count);
}
