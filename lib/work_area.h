// Fitting a window's position to the desktop's work area by the modes the windows ask for, and keeping a
// dragged window within reach of it.
#pragma once

#include "platform/window_types.h"

// The modes of tqCWindow::MoveInWorkArea.
constexpr int kFitWholeWindow = 1;  // the whole window inside, its top-left corner first
constexpr int kFitTopLeft = 2;      // the top-left corner inside
constexpr int kFitSomeCorner = 3;   // at least one corner inside, else to the work area's corner

// Adjusts x and y by the mode; true when either had to change. Other modes change nothing.
bool FitToWorkArea(const RECT& workArea, int mode, int& x, int& y, int width, int height);

// The WM_MOVING handler of the floating windows and dialogs: moves the proposed rectangle, keeping its
// size, so that at least 20 pixels stay inside the work area on the right and bottom, and the right
// edge stays at x 30 or more and the bottom edge at y 20 or more. A null rectangle is left alone.
void ClampWindowToWorkArea(RECT* rect);
// The same against a given work area.
void ClampRectToArea(RECT* rect, const RECT& work);
