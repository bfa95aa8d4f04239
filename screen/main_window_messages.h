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

// To the tool window (numbered from WM_USER + 105 for that window).
constexpr UINT KWTM_ToolZoomButtons = WM_USER + 105;       // 1129
constexpr UINT KWTM_ToolWeaponListState = WM_USER + 107;   // 1131
constexpr UINT KWTM_ToolTerrainInfoState = WM_USER + 108;  // 1132
constexpr UINT KWTM_ToolCountryInfoState = WM_USER + 109;  // 1133
constexpr UINT KWTM_ToolTroopListState = WM_USER + 110;    // 1134
constexpr UINT KWTM_ToolConditionState = WM_USER + 111;    // 1135
constexpr UINT KWTM_ToolLabelsState = WM_USER + 112;       // 1136
constexpr UINT KWTM_ToolHexGridState = WM_USER + 113;      // 1137
constexpr UINT KWTM_ToolEndPhaseOn = WM_USER + 115;        // 1139
constexpr UINT KWTM_ToolEndPhaseOff = WM_USER + 116;       // 1140
constexpr UINT KWTM_ToolOrderBegin = WM_USER + 117;        // 1141
constexpr UINT KWTM_ToolOrderEnd = WM_USER + 118;          // 1142
constexpr UINT KWTM_ToolEndTurnOff = WM_USER + 119;        // 1143
constexpr UINT KWTM_ToolEndTurnOn = WM_USER + 120;         // 1144

// To the information panel.
constexpr UINT KWTM_PanelReset = WM_USER + 105;          // 1129
constexpr UINT KWTM_PanelRebuild = WM_USER + 107;        // 1131
constexpr UINT KWTM_PanelRefreshTroop = WM_USER + 109;   // 1133
constexpr UINT KWTM_PanelRefreshHex = WM_USER + 111;     // 1135
constexpr UINT KWTM_PanelSearchLayers = WM_USER + 113;   // 1137
constexpr UINT KWTM_PanelTroopLayers = WM_USER + 114;    // 1138
constexpr UINT KWTM_PanelDateFunds = WM_USER + 115;      // 1139
constexpr UINT KWTM_PanelLabelMode = WM_USER + 116;      // 1140
constexpr UINT KWTM_PanelTerrainEffect = WM_USER + 117;  // 1141

// To the map window, beyond what the game model posts.
constexpr UINT KWTM_MapAutoMarchRoute = WM_USER + 121;  // 1145
constexpr UINT KWTM_MapAutoMarchDone = WM_USER + 123;   // 1147
constexpr UINT KWTM_MapReloadEffects = WM_USER + 124;   // 1148
constexpr UINT KWTM_MapReloadUnits = WM_USER + 125;     // 1149
constexpr UINT KWTM_MapSetZoom = WM_USER + 126;         // 1150

// To the floating list windows: reload; the troop list: wParam country to show.
constexpr UINT KWTM_ChildRefresh = WM_USER + 105;      // 1129
constexpr UINT KWTM_TroopListCountry = WM_USER + 107;  // 1131
