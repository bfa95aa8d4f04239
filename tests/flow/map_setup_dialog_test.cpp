// The map set-up before a map: the pickers' items, choices and closing, the set-up's refusals, and a map set up
// by hand starting a game with exactly those settings.
#include "flow/map_setup_dialog.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "flow/map_setup_pickers.h"
#include "model/country.h"
#include "model/game_data.h"
#include "platform/dialog.h"
#include "platform/window_geometry.h"
#include "platform/window_input.h"
#include "tests/flow/pre_game_test_support.h"
#include "tests/platform/stored_screenshot.h"

namespace {

using namespace pre_game_testing;
using Dialog = KWTCMapSetupDialog;

// Reads at most 127 bytes, as the last of the 128 holds the terminator. The buffer starts zeroed,
// so a read that fails gives an empty string.
std::string TextOf(HWND window) {
  char text[128] = {};
  GetWindowTextA(window, text, sizeof text);
  return text;
}

// Opens the set-up over the parent window with a script that acts as the user. The tests read the
// outcome from three places: the dialog's answer, the message boxes it showed and the fields of
// the game.
class MapSetupTest : public PreGameTest {
 protected:
  // Runs the set-up in the mode with the script inside; answers its result.
  int Run(int mode, const std::function<void(HWND)>& script) {
    // The script has to be in place before the dialog opens, because RunMapSetupDialog does not
    // return until the dialog has ended. The script must therefore end it, or the test hangs.
    ModalScript run("マップ設定", script);
    const int answer = RunMapSetupDialog(&parent, mode);
    // Without this check a script that never ran would take its expectations with it unnoticed.
    EXPECT_TRUE(run.ran);
    return answer;
  }
  // Taking the boxes also empties the store, so each call answers only the refusals since the last
  // one. Call it right after the step whose refusal is wanted.
  static std::vector<std::string> Boxes() {
    std::vector<std::string> texts;
    for (const platform::ShownMessageBox& box : platform::TakeShownMessageBoxes()) texts.push_back(box.text);
    return texts;
  }
};

// Names the picker class that RunPicker builds, so that a table of cases can mix the three.
enum class Picker { kChoice, kList, kTime };

// Runs a picker of the kind (made on the stack: a picker made by new deletes itself as it closes).
bool RunPicker(Picker kind, tqCWindow* owner, int mode, int& value) {
  // Each case has its own braces because it declares its own picker, which lives on the stack
  // until the return. The value goes in as the current choice and comes back as the picked one; it
  // is left alone when the answer is false.
  switch (kind) {
    case Picker::kChoice: {
      KWTCSetupChoicePicker picker(owner, mode, 100, 100, value);
      return RunSetupPicker(picker, value);
    }
    case Picker::kList: {
      KWTCSetupListPicker picker(owner, mode, 100, 100, value);
      return RunSetupPicker(picker, value);
    }
    // The time picker stands under default so that every path returns.
    default: {
      KWTCSetupTimePicker picker(owner, mode, 100, 100, value);
      return RunSetupPicker(picker, value);
    }
  }
}

// Runs one picker per row of the table. Everything is read from the pop-up inside the script and
// compared afterwards, since the click that makes the choice also ends the pop-up.
TEST_F(MapSetupTest, EachPickerListsItsItemsFocusesTheValueAndAnswersTheClickedOne) {
  LoadMap("four_shores.map");
  struct Case {
    const char* name;
    Picker kind;
    int mode, value;
    std::vector<std::string> items;
    int clicked, wanted;
  };
  // The items are the expected texts in order. The production types give none, so no text is read
  // for them and only focus, picture and choice are tested.
  const std::vector<Case> cases = {
      {"participation",
       Picker::kChoice,
       KWTCSetupChoicePicker::kModeParticipation,
       1,
       {"ユーザー", "ＣＰＵ", "不参戦"},
       2,
       2},
      {"policy", Picker::kChoice, KWTCSetupChoicePicker::kModePolicy, 0, {"侵攻重視", "防御重視", "攻防均衡"}, 1, 1},
      {"weather",
       Picker::kTime,
       KWTCSetupTimePicker::kModeWeather,
       3,
       {"晴れ", "曇り", "雨", "嵐", "雪", "吹雪", "霧"},
       6,
       6},
      {"time_of_day",
       Picker::kTime,
       KWTCSetupTimePicker::kModeTimeOfDay,
       0,
       {"早朝", "朝", "昼", "夕方", "夜", "深夜"},
       3,
       3},
      {"production_types", Picker::kList, KWTCSetupListPicker::kModeProductTypes, 1, {}, 1, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<std::string> shown;
    HWND focused = nullptr, wantedFocus = nullptr;
    ModalScript script("", [&](HWND popup) {
      // Item k has the control id 1164 + k. For participation the three texts come from 1164 to
      // 1166, value 1 expects the focus on 1165, and clicking item 2 presses 1166 and answers 2.
      for (int k = 0; k < static_cast<int>(c.items.size()); ++k) shown.push_back(TextOf(GetDlgItem(popup, 1164 + k)));
      focused = GetFocus();
      wantedFocus = GetDlgItem(popup, 1164 + c.value);
      window_testing::ExpectStoredScreenshot(popup, std::string("map_setup_picker_") + c.name);
      PressItem(popup, 1164 + c.clicked);
    });
    int value = c.value;
    EXPECT_TRUE(RunPicker(c.kind, &parent, c.mode, value));
    EXPECT_EQ(value, c.wanted);
    EXPECT_EQ(shown, c.items);
    EXPECT_EQ(focused, wantedFocus) << "the current value has the focus";
  }
}

// Opens the anthem list on a music file near its end, so that the six visible rows start at the
// last possible position, then scrolls up by two rows and picks the last visible one.
TEST_F(MapSetupTest, TheAnthemListShowsNumberAndNameAndTheWheelMovesItsSixRows) {
  LoadMap("four_shores.map");
  game->musicNames = {"march.mid", "waltz.mid"};
  // An anthem needs both a name and a file, so the shorter list sets the count.
  const int anthems = static_cast<int>(std::min(game->anthemNames.size(), game->anthemFiles.size()));
  ASSERT_GE(anthems, 5);  // so that the first row shown is an anthem
  // A music file's number is found in the list and shown in the first row, unless among the last six.
  int value = 51;
  std::vector<int> firstRows;
  std::string firstText, musicText;
  {
    // The picker is built here and not through RunPicker because the script also asks it for its
    // first row, and its items are counted after it has closed.
    KWTCSetupListPicker picker(&parent, KWTCSetupListPicker::kModeAnthems, 100, 100, value);
    ModalScript script("", [&](HWND popup) {
      firstRows.push_back(picker.FirstRow());
      firstText = TextOf(GetDlgItem(popup, 1164));
      for (int notch = 0; notch < 2; ++notch) {
        // The wheel's distance is in the high word of the parameter. 120 is one notch away from
        // the user, which lowers the first row by one.
        SendMessageA(popup, WM_MOUSEWHEEL, static_cast<WPARAM>(static_cast<WORD>(120)) << 16, 0);
        firstRows.push_back(picker.FirstRow());
      }
      musicText = TextOf(GetDlgItem(popup, 1164 + 5));
      PressItem(popup, 1164 + 5);
    });
    EXPECT_TRUE(RunSetupPicker(picker, value));
    EXPECT_EQ(picker.Items().size(), static_cast<std::size_t>(anthems + 2));
  }
  const int count = anthems + 2;
  // With 20 anthems the list has 22 entries and opens at row 16, then shows 15 and 14. The sixth
  // visible row is then 14 + 5 = 19, the last anthem, which is the text and the value expected
  // below.
  EXPECT_EQ(firstRows, (std::vector<int>{count - 6, count - 7, count - 8}));
  EXPECT_EQ(firstText, std::to_string(count - 6) + game->anthemNames[static_cast<std::size_t>(count - 6)]);
  EXPECT_EQ(musicText, std::to_string(anthems - 1) + game->anthemNames[static_cast<std::size_t>(anthems - 1)]);
  EXPECT_EQ(value, anthems - 1);
}

// Measures each anthem's text as the list writes it, number and name without a space, so that a
// new anthem with too long a name fails here.
TEST_F(MapSetupTest, EveryBundledAnthemFitsItsRowInTheList) {
  // The row's text box is 144 pixels of the 18-pixel font; the number comes before the name.
  LoadMap("four_shores.map");
  const int anthems = static_cast<int>(std::min(game->anthemNames.size(), game->anthemFiles.size()));
  ASSERT_GE(anthems, 8);
  // A memory context is enough to measure text; nothing is drawn and no window is needed.
  HDC dc = CreateCompatibleDC(nullptr);
  HGDIOBJ before = SelectObject(dc, game->fonts[kFont18].GetFont());
  for (int k = 0; k < anthems; ++k) {
    const std::string text = std::to_string(k) + game->anthemNames[static_cast<std::size_t>(k)];
    SIZE size{};
    ASSERT_TRUE(GetTextExtentPoint32A(dc, text.c_str(), static_cast<int>(text.size()), &size));
    // 152 less 8 gives the 144 pixels of the text box.
    EXPECT_LE(size.cx, 152 - 8) << "anthem " << k;
  }
  // The context gets its first font back before it is deleted, so that the game's font is no
  // longer selected in it.
  SelectObject(dc, before);
  DeleteDC(dc);
}

// Both ways out must answer false and leave the caller's value at 5.
TEST_F(MapSetupTest, ARightClickAnywhereOrCloseEndsAPickerWithoutAChoice) {
  LoadMap("four_shores.map");
  for (bool rightClick : {true, false}) {
    ModalScript script("", [&](HWND popup) {
      if (!rightClick) {
        // Posted and not sent, so the close is handled by the picker's own loop after the script
        // has returned.
        PostMessageA(popup, WM_CLOSE, 0, 0);
        return;
      }
      // Far outside the picker; the picker's next timer tick finds the press.
      platform::InjectClick(900, 700, VK_RBUTTON);
      Pump();
      // The tick is sent by hand so that the test does not wait for the real timer.
      SendMessageA(popup, WM_TIMER, 1, 0);
    });
    int value = 5;
    EXPECT_FALSE(RunPicker(Picker::kTime, &parent, KWTCSetupTimePicker::kModeWeather, value)) << rightClick;
    EXPECT_EQ(value, 5);
  }
}

// Edits camps, alliances, weather, dates and money through the controls, accepts, and then checks
// the fields of the started game.
TEST_F(MapSetupTest, AMapSetUpByHandStartsAGameWithExactlyThoseSettings) {
  LoadMap("four_shores.map");
  // Camp 1 starts as the user's; camps 1 and 3 are allied, as are 0 and 2.
  game->countries[1].participation = kCountryUserPlayed;
  // Camp 3 must have troops at first, or finding none after it was left out would prove nothing.
  ASSERT_GT(game->GetTroopCount(3), 0);
  std::vector<std::string> refusals;
  const int answer = Run(Dialog::kModeEdit, [&](HWND dialog) {
    window_testing::ExpectStoredScreenshot(dialog, "map_setup_edit");
    EXPECT_TRUE(PickThrough(dialog, Dialog::kParticipation + 0, 0));  // user
    EXPECT_TRUE(PickThrough(dialog, Dialog::kParticipation + 1, 1));  // computer
    // An allied camp cannot be left out: its alliance goes first.
    EXPECT_TRUE(PickThrough(dialog, Dialog::kParticipation + 3, 2));
    // Taken at once, while the alliance still stands, so that the later check for no boxes covers
    // only the steps after it.
    refusals = Boxes();
    // The alliance buttons are numbered eight to a camp: 8 * 3 + 1 is the one between camps 3 and
    // 1. Pressing it ends their alliance, so the same pick is accepted on the next line.
    PressItem(dialog, Dialog::kAlliance + 8 * 3 + 1);
    EXPECT_TRUE(PickThrough(dialog, Dialog::kParticipation + 3, 2));
    EXPECT_TRUE(PickThrough(dialog, Dialog::kWeather, 2));  // rain
    EXPECT_TRUE(PickThrough(dialog, Dialog::kStartTime, 4));
    EXPECT_TRUE(PickThrough(dialog, Dialog::kEndTime, 0));
    SetDlgItemTextA(dialog, Dialog::kStartDay, "5");
    SetDlgItemTextA(dialog, Dialog::kEndMonth, "8");
    SetDlgItemTextA(dialog, Dialog::kEndDay, "1");
    SetDlgItemTextA(dialog, Dialog::kMoney, "7000");
    Pump();
    window_testing::ExpectStoredScreenshot(dialog, "map_setup_edited");
    PressItem(dialog, Dialog::kAccept);
  });
  EXPECT_EQ(answer, 1);
  EXPECT_EQ(refusals, std::vector<std::string>{"同盟を結んでいる陣営は不参戦に設定できません。"});
  EXPECT_TRUE(Boxes().empty());

  game->StartSession();
  game->StopSession();
  // The unary plus hands the macro a promoted copy instead of a reference to the field.
  EXPECT_EQ(+game->countries[0].participation, kCountryUserPlayed);
  EXPECT_EQ(+game->countries[1].participation, kCountryComputerPlayed);
  EXPECT_EQ(+game->countries[2].participation, kCountryComputerPlayed);
  EXPECT_EQ(+game->countries[3].participation, kCountryAbsent);
  EXPECT_EQ(game->GetTroopCount(3), 0) << "a camp left out takes no part";
  // A mask holds the camp's own bit too. Camp 1 without its ally keeps 1 << 1 = 0x02, and camp 0
  // with camp 2 has 0x01 + 0x04 = 0x05.
  EXPECT_EQ(+game->countries[1].allianceMask, 0x02);
  EXPECT_EQ(+game->countries[0].allianceMask, 0x05);
  EXPECT_EQ(+game->countries[0].money, 7000);
  EXPECT_EQ(+game->countries[0].startingMoney, 7000);
  EXPECT_EQ(+game->mapHeader.startYear, 1942);
  EXPECT_EQ(+game->mapHeader.startMonth, 7);
  EXPECT_EQ(+game->mapHeader.startDay, 5);
  EXPECT_EQ(+game->mapHeader.startTimeSlot, 4);
  EXPECT_EQ(+game->mapHeader.firstWeather, 2);
  // From 5 July at 19 (night) to 1 August at 3 (dawn): 27 days less 16 hours, in turns of four hours.
  EXPECT_EQ(+game->mapHeader.turnCount, (27 * 24 - 16) / 4 + 1);
}

// Every row makes one kind of mistake in a fresh dialog and expects exactly one refusal.
TEST_F(MapSetupTest, EntriesThatCannotBePlayedAreRefusedWithTheFirstProblemAndTheDialogStays) {
  LoadMap("four_shores.map");
  game->troopCounts[0] = 0;
  struct Case {
    std::vector<std::pair<int, const char*>> entries;
    const char* refusal;
  };
  // The entries not listed keep the map's values. 29 February is refused for 1900 because that
  // year was not a leap year, and a cap of 4999 is refused because the money is 5000.
  const std::vector<Case> cases = {
      {{{Dialog::kTroopLimit + 2, "0"}}, "部隊数制限には1～999までを指定してください。"},
      {{{Dialog::kMoney + 1, "5000"}, {Dialog::kMoneyCap + 1, "4999"}},
       "資金上限には資金より大きい金額を設定してください。"},
      {{{Dialog::kFuel + 0, "100"}, {Dialog::kFuelCap + 0, "99"}}, "燃料上限には燃料より大きい値を設定してください。"},
      {{{Dialog::kStartYear, "1899"}}, "開始年には1900～1999までを指定してください。"},
      {{{Dialog::kStartMonth, "13"}}, "開始月に存在しない月が指定されています。"},
      {{{Dialog::kStartYear, "1900"}, {Dialog::kStartMonth, "2"}, {Dialog::kStartDay, "29"}},
       "開始日に存在しない日が指定されています。"},
      {{{Dialog::kEndDay, "0"}}, "終了日に存在しない日が指定されています。"},
      {{{Dialog::kStartMonth, "8"}}, "終了年月日が開始年月日より以前の設定なっています。"},
      {{{Dialog::kEndYear, "1943"}}, "開始年月日から終了年月日までの期間が長すぎます。"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.refusal);
    std::vector<std::string> boxes;
    bool stayed = false;
    const int answer = Run(Dialog::kModeEdit, [&](HWND dialog) {
      for (const auto& [id, text] : c.entries) SetDlgItemTextA(dialog, id, text);
      PressItem(dialog, Dialog::kAccept);
      boxes = Boxes();
      // Accepting must leave the window open after a refusal; the script then cancels, which ends
      // the loop with the answer 0.
      stayed = IsWindow(dialog);
      PressItem(dialog, Dialog::kCancel);
    });
    EXPECT_EQ(answer, 0);
    EXPECT_TRUE(stayed);
    EXPECT_EQ(boxes, std::vector<std::string>{c.refusal});
  }
}

TEST_F(MapSetupTest, ATwoCampMapKeepsBothCampsAndCancelPutsEveryCampBack) {
  LoadMap("skirmish.map");
  KWTCCountry before[kCountryCount];
  // A copy of the raw bytes, so that the comparison at the end covers every field of every camp
  // without naming them.
  std::memcpy(before, game->countries, sizeof before);
  const int answer = Run(Dialog::kModeEdit, [&](HWND dialog) {
    EXPECT_FALSE(IsWindowEnabled(GetDlgItem(dialog, Dialog::kAlliance + 1)));
    // True says only that the pop-up opened and was clicked. Whether the choice was refused shows
    // in the message boxes.
    EXPECT_TRUE(PickThrough(dialog, Dialog::kParticipation + 0, 2));
    EXPECT_EQ(Boxes(), std::vector<std::string>{"２カ国戦では陣営を不参戦に設定できません。"});
    EXPECT_TRUE(PickThrough(dialog, Dialog::kParticipation + 0, 0));
    EXPECT_TRUE(PickThrough(dialog, Dialog::kPolicy + 1, 2));
    // The choice is in the game's own data while the dialog is still open, so cancelling has
    // something to put back.
    EXPECT_EQ(+game->countries[0].participation, kCountryUserPlayed);
    PressItem(dialog, Dialog::kCancel);
  });
  EXPECT_EQ(answer, 0);
  EXPECT_EQ(std::memcmp(before, game->countries, sizeof before), 0);
}

// In the view the money is a plain text, the date and weather controls are hidden and
// participation is locked, while the anthem button still works. The script leaves by the accept
// button, which answers 1.
TEST_F(MapSetupTest, BeforeAGameTheSetUpOnlyShowsTheValues) {
  LoadMap("four_shores.map");
  const int answer = Run(Dialog::kModeView, [&](HWND dialog) {
    char className[32] = {};
    GetClassNameA(GetDlgItem(dialog, Dialog::kMoney), className, sizeof className);
    EXPECT_STREQ(className, "Static");
    EXPECT_FALSE(IsWindowVisible(GetDlgItem(dialog, Dialog::kStartYear)));
    EXPECT_FALSE(IsWindowVisible(GetDlgItem(dialog, Dialog::kWeather)));
    EXPECT_FALSE(IsWindowEnabled(GetDlgItem(dialog, Dialog::kParticipation)));
    EXPECT_TRUE(IsWindowEnabled(GetDlgItem(dialog, Dialog::kAnthem)));
    // Closing is not the way out of the view.
    SendMessageA(dialog, WM_CLOSE, 0, 0);
    EXPECT_TRUE(IsWindow(dialog));
    window_testing::ExpectStoredScreenshot(dialog, "map_setup_view");
    PressItem(dialog, Dialog::kAccept);
  });
  EXPECT_EQ(answer, 1);
}

}  // namespace
