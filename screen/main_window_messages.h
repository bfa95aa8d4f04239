// Private messages of the main screen's own windows that the game model does not post.
#pragma once

#include "platform/window_types.h"

// To the main window: nothing (posted to itself when a game screen is prepared).
constexpr UINT KWTM_Idle = WM_USER + 139;  // 1163

// To the think-progress window: the stop button in its running or stopped picture.
constexpr UINT KWTM_ThinkShowRunning = WM_USER + 106;  // 1130
constexpr UINT KWTM_ThinkShowStopped = WM_USER + 107;  // 1131
