// Evolving and improving a campaign troop from its command window: the dialog lists the available successors,
// converts the troop and charges the camp on approval, after which the map window gives the order; refusing in
// any way leaves the troop as it was and brings the command window back.
#include "windows/evolve_dialog.h"

#include <gtest/gtest.h>

#include <string>

#include "model/campaign/campaign_data.h"
#include "model/commands/command_codes.h"
#include "model/game_state.h"
#include "model/troops/troop_record.h"
#include "model/turns/game_progress.h"
#include "platform/backend/headless/headless_display.h"
#include "platform/dialog.h"
#include "platform/message_box.h"
#include "platform/message_queue.h"
#include "platform/tab_control.h"
#include "platform/window_geometry.h"
#include "platform/window_input.h"
#include "platform/window_manager.h"
#include "screen/info_panel.h"
#include "screen/main_window.h"
#include "screen/map_window.h"
#include "screen/map_window_messages.h"
#include "tests/model/support/product_types.h"
#include "tests/model/support/scenes.h"
#include "tests/platform/stored_screenshot.h"
#include "tests/screen/map_game_fixture.h"
#include "tests/support/ui_thread.h"
#include "tests/windows/map_order_screen.h"
#include "windows/arm_change_dialog.h"
#include "windows/weapon_info_dialog.h"

namespace {

using map_game_test::Settle;
constexpr int kUser = 0;
// The troop's weapon A evolves into B (now), C (not before 1943) and D, and improves into E.
enum : int { A = 100, B, C, D, E };

// Builds a complete small campaign in its constructor but opens no window. Each test can therefore
// still change weapons, money or names between construction and Open(), and the dialog then works
// on the changed data.
class EvolveScreen : public map_order_test::MapOrderScreen {
 public:
  EvolveScreen() : MapOrderScreen(command_test::kCommandMap) {
    KWTCGameState& game = g.State();
    // The type is assembled apart from the game and copied in by push_back below, so every dated
    // entry and successor slot must be filled before that call. Later edits through this pointer
    // would not reach the game.
    auto type = small_game::MakeProductType("帝国");
    KWTCDatedEntry& a = small_game::AddDated(*type, A, 1940, 1);
    // The slot order decides the tab order, but slots whose date has not come are skipped. With C
    // in slot 1 left out, D from slot 2 moves up to the second tab.
    a.evolveTo[0] = B;
    a.evolveTo[1] = C;
    a.evolveTo[2] = D;
    a.improveTo[0] = E;
    // Against the game date of May 1942 set below, B (January 1941), D (March 1942) and E (June
    // 1941) have come, while C (January 1943) has not.
    small_game::AddDated(*type, B, 1941, 1, 1);
    small_game::AddDated(*type, C, 1943, 1, 1);
    small_game::AddDated(*type, D, 1942, 3, 1);
    small_game::AddDated(*type, E, 1941, 6, 1);
    game.productTypes.push_back(*type);
    g.AddWeapon({.id = A, .weaponType = 18, .machines = 8, .strength = 5, .price = 20, .name = "甲戦車"});
    // B takes fewer machines than A, six against eight, so converting a full troop has to drop two
    // machines and charge for six.
    g.AddWeapon(
        {.id = B, .weaponType = 18, .machines = 6, .strength = 9, .price = 30, .initialArmsSet = 1, .name = "乙戦車"});
    g.AddWeapon({.id = C, .weaponType = 18, .machines = 8, .strength = 9, .price = 40, .name = "丙戦車"});
    g.AddWeapon({.id = D, .weaponType = 19, .machines = 10, .strength = 12, .price = 50, .name = "丁戦車"});
    // E holds as many machines as A, so improving a full troop costs 8 * 25 = 200.
    g.AddWeapon({.id = E, .weaponType = 18, .machines = 8, .strength = 7, .price = 25, .name = "甲戦車改"});
    game.progress->gameKind = kGameKindCampaign;
    game.campaign->SetCampaign(1);
    game.campaign->playerCountry = kUser;
    game.campaign->productionType = 0;
    game.progress->date.Set(1942, 5, 1, 12);
    map_game_test::PlayUsersActionPhase(game, kUser, true);
    // Enough for the evolution into B, which costs 180 and leaves 820. The improvement test
    // replaces this sum with its own.
    game.GetCountry(kUser).money = 1000;
    troop = g.AddTroop({.country = kUser, .weapon = A, .column = 2, .row = 2});
    KWTCTroopRecord& record = Troop();
    // The troop carries the name generated for its weapon, not one given by a user. That
    // difference decides whether a conversion renames it.
    std::snprintf(record.name, sizeof record.name, "%s", game.MakeTroopName(g.Weapon(A), false).c_str());
    // Both values are nonzero so that a reset to 0 by evolving can be told apart from their being
    // kept by improving.
    record.experience = 700;
    record.levelExperience = 900;
    platform::SetMessageBoxEcho(false);
    // Takes away boxes recorded by earlier code, so that the counts checked later cover just this
    // test's own boxes.
    platform::TakeShownMessageBoxes();
    KWTCInfoPanelWindow::ResetState();
  }
  // The echo switched off in the constructor is process-wide state, so it is switched on again for
  // the tests that follow, after the main window has been closed.
  ~EvolveScreen() {
    CloseMain();
    platform::SetMessageBoxEcho(true);
  }

  void Open() { MapOrderScreen::Open("TEST_EVOLVE_MAINWINDOW_CNAME"); }
  // Selects the troop, keeps it where it stands and chooses the command of its command window.
  void Order(int command) {
    ClickHex(2, 2);
    ClickHex(2, 2);
    // Mode 10 is the state in which the command window is up. A fatal check here leaves just this
    // helper, so the callers go on to assert that the dialog exists.
    ASSERT_EQ(Mode(), 10);
    // Posted, not sent: the call returns at once, and the test is free to look for the dialog that
    // the command opens.
    PostMessageA(map->window, KWTM_MapTroopCommand, static_cast<WPARAM>(command), 0);
    ASSERT_TRUE(Settle());
  }
  // Clicks the middle of a tab as a user would, instead of selecting it by message, so the
  // dialog's own reaction to a tab change is exercised. Tabs count from 0.
  void ClickTab(HWND dialog, int tab) {
    HWND tabs = GetDlgItem(dialog, kEvolveTabs);
    RECT rect{};
    // The rectangle comes back in the tab control's client coordinates, hence the conversion to
    // screen coordinates before the click.
    SendMessageA(tabs, TCM_GETITEMRECT, static_cast<WPARAM>(tab), reinterpret_cast<LPARAM>(&rect));
    POINT point{(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2};
    ClientToScreen(tabs, &point);
    ClickAt(point);
  }
  // Reads the labels back from the control itself, in tab order, so the result shows both how many
  // successors are offered and how they are numbered.
  std::vector<std::string> TabLabels(HWND dialog) {
    HWND tabs = GetDlgItem(dialog, kEvolveTabs);
    std::vector<std::string> labels;
    const auto count = static_cast<int>(SendMessageA(tabs, TCM_GETITEMCOUNT, 0, 0));
    for (int i = 0; i < count; ++i) {
      // Cleared on every pass, so a label that cannot be read shows up as an empty string and not
      // as the preceding tab's text.
      char text[32] = {};
      TCITEMA item{};
      item.mask = TCIF_TEXT;
      item.pszText = text;
      item.cchTextMax = sizeof text;
      SendMessageA(tabs, TCM_GETITEMA, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&item));
      labels.emplace_back(text);
    }
    return labels;
  }
  // Runs on the UI thread, which owns the window objects. It gives -1 if the handle is not an
  // evolve dialog or has no lower panel, so a comparison with a weapon id fails cleanly.
  int LowerWeapon(HWND dialog) {
    return ui.Run([dialog] {
      auto* shown = dynamic_cast<KWTCEvolveDialog*>(tqCWindow::FromHandle(dialog));
      return shown != nullptr && shown->LowerPanel() != nullptr ? shown->LowerPanel()->ShownWeapon() : -1;
    });
  }
  // Checks existence before visibility, because the map may hold no command window object at all.
  bool CommandWindowShown() {
    return ui.Run([this] { return map->commandWindow != nullptr && IsWindowVisible(map->commandWindow->window); });
  }
  // Finds a dialog by its caption. A null result is what the tests use to prove that the dialog
  // has closed or was not opened.
  static HWND Dialog(const char* caption) { return FindWindowA(WC_DIALOG, caption); }
  // Returns the live record, not a copy, so a reference taken from it shows later changes and
  // tests can write through it.
  KWTCTroopRecord& Troop() { return g.TroopRecord(kUser, troop); }
  int Money() { return g.State().GetCountry(kUser).money; }

  int troop = 0;
};

TEST(EvolveDialog, EvolvingShowsTheSuccessorsOfTheDateAndConvertsTheTroopIntoTheChosenOne) {
  EvolveScreen s;
  s.Open();
  s.Order(kCommandEvolve);
  HWND dialog = EvolveScreen::Dialog("進化");
  ASSERT_NE(dialog, nullptr);
  // C's date has not come: the tabs number B and D only.
  EXPECT_EQ(s.TabLabels(dialog), (std::vector<std::string>{"進化先1", "進化先2"}));
  // No tab has been clicked yet: the dialog opens on the first successor.
  EXPECT_EQ(s.LowerWeapon(dialog), B);
  // The second tab is D, although D stands in the third slot of A's successors.
  s.ClickTab(dialog, 1);
  EXPECT_EQ(s.LowerWeapon(dialog), D);
  window_testing::ExpectStoredScreenshot(dialog, "evolve_dialog");
  // Approval takes the successor that is being shown, so the first tab is selected again to
  // convert into B and not D.
  s.ClickTab(dialog, 0);
  ASSERT_EQ(s.LowerWeapon(dialog), B);

  s.ClickButton(dialog, kEvolveApprove);
  EXPECT_EQ(EvolveScreen::Dialog("進化"), nullptr);
  // The order was given: no order is entered any more.
  EXPECT_EQ(s.Mode(), -1);
  const KWTCTroopRecord& troop = s.Troop();
  EXPECT_EQ(troop.weapon, B);
  // Eight machines into a weapon of six: six are paid for and stand at the new strength.
  EXPECT_EQ(troop.CountUnits(), 6);
  // Runs over all machine slots, so strengths left behind in slots 6 and 7 by the old
  // eight-machine troop would be noticed.
  for (int i = 0; i < kMaxMachines; ++i) EXPECT_EQ(troop.strengths[i], i < 6 ? 9 : 0) << i;
  EXPECT_EQ(troop.fullMachines, 6);
  EXPECT_EQ(s.Money(), 1000 - 6 * 30);
  // Comes from B's initialArmsSet, since no choice of arms was offered.
  EXPECT_EQ(troop.armsSet, 1);
  EXPECT_TRUE(troop.HasFlag(kTroopActed));
  EXPECT_EQ(troop.experience, 0);
  EXPECT_EQ(troop.levelExperience, 0);
  // The old name was the generated one for A, so it gives way to the generated one for B. A name
  // given by the user is kept, as the improvement test shows.
  EXPECT_EQ(troop.GetName(), s.g.State().MakeTroopName(s.g.Weapon(B), false));
  // B has one arms set: no question about it.
  EXPECT_TRUE(platform::TakeShownMessageBoxes().empty());
}

TEST(EvolveDialog, TheDetailsShowTheSuccessorAndANewWeaponWithSeveralSetsOffersItsInitialArms) {
  EvolveScreen s;
  // D is changed before Open(): ammunition in sets 0 and 1 gives it several arms sets, which is
  // what makes approval ask about the initial arms.
  KWTCWeapon& d = s.g.Weapon(D);
  s.g.Arm(D, 0, command_test::kTankGun, 3);
  d.armsSets[1].ammunition[0] = 4;
  // Differs from the set picked later, so the step from 2 to 1 shows that the user's choice took
  // effect.
  d.initialArmsSet = 2;
  s.Open();
  s.Order(kCommandEvolve);
  HWND dialog = EvolveScreen::Dialog("進化");
  ASSERT_NE(dialog, nullptr);
  s.ClickTab(dialog, 1);
  ASSERT_EQ(s.LowerWeapon(dialog), D);

  // The cast and the panel can be used unchecked because LowerWeapon has just returned D; it would
  // have returned -1 had either been missing.
  HWND lower = s.ui.Run(
      [dialog] { return dynamic_cast<KWTCEvolveDialog*>(tqCWindow::FromHandle(dialog))->LowerPanel()->window; });
  // The details button is a child of the lower panel, so the panel's window is passed and not the
  // dialog's.
  s.ClickButton(lower, kEvolveDetails);
  HWND details = EvolveScreen::Dialog("兵器詳細情報");
  ASSERT_NE(details, nullptr);
  EXPECT_EQ(s.ui.Run([details] {
    return dynamic_cast<KWTCWeaponInfoDialog*>(tqCWindow::FromHandle(details))->GetCurrentWeapon();
  }),
            D);
  PostMessageA(details, WM_CLOSE, 0, 0);
  ASSERT_TRUE(Settle());
  ASSERT_EQ(EvolveScreen::Dialog("兵器詳細情報"), nullptr);
  // The same handle as before: closing the details leaves the evolve dialog open beneath.
  ASSERT_EQ(EvolveScreen::Dialog("進化"), dialog);

  // The answer has to be queued before the click, because the question comes up while the approval
  // is being handled.
  platform::ScriptMessageBoxAnswers({IDYES});
  s.ClickButton(dialog, kEvolveApprove);
  const auto boxes = platform::TakeShownMessageBoxes();
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].text, "初期武装を交換しますか？");
  EXPECT_EQ(boxes[0].caption, "確認");
  HWND arms = EvolveScreen::Dialog("初期武装選択");
  ASSERT_NE(arms, nullptr);
  // The conversion has already happened when the arms dialog appears, with D's initial set 2 in
  // place until another is decided on.
  EXPECT_EQ(s.Troop().armsSet, 2);
  // Button kFirstSet + n stands for arms set n, so this picks set 1. The set is taken over with
  // the decide button.
  s.ClickButton(arms, KWTCArmChangeDialog::kFirstSet + 1);
  s.ClickButton(arms, KWTCArmChangeDialog::kDecide);
  EXPECT_EQ(EvolveScreen::Dialog("初期武装選択"), nullptr);
  EXPECT_EQ(s.Mode(), -1);
  EXPECT_EQ(s.Troop().weapon, D);
  EXPECT_EQ(s.Troop().armsSet, 1);
}

TEST(EvolveDialog, ImprovingKeepsTheExperienceAndAUsersNameAndTooLittleMoneyIsRefused) {
  EvolveScreen s;
  std::snprintf(s.Troop().name, sizeof s.Troop().name, "%s", "鉄の牙");
  // Improving eight machines at 25 each costs 200, so 199 is short by exactly one.
  s.g.State().GetCountry(kUser).money = 8 * 25 - 1;
  s.Open();
  s.Order(kCommandImprove);
  HWND dialog = EvolveScreen::Dialog("改良");
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(s.TabLabels(dialog), (std::vector<std::string>{"改良先1"}));
  s.ClickButton(dialog, kEvolveApprove);
  // The warning does not close the dialog: the same window stays open, and the user can still
  // refuse.
  ASSERT_EQ(EvolveScreen::Dialog("改良"), dialog);
  const auto boxes = platform::TakeShownMessageBoxes();
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].text, "軍資金が不足しています。");
  EXPECT_EQ(boxes[0].caption, "警告");
  EXPECT_EQ(s.Troop().weapon, A);
  // Refused: nothing changed and the command window is back.
  s.ClickButton(dialog, kEvolveRefuse);
  EXPECT_EQ(EvolveScreen::Dialog("改良"), nullptr);
  EXPECT_EQ(s.Mode(), 10);
  EXPECT_TRUE(s.CommandWindowShown());
  EXPECT_EQ(s.Troop().weapon, A);
  EXPECT_FALSE(s.Troop().HasFlag(kTroopActed));

  // Exactly the price. Together with the 199 above this pins the limit: money equal to the cost is
  // accepted and leaves 0.
  s.g.State().GetCountry(kUser).money = 8 * 25;
  // Posted directly instead of through Order(), because the troop is still selected and its
  // command window is already back.
  PostMessageA(s.map->window, KWTM_MapTroopCommand, static_cast<WPARAM>(kCommandImprove), 0);
  ASSERT_TRUE(Settle());
  dialog = EvolveScreen::Dialog("改良");
  ASSERT_NE(dialog, nullptr);
  s.ClickButton(dialog, kEvolveApprove);
  EXPECT_EQ(EvolveScreen::Dialog("改良"), nullptr);
  EXPECT_EQ(s.Mode(), -1);
  EXPECT_EQ(s.Troop().weapon, E);
  EXPECT_EQ(s.Troop().GetName(), "鉄の牙");
  EXPECT_EQ(s.Troop().experience, 700);
  EXPECT_EQ(s.Troop().levelExperience, 900);
  EXPECT_EQ(s.Money(), 0);
}

TEST(EvolveDialog, EnterTheCloseBoxAndACarryingTroopGiveNoOrder) {
  EvolveScreen s;
  s.Open();
  s.Order(kCommandEvolve);
  HWND dialog = EvolveScreen::Dialog("進化");
  ASSERT_NE(dialog, nullptr);
  // Enter approves nothing.
  PostMessageA(dialog, WM_COMMAND, IDOK, 0);
  ASSERT_TRUE(Settle());
  ASSERT_EQ(EvolveScreen::Dialog("進化"), dialog);
  EXPECT_EQ(s.Troop().weapon, A);
  // The close box counts as a refusal: mode 10 and the command window return, just as after the
  // refuse button.
  PostMessageA(dialog, WM_CLOSE, 0, 0);
  ASSERT_TRUE(Settle());
  EXPECT_EQ(EvolveScreen::Dialog("進化"), nullptr);
  EXPECT_EQ(s.Mode(), 10);
  EXPECT_TRUE(s.CommandWindowShown());

  // Set straight in the live record while the command window is up, so the next command meets a
  // carrying troop without any loading being played.
  s.Troop().flags |= kTroopCarrying;
  platform::TakeShownMessageBoxes();
  // The command is turned down before a dialog opens: one notice appears, the mode stays 10, and
  // neither weapon nor money changes.
  PostMessageA(s.map->window, KWTM_MapTroopCommand, static_cast<WPARAM>(kCommandEvolve), 0);
  ASSERT_TRUE(Settle());
  EXPECT_EQ(EvolveScreen::Dialog("進化"), nullptr);
  const auto boxes = platform::TakeShownMessageBoxes();
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].text, "部隊を搭載している時は進化できません。");
  EXPECT_EQ(boxes[0].caption, "注意");
  EXPECT_EQ(s.Mode(), 10);
  EXPECT_TRUE(s.CommandWindowShown());
  EXPECT_EQ(s.Troop().weapon, A);
  EXPECT_EQ(s.Money(), 1000);
}

}  // namespace
