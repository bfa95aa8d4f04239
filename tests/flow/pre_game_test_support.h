// Shared by the tests of the screens before a map: the bundled data set drawn with the probe art, a bundled map
// loaded into the game over an opener window, and picking from the pop-up a button opens.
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

using screen_kit::ClientPixels;
using screen_kit::ModalScript;
using screen_kit::PressItem;
using screen_kit::Pump;

// The game of the bundled data set, its pictures the probe art, with a bundled map loaded as a new single-map
// game.
class PreGameTest : public ::testing::Test {
 protected:
  PreGameTest() {
    screen_kit::LinkProbeArt(folder.Path(), {"bmp"});
    game->Init();
    SetGameData(game.get());
    platform::TakeShownMessageBoxes();
  }
  ~PreGameTest() override { SetGameData(nullptr); }

  void LoadMap(const char* file, bool campaign = false) {
    game->progress->gameKind = campaign ? kGameKindCampaign : kGameKindSingleMap;
    ASSERT_TRUE(game->LoadScenario((folder.Path() + "map/" + file).c_str(), campaign ? 1 : 0)) << file;
    platform::TakeShownMessageBoxes();
  }

  screen_kit::QuietMessageBoxes quiet;
  testing_support::BundledProgramFolder folder;
  std::unique_ptr<KWTCGameData> game = std::make_unique<KWTCGameData>();
  screen_kit::WorkAreaWindow parent;
};

// Clicks the button of the dialog and picks the item of the pop-up it opens; false when none opened.
inline bool PickThrough(HWND dialog, int buttonId, int item) {
  ModalScript pick([dialog] { return screen_kit::OwnedPopup(dialog); },
                   [item](HWND popup) { PressItem(popup, 1164 + item); });
  PressItem(dialog, buttonId);
  return pick.ran;
}

}  // namespace pre_game_testing
