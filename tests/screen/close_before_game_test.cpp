// The program closed in any screen a player reaches before a game starts (the opening film, the title, its load
// dialogs, the map choice, the screens before a map, the results report and the campaign's ending): it ends
// cleanly, its main window gone, its message loop ended, no screen left or shown after the close, and nothing done
// for the opening window once it has gone.
#include <gtest/gtest.h>

#include <cstring>
#include <deque>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "flow/map_details_dialog.h"
#include "flow/opening_window.h"
#include "flow/operation_details_dialog.h"
#include "flow/pre_game_dialogs.h"
#include "flow/result_report_dialog.h"
#include "flow/save_confirm_dialog.h"
#include "flow/single_map_select_dialog.h"
#include "flow/title_dialog.h"
#include "model/campaign/campaign_data.h"
#include "model/campaign/campaign_file.h"
#include "model/data_path.h"
#include "model/game_data.h"
#include "model/turns/game_progress.h"
#include "model/turns/game_progress_thread.h"
#include "model/turns/victory.h"
#include "model/ui/ui_messages.h"
#include "platform/crt_rand.h"
#include "platform/message_box.h"
#include "platform/message_queue.h"
#include "platform/window_input.h"
#include "screen/main_window.h"
#include "support/test_support.h"
#include "tests/support/screen_kit.h"

namespace {

using Title = KWTCTitleDialog;

// The visible dialog with the caption that takes input (not under a modal dialog of its own), or null.
HWND Shown(const char* caption) {
  HWND dialog = FindWindowA(WC_DIALOG, caption);
  return dialog != nullptr && IsWindowVisible(dialog) && IsWindowEnabled(dialog) ? dialog : nullptr;
}

// What the player does in a screen on the way; the last screen of a way is where the program is closed.
struct Step {
  const char* caption;  // null: the dialog without a caption that the title opened (the options)
  std::function<void(HWND)> act;
};

HWND Find(const char* caption) {
  return caption != nullptr ? Shown(caption) : screen_kit::OwnedPopup(FindWindowA(WC_DIALOG, "Halvoran"));
}

// The steps, one after the other inside the nested modal loops: each waits for its screen, then acts on it.
class Way {
 public:
  explicit Way(std::deque<Step> steps) : steps_(std::move(steps)) { current_ = this; }
  ~Way() { current_ = nullptr; }
  Way(const Way&) = delete;
  Way& operator=(const Way&) = delete;
  std::size_t Left() const { return steps_.size(); }

 private:
  static void Tick(HWND, UINT, UINT_PTR, DWORD) {
    Way* self = current_;
    if (self == nullptr || self->steps_.empty()) return;
    HWND screen = Find(self->steps_.front().caption);
    if (screen == nullptr) return;
    // Taken off before it acts, so that the modal loop its click opens runs the next one.
    std::function<void(HWND)> act = std::move(self->steps_.front().act);
    self->steps_.pop_front();
    act(screen);
  }
  static inline Way* current_ = nullptr;
  std::deque<Step> steps_;
  screen_kit::ScriptTimer timer_{&Way::Tick};
};

// A click on the item, left to the modal loop that runs: a pump here would run the next screen inside it and
// take the quit that the close posts from the loops.
void Click(HWND dialog, int item) {
  const POINT middle = screen_kit::MiddleOf(GetDlgItem(dialog, item));
  platform::InjectMouseMove(middle.x, middle.y);
  platform::InjectMouseButton(VK_LBUTTON, true);
  platform::InjectMouseButton(VK_LBUTTON, false);
}

std::function<void(HWND)> Press(int item) {
  return [item](HWND screen) { Click(screen, item); };
}

// The first map of the choice, with its explanations.
void ChooseFirstMap(HWND screen) {
  auto* select = static_cast<KWTCSingleMapSelectDialog*>(tqCWindow::FromHandle(screen));
  Click(select->Slot(0)->window, NRXCSingleMapSelSlotWindow::kChoose);
}

// Where the program is started for a case.
enum class Start {
  kOpening,             // as without options: the opening film, then the title
  kDecidedGame,         // a single map decided in its first turn, all camps computer-played: its results report
  kFinishedCampaign,    // a campaign won on its last stage: its results report, with the ending
  kCampaignMapDecided,  // a campaign's first map decided in its first turn: then the screens of the next
};

struct CloseCase {
  const char* name;
  Start start;
  std::vector<Step> way;    // up to the screen where the program is closed, named last
  bool asksToSave = false;  // the game not saved by the player: the close asks first, answered with no
  // A screen of a game over the main window: the close waits until the player has ended it, as this does.
  std::function<void(HWND)> endedAfterTheClose = nullptr;
};

TEST(CloseBeforeGame, TheProgramClosedInAnyScreenBeforeAgameEndsCleanly) {
  const auto skipFilm = [](HWND film) { PostMessageA(film, WM_COMMAND, IDOK, 0); };
  // Through the report's pages to the ending's staff roll.
  const auto toEnding = [](HWND report) {
    while (static_cast<KWTCResultReportDialog*>(tqCWindow::FromHandle(report))->Page() !=
           KWTCResultReportDialog::kStaffRollPage) {
      SendMessageA(report, WM_COMMAND, KWTCResultReportDialog::kNext, 0);
    }
  };
  const Step title{"Halvoran", nullptr};
  const std::vector<Step> toChoice = {{"Movie", skipFilm}, {"Halvoran", Press(Title::kNewSingleMap)}};
  const auto then = [](std::vector<Step> way, std::vector<Step> more) {
    way.insert(way.end(), more.begin(), more.end());
    return way;
  };
  const CloseCase cases[] = {
      {"the opening film", Start::kOpening, {{"Movie", nullptr}}},
      {"the title", Start::kOpening, {{"Movie", skipFilm}, title}},
      {"a campaign's load dialog",
       Start::kOpening,
       {{"Movie", skipFilm}, {"Halvoran", Press(Title::kLoadCampaign1)}, {"キャンペーンゲーム再開", nullptr}}},
      {"the single game's load dialog",
       Start::kOpening,
       {{"Movie", skipFilm}, {"Halvoran", Press(Title::kLoadSingleGame)}, {"シングルゲーム再開", nullptr}}},
      {"the map choice", Start::kOpening, then(toChoice, {{"新規シングルゲームマップ選択", nullptr}})},
      {"the map details", Start::kOpening,
       then(toChoice, {{"新規シングルゲームマップ選択", ChooseFirstMap}, {"マップ詳細", nullptr}})},
      {"the briefing", Start::kOpening,
       then(toChoice, {{"新規シングルゲームマップ選択", ChooseFirstMap},
                       {"マップ詳細", Press(KWTCMapDetailsDialog::kGoOn)},
                       {"作戦詳細", nullptr}})},
      {"the set-up", Start::kOpening,
       then(toChoice, {{"新規シングルゲームマップ選択", ChooseFirstMap},
                       {"マップ詳細", Press(KWTCMapDetailsDialog::kGoOn)},
                       {"作戦詳細", Press(KWTCOperationDetailsDialog::kStart)},
                       {"マップ設定", nullptr}})},
      {"a new campaign's briefing",
       Start::kOpening,
       {{"Movie", skipFilm},
        {"Halvoran", Press(Title::kNewCampaign1)},
        {"マップ詳細", Press(KWTCMapDetailsDialog::kGoOn)},
        {"作戦詳細", nullptr}}},
      {"the options", Start::kOpening, {{"Movie", skipFilm}, {"Halvoran", Press(Title::kOptions)}, {nullptr, nullptr}}},
      {"the results report",
       Start::kDecidedGame,
       {{"戦果報告", nullptr}},
       true,
       [](HWND report) { PostMessageA(report, WM_CLOSE, 0, 0); }},
      {"the campaign's ending", Start::kFinishedCampaign, {{"戦果報告", toEnding}, {"戦果報告", nullptr}}},
      {"the next campaign map's details",
       Start::kCampaignMapDecided,
       {{"戦果報告", [](HWND report) { PostMessageA(report, WM_CLOSE, 0, 0); }}, {"マップ詳細", nullptr}},
       true},
  };
  for (const CloseCase& c : cases) {
    SCOPED_TRACE(c.name);
    screen_kit::QuietMessageBoxes quiet;
    testing_support::BundledProgramFolder folder;
    screen_kit::LinkProbeArt(folder.Path(), {"bmp"});
    std::filesystem::create_directories(std::filesystem::path(folder.Path()) / "save" / "SingleMap");
    std::filesystem::create_directories(std::filesystem::path(folder.Path()) / "save" / "Campaign");
    auto owned = std::make_unique<KWTCGameData>();
    KWTCGameData& game = *owned;
    game.Init();
    SetGameData(&game);
    game.options.playBgm = 0;
    KWTCPreGameDialogs screens;
    game.preGameHook = &screens;
    // Made with new, the window goes with its own end, which posts the quit that ends the program's loop.
    auto* main = new NRXCMainWindow(&game, "TEST_CLOSE_BEFORE_GAME_CNAME");
    ASSERT_TRUE(main->Create());
    HWND mainWindow = main->window;

    std::deque<Step> steps(c.way.begin(), c.way.end());
    // The program is closed there as the display closes it: WM_CLOSE to the main window.
    steps.back().act = [mainWindow](HWND) { PostMessageA(mainWindow, WM_CLOSE, 0, 0); };
    if (c.endedAfterTheClose) steps.push_back({steps.back().caption, c.endedAfterTheClose});
    if (c.asksToSave) steps.push_back({"確認", Press(kSaveAnswerNo)});
    Way way(std::move(steps));
    if (c.start == Start::kOpening) {
      main->ShowOpening();
      // Closed during the film, the program has ended inside the film's loop, the opening window gone with its
      // object: nothing may act for it afterwards, as its film-done message would, posted with whatever handle
      // the gone object held. Only a living opening window has that message.
      MSG done{};
      if (PeekMessageA(&done, nullptr, KWTM_OpeningDone, KWTM_OpeningDone, PM_NOREMOVE) &&
          done.message == KWTM_OpeningDone) {
        EXPECT_TRUE(IsWindow(mainWindow) && IsWindow(done.hwnd)) << "the opening window acted after its end";
      }
    } else if (c.start == Start::kCampaignMapDecided) {
      platform::CrtSrand(3);
      game.progress->gameKind = kGameKindCampaign;
      ASSERT_TRUE(game.StartCampaign(1));
      game.mapHeader.turnCount = 1;
      for (KWTCCountry& country : game.countries) {
        if (country.participation != kCountryAbsent) country.participation = kCountryComputerPlayed;
      }
      main->StartMapGame();
    } else if (c.start == Start::kFinishedCampaign) {
      KWTCCampaignFile file;
      std::strcpy(file.record.title, "試験作戦");
      std::strcpy(file.record.stages[0].mapName, "甲");
      for (int outcome = 0; outcome < 4; ++outcome) file.record.stages[0].actions[outcome] = {kStageActionEnd, 0};
      folder.Write("camplist.dat", "1,camp.dat\r\n");
      folder.Write("map/camp.dat", file.Encode());
      game.progress->gameKind = kGameKindCampaign;
      ASSERT_TRUE(game.LoadScenario((folder.Path() + "map/campaign_jpn_0.map").c_str(), 1));
      game.campaign->SetCampaign(1);
      game.campaign->stage = 0;
      game.gameEndState = kGameEndVictory;
      game.progress->turn = 10;
      game.RecordTurnStatistics();
      // As the game-progress thread asks once the game is decided.
      PostMessageA(mainWindow, KWTM_GameEnd, 0, 0);
    } else {
      platform::CrtSrand(3);
      game.progress->gameKind = kGameKindSingleMap;
      std::string path;
      MakeDataPath(path, "skirmish.map", kDataPathMap);
      ASSERT_TRUE(game.LoadScenario(path.c_str(), 0));
      game.mapHeader.turnCount = 1;
      for (KWTCCountry& country : game.countries) {
        if (country.participation != kCountryAbsent) country.participation = kCountryComputerPlayed;
      }
      main->StartMapGame();
    }
    EXPECT_TRUE(screen_kit::PumpUntil([&] { return !IsWindow(mainWindow); })) << "the program did not end";
    EXPECT_EQ(way.Left(), 0u) << "the close came before its screen";
    MSG quit{};
    EXPECT_TRUE(PeekMessageA(&quit, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE)) << "the program's loop ends";
    EXPECT_EQ(FindWindowA(WC_DIALOG, nullptr), nullptr) << "no screen is left or shown after the close";
    if (game.progressThread != nullptr) {
      game.ReleaseAllWaits();
      screen_kit::WaitFor([&] { return game.progressThread->IsFinished(); });
    }
    if (IsWindow(mainWindow)) DestroyWindow(mainWindow);
    game.StopSession();
    SetGameData(nullptr);
    screen_kit::DropMessages();
  }
}

}  // namespace
