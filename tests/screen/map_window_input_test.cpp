// The map window's input through the real message routing: clicks on hexes select troops, mark their range, walk
// along roads, attack, board and land, the right button drags the view and backs orders out, the stack menu picks.
#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "model/commands/command_codes.h"
#include "model/game_data.h"
#include "model/map/hex_geometry.h"
#include "model/map/map_cell.h"
#include "model/troops/troop_record.h"
#include "model/turns/game_progress.h"
#include "platform/backend/headless/headless_display.h"
#include "platform/message_box.h"
#include "platform/message_queue.h"
#include "platform/threads.h"
#include "platform/window_enum.h"
#include "platform/window_geometry.h"
#include "platform/window_input.h"
#include "screen/info_panel.h"
#include "screen/main_window.h"
#include "screen/main_window_messages.h"
#include "screen/map_window.h"
#include "screen/map_window_messages.h"
#include "tests/model/support/scenes.h"
#include "tests/screen/map_game_fixture.h"
#include "tests/support/screen_kit.h"
#include "tests/support/ui_thread.h"
#include "tests/windows/popup_test_support.h"
#include "windows/income_dialog.h"

namespace {

using small_game::SmallGame;

constexpr int kUser = 0;
constexpr int kEnemy = 1;

using map_game_test::Settle;

// The main window, keeping the automatic-march notices the map window posts to it.
class RecordingMainWindow : public NRXCMainWindow {
 public:
  explicit RecordingMainWindow(KWTCGameData* game) : NRXCMainWindow(game, "TEST_INPUT_MAINWINDOW_CNAME") {}
  int OnMessage(tqCMessage& message) override {
    if (message.message == KWTM_AutoMarchTarget || message.message == KWTM_AutoMarchDone) {
      notices.push_back(message.message);
      lastTarget = {message.wParam, message.lParam};
    }
    return NRXCMainWindow::OnMessage(message);
  }
  // The rules' event messages, reports and game-end notices are kept instead of shown: a modal popup on the
  // user-interface thread would outlive the order that opened it here (the popups have tests of their own).
  void ShowEventMessage(int kind, int first, int second) override { events.push_back({kind, first, second}); }
  void ShowGameEndNotice(int kind, int country) override { endNotices.push_back({kind, country}); }
  void ShowOccupationPopup(const KWTCBuilding&, const KWTCBuilding&) override {}
  void ShowBuildingWorkPopup(const KWTCBuilding&, const KWTCBuilding&, bool, bool) override {}
  void ShowBridgeWorkPopup(int, int, int, bool, bool) override {}
  // The battle is counted, not shown, for the same reason.
  void RunBattleScene(KWTCBattleRequest&, std::atomic<std::uint8_t>* done) override {
    ++battles;
    if (done != nullptr) done->store(1);
  }
  std::vector<UINT> notices;
  int battles = 0;
  std::pair<WPARAM, LPARAM> lastTarget{};
  std::vector<std::array<int, 3>> events;
  std::vector<std::pair<int, int>> endNotices;
};

// The command map with camp 0 played by the user in its action phase, the probe pictures in its program folder,
// and the main window with its map window on a user-interface thread of their own.
class MapScreen {
 public:
  explicit MapScreen(const small_game::GameSpec& spec = command_test::kCommandMap) : g(spec) {
    map_game_test::CopyProbePictures(g.folder.Path());
    KWTCGameData& game = g.Game();
    map_game_test::PlayUsersActionPhase(game, kUser, true);
    platform::SetMessageBoxEcho(false);
    // The panel's state outlives its window: no troop is shown at the start.
    KWTCInfoPanelWindow::ResetState();
  }
  ~MapScreen() {
    if (main != nullptr) {
      ui.Run([this] { map_game_test::CloseMainWindow(main); });
      Settle();
    }
  }

  // Opens the windows and starts the game on the map: the main window's own map window, or one made beside it.
  void Open(bool mainsOwnMap = false) {
    ui.Run([this, mainsOwnMap] {
      main = new RecordingMainWindow(g.game.get());
      map_game_test::ShowMainWindow(main);
      main->CreateInfoPanel();
      if (mainsOwnMap) main->CreateMapWindow();
      map = mainsOwnMap ? main->GetMapWindowObject() : new KWTCMapWindow(main);
      SendMessageA(map->window, KWTM_MapGameStart, 0, 0);
    });
    ASSERT_TRUE(Settle());
    ASSERT_EQ(map->gameShown, 1);
  }

  // The screen point of the hex's centre.
  POINT HexPoint(int column, int row) {
    return ui.Run([&] { return map_game_test::HexCentre(map, column, row); });
  }
  void Click(int column, int row, int button = VK_LBUTTON) {
    map_game_test::ClickAt(HexPoint(column, row), button);
    ASSERT_TRUE(Settle());
  }
  // A click at a point of a window's client area.
  void ClickClient(HWND window, int x, int y) {
    POINT point{x, y};
    ClientToScreen(window, &point);
    map_game_test::ClickAt(point);
    ASSERT_TRUE(Settle());
  }
  void Key(int key) {
    platform::InjectKey(key, true);
    platform::InjectKey(key, false);
    ASSERT_TRUE(Settle());
  }
  void Command(int code) {
    PostMessageA(map->window, KWTM_MapTroopCommand, static_cast<WPARAM>(code), 0);
    ASSERT_TRUE(Settle());
  }
  std::uint16_t Mark(int column, int row) { return g.Game().GetCellMark(column, row); }
  int Mode() {
    return ui.Run([this] { return map->orderInputActive ? map->orderMode : -1; });
  }
  KWTCTroopRecord& Troop(int country, int index) { return g.TroopRecord(country, index); }

  SmallGame g;
  window_testing::UiThread ui;
  RecordingMainWindow* main = nullptr;
  KWTCMapWindow* map = nullptr;
};

// The troop command windows there are, shown or hidden.
int CountCommandWindows() {
  int count = 0;
  EnumWindows(
      [](HWND window, LPARAM lParam) -> BOOL {
        char name[64] = {};
        GetClassNameA(window, name, sizeof name);
        if (std::string(name) == "KWTC_TROOPCOMMANDWINDOW_CNAME") ++*reinterpret_cast<int*>(lParam);
        return TRUE;
      },
      reinterpret_cast<LPARAM>(&count));
  return count;
}

// The visible dialog window there is (a modal panel), or null.
HWND FindOpenDialog() {
  HWND found = nullptr;
  EnumWindows(
      [](HWND window, LPARAM lParam) -> BOOL {
        char name[64] = {};
        GetClassNameA(window, name, sizeof name);
        if (std::string(name) == "#32770" && IsWindowVisible(window)) *reinterpret_cast<HWND*>(lParam) = window;
        return TRUE;
      },
      reinterpret_cast<LPARAM>(&found));
  return found;
}

constexpr std::uint16_t kRangeMarks = kMarkFirstMove | kMarkReactionZone | kMarkSecondMove;

// The direction from a cell to its neighbour on the right.
int EastOf(int column, int row) {
  for (int direction = 0; direction < kHexDirectionCount; ++direction) {
    const KWTCHexPos next = GetNeighbourHex(column, row, direction);
    if (next.column == column + 1 && next.row == row) return direction;
  }
  return -1;
}

// A road along row 2 from column 1 to column 5 on grass that costs the tank 4 off the road and 1 on it.
void LayRoad(SmallGame& g) {
  g.Terrain(command_test::kGrass).moveCosts[command_test::kMoveWheels] = 4;
  g.Terrain(kTerrainRoad).moveCosts[command_test::kMoveWheels] = 1;
  const int east = EastOf(1, 2);
  ASSERT_GE(east, 0);
  for (int column = 1; column <= 5; ++column) {
    std::uint8_t sides = 0;
    if (column < 5) sides |= static_cast<std::uint8_t>(1u << east);
    if (column > 1) sides |= static_cast<std::uint8_t>(1u << OppositeHexDirection(east));
    g.Cell(column, 2).roadSides = sides;
  }
  KWTCWeapon& tank = g.Weapon(command_test::kTank);
  tank.armsSets[0].movement = 4;
  tank.armsSets[0].fuel = 100;
}

TEST(MapWindowInput, ASelectedTroopShowsItsRangeAndDrivesAlongTheRoad) {
  MapScreen s;
  LayRoad(s.g);
  const int tank = s.g.AddTroop({.country = kUser, .weapon = command_test::kTank, .column = 1, .row = 2});
  s.Open();

  s.Click(1, 2);
  EXPECT_EQ(s.Mode(), 9);
  EXPECT_EQ(s.g.Game().orderEntry, 1);
  // Four steps along the road, one off it.
  EXPECT_NE(s.Mark(5, 2) & kRangeMarks, 0);
  EXPECT_NE(s.Mark(1, 1) & kRangeMarks, 0);
  EXPECT_EQ(s.Mark(1, 0) & kRangeMarks, 0);
  EXPECT_EQ(s.Mark(1, 4) & kRangeMarks, 0);

  // The first click plans the route, the second on its end opens the command window, the third moves.
  s.Click(5, 2);
  EXPECT_EQ(s.Mode(), 9);
  EXPECT_FALSE(s.g.Game().routeCells.empty());
  s.Click(5, 2);
  EXPECT_EQ(s.Mode(), 10);
  EXPECT_NE(s.ui.Run([&] { return s.map->commandWindow; }), nullptr);
  s.Click(5, 2);
  EXPECT_EQ(s.Mode(), -1);
  EXPECT_EQ(s.Troop(kUser, tank).column, 5);
  EXPECT_EQ(s.Troop(kUser, tank).row, 2);
  EXPECT_TRUE(s.Troop(kUser, tank).HasFlag(kTroopActed));
  EXPECT_EQ(s.g.Game().orderEntry, 0);
  EXPECT_EQ(s.ui.Run([&] { return s.map->commandWindow; }), nullptr);
}

TEST(MapWindowInput, RightClicksWalkTheOrderBackUntilItEnds) {
  MapScreen s;
  LayRoad(s.g);
  const int tank = s.g.AddTroop({.country = kUser, .weapon = command_test::kTank, .column = 1, .row = 2});
  s.Open();
  s.Click(1, 2);
  s.Click(3, 2);
  s.Click(3, 2);
  ASSERT_EQ(s.Mode(), 10);
  // Mode 10 → mode 9 with the waypoint taken back, then the order ends without acting.
  s.Click(3, 2, VK_RBUTTON);
  EXPECT_EQ(s.Mode(), 9);
  EXPECT_EQ(s.ui.Run([&] { return s.map->commandWindow; }), nullptr);
  EXPECT_TRUE(s.g.Game().routeCells.empty());
  s.Click(3, 2, VK_RBUTTON);
  EXPECT_EQ(s.Mode(), -1);
  EXPECT_EQ(s.g.Game().orderEntry, 0);
  EXPECT_EQ(s.Troop(kUser, tank).column, 1);
  EXPECT_FALSE(s.Troop(kUser, tank).HasFlag(kTroopActed));
}

TEST(MapWindowInput, AnAttackOnAnEnemyIsFoughtAfterItsCommand) {
  MapScreen s;
  const int tank = s.g.AddTroop({.country = kUser, .weapon = command_test::kTank, .column = 2, .row = 2});
  const int enemy = s.g.AddTroop({.country = kEnemy, .weapon = command_test::kInfantry, .column = 3, .row = 2});
  s.Open();
  const int before = s.Troop(kEnemy, enemy).SumUnitStrength();

  s.Click(2, 2);
  s.Click(2, 2);  // the troop's own hex ends an empty route
  ASSERT_EQ(s.Mode(), 10);
  s.Command(kCommandBattle);
  EXPECT_EQ(s.Mode(), 1);
  EXPECT_NE(s.Mark(3, 2) & kMarkCommandTarget, 0);
  // A hex without the target mark does nothing; a right click backs out to the route, a new command window
  // taking the place of the hidden one.
  s.Click(5, 5);
  EXPECT_EQ(s.Mode(), 1);
  s.Click(5, 5, VK_RBUTTON);
  EXPECT_EQ(s.Mode(), 9);
  EXPECT_EQ(s.Mark(3, 2) & kMarkCommandTarget, 0);
  s.Click(2, 2);
  ASSERT_EQ(s.Mode(), 10);
  EXPECT_EQ(s.ui.Run([] { return CountCommandWindows(); }), 1);
  s.Command(kCommandBattle);
  s.Click(3, 2);
  // The arms selection panel asks first; its yes gives the order.
  const HWND panel = FindOpenDialog();
  ASSERT_NE(panel, nullptr);
  s.ClickClient(panel, 664 + 48, 478 + 16);
  EXPECT_EQ(FindOpenDialog(), nullptr);
  EXPECT_EQ(s.Mode(), -1);
  EXPECT_TRUE(s.Troop(kUser, tank).HasFlag(kTroopActed));
  EXPECT_TRUE(s.Troop(kUser, tank).HasFlag(kTroopFought));
  EXPECT_LT(s.Troop(kEnemy, enemy).SumUnitStrength(), before);
  EXPECT_EQ(s.Mark(3, 2) & kMarkCommandTarget, 0);
  EXPECT_EQ(s.ui.Run([&] { return s.main->battles; }), 1);
}

TEST(MapWindowInput, AnAttackOnAnAllyAskedAndRefusedBacksOutToTheRoute) {
  MapScreen s;
  s.g.Game().countries[kUser].allianceMask |= 1u << kEnemy;
  s.g.Game().countries[kEnemy].allianceMask |= 1u << kUser;
  s.g.AddTroop({.country = kUser, .weapon = command_test::kTank, .column = 2, .row = 2});
  s.g.AddTroop({.country = kEnemy, .weapon = command_test::kInfantry, .column = 3, .row = 2});
  s.Open();
  s.Click(2, 2);
  s.Click(2, 2);
  ASSERT_EQ(s.Mode(), 10);
  // The ally cannot be a target of an order; the confirmation is asked when the menu or a click names it.
  platform::TakeShownMessageBoxes();
  platform::ScriptMessageBoxAnswers({IDNO});
  s.ui.Run([&] {
    s.map->orderMode = 1;
    s.map->ConfirmAttack(kEnemy, 0);
  });
  const auto boxes = platform::TakeShownMessageBoxes();
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].caption, "攻撃確認");
  EXPECT_EQ(s.Mode(), 9);
}

TEST(MapWindowInput, InfantryBoardsTheTruckAndLandsFromTheStackMenu) {
  MapScreen s;
  const int truck = s.g.AddTroop({.country = kUser, .weapon = command_test::kTruck, .column = 3, .row = 3});
  const int infantry = s.g.AddTroop({.country = kUser, .weapon = command_test::kInfantry, .column = 2, .row = 3});
  s.g.Weapon(command_test::kInfantry).armsSets[0].movement = 3;
  s.g.Weapon(command_test::kInfantry).armsSets[0].fuel = 100;
  s.g.TroopRecord(kUser, infantry).fuel = 100;
  s.Open();

  s.Click(2, 3);
  ASSERT_EQ(s.Mode(), 9);
  s.Click(3, 3);
  s.Click(3, 3);
  ASSERT_EQ(s.Mode(), 10);
  s.Command(kCommandBoard);
  EXPECT_EQ(s.Mode(), -1);
  ASSERT_TRUE(s.Troop(kUser, infantry).IsAboard());
  EXPECT_TRUE(s.Troop(kUser, truck).HasFlag(kTroopCarrying));

  // A new turn for the infantry: the truck with its cargo opens the stack menu, whose submenu holds the cargo.
  s.Troop(kUser, infantry).flags &= static_cast<std::uint16_t>(~kTroopActed);
  const POINT truckPoint = s.HexPoint(3, 3);
  platform::InjectMouseMove(truckPoint.x, truckPoint.y);
  platform::InjectClick(truckPoint.x, truckPoint.y);
  ASSERT_TRUE(Settle());
  ASSERT_TRUE(s.ui.Run([&] { return s.map->stackMenu != nullptr; }));
  s.Key(VK_DOWN);    // the truck's submenu
  s.Key(VK_RETURN);  // opens it on the truck itself
  s.Key(VK_DOWN);    // past the separator: the infantry
  s.Key(VK_RETURN);
  EXPECT_FALSE(s.ui.Run([&] { return s.map->stackMenu != nullptr; }));
  ASSERT_EQ(s.Mode(), 9);
  EXPECT_EQ(s.g.Game().actingTroop, infantry);

  // Landing on the grass beside the truck.
  ASSERT_NE(s.Mark(4, 3) & kRangeMarks, 0);
  s.Click(4, 3);
  s.Click(4, 3);
  ASSERT_EQ(s.Mode(), 10);
  s.Click(4, 3);
  EXPECT_EQ(s.Mode(), -1);
  EXPECT_FALSE(s.Troop(kUser, infantry).IsAboard());
  EXPECT_EQ(s.Troop(kUser, infantry).column, 4);
  EXPECT_FALSE(s.Troop(kUser, truck).HasFlag(kTroopCarrying));
}

TEST(MapWindowInput, ASpecialAttackNeedsOneTargetOnTheClickedHex) {
  for (const bool twoTargets : {false, true}) {
    SCOPED_TRACE(twoTargets ? "two ships" : "one ship");
    MapScreen s;
    const int plane = s.g.AddTroop({.country = kUser, .weapon = command_test::kKamikaze, .column = 2, .row = 2});
    s.g.AddTroop({.country = kEnemy, .weapon = command_test::kDestroyer, .column = 3, .row = 2});
    // The diving plane hurts submarines too, so both ships are targets.
    s.g.game->arms[command_test::kSpecial - 1].attack[5] = 90;
    if (twoTargets) s.g.AddTroop({.country = kEnemy, .weapon = command_test::kSubmarine, .column = 3, .row = 2});
    s.Open();
    s.Click(2, 2);
    s.Click(2, 2);
    ASSERT_EQ(s.Mode(), 10);
    s.Command(kCommandSpecialAttack);
    ASSERT_EQ(s.Mode(), 14);
    EXPECT_NE(s.Mark(3, 2) & kMarkCommandTarget, 0);
    s.Click(3, 2);
    if (twoTargets) {
      EXPECT_EQ(s.Mode(), 14);
      EXPECT_FALSE(s.Troop(kUser, plane).HasFlag(kTroopActed));
    } else {
      EXPECT_EQ(s.Mode(), -1);
    }
  }
}

TEST(MapWindowInput, ClicksOnAHexShowItsTroopsInTurnSkippingHiddenLayers) {
  struct Case {
    const char* name;
    std::uint8_t layerView;
    std::vector<int> shown;  // troop indexes of camp 1 after each click
  };
  const std::vector<Case> cases = {
      {"every layer", 0xFF, {0, 1, 2, 0}},
      {"the fighter's layer hidden", static_cast<std::uint8_t>(~(1u << 1)), {1, 2, 1, 2}},
      {"only the fighter's layer", static_cast<std::uint8_t>(1u << 1), {0, 0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    MapScreen s;
    // The game does not wait for the user's orders: clicks only show.
    s.g.Game().waitingForUser = 0;
    s.g.Game().troopLayerView = c.layerView;
    s.g.AddTroop({.country = kEnemy, .weapon = command_test::kFighter, .column = 3, .row = 3});
    s.g.AddTroop({.country = kEnemy, .weapon = command_test::kTank, .column = 3, .row = 3});
    s.g.AddTroop({.country = kEnemy, .weapon = command_test::kSubmarine, .column = 3, .row = 3});
    s.Open();
    std::vector<int> shown;
    for (std::size_t i = 0; i < c.shown.size(); ++i) {
      s.Click(3, 3);
      shown.push_back(s.ui.Run([&] {
        int country = -1, troop = -1;
        s.main->GetSelectedTroop(country, troop);
        return country == kEnemy ? troop : -1;
      }));
    }
    EXPECT_EQ(shown, c.shown);
    EXPECT_EQ(s.Mode(), -1);
  }
}

TEST(MapWindowInput, EngineersTearUpTheRoadUnderThemWithoutChoosingATarget) {
  MapScreen s;
  const int engineer = s.g.AddTroop({.country = kUser, .weapon = command_test::kEngineer, .column = 2, .row = 2});
  const int east = EastOf(2, 2);
  s.g.Cell(2, 2).roadSides = static_cast<std::uint8_t>(1u << east);
  s.g.Cell(3, 2).roadSides = static_cast<std::uint8_t>(1u << OppositeHexDirection(east));
  s.Open();
  s.Click(2, 2);
  s.Click(2, 2);
  ASSERT_EQ(s.Mode(), 10);
  s.Command(kCommandDestroy);
  EXPECT_EQ(s.Mode(), -1);
  EXPECT_TRUE(s.Troop(kUser, engineer).HasFlag(kTroopActed));
  EXPECT_EQ(s.g.Cell(2, 2).roadSides, 0);
}

// An enemy tank at (3, 3) on the opened map and the mouse moved onto its hex: the hover timer runs.
void HoverOverAtank(MapScreen& s, bool mainsOwnMap = false) {
  s.g.AddTroop({.country = kEnemy, .weapon = command_test::kTank, .column = 3, .row = 3});
  s.Open(mainsOwnMap);
  const POINT troop = s.HexPoint(3, 3);
  platform::InjectMouseMove(troop.x, troop.y);
  ASSERT_TRUE(Settle());
  ASSERT_EQ(s.ui.Run([&] { return s.map->hoverTimerRunning; }), 1);
}

TEST(MapWindowInput, HoveringOverASeenTroopShowsTheQuickPanelBesideItsHex) {
  MapScreen s;
  ASSERT_NO_FATAL_FAILURE(HoverOverAtank(s));
  platform::headless::AdvanceClock(kHoverDelayMs + 200);
  ASSERT_TRUE(Settle());
  const auto [shown, x, y, hexX, hexY, width] = s.ui.Run([&] {
    int hx = 0, hy = 0;
    s.map->HexToPoint(3, 3, hx, hy);
    return std::make_tuple(s.map->quickPanelShown, s.map->quickPanelX, s.map->quickPanelY, hx, hy, s.map->Metrics().w);
  });
  EXPECT_EQ(shown, 1);
  EXPECT_EQ(x, hexX + width + 4);
  EXPECT_EQ(y, hexY);
  // An empty hex hides it again.
  const POINT empty = s.HexPoint(6, 1);
  platform::InjectMouseMove(empty.x, empty.y);
  ASSERT_TRUE(Settle());
  EXPECT_EQ(s.ui.Run([&] { return s.map->quickPanelShown; }), 0);
  EXPECT_EQ(s.ui.Run([&] { return s.map->hoverTimerRunning; }), 0);
}

TEST(MapWindowInput, AhoverBegunBeforeAmodalPopupOpensShowsNoQuickPanelUnderIt) {
  MapScreen s;
  ASSERT_NO_FATAL_FAILURE(HoverOverAtank(s));
  // A modal popup disables the map's top-level window while it runs.
  HWND top = s.ui.Run([&] {
    HWND root = s.map->window;
    while (GetWindowLongA(root, GWL_STYLE) & WS_CHILD) root = GetParent(root);
    EnableWindow(root, FALSE);
    return root;
  });
  platform::headless::AdvanceClock(kHoverDelayMs + 200);
  ASSERT_TRUE(Settle());
  EXPECT_EQ(s.ui.Run([&] { return s.map->quickPanelShown; }), 0);
  EXPECT_EQ(s.ui.Run([&] { return s.map->hoverTimerRunning; }), 0);
  s.ui.Run([&] { return EnableWindow(top, TRUE); });
}

TEST(MapWindowInput, AquickPanelShownGoesWhenTheGameThreadsReportOpensOverTheMap) {
  MapScreen s;
  ASSERT_NO_FATAL_FAILURE(HoverOverAtank(s, true));
  platform::headless::AdvanceClock(kHoverDelayMs + 200);
  ASSERT_TRUE(Settle());
  ASSERT_EQ(s.ui.Run([&] { return s.map->quickPanelShown; }), 1);
  // The income phase's report, asked for by the game-progress thread, opens with the mouse still resting there.
  PostMessageA(s.main->window, KWTM_ShowIncome, 0, 0);
  HWND report = nullptr;
  ASSERT_TRUE(screen_kit::WaitFor([&] { return (report = popup_testing::OwnedPopup(s.main->window)) != nullptr; }));
  ASSERT_TRUE(Settle());
  EXPECT_EQ(s.ui.Run([&] { return s.map->quickPanelShown; }), 0);
  PostMessageA(report, WM_COMMAND, kIncomeButtonOk, 0);
  ASSERT_TRUE(screen_kit::WaitFor([&] { return !IsWindow(report); }));
}

TEST(MapWindowInput, ABridgeWithoutAnExitIsOrderedAtOnceAndOneWithExitsAsksForIt) {
  for (const bool exits : {false, true}) {
    SCOPED_TRACE(exits ? "grass beyond the river" : "sea beyond the river");
    MapScreen s;
    s.g.AddTroop({.country = kUser, .weapon = command_test::kEngineer, .column = 2, .row = 2});
    s.g.SetTerrain(3, 2, command_test::kRiver);
    if (!exits) {
      // Sea the engineers cannot enter all round the river cell.
      s.g.Terrain(command_test::kSea).moveCosts[command_test::kMoveFoot] = 0;
      for (int direction = 0; direction < kHexDirectionCount; ++direction) {
        const KWTCHexPos next = GetNeighbourHex(3, 2, direction);
        if (next.column != 2 || next.row != 2) s.g.SetTerrain(next.column, next.row, command_test::kSea);
      }
    }
    s.Open();
    s.Click(2, 2);
    s.Click(2, 2);
    ASSERT_EQ(s.Mode(), 10);
    s.Command(kCommandBuildBridge);
    ASSERT_EQ(s.Mode(), 5);
    ASSERT_NE(s.Mark(3, 2) & kMarkOrderTarget2, 0);
    s.Click(3, 2);
    if (exits) {
      EXPECT_EQ(s.Mode(), 6);
      EXPECT_NE(s.Mark(4, 2) & kMarkOrderTarget2, 0);
      EXPECT_EQ(s.Mark(3, 2) & kMarkOrderTarget2, 0);
    } else {
      EXPECT_EQ(s.Mode(), -1);
    }
  }
}

TEST(MapWindowInput, ClicksThatStartNoOrder) {
  struct Case {
    const char* name;
    int country;
    std::uint16_t flags;
  };
  for (const Case& c : std::vector<Case>{{"an own troop that has acted", kUser, kTroopActed},
                                         {"an enemy troop", kEnemy, 0},
                                         {"an empty hex", -1, 0}}) {
    SCOPED_TRACE(c.name);
    MapScreen s;
    if (c.country >= 0) {
      s.g.AddTroop({.country = c.country, .weapon = command_test::kTank, .column = 2, .row = 2, .flags = c.flags});
    }
    s.Open();
    s.Click(2, 2);
    EXPECT_EQ(s.Mode(), -1);
    EXPECT_EQ(s.g.Game().orderEntry, 0);
  }
}

TEST(MapWindowInput, AnAutomaticMarchTakesNineWaypointsAndEndsOnARightClick) {
  MapScreen s;
  const int tank = s.g.AddTroop({.country = kUser, .weapon = command_test::kTank, .column = 2, .row = 2});
  s.g.TroopRecord(kUser, tank).fuel = 100;
  s.Open();
  s.g.Game().BeginMarchSelection();
  s.g.Game().AddToSelection(kUser, tank);
  s.g.Game().BeginMarchRouteEntry();
  PostMessageA(s.map->window, KWTM_MapAutoMarchRoute, 0, 0);
  ASSERT_TRUE(Settle());
  ASSERT_EQ(s.Mode(), 9);

  platform::TakeShownMessageBoxes();
  const std::vector<std::pair<int, int>> hexes = {{3, 2}, {4, 2}, {5, 2}, {6, 2}, {6, 3},
                                                  {5, 3}, {4, 3}, {3, 3}, {2, 3}, {2, 4}};
  for (const auto& [column, row] : hexes) s.Click(column, row);
  EXPECT_EQ(s.g.Game().waypoints.size(), 9u);
  const auto boxes = platform::TakeShownMessageBoxes();
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].text, "自動行軍では移動経由地点は８地点までしか設定できません。");
  EXPECT_EQ(boxes[0].caption, "注意");

  // Each right click takes a waypoint back; with none left the set-up is handed back to the main window.
  for (std::size_t i = 0; i <= hexes.size(); ++i) s.Click(2, 3, VK_RBUTTON);
  EXPECT_EQ(s.Mode(), -1);
  EXPECT_TRUE(s.g.Game().waypoints.empty());
  EXPECT_EQ(s.ui.Run([&] { return s.main->notices; }), std::vector<UINT>{KWTM_AutoMarchDone});
}

TEST(MapWindowInput, TheMoveTargetMenuOfAMarchNamesTheTroopToFollow) {
  MapScreen s;
  const int tank = s.g.AddTroop({.country = kUser, .weapon = command_test::kTank, .column = 2, .row = 2});
  const int fighter = s.g.AddTroop({.country = kUser, .weapon = command_test::kFighter, .column = 4, .row = 2});
  s.g.TroopRecord(kUser, tank).fuel = 100;
  s.Open();
  s.g.Game().BeginMarchSelection();
  s.g.Game().AddToSelection(kUser, tank);
  s.g.Game().BeginMarchRouteEntry();
  PostMessageA(s.map->window, KWTM_MapAutoMarchRoute, 0, 0);
  ASSERT_TRUE(Settle());
  s.Click(4, 2);
  s.Click(4, 2);
  ASSERT_TRUE(s.ui.Run([&] { return s.map->moveTargetMenu != nullptr; }));
  // Rows: the title, the hex, the fighter.
  const RECT popup = s.ui.Run([] {
    RECT rect{};
    GetWindowRect(FindWindowA("#32768", nullptr), &rect);
    return rect;
  });
  const int x = popup.left + 40, y = popup.top + 2 + 2 * 18 + 9;
  platform::InjectMouseMove(x, y);
  platform::InjectClick(x, y);
  ASSERT_TRUE(Settle());
  EXPECT_EQ(s.ui.Run([&] { return s.main->notices; }), std::vector<UINT>{KWTM_AutoMarchTarget});
  EXPECT_EQ(s.ui.Run([&] { return s.main->lastTarget; }),
            std::make_pair(WPARAM{1}, static_cast<LPARAM>(fighter * 65536 + kUser)));
}

TEST(MapWindowInput, TheRightButtonDragsTheViewAndTheWheelScrollsNothing) {
  // A map larger than the view.
  MapScreen s({.width = 60, .height = 40, .setUp = command_test::CommandMap});
  s.Open();
  auto origin = [&] { return s.ui.Run([&] { return std::make_pair(s.map->originCol, s.map->originRow); }); };
  ASSERT_EQ(origin(), std::make_pair(0, 0));
  const POINT start = s.HexPoint(10, 10);
  platform::InjectMouseMove(start.x, start.y);
  platform::InjectMouseButton(VK_RBUTTON, true);
  ASSERT_TRUE(Settle());
  EXPECT_EQ(s.ui.Run([&] { return s.map->dragging; }), 1);
  // Two hex widths left and two row steps up move the view two columns right and two rows down.
  platform::InjectMouseMove(start.x - 64, start.y - 40);
  ASSERT_TRUE(Settle());
  EXPECT_EQ(origin(), std::make_pair(2, 2));
  // Past the top-left corner the view stops at the map's edge.
  platform::InjectMouseMove(start.x + 400, start.y + 400);
  ASSERT_TRUE(Settle());
  EXPECT_EQ(origin(), std::make_pair(0, 0));
  platform::InjectMouseButton(VK_RBUTTON, false);
  ASSERT_TRUE(Settle());
  EXPECT_EQ(s.ui.Run([&] { return s.map->dragging; }), 0);
  platform::InjectMouseMove(start.x - 200, start.y - 200);
  platform::InjectMouseWheel(-120);
  platform::InjectMouseWheel(120);
  ASSERT_TRUE(Settle());
  EXPECT_EQ(origin(), std::make_pair(0, 0));
}

}  // namespace
