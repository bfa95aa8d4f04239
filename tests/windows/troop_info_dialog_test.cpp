// The troop detail dialog run modally and clicked like a player, on troops of our own data: its pages and marks,
// stepping through a camp's troops and the campaign pool, what it hides from another camp, the base models, the
// colours of what is left, its ways out, and its stored look.
#include "windows/troop_info_dialog.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "lib/control_button.h"
#include "model/campaign/campaign_data.h"
#include "model/rule_switches.h"
#include "model/troops/stored_troop.h"
#include "model/troops/troop.h"
#include "platform/message_box.h"
#include "tests/platform/stored_screenshot.h"
#include "tests/windows/troop_sheet_test_support.h"

namespace {

using sheet_testing::SheetStage;
using Dialog = KWTCTroopInfoDialog;

constexpr int kUser = 0;
constexpr int kInfantry = 1101;  // 三八式 歩兵大隊: ten machines, no cargo
constexpr int kTruck = 1131;     // 九四式 六輪自動貨車: carries infantry and light vehicles
constexpr int kChinu = 1114;     // 三式 チヌ, improved from 一式 チヘ, improved from 1112
constexpr int kChihe = 1113;
constexpr int kFirstTank = 1112;

// Fixture for running the troop detail dialog on a small game in which the player is camp 0. A
// test adds its troops and changes their records first, opens the dialog second, and checks
// `dialog` before using the other helpers, because they work on whatever dialog is open. Each case
// of a table makes a fresh stage, so troops, lists and alliances don't carry over.
class TroopStage : public SheetStage {
 public:
  TroopStage() {
    g.State().SetPlayerCountry(kUser);
    platform::SetMessageBoxEcho(false);
    // Empties the record of shown boxes, so a test that counts them afterwards sees just the ones
    // it caused itself.
    platform::TakeShownMessageBoxes();
  }
  int Add(int weapon, int column, int row, int country = kUser, const char* name = "部隊") {
    const int troop = g.AddTroop({.country = country, .weapon = weapon, .column = column, .row = row});
    // The name is cut to the record's size and stays terminated, since snprintf is given the size
    // of the field.
    std::snprintf(g.Troop(country, troop).name, kTroopNameSize, "%s", name);
    return troop;
  }
  // With `stored` set, `troop` is a slot number of the campaign pool rather than an index into the
  // country's troop table.
  void Open(int country, int troop, bool stored = false) { SheetStage::Open<Dialog>({}, country, troop, stored); }
  // Calls a getter of the open dialog on the user-interface thread. Without an open dialog it
  // gives a zero value, which for GetTroop looks the same as troop 0, so a test must know that the
  // dialog is open.
  template <typename Value>
  Value Read(Value (Dialog::*getter)() const) {
    return ui.Run([&] { return run.current != nullptr ? (static_cast<Dialog*>(run.current)->*getter)() : Value{}; });
  }
  // A button the dialog doesn't have counts as not shown, just as a hidden one does.
  bool Shown(int id) { return Item(id) != nullptr && IsWindowVisible(Item(id)); }
  // Reads the button object's own pushed look on the user-interface thread; a missing item or one
  // of another class counts as not pressed.
  bool Pressed(int id) {
    return ui.Run([&] {
      auto* button = dynamic_cast<tqCButton*>(tqCWindow::FromHandle(Item(id)));
      return button != nullptr && button->pushedLook != 0;
    });
  }
  // The page buttons have consecutive ids, so a page number is also the offset from the first
  // button.
  void Page(int page) { Click(Dialog::kFirstPage + page); }
  // Pixels of the client rectangle that are exactly the colour.
  int CountColour(RECT area, std::uint32_t colour) {
    return screen_kit::CountColour(screen_kit::ClientPixels(dialog), area, colour);
  }
};

constexpr std::uint32_t kWhite = 0xFFFFFF;

TEST(TroopInfoDialog, ThePageButtonsChooseThePageAndOnlyTheArmsPageShowsTheTroopsSet) {
  TroopStage s;
  const int truck = s.Add(kTruck, 2, 2);
  s.Open(kUser, truck);
  ASSERT_NE(s.dialog, nullptr);
  EXPECT_EQ(s.Caption(), "部隊詳細情報");
  for (int page = 0; page < Dialog::kPageCount; ++page) EXPECT_TRUE(s.Shown(Dialog::kFirstPage + page)) << page;
  EXPECT_TRUE(s.Pressed(Dialog::kFirstPage));
  EXPECT_FALSE(s.Shown(Dialog::kBaseModel));
  // The arms page comes first and again last: the set mark has to appear, vanish on the two pages
  // between, and come back.
  for (int page : {Dialog::kArmsPage, Dialog::kTroopPage, Dialog::kCargoPage, Dialog::kArmsPage}) {
    s.Page(page);
    EXPECT_EQ(s.Read(&Dialog::GetPage), page);
    // Exactly one page button may look pushed, so the one of the page just left must have been
    // released.
    for (int other = 0; other < Dialog::kPageCount; ++other) {
      EXPECT_EQ(s.Pressed(Dialog::kFirstPage + other), other == page) << page << " " << other;
    }
    for (int set = 0; set < 4; ++set) {
      // The truck was added without choosing an arms set and uses set 0, so the marks of sets 1 to
      // 3 stay hidden even on the arms page.
      EXPECT_EQ(s.Shown(Dialog::kFirstSetMark + set), page == Dialog::kArmsPage && set == 0) << page << " " << set;
    }
  }
  s.Click(Dialog::kClose);
}

TEST(TroopInfoDialog, PreviousAndNextFollowTheTroopListOrElseTheTableSkippingTroopsOffTheMap) {
  struct Case {
    const char* what;
    std::vector<int> list;  // troop indices of the built list; empty: not built
    int start;
    std::vector<int> forward;  // the troops next reaches in turn
    int previous;              // of the start
  };
  // Troops 0 infantry, 1 out of use, 2 off the map, 3 truck, 4 tank.
  const Case cases[] = {
      {"table order", {}, 0, {3, 4}, Dialog::kNone},
      {"list order", {4, 2, 0, 1, 3}, 4, {0, 3}, Dialog::kNone},
      {"list order from the middle", {4, 2, 0, 1, 3}, 0, {3}, 4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TroopStage s;
    s.Add(kInfantry, 1, 1);
    // The troop is added and then put out of use, so it still takes index 1 and the later troops
    // keep the indices the table of cases names.
    s.g.Troop(kUser, s.Add(kInfantry, 2, 1)).state = 0;
    s.g.Troop(kUser, s.Add(kInfantry, 3, 1)).offMap = 1;
    s.Add(kTruck, 4, 1);
    s.Add(kChinu, 5, 1);
    // A list entry holds the troop index in the upper 16 bits and the country in the lower ones:
    // troop 4 of country 0 is 0x40000.
    for (int troop : c.list) s.g.State().troopLists[kUser].push_back(troop << 16 | kUser);
    s.Open(kUser, c.start);
    ASSERT_NE(s.dialog, nullptr);
    EXPECT_EQ(s.Read(&Dialog::GetPrevious), c.previous);
    EXPECT_EQ(s.Shown(Dialog::kPrevious), c.previous != Dialog::kNone);
    // In the list 4, 2, 0, 1, 3 started at 4, next passes over 2 (off the map) to reach 0, then
    // over 1 (out of use) to reach 3, where the button disappears.
    for (int troop : c.forward) {
      ASSERT_TRUE(s.Shown(Dialog::kNext));
      s.Click(Dialog::kNext);
      EXPECT_EQ(s.Read(&Dialog::GetTroop), troop);
      EXPECT_EQ(s.Read(&Dialog::GetWeapon), s.g.Troop(kUser, troop).weapon);
    }
    EXPECT_FALSE(s.Shown(Dialog::kNext));
    s.Click(Dialog::kPrevious);
    // One step back from the last troop reached. With 3 and 4 reached that is 3; with a single
    // troop reached it is the starting one.
    EXPECT_EQ(s.Read(&Dialog::GetTroop), c.forward.size() > 1 ? c.forward[c.forward.size() - 2] : c.start);
    s.Click(Dialog::kClose);
  }
}

TEST(TroopInfoDialog, SteppingFromACarriersCargoPageToATroopWithoutCargoShowsTheBadges) {
  TroopStage s;
  const int truck = s.Add(kTruck, 1, 1);
  s.Add(kInfantry, 2, 1);
  s.Open(kUser, truck);
  ASSERT_NE(s.dialog, nullptr);
  s.Page(Dialog::kCargoPage);
  s.Click(Dialog::kNext);
  // The chosen page is kept while stepping, but the infantry has no cargo page, so the dialog must
  // fall back to the feature page and move the pushed look there too.
  EXPECT_EQ(s.Read(&Dialog::GetPage), Dialog::kFeaturePage);
  EXPECT_FALSE(s.Shown(Dialog::kFirstPage + Dialog::kCargoPage));
  EXPECT_TRUE(s.Pressed(Dialog::kFirstPage));
  EXPECT_FALSE(s.Pressed(Dialog::kFirstPage + Dialog::kCargoPage));
  s.Click(Dialog::kPrevious);
  EXPECT_TRUE(s.Shown(Dialog::kFirstPage + Dialog::kCargoPage));
  s.Click(Dialog::kClose);
}

TEST(TroopInfoDialog, AnotherCampsCargoIsQuestionMarksAndItsTroopsCannotBeStepped) {
  // The first cargo row's name place: empty when the slot is, question marks when the camp may not be seen.
  const RECT firstRow{184, 316, 184 + 16 * 16, 316 + 16};
  for (const bool allied : {false, true}) {
    SCOPED_TRACE(allied ? "an ally's" : "an enemy's");
    TroopStage s;
    // Bit n of the mask stands for country n, so for camp 0 this sets the lowest bit.
    if (allied) s.g.State().countries[1].allianceMask |= 1u << kUser;
    // The truck gets a neighbour on each side in the table. Both step buttons would have a target,
    // so hidden buttons can only come from the camp being an enemy.
    s.Add(kInfantry, 1, 1, 1);
    const int truck = s.Add(kTruck, 2, 1, 1);
    s.Add(kInfantry, 3, 1, 1);
    s.Open(1, truck);
    ASSERT_NE(s.dialog, nullptr);
    EXPECT_EQ(s.Shown(Dialog::kPrevious), allied);
    EXPECT_EQ(s.Shown(Dialog::kNext), allied);
    s.Page(Dialog::kCargoPage);
    // The truck carries nothing: an ally's row is really empty and has no white pixel, while an
    // enemy's shows its question marks whatever the slot holds.
    EXPECT_EQ(s.CountColour(firstRow, kWhite) > 0, !allied);
    s.Click(Dialog::kClose);
  }
}

TEST(TroopInfoDialog, TheBaseModelButtonWalksDownTheModelsAndKeepsTheTroop) {
  TroopStage s;
  const int tank = s.Add(kChinu, 2, 2);
  s.Open(kUser, tank);
  ASSERT_NE(s.dialog, nullptr);
  // From 1114 the button leads to 1113 and then to 1112, which has no base model, so the button is
  // gone after the second click. Only the weapon shown changes; the troop index stays.
  for (const int weapon : {kChihe, kFirstTank}) {
    ASSERT_TRUE(s.Shown(Dialog::kBaseModel));
    s.Click(Dialog::kBaseModel);
    EXPECT_EQ(s.Read(&Dialog::GetWeapon), weapon);
    EXPECT_EQ(s.Read(&Dialog::GetTroop), tank);
  }
  EXPECT_FALSE(s.Shown(Dialog::kBaseModel));
  s.Click(Dialog::kClose);
}

TEST(TroopInfoDialog, StoredTroopsStepThroughTheUsedSlotsOfThePool) {
  struct Case {
    int start;
    int previous, next;
  };
  // Slots 3, 5 and 9 hold troops; an empty slot offers no next.
  const Case cases[] = {{5, 3, 9}, {3, Dialog::kNone, 5}, {9, 5, Dialog::kNone}, {6, 5, Dialog::kNone}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.start);
    TroopStage s;
    for (int slot : {3, 5, 9}) {
      KWTCStoredTroop& stored = s.g.State().campaign->GetStoredTroop(slot);
      stored.used = 1;
      stored.weapon = kInfantry;
      std::fill(std::begin(stored.strengths), std::end(stored.strengths), 10);
    }
    // An empty slot still shows what it holds: its weapon's sheet.
    s.g.State().campaign->GetStoredTroop(6).weapon = kInfantry;
    s.Open(kUser, c.start, true);
    ASSERT_NE(s.dialog, nullptr);
    // From the empty slot 6 the search backwards still finds slot 5, although no next is offered
    // while slot 9 is in use.
    EXPECT_EQ(s.Read(&Dialog::GetPrevious), c.previous);
    EXPECT_EQ(s.Read(&Dialog::GetNext), c.next);
    EXPECT_EQ(s.Shown(Dialog::kPrevious), c.previous != Dialog::kNone);
    EXPECT_EQ(s.Shown(Dialog::kNext), c.next != Dialog::kNone);
    if (c.next != Dialog::kNone) {
      s.Click(Dialog::kNext);
      EXPECT_EQ(s.Read(&Dialog::GetTroop), c.next);
    }
    s.Click(Dialog::kClose);
  }
}

TEST(TroopInfoDialog, TheMachinesLeftAreRedAtAQuarterOrangeAtHalfAndWhiteAbove) {
  struct Case {
    int live;
    std::uint32_t colour;
  };
  // Out of ten machines, 2 are below a quarter, 5 are exactly half and still orange, and 6 are the
  // first count above half.
  const Case cases[] = {{2, 0xFF0000}, {5, 0xFFA040}, {6, kWhite}};
  const RECT count{240, 370, 256, 386};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.live);
    TroopStage s;
    const int troop = s.g.AddTroop({.country = kUser, .weapon = kInfantry, .column = 2, .row = 2, .live = c.live});
    s.Open(kUser, troop);
    ASSERT_NE(s.dialog, nullptr);
    s.Page(Dialog::kTroopPage);
    EXPECT_GT(s.CountColour(count, c.colour), 0);
    // The other two colours must be missing altogether, so the rectangle has to enclose the count
    // alone and no neighbouring text.
    for (const std::uint32_t other : {0xFF0000u, 0xFFA040u, kWhite}) {
      if (other != c.colour) {
        EXPECT_EQ(s.CountColour(count, other), 0) << std::hex << other;
      }
    }
    s.Click(Dialog::kClose);
  }
}

TEST(TroopInfoDialog, TheArmsPageAndTableShowTheTroopsOwnSetAndRounds) {
  constexpr int kTorpedoBomber = 1010;  // set 0: gun and torpedo; set 1: gun and bomb
  TroopStage s;
  const int troop = s.g.AddTroop({.country = kUser, .weapon = kTorpedoBomber, .column = 2, .row = 2});
  KWTCTroop& record = s.g.Troop(kUser, troop);
  record.SetArmsSet(1, &s.g.State());
  // One of six rounds is under a quarter, the range in which the sheet draws in red.
  record.ammunition[0] = 1;  // of the gun's 6: red
  s.Open(kUser, troop);
  ASSERT_NE(s.dialog, nullptr);
  // The table's rows of slots set 1 loads lie on info_btn.bmp's strips from y 504; the torpedo's row does not.
  for (int slot = 0; slot < 3; ++slot) {
    // Rows are 24 pixels apart in both the window and the picture: y 548, 572 and 596 are compared
    // with picture rows 506, 530 and 554. Slot 1, the torpedo, must differ.
    const std::uint32_t ground = s.ClientPixel(10, 548 + 24 * slot);
    EXPECT_EQ(ground == sheet_testing::ProbePixel("info_btn.bmp", 2, 504 + 24 * slot + 2), slot != 1) << slot;
  }
  s.Page(Dialog::kArmsPage);
  EXPECT_TRUE(s.Shown(Dialog::kFirstSetMark + 1));
  // The rounds left of the gun, in red (the sheet's text is smoothed: red enough counts).
  int red = 0;
  for (int y = 344; y < 360; ++y) {
    for (int x = 522; x < 538; ++x) {
      const std::uint32_t pixel = s.ClientPixel(x, y);
      // Smoothing blends the digits with the ground, so nearly red pixels count as well. The limit
      // of 60 on green still keeps out the orange 0xFFA040, whose green is 160.
      red += (pixel >> 16) > 200 && ((pixel >> 8) & 0xFF) < 60 && (pixel & 0xFF) < 60 ? 1 : 0;
    }
  }
  EXPECT_GT(red, 0);
  s.Click(Dialog::kClose);
}

TEST(TroopInfoDialog, EveryWayOutEndsItWithNothing) {
  for (const int way : {0, 1, 2, 3}) {
    SCOPED_TRACE(way);
    TroopStage s;
    const int troop = s.Add(kInfantry, 2, 2);
    s.Open(kUser, troop);
    ASSERT_NE(s.dialog, nullptr);
    switch (way) {
      case 0:
        s.Click(Dialog::kClose);
        break;
      case 1:
        s.RightClickFace();
        break;
      case 2:
        s.Key(VK_ESCAPE);
        break;
      default:
        // The message is posted, so the dialog's modal loop handles it later; the test must settle
        // before it looks at the result.
        PostMessageA(s.dialog, WM_CLOSE, 0, 0);
        ASSERT_TRUE(sheet_testing::Settle());
        break;
    }
    EXPECT_FALSE(s.Running());
    EXPECT_EQ(s.Result(), 0);
  }
}

TEST(TroopInfoDialog, WithoutItsSheetPictureItSaysSoAndDoesNotOpen) {
  TroopStage s;
  const int troop = s.Add(kInfantry, 2, 2);
  // The picture is removed from the game's own folder before opening, because the dialog needs it
  // to open at all. Path() is joined without a separator and so has to end in one.
  std::filesystem::remove(s.g.folder.Path() + "bmp/info_back.bmp");
  s.Open(kUser, troop);
  EXPECT_FALSE(s.Running());
  EXPECT_EQ(s.Result(), 0);
  const auto boxes = platform::TakeShownMessageBoxes();
  // Exactly one box is expected, which relies on the constructor having emptied the record.
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].text, "メモリが不足しています。ウィンドウを開くことができません。");
  EXPECT_EQ(boxes[0].caption, "注意");
  EXPECT_EQ(boxes[0].owner, s.owner.window);
}

TEST(TroopInfoDialog, TheTroopPageLooksAsStored) {
  TroopStage s;
  // The override has to be in place before the dialog opens and stays in scope until after the
  // screenshot.
  KWTCRuleSwitchOverride rules;
  rules.Set(kRuleExperience, 1);
  const int troop = s.g.AddTroop({.country = kUser, .weapon = kInfantry, .column = 3, .row = 4, .live = 7});
  KWTCTroop& record = s.g.Troop(kUser, troop);
  std::snprintf(record.name, sizeof record.name, "%s", "第二歩兵大隊");
  // One of the seven live machines is weakened, so the strengths in the picture are not all alike.
  record.strengths[1] = 4;
  record.levelExperience = record.experience = 1350;
  record.fuel = 15;
  record.fatigue = 12;
  s.Open(kUser, troop);
  ASSERT_NE(s.dialog, nullptr);
  s.Page(Dialog::kTroopPage);
  window_testing::ExpectStoredScreenshot(s.dialog, "troop_info_dialog");
  s.Click(Dialog::kClose);
}

}  // namespace
