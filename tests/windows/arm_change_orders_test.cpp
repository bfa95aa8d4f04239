// The arms change ordered on the map: the troop's command opens the dialog over the map window, and the set
// decided on there becomes order 12, paid from the camp's money, or nothing when cancelled, unchanged or unpaid.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "model/commands/command_codes.h"
#include "model/game_data.h"
#include "model/rule_switches.h"
#include "model/troops/troop_record.h"
#include "model/turns/game_progress.h"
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
#include "windows/arm_change_dialog.h"

namespace {

using command_test::kTank;
using command_test::kTown;
using map_game_test::Settle;
constexpr int kUser = 0;
constexpr const char* kCaption = "武装交換 - 第一戦車隊";

// The command map with camp 0 in its action phase waiting for the user, paying for supplies, and a tank with a
// second, lighter arms set standing in its own town, which supplies it.
class ArmsScreen : public map_order_test::MapOrderScreen {
 public:
  ArmsScreen() : MapOrderScreen(command_test::kCommandMap) {
    rules.Set(kRuleSupplyCosts, 1);
    KWTCGameData& game = g.Game();
    map_game_test::PlayUsersActionPhase(game, kUser, true);
    KWTCWeapon& tank = g.Weapon(kTank);
    tank.armsSets[0].movement = 3;
    tank.armsSets[1] = tank.armsSets[0];
    tank.armsSets[1].ammunition[0] = 4;
    g.AddBuilding({.kind = kTown, .owner = kUser + 1, .column = 2, .row = 2});
    troop = g.AddTroop({.country = kUser, .weapon = kTank, .column = 2, .row = 2});
    std::snprintf(Troop().name, sizeof Troop().name, "%s", "第一戦車隊");
    game.countries[kUser].money = 1000;
    game.countries[kUser].fuel = 1000;
    platform::SetMessageBoxEcho(false);
    platform::TakeShownMessageBoxes();
    KWTCInfoPanelWindow::ResetState();
  }
  ~ArmsScreen() {
    if (main == nullptr) return;
    if (HWND dialog = Dialog()) PostMessageA(dialog, WM_CLOSE, 0, 0);
    Settle();
    CloseMain();
  }

  void Open() { MapOrderScreen::Open("TEST_ARMS_MAINWINDOW_CNAME"); }
  // Selects the tank, keeps it where it stands and chooses the arms change: the town is its one supplier.
  void OrderArmsChange() {
    if (Mode() != 10) {
      ClickHex(2, 2);
      ClickHex(2, 2);
    }
    ASSERT_EQ(Mode(), 10);
    PostMessageA(map->window, KWTM_MapTroopCommand, static_cast<WPARAM>(kCommandChangeArms), 0);
    ASSERT_TRUE(Settle());
  }
  HWND Dialog() { return FindWindowA(WC_DIALOG, kCaption); }
  void ClickButton(int id) {
    HWND dialog = Dialog();
    ASSERT_NE(dialog, nullptr);
    MapOrderScreen::ClickButton(dialog, id);
  }
  KWTCTroopRecord& Troop() { return g.TroopRecord(kUser, troop); }
  // A copy: the country record is packed.
  int Money() { return g.Game().countries[kUser].money; }

  KWTCRuleSwitchOverride rules;
  int troop = -1;
};

TEST(ArmChangeOrders, TheSetDecidedOnIsBoughtAndLoaded) {
  ArmsScreen s;
  s.Open();
  const int cost = s.g.Game().GetArmsCost(kUser, s.troop, 1);
  ASSERT_GT(cost, 0);

  // Cancelled, and then decided on the set it has: no order either time, the choice of command still open.
  for (const int close : {KWTCArmChangeDialog::kCancel, KWTCArmChangeDialog::kDecide}) {
    s.OrderArmsChange();
    ASSERT_NE(s.Dialog(), nullptr);
    s.ClickButton(close);
    EXPECT_EQ(s.Dialog(), nullptr);
    EXPECT_EQ(s.Mode(), 10);
    EXPECT_EQ(s.Troop().armsSet, 0);
    EXPECT_FALSE(s.Troop().HasFlag(kTroopActed));
    EXPECT_EQ(s.Money(), 1000);
  }

  s.OrderArmsChange();
  s.ClickButton(KWTCArmChangeDialog::kFirstSet + 1);
  s.ClickButton(KWTCArmChangeDialog::kDecide);
  EXPECT_EQ(s.Dialog(), nullptr);
  EXPECT_EQ(s.Mode(), -1);
  EXPECT_EQ(s.Troop().armsSet, 1);
  EXPECT_EQ(s.Troop().ammunition[0], 4);
  EXPECT_TRUE(s.Troop().HasFlag(kTroopActed));
  EXPECT_EQ(s.Money(), 1000 - cost);
  EXPECT_TRUE(platform::TakeShownMessageBoxes().empty());
}

TEST(ArmChangeOrders, AnEmptyPurseGetsTheWarningAndNoOrder) {
  ArmsScreen s;
  s.g.Game().countries[kUser].money = s.g.Game().GetArmsCost(kUser, s.troop, 1) - 1;
  s.Open();
  s.OrderArmsChange();
  s.ClickButton(KWTCArmChangeDialog::kFirstSet + 1);
  s.ClickButton(KWTCArmChangeDialog::kDecide);
  EXPECT_EQ(s.Dialog(), nullptr);
  const auto boxes = platform::TakeShownMessageBoxes();
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].text, "軍資金が不足しています。");
  EXPECT_EQ(boxes[0].caption, "警告");
  EXPECT_EQ(s.Troop().armsSet, 0);
  EXPECT_FALSE(s.Troop().HasFlag(kTroopActed));
  EXPECT_EQ(s.Mode(), 10);
}

}  // namespace
