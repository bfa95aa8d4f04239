// The main window's menu bar and accelerators through the real message routing: which items each state of
// the game enables, greys and checks, and what the commands and keys do.
#include "screen/main_window_menu.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "menu_test_window.h"
#include "model/game_state.h"
#include "model/map/map_bit_mask.h"
#include "model/support/small_game.h"
#include "model/turns/game_progress.h"
#include "platform/message_box.h"
#include "platform/resources.h"
#include "platform/window_geometry.h"
#include "platform/window_input.h"
#include "screen/info_panel.h"
#include "screen/main_window_messages.h"
#include "screen/map_window_messages.h"
#include "screen/tool_window.h"
#include "tests/support/probe_pictures.h"
#include "tests/support/screen_input.h"

namespace {

using menu_testing::MenuTestWindow;
using menu_testing::PopupTexts;
using menu_testing::Pump;
using menu_testing::ShowPopup;

// Each test builds its own fixture, so no game state, open window or recorded message carries over
// from one test or table row to the next.
struct MenuFixture {
  small_game::SmallGame small;
  // A reference into small, which must stay declared first: members are initialised in the order
  // of their declaration.
  KWTCGameState& game = small.State();
  MenuTestWindow* main = nullptr;

  MenuFixture() {
    game.progress->gameKind = kGameKindSingleMap;
    game.progress->currentCountry = 0;
    main = new MenuTestWindow(&small.Game());
    EXPECT_TRUE(main->Create());
    // From here message boxes are only recorded. Taking the list once throws away earlier ones, so
    // a test that counts boxes later counts its own.
    platform::SetMessageBoxEcho(false);
    platform::TakeShownMessageBoxes();
    // Press loads the accelerator table by its number, so the table has to be registered before
    // the first key.
    RegisterMainAccelerators();
  }
  ~MenuFixture() {
    // UserPhase and ComputerTurn leave this at 1. It is cleared first so that the window is not
    // torn down in the middle of a running game.
    game.mapGameRunning = 0;
    main->Destroy();
    platform::SetMessageBoxEcho(true);
    screen_kit::DropMessages();
  }
  HWND Window() const { return main->GetMainWindow(); }
  // The user's action phase of a running single-map game.
  void UserPhase(int phase) {
    // Sets only the state the menu reads; no game-progress thread runs. Phase 4 is the action
    // phase and 5 the production step.
    game.mapGameRunning = 1;
    game.waitingForUser = 1;
    game.progress->phase = static_cast<std::uint16_t>(phase);
  }
  // The computer's turn, with the think-progress window open.
  void ComputerTurn() {
    // The phase is 4 as in the user's action phase. What tells the two apart is that
    // waitingForUser is not set here and that the think window is open.
    game.mapGameRunning = 1;
    game.progress->phase = 4;
    main->OpenChildWindow(KWTCChildWindow::kThink);
  }
  // A key through the accelerators as the application's loop offers them.
  void Press(int key) {
    // Keyboard messages go to the window with the focus, so the main window must have it before
    // the key is injected.
    SetFocus(Window());
    platform::InjectKey(key, true);
    platform::InjectKey(key, false);
    HACCEL table = LoadAcceleratorsA(nullptr, MAKEINTRESOURCEA(kMainAcceleratorTable));
    MSG message{};
    // Runs until the queue is empty, so whatever a command posts is also handled before Press
    // returns. A message that the table translates has already reached the window as a command and
    // must not be dispatched again.
    while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
      if (!TranslateAcceleratorA(Window(), table, &message)) DispatchMessageA(&message);
    }
  }
  void Command(UINT id) {
    // A zero high word and a zero lParam make this look like a menu choice. Unlike Press it goes
    // round the menu, so the greying of the item does not hold it back. Pump then delivers what
    // the command posted.
    SendMessageA(Window(), WM_COMMAND, id, 0);
    Pump();
  }
  // Taking the messages empties the record, so each call answers only what came since the last
  // one. The tool window must have been opened, or at() throws.
  std::vector<UINT> ToolMessages() { return main->open.at(KWTCChildWindow::kTool)->Take(); }
};

// ShowPopup answers a popup as one line: the command numbers in order, with - before a greyed
// item, * before a checked one, | for a separator and > for a popup inside it. So "-40013 -40014 |
// -40049" is two greyed items, a separator and a third greyed item.
TEST(MainWindowMenu, EachStateOfTheGameEnablesGreysAndChecksTheItemsOfEveryPopup) {
  struct Case {
    const char* state;
    std::function<void(MenuFixture&)> setUp;
    // File, Info, Search, Window, View, Game; empty: not looked at.
    std::vector<std::string> shown;
  };
  const std::string allInfo = "40002 40003 40055 40066 40060 40001 40004 40005 40101 40118 | 40061";
  const std::string noInfo = "-40002 -40003 -40055 -40066 -40060 -40001 -40004 -40005 -40101 -40118 | -40061";
  // The Info popup without a game: the first five items can still be chosen, the others are grey.
  const std::string gameInfo = "40002 40003 40055 40066 40060 -40001 -40004 -40005 -40101 -40118 | -40061";
  const std::string shutFile = "-40013 -40014 | -40049 | 40015 | 40008";
  // The View popup at the starting settings: the middle zoom and both label items are checked, and
  // the two > are the layer popups.
  const std::string openView = "40011 *40009 40105 | > > | 40010 | *40070 *40071";
  const std::vector<Case> cases = {
      {"no game",
       [](MenuFixture&) {},
       {shutFile, gameInfo, "-40032 -40033", "-40021 -40104",
        "-40011 -40009 -40105 | -40023 -40023 | -40010 | -40070 -40071", "-40019"}},
      {"the user's action phase",
       [](MenuFixture& f) { f.UserPhase(4); },
       {"-40013 40014 | 40049 | 40015 | 40008", allInfo, "40032 40033", "40021 40104", openView,
        "40063 | 40018 | 40043"}},
      {"the user's production step of a campaign",
       [](MenuFixture& f) {
         // In a campaign the Game popup holds 40019 alone. The single-map production step further
         // down also has 40043, the change of player.
         f.UserPhase(5);
         f.game.progress->gameKind = kGameKindCampaign;
       },
       {"", allInfo, "", "", "", "40019"}},
      {"an order being entered",
       [](MenuFixture& f) {
         // Entering an order greys File, Info and Game items, but the two Search items stay open.
         f.UserPhase(4);
         f.game.orderEntry = 1;
       },
       {shutFile, noInfo, "40032 40033", "", "", "-40063 | -40018 | -40043"}},
      {"an auto-march selection in the production step",
       [](MenuFixture& f) {
         f.UserPhase(5);
         f.game.marchSelectionMode = 1;
       },
       {shutFile, noInfo, "", "", "", "-40019 | -40043"}},
      {"a battle while the user acts",
       [](MenuFixture& f) {
         // A battle also greys 40008, which shutFile leaves enabled, so the row is written out.
         f.UserPhase(4);
         f.game.battleRunning = 1;
       },
       {"-40013 -40014 | -40049 | 40015 | -40008", "", "", "", "", ""}},
      {"the computer's turn",
       [](MenuFixture& f) { f.ComputerTurn(); },
       {shutFile, noInfo, "-40032 -40033", "40021 40104", openView, "40056"}},
      {"the computer plays the user's delegated phase",
       [](MenuFixture& f) {
         // Delegation changes which item the Game popup offers: 40064 stands where the plain
         // computer's turn has 40056.
         f.ComputerTurn();
         f.game.phaseDelegated = 1;
       },
       {"", "", "", "", "", "40064"}},
      {"the computer's turn paused by the user",
       [](MenuFixture& f) {
         // The request for a pause gives File and Info the same items as the user's own phase,
         // while Search stays grey.
         f.ComputerTurn();
         f.game.thinkInterruptRequested = 1;
       },
       {"-40013 40014 | 40049 | 40015 | 40008", allInfo, "-40032 -40033", "", "", "-40018 | 40042 40043"}},
      {"the computer's turn without its window",
       [](MenuFixture& f) { f.game.mapGameRunning = 1; },
       {"", "", "", "", "", "-40019"}},
      {"a game of kind 0",
       [](MenuFixture& f) {
         // Kind 0 differs from a single-map game in one Info item: 40118 goes grey.
         f.UserPhase(4);
         f.game.progress->gameKind = 0;
       },
       {"", "40002 40003 40055 40066 40060 40001 40004 40005 40101 -40118 | -40061", "", "", "", ""}},
      {"open windows, another zoom, the hex grid and the terrain labels off",
       [](MenuFixture& f) {
         // Every setting moves a mark away from openView: zoom 2 checks 40105 instead of 40009,
         // the grid checks 40010 and the terrain label loses its mark. The four windows opened
         // below check two items in Info and two in Window.
         f.UserPhase(4);
         f.game.zoom = 2;
         f.game.hexGrid = 1;
         f.game.options.mapOnLabel = 0;
         for (KWTCChildWindow which : {KWTCChildWindow::kWeaponList, KWTCChildWindow::kResults, KWTCChildWindow::kTool,
                                       KWTCChildWindow::kAutoMarch}) {
           f.main->OpenChildWindow(which);
         }
       },
       {"", "*40002 40003 40055 40066 40060 40001 40004 40005 *40101 40118 | 40061", "", "*40021 *40104",
        "40011 40009 *40105 | > > | *40010 | 40070 *40071", ""}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.state);
    // Made anew for each row, so a setUp need only name what differs from a game that is not
    // running.
    MenuFixture fixture;
    c.setUp(fixture);
    for (int position = 0; position < 6; ++position) {
      // An empty string means the popup is not looked at in this row, not that it should have no
      // items.
      if (c.shown[static_cast<std::size_t>(position)].empty()) continue;
      EXPECT_EQ(ShowPopup(fixture.Window(), position), c.shown[static_cast<std::size_t>(position)])
          << "popup " << position;
    }
  }
}

TEST(MainWindowMenu, TheRebuiltPopupsCarryTheirTextsAndTheSaveItemFollowsTheSavePath) {
  MenuFixture fixture;
  fixture.UserPhase(4);
  // The popup gets its items when it is shown, so it has to be shown before its texts are read.
  // The empty texts are the separators.
  ShowPopup(fixture.Window(), kMenuGame);
  EXPECT_EQ(PopupTexts(GetSubMenu(GetMenu(fixture.Window()), kMenuGame)),
            (std::vector<std::string>{"行動ﾌｪｲｽﾞ委任(&P)\tF4", "", "行動ﾌｪｲｽﾞ終了(&E)\tF12", "", "ﾌﾟﾚｲﾔｰ変更(&C)"}));
  ShowPopup(fixture.Window(), kMenuView);
  EXPECT_EQ(PopupTexts(GetSubMenu(GetMenu(fixture.Window()), kMenuView)),
            (std::vector<std::string>{"大範囲表示(&L)", "中範囲表示(&M)", "小範囲表示(&S)", "", "索敵(&V)", "部隊(&T)",
                                      "", "ﾍｯｸｽ枠(&F)", "", "地形ﾗﾍﾞﾙ(&P)", "勝敗条件ﾗﾍﾞﾙ(&W)"}));

  // 上書きで保存 needs a save path that names an existing file and no campaign-level save.
  const std::string saved = fixture.small.folder.Write("save/single.gs2", "x");
  // This file does exist, so its row turns grey because of the kind of save it is; the last row
  // turns grey because its file was never written.
  const std::string campaign = fixture.small.folder.Write("save/side.ggc", "x");
  struct Case {
    std::string path;
    const char* shown;
  };
  for (const Case& c : std::vector<Case>{{"", "-40013"},
                                         {saved, "40013"},
                                         {campaign, "-40013"},
                                         {fixture.small.folder.Path() + "/save/gone.gs2", "-40013"}}) {
    SCOPED_TRACE(c.path);
    fixture.game.savePath = c.path;
    // Only the start of the line is compared, over the length of the expected text. For "40013"
    // that is five characters, and a greyed item would give "-4001" and fail.
    EXPECT_EQ(ShowPopup(fixture.Window(), kMenuFile).substr(0, std::string(c.shown).size()), c.shown);
  }
}

TEST(MainWindowMenu, TheLayerPopupsShowTheirMasksAndTheirItemsFlipTheLayers) {
  MenuFixture fixture;
  fixture.UserPhase(4);
  fixture.main->OpenChildWindow(KWTCChildWindow::kInfoPanel);
  // Bit n stands for layer n. The troop mask reads the same in both directions, so it is the
  // search mask that shows which end item 0 belongs to.
  fixture.game.troopLayerView = 0b101101;
  fixture.game.searchLayerView = 0b000011;
  // Showing the View popup puts the two layer popups into it; GetSubMenu finds them only after
  // that.
  ShowPopup(fixture.Window(), kMenuView);
  HMENU view = GetSubMenu(GetMenu(fixture.Window()), kMenuView);
  // The layer popups sit at positions 4 and 5 of the View popup: their first items, not their positions,
  // decide what they show, so the Game popup's rebuild never touches the troop-layer popup.
  HMENU search = GetSubMenu(view, 4);
  HMENU troops = GetSubMenu(view, 5);
  ASSERT_NE(search, nullptr);
  ASSERT_NE(troops, nullptr);
  // Showing View does not open the popups inside it, so the message that comes with their opening
  // is sent by hand.
  SendMessageA(fixture.Window(), WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(search), 4);
  // 5 is also the place of the Game popup in the menu bar. The count of six items below shows that
  // this popup was not taken for it.
  SendMessageA(fixture.Window(), WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(troops), 5);
  // Writes item 0 first, so a mask of 0b000011 reads "110000". A missing item would count as
  // checked, since GetMenuState answers -1 with every bit set; that is why the item count is
  // tested as well.
  auto checks = [](HMENU popup) {
    std::string bits;
    for (int item = 0; item < 6; ++item) {
      bits += (GetMenuState(popup, static_cast<UINT>(item), MF_BYPOSITION) & MF_CHECKED) ? '1' : '0';
    }
    return bits;
  };
  EXPECT_EQ(checks(search), "110000");
  EXPECT_EQ(checks(troops), "101101");
  EXPECT_EQ(GetMenuItemCount(troops), 6);

  // Each command flips one bit: 0b101101 without bit 3 is 0b100101, and below 0b000011 without bit
  // 0 is 0b000010.
  fixture.Command(40052);  // 地上 of the troop layers: layer 3
  fixture.Command(40112);  // 超高空 of the search layers: layer 0
  EXPECT_EQ(fixture.game.troopLayerView, 0b100101);
  EXPECT_EQ(fixture.game.searchLayerView, 0b000010);
  EXPECT_EQ(fixture.main->open.at(KWTCChildWindow::kInfoPanel)->Take(),
            (std::vector<UINT>{KWTM_PanelTroopLayers, KWTM_PanelSearchLayers}));

  // The end of the menu loop takes the popups out of the View popup before they go.
  SendMessageA(fixture.Window(), WM_EXITMENULOOP, 0, 0);
  // The View popup had eleven entries, separators included; without the two layer popups nine are
  // left.
  EXPECT_EQ(GetMenuItemCount(view), 9);
  EXPECT_FALSE(IsMenu(troops));
}

TEST(MainWindowMenu, F9CyclesTheZoomOnlyWhileAGameRuns) {
  MenuFixture fixture;
  menu_testing::Recorder* map = fixture.main->UseRecorderAsMapWindow();
  fixture.Press(VK_F9);
  EXPECT_TRUE(map->Take().empty()) << "nothing without a game";
  fixture.UserPhase(4);
  fixture.main->OpenChildWindow(KWTCChildWindow::kTool);
  // The map window stores the zoom it is given; here the test does.
  std::vector<WPARAM> zooms;
  // Each step sets the zoom and presses once: 0 asks for 1, 1 for 2, and 2 goes round to 0.
  for (int zoom : {0, 1, 2}) {
    fixture.game.zoom = zoom;
    fixture.Press(VK_F9);
    for (const auto& [message, wParam] : map->TakeWithParams()) {
      if (message == KWTM_MapSetZoom) zooms.push_back(wParam);
    }
  }
  EXPECT_EQ(zooms, (std::vector<WPARAM>{1, 2, 0}));
  // Three copies of one message, one for each press. The round brackets matter: in braces the 3
  // would be an element.
  EXPECT_EQ(fixture.ToolMessages(), std::vector<UINT>(3, KWTM_ToolZoomButtons));
  // The zoom it already has (2 from the last press's start) changes nothing.
  fixture.Command(kCmdZoomSmall);
  EXPECT_TRUE(map->Take().empty());
}

TEST(MainWindowMenu, F12EndsTheActionPhaseWithoutAQuestionAndTheProductionStepAfterOne) {
  MenuFixture fixture;
  fixture.UserPhase(4);
  fixture.main->OpenChildWindow(KWTCChildWindow::kTool);
  KWTCMapGameWaits& waits = fixture.game.waits;
  // No game-progress thread is waiting here, so the test arms the wait itself and reads the answer
  // out of it.
  waits.actionPhase.armed = true;
  fixture.Press(VK_F12);
  EXPECT_TRUE(waits.actionPhase.answered);
  EXPECT_EQ(waits.actionPhase.answer, 1);
  EXPECT_TRUE(platform::TakeShownMessageBoxes().empty()) << "with phases no confirmation is asked";
  EXPECT_EQ(fixture.ToolMessages(), std::vector<UINT>{KWTM_ToolEndPhaseOff});

  // The production step asks first; いいえ gives the button back, はい ends the step.
  fixture.UserPhase(5);
  waits.productionPhase.armed = true;
  // The answers are used up in order: the first press gets No, the second Yes.
  platform::ScriptMessageBoxAnswers({IDNO, IDYES});
  fixture.Press(VK_F12);
  EXPECT_FALSE(waits.productionPhase.answered);
  // The button goes off before the question is asked and comes back on only after the No.
  EXPECT_EQ(fixture.ToolMessages(), (std::vector<UINT>{KWTM_ToolEndTurnOff, KWTM_ToolEndTurnOn}));
  fixture.Press(VK_F12);
  EXPECT_TRUE(waits.productionPhase.answered);
  const auto shown = platform::TakeShownMessageBoxes();
  // An ASSERT, because the lines below index into the list. The two presses in the production step
  // make the two boxes.
  ASSERT_EQ(shown.size(), 2u);
  EXPECT_EQ(shown[0].text, "ターンを終了します。よろしいですか？");
  EXPECT_EQ(shown[0].caption, "確認");

  // While an order is entered the key does nothing.
  fixture.game.orderEntry = 1;
  // The Yes above left this true; it is cleared so that an answer from the next press would show.
  waits.productionPhase.answered = false;
  fixture.Press(VK_F12);
  EXPECT_FALSE(waits.productionPhase.answered);
}

// TranslateAccelerator sends no command for a key whose menu item is greyed, so the state of the
// menu decides what a key may do.
TEST(MainWindowMenu, KeysOfGreyedItemsDoNothing) {
  MenuFixture fixture;
  // ﾂｰﾙ (F5) is grey without a game, so the key opens nothing; with a game it opens and closes the window.
  fixture.Press(VK_F5);
  EXPECT_EQ(fixture.main->GetChildWindow(KWTCChildWindow::kTool), nullptr);
  fixture.UserPhase(4);
  fixture.Press(VK_F5);
  EXPECT_NE(fixture.main->GetChildWindow(KWTCChildWindow::kTool), nullptr);
  fixture.Press(VK_F5);
  EXPECT_EQ(fixture.main->GetChildWindow(KWTCChildWindow::kTool), nullptr);
  // 行動ﾌｪｲｽﾞ委任 (F4) is grey while an order is entered.
  fixture.game.orderEntry = 1;
  fixture.Press(VK_F4);
  EXPECT_EQ(fixture.game.phaseDelegated, 0);
  // The same key now works, which shows that it was the order entry that held it back.
  fixture.game.orderEntry = 0;
  fixture.Press(VK_F4);
  EXPECT_EQ(fixture.game.phaseDelegated, 1);
}

TEST(MainWindowMenu, TheLabelCommandsGoThroughTheirOrders) {
  MenuFixture fixture;
  fixture.UserPhase(4);
  KWTCGameOptions& options = fixture.game.options;
  // Reads the options afresh at each call: the first digit is the terrain label, the second the
  // victory label.
  auto labels = [&] { return std::to_string(options.mapOnLabel) + std::to_string(options.mapOnWinLabel); };
  std::vector<std::string> cycle;
  // Both labels start on, and four steps make the full round: 11, 10, 01, 00 and back to 11.
  for (int step = 0; step < 4; ++step) {
    fixture.Command(kCmdCycleLabels);
    cycle.push_back(labels());
  }
  EXPECT_EQ(cycle, (std::vector<std::string>{"10", "01", "00", "11"}));
  // 地形ﾗﾍﾞﾙ makes any value other than 1 into 1.
  options.mapOnLabel = 2;
  fixture.Command(kCmdTerrainLabels);
  EXPECT_EQ(labels(), "11");
  fixture.Command(kCmdVictoryLabels);
  EXPECT_EQ(labels(), "10");
  // F11 needs rule switch 31, which is off: nothing changes.
  fixture.Press(VK_F11);
  EXPECT_EQ(fixture.game.labelMode, 7);
}

TEST(MainWindowMenu, TheToolWindowAndThePanelReachTheCommandsThroughTheirMessages) {
  MenuFixture fixture;
  fixture.UserPhase(4);
  fixture.main->OpenChildWindow(KWTCChildWindow::kInfoPanel);
  HWND window = fixture.Window();
  // The recorder takes the map window's place, so the test can read what the commands tell the
  // map.
  menu_testing::Recorder* map = fixture.main->UseRecorderAsMapWindow();
  PostMessageA(window, KWTM_SetZoom, 2, 0);
  PostMessageA(window, KWTM_SetZoom, 7, 0);  // no such zoom: nothing
  PostMessageA(window, KWTM_ToggleHexGrid, 0, 0);
  PostMessageA(window, KWTM_ToggleLabels, 0, 0);
  PostMessageA(window, KWTM_ToggleTroopLayer, 1, 0);
  PostMessageA(window, KWTM_ToggleSearchLayer, 6, 0);  // no such layer: nothing
  PostMessageA(window, KWTM_ToggleTroopList, 0, 0);
  Pump();
  // Taken once and kept, because taking empties the record and two checks need it.
  const auto mapMessages = map->TakeWithParams();
  EXPECT_EQ(mapMessages.front(), std::make_pair(KWTM_MapSetZoom, WPARAM{2}));
  EXPECT_EQ(std::count(mapMessages.begin(), mapMessages.end(), std::make_pair(KWTM_MapSetZoom, WPARAM{2})), 1);
  EXPECT_EQ(fixture.game.hexGrid, 1);
  EXPECT_EQ(fixture.game.options.mapOnLabel, 0) << "both labels were on, so both go off";
  EXPECT_EQ(fixture.game.options.mapOnWinLabel, 0);
  // Both masks start at 0xFF. Flipping layer 1 gives 0xFD, while the search mask keeps its value
  // because layer 6 is refused; flipping bit 6 would have given 0xBF.
  EXPECT_EQ(fixture.game.troopLayerView, 0xFD);
  EXPECT_EQ(fixture.game.searchLayerView, 0xFF);
  EXPECT_NE(fixture.main->GetChildWindow(KWTCChildWindow::kTroopList), nullptr);
  // One message only: the refused search layer tells the panel nothing.
  EXPECT_EQ(fixture.main->open.at(KWTCChildWindow::kInfoPanel)->Take(), std::vector<UINT>{KWTM_PanelTroopLayers});
}

TEST(MainWindowMenu, TheOptionsDialogsChangesReachTheWindowsAndACancelPutsTheVolumesBack) {
  MenuFixture fixture;
  fixture.UserPhase(4);
  menu_testing::Recorder* map = fixture.main->UseRecorderAsMapWindow();
  fixture.main->OpenChildWindow(KWTCChildWindow::kTool);
  fixture.main->OpenChildWindow(KWTCChildWindow::kInfoPanel);
  KWTCGameOptions& options = fixture.game.options;
  options.waveVolume = -100;
  options.seVolume = -200;
  // Cancelled after the volume sliders moved: the volumes are as before, nothing else is told.
  fixture.main->optionsDialog = [](KWTCGameOptions& changed, bool&) {
    changed.waveVolume = -3000;
    changed.seVolume = -2500;
    return false;
  };
  fixture.Command(kCmdOptions);
  EXPECT_EQ(options.waveVolume, -100);
  EXPECT_EQ(options.seVolume, -200);
  EXPECT_TRUE(map->Take().empty());

  // OK with the unit icons switched: the map reloads its units and redraws, the panel its troop and hex.
  fixture.main->optionsDialog = [](KWTCGameOptions& changed, bool&) {
    // Switches whichever value is set, so the OK always brings a real change.
    changed.showUnitIcon = changed.showUnitIcon == 1 ? 0 : 1;
    return true;
  };
  fixture.Command(kCmdOptions);
  // The order counts in this comparison: the units are loaded again before the map is redrawn.
  EXPECT_EQ(map->Take(), (std::vector<UINT>{KWTM_MapReloadUnits, KWTM_MapRefresh}));
  EXPECT_EQ(fixture.main->open.at(KWTCChildWindow::kInfoPanel)->Take(),
            (std::vector<UINT>{KWTM_PanelRefreshTroop, KWTM_PanelRefreshHex, KWTM_PanelTerrainEffect}));
  // The tool window's record was not read after the cancel, so a single message here also shows
  // that the cancel sent it none.
  EXPECT_EQ(fixture.ToolMessages(), std::vector<UINT>{KWTM_ToolLabelsState});
}

TEST(MainWindowMenu, TheLargerCharactersMakeThePanelAgainAndLayTheMapWindowOutBesideIt) {
  MenuFixture fixture;
  // The map window draws with the probe art.
  screen_kit::LinkProbeArt(fixture.small.folder.Path(), {"bmp", "munit"});
  fixture.UserPhase(4);
  // A fixed size leaves the map window room beside the panel at either width.
  MoveWindow(fixture.Window(), 0, 0, 1024, 768, TRUE);
  fixture.main->CreateInfoPanel();
  fixture.main->CreateMapWindow();
  ASSERT_NE(fixture.main->GetInfoPanel(), nullptr);
  ASSERT_NE(fixture.main->GetMapWindow(), nullptr);
  Pump();
  auto width = [](HWND window) {
    RECT rect{};
    GetWindowRect(window, &rect);
    return static_cast<int>(rect.right - rect.left);
  };
  // GetWindowRect answers screen coordinates; the corner is turned into client coordinates so it
  // can be compared with the panel's width.
  auto left = [&](HWND window) {
    RECT rect{};
    GetWindowRect(window, &rect);
    POINT corner{rect.left, rect.top};
    ScreenToClient(fixture.Window(), &corner);
    return static_cast<int>(corner.x);
  };
  // Large first, then small again, so the layout is tested both growing and shrinking.
  for (const BYTE big : {1, 0}) {
    SCOPED_TRACE(int(big));
    fixture.main->optionsDialog = [big](KWTCGameOptions& changed, bool&) {
      changed.charSizeBig = big;
      return true;
    };
    fixture.Command(kCmdOptions);
    const int listWidth = big == 1 ? 344 : 280;
    // Fetched again after each command, because the change of size makes a new panel and an
    // earlier pointer would be stale.
    KWTCInfoPanelWindow* panel = fixture.main->GetInfoPanel();
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->GetPanelWidth(), listWidth);
    EXPECT_EQ(width(panel->window), listWidth);
    EXPECT_EQ(left(fixture.main->GetMapWindow()), listWidth);
    RECT client{};
    GetClientRect(fixture.Window(), &client);
    // The map takes all the width the panel leaves. A client rectangle starts at 0, so its right
    // edge is its width.
    EXPECT_EQ(width(fixture.main->GetMapWindow()), client.right - listWidth);
  }
}

}  // namespace
