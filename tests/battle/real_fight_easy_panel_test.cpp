// The quick result panel through the real message routing: both sides' machines before and after, the lost
// machines marked, a building side as question marks, the closing times and the clicks that close it.
#include "battle/real_fight_easy_panel.h"

#include <gtest/gtest.h>

#include <string>

#include "model/game_state.h"
#include "model/troops/troop.h"
#include "tests/battle/fight_panel_fixture.h"
#include "tests/platform/stored_screenshot.h"

namespace {

using namespace fight_panel_test;

constexpr RECT kMarkProbePixel{2, 8, 0, 0};  // a pixel of the destroyed mark that the probe art colours

RECT WeaponNameRect(int side, const KWTCFightText& text) {
  const int x0 = SideLeft(side);
  return RECT{x0 + 68, text.shift + 48, x0 + 68 + 16 * text.line, 64};
}

// The mark cell's pixel as the probe art has it, and the same pixel of the working picture at machine i.
std::uint32_t ProbeMarkPixel() {
  return ReadProbePicture("bmp/panel_fig_btn.bmp")->Get(248 + kMarkProbePixel.left, 20 + kMarkProbePixel.top) &
         0xFFFFFF;
}
std::uint32_t MarkPlacePixel(const KWTCFightPictures& pictures, int side, int machine) {
  const POINT at = MachineIconPlace(side, machine);
  return PixelOf(*pictures.work, at.x + kMarkProbePixel.left, at.y + kMarkProbePixel.top);
}

TEST(RealFightEasyPanel, ATroopFightShowsBothSidesAndEndsOnTheLossesAfterTheirAnimation) {
  FightScene s;
  const int infantry = s.g.AddTroop({.country = kEnemy, .weapon = kInfantry, .column = 3, .row = 2});
  KWTCGameState& game = s.g.State();
  game.fightRecord = s.Prepare(kEnemy, infantry);
  KWTCFightRecord& record = game.fightRecord;
  ASSERT_GE(record.sides[0].slot, 0);
  record.sides[1].strengthsAfter[0] = 0;
  record.sides[1].strengthsAfter[1] = 4;
  record.sides[0].strengthsAfter[2] = 6;
  game.fullDamageFlags[0] = 1;

  PanelRun<KWTCRealFightEasyPanel> run(s, [&](auto& panel) { panel.emplace(&s.parent, &s.g.Game()); });
  ASSERT_NE(run.Window(), nullptr);
  ASSERT_TRUE(run.WaitDone(60000));
  // After, before, after at 200 ms steps, the marks, then 1.5 s more.
  EXPECT_GE(run.elapsed, 2250u);
  EXPECT_EQ(run.answer, 1);

  const KWTCFightPictures& pictures = run.panel->pictures;
  const KWTCFightText text = FightTextOf(game);
  EXPECT_TRUE(ShowsText(pictures, WeaponNameRect(0, text), "戦車", text.font, kFightWhite));
  EXPECT_TRUE(ShowsText(pictures, WeaponNameRect(1, text), "歩兵", text.font, kFightWhite));
  std::string name;
  s.g.Troop(kEnemy, infantry).GetDisplayName(name, &game);
  const int line = text.line;
  EXPECT_TRUE(ShowsText(pictures, RECT{508, 16, 508 + 16 * line, 16 + line}, name.c_str(), text.font, kFightWhite));

  // The numbers end on the strengths after the exchange; only the machine lost carries the mark.
  const struct {
    int side, machine;
    const char* number;
    bool marked;
  } machines[] = {
      {1, 0, " 0", true}, {1, 1, " 4", false}, {1, 4, "10", false}, {0, 0, "10", false}, {0, 2, " 6", false}};
  for (const auto& m : machines) {
    SCOPED_TRACE(testing::Message() << "side " << m.side << " machine " << m.machine);
    EXPECT_TRUE(ShowsText(pictures, MachineNumberRect(m.side, m.machine, text), m.number, text.font, kFightWhite));
    EXPECT_EQ(MarkPlacePixel(pictures, m.side, m.machine) == ProbeMarkPixel(), m.marked);
  }
  // Only the tank's three machines and the infantry's five are drawn.
  EXPECT_TRUE(IsClean(pictures, RECT{0 + 176 + 52 * 3, 104, 0 + 176 + 52 * 3 + 36, 120}));

  // The chosen arm's row has its strip, the other rows none.
  const auto strips = ReadProbePicture("bmp/panel_fig_3.bmp");
  const int chosen = record.sides[0].slot;
  for (int slot = 0; slot < 5; ++slot) {
    SCOPED_TRACE(slot);
    const int y = ArmRowTop(slot) + 1;
    const bool striped = PixelOf(*pictures.work, 8 + 300, y) == (strips->Get(300, 28 * slot + 1) & 0xFFFFFF);
    EXPECT_EQ(striped, slot == chosen);
  }

  // The full-damage mark blinks on the attacker's half, by the parity of the blink counter; never on the other.
  const RECT hit{108, 128, 164, 148};
  const bool lit = (run.panel->blinkCount & 1) != 0;
  EXPECT_GT(run.panel->blinkCount, 10);
  EXPECT_EQ(IsClean(pictures, hit), !lit);
  EXPECT_TRUE(IsClean(pictures, RECT{548, 128, 604, 148}));
}

TEST(RealFightEasyPanel, ABuildingSideIsQuestionMarksAndAFightWithoutLossesClosesAfterItsPause) {
  FightScene s;
  s.g.State().options.charSizeBig = 1;
  KWTCGameState& game = s.g.State();
  game.fightRecord = s.Prepare(kFightBuildingCountry, 3 + 2 * 256);

  PanelRun<KWTCRealFightEasyPanel> run(s, [&](auto& panel) { panel.emplace(&s.parent, &s.g.Game()); });
  ASSERT_TRUE(run.WaitDone(60000));
  EXPECT_GE(run.elapsed, 2450u);
  EXPECT_EQ(run.answer, 1);
  EXPECT_EQ(run.panel->strengthStep, 0);

  const KWTCFightPictures& pictures = run.panel->pictures;
  const KWTCFightText text = FightTextOf(game);
  ASSERT_EQ(text.line, 20);
  ASSERT_EQ(text.shift, -4);
  EXPECT_TRUE(ShowsText(pictures, WeaponNameRect(0, text), "戦車", text.font, kFightWhite));
  EXPECT_TRUE(ShowsText(pictures, RECT{508, 16, 508 + 320, 36}, "？？？？？？？？", text.font, kFightWhite));
  EXPECT_TRUE(ShowsText(pictures, WeaponNameRect(1, text), "？？？？？？？？", text.font, kFightWhite));
  EXPECT_TRUE(ShowsText(pictures, RECT{508, 72, 508 + 160, 92}, "？？？？？？", text.font, kFightWhite));
  // Nothing of the building's side: no machines, no arm rows.
  EXPECT_TRUE(IsClean(pictures, RECT{440 + 168, 96, 440 + 428, 150}));
  EXPECT_TRUE(IsClean(pictures, RECT{440 + 8, 198, 440 + 432, 338}));
}

TEST(RealFightEasyPanel, ADefenderTheViewerDoesNotSeeStaysUnknownAndIsNotAnimated) {
  FightScene s;
  s.rules.Set(kRuleFogOfWar, 1);
  const int infantry = s.g.AddTroop({.country = kEnemy, .weapon = kInfantry, .column = 7, .row = 5});
  s.g.UseSight();
  KWTCGameState& game = s.g.State();
  game.fightRecord = s.Prepare(kEnemy, infantry);
  ASSERT_FALSE(game.IsTroopSeenAt(kUser, kEnemy, infantry, 7, 5));
  game.fightRecord.sides[1].strengthsAfter[0] = 0;
  game.fullDamageFlags[1] = 1;

  PanelRun<KWTCRealFightEasyPanel> run(s, [&](auto& panel) { panel.emplace(&s.parent, &s.g.Game()); });
  ASSERT_TRUE(run.WaitDone(60000));
  EXPECT_GE(run.elapsed, 2250u);
  const KWTCFightPictures& pictures = run.panel->pictures;
  const KWTCFightText text = FightTextOf(game);
  EXPECT_TRUE(ShowsText(pictures, WeaponNameRect(1, text), "？？？？？？？？", text.font, kFightWhite));
  // No machines, no marks, no blinking hit on the unknown side.
  EXPECT_TRUE(IsClean(pictures, RECT{440 + 168, 96, 440 + 428, 150}));
  EXPECT_TRUE(IsClean(pictures, RECT{548, 128, 604, 148}));
}

TEST(RealFightEasyPanel, ItsButtonAndARightClickCloseItAtOnce) {
  const struct {
    const char* how;
    int button;
    int x, y;
    int answer;
  } cases[] = {{"button", VK_LBUTTON, 664 + 48, 354 + 16, 1}, {"right click", VK_RBUTTON, 300, 300, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.how);
    FightScene s;
    const int infantry = s.g.AddTroop({.country = kEnemy, .weapon = kInfantry, .column = 3, .row = 2});
    KWTCGameState& game = s.g.State();
    game.fightRecord = s.Prepare(kEnemy, infantry);
    // A loss: left alone, the panel would close 2.3 s after opening.
    game.fightRecord.sides[1].strengthsAfter[0] = 0;
    PanelRun<KWTCRealFightEasyPanel> run(s, [&](auto& panel) { panel.emplace(&s.parent, &s.g.Game()); });
    const HWND window = run.Window();
    ASSERT_NE(window, nullptr);
    // Centred over the parent's client area.
    RECT place{};
    GetWindowRect(window, &place);
    EXPECT_EQ(place.right - place.left, 880);
    EXPECT_EQ(place.bottom - place.top, 400);
    const DWORD clicked = GetTickCount();
    FightScene::ClickAt(window, c.x, c.y, c.button);
    ASSERT_TRUE(run.WaitDone(60000));
    EXPECT_LT(GetTickCount() - clicked, 1500u);
    EXPECT_EQ(run.answer, c.answer);
  }
}

TEST(RealFightEasyPanel, TheFaceWithTheProbeArt) {
  FightScene s;
  const int infantry = s.g.AddTroop({.country = kEnemy, .weapon = kInfantry, .column = 3, .row = 2});
  KWTCGameState& game = s.g.State();
  game.fightRecord = s.Prepare(kEnemy, infantry);
  // Nothing changed and no full damage: the face stays as composed until the panel closes itself.
  PanelRun<KWTCRealFightEasyPanel> run(s, [&](auto& panel) { panel.emplace(&s.parent, &s.g.Game()); });
  const HWND window = run.Window();
  ASSERT_NE(window, nullptr);
  window_testing::ExpectStoredScreenshot(window, "real_fight_easy_panel");
}

}  // namespace
