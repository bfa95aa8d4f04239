// Seeding the calling thread's C-library random generator from the clock.
#pragma once

// Seeds the calling thread's generator with the tick count. Each thread has its own generator, so every
// thread that draws seeds it once when it starts.
void Randomize();
