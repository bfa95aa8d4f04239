// Shared by the tests of the screens before a map: the bundled data set drawn with the probe art, a bundled map
// loaded into the game, an opener window, and picking from a pop-up that a click opens.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "model/game_data.h"
#include "model/turns/game_progress.h"
#include "platform/message_box.h"
#include "platform/message_queue.h"
#include "support/test_support.h"
#include "tests/flow/save_dialog_test_support.h"
#include "tests/support/probe_pictures.h"
#include "tests/windows/popup_test_support.h"

namespace pre_game_testing {

using save_dialog_testing::ClickItem;
using save_dialog_testing::ModalScript;
using save_dialog_testing::Pump;

// The game of the bundled data set, its pictures the probe art, with a bundled map loaded as a new single-map
// game.
class PreGameTest : public ::testing::Test {
 protected:
  PreGameTest() {
    namespace fs = std::filesystem;
    fs::remove_all(fs::path(folder.Path()) / "bmp");
    fs::create_directory_symlink(probe_pictures::kProbe / "bmp", fs::path(folder.Path()) / "bmp");
    game->Init();
    SetGameData(game.get());
    platform::SetMessageBoxEcho(false);
    platform::TakeShownMessageBoxes();
  }
  ~PreGameTest() override {
    SetGameData(nullptr);
    platform::SetMessageBoxEcho(true);
  }

  void LoadMap(const char* file, bool campaign = false) {
    game->progress->gameKind = campaign ? kGameKindCampaign : kGameKindSingleMap;
    ASSERT_TRUE(game->LoadScenario((folder.Path() + "map/" + file).c_str(), campaign ? 1 : 0)) << file;
    platform::TakeShownMessageBoxes();
  }

  testing_support::BundledProgramFolder folder;
  std::unique_ptr<KWTCGameData> game = std::make_unique<KWTCGameData>();
  save_dialog_testing::Parent parent;
};

// The pixels of a window's client area.
inline info_panel_testing::Pixels ClientPixels(HWND window) {
  auto shot = platform::headless::WindowScreenshot(window);
  RECT frame{}, client{};
  GetWindowRect(window, &frame);
  GetClientRect(window, &client);
  POINT origin{0, 0};
  ClientToScreen(window, &origin);
  info_panel_testing::Pixels pixels;
  pixels.width = client.right;
  pixels.height = client.bottom;
  for (int y = 0; y < client.bottom; ++y) {
    for (int x = 0; x < client.right; ++x) {
      pixels.data.push_back(shot->Get(origin.x - frame.left + x, origin.y - frame.top + y) & 0xFFFFFF);
    }
  }
  return pixels;
}

// The visible pop-up the window owns, or null.
inline HWND OpenPopup(HWND owner) { return popup_testing::OwnedPopup(owner); }

// Clicks the button of the window and, in the pop-up that the click opens, runs the script (which ends it).
class PopupPick {
 public:
  PopupPick(HWND owner, std::function<void(HWND)> script) : owner_(owner), script_(std::move(script)) {
    current_ = this;
  }
  ~PopupPick() { current_ = nullptr; }
  bool ran = false;

 private:
  static void Tick(HWND, UINT, UINT_PTR timer, DWORD) {
    PopupPick* self = current_;
    if (self == nullptr) {
      KillTimer(nullptr, timer);
      return;
    }
    HWND popup = OpenPopup(self->owner_);
    if (popup == nullptr) return;
    KillTimer(nullptr, timer);
    self->ran = true;
    Pump();
    self->script_(popup);
    if (IsWindow(popup)) PostMessageA(popup, WM_CLOSE, 0, 0);
  }
  static inline PopupPick* current_ = nullptr;
  HWND owner_;
  std::function<void(HWND)> script_;
  save_dialog_testing::ScriptTimer timer_{&PopupPick::Tick};
};

// Clicks the button of the dialog and picks the item of the pop-up it opens; false when none opened.
inline bool PickThrough(HWND dialog, int buttonId, int item) {
  PopupPick pick(dialog, [item](HWND popup) { ClickItem(popup, 1164 + item); });
  ClickItem(dialog, buttonId);
  return pick.ran;
}

}  // namespace pre_game_testing
