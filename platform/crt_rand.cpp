// The C library's random generator as the Windows C library has it: one linear congruential state per thread.
#include "platform/crt_rand.h"

#include <cstdint>

namespace {

// Each thread has its own state, so draws on one thread never disturb another's sequence.
thread_local std::uint32_t crtRandState = 1;

}  // namespace

namespace platform {

int CrtRand() {
  crtRandState = crtRandState * 214013u + 2531011u;
  return static_cast<int>((crtRandState >> 16) & 0x7FFFu);
}

void CrtSrand(unsigned seed) { crtRandState = seed; }

}  // namespace platform
