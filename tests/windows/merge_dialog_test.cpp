// The merge and split dialogs through the real message routing, run modally on a user-interface thread and
// clicked like a player: the arrows' limits, the merged values, what closes them and what they draw.
#include "windows/merge_dialog.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "lib/bitmap.h"
#include "lib/font.h"
#include "lib/window.h"
#include "model/data_path.h"
#include "model/game_data.h"
#include "model/pictures/game_pictures.h"
#include "model/rule_switches.h"
#include "model/troops/troop.h"
#include "platform/backend/headless/headless_display.h"
#include "platform/bmp_file.h"
#include "platform/message_box.h"
#include "platform/message_queue.h"
#include "platform/threads.h"
#include "platform/window_geometry.h"
#include "platform/window_input.h"
#include "platform/window_manager.h"
#include "tests/model/support/scenes.h"
#include "tests/model/support/small_game.h"
#include "tests/platform/stored_screenshot.h"
#include "tests/support/screen_kit.h"
#include "windows/split_dialog.h"

namespace {

namespace fs = std::filesystem;
using command_test::kInfantry;
using command_test::kTank;

// The camp that owns each troop added here. Its number also picks the row of unit icons in
// category.bmp, where camp n's icons stand in row n + 1.
constexpr int kUser = 0;

using screen_kit::OwnerWindow;
using screen_kit::ProbePixel;
using screen_kit::Settle;

const fs::path kProbeBmp = screen_kit::kProbe / "bmp";

// The command map with the probe pictures, the game's fonts and its unit icons, camp 0 in a running map game,
// and a user-interface thread that runs the dialogs.
class DialogScreen {
 public:
  // With withFace false merge.bmp stays out of the folder, so the dialog has to run without its
  // background and button pictures.
  explicit DialogScreen(bool withFace = true) : g(command_test::kCommandMap) {
    fs::create_directories(g.folder.Path() + "bmp");
    for (const char* name : {"merge.bmp", "category.bmp"}) {
      if (withFace || std::string(name) != "merge.bmp")
        fs::copy_file(kProbeBmp / name, g.folder.Path() + "bmp/" + name);
    }
    KWTCGameData& game = g.Game();
    screen_kit::CreateGameFonts(game);
    std::string path;
    MakeDataPath(path, "category.bmp", kDataPathBitmap);
    // The small game gets its unit icons by hand here; the path is built from the data folder that
    // the copy above has just filled.
    game.bitmaps[kBitmapCategory] = std::make_unique<tqCBitmap>();
    game.bitmaps[kBitmapCategory]->Load(path.c_str());
    // An open dialog ends itself as soon as this is 0, so it has to be set before one is opened.
    game.mapGameRunning = 1;
    // A window gets its messages on the thread that created it, so the owner is created, and later
    // destroyed, on the dialogs' thread.
    ui.Run([this] { EXPECT_TRUE(owner.Create()); });
  }
  // A test may end with its dialog still open, after a failed assertion or because it only looks
  // at it. The modal loop has to end first, since the owner is destroyed on the same thread.
  ~DialogScreen() {
    if (run.running) Click(kMergeButtonCancel);
    ui.Run([this] { owner.Destroy(); });
  }

  // Opens a dialog of camp 0 on the thread and waits until it stands there; it lives on the thread's stack
  // while it runs, as the map window keeps it.
  template <typename Dialog, typename... Args>
  void Open(Args... args) {
    // The callback copies the lower count into this object, because the dialog itself is gone from
    // the thread's stack by the time a test asks for the count after OK.
    dialog = screen_kit::RunOnThread<Dialog>(
        ui, run, [this](Dialog& made) { lowerMachines = made.GetLowerMachines(); }, &owner, kUser, args...);
    ASSERT_NE(dialog, nullptr);
  }
  void OpenMerge(int troop, int partner, int column, int row) { Open<KWTCMergeDialog>(troop, partner, column, row); }
  void OpenSplit(int troop, int column, int row, int targetColumn, int targetRow) {
    Open<KWTCSplitDialog>(troop, column, row, targetColumn, targetRow);
  }

  // The centre in desktop coordinates, as GetWindowRect gives them and the injected mouse input
  // takes them.
  POINT ButtonCentre(int id) {
    RECT rect{};
    GetWindowRect(GetDlgItem(dialog, id), &rect);
    return {(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2};
  }
  // Waits for the input to be dealt with before it returns, so the next check sees the state after
  // the click and not during it.
  void ClickAt(POINT point, int button = VK_LBUTTON) {
    platform::InjectMouseMove(point.x, point.y);
    platform::InjectClick(point.x, point.y, button);
    ASSERT_TRUE(Settle());
  }
  void Click(int id) { ClickAt(ButtonCentre(id)); }
  void Key(int key) {
    platform::InjectKey(key, true);
    platform::InjectKey(key, false);
    ASSERT_TRUE(Settle());
  }
  // This and the readers below run on the dialog's own thread, so they read between two messages
  // and never while the dialog is changing its troops.
  int Result() {
    return ui.Run([&] { return run.result; });
  }
  int LowerMachines() {
    return ui.Run([&] { return lowerMachines; });
  }
  bool Enabled(int id) {
    return ui.Run([&] { return run.current != nullptr && run.current->IsButtonEnabled(id); });
  }
  // Gives -1 without a current dialog, which can't be taken for a side that has given away its
  // last machine and counts 0.
  int Upper() {
    return ui.Run([&] { return run.current != nullptr ? run.current->upper.CountUnits() : -1; });
  }
  int Lower() {
    return ui.Run([&] { return run.current != nullptr ? run.current->lower.CountUnits() : -1; });
  }
  // Unlike the counts, the two copies don't test for a current dialog: call them only while one is
  // open.
  KWTCTroop LowerCopy() {
    return ui.Run([&] { return run.current->lower; });
  }
  KWTCTroop UpperCopy() {
    return ui.Run([&] { return run.current->upper; });
  }
  // The pixel at a client point of the dialog, as the desktop shows it.
  std::uint32_t ClientPixel(int x, int y) { return screen_kit::ClientPixel(dialog, x, y); }

  int AddTroop(int weapon, int column, int row, int live) {
    return g.AddTroop({.country = kUser, .weapon = weapon, .column = column, .row = row, .live = live});
  }

  // Declared first and so destroyed last: the thread, the owner and the dialog's state below all
  // go before the game they work on.
  small_game::SmallGame g;
  KWTCRuleSwitchOverride rules;
  window_testing::UiThread ui;
  OwnerWindow owner;
  screen_kit::ThreadDialog<KWTCMergeDialogBase> run;
  HWND dialog = nullptr;
  // Stays -1 until the callback given in Open stores a count.
  int lowerMachines = -1;
};

// Compares the whole record, so a change to a field that the test doesn't name is caught too.
bool SameRecord(const KWTCTroop& a, const KWTCTroop& b) { return std::memcmp(&a, &b, sizeof a) == 0; }

// The dialog moves machines between its own two copies of the troops. The down arrow stops when
// the acting troop is empty or the partner is full, and after a cancel the game's records have to
// be byte for byte as before.
TEST(MergeDialog, TheDownArrowSendsOneMachineAtATimeUpToTheLimit) {
  struct Case {
    const char* what;
    int weapon, acting, partner, movable;
  };
  // The movable count is the smaller of the acting troop's machines and the partner's free places.
  // For 4 tanks into 3 that is min(4, 5 - 3) = 2, for 4 infantry into 3 it is min(4, 10 - 3) = 4.
  const Case cases[] = {
      {"3 into 7 fill the partner's ten", kInfantry, 3, 7, 3},
      {"all of 4 go into 3", kInfantry, 4, 3, 4},
      {"a five-machine weapon takes 2 of 4 into 3", kTank, 4, 3, 2},
      {"a full partner takes none", kInfantry, 2, 10, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    DialogScreen s;
    const int acting = s.AddTroop(c.weapon, 2, 2, c.acting);
    const int partner = s.AddTroop(c.weapon, 3, 2, c.partner);
    const KWTCTroop actingBefore = s.g.Troop(kUser, acting), partnerBefore = s.g.Troop(kUser, partner);
    s.OpenMerge(acting, partner, 2, 2);
    EXPECT_FALSE(s.Enabled(kMergeButtonOk));
    EXPECT_FALSE(s.Enabled(kMergeButtonUp));
    EXPECT_EQ(s.Enabled(kMergeButtonDown), c.movable > 0);

    // One press past the limit moves nothing more.
    for (int press = 1; press <= c.movable + 1; ++press) {
      // The last press lands on a button that is already grey and must change nothing; with a full
      // partner that is the first press.
      s.Click(kMergeButtonDown);
      const int moved = std::min(press, c.movable);
      EXPECT_EQ(s.Lower(), c.partner + moved) << "press " << press;
      EXPECT_EQ(s.Upper(), c.acting - moved) << "press " << press;
    }
    EXPECT_FALSE(s.Enabled(kMergeButtonDown));
    EXPECT_EQ(s.Enabled(kMergeButtonOk), c.movable > 0);
    EXPECT_EQ(s.Enabled(kMergeButtonUp), c.movable > 0);

    // Back up to the partner's own machines: OK and the up arrow go grey again.
    for (int press = 1; press <= c.movable + 1; ++press) s.Click(kMergeButtonUp);
    EXPECT_EQ(s.Lower(), c.partner);
    EXPECT_EQ(s.Upper(), c.acting);
    EXPECT_FALSE(s.Enabled(kMergeButtonOk));
    EXPECT_FALSE(s.Enabled(kMergeButtonUp));
    EXPECT_EQ(s.Enabled(kMergeButtonDown), c.movable > 0);
    s.Click(kMergeButtonCancel);
    EXPECT_EQ(s.Result(), 0);
    EXPECT_TRUE(SameRecord(s.g.Troop(kUser, acting), actingBefore));
    EXPECT_TRUE(SameRecord(s.g.Troop(kUser, partner), partnerBefore));
  }
}

// After each press the lower troop's values are the mean over its machines, recomputed from the
// original troops, while the machines left above keep theirs. Fuel for the moved machines is what
// remains after the step to the partner, held at 0.
TEST(MergeDialog, ThePartnersValuesAreWeightedByMachinesAndTheMovedFuelNeverCountsBelowNothing) {
  DialogScreen s;
  // With a movement of 8 and 4 per grass cell, the partner's neighbouring cell is in range at a
  // cost of 4.
  s.g.Weapon(kInfantry).armsSets[0].movement = 8;
  s.g.Terrain(command_test::kGrass).moveCosts[command_test::kMoveFoot] = 4;
  const int acting = s.AddTroop(kInfantry, 2, 2, 2);
  const int partner = s.AddTroop(kInfantry, 3, 2, 3);
  KWTCTroop& a = s.g.Troop(kUser, acting);
  KWTCTroop& p = s.g.Troop(kUser, partner);
  a.fuel = 100;
  s.g.Game().SelectTroop(kUser, acting, false);
  ASSERT_EQ(s.g.Game().GetRouteCostTo(3, 2), 4);
  // The range was found with a full tank; one unit of fuel is left now, less than the step to the partner.
  a.fuel = 1;
  a.levelExperience = 1200, a.experience = 900, a.fatigue = 40;
  p.fuel = 50, p.levelExperience = 600, p.experience = 300, p.fatigue = 10;
  // Both troops start with a mission, so the zero kinds checked below show that moving a machine
  // drops it on both sides.
  a.mission = p.mission = KWTCTroopMission(3, 1, 2, 3, 4, 5);
  const KWTCTroop actingBefore = a, partnerBefore = p;
  s.OpenMerge(acting, partner, 2, 2);

  struct Expected {
    int fuel, levelExperience, experience, fatigue;
  };
  // 3 of the partner's own and 1 or 2 of the acting troop's; experience 450 is raised to level 2's 500.
  const Expected after[] = {{150 / 4, 3000 / 4, 500, 70 / 4}, {150 / 5, 4200 / 5, 2700 / 5, 110 / 5}};
  for (const Expected& e : after) {
    s.Click(kMergeButtonDown);
    const KWTCTroop lower = s.LowerCopy();
    EXPECT_EQ(lower.fuel, e.fuel);
    EXPECT_EQ(lower.levelExperience, e.levelExperience);
    EXPECT_EQ(lower.experience, e.experience);
    EXPECT_EQ(lower.fatigue, e.fatigue);
    EXPECT_EQ(lower.mission.kind, 0);
    const KWTCTroop upper = s.UpperCopy();
    EXPECT_EQ(upper.fuel, 1);
    EXPECT_EQ(upper.experience, 900);
    EXPECT_EQ(upper.fatigue, 40);
    EXPECT_EQ(upper.mission.kind, 0);
  }
  // OK only answers 1 and leaves the new count to be read. The game's own troops stay as they
  // were, so carrying out the merge is left to the caller.
  s.Click(kMergeButtonOk);
  EXPECT_EQ(s.Result(), 1);
  EXPECT_EQ(s.LowerMachines(), 5);
  EXPECT_TRUE(SameRecord(s.g.Troop(kUser, acting), actingBefore));
  EXPECT_TRUE(SameRecord(s.g.Troop(kUser, partner), partnerBefore));
}

TEST(MergeDialog, AGapInTheStrengthsIsNoMachineToMove) {
  DialogScreen s;
  const int acting = s.AddTroop(kInfantry, 2, 2, 3);
  const int partner = s.AddTroop(kInfantry, 3, 2, 7);
  // A lost machine between live ones: three machines still go over and fill the partner.
  KWTCTroop& a = s.g.Troop(kUser, acting);
  // The machine from slot 1 goes to slot 3, so the troop still has three machines but they no
  // longer stand in neighbouring slots. Counting or moving by slot number alone would go wrong
  // here.
  a.strengths[3] = a.strengths[1];
  a.strengths[1] = 0;
  s.OpenMerge(acting, partner, 2, 2);
  for (int press = 0; press < 3; ++press) s.Click(kMergeButtonDown);
  EXPECT_EQ(s.Lower(), 10);
  // A merge may empty the upper side completely, while a split has to leave a machine there.
  EXPECT_EQ(s.Upper(), 0);
  s.Click(kMergeButtonOk);
  EXPECT_EQ(s.LowerMachines(), 10);
}

// A split starts with half of the machines below, an odd one included: 5 gives 3 below and 2
// above. That is already a valid order, so OK is live without a press.
TEST(SplitDialog, TheArrowsKeepAtLeastOneMachineOnEachSide) {
  struct Case {
    int live, startLower;
  };
  for (const Case& c : {Case{5, 3}, Case{2, 1}, Case{10, 5}}) {
    SCOPED_TRACE(c.live);
    DialogScreen s;
    const int troop = s.AddTroop(kInfantry, 2, 2, c.live);
    const KWTCTroop before = s.g.Troop(kUser, troop);
    s.OpenSplit(troop, 2, 2, 2, 3);
    EXPECT_EQ(s.Lower(), c.startLower);
    EXPECT_EQ(s.Upper(), c.live - c.startLower);
    EXPECT_TRUE(s.Enabled(kMergeButtonOk));
    // An arrow is live only while the side it takes from has more than one machine. With 2
    // machines each side starts at its minimum and both arrows are grey.
    EXPECT_EQ(s.Enabled(kMergeButtonDown), c.live - c.startLower > 1);
    EXPECT_EQ(s.Enabled(kMergeButtonUp), c.startLower > 1);

    // As many presses as there are machines is more than either limit needs, so the last ones also
    // test the grey arrow.
    for (int press = 0; press < c.live; ++press) s.Click(kMergeButtonDown);
    EXPECT_EQ(s.Lower(), c.live - 1);
    EXPECT_EQ(s.Upper(), 1);
    EXPECT_FALSE(s.Enabled(kMergeButtonDown));
    EXPECT_EQ(s.Enabled(kMergeButtonUp), c.live > 2);

    for (int press = 0; press < c.live; ++press) s.Click(kMergeButtonUp);
    EXPECT_EQ(s.Lower(), 1);
    EXPECT_EQ(s.Upper(), c.live - 1);
    EXPECT_FALSE(s.Enabled(kMergeButtonUp));
    EXPECT_EQ(s.Enabled(kMergeButtonDown), c.live > 2);

    s.Click(kMergeButtonOk);
    EXPECT_EQ(s.Result(), 1);
    EXPECT_EQ(s.LowerMachines(), 1);
    EXPECT_TRUE(SameRecord(s.g.Troop(kUser, troop), before));
  }
}

TEST(SplitDialog, TheNewTroopPaysTheRouteToItsCellAndTheRestToTheMoveEnd) {
  DialogScreen s;
  s.g.Weapon(kInfantry).armsSets[0].movement = 8;
  // The way from (2, 2) to (4, 2) is two grass cells at 3 each, 6 in all and within the movement
  // of 8.
  s.g.Terrain(command_test::kGrass).moveCosts[command_test::kMoveFoot] = 3;
  const int troop = s.AddTroop(kInfantry, 2, 2, 4);
  s.g.Troop(kUser, troop).fuel = 20;
  s.g.Game().SelectTroop(kUser, troop, false);
  ASSERT_EQ(s.g.Game().GetRouteCostTo(4, 2), 6);
  // The upper troop ends its move at (3, 2), one cell away, and the new one goes on to (4, 2).
  // Each pays for the route to its own cell, 3 and 6, out of the same 20 units of fuel.
  s.OpenSplit(troop, 3, 2, 4, 2);
  EXPECT_EQ(s.UpperCopy().fuel, 20 - 3);
  EXPECT_EQ(s.LowerCopy().fuel, 20 - 6);
}

TEST(MergeDialog, EverythingButOkEndsItWithNoOrder) {
  struct Case {
    const char* what;
    std::function<void(DialogScreen&)> close;
  };
  const Case cases[] = {
      {"cancel", [](DialogScreen& s) { s.Click(kMergeButtonCancel); }},
      {"right button on the surface",
       [](DialogScreen& s) {
         RECT client{};
         // These are desktop coordinates in spite of the name, which is what ClickAt wants; the
         // point lies inside the dialog, away from its buttons.
         GetWindowRect(s.dialog, &client);
         s.ClickAt({client.left + 200, client.bottom - 120}, VK_RBUTTON);
       }},
      {"close box",
       [](DialogScreen& s) {
         // Posted and not sent, so the test thread doesn't wait inside the closing dialog; Settle
         // then waits for the result.
         PostMessageA(s.dialog, WM_SYSCOMMAND, SC_CLOSE, 0);
         Settle();
       }},
      {"escape", [](DialogScreen& s) { s.Key(VK_ESCAPE); }},
      {"the map game ends",
       [](DialogScreen& s) {
         // No input reaches the dialog in this case. It has to notice the end of the map game by
         // itself, so the test waits for it to stop.
         s.g.Game().mapGameRunning = 0;
         EXPECT_TRUE(screen_kit::PumpUntil([&] { return !s.run.running; }));
         Settle();
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    DialogScreen s;
    const int acting = s.AddTroop(kInfantry, 2, 2, 4);
    const int partner = s.AddTroop(kInfantry, 3, 2, 3);
    s.OpenMerge(acting, partner, 2, 2);
    // A machine is moved first, so OK would be live and the result 0 really comes from the way the
    // dialog was closed.
    s.Click(kMergeButtonDown);
    c.close(s);
    EXPECT_FALSE(s.run.running);
    EXPECT_EQ(s.Result(), 0);
  }
}

TEST(MergeDialog, EnterIsOkOnlyOnceAMachineHasMoved) {
  DialogScreen s;
  const int acting = s.AddTroop(kInfantry, 2, 2, 4);
  const int partner = s.AddTroop(kInfantry, 3, 2, 3);
  s.OpenMerge(acting, partner, 2, 2);
  // OK is still grey, so Enter has to leave the dialog open.
  s.Key(VK_RETURN);
  EXPECT_TRUE(s.run.running);
  s.Click(kMergeButtonDown);
  s.Key(VK_RETURN);
  EXPECT_FALSE(s.run.running);
  EXPECT_EQ(s.Result(), 1);
  EXPECT_EQ(s.LowerMachines(), 4);
}

TEST(MergeDialog, TheStatusRowsShowLevelsAndOneIconPerMachine) {
  DialogScreen s;
  const int acting = s.AddTroop(kInfantry, 2, 2, 3);
  const int partner = s.AddTroop(kInfantry, 3, 2, 7);
  s.g.Troop(kUser, acting).levelExperience = 1000;  // level 3
  s.g.Troop(kUser, acting).experience = 1000;
  s.OpenMerge(acting, partner, 2, 2);
  for (int press = 0; press < 3; ++press) s.Click(kMergeButtonDown);

  const int icon = s.g.Weapon(kInfantry).GetIconIndex(&s.g.Game());
  // The icons are cells of 16 × 16 pixels, the weapon's icon giving the column and the camp the
  // row; the added 8 reaches the middle of the cell.
  const std::uint32_t machine = ProbePixel("category.bmp", 16 * icon + 8, 16 * (kUser + 1) + 8);
  // The background itself, away from the rows.
  EXPECT_EQ(s.ClientPixel(60, 350), ProbePixel("merge.bmp", 60, 350));
  // Ten icons below, none left above: the upper row is the background again.
  for (int k = 0; k < 10; ++k) EXPECT_EQ(s.ClientPixel(68 + 20 * k + 8, 272 + 8), machine) << k;
  EXPECT_EQ(s.ClientPixel(68 + 8, 104 + 8), ProbePixel("merge.bmp", 68 + 8, 104 + 8));
  // The upper troop's level 3 cell; the partner's level experience is now 3 × 1000 / 10, level 1.
  EXPECT_EQ(s.ClientPixel(68 + 14, 72 + 2), ProbePixel("merge.bmp", 440 + 14, 192 + 2));
  // The machines carry level experience 300 on average, since the partner's seven have none. The
  // cell for level 1 lies at x 480 in merge.bmp, the one for level 3 at x 440.
  EXPECT_EQ(s.ClientPixel(68 + 14, 240 + 2), ProbePixel("merge.bmp", 480 + 14, 192 + 2));
  // The arrows and answers from their cells: OK and the up arrow live, the down arrow grey.
  EXPECT_EQ(s.ClientPixel(48 + 64, 312 + 4), ProbePixel("merge.bmp", 400 + 64, 4));
  // The same offset is added on both sides, to the button's place in the dialog and to its cell in
  // the picture: 72 + 48 here is matched with 400 + 48 there.
  EXPECT_EQ(s.ClientPixel(72 + 48, 142 + 4), ProbePixel("merge.bmp", 400 + 48, 164 + 4));
  EXPECT_EQ(s.ClientPixel(232 + 48, 142 + 4), ProbePixel("merge.bmp", 496 + 48, 108 + 4));
}

TEST(MergeDialog, BothDialogsLookAsStored) {
  for (const bool split : {false, true}) {
    SCOPED_TRACE(split ? "split" : "merge");
    DialogScreen s;
    const int acting = s.AddTroop(kInfantry, 2, 2, 5);
    const int partner = s.AddTroop(kInfantry, 3, 2, 4);
    KWTCTroop& a = s.g.Troop(kUser, acting);
    std::snprintf(a.name, sizeof a.name, "%s", "第一歩兵隊");
    std::snprintf(s.g.Troop(kUser, partner).name, sizeof a.name, "%s", "第二歩兵隊");
    a.levelExperience = 1200, a.experience = 1100, a.fuel = 17, a.fatigue = 6;
    if (split) {
      s.OpenSplit(acting, 2, 2, 2, 3);
    } else {
      s.OpenMerge(acting, partner, 2, 2);
    }
    // One press makes the pictures show a changed state: 4 above and 5 below for the merge, 1
    // above and 4 below for the split.
    s.Click(kMergeButtonDown);
    window_testing::ExpectStoredScreenshot(s.dialog, split ? "split_dialog" : "merge_dialog");
  }
}

TEST(MergeDialog, WithoutItsFaceItStillCountsMachinesAndAnswers) {
  // The buttons' pictures come from the same file: the library tells of that, the dialog itself says nothing.
  platform::SetMessageBoxEcho(false);
  // The unit icons are still there; only merge.bmp is missing.
  DialogScreen s(false);
  const int acting = s.AddTroop(kInfantry, 2, 2, 4);
  const int partner = s.AddTroop(kInfantry, 3, 2, 3);
  s.OpenMerge(acting, partner, 2, 2);
  s.Click(kMergeButtonDown);
  EXPECT_EQ(s.Lower(), 4);
  s.Click(kMergeButtonOk);
  EXPECT_EQ(s.Result(), 1);
  EXPECT_EQ(s.LowerMachines(), 4);
  // The library's boxes are taken without a check, as their text isn't the subject here, and the
  // echo goes back on for the tests that follow.
  platform::TakeShownMessageBoxes();
  platform::SetMessageBoxEcho(true);
}

TEST(MergeDialog, ItOpensWhereItWasLastLeftAndIsKeptWithinReachWhenDragged) {
  DialogScreen s;
  const int acting = s.AddTroop(kInfantry, 2, 2, 4);
  const int partner = s.AddTroop(kInfantry, 3, 2, 3);
  s.OpenMerge(acting, partner, 2, 2);
  RECT client{};
  GetClientRect(s.dialog, &client);
  EXPECT_EQ(client.right - client.left, kMergeClientWidth);
  EXPECT_EQ(client.bottom - client.top, kMergeClientHeight);
  RECT frame{};
  GetWindowRect(s.dialog, &frame);
  // MoveWindow takes the outer size, so it comes from the window's rectangle and not from the
  // client area checked above.
  const int width = frame.right - frame.left, height = frame.bottom - frame.top;
  s.ui.Run([&] { MoveWindow(s.dialog, 123, 77, width, height, TRUE); });
  // Dragged far off to the lower right, at least 20 pixels stay on the desktop.
  RECT work{};
  SystemParametersInfoA(SPI_GETWORKAREA, 0, &work, 0);
  RECT dragged{work.right + 50, work.bottom + 50, work.right + 50 + width, work.bottom + 50 + height};
  // WM_MOVING hands over the proposed rectangle for the dialog to correct in place. Sending it
  // doesn't move the window, so the place to remember is still (123, 77).
  s.ui.Run([&] { SendMessageA(s.dialog, WM_MOVING, 0, reinterpret_cast<LPARAM>(&dragged)); });
  // The left edge comes back by 70 pixels, from 50 past the work area to 20 inside it, and the
  // right edge moves with it so that the width stays.
  EXPECT_EQ(dragged.left, work.right - 20);
  EXPECT_EQ(dragged.top, work.bottom - 20);
  EXPECT_EQ(dragged.right - dragged.left, width);
  // The place is kept on a cancel too, not only after OK.
  s.Click(kMergeButtonCancel);

  // The split dialog shares the place.
  const int troop = s.AddTroop(kInfantry, 4, 4, 4);
  s.OpenSplit(troop, 4, 4, 4, 5);
  GetWindowRect(s.dialog, &frame);
  EXPECT_EQ(frame.left, 123);
  EXPECT_EQ(frame.top, 77);
  EXPECT_EQ(frame.right - frame.left, width);
  s.Click(kMergeButtonCancel);
}

TEST(MergeDialog, TheRouteCostCountsTwiceOnlyPastTheFirstMovementUnderTheSecondAllowance) {
  struct Case {
    int rule, movement, cost;
  };
  // The route costs 4 each time. It doubles to 8 only with the rule on and a movement of 3, which
  // is less than the cost; a movement of exactly 4 still pays once.
  for (const Case& c : {Case{0, 3, 4}, Case{1, 8, 4}, Case{1, 4, 4}, Case{1, 3, 8}}) {
    SCOPED_TRACE(testing::Message() << "rule " << c.rule << ", movement " << c.movement);
    DialogScreen s;
    s.rules.Set(kRuleSecondMove, c.rule);
    s.g.Weapon(kInfantry).armsSets[0].movement = 8;
    s.g.Terrain(command_test::kGrass).moveCosts[command_test::kMoveFoot] = 4;
    const int troop = s.AddTroop(kInfantry, 2, 2, 4);
    s.g.Troop(kUser, troop).fuel = 100;
    s.g.Game().SelectTroop(kUser, troop, false);
    // Lowered only after the range has been found with 8, so the cell is in range at cost 4 in
    // each case and only the comparison with the allowance differs.
    s.g.Weapon(kInfantry).armsSets[0].movement = static_cast<std::uint8_t>(c.movement);
    EXPECT_EQ(MergeRouteCost(s.g.Game(), s.g.Troop(kUser, troop), 3, 2), c.cost);
    // A cell out of reach costs nothing.
    EXPECT_EQ(MergeRouteCost(s.g.Game(), s.g.Troop(kUser, troop), 7, 5), 0);
  }
}

}  // namespace
