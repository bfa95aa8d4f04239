// The main window through the real message routing: requests hand their events back, a quit while the
// computer plays re-posts itself until the game-progress thread has ended, a decided game is autosaved, every new game
// opens the player's first phase on the player's capital.
#include "screen/main_window.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "flow/title_dialog.h"
#include "lib/event.h"
#include "lib/file.h"
#include "model/data_path.h"
#include "model/game_data.h"
#include "model/turns/game_progress.h"
#include "model/turns/game_progress_thread.h"
#include "model/ui/pre_game_hook.h"
#include "model/ui/ui_messages.h"
#include "platform/crt_rand.h"
#include "platform/host_path.h"
#include "platform/message_box.h"
#include "platform/message_queue.h"
#include "platform/sync.h"
#include "platform/threads.h"
#include "screen/main_window_menu.h"
#include "screen/main_window_messages.h"
#include "screen/map_window.h"
#include "support/test_support.h"
#include "tests/support/screen_kit.h"

namespace {

using testing_support::BundledProgramFolder;

// Counts what the window saw; kept outside the window, which deletes itself with its window.
struct Seen {
  int quits = 0;
  int reports = 0;
  int saveQuestions = 0;
  // The title screens shown, by their start flag, and the choices made there one after the other (then quit).
  std::vector<int> titles;
  std::vector<int> titleChoices;
  bool destroyed = false;
  // When gated, the game-progress thread stops at the start of its first turn until a quit has been
  // re-posted, so that the quit surely finds the thread running.
  bool gated = false;
  HANDLE entered = CreateEventA(nullptr, TRUE, FALSE, nullptr);
  HANDLE gate = CreateEventA(nullptr, TRUE, FALSE, nullptr);
  ~Seen() {
    CloseHandle(entered);
    CloseHandle(gate);
  }
};

class ObservedMainWindow : public NRXCMainWindow {
 public:
  ObservedMainWindow(KWTCGameData* game, Seen* seen, int saveAnswer)
      : NRXCMainWindow(game, "TEST_MAINWINDOW_CNAME"), seen_(seen), saveAnswer_(saveAnswer) {}
  ~ObservedMainWindow() override { seen_->destroyed = true; }
  int OnMessage(tqCMessage& message) override {
    if (message.message == KWTM_Quit) {
      ++seen_->quits;
      SetEvent(seen_->gate);
    }
    return NRXCMainWindow::OnMessage(message);
  }
  int ConfirmSaveGame() override {
    ++seen_->saveQuestions;
    return saveAnswer_;
  }
  void OnTurnBegun() override {
    if (!seen_->gated) return;
    SetEvent(seen_->entered);
    WaitForSingleObject(seen_->gate, 10000);
  }

 protected:
  // The results report of a decided game: the user then closes the program.
  void RunResultsReport() override {
    ++seen_->reports;
    PostMessageA(window, WM_CLOSE, 0, 0);
  }
  // The title screen: the user quits from it.
  int RunTitleScreen(int flag, bool& /*campaignStageSave*/) override {
    seen_->titles.push_back(flag);
    const std::size_t made = seen_->titles.size() - 1;
    return made < seen_->titleChoices.size() ? seen_->titleChoices[made] : KWTCTitleDialog::kChoiceQuit;
  }

 private:
  Seen* seen_;
  int saveAnswer_;
};

struct MainWindowFixture {
  BundledProgramFolder folder;
  std::unique_ptr<KWTCGameData> game = std::make_unique<KWTCGameData>();
  Seen seen;
  ObservedMainWindow* main = nullptr;

  explicit MainWindowFixture(int saveAnswer = 1) {
    game->Init();
    SetGameData(game.get());
    game->options.playBgm = 0;
    main = new ObservedMainWindow(game.get(), &seen, saveAnswer);
    EXPECT_TRUE(main->Create());
    platform::SetMessageBoxEcho(false);
    platform::TakeShownMessageBoxes();
  }
  ~MainWindowFixture() {
    // As the window's own quit does, the game thread ends first, while this thread still serves the window it
    // may be talking to; only then may the window, which the thread reaches as its screen port, go.
    if (game->progressThread != nullptr) {
      game->ReleaseAllWaits();
      screen_kit::WaitFor([&] { return game->progressThread->IsFinished(); });
    }
    if (!seen.destroyed) main->Destroy();
    game->StopSession();
    SetGameData(nullptr);
    platform::SetMessageBoxEcho(true);
    // The frame window's end posted WM_QUIT; it must not end another test's loop.
    screen_kit::DropMessages();
  }
  void LoadSkirmish(int turns) {
    platform::CrtSrand(3);
    game->progress->gameKind = kGameKindSingleMap;
    std::string path;
    MakeDataPath(path, "skirmish.map", kDataPathMap);
    ASSERT_TRUE(game->LoadScenario(path.c_str(), 0));
    game->mapHeader.turnCount = static_cast<std::uint16_t>(turns);
    for (KWTCCountry& country : game->countries) {
      if (country.participation != kCountryAbsent) country.participation = kCountryComputerPlayed;
    }
  }
  // Runs the messages until the main window has gone (its end posts WM_QUIT).
  void RunUntilQuit() {
    MSG message{};
    while (GetMessageA(&message, nullptr, 0, 0) > 0) DispatchMessageA(&message);
  }
  void Pump() { screen_kit::Pump(); }
  // Waits for the event while serving the windows: the game thread first waits for the map window to show
  // the game.
  DWORD WaitServing(HANDLE event, DWORD milliseconds) {
    for (DWORD waited = 0; waited < milliseconds; ++waited) {
      Pump();
      if (WaitForSingleObject(event, 1) == WAIT_OBJECT_0) return WAIT_OBJECT_0;
    }
    return WAIT_TIMEOUT;
  }
};

TEST(MainWindow, RequestsHandTheirEventsBackWithTheirAnswers) {
  MainWindowFixture fixture;
  HWND window = fixture.main->GetMainWindow();
  ASSERT_NE(window, nullptr);
  EXPECT_EQ(GetScreenPort(), fixture.main);

  tqCEvent history, closeThink, fillTroop, askYes, askNo;
  platform::ScriptMessageBoxAnswers({IDYES, IDNO});
  PostMessageA(window, KWTM_ShowHistory, reinterpret_cast<WPARAM>(&history), 0);
  PostMessageA(window, KWTM_CloseThinkProgress, reinterpret_cast<WPARAM>(&closeThink), 0);
  PostMessageA(window, KWTM_ShowFillTroop, 0, reinterpret_cast<LPARAM>(&fillTroop));
  PostMessageA(window, KWTM_AskProduction, reinterpret_cast<WPARAM>(&askYes), 0);
  PostMessageA(window, KWTM_AskProduction, reinterpret_cast<WPARAM>(&askNo), 0);
  // Requests without an event are answered too, and a null event is no fault.
  PostMessageA(window, KWTM_ShowHistory, 0, 0);
  PostMessageA(window, KWTM_CloseThinkProgress, 0, 0);
  fixture.Pump();

  for (tqCEvent* event : {&history, &closeThink, &fillTroop, &askYes, &askNo}) {
    EXPECT_EQ(WaitForSingleObject(event->GetHandle(), 0), WAIT_OBJECT_0);
  }
  EXPECT_EQ(askYes.GetResult(), kAnswerYes);
  EXPECT_EQ(askNo.GetResult(), kAnswerNo);
  auto shown = platform::TakeShownMessageBoxes();
  ASSERT_EQ(shown.size(), 2u);
  EXPECT_EQ(shown[0].owner, window);
  EXPECT_EQ(shown[0].text, "部隊の生産指示を行いますか？");
  EXPECT_EQ(shown[0].caption, "確認");
  EXPECT_EQ(shown[0].type, MB_YESNO);

  // The UI-wait event is set by the income report, and only once; out of sight the report itself is not shown
  // (its own tests show it).
  ShowWindow(window, SW_HIDE);
  tqCEvent uiWait;
  fixture.main->SetUiWaitEvent(&uiWait);
  PostMessageA(window, KWTM_ShowIncome, 0, 0);
  fixture.Pump();
  EXPECT_EQ(WaitForSingleObject(uiWait.GetHandle(), 0), WAIT_OBJECT_0);
  PostMessageA(window, KWTM_ShowIncome, 0, 0);
  fixture.Pump();
  EXPECT_EQ(WaitForSingleObject(uiWait.GetHandle(), 0), WAIT_TIMEOUT);
}

TEST(MainWindow, TheIgnoredNotificationIsAnsweredAndChangesNothing) {
  MainWindowFixture fixture;
  const HWND window = fixture.main->GetMainWindow();
  EXPECT_EQ(SendMessageA(window, KWTM_Ignored, 7, 0), 1);
  fixture.main->IgnoreNotification(7);
  EXPECT_TRUE(IsWindow(window));
  EXPECT_EQ(fixture.seen.quits, 0);
  EXPECT_TRUE(platform::TakeShownMessageBoxes().empty());
}

TEST(MainWindow, AQuitWhileTheComputerPlaysRepostsUntilTheGameThreadHasEnded) {
  MainWindowFixture fixture;
  fixture.LoadSkirmish(50);
  fixture.seen.gated = true;
  fixture.main->StartMapGame();
  EXPECT_NE(fixture.game->progressThread, nullptr);
  ASSERT_EQ(fixture.WaitServing(fixture.seen.entered, 10000), WAIT_OBJECT_0);
  PostMessageA(fixture.main->GetMainWindow(), WM_CLOSE, 0, 0);
  fixture.RunUntilQuit();
  EXPECT_GE(fixture.seen.quits, 1) << "the quit waited for the thread by re-posting itself";
  EXPECT_TRUE(fixture.seen.destroyed);
  EXPECT_EQ(fixture.game->progressThread, nullptr) << "the map game was stopped before the window went";
  EXPECT_EQ(fixture.game->mapGameRunning, 0);
  EXPECT_EQ(GetScreenPort(), nullptr);
}

TEST(MainWindow, DestroyingTheWindowWhileTheGameRunsEndsTheThreadBeforeTheMapWindowGoes) {
  MainWindowFixture fixture;
  fixture.LoadSkirmish(50);
  fixture.seen.gated = true;
  fixture.main->StartMapGame();
  ASSERT_NE(fixture.main->GetMapWindowObject(), nullptr);
  ASSERT_EQ(fixture.WaitServing(fixture.seen.entered, 10000), WAIT_OBJECT_0);
  SetEvent(fixture.seen.gate);
  fixture.main->Destroy();
  EXPECT_TRUE(fixture.seen.destroyed);
  EXPECT_EQ(fixture.game->progressThread, nullptr) << "the thread, which reads the windows, ended first";
  EXPECT_EQ(fixture.game->mapGameRunning, 0);
}

TEST(MainWindow, ACancelledSaveQuestionKeepsTheGameRunning) {
  MainWindowFixture fixture(0);
  fixture.LoadSkirmish(50);
  fixture.main->StartMapGame();
  PostMessageA(fixture.main->GetMainWindow(), WM_CLOSE, 0, 0);
  // Up to the close only: the game's own redraws keep coming while it plays, and it may end before they stop.
  MSG message{};
  while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
    DispatchMessageA(&message);
    if (message.message == WM_CLOSE) break;
  }
  EXPECT_FALSE(fixture.seen.destroyed);
  EXPECT_EQ(fixture.seen.quits, 0);
  EXPECT_NE(fixture.game->mapGameRunning, 0);
}

TEST(MainWindow, ADecidedGameIsAutosavedIntoTheWritableFolder) {
  MainWindowFixture fixture;
  fixture.LoadSkirmish(1);
  const std::string autosave = NRXCMainWindow::AutosavePath(kGameKindSingleMap);
  EXPECT_NE(autosave.find("save\\autosave\\gameend.gs2"), std::string::npos);
  EXPECT_NE(NRXCMainWindow::AutosavePath(kGameKindCampaign).find("gameend.gc2"), std::string::npos);
  EXPECT_NE(NRXCMainWindow::AutosavePath(0).find("gameend.gm2"), std::string::npos);
  fixture.main->StartMapGame();
  fixture.RunUntilQuit();
  EXPECT_EQ(fixture.seen.reports, 1);
  EXPECT_TRUE(fixture.seen.destroyed);
  EXPECT_TRUE(FileExists(autosave.c_str()));
}

TEST(MainWindow, EveryWayOfBuildingTheGameScreenInstallsTheSameScreens) {
  // After the opening, or for a map named at start-up: either way a campaign started later from the title shows
  // its development plan to the player rather than deciding it unseen.
  for (const bool namedMap : {false, true}) {
    SCOPED_TRACE(namedMap ? "a map named at start-up" : "after the opening");
    MainWindowFixture fixture;
    ASSERT_EQ(fixture.game->developPlanHook, nullptr);
    if (namedMap) {
      fixture.LoadSkirmish(50);
      fixture.main->StartMapGame();
    } else {
      fixture.main->BuildGameScreen();
    }
    EXPECT_NE(fixture.main->GetInfoPanel(), nullptr);
    EXPECT_NE(fixture.main->GetMapWindowObject(), nullptr);
    EXPECT_NE(fixture.game->developPlanHook, nullptr) << "the development plan screen";
  }
}

// When a game ends the main window lets the game thread go only after the map window has ended the game: the thread
// may load a campaign's next map at once, over the size the map window reads.
TEST(MainWindow, TheMapWindowHasEndedTheGameWhenTheGameThreadIsLetGo) {
  MainWindowFixture fixture;
  fixture.LoadSkirmish(50);
  fixture.main->BuildGameScreen();
  KWTCMapWindow* map = fixture.main->GetMapWindowObject();
  ASSERT_NE(map, nullptr);
  map->gameShown = 1;
  tqCEvent shown;
  fixture.main->SetUiWaitEvent(&shown);
  fixture.main->CloseGameWindows(true);
  ASSERT_EQ(WaitForSingleObject(shown.GetHandle(), 0), WAIT_OBJECT_0);
  EXPECT_EQ(map->gameShown, 0) << "the map window's game end still waits in its queue";
}

// The caption bar's pixels as the desktop shows them.
std::vector<std::uint32_t> CaptionPixels(HWND window) {
  std::vector<std::uint32_t> pixels;
  auto shot = platform::headless::WindowScreenshot(window);
  if (shot == nullptr) return pixels;
  for (int y = 0; y < platform::kCaptionHeight + 4; ++y) {
    for (int x = 0; x < shot->Width(); ++x) pixels.push_back(shot->Get(x, y) & 0xFFFFFF);
  }
  return pixels;
}

TEST(MainWindow, TheCaptionNamesTheMapWithoutTrailingSpacesAndTheSaveAsTheHostWritesIt) {
  MainWindowFixture fixture;
  HWND window = fixture.main->GetMainWindow();
  SetWindowPos(window, nullptr, 0, 0, 900, 60, SWP_NOZORDER);
  ShowWindow(window, SW_SHOW);
  char text[512] = {};
  GetWindowTextA(window, text, sizeof text);
  EXPECT_STREQ(text, "Halvoran");

  std::snprintf(fixture.game->mapHeader.mapName, sizeof fixture.game->mapHeader.mapName, "%s", "北の島 　 　");
  fixture.game->mapGameRunning = 1;
  fixture.main->UpdateCaption();
  GetWindowTextA(window, text, sizeof text);
  EXPECT_STREQ(text, "Halvoran [北の島]-新規ゲーム");
  // With the program folder not writable, a save of the user data folder is the file that was loaded.
  testing_support::TempFolder userData;
  userData.Write("save/SingleMap/RADUdeSingle0000.ggs", "saved");
  fixture.folder.Write("save/SingleMap/RADUdeSingle0001.ggs", "bundled");
  platform::SetUserDataFolder(userData.Path());
  const std::string program = platform::GamePath(fixture.folder.Path());
  struct Case {
    std::string savePath;  // as the game keeps it
    std::string shown;     // after the map's name
  };
  for (const Case& c : std::vector<Case>{
           {"save\\map\\one.gs2", "save/map/one.gs2"},
           {program + "save\\SingleMap\\RADUdeSingle0000.ggs", userData.Path() + "save/SingleMap/RADUdeSingle0000.ggs"},
           {program + "save\\SingleMap\\RADUdeSingle0001.ggs",
            fixture.folder.Path() + "save/SingleMap/RADUdeSingle0001.ggs"},
       }) {
    fixture.game->savePath = c.savePath;
    fixture.main->UpdateCaption();
    GetWindowTextA(window, text, sizeof text);
    const std::string expected = "Halvoran [北の島]-" + c.shown;
    EXPECT_EQ(text, expected);
    // What the bar shows: '/' between the names, never the yen sign the font draws for the game's separator.
    screen_kit::Settle();
    const std::vector<std::uint32_t> shown = CaptionPixels(window);
    SetWindowTextA(window, expected.c_str());
    screen_kit::Settle();
    EXPECT_TRUE(shown == CaptionPixels(window)) << c.shown;
  }
  platform::SetUserDataFolder("");
  fixture.game->mapGameRunning = 0;
  fixture.main->UpdateCaption();
  GetWindowTextA(window, text, sizeof text);
  EXPECT_STREQ(text, "Halvoran");
}

TEST(MainWindow, BackToTheTitleAsksWhetherToSaveAndReturnsToTheTitleOnlyWhenAllowed) {
  for (const int answer : {0, 1}) {
    SCOPED_TRACE(answer);
    MainWindowFixture fixture(answer);
    fixture.LoadSkirmish(50);
    // A map game waits for the user's orders, so it can be left.
    fixture.game->mapGameRunning = 1;
    fixture.game->waitingForUser = 1;
    ASSERT_TRUE(fixture.game->CanInterruptGame());
    PostMessageA(fixture.main->GetMainWindow(), WM_COMMAND, kCmdReturnToTitle, 0);
    fixture.Pump();
    EXPECT_EQ(fixture.seen.saveQuestions, 1);
    if (answer == 0) {
      // Cancelled: the game goes on and no title shows.
      EXPECT_EQ(fixture.game->mapGameRunning, 1);
      EXPECT_TRUE(fixture.seen.titles.empty());
      continue;
    }
    // The game stops, its windows close and the title shows; quitting there closes the program.
    EXPECT_EQ(fixture.seen.titles, std::vector<int>{0});
    EXPECT_EQ(fixture.game->mapGameRunning, 0);
    EXPECT_TRUE(fixture.seen.destroyed);
  }
}

// The screens before a map, recorded; the briefing goes back to the title.
class BackFromTheBriefing : public KWTCPreGameHook {
 public:
  void ShowMapDetails(KWTCGameData& /*game*/) override { shown.push_back("details"); }
  int ShowOperationDetails(KWTCGameData& game, bool& /*betweenMaps*/) override {
    shown.push_back("briefing of campaign " + std::to_string(+game.campaignId));
    return kOperationDetailsToTitle;
  }
  std::vector<std::string> shown;
};

TEST(MainWindow, AnewCampaignFromTheTitleGoesThroughItsBriefingAndBackToTheTitleWhenItIsLeft) {
  MainWindowFixture fixture;
  BackFromTheBriefing screens;
  fixture.game->preGameHook = &screens;
  fixture.seen.titleChoices = {KWTCTitleDialog::kChoiceNewCampaign1};
  PostMessageA(fixture.main->GetMainWindow(), KWTM_TitleLoop, 0, 0);
  fixture.Pump();
  EXPECT_EQ(screens.shown, (std::vector<std::string>{"details", "briefing of campaign 1"}));
  EXPECT_EQ(fixture.game->progress->gameKind, kGameKindCampaign);
  EXPECT_EQ(fixture.seen.titles, (std::vector<int>{0, 0})) << "the title again, then quit";
  EXPECT_EQ(fixture.game->mapGameRunning, 0);
  EXPECT_TRUE(fixture.seen.destroyed);
  fixture.game->preGameHook = nullptr;
}

// However a new game starts, the player's first phase opens with the view on the player's capital, as each camp's
// phase begins: the view the map window had before (the origin, for a new game) is not kept.
TEST(MainWindow, EveryNewGameOpensThePlayersFirstPhaseOnThePlayersCapital) {
  enum Way { kNamedMap, kSingleMapFromTheTitle, kCampaignFromTheTitle };
  for (const Way way : {kNamedMap, kSingleMapFromTheTitle, kCampaignFromTheTitle}) {
    SCOPED_TRACE(way == kNamedMap                ? "a map named at start-up"
                 : way == kSingleMapFromTheTitle ? "a single map from the title"
                                                 : "campaign 1 from the title");
    MainWindowFixture fixture;
    KWTCGameData& game = *fixture.game;
    game.options.showHistoryNavi = 0;
    game.options.showIncome = 0;
    KWTCPreGameHook passThrough;
    game.preGameHook = &passThrough;
    if (way != kCampaignFromTheTitle) {
      platform::CrtSrand(3);
      game.progress->gameKind = kGameKindSingleMap;
      std::string path;
      MakeDataPath(path, "twin_rivers.map", kDataPathMap);
      ASSERT_TRUE(game.LoadScenario(path.c_str(), 0));
    }
    if (way == kNamedMap) {
      fixture.main->StartMapGame();
    } else {
      // The game screen, built after the opening, goes on to the title.
      fixture.seen.titleChoices = {way == kSingleMapFromTheTitle ? KWTCTitleDialog::kChoiceNewSingleMap
                                                                 : KWTCTitleDialog::kChoiceNewCampaign1};
      fixture.main->BuildGameScreen();
    }
    ASSERT_TRUE(screen_kit::WaitFor([&] {
      fixture.Pump();
      return game.mapGameRunning != 0 && game.waitingForUser != 0;
    })) << "the player's first phase began";
    const int player = game.progress->currentCountry;
    ASSERT_EQ(game.GetCountry(player).participation, kCountryUserPlayed);
    const KWTCCapitalPosition capital = game.progress->capitals[player];
    ASSERT_GE(capital.column, 0);
    int col = 0, row = 0, columns = 0, rows = 0;
    fixture.main->GetMapWindowObject()->GetViewOrigin(col, row, columns, rows);
    // Centred as far as the map's edges allow.
    const auto centred = [](int at, int visible, int size) {
      return size < visible ? -((visible - size) / 2) : std::clamp(at - visible / 2, 0, size - visible);
    };
    EXPECT_EQ(col, centred(capital.column, columns, game.mapHeader.width));
    EXPECT_EQ(row, centred(capital.row, rows, game.mapHeader.height));
    // twin_rivers is wider and taller than the view, its capital for camp 0 far from the origin.
    if (way != kCampaignFromTheTitle) {
      EXPECT_TRUE(col > 0 && row > 0) << "the view is not the map's corner";
    }
    game.preGameHook = nullptr;
  }
}

}  // namespace
