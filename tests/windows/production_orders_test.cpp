// Production and the developer's placement ordered on the map: a click on a building in the user's production
// phase opens the production dialog, whose troops are in the building after "生産"; the developer popup's
// placement command opens the placement dialog for the clicked hex.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "model/campaign/campaign_data.h"
#include "model/game_state.h"
#include "model/map/building.h"
#include "model/map/map_cell.h"
#include "model/troops/stored_troop.h"
#include "model/troops/troop_record.h"
#include "platform/backend/headless/headless_display.h"
#include "platform/dialog.h"
#include "platform/list_box.h"
#include "platform/message_box.h"
#include "platform/message_queue.h"
#include "platform/window_geometry.h"
#include "platform/window_input.h"
#include "platform/window_manager.h"
#include "screen/developer_mode.h"
#include "screen/info_panel.h"
#include "screen/main_window.h"
#include "screen/map_window.h"
#include "screen/map_window_messages.h"
#include "tests/screen/map_game_fixture.h"
#include "tests/support/ui_thread.h"
#include "tests/windows/map_order_screen.h"
#include "tests/windows/production_test_support.h"
#include "windows/place_weapon_dialog.h"
#include "windows/production_dialog.h"
#include "windows/troop_deploy_dialog.h"

namespace {

using namespace production_testing;

// The production game with the main window and its map window on a user-interface thread of their own.
class ProductionMapScreen : public map_order_test::MapOrderScreen {
 public:
  ProductionMapScreen() : MapOrderScreen(ProductionSpec()) {
    SetUpProductionGame(g);
    platform::SetMessageBoxEcho(false);
    platform::TakeShownMessageBoxes();
    KWTCInfoPanelWindow::ResetState();
  }
  ~ProductionMapScreen() {
    platform::SetMessageBoxEcho(true);
    CloseMain();
  }

  void Open() { MapOrderScreen::Open("TEST_PRODUCTION_MAINWINDOW_CNAME"); }
  HWND Dialog() { return FindWindowA(WC_DIALOG, "生 産"); }
};

}  // namespace

TEST(ProductionOrders, TheTroopsOrderedAtAClickedFactoryAreInItAndPaidFor) {
  ProductionMapScreen s;
  s.g.State().gameUnchanged = 1;
  s.Open();

  // A cell without a building the camp may produce at opens nothing.
  s.ClickHex(5, 4);
  EXPECT_EQ(s.Dialog(), nullptr);

  s.ClickHex(kFactoryColumn, kFactoryRow);
  HWND dialog = s.Dialog();
  ASSERT_NE(dialog, nullptr);
  // Rows by type: infantry, tank, fighter.
  s.ClickRow(dialog, KWTCProductionDialog::kWeaponList, 1);
  s.ClickButton(dialog, KWTCProductionDialog::kRegister);
  s.ClickRow(dialog, KWTCProductionDialog::kWeaponList, 0);
  s.ClickButton(dialog, KWTCProductionDialog::kRegister);
  EXPECT_TRUE(platform::TakeShownMessageBoxes().empty());
  s.ClickButton(dialog, KWTCProductionDialog::kProduce);
  EXPECT_EQ(s.Dialog(), nullptr);

  KWTCGameState& game = s.g.State();
  const KWTCBuilding& factory = *game.FindBuildingAt(kFactoryColumn, kFactoryRow);
  ASSERT_EQ(factory.CountGarrison(), 2);
  EXPECT_EQ(static_cast<int>(game.GetTroopRecord(kUser, factory.garrison[0].troop).weapon), kTank);
  EXPECT_EQ(static_cast<int>(game.GetTroopRecord(kUser, factory.garrison[1].troop).weapon), kInfantry);
  EXPECT_EQ(game.GetTroopRecord(kUser, factory.garrison[1].troop).CountUnits(), 10);
  EXPECT_EQ(game.CountTroops(kUser), 2);
  EXPECT_EQ(static_cast<int>(game.GetCountry(kUser).money), kStartMoney - 200 - 100);
  EXPECT_EQ(game.gameUnchanged, 0);
}

TEST(ProductionOrders, TheDevelopersPlacementCommandPlacesAtTheClickedHex) {
  constexpr int kCamp = 2;
  ProductionMapScreen s;
  s.g.TakePart({.country = kCamp, .troopLimit = 10});
  s.Open();
  // Where the popup was opened with Shift and the right button.
  s.ui.Run([&] {
    int x = 0, y = 0;
    s.map->HexToPoint(5, 4, x, y);
    s.map->developerClickX = x + s.map->Metrics().w / 2;
    s.map->developerClickY = y + s.map->Metrics().h / 2;
  });
  PostMessageA(s.map->window, WM_COMMAND, kCmdDevPlaceFirst + kCamp, 0);
  ASSERT_TRUE(Settle());
  HWND dialog = s.Dialog();
  ASSERT_NE(dialog, nullptr);
  // Every ground weapon in the game, in id order: infantry first.
  s.ClickRow(dialog, KWTCPlaceWeaponDialog::kWeaponList, 0);
  s.ClickButton(dialog, KWTCPlaceWeaponDialog::kOk);
  EXPECT_EQ(s.Dialog(), nullptr);
  KWTCOccupantEntry placed{};
  ASSERT_TRUE(s.g.State().GetOccupant(5, 4, kLayerGround, placed));
  EXPECT_EQ(placed.country, kCamp);
  EXPECT_EQ(static_cast<int>(s.g.State().GetTroopRecord(kCamp, placed.troop).weapon), kInfantry);
}

TEST(ProductionOrders, WhereStoredCampaignTroopsMayDeployTooTheQuickPopupAsks) {
  ProductionMapScreen s;
  KWTCGameState& game = s.g.State();
  if (game.campaign == nullptr) game.campaign = std::make_unique<KWTCCampaignData>();
  game.progress->gameKind = kGameKindCampaign;
  game.campaign->playerCountry = kUser;
  KWTCStoredTroop& pooled = game.campaign->GetStoredTroop(0);
  pooled.used = 1;
  pooled.weapon = kInfantry;
  ASSERT_TRUE(game.CanDeployAt(kFactoryColumn, kFactoryRow, kUser));
  s.Open();

  struct Case {
    const char* what;
    int button;         // 0: a right click closes the popup
    const char* opens;  // the caption of the dialog the choice opens
    int closeButton;
  };
  const Case cases[] = {{"生産", 1000, "生 産", KWTCProductionDialog::kClose},
                        {"配置", 1001, "部隊配置", KWTCTroopDeployDialog::kClose},
                        {"closed", 0, nullptr, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    s.ClickHex(kFactoryColumn, kFactoryRow);
    HWND popup = FindWindowA(WC_DIALOG, nullptr);
    ASSERT_NE(popup, nullptr);
    ASSERT_EQ(s.Dialog(), nullptr);
    if (c.button != 0) {
      s.ClickButton(popup, c.button);
    } else {
      RECT rect{};
      GetWindowRect(popup, &rect);
      s.ClickAt({rect.left + 4, rect.top + 4}, VK_RBUTTON);
    }
    EXPECT_FALSE(IsWindow(popup));
    HWND dialog = c.opens != nullptr ? FindWindowA(WC_DIALOG, c.opens) : nullptr;
    EXPECT_EQ(dialog != nullptr, c.opens != nullptr);
    if (dialog != nullptr) s.ClickButton(dialog, c.closeButton);
    EXPECT_EQ(FindWindowA(WC_DIALOG, nullptr), nullptr);
  }
  EXPECT_EQ(game.CountTroops(kUser), 0);
}
