// The production dialog run modally on a user-interface thread and clicked like a player: the weapons it
// lists, orders registered and cancelled against the running money and counts, its refusals, sorting, what
// "生産" makes and what closing leaves behind.
#include "windows/production_dialog.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "model/campaign/campaign_data.h"
#include "model/rule_switches.h"
#include "model/troops/troop_record.h"
#include "platform/threads.h"
#include "tests/platform/stored_screenshot.h"
#include "tests/windows/production_test_support.h"
#include "windows/arm_change_dialog.h"
#include "windows/stored_troop_list.h"
#include "windows/weapon_info_dialog.h"

namespace {

using namespace production_testing;
using Dialog = KWTCProductionDialog;

using Strings = std::vector<std::string>;

}  // namespace

TEST(ProductionDialog, ListsTheProducibleWeaponsOfTheCellsLayersByTypeAndSortsByTheHeaders) {
  ProductionScreen s;
  s.Open();
  // Type order: infantry (1), tank (3), fighter (20). Not listed: no producible bit, not in production, a
  // seaplane away from a seaplane base, a ship at a factory without sea layers.
  const std::vector<std::int32_t> byType{kInfantry, kTank, kFighter};
  EXPECT_EQ(s.WeaponIds(), byType);
  EXPECT_EQ(s.Text(Dialog::kMoney), "1000");
  EXPECT_EQ(s.Text(Dialog::kTroops), "0/20 ");
  EXPECT_EQ(s.Text(Dialog::kStoredCount), "収納数  0/4");

  // The active header reverses the list; twice gives the order back.
  s.Click(Dialog::kSortByType);
  EXPECT_EQ(s.WeaponIds(), (std::vector<std::int32_t>{kFighter, kTank, kInfantry}));
  s.Click(Dialog::kSortByType);
  EXPECT_EQ(s.WeaponIds(), byType);
  // Full-troop prices: tank 200, infantry 100, fighter 300.
  s.Click(Dialog::kSortByPrice);
  EXPECT_EQ(s.WeaponIds(), (std::vector<std::int32_t>{kInfantry, kTank, kFighter}));
  s.Click(Dialog::kSortByPrice);
  EXPECT_EQ(s.WeaponIds(), (std::vector<std::int32_t>{kFighter, kTank, kInfantry}));
  s.Click(Dialog::kSortByName);  // 戦闘機, 中戦車, 歩兵 by their Shift-JIS bytes
  EXPECT_EQ(s.WeaponIds(), (std::vector<std::int32_t>{kFighter, kTank, kInfantry}));
  EXPECT_TRUE(s.Warnings().empty());
}

TEST(ProductionDialog, TheCellsTerrainAndBuildingDecideTheWeaponsAndTheLayerNotes) {
  struct Case {
    const char* what;
    int category;
    std::uint8_t flags;
    std::uint8_t layerMask;
    std::vector<std::int32_t> listed;
    const char* notes[2];  // null: none
  };
  const Case cases[] = {
      {"a factory", kCategoryBuilding + 2, 0, 0, {kInfantry, kTank, kFighter}, {nullptr, nullptr}},
      {"an airport serving the high air only", kCategoryAirport, 0, 0x02, {kFighter}, {"高空:○", "低空:×"}},
      {"a port that is a seaplane base", kCategoryPort, kTerrainFlagSeaplaneBase, 0, {kSeaplane}, {"海上:○", "海中:○"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ProductionScreen s;
    s.g.Terrain(kFactory).category = static_cast<std::uint8_t>(c.category);
    s.g.Terrain(kFactory).flags = c.flags;
    s.g.State().FindBuildingAt(kFactoryColumn, kFactoryRow)->layerMask = c.layerMask;
    s.Open();
    EXPECT_EQ(s.WeaponIds(), c.listed);
    for (int i = 0; i < 2; ++i) {
      const int id = i == 0 ? Dialog::kLayerNote1 : Dialog::kLayerNote2;
      EXPECT_EQ(GetDlgItem(s.dialog, id) != nullptr, c.notes[i] != nullptr);
      if (c.notes[i] != nullptr) {
        EXPECT_EQ(s.Text(id), c.notes[i]);
      }
    }
  }
}

TEST(ProductionDialog, AnOrderHoldsAtMostTheWeaponsMachinesAndIsPaidFromTheRunningMoney) {
  ProductionScreen s;
  s.Open();
  EXPECT_FALSE(s.Enabled(Dialog::kRegister));
  s.Order(kTank);  // 10 chosen, the tank fields 4: the price of 4
  s.Order(kInfantry, 3);
  EXPECT_TRUE(s.Warnings().empty());
  EXPECT_EQ(s.Entries(), (std::vector<std::int32_t>{MakeNewOrderEntry(4, kTank), MakeNewOrderEntry(3, kInfantry)}));
  EXPECT_EQ(s.Budget().money, kStartMoney - 200 - 30);
  EXPECT_EQ(s.Budget().troops, 2);
  EXPECT_EQ(s.Text(Dialog::kMoney), "770");
  EXPECT_EQ(s.Text(Dialog::kTroops), "2/20 ");
  EXPECT_EQ(s.Text(Dialog::kStoredCount), "収納数  2/4");
  // Registering is a preview: the game's money and troops are as they were.
  EXPECT_EQ(static_cast<int>(s.g.State().GetCountry(kUser).money), kStartMoney);
  EXPECT_EQ(s.g.State().CountTroops(kUser), 0);

  // A double-click on a weapon registers it too.
  s.ChooseMachines(10);
  s.ChooseWeapon(kInfantry, true);
  EXPECT_EQ(s.Entries().size(), 3u);
  EXPECT_EQ(s.Budget().money, 770 - 100);
}

TEST(ProductionDialog, RefusesOrdersItCannotPlace) {
  struct Case {
    const char* what;
    void (*setUp)(ProductionScreen& s);
    int weapon;  // 0: no weapon chosen
    const char* warning;
  };
  const Case cases[] = {
      {"no weapon chosen", nullptr, 0, "生産する兵器を選択してください。"},
      {"the troop limit reached",
       [](ProductionScreen& s) {
         s.g.State().GetCountry(kUser).troopLimit = 1;
         s.StoreTroop(kInfantry);
       },
       kTank, "これ以上部隊を生産できません。"},
      {"the production limit reached under rule 50",
       [](ProductionScreen& s) {
         s.rules.Set(kRuleProductionLimit, 1);
         s.g.State().GetCountry(kUser).troopsProduced = 3;
         s.g.State().GetCountry(kUser).productionLimit = 3;
       },
       kTank, "これ以上部隊を生産できません。"},
      {"the money short of the price", [](ProductionScreen& s) { s.g.State().GetCountry(kUser).money = 199; }, kTank,
       "兵器を購入するための軍資金が足りません。"},
      {"the building full of stored troops",
       [](ProductionScreen& s) {
         for (int i = 0; i < kFactoryCapacity; ++i) s.StoreTroop(kInfantry);
       },
       kInfantry, "建物の最大収納数を超えるため生産できません。"},
      {"a garrison capacity above the building's twelve slots",
       [](ProductionScreen& s) {
         s.g.Terrain(kFactory).garrisonCapacity = 14;
         for (int i = 0; i < kGarrisonSlotCount; ++i) s.StoreTroop(kInfantry);
       },
       kInfantry, "建物の最大収納数を超えるため生産できません。"},
      {"a campaign side with 495 held troops and 5 on the map",
       [](ProductionScreen& s) {
         KWTCGameState& game = s.g.State();
         if (game.campaign == nullptr) game.campaign = std::make_unique<KWTCCampaignData>();
         game.progress->gameKind = kGameKindCampaign;
         game.campaign->playerCountry = kUser;
         for (int slot = 0; slot < 495; ++slot) game.campaign->GetStoredTroop(slot).used = 1;
         for (int i = 0; i < 5; ++i) s.g.AddTroop({.country = kUser, .weapon = kInfantry, .column = 5, .row = 4});
       },
       kInfantry, "部隊数が保有部隊最大数 500 に達しています。"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ProductionScreen s;
    if (c.setUp != nullptr) c.setUp(s);
    s.Open();
    const std::vector<std::int32_t> before = s.Entries();
    const KWTCProductionBudget budget = s.Budget();
    if (c.weapon != 0) s.ChooseWeapon(c.weapon);
    // Without a weapon chosen the button is disabled: the dialog's step is run as a double-click would.
    if (c.weapon != 0) {
      s.Click(Dialog::kRegister);
    } else {
      s.ui.Run([&] { s.current->Register(); });
    }
    EXPECT_EQ(s.Warnings(), Strings{c.warning});
    EXPECT_EQ(s.Entries(), before);
    EXPECT_EQ(s.Budget().money, budget.money);
    EXPECT_EQ(s.Budget().troops, budget.troops);
    EXPECT_EQ(s.Result(), -2);  // still open
  }
}

TEST(ProductionDialog, CancellingGivesTheMoneyBackAndMovesTheSelectionAndArmsSets) {
  ProductionScreen s;
  const int stored = s.StoreTroop(kFighter);
  s.Open();
  s.Order(kInfantry, 5);
  s.Order(kTank);
  s.Order(kTank, 2);
  ASSERT_EQ(s.Entries().size(), 4u);  // the stored fighter first
  EXPECT_EQ(s.Budget().money, kStartMoney - 50 - 200 - 100);
  // The arms set of the first tank as the arms change would choose it.
  s.ui.Run([&] { s.current->armsSets[2] = 1; });

  // A stored troop can be selected but neither cancelled nor re-armed.
  s.ClickRow(Dialog::kStoredList, 0);
  EXPECT_FALSE(s.Enabled(Dialog::kCancel));
  EXPECT_FALSE(s.Enabled(Dialog::kArmChange));
  s.ClickRow(Dialog::kStoredList, 0, true);
  EXPECT_EQ(s.Entries().size(), 4u);
  s.ClickRow(Dialog::kStoredList, 1);
  EXPECT_TRUE(s.Enabled(Dialog::kCancel));
  EXPECT_FALSE(s.Enabled(Dialog::kArmChange));  // infantry has one arms set

  // The last of the three cancelled: the new last is selected.
  s.ClickRow(Dialog::kStoredList, 3);
  EXPECT_TRUE(s.Enabled(Dialog::kArmChange));  // the tank has two
  s.Click(Dialog::kCancel);
  EXPECT_EQ(s.StoredSelection(), 2);
  EXPECT_EQ(s.Budget().money, kStartMoney - 50 - 200);
  // The first cancelled by a double-click: the selection stays at its place and the tank's set moves up.
  s.ClickRow(Dialog::kStoredList, 1, true);
  EXPECT_EQ(s.StoredSelection(), 1);
  EXPECT_EQ(s.Entries(), (std::vector<std::int32_t>{MakeStoredTroopEntry(kUser, stored), MakeNewOrderEntry(4, kTank)}));
  EXPECT_EQ(s.ui.Run([&] { return s.current->armsSets[1]; }), 1);
  EXPECT_EQ(s.Budget().money, kStartMoney - 200);
  EXPECT_EQ(s.Budget().troops, 2);
  EXPECT_EQ(s.Text(Dialog::kMoney), "800");
  EXPECT_EQ(s.Text(Dialog::kStoredCount), "収納数  2/4");

  s.ui.Run([&] {
    SendMessageA(GetDlgItem(s.dialog, Dialog::kStoredList), LB_SETCURSEL, static_cast<WPARAM>(-1), 0);
    s.current->CancelOrder();
  });
  EXPECT_EQ(s.Warnings(), Strings{"生産を取り消す収納部隊を選択してください。"});

  s.Click(Dialog::kProduce);
  EXPECT_EQ(s.Result(), 1);
  KWTCGameState& game = s.g.State();
  EXPECT_EQ(game.CountTroops(kUser), 2);
  EXPECT_EQ(static_cast<int>(game.GetCountry(kUser).money), kStartMoney - 200);
  const KWTCBuilding& factory = *game.FindBuildingAt(kFactoryColumn, kFactoryRow);
  ASSERT_EQ(factory.CountGarrison(), 2);
  const KWTCTroopRecord& tank = game.GetTroopRecord(kUser, factory.garrison[1].troop);
  EXPECT_EQ(static_cast<int>(tank.weapon), kTank);
  EXPECT_EQ(tank.CountUnits(), 4);
  EXPECT_EQ(static_cast<int>(tank.armsSet), 1);
  EXPECT_EQ(static_cast<int>(tank.ammunition[0]), 4);
}

TEST(ProductionDialog, ProduceSkipsWhatTheGameRefusesAndClosingCreatesNothing) {
  enum Ending { kProduceButton, kCloseButton, kRightClick, kMapGameEnds };
  struct Case {
    const char* what;
    Ending ending;
    int result, troops, money;
  };
  // Orders of a tank (200) and a fighter (300); the money falls to 250 while the dialog is open, so the game
  // makes the tank only.
  const Case cases[] = {
      {"produced", kProduceButton, 1, 1, 50},
      {"closed", kCloseButton, 0, 0, 250},
      {"right-clicked", kRightClick, 0, 0, 250},
      {"the map game ends", kMapGameEnds, 0, 0, 250},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ProductionScreen s;
    s.Open();
    s.Order(kTank);
    s.Order(kFighter);
    ASSERT_EQ(s.Entries().size(), 2u);
    s.ui.Run([&] { s.g.State().GetCountry(kUser).money = 250; });
    switch (c.ending) {
      case kProduceButton:
        s.Click(Dialog::kProduce);
        break;
      case kCloseButton:
        s.Click(Dialog::kClose);
        break;
      case kRightClick: {
        RECT frame{};
        GetWindowRect(GetDlgItem(s.dialog, Dialog::kMoneyLabel), &frame);
        s.ClickAt({frame.right + 2, frame.top - 6}, VK_RBUTTON);
        break;
      }
      case kMapGameEnds:
        s.g.State().mapGameRunning = 0;
        ASSERT_TRUE(screen_kit::PumpUntil([&] { return !s.run.running; }));
        ASSERT_TRUE(Settle());
        break;
    }
    EXPECT_FALSE(s.run.running);
    EXPECT_EQ(s.Result(), c.result);
    EXPECT_EQ(s.g.State().CountTroops(kUser), c.troops);
    EXPECT_EQ(static_cast<int>(s.g.State().GetCountry(kUser).money), c.money);
    EXPECT_TRUE(s.Warnings().empty());
  }
}

TEST(ProductionDialog, LooksAsStored) {
  ProductionScreen s;
  s.rules.Set(kRuleProductionTurns, 1);
  const int stored = s.StoreTroop(kInfantry);
  s.g.TroopRecord(kUser, stored).flags |= kTroopInProduction;
  s.g.TroopRecord(kUser, stored).productionTurns = 2;
  s.StoreTroop(kFighter);
  s.g.State().GetCountry(kUser).money = 400;
  s.Open();
  s.Order(kTank);  // leaves 200: the fighter's 300 turns red
  s.ChooseWeapon(kInfantry);
  s.ClickRow(Dialog::kStoredList, 2);
  window_testing::ExpectStoredScreenshot(s.dialog, "production_dialog");
}

TEST(ProductionDialog, TheArmsOfAnOrderAreChosenInTheArmsChangeAndTheDetailsStepThroughTheList) {
  ProductionScreen s;
  s.Open();
  s.Order(kTank);
  s.ClickRow(Dialog::kStoredList, 0);
  ASSERT_TRUE(s.Enabled(Dialog::kArmChange));
  s.Click(Dialog::kArmChange);
  HWND arms = s.NestedDialog();
  ASSERT_NE(arms, nullptr);
  EXPECT_EQ(s.TextOf(arms), "初期武装選択");
  s.ClickAt(s.Centre(GetDlgItem(arms, KWTCArmChangeDialog::kFirstSet + 1)));
  s.ClickAt(s.Centre(GetDlgItem(arms, KWTCArmChangeDialog::kDecide)));
  EXPECT_FALSE(IsWindow(arms));
  EXPECT_EQ(s.ui.Run([&] { return s.current->armsSets[0]; }), 1);
  EXPECT_TRUE(s.run.running);

  // The details open on the chosen weapon and step to the next one of the list as it is sorted.
  s.ChooseWeapon(kTank);
  s.Click(Dialog::kDetails);
  HWND details = s.NestedDialog();
  ASSERT_NE(details, nullptr);
  auto shownWeapon = [&] {
    return s.ui.Run([&] {
      auto* window = dynamic_cast<KWTCWeaponInfoDialog*>(tqCWindow::FromHandle(details));
      return window != nullptr ? window->GetCurrentWeapon() : -1;
    });
  };
  EXPECT_EQ(shownWeapon(), kTank);
  s.ClickAt(s.Centre(GetDlgItem(details, KWTCWeaponInfoDialog::kNext)));
  EXPECT_EQ(shownWeapon(), kFighter);
  s.ClickAt(s.Centre(GetDlgItem(details, KWTCWeaponInfoDialog::kClose)));
  EXPECT_FALSE(IsWindow(details));
  EXPECT_TRUE(s.run.running);

  s.Click(Dialog::kProduce);
  const KWTCBuilding& factory = *s.g.State().FindBuildingAt(kFactoryColumn, kFactoryRow);
  EXPECT_EQ(static_cast<int>(s.g.State().GetTroopRecord(kUser, factory.garrison[0].troop).armsSet), 1);
}
