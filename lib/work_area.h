// Fitting a window's position to the desktop's work area by the modes the windows ask for.
#pragma once

#include "platform/window_types.h"

// The modes of tqCWindow::MoveInWorkArea.
constexpr int kFitWholeWindow = 1;  // the whole window inside, its top-left corner first
constexpr int kFitTopLeft = 2;      // the top-left corner inside
constexpr int kFitSomeCorner = 3;   // at least one corner inside, else to the work area's corner

// Adjusts x and y by the mode; true when either had to change. Other modes change nothing.
bool FitToWorkArea(const RECT& workArea, int mode, int& x, int& y, int width, int height);
