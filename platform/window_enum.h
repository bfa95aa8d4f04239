// Enumeration of windows: every top-level window, or every descendant of a window.
#pragma once

#include "platform/window_types.h"

using WNDENUMPROC = BOOL (*)(HWND window, LPARAM lParam);

// The windows are taken as they stand when the call starts (topmost first, each child before its own
// children); the callback may make or destroy windows. A callback answering FALSE ends the enumeration.
BOOL EnumWindows(WNDENUMPROC callback, LPARAM lParam);
BOOL EnumChildWindows(HWND parent, WNDENUMPROC callback, LPARAM lParam);
BOOL EnumThreadWindows(DWORD threadId, WNDENUMPROC callback, LPARAM lParam);
