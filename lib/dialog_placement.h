// Placing a dialog centred over its parent's client area, its outer size, and dragging a caption-less one by
// its face.
#pragma once

#include "platform/window_types.h"

class tqCWindow;

// The outer size of the window, with its own style and extended style, around a client area of that size.
SIZE OuterSizeFor(HWND window, int clientWidth, int clientHeight);
// The top-left corner, in screen coordinates, of a window of that outer size centred over the owner's
// client area.
POINT CentredOverClient(HWND owner, int width, int height);
// The window itself, or the first of its parents that is not a child window (the main window a child map
// window lies in).
HWND TopLevelWindowOf(HWND window);
// The top-left corner of a window of that outer size centred on the screen.
POINT CentredOnScreen(int width, int height);
// Moves and sizes the window centred over its parent's client area, kept whole in the work area; without
// a parent window, to the corner given.
void CentreOverParent(tqCWindow& window, int width, int height, POINT withoutParent);

// Whether the screen point of a WM_NCHITTEST lies in the window's client area, where a dialog dragged by
// any point of its face answers HTCAPTION.
bool HitsClientArea(HWND window, LPARAM screenPoint);
