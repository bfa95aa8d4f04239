// The change-player dialog opened from the game menu's command: its lists per camp, the labels and names on its
// picture, what accepting and the ways of refusing do to the camps' participation, and its stored place.
#include "windows/change_player_dialog.h"

#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

#include "model/country.h"
#include "model/game_data.h"
#include "model/turns/game_progress.h"
#include "platform/combo_box.h"
#include "platform/gdi_text.h"
#include "platform/threads.h"
#include "screen/main_window_menu.h"
#include "tests/windows/popup_test_support.h"

namespace {

using namespace screen_kit;
using screen_kit::Differences;
using screen_kit::Pixels;
using Dialog = KWTCChangePlayerDialog;

// Reads the entries in list order. CB_GETLBTEXT takes no buffer size, so an entry must fit into 64
// bytes with its terminator. A count of CB_ERR, which is negative, gives an empty result.
std::vector<std::string> ItemsOf(HWND list) {
  std::vector<std::string> items;
  const LRESULT count = SendMessageA(list, CB_GETCOUNT, 0, 0);
  for (LRESULT i = 0; i < count; ++i) {
    char text[64] = {};
    SendMessageA(list, CB_GETLBTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(text));
    items.emplace_back(text);
  }
  return items;
}

// Prepares eight camps that cover each kind of list the dialog shows. The tests open the main
// window, run the menu command, and act on the dialog in a callback that also has to end it. They
// then compare the camps' participation with what they expect.
class ChangePlayerTest : public popup_testing::PopupTest {
 protected:
  ChangePlayerTest() {
    // 0 and 4 the user's, 1 and 5 the computer's, 2 eliminated, 3, 6 and 7 not taking part.
    const std::uint8_t participation[kCountryCount] = {1, 2, 1, 0, 1, 2, 0, 0};
    // Elimination shows only here: camp 2 still has participation 1 but is out of play, while
    // camps 3, 6 and 7 have 0 in both tables.
    const std::uint16_t inPlay[kCountryCount] = {1, 1, 0, 0, 1, 1, 0, 0};
    const char* names[kCountryCount] = {"蒼国", "紅国", "翠国", "黄国", "紫国", "空国", "橙国", "桃国"};
    for (int camp = 0; camp < kCountryCount; ++camp) {
      game().countries[camp].participation = participation[camp];
      game().countries[camp].inPlayState = inPlay[camp];
      NameCountry(camp, names[camp]);
    }
    // Camp 0 has the turn and is also the camp shown to the user, so handing it to the computer
    // touches the running phase.
    game().progress->currentCountry = 0;
    game().progress->playerCountry = 0;
    game().progress->phase = 4;
  }

  // A copy in camp order, so a whole row of camps can be compared at once.
  std::vector<std::uint8_t> Participation() {
    std::vector<std::uint8_t> now;
    for (const KWTCCountry& country : game().countries) now.push_back(country.participation);
    return now;
  }
};

TEST_F(ChangePlayerTest, EachCampHasItsListAndOnlyCampsInPlayCanBeChanged) {
  OpenMain();
  struct Case {
    std::vector<std::string> items;
    int selected;
    bool enabled;
  };
  // The order matters: index 0 is the user and index 1 the computer, one less than the
  // participation values 1 and 2. Camp 1 with participation 2 therefore has index 1 selected.
  const std::vector<std::string> choice = {"ユーザー", "ＣＰＵ"};
  const Case cases[kCountryCount] = {
      {choice, 0, true}, {choice, 1, true}, {{"滅亡"}, 0, false},   {{"不参戦"}, 0, false},
      {choice, 0, true}, {choice, 1, true}, {{"不参戦"}, 0, false}, {{"不参戦"}, 0, false},
  };
  // These are compared as handles further down, so the dialog must use the very same font objects
  // and not merely fonts that look alike.
  HFONT small = popup_testing::FontOf(game(), 12, 400);
  HFONT button = popup_testing::FontOf(game(), 14, 400);
  // The callback works on the open dialog and ends it with the refuse button. The forced flag
  // checked afterwards tells that this press was enough.
  const CommandRun run = RunCommand(main->window, kCmdChangePlayer, [&](HWND dialog) {
    const SIZE client = ClientSize(dialog);
    EXPECT_EQ(client.cx, Dialog::kClientWidth);
    EXPECT_EQ(client.cy, Dialog::kClientHeight);
    for (int camp = 0; camp < kCountryCount; ++camp) {
      SCOPED_TRACE(camp);
      HWND list = GetDlgItem(dialog, Dialog::kFirstList + camp);
      // A failed ASSERT leaves only the callback, so the press at its end would then be skipped.
      ASSERT_NE(list, nullptr);
      EXPECT_EQ(ItemsOf(list), cases[camp].items);
      EXPECT_EQ(SendMessageA(list, CB_GETCURSEL, 0, 0), cases[camp].selected);
      EXPECT_EQ(IsWindowEnabled(list) != FALSE, cases[camp].enabled);
      const RECT place = PlaceOf(dialog, Dialog::kFirstList + camp);
      // Four lists stand in a row, and the second row lies 69 lower. Camp 6 has column 2 and row
      // 1, so its list is at left 107 + 248 = 355 and top 69 + 46 = 115.
      EXPECT_EQ(place.left, 107 + 124 * (camp % 4));
      EXPECT_EQ(place.top, 69 * (camp / 4) + 46);
      EXPECT_EQ(place.right - place.left, 122);
      EXPECT_EQ(reinterpret_cast<HFONT>(SendMessageA(list, WM_GETFONT, 0, 0)), small);
    }
    EXPECT_EQ(TextOf(GetDlgItem(dialog, Dialog::kAccept)), "承認");
    EXPECT_EQ(TextOf(GetDlgItem(dialog, Dialog::kRefuse)), "否認");
    EXPECT_TRUE(SameRect(PlaceOf(dialog, Dialog::kAccept), RECT{398, 140, 494, 164}));
    EXPECT_TRUE(SameRect(PlaceOf(dialog, Dialog::kRefuse), RECT{504, 140, 600, 164}));
    EXPECT_EQ(reinterpret_cast<HFONT>(SendDlgItemMessageA(dialog, Dialog::kAccept, WM_GETFONT, 0, 0)), button);
    PressItem(dialog, Dialog::kRefuse);
  });
  ASSERT_TRUE(run.shown);
  EXPECT_FALSE(run.forced) << "否認 ends it";
}

TEST_F(ChangePlayerTest, ThePictureShowsTheLabelsAndTheNamesOfTheCampsTakingPart) {
  OpenMain();
  // Declared outside the callback because the picture is examined after the dialog has closed.
  std::unique_ptr<platform::Bitmap> shot;
  const CommandRun run = RunCommand(main->window, kCmdChangePlayer, [&](HWND dialog) {
    shot = platform::headless::WindowScreenshot(dialog);
    PressItem(dialog, Dialog::kRefuse);
  });
  ASSERT_TRUE(run.shown);
  ASSERT_NE(shot, nullptr);
  HFONT font = popup_testing::FontOf(game(), 14, 400);
  // The expected picture is made by drawing the same texts on the bare background with the same
  // font, so the comparison is exact to the pixel.
  auto expected = LoadPicture("changeplayer.bmp");
  {
    // The braces end each canvas before the next one draws on the same bitmap and before its
    // pixels are read.
    KWTCPictureCanvas labels(*expected, font, RGB(0, 0, 0));
    for (const auto& [text, top] : std::vector<std::pair<const char*, int>>{{"陣　営　色", 6},
                                                                            {"陣  営  名", 29},
                                                                            {"参  戦  者", 50},
                                                                            {"陣　営　色", 75},
                                                                            {"陣  営  名", 98},
                                                                            {"参  戦  者", 119}}) {
      RECT place{4, top, 104, top + 14};
      DrawTextA(labels.Handle(), text, -1, &place, DT_CENTER | DT_TOP | DT_SINGLELINE | DT_NOPREFIX);
    }
  }
  {
    KWTCPictureCanvas names(*expected, font, RGB(255, 255, 255));
    // The eliminated camp 2 keeps its name in the picture; camps 3, 6 and 7, which do not take
    // part, are left out.
    for (const auto& [camp, name] :
         std::vector<std::pair<int, const char*>>{{0, "蒼国"}, {1, "紅国"}, {2, "翠国"}, {4, "紫国"}, {5, "空国"}}) {
      // Camp 5 has column 1 and row 1: left is 231 and top is 69, so its name is drawn between
      // rows 96 and 110.
      const int left = 107 + 124 * (camp % 4), top = 69 * (camp / 4);
      RECT place{left, top + 27, left + 122, top + 41};
      DrawTextA(names.Handle(), name, -1, &place, DT_CENTER | DT_TOP | DT_SINGLELINE | DT_NOPREFIX);
    }
  }
  const Pixels want = screen_kit::ReadPixels(*expected);
  const Pixels plain = Picture("changeplayer.bmp");
  // The copy only provides the size; the loops replace every pixel with the screenshot's, masked
  // to its lower 24 bits.
  Pixels got = want;
  for (int y = 0; y < want.height; ++y) {
    for (int x = 0; x < want.width; ++x)
      got.data[static_cast<std::size_t>(y * want.width + x)] = shot->Get(x, y) & 0xFFFFFF;
  }
  // Everything above the lists' rows: the label column and the names; lists and buttons cover the rest.
  for (const RECT& area : {RECT{0, 0, 603, 46}, RECT{0, 69, 603, 115}, RECT{0, 115, 104, 169}}) {
    EXPECT_EQ(Differences(got, want, area), 0);
  }
  // Guards the comparison above: if drawing the texts had no effect, two bare pictures would agree
  // as well. These checks prove that the expected picture really differs from the background.
  EXPECT_GT(Differences(plain, want, RECT{4, 6, 104, 20}), 0) << "a label shows";
  EXPECT_GT(Differences(plain, want, RECT{107, 27, 229, 41}), 0) << "a name shows";
  // This is the name field of camp 3: 107 + 124 * 3 = 479, and 122 further is 601.
  EXPECT_EQ(Differences(plain, want, RECT{479, 27, 601, 41}), 0) << "a camp not taking part has no name";
}

// Each way of ending the dialog meets the same three altered lists, so only the ending can explain
// a different result. Accepting changes camps 0 and 1. Camp 2 stays at 1, since its list offers no
// choice between user and computer.
TEST_F(ChangePlayerTest, AcceptingWritesTheListsRefusingInAnyWayLeavesEveryCampAsItWas) {
  const std::vector<std::uint8_t> before = {1, 2, 1, 0, 1, 2, 0, 0};
  struct Case {
    const char* how;
    std::function<void(HWND)> end;
    std::vector<std::uint8_t> after;
  };
  const std::vector<Case> cases = {
      {"承認", [](HWND d) { PressItem(d, Dialog::kAccept); }, {2, 1, 1, 0, 1, 2, 0, 0}},
      {"否認", [](HWND d) { PressItem(d, Dialog::kRefuse); }, before},
      {"close", [](HWND d) { PostMessageA(d, WM_CLOSE, 0, 0); }, before},
      {"right button", [](HWND d) { PressAt(d, 300, 140, VK_RBUTTON); }, before},
  };
  OpenMain();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.how);
    // The main window stays open across the cases, so the values an earlier case accepted must be
    // put back before the next one.
    for (int camp = 0; camp < kCountryCount; ++camp) game().countries[camp].participation = before[camp];
    // Set before each run, so that the 0 found afterwards must come from this run; it is expected
    // after refusing too.
    game().gameUnchanged = 1;
    const CommandRun run = RunCommand(main->window, kCmdChangePlayer, [&](HWND dialog) {
      // Camp 0 to the computer, camp 1 to the user; the eliminated camp's list is forced to a choice it lacks.
      SendDlgItemMessageA(dialog, Dialog::kFirstList + 0, CB_SETCURSEL, 1, 0);
      SendDlgItemMessageA(dialog, Dialog::kFirstList + 1, CB_SETCURSEL, 0, 0);
      SendDlgItemMessageA(dialog, Dialog::kFirstList + 2, CB_SETCURSEL, 1, 0);
      c.end(dialog);
    });
    ASSERT_TRUE(run.shown);
    EXPECT_FALSE(run.forced);
    EXPECT_EQ(Participation(), c.after);
    EXPECT_EQ(game().gameUnchanged, 0) << "the change-player command marks the game changed";
  }
}

TEST_F(ChangePlayerTest, EveryCampToTheComputerIsAcceptedAndAListWithoutChoiceChangesNothing) {
  OpenMain();
  const CommandRun run = RunCommand(main->window, kCmdChangePlayer, [&](HWND dialog) {
    // Camps 0 and 4 are the only user camps in play, so accepting leaves no such camp to the user.
    // The dialog has to allow that.
    for (int camp : {0, 4}) SendDlgItemMessageA(dialog, Dialog::kFirstList + camp, CB_SETCURSEL, 1, 0);
    // No selection at all in camp 5's list.
    SendDlgItemMessageA(dialog, Dialog::kFirstList + 5, CB_SETCURSEL, static_cast<WPARAM>(-1), 0);
    PressItem(dialog, Dialog::kAccept);
  });
  ASSERT_TRUE(run.shown);
  // Camp 5 keeps its 2 although nothing was selected in its list, and camp 2 keeps its 1.
  EXPECT_EQ(Participation(), (std::vector<std::uint8_t>{2, 2, 1, 0, 2, 2, 0, 0}));
}

// A second thread waits for the end of the user's turn while this one works the dialog. Accepting
// must wake that wait with the answer false and move the shown camp on from 0.
TEST_F(ChangePlayerTest, HandingTheCampOfTheTurnToTheComputerEndsTheUsersPhaseAndShowsTheNextUserCamp) {
  OpenMain();
  game().mapGameRunning = 1;
  // Written by the waiting thread and read by this one, hence atomic. The value -1 means the wait
  // has not returned; 1 and 0 are its two answers.
  std::atomic<int> ended{-1};
  std::thread progress([&] { ended = small.Game().WaitForHumanTurnEnd() ? 1 : 0; });
  while (game().waitingForUser == 0) Pump();
  // The loop before this makes sure the other thread has reached its wait, so the dialog acts on a
  // phase that is really open.
  const CommandRun run = RunCommand(main->window, kCmdChangePlayer, [&](HWND dialog) {
    SendDlgItemMessageA(dialog, Dialog::kFirstList + 0, CB_SETCURSEL, 1, 0);
    PressItem(dialog, Dialog::kAccept);
  });
  // The wait has a limit, so a phase that does not end fails the test instead of blocking it.
  screen_kit::WaitFor([&] { return ended >= 0; }, 10000);
  // A wait left hanging by a fault is released so that the test can end.
  if (ended < 0) small.Game().SignalHumanTurnEnd(1);
  // Joining comes before the checks, because an ASSERT that returned with the thread still
  // joinable would end the whole program. The thread also uses locals of this test.
  progress.join();
  game().mapGameRunning = 0;
  ASSERT_TRUE(run.shown);
  EXPECT_EQ(ended, 0) << "the phase ended for the computer to take over";
  // Camp 2 is the user's but out of play; 4 is the next user camp after 0.
  EXPECT_EQ(game().progress->playerCountry, 4);
}

TEST_F(ChangePlayerTest, ItOpensWhereTheUserLastLeftIt) {
  OpenMain();
  RECT first{};
  ASSERT_TRUE(RunCommand(main->window, kCmdChangePlayer, [&](HWND dialog) {
                GetWindowRect(dialog, &first);
                // SWP_NOSIZE makes the two zeros count for nothing: only the place changes, and
                // the dialog keeps its size.
                SetWindowPos(dialog, nullptr, 40, 50, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
                PressItem(dialog, Dialog::kRefuse);
              }).shown);
  // The first time it sits over the middle of the main window.
  const POINT middle = MiddleOfMain(Dialog::kClientWidth, Dialog::kClientHeight);
  EXPECT_EQ(first.left, middle.x);
  EXPECT_EQ(first.top, middle.y);
  RECT second{};
  ASSERT_TRUE(RunCommand(main->window, kCmdChangePlayer, [&](HWND dialog) {
                GetWindowRect(dialog, &second);
                PressItem(dialog, Dialog::kRefuse);
              }).shown);
  // The first dialog was refused, so the place is remembered even when the choice is not accepted.
  EXPECT_EQ(second.left, 40);
  EXPECT_EQ(second.top, 50);
  EXPECT_EQ(second.right - second.left, Dialog::kClientWidth);
}

}  // namespace
