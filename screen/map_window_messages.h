// Private messages of the map window that the main screen posts (the model's own are in model/ui/ui_messages.h).
#pragma once

#include "model/ui/ui_messages.h"
#include "platform/window_types.h"

// wParam command code 1-22: the troop command window's command.
constexpr UINT KWTM_MapTroopCommand = WM_USER + 107;  // 1131
// wParam packed origin: the minimap scrolls the view.
constexpr UINT KWTM_MapScrollTo = WM_USER + 109;  // 1133
// wParam country, lParam troop: flash the troop.
constexpr UINT KWTM_MapFlashTroop = WM_USER + 110;  // 1134
// The animations, each releasing the map-draw wait afterwards: wParam packed hex; lParam country (low 16
// bits) and troop (high), the sound and size flags, or a second packed hex; 1139 wParam a hex list.
constexpr UINT KWTM_MapAnimateStrike = WM_USER + 111;     // 1135
constexpr UINT KWTM_MapAnimateExplosion = WM_USER + 112;  // 1136
constexpr UINT KWTM_MapAnimateExchange = WM_USER + 113;   // 1137
constexpr UINT KWTM_MapAnimateAreaBlast = WM_USER + 114;  // 1138
constexpr UINT KWTM_MapAnimateBlastList = WM_USER + 115;  // 1139
// The approve button of the troop command window.
constexpr UINT KWTM_MapConfirmMove = WM_USER + 118;  // 1142
// The automatic-march set-up: begin a route; wParam flag, lParam packed hex: a target; the set-up ends.
constexpr UINT KWTM_MapAutoMarchRoute = WM_USER + 121;   // 1145
constexpr UINT KWTM_MapAutoMarchTarget = WM_USER + 122;  // 1146
constexpr UINT KWTM_MapAutoMarchDone = WM_USER + 123;    // 1147
// Reload the effect or the unit pictures after the options changed.
constexpr UINT KWTM_MapReloadEffects = WM_USER + 124;  // 1148
constexpr UINT KWTM_MapReloadUnits = WM_USER + 125;    // 1149
// wParam zoom 0-2.
constexpr UINT KWTM_MapSetZoom = WM_USER + 126;  // 1150
// Present the back surface.
constexpr UINT KWTM_MapPresent = WM_USER + 128;  // 1152
