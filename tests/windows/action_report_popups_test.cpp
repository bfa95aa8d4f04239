// The action report popups: the picture row of each building, the bar that moves from the value before the
// action to the value after it in the owner's colour, the jump to the end on a click, and the three-second hold.
#include "windows/action_report_popups.h"

#include <gtest/gtest.h>

#include <vector>

#include "model/rule_switches.h"
#include "model/turns/game_progress.h"
#include "tests/windows/popup_test_support.h"

namespace {

using namespace popup_testing;

// These ids serve both as keys of the terrain table and as the kind of a building. kRailway gets
// no record in the fixture; it is used for the picture row alone.
constexpr int kCapital = 31, kMiddleCity = 33, kSmallCity = 34, kFortress = 42, kBridge = 43, kIronBridge = 44,
              kTrench = 45, kTown = 46, kRailway = 48;
constexpr int kCategoryCity = 14;

// What the test saw of a popup on its thread.
struct Seen {
  // The -1 values cannot come from a popup that was seen, so a callback that never ran makes the
  // comparisons fail.
  int startWidth = -1;
  int startRow = -1;
  bool startHolding = false;
  bool startAnimating = false;
  std::vector<int> stepWidths;  // after each animation tick
  DWORD holdAt = 0;             // when the hold began
  int clickWidth = -1;
  bool clickHolding = false;
  // Starts as true, and clickHolding as false, so that the click test cannot pass unless a click
  // was really handled.
  bool clickAnimating = true;
  int ticks = 0;
  int clickTicks = -1;
  int result = -1;
};

class ReportTest : public PopupTest {
 protected:
  // Gives the terrains known limits, so that the bar widths can be worked out by hand. durability
  // is the full value while reinforcing is off and reinforced while it is on: 65 is half of the
  // middle city's 130, and 80 is 40 percent of its 200. Zeros stand for kinds that have no such
  // value.
  ReportTest() {
    const struct {
      int id, category, durability, reinforced, occupation;
    } kinds[] = {
        {kCapital, 12, 220, 240, 60},
        {kMiddleCity, kCategoryCity, 130, 200, 30},
        {kSmallCity, kCategoryCity, 0, 0, 0},
        {kFortress, 15, 250, 250, 50},
        {kBridge, 20, 60, 60, 0},
        {kIronBridge, 21, 90, 100, 0},
        {kTrench, 7, 40, 50, 0},
        {kTown, 1, 0, 0, 0},
    };
    for (const auto& kind : kinds) {
      KWTCTerrain& record = small.Terrain(kind.id);
      // The table holds plain ints for readability; its largest value, 250, still fits the byte.
      record.category = static_cast<std::uint8_t>(kind.category);
      record.durability = static_cast<std::uint8_t>(kind.durability);
      record.reinforcementValue = static_cast<std::uint8_t>(kind.reinforced);
      record.occupationValue = static_cast<std::uint8_t>(kind.occupation);
    }
  }

  static KWTCBuilding Building(int kind, int owner, int durability, int points) {
    // Value-initialised, so the fields not set below are zero.
    KWTCBuilding building{};
    building.kind = static_cast<std::uint8_t>(kind);
    building.owner = static_cast<std::uint8_t>(owner);
    building.durability = static_cast<std::uint8_t>(durability);
    building.occupationPoints = static_cast<std::uint8_t>(points);
    return building;
  }

  // Runs the popup: what it showed at first, each step, and a click once it holds (or at the given step, after
  // which it is left to end by itself).
  template <class Popup>
  Seen Run(Watched<Popup>& popup, int clickAtStep = -1) {
    // The callbacks below keep a reference to this local, so they may run only while Run is
    // active. A popup that is to be shown again afterwards needs new ones.
    Seen seen;
    popup.onShown = [&seen, clickAtStep](Watched<Popup>& shown) {
      seen.startWidth = shown.GetBarWidth();
      seen.startRow = shown.GetBarRow();
      seen.startHolding = shown.IsHolding();
      seen.startAnimating = shown.IsAnimating();
      // A popup with nothing to step gets no animation tick, so the click that ends it has to be
      // made here; otherwise the test would wait out the whole hold.
      if (shown.IsHolding() && clickAtStep < 0) ClickMiddle(shown.window);
    };
    popup.onHandled = [&seen, clickAtStep](Watched<Popup>& shown, UINT message, WPARAM timer) {
      // Timer 2 drives the steps. This runs after the popup has dealt with the message, so the
      // width stored below is the one after the step.
      if (message == WM_TIMER && timer == 2) ++seen.ticks;
      if (message == WM_TIMER && timer == 2) {
        seen.stepWidths.push_back(shown.GetBarWidth());
        // The last step switches to holding. The time is noted, and the click saves the three
        // seconds unless the test asked for an early one.
        if (shown.IsHolding()) {
          seen.holdAt = GetTickCount();
          if (clickAtStep < 0) ClickMiddle(shown.window);
        }
        // Compared for equality, so a later tick does not click again.
        if (static_cast<int>(seen.stepWidths.size()) == clickAtStep) ClickMiddle(shown.window);
      }
      // Only the first click is recorded, in the state the popup has after handling it; that is
      // why a click during the steps is seen with the bar already at its end.
      if (message == WM_LBUTTONDOWN && seen.clickWidth < 0) {
        seen.clickWidth = shown.GetBarWidth();
        seen.clickHolding = shown.IsHolding();
        seen.clickAnimating = shown.IsAnimating();
        seen.clickTicks = seen.ticks;
        // For a click during the steps the hold begins here and not at a tick, so the time is set
        // again.
        seen.holdAt = GetTickCount();
      }
    };
    EXPECT_TRUE(popup.DoModal());
    seen.result = popup.result;
    return seen;
  }
  template <class Popup, class... Args>
  Seen RunNew(Args... args) {
    // The popup is gone when this returns, so it suits tests that need no more than what Seen
    // holds.
    Watched<Popup> popup(main, args...);
    return Run(popup);
  }
};

TEST_F(ReportTest, EachBuildingHasItsPictureRow) {
  struct Case {
    int terrain;
    bool durability;
    int row;
  };
  const std::vector<Case> cases = {
      {kCapital, false, 0},
      {32, false, 1},
      {kMiddleCity, false, 2},
      {40, false, 9},
      {kFortress, false, 11},
      {kBridge, false, 13},
      {kIronBridge, false, 14},
      {kTrench, false, 15},
      {kTown, false, 16},
      {47, false, 16},
      {kRailway, false, 16},
      {30, false, 3},
      {49, false, 3},
      {0, false, 3},
      // Durability reports send the terrains of category 11 or less to the small city.
      {kMiddleCity, true, 2},
      {kIronBridge, true, 14},
      {kTrench, true, 3},
      {kTown, true, 3},
  };
  for (const Case& c : cases) {
    // For a durability report the category decides first: the trench has 7 and the town 1, so both
    // drop to row 3, while the middle city with 14 and the iron bridge with 21 keep rows 2 and 14.
    EXPECT_EQ(ReportPictureRow(c.terrain, c.durability), c.row) << c.terrain << (c.durability ? " durability" : "");
  }
}

TEST_F(ReportTest, ARepairFromFortyToAHundredPercentTakesSixtyStepsThenHolds) {
  OpenMain();
  KWTCRuleSwitchOverride rules;
  rules.Set(kRuleReinforce, 1);  // the maximum is the reinforced 200
  // The state after the action comes first and the state before it second. 80 of 200 gives the
  // start of 40 percent, 200 of 200 the end of 100.
  Watched<KWTCBuildingRepairPopup> popup(main, Building(kMiddleCity, 3, 200, 0), Building(kMiddleCity, 3, 80, 0));
  const DWORD start = GetTickCount();
  const Seen seen = Run(popup);
  EXPECT_EQ(popup.GetStartPercent(), 40);
  EXPECT_EQ(popup.GetEndPercent(), 100);
  // The full bar is 200 pixels wide, two for each percent, so 40 percent is 80.
  EXPECT_EQ(seen.startWidth, 80);
  EXPECT_TRUE(seen.startAnimating);
  EXPECT_EQ(seen.startRow, 17) << "the owner's colour: owner byte 3 + 14";
  std::vector<int> widths;
  // One tick for each percent from 41 to 100, which makes 60 widths from 82 to 200. The starting
  // width is not among them, as no tick has come by then.
  for (int percent = 41; percent <= 100; ++percent) widths.push_back(percent * 2);
  EXPECT_EQ(seen.stepWidths, widths);
  // Sixty steps cannot take less than sixty intervals; the 10 ms make up for the coarse clock
  // behind GetTickCount.
  EXPECT_GE(seen.holdAt - start, 60u * kReportStepMs - 10);
  EXPECT_EQ(popup.result, 1) << "a click while it holds ends it";
}

TEST_F(ReportTest, AClickDuringTheStepsShowsTheEndAtOnceAndHoldsThreeSeconds) {
  OpenMain();
  KWTCRuleSwitchOverride rules;
  rules.Set(kRuleReinforce, 1);
  Watched<KWTCBuildingRepairPopup> popup(main, Building(kMiddleCity, 0, 200, 0), Building(kMiddleCity, 0, 80, 0));
  const Seen seen = Run(popup, 10);
  const DWORD end = GetTickCount();
  // The click is made at the tenth step, but a tick may still come before it is handled, so the
  // exact number is left open.
  EXPECT_GE(seen.clickTicks, 10);
  EXPECT_LT(seen.clickTicks, 60);
  EXPECT_EQ(seen.ticks, seen.clickTicks) << "no step after the click";
  EXPECT_EQ(seen.clickWidth, 200);
  EXPECT_TRUE(seen.clickHolding);
  EXPECT_FALSE(seen.clickAnimating);
  // Run did not click a second time, so the popup closed by itself and the whole hold lies between
  // these two times.
  EXPECT_GE(end - seen.holdAt, kReportHoldMs);
  EXPECT_EQ(popup.result, 1);
}

TEST_F(ReportTest, OccupationMovesPointByPointInTheOwnersRow) {
  OpenMain();
  KWTCRuleSwitchOverride rules;
  rules.Set(kRuleOccupationSteps, 1);
  const Pixels bars = Picture("jinei_btn.bmp");
  struct Case {
    int owner, row;
  };
  for (const Case& c : std::vector<Case>{{0, 14}, {3, 17}, {8, 22}}) {
    SCOPED_TRACE(c.owner);
    Watched<KWTCOccupationPopup> popup(main, Building(kMiddleCity, c.owner, 130, 20),
                                       Building(kMiddleCity, c.owner, 130, 30));
    const Seen seen = Run(popup);
    // The middle city's occupation value is 30, so 30 of 30 points fill the bar before the points
    // fall to 20.
    EXPECT_EQ(seen.startWidth, 200);
    EXPECT_EQ(seen.startRow, c.row);
    std::vector<int> widths;
    // Whole-number division: 29 points give 5800 / 30 = 193 pixels and 20 points 4000 / 30 = 133.
    for (int points = 29; points >= 20; --points) widths.push_back(points * 200 / 30);
    EXPECT_EQ(seen.stepWidths, widths);
    // The bar of 133 pixels in the row's colour, the strip's own picture after it.
    const Pixels shown = ReadPixels(*popup.GetPicture());
    const Pixels plain = Picture("occupation.bmp", kReportWidth, 2 * kReportHeight, kReportHeight);
    // The bar starts at x 148, and its colours come from rows 16 pixels high, read here at their
    // middle. Pixel 132 is the last of the 133 coloured ones; pixel 133 must already be the
    // background again.
    EXPECT_EQ(shown.At(148, 280), bars.At(0, 16 * c.row + 8));
    EXPECT_EQ(shown.At(148 + 132, 280), bars.At(132, 16 * c.row + 8));
    EXPECT_EQ(shown.At(148 + 133, 280), plain.At(148 + 133, 280));
    // The compared area stops at y 270, above the bar, so the drawing of the bar cannot count as a
    // difference.
    EXPECT_EQ(Differences(shown, plain, RECT{0, 0, kReportWidth, 270}), 0) << "the middle city's row";
  }
}

TEST_F(ReportTest, WithoutGradualOccupationAFullBarInTheCurrentCampsRowOnlyHolds) {
  OpenMain();
  KWTCRuleSwitchOverride rules;
  rules.Set(kRuleOccupationSteps, 0);
  game().progress->currentCountry = 4;
  Watched<KWTCOccupationPopup> popup(main, Building(kCapital, 5, 220, 60), Building(kCapital, 2, 220, 60));
  const Seen seen = Run(popup);
  EXPECT_TRUE(seen.startHolding);
  EXPECT_FALSE(seen.startAnimating);
  EXPECT_EQ(seen.startWidth, 200);
  // 14 + 5. The building's earlier owner, 2, would have given row 16.
  EXPECT_EQ(seen.startRow, 19);
  EXPECT_TRUE(seen.stepWidths.empty());
}

TEST_F(ReportTest, NothingToStepShowsTheEndAndOnlyHolds) {
  OpenMain();
  KWTCRuleSwitchOverride rules;
  // With reinforcing off, the middle city is measured against 130 instead of 200.
  rules.Set(kRuleReinforce, 0);
  struct Case {
    const char* what;
    Seen seen;
    int width, row;
  };
  // The popups run while this list is built, so the main window and the rule must be set up before
  // it. 65 of 130 is 50 percent, or 100 pixels. The repair shows its end, 13 of 130 or 20 pixels,
  // not its start. A full value of 0 gives an empty bar, and 60 points on the trench are capped at
  // 200 pixels. The bridge popups are given no owner and use row 14.
  const std::vector<Case> cases = {
      {"a destruction that changed nothing",
       RunNew<KWTCBuildingWorkPopup>(Building(kMiddleCity, 2, 65, 0), Building(kMiddleCity, 2, 65, 0)), 100, 16},
      {"a repair whose end lies below its start",
       RunNew<KWTCBuildingRepairPopup>(Building(kMiddleCity, 0, 13, 0), Building(kMiddleCity, 0, 65, 0)), 20, 14},
      {"a building kind without durability",
       RunNew<KWTCBuildingWorkPopup>(Building(kSmallCity, 1, 50, 0), Building(kSmallCity, 1, 50, 0)), 0, 15},
      {"a railway bridge at 0", RunNew<KWTCBridgeWorkPopup>(21, 0, 0), 0, 14},
      {"a trench reinforced past its durability", RunNew<KWTCBridgeReinforcePopup>(7, 60, 60), 200, 14},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_TRUE(c.seen.startHolding);
    EXPECT_FALSE(c.seen.startAnimating);
    EXPECT_EQ(c.seen.startWidth, c.width);
    EXPECT_EQ(c.seen.startRow, c.row);
    EXPECT_EQ(c.seen.ticks, 0);
    EXPECT_EQ(c.seen.result, 1);
  }
}

TEST_F(ReportTest, ARailwayBridgeAtNothingShowsAnEmptyBarForThreeSeconds) {
  OpenMain();
  Watched<KWTCBridgeWorkPopup> popup(main, 21, 0, 0);
  POINT place{};
  // The position is taken while the window exists, since it is gone once DoModal returns. Nothing
  // clicks here, so the popup runs its full hold.
  popup.onShown = [&](auto& shown) {
    RECT rect{};
    GetWindowRect(shown.window, &rect);
    place = {rect.left, rect.top};
  };
  const DWORD start = GetTickCount();
  ASSERT_TRUE(popup.DoModal());
  EXPECT_GE(GetTickCount() - start, kReportHoldMs);
  EXPECT_EQ(popup.result, 1);
  // Gives the upper left corner that centres a window of this size on the main window, hence the
  // comparison with the left and top edges.
  const POINT middle = MiddleOfMain(kReportWidth, kReportHeight);
  EXPECT_EQ(place.x, middle.x);
  EXPECT_EQ(place.y, middle.y);
  // Row 14 of destruction.bmp as it is: the bar is empty.
  const Pixels plain = Picture("destruction.bmp", kReportWidth, 14 * kReportHeight, kReportHeight);
  // The whole picture is compared, so a single pixel of bar would be found.
  EXPECT_EQ(Differences(ReadPixels(*popup.GetPicture()), plain, RECT{0, 0, kReportWidth, kReportHeight}), 0);
}

}  // namespace
