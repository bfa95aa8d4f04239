// Private messages that the game model posts to the main window and the map window, and what they carry.
#pragma once

#include "platform/window_types.h"

// Numbers count from WM_USER per receiving window: the same number means one thing to the main
// window and another to the map window. A request that the poster waits for carries the address of
// a tqCEvent; the window writes its answer into the record and sets its event.

// ---- To the main window ----

// Sent by the battle animation windows when an animation ends.
constexpr UINT KWTM_RealFightDone = WM_USER + 3;  // 1027
// Quit again (the battle execution after a deferred quit).
constexpr UINT KWTM_Quit = WM_USER + 105;  // 1129
// wParam music id, lParam loop flag.
constexpr UINT KWTM_PlayBgm = WM_USER + 106;  // 1130
// The income report of the income phase; the UI-wait event is set once it has been shown.
constexpr UINT KWTM_ShowIncome = WM_USER + 113;  // 1137
// wParam event or null: the history dialog, then the event is set.
constexpr UINT KWTM_ShowHistory = WM_USER + 114;  // 1138
// At the start of a game: reopen the floating windows the user left open.
constexpr UINT KWTM_RestoreWindows = WM_USER + 115;  // 1139
// wParam kind (non-zero = 1): open the think-progress window.
constexpr UINT KWTM_OpenThinkProgress = WM_USER + 118;  // 1142
// wParam event or null: close the think-progress window, then set the event.
constexpr UINT KWTM_CloseThinkProgress = WM_USER + 119;  // 1143
// wParam percentage: one step of the computer player's progress.
constexpr UINT KWTM_ThinkProgressStep = WM_USER + 120;  // 1144
// wParam replenishment request, lParam event: the replenishment dialog writes the accepted
// amounts into the request, then the event is set.
constexpr UINT KWTM_ShowFillTroop = WM_USER + 138;  // 1162
// A game is decided: game-end autosave, results report, then the UI-wait event is set.
constexpr UINT KWTM_GameEnd = WM_USER + 144;  // 1168
// Stop the map game once the game-progress thread has ended.
constexpr UINT KWTM_StopSession = WM_USER + 145;  // 1169
// The opening is over: the main window builds the game screen and starts the title loop.
constexpr UINT KWTM_BuildGameScreen = WM_USER + 146;  // 1170
// wParam battle parameter block, lParam sound flag: play a battle scene for the game-progress thread.
constexpr UINT KWTM_StartRealFight = WM_USER + 159;  // 1183
// The pre-game dialogs were cancelled: stop the map game and close its windows.
constexpr UINT KWTM_AbortSession = WM_USER + 160;  // 1184
// The computer no longer plays the user's phases.
constexpr UINT KWTM_Undelegate = WM_USER + 156;  // 1180
// wParam event: ask "部隊の生産指示を行いますか？"; the answer (IDYES 6, IDNO 7) goes into the event.
constexpr UINT KWTM_AskProduction = WM_USER + 167;  // 1191
// The game-progress thread ended without a next map.
constexpr UINT KWTM_SessionOver = WM_USER + 169;  // 1193
// wParam flag: back to the title screen.
constexpr UINT KWTM_TitleLoop = WM_USER + 172;  // 1196
// The development-plan step of the income phase.
constexpr UINT KWTM_DatedEvents = WM_USER + 173;  // 1197

// Answers of the production question (the message box's Yes and No).
constexpr int kAnswerYes = 6;
constexpr int kAnswerNo = 7;

// ---- To the map window ----

// A map game begins: the map window shows it and sets the map-ready event.
constexpr UINT KWTM_MapGameStart = WM_USER + 105;  // 1129
// wParam event or null: redraw the map, then set the event.
constexpr UINT KWTM_MapRefresh = WM_USER + 106;  // 1130
// wParam packed hex: flash the cell, then release the map-draw wait.
constexpr UINT KWTM_MapFlashHex = WM_USER + 108;  // 1132
// wParam packed hex, lParam event or null: redraw the cell, release the map-draw wait, set the event.
constexpr UINT KWTM_MapRedrawHex = WM_USER + 116;  // 1140
// The game windows close.
constexpr UINT KWTM_MapGameEnd = WM_USER + 117;  // 1141
// wParam column, lParam row: centre the view on the cell, then release the map-draw wait.
constexpr UINT KWTM_MapCenterOn = WM_USER + 119;  // 1143
// wParam redraw flag: reload the tile pictures (the tile set changed).
constexpr UINT KWTM_MapReloadTiles = WM_USER + 120;  // 1144
// wParam low 16 bits country, high 16 bits troop; lParam event or null: highlight the troop, then set
// the event.
constexpr UINT KWTM_MapHighlightTroop = WM_USER + 127;  // 1151

// A cell in one message word: the column in the low and the row in the high 16 bits.
constexpr WPARAM PackHex(int column, int row) {
  return static_cast<WPARAM>(static_cast<unsigned>(row & 0xFFFF) << 16 | static_cast<unsigned>(column & 0xFFFF));
}
