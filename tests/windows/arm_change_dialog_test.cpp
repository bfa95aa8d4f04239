// The arms change dialog run modally and clicked like a player, on a weapon of our own data: its two forms, the
// panels of the usable sets, what each button and closing answers, and its stored look.
#include "windows/arm_change_dialog.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "lib/control_button.h"
#include "model/campaign/campaign_data.h"
#include "model/troops/troop.h"
#include "model/turns/game_progress.h"
#include "platform/message_box.h"
#include "tests/platform/stored_screenshot.h"
#include "tests/windows/troop_sheet_test_support.h"

namespace {

using sheet_testing::ProbePixel;
using sheet_testing::SheetStage;

// 九七式 艦上攻撃機: set 0 carries the torpedo, set 1 the bomb; sets 2 and 3 are not used.
constexpr int kTorpedoBomber = 1010;
constexpr int kUser = 0;
constexpr int kDecide = KWTCArmChangeDialog::kDecide;
constexpr int kCancel = KWTCArmChangeDialog::kCancel;
// Set buttons have consecutive ids, so kSet0 + set is the id of any set's button; set 1 answers to
// kFirstSet + 1.
constexpr int kSet0 = KWTCArmChangeDialog::kFirstSet;

// Stage for one run of the dialog. A test first puts its troop into the game, then calls Open,
// checks that the dialog exists, and clicks by control id. Chosen gives the set the dialog ended
// with, while Result gives its answer, and the two are checked apart.
class ArmStage : public SheetStage {
 public:
  // Returns the number that Open takes as troopOrWeapon. The record is given its set through
  // SetArmsSet, so the dialog finds that set as the troop's own when initialSet is -1.
  int AddBomber(int set) {
    const int troop = g.AddTroop({.country = kUser, .weapon = kTorpedoBomber, .column = 2, .row = 2});
    KWTCTroop& record = g.Troop(kUser, troop);
    // The name is part of the expected caption, so changing it here means changing the captions in
    // the case table too.
    std::snprintf(record.name, sizeof record.name, "%s", "第一攻撃隊");
    record.SetArmsSet(set, &g.State());
    return troop;
  }
  // The meaning of troopOrWeapon depends on the other arguments: a troop number with a camp in
  // country, a weapon number with kNoTroop, a stored troop's place when stored is true. An
  // initialSet of -1 leaves the starting set to the dialog.
  void Open(int country, int troopOrWeapon, int initialSet, bool stored, bool initialArms) {
    // The callback copies the set into the stage, because the tests ask for it after the dialog
    // has stopped running.
    SheetStage::Open<KWTCArmChangeDialog>([this](KWTCArmChangeDialog& made) { chosen = made.GetChosenSet(); }, country,
                                          troopOrWeapon, initialSet, stored, initialArms);
  }
  // The button object is looked up inside ui.Run. A missing button, or a control of another class,
  // also answers false, so a test that cares whether the button exists must check Item as well.
  bool Pressed(int id) {
    return ui.Run([&] {
      auto* button = dynamic_cast<tqCButton*>(tqCWindow::FromHandle(Item(id)));
      return button != nullptr && button->pushedLook != 0;
    });
  }
  int Chosen() {
    return ui.Run([&] { return chosen; });
  }
  // No set has the number -1, so a callback that did not run cannot pass for a choice of set 0.
  int chosen = -1;
};

// Two things lead to the initial-arms caption without a cancel button: a troop opened in the
// production phase, or initialArms given for a weapon. The other rows get the exchange caption and
// can be cancelled.
TEST(ArmChangeDialog, TheFormFollowsTheOpenerAndThePhase) {
  struct Case {
    const char* what;
    bool troop;
    int initialSet;
    bool initialArms;
    int phase;
    const char* caption;
    bool cancel;
    // For the troop rows the expected 1 comes from AddBomber(1), for the queued weapon from
    // initialSet 1. The last row passes -1 without a troop and expects set 0.
    int pressed;
  };
  const Case cases[] = {
      {"a troop in the action phase", true, -1, false, kActionPhase, "武装交換 - 第一攻撃隊", true, 1},
      {"a troop in the production phase", true, -1, false, kProductionPhase, "初期武装選択 - 第一攻撃隊", false, 1},
      {"a weapon queued with set 1", false, 1, false, kActionPhase, "武装交換", true, 1},
      {"a weapon being evolved", false, 0, true, kActionPhase, "初期武装選択", false, 0},
      {"a weapon at its initial set", false, -1, false, kActionPhase, "武装交換", true, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ArmStage s;
    s.g.State().progress->phase = c.phase;
    // The weapon rows get this troop as well, but do not pass its number. Its set 1 must not reach
    // the last row, which expects set 0 pressed.
    const int troop = s.AddBomber(1);
    s.Open(c.troop ? kUser : KWTCArmChangeDialog::kNoTroop, c.troop ? troop : kTorpedoBomber, c.initialSet, false,
           c.initialArms);
    ASSERT_NE(s.dialog, nullptr);
    EXPECT_EQ(s.Caption(), c.caption);
    EXPECT_NE(s.Item(kDecide), nullptr);
    EXPECT_EQ(s.Item(kCancel) != nullptr, c.cancel);
    // Only the two sets the weapon loads have buttons; the one it starts with is pressed.
    for (int set = 0; set < 4; ++set) {
      EXPECT_EQ(s.Item(kSet0 + set) != nullptr, set < 2) << set;
      if (set < 2) {
        EXPECT_EQ(s.Pressed(kSet0 + set), set == c.pressed) << set;
      }
    }
    s.Click(kDecide);
    EXPECT_FALSE(s.Running());
    EXPECT_EQ(s.Result(), 0) << "deciding on the set it started with changes nothing";
  }
}

TEST(ArmChangeDialog, OnlyDecidingOnAnotherSetAnswersOne) {
  struct Case {
    const char* what;
    std::vector<int> sets;  // set buttons pressed, in order
    int close;              // then: a button id, or VK_ESCAPE / VK_RETURN, or 0 for a right press
    int result;
    // The last set pressed, even when the dialog was cancelled. Only the result tells whether it
    // counts: set 1 and then cancel gives chosen 1 with result 0.
    int chosen;
  };
  const Case cases[] = {
      {"another set decided", {1}, kDecide, 1, 1},      {"there and back again", {1, 0}, kDecide, 0, 0},
      {"another set cancelled", {1}, kCancel, 0, 1},    {"another set and a right press", {1}, 0, 0, 1},
      {"another set and Escape", {1}, VK_ESCAPE, 0, 1}, {"another set and Enter", {1}, VK_RETURN, 1, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ArmStage s;
    const int troop = s.AddBomber(0);
    s.Open(kUser, troop, -1, false, false);
    ASSERT_NE(s.dialog, nullptr);
    for (int set : c.sets) {
      s.Click(kSet0 + set);
      EXPECT_TRUE(s.Pressed(kSet0 + set));
      // With two usable sets, 1 - set is the other one; a weapon with a third set would need a
      // loop here.
      EXPECT_FALSE(s.Pressed(kSet0 + 1 - set));
      EXPECT_TRUE(s.Running());
    }
    // The value is compared with the button ids first and with 0 next; what remains is sent as a
    // key code.
    if (c.close == kDecide || c.close == kCancel) {
      s.Click(c.close);
    } else if (c.close == 0) {
      s.RightClickFace();
    } else {
      s.Key(c.close);
    }
    EXPECT_FALSE(s.Running());
    EXPECT_EQ(s.Result(), c.result);
    EXPECT_EQ(s.Chosen(), c.chosen);
    EXPECT_EQ(s.g.Troop(kUser, troop).armsSet, 0) << "the dialog itself changes nothing";
  }
}

TEST(ArmChangeDialog, TheChosenSetsPanelIsLitAndUnusedSetsLeaveTheGround) {
  ArmStage s;
  const int troop = s.AddBomber(0);
  s.Open(kUser, troop, -1, false, false);
  ASSERT_NE(s.dialog, nullptr);
  // A point of each panel above its rows: the chosen set's cell lies in the lower half of the strip.
  auto panel = [&](int set) { return s.ClientPixel(404 * (set % 2) + 8 + 390, 8 + 244 * (set / 2) + 30); };
  // The same point in the source picture, where cells are 396 apart, while the panels on screen
  // are 404 apart. A lit cell lies 236 rows lower, so set 1 when chosen is read at (786, 266) and
  // compared with client point (802, 38).
  auto cell = [](int set, bool chosen) { return ProbePixel("change_btn.bmp", 396 * set + 390, chosen ? 266 : 30); };
  EXPECT_EQ(panel(0), cell(0, true));
  EXPECT_EQ(panel(1), cell(1, false));
  // The background is probed at the very point panel() reads, so no offset applies: set 3 gives
  // (802, 282) in both.
  for (int set : {2, 3}) {
    EXPECT_EQ(panel(set), ProbePixel("change_bg.bmp", 404 * (set % 2) + 398, 8 + 244 * (set / 2) + 30)) << set;
  }
  s.Click(kSet0 + 1);
  EXPECT_EQ(panel(0), cell(0, false));
  EXPECT_EQ(panel(1), cell(1, true));
  s.Click(kCancel);
}

TEST(ArmChangeDialog, ASlotTheChosenSetDoesNotLoadIsGreyInItsPanelAndHasNoStripInTheTable) {
  constexpr std::uint32_t kWhite = 0xFFFFFF, kGrey = 0xA0A0A0;
  ArmStage s;
  const int troop = s.AddBomber(0);
  s.Open(kUser, troop, -1, false, false);
  ASSERT_NE(s.dialog, nullptr);
  // Set 0 loads the gun and the torpedo, set 1 the gun and the bomb.
  const bool loads[2][3] = {{true, true, false}, {true, false, true}};
  // The count lambda refers to this variable, so each pass must take a new picture after its click
  // and before it counts.
  screen_kit::Pixels shot;
  auto count = [&](RECT area, std::uint32_t colour) { return screen_kit::CountColour(shot, area, colour); };
  for (int chosen = 0; chosen < 2; ++chosen) {
    SCOPED_TRACE(chosen);
    if (chosen == 1) s.Click(kSet0 + 1);
    shot = screen_kit::ClientPixels(s.dialog);
    for (int slot = 0; slot < 3; ++slot) {
      SCOPED_TRACE(slot);
      // The slot's name in the chosen set's panel.
      const int px = 404 * chosen, top = 8 + 50 + 26 * slot + 4;
      // For set 1 and slot 2, px is 404 and top is 8 + 50 + 52 + 4 = 114, which gives the
      // rectangle from (424, 114) to (504, 130).
      const RECT name{px + 20, top, px + 20 + 80, top + 16};
      EXPECT_GT(count(name, loads[chosen][slot] ? kWhite : kGrey), 0);
      EXPECT_EQ(count(name, loads[chosen][slot] ? kGrey : kWhite), 0);
      // The table row's left edge: the strip of change_btn.bmp, or the ground.
      const int row = 546 + 24 * slot;
      // The strip starts 8 pixels from the client's left edge, so client x 10 is x 2 in the
      // picture. For slot 2 the row is 594, and client y 596 matches source y 522.
      EXPECT_EQ(shot.At(10, row + 2), loads[chosen][slot] ? ProbePixel("change_btn.bmp", 2, 472 + 24 * slot + 2)
                                                          : ProbePixel("change_bg.bmp", 10, row + 2));
    }
  }
  s.Click(kCancel);
}

TEST(ArmChangeDialog, AStoredTroopStartsFromItsOwnSet) {
  ArmStage s;
  // This is a reference into the campaign, so the lines below fill the stored place directly. Its
  // number, 7, is what Open receives together with stored set to true.
  KWTCStoredTroop& stored = s.g.State().campaign->GetStoredTroop(7);
  stored.used = 1;
  stored.weapon = kTorpedoBomber;
  std::snprintf(stored.name, sizeof stored.name, "%s", "予備攻撃隊");
  stored.SetArmsSet(1, &s.g.State());
  s.Open(kUser, 7, -1, true, false);
  ASSERT_NE(s.dialog, nullptr);
  EXPECT_EQ(s.Caption(), "武装交換 - 予備攻撃隊");
  EXPECT_TRUE(s.Pressed(kSet0 + 1));
  // The troop starts from set 1, so here set 0 is the change that makes deciding answer 1.
  s.Click(kSet0);
  s.Click(kDecide);
  EXPECT_EQ(s.Result(), 1);
  EXPECT_EQ(s.Chosen(), 0);
}

TEST(ArmChangeDialog, ATroopThatIsNotThereEndsItAtOnce) {
  ArmStage s;
  // No troop was added, so number 200 names none. The dialog must end without a click and answer
  // 0, the same as a cancelled one.
  s.Open(kUser, 200, -1, false, false);
  EXPECT_FALSE(s.Running());
  EXPECT_EQ(s.Result(), 0);
}

TEST(ArmChangeDialog, LooksAsStored) {
  ArmStage s;
  const int troop = s.AddBomber(0);
  s.Open(kUser, troop, -1, false, false);
  ASSERT_NE(s.dialog, nullptr);
  // Choosing the set the troop does not have puts the lit panel, the pressed button and the table
  // of a changed choice into the picture.
  s.Click(kSet0 + 1);
  window_testing::ExpectStoredScreenshot(s.dialog, "arm_change_dialog");
  s.Click(kCancel);
}

}  // namespace
