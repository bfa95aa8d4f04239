// Small helpers of the main screen shared by many windows: the checked state of menu items and the
// windows' skin pictures.
#pragma once

#include "platform/menu.h"
#include "platform/window_types.h"

// Sets or clears the checked state of the item with that command id, keeping its other state bits.
void SetMenuItemCheck(HMENU menu, UINT commandId);
void ClearMenuItemCheck(HMENU menu, UINT commandId);

class tqCBitmap;
// The skin picture of a window from the bmp folder; null when it cannot be read (the library's error is
// shown) or its header is one the loader does not know (no picture, no error).
tqCBitmap* LoadWindowSkin(const char* fileName);
