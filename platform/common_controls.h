// What the common controls share: the WM_NOTIFY header and the start-up call.
#pragma once

#include "platform/window_types.h"

struct NMHDR {
  HWND hwndFrom;
  UINT_PTR idFrom;
  UINT code;
};
using LPNMHDR = NMHDR*;

// Registers the common control classes (they are registered with the standard controls anyway).
void InitCommonControls();

namespace platform::controls {

// Sends WM_NOTIFY with a bare header to the control's parent; the parent's answer.
LRESULT NotifyParent(HWND control, UINT code);

}  // namespace platform::controls
