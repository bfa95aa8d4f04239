// Message boxes as real windows: a modal dialog on the calling thread with the text, an icon mark and the
// buttons of the box's type, for displays that show them (the headless box only records).
#pragma once

#include "platform/win_types.h"

namespace platform {

// Shows the box and answers the button pressed (Escape or the close box: Cancel, or the only button).
int ShowMessageBoxWindow(HWND owner, LPCSTR text, LPCSTR caption, UINT type);

}  // namespace platform
