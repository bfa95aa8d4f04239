// The shape of the tool and troop command windows: a body with an eight-pixel see-through drop shadow.
#pragma once

#include <vector>

#include "platform/gdi_types.h"

// The rectangles of the two parts of the shape of a client area width × height: the first holds the
// body's top eight rows as one rectangle, then each further body row with the four pixels of the right
// shadow band on that row; the second the pixels of the bottom shadow band. A shadow pixel belongs to
// the window exactly when x + y is even, so the desktop shows through every other one.
void ShadowRegionRects(int width, int height, std::vector<RECT>& first, std::vector<RECT>& second);

// Gives the window that shape; the window owns the region afterwards. False when a region could not be
// made (the window then keeps its rectangle).
bool SetShadowRegion(HWND window, int width, int height);
