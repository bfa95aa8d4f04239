// The private messages of the troop list window and its option strip: those it takes (the main window's
// numbers for every floating window, its own for the option strip and the list box) and those it posts to
// the main window.
#pragma once

#include "platform/window_types.h"

// In a namespace of their own: the main screen names the shared numbers too.
namespace troop_list_messages {

// Taken by the troop list window.
constexpr UINT KWTM_ChildRefresh = WM_USER + 105;           // 1129: reload the count and the rows
constexpr UINT KWTM_ChildReset = WM_USER + 106;             // 1130: choose the country again
constexpr UINT KWTM_TroopListCountry = WM_USER + 107;       // 1131, wParam country (-1 none)
constexpr UINT KWTM_TroopListColumns = WM_USER + 108;       // 1132, from the option strip
constexpr UINT KWTM_TroopListNumberChosen = WM_USER + 109;  // 1133, from the list box
constexpr UINT KWTM_TroopListRedraw = WM_USER + 110;        // 1134: the buttons' enabled states

// Posted to the main window.
constexpr UINT KWTM_TroopListClose = WM_USER + 135;         // 1159, the main window's close request
constexpr UINT KWTM_TroopListToggleOption = WM_USER + 165;  // 1189, shows or hides the option strip

}  // namespace troop_list_messages
