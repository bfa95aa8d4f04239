// The arms selection panel through the real message routing: the slots the acting side may fire become buttons,
// the others stay grey, a chosen slot is written into the record with its rates, and the answers.
#include "battle/sel_attack_arms_panel.h"

#include <gtest/gtest.h>

#include <string>

#include "model/game_state.h"
#include "platform/dialog.h"
#include "tests/battle/fight_panel_fixture.h"
#include "tests/platform/stored_screenshot.h"

namespace {

using namespace fight_panel_test;

using ArmsRun = PanelRun<KWTCSelAttackArmsPanel>;

// The slot's button in the panel: 0 none, 1 enabled, 2 disabled.
int ButtonState(HWND panel, int slot) {
  HWND button = GetDlgItem(panel, kArmsPanelFirstSlotButton + slot);
  if (button == nullptr) return 0;
  return IsWindowEnabled(button) ? 1 : 2;
}

// The top-left corner of a control in its dialog's client area.
POINT ControlPlace(HWND panel, int id) {
  RECT rect{};
  GetWindowRect(GetDlgItem(panel, id), &rect);
  POINT corner{rect.left, rect.top};
  ScreenToClient(panel, &corner);
  return corner;
}

bool HasStrip(const KWTCFightPictures& pictures, int side, int slot) {
  static const auto strips = ReadProbePicture("bmp/panel_fig_3.bmp");
  return PixelOf(*pictures.work, SideLeft(side) + 8 + 300, ArmRowTop(slot) + 1) ==
         (strips->Get(424 * side + 300, 28 * slot + 1) & 0xFFFFFF);
}

TEST(SelAttackArmsPanel, OnlyTheArmsThatCanFireHereAreOfferedAndTheOthersStayGrey) {
  const struct {
    const char* what;
    int column;  // of the infantry; the tank stands at column 2 of the same row
    bool moved;
    int buttons[5];  // per slot: 0 none, 1 enabled, 2 the chosen one, disabled
  } cases[] = {
      // The rocket has no adjacent fire, the anti-air gun no attack on ground troops.
      {"adjacent", 3, false, {2, 1, 0, 1, 0}},
      // After a move only the mortar may fire.
      {"adjacent after a move", 3, true, {0, 0, 0, 2, 0}},
      // Two cells away the machine gun is short of range; the rocket's ranged fire reaches, and is the choice.
      {"two cells away", 4, false, {1, 0, 2, 1, 0}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    FightScene s;
    const int infantry = s.g.AddTroop({.country = kEnemy, .weapon = kInfantry, .column = c.column, .row = 2});
    KWTCFightRecord record = s.Prepare(kEnemy, infantry, c.moved);
    ArmsRun run(s, [&](auto& panel) { panel.emplace(&s.parent, &record, c.moved, kArmsPanelMapAttack, &s.g.Game()); });
    const HWND panel = run.Window();
    ASSERT_NE(panel, nullptr);
    const KWTCFightText text = FightTextOf(s.g.State());
    const KWTCFightPictures& pictures = run.panel->pictures;
    for (int slot = 0; slot < 5; ++slot) {
      SCOPED_TRACE(slot);
      EXPECT_EQ(s.ui.Run([&] { return ButtonState(panel, slot); }), c.buttons[slot]);
      const bool usable = c.buttons[slot] != 0;
      EXPECT_EQ(s.ui.Run([&] { return run.panel->IsUsableSlot(kFightAttacker, slot); }), usable);
      // A usable row has its side's strip; the others keep the face, with the name in dark green.
      EXPECT_EQ(s.ui.Run([&] { return HasStrip(pictures, kFightAttacker, slot); }), usable);
      if (!usable) {
        const std::string name = s.g.Weapon(kTank).armsSlots[slot].armsName;
        const int top = ArmRowTop(slot) + 5 + text.shift;
        EXPECT_TRUE(s.ui.Run([&] {
          return ShowsText(pictures, RECT{36, top, 356, top + text.line}, name.c_str(), text.font, kFightDarkGreen);
        }));
      }
      if (c.buttons[slot] != 0) {
        const POINT at = s.ui.Run([&] { return ControlPlace(panel, kArmsPanelFirstSlotButton + slot); });
        EXPECT_EQ(at.x, 12);
        EXPECT_EQ(at.y, 200 + 28 * slot);
      }
    }
  }
}

TEST(SelAttackArmsPanel, AChosenSlotGoesIntoTheRecordWithItsRatesWhateverTheAnswer) {
  const struct {
    const char* how;
    int x, y, button;
    int answer;
  } answers[] = {{"yes", 664 + 48, 478 + 16, VK_LBUTTON, 1},
                 {"no", 772 + 48, 478 + 16, VK_LBUTTON, 0},
                 {"right click", 300, 60, VK_RBUTTON, 0}};
  for (const auto& a : answers) {
    SCOPED_TRACE(a.how);
    FightScene s;
    const int infantry = s.g.AddTroop({.country = kEnemy, .weapon = kInfantry, .column = 3, .row = 2});
    KWTCFightRecord record = s.Prepare(kEnemy, infantry);
    ASSERT_EQ(record.sides[0].slot, kGunSlot);
    ArmsRun run(s, [&](auto& panel) { panel.emplace(&s.parent, &record, false, kArmsPanelMapAttack, &s.g.Game()); });
    const HWND panel = run.Window();
    ASSERT_NE(panel, nullptr);

    // The machine gun: the gun's button is enabled again, the machine gun's disabled; its damage per hit is 2.
    FightScene::ClickAt(panel, 12 + 10, 200 + 28 * kMachineGunSlot + 10);
    ASSERT_TRUE(FightScene::Settle());
    EXPECT_EQ(s.ui.Run([&] { return record.sides[0].slot; }), kMachineGunSlot);
    EXPECT_EQ(s.ui.Run([&] { return ButtonState(panel, kGunSlot); }), 1);
    EXPECT_EQ(s.ui.Run([&] { return ButtonState(panel, kMachineGunSlot); }), 2);
    EXPECT_EQ(s.ui.Run([&] { return record.sides[0].damagePerHit; }), 2);
    const KWTCFightText text = FightTextOf(s.g.State());
    EXPECT_TRUE(s.ui.Run([&] {
      return ShowsText(run.panel->pictures, RECT{64, 384, 64 + 3 * text.line / 2, 384 + text.line}, " 2", text.font,
                       kFightWhite, DT_RIGHT);
    }));

    FightScene::ClickAt(panel, a.x, a.y, a.button);
    ASSERT_TRUE(run.WaitDone(60000));
    EXPECT_EQ(run.answer, a.answer);
    EXPECT_EQ(record.sides[0].slot, kMachineGunSlot);
  }
}

TEST(SelAttackArmsPanel, TheEstimateMarksTheMachinesTheChosenArmsWouldDestroy) {
  FightScene s;
  // One machine of 2: the gun (5 a hit) is expected to destroy it, as the simulated strengths say.
  const int infantry =
      s.g.AddTroop({.country = kEnemy, .weapon = kInfantry, .column = 3, .row = 2, .live = 1, .strength = 2});
  KWTCFightRecord record = s.Prepare(kEnemy, infantry);
  ArmsRun run(s, [&](auto& panel) { panel.emplace(&s.parent, &record, false, kArmsPanelMapAttack, &s.g.Game()); });
  ASSERT_NE(run.Window(), nullptr);
  const KWTCFightText text = FightTextOf(s.g.State());
  const int simulated = s.ui.Run([&] { return int{record.sides[1].simulatedStrengths[0]}; });
  EXPECT_EQ(simulated, 0);
  const auto marks = ReadProbePicture("bmp/panel_fig_btn.bmp");
  const POINT at = MachineIconPlace(kFightDefender, 0);
  s.ui.Run([&] {
    const KWTCFightPictures& pictures = run.panel->pictures;
    char number[8];
    std::snprintf(number, sizeof number, "%2d", simulated);
    EXPECT_TRUE(ShowsText(pictures, MachineNumberRect(kFightDefender, 0, text), number, text.font, kFightWhite));
    const bool marked = PixelOf(*pictures.work, at.x + 2, at.y + 8) == (marks->Get(250, 28) & 0xFFFFFF);
    EXPECT_EQ(marked, simulated == 0);
    // Only the live machine is estimated.
    EXPECT_TRUE(IsClean(pictures, MachineNumberRect(kFightDefender, 1, text)));
  });
}

TEST(SelAttackArmsPanel, EachModeAsksItsQuestionForItsActingSide) {
  const struct {
    int mode;
    const char* question;
    int actingSide;
  } modes[] = {{kArmsPanelMapAttack, "", 0},
               {kArmsPanelAttackOrder, "攻撃を行いますか？", 0},
               {kArmsPanelCounter, "反撃を行いますか？", 1}};
  for (const auto& m : modes) {
    SCOPED_TRACE(m.mode);
    FightScene s;
    const int infantry = s.g.AddTroop({.country = kEnemy, .weapon = kInfantry, .column = 3, .row = 2});
    KWTCFightRecord record = s.Prepare(kEnemy, infantry);
    ASSERT_EQ(record.sides[1].slot, 0);
    ArmsRun run(s, [&](auto& panel) { panel.emplace(&s.parent, &record, false, m.mode, &s.g.Game()); });
    const HWND panel = run.Window();
    ASSERT_NE(panel, nullptr);
    std::string question = s.ui.Run([&] {
      char text[64] = {};
      GetDlgItemTextA(panel, kArmsPanelQuestion, text, sizeof text);
      return std::string(text);
    });
    EXPECT_EQ(question, m.question);
    // The acting side's first slot has its button on that side's half.
    const POINT at = s.ui.Run([&] { return ControlPlace(panel, kArmsPanelFirstSlotButton); });
    EXPECT_EQ(at.x, 12 + 440 * m.actingSide);
    if (m.actingSide == 1) {
      // The side that is not acting shows class icons: its chosen slot from the icon row at 20, the others from
      // the row at 0.
      const auto marks = ReadProbePicture("bmp/panel_fig_btn.bmp");
      s.ui.Run([&] {
        const KWTCFightPictures& pictures = run.panel->pictures;
        for (int slot : {kGunSlot, kMortarSlot}) {
          SCOPED_TRACE(slot);
          const int k = s.g.State().GetWeapon(kTank).GetArmsClass(slot, &s.g.State());
          const int row = slot == record.sides[0].slot ? 20 : 0;
          EXPECT_EQ(PixelOf(*pictures.work, 12 + 15, ArmRowTop(slot) + 2 + 10),
                    marks->Get(312 + 20 * k + 15, row + 10) & 0xFFFFFF);
        }
      });
    }
    PostMessageA(panel, WM_CLOSE, 0, 0);
    ASSERT_TRUE(run.WaitDone(60000));
    EXPECT_EQ(run.answer, 0);
  }
}

TEST(SelAttackArmsPanel, ACountryOutOfTheGameLeavesNothingToChoose) {
  FightScene s;
  const int infantry = s.g.AddTroop({.country = kEnemy, .weapon = kInfantry, .column = 3, .row = 2});
  KWTCFightRecord record = s.Prepare(kEnemy, infantry);
  s.g.State().countries[kEnemy].inPlayState = 0;
  ArmsRun run(s, [&](auto& panel) { panel.emplace(&s.parent, &record, false, kArmsPanelMapAttack, &s.g.Game()); });
  ASSERT_TRUE(run.WaitDone(60000));
  EXPECT_EQ(run.answer, 0);
  EXPECT_FALSE(run.panel->IsUsableSlot(kFightAttacker, kGunSlot));
}

TEST(SelAttackArmsPanel, TheFaceWithTheProbeArt) {
  FightScene s;
  const int infantry = s.g.AddTroop({.country = kEnemy, .weapon = kInfantry, .column = 3, .row = 2});
  KWTCFightRecord record = s.Prepare(kEnemy, infantry);
  ArmsRun run(s, [&](auto& panel) { panel.emplace(&s.parent, &record, false, kArmsPanelAttackOrder, &s.g.Game()); });
  const HWND panel = run.Window();
  ASSERT_NE(panel, nullptr);
  window_testing::ExpectStoredScreenshot(panel, "sel_attack_arms_panel");
}

TEST(SelAttackArmsPanel, ATorpedoNeedsAWaterRouteWithinItsRange) {
  constexpr int kSea = 30, kBoat = 5;
  const struct {
    const char* what;
    bool openSea;
    bool offered;
  } cases[] = {{"across open sea", true, true}, {"across land", false, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    FightScene s;
    // Two boats three cells apart on row 2, with sea between them or only under them.
    if (c.openSea) s.g.Fill(kSea);
    s.g.SetTerrain(0, 2, kSea);
    s.g.SetTerrain(3, 2, kSea);
    const int torpedo = s.g.AddArms({.kind = kArmsKindTorpedo,
                                     .range = 3,
                                     .shots = 8,
                                     .flags = 0x0B,
                                     .attack = small_game::AttackOn(kTargetSurface, 60),
                                     .name = "魚雷"});
    s.g.AddWeapon({.id = kBoat, .layer = kLayerSea, .machines = 1, .strength = 10, .name = "水雷艇"});
    s.g.Arm(kBoat, 0, torpedo, 4);
    const int attacker = s.g.AddTroop({.country = kUser, .weapon = kBoat, .column = 0, .row = 2});
    const int target = s.g.AddTroop({.country = kEnemy, .weapon = kBoat, .column = 3, .row = 2});
    KWTCFightRecord record{};
    record.SetAttacker(kUser, attacker, 0, 2, false, &s.g.Game());
    record.SetDefender(kEnemy, target, &s.g.Game());
    record.ComputeRates(&s.g.Game());
    ArmsRun run(s, [&](auto& panel) { panel.emplace(&s.parent, &record, false, kArmsPanelMapAttack, &s.g.Game()); });
    const HWND panel = run.Window();
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(s.ui.Run([&] { return run.panel->IsUsableSlot(kFightAttacker, 0); }), c.offered);
    EXPECT_EQ(s.ui.Run([&] { return ButtonState(panel, 0) != 0; }), c.offered);
  }
}

}  // namespace
