// The generals dialog opened from the information menu: its armies and their generals, the page of the chosen
// general with its texts cut into lines and its ways of closing.
#include "windows/general_info_dialog.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "lib/dc.h"
#include "model/lists/general.h"
#include "platform/combo_box.h"
#include "platform/gdi_text.h"
#include "platform/list_box.h"
#include "screen/main_window_menu.h"
#include "tests/windows/popup_test_support.h"

namespace {

using namespace screen_kit;
using screen_kit::Differences;
using screen_kit::Pixels;
using Dialog = KWTCGeneralInfoDialog;

// Drives the dialog through window messages and checks it by pixels: the expected page is drawn
// here with the same font and compared with a capture. The records must be in place before the
// dialog opens, and SetGenerals replaces the whole list, so a reference to a general taken earlier
// must not be used after it.
class GeneralInfoTest : public popup_testing::PopupTest {
 protected:
  // 300 records reach past the last army's first general at 297, so no army is cut short unless a
  // test sets fewer.
  GeneralInfoTest() { SetGenerals(300); }

  void SetGenerals(int count) {
    game().generals.assign(static_cast<std::size_t>(count), KWTCGeneral{});
    // The number in the name is the index in the whole list, which lets a row be traced back to
    // its record: index 7 reads 将官007.
    for (int i = 0; i < count; ++i) std::snprintf(game().generals[i].name, sizeof(KWTCGeneral::name), "将官%03d", i);
  }

  // The item data is appended to what the caller's vector already holds, so each call needs a
  // fresh one.
  static std::vector<std::string> Rows(HWND list, std::vector<int>* data = nullptr) {
    std::vector<std::string> rows;
    const LRESULT count = SendMessageA(list, LB_GETCOUNT, 0, 0);
    for (LRESULT i = 0; i < count; ++i) {
      // LB_GETTEXT takes no buffer size, so the array has to be longer than any row; a name field
      // is 64 bytes.
      char text[80] = {};
      SendMessageA(list, LB_GETTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(text));
      rows.emplace_back(text);
      if (data != nullptr) data->push_back(static_cast<int>(SendMessageA(list, LB_GETITEMDATA, i, 0)));
    }
    return rows;
  }

  // Chooses as the user does: the selection, then the control's notice to the dialog.
  static void ChooseArmy(HWND dialog, int item) {
    SendDlgItemMessageA(dialog, Dialog::kArmies, CB_SETCURSEL, static_cast<WPARAM>(item), 0);
    // CB_SETCURSEL sends no CBN_SELCHANGE by itself. Without this message the dialog would keep
    // the old army's list.
    SendMessageA(dialog, WM_COMMAND, MAKEWPARAM(Dialog::kArmies, CBN_SELCHANGE),
                 reinterpret_cast<LPARAM>(GetDlgItem(dialog, Dialog::kArmies)));
    Pump();
  }
  static void ChooseRow(HWND dialog, int row) {
    SendDlgItemMessageA(dialog, Dialog::kNames, LB_SETCURSEL, static_cast<WPARAM>(row), 0);
    // A list box is likewise silent when its selection is set by message, so the notice is sent by
    // hand.
    SendMessageA(dialog, WM_COMMAND, MAKEWPARAM(Dialog::kNames, LBN_SELCHANGE),
                 reinterpret_cast<LPARAM>(GetDlgItem(dialog, Dialog::kNames)));
    Pump();
  }

  // The page as it should look: the labels, and each text's lines from its top.
  Pixels ExpectedPage(const std::vector<std::pair<int, std::vector<std::string>>>& texts) {
    tqCBitmap page;
    page.CreateCompatible(nullptr, Dialog::kClientWidth, Dialog::kClientHeight);
    tqCMemoryDC dc(nullptr);
    HGDIOBJ old = SelectObject(dc, page);
    dc.FillRect(0, 0, Dialog::kClientWidth, Dialog::kClientHeight, RGB(212, 208, 200));
    SelectObject(dc, popup_testing::FontOf(game(), 16, 400));
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, RGB(0, 0, 0));
    auto line = [&](int left, int top, int right, const std::string& text) {
      // One line is 16 pixels high and clipped to that box; DT_NOPREFIX keeps an ampersand as a
      // plain character.
      RECT place{left, top, right, top + 16};
      DrawTextA(dc, text.c_str(), -1, &place, DT_LEFT | DT_TOP | DT_SINGLELINE | DT_NOPREFIX);
    };
    // The labels start at x 220 and the texts at 300. The second name, drawn at y 8, has no label
    // of its own.
    for (const auto& [text, top] : std::vector<std::pair<const char*, int>>{{"名　　前：", 26},
                                                                            {"階　　級：", 68},
                                                                            {"役　　職：", 108},
                                                                            {"年　　代：", 148},
                                                                            {"実　　戦：", 170},
                                                                            {"備　　考：", 270}}) {
      line(220, top, 300, text);
    }
    for (const auto& [top, lines] : texts) {
      // Lines follow each other every 20 pixels: the second line of the text at 170 stands at 190.
      for (std::size_t k = 0; k < lines.size(); ++k) line(300, top + 20 * static_cast<int>(k), 732, lines[k]);
    }
    // The bitmap has to leave the device context before its pixels are read.
    SelectObject(dc, old);
    return screen_kit::ReadPixels(page);
  }

  // The dialog's client area as shown, in the page's size.
  static Pixels Shown(HWND dialog) {
    const Pixels shown = screen_kit::ClientPixels(dialog);
    // EXPECT, not ASSERT: a fatal assertion returns without a value and cannot stand in a function
    // that returns the picture.
    EXPECT_EQ(shown.width, Dialog::kClientWidth);
    EXPECT_EQ(shown.height, Dialog::kClientHeight);
    return shown;
  }
};

// The page right of the list, above the close button.
constexpr RECT kPage{212, 0, 680, 376};

TEST_F(GeneralInfoTest, TheGeneralsCommandShowsEveryArmyAndAllGeneralsWithOnlyTheLabels) {
  OpenMain();
  const CommandRun run = RunCommand(main->window, kCmdGenerals, [&](HWND dialog) {
    EXPECT_EQ(TextOf(dialog), "将官情報");
    const SIZE client = ClientSize(dialog);
    EXPECT_EQ(client.cx, Dialog::kClientWidth);
    EXPECT_EQ(client.cy, Dialog::kClientHeight);
    HWND armies = GetDlgItem(dialog, Dialog::kArmies);
    std::vector<std::string> items;
    for (LRESULT i = 0; i < SendMessageA(armies, CB_GETCOUNT, 0, 0); ++i) {
      char text[40] = {};
      SendMessageA(armies, CB_GETLBTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(text));
      items.emplace_back(text);
    }
    // Item 0 is the whole list and items 1 to 10 the armies, so a position here is the army number
    // that ChooseArmy takes.
    EXPECT_EQ(items, (std::vector<std::string>{"全将官", "大日本帝國軍", "米国軍", "英国軍", "ソビエト軍",
                                               "中国国民党軍", "中国共産党軍", "濠洲軍", "仏軍", "蘭軍", "印軍"}));
    EXPECT_EQ(SendMessageA(armies, CB_GETCURSEL, 0, 0), 0);
    HWND names = GetDlgItem(dialog, Dialog::kNames);
    const std::vector<std::string> rows = Rows(names);
    ASSERT_EQ(rows.size(), 300u);
    EXPECT_EQ(rows.front(), "将官000");
    EXPECT_EQ(rows.back(), "将官299");
    // No row is chosen at the start, which is why the page compared below holds nothing but
    // labels.
    EXPECT_EQ(SendMessageA(names, LB_GETCURSEL, 0, 0), LB_ERR);
    EXPECT_EQ(SendMessageA(names, LB_GETITEMHEIGHT, 0, 0), 20);
    EXPECT_TRUE(SameRect(PlaceOf(dialog, Dialog::kNames), RECT{8, 40, 208, 400}));
    EXPECT_TRUE(SameRect(PlaceOf(dialog, Dialog::kClose), RECT{576, 378, 672, 402}));
    EXPECT_EQ(TextOf(GetDlgItem(dialog, Dialog::kClose)), "閉じる");
    // The comparison stays inside kPage because the expected picture draws neither the lists nor
    // the button.
    EXPECT_EQ(Differences(Shown(dialog), ExpectedPage({}), kPage), 0);
    PressItem(dialog, Dialog::kClose);
  });
  ASSERT_TRUE(run.shown);
  EXPECT_FALSE(run.forced) << "閉じる ends it";
}

// The rows expected are the part of the army's range that the file covers. Army 4 owns 222 to 246:
// with 300 generals it lists 25, with 230 the eight from 222 to 229, and with 100 none.
TEST_F(GeneralInfoTest, AnArmyListsItsOwnGeneralsAndAShortGeneralsFileOnlyWhatItHas) {
  struct Case {
    int generals;
    int army;
    int first, count;
  };
  const Case cases[] = {
      {300, 4, 222, 25},  // ソビエト軍
      {300, 1, 0, 69},    // 大日本帝國軍
      {300, 10, 297, 3},  // 印軍
      {230, 4, 222, 8},   // a general.dat that ends inside the army
      {100, 4, 0, 0},     // one that ends before it
  };
  OpenMain();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.army);
    // The list is replaced between two runs of the dialog, while the main window stays open
    // throughout.
    SetGenerals(c.generals);
    std::vector<int> data;
    std::vector<std::string> rows;
    ASSERT_TRUE(RunCommand(main->window, kCmdGenerals, [&](HWND dialog) {
                  ChooseArmy(dialog, c.army);
                  rows = Rows(GetDlgItem(dialog, Dialog::kNames), &data);
                  PressItem(dialog, Dialog::kClose);
                }).shown);
    // A wrong count stops the test here, before the loop indexes rows and data.
    ASSERT_EQ(static_cast<int>(rows.size()), c.count);
    for (int i = 0; i < c.count; ++i) {
      char name[16];
      std::snprintf(name, sizeof name, "将官%03d", c.first + i);
      EXPECT_EQ(rows[static_cast<std::size_t>(i)], name);
      // The item data holds the index in the whole list, not the row: row 8 of army 4 carries 230.
      EXPECT_EQ(data[static_cast<std::size_t>(i)], c.first + i);
    }
  }
}

TEST_F(GeneralInfoTest, TheChosenGeneralsTextsShowInLinesAtTheirPlaces) {
  // Index 230 is row 8 of army 4, whose generals begin at 222.
  KWTCGeneral& general = game().generals[230];
  std::strcpy(general.secondName, "しょうかん");
  std::strcpy(general.rank, "大将");
  std::strcpy(general.post, "方面軍司令官");
  std::strcpy(general.era, "1941-1945");
  // The empty line between the two breaks takes no place on the page: the second text is expected
  // at 190, not 210.
  std::strcpy(general.battleRecord, "第一線\r\n\r\n第二線");
  std::memset(general.remarks, 'x', 50);
  // A name that fills its field without an end.
  std::memset(general.name, 'n', sizeof general.name);
  OpenMain();
  const CommandRun run = RunCommand(main->window, kCmdGenerals, [&](HWND dialog) {
    // The army comes first, because choosing one refills the list and row 8 counts within it.
    ChooseArmy(dialog, 4);
    ChooseRow(dialog, 8);
    // A long text is cut after 46 bytes: the 64 of the name give 46 and 18, the 50 of the remarks
    // 46 and 4. The name must stop at the end of its field although no zero ends it.
    const Pixels expected = ExpectedPage({{8, {"しょうかん"}},
                                          {26, {std::string(46, 'n'), std::string(18, 'n')}},
                                          {68, {"大将"}},
                                          {108, {"方面軍司令官"}},
                                          {148, {"1941-1945"}},
                                          {170, {"第一線", "第二線"}},
                                          {270, {std::string(46, 'x'), "xxxx"}}});
    EXPECT_EQ(Differences(Shown(dialog), expected, kPage), 0);
    // Proves that the expected picture itself contains the remarks; if it drew nothing there, the
    // comparison above could pass with the text missing.
    EXPECT_GT(Differences(expected, ExpectedPage({}), RECT{300, 270, 680, 310}), 0) << "the remarks show";
    // Another army empties the list: only the labels again.
    ChooseArmy(dialog, 2);
    EXPECT_EQ(Differences(Shown(dialog), ExpectedPage({}), kPage), 0);
    PressItem(dialog, Dialog::kClose);
  });
  ASSERT_TRUE(run.shown);
}

TEST_F(GeneralInfoTest, CloseEndsWithOneTheCloseBoxAndTheRightButtonWithNothing) {
  OpenMain();
  struct Case {
    const char* how;
    void (*end)(HWND);
    int result;
  };
  // The right press lands on the page at (400, 360), clear of the names list, which ends at x 208,
  // and of the button, which starts at (576, 378).
  const Case cases[] = {
      {"閉じる", [](HWND d) { PressItem(d, Dialog::kClose); }, 1},
      {"close box", [](HWND d) { PostMessageA(d, WM_CLOSE, 0, 0); }, 0},
      {"right button", [](HWND d) { PressAt(d, 400, 360, VK_RBUTTON); }, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.how);
    // The timer callback must be a plain function pointer and so cannot capture; a static variable
    // is reachable without capturing.
    static void (*end)(HWND) = nullptr;
    end = c.end;
    Dialog dialog(main);
    // None of the endings yields 7, so a result of 0 shows that the dialog wrote it.
    dialog.result = 7;
    // The timer is set before DoModal, which blocks this thread; the modal loop then dispatches
    // the ticks. Ticks that come before the dialog is visible do nothing.
    SetTimer(nullptr, 0, 10, [](HWND, UINT, UINT_PTR id, DWORD) {
      HWND shown = FindWindowA(WC_DIALOG, "将官情報");
      if (shown == nullptr || !IsWindowVisible(shown)) return;
      // Stopped before the ending runs, so that a later tick cannot end the dialog a second time.
      KillTimer(nullptr, id);
      end(shown);
    });
    ASSERT_TRUE(dialog.DoModal());
    EXPECT_EQ(dialog.result, c.result);
  }
}

}  // namespace
