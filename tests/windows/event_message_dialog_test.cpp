// The event message popup: each kind's lines, the troop's icon and own name, the two camps of a territory
// entered in order, its place over the main window, and how it ends: by itself after three seconds, by a click
// or by the close command.
#include "windows/event_message_dialog.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "model/troops/troop_record.h"
#include "tests/windows/popup_test_support.h"

namespace {

using namespace popup_testing;
using Popup = Watched<KWTCEventMessageDialog>;

constexpr RECT kWhole{0, 0, kEventMessageWidth, kEventMessageHeight};

// Each test opens the main window itself, so that it can first change what the popup will find,
// such as the picture folder.
class EventMessageTest : public PopupTest {
 protected:
  EventMessageTest() {
    // The sprite is set on the weapon because the troop's icon is drawn from its weapon; the troop
    // refers to it by id 7.
    small.AddWeapon({.id = 7, .name = "戦車"}).unitSprite = 1001;
    troop = small.AddTroop({.country = 1, .weapon = 7, .column = 2, .row = 2});
    // A name the user gave the troop.
    std::strcpy(small.TroopRecord(1, troop).name, "第七戦車隊");
    NameCountry(2, "北方連合");
    NameCountry(5, "南部同盟");
  }

  // Runs the popup until a click on it once it is shown; answers its picture.
  Pixels ShowAndClick(int kind, int first, int second, int* result = nullptr) {
    Popup popup(main, kind, first, second);
    popup.onShown = [](Popup& shown) { ClickMiddle(shown.window); };
    EXPECT_TRUE(popup.DoModal());
    if (result != nullptr) *result = popup.result;
    return ReadPixels(*popup.GetPicture());
  }

  HFONT MessageFont() { return FontOf(game(), 14, 400); }

  int troop = 0;
};

TEST_F(EventMessageTest, EachTroopKindShowsItsLineTheTroopsIconAndItsOwnName) {
  OpenMain();
  struct Case {
    int kind;
    const char* line;
    RECT first, second;
  };
  // Kinds 0 and 1 begin their text at x 48, the others at 46. Each line is 14 pixels high like the
  // font, with one pixel between the two.
  const std::vector<Case> cases = {
      {0, "燃料切れで墜落しました。", {48, 14, 216, 28}, {48, 29, 272, 43}},
      {1, "増援部隊が到着しました。", {48, 14, 258, 28}, {48, 29, 272, 43}},
      {5, "誤射が発生しました。", {46, 14, 286, 28}, {46, 29, 272, 43}},
      {6, "敵部隊に遭遇しました。", {46, 14, 286, 28}, {46, 29, 272, 43}},
      {7, "敵部隊の迎撃に遇いました。", {46, 14, 286, 28}, {46, 29, 272, 43}},
      {9, "自動行軍で移動できませんでした。", {46, 14, 286, 28}, {46, 29, 272, 43}},
      {10, "オート追尾目標部隊を見失いました。", {46, 14, 286, 28}, {46, 29, 272, 43}},
      {17, "濁流に流され全滅しました。", {46, 14, 286, 28}, {46, 29, 272, 43}},
  };
  const Pixels plain = Picture("event_s.bmp");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind);
    // Starts at a value that neither ending gives, so a result that was not set can't pass for 1.
    int result = -1;
    const Pixels shown = ShowAndClick(c.kind, 1, troop, &result);
    EXPECT_EQ(result, 1) << "a click ends it as done";
    const Pixels expected = PictureWith(LoadPicture("event_s.bmp"), MessageFont(), [&](KWTCPictureCanvas& canvas) {
      game().DrawUnit32(canvas.Handle(), 12, 12, 1, 7, 1);
      canvas.Text(c.first, c.line);
      canvas.Text(c.second, "第七戦車隊");
    });
    EXPECT_EQ(Differences(shown, expected, kWhole), 0);
    // Guards the comparison above: if the icon or the name failed to draw in the expected picture
    // as well, both pictures would agree without showing it.
    EXPECT_GT(Differences(plain, expected, RECT{12, 12, 44, 40}), 0) << "the icon shows";
    EXPECT_GT(Differences(plain, expected, c.second), 0) << "the name shows";
  }
}

TEST_F(EventMessageTest, ATerritoryEnteredNamesTheEnteringCampFirst) {
  OpenMain();
  // Both lines start at x 12, where the troop kinds have their icon, since this kind names camps
  // and draws no troop.
  const RECT first{12, 14, 272, 28}, second{12, 29, 272, 43};
  const Pixels shown = ShowAndClick(kEventMessageTerritoryEntered, 2, 5);
  const Pixels expected = PictureWith(LoadPicture("event_s.bmp"), MessageFont(), [&](KWTCPictureCanvas& canvas) {
    canvas.Text(first, "北方連合陣営が");
    canvas.Text(second, "南部同盟陣営領に進入しました。");
  });
  EXPECT_EQ(Differences(shown, expected, kWhole), 0);
  // The same camps the other way round must change both lines, which shows that each argument has
  // its own line.
  const Pixels reversed = ShowAndClick(kEventMessageTerritoryEntered, 5, 2);
  EXPECT_GT(Differences(reversed, expected, first), 0);
  EXPECT_GT(Differences(reversed, expected, second), 0);
}

TEST_F(EventMessageTest, KindsNeverAskedForDrawNothingAndReadNoTroop) {
  OpenMain();
  const Pixels plain = Picture("event_s.bmp");
  // 14 with two camps, and values that name no troop.
  for (int kind : {14, 2, 99, -1}) {
    SCOPED_TRACE(kind);
    EXPECT_EQ(Differences(ShowAndClick(kind, 2, 5), plain, kWhole), 0);
  }
  // A troop kind whose troop is gone still shows its line, without icon or name.
  const Pixels gone = ShowAndClick(kEventMessageArrived, 1, 40);
  EXPECT_EQ(Differences(gone, plain, RECT{12, 12, 44, 40}), 0);
  EXPECT_GT(Differences(gone, plain, RECT{48, 14, 258, 28}), 0);
}

TEST_F(EventMessageTest, ItSitsInTheMiddleOfTheMainWindowAndShowsItsPicture) {
  OpenMain();
  Popup popup(main, kEventMessageCrash, 1, troop);
  RECT place{};
  std::unique_ptr<platform::Bitmap> screen;
  popup.onShown = [&](Popup& shown) {
    GetWindowRect(shown.window, &place);
    // The screenshot is taken before the click, while the window still exists; its place is read
    // here for the same reason.
    screen = platform::headless::WindowScreenshot(shown.window);
    ClickMiddle(shown.window);
  };
  ASSERT_TRUE(popup.DoModal());
  const POINT middle = MiddleOfMain(kEventMessageWidth, kEventMessageHeight);
  EXPECT_EQ(place.left, middle.x);
  EXPECT_EQ(place.top, middle.y);
  EXPECT_EQ(place.right - place.left, kEventMessageWidth);
  EXPECT_EQ(place.bottom - place.top, kEventMessageHeight);
  ASSERT_NE(screen, nullptr);
  const Pixels picture = ReadPixels(*popup.GetPicture());
  int wrong = 0;
  for (int y = 0; y < kEventMessageHeight; ++y) {
    // The mask drops the screenshot's top byte, so the colours alone are compared.
    for (int x = 0; x < kEventMessageWidth; ++x) wrong += (screen->Get(x, y) & 0xFFFFFF) != picture.At(x, y);
  }
  EXPECT_EQ(wrong, 0);
}

TEST_F(EventMessageTest, LeftAloneItClosesItselfAfterThreeSeconds) {
  OpenMain();
  Popup popup(main, kEventMessageMet, 1, troop);
  const DWORD start = GetTickCount();
  ASSERT_TRUE(popup.DoModal());
  // Unsigned subtraction gives the right span even if the tick counter wraps round in between.
  const DWORD elapsed = GetTickCount() - start;
  EXPECT_EQ(popup.result, 1);
  EXPECT_GE(elapsed, kEventMessageCloseMs);
  // The upper limit leaves three seconds for a slow machine and still catches a popup that doesn't
  // end by itself.
  EXPECT_LT(elapsed, kEventMessageCloseMs + 3000);
}

TEST_F(EventMessageTest, ARightClickEndsItAsDoneTheCloseCommandAsNothing) {
  OpenMain();
  Popup clicked(main, kEventMessageMet, 1, troop);
  clicked.onShown = [](Popup& shown) { ClickMiddle(shown.window, 0x02); };
  ASSERT_TRUE(clicked.DoModal());
  EXPECT_EQ(clicked.result, 1);
  Popup closed(main, kEventMessageMet, 1, troop);
  // The close command is posted, so it is handled by the modal loop after this callback has
  // returned.
  closed.onShown = [](Popup& shown) { PostMessageA(shown.window, WM_CLOSE, 0, 0); };
  ASSERT_TRUE(closed.DoModal());
  // The result is how a caller tells the endings apart: 1 for a click or the time running out, 0
  // for the close command.
  EXPECT_EQ(closed.result, 0);
}

TEST_F(EventMessageTest, WithoutItsPictureItStillShowsItsLines) {
  // Done before the main window opens, so the popup can't have the picture from earlier.
  // fs::remove takes a single entry and not a tree, so bmp must be a link or an empty folder here.
  fs::remove(fs::path(small.folder.Path()) / "bmp");
  fs::create_directory(fs::path(small.folder.Path()) / "bmp");
  OpenMain();
  const Pixels shown = ShowAndClick(kEventMessageArrived, 1, troop);
  int white = 0;
  // The area spans both text lines of the arrival kind, from y 14 to 43 and from x 48 to 272.
  for (int y = 14; y < 43; ++y) {
    for (int x = 48; x < 272; ++x) white += shown.At(x, y) == 0xFFFFFF ? 1 : 0;
  }
  EXPECT_GT(white, 50);
  EXPECT_EQ(shown.At(2, 2), 0u) << "on black";
}

}  // namespace
