// Private messages that the main window posts to its child windows (each window numbers its own from
// WM_USER, so the same number means one thing to the tool window and another to the panel). They stay in
// their own namespace, so that the windows' own headers may name the same messages.
#pragma once

#include "platform/window_types.h"

namespace child_messages {

// Every floating list and information window.
constexpr UINT KWTM_ChildRefresh = WM_USER + 105;  // 1129
constexpr UINT KWTM_ChildReset = WM_USER + 106;    // 1130

// The troop list.
constexpr UINT KWTM_TroopListCountry = WM_USER + 107;  // 1131, wParam country (-1 none)
constexpr UINT KWTM_TroopListRedraw = WM_USER + 110;   // 1134

// The auto-march window.
constexpr UINT KWTM_AutoMarchListRefresh = WM_USER + 107;  // 1131
constexpr UINT KWTM_AutoMarchLock = WM_USER + 108;         // 1132

// The tool window.
constexpr UINT KWTM_ToolTurnButtons = WM_USER + 106;       // 1130
constexpr UINT KWTM_ToolWeaponListState = WM_USER + 107;   // 1131
constexpr UINT KWTM_ToolTerrainInfoState = WM_USER + 108;  // 1132
constexpr UINT KWTM_ToolCountryInfoState = WM_USER + 109;  // 1133
constexpr UINT KWTM_ToolTroopListState = WM_USER + 110;    // 1134
constexpr UINT KWTM_ToolConditionState = WM_USER + 111;    // 1135
constexpr UINT KWTM_ToolDisable = WM_USER + 114;           // 1138
constexpr UINT KWTM_ToolOrderBegin = WM_USER + 117;        // 1141
constexpr UINT KWTM_ToolOrderEnd = WM_USER + 118;          // 1142
constexpr UINT KWTM_ToolUpdateEnabled = WM_USER + 122;     // 1146

// The information panel.
constexpr UINT KWTM_PanelReset = WM_USER + 105;          // 1129
constexpr UINT KWTM_PanelRedraw = WM_USER + 106;         // 1130
constexpr UINT KWTM_PanelRebuild = WM_USER + 107;        // 1131
constexpr UINT KWTM_PanelShowTroop = WM_USER + 108;      // 1132, country / troop
constexpr UINT KWTM_PanelRefreshTroop = WM_USER + 109;   // 1133
constexpr UINT KWTM_PanelShowHex = WM_USER + 110;        // 1134, column / row
constexpr UINT KWTM_PanelRefreshHex = WM_USER + 111;     // 1135
constexpr UINT KWTM_PanelClear = WM_USER + 112;          // 1136
constexpr UINT KWTM_PanelDateFunds = WM_USER + 115;      // 1139
constexpr UINT KWTM_PanelTerrainEffect = WM_USER + 117;  // 1141, flag

// The map window.
constexpr UINT KWTM_MapTroopCommand = WM_USER + 107;     // 1131, command code
constexpr UINT KWTM_MapFlashTroop = WM_USER + 110;       // 1134, country / troop
constexpr UINT KWTM_MapConfirmMove = WM_USER + 118;      // 1142
constexpr UINT KWTM_MapAutoMarchTarget = WM_USER + 122;  // 1146, flag / row high, column low

}  // namespace child_messages
