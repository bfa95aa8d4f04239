// Shared by the tool and troop command window tests: a main window that records what the palettes post,
// a stand-in map window, the probe pictures in a temporary program folder, and clicks through the routing.
#pragma once

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "lib/window.h"
#include "model/game_state.h"
#include "platform/message_queue.h"
#include "platform/window_geometry.h"
#include "platform/window_input.h"
#include "screen/main_window.h"
#include "screen/main_window_messages.h"
#include "tests/model/support/small_game.h"
#include "tests/support/screen_kit.h"

namespace palette_testing {

using screen_kit::ProbePixel;

struct Posted {
  UINT message;
  WPARAM wParam;
  bool operator==(const Posted& other) const { return message == other.message && wParam == other.wParam; }
};

// A map window that keeps what it is sent and posted.
class RecordingWindow : public tqCWindow {
 public:
  RecordingWindow(tqCWindow* parentWindow, int left, int top, int right, int bottom)
      : tqCWindow("TEST_PALETTE_MAPWINDOW_CNAME", parentWindow, 0) {
    x = left;
    y = top;
    width = right - left;
    height = bottom - top;
  }
  int OnMessage(tqCMessage& message) override {
    if (message.message >= WM_USER) {
      seen.push_back({message.message, message.wParam});
      message.result = 0;
      return 1;
    }
    return tqCWindow::OnMessage(message);
  }
  std::vector<Posted> seen;
};

// The main window over the work area, recording the tool window's posts and the sounds it plays.
class RecordingMainWindow : public NRXCMainWindow {
 public:
  explicit RecordingMainWindow(KWTCGameData* game) : NRXCMainWindow(game, "TEST_PALETTE_MAINWINDOW_CNAME") {}
  int OnMessage(tqCMessage& message) override {
    if (message.message >= WM_USER + 116 && message.message <= WM_USER + 133) {
      posted.push_back({message.message, message.wParam});
    }
    // The tests give the main window's answer to a zoom press themselves.
    if (message.message == KWTM_SetZoom) return 1;
    // A floating window opened over the tool window would take the next click.
    if (message.message == KWTM_ToggleTroopList) return 1;
    return NRXCMainWindow::OnMessage(message);
  }
  void PlaySound(int sound) override { sounds.push_back(sound); }
  bool IsGameWindowOpen(KWTCGameWindow which) const override { return open.count(which) != 0; }
  // The windows the buttons toggle stay closed: the test tells which are open, and a real window would
  // lie over the tool window's buttons.
  tqCWindow* CreateChildWindow(KWTCChildWindow /*kind*/) override { return nullptr; }
  void SetMapWindow(HWND map) { mapWindow_ = map; }

  std::vector<Posted> posted;
  std::vector<int> sounds;
  std::set<KWTCGameWindow> open;
};

using screen_kit::Pump;

// A small game with the probe art in its program folder and the recording main window over the work area.
struct PaletteScreen {
  explicit PaletteScreen(const small_game::GameSpec& spec = {}) : game(spec) {
    screen_kit::CopyProbePictures(game.folder.Path(), {"tool_bg.bmp", "tool_btn.bmp", "com_bg.bmp", "com_btn.bmp"});
    game.State().mapGameRunning = 1;
    main = new RecordingMainWindow(game.game.get());
    EXPECT_TRUE(main->Create());
    screen_kit::FillWorkArea(main->window);
    Pump();
  }
  ~PaletteScreen() {
    main->Destroy();
    screen_kit::DropMessages();
  }

  // Its program folder holds the art and the settings file.
  small_game::SmallGame game;
  RecordingMainWindow* main = nullptr;
};

}  // namespace palette_testing
