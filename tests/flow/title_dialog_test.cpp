// The title screen: where each of its buttons leads, the load flows from the saves the game writes, the
// new-single-map flow through the choice, details, briefing and set-up, and the options with their cancel.
#include "flow/title_dialog.h"

#include <gtest/gtest.h>

#include <deque>
#include <filesystem>
#include <functional>
#include <string>
#include <utility>

#include "flow/campaign_save_load_dialog.h"
#include "flow/environment_dialog.h"
#include "flow/map_details_dialog.h"
#include "flow/map_setup_dialog.h"
#include "flow/operation_details_dialog.h"
#include "flow/single_map_select_dialog.h"
#include "flow/single_save_load_dialog.h"
#include "lib/file.h"
#include "model/data_path.h"
#include "model/game_data.h"
#include "model/music_files.h"
#include "platform/window_input.h"
#include "platform/window_manager.h"
#include "tests/flow/pre_game_test_support.h"
#include "tests/platform/stored_screenshot.h"

namespace {

using namespace pre_game_testing;
using Title = KWTCTitleDialog;

// The music the title screen asks for, recorded.
class RecordedMusic : public KWTCTitleMusic {
 public:
  void SetBgmVolume(int volume) override { log.push_back("bgm volume " + std::to_string(volume)); }
  void SetSeVolume(int volume) override { log.push_back("se volume " + std::to_string(volume)); }
  void PlayChime() override {}
  void PostPlayBgm(int musicId, bool loop) override {
    log.push_back("play " + std::to_string(musicId) + (loop ? " loop" : ""));
  }
  void ResumeBgm() override { log.push_back("resume"); }
  void StopBgm() override { log.push_back("stop"); }
  std::vector<std::string> log;
};

// The visible dialog with the caption, or null; one under a modal dialog (disabled) is not there yet.
HWND Shown(const char* caption) {
  HWND dialog = FindWindowA(WC_DIALOG, caption);
  return dialog != nullptr && IsWindowVisible(dialog) && IsWindowEnabled(dialog) ? dialog : nullptr;
}

// Steps run one after the other inside the nested modal loops: each waits for its window, then acts on it. A
// step is taken off before it acts, so that the modal loop its click opens runs the next one.
class Steps {
 public:
  using Find = std::function<HWND()>;
  using Act = std::function<void(HWND)>;
  Steps() { current_ = this; }
  ~Steps() { current_ = nullptr; }
  Steps& Then(Find find, Act act, std::string name) {
    steps_.push_back({std::move(find), std::move(act), std::move(name)});
    return *this;
  }
  Steps& On(const char* caption, Act act) {
    return Then([caption] { return Shown(caption); }, std::move(act), caption);
  }
  // The steps not reached.
  std::vector<std::string> Left() const {
    std::vector<std::string> names;
    for (const Step& step : steps_) names.push_back(step.name);
    return names;
  }

 private:
  struct Step {
    Find find;
    Act act;
    std::string name;
  };
  static void Tick(HWND, UINT, UINT_PTR timer, DWORD) {
    Steps* self = current_;
    if (self == nullptr) {
      KillTimer(nullptr, timer);
      return;
    }
    if (self->steps_.empty()) return;
    HWND window = self->steps_.front().find();
    if (window == nullptr) return;
    Act act = std::move(self->steps_.front().act);
    self->steps_.pop_front();
    Pump();
    act(window);
  }
  static inline Steps* current_ = nullptr;
  std::deque<Step> steps_;
  screen_kit::ScriptTimer timer_{&Steps::Tick};
};

constexpr const char* kTitle = "Halvoran";

class TitleTest : public PreGameTest {
 protected:
  TitleTest() {
    namespace fs = std::filesystem;
    fs::create_directories(fs::path(folder.Path()) / "save" / "SingleMap");
    fs::create_directories(fs::path(folder.Path()) / "save" / "Campaign");
  }
  // Runs the title screen with the steps; answers its choice.
  int Run(Steps& steps, int startFlag = 0) {
    Title title(&parent, startFlag, &music);
    title.DoModal();
    EXPECT_EQ(steps.Left(), std::vector<std::string>{});
    stageSave = title.IsCampaignStageSave();
    return title.Choice();
  }
  RecordedMusic music;
  bool stageSave = false;
};

TEST_F(TitleTest, EachButtonOfTheTitleLeadsToItsChoiceOrItsDialog) {
  struct Case {
    int button;
    const char* opens;  // the dialog the button opens, closed again; null when the button ends the title
    int choice;         // the choice when the title ends at once
  };
  const Case cases[] = {
      {Title::kNewCampaign1, nullptr, Title::kChoiceNewCampaign1},
      {Title::kNewCampaign2, nullptr, Title::kChoiceNewCampaign2},
      {Title::kQuit, nullptr, Title::kChoiceQuit},
      {Title::kLoadCampaign1, "キャンペーンゲーム再開", -1},
      {Title::kLoadCampaign2, "キャンペーンゲーム再開", -1},
      {Title::kLoadSingleGame, "シングルゲーム再開", -1},
      {Title::kNewSingleMap, "新規シングルゲームマップ選択", -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.button);
    bool titleShownAgain = false;
    Steps steps;
    steps.On(kTitle, [&](HWND title) { PressItem(title, c.button); });
    if (c.opens != nullptr) {
      // Closed without a choice, the title stays; then it is quit.
      steps.On(c.opens, [](HWND dialog) { PostMessageA(dialog, WM_CLOSE, 0, 0); });
      steps.On(kTitle, [&](HWND title) {
        titleShownAgain = true;
        PressItem(title, Title::kQuit);
      });
    }
    const int choice = Run(steps);
    EXPECT_EQ(choice, c.opens != nullptr ? Title::kChoiceQuit : c.choice);
    EXPECT_EQ(titleShownAgain, c.opens != nullptr);
  }
  EXPECT_EQ(music.log.front(), "play 0 loop") << "the title's music";
}

TEST_F(TitleTest, TheKeyboardOnTheFreshTitlePressesTheFirstCampaignRatherThanQuit) {
  Steps steps;
  steps.On(kTitle, [](HWND title) {
    EXPECT_EQ(GetFocus(), GetDlgItem(title, Title::kNewCampaign1));
    // Space presses the focused button.
    platform::InjectKey(VK_SPACE, true);
    platform::InjectKey(VK_SPACE, false);
  });
  EXPECT_EQ(Run(steps), Title::kChoiceNewCampaign1);
}

TEST_F(TitleTest, TheTitleScreenShowsItsFaceAndButtons) {
  Steps steps;
  steps.On(kTitle, [](HWND title) {
    RECT rect{};
    GetWindowRect(title, &rect);
    EXPECT_EQ(rect.right - rect.left, Title::kWidth);
    EXPECT_EQ(rect.bottom - rect.top, Title::kHeight);
    window_testing::ExpectStoredScreenshot(title, "title_screen");
    PressItem(title, Title::kQuit);
  });
  EXPECT_EQ(Run(steps), Title::kChoiceQuit);
}

TEST_F(TitleTest, AnewSingleMapGoesThroughTheChoiceDetailsBriefingAndSetUpAndCancellingReturnsToTheChoice) {
  LoadMap("skirmish.map");
  game->savePath = "old.ggs";
  int choices = 0;
  Steps steps;
  auto choose = [&](int button) {
    return [&, button](HWND dialog) {
      ++choices;
      auto* select = static_cast<KWTCSingleMapSelectDialog*>(tqCWindow::FromHandle(dialog));
      PressItem(select->Slot(0)->window, button);
    };
  };
  // The first choice: details and briefing go on, the set-up is cancelled; back at the choice.
  steps.On("新規シングルゲームマップ選択", choose(NRXCSingleMapSelSlotWindow::kChoose))
      .On("マップ詳細", [](HWND dialog) { PressItem(dialog, KWTCMapDetailsDialog::kGoOn); })
      .On("作戦詳細", [](HWND dialog) { PressItem(dialog, KWTCOperationDetailsDialog::kStart); })
      .On("マップ設定", [](HWND dialog) { PressItem(dialog, KWTCMapSetupDialog::kCancel); })
      // The second skips the explanations and accepts the set-up.
      .On("新規シングルゲームマップ選択", choose(NRXCSingleMapSelSlotWindow::kChooseSkipping))
      .On("マップ設定", [](HWND dialog) { PressItem(dialog, KWTCMapSetupDialog::kAccept); });
  // Start flag 1 opens the choice without a click.
  EXPECT_EQ(Run(steps, 1), Title::kChoiceNewSingleMap);
  EXPECT_EQ(choices, 2);
  EXPECT_EQ(game->progress->gameKind, kGameKindSingleMap);
  EXPECT_TRUE(game->savePath.empty()) << "a new game has no file yet";
  EXPECT_EQ(std::string(game->mapHeader.mapName).substr(0, 10), "小さな海峡");
  // The music starts again after the cancelled set-up.
  EXPECT_EQ(std::count(music.log.begin(), music.log.end(), "play 0 loop"), 2);
}

TEST_F(TitleTest, TheMainWindowGoneDuringTheSingleMapScreensEndsTheFlowWithoutTouchingItsMusic) {
  // The program closed while the briefing is open: the main window, the title's owner and the keeper of its
  // music, is destroyed; the title's flow ends there and asks that music for nothing more.
  LoadMap("skirmish.map");
  // Made with new, it goes with its window.
  auto* owner = new screen_kit::WorkAreaWindow();
  std::size_t heard = 0;
  Steps steps;
  steps
      .On("新規シングルゲームマップ選択",
          [](HWND dialog) {
            auto* select = static_cast<KWTCSingleMapSelectDialog*>(tqCWindow::FromHandle(dialog));
            PressItem(select->Slot(0)->window, NRXCSingleMapSelSlotWindow::kChoose);
          })
      .On("マップ詳細", [](HWND dialog) { PressItem(dialog, KWTCMapDetailsDialog::kGoOn); })
      .On("作戦詳細", [&](HWND) {
        heard = music.log.size();
        DestroyWindow(owner->window);
      });
  Title title(owner, 1, &music);
  title.DoModal();
  EXPECT_EQ(steps.Left(), std::vector<std::string>{});
  EXPECT_NE(title.Choice(), Title::kChoiceNewSingleMap);
  EXPECT_EQ(music.log.size(), heard) << "no music asked of a main window that is gone";
}

TEST_F(TitleTest, AsingleSaveLoadsFromTheTitleAndBecomesTheCurrentSavePath) {
  LoadMap("skirmish.map");
  game->progress->turn = 3;
  game->progress->date.Set(1942, 2, 1, 6);
  std::string path;
  MakeDataPath(path, "save\\SingleMap\\turn3.ggs", kDataPathProgram);
  ASSERT_TRUE(game->SaveGameToFile(path.c_str(), false));
  game->progress->turn = 0;
  platform::ScriptMessageBoxAnswers({IDYES});
  Steps steps;
  steps.On(kTitle, [](HWND title) { PressItem(title, Title::kLoadSingleGame); })
      .On("シングルゲーム再開", [](HWND dialog) {
        auto* load = static_cast<KWTCSingleSaveLoadDialog*>(tqCWindow::FromHandle(dialog));
        EXPECT_EQ(load->Entries().size(), 1u);
        PressItem(dialog, KWTCSingleSaveLoadDialog::kFirstRow);
      });
  EXPECT_EQ(Run(steps), Title::kChoiceSingleGameLoaded);
  EXPECT_FALSE(stageSave);
  EXPECT_EQ(game->savePath, path);
  EXPECT_EQ(game->progress->turn, 3);
}

TEST_F(TitleTest, CancellingTheOptionsPutsBothVolumesBack) {
  game->options.waveVolume = -500;
  game->options.seVolume = -700;
  Steps steps;
  steps.On(kTitle, [](HWND title) { PressItem(title, Title::kOptions); })
      .Then([this] { return screen_kit::OwnedPopup(FindWindowA(WC_DIALOG, kTitle)); },
            [this](HWND options) {
              // As a dragged slider leaves them.
              game->options.waveVolume = -100;
              game->options.seVolume = -200;
              PostMessageA(options, WM_COMMAND, KWTCEnvironmentDialog::kCancel, 0);
            },
            "options")
      .On(kTitle, [](HWND title) { PressItem(title, Title::kQuit); });
  EXPECT_EQ(Run(steps), Title::kChoiceQuit);
  EXPECT_EQ(game->options.waveVolume, -500);
  EXPECT_EQ(game->options.seVolume, -700);
  EXPECT_NE(std::find(music.log.begin(), music.log.end(), "bgm volume -500"), music.log.end());
  EXPECT_NE(std::find(music.log.begin(), music.log.end(), "se volume -700"), music.log.end());
}

TEST_F(TitleTest, CampaignMapAndStageSavesLoadFromTheTitleAndAstageSaveAsksForTheScreensBeforeTheMap) {
  struct Case {
    const char* file;
    int row;
    bool stage;
  };
  for (const Case& c : {Case{"save\\Campaign_JPN\\map.ggd", KWTCCampaignSaveLoadDialog::kFirstMapRow, false},
                        Case{"save\\Campaign_JPN\\stage.ggc", KWTCCampaignSaveLoadDialog::kFirstStageRow, true}}) {
    SCOPED_TRACE(c.file);
    std::filesystem::remove_all(std::filesystem::path(folder.Path()) / "save" / "Campaign_JPN");
    std::filesystem::create_directories(std::filesystem::path(folder.Path()) / "save" / "Campaign_JPN");
    game->progress->gameKind = kGameKindCampaign;
    ASSERT_TRUE(game->StartCampaign(1));
    game->progress->date.Set(1942, 3, 1, 6);
    std::string path;
    MakeDataPath(path, c.file, kDataPathProgram);
    ASSERT_TRUE(game->SaveGameToFile(path.c_str(), false));
    // Something else is loaded before the campaign comes back.
    LoadMap("skirmish.map");
    platform::ScriptMessageBoxAnswers({IDYES});
    Steps steps;
    steps.On(kTitle, [](HWND title) { PressItem(title, Title::kLoadCampaign1); })
        .On("キャンペーンゲーム再開", [&](HWND dialog) { PressItem(dialog, c.row); });
    EXPECT_EQ(Run(steps), Title::kChoiceCampaign1Loaded);
    EXPECT_EQ(stageSave, c.stage);
    EXPECT_EQ(game->savePath, path);
    EXPECT_EQ(game->progress->gameKind, kGameKindCampaign);
  }
}

}  // namespace
