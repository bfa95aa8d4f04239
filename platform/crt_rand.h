// The C library's random generator as the Windows C library has it: one linear congruential state per thread.
#pragma once

namespace platform {

// Largest value CrtRand answers.
constexpr int kCrtRandMax = 0x7FFF;

// The next value 0-32767 of the calling thread's generator.
int CrtRand();

// Restarts the calling thread's generator; a thread that never seeds starts as if seeded with 1.
void CrtSrand(unsigned seed);

}  // namespace platform
