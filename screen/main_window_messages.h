// Private messages of the main screen's own windows that the game model does not post.
#pragma once

#include "platform/window_types.h"

// To the main window: nothing (posted to itself when a game screen is prepared).
constexpr UINT KWTM_Idle = WM_USER + 139;  // 1163

// To the think-progress window: the stop button in its running or stopped picture.
constexpr UINT KWTM_ThinkShowRunning = WM_USER + 106;  // 1130
constexpr UINT KWTM_ThinkShowStopped = WM_USER + 107;  // 1131

// To the main window: the think-progress window's stop button withdrew a pause.
constexpr UINT KWTM_Resume = WM_USER + 151;  // 1175

// To the think-progress window: wParam percentage.
constexpr UINT KWTM_ThinkSetPercent = WM_USER + 105;  // 1129
// From its animation thread: a click withdrew or requested a pause.
constexpr UINT KWTM_ThinkClickResume = WM_USER + 108;  // 1132
constexpr UINT KWTM_ThinkClickStop = WM_USER + 109;    // 1133
