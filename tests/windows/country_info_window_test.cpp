// The camp information window opened from the main window's message: each camp's row in its columns for both
// character sizes, the out-of-play grey, seven alliance marks, refresh and reload, closing; and the camp
// comparison table of the results report.
#include "windows/country_info_window.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "model/weapons/product_type.h"
#include "tests/platform/stored_screenshot.h"
#include "tests/windows/info_window_test_support.h"
#include "windows/country_table.h"
#include "windows/info_window_frame.h"

namespace {

using info_window_testing::InfoWindowTest;
using info_window_testing::Pixels;
using screen_kit::Xrgb;
using Window = KWTCCountryInfoWindow;
// The key colour of the mark sheet: pixels of this colour are left out when a mark is drawn, so
// the picture beneath stays visible.
constexpr COLORREF kMagenta = RGB(255, 0, 255);

// The picture tests compare the window with one that Expected draws independently from the same
// game state, so a test can change the game and ask for a new expected picture.
class CountryInfoTest : public InfoWindowTest {
 protected:
  // Bit n of an alliance mask stands for camp n: 0xFE is camps 1 to 7. The others name camp 0
  // alone with 0x01, so the rows cover both seven marks and a single one.
  CountryInfoTest() {
    // Camp 0 (the user's) is allied with all seven others; camp 2 is out of play; camp 3 holds a city.
    small.TakePart({.country = 0,
                    .allies = 0xFE,
                    .participation = kCountryUserPlayed,
                    .money = 1200,
                    .moneyCap = 5000,
                    .fuel = 300,
                    .fuelCap = 900,
                    .troopLimit = 40});
    for (int camp = 1; camp < kCountryCount; ++camp) {
      // Money differs from camp to camp, 100 for camp 1 up to 700 for camp 7, so figures drawn in
      // the wrong row change the picture.
      small.TakePart({.country = camp, .allies = 0x01, .inPlay = camp != 2, .money = 100 * camp, .moneyCap = 9000});
    }
    // Expected takes a camp as in play when this state is 1. With 0 camp 2 keeps its row, because
    // it still takes part, but is drawn in grey.
    game().countries[2].inPlayState = 0;
    const char* names[kCountryCount] = {"蒼国", "紅国", "翠国", "黄国", "紫国", "空国", "橙国", "桃国"};
    for (int camp = 0; camp < kCountryCount; ++camp) NameCountry(camp, names[camp]);
    KWTCProductType type{};
    std::snprintf(type.name, sizeof type.name, "%s", "標準型");
    // The list holds this one type, and every expected row shows its name in the last column.
    game().productTypes.push_back(type);
    small.Terrain(31).moneyIncome = 150;
    small.Terrain(31).fuelIncome = 30;
    // A building's owner is counted from 1 here, so owner 4 is camp 3. Its kind 31 leads to the
    // incomes set for terrain 31, and camp 3 earns 150 money and 30 fuel.
    small.AddBuilding({.kind = 31, .owner = 4, .column = 1, .row = 1});
    small.AddWeapon({.id = 1});
    // Unlike the building's owner, the troop's country is the camp number itself. The weapon it
    // names is added first.
    small.AddTroop({.country = 3, .weapon = 1, .column = 2, .row = 2});
  }
  HWND OpenCountryInfo() { return Open(KWTM_OpenCountryInfo, KWTCChildWindow::kCountryInfo); }

  // The picture as the rows should be drawn, from the columns of the window's design and the game's figures.
  Pixels Expected(bool big) {
    auto picture = LoadPicture("jinei.bmp");
    auto marks = LoadPicture("list_btn.bmp");
    // A column's width is kept in half-width characters, each half the font height wide. The 13 of
    // the money column fit "%6d/%-6d": 104 pixels at height 16 and 130 at height 20. Its two left
    // edges, 233 and 220, keep the middle at 285 for both sizes.
    struct Column {
      int bigLeft, left, halves;
      bool centred;
    };
    const Column columns[8] = {{31, 31, 18, false}, {220, 233, 13, true}, {358, 371, 13, true}, {497, 503, 6, true},
                               {567, 573, 6, true}, {640, 643, 3, true},  {686, 689, 3, true},  {729, 741, 12, false}};
    const int h = big ? 20 : 16;
    for (int camp = 0; camp < kCountryCount; ++camp) {
      const KWTCCountry& c = game().countries[camp];
      // An absent camp is skipped but its place is not closed up, since a row's position comes
      // from the camp number.
      if (c.participation == kCountryAbsent) continue;
      const int y0 = 38 + 32 * camp;
      const bool inPlay = c.inPlayState == 1;
      // Each camp has its own 28-pixel strip in the sheet, laid on rows 32 pixels apart: camp 7
      // takes sheet rows 196 to 224 and lands at y 262.
      picture->DrawFromTransparent(6, y0, *marks, 0, 28 * camp, 207, 28 * camp + 28, kMagenta);
      // Two choices pick the mark: the sheet column tells the user's camp (226) from the others
      // (246), and the sheet row tells a camp in play (20) from one out of play (40).
      const int markX = c.participation == kCountryUserPlayed ? 226 : 246, markY = inPlay ? 20 : 40;
      picture->DrawFromTransparent(9, y0 + 4, *marks, markX, markY, markX + 20, markY + 20, kMagenta);
      char texts[8][48];
      std::snprintf(texts[0], 48, "%s", c.name);
      std::snprintf(texts[1], 48, "%6d/%-6d", c.money, c.moneyCap);
      std::snprintf(texts[2], 48, "%6d/%-6d", c.fuel, c.fuelCap);
      std::snprintf(texts[3], 48, "%6d", game().SumBuildingMoneyIncome(camp));
      std::snprintf(texts[4], 48, "%6d", game().SumBuildingFuelIncome(camp));
      std::snprintf(texts[5], 48, "%3d", game().CountOwnedBuildings(camp));
      std::snprintf(texts[6], 48, "%3d", game().CountTroops(camp));
      std::snprintf(texts[7], 48, "%s", "標準型");
      {
        // The canvas ends with these braces, before the alliance marks are drawn into the same
        // picture. Its text colour applies to the whole row, white in play and grey otherwise.
        KWTCPictureCanvas canvas(*picture, popup_testing::FontOf(game(), h, 400),
                                 inPlay ? RGB(255, 255, 255) : RGB(160, 160, 160));
        for (int i = 0; i < 8; ++i) {
          const int left = big ? columns[i].bigLeft : columns[i].left;
          // The text is centred in the 28-pixel strip: (28 - 20) / 2 = 4 for large characters and
          // (28 - 16) / 2 = 6 for small ones.
          RECT area{left, y0 + (big ? 4 : 6), left + columns[i].halves * (h / 2), y0 + (big ? 4 : 6) + h};
          DrawTextA(canvas.Handle(), texts[i], -1, &area,
                    (columns[i].centred ? DT_CENTER : DT_LEFT) | DT_SINGLELINE | DT_NOPREFIX);
        }
      }
      std::vector<int> allies;
      for (int other = 0; other < kCountryCount; ++other) {
        const bool takesPart = game().countries[other].participation != kCountryAbsent;
        // A mark needs the mask bit and an ally that takes part, so a camp that leaves the game
        // also loses its mark in the other rows.
        if (other != camp && takesPart && (c.allianceMask >> other & 1) != 0) allies.push_back(other);
      }
      // The row of marks is centred by 20 pixels a mark but stepped by 22. One mark starts at 55 +
      // 860 = 915; seven give (130 - 140) / 2 = -5 and start at 855.
      int x = (130 - 20 * static_cast<int>(allies.size())) / 2 + 860;
      for (int other : allies) {
        picture->DrawFromTransparent(x, y0 + 4, *marks, 226 + 20 * other, 0, 246 + 20 * other, 20, kMagenta);
        x += 22;
      }
    }
    return screen_kit::ReadPixels(*picture);
  }
  static int Differences(const Pixels& a, const Pixels& b) {
    return screen_kit::Differences(a, b, RECT{0, 0, Window::kClientWidth, Window::kClientHeight});
  }
};

TEST_F(CountryInfoTest, ShowsARowPerCampInTheColumnsOfEitherCharacterSize) {
  // Checks the fixture first: without a counted city in camp 3 the building and income columns
  // would compare zeros.
  EXPECT_EQ(game().CountOwnedBuildings(3), 1);
  EXPECT_EQ(game().SumBuildingMoneyIncome(3), 150);
  HWND window = OpenCountryInfo();
  ASSERT_NE(window, nullptr);
  EXPECT_TRUE(IsWindowVisible(window));
  EXPECT_EQ(screen_kit::TextOf(window), "陣営情報");
  const SIZE client = screen_kit::ClientSize(window);
  EXPECT_EQ(client.cx, Window::kClientWidth);
  EXPECT_EQ(client.cy, Window::kClientHeight);
  // Too wide for the list width: moved left into the work area, still at the main window's top.
  RECT frame{}, work{};
  GetWindowRect(window, &frame);
  SystemParametersInfoA(SPI_GETWORKAREA, 0, &work, 0);
  EXPECT_EQ(frame.right, work.right);
  POINT origin{0, 0};
  ClientToScreen(main->window, &origin);
  EXPECT_EQ(frame.top, origin.y);
  EXPECT_EQ(Setting("ShowCountryInfo"), 1);

  // Compared twice: first the picture the window keeps, then what its client area shows, which
  // separates a drawing error from a painting one.
  EXPECT_EQ(Differences(screen_kit::ReadPixels(*ObjectOf<Window>(window)->GetPicture()), Expected(false)), 0);
  EXPECT_EQ(Differences(ClientPicture(window), Expected(false)), 0);
  // Camp 0's seven marks start left of the alliance column.
  EXPECT_EQ(Window::FirstAllianceMarkX(7), 855);

  // Large characters move the columns at the next redraw; money and troops follow the game.
  game().options.charSizeBig = 1;
  game().countries[0].money = 4321;
  small.AddTroop({.country = 0, .weapon = 1, .column = 3, .row = 3});
  main->PostCountryInfoRefresh();
  screen_kit::Pump();
  EXPECT_EQ(Differences(ClientPicture(window), Expected(true)), 0);
}

TEST_F(CountryInfoTest, AResetReadsThePictureAgainSoACampThatLeftLeavesNoRow) {
  HWND window = OpenCountryInfo();
  ASSERT_NE(window, nullptr);
  game().countries[7].participation = kCountryAbsent;
  // A refresh redraws only the camps taking part; the reset starts from the clean picture.
  main->PostCountryInfoRefresh();
  screen_kit::Pump();
  // A fresh load of the background serves as the measure of an empty row.
  const Pixels clean = screen_kit::ReadPixels(*LoadPicture("jinei.bmp"));
  const RECT lastRow{6, 38 + 32 * 7, 1000, 38 + 32 * 8};
  // The old row is still there: the refresh passes over camp 7 and doesn't wipe what was drawn for
  // it before.
  EXPECT_GT(screen_kit::Differences(ClientPicture(window), clean, lastRow), 0);
  PostMessageA(window, kInfoWindowReset, 0, 0);
  screen_kit::Pump();
  const Pixels shown = ClientPicture(window);
  EXPECT_EQ(screen_kit::Differences(shown, clean, lastRow), 0);
  // The other rows must be redrawn as well: camp 0 now has six marks, which start at (130 - 120) /
  // 2 + 860 = 865.
  EXPECT_EQ(Differences(shown, Expected(false)), 0);
}

TEST_F(CountryInfoTest, EnterAndEscapeStayTheCloseBoxClosesThroughTheMainWindow) {
  HWND window = OpenCountryInfo();
  ASSERT_NE(window, nullptr);
  window_testing::ExpectStoredScreenshot(window, "country_info_window");
  // IDOK and IDCANCEL are the commands a dialog receives for Enter and Escape. They are sent
  // directly, so both have been handled before the window is looked for.
  SendMessageA(window, WM_COMMAND, IDOK, 0);
  SendMessageA(window, WM_COMMAND, IDCANCEL, 0);
  screen_kit::Pump();
  EXPECT_TRUE(IsWindow(window));
  PostMessageA(window, WM_CLOSE, 0, 0);
  screen_kit::Pump();
  EXPECT_FALSE(IsWindow(window));
  EXPECT_EQ(main->GetChildWindow(KWTCChildWindow::kCountryInfo), nullptr);
  EXPECT_EQ(Setting("ShowCountryInfo"), 0);
}

TEST(CountryTable, TheStateFollowsTheResultWord) {
  struct Case {
    bool inPlay;
    int result;
    const char* text;
    bool bright;
  };
  // Results 0 and 100 leave the state to whether the camp is in play. From 1 to 99 the camp has
  // won, and above 100 it has lost whether in play or not, as 101 and 150 show.
  for (const Case& c : std::vector<Case>{{true, 0, "健　　在", true},
                                         {true, 100, "健　　在", true},
                                         {true, 1, "勝　　利", true},
                                         {true, 99, "勝　　利", true},
                                         {true, 101, "敗　　北", false},
                                         {false, 0, "滅　　亡", false},
                                         {false, 100, "滅　　亡", false},
                                         {false, 150, "敗　　北", false}}) {
    // Starts as the opposite of the wanted value, so the check passes only if StateText writes it.
    bool bright = !c.bright;
    EXPECT_STREQ(KWTCCountryTable::StateText(c.inPlay, c.result, &bright), c.text) << c.inPlay << " " << c.result;
    EXPECT_EQ(bright, c.bright) << c.inPlay << " " << c.result;
  }
}

TEST_F(CountryInfoTest, TheComparisonTableRedrawsItsValuesOverTheBackground) {
  auto background = popup_testing::PopupTest::LoadPicture("jinei.bmp", 1000, 0, 296);
  // A blue page, so that the black labels and grey states show.
  auto Page = [] {
    auto page = MakeBlankPicture(1000, 480);
    tqCMemoryDC dc(nullptr);
    HGDIOBJ old = SelectObject(dc, *page);
    dc.FillRect(0, 0, 1000, 480, RGB(0, 0, 255));
    // The bitmap is taken out of this context before the page is handed on, because GDI lets a
    // bitmap be selected into one context at a time and Draw selects it into another.
    SelectObject(dc, old);
    return page;
  };
  // With twice set, a longer amount is written first and the true one over it, with a clean page
  // given as the ground. Otherwise the values go once onto a fresh page, where nothing has to be
  // wiped.
  auto Draw = [&](bool twice) {
    auto page = Page();
    auto ground = Page();
    tqCMemoryDC dc(nullptr);
    HGDIOBJ old = SelectObject(dc, *page);
    KWTCCountryTable::DrawCountryTable(dc);
    if (twice) {
      game().countries[0].money = 999999;
      KWTCCountryTable::DrawCountryTableValues(dc, ground.get());
      // The money is put back before the second pass, so both variants end on the same figure of
      // 1200.
      game().countries[0].money = 1200;
    }
    KWTCCountryTable::DrawCountryTableValues(dc, twice ? ground.get() : nullptr);
    SelectObject(dc, old);
    return screen_kit::ReadPixels(*page);
  };
  const Pixels once = Draw(false);
  const POINT camp0 = KWTCCountryTable::BlockOrigin(0);
  const RECT funds{camp0.x, camp0.y + 91, camp0.x + 122, camp0.y + 105};
  EXPECT_EQ(screen_kit::Differences(Draw(true), once, funds), 0)
      << "an old value is wiped before the new one is written";
  // Text is smoothed: its pixels are counted as those off the page's blue (or, for a colour, exactly it).
  auto CountIn = [&](const RECT& area, COLORREF colour) { return screen_kit::CountColour(once, area, Xrgb(colour)); };
  auto TextIn = [&](const RECT& area) {
    // Smoothed glyph edges are mixtures of colours, so text is measured as the area less its
    // untouched blue pixels.
    return (area.right - area.left) * (area.bottom - area.top) - CountIn(area, RGB(0, 0, 255));
  };
  constexpr COLORREF kWhite = RGB(255, 255, 255);
  // The labels stand twice, the second set 216 pixels lower, for the camps of the upper and the
  // lower half.
  for (int half = 0; half < 2; ++half) {
    for (int top : {6, 29, 50, 71, 92, 113, 134, 155, 176, 197}) {
      const int y = top + 216 * half;
      EXPECT_GT(CountIn(RECT{4, y, 104, y + 14}, RGB(0, 0, 0)), 0) << "label at " << y;
      EXPECT_EQ(CountIn(RECT{4, y, 104, y + 14}, kWhite), 0) << "label at " << y;
    }
  }
  const POINT camp6 = KWTCCountryTable::BlockOrigin(6);
  // Camp 6 is in the lower half, two blocks of 124 pixels to the right of x 107, which puts it at
  // 355, 216.
  EXPECT_EQ(camp6.x, 107 + 248);
  EXPECT_EQ(camp6.y, 216);
  for (int offset : {27, 49, 70, 91, 112, 133, 154, 175}) {
    EXPECT_GT(TextIn(RECT{camp0.x, camp0.y + offset, camp0.x + 122, camp0.y + offset + 14}), 0) << offset;
  }
  const POINT camp2 = KWTCCountryTable::BlockOrigin(2);
  // The state row starts 70 pixels down the block. Camp 2 is out of play, so its text must be
  // there but without a white pixel.
  const RECT camp2State{camp2.x, camp2.y + 70, camp2.x + 122, camp2.y + 84};
  EXPECT_EQ(CountIn(camp2State, kWhite), 0) << "滅亡 is grey";
  EXPECT_GT(TextIn(camp2State), 0);
  // Camp 3 (computer, no alliance but camp 0's) and an empty label-less corner of the page.
  const POINT camp3 = KWTCCountryTable::BlockOrigin(3);
  EXPECT_GT(TextIn(RECT{camp3.x, camp3.y + 49, camp3.x + 122, camp3.y + 63}), 0);
  EXPECT_EQ(TextIn(RECT{camp3.x, camp3.y + 0, camp3.x + 122, camp3.y + 26}), 0);
  // Camp 0's seven alliance marks, 18 apart from x0 + (122 − 126) / 2.
  const Pixels marks = screen_kit::ReadPixels(*popup_testing::PopupTest::LoadPicture("cmark18_14.bmp"));
  for (int k = 0; k < 7; ++k) {
    const int other = k + 1;
    // Compares the centre pixel of each 18 by 14 mark with the sheet. The first mark is camp 1's,
    // since a camp doesn't show itself, so mark k belongs to camp k + 1.
    EXPECT_EQ(once.At(camp0.x - 2 + 18 * k + 9, camp0.y + 196 + 7), marks.At(18 * other + 9, 7)) << other;
  }
}

}  // namespace
