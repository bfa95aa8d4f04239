// The information panel's sections on the probe art: each region compared with the skin and the texts and cells it
// should show, for the date and funds, the troop's status and weapons pages, the hex and the terrain-effect line.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "model/data_path.h"
#include "model/map/building.h"
#include "model/name_tables.h"
#include "model/rule_switches.h"
#include "model/support/test_weapons.h"
#include "model/troops/troop_record.h"
#include "screen/info_panel_fixture.h"

namespace {

using info_panel_testing::PanelTest;
using small_game::StockWeapon;

// Takes a format with exactly one int conversion. The result is cut at 31 characters, ample for
// the short numbers the panel shows.
std::string Format(const char* format, int value) {
  char text[32];
  std::snprintf(text, sizeof text, format, value);
  return text;
}

// Works because name is an array inside the terrain, so sizeof gives its full length; a longer
// name is cut and still ends in a null.
void SetName(KWTCTerrain& terrain, const char* name) { std::snprintf(terrain.name, sizeof terrain.name, "%s", name); }

// Each test starts with country 0 as user and current country, a running map game and a panel
// already rebuilt and drawn. A test then changes the model and posts the message that redraws the
// section it looks at.
class SectionsTest : public PanelTest {
 protected:
  // The text size has to be chosen before OpenPanel, since the panel's width, fonts and places
  // depend on it. That is why it comes in as a constructor argument instead of being set by a
  // derived class afterwards.
  explicit SectionsTest(bool large = false) {
    game().options.charSizeBig = large ? 1 : 0;
    textFont = large ? 1 : 3;
    small.Fill(1);
    small.TakePart({.country = 0, .participation = kCountryUserPlayed, .money = 500, .fuel = 300});
    small.TakePart({.country = 1});
    KWTCGameProgress& progress = *game().progress;
    progress.date = KWTCGameDate{1942, 3, 7, 12};
    progress.weather = 2;
    progress.phase = 4;
    progress.currentCountry = 0;
    game().SetPlayerCountry(0);
    // Needed for the date and funds to be drawn: with 0 the section shows only its skin, as the
    // end of the first test checks.
    game().mapGameRunning = 1;
    std::string path;
    // The strip is the test's own copy of the button picture for the chosen size. ExpectCell draws
    // the expected cells from it, so the cell rectangles in a test must belong to the same size.
    MakeDataPath(path, large ? "panel_btn20.bmp" : "panel_btn16.bmp", kDataPathBitmap);
    strip.Load(path.c_str());
    OpenPanel();
    PostMessageA(panel->window, KWTM_PanelRebuild, 0, 0);
    Pump();
  }
  // Pumps the queue before returning, so the panel has handled the message and the next
  // expectation reads the finished picture.
  void Post(UINT message, WPARAM wParam = 0, LPARAM lParam = 0) {
    PostMessageA(panel->window, message, wParam, lParam);
    Pump();
  }
  // The rectangle shows the strip's cell at its top-left corner, and only that.
  void ExpectCell(int x, int y, const RECT& cell) {
    // The compared area has the cell's size, moved to (x, y). The cell {0, 16, 30, 32} at (148,
    // 124) gives the area {148, 124, 178, 140}; pixels outside it are not looked at.
    const RECT area{x, y, x + cell.right - cell.left, y + cell.bottom - cell.top};
    // The expected picture is the skin with this one cell drawn on it, so a wrong cell, a shifted
    // one or something left over inside the area all count as differences.
    EXPECT_EQ(Differences(Panel(), SkinWith([&](KWTCPanelCanvas& canvas) { canvas.Cell(&strip, x, y, cell); }), area),
              0)
        << "cell " << cell.left << "," << cell.top << " at " << x << "," << y;
  }
  tqCBitmap strip;
};

TEST_F(SectionsTest, TheDateFundsPhaseAndCampsAreDrawnFromTheProgressRecord) {
  game().GetCountry(1).inPlayState = 2;
  game().options.playMoneyAlarm = 1;
  game().options.moneyAlarm = 500;
  Post(KWTM_PanelDateFunds);
  // The date fields have fixed widths: month 3 is padded to two characters, so that one digit
  // stands where the second of two would.
  ExpectText({152, 15, 184, 31}, "1942", kPanelWhite, DT_RIGHT);
  ExpectText({200, 15, 216, 31}, " 3", kPanelWhite, DT_RIGHT);
  ExpectText({232, 15, 248, 31}, " 7", kPanelWhite, DT_RIGHT);
  // The expected word comes from the model's own table, so this checks its place and colour and
  // not the wording.
  ExpectText({152, 43, 184, 59}, GetTimeOfDayName(game().progress->GetTimeOfDay()), kPanelWhite);
  ExpectText({232, 43, 264, 59}, GetWeatherName(2), kPanelWhite);
  ExpectText({200, 99, 264, 115}, "300", kPanelWhite, DT_RIGHT);
  // The badge's row in the strip follows the phase, 24 pixels for each: phase 4 starts at 224 + 96
  // = 320 and ends at 344.
  ExpectCell(224, 171, {0, 224 + 24 * 4, 48, 248 + 24 * 4});
  // Camps stand 30 pixels apart from x = 148, and the strip has one 30-pixel column for each. The
  // row gives the state: 16 to 32 for the camp whose turn it is, 32 to 48 for one that is out.
  ExpectCell(148, 124, {0, 16, 30, 32});   // the current camp
  ExpectCell(178, 124, {30, 32, 60, 48});  // out of the game
  ExpectSkin({208, 124, 280, 156});        // camps that do not take part

  // Money at the alarm is red for a camp the user plays; the alarm switch and the user both count.
  struct Case {
    int money, playAlarm, participation;
    COLORREF colour;
  };
  // The alarm includes its own limit: 500 against 500 is red, 501 is white. A debt of 20 stays
  // white although it is below the limit, and 100 stays white once the switch is off or the
  // computer plays the camp.
  for (const Case& c : {Case{500, 1, kCountryUserPlayed, kPanelRed}, Case{501, 1, kCountryUserPlayed, kPanelWhite},
                        Case{-20, 1, kCountryUserPlayed, kPanelWhite}, Case{100, 0, kCountryUserPlayed, kPanelWhite},
                        Case{100, 1, kCountryComputerPlayed, kPanelWhite}}) {
    game().GetCountry(0).money = c.money;
    game().GetCountry(0).participation = static_cast<std::uint8_t>(c.participation);
    game().options.playMoneyAlarm = static_cast<std::uint8_t>(c.playAlarm);
    Post(KWTM_PanelDateFunds);
    ExpectText({200, 71, 264, 87}, Format("%d", c.money).c_str(), c.colour, DT_RIGHT);
  }

  // Outside the phases 1-5 the badge goes: its skin comes back.
  game().progress->phase = 0;
  Post(KWTM_PanelDateFunds);
  ExpectSkin({224, 168, 280, 195});
  // The date, funds and camps vanish when no map game runs, although the progress record still
  // holds valid values.
  game().mapGameRunning = 0;
  Post(KWTM_PanelDateFunds);
  ExpectSkin({148, 12, 280, 164});
}

TEST_F(SectionsTest, TheComputersTurnEmptiesTheTroopAndHexSections) {
  small.AddWeapon({.id = 1});
  const int troop = small.AddTroop({.country = 0, .weapon = 1, .column = 1, .row = 1});
  Post(KWTM_PanelShowTroop, 0, troop);
  Post(KWTM_PanelShowHex, 2, 2);
  // This message does more than draw the date: it also decides whether the troop and hex
  // selections may stay, which depends on whose turn it is.
  Post(KWTM_PanelDateFunds);
  EXPECT_EQ(KWTCInfoPanelWindow::State().troopCountry, 0) << "the user's turn keeps them";
  // Both sections must show something first, or the comparison with the bare skin after the change
  // of turn would prove nothing.
  EXPECT_GT(Differences(Panel(), skin, {0, 278, 280, 488}), 0);
  EXPECT_GT(Differences(Panel(), skin, {0, 502, 280, 662}), 0);

  // Changing the current country alone clears nothing; the next date and funds message does.
  game().progress->currentCountry = 1;
  Post(KWTM_PanelDateFunds);
  // The value -1 means that no troop or hex is selected. The state is checked as well as the
  // picture, because a later rebuild draws from the state.
  EXPECT_EQ(KWTCInfoPanelWindow::State().troopCountry, -1);
  EXPECT_EQ(KWTCInfoPanelWindow::State().hexColumn, -1);
  ExpectSkin({0, 278, 280, 488});
  ExpectSkin({0, 502, 280, 662});
}

TEST_F(SectionsTest, TheStatusPageColoursMachinesFuelAndFatigueByWhatIsLeft) {
  small.AddWeapon(StockWeapon(1, 10).Strength(7).Movement(6));
  const int troop = small.AddTroop({.country = 0, .weapon = 1, .column = 1, .row = 1});
  std::snprintf(small.TroopRecord(0, troop).name, sizeof small.TroopRecord(0, troop).name, "第一戦車隊");
  struct Case {
    int live, fuel, fatigue;
    COLORREF machines, fuelColour, fatigueColour;
  };
  // Machines and fuel are white above half, orange from half down and red at a quarter or less.
  // With 10 machines, 5 and 3 are orange and 2 is red; with 100 fuel, 26 is orange and 25 red.
  // Fatigue runs the other way and has no orange: 49 is white, 50 red.
  for (const Case& c :
       {Case{6, 51, 49, kPanelWhite, kPanelWhite, kPanelWhite}, Case{5, 50, 50, kPanelOrange, kPanelOrange, kPanelRed},
        Case{3, 26, 0, kPanelOrange, kPanelOrange, kPanelWhite}, Case{2, 25, 1, kPanelRed, kPanelRed, kPanelWhite}}) {
    KWTCTroopRecord& record = small.TroopRecord(0, troop);
    // A strength of 0 means the machine is lost, so the live count comes from how many of the ten
    // entries are above 0.
    for (int k = 0; k < 10; ++k) record.strengths[k] = static_cast<std::uint8_t>(k < c.live ? 7 : 0);
    record.fullMachines = 10;
    record.fuel = static_cast<std::uint16_t>(c.fuel);
    record.fatigue = static_cast<std::uint16_t>(c.fatigue);
    Post(KWTM_PanelShowTroop, 0, troop);
    ExpectText({92, 373, 108, 389}, Format("%2d", c.live).c_str(), c.machines);
    ExpectText({108, 373, 132, 389}, "/10", kPanelWhite);
    ExpectText({164, 373, 188, 389}, Format("%3d", c.fuel).c_str(), c.fuelColour);
    ExpectText({188, 373, 220, 389}, "/100", kPanelWhite);
    ExpectText({252, 373, 268, 389}, Format("%2d", c.fatigue).c_str(), c.fatigueColour);
    // The live machines' strengths: the last one shown and the first one left out.
    const int k = c.live - 1;
    // Machines stand five to a row, 44 pixels apart and 30 down, with the number 18 pixels into
    // the place. For 6 live machines the last is k = 5, so its number is at (74, 463).
    const int x = 56 + 44 * (k % 5) + 18, y = 433 + 30 * (k / 5);
    ExpectText({x, y, x + 16, y + 16}, " 7", kPanelWhite);
    // The next place is 34 pixels wide, which takes in the 18 pixels before the number and the
    // number itself. With 6 live machines it starts at (100, 463), with 5 it is the first of the
    // second row.
    ExpectSkin({56 + 44 * (c.live % 5), 433 + 30 * (c.live / 5), 56 + 44 * (c.live % 5) + 34, 449 + 30 * (c.live / 5)});
  }
  ExpectText({12, 281, 268, 297}, "第一戦車隊", kPanelWhite);
  ExpectText({172, 403, 188, 419}, " 6", kPanelWhite);
  ExpectText({32, 463, 48, 479}, " 7", kPanelWhite);
  ExpectCell(128, 403, {264, 80, 304, 96});
  ExpectSkin({208, 403, 268, 419});  // no second movement
  // A new troop: level 0 and an empty experience bar; a troop in production shows its turns left.
  ExpectCell(100, 343, {416, 0, 432, 16});
  ExpectCell(120, 345, {336, 40, 436, 52});
  // Checked before the production flag is set, so the text expected below can only come from that
  // flag.
  ExpectSkin({14, 404, 66, 420});
  small.TroopRecord(0, troop).flags |= kTroopInProduction;
  small.TroopRecord(0, troop).productionTurns = 3;
  // The refresh carries no country or index: the panel draws the troop it already has selected
  // from its changed record.
  Post(KWTM_PanelRefreshTroop);
  ExpectText({14, 404, 66, 420}, "3ﾀｰﾝ", kPanelWhite, DT_CENTER);
}

TEST_F(SectionsTest, TheWeaponsPageGreysSlotsWithoutAmmunitionAndHidesSupplyRanges) {
  // The three arms differ in their flags, which choose the letter on the page: 0x08 gives 攻, 0x10
  // gives 防 and 0x18, both bits together, gives 全.
  const int gun = small.AddArms({.kind = kArmsKindNormal, .range = 3, .flags = 0x08, .name = "Gun"});
  // Kind 3 has a range of 2 here, yet the page must print "--" in its place.
  const int supply = small.AddArms({.kind = 3, .range = 2, .flags = 0x18, .name = "Supply"});
  const int both = small.AddArms({.kind = kArmsKindNormal, .range = 12, .flags = 0x10, .name = "AA"});
  KWTCWeapon& weapon = small.AddWeapon({.id = 1, .machines = 1});
  small.Arm(1, 0, gun, 8);
  // The supply slot is armed with 0 rounds, and slot 2 is left out altogether. The first must
  // appear in grey, the second not at all.
  small.Arm(1, 1, supply, 0);
  small.Arm(1, 3, both, 9);
  weapon.armsSets[2].ammunition[0] = 1;  // a second arms set
  std::snprintf(weapon.armsSlots[0].armsName, sizeof weapon.armsSlots[0].armsName, "Gun");
  std::snprintf(weapon.armsSlots[1].armsName, sizeof weapon.armsSlots[1].armsName, "Supply");
  std::snprintf(weapon.armsSlots[3].armsName, sizeof weapon.armsSlots[3].armsName, "AA");
  const int troop = small.AddTroop({.country = 0, .weapon = 1, .column = 1, .row = 1});
  KWTCTroopRecord& record = small.TroopRecord(0, troop);
  // The troop holds 5 rounds while its arms set allows 0, so the grey row must come from the set
  // and not from an empty store.
  record.ammunition[1] = 5;
  ClickButton(kPanelTroopPageButton + 1);
  // The weapons page stands on its heading picture.
  const screen_kit::Pixels bare = skin;
  // From here on the empty weapons page serves as the skin, so its headings do not count as
  // differences. The picture has to be taken before the troop is shown, or the troop's own texts
  // would become part of it.
  skin = Panel();
  EXPECT_GT(Differences(skin, bare, {8, 332, 272, 488}), 0);
  Post(KWTM_PanelShowTroop, 0, troop);

  struct Case {
    int rounds;
    COLORREF colour;
  };
  // Full is 8 rounds, so 2 is a quarter and red, 4 is half and orange, and 5 is white: the same
  // limits as for machines and fuel.
  for (const Case& c : {Case{2, kPanelRed}, Case{4, kPanelOrange}, Case{5, kPanelWhite}}) {
    record.ammunition[0] = static_cast<std::uint8_t>(c.rounds);
    Post(KWTM_PanelRefreshTroop);
    ExpectText({248, 360, 264, 376}, Format("%2d", c.rounds).c_str(), c.colour);
  }
  ExpectText({12, 360, 156, 376}, "Gun", kPanelWhite);
  ExpectText({168, 360, 184, 376}, "攻", kPanelWhite);
  ExpectText({216, 360, 232, 376}, " 3", kPanelWhite);
  // A slot without ammunition in the troop's arms set is grey, whatever it holds.
  ExpectText({12, 380, 156, 396}, "Supply", kPanelGrey);
  ExpectText({168, 380, 184, 396}, "全", kPanelGrey);
  ExpectText({216, 380, 232, 396}, "--", kPanelGrey);
  ExpectText({248, 380, 264, 396}, " 5", kPanelGrey);
  ExpectSkin({12, 400, 264, 416});  // an empty slot
  // Rows are 20 pixels apart from y = 360 and keep their slot's place: slot 3 stands at 420 even
  // though slot 2 above it is empty.
  ExpectText({168, 420, 184, 436}, "防", kPanelWhite);
  ExpectText({216, 420, 232, 436}, "12", kPanelWhite);
  ExpectCell(16, 462, {0, 200, 56, 220});  // the troop's set
  // Set 2 stands 2 × 64 pixels to the right and takes the strip column from 2 × 56 = 112. The
  // strip row at 180 marks a set that exists but is not the troop's, the row at 200 the one in
  // use.
  ExpectCell(16 + 128, 462, {112, 180, 168, 200});
}

TEST_F(SectionsTest, DurabilityAndOccupationOfBuildingsTrenchesAndIronBridges) {
  KWTCTerrain& city = small.Terrain(kTerrainLargeCity);
  SetName(city, "都市");
  city.category = 13;
  city.durability = 50;
  city.reinforcementValue = 80;
  city.occupationValue = 20;
  city.moneyIncome = 120;
  for (int i = 0; i < 6; ++i) city.layerValues[i] = static_cast<std::uint8_t>(i + 1);
  small.Terrain(kTerrainTrench).category = kCategoryTrench;
  small.Terrain(kTerrainTrench).durability = 30;
  small.Terrain(kTerrainIronBridge).category = kCategoryIronBridge;
  small.Terrain(kTerrainIronBridge).durability = 40;
  const int building = small.AddBuilding(
      {.kind = kTerrainLargeCity, .owner = 2, .column = 2, .row = 1, .durability = 25, .occupationPoints = 10});
  // Only the terrain is placed here, with no building record, which is the case the loop further
  // down needs.
  small.SetTerrain(3, 3, kTerrainTrench);
  small.SetTerrain(4, 3, kTerrainIronBridge);
  KWTCRuleSwitchOverride rules;
  // Without reinforcement the terrain's durability of 50 is the maximum; the reinforcement value
  // of 80 must not show.
  rules.Set(kRuleReinforce, 0);

  Post(KWTM_PanelShowHex, 2, 1);
  ExpectText({48, 505, 176, 521}, "都市(R)", kPanelWhite, DT_CENTER);
  ExpectText({232, 505, 264, 521}, " 120", kPanelWhite);
  ExpectText({132, 533, 228, 549}, "X:002，Y:001", kPanelWhite);
  // The six layer values stand 36 pixels apart. The last holds 6, so a wrong index or spacing
  // would show here.
  ExpectText({79 + 36 * 5, 587, 95 + 36 * 5, 603}, "6", kPanelWhite);
  ExpectText({88, 645, 112, 661}, " 25", kPanelOrange, DT_CENTER);
  ExpectText({112, 645, 144, 661}, "/ 50", kPanelWhite, DT_CENTER);
  // The bar is 100 pixels long: 25 of 50 fills 50 of them, and the rest comes from the empty bar,
  // starting at 154 + 50 = 204 and at the same distance inside the strip's cell.
  ExpectCell(154, 647, {336, 28, 386, 40});
  ExpectCell(204, 647, {386, 40, 436, 52});
  ExpectText({88, 617, 144, 633}, " 10/ 20", kPanelWhite, DT_CENTER);
  ExpectCell(154, 619, {336, 16, 386, 28});

  // A trench or iron bridge without its record has durability 0, in red, and an empty bar.
  for (const auto& [column, maximum] : {std::pair{3, "/ 30"}, std::pair{4, "/ 40"}}) {
    Post(KWTM_PanelShowHex, static_cast<WPARAM>(column), 3);
    ExpectText({88, 645, 112, 661}, "  0", kPanelRed, DT_CENTER);
    ExpectText({112, 645, 144, 661}, maximum, kPanelWhite, DT_CENTER);
    ExpectCell(154, 647, {336, 40, 436, 52});
    // Income and layer values get dashes instead of zeros, since there is no building to give
    // them.
    ExpectText({232, 505, 264, 521}, " --", kPanelWhite);
    ExpectText({79, 587, 95, 603}, "-", kPanelWhite);
    ExpectSkin({88, 617, 260, 633});  // no occupation without a building
  }

  // With reinforcement a building above its durability is light blue over the reinforcement value.
  rules.Set(kRuleReinforce, 1);
  // 60 lies above the durability of 50 but below the reinforcement value of 80. The bar is
  // measured against 80, so 60 fills 75 pixels and its cell ends at 336 + 75 = 411.
  small.Building(building).durability = 60;
  Post(KWTM_PanelShowHex, 2, 1);
  ExpectText({88, 645, 112, 661}, " 60", kPanelLightBlue, DT_CENTER);
  ExpectText({112, 645, 144, 661}, "/ 80", kPanelWhite, DT_CENTER);
  ExpectCell(154, 647, {336, 28, 411, 40});

  // Column and row -1 clear the selection, and the section goes back to its skin.
  Post(KWTM_PanelShowHex, static_cast<WPARAM>(-1), static_cast<LPARAM>(-1));
  ExpectSkin({0, 502, 280, 662});
}

TEST_F(SectionsTest, TheTerrainEffectNeedsTheTroopOnTheHexOnlyWithTheFlag) {
  // The effect is looked up by move type: entry 2 belongs to the weapon's move type 2 below, and
  // terrain 1 covers the whole map.
  small.Terrain(1).terrainEffects[2] = 35;
  small.AddWeapon({.id = 1, .moveType = 2});
  const int troop = small.AddTroop({.country = 0, .weapon = 1, .column = 1, .row = 1});
  Post(KWTM_PanelShowTroop, 0, troop);
  Post(KWTM_PanelShowHex, 3, 3);
  // The troop stands on (1, 1) and the hex shown is (3, 3). Flag 1 asks for the troop to be on
  // that hex, so the line stays empty; flag 0 drops the condition.
  Post(KWTM_PanelTerrainEffect, 1);
  ExpectSkin({132, 561, 264, 577});
  Post(KWTM_PanelTerrainEffect, 0);
  ExpectText({132, 561, 228, 577}, GetMoveTypeName(2), kPanelWhite);
  ExpectText({240, 561, 264, 577}, " 35%", kPanelWhite);
  Post(KWTM_PanelShowHex, 1, 1);
  Post(KWTM_PanelTerrainEffect, 1);
  ExpectText({240, 561, 264, 577}, " 35%", kPanelWhite);
}

TEST_F(SectionsTest, ARebuiltPanelDrawsTheTerrainEffectAsItWasLastAskedFor) {
  // A change of the text size rebuilds the panel on a new skin; the line comes back with the hex and the troop.
  small.Terrain(1).terrainEffects[2] = 35;
  small.AddWeapon({.id = 1, .moveType = 2});
  const int troop = small.AddTroop({.country = 0, .weapon = 1, .column = 1, .row = 1});
  Post(KWTM_PanelShowTroop, 0, troop);
  struct Case {
    int column, row;
    WPARAM flag;
    bool shown;
  };
  // The rebuild must remember the flag, not just the hex: (3, 3) is shown after flag 0 and must
  // stay empty after flag 1.
  for (const Case& c : {Case{1, 1, 1, true}, Case{3, 3, 0, true}, Case{3, 3, 1, false}}) {
    SCOPED_TRACE(testing::Message() << "hex " << c.column << "," << c.row << " flag " << c.flag);
    Post(KWTM_PanelShowHex, static_cast<WPARAM>(c.column), c.row);
    Post(KWTM_PanelTerrainEffect, c.flag);
    Post(KWTM_PanelRebuild);
    if (c.shown) {
      ExpectText({132, 561, 228, 577}, GetMoveTypeName(2), kPanelWhite);
      ExpectText({240, 561, 264, 577}, " 35%", kPanelWhite);
    } else {
      ExpectSkin({132, 561, 264, 577});
    }
  }
}

// The large layout (CharSizeBig): a wider panel, its own button places, the 20-pixel font and its own rectangles.
class LargeSectionsTest : public SectionsTest {
 protected:
  // The base constructor opens the panel, so the size has to reach it as an argument; setting it
  // in this body would be too late.
  LargeSectionsTest() : SectionsTest(true) {}
};

TEST_F(LargeSectionsTest, ButtonsTextsAndCellsTakeTheirLargePlaces) {
  EXPECT_EQ(panel->GetPanelWidth(), 344);
  RECT client{};
  GetClientRect(panel->window, &client);
  EXPECT_EQ(client.right, 344);
  struct Place {
    int id, x, y, width, height;
  };
  for (const Place& p : {Place{1000, 51, 168, 48, 24}, Place{1002, 155, 168, 48, 24}, Place{1004, 48, 198, 48, 24},
                         Place{1015, 288, 228, 48, 24}, Place{1016, 212, 308, 60, 22}, Place{1017, 272, 308, 60, 22}}) {
    RECT rect{};
    // Windows gives the button's rectangle in screen coordinates. Only the corner is turned into
    // the panel's own; width and height are the same in both.
    GetWindowRect(panel->GetButton(p.id)->window, &rect);
    POINT corner{rect.left, rect.top};
    ScreenToClient(panel->window, &corner);
    EXPECT_EQ(corner.x, p.x) << p.id;
    EXPECT_EQ(corner.y, p.y) << p.id;
    EXPECT_EQ(rect.right - rect.left, p.width) << p.id;
    EXPECT_EQ(rect.bottom - rect.top, p.height) << p.id;
  }
  Post(KWTM_PanelDateFunds);
  ExpectText({156, 14, 196, 34}, "1942", kPanelWhite, DT_RIGHT);
  ExpectText({232, 70, 312, 90}, "500", kPanelWhite, DT_RIGHT);
  ExpectCell(287, 168, {0, 224 + 24 * 4, 48, 248 + 24 * 4});
  // Camp cells are 44 × 18 in the large strip instead of 30 × 16, and the current camp is again
  // the second row.
  ExpectCell(152, 122, {0, 18, 44, 36});
  small.AddWeapon({.id = 1, .machines = 4, .strength = 9, .fuel = 80, .movement = 5});
  const int troop = small.AddTroop({.country = 0, .weapon = 1, .column = 1, .row = 1});
  Post(KWTM_PanelShowTroop, 0, troop);
  ExpectText({112, 368, 132, 388}, " 4", kPanelWhite);
  ExpectText({202, 368, 232, 388}, " 80", kPanelWhite);
  // The large grid puts machines 52 pixels apart, so the fourth one's number starts at 86 + 156 +
  // 18 = 260.
  ExpectText({86 + 52 * 3 + 18, 428, 86 + 52 * 3 + 38, 448}, " 9", kPanelWhite);
  ClickPanel(72, 400);  // inside the larger troop picture only
  EXPECT_EQ(panel->details.size(), 1u);
}

}  // namespace
