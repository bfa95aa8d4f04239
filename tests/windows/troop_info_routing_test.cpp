// The troop detail dialog opened the ways a player opens it: the troop-details command of the main window for the
// troop the information panel shows, and a click on the panel's troop picture.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "model/game_state.h"
#include "platform/dialog.h"
#include "platform/message_box.h"
#include "platform/message_queue.h"
#include "platform/window_geometry.h"
#include "platform/window_input.h"
#include "platform/window_manager.h"
#include "screen/info_panel.h"
#include "screen/main_window.h"
#include "screen/main_window_menu.h"
#include "screen/map_window.h"
#include "screen/map_window_messages.h"
#include "tests/model/support/scenes.h"
#include "tests/screen/map_game_fixture.h"
#include "tests/support/ui_thread.h"
#include "windows/troop_info_dialog.h"

namespace {

using map_game_test::Settle;
constexpr int kUser = 0;

// The command map with camp 0 in its action phase, the main window, its panel and its map window on a
// user-interface thread, and two infantry troops of camp 0.
class DetailsScreen {
 public:
  DetailsScreen() : g(command_test::kCommandMap) {
    map_game_test::CopyProbePictures(g.folder.Path());
    map_game_test::PlayUsersActionPhase(g.State(), kUser, true);
    for (int column : {2, 4})
      troops[column / 2 - 1] =
          g.AddTroop({.country = kUser, .weapon = command_test::kInfantry, .column = column, .row = 2});
    platform::SetMessageBoxEcho(false);
    KWTCInfoPanelWindow::ResetState();
    ui.Run([this] {
      main = new NRXCMainWindow(g.game.get(), "TEST_DETAILS_MAINWINDOW_CNAME");
      map_game_test::ShowMainWindow(main);
      main->CreateInfoPanel();
      map = new KWTCMapWindow(main);
      SendMessageA(map->window, KWTM_MapGameStart, 0, 0);
    });
    Settle();
  }
  ~DetailsScreen() {
    if (HWND dialog = Dialog()) PostMessageA(dialog, WM_CLOSE, 0, 0);
    Settle();
    ui.Run([this] { map_game_test::CloseMainWindow(main); });
    Settle();
  }

  void ClickAt(POINT point) {
    map_game_test::ClickAt(point);
    ASSERT_TRUE(Settle());
  }
  // Selects the troop on the map: the panel shows it.
  void Select(int column, int row) {
    ClickAt(ui.Run([&] { return map_game_test::HexCentre(map, column, row); }));
    ASSERT_EQ(ui.Run([] { return KWTCInfoPanelWindow::State().troopIndex; }), troops[column / 2 - 1]);
  }
  void RightClick(int column, int row) {
    map_game_test::ClickAt(ui.Run([&] { return map_game_test::HexCentre(map, column, row); }), VK_RBUTTON);
    ASSERT_TRUE(Settle());
  }
  HWND Dialog() { return FindWindowA(WC_DIALOG, "部隊詳細情報"); }
  // The troop the open dialog shows, read on its thread.
  int ShownTroop() {
    return ui.Run([this] {
      auto* dialog = dynamic_cast<KWTCTroopInfoDialog*>(tqCWindow::FromHandle(Dialog()));
      return dialog != nullptr ? dialog->GetTroop() : -1;
    });
  }
  void CloseDialog() {
    PostMessageA(Dialog(), WM_CLOSE, 0, 0);
    ASSERT_TRUE(Settle());
    EXPECT_EQ(Dialog(), nullptr);
  }

  small_game::SmallGame g;
  window_testing::UiThread ui;
  NRXCMainWindow* main = nullptr;
  KWTCMapWindow* map = nullptr;
  int troops[2] = {-1, -1};
};

TEST(TroopInfoRouting, TheTroopDetailsCommandOpensItForTheTroopThePanelShows) {
  DetailsScreen s;
  s.Select(4, 2);
  // Out of the order the click began; the panel keeps the troop.
  s.RightClick(4, 2);
  ASSERT_EQ(s.g.State().orderEntry, 0);
  PostMessageA(s.main->window, WM_COMMAND, kCmdTroopDetails, 0);
  ASSERT_TRUE(Settle());
  ASSERT_NE(s.Dialog(), nullptr);
  EXPECT_EQ(s.ShownTroop(), s.troops[1]);
  s.CloseDialog();
}

TEST(TroopInfoRouting, AClickOnThePanelsTroopPictureOpensIt) {
  DetailsScreen s;
  s.Select(2, 2);
  POINT picture{40, 375};
  ClientToScreen(s.main->GetInfoPanel()->window, &picture);
  s.ClickAt(picture);
  ASSERT_NE(s.Dialog(), nullptr);
  EXPECT_EQ(s.ShownTroop(), s.troops[0]);
  s.CloseDialog();
}

}  // namespace
