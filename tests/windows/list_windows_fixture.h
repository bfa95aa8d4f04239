// The floating list windows on the bundled data set drawn with the probe art: a shown main window that
// opens them through its own commands and messages, and reading their state back.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "lib/file.h"
#include "model/game_holder.h"
#include "model/game_state.h"
#include "platform/backend/headless/headless_display.h"
#include "platform/menu.h"
#include "platform/message_box.h"
#include "platform/message_queue.h"
#include "platform/window_geometry.h"
#include "platform/window_input.h"
#include "platform/window_manager.h"
#include "screen/main_window.h"
#include "screen/main_window_menu.h"
#include "support/test_support.h"
#include "tests/support/screen_kit.h"

namespace list_window_testing {

namespace fs = std::filesystem;

// The main window with the weapon detail windows left out: it records the weapons asked for.
class ListsMainWindow : public NRXCMainWindow {
 public:
  explicit ListsMainWindow(KWTCGameData* game) : NRXCMainWindow(game, "TEST_LISTS_MAINWINDOW_CNAME") {}
  std::vector<int> detailsAskedFor;

 protected:
  tqCWindow* CreateWeaponInfoWindow(int weaponId, int /*slot*/) override {
    detailsAskedFor.push_back(weaponId);
    return nullptr;
  }
};

using screen_kit::ClickMiddle;
using screen_kit::Pump;

class ListWindowTest : public ::testing::Test {
 protected:
  ListWindowTest() {
    // The bundled data with the probe art in place of the game's pictures.
    screen_kit::LinkProbeArt(data.Path(), {"bmp", "munit"});
    game->Init();
    SetGameData(holder.Game());
    game->BuildWeaponList(0);
    game->SortWeaponList(0, 0);
  }
  ~ListWindowTest() override {
    if (main != nullptr) main->Destroy();
    Pump();
    SetGameData(nullptr);
  }

  // The main window at the desktop's top-left corner with a client area of 800 × 600.
  void OpenMain() {
    main = new ListsMainWindow(holder.Game());
    ASSERT_TRUE(main->Create());
    screen_kit::ShowAtCorner(main->window, 800, 600);
    platform::headless::WaitIdle();
  }

  void Command(UINT command) {
    SendMessageA(main->window, WM_COMMAND, command, 0);
    Pump();
  }
  void Post(UINT message) {
    PostMessageA(main->window, message, 0, 0);
    Pump();
  }
  HWND Window(KWTCChildWindow kind) const { return main->GetChildWindow(kind); }

  // The item of the main menu's information popup is checked, as the popup shows when opened.
  bool MenuChecked(UINT command) {
    HMENU popup = GetSubMenu(GetMenu(main->window), kMenuInfo);
    SendMessageA(main->window, WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(popup), kMenuInfo);
    return (GetMenuState(popup, command, MF_BYCOMMAND) & MF_CHECKED) != 0;
  }

  // Where a floating window of that outer width opens: the main window's client point (280, 0), moved left
  // as far as the work area needs.
  POINT DefaultCorner(int outerWidth) const {
    POINT corner{280, 0};
    ClientToScreen(main->window, &corner);
    RECT work{};
    SystemParametersInfoA(SPI_GETWORKAREA, 0, &work, 0);
    if (corner.x + outerWidth > work.right) corner.x = work.right - outerWidth;
    return corner;
  }

  static int Placement(const std::string& key) { return tqCProfile("WindowInfo", key.c_str()).ReadInt(-1); }
  static void StorePlacement(const std::string& key, int value) {
    tqCProfile("WindowInfo", key.c_str()).WriteInt(value);
  }

  screen_kit::QuietMessageBoxes quiet;
  testing_support::BundledProgramFolder data;
  KWTCGameHolder holder;
  KWTCGameState* game = &holder.State();
  ListsMainWindow* main = nullptr;
};

}  // namespace list_window_testing
