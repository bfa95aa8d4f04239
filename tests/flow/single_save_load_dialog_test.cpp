// The single-game save and load dialog through the real message routing: its rows in file-time order with
// the new-file row, choosing, deleting, damaged files, the automatic saves, the bar and the wheel.
#include "flow/single_save_load_dialog.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "flow/save_load_row_button.h"
#include "model/game_date.h"
#include "platform/backend/headless/headless_display.h"
#include "platform/message_box.h"
#include "save_dialog_test_support.h"

namespace {

using save_dialog_testing::FileName;
using save_dialog_testing::SaveFolder;
using screen_kit::ModalScript;
using screen_kit::PressItem;
using screen_kit::ProbePixel;
using screen_kit::WheelOver;
using screen_kit::WorkAreaWindow;
using Dialog = KWTCSingleSaveLoadDialog;

// The saves' file times are set apart by fixed steps like this one, so the order of the rows rests
// on numbers chosen here and not on how fast a test writes its files.
constexpr long long kDay = 86400;
constexpr long long kStart = 1800000000;  // some day in 2027

// The row counts from the top of what is shown, not from the start of the list, so the same number
// gives another entry once the wheel has moved. A control that is absent or of another class makes
// the cast null, which fails the expectation and then answers an empty entry, so the script can
// run on.
const KWTCSaveEntry& RowEntry(HWND dialog, int row) {
  auto* button =
      dynamic_cast<KWTCSaveLoadRowButton*>(tqCWindow::FromHandle(GetDlgItem(dialog, Dialog::kFirstRow + row)));
  EXPECT_NE(button, nullptr);
  // Static, because the function hands out a reference that has to outlive the call.
  static const KWTCSaveEntry none;
  return button != nullptr ? button->Entry() : none;
}

std::string RowName(HWND dialog, int row) { return RowEntry(dialog, row).name; }

bool Visible(HWND dialog, int id) { return IsWindowVisible(GetDlgItem(dialog, id)) != 0; }

// Taking the boxes also clears the record, so each call answers just those shown since the last
// taking. A test that skips one call finds the old texts in its next comparison.
std::vector<std::string> BoxTexts() {
  std::vector<std::string> texts;
  for (const auto& box : platform::TakeShownMessageBoxes()) texts.push_back(box.text);
  return texts;
}

TEST(SingleSaveLoadDialog, TheNewFileRowTakesTheFirstFreeNumber) {
  struct Case {
    const char* what;
    std::vector<int> taken;
    const char* expected;
  };
  // The middle case sets a gap apart from simpler rules: with 0 and 2 taken, the number of files
  // would give 2, which is taken, and one past the highest would give 3. The first free number is
  // 1.
  const std::vector<Case> cases = {
      {"no saves", {}, "RADUdeSingle0000.ggs"},
      {"0 and 2 taken", {0, 2}, "RADUdeSingle0001.ggs"},
      {"0-2 taken", {0, 1, 2}, "RADUdeSingle0003.ggs"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SaveFolder folder;
    for (int n : c.taken) {
      char name[64];
      std::snprintf(name, sizeof name, "save/SingleMap/RADUdeSingle%04d.ggs", n);
      folder.Save(name, "既存", 1942, 6, 1, 8, kStart + n);
    }
    // The constructor already reads the folder, as the entries are there without DoModal. Saves
    // must therefore be written before the dialog is built.
    Dialog dialog(nullptr, Dialog::kModeSave);
    ASSERT_FALSE(dialog.Entries().empty());
    const KWTCSaveEntry& row = dialog.Entries().front();
    EXPECT_EQ(FileName(row.path), c.expected);
    // The dialog's paths use backslashes while the test writes its files with slashes; FileName
    // cuts at either.
    EXPECT_NE(row.path.find("save\\SingleMap\\"), std::string::npos);
    EXPECT_STREQ(row.name, "新規保存");
    // 255 in a month stands for no date. The new-file row has neither a game date nor a file time,
    // while a real save has a file month other than 255.
    EXPECT_EQ(row.month, 255);
    EXPECT_EQ(row.fileMonth, 255);
  }
}

TEST(SingleSaveLoadDialog, SaveModeListsTheSavesNewestFirstLeavesDamagedFilesOutAndChoosesTheNewRow) {
  SaveFolder folder;
  // By file time the order is 0002 (day 5), 0000 (day 2), old (day 0). That is neither the order
  // of writing nor that of the names, forwards or backwards, so neither could pass for it.
  folder.Save("save/SingleMap/RADUdeSingle0000.ggs", "中の島", 1942, 6, 1, 8, kStart + 2 * kDay);
  folder.Save("save/SingleMap/old.ggs", "古い島", 1941, 12, 8, 4, kStart);
  folder.Save("save/SingleMap/RADUdeSingle0002.ggs", "新しい島", 1943, 1, 31, 20, kStart + 5 * kDay);
  // A damaged save, a foreign file under the save extension and one under another extension.
  std::string bytes = folder.small.folder.Read("save/SingleMap/old.ggs");
  // One file starts as a real save and ends early, the other is no save from its first byte. Their
  // days 3 and 4 lie between the two newest saves, so listing either would push 中の島 off row 2.
  folder.Write("save/SingleMap/cut.ggs", bytes.substr(0, bytes.size() / 3), kStart + 3 * kDay);
  folder.Write("save/SingleMap/notes.ggs", "not a save at all", kStart + 4 * kDay);
  folder.Write("save/SingleMap/notes.txt", "ignored", kStart + 6 * kDay);
  WorkAreaWindow parent;
  Dialog dialog(&parent, Dialog::kModeSave);
  // These boxes come from building the dialog, before it is shown. Taking them here also keeps
  // them out of the later count of one box.
  std::vector<std::string> boxes = BoxTexts();
  ASSERT_EQ(boxes.size(), 2u) << "each unreadable file is told once";
  for (const char* name : {"cut.ggs", "notes.ggs"}) {
    EXPECT_TRUE(boxes[0].find(name) != std::string::npos || boxes[1].find(name) != std::string::npos)
        << "a box names " << name;
  }

  platform::ScriptMessageBoxAnswers({IDYES});
  // DoModal does not return until the dialog closes, so the clicks have to come from a script
  // inside its loop, set up before the call. The script must end in a click that closes the
  // dialog.
  ModalScript script("シングルゲーム保存", [&](HWND window) {
    EXPECT_EQ(RowName(window, 0), "新規保存");
    EXPECT_EQ(RowName(window, 1), "新しい島");
    EXPECT_EQ(RowName(window, 2), "中の島");
    EXPECT_EQ(RowName(window, 3), "古い島");
    EXPECT_TRUE(RowEntry(window, 4).IsEmpty());
    const KWTCSaveEntry& newest = RowEntry(window, 1);
    EXPECT_EQ(newest.year, 1943);
    EXPECT_EQ(newest.month, 1);
    EXPECT_EQ(newest.day, 31);
    // A date's hour comes back as the hour of its time slot, so the expected value goes through
    // the same conversion instead of being a plain 20.
    EXPECT_EQ(newest.hour, GetTimeSlotHour(GetTimeSlotOfHour(20)));
    EXPECT_EQ(newest.takingPart, 0);
    EXPECT_NE(newest.fileMonth, 255);
    // Saving lists no automatic saves; the bar stays hidden for four rows; the parent stays shown.
    EXPECT_FALSE(Visible(window, Dialog::kSavedGames));
    EXPECT_FALSE(Visible(window, Dialog::kAutoSaves));
    EXPECT_TRUE(Visible(window, Dialog::kChooseMode));
    EXPECT_FALSE(Visible(window, Dialog::kScrollBar));
    EXPECT_TRUE(IsWindowEnabled(GetDlgItem(window, Dialog::kDeleteAll)));
    EXPECT_TRUE(IsWindowVisible(parent.window));
    // Rows past the list do nothing.
    PressItem(window, Dialog::kFirstRow + 10);
    EXPECT_EQ(BoxTexts(), std::vector<std::string>{});
    PressItem(window, Dialog::kFirstRow);
  });
  ASSERT_TRUE(dialog.DoModal());
  EXPECT_TRUE(script.ran);
  // DoModal also answers true when the dialog is closed without a choice; result tells the two
  // apart, 1 for a choice and 0 for a close.
  EXPECT_EQ(dialog.result, 1);
  EXPECT_EQ(FileName(dialog.GetSelectedPath()), "RADUdeSingle0001.ggs");
  boxes = BoxTexts();
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0], "保存します。");
}

TEST(SingleSaveLoadDialog, OverwritingAnExistingSaveIsAskedAndNoKeepsTheDialogOpen) {
  SaveFolder folder;
  folder.Save("save/SingleMap/a.ggs", "島", 1942, 6, 1, 8, kStart);
  // Answers are used in order: No meets the first click and Yes the second. Both clicks go to row
  // 1, as row 0 is the new-file row in save mode.
  platform::ScriptMessageBoxAnswers({IDNO, IDYES});
  ModalScript script("シングルゲーム保存", [&](HWND window) {
    PressItem(window, Dialog::kFirstRow + 1);
    EXPECT_TRUE(IsWindow(window)) << "No keeps the dialog";
    PressItem(window, Dialog::kFirstRow + 1);
  });
  Dialog dialog(nullptr, Dialog::kModeSave);
  ASSERT_TRUE(dialog.DoModal());
  EXPECT_EQ(dialog.result, 1);
  EXPECT_EQ(FileName(dialog.GetSelectedPath()), "a.ggs");
  EXPECT_EQ(BoxTexts(), (std::vector<std::string>{"上書きしてもよろしいですか？", "上書きしてもよろしいですか？"}));
}

TEST(SingleSaveLoadDialog, DeleteModeDeletesAfterTheQuestionAndNeverTheNewFileRow) {
  SaveFolder folder;
  folder.Save("save/SingleMap/a.ggs", "島甲", 1942, 6, 1, 8, kStart + kDay);
  folder.Save("save/SingleMap/b.ggs", "島乙", 1942, 6, 1, 8, kStart);
  // No to the first deletion, yes to the second.
  platform::ScriptMessageBoxAnswers({IDNO, IDYES});
  ModalScript script("シングルゲーム保存", [&](HWND window) {
    // The mode holds until the other mode button is pressed, so one press covers all the row
    // clicks up to the return to choose mode.
    PressItem(window, Dialog::kDeleteMode);
    PressItem(window, Dialog::kFirstRow);      // the new-file row: refused without a question
    PressItem(window, Dialog::kFirstRow + 7);  // past the list
    // No box here also means that neither scripted answer has been used, so No still meets the
    // first real deletion.
    EXPECT_TRUE(platform::TakeShownMessageBoxes().empty());
    PressItem(window, Dialog::kFirstRow + 1);
    EXPECT_TRUE(folder.Exists("save/SingleMap/a.ggs"));
    PressItem(window, Dialog::kFirstRow + 1);
    EXPECT_FALSE(folder.Exists("save/SingleMap/a.ggs"));
    EXPECT_EQ(RowName(window, 1), "島乙") << "the list is read again";
    EXPECT_TRUE(RowEntry(window, 2).IsEmpty());
    EXPECT_EQ(BoxTexts(), (std::vector<std::string>{"島甲を削除します。\nよろしいですか？",
                                                    "島甲を削除します。\nよろしいですか？"}));
    // Back in choose mode a click chooses again.
    platform::ScriptMessageBoxAnswers({IDNO});
    PressItem(window, Dialog::kChooseMode);
    PressItem(window, Dialog::kFirstRow + 1);
    // The overwrite question in place of the deletion one shows that the mode changed. Its No
    // leaves the dialog open, so the script still has to close it.
    EXPECT_EQ(BoxTexts(), (std::vector<std::string>{"上書きしてもよろしいですか？"}));
    PressItem(window, Dialog::kClose);
  });
  Dialog dialog(nullptr, Dialog::kModeSave);
  ASSERT_TRUE(dialog.DoModal());
  EXPECT_EQ(dialog.result, 0);
  EXPECT_TRUE(folder.Exists("save/SingleMap/b.ggs"));
}

TEST(SingleSaveLoadDialog, DeleteAllAsksAndDeletesOnlyListedFiles) {
  SaveFolder folder;
  // Save mode with only the new-file row: asked, nothing deleted.
  {
    platform::ScriptMessageBoxAnswers({IDYES});
    ModalScript script("シングルゲーム保存", [&](HWND window) {
      PressItem(window, Dialog::kDeleteAll);
      EXPECT_EQ(BoxTexts(), (std::vector<std::string>{"表示されているすべてのデータを削除します。\nよろしいですか？"}));
      EXPECT_EQ(RowName(window, 0), "新規保存");
      PressItem(window, Dialog::kClose);
    });
    Dialog dialog(nullptr, Dialog::kModeSave);
    ASSERT_TRUE(dialog.DoModal());
    EXPECT_EQ(dialog.result, 0);
  }
  // Load mode on the automatic saves: those go, the saved games stay.
  folder.Save("save/SingleMap/kept.ggs", "保存", 1942, 6, 1, 8, kStart);
  folder.Save("save/autosave/single/turn/start001turn.ggs", "自動一", 1942, 6, 1, 8, kStart);
  // A minute newer than the first automatic save, which puts it on row 0 of that list.
  folder.Save("save/autosave/single/turn/start002turn.ggs", "自動二", 1942, 6, 1, 12, kStart + 60);
  WorkAreaWindow parent;
  platform::ScriptMessageBoxAnswers({IDYES});
  ModalScript script("シングルゲーム再開", [&](HWND window) {
    EXPECT_EQ(RowName(window, 0), "保存");
    PressItem(window, Dialog::kAutoSaves);
    EXPECT_EQ(RowName(window, 0), "自動二");
    EXPECT_EQ(RowName(window, 1), "自動一");
    // Deleting all works on the list shown at that moment. With the automatic saves chosen it
    // takes both of them and leaves kept.ggs, which was listed before the switch.
    PressItem(window, Dialog::kDeleteAll);
    EXPECT_TRUE(RowEntry(window, 0).IsEmpty());
    EXPECT_FALSE(IsWindowEnabled(GetDlgItem(window, Dialog::kDeleteAll))) << "nothing left to delete";
    PressItem(window, Dialog::kClose);
  });
  Dialog dialog(&parent, Dialog::kModeLoad);
  ASSERT_TRUE(dialog.DoModal());
  EXPECT_FALSE(folder.Exists("save/autosave/single/turn/start001turn.ggs"));
  EXPECT_FALSE(folder.Exists("save/autosave/single/turn/start002turn.ggs"));
  EXPECT_TRUE(folder.Exists("save/SingleMap/kept.ggs"));
}

TEST(SingleSaveLoadDialog, LoadModeHidesTheParentAndReturnsTheChosenPath) {
  SaveFolder folder;
  folder.Save("save/SingleMap/a.ggs", "北の島", 1942, 6, 1, 8, kStart);
  WorkAreaWindow parent;
  // Closing shows the parent again and chooses nothing.
  {
    ModalScript script("シングルゲーム再開", [&](HWND window) {
      EXPECT_FALSE(IsWindowVisible(parent.window)) << "hidden at the first paint";
      EXPECT_FALSE(Visible(window, Dialog::kScrollBar));
      PressItem(window, Dialog::kClose);
    });
    Dialog dialog(&parent, Dialog::kModeLoad);
    ASSERT_TRUE(dialog.DoModal());
    EXPECT_EQ(dialog.result, 0);
    EXPECT_TRUE(IsWindowVisible(parent.window));
  }
  platform::ScriptMessageBoxAnswers({IDYES});
  // Load mode has no new-file row, so the first row is already a save.
  ModalScript script("シングルゲーム再開", [&](HWND window) { PressItem(window, Dialog::kFirstRow); });
  Dialog dialog(&parent, Dialog::kModeLoad);
  ASSERT_TRUE(dialog.DoModal());
  EXPECT_EQ(dialog.result, 1);
  EXPECT_EQ(FileName(dialog.GetSelectedPath()), "a.ggs");
  EXPECT_FALSE(IsWindowVisible(parent.window)) << "the caller goes on with the parent hidden";
  EXPECT_EQ(BoxTexts(), (std::vector<std::string>{"北の島を再開します。\nよろしいですか？"}));
}

TEST(SingleSaveLoadDialog, RowsShowTheFaceWhenIdleTheRowPictureWhenFocusedAndTheCampsMarks) {
  SaveFolder folder;
  // The camps must join before the save is written, since the row reads its marks from the file.
  // Bit k stands for country k: both take part (0b11), but only country 0 is in play (0b01).
  folder.small.TakePart({.country = 0});
  folder.small.TakePart({.country = 1, .inPlay = false});
  folder.Save("save/SingleMap/a.ggs", "島", 1942, 6, 1, 8, kStart);
  ModalScript script("シングルゲーム保存", [&](HWND window) {
    const KWTCSaveEntry& entry = RowEntry(window, 1);
    EXPECT_EQ(entry.takingPart, 0b11);
    EXPECT_EQ(entry.inPlay, 0b01);
    // Row 3 is an empty row, and focusing it leaves rows 1 and 6 idle for the checks below. The
    // messages and the drawing must finish before the pixels are read, or the picture could still
    // show the old focus.
    SetFocus(GetDlgItem(window, Dialog::kFirstRow + 3));
    screen_kit::Pump();
    platform::headless::WaitIdle();
    const screen_kit::Pixels picture = screen_kit::ClientPixels(window);
    ASSERT_GT(picture.width, 0);
    auto at = [&](int x, int y) { return picture.At(x, y); };
    // The top of row k: row 1 is at 132, row 3 at 188 and row 6 at 272. The rows start at x 24.
    auto row = [](int k) { return 104 + 28 * k; };
    EXPECT_EQ(at(4, 680), ProbePixel("save_single.bmp", 4, 680)) << "the face";
    EXPECT_EQ(at(24 + 400, row(6) + 14), ProbePixel("save_single.bmp", 24 + 400, row(6) + 14)) << "an idle row";
    // The window point (464, 214) shows the point (440, 134) of the button picture, whose focused
    // row starts at y 108.
    EXPECT_EQ(at(24 + 440, row(3) + 26), ProbePixel("svld_btn.bmp", 440, 108 + 26)) << "the focused row";
    // Camp 0 in play, camp 1 out of play, camp 2 not taking part.
    EXPECT_EQ(at(24 + 500 + 10, row(1) + 4 + 15), ProbePixel("svld_btn.bmp", 228 + 10, 15));
    // Marks lie 20 apart both in the row and in the picture, and the out-of-play ones are 20 lower
    // in the picture. Camp 1 is thus read at (554, 151) and compared with (258, 35). For camp 2
    // the face shows through.
    EXPECT_EQ(at(24 + 520 + 10, row(1) + 4 + 15), ProbePixel("svld_btn.bmp", 248 + 10, 20 + 15));
    EXPECT_EQ(at(24 + 540 + 10, row(1) + 4 + 15), ProbePixel("save_single.bmp", 24 + 540 + 10, row(1) + 4 + 15));
    PressItem(window, Dialog::kClose);
  });
  Dialog dialog(nullptr, Dialog::kModeSave);
  ASSERT_TRUE(dialog.DoModal());
}

TEST(SingleSaveLoadDialog, TwentyOneSavesShowTheBarAndTheWheelMovesOneRowWithinTheList) {
  SaveFolder folder;
  folder.Save("save/SingleMap/s00.ggs", "島00", 1942, 6, 1, 8, kStart);
  const std::string bytes = folder.small.folder.Read("save/SingleMap/s00.ggs");
  for (int n = 1; n < 21; ++n) {
    char name[64];
    std::snprintf(name, sizeof name, "save/SingleMap/s%02d.ggs", n);
    // The copies share one game name, so the checks below tell the rows apart by file name.
    folder.Write(name, bytes, kStart - 60LL * n);  // s00 newest, s20 oldest
  }
  ModalScript script("シングルゲーム再開", [&](HWND window) {
    EXPECT_TRUE(Visible(window, Dialog::kScrollBar));
    EXPECT_EQ(FileName(RowEntry(window, 0).path), "s00.ggs");
    WheelOver(window, true);
    EXPECT_EQ(FileName(RowEntry(window, 0).path), "s01.ggs");
    // Twenty rows are shown, so with 21 saves the top can only be entry 0 or 1, and s20 is on the
    // last row after one step.
    EXPECT_EQ(FileName(RowEntry(window, 19).path), "s20.ggs");
    WheelOver(window, true);
    EXPECT_EQ(FileName(RowEntry(window, 0).path), "s01.ggs") << "the last page is shown already";
    WheelOver(window, false);
    // The first step back reaches the top and this second one must stay there.
    WheelOver(window, false);
    EXPECT_EQ(FileName(RowEntry(window, 0).path), "s00.ggs");
    // A click chooses by the shown position.
    WheelOver(window, true);
    platform::ScriptMessageBoxAnswers({IDYES});
    PressItem(window, Dialog::kFirstRow + 2);
  });
  Dialog dialog(nullptr, Dialog::kModeLoad);
  ASSERT_TRUE(dialog.DoModal());
  // With the top at entry 1, a click on row 2 chooses entry 3.
  EXPECT_EQ(FileName(dialog.GetSelectedPath()), "s03.ggs");
}

}  // namespace
