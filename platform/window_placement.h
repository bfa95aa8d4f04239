// Window placements: the show state and the normal rectangle of a window, read and applied as one record.
#pragma once

#include "platform/window_types.h"

struct WINDOWPLACEMENT {
  UINT length;
  UINT flags;
  UINT showCmd;
  POINT ptMinPosition;
  POINT ptMaxPosition;
  RECT rcNormalPosition;
};

// The show command is SW_SHOWMINIMIZED, SW_SHOWMAXIMIZED, SW_SHOWNORMAL or SW_HIDE by the window's state;
// minimising and maximising keep a window's rectangle here, so the normal rectangle is the window's own
// (desktop coordinates for a top-level window, the parent's client coordinates for a child).
BOOL GetWindowPlacement(HWND window, WINDOWPLACEMENT* placement);
// Moves the window to the normal rectangle, then shows it by the show command.
BOOL SetWindowPlacement(HWND window, const WINDOWPLACEMENT* placement);
