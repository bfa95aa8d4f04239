// The single-map choice: the maps it lists (offered from the start, then cleared, or every map in developer
// mode), each slot read from its map file with its preview, the scrolling by rows and the two ways to choose.
#include "flow/single_map_select_dialog.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "lib/file.h"
#include "model/data_path.h"
#include "model/game_options.h"
#include "tests/flow/pre_game_test_support.h"
#include "tests/platform/stored_screenshot.h"

namespace {

using namespace pre_game_testing;
using Dialog = KWTCSingleMapSelectDialog;
using Slot = NRXCSingleMapSelSlotWindow;

constexpr const char* kCaption = "新規シングルゲームマップ選択";

// The game's path of a file of the map folder.
std::string MapPath(const char* file) {
  std::string path;
  MakeDataPath(path, file, kDataPathMap);
  return path;
}

class SingleMapSelectTest : public PreGameTest {
 protected:
  // Runs the choice with the script inside; answers whether a map was chosen.
  bool Run(const std::function<void(HWND, Dialog&)>& script, std::string& path, int& skip) {
    ModalScript run(kCaption,
                    [&](HWND dialog) { script(dialog, *static_cast<Dialog*>(tqCWindow::FromHandle(dialog))); });
    const bool chosen = RunSingleMapSelectDialog(&parent, path, skip);
    EXPECT_TRUE(run.ran);
    return chosen;
  }
  // A press of a slot's button.
  static void ClickSlot(const Dialog& dialog, int slot, int button) {
    PressItem(dialog.Slot(slot)->window, button);
    Pump();
  }
};

TEST_F(SingleMapSelectTest, TheMapsOfferedFromTheStartComeFirstThenTheClearedOnesEachWithItsPreview) {
  // A map offered from the start and cleared as well is listed twice.
  game->AddClearedMap("南洋の門");
  game->AddClearedMap("小さな海峡");
  game->AddClearedMap("地図にない名");
  std::vector<std::string> files, names;
  std::vector<bool> loaded, enabled;
  bool barShown = true;
  std::string path = "unchanged";
  int skip = -1;
  const bool chosen = Run(
      [&](HWND dialog, Dialog& select) {
        files = select.MapFiles();
        for (int slot = 0; slot < Dialog::kSlots; ++slot) {
          names.emplace_back(select.Slot(slot)->Header().mapName);
          loaded.push_back(select.Slot(slot)->IsLoaded());
          enabled.push_back(IsWindowEnabled(GetDlgItem(select.Slot(slot)->window, Slot::kChoose)) != FALSE);
        }
        barShown = IsWindowVisible(GetDlgItem(dialog, Dialog::kBar)) != FALSE;
        window_testing::ExpectStoredScreenshot(dialog, "single_map_select");
        ClickSlot(select, 4, Slot::kChooseSkipping);
      },
      path, skip);
  EXPECT_EQ(files, (std::vector<std::string>{"skirmish.map", "twin_rivers.map", "four_shores.map",
                                             "great_continent.map", "campaign_jpn_0.map", "skirmish.map"}));
  EXPECT_EQ(names, (std::vector<std::string>{"小さな海峡", "双河の戦線", "四つの岸辺", "大陸決戦", "南洋の門",
                                             "小さな海峡", "", "", ""}));
  EXPECT_EQ(loaded, (std::vector<bool>{true, true, true, true, true, true, false, false, false}));
  EXPECT_EQ(enabled, loaded) << "an empty slot cannot be chosen";
  EXPECT_FALSE(barShown) << "six maps fit without a bar";
  EXPECT_TRUE(chosen);
  EXPECT_EQ(skip, 1);
  EXPECT_EQ(path, MapPath("campaign_jpn_0.map"));
}

TEST_F(SingleMapSelectTest, DeveloperModeListsEveryMapAndTheWheelStepsByRowsOfThree) {
  tqCProfile("Environment", "LXTGZG_IAEC").WriteString("MOSS");
  ASSERT_TRUE(IsDeveloperMode());
  std::vector<int> rows;
  std::vector<std::string> firstNames;
  std::size_t count = 0;
  bool barShown = false;
  std::string path;
  int skip = -1;
  const bool chosen = Run(
      [&](HWND dialog, Dialog& select) {
        count = select.MapFiles().size();
        barShown = IsWindowVisible(GetDlgItem(dialog, Dialog::kBar)) != FALSE;
        for (int notch = 0; notch < 3; ++notch) {
          screen_kit::WheelOver(dialog, true);
          rows.push_back(select.FirstRow());
          firstNames.emplace_back(select.Slot(0)->Header().mapName);
        }
        screen_kit::WheelOver(dialog, false);
        rows.push_back(select.FirstRow());
        ClickSlot(select, 0, Slot::kChoose);
      },
      path, skip);
  EXPECT_EQ(count, 12u);
  EXPECT_TRUE(barShown) << "twelve maps are four rows";
  // Four rows: the first shown goes down to row 1 at most (rows 1-3 shown).
  EXPECT_EQ(rows, (std::vector<int>{1, 1, 1, 0}));
  EXPECT_EQ(firstNames, (std::vector<std::string>{"大陸決戦", "大陸決戦", "大陸決戦"}));
  EXPECT_TRUE(chosen);
  EXPECT_EQ(skip, 0);
  EXPECT_EQ(path, MapPath("skirmish.map"));
}

TEST_F(SingleMapSelectTest, ClosingChoosesNothingAndShowsTheOpenerAgain) {
  std::string path = "unchanged";
  int skip = -1;
  bool openerHidden = false;
  const bool chosen = Run(
      [&](HWND dialog, Dialog&) {
        openerHidden = !IsWindowVisible(parent.window);
        PressItem(dialog, Dialog::kClose);
      },
      path, skip);
  EXPECT_FALSE(chosen);
  EXPECT_TRUE(openerHidden) << "the opener hides behind the choice";
  EXPECT_TRUE(IsWindowVisible(parent.window));
  EXPECT_EQ(path, "unchanged");
}

}  // namespace
