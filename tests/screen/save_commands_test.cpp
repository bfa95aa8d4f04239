// The save commands and the save question through the real message routing: a game parked in the user's
// action phase is saved, quit with the question answered each way by a click on its buttons, and loaded
// back into the same state.
#include "screen/save_commands.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "flow/campaign_save_load_dialog.h"
#include "flow/save_load_row_button.h"
#include "flow/single_save_load_dialog.h"
#include "lib/file.h"
#include "menu_test_window.h"
#include "model/country.h"
#include "model/data_path.h"
#include "model/game_data.h"
#include "model/game_date.h"
#include "model/map/building.h"
#include "model/support/small_game.h"
#include "model/troops/troop_record.h"
#include "model/turns/game_progress.h"
#include "model/turns/game_progress_thread.h"
#include "model/ui/ui_messages.h"
#include "platform/crt_rand.h"
#include "platform/dialog.h"
#include "platform/message_box.h"
#include "platform/sync.h"
#include "platform/threads.h"
#include "platform/time.h"
#include "platform/window_geometry.h"
#include "platform/window_input.h"
#include "screen/main_window_menu.h"
#include "screen/think_progress_window.h"
#include "support/test_support.h"
#include "tests/support/screen_kit.h"

namespace {

using menu_testing::MenuTestWindow;
using menu_testing::Pump;

// The save question is answered by a click on one of its buttons once it is shown; where it was shown is
// kept.
int questionButton = 0;
RECT questionRect{};

void ClickQuestionButton(HWND, UINT, UINT_PTR timer, DWORD) {
  HWND question = FindWindowA(WC_DIALOG, "確認");
  if (question == nullptr) return;
  KillTimer(nullptr, timer);
  GetWindowRect(question, &questionRect);
  RECT button{};
  GetWindowRect(GetDlgItem(question, questionButton), &button);
  platform::InjectClick((button.left + button.right) / 2, (button.top + button.bottom) / 2);
}

void AnswerNextQuestionWith(int button) {
  questionButton = button;
  SetTimer(nullptr, 0, 10, &ClickQuestionButton);
}

// A row of a save dialog is clicked once the dialog shows; the names its rows showed are kept.
struct SaveDialogClick {
  const char* caption;
  int firstRow, rows, row;
};
SaveDialogClick saveDialogClick{};
std::vector<std::string> saveDialogRows;

void ClickSaveDialogRow(HWND, UINT, UINT_PTR timer, DWORD) {
  HWND dialog = FindWindowA(WC_DIALOG, saveDialogClick.caption);
  if (dialog == nullptr) return;
  KillTimer(nullptr, timer);
  saveDialogRows.clear();
  for (int k = 0; k < saveDialogClick.rows; ++k) {
    HWND row = GetDlgItem(dialog, saveDialogClick.firstRow + k);
    if (auto* button = dynamic_cast<KWTCSaveLoadRowButton*>(tqCWindow::FromHandle(row))) {
      if (!button->Entry().IsEmpty()) saveDialogRows.push_back(button->Entry().name);
    }
  }
  RECT button{};
  GetWindowRect(GetDlgItem(dialog, saveDialogClick.firstRow + saveDialogClick.row), &button);
  platform::InjectClick((button.left + button.right) / 2, (button.top + button.bottom) / 2);
}

void ChooseSaveDialogRow(const SaveDialogClick& click) {
  saveDialogClick = click;
  SetTimer(nullptr, 0, 10, &ClickSaveDialogRow);
}

bool Exists(const std::string& path) { return FileExists(path.c_str()); }

std::string ReadAll(const std::string& path) {
  std::string bytes;
  if (FILE* file = std::fopen(path.c_str(), "rb")) {
    char buffer[4096];
    for (std::size_t got; (got = std::fread(buffer, 1, sizeof buffer, file)) > 0;) bytes.append(buffer, got);
    std::fclose(file);
  }
  return bytes;
}

// Keeps what the tests read after the window has gone outside it.
class TrackedWindow : public MenuTestWindow {
 public:
  TrackedWindow(KWTCGameData* game, bool* destroyed, int* questions)
      : MenuTestWindow(game), destroyed_(destroyed), questions_(questions) {}
  ~TrackedWindow() override { *destroyed_ = true; }
  int RunSaveQuestion() override {
    ++*questions_;
    return MenuTestWindow::RunSaveQuestion();
  }
  // With realSaveDialog the game's own save dialog runs.
  bool RunSaveDialog(std::string& path) override {
    if (!realSaveDialog) return MenuTestWindow::RunSaveDialog(path);
    ++saveDialogs;
    return NRXCMainWindow::RunSaveDialog(path);
  }
  bool realSaveDialog = false;

 private:
  bool* destroyed_;
  int* questions_;
};

// The bundled skirmish with camp 0 played by the user, run until the game waits for the user's orders.
struct SaveFixture {
  testing_support::BundledProgramFolder folder;
  std::unique_ptr<KWTCGameData> game = std::make_unique<KWTCGameData>();
  bool destroyed = false;
  int questions = 0;
  TrackedWindow* main = nullptr;

  SaveFixture() {
    game->Init();
    SetGameData(game.get());
    game->options.playBgm = 0;
    game->options.showIncome = 0;
    main = new TrackedWindow(game.get(), &destroyed, &questions);
    EXPECT_TRUE(main->Create());
    platform::SetMessageBoxEcho(false);
    platform::TakeShownMessageBoxes();
  }
  ~SaveFixture() {
    if (game->progressThread != nullptr) {
      game->ReleaseAllWaits();
      screen_kit::WaitFor([&] { return game->progressThread->IsFinished(); });
    }
    if (!destroyed) main->Destroy();
    game->StopSession();
    SetGameData(nullptr);
    platform::SetMessageBoxEcho(true);
    screen_kit::DropMessages();
  }
  void StartSkirmish() {
    platform::CrtSrand(3);
    game->progress->gameKind = kGameKindSingleMap;
    std::string path;
    MakeDataPath(path, "skirmish.map", kDataPathMap);
    ASSERT_TRUE(game->LoadScenario(path.c_str(), 0));
    for (int c = 0; c < kCountryCount; ++c) {
      KWTCCountry& country = game->countries[c];
      if (country.participation != kCountryAbsent) {
        country.participation = c == 0 ? kCountryUserPlayed : kCountryComputerPlayed;
      }
    }
    main->StartMapGame();
    screen_kit::PumpUntil([&] { return game->waitingForUser != 0 && game->progress->phase == 4; });
    ASSERT_NE(game->waitingForUser, 0) << "the game reached the user's action phase";
  }
  void Command(UINT id) {
    SendMessageA(main->GetMainWindow(), WM_COMMAND, id, 0);
    Pump();
  }
  // Closes the main window as its close box does; the messages run until it has gone, or for a moment
  // after the question was answered and the game stayed.
  void Close() {
    const int asked = questions;
    PostMessageA(main->GetMainWindow(), WM_CLOSE, 0, 0);
    // The question is asked and answered, and the window goes or stays, while this thread serves the close.
    screen_kit::WaitFor([&] { return destroyed || questions > asked; });
    screen_kit::Settle();
  }
  std::string SavePath(const char* name) const { return folder.Path() + "/save/" + name; }
};

TEST(SaveCommands, TheSaveQuestionBeforeQuittingAnsweredEachWay) {
  struct Case {
    const char* answer;
    int button;
    const char* chosenFile;  // what the save dialog chooses; null: the dialog is cancelled
    bool quits;
    bool saved;
  };
  const std::vector<Case> cases = {
      {"いいえ quits without saving", kSaveAnswerNo, nullptr, true, false},
      {"ｷｬﾝｾﾙ keeps the game", kSaveAnswerCancel, nullptr, false, false},
      {"はい saves, then quits", kSaveAnswerYes, "quit.gs2", true, true},
      {"はい with a cancelled save dialog keeps the game", kSaveAnswerYes, nullptr, false, false},
      {"はい into a folder that does not exist keeps the game", kSaveAnswerYes, "missing/quit.gs2", false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.answer);
    SaveFixture fixture;
    fixture.StartSkirmish();
    if (c.chosenFile != nullptr) fixture.main->savePathToChoose = fixture.SavePath(c.chosenFile);
    AnswerNextQuestionWith(c.button);
    fixture.Close();
    EXPECT_EQ(fixture.destroyed, c.quits);
    EXPECT_EQ(fixture.game->mapGameRunning == 0, c.quits);
    if (c.chosenFile != nullptr) {
      EXPECT_EQ(Exists(fixture.SavePath(c.chosenFile)), c.saved);
      // A file that cannot be written is reported over the main window.
      EXPECT_EQ(platform::TakeShownMessageBoxes().empty(), c.saved);
    }
    if (!c.quits) {
      EXPECT_EQ(fixture.game->gameUnchanged, 0) << "a game that was not saved still counts as changed";
    }
  }
}

TEST(SaveCommands, ASavedGameQuitsWithoutAQuestionAndLoadsBackIntoTheSameState) {
  SaveFixture fixture;
  fixture.StartSkirmish();
  const std::string saved = fixture.SavePath("skirmish.gs2");
  fixture.main->savePathToChoose = saved;

  // A campaign-level save holds no map game: 上書きで保存 chooses a file instead of overwriting it.
  fixture.game->savePath = fixture.SavePath("side.ggc");
  fixture.Command(kCmdSave);
  EXPECT_EQ(fixture.main->saveDialogs, 1);
  EXPECT_EQ(fixture.game->savePath, saved);
  EXPECT_TRUE(Exists(saved));
  EXPECT_EQ(fixture.game->gameUnchanged, 1);
  // The setting keeps the save folder.
  std::string folder;
  tqCProfile("Environment", "SaveGamePath").ReadText(folder);
  EXPECT_NE(folder.find("save"), std::string::npos);

  // Now it overwrites without a dialog.
  std::remove(saved.c_str());
  fixture.game->gameUnchanged = 0;
  fixture.Command(kCmdSave);
  EXPECT_EQ(fixture.main->saveDialogs, 1);
  EXPECT_TRUE(Exists(saved));
  const std::string bytes = ReadAll(saved);

  fixture.Close();
  EXPECT_TRUE(fixture.destroyed);
  EXPECT_EQ(fixture.questions, 0) << "nothing changed since the save";

  // The save loads into a new game object, which writes the same bytes back.
  auto loaded = std::make_unique<KWTCGameData>();
  loaded->Init();
  SetGameData(loaded.get());
  ASSERT_TRUE(loaded->LoadGameFromFile(saved.c_str()));
  // Only the map window's view origin may differ: the new game object has no map window to ask, so it writes
  // (0, 0) where the first save wrote the origin that the load gave back. It lies just before the
  // producible lists, the last block.
  const int column = loaded->scrollColumn;
  const int row = loaded->scrollRow;
  const std::string again = fixture.SavePath("again.gs2");
  ASSERT_TRUE(loaded->SaveGameToFile(again.c_str(), false));
  std::string resaved = ReadAll(again);
  ASSERT_EQ(resaved.size(), bytes.size());
  const std::size_t origin = bytes.size() - sizeof loaded->producibleLists - 4 - 4;
  const char written[4] = {static_cast<char>(column & 0xFF), static_cast<char>(column >> 8 & 0xFF),
                           static_cast<char>(row & 0xFF), static_cast<char>(row >> 8 & 0xFF)};
  EXPECT_EQ(bytes.substr(origin, 4), std::string(written, 4));
  EXPECT_EQ(resaved.substr(origin, 4), std::string(4, '\0'));
  resaved.replace(origin, 4, written, 4);
  EXPECT_TRUE(resaved == bytes) << "the loaded game writes the same save";
  SetGameData(fixture.game.get());
}

// What a reload must give back of the game.
struct GameState {
  KWTCGameDate date{};
  int turn = 0;
  std::vector<int> money;
  std::vector<std::vector<int>> troops;  // per camp: weapon, column, row of each slot
  std::vector<int> buildingOwners;

  explicit GameState(KWTCGameData& game) {
    date = game.progress->date;
    turn = game.progress->turn;
    for (int c = 0; c < kCountryCount; ++c) {
      money.push_back(static_cast<int>(game.countries[c].money));  // a copy: the record is packed
      std::vector<int> camp;
      for (int i = 0; i < game.GetTroopCount(c); ++i) {
        const KWTCTroopRecord& troop = game.GetTroopRecord(c, i);
        camp.insert(camp.end(), {troop.state, troop.weapon, troop.column, troop.row});
      }
      troops.push_back(camp);
    }
    for (const KWTCBuilding& building : game.buildings) buildingOwners.push_back(building.owner);
  }
  bool operator==(const GameState& other) const {
    return date.IsEqual(other.date) && turn == other.turn && money == other.money && troops == other.troops &&
           buildingOwners == other.buildingOwners;
  }
};

TEST(SaveCommands, SaveAsChoosesTheNewRowOfTheSaveDialogAndTheQuestionsSaveLoadsBackIntoTheSameState) {
  SaveFixture fixture;
  fixture.StartSkirmish();
  fixture.main->realSaveDialog = true;
  platform::ScriptMessageBoxAnswers({IDYES});
  ChooseSaveDialogRow({"シングルゲーム保存", KWTCSingleSaveLoadDialog::kFirstRow, KWTCSingleSaveLoadDialog::kRows, 0});
  fixture.Command(kCmdSaveAs);
  EXPECT_EQ(saveDialogRows, (std::vector<std::string>{"新規保存"})) << "no saves yet: only the new-file row";
  EXPECT_EQ(platform::TakeShownMessageBoxes().size(), 1u) << "保存します。";
  const std::string saved = fixture.folder.Path() + "save/SingleMap/RADUdeSingle0000.ggs";
  ASSERT_TRUE(Exists(saved));
  EXPECT_NE(fixture.game->savePath.find("save\\SingleMap\\RADUdeSingle0000.ggs"), std::string::npos);
  EXPECT_EQ(fixture.game->gameUnchanged, 1);
  char caption[512] = {};
  GetWindowTextA(fixture.main->GetMainWindow(), caption, sizeof caption);
  EXPECT_NE(std::string(caption).find("RADUdeSingle0000.ggs"), std::string::npos) << "the caption names the save";
  // Quitting now would ask nothing.
  EXPECT_EQ(fixture.main->ConfirmSaveGame(), 1);
  EXPECT_EQ(fixture.questions, 0);

  // A changed game asks; はい overwrites the save it came from without a dialog, and the game quits.
  fixture.game->countries[0].money += 1234;
  fixture.game->gameUnchanged = 0;
  const GameState before(*fixture.game);
  AnswerNextQuestionWith(kSaveAnswerYes);
  fixture.Close();
  EXPECT_TRUE(fixture.destroyed);
  EXPECT_EQ(fixture.questions, 1);

  auto loaded = std::make_unique<KWTCGameData>();
  loaded->Init();
  SetGameData(loaded.get());
  ASSERT_TRUE(loaded->LoadGameFromFile(saved.c_str()));
  EXPECT_TRUE(GameState(*loaded) == before) << "date, turn, funds, troops and buildings come back";
  EXPECT_EQ(static_cast<int>(loaded->countries[0].money), before.money[0]);
  SetGameData(fixture.game.get());
}

TEST(SaveCommands, SaveAsInACampaignChoosesAMapSaveOfTheCampaignsSide) {
  small_game::SmallGame small;
  // The dialog's pictures: image buttons tell a missing picture in a box.
  screen_kit::CopyProbePictures(small.folder.Path(), {"svld_btn.bmp", "save_camp.bmp"});
  small.folder.Write("save/Campaign_JPN/readme.txt", "");  // the folder the game makes at start
  KWTCGameData& game = small.Game();
  game.progress->gameKind = kGameKindCampaign;
  game.campaignId = 1;
  bool destroyed = false;
  int questions = 0;
  auto* main = new TrackedWindow(&game, &destroyed, &questions);
  ASSERT_TRUE(main->Create());
  main->realSaveDialog = true;
  platform::SetMessageBoxEcho(false);
  platform::ScriptMessageBoxAnswers({IDYES});
  ChooseSaveDialogRow(
      {"キャンペーンゲーム保存", KWTCCampaignSaveLoadDialog::kFirstMapRow, KWTCCampaignSaveLoadDialog::kRows, 0});
  EXPECT_EQ(main->SaveGameAs(), 1);
  EXPECT_EQ(saveDialogRows, (std::vector<std::string>{"新規保存"}));
  EXPECT_NE(game.savePath.find("save\\Campaign_JPN\\RADUdeCampaign0000.ggd"), std::string::npos);
  EXPECT_TRUE(small.folder.Exists("save/Campaign_JPN/RADUdeCampaign0000.ggd"));
  EXPECT_EQ(game.gameUnchanged, 1);
  platform::TakeShownMessageBoxes();
  platform::SetMessageBoxEcho(true);
  main->Destroy();
  screen_kit::DropMessages();
}

TEST(SaveCommands, TheQuestionKeepsTheStopButtonOutOfUseAndIsCentredOnTheScreenWhileMinimised) {
  small_game::SmallGame small;
  KWTCGameData& game = small.Game();
  auto* main = new MenuTestWindow(&game);
  ASSERT_TRUE(main->Create());
  game.mapGameRunning = 1;
  PostMessageA(main->GetMainWindow(), KWTM_OpenThinkProgress, 0, 0);
  Pump();
  auto* think =
      dynamic_cast<KWTCThinkProgressWindow*>(tqCWindow::FromHandle(main->GetChildWindow(KWTCChildWindow::kThink)));
  ASSERT_NE(think, nullptr);

  // After a load or a save nothing is asked.
  game.gameUnchanged = 1;
  EXPECT_EQ(main->ConfirmSaveGame(), 1);
  EXPECT_EQ(main->questions, 0);

  // いいえ goes on without saving. The question stands in the middle of the main window's client area,
  // and in the middle of the screen while the main window is minimised.
  game.gameUnchanged = 0;
  auto centre = [] {
    return POINT{(questionRect.left + questionRect.right) / 2, (questionRect.top + questionRect.bottom) / 2};
  };
  AnswerNextQuestionWith(kSaveAnswerNo);
  EXPECT_EQ(main->ConfirmSaveGame(), 1);
  RECT client{};
  GetClientRect(main->GetMainWindow(), &client);
  POINT middle{client.right / 2, client.bottom / 2};
  ClientToScreen(main->GetMainWindow(), &middle);
  EXPECT_NEAR(centre().x, middle.x, 1);
  EXPECT_NEAR(centre().y, middle.y, 1);

  ShowWindow(main->GetMainWindow(), SW_MINIMIZE);
  AnswerNextQuestionWith(kSaveAnswerNo);
  EXPECT_EQ(main->ConfirmSaveGame(), 1);
  EXPECT_NEAR(centre().x, GetSystemMetrics(SM_CXSCREEN) / 2, 1);
  EXPECT_NEAR(centre().y, GetSystemMetrics(SM_CYSCREEN) / 2, 1);
  EXPECT_EQ(main->questions, 2);
  EXPECT_EQ(game.gameUnchanged, 0);
  EXPECT_EQ(main->stopButtonDuringQuestion, 0) << "the stop button is out of use while the question is open";
  EXPECT_TRUE(think->IsStopButtonEnabled()) << "and has its earlier state back afterwards";

  game.mapGameRunning = 0;
  main->Destroy();
  screen_kit::DropMessages();
}

}  // namespace
