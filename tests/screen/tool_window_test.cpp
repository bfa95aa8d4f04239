// The tool window through the real message routing: what each button posts, the enabled states per phase
// and during an order, the main window's answers, the end of the phase in the game, its shape and pixels.
#include "screen/tool_window.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <cstdio>
#include <thread>
#include <vector>

#include "lib/file.h"
#include "lib/image_button.h"
#include "lib/image_button_kinds.h"
#include "model/game_data.h"
#include "model/turns/game_progress.h"
#include "model/ui/ui_messages.h"
#include "platform/backend/headless/headless_display.h"
#include "platform/message_box.h"
#include "platform/region.h"
#include "platform/threads.h"
#include "screen/main_window_messages.h"
#include "screen/tool_window_region.h"
#include "tests/screen/tool_window_test_support.h"
#include "tests/support/screen_kit.h"

namespace {

using palette_testing::PaletteScreen;
using palette_testing::Posted;
using palette_testing::Pump;
using screen_kit::PressMiddle;

struct ToolScreen : PaletteScreen {
  ToolScreen() {
    PostMessageA(main->window, KWTM_OpenTool, 0, 0);
    Pump();
    tool = main->GetToolWindow();
    EXPECT_NE(tool, nullptr);
  }
  HWND ButtonWindow(int id) { return tool->Button(id)->window; }
  bool Enabled(int id) { return IsWindowEnabled(ButtonWindow(id)) != FALSE; }
  bool Visible(int id) { return IsWindowVisible(ButtonWindow(id)) != FALSE; }
  bool Pressed(int id) { return tool->Button(id)->pushedLook == 1; }
  // The user's phase as the game-progress thread waits in it, told to the tool window.
  void WaitInPhase(int phase) {
    game.game->progress->phase = static_cast<std::uint16_t>(phase);
    game.game->waitingForUser = 1;
    main->PostRefreshAll();
    Pump();
  }
  KWTCToolWindow* tool = nullptr;
};

TEST(ToolWindow, EachButtonPostsItsMessageWithTheClickSound) {
  ToolScreen screen;
  screen.WaitInPhase(kActionPhase);
  struct Case {
    int id;
    Posted posted;
  };
  const std::vector<Case> cases = {
      {kToolNextTroop, {KWTM_NextTroop, 0}},
      {kToolNextBuilding, {KWTM_NextBuilding, 0}},
      {kToolZoom0, {KWTM_SetZoom, 0}},
      {kToolZoom2, {KWTM_SetZoom, 2}},
      {kToolHexGrid, {KWTM_ToggleHexGrid, 0}},
      {kToolLabels, {KWTM_ToggleLabels, 0}},
      {kToolWeaponList, {KWTM_ToggleWeaponList, 0}},
      {kToolTerrainInfo, {KWTM_ToggleTerrainInfo, 0}},
      {kToolTroopList, {KWTM_ToggleTroopList, 0}},
      {kToolCountryInfo, {KWTM_ToggleCountryInfo, 0}},
      {kToolCondition, {KWTM_ToggleCondition, 0}},
  };
  for (const BYTE playSe : {1, 0}) {
    screen.game.game->options.playSe = playSe;
    for (const Case& c : cases) {
      SCOPED_TRACE(testing::Message() << c.id << " PlaySE " << int(playSe));
      // The zoom buttons are enabled while not pressed; the main window is not here to answer.
      EnableWindow(screen.ButtonWindow(c.id), TRUE);
      screen.main->posted.clear();
      screen.main->sounds.clear();
      PressMiddle(screen.ButtonWindow(c.id));
      EXPECT_EQ(screen.main->posted, std::vector<Posted>{c.posted});
      EXPECT_EQ(screen.main->sounds, playSe == 1 ? std::vector<int>{kToolClickSound} : std::vector<int>{});
    }
  }

  // A command without the pushed drawing (no real click) moves nothing to the next troop.
  screen.main->posted.clear();
  static_cast<KWTCToolButton80x24*>(screen.tool->Button(kToolNextTroop))->pressedMark = 0;
  SendMessageA(screen.tool->window, WM_COMMAND, kToolNextTroop,
               reinterpret_cast<LPARAM>(screen.ButtonWindow(kToolNextTroop)));
  Pump();
  EXPECT_TRUE(screen.main->posted.empty());
}

// A quick click, its release delivered with its press as a real mouse may, acts exactly once, whichever
// window was active before it.
TEST(ToolWindow, AQuickClickOnAButtonActsOnce) {
  ToolScreen screen;
  screen.WaitInPhase(kActionPhase);
  RECT main{};
  GetWindowRect(screen.main->window, &main);
  for (const int id : {kToolNextTroop, kToolNextBuilding, kToolHexGrid}) {
    for (const bool activateMainFirst : {false, true, false, true}) {
      SCOPED_TRACE(testing::Message() << id << (activateMainFirst ? " after a click on the main window" : ""));
      if (activateMainFirst) {
        platform::InjectClick(main.right - 20, main.bottom - 20);
        Pump();
      }
      screen.main->posted.clear();
      RECT rect{};
      GetWindowRect(screen.ButtonWindow(id), &rect);
      platform::InjectClick((rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2);
      Pump();
      ASSERT_EQ(screen.main->posted.size(), 1u);
      EXPECT_EQ(GetCapture(), nullptr);
    }
  }
}

// A place saved while the characters were small lies over the wider panel of the large characters: the
// window opens at the panel's edge instead, where it covers none of the panel's date and money.
TEST(ToolWindow, ASavedPlaceOverTheInformationPanelMovesToItsEdge) {
  for (const int saved : {0, 280, 500}) {
    SCOPED_TRACE(saved);
    PaletteScreen screen;
    screen.game.game->options.charSizeBig = 1;
    tqCProfile("WindowInfo", "KWTC_TOOLWINDOW_CNAMEWindowPosLeft").WriteInt(saved);
    PostMessageA(screen.main->window, KWTM_OpenTool, 0, 0);
    Pump();
    KWTCToolWindow* tool = screen.main->GetToolWindow();
    ASSERT_NE(tool, nullptr);
    RECT frame{};
    GetWindowRect(tool->window, &frame);
    POINT corner{frame.left, frame.top};
    ScreenToClient(screen.main->window, &corner);
    EXPECT_EQ(corner.x, std::max(saved, 344));
  }
}

// The large characters' wider panel pushes the window to its edge; back to the small characters, the window
// goes back where it stood, unless it was moved meanwhile.
TEST(ToolWindow, TheWiderPanelPushesTheWindowAndTheNarrowerOneGivesItsPlaceBack) {
  struct Case {
    int saved, movedTo, wantBack;
  };
  for (const Case& c : std::vector<Case>{{280, -1, 280}, {100, -1, 280}, {500, -1, 500}, {280, 420, 420}}) {
    SCOPED_TRACE(c.saved);
    PaletteScreen screen;
    tqCProfile("WindowInfo", "KWTC_TOOLWINDOW_CNAMEWindowPosLeft").WriteInt(c.saved);
    PostMessageA(screen.main->window, KWTM_OpenTool, 0, 0);
    Pump();
    KWTCToolWindow* tool = screen.main->GetToolWindow();
    ASSERT_NE(tool, nullptr);
    const auto left = [&] {
      RECT frame{};
      GetWindowRect(tool->window, &frame);
      POINT corner{frame.left, frame.top};
      ScreenToClient(screen.main->window, &corner);
      return corner.x;
    };
    screen.game.game->options.charSizeBig = 1;
    tool->KeepOffInfoPanel();
    Pump();
    EXPECT_EQ(left(), std::max(c.saved, 344));
    if (c.movedTo >= 0) {
      RECT frame{};
      GetWindowRect(tool->window, &frame);
      POINT corner{frame.left, frame.top};
      ScreenToClient(screen.main->window, &corner);
      SetWindowPos(tool->window, nullptr, c.movedTo, corner.y, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    }
    screen.game.game->options.charSizeBig = 0;
    tool->KeepOffInfoPanel();
    Pump();
    EXPECT_EQ(left(), c.wantBack);
  }
}

TEST(ToolWindow, TurnButtonsFollowTheWaitAndThePhase) {
  ToolScreen screen;
  struct Case {
    bool waiting;
    int phase;
    bool endPhaseShown, endPhaseEnabled, endTurnShown, endTurnEnabled, nextEnabled;
  };
  for (const Case& c : std::vector<Case>{
           {false, kActionPhase, false, false, true, false, false},
           {true, kActionPhase, true, true, false, false, true},
           {true, 5, false, false, true, true, true},
           {false, 5, false, false, true, false, false},
       }) {
    SCOPED_TRACE(testing::Message() << c.waiting << " phase " << c.phase);
    screen.game.game->progress->phase = static_cast<std::uint16_t>(c.phase);
    screen.game.game->waitingForUser = c.waiting ? 1 : 0;
    PostMessageA(screen.tool->window, KWTM_ToolTurnButtons, 0, 0);
    Pump();
    EXPECT_EQ(screen.Visible(kToolEndPhase), c.endPhaseShown);
    if (c.endPhaseShown) {
      EXPECT_EQ(screen.Enabled(kToolEndPhase), c.endPhaseEnabled);
    }
    EXPECT_EQ(screen.Visible(kToolEndTurn), c.endTurnShown);
    EXPECT_EQ(screen.Enabled(kToolEndTurn), c.endTurnEnabled);
    EXPECT_EQ(screen.Enabled(kToolNextTroop), c.nextEnabled);
    EXPECT_EQ(screen.Enabled(kToolNextBuilding), c.nextEnabled);
    // The window buttons go with whether the game takes commands: only while it waits for the user.
    EXPECT_EQ(screen.Enabled(kToolTroopList), c.waiting);
    EXPECT_EQ(screen.Enabled(kToolTerrainInfo), c.waiting);
  }

  // An order being entered: the window buttons go off when the main window says so, the end buttons
  // neither react nor go off.
  screen.game.game->orderEntry = 1;
  PostMessageA(screen.tool->window, KWTM_ToolUpdateEnabled, 0, 0);
  Pump();
  EXPECT_FALSE(screen.Enabled(kToolCountryInfo));
  PostMessageA(screen.tool->window, KWTM_ToolOrderBegin, 0, 0);
  Pump();
  EXPECT_FALSE(screen.Enabled(kToolEndTurn));
  for (int id : {kToolEndTurn, kToolEndPhase}) {
    screen.main->posted.clear();
    SendMessageA(screen.tool->window, WM_COMMAND, static_cast<WPARAM>(id), 0);
    EnableWindow(screen.ButtonWindow(id), TRUE);
    SendMessageA(screen.tool->window, WM_COMMAND, static_cast<WPARAM>(id), 0);
    Pump();
    EXPECT_TRUE(screen.main->posted.empty()) << id;
    EXPECT_TRUE(screen.Enabled(id)) << id;
  }
  screen.game.game->orderEntry = 0;
  PostMessageA(screen.tool->window, KWTM_ToolOrderBegin, 0, 0);
  PostMessageA(screen.tool->window, KWTM_ToolOrderEnd, 0, 0);
  Pump();
  EXPECT_TRUE(screen.Enabled(kToolEndPhase));
  EXPECT_TRUE(screen.Enabled(kToolEndTurn));

  // The computer's turn: every button but the zoom, grid and label buttons goes off.
  PostMessageA(screen.tool->window, KWTM_ToolDisable, 0, 0);
  Pump();
  for (int id = kToolNextTroop; id <= kToolEndTurn; ++id) {
    const bool stays = id == kToolHexGrid || id == kToolLabels || (id >= kToolZoom0 && id <= kToolZoom2);
    if (stays) continue;
    EXPECT_FALSE(screen.Enabled(id)) << id;
  }
  EXPECT_TRUE(screen.Enabled(kToolHexGrid));
  EXPECT_TRUE(screen.Enabled(kToolLabels));

  // The single end messages.
  struct Single {
    UINT message;
    int id;
    bool enabled;
  };
  for (const Single& s : std::vector<Single>{{KWTM_ToolEndPhaseOn, kToolEndPhase, true},
                                             {KWTM_ToolEndPhaseOff, kToolEndPhase, false},
                                             {KWTM_ToolEndTurnOn, kToolEndTurn, true},
                                             {KWTM_ToolEndTurnOff, kToolEndTurn, false}}) {
    PostMessageA(screen.tool->window, s.message, 0, 0);
    Pump();
    EXPECT_EQ(screen.Enabled(s.id), s.enabled) << s.message;
  }
}

TEST(ToolWindow, ButtonsShowWhatTheMainWindowLastSaid) {
  PaletteScreen screen;
  screen.game.game->zoom = 0;
  screen.game.game->hexGrid = 1;
  screen.game.game->options.mapOnLabel = 0;
  screen.game.game->options.mapOnWinLabel = 1;
  screen.main->open = {KWTCGameWindow::kCountryInfo};
  screen.main->OpenToolWindow();
  KWTCToolWindow* tool = screen.main->GetToolWindow();
  ASSERT_NE(tool, nullptr);
  auto pressed = [&](int id) { return tool->Button(id)->pushedLook == 1; };
  auto enabled = [&](int id) { return IsWindowEnabled(tool->Button(id)->window) != FALSE; };
  EXPECT_TRUE(pressed(kToolZoom0));
  EXPECT_FALSE(enabled(kToolZoom0));
  EXPECT_FALSE(pressed(kToolZoom1));
  EXPECT_TRUE(enabled(kToolZoom1));
  EXPECT_TRUE(pressed(kToolHexGrid));
  EXPECT_TRUE(pressed(kToolLabels));
  EXPECT_TRUE(pressed(kToolCountryInfo));
  EXPECT_FALSE(pressed(kToolTroopList));
  EXPECT_FALSE(IsWindowVisible(tool->Button(kToolEndPhase)->window));
  EXPECT_TRUE(IsWindowVisible(tool->Button(kToolEndTurn)->window));

  // A zoom press shows at once; the old zoom stays pressed until the map window has stored the new one.
  PressMiddle(tool->Button(kToolZoom1)->window);
  EXPECT_TRUE(pressed(kToolZoom1));
  EXPECT_TRUE(pressed(kToolZoom0));
  screen.game.game->zoom = 1;
  PostMessageA(tool->window, KWTM_ToolZoomButtons, 0, 0);
  Pump();
  EXPECT_FALSE(pressed(kToolZoom0));
  EXPECT_TRUE(enabled(kToolZoom0));
  EXPECT_TRUE(pressed(kToolZoom1));
  EXPECT_FALSE(enabled(kToolZoom1));

  // Window states are read from the main window; the hex grid is flipped; labels read from the options.
  screen.main->open = {KWTCGameWindow::kTroopList, KWTCGameWindow::kWeaponList};
  for (UINT message : {KWTM_ToolTroopListState, KWTM_ToolCountryInfoState, KWTM_ToolWeaponListState,
                       KWTM_ToolHexGridState, KWTM_ToolLabelsState}) {
    PostMessageA(tool->window, message, 0, 0);
  }
  screen.game.game->options.mapOnWinLabel = 0;
  Pump();
  EXPECT_TRUE(pressed(kToolTroopList));
  EXPECT_FALSE(pressed(kToolCountryInfo));
  EXPECT_TRUE(pressed(kToolWeaponList));
  EXPECT_FALSE(pressed(kToolTerrainInfo));
  EXPECT_FALSE(pressed(kToolHexGrid));
  EXPECT_FALSE(pressed(kToolLabels));
}

TEST(ToolWindow, EndingThePhaseFromTheToolWindowEndsItInTheGame) {
  ToolScreen screen;
  KWTCGameData& game = *screen.game.game;
  game.progress->phase = kActionPhase;
  std::atomic<int> ended{-1};
  // The game-progress thread's wait in the user's action phase.
  std::thread waiter([&] { ended = game.WaitForHumanTurnEnd() ? 1 : 0; });
  screen_kit::WaitFor([&] { return game.waitingForUser != 0 && screen.Enabled(kToolEndPhase); });
  ASSERT_TRUE(screen.Visible(kToolEndPhase));
  ASSERT_TRUE(screen.Enabled(kToolEndPhase));
  EXPECT_FALSE(screen.Visible(kToolEndTurn));
  PressMiddle(screen.ButtonWindow(kToolEndPhase));
  waiter.join();
  EXPECT_EQ(ended, 1);
  EXPECT_FALSE(screen.Enabled(kToolEndPhase));

  // The production step: a "No" to the question gives the button back, a "Yes" ends the step.
  game.progress->phase = 5;
  game.options.showTurnEnd = 1;
  ended = -1;
  std::thread production([&] { ended = game.WaitForHumanProductionEnd() ? 1 : 0; });
  screen_kit::WaitFor([&] { return game.waitingForUser != 0 && screen.Enabled(kToolEndTurn); });
  ASSERT_TRUE(screen.Enabled(kToolEndTurn));
  platform::TakeShownMessageBoxes();
  platform::ScriptMessageBoxAnswers({IDNO});
  PressMiddle(screen.ButtonWindow(kToolEndTurn));
  EXPECT_TRUE(screen.Enabled(kToolEndTurn));
  EXPECT_EQ(ended, -1);
  platform::ScriptMessageBoxAnswers({IDYES});
  PressMiddle(screen.ButtonWindow(kToolEndTurn));
  production.join();
  EXPECT_EQ(ended, 1);
  const auto boxes = platform::TakeShownMessageBoxes();
  ASSERT_EQ(boxes.size(), 2u);
  EXPECT_EQ(boxes[0].text, "ターンを終了します。よろしいですか？");
  EXPECT_EQ(boxes[0].caption, "確認");
}

TEST(ToolWindow, ClosingMovingAndReopening) {
  ToolScreen screen;
  HWND tool = screen.tool->window;
  // A move repaints now and once more through the posted repaint.
  SetWindowPos(tool, nullptr, 300, 40, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
  MSG pending{};
  EXPECT_TRUE(PeekMessageA(&pending, tool, KWTM_ToolRepaint, KWTM_ToolRepaint, PM_NOREMOVE));
  Pump();

  PostMessageA(tool, WM_CLOSE, 0, 0);
  Pump();
  EXPECT_FALSE(IsWindow(tool));
  EXPECT_EQ(screen.main->GetToolWindow(), nullptr);
  EXPECT_EQ(tqCProfile("Environment", "ShowTool").ReadInt(-1), 0);
  EXPECT_EQ(tqCProfile("WindowInfo", "KWTC_TOOLWINDOW_CNAMEWindowPosLeft").ReadInt(-1), 300);

  // The next game brings it back only when the setting says so, where the user left it.
  PostMessageA(screen.main->window, KWTM_RestoreWindows, 0, 0);
  Pump();
  EXPECT_EQ(screen.main->GetToolWindow(), nullptr);
  tqCProfile("Environment", "ShowTool").WriteInt(1);
  PostMessageA(screen.main->window, KWTM_RestoreWindows, 0, 0);
  Pump();
  ASSERT_NE(screen.main->GetToolWindow(), nullptr);
  RECT rect{};
  GetWindowRect(screen.main->GetToolWindow()->window, &rect);
  POINT corner{rect.left, rect.top};
  ScreenToClient(screen.main->window, &corner);
  EXPECT_EQ(corner.x, 300);
  EXPECT_EQ(corner.y, 40);

  // The game screen's end takes it away without changing the setting.
  screen.main->CloseGameWindows(true);
  EXPECT_EQ(screen.main->GetToolWindow(), nullptr);
  EXPECT_EQ(tqCProfile("Environment", "ShowTool").ReadInt(-1), 1);
}

TEST(ToolWindow, ShapeAndPixels) {
  std::vector<RECT> first, second;
  ShadowRegionRects(KWTCToolWindow::kClientWidth, KWTCToolWindow::kClientHeight, first, second);
  EXPECT_EQ(first.size(), 921u);
  EXPECT_EQ(second.size(), 672u);

  ToolScreen screen;
  HRGN shape = CreateRectRgn(0, 0, 0, 0);
  ASSERT_NE(GetWindowRgn(screen.tool->window, shape), ERROR);
  struct Point {
    int x, y;
    bool inside;
  };
  const std::vector<Point> points = {{168, 8, true},   {169, 8, false},   {168, 0, false}, {167, 0, true},
                                     {0, 191, true},   {8, 192, true},    {9, 192, false}, {0, 192, false},
                                     {175, 199, true}, {174, 199, false}, {175, 9, true}};
  for (const Point& p : points) EXPECT_EQ(PtInRegion(shape, p.x, p.y) != FALSE, p.inside) << p.x << "," << p.y;
  DeleteObject(shape);

  // On screen: the skin, a button in its pushed and its disabled cell, and the desktop through the shadow.
  ASSERT_TRUE(screen.tool->HasSkin());
  screen.game.game->zoom = 1;
  PostMessageA(screen.tool->window, KWTM_ToolZoomButtons, 0, 0);
  Pump();
  platform::headless::WaitIdle();
  RECT toolRect{}, mainRect{};
  GetWindowRect(screen.tool->window, &toolRect);
  GetWindowRect(screen.main->window, &mainRect);
  auto picture = platform::headless::WindowScreenshot(screen.main->window);
  ASSERT_NE(picture, nullptr);
  auto at = [&](int x, int y) {
    return picture->Get(toolRect.left - mainRect.left + x, toolRect.top - mainRect.top + y) & 0xFFFFFF;
  };
  EXPECT_EQ(at(2, 2), palette_testing::ProbePixel("tool_bg.bmp", 2, 2));
  EXPECT_EQ(at(100, 150), palette_testing::ProbePixel("tool_bg.bmp", 100, 150));
  // Zoom 1 (cell 1 of the 40-pixel buttons at x 200 of the strip) pushed; zoom 0 normal.
  EXPECT_EQ(at(84 + 20, 32 + 12), palette_testing::ProbePixel("tool_btn.bmp", 200 + 20, 24 + 12));
  EXPECT_EQ(at(44 + 20, 32 + 12), palette_testing::ProbePixel("tool_btn.bmp", 160 + 20, 12));
  // The end of turn button disabled (cell 1 of the 160-pixel buttons at x 1080).
  EXPECT_EQ(at(4 + 80, 164 + 12), palette_testing::ProbePixel("tool_btn.bmp", 1080 + 80, 48 + 12));
  EXPECT_NE(at(169, 8), palette_testing::ProbePixel("tool_bg.bmp", 169, 8));
}

TEST(ToolWindow, TheThinkWindowLeavesNothingBehindWhenItClosesOverIt) {
  ToolScreen screen;
  screen_kit::CopyProbePictures(screen.game.folder.Path(), {"think.bmp"});
  // A map below the tool window, showing through its shadow.
  RECT client{};
  GetClientRect(screen.main->window, &client);
  auto* map = new palette_testing::RecordingWindow(screen.main, 0, 0, client.right, client.bottom);
  ASSERT_TRUE(map->Create());
  SetWindowPos(map->window, HWND_BOTTOM, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
  Pump();
  RECT toolRect{}, mainRect{};
  GetWindowRect(screen.tool->window, &toolRect);
  GetWindowRect(screen.main->window, &mainRect);
  // The tool window's pixels, shadow and the main window through it included.
  auto toolPixels = [&] {
    platform::headless::WaitIdle();
    auto picture = platform::headless::WindowScreenshot(screen.main->window);
    std::vector<std::uint32_t> pixels;
    if (picture == nullptr) return pixels;
    for (int y = toolRect.top; y < toolRect.bottom; ++y) {
      for (int x = toolRect.left; x < toolRect.right; ++x)
        pixels.push_back(picture->Get(x - mainRect.left, y - mainRect.top));
    }
    return pixels;
  };
  const std::vector<std::uint32_t> before = toolPixels();
  ASSERT_FALSE(before.empty());

  PostMessageA(screen.main->window, KWTM_OpenThinkProgress, 1, 0);
  Pump();
  HWND think = screen.main->GetThinkWindow();
  ASSERT_NE(think, nullptr);
  POINT corner{toolRect.left, toolRect.top};
  ScreenToClient(screen.main->window, &corner);
  SetWindowPos(think, HWND_TOP, corner.x + 20, corner.y + 20, 0, 0, SWP_NOSIZE);
  Pump();
  ASSERT_NE(toolPixels(), before);

  PostMessageA(screen.main->window, KWTM_CloseThinkProgress, 0, 0);
  Pump();
  ASSERT_EQ(screen.main->GetThinkWindow(), nullptr);
  const std::vector<std::uint32_t> after = toolPixels();
  ASSERT_EQ(after.size(), before.size());
  int different = 0;
  for (std::size_t i = 0; i < after.size(); ++i) different += after[i] != before[i];
  EXPECT_EQ(different, 0);
}

TEST(ToolWindow, WithoutItsSkinTheErrorIsShownAndTheButtonsStillWork) {
  PaletteScreen screen;
  std::remove((screen.game.folder.Path() + "bmp/tool_bg.bmp").c_str());
  platform::TakeShownMessageBoxes();
  screen.main->OpenToolWindow();
  KWTCToolWindow* tool = screen.main->GetToolWindow();
  ASSERT_NE(tool, nullptr);
  EXPECT_FALSE(tool->HasSkin());
  const auto boxes = platform::TakeShownMessageBoxes();
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_NE(boxes[0].caption.find("tool_bg.bmp"), std::string::npos) << boxes[0].caption;
  Pump();
  screen.main->posted.clear();
  PressMiddle(tool->Button(kToolHexGrid)->window);
  EXPECT_EQ(screen.main->posted, (std::vector<Posted>{{KWTM_ToggleHexGrid, 0}}));
}

}  // namespace
