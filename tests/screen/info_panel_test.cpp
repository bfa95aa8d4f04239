// The information panel's window: the minimap's layout, colours and view frame, dragging the frame, the buttons
// clicked through the display's input routing, and the main window's notifications reaching the panel.
#include "screen/info_panel.h"

#include <gtest/gtest.h>

#include "model/map/building.h"
#include "model/map/map_bit_mask.h"
#include "model/rule_switches.h"
#include "screen/info_panel_fixture.h"
#include "screen/map_window.h"

namespace {

using info_panel_testing::PanelTest;
using screen_kit::Pixels;
using screen_kit::ReadPixels;
using screen_kit::Xrgb;

TEST(InfoPanelMinimap, LayoutCentresTheSampledMapInItsSquare) {
  struct Case {
    int width, height, scale, left, top, pixelsWide, pixelsHigh;
  };
  // The square is 128 pixels wide and starts at (8, 8). Scale 2 needs both sides to be 64 or less,
  // so 64 × 65 already falls to 1. The rest is halved and rounded down: 65 columns leave 63
  // pixels, so left is 8 + 31 = 39.
  for (const Case& c :
       {Case{64, 64, 2, 8, 8, 128, 128}, Case{65, 40, 1, 39, 52, 65, 40}, Case{128, 128, 1, 8, 8, 128, 128},
        Case{10, 8, 2, 62, 64, 20, 16}, Case{64, 65, 1, 40, 39, 64, 65}}) {
    const KWTCMinimapLayout layout = ComputeMinimapLayout(c.width, c.height);
    EXPECT_EQ(layout.scale, c.scale) << c.width << "x" << c.height;
    EXPECT_EQ(layout.left, c.left) << c.width << "x" << c.height;
    EXPECT_EQ(layout.top, c.top) << c.width << "x" << c.height;
    EXPECT_EQ(layout.width, c.pixelsWide) << c.width << "x" << c.height;
    EXPECT_EQ(layout.height, c.pixelsHigh) << c.width << "x" << c.height;
  }
}

TEST(InfoPanelMinimap, APointGivesTheOriginCentredOnItInsideTheMap) {
  // A 100 × 90 map at scale 1 from (22, 27); the view shows 10 × 6 hexes.
  const KWTCMinimapLayout layout = ComputeMinimapLayout(100, 90);
  struct Case {
    int x, y, columns, rows, column, row;
  };
  // The point's hex minus half the view gives the origin, which is then held inside the map. Pixel
  // 50 with 10 columns gives 50 - 5 = 45. Pixel 99 would give 94, but the last origin that still
  // fills the view is 100 - 10 = 90.
  for (const Case& c :
       {Case{22 + 50, 27 + 45, 10, 6, 45, 42}, Case{22, 27, 10, 6, 0, 0}, Case{22 + 99, 27 + 89, 10, 6, 90, 84},
        // A map narrower and lower than the view keeps the origin at 0, never below.
        Case{22 + 99, 27 + 89, 120, 100, 0, 0}, Case{22 + 5, 27 + 89, 10, 100, 0, 0}}) {
    // Start values that no case expects, so a result left unwritten fails the check.
    int column = -99, row = -99;
    MinimapPointToOrigin(layout, 100, 90, KWTCMapView{0, 0, c.columns, c.rows}, c.x, c.y, column, row);
    EXPECT_EQ(column, c.column) << c.x << "," << c.y << " view " << c.columns;
    EXPECT_EQ(row, c.row) << c.x << "," << c.y << " view " << c.rows;
  }
}

// A 10 × 8 map: minimap scale 2, 20 × 16 pixels at (62, 64).
class MinimapTest : public PanelTest {
 protected:
  // The map is kept small so that a hex is a 2 × 2 square on the minimap; Shows and the pixel
  // positions in these tests depend on that scale.
  MinimapTest() : PanelTest(small_game::GameSpec{.width = 10, .height = 8}) {
    small.Fill(1);
    // Each terrain gets a different colour number, so a square taken from the wrong terrain is
    // noticed. Number n stands for the picture square starting at x = 2n.
    small.Terrain(1).minimapColor = 3;
    small.Terrain(14).minimapColor = 5;
    small.Terrain(kTerrainCapital).minimapColor = 7;
    small.Terrain(kTerrainCapital).category = kCategoryCapital;
    small.SetRiver(7, 2);
    small.TakePart({.country = 0, .participation = kCountryUserPlayed});
    small.TakePart({.country = 1});
    small.TakePart({.country = 2});
    // An owner is stored one higher than its country: owner 3 is country 2, whose colour is the
    // marker square at x = 4.
    small.AddBuilding({.kind = kTerrainCapital, .owner = 3, .column = 2, .row = 1});
    small.AddWeapon({.id = 1});
    small.AddTroop({.country = 1, .weapon = 1, .column = 5, .row = 4});
    game().SetPlayerCountry(0);
    OpenPanel();
    PostMessageA(panel->window, KWTM_PanelRebuild, 0, 0);
    Pump();
    // Expected colours are read from the pictures themselves: terrain from kBitmapHq2, owners and
    // troops' countries from kBitmapHqc2.
    hq = ReadPixels(*game().bitmaps[kBitmapHq2]);
    markers = ReadPixels(*game().bitmaps[kBitmapHqc2]);
  }
  // The 2 × 2 square of minimap cell (k, j) in the panel shows the square at (x, y) of the picture.
  bool Shows(int k, int j, const Pixels& source, int x, int y) {
    // Reads the panel anew on every call, so it sees the latest drawing; call it only after the
    // messages have been pumped.
    const Pixels shown = Panel();
    const KWTCMinimapLayout& layout = panel->GetMinimapLayout();
    // All four pixels must match, so a square drawn one pixel off fails as well.
    for (int dy = 0; dy < 2; ++dy) {
      for (int dx = 0; dx < 2; ++dx) {
        if (shown.At(layout.left + 2 * k + dx, layout.top + 2 * j + dy) != source.At(x + dx, y + dy)) return false;
      }
    }
    return true;
  }
  // Counts only inside the minimap, which makes the count equal to the length of the view frame as
  // long as no map colour is pure white. The whole-map case, which expects 0, checks that too.
  int WhitePixels() {
    const Pixels shown = Panel();
    const KWTCMinimapLayout& layout = panel->GetMinimapLayout();
    int white = 0;
    for (int y = layout.top; y < layout.top + layout.height; ++y) {
      for (int x = layout.left; x < layout.left + layout.width; ++x) white += shown.At(x, y) == 0xFFFFFF ? 1 : 0;
    }
    return white;
  }
  Pixels hq, markers;
};

TEST_F(MinimapTest, EachPageColoursTerrainBuildingsAndTroopsFromItsPictures) {
  const KWTCMinimapLayout& layout = panel->GetMinimapLayout();
  EXPECT_EQ(layout.left, 62);
  EXPECT_EQ(layout.top, 64);
  // Page 0: terrain colours of the first row, the building in its owner's colour, a river as its river.
  EXPECT_TRUE(Shows(0, 0, hq, 3 * 2, 0));
  // The river hex lies on terrain 1 with colour 3 but must show colour 5, which was given to
  // terrain 14.
  EXPECT_TRUE(Shows(7, 2, hq, 5 * 2, 0));
  EXPECT_TRUE(Shows(2, 1, markers, 2 * 2, 0));
  EXPECT_TRUE(Shows(5, 4, hq, 3 * 2, 0)) << "troops show on page 2 only";

  ClickButton(kPanelPageButton + 2);
  EXPECT_EQ(KWTCInfoPanelWindow::State().minimapPage, 2);
  EXPECT_EQ(panel->GetButton(kPanelPageButton + 2)->pushedLook, 1);
  EXPECT_EQ(panel->GetButton(kPanelPageButton)->pushedLook, 0);
  EXPECT_TRUE(Shows(5, 4, markers, 1 * 2, 0)) << "the troop's country";
  // Page 2 gives its marker colours to the troops, so the capital falls back to square 8 whoever
  // owns it.
  EXPECT_TRUE(Shows(2, 1, markers, 8 * 2, 0)) << "buildings neutral";
  EXPECT_TRUE(Shows(0, 0, hq, 3 * 2, 2)) << "the second row of colours";

  // Page 1 mixes the two: owners' colours as on page 0, the second row of terrain colours as on
  // page 2, and no troops.
  ClickButton(kPanelPageButton + 1);
  EXPECT_TRUE(Shows(2, 1, markers, 2 * 2, 0));
  EXPECT_TRUE(Shows(5, 4, hq, 3 * 2, 2));
  EXPECT_TRUE(Shows(0, 0, hq, 3 * 2, 2));
}

TEST_F(MinimapTest, TheActivePageButtonRedrawsNothing) {
  // The colour is changed without any redraw, so a needless redraw by the active button would show
  // up as colour 9.
  small.Terrain(1).minimapColor = 9;
  ClickButton(kPanelPageButton);
  EXPECT_TRUE(Shows(0, 0, hq, 3 * 2, 0)) << "the old picture stays";
  EXPECT_EQ(panel->GetButton(kPanelPageButton)->pushedLook, 1);
  // A real change of page does redraw and picks up the new colour, now from the second row.
  ClickButton(kPanelPageButton + 1);
  EXPECT_TRUE(Shows(0, 0, hq, 9 * 2, 2));
}

TEST_F(MinimapTest, TheViewFrameIsWhiteAroundThePartShownAndAbsentForTheWholeMap) {
  panel->hasView = true;
  // The view is set by hand, as column, row, columns and rows, and shows on the panel only after
  // the redraw message.
  panel->view = KWTCMapView{2, 1, 4, 3};
  PostMessageA(panel->window, KWTM_PanelRedraw, 0, 0);
  Pump();
  const Pixels shown = Panel();
  const int x0 = 62 + 4, y0 = 64 + 2;  // origin × scale
  // At scale 2 the view of 4 × 3 hexes is 8 × 6 pixels, so its last pixels lie at +7 and +5: the
  // frame is drawn inside the view's edge, not around it.
  for (const auto& [x, y] : {std::pair{x0, y0}, {x0 + 7, y0}, {x0, y0 + 5}, {x0 + 7, y0 + 5}, {x0 + 3, y0}}) {
    EXPECT_EQ(shown.At(x, y), 0xFFFFFFu) << x << "," << y;
  }
  EXPECT_NE(shown.At(x0 + 3, y0 + 3), 0xFFFFFFu) << "only the frame";
  // Top and bottom take 8 pixels each, and the two sides add the 4 rows between them: 24 in all,
  // with no corner counted twice.
  EXPECT_EQ(WhitePixels(), 2 * 8 + 2 * 4);

  // A view as large as the map leaves nothing to mark, so the frame is left out.
  panel->view = KWTCMapView{0, 0, 10, 8};
  PostMessageA(panel->window, KWTM_PanelRedraw, 0, 0);
  Pump();
  EXPECT_EQ(WhitePixels(), 0);
}

TEST_F(MinimapTest, ADragReleasedAtTheCornerScrollsToTheLastColumnsAndRows) {
  game().mapGameRunning = 1;
  panel->hasView = true;
  panel->view = KWTCMapView{0, 0, 4, 3};
  POINT start{62 + 4, 64 + 4};
  // The last pixel of the 20 × 16 minimap, hex (9, 7). Half the view off gives (7, 6), which is
  // held at (6, 5), the last origin for a 4 × 3 view on a 10 × 8 map.
  POINT corner{62 + 19, 64 + 15};
  // Mouse input is injected in screen coordinates, so both points have to be converted first.
  ClientToScreen(panel->window, &start);
  ClientToScreen(panel->window, &corner);
  platform::InjectMouseMove(start.x, start.y);
  platform::InjectMouseButton(VK_LBUTTON, true);
  // The press has to be pumped before the drag can be asked about, because the panel starts it
  // while handling the message.
  Pump();
  EXPECT_TRUE(panel->IsDragging());
  platform::InjectMouseMove(corner.x, corner.y);
  Pump();
  // The frame follows the drag before the map scrolls: its right edge is the minimap's.
  EXPECT_EQ(Panel().At(62 + 19, 64 + 15), 0xFFFFFFu);
  platform::InjectMouseButton(VK_LBUTTON, false);
  Pump();
  EXPECT_FALSE(panel->IsDragging());
  ASSERT_EQ(map->scrolls.size(), 1u);
  // The whole drag sends one scroll, with the row in the high word and the column in the low word:
  // row 5, column 6.
  EXPECT_EQ(map->scrolls[0], WPARAM{5 * 65536 + 6});
}

TEST_F(MinimapTest, WithoutAMapGameAPressStartsNoDrag) {
  panel->hasView = true;
  panel->view = KWTCMapView{0, 0, 4, 3};
  // The same place starts a drag in the test before; here nothing has set mapGameRunning.
  ClickPanel(62 + 4, 64 + 4);
  EXPECT_FALSE(panel->IsDragging());
  EXPECT_TRUE(map->scrolls.empty());
}

TEST_F(PanelTest, ButtonsWaitForTheRebuildAndReportTheirClicks) {
  game().troopLayerView = 0x05;
  game().searchLayerView = 0x02;
  OpenPanel();
  // Until the panel is rebuilt for a game, every group of buttons stays disabled, whatever the
  // layer masks above hold.
  for (int id : {1000, 1001, 1002, 1004, 1009, 1010, 1015, 1016, 1017}) {
    EXPECT_FALSE(IsWindowEnabled(panel->GetButton(id)->window)) << id;
  }
  // Sight-layer buttons by fog of war (3) and the six sight layers (4): enabled / on.
  struct Case {
    bool fog, layers, enabled, firstOn, secondOn;
  };
  // The mask 0x02 has only the second layer on. With fog and six layers the buttons can be used
  // and follow it. With fog alone they are disabled and both pushed, and without fog they are
  // disabled and both released.
  for (const Case& c : {Case{true, true, true, false, true}, Case{true, false, false, true, true},
                        Case{false, true, false, false, false}}) {
    KWTCRuleSwitchOverride rules;
    rules.Set(kRuleFogOfWar, c.fog ? 1 : 0);
    rules.Set(kRuleSixSightLayers, c.layers ? 1 : 0);
    panel->Rebuild();
    EXPECT_EQ(IsWindowEnabled(panel->GetButton(1004)->window) != FALSE, c.enabled) << c.fog << c.layers;
    EXPECT_EQ(panel->GetButton(1004)->pushedLook, c.firstOn ? 1 : 0) << c.fog << c.layers;
    EXPECT_EQ(panel->GetButton(1005)->pushedLook, c.secondOn ? 1 : 0) << c.fog << c.layers;
  }
  KWTCRuleSwitchOverride rules;
  rules.Set(kRuleFogOfWar, 1);
  rules.Set(kRuleSixSightLayers, 1);
  PostMessageA(panel->window, KWTM_PanelRebuild, 0, 0);
  Pump();
  // Bit i of the mask belongs to button 1010 + i, so 0x05 pushes 1010 and 1012 only.
  for (int i = 0; i < 6; ++i) EXPECT_EQ(panel->GetButton(1010 + i)->pushedLook, (0x05 >> i) & 1) << i;
  EXPECT_EQ(panel->GetButton(1000)->pushedLook, 1);
  EXPECT_EQ(panel->GetButton(1016)->pushedLook, 1);

  // Layer buttons send their distance from the first of their group: 1004 gives search layer 0,
  // and 1012 gives troop layer 2.
  ClickButton(1004);
  ClickButton(1012);
  EXPECT_EQ(panel->GetButton(1004)->pushedLook, 1) << "switched on at once";
  using Post = std::pair<UINT, WPARAM>;
  EXPECT_EQ(main->posted, (std::vector<Post>{{KWTM_ToggleSearchLayer, 0}, {KWTM_ToggleTroopLayer, 2}}));
  // The main window sends the true states back.
  game().troopLayerView = 0x01;
  // The mask in the game decides in the end: with bit 2 cleared, button 1012 is released whatever
  // look the click gave it.
  PostMessageA(panel->window, KWTM_PanelTroopLayers, 0, 0);
  Pump();
  EXPECT_EQ(panel->GetButton(1012)->pushedLook, 0);

  ClickButton(1017);
  EXPECT_EQ(KWTCInfoPanelWindow::State().troopPage, 1);
  EXPECT_EQ(panel->GetButton(1017)->pushedLook, 1);
  EXPECT_EQ(panel->GetButton(1016)->pushedLook, 0);

  // Clearing also puts the troop page back to 0, so the next game starts on the status page
  // although page 1 was chosen just now.
  PostMessageA(panel->window, KWTM_PanelClear, 0, 0);
  Pump();
  EXPECT_EQ(KWTCInfoPanelWindow::State().troopPage, 0);
  for (int id : {1000, 1004, 1010, 1017}) {
    EXPECT_FALSE(IsWindowEnabled(panel->GetButton(id)->window)) << id;
    EXPECT_EQ(panel->GetButton(id)->pushedLook, 0) << id;
  }
}

TEST_F(PanelTest, TheTroopPictureOpensTheDetailsOfATroopOnTheMapOnTheStatusPage) {
  small.TakePart({.country = 0, .participation = kCountryUserPlayed});
  small.AddWeapon({.id = 1});
  const int troop = small.AddTroop({.country = 0, .weapon = 1, .column = 1, .row = 1});
  // This troop has a record but no place on the map, which is enough to show it in the panel and
  // not enough to open its details.
  const int away = small.AddTroop({.country = 0, .weapon = 1, .column = 2, .row = 1, .offMap = 1, .stand = false});
  game().mapGameRunning = 1;
  OpenPanel();
  PostMessageA(panel->window, KWTM_PanelRebuild, 0, 0);
  PostMessageA(panel->window, KWTM_PanelShowTroop, 0, troop);
  Pump();
  ClickPanel(30, 370);
  ClickPanel(100, 370);  // beside the picture
  // One entry for two clicks: the second, at x = 100, missed the picture.
  EXPECT_EQ(panel->details, (std::vector<std::pair<int, int>>{{0, troop}}));

  PostMessageA(panel->window, KWTM_PanelShowTroop, 0, away);
  Pump();
  ClickPanel(30, 370);
  EXPECT_EQ(panel->details.size(), 1u) << "a troop off the map has no details";

  // Going back to the troop on the map leaves the page as the only reason why the last click does
  // nothing.
  PostMessageA(panel->window, KWTM_PanelShowTroop, 0, troop);
  Pump();
  ClickButton(kPanelTroopPageButton + 1);
  ClickPanel(30, 370);
  EXPECT_EQ(panel->details.size(), 1u) << "the weapons page has no picture";
}

TEST_F(PanelTest, TheMainWindowMakesThePanelAndPassesTheModelsNotificationsOn) {
  small.TakePart({.country = 0, .participation = kCountryUserPlayed});
  small.AddWeapon({.id = 1});
  const int troop = small.AddTroop({.country = 0, .weapon = 1, .column = 1, .row = 1});
  auto* window = new info_panel_testing::RecordingMainWindow(&small.Game(), "TEST_PANEL_OWNER_CNAME");
  main = window;
  ASSERT_TRUE(window->Create());
  MoveWindow(window->window, 0, 0, 640, 700, TRUE);
  int country = 0, index = 0;
  // Without a panel the call must still fill in its results, with country -1 for no selection.
  window->GetSelectedTroop(country, index);
  EXPECT_EQ(country, -1) << "no panel yet";
  window->CreateInfoPanel();
  ASSERT_NE(window->GetInfoPanel(), nullptr);
  KWTCInfoPanelWindow* made = window->GetInfoPanel();
  EXPECT_EQ(made->GetPanelWidth(), 280);
  RECT rect{};
  GetClientRect(made->window, &rect);
  RECT client{};
  GetClientRect(window->window, &client);
  EXPECT_EQ(rect.bottom, client.bottom) << "the whole client height";

  // These calls only post to the panel, so their effect can be read after the pump and not before.
  window->PrepareNewGameScreen();
  window->PostSelectTroop(0, troop);
  window->PostSelectHex(3, 2);
  Pump();
  // Buttons are made disabled, so an enabled one shows that the rebuild has reached the panel.
  EXPECT_TRUE(IsWindowEnabled(made->GetButton(1000)->window));
  window->GetSelectedTroop(country, index);
  EXPECT_EQ(country, 0);
  EXPECT_EQ(index, troop);
  EXPECT_EQ(KWTCInfoPanelWindow::State().hexColumn, 3);
  EXPECT_EQ(KWTCInfoPanelWindow::State().hexRow, 2);

  // Redraws without arguments wait for the panel once: asked twice before it has drawn, they are posted once.
  auto queued = [&](UINT kind) {
    int count = 0;
    MSG message{};
    // Takes only messages of one kind for the panel and leaves the others queued, so each kind can
    // be counted by itself. Dispatching them matters too: the panel has to handle the refresh
    // before the same refresh may be posted again.
    while (PeekMessageA(&message, made->window, kind, kind, PM_REMOVE)) {
      DispatchMessageA(&message);
      ++count;
    }
    return count;
  };
  window->PostPanelHexRefresh();
  window->PostPanelHexRefresh();
  window->PostSelectHex(4, 2);
  window->PostSelectHex(3, 2);
  EXPECT_EQ(queued(KWTM_PanelRefreshHex), 1);
  // Both selections must arrive, in order, since each carries its own column and row; dropping one
  // could leave the wrong hex on show.
  EXPECT_EQ(queued(KWTM_PanelShowHex), 2) << "selections are never merged";
  window->PostPanelHexRefresh();
  EXPECT_EQ(queued(KWTM_PanelRefreshHex), 1) << "posted again once taken";

  MoveWindow(window->window, 0, 0, 640, 760, TRUE);
  Pump();
  GetClientRect(made->window, &rect);
  GetClientRect(window->window, &client);
  EXPECT_EQ(rect.bottom, client.bottom) << "the panel follows the main window's height";

  window->CloseGameWindows(true);
  Pump();
  // The panel's window outlives the game: it still answers here, but with its selection gone and
  // its buttons disabled.
  EXPECT_EQ(KWTCInfoPanelWindow::State().troopCountry, -1);
  EXPECT_FALSE(IsWindowEnabled(made->GetButton(1000)->window));
}

}  // namespace

namespace {

// The panel and the real map window side by side in the main window, on a map larger than the view.
class PanelWithMapTest : public PanelTest {
 protected:
  PanelWithMapTest() : PanelTest(small_game::GameSpec{.width = 40, .height = 30}) {}
};

TEST_F(PanelWithMapTest, TheFrameShowsTheMapWindowsViewAndADragScrollsItToTheLastHexes) {
  KWTCRuleSwitchOverride rules;
  rules.Set(kRuleFogOfWar, 0);
  // Gives each terrain a tile number from 0 to 19, so the real map window has something to draw
  // for it.
  for (KWTCTerrain& terrain : game().terrains) terrain.tile = static_cast<std::uint16_t>(terrain.id % 20);
  small.Fill(0);
  game().options.mapOnLabel = 0;
  game().options.mapOnWinLabel = 0;
  game().redrawMask = std::make_unique<KWTCMapBitMask>();
  game().redrawMask->Fill();
  game().SetPlayerCountry(0);
  auto* window = new info_panel_testing::RecordingMainWindow(&small.Game(), "TEST_PANEL_WITH_MAP_CNAME");
  main = window;
  ASSERT_TRUE(window->Create());
  MoveWindow(window->window, 0, 0, 800, 600, TRUE);
  window->CreateInfoPanel();
  window->CreateMapWindow();
  ASSERT_NE(window->GetMapWindowObject(), nullptr);
  window->GetMapWindowObject()->OnGameStart();
  KWTCInfoPanelWindow* made = window->GetInfoPanel();
  PostMessageA(made->window, KWTM_PanelRebuild, 0, 0);
  Pump();
  int column = 0, row = 0, columns = 0, rows = 0;
  // Fails while there is no map view to report. The panel's frame is compared with these numbers,
  // so the test does not depend on how many hexes fit into the window.
  ASSERT_TRUE(window->GetMapViewFrame(column, row, columns, rows));
  // The view must be smaller than the map both ways; otherwise the frame is left out or the drag
  // has nowhere to go.
  ASSERT_LT(columns, 40);
  ASSERT_LT(rows, 30);
  // A 40 × 30 map: scale 2 from (28, 38); the frame's top-left corner is the origin's, its right edge the view's.
  const KWTCMinimapLayout& layout = made->GetMinimapLayout();
  const Pixels shown = ReadPixels(*made->GetPanelPicture());
  EXPECT_EQ(shown.At(layout.left + 2 * column, layout.top + 2 * row), 0xFFFFFFu);
  // The view's right edge is not part of it, so the last white pixel is one to the left of where
  // the next column would start.
  EXPECT_EQ(shown.At(layout.left + 2 * (column + columns) - 1, layout.top + 2 * row), 0xFFFFFFu);

  game().mapGameRunning = 1;
  POINT start{layout.left + 10, layout.top + 10};
  POINT corner{layout.left + layout.width - 1, layout.top + layout.height - 1};
  ClientToScreen(made->window, &start);
  ClientToScreen(made->window, &corner);
  // The whole drag is queued before a single pump, so the panel must also cope with press, move
  // and release handled in one go.
  platform::InjectMouseMove(start.x, start.y);
  platform::InjectMouseButton(VK_LBUTTON, true);
  platform::InjectMouseMove(corner.x, corner.y);
  platform::InjectMouseButton(VK_LBUTTON, false);
  Pump();
  ASSERT_TRUE(window->GetMapViewFrame(column, row, columns, rows));
  // The pointer ends on the last hex, and the origin is held where the view still lies fully on
  // the map.
  EXPECT_EQ(column, 40 - columns);
  EXPECT_EQ(row, 30 - rows);
  // A scroll of the map window by other means redraws the panel with the frame at the new origin.
  PostMessageA(window->GetMapWindow(), KWTM_MapScrollTo, WPARAM{2 * 65536 + 3}, 0);
  Pump();
  ASSERT_TRUE(window->GetMapViewFrame(column, row, columns, rows));
  ASSERT_EQ(column, 3);
  const Pixels after = ReadPixels(*made->GetPanelPicture());
  EXPECT_EQ(after.At(layout.left + 2 * 3, layout.top + 2 * 2), 0xFFFFFFu);
  // After the drag this pixel was the frame's lower right corner. It must show the map again, so
  // the redraw has to restore the old frame's pixels and not just add the new frame.
  EXPECT_NE(after.At(layout.left + layout.width - 1, layout.top + layout.height - 1), 0xFFFFFFu)
      << "the old frame went";
  game().mapGameRunning = 0;
}

}  // namespace
