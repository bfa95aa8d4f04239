// Seeding the calling thread's C-library random generator from the clock.
#include "lib/randomize.h"

#include "platform/crt_rand.h"
#include "platform/time.h"

void Randomize() { platform::CrtSrand(GetTickCount()); }
