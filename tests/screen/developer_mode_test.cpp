// The hidden developer mode: its switch word, what the developer popup's commands do to a hex, the forced
// ends of the Game menu and the analysis-map menu of the View menu.
#include "screen/developer_mode.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "lib/file.h"
#include "map_window_fixture.h"
#include "menu_test_window.h"
#include "model/game_state.h"
#include "model/map/terrain.h"
#include "model/support/small_game.h"
#include "model/support/test_weapons.h"
#include "model/troops/troop_record.h"
#include "model/turns/game_progress.h"
#include "model/turns/victory.h"
#include "platform/dialog.h"
#include "platform/message_box.h"
#include "platform/window_geometry.h"
#include "platform/window_input.h"
#include "screen/main_window_menu.h"
#include "tests/support/screen_input.h"

namespace {

using menu_testing::MenuTestWindow;
using menu_testing::PopupTexts;
using menu_testing::Pump;
using menu_testing::ShowPopup;
using small_game::SmallGame;
using small_game::StockWeapon;

// Writes the setting that IsDeveloperMode looks up. Tests may call it in the middle of a run,
// because the mode is asked for anew each time and the next menu opened already follows the new
// value.
void SetSwitch(const char* value) { tqCProfile("Environment", "LXTGZG_IAEC").WriteString(value); }

TEST(DeveloperMode, OnlyTheExactSwitchWordTurnsItOnAndEveryQueryReadsItAgain) {
  testing_support::TempProgramFolder folder;
  EXPECT_FALSE(IsDeveloperMode()) << "no setting";
  struct Case {
    const char* value;
    bool on;
  };
  // The values overwrite one another in the same folder. "MOSS" comes first, so the "moss" after
  // it must turn the mode off again, which an answer remembered from the first query would not do.
  for (const Case& c : std::vector<Case>{
           {"MOSS", true}, {"moss", false}, {"Moss", false}, {"MOSSX", false}, {"MOS", false}, {"", false}}) {
    SCOPED_TRACE(c.value);
    SetSwitch(c.value);
    EXPECT_EQ(IsDeveloperMode(), c.on);
  }
}

// A 4 × 4 map: a ten-machine weapon, one-machine weapons of strength 10 and 8, a capital and a depot.
struct DevGame {
  static constexpr int kCapitalKind = 31;
  static constexpr int kDepotKind = 32;
  SmallGame small;
  // Refers into small, which therefore has to be declared before it.
  KWTCGameData& game = small.Game();
  DevGame() : small({4, 4}) {
    small.Fill(1);
    small.TakePart({.country = 0});
    small.TakePart({.country = 1});
    small.Terrain(kCapitalKind).category = kCategoryCapital;
    // A category next to the capital's but not equal to it, so that the depot is treated as an
    // ordinary building when it is destroyed.
    small.Terrain(kDepotKind).category = kCategoryCapital + 1;
    // The figures matter to the tests below: full strength 9 is what each machine receives, and
    // fuel 80 is what the fuel commands take tenths of.
    small.AddWeapon(StockWeapon(1, 10).Strength(9).Fuel(80));
    small.AddWeapon(StockWeapon(2, 1).Fuel(50));
    small.AddWeapon(StockWeapon(3, 1).Strength(8).Fuel(50));
  }
};

TEST(DeveloperMode, MachinesSetTheStrengthsExperienceAndFatigueOfEveryTroopOnTheHex) {
  struct Case {
    int weapon;
    int machines;
    std::vector<int> strengths;  // machines 0-9
    int fatigue;
  };
  // With ten machines the count fills that many places with the weapon's strength, 9, and clears
  // the rest. A one-machine weapon keeps everything in its first place, and the expected values
  // agree with strength × count / 10 rounded down: 10 × 5 / 10 gives 5, while 8 × 1 / 10 gives 0.
  const std::vector<Case> cases = {
      {1, 3, {9, 9, 9, 0, 0, 0, 0, 0, 0, 0}, 12},
      {1, 10, {9, 9, 9, 9, 9, 9, 9, 9, 9, 9}, 12},
      {2, 5, {5, 0, 0, 0, 0, 0, 0, 0, 0, 0}, 12},
      {3, 1, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0}, 6},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "weapon " << c.weapon << ", " << c.machines << " machines");
    DevGame dev;
    const int troop = dev.small.AddTroop({.country = 0, .weapon = c.weapon, .column = 1, .row = 1});
    // The control troop has the same weapon but stands one column away and belongs to another
    // country, so only its position keeps it out of the command's reach.
    const int other = dev.small.AddTroop({.country = 1, .weapon = c.weapon, .column = 2, .row = 1});
    KWTCTroopRecord& record = dev.small.TroopRecord(0, troop);
    // Starts from zero so that the 200 expected below can only come from the command.
    record.experience = 0;
    DevSetStrength(dev.game, 1, 1, c.machines);
    // Copies all ten places, so strengths that should have been cleared are compared as well as
    // those that were set.
    EXPECT_EQ(std::vector<int>(record.strengths, record.strengths + 10), c.strengths);
    EXPECT_EQ(record.experience, 200) << "the threshold that a level experience of 250 reaches";
    EXPECT_EQ(record.fatigue, c.fatigue);
    EXPECT_EQ(dev.small.TroopRecord(1, other).fatigue, 0) << "a troop on another hex is left alone";
  }
}

TEST(DeveloperMode, FuelAndBuildingDestructionWorkOnTheHexAndNothingOffTheMap) {
  DevGame dev;
  const int troop = dev.small.AddTroop({.country = 0, .weapon = 1, .column = 1, .row = 1});
  KWTCTroopRecord& record = dev.small.TroopRecord(0, troop);
  struct Case {
    int tenths;
    int fuel;
  };
  // Fuel is set as a share of the weapon's full load, not of what the troop has left: 5 tenths of
  // 80 is 40 and 3 tenths is 24. Starting with 0 shows this, since a share of an empty tank would
  // stay 0.
  for (const Case& c : std::vector<Case>{{0, 0}, {5, 40}, {10, 80}, {3, 24}}) {
    DevSetFuel(dev.game, 1, 1, c.tenths);
    EXPECT_EQ(record.fuel, c.fuel) << c.tenths * 10 << "%";
  }
  // A hex off the map changes nothing.
  DevSetFuel(dev.game, -1, 0, 0);
  // Columns and rows of the 4 × 4 map run from 0 to 3, so 4 is the first value outside. The troop
  // must still have the 24 units of the last fuel case afterwards.
  DevSetStrength(dev.game, 4, 0, 1);
  DevDestroyBuilding(dev.game, 0, 4);
  EXPECT_EQ(record.fuel, 24);

  // 建物破壊: a capital keeps durability 1, another building drops to 0; the garrison is destroyed in both.
  const int capital = dev.small.AddBuilding({.kind = DevGame::kCapitalKind, .owner = 1, .column = 0, .row = 0});
  const int depot = dev.small.AddBuilding({.kind = DevGame::kDepotKind, .owner = 2, .column = 3, .row = 3});
  dev.small.Building(capital).durability = 30;
  dev.small.Building(depot).durability = 30;
  // The garrison is put together by hand from three parts that must agree: a troop that does not
  // stand on the map, a garrison slot of the capital pointing to it, and the stored flag in its
  // record.
  const int guard = dev.small.AddTroop({.country = 0, .weapon = 2, .column = 0, .row = 0, .stand = false});
  // The slot counts countries from 1, so the troop of country 0 is entered as 1. A 0 in the slot
  // therefore means that it is empty, which is what the test expects after the destruction.
  dev.small.Building(capital).garrison[0] = {1, static_cast<std::uint16_t>(guard)};
  dev.small.TroopRecord(0, guard).flags |= kTroopStored;
  DevDestroyBuilding(dev.game, 0, 0);
  DevDestroyBuilding(dev.game, 3, 3);
  DevDestroyBuilding(dev.game, 2, 2);  // no building: nothing
  EXPECT_EQ(dev.small.Building(capital).durability, 1);
  EXPECT_EQ(dev.small.Building(depot).durability, 0);
  EXPECT_EQ(dev.small.Building(capital).garrison[0].country, 0);
  EXPECT_NE(dev.small.TroopRecord(0, guard).state, 1) << "the garrison troop is gone";
  // Building destruction (rule switch 24) leaves the ruins to nobody.
  EXPECT_EQ(dev.small.Building(depot).owner, 0);
}

// Puts a game into a campaign's user phase by setting its fields directly, then opens a main
// window on it. The tests change single fields and reopen a popup to see how the menu follows. The
// members depend on their order, since game refers into small.
struct DevMenuFixture {
  SmallGame small;
  KWTCGameState& game = small.State();
  MenuTestWindow* main = nullptr;
  DevMenuFixture() {
    game.progress->gameKind = kGameKindCampaign;
    game.mapGameRunning = 1;
    game.waitingForUser = 1;
    game.progress->phase = 4;
    main = new MenuTestWindow(&small.Game());
    EXPECT_TRUE(main->Create());
    // The echo is a setting shared by the whole process, so the destructor has to switch it on
    // again.
    platform::SetMessageBoxEcho(false);
  }
  ~DevMenuFixture() {
    // Releases Shift even if a test left it held or stopped early; otherwise the next test would
    // start with the key down. The messages are pumped while the window still exists.
    platform::InjectKey(VK_SHIFT, false);
    Pump();
    game.mapGameRunning = 0;
    main->Destroy();
    platform::SetMessageBoxEcho(true);
    screen_kit::DropMessages();
  }
  HWND Window() const { return main->GetMainWindow(); }
  // Pumps after the key event so that the new state of Shift has arrived before the next popup is
  // opened.
  void HoldShift(bool down) {
    platform::InjectKey(VK_SHIFT, down);
    Pump();
  }
};

TEST(DeveloperMode, TheGameMenuOffersForcedEndsWithShiftAndTheForcedEndStopsTheGame) {
  DevMenuFixture fixture;
  // A campaign offers no player change outside the developer mode.
  EXPECT_EQ(ShowPopup(fixture.Window(), kMenuGame), "40063 | 40018");
  SetSwitch("MOSS");
  EXPECT_EQ(ShowPopup(fixture.Window(), kMenuGame), "40063 | 40018 | 40043");
  // The two conditions add up: the switch word alone brings 40043, and holding Shift as well
  // brings the four forced ends. Shift stays down until the fixture is destroyed.
  fixture.HoldShift(true);
  EXPECT_EQ(ShowPopup(fixture.Window(), kMenuGame), "40063 | 40018 | 40043 | 40114 40115 40116 40117");
  EXPECT_EQ(PopupTexts(GetSubMenu(GetMenu(fixture.Window()), kMenuGame)).back(), "敗北終了");
  // Not while an order is entered.
  fixture.game.orderEntry = 1;
  // Shift is still held and the mode is still on, yet the forced ends disappear, so order entry
  // outweighs both. The other entries stay in the menu, now marked with a minus.
  EXPECT_EQ(ShowPopup(fixture.Window(), kMenuGame), "-40063 | -40018 | -40043");
  fixture.game.orderEntry = 0;

  KWTCMapGameWaits& waits = fixture.game.waits;
  // Arms the wait by hand, standing in for a game-progress thread that waits for the user, so that
  // the command has something to answer.
  waits.actionPhase.armed = true;
  fixture.main->OpenChildWindow(KWTCChildWindow::kTool);
  // SendMessageA returns only after the window has handled the command, so the results can be
  // checked at once without pumping.
  SendMessageA(fixture.Window(), WM_COMMAND, kCmdForceVictory, 0);
  EXPECT_EQ(fixture.game.progress->stopFlag, 3);
  EXPECT_EQ(fixture.game.gameEndState, kGameEndVictory);
  EXPECT_EQ(fixture.game.gameUnchanged, 0);
  EXPECT_TRUE(waits.actionPhase.answered);
  EXPECT_EQ(waits.actionPhase.answer, 1);
  EXPECT_FALSE(waits.productionPhase.answered) << "the action phase is not the production step";

  // In the production phase the forced end ends the production step: the game finishes at once.
  fixture.game.progress->phase = kProductionPhase;
  // Only the production wait is checked from here on, because the action wait still holds its
  // answer from the forced victory. The end state is not reset either: the defeat has to replace
  // the victory.
  waits.productionPhase.armed = true;
  SendMessageA(fixture.Window(), WM_COMMAND, kCmdForceDefeat, 0);
  EXPECT_EQ(fixture.game.gameEndState, kGameEndDefeat);
  EXPECT_TRUE(waits.productionPhase.answered);
  EXPECT_EQ(waits.productionPhase.answer, 1);
}

TEST(DeveloperMode, TheViewMenuGetsTheAnalysisMapMenuCheckedByTheMode) {
  DevMenuFixture fixture;
  // The analysis menu is added or left out when the View popup opens, so the popup has to be
  // opened again after each change of the switch or the mode before its items are read.
  ShowPopup(fixture.Window(), kMenuView);
  HMENU view = GetSubMenu(GetMenu(fixture.Window()), kMenuView);
  EXPECT_EQ(PopupTexts(view).back(), "勝敗条件ﾗﾍﾞﾙ(&W)") << "no analysis menu outside the developer mode";

  SetSwitch("MOSS");
  // The analysis commands carry the mode in their number: 41000 plus the mode, so 41010 selects
  // mode 10, and 41026 and 41007 below select 26 and 7.
  SendMessageA(fixture.Window(), WM_COMMAND, 41010, 0);  // 自陣営戦力, 低空
  EXPECT_EQ(fixture.game.analysisMode, 10);
  ShowPopup(fixture.Window(), kMenuView);
  EXPECT_EQ(PopupTexts(view).back(), "分析マップ");
  // The analysis menu is the last item of the View menu. Its handle is fetched again after each
  // reopening below instead of being kept from an earlier one.
  HMENU analysis = GetSubMenu(view, GetMenuItemCount(view) - 1);
  ASSERT_NE(analysis, nullptr);
  EXPECT_EQ(PopupTexts(analysis), (std::vector<std::string>{"なし", "索敵率", "占領率", "自陣営戦力", "同盟陣営戦力",
                                                            "敵陣営戦力", "大陸マップ"}));
  // Gives one character for each position, 1 for a checked item and 0 for the others, so a single
  // comparison shows both that the right item is marked and that no other is.
  auto checked = [](HMENU menu) {
    std::string marks;
    for (int item = 0; item < GetMenuItemCount(menu); ++item) {
      marks += (GetMenuState(menu, static_cast<UINT>(item), MF_BYPOSITION) & MF_CHECKED) ? '1' : '0';
    }
    return marks;
  };
  // Mode 10 is the third entry of the submenu at position 3, hence 001000. The submenu at position
  // 1 must show no mark at all.
  EXPECT_EQ(checked(GetSubMenu(analysis, 3)), "001000");
  EXPECT_EQ(checked(GetSubMenu(analysis, 1)), "000000");
  EXPECT_EQ(PopupTexts(GetSubMenu(analysis, 3))[2], "低空(&L)");
  // Its submenus open without the menu bar's rules touching them: the enemy side sits at position 5.
  SendMessageA(fixture.Window(), WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(GetSubMenu(analysis, 5)), 5);
  EXPECT_EQ(GetMenuItemCount(GetSubMenu(analysis, 5)), 6);

  // 大陸マップ is never shown checked, even as the current mode.
  SendMessageA(fixture.Window(), WM_COMMAND, 41026, 0);
  EXPECT_EQ(fixture.game.analysisMode, 26);
  ShowPopup(fixture.Window(), kMenuView);
  analysis = GetSubMenu(view, GetMenuItemCount(view) - 1);
  EXPECT_EQ(checked(analysis), "0000000");
  SendMessageA(fixture.Window(), WM_COMMAND, 41007, 0);
  ShowPopup(fixture.Window(), kMenuView);
  analysis = GetSubMenu(view, GetMenuItemCount(view) - 1);
  // Mode 7 is a plain item at position 2 of the analysis menu itself, so this time the mark
  // appears on the top level.
  EXPECT_EQ(checked(analysis), "0010000");
}

}  // namespace

namespace developer_popup {

using map_window_test::MapWindowFixture;

// What the developer popup showed while its menu loop ran; the loop is then closed with Esc.
std::vector<std::string> shownItems;
// The timer callback is a plain function and cannot capture anything, so the window reaches it
// through this variable and the texts come back through shownItems.
KWTCMapWindow* popupOwner = nullptr;

// Runs as a timer callback inside the popup's menu loop. It stops its timer first so that it acts
// once, and copies the texts while the popup still exists, because the popup is deleted when the
// loop ends. If no popup is open the list stays empty and the test's comparison fails.
void LookAndClose(HWND, UINT, UINT_PTR timer, DWORD) {
  KillTimer(nullptr, timer);
  if (popupOwner != nullptr && popupOwner->developerMenu != nullptr) {
    shownItems = PopupTexts(popupOwner->developerMenu->GetHandle());
  }
  platform::InjectKey(VK_ESCAPE, true);
  platform::InjectKey(VK_ESCAPE, false);
}

TEST(DeveloperMode, ShiftAndTheRightButtonOpenTheMapWindowsPopupWhoseCommandsWorkOnTheClickedHex) {
  MapWindowFixture fixture;
  KWTCGameState& game = fixture.State();
  fixture.small.TakePart({.country = 0});
  fixture.small.AddWeapon(StockWeapon(1, 10).Strength(9).Fuel(80));
  const int troop = fixture.small.AddTroop({.country = 0, .weapon = 1, .column = 3, .row = 2});
  fixture.Start();
  int x = 0, y = 0;
  fixture.map->HexToPoint(3, 2, x, y);
  // Moves half a hex right and down from the point HexToPoint gives, so that the click lands
  // inside the hex and not on its edge.
  x += fixture.M().w / 2;
  y += fixture.M().h / 2;
  POINT screen{x, y};
  ClientToScreen(fixture.map->window, &screen);
  // The button messages carry client coordinates, so the cursor is placed on the same spot in
  // screen coordinates to keep the two in agreement.
  SetCursorPos(screen.x, screen.y);
  // The timer has to be set before the click, because the popup's loop keeps control until
  // something closes it, and here only the callback does.
  auto rightClick = [&] {
    shownItems.clear();
    popupOwner = fixture.map;
    SetTimer(nullptr, 0, 10, &LookAndClose);
    SendMessageA(fixture.map->window, WM_RBUTTONDOWN, MK_RBUTTON, MAKELPARAM(x, y));
    SendMessageA(fixture.map->window, WM_RBUTTONUP, 0, MAKELPARAM(x, y));
    fixture.Pump();
  };

  // In the developer mode but without Shift the right button drags the view as always.
  SetSwitch("MOSS");
  SendMessageA(fixture.map->window, WM_RBUTTONDOWN, MK_RBUTTON, MAKELPARAM(x, y));
  EXPECT_EQ(fixture.map->dragging, 1);
  EXPECT_EQ(fixture.map->developerMenu, nullptr);
  // Ends the drag begun above, so that the check after the popup, which expects no dragging,
  // starts from a clean state.
  SendMessageA(fixture.map->window, WM_RBUTTONUP, 0, MAKELPARAM(x, y));

  platform::InjectKey(VK_SHIFT, true);
  fixture.Pump();
  rightClick();
  platform::InjectKey(VK_SHIFT, false);
  fixture.Pump();
  EXPECT_EQ(shownItems, (std::vector<std::string>{"部隊配置", "部隊機数", "部隊燃料", "建物破壊"}));
  EXPECT_EQ(fixture.map->developerMenu, nullptr) << "the menu loop's end deleted the popup";
  EXPECT_EQ(fixture.map->dragging, 0);
  // The menu commands carry no position. The map window remembers the clicked point, and the
  // commands sent below find their hex through it.
  EXPECT_EQ(fixture.map->developerClickX, x);
  EXPECT_EQ(fixture.map->developerClickY, y);

  // 部隊機数 3 and 部隊燃料 50% reach the troop under the click.
  SendMessageA(fixture.map->window, WM_COMMAND, kCmdDevStrengthFirst + 2, 0);
  // The two command ranges start differently: machine counts begin at 1, so an offset of 2 means
  // three machines, while fuel begins at 0 tenths, so an offset of 5 means half of 80, which is
  // 40.
  SendMessageA(fixture.map->window, WM_COMMAND, kCmdDevFuelFirst + 5, 0);
  const KWTCTroopRecord& record = fixture.small.TroopRecord(0, troop);
  EXPECT_EQ(std::vector<int>(record.strengths, record.strengths + 4), (std::vector<int>{9, 9, 9, 0}));
  EXPECT_EQ(record.fuel, 40);
  // 部隊配置 opens the placement dialog; cancelled, it places nothing.
  SetTimer(nullptr, 0, 10, [](HWND, UINT, UINT_PTR timer, DWORD) {
    // The timer keeps firing until the dialog exists, so it does not matter how long the dialog
    // takes to appear. The close message is posted, which lets the callback return before the
    // dialog shuts down.
    if (HWND placement = FindWindowA(WC_DIALOG, "生 産")) {
      KillTimer(nullptr, timer);
      PostMessageA(placement, WM_CLOSE, 0, 0);
    }
  });
  SendMessageA(fixture.map->window, WM_COMMAND, kCmdDevPlaceFirst + 1, 0);
  EXPECT_EQ(game.GetTroopCount(1), 0);
}

}  // namespace developer_popup
