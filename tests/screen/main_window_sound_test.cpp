// The main window's music and effects on the recording sound driver: the player the settings choose,
// music that follows PlayBGM and the volumes, anthems by country, the fade, and the system menu's effect
// on the music.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "flow/map_setup_dialog.h"
#include "lib/file.h"
#include "model/data_path.h"
#include "model/game_data.h"
#include "model/game_options.h"
#include "model/music_files.h"
#include "model/turns/game_progress.h"
#include "platform/crt_rand.h"
#include "platform/message_box.h"
#include "platform/message_queue.h"
#include "platform/sound.h"
#include "platform/threads.h"
#include "platform/time.h"
#include "platform/window_input.h"
#include "screen/main_window.h"
#include "support/test_support.h"
#include "tests/flow/pre_game_test_support.h"
#include "tests/support/screen_kit.h"

namespace {

class SoundMainWindow : public NRXCMainWindow {
 public:
  SoundMainWindow(KWTCGameData* game, std::vector<int>* fadeVolumes)
      : NRXCMainWindow(game, "TEST_SOUNDMAIN_CNAME"), fadeVolumes_(fadeVolumes) {}

 protected:
  void FadeStepPause() override { fadeVolumes_->push_back(0); }
  // A game played here to its end neither reports its results nor opens the title: nobody would close them.
  void RunResultsReport() override {}
  int RunTitleScreen(int /*flag*/, bool& /*campaignStageSave*/) override { return -1; }

 private:
  std::vector<int>* fadeVolumes_;
};

struct SoundFixture {
  testing_support::BundledProgramFolder folder;
  std::unique_ptr<KWTCGameData> game = std::make_unique<KWTCGameData>();
  std::vector<int> fadeSteps;
  SoundMainWindow* main = nullptr;

  // createDirectMusic: the setting's text, or null for none.
  explicit SoundFixture(const char* createDirectMusic = nullptr) {
    platform::UseSoundDriver(platform::SoundDriver::kRecording);
    platform::SetMessageBoxEcho(false);
    if (createDirectMusic != nullptr)
      tqCProfile(kEnvironmentSection, "CreateDirectMusic").WriteString(createDirectMusic);
    game->Init();
    SetGameData(game.get());
    game->options.playBgm = 1;
    game->options.waveVolume = -300;
    game->options.seVolume = -700;
    main = new SoundMainWindow(game.get(), &fadeSteps);
    EXPECT_TRUE(main->Create());
    platform::TakeSoundEvents();
  }
  ~SoundFixture() {
    main->Destroy();
    SetGameData(nullptr);
    platform::UseSoundDriver(platform::SoundDriver::kSilent);
    platform::SetMessageBoxEcho(true);
    platform::TakeShownMessageBoxes();
    screen_kit::DropMessages();
  }
  void Pump() { screen_kit::Pump(); }
  // The recorded actions on files whose name holds the text.
  static std::vector<platform::SoundEvent> On(const std::vector<platform::SoundEvent>& events, const char* text) {
    std::vector<platform::SoundEvent> found;
    for (const auto& event : events) {
      if (event.name.find(text) != std::string::npos) found.push_back(event);
    }
    return found;
  }
};

std::vector<std::string> Actions(const std::vector<platform::SoundEvent>& events) {
  std::vector<std::string> actions;
  for (const auto& event : events) actions.push_back(event.action);
  return actions;
}

TEST(MainWindowSound, TheSettingChoosesThePlayer) {
  struct Case {
    const char* setting;
    bool musicPlayer;
  };
  for (const Case& c : std::vector<Case>{{nullptr, true}, {"0", true}, {"2", true}, {"1", false}}) {
    SoundFixture fixture(c.setting);
    fixture.main->InitSound();
    EXPECT_EQ(fixture.main->HasMusicPlayer(), c.musicPlayer) << (c.setting ? c.setting : "none");
    EXPECT_EQ(fixture.main->HasSoundList(), !c.musicPlayer) << (c.setting ? c.setting : "none");
    // A second set-up makes nothing new.
    fixture.main->InitSound();
    EXPECT_FALSE(fixture.main->HasMusicPlayer() && fixture.main->HasSoundList());
  }
}

TEST(MainWindowSound, MusicFollowsPlayBgmAndTheMusicVolume) {
  SoundFixture fixture;
  // Before the players exist a request is dropped.
  fixture.main->PostPlayBgm(0, true);
  EXPECT_FALSE(fixture.main->IsBgmPlaying());
  fixture.main->InitSound();
  platform::TakeSoundEvents();

  fixture.main->PostPlayBgm(0, true);
  EXPECT_TRUE(fixture.main->IsBgmPlaying()) << "pending until the window has carried it out";
  fixture.Pump();
  EXPECT_TRUE(fixture.main->IsBgmPlaying());
  std::vector<platform::SoundEvent> title = SoundFixture::On(platform::TakeSoundEvents(), "title.wav");
  ASSERT_EQ(title.size(), 2u);
  EXPECT_EQ(title[0].action, "music-volume");
  EXPECT_EQ(title[0].value, -300);
  EXPECT_EQ(title[1].action, "music-loop");

  // PlayBGM off: the old music stops, the new file is recorded but stays silent until resumed.
  fixture.game->options.playBgm = 0;
  fixture.main->PostPlayBgm(1, false);
  fixture.Pump();
  std::vector<platform::SoundEvent> events = platform::TakeSoundEvents();
  EXPECT_EQ(Actions(SoundFixture::On(events, "title.wav")), std::vector<std::string>{"music-stop"});
  EXPECT_FALSE(fixture.main->IsBgmPlaying());
  const std::string anthem = fixture.main->GetCurrentMusicFile();
  EXPECT_NE(anthem.find("bgm"), std::string::npos) << anthem;
  fixture.game->options.playBgm = 1;
  fixture.main->ResumeBgm();
  EXPECT_TRUE(fixture.main->IsBgmPlaying());
  const std::string anthemName = anthem.substr(anthem.find_last_of('\\') + 1);
  EXPECT_EQ(Actions(SoundFixture::On(platform::TakeSoundEvents(), anthemName.c_str())),
            (std::vector<std::string>{"music-volume", "music-play"}))
      << "the anthem plays once";
}

TEST(MainWindowSound, TheWavePlayerPlaysMusicInSlotZeroAndEffectsAtTheirVolume) {
  SoundFixture fixture("1");
  fixture.main->InitSound();
  std::vector<platform::SoundEvent> setUp = platform::TakeSoundEvents();
  for (const auto& event : SoundFixture::On(setUp, "chime00.wav")) {
    if (event.action == "volume") {
      EXPECT_EQ(event.value, -700);
    }
  }
  fixture.main->PostPlayBgm(0, false);
  fixture.Pump();
  std::vector<std::string> title = Actions(SoundFixture::On(platform::TakeSoundEvents(), "title.wav"));
  ASSERT_FALSE(title.empty());
  EXPECT_EQ(title.back(), "play");
  EXPECT_TRUE(fixture.main->IsBgmPlaying());
  fixture.main->StopBgm();
  EXPECT_FALSE(fixture.main->IsBgmPlaying());

  fixture.main->PlayChime();
  EXPECT_EQ(Actions(SoundFixture::On(platform::TakeSoundEvents(), "chime00.wav")), std::vector<std::string>{"play"});
  EXPECT_TRUE(fixture.main->IsSoundPlaying(24));
  fixture.main->SetSeVolume(-2000);
  for (const auto& event : platform::TakeSoundEvents()) {
    EXPECT_EQ(event.action, "volume");
    EXPECT_EQ(event.value, -2000);
  }
  fixture.main->StopSound(24);
  EXPECT_FALSE(fixture.main->IsSoundPlaying(24));
}

TEST(MainWindowSound, TheFadeGoesDownInStepsOfAHundredToMinusFourThousand) {
  struct Case {
    int from;
    std::size_t steps;
  };
  for (const Case& c : std::vector<Case>{{-3000, 11}, {0, 41}, {-4000, 1}, {-4050, 0}}) {
    SoundFixture fixture;
    fixture.main->InitSound();
    fixture.game->options.waveVolume = c.from;
    platform::TakeSoundEvents();
    fixture.main->FadeOutBgm();
    EXPECT_EQ(fixture.fadeSteps.size(), c.steps) << c.from;
  }
}

TEST(MainWindowSound, MinimisingStopsTheMusicAndRestoringStartsItAgain) {
  SoundFixture fixture;
  fixture.main->InitSound();
  fixture.main->PostPlayBgm(0, true);
  fixture.Pump();
  ASSERT_TRUE(fixture.main->IsBgmPlaying());
  HWND window = fixture.main->GetMainWindow();
  SendMessageA(window, WM_SYSCOMMAND, SC_MINIMIZE, 0);
  EXPECT_FALSE(fixture.main->IsBgmPlaying());
  SendMessageA(window, WM_SYSCOMMAND, SC_RESTORE, 0);
  EXPECT_TRUE(fixture.main->IsBgmPlaying());
  EXPECT_NE(fixture.main->GetCurrentMusicFile().find("title.wav"), std::string::npos);
  // With PlayBGM off, restoring leaves the music silent.
  SendMessageA(window, WM_SYSCOMMAND, SC_MINIMIZE, 0);
  fixture.game->options.playBgm = 0;
  SendMessageA(window, WM_SYSCOMMAND, SC_RESTORE, 0);
  EXPECT_FALSE(fixture.main->IsBgmPlaying());
}

TEST(MainWindowSound, EachCountrysTurnPlaysItsAnthem) {
  SoundFixture fixture;
  platform::CrtSrand(3);
  fixture.game->progress->gameKind = kGameKindSingleMap;
  std::string map;
  MakeDataPath(map, "skirmish.map", kDataPathMap);
  ASSERT_TRUE(fixture.game->LoadScenario(map.c_str(), 0));
  fixture.game->mapHeader.turnCount = 3;
  for (KWTCCountry& country : fixture.game->countries) {
    if (country.participation != kCountryAbsent) country.participation = kCountryComputerPlayed;
  }
  fixture.game->campaignId = 2;  // a game without the opening tune
  fixture.main->InitSound();
  platform::TakeSoundEvents();
  fixture.main->StartMapGame();
  std::string looped;
  screen_kit::PumpUntil([&] {
    for (const auto& event : platform::TakeSoundEvents()) {
      if (event.action == "music-loop") looped = event.name;
    }
    return !looped.empty();
  });
  // A country's anthem, repeated through its turn (the computer's turns pass quickly, so any camp's).
  bool anthem = false;
  for (int country = 0; country < kCountryCount; ++country) {
    if (fixture.game->countries[country].participation == kCountryAbsent) continue;
    std::string path;
    PlayBgm(country + 1, path);
    if (!path.empty() && looped.find(path.substr(path.find_last_of('\\') + 1)) != std::string::npos) anthem = true;
  }
  EXPECT_TRUE(anthem) << looped;
}

// A quick click, pressed and released between two looks of the game-progress thread and on no window of the
// game in particular, cuts the opening tune short; a press from before the tune does not.
TEST(MainWindowSound, AQuickClickAnywhereCutsTheOpeningTuneShort) {
  SoundFixture fixture;
  platform::CrtSrand(3);
  fixture.game->progress->gameKind = kGameKindSingleMap;
  std::string map;
  MakeDataPath(map, "skirmish.map", kDataPathMap);
  ASSERT_TRUE(fixture.game->LoadScenario(map.c_str(), 0));
  fixture.game->mapHeader.turnCount = 1;
  for (KWTCCountry& country : fixture.game->countries) {
    if (country.participation != kCountryAbsent) country.participation = kCountryComputerPlayed;
  }
  // A tune of ten minutes: each look of the thread moves the test clock on, and a short tune would be over
  // before the click.
  fixture.folder.Write("wave/START.wav", platform::MakeWaveData(1, 1000, 8, std::string(600000, '\x80')).file);
  fixture.main->InitSound();
  platform::TakeSoundEvents();
  platform::InjectClick(3, 3);  // before the tune
  fixture.main->StartMapGame();
  std::string tune;
  // Serves the window until a sound event of the kind comes, or with a span only while the clock moves that far;
  // answers its sound's name.
  auto pumpFor = [&](const char* action, DWORD spanMs = 0) {
    std::string name;
    const DWORD from = GetTickCount();
    screen_kit::WaitFor([&] {
      for (const auto& event : platform::TakeSoundEvents()) {
        if (event.action == action && name.empty()) name = event.name;
      }
      return !name.empty() || (spanMs != 0 && GetTickCount() - from >= spanMs);
    });
    return name;
  };
  tune = pumpFor("music-play");
  ASSERT_FALSE(tune.empty());
  // The tune plays on past the thread's first looks.
  EXPECT_TRUE(pumpFor("music-stop", 100).empty());
  platform::InjectClick(3, 3);
  EXPECT_EQ(pumpFor("music-stop"), tune);
  fixture.game->StopSession();
}

TEST(MainWindowSound, TheMapSetUpPlaysTheChosenAnthemLoopedUntilItCloses) {
  struct Case {
    const char* createDirectMusic;
    int playBgm;
    const char* musicStop;             // the action on the set-up's music
    std::vector<std::string> preview;  // the actions on the chosen anthem's file
  };
  const std::vector<Case> cases = {
      // The music player: segment 1 looped on the music path.
      {nullptr, 1, "music-stop", {"music-volume", "music-loop"}},
      // The wave player: sound 1 at the music volume, looped.
      {"1", 1, "stop", {"volume", "loop"}},
      // PlayBGM off: the music stops and nothing plays.
      {nullptr, 0, "music-stop", {}},
  };
  for (const Case& c : cases) {
    SoundFixture fixture(c.createDirectMusic);
    fixture.main->InitSound();
    fixture.game->progress->gameKind = kGameKindSingleMap;
    ASSERT_TRUE(fixture.game->LoadScenario((fixture.folder.Path() + "map/skirmish.map").c_str(), 0));
    platform::TakeShownMessageBoxes();
    std::vector<platform::SoundEvent> chosen, closed;
    std::string anthem;
    screen_kit::ModalScript script("マップ設定", [&](HWND dialog) {
      fixture.Pump();
      platform::TakeSoundEvents();
      fixture.game->options.playBgm = c.playBgm;
      // The second camp's anthem picker, its third row: the anthem two after the camp's own.
      const int before = fixture.game->GetCountry(1).anthem;
      EXPECT_TRUE(pre_game_testing::PickThrough(dialog, KWTCMapSetupDialog::kAnthem + 1, 2));
      chosen = platform::TakeSoundEvents();
      EXPECT_EQ(+fixture.game->GetCountry(1).anthem, before + 2);
      fixture.game->GetAnthemFile(fixture.game->GetCountry(1).anthem, anthem);
      screen_kit::PressItem(dialog, KWTCMapSetupDialog::kCancel);
    });
    RunMapSetupDialog(fixture.main, KWTCMapSetupDialog::kModeEdit);
    closed = platform::TakeSoundEvents();
    EXPECT_TRUE(script.ran);
    anthem = anthem.substr(anthem.find_last_of('\\') + 1);
    EXPECT_EQ(Actions(SoundFixture::On(chosen, anthem.c_str())), c.preview) << anthem;
    EXPECT_EQ(Actions(SoundFixture::On(chosen, "Operation.wav")), std::vector<std::string>{c.musicStop})
        << "the set-up's music stops for the anthem";
    EXPECT_FALSE(fixture.main->IsSoundPlaying(kSoundAnthemPreview)) << "closing the set-up ends the preview";
    if (!c.preview.empty()) {
      EXPECT_FALSE(SoundFixture::On(closed, anthem.c_str()).empty()) << "stopped at the close";
    }
  }
}

}  // namespace
