// A stage for the dialogs that show a weapon's data sheet: a small game holding the arms and weapons of our own
// data set, the probe pictures and the game's fonts, an owner window and a user-interface thread on which a
// dialog runs modally while the test clicks it.
#pragma once

#include <gtest/gtest.h>

#include <atomic>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "lib/bitmap.h"
#include "lib/dialog.h"
#include "lib/font.h"
#include "lib/window.h"
#include "model/data_path.h"
#include "model/game_state.h"
#include "model/pictures/game_pictures.h"
#include "platform/backend/headless/headless_display.h"
#include "platform/bmp_file.h"
#include "platform/dialog.h"
#include "platform/message_queue.h"
#include "platform/window_geometry.h"
#include "platform/window_input.h"
#include "platform/window_manager.h"
#include "tests/model/support/small_game.h"
#include "tests/support/screen_kit.h"

namespace sheet_testing {

namespace fs = std::filesystem;

using screen_kit::OwnerWindow;
using screen_kit::ProbePixel;
using screen_kit::Settle;

class SheetStage {
 public:
  SheetStage() : g(small_game::GameSpec{.width = 8, .height = 6}) {
    screen_kit::CopyProbePictures(g.folder.Path());
    // Our own arms and weapons, compiled from data/.
    screen_kit::CopyBundledFiles(g.folder.Path(), {"warm.dat", "weapon.dat", "producttype.dat"});
    KWTCGameState& game = g.State();
    game.LoadArms();
    game.LoadWeapons();
    screen_kit::CreateGameFonts(game);
    for (const auto& [index, name] :
         {std::pair{kBitmapCategory, "category.bmp"}, {kBitmapInfoButton, "info_btn.bmp"}}) {
      std::string path;
      MakeDataPath(path, name, kDataPathBitmap);
      game.bitmaps[index] = std::make_unique<tqCBitmap>();
      game.bitmaps[index]->Load(path.c_str());
    }
    for (int country = 0; country < 3; ++country) g.TakePart({.country = country});
    game.mapGameRunning = 1;
    ui.Run([this] { EXPECT_TRUE(owner.Create()); });
  }
  ~SheetStage() {
    if (run.running) ui.Run([this] { PostMessageA(dialog, WM_CLOSE, 0, 0); });
    Settle();
    ui.Run([this] { owner.Destroy(); });
  }

  // Runs the dialog (made on the thread's stack from the owner and the arguments, as its openers keep it) until
  // it ends, then hands it to after; waits until it stands there (or ended at once).
  template <typename Dialog, typename... Args>
  void Open(std::function<void(Dialog&)> after, Args... args) {
    dialog = screen_kit::RunOnThread<Dialog>(ui, run, after, &owner, args...);
  }
  bool Running() const { return run.running; }
  int Result() {
    return ui.Run([&] { return run.result; });
  }

  HWND Item(int id) { return GetDlgItem(dialog, id); }
  std::string Caption() { return screen_kit::TextOf(dialog); }
  void ClickAt(POINT point, int button = VK_LBUTTON) {
    screen_kit::ClickAt(point, button);
    ASSERT_TRUE(Settle());
  }
  void Click(int id) {
    ASSERT_NE(Item(id), nullptr) << id;
    ClickAt(screen_kit::MiddleOf(Item(id)));
  }
  // A right press on the face, away from the buttons.
  void RightClickFace() {
    POINT point{400, 500};
    ClientToScreen(dialog, &point);
    ClickAt(point, VK_RBUTTON);
  }
  void Key(int key) {
    platform::InjectKey(key, true);
    platform::InjectKey(key, false);
    ASSERT_TRUE(Settle());
  }
  // The pixel at a client point of the dialog, as the desktop shows it.
  std::uint32_t ClientPixel(int x, int y) { return screen_kit::ClientPixel(dialog, x, y); }

  small_game::SmallGame g;
  screen_kit::UiThread ui;
  OwnerWindow owner;
  screen_kit::ThreadDialog<tqCDialog> run;
  HWND dialog = nullptr;
};

}  // namespace sheet_testing
