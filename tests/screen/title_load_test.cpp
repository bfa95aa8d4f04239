// A game saved by the turn's autosave, loaded from the title screen and played on goes on exactly where it was
// saved: its turns report the same lines as the game played on without saving.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "ai/computer_player.h"
#include "ai/think_pacing.h"
#include "flow/single_save_load_dialog.h"
#include "flow/title_dialog.h"
#include "model/data_path.h"
#include "platform/crt_rand.h"
#include "screen/autoplay.h"
#include "screen/headless_host.h"
#include "tests/flow/pre_game_test_support.h"

namespace {

using namespace pre_game_testing;

class TitleLoadTest : public PreGameTest {
 protected:
  // Plays the loaded game to its end with every camp computer-played; the report line of each turn.
  std::vector<std::string> Play() {
    InstallComputerPlayer();
    SetThinkPacing(&GetInstantThinkPacing());
    KWTCHeadlessHost host(game.get());
    EXPECT_TRUE(host.Create());
    std::vector<std::string> lines;
    host.SetTurnObserver([&] { lines.push_back(AutoplayTurnLine(*game)); });
    host.RunGame();
    return lines;
  }
};

TEST_F(TitleLoadTest, AturnAutosaveLoadedFromTheTitleGoesOnWithTheSameTurnsAsTheGamePlayedOn) {
  namespace fs = std::filesystem;
  game->options.autoSave = 1;
  game->options.autoSaveCountry = 0;
  platform::CrtSrand(40);
  LoadMap("skirmish.map");
  for (KWTCCountry& country : game->countries) {
    if (country.participation == kCountryUserPlayed) country.participation = kCountryComputerPlayed;
  }
  game->mapHeader.turnCount = 4;
  const std::vector<std::string> played = Play();
  ASSERT_EQ(played.size(), 4u);

  // Only the autosave made as turn 2 began is left to choose.
  const fs::path turns = fs::path(folder.Path()) / "save" / "autosave" / "single" / "turn";
  for (const fs::directory_entry& entry : fs::directory_iterator(turns)) {
    if (entry.path().filename() != "start002turn.ggs") fs::remove(entry.path());
  }
  ASSERT_TRUE(fs::exists(turns / "start002turn.ggs"));
  // The game object moves on to something else before the load.
  LoadMap("twin_rivers.map");

  platform::ScriptMessageBoxAnswers({IDYES});
  KWTCTitleDialog title(&parent, 0, nullptr);
  ModalScript script("Halvoran", [](HWND screen) { PressItem(screen, KWTCTitleDialog::kLoadSingleGame); });
  // The load dialog runs inside the click; its own script picks the autosave.
  SetTimer(nullptr, 0, 10, [](HWND, UINT, UINT_PTR timer, DWORD) {
    HWND load = FindWindowA(WC_DIALOG, "シングルゲーム再開");
    if (load == nullptr || !IsWindowVisible(load)) return;
    KillTimer(nullptr, timer);
    PressItem(load, KWTCSingleSaveLoadDialog::kAutoSaves);
    PressItem(load, KWTCSingleSaveLoadDialog::kFirstRow);
  });
  title.DoModal();
  ASSERT_EQ(title.Choice(), KWTCTitleDialog::kChoiceSingleGameLoaded);
  EXPECT_EQ(game->progress->turn, 2);

  const std::vector<std::string> goneOn = Play();
  // The loaded game reports from its next turn on, line for line as the game that was not saved.
  ASSERT_FALSE(goneOn.empty());
  EXPECT_EQ(goneOn, std::vector<std::string>(played.end() - static_cast<long>(goneOn.size()), played.end()));
  EXPECT_EQ(goneOn.size(), 2u);
}

}  // namespace
