// The weapon detail dialog: opened modeless by the main window on KWTM_OpenWeaponInfo (at most two), stepping
// through the weapon list window's order, the base model, pages and arms sets, closing back through the main
// window; and its modal form stepping through the opener's list.
#include "windows/weapon_info_dialog.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "lib/font.h"
#include "lib/image_button.h"
#include "platform/dialog.h"
#include "platform/message_box.h"
#include "screen/main_window_messages.h"
#include "tests/platform/stored_screenshot.h"
#include "tests/support/screen_kit.h"
#include "tests/windows/popup_test_support.h"
#include "windows/weapon_sheet.h"

namespace {

using screen_kit::Differences;
using screen_kit::Pixels;
using screen_kit::PressItem;
using screen_kit::Pump;
using screen_kit::ReadPixels;
using Dialog = KWTCWeaponInfoDialog;

// Bundled weapons: 1001 ← 1002 ← 1003 are base models in turn (1001 has none); 1004 and 1005 stand alone.
constexpr int kType96 = 1001;
constexpr int kZero21 = 1002;
constexpr int kZero52 = 1003;
constexpr int kHayabusa = 1004;
constexpr int kShoki = 1005;

const RECT kWholeFace{0, 0, Dialog::kWidth, Dialog::kHeight};

// Each test builds its own fixture. It calls OpenMain first, then sets game().weaponList, then
// opens a dialog, since the step buttons shown depend on the list in place at that moment.
class WeaponInfoTest : public popup_testing::PopupTest {
 protected:
  // The weapons are loaded before any test body runs, so OpenMain and the drawing functions find
  // ids 1001 to 1005 already there.
  WeaponInfoTest() { screen_kit::LoadBundledWeapons(game(), small.folder.Path()); }

  // Opens a detail window through the main window's message, as the weapon list window does.
  Dialog* Open(int weaponId) {
    // The message is posted, not sent, so nothing has happened until Pump has run the queue.
    PostMessageA(main->window, KWTM_OpenWeaponInfo, static_cast<WPARAM>(weaponId), 0);
    Pump();
    // The result is looked up by weapon id in the main window's own table, so a weapon whose
    // window was already open yields that same window.
    for (const auto& entry : main->GetWeaponInfoWindows()) {
      if (entry.weaponId == weaponId) return dynamic_cast<Dialog*>(tqCWindow::FromHandle(entry.window));
    }
    // Reached when the main window has no entry for the weapon, as when both slots are taken; one
    // test relies on this null.
    return nullptr;
  }

  // IsWindowVisible also takes the parents into account, so a hidden dialog would make each of its
  // buttons count as not shown.
  static bool Shown(const Dialog& dialog, int id) { return IsWindowVisible(GetDlgItem(dialog.window, id)) != FALSE; }

  // Which of previous, next and base model show.
  static std::vector<bool> StepButtons(const Dialog& dialog) {
    return {Shown(dialog, Dialog::kPrevious), Shown(dialog, Dialog::kNext), Shown(dialog, Dialog::kBaseModel)};
  }
  // Which arms-set buttons show, and which is drawn pressed (-1 none).
  static std::vector<bool> SetButtons(const Dialog& dialog) {
    std::vector<bool> shown;
    for (int i = 0; i < kArmsSetCount; ++i) shown.push_back(Shown(dialog, Dialog::kFirstArmsSet + i));
    return shown;
  }
  // Gives the index of the single pressed button among count consecutive ids, -1 for none and 99
  // for more than one. With buttons 0 and 2 pressed, pressed goes from -1 to 0 and then to 99,
  // which matches no valid index, so a comparison with the expected page or set fails.
  static int PressedOf(const Dialog& dialog, int first, int count) {
    int pressed = -1;
    for (int i = 0; i < count; ++i) {
      // An id without a control, or one that is not an image button, gives null here and counts as
      // not pressed.
      auto* button = dynamic_cast<KWTCImageButton*>(tqCWindow::FromHandle(GetDlgItem(dialog.window, first + i)));
      if (button != nullptr && button->pushedLook != 0) pressed = pressed == -1 ? i : 99;
    }
    return pressed;
  }

  // The face as the dialog composes it, for the weapon, page and arms set.
  Pixels Composed(int weaponId, int page, int armsSet) {
    // The expected face is built from the sheet's own drawing functions on the same background
    // picture. A comparison with it therefore checks which parts the dialog draws and with which
    // arguments, while the look of the parts themselves is left to the stored screenshots and the
    // sheet's tests.
    auto face = LoadPicture("info_back.bmp");
    {
      // The inner block ends the canvas before ReadPixels looks at the picture.
      KWTCPictureCanvas canvas(*face, game().fonts[3].GetFont(), RGB(255, 255, 255));
      HDC dc = canvas.Handle();
      DrawWeaponSheetHeader(dc, weaponId);
      if (page == 0) DrawWeaponFeaturePage(dc, weaponId);
      // The null troop makes the page print the arms set's own rounds and fuel instead of what a
      // troop has left.
      if (page == 1) DrawWeaponArmsPage(dc, armsSet, weaponId, nullptr);
      if (page == 2) DrawWeaponMovePage(dc, weaponId);
      // The table belongs to the face on all three pages, which is why it stands outside the page
      // choice.
      DrawWeaponArmsTable(dc, armsSet, weaponId, *game().bitmaps[kBitmapInfoButton], 0, 504);
    }
    return ReadPixels(*face);
  }
  static Pixels FaceOf(const Dialog& dialog) { return ReadPixels(*dialog.GetFace()); }
};

TEST_F(WeaponInfoTest, OpensFromTheMessageCentredOverTheMainWindowWithTheFirstPage) {
  OpenMain();
  // The weapon to open stands in the middle and has a base model, so previous, next and base model
  // must all show.
  game().weaponList = {kType96, kZero21, kZero52};
  Dialog* dialog = Open(kZero21);
  ASSERT_NE(dialog, nullptr);
  EXPECT_TRUE(IsWindowVisible(dialog->window));
  EXPECT_EQ(screen_kit::TextOf(dialog->window), "兵器詳細情報");
  const SIZE client = screen_kit::ClientSize(dialog->window);
  EXPECT_EQ(client.cx, Dialog::kWidth);
  EXPECT_EQ(client.cy, Dialog::kHeight);
  EXPECT_EQ(dialog->GetSlot(), 0);
  EXPECT_EQ(dialog->GetPage(), 0);
  EXPECT_EQ(dialog->GetArmsSet(), game().GetWeapon(kZero21).initialArmsSet);
  EXPECT_EQ(PressedOf(*dialog, Dialog::kFirstPage, Dialog::kPageCount), 0);
  EXPECT_EQ(StepButtons(*dialog), (std::vector<bool>{true, true, true}));
  // The arms-set buttons belong to the arms page, so none shows on page 0 even though this weapon
  // has two sets.
  EXPECT_EQ(SetButtons(*dialog), (std::vector<bool>{false, false, false, false}));
  EXPECT_EQ(Differences(FaceOf(*dialog), Composed(kZero21, 0, 0), kWholeFace), 0);
  // Places in client coordinates. The page buttons lie 36 apart, so the third one starts at 306 +
  // 2 × 36 = 378.
  const struct {
    int id;
    RECT place;
  } buttons[] = {{Dialog::kPrevious, {648, 8, 728, 32}},
                 {Dialog::kNext, {736, 8, 816, 32}},
                 {Dialog::kClose, {824, 8, 904, 32}},
                 {Dialog::kBaseModel, {20, 100, 100, 128}},
                 {Dialog::kFirstPage, {18, 306, 138, 338}},
                 {Dialog::kFirstPage + 2, {18, 378, 138, 410}},
                 {Dialog::kFirstArmsSet + 3, {832, 312, 904, 344}}};
  for (const auto& button : buttons) {
    SCOPED_TRACE(button.id);
    EXPECT_TRUE(screen_kit::SameRect(screen_kit::PlaceOf(dialog->window, button.id), button.place));
  }
  window_testing::ExpectStoredScreenshot(dialog->window, "weapon_info_zero21");
}

TEST_F(WeaponInfoTest, StepsThroughTheWeaponListAndReportsTheWeaponToTheMainWindow) {
  OpenMain();
  game().weaponList = {kType96, kZero21, kZero52};
  Dialog* dialog = Open(kType96);
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(StepButtons(*dialog), (std::vector<bool>{false, true, false})) << "the first: no previous";
  // Two presses lead from 1001 over 1002 to 1003, the end of the list.
  PressItem(dialog->window, Dialog::kNext);
  PressItem(dialog->window, Dialog::kNext);
  EXPECT_EQ(dialog->GetCurrentWeapon(), kZero52);
  EXPECT_EQ(StepButtons(*dialog), (std::vector<bool>{true, false, true})) << "the last: no next";
  // The slot's entry follows the weapon displayed, not the one the window was opened with. Open
  // searches by this id, so a stale entry would make it miss the window.
  EXPECT_EQ(main->GetWeaponInfoWindows().at(0).weaponId, kZero52);
  EXPECT_EQ(Differences(FaceOf(*dialog), Composed(kZero52, 0, 0), kWholeFace), 0);
  PressItem(dialog->window, Dialog::kPrevious);
  EXPECT_EQ(dialog->GetCurrentWeapon(), kZero21);
  EXPECT_EQ(main->GetWeaponInfoWindows().at(0).weaponId, kZero21);

  // The filter changed under the window: its weapon is no longer listed, so the steps do nothing.
  game().weaponList = {kHayabusa, kShoki};
  // Both directions are tried because a weapon missing from the list has no position from which
  // either could step.
  PressItem(dialog->window, Dialog::kNext);
  PressItem(dialog->window, Dialog::kPrevious);
  EXPECT_EQ(dialog->GetCurrentWeapon(), kZero21);

  game().weaponList = {kZero21};
  Dialog* only = Open(kHayabusa);
  ASSERT_NE(only, nullptr);
  EXPECT_EQ(StepButtons(*only), (std::vector<bool>{false, false, false})) << "not listed";
}

TEST_F(WeaponInfoTest, TheBaseModelKeepsTheListPositionOfTheWeaponReached) {
  OpenMain();
  // The base model 1001 is left out of this list on purpose, so the dialog can't take its position
  // from the weapon it displays.
  game().weaponList = {kHayabusa, kZero21, kShoki};
  Dialog* dialog = Open(kZero21);
  ASSERT_NE(dialog, nullptr);
  PressItem(dialog->window, Dialog::kBaseModel);
  EXPECT_EQ(dialog->GetCurrentWeapon(), kType96);
  // The anchor is the weapon whose list position counts. It stays 1002 at index 1, so both step
  // buttons remain although 1001 is displayed.
  EXPECT_EQ(dialog->GetAnchorWeapon(), kZero21);
  EXPECT_EQ(StepButtons(*dialog), (std::vector<bool>{true, true, false})) << "the 96 has no base model";
  EXPECT_EQ(Differences(FaceOf(*dialog), Composed(kType96, 0, 0), kWholeFace), 0);
  // The step starts from the anchor at index 1, not from 1001, and so reaches index 2, which is
  // 1005.
  PressItem(dialog->window, Dialog::kNext);
  EXPECT_EQ(dialog->GetCurrentWeapon(), kShoki);
}

TEST_F(WeaponInfoTest, PagesAndArmsSetsShowTheirPartsOfTheSheet) {
  OpenMain();
  game().weaponList = {kZero21};
  // The 21 has arms sets 0 and 1.
  ASSERT_TRUE(game().GetWeapon(kZero21).HasArmsSet(1));
  // Together with the check above this fixes the expected button row: two sets shown, two hidden.
  ASSERT_FALSE(game().GetWeapon(kZero21).HasArmsSet(2));
  Dialog* dialog = Open(kZero21);
  ASSERT_NE(dialog, nullptr);
  PressItem(dialog->window, Dialog::kFirstPage + 1);
  EXPECT_EQ(dialog->GetPage(), 1);
  EXPECT_EQ(PressedOf(*dialog, Dialog::kFirstPage, Dialog::kPageCount), 1);
  EXPECT_EQ(SetButtons(*dialog), (std::vector<bool>{true, true, false, false}));
  EXPECT_EQ(PressedOf(*dialog, Dialog::kFirstArmsSet, kArmsSetCount), 0);
  EXPECT_EQ(Differences(FaceOf(*dialog), Composed(kZero21, 1, 0), kWholeFace), 0);

  // A mark on the face shows what is drawn again: nothing for the shown set, the lower part for another.
  auto mark = [dialog] {
    // The mark is painted straight onto the dialog's own face, hence the cast. Any part the dialog
    // draws afterwards loses the mark, and what it leaves alone keeps it.
    KWTCPictureCanvas canvas(const_cast<tqCBitmap&>(*dialog->GetFace()), nullptr, RGB(0, 0, 0));
    tqCDC(canvas.Handle()).FillRect(0, 0, 919, 679, RGB(1, 2, 3));
  };
  mark();
  // Taken before the press, as the reference for an untouched face.
  const Pixels marked = FaceOf(*dialog);
  PressItem(dialog->window, Dialog::kFirstArmsSet);
  EXPECT_EQ(Differences(FaceOf(*dialog), marked, kWholeFace), 0) << "the shown set again";
  PressItem(dialog->window, Dialog::kFirstArmsSet + 1);
  EXPECT_EQ(dialog->GetArmsSet(), 1);
  EXPECT_EQ(PressedOf(*dialog, Dialog::kFirstArmsSet, kArmsSetCount), 1);
  const Pixels face = FaceOf(*dialog);
  // The face is split at y = 298: above it the mark must survive the change of set, below it the
  // page and the table must be those of set 1.
  EXPECT_EQ(Differences(face, marked, RECT{0, 0, 920, 298}), 0) << "the header stays";
  EXPECT_EQ(Differences(face, Composed(kZero21, 1, 1), RECT{0, 298, 920, 680}), 0);

  // A change of page draws the whole face again, so the mark is gone from the header too. The
  // chosen set 1 carries over to the table below the new page.
  PressItem(dialog->window, Dialog::kFirstPage + 2);
  EXPECT_EQ(SetButtons(*dialog), (std::vector<bool>{false, false, false, false})) << "leaving the arms page";
  EXPECT_EQ(Differences(FaceOf(*dialog), Composed(kZero21, 2, 1), kWholeFace), 0);
}

TEST_F(WeaponInfoTest, EveryWayOfClosingGoesThroughTheMainWindowAndFreesTheSlot) {
  OpenMain();
  struct Case {
    const char* how;
    std::function<void(Dialog&)> close;
  };
  const std::vector<Case> cases = {
      {"close button", [](Dialog& d) { PressItem(d.window, Dialog::kClose); }},
      {"right button", [](Dialog& d) { screen_kit::PressAt(d.window, 400, 200, VK_RBUTTON); }},
      {"close box", [](Dialog& d) { PostMessageA(d.window, WM_CLOSE, 0, 0); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.how);
    Dialog* dialog = Open(kShoki);
    ASSERT_NE(dialog, nullptr);
    // The handle is kept apart because the dialog is gone once the queue has run, and its pointer
    // must not be used after that.
    HWND handle = dialog->window;
    c.close(*dialog);
    Pump();
    EXPECT_FALSE(IsWindow(handle));
    // An empty table means the slot is free again, so the next round starts like the first.
    EXPECT_TRUE(main->GetWeaponInfoWindows().empty());
  }
}

TEST_F(WeaponInfoTest, TwoWindowsAtMostEachUnderItsOwnSlot) {
  OpenMain();
  // Takes away whatever boxes were recorded earlier, so that the one counted below comes from the
  // third window.
  platform::TakeShownMessageBoxes();
  Dialog* first = Open(kType96);
  Dialog* second = Open(kZero21);
  ASSERT_NE(first, nullptr);
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(first->GetSlot(), 0);
  EXPECT_EQ(second->GetSlot(), 1);
  // Both slots are taken, so the request ends in a message box and leaves no entry for 1003.
  EXPECT_EQ(Open(kZero52), nullptr);
  const auto shown = platform::TakeShownMessageBoxes();
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0].text, "これ以上兵器詳細ウィンドウを開くことはできません。");
  // The limit does not apply to a weapon that already has a window: with both slots in use the
  // request still returns the first dialog and opens nothing new.
  EXPECT_EQ(Open(kType96), first) << "an open weapon's window is brought forward";

  PressItem(first->window, Dialog::kClose);
  Pump();
  Dialog* third = Open(kZero52);
  ASSERT_NE(third, nullptr);
  // The lowest free slot is reused: slot 0 was given up by the first window while slot 1 is still
  // held by the second.
  EXPECT_EQ(third->GetSlot(), 0);
  // Closing the main window's game windows destroys the details without their reporting back.
  HWND handles[2] = {second->window, third->window};
  main->CloseGameWindows(true);
  Pump();
  for (HWND handle : handles) EXPECT_FALSE(IsWindow(handle));
  EXPECT_TRUE(main->GetWeaponInfoWindows().empty());
}

TEST_F(WeaponInfoTest, TheWindowComesBackWhereItWasLeft) {
  OpenMain();
  Dialog* dialog = Open(kShoki);
  ASSERT_NE(dialog, nullptr);
  // SWP_NOSIZE makes the two zero sizes ignored, so the window only moves.
  SetWindowPos(dialog->window, nullptr, 37, 41, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
  RECT left{};
  // The position is read back instead of assumed, so the comparison holds for wherever the window
  // really ended up.
  GetWindowRect(dialog->window, &left);
  PressItem(dialog->window, Dialog::kClose);
  Pump();
  dialog = Open(kShoki);
  ASSERT_NE(dialog, nullptr);
  RECT again{};
  GetWindowRect(dialog->window, &again);
  EXPECT_EQ(again.left, left.left);
  EXPECT_EQ(again.top, left.top);
  EXPECT_EQ(screen_kit::ClientSize(dialog->window).cx, Dialog::kWidth);
}

// Runs the modal dialog; the script runs inside its loop once it shows and should end it.
void RunModal(Dialog& dialog, const std::function<void(HWND)>& script) {
  // A timer callback must be a plain function, so the lambda can't capture anything. The script
  // and the flag reach it through these statics, which are set anew on each call.
  static const std::function<void(HWND)>* current = nullptr;
  static bool ran = false;
  current = &script;
  ran = false;
  // A timer without a window is served by whichever message loop is running, here the one inside
  // Create. It keeps firing until the dialog is visible.
  const UINT_PTR timer = SetTimer(nullptr, 0, 10, [](HWND, UINT, UINT_PTR, DWORD) {
    HWND shown = FindWindowA(WC_DIALOG, "兵器詳細情報");
    // The script pumps messages itself, which can fire the timer again; the flag turns those
    // nested calls away.
    if (ran || shown == nullptr || !IsWindowVisible(shown)) return;
    // Set before Pump and the script, since either may bring the callback back in.
    ran = true;
    Pump();
    (*current)(shown);
  });
  // Create returns only when the modal dialog has ended, so a script that never closes it would
  // hang the test here.
  EXPECT_TRUE(dialog.Create());
  KillTimer(nullptr, timer);
  // Catches a dialog that ended before the timer found it, in which case none of the script's
  // checks would have run.
  EXPECT_TRUE(ran);
}

TEST_F(WeaponInfoTest, TheModalFormStepsThroughTheOpenersListAndEndsWithZero) {
  OpenMain();
  struct Step {
    int command;  // 0: as opened
    int current;
    std::vector<bool> buttons;  // previous, next, base model
  };
  struct Case {
    const char* what;
    std::vector<std::int32_t> list;
    int opened;
    std::vector<Step> steps;
  };
  // In the last case neither 1003 nor its base model 1002 is listed, so the position falls back to
  // the first entry and there is no previous. Going to 1002 finds its base model 1001 at index 1,
  // so both steps show. At 1001 itself the index is still 1, and next leads to 1005 at index 2.
  const std::vector<Case> cases = {
      {"through the list",
       {kHayabusa, kZero21, kShoki},
       kHayabusa,
       {{0, kHayabusa, {false, true, false}},
        {Dialog::kNext, kZero21, {true, true, true}},
        {Dialog::kNext, kShoki, {true, false, false}}}},
      {"a list of one", {kShoki}, kShoki, {{0, kShoki, {false, false, false}}}},
      {"base models: own place, else the base model's, else the first",
       {kHayabusa, kType96, kShoki},
       kZero52,
       {{0, kZero52, {false, true, true}},
        {Dialog::kBaseModel, kZero21, {true, true, true}},
        {Dialog::kBaseModel, kType96, {true, true, false}},
        {Dialog::kNext, kShoki, {true, false, false}}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The opener's list is handed over by address, so it has to outlive the dialog; here it
    // belongs to the case table.
    Dialog dialog(main, 0, c.opened, &c.list);
    RunModal(dialog, [&](HWND shown) {
      for (const Step& step : c.steps) {
        SCOPED_TRACE(step.current);
        if (step.command != 0) PressItem(shown, step.command);
        EXPECT_EQ(dialog.GetCurrentWeapon(), step.current);
        EXPECT_EQ(StepButtons(dialog), step.buttons);
      }
      // Checked before closing, while the dialog has done all its steps: none of them may have
      // raised a message box.
      EXPECT_TRUE(platform::TakeShownMessageBoxes().empty());
      PressItem(shown, Dialog::kClose);
    });
    EXPECT_EQ(dialog.result, 0);
    EXPECT_TRUE(main->GetWeaponInfoWindows().empty()) << "the modal form has no slot";
  }
}

}  // namespace
