// Presenting the map window: nothing while the main window is hidden or the view empty, the quick troop panel
// of the hovered hex laid over the picture, and the quick troop popup's answers and place.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "lib/dc.h"
#include "map_window_fixture.h"
#include "model/game_state.h"
#include "model/weapons/weapon.h"
#include "platform/backend/headless/headless_display.h"
#include "platform/gdi_dc.h"
#include "platform/gdi_draw.h"
#include "platform/window_geometry.h"
#include "platform/window_input.h"
#include "screen/map_window_quick_popup.h"

namespace map_window_test {
namespace {

using small_game::CampSpec;
using small_game::TroopSpec;
using small_game::WeaponSpec;

constexpr std::uint32_t kMarker = 0x3366CC;

// The desktop pixel of a client point of the map window.
std::uint32_t ScreenPixel(KWTCMapWindow& map, int x, int y) {
  POINT point{x, y};
  ClientToScreen(map.window, &point);
  return platform::headless::Screenshot()->Get(point.x, point.y) & 0xFFFFFF;
}

TEST(MapWindowPresent, NothingIsShownWhileTheMainWindowIsHiddenOrTheViewEmpty) {
  MapWindowFixture f;
  f.Start();
  f.map->Present(false);
  f.Back().Set(20, 20, kMarker);
  ShowWindow(f.parent.window, SW_HIDE);
  f.map->Present(false);
  ShowWindow(f.parent.window, SW_SHOW);
  EXPECT_NE(ScreenPixel(*f.map, 20, 20), kMarker) << "presented while hidden";
  f.map->Present(false);
  EXPECT_EQ(ScreenPixel(*f.map, 20, 20), kMarker) << "the next present after showing";

  const RECT view = f.map->drawableRect;
  f.map->drawableRect = RECT{0, 0, 0, 0};
  f.Back().Set(20, 20, 0x00AA00);
  f.map->Present(false);
  EXPECT_EQ(ScreenPixel(*f.map, 20, 20), kMarker) << "an empty view copies nothing";
  f.map->drawableRect = view;
}

// The panel bitmap's pixel.
std::uint32_t PanelPixel(KWTCMapWindow& map, int x, int y) {
  tqCMemoryDC dc(nullptr);
  HGDIOBJ previous = SelectObject(dc, map.quickPanel.GetHandle());
  const COLORREF colour = GetPixel(dc, x, y);
  SelectObject(dc, previous);
  return (GetRValue(colour) << 16) | (GetGValue(colour) << 8) | GetBValue(colour);
}

TEST(MapWindowPresent, TheQuickPanelListsTheTroopsThePlayerSeesByLayer) {
  MapWindowFixture f;
  auto categories = ReadProbePicture("bmp/category.bmp");
  auto clean = ReadProbePicture("bmp/quicktroop.bmp");
  f.small.TakePart(CampSpec{.country = 0});
  f.small.TakePart(CampSpec{.country = 1});
  f.small.AddWeapon(WeaponSpec{.id = 20, .layer = 1});
  f.small.AddWeapon(WeaponSpec{.id = 21, .layer = 4});
  f.small.AddTroop(TroopSpec{.country = 1, .weapon = 20, .column = 2, .row = 2});
  f.small.AddTroop(TroopSpec{.country = 1, .weapon = 21, .column = 2, .row = 2});
  // Without stacking layers a cell holds one troop, in the first slot.
  f.rules.Set(kRuleStackingLayers, 0);
  f.small.AddTroop(TroopSpec{.country = 1, .weapon = 20, .column = 3, .row = 3});
  f.rules.Set(kRuleStackingLayers, 1);
  f.Start();
  const int iconFly = f.small.Weapon(20).GetIconIndex(&f.State());
  const int iconSail = f.small.Weapon(21).GetIconIndex(&f.State());
  auto iconAt = [&](int icon, int country, int x, int y) {
    return categories->Get(icon * 16 + x, (country + 1) * 16 + y);
  };
  struct Case {
    bool sixLayers;
    int player, col;
    std::vector<int> rows;  // rows holding an icon, in layer order
  };
  // One layer: the troop's row is its weapon's layer.
  const std::vector<Case> cases = {{true, 0, 2, {1, 4}}, {false, 0, 3, {1}}, {true, 8, 2, {}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.sixLayers ? "six layers" : "one layer") + " player " + std::to_string(c.player));
    f.rules.Set(kRuleStackingLayers, c.sixLayers ? 1 : 0);
    f.State().SetPlayerCountry(c.player);
    f.map->DrawQuickTroopPanel(c.col, c.col);
    for (int row = 0; row < 6; ++row) {
      const bool listed = std::find(c.rows.begin(), c.rows.end(), row) != c.rows.end();
      const int icon = row == 4 ? iconSail : iconFly;
      const std::uint32_t want = listed ? iconAt(icon, 1, 8, 8) : clean->Get(13 + 8, 18 * row + 4 + 8);
      EXPECT_EQ(PanelPixel(*f.map, 13 + 8, 18 * row + 4 + 8), want) << "row " << row;
    }
  }
  // Shown, the panel is laid over the picture where it was placed.
  f.rules.Set(kRuleStackingLayers, 1);
  f.State().SetPlayerCountry(0);
  f.map->DrawQuickTroopPanel(2, 2);
  f.map->quickPanelX = 30;
  f.map->quickPanelY = 40;
  f.map->quickPanelShown = 1;
  f.map->Present(false);
  EXPECT_EQ(f.Back().Get(30 + 13 + 8, 40 + 18 + 4 + 8) & 0xFFFFFF, iconAt(iconFly, 1, 8, 8));
  // Hiding it draws every hex again.
  f.map->HideQuickTroopPanel();
  EXPECT_EQ(f.map->quickPanelShown, 0);
  EXPECT_NE(f.Back().Get(30 + 13 + 8, 40 + 18 + 4 + 8) & 0xFFFFFF, iconAt(iconFly, 1, 8, 8));
}

// A popup that receives one message as soon as it stands.
class ScriptedPopup : public KWTCQuickTroopPopup {
 public:
  ScriptedPopup(tqCWindow* parent, UINT message, WPARAM wParam) : KWTCQuickTroopPopup(parent, 900, 300) {
    message_ = message;
    wParam_ = wParam;
  }
  int OnInitDialog() override {
    const int answer = KWTCQuickTroopPopup::OnInitDialog();
    RECT placed{};
    GetWindowRect(window, &placed);
    rect = placed;
    PostMessageA(window, message_, wParam_, 0);
    return answer;
  }
  RECT rect{};

 private:
  UINT message_;
  WPARAM wParam_;
};

TEST(MapWindowPresent, TheQuickPopupAnswersProduceDeployOrNothing) {
  MapWindowFixture f;
  struct Case {
    UINT message;
    WPARAM wParam;
    int result, choice;
  };
  const std::vector<Case> cases = {
      {WM_COMMAND, 1000, 1, 0},  {WM_COMMAND, 1001, 1, 1},
      {WM_RBUTTONDOWN, 0, 0, 0}, {WM_PARENTNOTIFY, WM_RBUTTONDOWN, 0, 0},
      {WM_CLOSE, 0, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("message " + std::to_string(c.message) + " " + std::to_string(c.wParam));
    ScriptedPopup popup(f.map, c.message, c.wParam);
    ASSERT_TRUE(popup.Create());
    EXPECT_EQ(popup.result, c.result);
    EXPECT_EQ(popup.choice, c.choice);
    EXPECT_EQ(popup.rect.right - popup.rect.left, 96);
    EXPECT_EQ(popup.rect.bottom - popup.rect.top, 48);
    EXPECT_EQ(popup.rect.top, 300);
  }
}

TEST(MapWindowGeometry, WindowsBesideAHexFlipToItsLeftAtTheWorkAreasRightEdge) {
  MapWindowFixture f(1, 60, 40);
  f.Start();
  RECT work{};
  SystemParametersInfoA(SPI_GETWORKAREA, 0, &work, 0);
  const KWTCHexMetrics m = f.M();
  int columns = 0, rows = 0;
  f.map->GetVisibleHexCount(columns, rows);
  // Near the work area's left edge both go to the right of the hex, the command window a hex higher.
  int x = 0, y = 0, commandX = 0, commandY = 0, popupX = 0, popupY = 0;
  f.map->HexToPoint(1, 2, x, y);
  POINT screen{x, y};
  ClientToScreen(f.map->window, &screen);
  f.map->GetCommandWindowPos(1, 2, commandX, commandY);
  f.map->GetPopupPos(1, 2, popupX, popupY);
  EXPECT_EQ(commandX, x + m.w);
  EXPECT_EQ(commandY, y - m.h);
  EXPECT_EQ(popupX, screen.x + m.w);
  EXPECT_EQ(popupY, screen.y);
  // The window stands far enough right that the last columns flip.
  MoveWindow(f.parent.window, 400, 0, 700, 320, TRUE);
  f.map->HexToPoint(columns - 1, 2, x, y);
  screen = POINT{x, y};
  ClientToScreen(f.map->window, &screen);
  ASSERT_GT(screen.x + m.w + 152, work.right - work.left);
  f.map->GetCommandWindowPos(columns - 1, 2, commandX, commandY);
  f.map->GetPopupPos(columns - 1, 2, popupX, popupY);
  EXPECT_EQ(commandX, x - 152);
  if (screen.x + m.w + 96 > work.right - work.left) {
    EXPECT_EQ(popupX, screen.x - 96);
  }
}

}  // namespace
}  // namespace map_window_test
