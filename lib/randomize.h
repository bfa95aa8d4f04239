// Seeding the calling thread's C-library random generator from the clock, and ranges drawn from it.
#pragma once

// Seeds the calling thread's generator with the tick count. Each thread has its own generator, so every
// thread that draws seeds it once when it starts.
void Randomize();

// low + (rand() mod n) with n = high - low + 1 taken as unsigned; an empty count divides by 0xFFFF.
// As rand() stops at 32767, values beyond low + 32767 never come.
int RandomRange(int low, int high);
