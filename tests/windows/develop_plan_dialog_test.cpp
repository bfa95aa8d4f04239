// The weapon development through its entry point: the plan of the candidates, a development ordered and paid in
// the development window, a stop, the full production line refused, and the closed plan seen in the weapons the
// tabbed production offers.
#include "windows/develop_plan_dialog.h"

#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "model/campaign/campaign_data.h"
#include "model/game_state.h"
#include "model/weapons/product_type.h"
#include "platform/dialog.h"
#include "platform/message_box.h"
#include "platform/window_manager.h"
#include "tests/model/support/product_types.h"
#include "tests/platform/stored_screenshot.h"
#include "tests/windows/production_test_support.h"
#include "windows/develop_dialog.h"
#include "windows/tab_production_dialog.h"

namespace {

using namespace production_testing;

constexpr int kFunds = 5000;
constexpr int kFighterCost = 3 * 100 * 3;

// The campaign side's production type: infantry, developed and listed, evolves into the tank; the fighter is a
// new weapon of the same month.
class DevelopScreen : public ProductionScreen {
 public:
  DevelopScreen() {
    KWTCGameState& game = g.State();
    game.campaign = std::make_unique<KWTCCampaignData>();
    game.progress->gameKind = kGameKindCampaign;
    game.campaign->playerCountry = kUser;
    game.campaign->moneyPool = kFunds;
    auto type = small_game::MakeProductType("帝国");
    small_game::AddDated(*type, kInfantry, 1940, 1).evolveTo[0] = kTank;
    small_game::AddDated(*type, kTank, 1941, 1, 1);
    small_game::AddDated(*type, kFighter, 1941, 1);
    game.productTypes.push_back(*type);
    game.campaign->productionType = 0;
    game.campaign->producibleList.Clear();
    game.campaign->producibleList.Add(1, kInfantry);
    game.campaign->BuildDevelopmentList(&game);
    game.mapHeader.startYear = 1941;
    game.mapHeader.startMonth = 7;
    game.mapHeader.startDay = 1;
  }
  KWTCCampaignData& Campaign() { return *g.State().campaign; }
  void ClickRow(int row) { Click(KWTCDevelopPlanDialog::kFirstRow + row); }
  // The development window the row opens, its button pressed.
  void Choose(int row, int button) {
    ClickRow(row);
    HWND development = NestedDialog();
    ASSERT_NE(development, nullptr);
    ClickAt(Centre(GetDlgItem(development, button)));
    EXPECT_FALSE(IsWindow(development));
  }
};

}  // namespace

TEST(DevelopPlanDialog, ADevelopmentIsOrderedPaidAndListedWhenThePlanCloses) {
  DevelopScreen s;
  s.OpenEntry(RunDevelopDialog, "開発予定リスト");
  HWND plan = s.dialog;
  // By date, ties by id: the tank, then the fighter.
  window_testing::ExpectStoredScreenshot(plan, "develop_plan_dialog");

  // The tank's window shows its line: the listed infantry, then the tank.
  s.ClickRow(0);
  HWND development = s.NestedDialog();
  ASSERT_NE(development, nullptr);
  auto* window = dynamic_cast<KWTCDevelopDialog*>(tqCWindow::FromHandle(development));
  ASSERT_NE(window, nullptr);
  EXPECT_EQ(s.ui.Run([&] { return window->GetPanels(); }), (std::array<int, 4>{kInfantry, kTank, 0, 0}));
  window_testing::ExpectStoredScreenshot(development, "develop_dialog");
  // A full production line of the ground weapons takes no more.
  for (int i = 1; i < kProducibleListCapacity; ++i) s.Campaign().producibleList.Add(1, 3000 + i);
  s.ClickAt(s.Centre(GetDlgItem(development, KWTCDevelopDialog::kDevelop)));
  EXPECT_EQ(s.Warnings(), (std::vector<std::string>{"生産ラインに空きがありません。"}));
  EXPECT_EQ(+s.Campaign().moneyPool, kFunds);
  s.Choose(0, KWTCDevelopDialog::kStop);

  s.dialog = plan;
  s.Choose(1, KWTCDevelopDialog::kDevelop);
  EXPECT_EQ(+s.Campaign().moneyPool, kFunds - kFighterCost);  // paid at once
  // An ordered row's window offers only back and the details.
  s.ClickRow(1);
  development = s.NestedDialog();
  ASSERT_NE(development, nullptr);
  EXPECT_EQ(GetDlgItem(development, KWTCDevelopDialog::kDevelop), nullptr);
  s.ClickAt(s.Centre(GetDlgItem(development, KWTCDevelopDialog::kBack)));

  // No keeps the plan open; Yes applies it.
  platform::ScriptMessageBoxAnswers({IDNO, IDYES});
  s.Click(KWTCDevelopPlanDialog::kFinish);
  EXPECT_TRUE(IsWindow(plan));
  s.Click(KWTCDevelopPlanDialog::kFinish);
  EXPECT_FALSE(IsWindow(plan));
  EXPECT_EQ(s.Result(), 1);
  EXPECT_TRUE(s.Campaign().IsDeveloped(kFighter));
  EXPECT_FALSE(s.Campaign().IsDeveloped(kTank));
  EXPECT_TRUE(s.Campaign().IsLineAssigned(kInfantry, kTank));
  EXPECT_EQ(+s.Campaign().moneyPool, kFunds - kFighterCost);

  // The fighter is on the aircraft tab of the production now.
  platform::TakeShownMessageBoxes();
  s.OpenEntry(RunTabProductionDialog, "生 産");
  EXPECT_EQ(
      s.ui.Run([&] { return dynamic_cast<KWTCTabProductionDialog*>(tqCWindow::FromHandle(s.dialog))->GetWeaponIds(); }),
      (std::vector<std::int32_t>{kFighter}));
  s.Click(KWTCTabProductionDialog::kClose);
}

TEST(DevelopPlanDialog, NothingToDevelopOpensNothingAndTheCloseBoxAppliesThePlan) {
  DevelopScreen s;
  s.g.State().mapHeader.startYear = 1940;  // before the tank and the fighter
  s.run.running = true;
  s.ui.Post([&s] {
    s.run.result = RunDevelopDialog(s.owner.window);
    s.run.running = false;
  });
  ASSERT_TRUE(Settle());
  EXPECT_EQ(s.Result(), 0);
  EXPECT_EQ(FindWindowA(WC_DIALOG, nullptr), nullptr);

  s.g.State().mapHeader.startYear = 1941;
  s.OpenEntry(RunDevelopDialog, "開発予定リスト");
  platform::ScriptMessageBoxAnswers({IDYES});
  s.ui.Run([&] { PostMessageA(s.dialog, WM_CLOSE, 0, 0); });
  ASSERT_TRUE(Settle());
  EXPECT_EQ(s.Result(), 0);
  EXPECT_TRUE(s.Campaign().IsDevelopmentStoppedOrMissing(kFighter));
  EXPECT_FALSE(s.Campaign().IsDeveloped(kFighter));
}
