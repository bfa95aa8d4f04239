// The results report of a finished game: the comparison table, the graphs revealed from the left with the camp
// toggles, the evaluation's phases to its final picture, the steps back and forwards and the ways out.
#include "flow/result_report_dialog.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <vector>

#include "model/campaign/campaign_data.h"
#include "model/campaign/campaign_file.h"
#include "model/game_data.h"
#include "model/troops/stored_troop.h"
#include "model/troops/troop_record.h"
#include "model/turns/turn_stats.h"
#include "model/turns/victory.h"
#include "platform/window_geometry.h"
#include "tests/flow/pre_game_test_support.h"
#include "tests/platform/stored_screenshot.h"
#include "tests/support/screen_kit.h"

namespace {

using namespace pre_game_testing;
using Report = KWTCResultReportDialog;
using screen_kit::Pixels;

// The staff roll's clock, moved by the tests.
DWORD now = 0;
// A plain function, so that its address can be given to SetClock. The time stands still until a
// test adds to it.
DWORD TestClock() { return now; }

// Builds a finished game and drives the report's pages by timer messages sent by hand, so that
// every count of ticks in the tests is exact.
class ResultReportTest : public PreGameTest {
 protected:
  // The clock belongs to the class and not to one dialog, so it is set before any report opens and
  // taken back in the destructor.
  ResultReportTest() { Report::SetClock(&TestClock); }
  ~ResultReportTest() override { Report::SetClock(nullptr); }
  // A finished game of 30 turns with rising statistics for every camp taking part.
  void FinishGame(int endState) {
    // The map is loaded first, as the lines below overwrite the end state, turn, date and
    // statistics of the loaded game.
    LoadMap("four_shores.map");
    game->gameEndState = endState;
    game->progress->turn = 30;
    game->progress->date.Set(1942, 6, 5, 14);
    // One record for each turn from 0 to 30, which makes 31.
    game->turnStats.assign(31, KWTCTurnStats{});
    for (int turn = 0; turn <= 30; ++turn) {
      for (int camp = 0; camp < kCountryCount; ++camp) {
        for (int entry = 0; entry < kStatsEntryCount; ++entry) {
          // The values grow with the turn and differ from camp to camp, so the curves rise and do
          // not lie on each other. Camp 3 at turn 30 has 4 * 30 * 7 = 840 for entry 0.
          game->turnStats[static_cast<std::size_t>(turn)].values[camp][entry] = (camp + 1) * (turn + entry) * 7;
        }
      }
    }
  }
  // The cast is unchecked, so pass only the window of a results report.
  static Report* Of(HWND dialog) { return static_cast<Report*>(tqCWindow::FromHandle(dialog)); }
  // Ticks of a timer given by the test alone: the report's own timer is stopped after each.
  static void Tick(HWND dialog, UINT_PTR timer, int count) {
    for (int i = 0; i < count; ++i) {
      SendMessageA(dialog, WM_TIMER, timer, 0);
      KillTimer(dialog, timer);
    }
    // Waiting messages are handled once after all the ticks, so a picture taken next shows the
    // last state.
    Pump();
  }
};

// The rows around a limit show that it belongs to its own axis: 50 stays on the axis of 50, while
// 51 goes to 100. A maximum above the largest axis, such as 5000000, keeps the last one.
TEST(ResultReportAxes, TheValueAxisIsTheFirstRowNotBelowTheMaximum) {
  struct Case {
    std::int64_t maximum;
    int axis, minor, label;
  };
  for (const Case& c : std::vector<Case>{{0, 50, 1, 10},
                                         {50, 50, 1, 10},
                                         {51, 100, 1, 10},
                                         {101, 250, 5, 50},
                                         {999, 1000, 10, 50},
                                         {5000, 5000, 50, 200},
                                         {1000000, 1000000, 10000, 100000},
                                         {5000000, 1000000, 10000, 100000}}) {
    const Report::ValueAxis axis = Report::ValueAxisFor(c.maximum);
    EXPECT_EQ(axis.maximum, c.axis) << c.maximum;
    EXPECT_EQ(axis.minor, c.minor) << c.maximum;
    EXPECT_EQ(axis.labelStep, c.label) << c.maximum;
  }
  EXPECT_STREQ(Report::GraphTitle(3), "戦力数：部隊数");
  EXPECT_EQ(Report::GraphStatistic(3), kStatsTroops);
  EXPECT_EQ(Report::GraphStatistic(5), kStatsUnitsDestroyed);
}

// Walks through the whole report of a won single map. The pages depend on each other, so the order
// of the presses and ticks matters: each step starts from the page and state the one before left.
TEST_F(ResultReportTest, AWonGameShowsTheTableTheGraphsAndTheEvaluation) {
  FinishGame(kGameEndVictory);
  int answer = -1;
  ModalScript run("戦果報告", [&](HWND dialog) {
    const screen_kit::HeldClock stillClock;  // the report's timers move only by the test's ticks
    Report* report = Of(dialog);
    EXPECT_EQ(report->Result(), kOutcomeVictory);
    EXPECT_EQ(report->Page(), Report::kComparisonPage);
    EXPECT_FALSE(IsWindowEnabled(GetDlgItem(dialog, Report::kPrevious)));
    EXPECT_FALSE(IsWindowVisible(GetDlgItem(dialog, Report::kFirstCamp))) << "no camp toggles on the table";
    window_testing::ExpectStoredScreenshot(dialog, "result_report_table");

    PressItem(dialog, Report::kNext);
    // Turning to a page may start its timer. It is stopped before the first picture so that the
    // graph is still hidden there.
    KillTimer(dialog, Report::kGraphTimer);
    EXPECT_EQ(report->Page(), 1);
    EXPECT_TRUE(IsWindowEnabled(GetDlgItem(dialog, Report::kPrevious)));
    EXPECT_TRUE(IsWindowVisible(GetDlgItem(dialog, Report::kFirstCamp)));
    const RECT plot{101, 46, 701, 546};
    const Pixels hidden = ClientPixels(dialog);
    // Fifty ticks bring the counter to 250, five for each tick, which uncovers the left 300 of the
    // plot's 600 pixels.
    Tick(dialog, Report::kGraphTimer, 50);
    EXPECT_EQ(report->RevealCounter(), 250);
    const Pixels half = ClientPixels(dialog);
    EXPECT_GT(screen_kit::Differences(hidden, half, RECT{101, 46, 401, 546}), 0) << "the left half is revealed";
    // The comparison starts at column 402, one to the right of the left half's end, so the edge of
    // the reveal is not judged.
    EXPECT_EQ(screen_kit::Differences(hidden, half, RECT{402, 46, 701, 546}), 0) << "the right half is not yet";
    Tick(dialog, Report::kGraphTimer, 60);
    EXPECT_EQ(report->RevealCounter(), Report::kRevealEnd);
    window_testing::ExpectStoredScreenshot(dialog, "result_report_graph");
    const Pixels whole = ClientPixels(dialog);
    // Hiding every camp leaves the axes only.
    for (int camp = 0; camp < kCountryCount; ++camp) {
      // Only camps with a toggle can be hidden, so the missing buttons are passed over.
      if (GetDlgItem(dialog, Report::kFirstCamp + camp) != nullptr) PressItem(dialog, Report::kFirstCamp + camp);
    }
    EXPECT_EQ(report->ShownCamps(), 0);
    const Pixels axesOnly = ClientPixels(dialog);
    EXPECT_GT(screen_kit::Differences(whole, axesOnly, plot), 0);
    // With no camp shown the plot must equal the picture taken before the first tick, when no
    // curve had been revealed.
    EXPECT_EQ(screen_kit::Differences(hidden, axesOnly, plot), 0) << "the plot is the background's alone";

    PressItem(dialog, Report::kPrevious);
    EXPECT_EQ(report->Page(), Report::kComparisonPage);
    EXPECT_FALSE(IsWindowEnabled(GetDlgItem(dialog, Report::kPrevious)));
    // The report is back on the table, so as many presses as the evaluation's page number lead
    // there.
    for (int page = 1; page <= Report::kEvaluationPage; ++page) PressItem(dialog, Report::kNext);
    EXPECT_EQ(report->Page(), Report::kEvaluationPage);
    EXPECT_TRUE(report->EndingFollows()) << "a won single map ends with the staff roll";
    EXPECT_TRUE(report->TroopRoll().empty()) << "a single map has no campaign troops";
    EXPECT_TRUE(IsWindowVisible(GetDlgItem(dialog, Report::kNext)));
    // Stopped before counting, as a tick from the report's own timer would make the count below
    // wrong.
    KillTimer(dialog, Report::kEvaluationTimer);
    EXPECT_NE(report->Evaluation().score, -1);
    int ticks = 0;
    // The limit of 200 ends the loop if the last phase is never reached; the count of 85 then
    // fails instead of the test hanging.
    while (report->EvaluationPhase() < 8 && ticks < 200) {
      Tick(dialog, Report::kEvaluationTimer, 1);
      ++ticks;
    }
    // The fade of 17 steps, five blocks of 10 and the emblem's 18.
    EXPECT_EQ(ticks, 17 + 50 + 18);
    Tick(dialog, Report::kEvaluationTimer, 1);
    window_testing::ExpectStoredScreenshot(dialog, "result_report_evaluation");

    // No troop roll: the staff roll follows the evaluation.
    PressItem(dialog, Report::kNext);
    EXPECT_EQ(report->Page(), Report::kStaffRollPage);
    EXPECT_FALSE(IsWindowVisible(GetDlgItem(dialog, Report::kNext)));
    EXPECT_TRUE(IsWindowVisible(GetDlgItem(dialog, Report::kEnd)));
    KillTimer(dialog, Report::kStaffTimer);
    Tick(dialog, Report::kStaffTimer, 16);
    EXPECT_EQ(report->StaffState(), 1) << "the ending picture has faded in";
    Tick(dialog, Report::kStaffTimer, 1);
    EXPECT_EQ(report->StaffState(), 2) << "a single map's ending has no text bands";
    // Two seconds in 40 ticks make a tick 50 milliseconds, the measure for the band times below.
    Tick(dialog, Report::kStaffTimer, 40);
    EXPECT_EQ(report->StaffState(), 3) << "after two seconds the staff roll starts";
    // The jump of 1600 milliseconds is worth 32 ticks of 50. The roll catches up on them at its
    // next tick, so the 300 ticks that follow move it by 32 + 299 steps.
    now += 1600;
    Tick(dialog, Report::kStaffTimer, 300);
    window_testing::ExpectStoredScreenshot(dialog, "result_report_staff_roll");
    int rolled = 0;
    while (report->StaffState() == 3 && rolled < 2000) {
      Tick(dialog, Report::kStaffTimer, 1);
      ++rolled;
    }
    // The full roll is (2000 + 640) / 2 = 1320 steps and one more to end it. With 331 already
    // gone, the loop has 990 left.
    EXPECT_EQ(rolled, 1321 - (32 + 299)) << "two pixels a tick through the roll's 2000 rows and the screen's 640";
    // Four bands of 60 ticks make 240, and one more tick passes to the last state.
    Tick(dialog, Report::kStaffTimer, 241);
    EXPECT_EQ(report->StaffState(), 5) << "four bands of three seconds close the ending";
    window_testing::ExpectStoredScreenshot(dialog, "result_report_ending");
    PressItem(dialog, Report::kEnd);
  });
  // The script above runs inside this call, which returns once the script has pressed the end
  // button.
  answer = RunResultReportDialog(&parent);
  EXPECT_TRUE(run.ran);
  EXPECT_EQ(answer, 1) << "the last page was passed";
}

// Goes straight to the evaluation of a lost game and closes there, before the end of the report,
// which answers 0.
TEST_F(ResultReportTest, ADefeatIsNotGradedAndClosingAnswersNothingPassed) {
  FinishGame(kGameEndDefeat);
  ModalScript run("戦果報告", [&](HWND dialog) {
    const screen_kit::HeldClock stillClock;  // the report's timers move only by the test's ticks
    Report* report = Of(dialog);
    EXPECT_EQ(report->Result(), kOutcomeDefeat);
    for (int page = 1; page <= Report::kEvaluationPage; ++page) PressItem(dialog, Report::kNext);
    KillTimer(dialog, Report::kEvaluationTimer);
    EXPECT_EQ(report->Evaluation().score, -1);
    EXPECT_EQ(report->Evaluation().turnLimit, -1);
    int ticks = 0;
    while (report->EvaluationPhase() < 8 && ticks < 200) {
      Tick(dialog, Report::kEvaluationTimer, 1);
      ++ticks;
    }
    // That makes 68 ticks, against 85 for the won game, whose emblem takes 18 ticks and not 1.
    EXPECT_EQ(ticks, 17 + 50 + 1) << "no emblem to fade in: its phase passes at once";
    window_testing::ExpectStoredScreenshot(dialog, "result_report_evaluation_defeat");
    SendMessageA(dialog, WM_CLOSE, 0, 0);
  });
  EXPECT_EQ(RunResultReportDialog(&parent), 0);
  EXPECT_TRUE(run.ran);
}

// A campaign whose first stage ends it on a win: the roll of the side's troops on the map and of its held
// troops, then the ending of campaign 1 with its nine text bands.
TEST_F(ResultReportTest, AFinishedCampaignRollsItsTroopsAndShowsItsEnding) {
  LoadMap("campaign_jpn_0.map", true);
  KWTCCampaignFile file;
  std::strcpy(file.record.title, "試験作戦");
  std::strcpy(file.record.stages[0].mapName, "甲");
  // All four outcomes end the campaign, so the ending follows whichever entry the victory uses.
  for (int outcome = 0; outcome < 4; ++outcome) file.record.stages[0].actions[outcome] = {kStageActionEnd, 0};
  // The list gives camp.dat the number 1, which SetCampaign is called with below. Both files are
  // written before that call.
  folder.Write("camplist.dat", "1,camp.dat\r\n");
  folder.Write("map/camp.dat", file.Encode());
  game->campaign->SetCampaign(1);
  game->campaign->stage = 0;
  const int side = game->campaign->playerCountry;
  game->gameEndState = kGameEndVictory;
  game->progress->turn = 10;
  game->RecordTurnStatistics();
  int mapTroops = 0;
  for (int index = 0; index < game->GetTroopCount(side); ++index) {
    const KWTCTroopRecord& troop = game->GetTroopRecord(side, index);
    // Counts the troops the roll should show from the map: those with a state other than 0 and
    // those marked as off the map. A record with neither is left out.
    mapTroops += troop.state != 0 || troop.offMap != 0 ? 1 : 0;
  }
  ASSERT_GT(mapTroops, 0);
  // Held troops after a gap of unused slots.
  const int firstWeapon = game->GetTroopRecord(side, 0).weapon;
  // Slots 3 and 7 leave unused ones before and between them, so a roll that stopped at the first
  // empty slot would miss a troop.
  for (int slot : {3, 7}) {
    KWTCStoredTroop& held = game->campaign->GetStoredTroop(slot);
    held = KWTCStoredTroop{};
    held.used = 1;
    held.weapon = static_cast<std::uint16_t>(firstWeapon);
    // Both troops have the same weapon, so only their experience, 2000 against 0, can decide their
    // order.
    held.experience = static_cast<std::uint16_t>(slot == 7 ? 2000 : 0);
    std::strcpy(held.name, slot == 7 ? "古参隊" : "新兵隊");
  }
  ModalScript run("戦果報告", [&](HWND dialog) {
    const screen_kit::HeldClock stillClock;  // the report's timers move only by the test's ticks
    Report* report = Of(dialog);
    EXPECT_TRUE(report->EndingFollows());
    const std::vector<std::uint32_t>& roll = report->TroopRoll();
    int held = 0, troops = 0, headers = 0;
    int lastLayer = -1;
    for (std::uint32_t entry : roll) {
      // An entry packs two numbers: the low 16 bits tell what it is, the high 16 bits which one.
      // For a header the high part is the layer times ten plus the header's place in it, so 21
      // would be the second header of layer 2. For a troop from the map the low part is its
      // country.
      const std::uint32_t kind = entry & 0xFFFF;
      const int index = static_cast<int>(entry >> 16);
      if (kind == Report::kRollHeader) {
        EXPECT_GE(index / 10, lastLayer) << "layers in order";
        if (index % 10 == 0) {
          // Starting from -1 lets layer 0 pass this test. A layer whose first header came twice
          // would fail it.
          EXPECT_GT(index / 10, lastLayer) << "a layer's headers come first";
        }
        lastLayer = index / 10;
        ++headers;
      } else {
        // Each troop must belong to the layer of the last header before it, whether its weapon is
        // found through the campaign's held troops or the map's records.
        EXPECT_EQ(
            game->GetWeapon(kind == Report::kRollHeldTroop ? game->campaign->GetStoredTroop(index).weapon
                                                           : game->GetTroopRecord(static_cast<int>(kind), index).weapon)
                .GetLayer(),
            lastLayer);
        ++(kind == Report::kRollHeldTroop ? held : troops);
      }
    }
    EXPECT_EQ(held, 2) << "both held troops, after the gap too";
    EXPECT_EQ(troops, mapTroops);
    // Headers come in sets of four, so a layer with part of its headers would leave a remainder.
    EXPECT_EQ(headers % 4, 0);
    // The veteran stands before the recruit of the same weapon.
    const auto at = [&](int slot) {
      // The shift binds tighter than the or, so the slot goes into the high half first. A troop
      // not found gives the roll's size, which would fail the comparison for slot 7.
      return std::find(roll.begin(), roll.end(), Report::kRollHeldTroop | static_cast<std::uint32_t>(slot) << 16) -
             roll.begin();
    };
    EXPECT_LT(at(7), at(3));

    for (int page = 1; page <= Report::kEvaluationPage; ++page) PressItem(dialog, Report::kNext);
    KillTimer(dialog, Report::kEvaluationTimer);
    // Here the troop roll comes between the evaluation and the ending; the single map, whose roll
    // was empty, went straight on.
    PressItem(dialog, Report::kNext);
    EXPECT_EQ(report->Page(), Report::kTroopRollPage);
    // The roll moves by one for each tick.
    Tick(dialog, Report::kRollTimer, 520);
    EXPECT_EQ(report->RollPosition(), 520) << "the roll goes on into its next twenty entries";
    window_testing::ExpectStoredScreenshot(dialog, "result_report_troop_roll");
    PressItem(dialog, Report::kNext);
    EXPECT_EQ(report->Page(), Report::kStaffRollPage);
    Tick(dialog, Report::kStaffTimer, 16);
    EXPECT_EQ(report->StaffState(), 1);
    // Nine bands of 60 ticks make 540. The state still holds after the last of them and changes
    // with the next tick, which fixes the limit from both sides.
    Tick(dialog, Report::kStaffTimer, 9 * 60);
    EXPECT_EQ(report->StaffState(), 1) << "nine bands of three seconds";
    Tick(dialog, Report::kStaffTimer, 1);
    EXPECT_EQ(report->StaffState(), 2);
    window_testing::ExpectStoredScreenshot(dialog, "result_report_campaign_ending");
    // Going back is tested from the ending page by page: the troop roll returns to its start,
    // while the evaluation stands at its last phase without a single tick.
    PressItem(dialog, Report::kPrevious);
    EXPECT_EQ(report->Page(), Report::kTroopRollPage);
    EXPECT_EQ(report->RollPosition(), 0) << "the roll starts again";
    PressItem(dialog, Report::kPrevious);
    EXPECT_EQ(report->Page(), Report::kEvaluationPage);
    EXPECT_EQ(report->EvaluationPhase(), 8) << "coming back from the ending shows the evaluation at once";
    SendMessageA(dialog, WM_CLOSE, 0, 0);
  });
  // Closing answers 0 even though the ending had already been shown, as the report was not left
  // through its last page.
  EXPECT_EQ(RunResultReportDialog(&parent), 0);
  EXPECT_TRUE(run.ran);
}

}  // namespace
