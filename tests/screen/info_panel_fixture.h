// A small game on the probe art with a main window and an information panel whose map view the test sets, and
// the pixel helpers of the panel tests: regions of the panel compared with the skin and what should be drawn on it.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "lib/dc.h"
#include "lib/font.h"
#include "lib/image_button.h"
#include "model/game_state.h"
#include "model/lists/custom_colors.h"
#include "model/pictures/game_pictures.h"
#include "model/support/small_game.h"
#include "model/turns/game_progress.h"
#include "platform/backend/headless/headless_display.h"
#include "platform/gdi_bitmap.h"
#include "platform/gdi_dc.h"
#include "platform/gdi_text.h"
#include "platform/message_box.h"
#include "platform/message_queue.h"
#include "platform/window_geometry.h"
#include "platform/window_input.h"
#include "screen/info_panel.h"
#include "screen/info_panel_canvas.h"
#include "screen/main_window.h"
#include "screen/map_window_messages.h"
#include "tests/support/screen_kit.h"

namespace info_panel_testing {

namespace fs = std::filesystem;

using screen_kit::Pixels;
using screen_kit::ReadPixels;

using screen_kit::Xrgb;

// Messages the main window received from the panel, and a map window standing in for the real one.
class RecordingMainWindow : public NRXCMainWindow {
 public:
  using NRXCMainWindow::NRXCMainWindow;
  int OnMessage(tqCMessage& message) override {
    if (message.message == KWTM_ToggleSearchLayer || message.message == KWTM_ToggleTroopLayer) {
      posted.push_back({message.message, message.wParam});
    }
    return NRXCMainWindow::OnMessage(message);
  }
  void SetMapWindow(HWND map) { mapWindow_ = map; }
  std::vector<std::pair<UINT, WPARAM>> posted;

 protected:
  // The end of a game leads to the title, which these tests leave closed.
  int RunTitleScreen(int /*flag*/, bool& /*campaignStageSave*/) override { return -1; }
};

class RecordingMapWindow : public tqCWindow {
 public:
  explicit RecordingMapWindow(tqCWindow* parent) : tqCWindow("TEST_PANEL_MAPWINDOW_CNAME", parent, 1) {
    style = WS_CHILD;
    x = 400;
    y = 0;
    width = 10;
    height = 10;
  }
  int OnMessage(tqCMessage& message) override {
    if (message.message == KWTM_MapScrollTo) scrolls.push_back(message.wParam);
    return 0;
  }
  std::vector<WPARAM> scrolls;
};

// The panel with the map view the test gives it, and the troop details it was asked to show.
class TestPanel : public KWTCInfoPanelWindow {
 public:
  using KWTCInfoPanelWindow::KWTCInfoPanelWindow;
  KWTCMapView view;
  bool hasView = false;
  std::vector<std::pair<int, int>> details;

 protected:
  bool GetMapView(KWTCMapView& out) override {
    out = view;
    return hasView;
  }
  void ShowTroopDetails(int country, int troop) override { details.emplace_back(country, troop); }
};

class PanelTest : public ::testing::Test {
 protected:
  explicit PanelTest(small_game::GameSpec spec = {}) : small(spec) {
    screen_kit::DrawGameWithProbeArt(game(), small.folder.Path());
    KWTCInfoPanelWindow::ResetState();
  }
  ~PanelTest() override {
    // The main window takes its children with it; every window object deletes itself.
    if (main != nullptr) main->Destroy();
    screen_kit::DropMessages();
    KWTCInfoPanelWindow::ResetState();
  }

  KWTCGameState& game() { return small.State(); }

  // The main window with a client area of 720 × 700 and the test's panel in it.
  void OpenPanel() {
    main = new RecordingMainWindow(&small.Game(), "TEST_PANEL_MAINWINDOW_CNAME");
    ASSERT_TRUE(main->Create());
    SetWindowLongA(main->window, GWL_STYLE, WS_POPUP | WS_VISIBLE | WS_CLIPCHILDREN);
    MoveWindow(main->window, 0, 0, 720, 700, TRUE);
    map = new RecordingMapWindow(main);
    ASSERT_TRUE(map->Create());
    main->SetMapWindow(map->window);
    panel = new TestPanel(main, &game());
    ASSERT_TRUE(panel->Create());
    Pump();
    skin = ReadPixels(*panel->GetPanelPicture());
  }

  void Pump() { screen_kit::Settle(); }

  // A click on the panel at a point of its client area, through the display's input routing.
  void ClickPanel(int x, int y) {
    POINT point{x, y};
    ClientToScreen(panel->window, &point);
    platform::InjectClick(point.x, point.y);
    Pump();
  }
  void ClickButton(int id) {
    RECT rect{};
    GetWindowRect(panel->GetButton(id)->window, &rect);
    platform::InjectClick(rect.left + 4, rect.top + 4);
    Pump();
  }

  Pixels Panel() { return ReadPixels(*panel->GetPanelPicture()); }

  // The skin with something drawn over it the way the panel draws, in a picture of the panel's size.
  template <typename Draw>
  Pixels SkinWith(Draw draw) {
    tqCBitmap picture;
    picture.CreateCompatible(nullptr, skin.width, skin.height);
    BITMAPINFO info{};
    info.bmiHeader = {sizeof(BITMAPINFOHEADER), skin.width, -skin.height, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
    SetDIBits(nullptr, picture, 0, static_cast<UINT>(skin.height), skin.data.data(), &info, DIB_RGB_COLORS);
    {
      KWTCPanelCanvas canvas(picture, game().fonts[textFont].GetFont());
      draw(canvas);
    }
    return ReadPixels(picture);
  }
  Pixels SkinWithText(const RECT& rect, const char* text, COLORREF colour, UINT align = DT_LEFT) {
    return SkinWith([&](KWTCPanelCanvas& canvas) { canvas.Text(rect, text, colour, align); });
  }

  // The rectangle shows the text as the panel draws it, and only that.
  void ExpectText(const RECT& rect, const char* text, COLORREF colour, UINT align = DT_LEFT) {
    const Pixels expected = SkinWithText(rect, text, colour, align);
    EXPECT_EQ(Differences(Panel(), expected, rect), 0) << "text \"" << text << "\" at " << rect.left << "," << rect.top;
    if (text[0] != '\0' && std::strspn(text, " ") != std::strlen(text)) {
      EXPECT_GT(Differences(skin, expected, rect), 0) << "the text \"" << text << "\" fits its place";
    }
  }
  // The rectangle shows the skin alone.
  void ExpectSkin(const RECT& rect) {
    EXPECT_EQ(Differences(Panel(), skin, rect), 0) << "skin at " << rect.left << "," << rect.top;
  }

  screen_kit::QuietMessageBoxes quiet;
  small_game::SmallGame small;
  RecordingMainWindow* main = nullptr;
  RecordingMapWindow* map = nullptr;
  TestPanel* panel = nullptr;
  Pixels skin;
  // The font of the expected texts: 16 pixels, or 20 in the large layout.
  int textFont = 3;
};

}  // namespace info_panel_testing
