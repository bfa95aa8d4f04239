// The battle results window opened from the main window's message: the viewing camp's numbers over its picture,
// the limits of the eight-character numbers, a fight's losses after a refresh, its place and how it closes.
#include "windows/results_window.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "model/troops/troop.h"
#include "model/turns/game_progress.h"
#include "model/turns/turn_stats.h"
#include "tests/platform/stored_screenshot.h"
#include "tests/windows/info_window_test_support.h"
#include "windows/info_window_frame.h"

namespace {

using info_window_testing::InfoWindowTest;
using info_window_testing::Pixels;
using Window = KWTCSenkaInfoWindow;

// The text is padded on the left to eight characters. 99999999 is the last value printed as
// itself; 100000000 would need a ninth digit and is held at 99999999, and a value below zero gives
// eight dashes instead of a cut-off number.
TEST(ResultsNumbers, AreEightCharactersHeldAtTheTopAndDashedBelowZero) {
  struct Case {
    std::int64_t value;
    const char* text;
  };
  for (const Case& c : std::vector<Case>{{0, "       0"},
                                         {1234, "    1234"},
                                         {99999999, "99999999"},
                                         {100000000, "99999999"},
                                         {150000000, "99999999"},
                                         {6000000000, "99999999"},
                                         {-1, "--------"},
                                         {-5000000000, "--------"}}) {
    EXPECT_EQ(FormatResultsNumber(c.value), c.text) << c.value;
  }
}

// The constructor fills the game before a test opens the window, so each total has a known value.
// Tests then compare the window with a picture the fixture draws itself from the same bitmap.
class ResultsWindowTest : public InfoWindowTest {
 protected:
  ResultsWindowTest() {
    // Camp 0 is viewed, allied with camp 1; camp 3 is the enemy.
    small.TakePart({.country = 0, .allies = 0x02, .participation = kCountryUserPlayed});
    small.TakePart({.country = 1, .allies = 0x01});
    small.TakePart({.country = 3});
    game().mapHeader.turnCount = 20;
    game().progress->turn = 5;
    KWTCCountry& camp = game().countries[0];
    camp.moneyEarned = 5000, camp.moneySpent = 1200;
    // More fuel is spent than earned, so the balance is 800 - 900 = -100 and its row shows dashes.
    camp.fuelEarned = 800, camp.fuelSpent = 900;
    camp.unitsFielded = 30, camp.unitsLost = 12;
    // An owner is the camp number plus one: camps 0, 1 and 3 hold a building each, and 0 leaves
    // the fourth to nobody.
    const int owners[4] = {1, 2, 4, 0};
    for (int i = 0; i < 4; ++i) small.AddBuilding({.kind = 31, .owner = owners[i], .column = i, .row = 0});
  }
  HWND OpenResults() { return Open(KWTM_OpenResults, KWTCChildWindow::kResults); }

  // The probe picture with the numbers written where the window writes them in the 16-pixel font.
  Pixels Expected(const std::vector<std::string>& numbers) {
    auto picture = LoadPicture("senka.bmp");
    {
      // The inner block ends the canvas before the pixels are read from the picture.
      KWTCPictureCanvas canvas(*picture, popup_testing::FontOf(game(), 16, 400), RGB(0, 0, 0));
      // Strings go to the rows from the top down, so there may be no more of them than kRows has
      // entries.
      for (std::size_t row = 0; row < numbers.size(); ++row) {
        const int top = Window::kRows[row];
        // The box is 64 pixels wide, eight characters of 8 pixels, so the leading spaces in a
        // string put its digits at the right edge.
        canvas.Text(RECT{160, top + 2, 224, top + 18}, numbers[row].c_str());
      }
    }
    return screen_kit::ReadPixels(*picture);
  }
  static int Differences(const Pixels& a, const Pixels& b) {
    return screen_kit::Differences(a, b, RECT{0, 0, Window::kClientWidth, Window::kClientHeight});
  }
};

TEST_F(ResultsWindowTest, ShowsTheViewingCampsTotalsAtTheListWidth) {
  std::int64_t values[Window::kRowCount];
  // Values needs no window: it is called here before one is opened.
  ASSERT_TRUE(Window::Values(values));
  // Rows come in threes, the third being the first less the second: 20 - 5 = 15, 5000 - 1200 =
  // 3800. The -100 stays a number here; only its text becomes dashes.
  const std::vector<std::int64_t> want = {20, 5, 15, 5000, 1200, 3800, 800, 900, -100, 30, 12, 18, 4, 2, 2};
  EXPECT_EQ(std::vector<std::int64_t>(values, values + Window::kRowCount), want);

  HWND window = OpenResults();
  ASSERT_NE(window, nullptr);
  EXPECT_TRUE(IsWindowVisible(window));
  EXPECT_EQ(screen_kit::TextOf(window), "戦果表");
  const SIZE client = screen_kit::ClientSize(window);
  EXPECT_EQ(client.cx, Window::kClientWidth);
  EXPECT_EQ(client.cy, Window::kClientHeight);
  RECT frame{};
  GetWindowRect(window, &frame);
  POINT origin{0, 0};
  // The window's place is measured from the top left of the main window's client area, not from
  // the screen's corner.
  ClientToScreen(main->window, &origin);
  EXPECT_EQ(frame.left - origin.x, 280);
  EXPECT_EQ(frame.top - origin.y, 0);
  EXPECT_EQ(Setting("ShowSenkaInfo"), 1);

  const Pixels expected =
      Expected({"      20", "       5", "      15", "    5000", "    1200", "    3800", "     800", "     900",
                "--------", "      30", "      12", "      18", "       4", "       2", "       2"});
  // The picture the window keeps and the client area it shows are checked separately, so a failure
  // tells drawing from painting.
  EXPECT_EQ(Differences(screen_kit::ReadPixels(*ObjectOf<Window>(window)->GetPicture()), expected), 0);
  EXPECT_EQ(Differences(ClientPicture(window), expected), 0);
}

TEST_F(ResultsWindowTest, AFightsLossesShowAfterTheRefreshAndNoCampShowsOnlyTheLabels) {
  small.AddWeapon({.id = 1, .machines = 5, .strength = 10});
  const int troop = small.AddTroop({.country = 0, .weapon = 1, .column = 2, .row = 2});
  game().turnStats.resize(1);
  HWND window = OpenResults();
  ASSERT_NE(window, nullptr);

  // Camp 3's attack leaves two of the troop's five machines, the turn limit has passed.
  const std::int16_t after[kMaxMachines] = {10, 0, 4};
  // Strengths 10, 0, 4, 0, 0 leave two machines, as the damaged one still counts. Three are lost,
  // and the total goes from 12 to 15.
  small.Troop(0, troop).SetUnitStrengths(0, after, 3, &small.Game());
  // Turn 21 of 20 leaves -1 turns, so the third row is dashed.
  game().progress->turn = 21;
  main->PostResultsRefresh();
  screen_kit::Pump();
  std::int64_t values[Window::kRowCount];
  ASSERT_TRUE(Window::Values(values));
  EXPECT_EQ(values[10], 15);
  const Pixels expected =
      Expected({"      20", "      21", "--------", "    5000", "    1200", "    3800", "     800", "     900",
                "--------", "      30", "      15", "      15", "       4", "       2", "       2"});
  EXPECT_EQ(Differences(ClientPicture(window), expected), 0);

  // Nobody watches: the picture's labels alone, after a reset as after a refresh.
  game().progress->playerCountry = kNoPlayerCountry;
  // The reset is only queued here; the pump has to deliver it before the picture is compared.
  PostMessageA(window, kInfoWindowReset, 0, 0);
  screen_kit::Pump();
  EXPECT_FALSE(Window::Values(values));
  EXPECT_EQ(Differences(ClientPicture(window), screen_kit::ReadPixels(*LoadPicture("senka.bmp"))), 0);
}

TEST_F(ResultsWindowTest, WithLargeCharactersTheNumbersMoveLeftInTheLargerFont) {
  // The option is set before the window opens.
  game().options.charSizeBig = 1;
  HWND window = OpenResults();
  ASSERT_NE(window, nullptr);
  auto picture = LoadPicture("senka.bmp");
  {
    KWTCPictureCanvas canvas(*picture, popup_testing::FontOf(game(), 20, 400), RGB(0, 0, 0));
    // Eight characters of 10 pixels need 80, so the box starts at 144 instead of 160 and keeps its
    // right edge at 224.
    canvas.Text(RECT{144, 34, 224, 54}, "      20");
  }
  const Pixels expected = screen_kit::ReadPixels(*picture);
  const Pixels shown = ClientPicture(window);
  // Only the first number was drawn into the expected picture, so the comparison is kept to the
  // band around its row.
  EXPECT_EQ(screen_kit::Differences(shown, expected, RECT{0, 30, Window::kClientWidth, 56}), 0);
}

TEST_F(ResultsWindowTest, ClosesThroughTheMainWindowAndLooksAsStored) {
  HWND window = OpenResults();
  ASSERT_NE(window, nullptr);
  // The screenshot has to come before the right click, which destroys the window.
  window_testing::ExpectStoredScreenshot(window, "results_window");
  RightClick(window, 100, 300);
  screen_kit::Pump();
  EXPECT_FALSE(IsWindow(window));
  // The main window must also forget the closed child, not just lose its handle.
  EXPECT_EQ(main->GetChildWindow(KWTCChildWindow::kResults), nullptr);
  EXPECT_EQ(Setting("ShowSenkaInfo"), 0);
  // Its place is kept for the next time.
  EXPECT_NE(tqCProfile("WindowInfo", "KWTC_SENKAINFOWINDOW_CNAMEWindowPosLeft").ReadInt(-1), -1);
}

}  // namespace
