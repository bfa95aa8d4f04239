// The troop organisation dialog through its entry point: troops dragged into a carrier's cargo and out again,
// every refusal of a load, renaming, disbanding a carrier with what it carries, renumbering in name order.
#include "windows/troop_organization_dialog.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "model/campaign/campaign_data.h"
#include "model/game_state.h"
#include "model/troops/stored_troop.h"
#include "model/troops/troop_constants.h"
#include "platform/dialog.h"
#include "platform/list_box.h"
#include "platform/message_box.h"
#include "platform/window_geometry.h"
#include "platform/window_input.h"
#include "platform/window_manager.h"
#include "tests/model/support/test_weapons.h"
#include "tests/platform/stored_screenshot.h"
#include "tests/windows/production_test_support.h"
#include "windows/arm_change_dialog.h"
#include "windows/troop_rename_dialog.h"

namespace {

using namespace production_testing;

constexpr int kTransport = 8;  // two cargo slots for infantry
constexpr int kInfantryClass = 1;
constexpr int kTankClass = 2;

enum Slot { kCarrier, kRifles, kGuards, kTanks, kBarge, kBargeCargo };

class OrganizationScreen : public ProductionScreen {
 public:
  OrganizationScreen() {
    KWTCGameState& game = g.State();
    game.campaign = std::make_unique<KWTCCampaignData>();
    game.progress->gameKind = kGameKindCampaign;
    game.campaign->playerCountry = kUser;
    game.campaign->moneyPool = 5000;
    g.AddWeapon(small_game::OfferedWeapon(kTransport, "輸送車", "一式").MoveType(7).Type(8).Machines(2).Price(40));
    for (int i = 0; i < 2; ++i) {
      g.Weapon(kTransport).cargoMasks[i] = kInfantryClass;
      g.Weapon(kTransport).cargoCapacities[i] = 10;
    }
    g.Weapon(kInfantry).carryClass = kInfantryClass;
    g.Weapon(kTank).carryClass = kTankClass;
    const struct {
      int weapon;
      const char* name;
    } pool[] = {{kTransport, "Carrier"}, {kInfantry, "Rifles"}, {kInfantry, "Guards"},
                {kTank, "Tanks"},        {kTransport, "Barge"}, {kInfantry, "Aboard"}};
    for (int slot = 0; slot < 6; ++slot) {
      KWTCStoredTroop& troop = Stored(slot);
      troop.used = 1;
      troop.weapon = static_cast<std::uint16_t>(pool[slot].weapon);
      troop.troopNumber = static_cast<std::uint16_t>(slot + 1);
      troop.fullMachines = static_cast<std::uint8_t>(g.Weapon(pool[slot].weapon).machines);
      for (int m = 0; m < troop.fullMachines; ++m) troop.strengths[m] = 10;
      std::strcpy(troop.name, pool[slot].name);
    }
    Stored(kBarge).cargo[0] = kBargeCargo + 1;
    Stored(kBarge).flags = kTroopCarrying;
    Stored(kBargeCargo).carrier = kBarge + 1;
    Stored(kBargeCargo).flags = kTroopAboard;
  }

  KWTCStoredTroop& Stored(int slot) { return g.State().campaign->GetStoredTroop(slot); }
  void Open() { OpenEntry(RunTroopOrganizeDialog, "部隊編成"); }

  POINT RowCentre(int list, int row) {
    HWND box = GetDlgItem(dialog, list);
    RECT item{};
    ui.Run([&] { SendMessageA(box, LB_GETITEMRECT, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&item)); });
    POINT point{(item.left + item.right) / 2, (item.top + item.bottom) / 2};
    ClientToScreen(box, &point);
    return point;
  }
  // A press on a row of one list, a drag and the release on a row of a list. Two presses in a row land
  // apart, so that they never make a double click (which opens the details).
  void Drag(int fromList, int fromRow, int toList, int toRow) {
    POINT from = RowCentre(fromList, fromRow);
    from.x += (presses_++ % 2) * 8;
    const POINT to = RowCentre(toList, toRow);
    platform::InjectMouseMove(from.x, from.y);
    platform::InjectMouseButton(VK_LBUTTON, true);
    ASSERT_TRUE(Settle());
    platform::InjectMouseMove(to.x, to.y);
    ASSERT_TRUE(Settle());
    platform::InjectMouseButton(VK_LBUTTON, false);
    ASSERT_TRUE(Settle());
  }
  void Choose(int row) { Drag(KWTCOrganizationListBox::kPoolId, row, KWTCOrganizationListBox::kPoolId, row); }
  void LoadRow(int row) { Drag(KWTCOrganizationListBox::kPoolId, row, KWTCOrganizationListBox::kCargoId, 0); }
  std::vector<int> CargoData() {
    return ui.Run([this] {
      HWND cargo = GetDlgItem(dialog, KWTCOrganizationListBox::kCargoId);
      std::vector<int> data;
      for (int row = 0; row < 3; ++row) data.push_back(static_cast<int>(SendMessageA(cargo, LB_GETITEMDATA, row, 0)));
      return data;
    });
  }
  int presses_ = 0;
  std::vector<std::string> Notes() {
    std::vector<std::string> texts;
    for (const platform::ShownMessageBox& box : platform::TakeShownMessageBoxes()) {
      EXPECT_EQ(box.caption, "確認");
      texts.push_back(box.text);
    }
    return texts;
  }
};

}  // namespace

TEST(TroopOrganizationDialog, TroopsAreLoadedIntoTheSelectedCarrierAndUnloadedAgain) {
  OrganizationScreen s;
  s.Open();
  // Rows by number: the slots in order. The carrier's two cargo slots are empty, the rest are none.
  s.Choose(kCarrier);
  EXPECT_EQ(s.CargoData(), (std::vector<int>{1, 1, 0}));

  s.LoadRow(kRifles);
  EXPECT_EQ(s.CargoData(), (std::vector<int>{kRifles + 2, 1, 0}));
  EXPECT_EQ(s.Stored(kRifles).flags & kTroopAboard, kTroopAboard);
  EXPECT_EQ(s.Stored(kRifles).carrier, kCarrier + 1);
  EXPECT_EQ(s.Stored(kCarrier).flags & kTroopCarrying, kTroopCarrying);
  EXPECT_TRUE(s.Notes().empty());

  s.LoadRow(kRifles);
  s.LoadRow(kCarrier);
  s.LoadRow(kTanks);
  EXPECT_EQ(s.Notes(), (std::vector<std::string>{"すでに搭乗中です。", "自分自身を搭載することは出来ません。",
                                                 "搭載できません。"}));
  window_testing::ExpectStoredScreenshot(s.dialog, "troop_organization_dialog");

  // Out of the cargo list onto the pool list, after the question; No keeps it aboard.
  platform::ScriptMessageBoxAnswers({IDNO, IDYES});
  s.Drag(KWTCOrganizationListBox::kCargoId, 0, KWTCOrganizationListBox::kPoolId, 3);
  EXPECT_EQ(s.Stored(kRifles).carrier, kCarrier + 1);
  s.Drag(KWTCOrganizationListBox::kCargoId, 0, KWTCOrganizationListBox::kPoolId, 3);
  EXPECT_EQ(s.Notes(),
            (std::vector<std::string>{"Riflesを降ろしてもよろしいですか？", "Riflesを降ろしてもよろしいですか？"}));
  EXPECT_EQ(s.CargoData(), (std::vector<int>{1, 1, 0}));
  EXPECT_EQ(s.Stored(kRifles).flags & kTroopAboard, 0);
  EXPECT_EQ(s.Stored(kRifles).carrier, 0);
  EXPECT_EQ(s.Stored(kCarrier).flags & kTroopCarrying, 0);

  // A troop without cargo slots carries nothing; a press on an empty row clears the selection.
  s.Choose(kGuards);
  EXPECT_EQ(s.CargoData(), (std::vector<int>{0, 0, 0}));
  s.LoadRow(kRifles);
  EXPECT_EQ(s.Notes(), (std::vector<std::string>{"Guardsには部隊を搭載できません。"}));
  s.Choose(12);
  EXPECT_FALSE(s.ui.Run([&] { return IsWindowEnabled(GetDlgItem(s.dialog, KWTCTroopOrganizationDialog::kDisband)); }));
  s.Click(KWTCTroopOrganizationDialog::kClose);
  EXPECT_EQ(s.Result(), 1);
}

TEST(TroopOrganizationDialog, RenamingDisbandingAndRenumbering) {
  OrganizationScreen s;
  s.Open();
  s.Choose(kGuards);
  s.Click(KWTCTroopOrganizationDialog::kRename);
  HWND rename = s.NestedDialog();
  ASSERT_NE(rename, nullptr);
  auto accept = [&](const char* name) {
    s.ui.Run([&] { SetWindowTextA(GetDlgItem(rename, KWTCCampaignTroopRenameDialog::kName), name); });
    s.ClickAt(s.Centre(GetDlgItem(rename, KWTCCampaignTroopRenameDialog::kAccept)));
  };
  accept("　 ");
  EXPECT_EQ(s.NestedDialog(), rename);
  accept("Zouaves　");
  EXPECT_EQ(s.NestedDialog(), nullptr);
  EXPECT_STREQ(s.Stored(kGuards).name, "Zouaves");

  // The barge goes with the troop it carries; No keeps both.
  s.Choose(kBarge);
  platform::ScriptMessageBoxAnswers({IDNO, IDYES});
  s.Click(KWTCTroopOrganizationDialog::kDisband);
  EXPECT_TRUE(s.Stored(kBarge).IsUsed());
  s.Click(KWTCTroopOrganizationDialog::kDisband);
  const std::vector<platform::ShownMessageBox> boxes = platform::TakeShownMessageBoxes();
  ASSERT_EQ(boxes.size(), 3u);  // the blank name, and the question twice
  EXPECT_EQ(boxes[0].text, "部隊名が空白です。\n部隊名を入力してください。");
  EXPECT_EQ(boxes[2].text, "Bargeを解散します。\nよろしいですか？");
  EXPECT_FALSE(s.Stored(kBarge).IsUsed());
  EXPECT_FALSE(s.Stored(kBargeCargo).IsUsed());
  EXPECT_EQ(s.g.State().campaign->CountHeldTroops(), 4);

  // The tank troop takes its second arms set; its details open over the dialog.
  s.Choose(kTanks);
  s.Click(KWTCTroopOrganizationDialog::kArms);
  HWND arms = s.NestedDialog();
  ASSERT_NE(arms, nullptr);
  s.ClickAt(s.Centre(GetDlgItem(arms, KWTCArmChangeDialog::kFirstSet + 1)));
  s.ClickAt(s.Centre(GetDlgItem(arms, KWTCArmChangeDialog::kDecide)));
  EXPECT_EQ(s.NestedDialog(), nullptr);
  EXPECT_EQ(s.Stored(kTanks).armsSet, 1);
  EXPECT_EQ(s.Stored(kTanks).ammunition[0], 4);
  s.Click(KWTCTroopOrganizationDialog::kDetails);
  HWND details = s.NestedDialog();
  ASSERT_NE(details, nullptr);
  s.ui.Run([&] { PostMessageA(details, WM_CLOSE, 0, 0); });
  ASSERT_TRUE(Settle());
  EXPECT_EQ(s.NestedDialog(), nullptr);

  // Sorted by name, then numbered in that order: Carrier, Rifles, Tanks, Zouaves.
  s.Click(KWTCTroopOrganizationDialog::kSortByName);
  s.Click(KWTCTroopOrganizationDialog::kRenumber);
  const int numbers[] = {s.Stored(kCarrier).troopNumber, s.Stored(kRifles).troopNumber, s.Stored(kTanks).troopNumber,
                         s.Stored(kGuards).troopNumber};
  EXPECT_EQ(std::vector<int>(std::begin(numbers), std::end(numbers)), (std::vector<int>{1, 2, 3, 4}));
  // The close box ends with 0.
  s.ui.Run([&] { PostMessageA(s.dialog, WM_CLOSE, 0, 0); });
  ASSERT_TRUE(Settle());
  EXPECT_EQ(s.Result(), 0);
}
