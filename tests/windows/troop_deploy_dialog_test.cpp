// The troop deployment dialog opened by a click in the campaign side's production phase: the stored troops that fit
// are placed into the clicked factory or onto the ground beside the capital, the others stay greyed and refused.
#include "windows/troop_deploy_dialog.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <vector>

#include "model/campaign/campaign_data.h"
#include "model/commands/troop_places.h"
#include "model/game_state.h"
#include "model/map/building.h"
#include "model/map/map_cell.h"
#include "model/troops/stored_troop.h"
#include "model/troops/troop_record.h"
#include "platform/dialog.h"
#include "platform/list_box.h"
#include "platform/message_box.h"
#include "platform/window_geometry.h"
#include "platform/window_input.h"
#include "platform/window_manager.h"
#include "screen/info_panel.h"
#include "tests/platform/stored_screenshot.h"
#include "tests/windows/map_order_screen.h"
#include "tests/windows/production_test_support.h"

namespace {

using namespace production_testing;

constexpr int kFighterSlot = 1;
constexpr int kDestroyerSlot = 2;
constexpr int kAboardSlot = 3;

// The production game made a campaign whose side is the user's camp, with five stored troops numbered in pool
// order: infantry, fighter, destroyer (no sea layer anywhere), a tank aboard a carrier, a tank.
class DeployScreen : public map_order_test::MapOrderScreen {
 public:
  DeployScreen() : MapOrderScreen(ProductionSpec()) {
    SetUpProductionGame(g);
    KWTCGameState& game = g.State();
    game.campaign = std::make_unique<KWTCCampaignData>();
    game.progress->gameKind = kGameKindCampaign;
    game.campaign->playerCountry = kUser;
    const int weapons[] = {kInfantry, kFighter, kDestroyer, kTank, kTank};
    for (int slot = 0; slot < 5; ++slot) {
      KWTCStoredTroop& troop = game.campaign->GetStoredTroop(slot);
      troop.used = 1;
      troop.weapon = static_cast<std::uint16_t>(weapons[slot]);
      troop.troopNumber = static_cast<std::uint16_t>(slot + 1);
      troop.fullMachines = static_cast<std::uint8_t>(g.Weapon(weapons[slot]).machines);
      for (int m = 0; m < troop.fullMachines; ++m) troop.strengths[m] = 10;
      std::snprintf(troop.name, sizeof troop.name, "第%d部隊", slot + 1);
    }
    game.campaign->GetStoredTroop(kAboardSlot).flags = kTroopAboard;
    KWTCTroopDeployDialog::sortKey = 0;
    KWTCTroopDeployDialog::lastReverse = false;
    platform::SetMessageBoxEcho(false);
    platform::TakeShownMessageBoxes();
    KWTCInfoPanelWindow::ResetState();
  }
  ~DeployScreen() {
    platform::SetMessageBoxEcho(true);
    CloseMain();
  }

  void Open() { MapOrderScreen::Open("TEST_DEPLOY_MAINWINDOW_CNAME"); }
  HWND Dialog() { return FindWindowA(WC_DIALOG, "部隊配置"); }
  void ClickRow(HWND dialog, int i, bool twice = false) {
    MapOrderScreen::ClickRow(dialog, KWTCTroopDeployList::kId, i, twice);
  }
  bool PlaceEnabled(HWND dialog) {
    return ui.Run([&] { return IsWindowEnabled(GetDlgItem(dialog, KWTCTroopDeployDialog::kPlace)) != FALSE; });
  }
  std::vector<int> HeldSlots() {
    std::vector<int> slots;
    for (int slot = 0; slot < kStoredTroopSlotCount; ++slot) {
      if (g.State().campaign->GetStoredTroop(slot).IsUsed()) slots.push_back(slot);
    }
    return slots;
  }
};

}  // namespace

TEST(TroopDeployDialog, StoredTroopsArePlacedIntoTheFactoryUntilNoneFits) {
  DeployScreen s;
  KWTCGameState& game = s.g.State();
  game.gameUnchanged = 1;
  s.Open();

  s.ClickHex(kFactoryColumn, kFactoryRow);
  HWND popup = FindWindowA(WC_DIALOG, nullptr);
  ASSERT_NE(popup, nullptr);
  s.ClickButton(popup, 1001);  // 配置
  HWND dialog = s.Dialog();
  ASSERT_NE(dialog, nullptr);
  window_testing::ExpectStoredScreenshot(dialog, "troop_deploy_dialog");

  // The fighter (the factory is no air base), the destroyer and the troop aboard are greyed: choosing them
  // enables nothing, and a double click places nothing.
  for (int row : {kFighterSlot, kDestroyerSlot, kAboardSlot}) {
    s.ClickRow(dialog, row);
    EXPECT_FALSE(s.PlaceEnabled(dialog)) << row;
    s.ClickRow(dialog, row, true);
  }
  EXPECT_EQ(s.HeldSlots(), (std::vector<int>{0, 1, 2, 3, 4}));

  s.ClickRow(dialog, 0);
  EXPECT_TRUE(s.PlaceEnabled(dialog));
  s.ClickButton(dialog, KWTCTroopDeployDialog::kPlace);
  ASSERT_EQ(s.Dialog(), dialog);  // the other tank still fits
  EXPECT_EQ(s.HeldSlots(), (std::vector<int>{1, 2, 3, 4}));
  // The last troop that fits closes the dialog.
  s.ClickRow(dialog, 4, true);
  EXPECT_EQ(s.Dialog(), nullptr);

  const KWTCBuilding& factory = *game.FindBuildingAt(kFactoryColumn, kFactoryRow);
  ASSERT_EQ(factory.CountGarrison(), 2);
  const int expected[] = {kInfantry, kTank};
  for (int i = 0; i < 2; ++i) {
    const KWTCTroopRecord& troop = game.GetTroopRecord(kUser, factory.garrison[i].troop);
    EXPECT_EQ(static_cast<int>(troop.weapon), expected[i]);
    EXPECT_TRUE(troop.HasFlag(kTroopStored));
  }
  EXPECT_EQ(s.HeldSlots(), (std::vector<int>{kFighterSlot, kDestroyerSlot, kAboardSlot}));
  EXPECT_EQ(command_test::CheckTroopPlaces(game), "");
  EXPECT_EQ(game.gameUnchanged, 0);
}

TEST(TroopDeployDialog, BesideTheCapitalOnlyAGroundTroopIsPlacedOntoTheCell) {
  DeployScreen s;
  KWTCGameState& game = s.g.State();
  s.Open();
  // (2, 1) lies beside the capital at (1, 1) and holds no building: no popup, the dialog at once.
  s.ClickHex(2, 1);
  HWND dialog = s.Dialog();
  ASSERT_NE(dialog, nullptr);
  // Rows by number: the fighter has no ground layer, the destroyer no sea beside the capital.
  for (int row : {1, 2, 3}) {
    s.ClickRow(dialog, row);
    EXPECT_FALSE(s.PlaceEnabled(dialog)) << row;
  }
  s.ClickRow(dialog, 4, true);
  // The cell's ground layer is taken now: nothing else fits, and the dialog closes.
  EXPECT_EQ(s.Dialog(), nullptr);
  KWTCOccupantEntry placed{};
  ASSERT_TRUE(game.GetOccupant(2, 1, kLayerGround, placed));
  EXPECT_EQ(placed.country, kUser);
  EXPECT_EQ(static_cast<int>(game.GetTroopRecord(kUser, placed.troop).weapon), kTank);
  EXPECT_EQ(s.HeldSlots(), (std::vector<int>{0, 1, 2, 3}));
  EXPECT_EQ(command_test::CheckTroopPlaces(game), "");
}

TEST(TroopDeployDialog, NothingOpensWhereNoStoredTroopMayDeploy) {
  DeployScreen s;
  KWTCGameState& game = s.g.State();
  s.Open();
  // Two cells away from the capital without a building; beside the capital with the troop limit reached.
  s.ClickHex(4, 4);
  EXPECT_EQ(FindWindowA(WC_DIALOG, nullptr), nullptr);
  game.GetCountry(kUser).troopLimit = 0;
  s.ClickHex(2, 1);
  EXPECT_EQ(FindWindowA(WC_DIALOG, nullptr), nullptr);
  // At the factory only production is offered then: no popup, the production dialog.
  s.ClickHex(kFactoryColumn, kFactoryRow);
  HWND production = FindWindowA(WC_DIALOG, "生 産");
  ASSERT_NE(production, nullptr);
  s.ClickButton(production, KWTCProductionDialog::kClose);
  EXPECT_EQ(s.HeldSlots().size(), 5u);
}

TEST(TroopDeployDialog, ClosingWithoutPlacingEndsWithNothingChanged) {
  DeployScreen s;
  s.Open();
  s.ClickHex(2, 1);
  HWND dialog = s.Dialog();
  ASSERT_NE(dialog, nullptr);
  // A right click on the list closes it as "閉じる" does.
  RECT rect{};
  GetWindowRect(GetDlgItem(dialog, KWTCTroopDeployList::kId), &rect);
  s.ClickAt({rect.left + 40, rect.top + 10}, VK_RBUTTON);
  EXPECT_EQ(s.Dialog(), nullptr);
  EXPECT_EQ(s.HeldSlots().size(), 5u);
  EXPECT_EQ(s.g.State().CountTroops(kUser), 0);
}

TEST(TroopDeployDialog, TheHeadersSortAndTheOrderIsKeptForTheNextDialog) {
  DeployScreen s;
  s.Open();
  auto slots = [&s](HWND dialog) {
    return s.ui.Run([dialog] {
      std::vector<int> order;
      auto* shown = dynamic_cast<KWTCTroopDeployDialog*>(tqCWindow::FromHandle(dialog));
      for (std::uint32_t entry : shown->GetEntries()) order.push_back(DeployEntrySlot(entry));
      return order;
    });
  };
  s.ClickHex(2, 1);
  HWND dialog = s.Dialog();
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(slots(dialog), (std::vector<int>{0, 1, 2, 3, 4}));
  // The weapon type: infantry 1, tank 3, 3, fighter 20, destroyer 40; a second click reverses it.
  const int typeHeader = KWTCTroopDeployDialog::kFirstHeader + 1;
  s.ClickButton(dialog, typeHeader);
  EXPECT_EQ(slots(dialog), (std::vector<int>{0, 3, 4, 1, 2}));
  s.ClickButton(dialog, typeHeader);
  EXPECT_EQ(slots(dialog), (std::vector<int>{2, 1, 4, 3, 0}));
  s.ClickButton(dialog, KWTCTroopDeployDialog::kClose);
  s.ClickHex(2, 1);
  dialog = s.Dialog();
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(slots(dialog), (std::vector<int>{2, 1, 4, 3, 0}));
  s.ClickButton(dialog, KWTCTroopDeployDialog::kClose);
}
