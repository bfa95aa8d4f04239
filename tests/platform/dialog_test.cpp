// Dialogs and controls: a modal dialog on another thread than its owner, keyboard navigation, and edits
// with byte limits, digits only and double-byte input.
#include "platform/dialog.h"

#include <gtest/gtest.h>

#include <atomic>
#include <future>
#include <string>
#include <vector>

#include "platform/backend/headless/headless_display.h"
#include "platform/controls.h"
#include "platform/gdi_bitmap.h"
#include "platform/message_box.h"
#include "platform/message_box_window.h"
#include "platform/window_geometry.h"
#include "platform/window_input.h"
#include "tests/platform/path_helpers.h"
#include "tests/platform/window_test_helpers.h"
#include "tests/support/ui_thread.h"

namespace {

constexpr int kEditId = 100;
std::atomic<int> ownerClicks{0};

INT_PTR TestDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
  if (message == WM_INITDIALOG) {
    CreateWindowExA(0, "Edit", "", WS_CHILD | WS_VISIBLE | WS_TABSTOP, 10, 10, 120, 20, dialog,
                    reinterpret_cast<HMENU>(kEditId), nullptr, nullptr);
    CreateWindowExA(0, "Button", "OK", WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON, 10, 40, 60, 22, dialog,
                    reinterpret_cast<HMENU>(IDOK), nullptr, nullptr);
    CreateWindowExA(0, "Button", "取消", WS_CHILD | WS_VISIBLE | WS_TABSTOP, 80, 40, 60, 22, dialog,
                    reinterpret_cast<HMENU>(IDCANCEL), nullptr, nullptr);
    return TRUE;
  }
  if (message == WM_COMMAND && (LOWORD(wParam) == IDOK || LOWORD(wParam) == IDCANCEL)) {
    char text[32] = {};
    GetDlgItemTextA(dialog, kEditId, text, sizeof text);
    EndDialog(dialog, LOWORD(wParam) == IDOK ? 1000 + static_cast<int>(std::string(text).size()) : 7);
    return TRUE;
  }
  return FALSE;
}

// The dialog a task posted to a thread's queue has opened: once every thread is idle, that task waits in the
// dialog's modal loop.
HWND WaitForDialog() {
  EXPECT_TRUE(platform::headless::WaitIdle());
  HWND dialog = FindWindowA("#32770", nullptr);
  return dialog != nullptr && IsWindowVisible(dialog) ? dialog : nullptr;
}

const DLGTEMPLATE kTemplate{WS_POPUP | WS_CAPTION | WS_VISIBLE | DS_MODALFRAME, 0, 0, 100, 50, 160, 80};

// The keys given have closed the dialog; when they have not, the button is pressed for them so that the
// dialog's thread comes back.
void ExpectClosedByTheKey(HWND dialog, int button) {
  ASSERT_TRUE(platform::headless::WaitIdle());
  const bool open = IsWindow(dialog) && IsWindowVisible(dialog);
  EXPECT_FALSE(open) << "the key did not press its button";
  if (open) PostMessageA(dialog, WM_COMMAND, static_cast<WPARAM>(button), 0);
}

}  // namespace

TEST(Dialogs, AModalDialogOnAnotherThreadDisablesItsOwnerAndAnswersItsResult) {
  window_testing::ScopedClass ownerClass([](HWND window, UINT message, WPARAM wParam, LPARAM lParam) -> LRESULT {
    if (message == WM_LBUTTONDOWN) ownerClicks++;
    return DefWindowProcA(window, message, wParam, lParam);
  });
  window_testing::UiThread ui;
  HWND owner = ui.Run([&] { return ownerClass.Create(nullptr, WS_POPUP | WS_VISIBLE, "", 0, 800, 600); });
  ASSERT_TRUE(platform::headless::WaitIdle());
  ownerClicks = 0;
  std::promise<INT_PTR> answer;
  window_testing::UiThread game;
  game.Post([&] { answer.set_value(DialogBoxIndirectParamA(nullptr, &kTemplate, owner, TestDialogProc, 0)); });
  HWND dialog = WaitForDialog();
  ASSERT_NE(dialog, nullptr);
  EXPECT_FALSE(IsWindowEnabled(owner));
  EXPECT_NE(GetWindowThreadProcessId(dialog, nullptr), GetWindowThreadProcessId(owner, nullptr));
  EXPECT_EQ(GetWindow(dialog, GW_OWNER), owner);

  platform::InjectClick(700, 500);  // on the owner, which refuses it
  ASSERT_TRUE(platform::headless::WaitIdle());
  EXPECT_EQ(ownerClicks.load(), 0);

  // The focus went to the edit (WM_INITDIALOG answered TRUE): typing reaches it; Tab goes on to OK.
  platform::InjectText(platform_testing::Utf8(u8"12表"));
  platform::InjectKey(VK_TAB, true);
  platform::InjectKey(VK_TAB, false);
  ASSERT_TRUE(platform::headless::WaitIdle());
  EXPECT_EQ(GetFocus(), nullptr);  // the focus belongs to the dialog's thread
  EXPECT_EQ(GetDlgCtrlID(GetWindow(dialog, GW_CHILD)), IDCANCEL);
  platform::InjectKey(VK_RETURN, true);
  platform::InjectKey(VK_RETURN, false);
  EXPECT_EQ(answer.get_future().get(), 1004);  // "12表" is four bytes
  EXPECT_TRUE(IsWindowEnabled(owner));
  EXPECT_FALSE(IsWindow(dialog));
  ui.Run([&] { DestroyWindow(owner); });
}

TEST(Dialogs, AModalDialogStaysAboveTheOwnersOtherWindowsThatTakeAClick) {
  static std::atomic<int> paletteClicks{0};
  window_testing::ScopedClass paletteClass([](HWND window, UINT message, WPARAM wParam, LPARAM lParam) -> LRESULT {
    if (message == WM_LBUTTONDOWN) paletteClicks++;
    return DefWindowProcA(window, message, wParam, lParam);
  });
  window_testing::UiThread ui;
  HWND owner = ui.Run([&] { return paletteClass.Create(nullptr, WS_POPUP | WS_VISIBLE, "", 0, 800, 600); });
  // A modeless window of the owner, under where the dialog opens.
  HWND palette = ui.Run([&] {
    return CreateWindowExA(0, paletteClass.Name(), "", WS_POPUP | WS_VISIBLE, 20, 20, 700, 400, owner, nullptr, nullptr,
                           nullptr);
  });
  ASSERT_TRUE(platform::headless::WaitIdle());
  std::promise<INT_PTR> answer;
  window_testing::UiThread game;
  game.Post([&] { answer.set_value(DialogBoxIndirectParamA(nullptr, &kTemplate, owner, TestDialogProc, 0)); });
  HWND dialog = WaitForDialog();
  ASSERT_NE(dialog, nullptr);
  auto above = [](HWND upper, HWND lower) {
    for (HWND next = GetWindow(upper, GW_HWNDNEXT); next != nullptr; next = GetWindow(next, GW_HWNDNEXT)) {
      if (next == lower) return true;
    }
    return false;
  };
  EXPECT_TRUE(above(dialog, palette));
  paletteClicks = 0;
  // A click on the palette where the dialog does not cover it reaches the palette, as the battle film's click
  // under its host dialog must; the dialog stays above. Then the palette raised by its own thread.
  platform::InjectClick(30, 30);
  ASSERT_TRUE(platform::headless::WaitIdle());
  EXPECT_EQ(paletteClicks.load(), 1);
  EXPECT_TRUE(above(dialog, palette));
  ui.Run([&] { return SetWindowPos(palette, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE); });
  ASSERT_TRUE(platform::headless::WaitIdle());
  EXPECT_TRUE(above(dialog, palette));
  PostMessageA(dialog, WM_COMMAND, IDCANCEL, 0);
  EXPECT_EQ(answer.get_future().get(), 7);
  // Once the dialog is gone the owner's windows are as before.
  platform::InjectClick(30, 30);
  ASSERT_TRUE(platform::headless::WaitIdle());
  EXPECT_EQ(paletteClicks.load(), 2);
  ui.Run([&] { DestroyWindow(owner); });
}

TEST(Dialogs, EscapeCancelsAndAClickOnAButtonEnds) {
  window_testing::UiThread ui;
  for (bool byClick : {false, true}) {
    std::promise<INT_PTR> answer;
    ui.Post([&] { answer.set_value(DialogBoxIndirectParamA(nullptr, &kTemplate, nullptr, TestDialogProc, 0)); });
    HWND dialog = WaitForDialog();
    ASSERT_NE(dialog, nullptr);
    if (byClick) {
      RECT button;
      GetWindowRect(GetDlgItem(dialog, IDOK), &button);
      platform::InjectClick(button.left + 5, button.top + 5);
    } else {
      platform::InjectKey(VK_ESCAPE, true);
    }
    EXPECT_EQ(answer.get_future().get(), byClick ? 1000 : 7);
  }
}

// A dialog whose edit has the focus and whose cancel button has the mnemonic C.
INT_PTR MnemonicDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
  if (message == WM_INITDIALOG) {
    CreateWindowExA(0, "Edit", "", WS_CHILD | WS_VISIBLE | WS_TABSTOP, 10, 10, 120, 20, dialog,
                    reinterpret_cast<HMENU>(kEditId), nullptr, nullptr);
    CreateWindowExA(0, "Button", "取消(&C)", WS_CHILD | WS_VISIBLE | WS_TABSTOP, 10, 40, 60, 22, dialog,
                    reinterpret_cast<HMENU>(IDCANCEL), nullptr, nullptr);
    return TRUE;
  }
  if (message == WM_COMMAND && LOWORD(wParam) == IDCANCEL) {
    EndDialog(dialog, 7);
    return TRUE;
  }
  return FALSE;
}

TEST(Dialogs, AMnemonicPressesItsButtonUnlessTheFocusedControlTakesTheLetter) {
  window_testing::UiThread ui;
  struct Case {
    bool tabToButton;  // the focus leaves the edit first
    bool alt;
  };
  for (const Case& c : std::vector<Case>{{false, true}, {true, false}, {true, true}}) {
    SCOPED_TRACE(testing::Message() << "tab " << c.tabToButton << " alt " << c.alt);
    std::promise<INT_PTR> answer;
    ui.Post([&] { answer.set_value(DialogBoxIndirectParamA(nullptr, &kTemplate, nullptr, MnemonicDialogProc, 0)); });
    HWND dialog = WaitForDialog();
    ASSERT_NE(dialog, nullptr);
    // C alone goes to the edit, which has the focus: the dialog stays.
    platform::InjectKey('C', true);
    platform::InjectKey('C', false);
    ASSERT_TRUE(platform::headless::WaitIdle());
    EXPECT_TRUE(IsWindowVisible(dialog));
    if (c.tabToButton) {
      platform::InjectKey(VK_TAB, true);
      platform::InjectKey(VK_TAB, false);
      ASSERT_TRUE(platform::headless::WaitIdle());  // the next key goes to the window that has the focus then
    }
    if (c.alt) platform::InjectKey(VK_MENU, true);
    platform::InjectKey('C', true);
    platform::InjectKey('C', false);
    if (c.alt) platform::InjectKey(VK_MENU, false);
    ExpectClosedByTheKey(dialog, IDCANCEL);
    EXPECT_EQ(answer.get_future().get(), 7);
  }
}

// A numbered dialog with its items: the items are there at WM_INITDIALOG in their dialog-unit places, the
// caption is the template's, and Enter presses the template's default button, which is not IDOK.
constexpr WORD kResourceId = 901;
constexpr WORD kYesId = 6;
const DLGITEMTEMPLATE kResourceItems[] = {
    {WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON, 0, 4, 20, 40, 12, IDCANCEL, "BUTTON", "取消"},
    {WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON, 0, 50, 20, 40, 12, kYesId, "Button", "はい"},
    {WS_VISIBLE | SS_LEFT, 0, 4, 4, 90, 8, 0xFFFF, "STATIC", "保存しますか"},
};
const DLGRESOURCE kResource{{WS_POPUP | WS_CAPTION, 0, 3, 0, 0, 100, 40}, "確認", kResourceItems};
std::atomic<bool> itemsAtInit{false};

INT_PTR ResourceDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
  if (message == WM_INITDIALOG) {
    itemsAtInit = GetDlgItem(dialog, kYesId) != nullptr && GetDlgItem(dialog, IDCANCEL) != nullptr;
    return TRUE;
  }
  if (message == WM_COMMAND) {
    EndDialog(dialog, LOWORD(wParam));
    return TRUE;
  }
  return FALSE;
}

TEST(Dialogs, ARegisteredResourceMakesItsItemsBeforeInitialisation) {
  platform::RegisterDialogResource(kResourceId, &kResource);
  window_testing::UiThread ui;
  std::promise<INT_PTR> answer;
  ui.Post([&] {
    answer.set_value(DialogBoxParamA(nullptr, MAKEINTRESOURCEA(kResourceId), nullptr, ResourceDialogProc, 0));
  });
  HWND dialog = WaitForDialog();
  ASSERT_NE(dialog, nullptr);
  EXPECT_TRUE(itemsAtInit.load());
  char caption[16] = {};
  GetWindowTextA(dialog, caption, sizeof caption);
  EXPECT_STREQ(caption, "確認");
  RECT yes{};
  GetWindowRect(GetDlgItem(dialog, kYesId), &yes);
  RECT units{50, 20, 90, 32};
  MapDialogRect(dialog, &units);
  EXPECT_EQ(yes.right - yes.left, units.right - units.left);
  POINT origin{0, 0};
  ClientToScreen(dialog, &origin);
  EXPECT_EQ(yes.left - origin.x, units.left);
  platform::InjectKey(VK_RETURN, true);
  platform::InjectKey(VK_RETURN, false);
  EXPECT_EQ(answer.get_future().get(), kYesId);
}

TEST(Edits, TypingKeepsToTheByteLimitAndDigitsOnly) {
  window_testing::UiThread ui;
  struct Case {
    DWORD style;
    int limit;
    const char8_t* typed;
    std::string want;  // Shift-JIS
  };
  for (const Case& c : std::vector<Case>{{0, 5, u8"ab表cd", "ab表c"},
                                         {0, 3, u8"ab表", "ab"},
                                         {ES_NUMBER, 4, u8"1a2表3456", "1234"},
                                         {0, 10, u8"ｱ部隊\b", "ｱ部"}}) {
    SCOPED_TRACE(c.want);
    HWND edit = ui.Run([&] {
      HWND made = CreateWindowExA(0, "Edit", "", WS_POPUP | WS_VISIBLE | c.style, 0, 0, 100, 20, nullptr, nullptr,
                                  nullptr, nullptr);
      SendMessageA(made, EM_LIMITTEXT, static_cast<WPARAM>(c.limit), 0);
      SetFocus(made);
      return made;
    });
    std::string typed = platform_testing::Utf8(c.typed);
    std::string text = typed.substr(0, typed.find('\b'));
    platform::InjectText(text);
    if (text.size() != typed.size()) {
      platform::InjectKey(VK_BACK, true);
      platform::InjectKey(VK_BACK, false);
    }
    ASSERT_TRUE(platform::headless::WaitIdle());
    char buffer[64] = {};
    GetWindowTextA(edit, buffer, sizeof buffer);
    EXPECT_EQ(std::string(buffer), c.want);
    DWORD start = 0, end = 0;
    SendMessageA(edit, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
    EXPECT_EQ(start, c.want.size());
    EXPECT_EQ(end, c.want.size());
    ui.Run([&] { DestroyWindow(edit); });
  }
}

// The map setup's numbers stand against the right edge of their fields: the text and a click on it follow the
// alignment.
TEST(Edits, AlignedTextIsDrawnAndClickedWhereItStands) {
  window_testing::UiThread ui;
  struct Case {
    DWORD style;
    int firstInk;   // the leftmost dark column of the text, within 3 pixels
    int clickX;     // a click there puts the caret
    DWORD caretAt;  // here
  };
  for (const Case& c : std::vector<Case>{{ES_LEFT, 2, 60, 2}, {ES_CENTER, -1, 20, 0}, {ES_RIGHT, -2, 60, 0}}) {
    SCOPED_TRACE(c.style);
    HWND edit = ui.Run([&] {
      return CreateWindowExA(0, "Edit", "12", WS_POPUP | WS_VISIBLE | c.style, 0, 0, 100, 20, nullptr, nullptr, nullptr,
                             nullptr);
    });
    ASSERT_TRUE(platform::headless::WaitIdle());
    auto desktop = platform::headless::Screenshot();
    int ink = -1, lastInk = -1;
    for (int x = 0; x < 100; ++x) {
      for (int y = 0; y < 20; ++y) {
        const COLORREF pixel = platform::ColorrefOf(desktop->Get(x, y));
        if (GetRValue(pixel) < 128 && GetGValue(pixel) < 128 && GetBValue(pixel) < 128) {
          if (ink < 0) ink = x;
          lastInk = x;
        }
      }
    }
    ASSERT_GE(ink, 0);
    const int width = lastInk - ink + 1;
    // Left: after the margin; centre: as far from both edges; right: the last ink before the right margin.
    const int expected = c.firstInk >= 0 ? c.firstInk : c.firstInk == -1 ? (100 - width) / 2 : 98 - width;
    EXPECT_NEAR(ink, expected, 3);
    platform::InjectClick(c.clickX, 10);
    ASSERT_TRUE(platform::headless::WaitIdle());
    DWORD start = 0, end = 0;
    SendMessageA(edit, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
    EXPECT_EQ(start, c.caretAt);
    ui.Run([&] { DestroyWindow(edit); });
  }
}

TEST(MessageBoxWindows, AWindowBoxIsModalOnItsThreadAndAnswersTheButtonPressed) {
  window_testing::UiThread ui;
  struct Case {
    UINT type;
    int key;  // VK_RETURN presses the default button, a letter the button it names
    bool alt;
    int answer;
  };
  for (const Case& c : std::vector<Case>{{MB_YESNO | MB_ICONEXCLAMATION, VK_RETURN, false, IDYES},
                                         {MB_YESNO | MB_DEFBUTTON2, VK_RETURN, false, IDNO},
                                         {MB_OK | MB_ICONERROR, VK_ESCAPE, false, IDOK},
                                         {MB_RETRYCANCEL, VK_ESCAPE, false, IDCANCEL},
                                         {MB_YESNO | MB_ICONQUESTION, 'N', false, IDNO},
                                         {MB_YESNO | MB_DEFBUTTON2, 'Y', false, IDYES},
                                         {MB_YESNOCANCEL, 'N', true, IDNO},
                                         {MB_ABORTRETRYIGNORE, 'I', false, IDIGNORE},
                                         {MB_RETRYCANCEL | MB_DEFBUTTON2, 'R', false, IDRETRY}}) {
    SCOPED_TRACE(testing::Message() << std::hex << c.type << " key " << c.key);
    std::promise<int> answer;
    ui.Post(
        [&] { answer.set_value(platform::ShowMessageBoxWindow(nullptr, "占領しますか？\n二行目", "確認", c.type)); });
    HWND box = WaitForDialog();
    ASSERT_NE(box, nullptr);
    char caption[16] = {};
    GetWindowTextA(box, caption, sizeof caption);
    EXPECT_STREQ(caption, "確認");
    if (c.alt) platform::InjectKey(VK_MENU, true);
    platform::InjectKey(c.key, true);
    platform::InjectKey(c.key, false);
    if (c.alt) platform::InjectKey(VK_MENU, false);
    ExpectClosedByTheKey(box, c.answer);
    EXPECT_EQ(answer.get_future().get(), c.answer);
  }
}

TEST(MessageBoxWindows, ALetterNamingNoButtonLeavesTheBoxOpen) {
  window_testing::UiThread ui;
  std::promise<int> answer;
  ui.Post([&] { answer.set_value(platform::ShowMessageBoxWindow(nullptr, "生産しますか？", "確認", MB_YESNO)); });
  HWND box = WaitForDialog();
  ASSERT_NE(box, nullptr);
  for (int key : {'A', 'X', '1'}) {
    platform::InjectKey(key, true);
    platform::InjectKey(key, false);
  }
  ASSERT_TRUE(platform::headless::WaitIdle());
  EXPECT_TRUE(IsWindowVisible(box));
  platform::InjectKey('N', true);
  platform::InjectKey('N', false);
  ExpectClosedByTheKey(box, IDNO);
  EXPECT_EQ(answer.get_future().get(), IDNO);
}
