// The game-end notice: the camp's name and the reason on the reason's picture in either text size, and its
// timeline: the hold, then the wait for the main window's notice sound, or a click that ends it at once.
#include "windows/game_end_notice_dialog.h"

#include <gtest/gtest.h>

#include <vector>

#include "model/turns/victory.h"
#include "tests/windows/popup_test_support.h"

namespace {

using namespace popup_testing;
using Notice = Watched<KWTCGameEndNoticeDialog>;

// The picture comparison covers the entire notice, so stray drawing outside the two text lines
// counts as a difference too.
constexpr RECT kWhole{0, 0, kGameEndNoticeWidth, kGameEndNoticeHeight};

// Names country 3, the camp that all the notices below are about, before any notice is built.
class GameEndNoticeTest : public PopupTest {
 protected:
  GameEndNoticeTest() { NameCountry(3, "東方帝国"); }
};

TEST_F(GameEndNoticeTest, EachReasonShowsTheCampAndItsTextOnItsPicture) {
  OpenMain();
  struct Case {
    int reason;
    bool big;
    const char* text;
  };
  const std::vector<Case> cases = {
      {kNoticeCapitalLost, false, "の根拠地が制圧されました。"},
      {kNoticeTroopsLost, false, "の部隊が全滅しました。"},
      {kNoticeVictory, false, "が勝利条件を達成しました。"},
      {kNoticeVictory, true, "が勝利条件を達成しました。"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.reason << (c.big ? " big" : ""));
    // Set before the notice is created, so that its picture is drawn in the wanted text size.
    game().options.charSizeBig = c.big ? 1 : 0;
    Notice notice(main, 3, c.reason);
    // DoModal does not return until the notice ends, so the click that ends it has to be installed
    // beforehand.
    notice.onShown = [](Notice& shown) { ClickMiddle(shown.window); };
    ASSERT_TRUE(notice.DoModal());
    EXPECT_EQ(notice.result, 1);
    const int h = c.big ? 20 : 16;
    const int nameTop = c.big ? 259 : 262, textTop = c.big ? 285 : 286;
    // The bitmap stacks one picture per reason, so the reason times the notice height gives the
    // row to load from. Each text field is 18 character heights wide: it ends at 308 for size 16
    // and at 380 for size 20.
    const Pixels expected = PictureWith(
        LoadPicture("end_s.bmp", kGameEndNoticeWidth, c.reason * kGameEndNoticeHeight, kGameEndNoticeHeight),
        FontOf(game(), h, 400), [&](KWTCPictureCanvas& canvas) {
          canvas.Text(RECT{20, nameTop, 18 * h + 20, nameTop + h}, "東方帝国");
          canvas.Text(RECT{20, textTop, 18 * h + 20, textTop + h}, c.text);
        });
    EXPECT_EQ(Differences(ReadPixels(*notice.GetPicture()), expected, kWhole), 0);
  }
}

TEST_F(GameEndNoticeTest, AfterTheHoldItWaitsForTheNoticeSoundToEnd) {
  OpenMain();
  // The first two polls report the sound as still playing and the third reports silence.
  main->playingPolls = 2;
  Notice notice(main, 3, kNoticeVictory);
  DWORD holdEnded = 0;
  bool waiting = false;
  // The eight seconds are over at once: the hold timer's tick, as the timer would send it.
  notice.onShown = [&](Notice& shown) {
    EXPECT_EQ(main->soundPolls.load(), 0) << "no wait during the hold";
    holdEnded = GetTickCount();
    PostMessageA(shown.window, WM_TIMER, 1, 0);
  };
  // Looks at the notice right after it has handled the hold timer's tick, when it must have moved
  // on to waiting for the sound.
  notice.onHandled = [&](Notice& shown, UINT message, WPARAM timer) {
    if (message == WM_TIMER && timer == 1) waiting = shown.IsWaitingForSound();
  };
  ASSERT_TRUE(notice.DoModal());
  const DWORD waited = GetTickCount() - holdEnded;
  EXPECT_TRUE(waiting);
  EXPECT_EQ(main->soundPolls.load(), 3) << "two polls heard the sound, the third ended the notice";
  // Three polls take at least three intervals; the 10 ms allow for the coarse steps of the tick
  // count.
  EXPECT_GE(waited, 3 * kGameEndSoundPollMs - 10);
  EXPECT_EQ(notice.result, 1);
}

TEST_F(GameEndNoticeTest, AClickEndsItAtOnceEvenWhileTheSoundPlaysTheCloseCommandWithNothing) {
  OpenMain();
  // Far more playing polls than the test will use up, so the end must come from the click and not
  // from silence.
  main->playingPolls = 1000;
  Notice waiting(main, 3, kNoticeCapitalLost);
  waiting.onShown = [](Notice& shown) { PostMessageA(shown.window, WM_TIMER, 1, 0); };
  // Clicking on the first tick of timer 2 makes sure that the wait for the sound has begun, which
  // is why at least one poll is expected.
  waiting.onHandled = [](Notice& shown, UINT message, WPARAM timer) {
    if (message == WM_TIMER && timer == 2) ClickMiddle(shown.window, 0x02);
  };
  ASSERT_TRUE(waiting.DoModal());
  EXPECT_EQ(waiting.result, 1);
  EXPECT_GE(main->soundPolls.load(), 1);
  Notice closed(main, 3, kNoticeCapitalLost);
  // Closing still lets DoModal succeed, but the result is 0 where a click gives 1.
  closed.onShown = [](Notice& shown) { PostMessageA(shown.window, WM_CLOSE, 0, 0); };
  ASSERT_TRUE(closed.DoModal());
  EXPECT_EQ(closed.result, 0);
}

}  // namespace
