// The tabbed production dialog through its entry point and from the organisation dialog: the weapons of each tab,
// troops queued until the working funds run out, a cancelled row paid back, the 500-troop limit, and the stored
// troops "生産" makes.
#include "windows/tab_production_dialog.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "model/campaign/campaign_data.h"
#include "model/game_state.h"
#include "model/troops/stored_troop.h"
#include "model/weapons/weapon.h"
#include "platform/dialog.h"
#include "platform/list_box.h"
#include "platform/message_box.h"
#include "platform/tab_control.h"
#include "platform/window_geometry.h"
#include "platform/window_input.h"
#include "platform/window_manager.h"
#include "tests/model/support/product_types.h"
#include "tests/platform/stored_screenshot.h"
#include "tests/windows/production_test_support.h"
#include "windows/troop_organization_dialog.h"

namespace {

using namespace production_testing;

constexpr int kFunds = 1000;

class TabProductionScreen : public ProductionScreen {
 public:
  TabProductionScreen() {
    KWTCGameState& game = g.State();
    game.campaign = std::make_unique<KWTCCampaignData>();
    game.progress->gameKind = kGameKindCampaign;
    game.campaign->playerCountry = kUser;
    game.campaign->moneyPool = kFunds;
    game.campaign->producibleList = game.GetProducibleList(kUser);
    std::strcpy(g.Weapon(kInfantry).displayName, "小銃兵 歩兵");
  }
  KWTCCampaignData& Campaign() { return *g.State().campaign; }
  void Open() { OpenEntry(RunTabProductionDialog, "生 産"); }

  HWND Page() { return GetDlgItem(dialog, KWTCTabProductionPage::kId); }
  HWND PageItem(int id) { return GetDlgItem(Page(), id); }
  std::vector<std::int32_t> Ids() {
    return ui.Run([this] { return dynamic_cast<KWTCTabProductionDialog*>(Shown())->GetWeaponIds(); });
  }
  tqCWindow* Shown() { return tqCWindow::FromHandle(dialog); }
  void ClickTab(int tab) {
    HWND tabs = GetDlgItem(dialog, KWTCTabProductionDialog::kTabs);
    RECT rect{};
    ui.Run([&] { SendMessageA(tabs, TCM_GETITEMRECT, static_cast<WPARAM>(tab), reinterpret_cast<LPARAM>(&rect)); });
    POINT point{(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2};
    ClientToScreen(tabs, &point);
    ClickAt(point);
  }
  void ClickPageRow(int list, int row) {
    HWND box = PageItem(list);
    RECT item{};
    ui.Run([&] { SendMessageA(box, LB_GETITEMRECT, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&item)); });
    POINT point{(item.left + item.right) / 2, (item.top + item.bottom) / 2};
    ClientToScreen(box, &point);
    ClickAt(point);
  }
  void ClickPage(int id) { ClickAt(Centre(PageItem(id))); }
  void Queue(int row) {
    ClickPageRow(KWTCTabProductionDialog::kWeaponList, row);
    ClickPage(KWTCTabProductionDialog::kRegister);
  }
  std::string Funds() { return TextOf(PageItem(KWTCTabProductionDialog::kFunds)); }
  int QueueRows() {
    return ui.Run([this] {
      return static_cast<int>(SendMessageA(PageItem(KWTCTabProductionDialog::kQueue), LB_GETCOUNT, 0, 0));
    });
  }
  std::vector<int> HeldWeapons() {
    std::vector<int> weapons;
    for (int slot = 0; slot < kStoredTroopSlotCount; ++slot) {
      if (Campaign().GetStoredTroop(slot).IsUsed()) weapons.push_back(Campaign().GetStoredTroop(slot).weapon);
    }
    return weapons;
  }
};

}  // namespace

TEST(TabProductionDialog, TroopsAreBoughtByTabUntilTheMoneyRunsOut) {
  TabProductionScreen s;
  s.Open();
  // Aircraft without the seaplane, which the ships tab offers; ground weapons without the retired and the
  // unbuilt ones; by type.
  EXPECT_EQ(s.Ids(), (std::vector<std::int32_t>{kFighter}));
  s.ClickTab(2);
  EXPECT_EQ(s.Ids(), (std::vector<std::int32_t>{kSeaplane, kDestroyer}));
  s.ClickTab(1);
  EXPECT_EQ(s.Ids(), (std::vector<std::int32_t>{kInfantry, kTank}));

  EXPECT_FALSE(s.ui.Run([&] { return IsWindowEnabled(s.PageItem(KWTCTabProductionDialog::kCancel)) != FALSE; }));
  // Tanks come four to a troop at 50 each: five troops use up the funds, the sixth is refused.
  for (int i = 0; i < 6; ++i) s.Queue(1);
  EXPECT_EQ(s.Warnings(), (std::vector<std::string>{"兵器を購入するための軍資金が足りません。"}));
  EXPECT_EQ(s.QueueRows(), 5);
  EXPECT_EQ(s.Funds(), "0");
  EXPECT_EQ(s.TextOf(s.PageItem(KWTCTabProductionDialog::kCount)), "5/500");
  window_testing::ExpectStoredScreenshot(s.dialog, "tab_production_dialog");

  // A cancelled row is paid back; another tab keeps the queue and the funds.
  s.ClickPageRow(KWTCTabProductionDialog::kQueue, 0);
  s.ClickPage(KWTCTabProductionDialog::kCancel);
  EXPECT_EQ(s.Funds(), "200");
  s.ClickTab(0);
  EXPECT_EQ(s.QueueRows(), 4);
  s.Queue(0);  // a fighter troop costs 300
  EXPECT_EQ(s.Warnings(), (std::vector<std::string>{"兵器を購入するための軍資金が足りません。"}));
  s.ClickTab(1);
  s.Queue(0);  // infantry: ten at 10
  EXPECT_EQ(s.Funds(), "100");
  EXPECT_EQ(+s.Campaign().moneyPool, kFunds);  // nothing paid before "生産"

  s.Click(KWTCTabProductionDialog::kProduce);
  EXPECT_EQ(s.Result(), 1);
  EXPECT_EQ(s.HeldWeapons(), (std::vector<int>{kTank, kTank, kTank, kTank, kInfantry}));
  EXPECT_EQ(+s.Campaign().moneyPool, 100);
  const KWTCStoredTroop& infantry = s.Campaign().GetStoredTroop(4);
  EXPECT_EQ(infantry.troopNumber, 5);
  EXPECT_EQ(infantry.CountUnits(), 10);
  EXPECT_EQ(infantry.fullMachines, 10);
  EXPECT_EQ(infantry.flags, 1);
  EXPECT_STREQ(infantry.name, "小銃兵 歩兵");
}

// A developed successor on the producible list is not for sale while the weapon it succeeds is listed: troops of
// that weapon reach it by evolving. It is sold once the forerunner has left the production line.
TEST(TabProductionDialog, ADevelopedSuccessorIsSoldOnceItsForerunnerLeavesTheLine) {
  TabProductionScreen s;
  auto type = small_game::MakeProductType("帝国");
  small_game::AddDated(*type, kInfantry, 1937, 1).evolveTo[0] = kTank;
  small_game::AddDated(*type, kTank, 1937, 1, 1);
  s.g.State().productTypes.assign(1, *type);
  s.Open();
  s.ClickTab(1);
  EXPECT_EQ(s.Ids(), (std::vector<std::int32_t>{kInfantry}));
  s.ui.Run([&] { s.Campaign().producibleList.Remove(kInfantry); });
  s.ClickTab(0);
  s.ClickTab(1);
  EXPECT_EQ(s.Ids(), (std::vector<std::int32_t>{kTank}));
}

TEST(TabProductionDialog, ThePoolHoldsAtMost500AndClosingBuysNothing) {
  TabProductionScreen s;
  for (int slot = 0; slot < 499; ++slot) {
    s.Campaign().GetStoredTroop(slot).used = 1;
    s.Campaign().GetStoredTroop(slot).weapon = kInfantry;
  }
  s.Open();
  s.ClickTab(1);
  s.Queue(0);
  s.Queue(0);
  EXPECT_EQ(s.Warnings(), (std::vector<std::string>{"部隊数が保有部隊最大数 500 に達しています。"}));
  EXPECT_EQ(s.QueueRows(), 1);
  s.Click(KWTCTabProductionDialog::kClose);
  EXPECT_EQ(s.Result(), 0);
  EXPECT_EQ(s.Campaign().CountHeldTroops(), 499);
  EXPECT_EQ(+s.Campaign().moneyPool, kFunds);
}

TEST(TabProductionDialog, TheOrganisationDialogsProductionAddsToItsPool) {
  TabProductionScreen s;
  s.OpenEntry(RunTroopOrganizeDialog, "部隊編成");
  HWND organisation = s.dialog;
  s.Click(KWTCTroopOrganizationDialog::kProduce);
  s.dialog = s.NestedDialog();
  ASSERT_NE(s.dialog, nullptr);
  s.ClickTab(1);
  s.Queue(0);
  HWND production = s.dialog;
  s.Click(KWTCTabProductionDialog::kProduce);
  EXPECT_FALSE(IsWindow(production));
  EXPECT_EQ(s.HeldWeapons(), (std::vector<int>{kInfantry}));
  s.dialog = organisation;
  s.Click(KWTCTroopOrganizationDialog::kClose);
  EXPECT_EQ(s.Result(), 1);
}
