// A small game in camp 0's production phase: its capital and a factory that stores four troops, and the
// weapons the production tests order, some of which the factory may not produce.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <string>
#include <vector>

#include "lib/window.h"
#include "model/game_state.h"
#include "model/map/terrain.h"
#include "model/rule_switches.h"
#include "model/troops/placement.h"
#include "model/troops/troop_record.h"
#include "model/turns/game_progress.h"
#include "model/weapons/weapon.h"
#include "platform/backend/headless/headless_display.h"
#include "platform/combo_box.h"
#include "platform/dialog.h"
#include "platform/list_box.h"
#include "platform/message_box.h"
#include "platform/message_queue.h"
#include "platform/window_enum.h"
#include "platform/window_geometry.h"
#include "platform/window_input.h"
#include "platform/window_manager.h"
#include "tests/model/support/scenes.h"
#include "tests/model/support/small_game.h"
#include "tests/model/support/test_weapons.h"
#include "tests/support/screen_kit.h"
#include "windows/place_weapon_dialog.h"
#include "windows/production_dialog.h"

namespace production_testing {

using passage_test::kCapital;
using passage_test::kFactory;

constexpr int kUser = 0;
constexpr int kInfantry = 1;   // ground, 10 machines at 10 each
constexpr int kTank = 2;       // ground, 4 machines at 50 each, two arms sets
constexpr int kFighter = 3;    // high air, 3 machines at 100 each
constexpr int kRetired = 4;    // without the producible bit
constexpr int kUnbuilt = 5;    // not in production
constexpr int kSeaplane = 6;   // based at seaplane bases only
constexpr int kDestroyer = 7;  // sea: the factory offers no sea layer
constexpr int kFactoryColumn = 3;
constexpr int kFactoryRow = 2;
constexpr int kFactoryCapacity = 4;
constexpr int kStartMoney = 1000;

inline small_game::GameSpec ProductionSpec() { return {.width = 8, .height = 6, .setUp = passage_test::PlainMap}; }

// Camp 0 played by the user, waiting for the user in its production phase, with its capital at (1, 1) and
// the factory at (3, 2); every weapon above on its producible lists.
inline void SetUpProductionGame(small_game::SmallGame& g) {
  KWTCGameState& game = g.State();
  g.TakePart({.country = kUser,
              .participation = kCountryUserPlayed,
              .money = kStartMoney,
              .moneyCap = 999999,
              .troopLimit = 20});
  game.GetCountry(kUser).productionLimit = 30;
  g.AddBuilding({.kind = kCapital, .owner = kUser + 1, .column = 1, .row = 1});
  game.progress->capitals[kUser] = {1, 1};
  KWTCTerrain& factory = g.Terrain(kFactory);
  factory.fifthMask = kPlaceGround | kPlaceAircraft;
  factory.garrisonCapacity = kFactoryCapacity;
  factory.admitMask = factory.storeMask = factory.refitMask = 0x1B;
  g.AddBuilding({.kind = kFactory, .owner = kUser + 1, .column = kFactoryColumn, .row = kFactoryRow});

  using small_game::OfferedWeapon;
  g.AddWeapon(OfferedWeapon(kInfantry, "歩兵", "小銃兵").MoveType(10).Type(1).Machines(10).Price(10));
  g.AddWeapon(OfferedWeapon(kTank, "中戦車", "九七式").MoveType(2).Type(3).Machines(4).Price(50).ProductionTurns(2));
  const int gun = g.AddArms({.name = "戦車砲"});
  g.Arm(kTank, 0, gun, 8);
  g.Weapon(kTank).armsSets[1].ammunition[0] = 4;
  g.AddWeapon(OfferedWeapon(kFighter, "戦闘機", "零戦").Layer(1).MoveType(0).Type(20).Machines(3).Price(100));
  g.AddWeapon(OfferedWeapon(kRetired, "旧歩兵").MoveType(10).Type(1).Machines(10).Price(5).Flags(0));
  g.AddWeapon(OfferedWeapon(kUnbuilt, "未成兵").MoveType(10).Type(1).Machines(10).Price(5).InProduct(0));
  g.AddWeapon(OfferedWeapon(kSeaplane, "水偵").Layer(2).MoveType(1).Type(11).Machines(2).Price(80));
  g.AddWeapon(OfferedWeapon(kDestroyer, "駆逐艦").Layer(4).MoveType(16).Type(40).Machines(1).Price(300));
  const int sprites[][2] = {{kInfantry, 1001}, {kTank, 1002}, {kFighter, 2001}};
  for (const auto& [id, sprite] : sprites) g.Weapon(id).unitSprite = static_cast<std::uint16_t>(sprite);
  KWTCProducibleList& lists = game.GetProducibleList(kUser);
  for (int id : {kFighter, kSeaplane}) lists.Add(0, id);
  for (int id : {kInfantry, kRetired, kTank, kUnbuilt}) lists.Add(1, id);
  lists.Add(2, kDestroyer);

  game.progress->phase = kProductionPhase;
  game.progress->currentCountry = kUser;
  game.SetPlayerCountry(kUser);
  game.mapGameRunning = 1;
  game.waitingForUser = 1;
  game.zoom = 1;
}

using screen_kit::OwnerWindow;
using screen_kit::Settle;

// The production game, its pictures and fonts, and a user-interface thread that runs the dialogs over an
// owner window, clicked through the display's routing.
class ProductionScreen {
 public:
  ProductionScreen() : g(ProductionSpec()) {
    SetUpProductionGame(g);
    screen_kit::DrawGameWithProbeArt(g.State(), g.folder.Path());
    platform::TakeShownMessageBoxes();
    ui.Run([this] { EXPECT_TRUE(owner.Create()); });
  }
  ~ProductionScreen() {
    if (run.running) ui.Run([this] { PostMessageA(dialog, WM_CLOSE, 0, 0); });
    Settle();
    ui.Run([this] { owner.Destroy(); });
  }

  // Runs the dialog of the kind modally on the thread, made with the owner and the arguments; it lives on the
  // thread's stack while it runs, as the map window keeps it.
  template <typename Kind, typename... Args>
  void OpenDialog(Args... args) {
    dialog = screen_kit::RunOnThread<Kind>(ui, run, {}, &owner, args...);
    ASSERT_NE(dialog, nullptr);
    current = dynamic_cast<KWTCProductionDialog*>(run.current);
  }
  void Open(int column = kFactoryColumn, int row = kFactoryRow) { OpenDialog<KWTCProductionDialog>(column, row); }
  // Runs a dialog through its entry point over the owner window, as its opener calls it; the result is the
  // entry point's.
  void OpenEntry(int (*entry)(HWND), const char* caption) {
    run.running = true;
    ui.Post([this, entry] {
      run.result = entry(owner.window);
      run.running = false;
    });
    ASSERT_TRUE(Settle());
    dialog = FindWindowA(WC_DIALOG, caption);
    ASSERT_NE(dialog, nullptr);
  }

  void ClickAt(POINT point, int button = VK_LBUTTON) {
    screen_kit::ClickAt(point, button);
    ASSERT_TRUE(Settle());
  }
  POINT Centre(HWND window) { return screen_kit::MiddleOf(window); }
  void Click(int id) { ClickAt(Centre(GetDlgItem(dialog, id))); }
  // A click on row i of one of the two lists.
  void ClickRow(int list, int i, bool twice = false) {
    screen_kit::ClickListRow(ui, dialog, list, i, twice);
    ASSERT_TRUE(Settle());
  }
  // Selects the weapon's row of the weapon list.
  void ChooseWeapon(int weapon, bool twice = false) {
    const std::vector<std::int32_t> ids = WeaponIds();
    const auto at = std::find(ids.begin(), ids.end(), weapon);
    ASSERT_NE(at, ids.end()) << "weapon " << weapon << " is not listed";
    ClickRow(KWTCProductionDialog::kWeaponList, static_cast<int>(at - ids.begin()), twice);
  }
  void ChooseMachines(int machines) {
    ui.Run([&] {
      HWND combo = GetDlgItem(dialog, KWTCProductionDialog::kMachines);
      SendMessageA(combo, CB_SETCURSEL, static_cast<WPARAM>(machines - 1), 0);
      SendMessageA(dialog, WM_COMMAND, MAKEWPARAM(KWTCProductionDialog::kMachines, CBN_SELCHANGE),
                   reinterpret_cast<LPARAM>(combo));
    });
  }
  void Order(int weapon, int machines = 10) {
    ChooseMachines(machines);
    ChooseWeapon(weapon);
    Click(KWTCProductionDialog::kRegister);
  }

  // The weapon ids of the dialog's list, in list order.
  std::vector<std::int32_t> WeaponIds() {
    return ui.Run([this] {
      if (current != nullptr) return current->GetWeaponIds();
      auto* placement = dynamic_cast<KWTCPlaceWeaponDialog*>(run.current);
      return placement != nullptr ? placement->GetWeaponIds() : std::vector<std::int32_t>{};
    });
  }
  std::vector<std::int32_t> Entries() {
    return ui.Run([this] { return current->GetEntries(); });
  }
  KWTCProductionBudget Budget() {
    return ui.Run([this] { return current->budget; });
  }
  int StoredSelection() {
    return ui.Run([this] {
      return static_cast<int>(SendMessageA(GetDlgItem(dialog, KWTCProductionDialog::kStoredList), LB_GETCURSEL, 0, 0));
    });
  }
  bool Enabled(int id) {
    return ui.Run([&] { return current != nullptr && current->IsButtonEnabled(id); });
  }
  std::string TextOf(HWND window) {
    return ui.Run([&] { return screen_kit::TextOf(window); });
  }
  std::string Text(int id) { return TextOf(GetDlgItem(dialog, id)); }
  // The visible dialog the shown one opened over itself, or null.
  HWND NestedDialog() { return screen_kit::OwnedPopup(dialog); }
  // The texts of the message boxes shown since the last call.
  std::vector<std::string> Warnings() {
    std::vector<std::string> texts;
    for (const platform::ShownMessageBox& box : platform::TakeShownMessageBoxes()) {
      EXPECT_EQ(box.caption, "警告");
      texts.push_back(box.text);
    }
    return texts;
  }
  int Result() {
    return ui.Run([this] { return run.result; });
  }
  // A troop stored in the factory.
  int StoreTroop(int weapon) {
    return g.AddTroop(
        {.country = kUser, .weapon = weapon, .column = kFactoryColumn, .row = kFactoryRow, .flags = kTroopStored});
  }

  screen_kit::QuietMessageBoxes quiet;
  small_game::SmallGame g;
  KWTCRuleSwitchOverride rules;
  screen_kit::UiThread ui;
  OwnerWindow owner{1000, 700};
  screen_kit::ThreadDialog<tqCModalDialog> run;
  KWTCProductionDialog* current = nullptr;  // when the dialog shown is the production dialog
  HWND dialog = nullptr;
};

}  // namespace production_testing
