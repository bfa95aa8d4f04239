// The program closed (its window's box, SIGTERM, a log-out: WM_CLOSE to the main window) while a modal dialog or
// message box of a game runs over the main window: the settings go back to their file at once; a dialog the player
// may leave by Escape is cancelled as Escape would, one without a cancel (a question that needs its answer) stays
// until the player ends it; then the close asks whether to save, once. A close while that question is open is the
// question's own.
#include <gtest/gtest.h>

#include <deque>
#include <filesystem>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "flow/environment_dialog.h"
#include "flow/save_confirm_dialog.h"
#include "flow/single_save_load_dialog.h"
#include "lib/file.h"
#include "model/country.h"
#include "model/data_path.h"
#include "model/game_data.h"
#include "model/turns/game_progress.h"
#include "model/turns/game_progress_thread.h"
#include "platform/controls.h"
#include "platform/crt_rand.h"
#include "platform/host_path.h"
#include "platform/message_box.h"
#include "platform/message_box_window.h"
#include "platform/message_queue.h"
#include "screen/main_window.h"
#include "screen/main_window_menu.h"
#include "support/test_support.h"
#include "tests/support/screen_kit.h"
#include "windows/general_info_dialog.h"

namespace {

// The save question when it shows, else null.
HWND SaveQuestion() {
  for (HWND window = GetTopWindow(nullptr); window != nullptr; window = GetWindow(window, GW_HWNDNEXT)) {
    if (IsWindowVisible(window) && dynamic_cast<KWTCSaveConfirmDialog*>(tqCWindow::FromHandle(window)) != nullptr) {
      return window;
    }
  }
  return nullptr;
}

// The dialog's button pressed, as its click reports it, left to the modal loop that runs: a dialog that a modal
// window of its owner's blocks still takes it, so that a test of the fault ends.
void Click(HWND dialog, int item) {
  PostMessageA(dialog, WM_COMMAND, MAKEWPARAM(item, BN_CLICKED), reinterpret_cast<LPARAM>(GetDlgItem(dialog, item)));
}

std::filesystem::path SettingsFile() {
  std::string ini;
  tqCProfile::GetIniPath(ini);
  return platform::HostPath(ini);
}

// What the player does, one step a tick of the thread's timer inside whatever modal loop runs: each step waits
// for what it finds, then acts on it. Every save question that shows is counted.
class Script {
 public:
  struct Step {
    std::function<HWND()> find;
    std::function<void(HWND)> act;
  };
  explicit Script(std::deque<Step> steps) : steps_(std::move(steps)) { current_ = this; }
  ~Script() { current_ = nullptr; }
  Script(const Script&) = delete;
  Script& operator=(const Script&) = delete;
  std::size_t Left() const { return steps_.size(); }
  std::size_t Questions() const { return questions_.size(); }

 private:
  static void Tick(HWND, UINT, UINT_PTR, DWORD) {
    Script* self = current_;
    if (self == nullptr) return;
    if (HWND question = SaveQuestion()) self->questions_.insert(question);
    if (self->steps_.empty()) return;
    HWND found = self->steps_.front().find();
    if (found == nullptr) return;
    // Taken off before it acts, so that a modal loop its act opens runs the next one.
    std::function<void(HWND)> act = std::move(self->steps_.front().act);
    self->steps_.pop_front();
    act(found);
  }
  static inline Script* current_ = nullptr;
  std::deque<Step> steps_;
  std::set<HWND> questions_;
  screen_kit::ScriptTimer timer_{&Script::Tick};
};

// Message boxes as the display shows them: modal dialogs with their buttons.
class RealMessageBoxes {
 public:
  RealMessageBoxes() { platform::SetMessageBoxHandler(platform::ShowMessageBoxWindow); }
  ~RealMessageBoxes() { platform::SetMessageBoxHandler(nullptr); }
  RealMessageBoxes(const RealMessageBoxes&) = delete;
  RealMessageBoxes& operator=(const RealMessageBoxes&) = delete;
};

// The bundled skirmish with camp 0 the user's, waiting for the user's orders; the program's own main window,
// which goes with its window.
struct GameFixture {
  screen_kit::QuietMessageBoxes quiet;
  testing_support::BundledProgramFolder folder;
  std::unique_ptr<KWTCGameData> game = std::make_unique<KWTCGameData>();
  NRXCMainWindow* main = nullptr;
  HWND mainWindow = nullptr;

  GameFixture() {
    screen_kit::LinkProbeArt(folder.Path(), {"bmp"});
    game->Init();
    SetGameData(game.get());
    game->options.playBgm = 0;
    game->options.showIncome = 0;
    game->options.showTurnEnd = 1;
    main = new NRXCMainWindow(game.get(), "TEST_CLOSE_UNDER_DIALOG_CNAME");
    EXPECT_TRUE(main->Create());
    mainWindow = main->window;
    platform::CrtSrand(3);
    game->progress->gameKind = kGameKindSingleMap;
    std::string path;
    MakeDataPath(path, "skirmish.map", kDataPathMap);
    EXPECT_TRUE(game->LoadScenario(path.c_str(), 0));
    for (int c = 0; c < kCountryCount; ++c) {
      KWTCCountry& country = game->countries[c];
      if (country.participation != kCountryAbsent) {
        country.participation = c == 0 ? kCountryUserPlayed : kCountryComputerPlayed;
      }
    }
    main->StartMapGame();
    EXPECT_TRUE(screen_kit::PumpUntil([&] { return game->waitingForUser != 0 && game->progress->phase == 4; }));
    // Not saved since it started: a close asks.
    game->gameUnchanged = 0;
  }
  ~GameFixture() {
    if (game->progressThread != nullptr) {
      game->ReleaseAllWaits();
      screen_kit::WaitFor([&] { return game->progressThread->IsFinished(); });
    }
    if (IsWindow(mainWindow)) DestroyWindow(mainWindow);
    game->StopSession();
    SetGameData(nullptr);
    screen_kit::DropMessages();
  }
  GameFixture(const GameFixture&) = delete;
  GameFixture& operator=(const GameFixture&) = delete;
};

struct DialogCase {
  const char* name;
  UINT command;       // the menu command that opens it
  int endItem;        // the button the player ends it with
  bool awaitsPlayer;  // Escape does not end it (it has no cancel), so the close leaves it to the player
};

TEST(CloseUnderDialog, ACloseEndsOrWaitsForTheDialogItCameUnderAndThenAsksOnce) {
  const DialogCase cases[] = {
      {"環境設定", kCmdOptions, KWTCEnvironmentDialog::kCancel, false},
      {"the turn-end question (はい/いいえ)", kCmdEndTurn, IDNO, true},
      {"the save dialog", kCmdSaveAs, KWTCSingleSaveLoadDialog::kClose, true},
      {"the generals' information", kCmdGenerals, KWTCGeneralInfoDialog::kClose, true},
  };
  for (const DialogCase& c : cases) {
    SCOPED_TRACE(c.name);
    GameFixture fixture;
    RealMessageBoxes boxes;
    const HWND mainWindow = fixture.mainWindow;
    HWND dialog = nullptr;
    // The dialog the command opened: the visible dialog owned by the main window.
    const auto opened = [mainWindow] {
      for (HWND window = GetTopWindow(nullptr); window != nullptr; window = GetWindow(window, GW_HWNDNEXT)) {
        if (IsWindowVisible(window) && GetWindow(window, GW_OWNER) == mainWindow && !IsWindowEnabled(mainWindow)) {
          char className[16] = {};
          GetClassNameA(window, className, sizeof className);
          if (std::string(className) == WC_DIALOG) return window;
        }
      }
      return static_cast<HWND>(nullptr);
    };
    std::filesystem::remove(SettingsFile());
    bool settingsWritten = false, dialogStayed = !c.awaitsPlayer, askedUnderDialog = true, askedAfterDialog = false;
    Script script({
        // The close comes twice (the window's box, then SIGTERM) while the dialog is open.
        {opened,
         [&](HWND shown) {
           dialog = shown;
           PostMessageA(mainWindow, WM_CLOSE, 0, 0);
           PostMessageA(mainWindow, WM_CLOSE, 0, 0);
         }},
        // A tick later both closes have been handled.
        {[&] { return dialog; },
         [&](HWND shown) {
           settingsWritten = std::filesystem::exists(SettingsFile());
           dialogStayed = IsWindowVisible(shown) != FALSE && IsWindow(mainWindow) != FALSE;
           askedUnderDialog = SaveQuestion() != nullptr && IsWindowVisible(shown) != FALSE;
           if (dialogStayed) Click(shown, c.endItem);
         }},
        {SaveQuestion,
         [&](HWND question) {
           askedAfterDialog = !IsWindowVisible(dialog);
           Click(question, kSaveAnswerNo);
         }},
    });
    SendMessageA(mainWindow, WM_COMMAND, c.command, 0);
    EXPECT_TRUE(screen_kit::PumpUntil([&] { return !IsWindow(mainWindow); })) << "the program did not end";
    EXPECT_EQ(script.Left(), 0u) << "the dialog did not show, or the question did not come";
    EXPECT_TRUE(settingsWritten) << "the settings are written back as the close comes";
    EXPECT_EQ(dialogStayed, c.awaitsPlayer) << (c.awaitsPlayer ? "the dialog stays until the player ends it"
                                                               : "the close cancels the dialog as Escape would");
    EXPECT_FALSE(askedUnderDialog) << "no question under the dialog";
    EXPECT_TRUE(askedAfterDialog) << "the question comes once the dialog has ended";
    EXPECT_EQ(script.Questions(), 1u) << "two closes, one question";
    MSG quit{};
    EXPECT_TRUE(PeekMessageA(&quit, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE)) << "the program's loop ends";
  }
}

TEST(CloseUnderDialog, ACloseWhileTheSaveQuestionIsOpenIsThatQuestions) {
  GameFixture fixture;
  const HWND mainWindow = fixture.mainWindow;
  bool settingsWritten = false;
  Script script({
      {SaveQuestion,
       [&](HWND) {
         std::filesystem::remove(SettingsFile());
         PostMessageA(mainWindow, WM_CLOSE, 0, 0);
       }},
      {SaveQuestion,
       [&](HWND question) {
         settingsWritten = std::filesystem::exists(SettingsFile());
         Click(question, kSaveAnswerCancel);
       }},
      // A question that came again (or a second one under the first) is cancelled too.
      {SaveQuestion, [](HWND question) { Click(question, kSaveAnswerCancel); }},
  });
  PostMessageA(mainWindow, WM_CLOSE, 0, 0);
  EXPECT_TRUE(screen_kit::PumpUntil([&] { return script.Left() <= 1 && SaveQuestion() == nullptr; }));
  screen_kit::Settle();
  EXPECT_TRUE(settingsWritten) << "the settings are written back as the close comes";
  EXPECT_EQ(script.Questions(), 1u) << "the question cancelled does not come again";
  EXPECT_EQ(script.Left(), 1u);
  EXPECT_TRUE(IsWindow(mainWindow)) << "the game goes on";
  EXPECT_NE(fixture.game->mapGameRunning, 0);
}

}  // namespace
