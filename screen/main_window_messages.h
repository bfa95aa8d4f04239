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

// To the main window: the floating windows open and close (a window posts its close message when the
// user closes it).
constexpr UINT KWTM_OpenTerrainInfo = WM_USER + 107;        // 1131
constexpr UINT KWTM_CloseTerrainInfo = WM_USER + 108;       // 1132
constexpr UINT KWTM_OpenTerrainMove = WM_USER + 109;        // 1133
constexpr UINT KWTM_CloseTerrainMove = WM_USER + 110;       // 1134
constexpr UINT KWTM_OpenWeaponList = WM_USER + 111;         // 1135
constexpr UINT KWTM_CloseWeaponList = WM_USER + 112;        // 1136
constexpr UINT KWTM_OpenTroopList = WM_USER + 134;          // 1158
constexpr UINT KWTM_CloseTroopList = WM_USER + 135;         // 1159
constexpr UINT KWTM_OpenCountryInfo = WM_USER + 136;        // 1160
constexpr UINT KWTM_CloseCountryInfo = WM_USER + 137;       // 1161
constexpr UINT KWTM_OpenCondition = WM_USER + 140;          // 1164
constexpr UINT KWTM_CloseCondition = WM_USER + 141;         // 1165
constexpr UINT KWTM_OpenResults = WM_USER + 142;            // 1166
constexpr UINT KWTM_CloseResults = WM_USER + 143;           // 1167
constexpr UINT KWTM_OpenWeaponInfo = WM_USER + 147;         // 1171, wParam weapon id
constexpr UINT KWTM_CloseWeaponInfo = WM_USER + 148;        // 1172, wParam slot
constexpr UINT KWTM_OpenTransportTerrain = WM_USER + 154;   // 1178
constexpr UINT KWTM_CloseTransportTerrain = WM_USER + 155;  // 1179
constexpr UINT KWTM_OpenTerrainAvoid = WM_USER + 157;       // 1181
constexpr UINT KWTM_CloseTerrainAvoid = WM_USER + 158;      // 1182
constexpr UINT KWTM_ToggleTroopListOption = WM_USER + 165;  // 1189

// To the main window from the tool window (wParam 0 unless said otherwise).
constexpr UINT KWTM_OpenTool = WM_USER + 116;           // 1140
constexpr UINT KWTM_CloseTool = WM_USER + 117;          // 1141
constexpr UINT KWTM_ToggleTroopList = WM_USER + 121;    // 1145
constexpr UINT KWTM_ToggleCountryInfo = WM_USER + 122;  // 1146
constexpr UINT KWTM_ToggleCondition = WM_USER + 123;    // 1147
// wParam zoom 0, 1 or 2.
constexpr UINT KWTM_SetZoom = WM_USER + 124;            // 1148
constexpr UINT KWTM_ToggleHexGrid = WM_USER + 125;      // 1149
constexpr UINT KWTM_ToggleLabels = WM_USER + 126;       // 1150
constexpr UINT KWTM_ToggleWeaponList = WM_USER + 128;   // 1152
constexpr UINT KWTM_ToggleTerrainInfo = WM_USER + 129;  // 1153
constexpr UINT KWTM_EndPhase = WM_USER + 130;           // 1154
constexpr UINT KWTM_EndTurn = WM_USER + 131;            // 1155
constexpr UINT KWTM_NextTroop = WM_USER + 132;          // 1156
constexpr UINT KWTM_NextBuilding = WM_USER + 133;       // 1157

// To the main window from the map window's automatic-march set-up: wParam 1 to follow a troop (lParam troop index ×
// 65536 + country), 0 for a cell (lParam row × 65536 + column, or 0 for the route's end); the set-up is backed out.
constexpr UINT KWTM_AutoMarchTarget = WM_USER + 163;  // 1187
constexpr UINT KWTM_AutoMarchDone = WM_USER + 164;    // 1188

// To the main window from the information panel's layer buttons (wParam layer 0-5) and for the label mode
// (wParam bit); from the auto-march window.
constexpr UINT KWTM_ToggleSearchLayer = WM_USER + 149;   // 1173
constexpr UINT KWTM_ToggleTroopLayer = WM_USER + 150;    // 1174
constexpr UINT KWTM_ToggleLabelModeBit = WM_USER + 152;  // 1176
constexpr UINT KWTM_Ignored = WM_USER + 153;             // 1177: answered by IgnoreNotification
constexpr UINT KWTM_AutoMarchSelect = WM_USER + 161;     // 1185
constexpr UINT KWTM_AutoMarchRoute = WM_USER + 162;      // 1186
constexpr UINT KWTM_ToggleAutoMarch = WM_USER + 166;     // 1190
constexpr UINT KWTM_RunAutoMarch = WM_USER + 168;        // 1192

// To the floating list windows: reload; the troop list: wParam country to show.
constexpr UINT KWTM_ChildRefresh = WM_USER + 105;      // 1129
constexpr UINT KWTM_TroopListCountry = WM_USER + 107;  // 1131
