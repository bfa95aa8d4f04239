// Messages registered by name: every caller of a name gets the same number, from 0xC000 up.
#pragma once

#include "platform/window_types.h"

// Names compare without ASCII case; 0 for an empty name or when the numbers run out.
UINT RegisterWindowMessageA(LPCSTR name);
