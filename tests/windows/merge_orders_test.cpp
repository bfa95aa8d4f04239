// Merging and splitting ordered by clicks on the map: the map window opens the dialog on the chosen hex, and
// the machines chosen there become the order, which ends in the right troops.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "model/commands/command_codes.h"
#include "model/game_state.h"
#include "model/map/map_cell.h"
#include "model/rule_switches.h"
#include "model/turns/game_progress.h"
#include "platform/backend/headless/headless_display.h"
#include "platform/dialog.h"
#include "platform/message_box.h"
#include "platform/message_queue.h"
#include "platform/window_geometry.h"
#include "platform/window_input.h"
#include "platform/window_manager.h"
#include "screen/info_panel.h"
#include "screen/main_window.h"
#include "screen/map_window.h"
#include "screen/map_window_messages.h"
#include "tests/model/support/scenes.h"
#include "tests/screen/map_game_fixture.h"
#include "tests/support/ui_thread.h"
#include "tests/windows/map_order_screen.h"
#include "windows/merge_dialog_base.h"

namespace {

using command_test::kInfantry;
constexpr int kUser = 0;

using map_game_test::Settle;

// The command map with camp 0 in its action phase waiting for the user, merging and splitting allowed, and the
// main window with its map window on a user-interface thread of their own.
class MergeScreen : public map_order_test::MapOrderScreen {
 public:
  MergeScreen() : MapOrderScreen(command_test::kCommandMap) {
    rules.Set(kRuleMerge, 1);
    rules.Set(kRuleSplit, 1);
    KWTCGameState& game = g.State();
    map_game_test::PlayUsersActionPhase(game, kUser, true);
    g.Weapon(kInfantry).armsSets[0].movement = 3;
    platform::SetMessageBoxEcho(false);
    KWTCInfoPanelWindow::ResetState();
  }
  ~MergeScreen() { CloseMain(); }

  void Open() { MapOrderScreen::Open("TEST_MERGE_MAINWINDOW_CNAME"); }
  // Selects the troop at the hex, keeps it there and chooses the command.
  void Order(int column, int row, int command) {
    ClickHex(column, row);
    ClickHex(column, row);
    ASSERT_EQ(Mode(), 10);
    PostMessageA(map->window, KWTM_MapTroopCommand, static_cast<WPARAM>(command), 0);
    ASSERT_TRUE(Settle());
  }
  HWND Dialog(const char* caption) { return FindWindowA(WC_DIALOG, caption); }
  KWTCTroop& Troop(int index) { return g.Troop(kUser, index); }
  int AddInfantry(int column, int row, int live) {
    const int troop = g.AddTroop({.country = kUser, .weapon = kInfantry, .column = column, .row = row, .live = live});
    g.Troop(kUser, troop).fuel = 20;
    return troop;
  }

  KWTCRuleSwitchOverride rules;
};

TEST(MergeOrders, TheMachinesChosenInTheDialogJoinThePartner) {
  MergeScreen s;
  const int acting = s.AddInfantry(2, 2, 4);
  const int partner = s.AddInfantry(3, 2, 3);
  s.Open();
  s.Order(2, 2, kCommandMerge);
  ASSERT_EQ(s.Mode(), 2);
  ASSERT_NE(s.g.State().GetCellMark(3, 2) & kMarkOrderTarget1, 0);

  // Cancelled first: no order, the troops as they were and the partner still to be chosen.
  s.ClickHex(3, 2);
  HWND dialog = s.Dialog("合流");
  ASSERT_NE(dialog, nullptr);
  s.ClickButton(dialog, kMergeButtonDown);
  s.ClickButton(dialog, kMergeButtonCancel);
  EXPECT_EQ(s.Dialog("合流"), nullptr);
  EXPECT_EQ(s.Mode(), 2);
  EXPECT_EQ(s.Troop(acting).CountUnits(), 4);
  EXPECT_EQ(s.Troop(partner).CountUnits(), 3);

  s.ClickHex(3, 2);
  dialog = s.Dialog("合流");
  ASSERT_NE(dialog, nullptr);
  s.ClickButton(dialog, kMergeButtonDown);
  s.ClickButton(dialog, kMergeButtonDown);
  s.ClickButton(dialog, kMergeButtonOk);
  EXPECT_EQ(s.Dialog("合流"), nullptr);
  EXPECT_EQ(s.Mode(), -1);
  EXPECT_EQ(s.Troop(acting).CountUnits(), 2);
  EXPECT_EQ(s.Troop(partner).CountUnits(), 5);
  EXPECT_TRUE(s.Troop(partner).HasFlag(kTroopActed));
}

TEST(MergeOrders, TheSplitTroopLeavesForTheClickedHexWithTheChosenMachines) {
  MergeScreen s;
  const int troop = s.AddInfantry(2, 2, 5);
  s.Open();
  s.Order(2, 2, kCommandSplit);
  ASSERT_EQ(s.Mode(), 3);
  ASSERT_NE(s.g.State().GetCellMark(3, 2) & kMarkOrderTarget1, 0);
  const int troopsBefore = s.g.State().CountTroops(kUser);

  s.ClickHex(3, 2);
  HWND dialog = s.Dialog("分散");
  ASSERT_NE(dialog, nullptr);
  // It starts with 3 leaving; one more goes.
  s.ClickButton(dialog, kMergeButtonDown);
  s.ClickButton(dialog, kMergeButtonOk);
  EXPECT_EQ(s.Dialog("分散"), nullptr);
  EXPECT_EQ(s.Mode(), -1);
  ASSERT_EQ(s.g.State().CountTroops(kUser), troopsBefore + 1);
  EXPECT_EQ(s.Troop(troop).CountUnits(), 1);
  KWTCOccupantEntry left{};
  ASSERT_TRUE(s.g.State().GetOccupant(3, 2, s.g.Weapon(kInfantry).layer, left));
  EXPECT_EQ(left.country, kUser);
  EXPECT_NE(left.troop, troop);
  EXPECT_EQ(s.Troop(left.troop).CountUnits(), 4);
}

}  // namespace
