// Painting windows: device contexts on a window's part of its top-level store, BeginPaint and EndPaint,
// the non-client area in the flat look, and the compositor that stacks the stores on the desktop.
#pragma once

#include "platform/gdi_bitmap.h"
#include "platform/gdi_types.h"
#include "platform/window_types.h"

// A context on the client area, cut to what of it is visible.
HDC GetDC(HWND window);
// A context on the whole window, non-client area included.
HDC GetWindowDC(HWND window);
int ReleaseDC(HWND window, HDC dc);
// Sends WM_ERASEBKGND when the invalid region asks for it, validates the window and answers a context
// cut to the invalid region.
HDC BeginPaint(HWND window, PAINTSTRUCT* paint);
BOOL EndPaint(HWND window, const PAINTSTRUCT* paint);

namespace platform {

// The desktop background colour behind every window.
constexpr std::uint32_t kDesktopColour = 0x3A6EA5;

// Draws every visible top-level store in z-order onto the desktop picture (sized to the desktop), masked
// by window regions; non-client areas that changed are drawn first.
void ComposeDesktop(Bitmap& desktop);
// A copy of one top-level window's store (its whole rectangle); null for a missing window.
Bitmap* CopyWindowPicture(HWND window);
// Counts changes of the picture; a display composites again when it moves.
std::uint64_t PictureChanges();
// Draws the non-client area of a window in the flat look into its store, when it changed.
void DrawFrameIfNeeded(HWND window);

}  // namespace platform
