// The screens before a map's start: the operation briefing with its texts and buttons, the map details on the
// world map, and the pre-game screens run for real by the game object; the briefing opened during a game.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "flow/map_details_dialog.h"
#include "flow/map_setup_dialog.h"
#include "flow/operation_details_dialog.h"
#include "flow/pre_game_dialogs.h"
#include "flow/save_confirm_dialog.h"
#include "lib/wrapped_text_line.h"
#include "model/campaign/campaign_data.h"
#include "model/data_path.h"
#include "model/game_data.h"
#include "screen/main_window_menu.h"
#include "tests/flow/pre_game_test_support.h"
#include "tests/platform/stored_screenshot.h"
#include "tests/windows/popup_test_support.h"

namespace {

using namespace pre_game_testing;
using Briefing = KWTCOperationDetailsDialog;
using screen_kit::Pixels;

// Runs the screens before a map as real modal dialogs and drives them from inside. Each run call
// blocks until its dialog ends, so a test sets up its steps first: ModalScript runs a callback in
// one dialog, while DialogChain works through several from a timer. Checks on windows and pixels
// happen inside the callback; answers, actions and campaign changes are compared after the call
// returns. Blinking and animation are advanced with sent WM_TIMER messages, which keeps the tests
// independent of real time.
class BriefingTest : public PreGameTest {
 protected:
  // The briefing over the opener in the mode with the script inside: the modal result, the action, the flag.
  struct Outcome {
    // The starting values differ from what the tests expect, so a passing check shows that the
    // dialog really wrote its result.
    int answer = -1;
    int action = -1;
    bool loadedStage = true;
  };
  Outcome RunBriefing(int mode, const std::function<void(HWND)>& script) {
    // Must be set up before the dialog call, which does not return until the script has made the
    // dialog end.
    ModalScript run("作戦詳細", script);
    Outcome outcome;
    outcome.answer = RunOperationDetailsDialog(&parent, mode, outcome.action, outcome.loadedStage);
    EXPECT_TRUE(run.ran);
    return outcome;
  }
};

// A picture of the bmp folder (the probe art).
std::unique_ptr<tqCBitmap> Picture(const char* name) {
  std::string path;
  MakeDataPath(path, name, kDataPathBitmap);
  auto picture = std::make_unique<tqCBitmap>();
  picture->Load(path.c_str());
  return picture;
}

TEST_F(BriefingTest, TheBriefingOfACampaignMapShowsItsMissionTextAndStartsIt) {
  LoadMap("campaign_jpn_0.map");
  KWTCMapText text{};
  game->GetMapTextCopy(text);
  // Both texts must be present, or the pixel checks below would compare empty lines and prove
  // nothing.
  ASSERT_NE(text.operationTitle[0], 0);
  ASSERT_NE(text.operationBriefing[0], 0);
  const Pixels clean = screen_kit::ReadPixels(*Picture("mission_bg.bmp"));
  // The title line and the briefing's first line as the briefing draws them, in the 16-pixel font.
  char firstLine[80];
  GetWrappedTextLine(firstLine, text.operationBriefing, 0, 70);
  auto expected = Picture("mission_bg.bmp");
  {
    // The inner block destroys the canvas before the bitmap's pixels are read back.
    KWTCPictureCanvas canvas(*expected, popup_testing::FontOf(*game, 16, 400), RGB(0, 0, 0));
    canvas.Text(RECT{376, 114, 935, 129}, text.operationTitle);
    canvas.Text(RECT{376, 146, 935, 161}, firstLine);
  }
  const Pixels drawn = screen_kit::ReadPixels(*expected);
  Pixels shown;
  const Outcome outcome = RunBriefing(Briefing::kModeBeforeMap, [&](HWND dialog) {
    // The objectives blink on a timer; the picture is taken at the first step of a blink, given by the test.
    KillTimer(dialog, 1);
    // KillTimer does not remove WM_TIMER messages already in the queue, so they are handled here,
    // before the counter is read.
    Pump();
    auto* briefing = static_cast<Briefing*>(tqCWindow::FromHandle(dialog));
    while (briefing->BlinkCounter() % 25 != 0) SendMessageA(dialog, WM_TIMER, 1, 0);
    // The loop stops on a multiple of 25 and this tick goes one past it. From a counter of 7, for
    // example, 18 ticks reach 25 and this one makes 26, so the stored picture is taken at the same
    // blink step each run.
    SendMessageA(dialog, WM_TIMER, 1, 0);
    Pump();
    shown = ClientPixels(dialog);
    EXPECT_TRUE(IsWindowVisible(GetDlgItem(dialog, Briefing::kStart)));
    EXPECT_TRUE(IsWindowVisible(GetDlgItem(dialog, Briefing::kBack)));
    EXPECT_EQ(GetDlgItem(dialog, Briefing::kSave), nullptr) << "saving is for the campaign's home screen";
    window_testing::ExpectStoredScreenshot(dialog, "operation_details_single");
    PressItem(dialog, Briefing::kStart);
  });
  EXPECT_EQ(outcome.answer, 1);
  EXPECT_EQ(outcome.action, Briefing::kActionStart);
  const RECT titleLine{376, 114, 935, 129}, briefingLine{376, 146, 935, 161};
  // Without this check, a title that left no pixels in the expected picture would also match a
  // briefing that draws none.
  EXPECT_GT(screen_kit::Differences(clean, drawn, titleLine), 0) << "the title has pixels of its own";
  EXPECT_EQ(screen_kit::Differences(shown, drawn, titleLine), 0);
  EXPECT_EQ(screen_kit::Differences(shown, drawn, briefingLine), 0);
}

TEST_F(BriefingTest, BackLeavesWithNothingToStartAndTheObjectivesBlink) {
  LoadMap("campaign_jpn_0.map");
  std::vector<KWTCHexPos> objectives;
  game->CollectMarkedPositions(objectives);
  // With no objectives there would be nothing to blink, and the test could not tell a broken timer
  // from an empty map.
  ASSERT_FALSE(objectives.empty());
  int counter = -1;
  const Outcome outcome = RunBriefing(Briefing::kModeBeforeMap, [&](HWND dialog) {
    // The test gives the ticks itself.
    KillTimer(dialog, 1);
    Pump();
    auto* briefing = static_cast<Briefing*>(tqCWindow::FromHandle(dialog));
    // Real ticks may have come before the timer was stopped, so the count is taken relative to
    // this value.
    const int first = briefing->BlinkCounter();
    const Pixels before = ClientPixels(dialog);
    for (int tick = 0; tick < 3; ++tick) SendMessageA(dialog, WM_TIMER, 1, 0);
    Pump();
    const Pixels after = ClientPixels(dialog);
    EXPECT_GT(screen_kit::Differences(before, after, RECT{20, 112, 276, 368}), 0) << "the objectives blink";
    EXPECT_EQ(screen_kit::Differences(before, after, RECT{376, 100, 960, 680}), 0) << "nothing else changes";
    counter = briefing->BlinkCounter() - first;
    PressItem(dialog, Briefing::kBack);
  });
  EXPECT_EQ(counter, 3);
  EXPECT_EQ(outcome.answer, 0);
  EXPECT_EQ(outcome.action, Briefing::kActionBack);
  EXPECT_FALSE(outcome.loadedStage);
}

TEST_F(BriefingTest, TheCampaignsHomeScreenStartsTheNextMapWithAtMost500HeldTroops) {
  LoadMap("campaign_jpn_0.map", true);
  // The arrival's history and development steps have been shown for this map.
  game->campaign->mapStartFlag = 1;
  game->campaign->fuelPool = 300;
  // Slots 0 to 500 make 501 held troops, one over the limit. Clearing slot 500 inside the script
  // leaves exactly 500, which the second press accepts.
  for (int slot = 0; slot < 501; ++slot) game->campaign->GetStoredTroop(slot).used = 1;
  std::vector<std::string> warnings;
  bool buttons = false;
  const Outcome outcome = RunBriefing(Briefing::kModeBeforeMap, [&](HWND dialog) {
    buttons =
        IsWindowVisible(GetDlgItem(dialog, Briefing::kSave)) && IsWindowVisible(GetDlgItem(dialog, Briefing::kLoad)) &&
        IsWindowVisible(GetDlgItem(dialog, Briefing::kOrganize)) &&
        IsWindowVisible(GetDlgItem(dialog, Briefing::kBackSaving)) && GetDlgItem(dialog, Briefing::kBack) == nullptr;
    PressItem(dialog, Briefing::kStart);
    // Collected between the two presses, so a warning from the second, accepted start would not be
    // in this list.
    for (const platform::ShownMessageBox& box : platform::TakeShownMessageBoxes()) warnings.push_back(box.text);
    EXPECT_TRUE(IsWindow(dialog)) << "501 held troops cannot start";
    game->campaign->GetStoredTroop(500).used = 0;
    PressItem(dialog, Briefing::kStart);
  });
  EXPECT_TRUE(buttons);
  EXPECT_EQ(warnings, std::vector<std::string>{
                          "キャンペーン部隊数は最大で500部隊です。\n編成画面で部隊数を500以下に編成してください。"});
  EXPECT_EQ(outcome.action, Briefing::kActionStart);
  EXPECT_EQ(outcome.answer, 1);
  // The unary plus yields a plain value, so the macro does not bind a reference to the field
  // itself.
  EXPECT_EQ(+game->campaign->fuelPool, 0) << "the pool's fuel went to the camp";
  EXPECT_EQ(+game->GetCountry(game->campaign->playerCountry).fuel, 300);
}

TEST_F(BriefingTest, TheMapDetailsShowTheMapOnTheWorldMap) {
  LoadMap("four_shores.map");
  ModalScript run("マップ詳細", [&](HWND dialog) {
    auto* details = static_cast<KWTCMapDetailsDialog*>(tqCWindow::FromHandle(dialog));
    EXPECT_EQ(details->MinimapCellSize(), 1) << "72 columns are more than 64";
    EXPECT_EQ(details->AnimationTimer(), 0) << "a single map has no animation";
    EXPECT_TRUE(IsWindowVisible(GetDlgItem(dialog, KWTCMapDetailsDialog::kBack)));
    window_testing::ExpectStoredScreenshot(dialog, "map_details_single");
    PressItem(dialog, KWTCMapDetailsDialog::kGoOn);
  });
  EXPECT_EQ(RunMapDetailsDialog(&parent, 0), 1);
  EXPECT_TRUE(run.ran);
}

// The expected origins follow from a view of 960 × 680: the point less (480, 340), held between
// (0, 0) and the world's size less the view's. So (1000, 700) gives (520, 360), while (1900, 1350)
// would give (1420, 1010) and is held at (960, 680).
TEST(MapDetailsView, TheViewStaysInsideTheWorldPictureCentredOnThePoint) {
  struct Case {
    int x, y;
    POINT origin;
  };
  // A world of 1920 × 1360.
  const std::vector<Case> cases = {
      {0, 0, {0, 0}},           {480, 340, {0, 0}},       {481, 341, {1, 1}},       {1000, 700, {520, 360}},
      {1439, 1019, {959, 679}}, {1440, 1020, {960, 680}}, {1900, 1350, {960, 680}},
  };
  for (const Case& c : cases) {
    const POINT origin = KWTCMapDetailsDialog::ViewOrigin(c.x, c.y, 1920, 1360);
    EXPECT_EQ(origin.x, c.origin.x) << c.x;
    EXPECT_EQ(origin.y, c.origin.y) << c.y;
  }
}

TEST_F(BriefingTest, ACampaignsMapDetailsGrowTheNewMarkAfterTheWayFromThePreviousMap) {
  LoadMap("campaign_jpn_0.map", true);
  // The history is cut down to one known place, which gives the animation a previous map to come
  // from and makes the final count of 2 mean exactly one addition.
  game->campaign->ResetMapHistory();
  game->campaign->AddMapHistory(100, 100);
  std::vector<int> timers;
  ModalScript run("マップ詳細", [&](HWND dialog) {
    auto* details = static_cast<KWTCMapDetailsDialog*>(tqCWindow::FromHandle(dialog));
    EXPECT_FALSE(IsWindowVisible(GetDlgItem(dialog, KWTCMapDetailsDialog::kBack))) << "no way back in a campaign";
    // Each pass sends a tick of whichever timer the dialog reports as running, until it reports 0.
    // The limit of 200 keeps an animation that never ends from hanging the test.
    for (int tick = 0; tick < 200 && details->AnimationTimer() != 0; ++tick) {
      const int timer = details->AnimationTimer();
      // Only changes of timer are recorded, so a run of ticks such as 1, 1, 2, 2, 3 is kept as 1,
      // 2, 3.
      if (timers.empty() || timers.back() != timer) timers.push_back(timer);
      SendMessageA(dialog, WM_TIMER, static_cast<WPARAM>(timer), 0);
    }
    // The animation's pictures leave the go-on button standing: its area shows a face of its cell.
    Pump();
    HWND goOn = GetDlgItem(dialog, KWTCMapDetailsDialog::kGoOn);
    RECT button{};
    GetWindowRect(goOn, &button);
    POINT corner{button.left, button.top};
    ScreenToClient(dialog, &corner);
    auto shown = platform::headless::WindowScreenshot(dialog);
    ASSERT_NE(shown, nullptr);
    RECT client{};
    GetClientRect(dialog, &client);
    // The screenshot includes the window's frame. Half the extra width is the side border; the
    // bottom border is taken to be equally thick, and the remaining extra height lies above the
    // client area. With 6 extra columns and 28 extra rows the insets are 3 and 25.
    const int insetX = (shown->Width() - client.right) / 2, insetY = shown->Height() - client.bottom - insetX;
    const Pixels faces = screen_kit::ReadPixels(*Picture("mission_btn.bmp"));
    bool faceShown = false;
    // The button's cell holds faces of 120 × 40 stacked at 0, 40 and 80. Any one of them is
    // accepted, so the button's current state does not matter, but all 4800 pixels must match.
    for (int faceTop = 0; faceTop < 120 && !faceShown; faceTop += 40) {
      int same = 0;
      for (int y = 0; y < 40; ++y) {
        for (int x = 0; x < 120; ++x) {
          same += shown->Get(insetX + corner.x + x, insetY + corner.y + y) == faces.At(480 + x, faceTop + y);
        }
      }
      faceShown = same == 120 * 40;
    }
    EXPECT_TRUE(faceShown) << "the world view was drawn over the go-on button";
    PressItem(dialog, KWTCMapDetailsDialog::kGoOn);
  });
  EXPECT_EQ(RunMapDetailsDialog(&parent, 0), 1);
  EXPECT_EQ(timers, (std::vector<int>{1, 2, 3})) << "fade, scroll, grow";
  EXPECT_EQ(game->campaign->CountMapHistory(), 2) << "the map's place joined the history";
}

// Clicks a button in each of a row of dialogs as they show, one after the other.
class DialogChain {
 public:
  // A step's button 0 closes its dialog instead.
  static constexpr int kCloseIt = 0;
  struct Step {
    const char* caption;
    int button;
  };
  // A timer callback carries no pointer of its own, so the chain is reached through a static. Only
  // one chain is driven at a time: a newer one takes over from an older one still in scope.
  explicit DialogChain(std::vector<Step> steps) : steps_(std::move(steps)) { current_ = this; }
  ~DialogChain() { current_ = nullptr; }
  std::vector<std::string> shown;

 private:
  // Takes at most one step per tick. If the step's dialog is not ready the tick does nothing and
  // the next one looks again; once the steps run out, or no chain is left, the timer is stopped.
  static void Tick(HWND, UINT, UINT_PTR timer, DWORD) {
    DialogChain* self = current_;
    if (self == nullptr || self->next_ >= self->steps_.size()) {
      KillTimer(nullptr, timer);
      return;
    }
    const Step& step = self->steps_[self->next_];
    HWND dialog = FindWindowA(WC_DIALOG, step.caption);
    // The dialog of the step before may still be closing; one under a modal dialog waits for it.
    if (dialog == nullptr || dialog == self->last_ || !IsWindowVisible(dialog) || !IsWindowEnabled(dialog)) return;
    self->last_ = dialog;
    // The step is counted before anything is pressed, because Pump and the press can dispatch
    // messages and let Tick run again inside this call. That inner tick must already look for the
    // next step.
    ++self->next_;
    self->shown.push_back(step.caption);
    Pump();
    if (step.button == kCloseIt) {
      // Posted rather than sent, so the dialog closes from its own message loop after this
      // callback has returned.
      PostMessageA(dialog, WM_CLOSE, 0, 0);
    } else {
      PressItem(dialog, step.button);
    }
  }
  static inline DialogChain* current_ = nullptr;
  std::vector<Step> steps_;
  std::size_t next_ = 0;
  // The window handled last. It tells a new dialog from an old one with the same caption, as with
  // the three history dialogs in a row.
  HWND last_ = nullptr;
  // Declared last, so it is constructed after the fields that Tick uses and destroyed before them.
  screen_kit::ScriptTimer timer_{&DialogChain::Tick};
};

TEST_F(BriefingTest, ThePreGameScreensShownForRealStartTheGameAfterTheSetUp) {
  LoadMap("skirmish.map");
  KWTCPreGameDialogs dialogs;
  // The game keeps a pointer to a local object, so the hook is cleared again right after the run,
  // before that object goes out of scope.
  game->preGameHook = &dialogs;
  // The set-up cancelled brings the briefing back; started from there, the set-up's OK starts the game.
  DialogChain chain({{"マップ詳細", KWTCMapDetailsDialog::kGoOn},
                     {"作戦詳細", Briefing::kStart},
                     {"マップ設定", KWTCMapSetupDialog::kCancel},
                     {"作戦詳細", Briefing::kStart},
                     {"マップ設定", KWTCMapSetupDialog::kAccept}});
  const bool started = game->RunPreGameDialogs();
  game->preGameHook = nullptr;
  EXPECT_TRUE(started);
  EXPECT_EQ(chain.shown, (std::vector<std::string>{"マップ詳細", "作戦詳細", "マップ設定", "作戦詳細", "マップ設定"}));
}

TEST_F(BriefingTest, BackFromTheBriefingLeavesThePreGameScreensWithoutAGame) {
  LoadMap("skirmish.map");
  KWTCPreGameDialogs dialogs;
  game->preGameHook = &dialogs;
  DialogChain chain({{"マップ詳細", KWTCMapDetailsDialog::kGoOn}, {"作戦詳細", Briefing::kBack}});
  const bool started = game->RunPreGameDialogs();
  game->preGameHook = nullptr;
  EXPECT_FALSE(started);
  EXPECT_EQ(chain.shown.size(), 2u);
}

class BriefingDuringPlay : public popup_testing::PopupTest {};

TEST_F(BriefingDuringPlay, TheCommandOpensTheBriefingOfTheRunningMapWithoutAStart) {
  OpenMain();
  // Set only while the command runs, and put back to 0 before the results are checked.
  game().mapGameRunning = 1;
  const screen_kit::CommandRun run = screen_kit::RunCommand(main->window, kCmdOperationDetails, [&](HWND dialog) {
    EXPECT_EQ(screen_kit::TextOf(dialog), "作戦詳細");
    EXPECT_EQ(GetDlgItem(dialog, Briefing::kStart), nullptr);
    EXPECT_TRUE(IsWindowVisible(GetDlgItem(dialog, Briefing::kMapDetails)));
    PressItem(dialog, Briefing::kBack);
  });
  game().mapGameRunning = 0;
  EXPECT_TRUE(run.shown);
  EXPECT_FALSE(run.forced) << "back ends it";
}

TEST_F(BriefingTest, ACampaignMapsFirstBriefingShowsTheHistorySinceTheLastMapOnce) {
  LoadMap("campaign_jpn_0.map", true);
  KWTCCampaignData& campaign = *game->campaign;
  // With 0 the briefing first shows the history and then sets the flag to 1, which is why the
  // second run below goes straight to the briefing.
  campaign.mapStartFlag = 0;
  game->options.showHistoryNavi = 1;
  // From the last map's end (1 May 1939, before dawn) to the day before this map's start (4 September).
  campaign.campaignDate.Set(1939, 5, 1, 0);
  campaign.mapStartDate.Set(1939, 9, 5, 3);
  DialogChain chain({{"歴史ナビゲーション", DialogChain::kCloseIt},
                     {"歴史ナビゲーション", DialogChain::kCloseIt},
                     {"歴史ナビゲーション", DialogChain::kCloseIt},
                     {"作戦詳細", Briefing::kBackSaving},
                     {"確認", kSaveAnswerNo}});
  int action = -1;
  bool loadedStage = true;
  EXPECT_EQ(RunOperationDetailsDialog(&parent, Briefing::kModeBeforeMap, action, loadedStage), 0);
  EXPECT_EQ(chain.shown.size(), 5u) << "three dates of the history: 11 May, 1 and 3 September";
  EXPECT_EQ(action, Briefing::kActionBack) << "leaving without saving";
  EXPECT_EQ(+campaign.mapStartFlag, 1);
  // Shown again, the briefing shows no history; a cancelled save question keeps it open.
  DialogChain again({{"作戦詳細", Briefing::kBackSaving}, {"確認", kSaveAnswerCancel}, {"作戦詳細", Briefing::kStart}});
  RunOperationDetailsDialog(&parent, Briefing::kModeBeforeMap, action, loadedStage);
  // The briefing counts twice here: the save question was the last window handled, so the chain
  // accepts the briefing's window again once it is enabled.
  EXPECT_EQ(again.shown, (std::vector<std::string>{"作戦詳細", "確認", "作戦詳細"}));
  EXPECT_EQ(action, Briefing::kActionStart);
}

}  // namespace
