// The opening: the sound set up first, the opening film played centred in the work area and skipped by a
// click, then the game screen built once and the title screen shown; without the film the title follows at
// once.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "flow/opening_window.h"
#include "flow/title_dialog.h"
#include "model/game_holder.h"
#include "model/game_state.h"
#include "platform/message_box.h"
#include "platform/message_queue.h"
#include "platform/movie_player.h"
#include "platform/window_geometry.h"
#include "platform/window_input.h"
#include "platform/window_manager.h"
#include "screen/main_window.h"
#include "support/test_support.h"
#include "tests/flow/save_dialog_test_support.h"
#include "tests/support/screen_input.h"

namespace {

using screen_kit::Pump;

// The main window whose title screen records its start flag and quits.
class OpeningMainWindow : public NRXCMainWindow {
 public:
  OpeningMainWindow(KWTCGameData* game, std::vector<int>* titles, bool* built)
      : NRXCMainWindow(game, "TEST_OPENING_MAINWINDOW_CNAME"), titles_(titles), built_(built) {}

 protected:
  int RunTitleScreen(int flag, bool& /*campaignStageSave*/) override {
    titles_->push_back(flag);
    // The game screen was built before the title, and a campaign's development plan before its first map is
    // shown to the player, not carried out unseen.
    *built_ = GetInfoPanel() != nullptr && GetMapWindowObject() != nullptr && GetOpeningWindow() == nullptr &&
              GetGameState()->developPlanHook != nullptr;
    return KWTCTitleDialog::kChoiceQuit;
  }

 private:
  std::vector<int>* titles_;
  bool* built_;
};

struct OpeningFixture {
  testing_support::BundledProgramFolder folder;
  KWTCGameHolder holder;
  KWTCGameState* game = &holder.State();
  std::vector<int> titles;
  bool built = false;
  OpeningMainWindow* main = nullptr;
  OpeningFixture() {
    game->Init();
    SetGameData(holder.Game());
    game->options.playBgm = 0;
    platform::SetMessageBoxEcho(false);
    main = new OpeningMainWindow(holder.Game(), &titles, &built);
    EXPECT_TRUE(main->Create());
  }
  ~OpeningFixture() {
    SetGameData(nullptr);
    platform::SetMessageBoxEcho(true);
    screen_kit::DropMessages();
  }
  // Runs until the main window has gone (the title screen quits).
  void RunUntilGone() {
    HWND window = main->window;
    MSG message{};
    while (IsWindow(window) && GetMessageA(&message, nullptr, 0, 0) > 0) DispatchMessageA(&message);
  }
};

TEST(Opening, WithoutTheFilmTheSoundIsSetUpAndTheTitleFollowsOnTheBuiltGameScreen) {
  OpeningFixture fixture;
  std::filesystem::remove(fixture.folder.Path() + "OPmove.mpg");
  HWND window = fixture.main->window;
  fixture.main->ShowOpening();
  EXPECT_TRUE(fixture.main->HasSoundList() || fixture.main->HasMusicPlayer()) << "the sound comes first";
  // Only one opening window at a time.
  tqCWindow* opening = fixture.main->GetOpeningWindow();
  fixture.main->ShowOpening();
  EXPECT_EQ(fixture.main->GetOpeningWindow(), opening);
  fixture.RunUntilGone();
  EXPECT_EQ(fixture.titles, std::vector<int>{0});
  EXPECT_FALSE(IsWindow(window)) << "quit from the title";
}

TEST(Opening, AclickOnTheFilmEndsItAndTheGameScreenIsBuiltOnce) {
  OpeningFixture fixture;
  ASSERT_TRUE(std::filesystem::exists(fixture.folder.Path() + "OPmove.mpg"));
  bool clicked = false;
  RECT film{};
  screen_kit::ModalScript script("Movie", [&](HWND movie) {
    GetWindowRect(movie, &film);
    clicked = true;
    platform::InjectMouseMove((film.left + film.right) / 2, (film.top + film.bottom) / 2);
    Pump();
    platform::InjectMouseButton(VK_LBUTTON, true);
    Pump();
    platform::InjectMouseButton(VK_LBUTTON, false);
  });
  fixture.main->ShowOpening();
  fixture.RunUntilGone();
  EXPECT_TRUE(clicked);
  // The film keeps its own size, its corner where a 480 × 320 film would be centred in the work area.
  auto movie = platform::MoviePlayer::Open((fixture.folder.Path() + "OPmove.mpg").c_str(), nullptr);
  ASSERT_NE(movie, nullptr);
  RECT work{};
  SystemParametersInfoA(SPI_GETWORKAREA, 0, &work, 0);
  EXPECT_EQ(film.left, (work.right - work.left - 480) / 2);
  EXPECT_EQ(film.top, (work.bottom - work.top - 320) / 2);
  EXPECT_EQ(film.right - film.left, movie->Width());
  EXPECT_EQ(film.bottom - film.top, movie->Height());
  // The bundled film is made at that size, so it shows in the middle of the screen.
  EXPECT_EQ(movie->Width(), 480);
  EXPECT_EQ(movie->Height(), 320);
  EXPECT_EQ(fixture.titles, std::vector<int>{0}) << "one title: the game screen was built once";
  EXPECT_TRUE(fixture.built);
}

TEST(Opening, AfilmWithoutAnameIsNotPlayed) {
  EXPECT_EQ(PlayMovie(nullptr, 0, 0, 0, 0, nullptr), -1);
  EXPECT_EQ(PlayMovie(nullptr, 0, 0, 0, 0, ""), -1);
}

}  // namespace
