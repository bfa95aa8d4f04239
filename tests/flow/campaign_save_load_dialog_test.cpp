// The campaign save and load dialog and the campaign select dialog through the real message routing: the
// two lists, the usable list when saving, the chosen path, the automatic saves and the wheel.
#include "flow/campaign_save_load_dialog.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "flow/campaign_select_dialog.h"
#include "flow/save_load_row_button.h"
#include "model/campaign/campaign_data.h"
#include "platform/message_box.h"
#include "save_dialog_test_support.h"

// Runs the two dialogs in their modal loops against a small game with real save files on disk. A
// test first writes its saves, queues the answers the message boxes will get and sets up a script
// for the dialog's caption. DoModal then blocks while the script presses rows and buttons and
// reads what the rows hold, so answers and scripts must be ready before that call. After it
// returns, the test checks the result, the chosen path, the texts of the boxes and the files left
// in the folder.
class KWTCGameState;

namespace {

using save_dialog_testing::FileName;
using save_dialog_testing::SaveFolder;
using screen_kit::ModalScript;
using screen_kit::PressItem;
using screen_kit::WheelOver;
using screen_kit::WorkAreaWindow;
using Dialog = KWTCCampaignSaveLoadDialog;

// Base for the file times of the written saves. The offsets added to it give the saves a known
// order of age, which the list order depends on.
constexpr long long kStart = 1800000000;

// Gets the row object behind a control id. A missing control or one of another type fails the
// expectation and yields a shared empty entry, so the caller can go on without a null pointer. The
// reference may point into the button, so read it again after a press that refills the lists.
const KWTCSaveEntry& RowEntry(HWND dialog, int id) {
  auto* button = dynamic_cast<KWTCSaveLoadRowButton*>(tqCWindow::FromHandle(GetDlgItem(dialog, id)));
  EXPECT_NE(button, nullptr);
  static const KWTCSaveEntry none;
  return button != nullptr ? button->Entry() : none;
}

// Taking the boxes also clears the record, so a call returns just the texts shown since the last
// one.
std::vector<std::string> BoxTexts() {
  std::vector<std::string> texts;
  for (const auto& box : platform::TakeShownMessageBoxes()) texts.push_back(box.text);
  return texts;
}

// The USA campaign's folder with a stage save and a map save, both named and dated apart.
struct CampaignFolder : SaveFolder {
  CampaignFolder() {
    KWTCGameState& game = small.State();
    game.progress->gameKind = kGameKindCampaign;
    // June 6 differs from the July 1 passed for the stage save below, so the test can tell which
    // of the two dates a stage row shows.
    game.mapHeader.startYear = 1944;
    game.mapHeader.startMonth = 6;
    game.mapHeader.startDay = 6;
    game.mapHeader.startTimeSlot = 1;
    // Only the stage row is expected to show this sum; the map row shows -1 for money.
    game.campaign->moneyPool = 56789;
    // The stage save (.ggc) and the map save (.ggd) share number 0000 and differ in extension, so
    // each list has to find its own next free number.
    Save("save/Campaign_USA/RADUdeCampaign0000.ggc", "上陸", 1944, 7, 1, 8, kStart);
    Save("save/Campaign_USA/RADUdeCampaign0000.ggd", "内陸", 1944, 8, 15, 12, kStart + 60);
    // The other side's saves are not listed.
    Save("save/Campaign_JPN/RADUdeCampaign0000.ggd", "他方", 1944, 8, 15, 12, kStart + 120);
  }
};

TEST(CampaignSaveLoadDialog, SaveAsDuringAMapOffersOnlyTheMapListWithTheFirstFreeMapSave) {
  CampaignFolder folder;
  platform::ScriptMessageBoxAnswers({IDYES});
  ModalScript script("キャンペーンゲーム保存", [&](HWND window) {
    EXPECT_STREQ(RowEntry(window, Dialog::kFirstStageRow).name, "新規保存");
    // Number 0000 is taken in this folder, so the first free one is 0001.
    EXPECT_EQ(FileName(RowEntry(window, Dialog::kFirstStageRow).path), "RADUdeCampaign0001.ggc");
    const KWTCSaveEntry& stage = RowEntry(window, Dialog::kFirstStageRow + 1);
    EXPECT_STREQ(stage.name, "上陸");
    EXPECT_EQ(stage.money, 56789) << "the campaign record's money";
    EXPECT_EQ(stage.year, 1944) << "a stage save shows the map's start date";
    EXPECT_EQ(stage.month, 6);
    EXPECT_EQ(stage.takingPart, 0);
    const KWTCSaveEntry& map = RowEntry(window, Dialog::kFirstMapRow + 1);
    EXPECT_STREQ(map.name, "内陸");
    EXPECT_EQ(map.month, 8);
    EXPECT_EQ(map.money, -1);
    // The new-file row and one save fill two rows. The Japanese save would turn up here if the
    // folder were not chosen by side.
    EXPECT_TRUE(RowEntry(window, Dialog::kFirstMapRow + 2).IsEmpty());
    for (int k = 0; k < Dialog::kRows; ++k) {
      EXPECT_FALSE(IsWindowEnabled(GetDlgItem(window, Dialog::kFirstStageRow + k)));
      EXPECT_TRUE(IsWindowEnabled(GetDlgItem(window, Dialog::kFirstMapRow + k)));
    }
    EXPECT_FALSE(IsWindowVisible(GetDlgItem(window, Dialog::kSavedGames)));
    PressItem(window, Dialog::kFirstMapRow);
  });
  // The 2 is the side, which selects the Campaign_USA folder; kMapList is the list that stays
  // usable.
  Dialog dialog(nullptr, Dialog::kModeSave, 2, Dialog::kMapList, false);
  ASSERT_TRUE(dialog.DoModal());
  EXPECT_EQ(dialog.result, 1);
  std::string path;
  // 0 means that a path was written to the argument; -1 means that nothing was chosen.
  ASSERT_EQ(dialog.GetSelectedPath(path), 0);
  EXPECT_EQ(FileName(path), "RADUdeCampaign0001.ggd");
  EXPECT_NE(path.find("save\\Campaign_USA\\"), std::string::npos);
  EXPECT_FALSE(dialog.IsStageSaveChosen());
  EXPECT_EQ(BoxTexts(), (std::vector<std::string>{"保存します。"}));
}

TEST(CampaignSaveLoadDialog, ALowerRowChosenAfterAnUpperRowWasDeclinedIsTheChoice) {
  CampaignFolder folder;
  WorkAreaWindow parent;
  // Answers are used in order: No for the stage row, which leaves the dialog open, then Yes for
  // the map row, which ends it.
  platform::ScriptMessageBoxAnswers({IDNO, IDYES});
  ModalScript script("キャンペーンゲーム再開", [&](HWND window) {
    EXPECT_FALSE(IsWindowVisible(parent.window));
    PressItem(window, Dialog::kFirstStageRow);
    PressItem(window, Dialog::kFirstMapRow);
  });
  Dialog dialog(&parent, Dialog::kModeLoad, 2, Dialog::kStageList, true);
  ASSERT_TRUE(dialog.DoModal());
  std::string path;
  ASSERT_EQ(dialog.GetSelectedPath(path), 0);
  EXPECT_EQ(FileName(path), "RADUdeCampaign0000.ggd");
  // The declined stage row must leave no trace, or the path would come from the wrong list.
  EXPECT_FALSE(dialog.IsStageSaveChosen());
  EXPECT_EQ(BoxTexts(),
            (std::vector<std::string>{"上陸を再開します。\nよろしいですか？", "内陸を再開します。\nよろしいですか？"}));
  // Nothing chosen: −1 and the string left as it was.
  ModalScript closing("キャンペーンゲーム再開", [&](HWND window) { PressItem(window, Dialog::kClose); });
  Dialog closed(&parent, Dialog::kModeLoad, 2, Dialog::kStageList, true);
  ASSERT_TRUE(closed.DoModal());
  path = "kept";
  EXPECT_EQ(closed.GetSelectedPath(path), -1);
  EXPECT_EQ(path, "kept");
  EXPECT_TRUE(IsWindowVisible(parent.window));
}

TEST(CampaignSaveLoadDialog, AutomaticSavesFillTheLowerListAndTheWheelScrollsOnlyTheFocusedList) {
  CampaignFolder folder;
  const std::string bytes = folder.small.folder.Read("save/Campaign_USA/RADUdeCampaign0000.ggd");
  // Ten saves are one more than the rows can show: one wheel step moves the top from 009 to 008,
  // and the next finds the end.
  for (int n = 0; n < 10; ++n) {
    char name[80];
    std::snprintf(name, sizeof name, "save/autosave/scenario2/turn/start%03dturn.ggd", n);
    folder.Write(name, bytes, kStart + 60LL * n);  // the last one newest
  }
  ModalScript script("キャンペーンゲーム再開", [&](HWND window) {
    PressItem(window, Dialog::kAutoSaves);
    EXPECT_TRUE(RowEntry(window, Dialog::kFirstStageRow).IsEmpty()) << "no stage saves among the automatic ones";
    EXPECT_EQ(FileName(RowEntry(window, Dialog::kFirstMapRow).path), "start009turn.ggd");
    EXPECT_TRUE(IsWindowVisible(GetDlgItem(window, Dialog::kMapBar)));
    EXPECT_FALSE(IsWindowVisible(GetDlgItem(window, Dialog::kStageBar)));
    // With the focus on the dialog itself, neither list may take the wheel.
    SetFocus(window);
    WheelOver(window, true);
    EXPECT_EQ(FileName(RowEntry(window, Dialog::kFirstMapRow).path), "start009turn.ggd") << "no row has the focus";
    // A row other than the first shows that focus anywhere in the list is enough.
    SetFocus(GetDlgItem(window, Dialog::kFirstMapRow + 3));
    WheelOver(window, true);
    EXPECT_EQ(FileName(RowEntry(window, Dialog::kFirstMapRow).path), "start008turn.ggd");
    WheelOver(window, true);
    EXPECT_EQ(FileName(RowEntry(window, Dialog::kFirstMapRow).path), "start008turn.ggd") << "the end of the list";
    PressItem(window, Dialog::kClose);
  });
  Dialog dialog(nullptr, Dialog::kModeLoad, 2, Dialog::kStageList, false);
  ASSERT_TRUE(dialog.DoModal());
  EXPECT_EQ(dialog.result, 0);
}

TEST(CampaignSaveLoadDialog, DeletingAMapSaveRefreshesTheListsAndTheNewRowsStay) {
  CampaignFolder folder;
  // The first Yes is for the single deletion, the second for deleting all.
  platform::ScriptMessageBoxAnswers({IDYES, IDYES});
  ModalScript script("キャンペーンゲーム保存", [&](HWND window) {
    PressItem(window, Dialog::kDeleteMode);
    PressItem(window, Dialog::kFirstMapRow);  // the new-file row
    // A new-file row has no file behind it, so delete mode must not even ask.
    EXPECT_TRUE(BoxTexts().empty());
    PressItem(window, Dialog::kFirstMapRow + 1);
    EXPECT_EQ(BoxTexts(), (std::vector<std::string>{"内陸を削除します。\nよろしいですか？"}));
    EXPECT_TRUE(RowEntry(window, Dialog::kFirstMapRow + 1).IsEmpty());
    // With 0000 deleted, the new-file row falls back from 0001 to the lowest free number.
    EXPECT_EQ(FileName(RowEntry(window, Dialog::kFirstMapRow).path), "RADUdeCampaign0000.ggd") << "free again";
    // Delete all takes the stage save too, and leaves the new-file rows.
    PressItem(window, Dialog::kDeleteAll);
    // The stage list cannot be chosen from while a map is being saved, yet its saves are still
    // deleted.
    EXPECT_TRUE(RowEntry(window, Dialog::kFirstStageRow + 1).IsEmpty());
    EXPECT_STREQ(RowEntry(window, Dialog::kFirstStageRow).name, "新規保存");
    PressItem(window, Dialog::kClose);
  });
  Dialog dialog(nullptr, Dialog::kModeSave, 2, Dialog::kMapList, false);
  ASSERT_TRUE(dialog.DoModal());
  EXPECT_FALSE(folder.Exists("save/Campaign_USA/RADUdeCampaign0000.ggd"));
  EXPECT_FALSE(folder.Exists("save/Campaign_USA/RADUdeCampaign0000.ggc"));
  EXPECT_TRUE(folder.Exists("save/Campaign_JPN/RADUdeCampaign0000.ggd"));
}

TEST(CampaignSelectDialog, EachButtonChoosesItsCampaignAndClosingChoosesNone) {
  // A chosen campaign gives result 1 and its side, 1 or 2. Closing leaves both at 0.
  struct Case {
    const char* what;
    int button;  // 0: closed
    int result;
    int side;
  };
  const std::vector<Case> cases = {
      {"Japan", KWTCCampaignSelectDialog::kJapan, 1, 1},
      {"USA", KWTCCampaignSelectDialog::kUsa, 1, 2},
      {"closed", 0, 0, 0},
  };
  small_game::SmallGame small;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ModalScript script("新規ｹﾞｰﾑ選択", [&](HWND window) {
      RECT client{};
      GetClientRect(window, &client);
      EXPECT_EQ(client.right, 300);
      EXPECT_EQ(client.bottom, 100);
      if (c.button != 0) PressItem(window, c.button);
    });
    KWTCCampaignSelectDialog dialog(nullptr);
    ASSERT_TRUE(dialog.DoModal());
    EXPECT_TRUE(script.ran);
    EXPECT_EQ(dialog.result, c.result);
    EXPECT_EQ(dialog.side, c.side);
  }
}

}  // namespace
