// The options dialog opened by the game menu's options command: the options shown in its controls and stored
// only on OK, the dependent controls, the volume sliders, the display-method note, its shape and its face.
#include "flow/environment_dialog.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <tuple>
#include <vector>

#include "platform/controls.h"
#include "platform/message_box.h"
#include "platform/region.h"
#include "platform/trackbar.h"
#include "screen/main_window_menu.h"
#include "tests/platform/stored_screenshot.h"
#include "tests/windows/popup_test_support.h"

namespace {

using namespace screen_kit;
using Dialog = KWTCEnvironmentDialog;
namespace fs = std::filesystem;

// Binds the options by reference so that two sets can be compared in one expression. The tuple
// must not outlive the options it was made from. An option that is not named here is not covered
// by the cancel test, so a new one has to be added.
auto Tie(const KWTCGameOptions& o) {
  return std::tie(o.showFight, o.fightOnReal, o.fightOfAll, o.mapOnTroopNum, o.mapOnBombAnim, o.mapOnLabel,
                  o.mapOnLabelSize, o.playBgm, o.playSe, o.playChime, o.showIncome, o.showTurnEnd, o.troopCommandFix,
                  o.mapOnWinLabel, o.mapOnWinLabelSize, o.troopMoveAnim, o.waveVolume, o.seVolume, o.autoSave,
                  o.autoSaveCountry, o.stageNight, o.hel, o.troopListOption, o.showUnitIcon, o.selArms, o.selArmsKind,
                  o.playMoneyAlarm, o.moneyAlarm, o.askIntercept, o.showBuildDialog, o.showSwerve, o.movingFight,
                  o.charSizeBig, o.showHistoryNavi);
}

bool Checked(HWND dialog, int id) { return SendDlgItemMessageA(dialog, id, BM_GETCHECK, 0, 0) == BST_CHECKED; }
bool Enabled(HWND dialog, int id) { return IsWindowEnabled(GetDlgItem(dialog, id)) != FALSE; }
// What the sliders made heard.
struct Heard : KWTCEnvironmentSound {
  // Volumes are kept in the order they arrive, so the last element is the one heard when the drag
  // ended.
  void SetBgmVolume(int volume) override { bgm.push_back(volume); }
  void SetSeVolume(int volume) override { se.push_back(volume); }
  void PlayChime() override { ++chimes; }
  std::vector<int> bgm, se;
  int chimes = 0;
};

// Tests go one of two ways. RunCommand sends the menu command to the main window and runs a script
// in the dialog that opens, as a player would. RunDirect builds the dialog itself, for tests that
// need its result or their own sound object. Both work on the options of the same game, which the
// tests set before the dialog opens and read again after it closes.
class EnvironmentDialogTest : public popup_testing::PopupTest {
 protected:
  // Boxes of the tests before do not count.
  EnvironmentDialogTest() { platform::TakeShownMessageBoxes(); }
  KWTCGameOptions& options() { return game().options; }

  // Runs the dialog straight over the main window with the script inside its modal loop.
  int RunDirect(KWTCEnvironmentSound* sound, const std::function<void(HWND)>& script) {
    // No caption is given, since this dialog is the only one expected to open.
    ModalScript watch(nullptr, script);
    Dialog dialog(main, sound);
    // A value the dialog does not end with, so a 0 or 1 afterwards was set by the dialog.
    dialog.result = 5;
    EXPECT_TRUE(dialog.DoModal());
    EXPECT_TRUE(watch.ran);
    return dialog.result;
  }
};

TEST_F(EnvironmentDialogTest, TheMenuCommandShowsTheOptionsAndStoresTheChangesOnlyOnOk) {
  OpenMain();
  options().showUnitIcon = 0;
  options().mapOnLabelSize = 1;
  options().fightOfAll = 0;
  options().troopCommandFix = 1;
  options().troopMoveAnim = 2;
  options().moneyAlarm = 12345;
  options().seVolume = -1500;
  // The lowest volume is a special value of its own, not the bottom of the slider's linear range,
  // so it is tested apart from -1500.
  options().waveVolume = Dialog::kSilence;
  options().hel = 0;
  // Control, whether it shows checked, and what clicking it stores.
  struct Row {
    int id;
    bool shown;
  };
  // Follows from the options above: showUnitIcon 0 checks the picture button, mapOnLabelSize 1 the
  // large label, and troopMoveAnim 2 the third button counted from kMoveAnimFirst. The troop
  // number box relies on the game's starting options.
  const Row shown[] = {
      {Dialog::kUnitIcon, false},         {Dialog::kUnitPicture, true},   {Dialog::kLabelSmall, false},
      {Dialog::kLabelLarge, true},        {Dialog::kFightOfUser, true},   {Dialog::kFightOfAll, false},
      {Dialog::kCommandFree, false},      {Dialog::kCommandFixed, true},  {Dialog::kMoveAnimFirst, false},
      {Dialog::kMoveAnimFirst + 2, true}, {Dialog::kMapOnTroopNum, true}, {Dialog::kHel, false},
  };
  const CommandRun run = RunCommand(main->window, kCmdOptions, [&](HWND dialog) {
    const SIZE client = ClientSize(dialog);
    EXPECT_EQ(client.cx, Dialog::kClientWidth);
    EXPECT_EQ(client.cy, Dialog::kClientHeight);
    EXPECT_TRUE(SameRect(PlaceOf(dialog, Dialog::kShowFight), RECT{14, 378, 177, 392}));
    EXPECT_TRUE(SameRect(PlaceOf(dialog, Dialog::kMoneyAlarm), RECT{312, 106, 384, 126}));
    EXPECT_TRUE(SameRect(PlaceOf(dialog, Dialog::kOk), RECT{220, 476, 324, 512}));
    for (const Row& row : shown) EXPECT_EQ(Checked(dialog, row.id), row.shown) << row.id;
    EXPECT_EQ(TextOf(GetDlgItem(dialog, Dialog::kMoneyAlarm)), "12345");
    EXPECT_EQ(SliderPosition(dialog, Dialog::kWaveVolume), 0) << "silence is the far left";
    // The slider runs from 0 to 3000 and the volume is the position less 3000, so -1500 stands at
    // 1500.
    EXPECT_EQ(SliderPosition(dialog, Dialog::kSeVolume), 1500);
    // A radio button changes only its own group.
    PressItem(dialog, Dialog::kUnitIcon);
    PressItem(dialog, Dialog::kLabelSmall);
    // The second button of the group, stored as 1.
    PressItem(dialog, Dialog::kMoveAnimFirst + 1);
    PressItem(dialog, Dialog::kMapOnTroopNum);
    EXPECT_TRUE(Checked(dialog, Dialog::kUnitIcon));
    EXPECT_FALSE(Checked(dialog, Dialog::kUnitPicture));
    EXPECT_TRUE(Checked(dialog, Dialog::kLabelSmall));
    EXPECT_FALSE(Checked(dialog, Dialog::kLabelLarge));
    EXPECT_TRUE(Checked(dialog, Dialog::kCommandFixed)) << "the other groups keep their choice";
    EXPECT_TRUE(Checked(dialog, Dialog::kFightOfUser));
    // Emptying the field checks that OK copes with text that holds no number.
    SetDlgItemTextA(dialog, Dialog::kMoneyAlarm, "");
    EXPECT_EQ(options().showUnitIcon, 0) << "nothing is stored before OK";
    EXPECT_EQ(options().troopMoveAnim, 2);
    PressItem(dialog, Dialog::kOk);
  });
  ASSERT_TRUE(run.shown);
  EXPECT_FALSE(run.forced);
  EXPECT_EQ(options().showUnitIcon, 1);
  EXPECT_EQ(options().mapOnLabelSize, 0);
  EXPECT_EQ(options().troopMoveAnim, 1);
  EXPECT_EQ(options().mapOnTroopNum, 0);
  EXPECT_EQ(options().moneyAlarm, 0) << "an empty field is 0";
  EXPECT_EQ(options().troopCommandFix, 1);
  EXPECT_EQ(options().fightOfAll, 0);
  // The untouched slider at 0 must give back -10000; the linear rule alone would turn it into
  // -3000.
  EXPECT_EQ(options().waveVolume, Dialog::kSilence);
  EXPECT_EQ(options().seVolume, -1500);
  EXPECT_TRUE(platform::TakeShownMessageBoxes().empty()) << "the display method did not change";
}

TEST_F(EnvironmentDialogTest, CancelRightClickAndCloseKeepEveryOption) {
  OpenMain();
  options().moneyAlarm = 77;
  // A copy, not a reference, so it keeps the old values if a run changes the game's options.
  const KWTCGameOptions before = options();
  // Three ways out without OK: the button, a right click on the dialog and the close message.
  const std::function<void(HWND)> ends[] = {
      [](HWND dialog) { PressItem(dialog, Dialog::kCancel); },
      [](HWND dialog) { PressAt(dialog, 440, 20, VK_RBUTTON); },
      [](HWND dialog) { PostMessageA(dialog, WM_CLOSE, 0, 0); },
  };
  for (const auto& end : ends) {
    const CommandRun run = RunCommand(main->window, kCmdOptions, [&](HWND dialog) {
      // The controls are changed before each exit, so an exit that stored anything would show up
      // in the comparison.
      for (int id : {Dialog::kShowFight, Dialog::kHel, Dialog::kCharNormal, Dialog::kPlayBgm}) PressItem(dialog, id);
      SetDlgItemTextA(dialog, Dialog::kMoneyAlarm, "999");
      DragThumb(dialog, Dialog::kSeVolume, -300);
      end(dialog);
    });
    ASSERT_TRUE(run.shown);
    EXPECT_FALSE(run.forced);
    EXPECT_TRUE(Tie(options()) == Tie(before));
  }
  EXPECT_TRUE(platform::TakeShownMessageBoxes().empty());
}

TEST_F(EnvironmentDialogTest, CheckBoxesEnableTheirDependentsBothWays) {
  OpenMain();
  // Two boxes start checked and three unchecked, so the dialog has to set up its dependents in
  // both states before the first click.
  options().showFight = 0;
  options().mapOnLabel = 1;
  options().mapOnWinLabel = 0;
  options().autoSave = 0;
  options().playMoneyAlarm = 1;
  struct Row {
    int checkBox;
    std::vector<int> dependents;
    bool enabledAtFirst;
  };
  const Row rows[] = {
      {Dialog::kShowFight,
       {Dialog::kFightOnReal, Dialog::kFightOnEasy, Dialog::kFightOfUser, Dialog::kFightOfAll},
       false},
      {Dialog::kMapOnLabel, {Dialog::kLabelSmall, Dialog::kLabelLarge}, true},
      {Dialog::kMapOnWinLabel, {Dialog::kWinLabelSmall, Dialog::kWinLabelLarge}, false},
      {Dialog::kAutoSave, {Dialog::kAutoSaveCountry}, false},
      {Dialog::kPlayMoneyAlarm, {Dialog::kMoneyAlarm}, true},
  };
  const CommandRun run = RunCommand(main->window, kCmdOptions, [&](HWND dialog) {
    for (const Row& row : rows) {
      SCOPED_TRACE(row.checkBox);
      bool expected = row.enabledAtFirst;
      // Step 0 checks the state at opening, step 1 the state after one click and step 2 after two,
      // so enabling and disabling are both seen whichever way the row began.
      for (int step = 0; step < 3; ++step) {
        for (int id : row.dependents) EXPECT_EQ(Enabled(dialog, id), expected) << id << " step " << step;
        PressItem(dialog, row.checkBox);
        expected = !expected;
      }
    }
    EXPECT_TRUE(Enabled(dialog, Dialog::kSelArms)) << "1030 depends on nothing";
    PressItem(dialog, Dialog::kCancel);
  });
  ASSERT_TRUE(run.shown);
}

TEST_F(EnvironmentDialogTest, TheSlidersAreHeardWhileDraggedAndTheFarLeftIsSilence) {
  OpenMain();
  options().waveVolume = -1000;
  options().seVolume = 0;
  Heard heard;
  const int result = RunDirect(&heard, [&](HWND dialog) {
    // Starting from position 2000, the thumb is dragged far enough left to stop at the end, where
    // the volume becomes silence.
    DragThumb(dialog, Dialog::kWaveVolume, -400);
    // A short drag from the right end at 3000, so the effects volume lands between the two ends.
    DragThumb(dialog, Dialog::kSeVolume, -60);
    EXPECT_EQ(options().waveVolume, -1000) << "the game's volume changes only on OK";
    PressItem(dialog, Dialog::kOk);
  });
  EXPECT_EQ(result, 1);
  ASSERT_FALSE(heard.bgm.empty());
  EXPECT_EQ(heard.bgm.back(), Dialog::kSilence);
  ASSERT_FALSE(heard.se.empty());
  EXPECT_LT(heard.se.back(), 0);
  EXPECT_GT(heard.se.back(), -3000);
  // The sample is played on moves of the effects slider only, so the music drag adds no chime.
  EXPECT_EQ(heard.chimes, static_cast<int>(heard.se.size())) << "each effects move plays the sample";
  EXPECT_EQ(options().waveVolume, Dialog::kSilence);
  EXPECT_EQ(options().seVolume, heard.se.back());
  // Positions and values both ways.
  const std::pair<int, int> table[] = {{0, -10000}, {1, -2999}, {1500, -1500}, {3000, 0}};
  for (const auto& [position, volume] : table) {
    EXPECT_EQ(Dialog::VolumeOfPosition(position), volume);
    EXPECT_EQ(Dialog::PositionOfVolume(volume), position);
  }
}

TEST_F(EnvironmentDialogTest, TheDisplayMethodNoteShowsOncePerOkThatChangesIt) {
  OpenMain();
  options().hel = 0;
  platform::TakeShownMessageBoxes();
  // Clicks on the display-method box before OK, and whether the note shows.
  const std::pair<int, bool> runs[] = {{1, true}, {0, false}, {2, false}, {1, true}};
  for (const auto& [clicks, note] : runs) {
    // Copied before the command runs, because OK overwrites the option.
    const std::uint8_t before = options().hel;
    // The count is captured by a name of its own, because C++17 does not let a lambda capture a
    // structured binding directly.
    const CommandRun run = RunCommand(main->window, kCmdOptions, [&, clicks = clicks](HWND dialog) {
      for (int i = 0; i < clicks; ++i) PressItem(dialog, Dialog::kHel);
      PressItem(dialog, Dialog::kOk);
    });
    ASSERT_TRUE(run.shown);
    const auto boxes = platform::TakeShownMessageBoxes();
    ASSERT_EQ(boxes.size(), note ? 1u : 0u) << clicks;
    if (note) {
      EXPECT_EQ(boxes[0].caption, "注意");
      EXPECT_NE(boxes[0].text.find("「表示方法の変更」"), std::string::npos);
      EXPECT_EQ(boxes[0].type & MB_ICONWARNING, MB_ICONWARNING);
      EXPECT_NE(options().hel, before);
    } else {
      EXPECT_EQ(options().hel, before);
    }
  }
}

TEST_F(EnvironmentDialogTest, TheWindowIsShapedWithADitheredShadowAndDrawsItsFace) {
  OpenMain();
  const int result = RunDirect(nullptr, [&](HWND dialog) {
    // GetWindowRgn copies the shape into a region that must already exist, so an empty one is made
    // first. The copy belongs to the test, which deletes it after the points are checked.
    HRGN shape = CreateRectRgn(0, 0, 0, 0);
    ASSERT_NE(GetWindowRgn(dialog, shape), ERROR);
    struct Point {
      int x, y;
      bool inside;
    };
    // The body is 448 by 532 pixels. The shadow reaches 8 pixels further right and down and keeps
    // only the pixels whose x and y add up to an even number: (448, 16) is in, (449, 16) is out.
    // Two points with an even sum are still outside because the shadow starts later: (450, 10)
    // lies above it and (4, 536) to the left of it.
    const Point points[] = {{0, 0, true},     {447, 531, true}, {448, 16, true},   {449, 16, false},
                            {450, 10, false}, {455, 531, true}, {8, 532, true},    {9, 532, false},
                            {4, 536, false},  {455, 539, true}, {454, 539, false}, {452, 100, true}};
    for (const Point& point : points) {
      EXPECT_EQ(PtInRegion(shape, point.x, point.y) != FALSE, point.inside) << point.x << ", " << point.y;
    }
    DeleteObject(shape);
    window_testing::ExpectStoredScreenshot(dialog, "environment_dialog");
    PressItem(dialog, Dialog::kCancel);
  });
  EXPECT_EQ(result, 0);
}

TEST_F(EnvironmentDialogTest, WithoutItsPictureItSaysSoAndStillWorks) {
  // The program folder's pictures without env.bmp.
  const fs::path pictures = fs::path(small.folder.Path()) / "bmp";
  // Here bmp is a link to the shared pictures. Its target has to be read before the link is
  // removed.
  const fs::path probe = fs::read_symlink(pictures);
  // Removes the link alone; the folder it points to stays whole for the other tests.
  fs::remove(pictures);
  fs::create_directory(pictures);
  for (const fs::directory_entry& entry : fs::directory_iterator(probe)) {
    // Links the pictures one by one, leaving out the missing one, so that only this dialog's
    // picture fails to load.
    if (entry.path().filename() != "env.bmp") fs::create_symlink(entry.path(), pictures / entry.path().filename());
  }
  OpenMain();
  options().playSe = 1;
  const CommandRun run = RunCommand(main->window, kCmdOptions, [&](HWND dialog) {
    // Taken at the start of the script, so the one box came up before the dialog could be used.
    // The fixture has already cleared older ones.
    const auto boxes = platform::TakeShownMessageBoxes();
    ASSERT_EQ(boxes.size(), 1u) << "the picture's error is shown";
    EXPECT_NE((boxes[0].caption + boxes[0].text).find("env.bmp"), std::string::npos) << "it names the file";
    PressItem(dialog, Dialog::kPlaySe);
    PressItem(dialog, Dialog::kOk);
  });
  ASSERT_TRUE(run.shown);
  EXPECT_FALSE(run.forced);
  // It started at 1, so the 0 shows that both the click and OK still worked without the picture.
  EXPECT_EQ(options().playSe, 0);
}

TEST_F(EnvironmentDialogTest, TurningTheMusicOffOnOkStopsItAndCancelLeavesItPlaying) {
  // The main window that counts the music stops.
  class MusicMainWindow : public popup_testing::SoundMainWindow {
   public:
    using SoundMainWindow::SoundMainWindow;
    // Only counts, so the test can see the call without any sound playing.
    void StopBgm() override { ++stops; }
    int stops = 0;
  };
  // Built by hand in place of OpenMain so that the window is of the counting class. The local
  // pointer keeps that type for reading the count, while the fixture's main points to the same
  // window.
  auto* window = new MusicMainWindow(&small.Game(), "TEST_OPTIONS_MUSIC_CNAME");
  main = window;
  ASSERT_TRUE(main->Create());
  // Replaces the whole style, leaving a plain visible popup without a frame, before the window is
  // moved to its size.
  SetWindowLongA(main->window, GWL_STYLE, WS_POPUP | WS_VISIBLE | WS_CLIPCHILDREN);
  MoveWindow(main->window, 0, 0, popup_testing::kMainWidth, popup_testing::kMainHeight, TRUE);
  ShowWindow(main->window, SW_SHOW);
  options().playBgm = 1;
  // The button that ends the dialog after PlayBGM is unchecked, and the stops afterwards.
  const std::pair<int, int> runs[] = {{Dialog::kCancel, 0}, {Dialog::kOk, 1}};
  for (const auto& [end, stops] : runs) {
    const CommandRun run = RunCommand(main->window, kCmdOptions, [end = end](HWND dialog) {
      PressItem(dialog, Dialog::kPlayBgm);
      PressItem(dialog, end);
    });
    ASSERT_TRUE(run.shown);
    EXPECT_EQ(window->stops, stops);
  }
  EXPECT_EQ(options().playBgm, 0);
}

}  // namespace
