// The condition window opened from the main window's message: its scales and averaged lines, the camp toggles
// and tabs, what the main window's refresh and reset redraw, its place and how it closes.
#include "windows/condition_window.h"

#include <gtest/gtest.h>

#include <vector>

#include "lib/image_button.h"
#include "model/name_tables.h"
#include "model/turns/game_progress.h"
#include "model/turns/turn_stats.h"
#include "platform/tab_control.h"
#include "tests/platform/stored_screenshot.h"
#include "tests/windows/info_window_test_support.h"
#include "windows/info_window_frame.h"

namespace {

namespace cg = condition_graph;
using info_window_testing::InfoWindowTest;
using info_window_testing::Pixels;
using screen_kit::Xrgb;

// Builds one record per value, in turn order, with the value in a single camp's single statistic.
// The other fields keep their value-initialised state, so a line drawn for another camp or
// statistic finds nothing from these values.
std::vector<KWTCTurnStats> Records(const std::vector<std::int32_t>& values, int camp = 0,
                                   int statistic = kStatsBuildings) {
  std::vector<KWTCTurnStats> records(values.size(), KWTCTurnStats{});
  for (std::size_t i = 0; i < values.size(); ++i) records[i].values[camp][statistic] = values[i];
  return records;
}

TEST(ConditionGraph, ScalesAreTheFirstRowsThatHoldTheGame) {
  struct DayCase {
    int turn, turns, step, labels;
  };
  // A row still holds its own last turn: 250 gets the 250-turn scale, while 51 has outgrown the
  // 50-turn row and moves to 100. Past the largest row the scale stays there, so turn 700 is still
  // given 600 turns.
  for (const DayCase& c : std::vector<DayCase>{{0, 50, 1, 6},
                                               {30, 50, 1, 6},
                                               {51, 100, 6, 12},
                                               {250, 250, 6, 24},
                                               {501, 600, 12, 48},
                                               {700, 600, 12, 48}}) {
    const cg::DayScale scale = cg::DayScaleFor(c.turn);
    EXPECT_EQ(scale.turns, c.turns) << c.turn;
    EXPECT_EQ(scale.step, c.step) << c.turn;
    EXPECT_EQ(scale.labelInterval, c.labels) << c.turn;
  }
  struct ValueCase {
    std::int64_t data;
    int maximum, tick, labels;
  };
  // The value rows work the same way, by the largest value to be shown: 51 moves from the 50 row
  // to 100, and 4001 to 5000. Above the last row the maximum stays at 1000000, which means that a
  // value of 1200000 needs holding inside the plot when its point is worked out.
  for (const ValueCase& c : std::vector<ValueCase>{{0, 50, 1, 10},
                                                   {51, 100, 1, 10},
                                                   {801, 2000, 20, 100},
                                                   {4001, 5000, 50, 200},
                                                   {1000000, 1000000, 10000, 100000},
                                                   {1200000, 1000000, 10000, 100000}}) {
    const cg::ValueScale scale = cg::ValueScaleFor(c.data);
    EXPECT_EQ(scale.maximum, c.maximum) << c.data;
    EXPECT_EQ(scale.tick, c.tick) << c.data;
    EXPECT_EQ(scale.labelInterval, c.labels) << c.data;
  }
  // Each tab's statistic.
  const int statistics[cg::kTabCount] = {0, 1, 7, 4, 5, 2, 3, 6};
  // The tabs don't follow the statistics' numbering: tab 2 plots statistic 7 and tab 5 plots
  // statistic 2. Code that holds a tab number must go through TabStatistic before it indexes a
  // record.
  for (int tab = 0; tab < cg::kTabCount; ++tab) EXPECT_EQ(cg::TabStatistic(tab), statistics[tab]) << tab;
}

TEST(ConditionGraph, APointAveragesTheRecordsSinceTheLastColumn) {
  struct Case {
    const char* what;
    std::vector<std::int32_t> values;
    int scaleTurns, scaleMaximum;
    std::vector<cg::LinePoint> want;
  };
  // The plot is 500 columns by 400 pixels, so a height is average × 400 / maximum. In the first
  // case record 1 falls on column 0, which record 0 has already filled. Its 10 is carried on and
  // averaged with record 2's 20, and 15 of 100 gives height 60 at column 1. Likewise 70 and 80
  // average 75, giving 300 at column 6.
  const std::vector<Case> cases = {
      // On 600 turns records 1 and 7 share the columns of records 0 and 6.
      {"600 turns",
       {0, 10, 20, 30, 40, 50, 60, 70, 80},
       600,
       100,
       {{0, 0}, {1, 60}, {2, 120}, {3, 160}, {4, 200}, {5, 240}, {6, 300}}},
      {"one column a turn", {5, 10, 25}, 50, 50, {{0, 40}, {10, 80}, {20, 200}}},
      // 1 200 000 on the last row: held at the top; a negative value at the axis.
      {"held in the plot", {1200000, -40}, 50, 1000000, {{0, 400}, {10, 0}}},
      {"no records", {}, 50, 50, {}},
  };
  for (const Case& c : cases) {
    const std::vector<cg::LinePoint> got =
        cg::LinePoints(Records(c.values), 0, kStatsBuildings, c.scaleTurns, c.scaleMaximum);
    // A fatal check, because the loop below indexes the wanted points by the number of points
    // received.
    ASSERT_EQ(got.size(), c.want.size()) << c.what;
    for (std::size_t i = 0; i < got.size(); ++i) {
      EXPECT_EQ(got[i].column, c.want[i].column) << c.what << " point " << i;
      EXPECT_EQ(got[i].height, c.want[i].height) << c.what << " point " << i;
    }
  }
}

// A game on turn 30 with camps 0, 2 and 5 taking part. The gaps in the camp numbers tell apart
// code that uses a camp's number from code that uses its place among the shown camps.
class ConditionWindowTest : public InfoWindowTest {
 protected:
  ConditionWindowTest() {
    small.TakePart({.country = 0, .participation = kCountryUserPlayed});
    small.TakePart({.country = 2});
    small.TakePart({.country = 5});
    // Turn 30 goes with 31 records, one for each turn from 0 to 30, and selects the 50-turn scale
    // at ten pixels a turn.
    game().progress->turn = 30;
    // Camp 0 holds 25 buildings and camp 2 none for 31 turns; camp 5 holds 10 and has a money income of 40.
    game().turnStats.assign(31, KWTCTurnStats{});
    for (KWTCTurnStats& record : game().turnStats) {
      record.values[0][kStatsBuildings] = 25;
      record.values[5][kStatsBuildings] = 10;
      record.values[5][kStatsMoneyIncome] = 40;
    }
  }
  HWND OpenCondition() { return Open(KWTM_OpenCondition, KWTCChildWindow::kCondition); }
  // Reads the graph's own bitmap and not the window, so coordinates in these tests are the
  // graph's: column 0 of the plot is at x 62 and value 0 at y 406.
  static Pixels Graph(HWND window) {
    return screen_kit::ReadPixels(*ObjectOf<KWTCConditionInfoWindow>(window)->GetGraph());
  }
  // Counts exact matches only. A count of zero therefore shows that a camp's line is nowhere in
  // the picture, its margins included.
  static int CountColour(const Pixels& pixels, COLORREF colour) {
    int count = 0;
    for (std::uint32_t pixel : pixels.data) count += pixel == Xrgb(colour) ? 1 : 0;
    return count;
  }
};

TEST_F(ConditionWindowTest, OpensAtTheListWidthWithAToggleForEachCampTakingPart) {
  HWND window = OpenCondition();
  ASSERT_NE(window, nullptr);
  EXPECT_TRUE(IsWindowVisible(window));
  EXPECT_EQ(screen_kit::TextOf(window), "状況表");
  const SIZE client = screen_kit::ClientSize(window);
  EXPECT_EQ(client.cx, KWTCConditionInfoWindow::kClientWidth);
  EXPECT_EQ(client.cy, KWTCConditionInfoWindow::kClientHeight);
  const POINT corner = ClientCornerInMain(window);
  RECT frame{};
  GetWindowRect(window, &frame);
  POINT origin{0, 0};
  ClientToScreen(main->window, &origin);
  // The outer frame is measured from the main window's client origin, not from the screen, so the
  // test holds wherever the main window stands.
  EXPECT_EQ(frame.left - origin.x, 280);
  EXPECT_EQ(frame.top - origin.y, 0);
  EXPECT_GT(corner.y, 0);
  EXPECT_EQ(Setting("ShowConditionInfo"), 1);

  auto* object = ObjectOf<KWTCConditionInfoWindow>(window);
  ASSERT_NE(object, nullptr);
  // Buttons are packed from x 8 in steps of 18 by place among the camps taking part: camp 5 is the
  // third, so 8 + 2 × 18 = 44. A -1 marks a camp that gets no button.
  const int left[kCountryCount] = {8, -1, 26, -1, -1, 44, -1, -1};
  for (int camp = 0; camp < kCountryCount; ++camp) {
    KWTCImageButton* button = object->CampButton(camp);
    if (left[camp] < 0) {
      EXPECT_EQ(button, nullptr) << camp;
      continue;
    }
    ASSERT_NE(button, nullptr) << camp;
    // The control id follows the camp number and not the packed place: camp 5's button is 1006
    // although it stands third.
    EXPECT_TRUE(screen_kit::SameRect(screen_kit::PlaceOf(object->GetPage(), 1001 + camp),
                                     RECT{left[camp], 424, left[camp] + 18, 438}))
        << camp;
    EXPECT_EQ(button->pushedLook, 1) << camp;
  }
  // One bit per camp: bits 0, 2 and 5 give 1 + 4 + 32 = 0x25.
  EXPECT_EQ(object->GetShownCamps(), 0x25);
}

TEST_F(ConditionWindowTest, DrawsEachSelectedCampsLineAndNoneForAStatisticThatStaysZero) {
  HWND window = OpenCondition();
  ASSERT_NE(window, nullptr);
  Pixels graph = Graph(window);
  // 25 of a 50 scale is 200 pixels up; 31 records on 50 turns end at column 300.
  EXPECT_EQ(graph.At(62 + 150, 406 - 200), Xrgb(GetColorRef(1)));
  // Column 310 lies ten pixels past the last record, so the line must have stopped and left the
  // background.
  EXPECT_EQ(graph.At(62 + 310, 406 - 200), Xrgb(RGB(0, 0, 0)));
  // Camp 5's 10 of 50 is 80 pixels up. A camp's line colour is GetColorRef of its number plus one,
  // hence 6 here and 3 for camp 2.
  EXPECT_EQ(graph.At(62 + 150, 406 - 80), Xrgb(GetColorRef(6)));
  EXPECT_EQ(CountColour(graph, GetColorRef(3)), 0) << "camp 2's zero line along the axis";
  // The day axis: days 1 to 8 every six turns of ten pixels, so a long tick at turn 6.
  EXPECT_EQ(graph.At(61 + 60, 409), Xrgb(RGB(0, 0, 0)));
  EXPECT_NE(graph.At(61 + 50, 409), Xrgb(RGB(0, 0, 0)));

  // Camp 0's toggle takes its line off, a second press puts it back.
  auto* object = ObjectOf<KWTCConditionInfoWindow>(window);
  screen_kit::PressItem(object->GetPage(), 1001);
  // The selection is a mask of all eight camps, separate from the shown mask 0x25: clearing bit 0
  // leaves 0xFE, with the bits of absent camps still set.
  EXPECT_EQ(object->GetSelectedCamps(), 0xFE);
  EXPECT_EQ(object->CampButton(0)->pushedLook, 0);
  EXPECT_EQ(CountColour(Graph(window), GetColorRef(1)), 0);
  screen_kit::PressItem(object->GetPage(), 1001);
  EXPECT_EQ(Graph(window).At(62 + 150, 406 - 200), Xrgb(GetColorRef(1)));

  // What the page shows is the graph.
  const Pixels shown = ClientPicture(window);
  // The page places the graph 4 pixels right and 24 down in the client area, so the same line
  // pixel is looked for with that shift.
  EXPECT_EQ(shown.At(4 + 62 + 150, 24 + 406 - 200), Xrgb(GetColorRef(1)));
}

TEST_F(ConditionWindowTest, TheTabChosenStaysOverClosingAndReopening) {
  HWND window = OpenCondition();
  ASSERT_NE(window, nullptr);
  HWND tabs = GetDlgItem(window, KWTCConditionInfoWindow::kTabControlId);
  ASSERT_NE(tabs, nullptr);
  EXPECT_EQ(SendMessageA(tabs, TCM_GETITEMCOUNT, 0, 0), 8);
  RECT tab{};
  // The tab's rectangle is asked from the control, so the press hits the second tab whatever width
  // its caption takes.
  SendMessageA(tabs, TCM_GETITEMRECT, 1, reinterpret_cast<LPARAM>(&tab));
  screen_kit::PressAt(tabs, (tab.left + tab.right) / 2, (tab.top + tab.bottom) / 2);
  EXPECT_EQ(KWTCConditionInfoWindow::SelectedTab(), 1);
  // The income tab: only camp 5 earns, 40 of a 50 scale.
  EXPECT_EQ(Graph(window).At(62 + 150, 406 - 320), Xrgb(GetColorRef(6)));
  EXPECT_EQ(CountColour(Graph(window), GetColorRef(1)), 0);

  // A right-button press on the page closes the window through the main window.
  RightClick(ObjectOf<KWTCConditionInfoWindow>(window)->GetPage(), 300, 200);
  screen_kit::Pump();
  EXPECT_FALSE(IsWindow(window));
  EXPECT_EQ(main->GetChildWindow(KWTCChildWindow::kCondition), nullptr);
  EXPECT_EQ(Setting("ShowConditionInfo"), 0);

  window = OpenCondition();
  ASSERT_NE(window, nullptr);
  // The control belongs to a new window here, so the selection must have been taken from the tab
  // remembered outside it.
  EXPECT_EQ(SendMessageA(GetDlgItem(window, KWTCConditionInfoWindow::kTabControlId), TCM_GETCURSEL, 0, 0), 1);
  EXPECT_EQ(Graph(window).At(62 + 150, 406 - 320), Xrgb(GetColorRef(6)));
  // The chosen tab outlives the window, so it is put back to the first one. Otherwise later tests
  // in the same process would open on the income tab and look for building lines there.
  KWTCConditionInfoWindow::SelectTab(0);
  PostMessageA(window, WM_CLOSE, 0, 0);
  screen_kit::Pump();
  EXPECT_FALSE(IsWindow(window));
}

TEST_F(ConditionWindowTest, RefreshAndResetRedrawTheGraphFromTheGame) {
  HWND window = OpenCondition();
  // Camp 2 has had a button since opening but no line, because its values were zero. At 50 it
  // reaches the top of the unchanged 50 scale, 400 pixels up.
  ASSERT_NE(window, nullptr);
  // Camp 2 joins the game's records later on, and camp 5 leaves the game.
  for (KWTCTurnStats& record : game().turnStats) record.values[2][kStatsBuildings] = 50;
  main->PostConditionRefresh();
  screen_kit::Pump();
  EXPECT_EQ(Graph(window).At(62 + 150, 406 - 400), Xrgb(GetColorRef(3)));
  // A reset redraws too; the buttons stay as they were until a refresh.
  game().countries[5].participation = kCountryAbsent;
  for (KWTCTurnStats& record : game().turnStats) record.values[2][kStatsBuildings] = 0;
  // The reset is posted to the window itself, while a refresh is asked of the main window. Both
  // need the message pump before their effect can be read.
  PostMessageA(window, kInfoWindowReset, 0, 0);
  screen_kit::Pump();
  EXPECT_EQ(CountColour(Graph(window), GetColorRef(3)), 0);
  EXPECT_EQ(ObjectOf<KWTCConditionInfoWindow>(window)->GetShownCamps(), 0x25);
  main->PostConditionRefresh();
  screen_kit::Pump();
  // The refresh reads participation again: 0x25 without camp 5's bit 0x20 is 0x05. Camp 5's
  // records still hold buildings, so its line goes because the camp is absent.
  EXPECT_EQ(ObjectOf<KWTCConditionInfoWindow>(window)->GetShownCamps(), 0x05);
  EXPECT_EQ(CountColour(Graph(window), GetColorRef(6)), 0);
}

// The stored picture depends on the fixture's camps, turn and figures and on the first tab being
// selected; changing any of these changes what is compared.
TEST_F(ConditionWindowTest, LooksAsStored) {
  HWND window = OpenCondition();
  ASSERT_NE(window, nullptr);
  window_testing::ExpectStoredScreenshot(window, "condition_window");
}

}  // namespace
