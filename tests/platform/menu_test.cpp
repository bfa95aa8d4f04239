// Menus: the message order of a popup menu, greyed items, submenus, owner-drawn items and accelerators.
#include "platform/menu.h"

#include <gtest/gtest.h>

#include <mutex>
#include <vector>

#include "platform/backend/headless/headless_display.h"
#include "platform/owner_draw.h"
#include "platform/window_geometry.h"
#include "platform/window_input.h"
#include "tests/platform/window_test_helpers.h"
#include "tests/support/ui_thread.h"

using window_testing::Log;
using window_testing::Logged;

namespace {

// Drives menus on a headless display with injected mouse and keyboard input, and checks which
// messages and commands reach the owner window. The window procedure logs each message and stores
// command ids, while the test body injects input, waits for the display to go idle and then takes
// what was stored. The log and the command list are shared by the whole file, so leftovers have to
// be taken before a check. Windows and menus are made and destroyed inside the UI thread's Run,
// and a call that runs a menu loop goes through Post instead.
std::mutex commandsLock;
// Guarded by commandsLock, because the window procedure appends here while the test body takes
// from it.
std::vector<WPARAM> commands;

// Logs before it handles anything, so messages that end in the default procedure are recorded too.
// WM_COMMAND is stored and still goes on to DefWindowProcA.
LRESULT MenuOwnerProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  Log().Add(window, message);
  if (message == WM_COMMAND) {
    std::lock_guard lock(commandsLock);
    // The low word is the item's id. The high word tells a menu choice (0) from an accelerator
    // (1), and dropping it lets both be compared with the plain id.
    commands.push_back(LOWORD(wParam));
  }
  if (message == WM_MEASUREITEM) {
    auto* measure = reinterpret_cast<MEASUREITEMSTRUCT*>(lParam);
    // The height has to match the 18 pixels that ItemY assumes per row. With another height, the
    // rows below the owner-drawn item would shift and clicks aimed at position 2 would miss their
    // centre.
    measure->itemWidth = 238;
    measure->itemHeight = 18;
    return TRUE;
  }
  // Nothing is painted. TRUE only reports the message as handled, since the tests look at the
  // order of messages and not at pixels.
  if (message == WM_DRAWITEM) return TRUE;
  return DefWindowProcA(window, message, wParam, lParam);
}

// Moves the list out while the lock is still held, because the return value is built before the
// guard is destroyed. The shared vector is left empty, so a second call returns only what came in
// between.
std::vector<WPARAM> TakeCommands() {
  std::lock_guard lock(commandsLock);
  return std::move(commands);
}

// The filter for the log. Other messages, such as those from creating the window or moving the
// mouse, would otherwise sit between these and break the comparison by position.
const std::vector<UINT> kMenuMessages = {WM_ENTERMENULOOP, WM_INITMENU,     WM_INITMENUPOPUP, WM_MEASUREITEM,
                                         WM_DRAWITEM,      WM_EXITMENULOOP, WM_COMMAND};

// A popup at (100, 100): items are 18 pixels high from y = 102.
constexpr int kItemX = 130;
// Gives the middle of a row: position 0 is at 102 + 0 + 9 = 111, position 1 at 129 and position 2
// at 147.
int ItemY(int position) { return 102 + 18 * position + 9; }

}  // namespace

// Opens the same popup three times: once to choose the owner-drawn item, once to click the greyed
// one, and once to click only outside. The opening messages must be the same each time, and only
// the ending differs.
TEST(Menus, APopupMenuSendsItsMessagesInTheWindowsOrder) {
  window_testing::ScopedClass windowClass(MenuOwnerProc);
  window_testing::UiThread ui;
  HWND owner = nullptr;
  HMENU menu = nullptr;
  ui.Run([&] {
    owner = windowClass.Create(nullptr, WS_POPUP | WS_VISIBLE, "", 0, 400, 300);
    menu = CreatePopupMenu();
    AppendMenuA(menu, MF_STRING, 101, "移動");
    // For an owner-drawn item the last argument is a value kept for the owner, not a pointer to
    // text, so the cast number is not read as a string.
    AppendMenuA(menu, MF_OWNERDRAW, 102, reinterpret_cast<LPCSTR>(7));
    AppendMenuA(menu, MF_STRING | MF_GRAYED, 103, "解散");
  });
  ASSERT_TRUE(platform::headless::WaitIdle());
  // Drops the messages from creating the window and any commands of earlier tests, so the first
  // case starts from an empty record.
  Log().Take();
  TakeCommands();

  // Position -1 stands for touching no item at all. The flag tells whether a WM_COMMAND is
  // expected.
  struct Case {
    int position;
    bool commands;
  };
  for (const Case& c : std::vector<Case>{{1, true}, {2, false}, {-1, false}}) {
    SCOPED_TRACE(c.position);
    // TrackPopupMenu returns only when the menu loop ends, so Run, which waits for its function's
    // result, would block before any click could be injected. The flags do not ask for the choice
    // as a return value, so it arrives as WM_COMMAND.
    ui.Post([&] { TrackPopupMenu(menu, TPM_LEFTALIGN, 100, 100, 0, owner, nullptr); });
    ASSERT_TRUE(platform::headless::WaitIdle());
    if (c.position >= 0) {
      platform::InjectMouseMove(kItemX, ItemY(c.position));
      platform::InjectClick(kItemX, ItemY(c.position));
    }
    ASSERT_TRUE(platform::headless::WaitIdle());
    // A click on the greyed item leaves the menu open, so that case needs the outside click as
    // well. In the first case the choice has already closed the popup.
    if (c.position == 2 || c.position < 0) {
      platform::InjectClick(390, 290);  // outside the popup: the loop ends without a choice
      ASSERT_TRUE(platform::headless::WaitIdle());
    }
    std::vector<UINT> got;
    for (const Logged& entry : Log().Take(kMenuMessages)) got.push_back(entry.message);
    std::vector<UINT> want = {WM_ENTERMENULOOP, WM_INITMENU, WM_INITMENUPOPUP, WM_MEASUREITEM, WM_DRAWITEM};
    // Stops the test here if fewer than five messages came, because the slice below takes begin()
    // + 5. It also keeps size() - 2 in range further down.
    ASSERT_GE(got.size(), want.size());
    // Only the first five are compared in order. What follows up to the ending is left open, since
    // a moving highlight can cause more WM_DRAWITEM messages.
    EXPECT_EQ(std::vector<UINT>(got.begin(), got.begin() + 5), want);
    // The window may delete the menu in WM_EXITMENULOOP: the command comes after it, posted.
    if (c.commands) {
      EXPECT_EQ(got.back(), WM_COMMAND);
      EXPECT_EQ(got[got.size() - 2], WM_EXITMENULOOP);
      EXPECT_EQ(TakeCommands(), std::vector<WPARAM>{102});
    } else {
      EXPECT_EQ(got.back(), WM_EXITMENULOOP);
      EXPECT_TRUE(TakeCommands().empty());
    }
  }
  ui.Run([&] {
    // The popup is not attached to the window, so destroying the window would not free it.
    DestroyMenu(menu);
    DestroyWindow(owner);
  });
}

TEST(Menus, SubmenusOpenOnHoverAndTheirItemsChoose) {
  window_testing::ScopedClass windowClass(MenuOwnerProc);
  window_testing::UiThread ui;
  HWND owner = nullptr;
  HMENU menu = nullptr;
  ui.Run([&] {
    owner = windowClass.Create(nullptr, WS_POPUP | WS_VISIBLE, "", 0, 400, 300);
    menu = CreatePopupMenu();
    HMENU cargo = CreatePopupMenu();
    AppendMenuA(cargo, MF_STRING, 201, "積載");
    AppendMenuA(cargo, MF_STRING, 202, "降ろす");
    AppendMenuA(menu, MF_STRING, 101, "移動");
    // With MF_POPUP the id argument carries the submenu's handle. The submenu then belongs to its
    // parent, and destroying the parent menu destroys it too.
    AppendMenuA(menu, MF_POPUP, reinterpret_cast<UINT_PTR>(cargo), "輸送");
  });
  ASSERT_TRUE(platform::headless::WaitIdle());
  TakeCommands();
  ui.Post([&] { TrackPopupMenu(menu, 0, 100, 100, 0, owner, nullptr); });
  ASSERT_TRUE(platform::headless::WaitIdle());
  // Only a move, with no click: hovering has to be enough to open the submenu.
  platform::InjectMouseMove(kItemX, ItemY(1));
  ASSERT_TRUE(platform::headless::WaitIdle());
  RECT popupRect{};
  // This is the system's class name for menu windows, so the parent popup has it too. The check of
  // the top edge below shows that the submenu was the one found.
  HWND submenu = FindWindowA("#32768", nullptr);
  ASSERT_NE(submenu, nullptr);
  GetWindowRect(submenu, &popupRect);
  // The row's centre is 129, and less half a row that is 120, the top edge of the item's row. The
  // parent popup starts at 100, so it could not pass.
  EXPECT_EQ(popupRect.top, ItemY(1) - 9);  // beside its item
  // Skips the 2 pixel edge and the first row, then goes half a row down: 120 + 2 + 18 + 9 = 149,
  // the middle of the second item, 202.
  int x = popupRect.left + 20, y = popupRect.top + 2 + 18 + 9;
  platform::InjectMouseMove(x, y);
  platform::InjectClick(x, y);
  ASSERT_TRUE(platform::headless::WaitIdle());
  EXPECT_EQ(TakeCommands(), std::vector<WPARAM>{202});
  // Choosing in the submenu must close the parent popup as well, so no menu window may remain.
  EXPECT_EQ(FindWindowA("#32768", nullptr), nullptr);
  ui.Run([&] {
    DestroyMenu(menu);
    DestroyWindow(owner);
  });
}

// Translating an accelerator prepares the menu first, which gives the window its chance to grey
// the item. The item's state after that decides whether the command is sent.
TEST(Menus, AcceleratorsOfGreyedItemsSendNoCommand) {
  // Static because the window procedure below has to be a plain function pointer, so its lambda
  // cannot capture a local.
  static HMENU* barHandle = nullptr;
  window_testing::ScopedClass windowClass([](HWND window, UINT message, WPARAM wParam, LPARAM lParam) -> LRESULT {
    // The window greys its item when the menu is prepared, as the main window does while the computer plays.
    if (message == WM_INITMENUPOPUP && barHandle != nullptr) EnableMenuItem(*barHandle, 40032, MF_GRAYED);
    return MenuOwnerProc(window, message, wParam, lParam);
  });
  window_testing::UiThread ui;
  HWND owner = nullptr;
  HMENU bar = nullptr;
  HACCEL table = nullptr;
  ui.Run([&] {
    bar = CreateMenu();
    barHandle = &bar;
    HMENU game = CreatePopupMenu();
    AppendMenuA(game, MF_STRING, 40032, "次の部隊\tF1");
    AppendMenuA(game, MF_STRING, 40034, "全体図\tF3");
    AppendMenuA(bar, MF_POPUP, reinterpret_cast<UINT_PTR>(game), "ゲーム(&G)");
    owner = CreateWindowExA(0, windowClass.Name(), "", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 300, 200, nullptr, bar,
                            nullptr, nullptr);
    // FVIRTKEY makes the entries match virtual-key codes instead of characters. The ids repeat
    // those of the menu items, and that ties each key to an item's greyed state.
    ACCEL keys[2] = {{FVIRTKEY | FNOINVERT, VK_F1, 40032}, {FVIRTKEY | FNOINVERT, VK_F3, 40034}};
    table = CreateAcceleratorTableA(keys, 2);
  });
  TakeCommands();
  for (int key : {VK_F1, VK_F3}) {
    // Built by hand and passed straight to the translation, so neither the queue nor the focus
    // plays a part.
    MSG message{owner, WM_KEYDOWN, static_cast<WPARAM>(key), 1, 0, POINT{}};
    // Both keys give 1, even the greyed F1: the key counts as used although its command is held
    // back, so a message loop would not dispatch it further.
    EXPECT_EQ(ui.Run([&] { return TranslateAcceleratorA(owner, table, &message); }), 1);
  }
  EXPECT_EQ(TakeCommands(), std::vector<WPARAM>{40034});
  ui.Run([&] {
    // Cleared before the window goes, because it points to a local of this test and the procedure
    // reads it whenever a popup is prepared.
    barHandle = nullptr;
    DestroyAcceleratorTable(table);
    DestroyWindow(owner);
    DestroyMenu(bar);
  });
}

// Each case plays a series of key steps and then compares the commands sent. Every case must end
// with all popups closed, so the next one starts from the same state.
TEST(Menus, TheKeyboardOpensTheBarMovesAlongItAndChoosesByArrowsEnterAndMnemonics) {
  window_testing::ScopedClass windowClass(MenuOwnerProc);
  window_testing::UiThread ui;
  HWND owner = ui.Run([&] {
    HMENU bar = CreateMenu();
    HMENU game = CreatePopupMenu();
    AppendMenuA(game, MF_STRING, 40001, "保存(&S)");
    AppendMenuA(game, MF_STRING | MF_GRAYED, 40002, "再開(&R)");
    AppendMenuA(game, MF_STRING, 40003, "終了(&X)");
    HMENU view = CreatePopupMenu();
    HMENU zoom = CreatePopupMenu();
    AppendMenuA(zoom, MF_STRING, 40011, "拡大(&I)");
    // The submenu is the first item of its popup, and the second case relies on that to enter it
    // with a single Right.
    AppendMenuA(view, MF_POPUP, reinterpret_cast<UINT_PTR>(zoom), "倍率(&Z)");
    AppendMenuA(view, MF_STRING, 40012, "全体図(&M)");
    AppendMenuA(bar, MF_POPUP, reinterpret_cast<UINT_PTR>(game), "ゲーム(&G)");
    AppendMenuA(bar, MF_POPUP, reinterpret_cast<UINT_PTR>(view), "表示(&V)");
    return CreateWindowExA(0, windowClass.Name(), "", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 300, 200, nullptr, bar,
                           nullptr, nullptr);
  });
  ASSERT_TRUE(platform::headless::WaitIdle());
  // Injected keys go to the window with the focus, and a thread can set the focus only to its own
  // windows, hence the call through Run.
  ui.Run([&] { return SetFocus(owner); });
  TakeCommands();
  // Plays one chord: the keys go down in order and come up in reverse. For Alt with V that is Alt
  // down, V down, V up, Alt up. A failed assertion leaves only this lambda, not the test.
  auto press = [](std::vector<int> keys) {
    for (int key : keys) platform::InjectKey(key, true);
    for (auto key = keys.rbegin(); key != keys.rend(); ++key) platform::InjectKey(*key, false);
    ASSERT_TRUE(platform::headless::WaitIdle());
  };
  struct Case {
    const char* what;
    // The outer list holds the steps in order, the inner one the keys held down together in a
    // step.
    std::vector<std::vector<int>> keys;
    std::vector<WPARAM> commands;
  };
  // In the first case the first Down lands on 40001 and the second passes the greyed 40002 to
  // reach 40003. An empty command list means that the keys must choose nothing.
  const Case cases[] = {
      {"Alt alone, Down past the greyed item, Enter", {{VK_MENU}, {VK_DOWN}, {VK_DOWN}, {VK_RETURN}}, {40003}},
      {"F10, Right to the next popup, its submenu by Right, Enter",
       {{VK_F10}, {VK_RIGHT}, {VK_RIGHT}, {VK_RETURN}},
       {40011}},
      {"Alt with a mnemonic, then the item's mnemonic", {{VK_MENU, 'V'}, {'M'}}, {40012}},
      {"Left from the first popup wraps to the last; Esc closes", {{VK_F10}, {VK_LEFT}, {VK_ESCAPE}}, {}},
      {"a greyed item's mnemonic chooses nothing", {{VK_MENU, 'G'}, {'R'}, {VK_ESCAPE}}, {}},
  };
  for (const Case& c : cases) {
    for (const std::vector<int>& keys : c.keys) {
      press(keys);
      // Mnemonics inside a popup come as typed characters.
      if (keys.size() == 1 && keys[0] >= 'A' && keys[0] <= 'Z') {
        // Turns the key into its lower-case letter, so 'M' becomes 'm'. Chords with Alt have two
        // keys and are skipped, and the arrow, Enter, Esc and F10 codes lie outside 'A' to 'Z'.
        platform::InjectText(std::string(1, static_cast<char>(keys[0] - 'A' + 'a')));
        ASSERT_TRUE(platform::headless::WaitIdle());
      }
    }
    EXPECT_EQ(TakeCommands(), c.commands) << c.what;
    EXPECT_EQ(FindWindowA("#32768", nullptr), nullptr) << c.what;  // no popup left open
  }
  ui.Run([&] { return DestroyWindow(owner); });
}

TEST(Menus, EveryPopupOfTheBarIsPreparedWithItsOwnPosition) {
  static std::mutex lock;
  // Pairs of popup handle and reported position, in the order of preparation. Static, like its
  // lock, because the window procedure's lambda cannot capture.
  static std::vector<std::pair<HMENU, int>> prepared;
  window_testing::ScopedClass windowClass([](HWND window, UINT message, WPARAM wParam, LPARAM lParam) -> LRESULT {
    if (message == WM_INITMENUPOPUP) {
      std::lock_guard guard(lock);
      // The low word of lParam is the position of the item that opens the popup. The high word
      // only tells whether it is the window's system menu.
      prepared.emplace_back(reinterpret_cast<HMENU>(wParam), LOWORD(lParam));
    }
    return MenuOwnerProc(window, message, wParam, lParam);
  });
  auto take = [] {
    std::lock_guard guard(lock);
    return std::move(prepared);
  };
  window_testing::UiThread ui;
  std::vector<HMENU> popups;
  HWND owner = ui.Run([&] {
    HMENU bar = CreateMenu();
    for (const char* name : {"ファイル(&F)", "ゲーム(&G)", "表示(&V)"}) {
      HMENU popup = CreatePopupMenu();
      // The vector grows with each round, so the ids run 40001, 40002, 40003, and popups[i] is the
      // popup at bar position i.
      AppendMenuA(popup, MF_STRING, 40001 + popups.size(), "項目");
      AppendMenuA(bar, MF_POPUP, reinterpret_cast<UINT_PTR>(popup), name);
      popups.push_back(popup);
    }
    return CreateWindowExA(0, windowClass.Name(), "", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 400, 200, nullptr, bar,
                           nullptr, nullptr);
  });
  ASSERT_TRUE(platform::headless::WaitIdle());
  ui.Run([&] { return SetFocus(owner); });
  POINT origin{0, 0};
  ui.Run([&] { return ClientToScreen(owner, &origin); });
  // The bar lies directly above the client area, so half its height up from the client origin is
  // the bar's middle line.
  const int barY = origin.y - platform::kMenuBarHeight / 2;
  auto popupLeft = [] {
    RECT rect{};
    GetWindowRect(FindWindowA("#32768", nullptr), &rect);
    return static_cast<int>(rect.left);
  };
  auto key = [](int code) {
    platform::InjectKey(code, true);
    platform::InjectKey(code, false);
    ASSERT_TRUE(platform::headless::WaitIdle());
  };
  // Each bar item's left edge, read from where its popup opens as Right walks along the bar.
  std::vector<int> lefts;
  platform::InjectClick(origin.x + 4, barY);
  ASSERT_TRUE(platform::headless::WaitIdle());
  for (std::size_t i = 0; i < popups.size(); ++i) {
    // Read before the Right that leaves this popup, so lefts[i] belongs to popups[i].
    lefts.push_back(popupLeft());
    key(VK_RIGHT);
  }
  key(VK_ESCAPE);
  // The walk above prepared popups as well. Those records are dropped so that each click below is
  // judged alone.
  take();
  for (std::size_t i = 0; i < popups.size(); ++i) {
    SCOPED_TRACE(i);
    platform::InjectClick(lefts[i] + 4, barY);
    ASSERT_TRUE(platform::headless::WaitIdle());
    // Closes the popup so that the next click starts with no menu open. Otherwise one round could
    // prepare more than the single popup expected.
    key(VK_ESCAPE);
    EXPECT_EQ(take(), (std::vector<std::pair<HMENU, int>>{{popups[i], static_cast<int>(i)}}));
  }
  // The keyboard's walk along the bar gives each popup its position too.
  key(VK_F10);
  key(VK_RIGHT);
  key(VK_RIGHT);
  key(VK_ESCAPE);
  // The list starts with position 0 although only two Rights were pressed, so F10 by itself has to
  // prepare the first popup.
  EXPECT_EQ(take(), (std::vector<std::pair<HMENU, int>>{{popups[0], 0}, {popups[1], 1}, {popups[2], 2}}));
  EXPECT_EQ(FindWindowA("#32768", nullptr), nullptr);
  ui.Run([&] { return DestroyWindow(owner); });
}
