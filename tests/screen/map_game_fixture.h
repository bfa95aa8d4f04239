// The pieces of a small map game played on the real main window and map window: the user's action phase, opening
// and closing the windows on their user-interface thread, and a hex's place on the screen.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "model/game_state.h"
#include "model/turns/game_progress.h"
#include "platform/backend/headless/headless_display.h"
#include "platform/message_queue.h"
#include "platform/window_geometry.h"
#include "platform/window_input.h"
#include "screen/info_panel.h"
#include "screen/main_window.h"
#include "screen/map_window.h"
#include "tests/support/screen_kit.h"

namespace map_game_test {

using screen_kit::ClickAt;
using screen_kit::CopyProbePictures;
using screen_kit::Settle;

// The camp played by the user in its action phase on the running map game, at zoom 1; waiting for the
// user's order when asked.
inline void PlayUsersActionPhase(KWTCGameState& game, int user, bool waitingForUser) {
  game.countries[user].participation = kCountryUserPlayed;
  game.progress->phase = kActionPhase;
  game.progress->currentCountry = user;
  game.SetPlayerCountry(user);
  game.mapGameRunning = 1;
  if (waitingForUser) game.waitingForUser = 1;
  game.zoom = 1;
}

// Creates the main window over the whole work area and shows it (on the user-interface thread).
inline void ShowMainWindow(NRXCMainWindow* main) {
  ASSERT_TRUE(main->Create());
  screen_kit::FillWorkArea(main->window);
  ShowWindow(main->window, SW_SHOW);
}

// Destroys the main window (on the user-interface thread). The panel's destructor tells the main window,
// whose object goes first when the main window is destroyed with it: the panel goes before. The main
// window ends the thread's message loop as it goes; the thread serves on until its own end.
inline void CloseMainWindow(NRXCMainWindow* main) {
  if (KWTCInfoPanelWindow* panel = main->GetInfoPanel()) panel->Destroy();
  main->Destroy();
  MSG message{};
  while (PeekMessageA(&message, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE)) {
  }
}

// The screen point of the hex's centre (on the user-interface thread).
inline POINT HexCentre(KWTCMapWindow* map, int column, int row) {
  int x = 0, y = 0;
  map->HexToPoint(column, row, x, y);
  const KWTCHexMetrics size = map->Metrics();
  POINT point{x + size.w / 2, y + size.h / 2};
  ClientToScreen(map->window, &point);
  return point;
}

}  // namespace map_game_test
