// Small helpers of the main screen shared by many windows: keeping a dragged window within reach, the
// checked state of menu items and the windows' skin pictures.
#pragma once

#include "platform/menu.h"
#include "platform/window_types.h"

// The WM_MOVING handler of the floating windows and dialogs: moves the proposed rectangle, keeping its
// size, so that at least 20 pixels stay inside the work area on the right and bottom, and the right
// edge stays at x 30 or more and the bottom edge at y 20 or more.
void ClampWindowToWorkArea(RECT* rect);
// The same against a given work area.
void ClampRectToArea(RECT* rect, const RECT& work);

// Sets or clears the checked state of the item with that command id, keeping its other state bits.
void SetMenuItemCheck(HMENU menu, UINT commandId);
void ClearMenuItemCheck(HMENU menu, UINT commandId);

class tqCBitmap;
// The skin picture of a window from the bmp folder; null when it cannot be read (the library's error is
// shown) or its header is one the loader does not know (no picture, no error).
tqCBitmap* LoadWindowSkin(const char* fileName);
