// A campaign from map to map: the stage tables, the record carried to the next map (dates, fuel, refit, sunk ships), a
// restart and the refit steps.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "model/campaign/campaign_data.h"
#include "model/campaign/campaign_file.h"
#include "model/game_data.h"
#include "model/lists/map_clear.h"
#include "model/rule_switches.h"
#include "model/support/test_weapons.h"
#include "model/troops/troop_record.h"
#include "model/turns/game_progress.h"
#include "platform/message_box.h"
#include "tests/model/support/scenes.h"

using small_game::BuiltWeapon;

namespace {

constexpr int kSide = 0;
constexpr int kEnemy = 1;
constexpr int kBattleship = 38;  // 戦艦
// Another ship type, one that is not among those that stay sunk between maps.
constexpr int kDestroyerType = 40;

KWTCGameDate At(int year, int month, int day, int hour) {
  KWTCGameDate date{};
  date.Set(year, month, day, hour);
  return date;
}

// Four stages: 0 → 1 on a win (2 on a great win), replay on a draw, 3 on a defeat; 1 → 2; 2 ends
// on a win; 3 back to 1 on a win, the end on a defeat.
KWTCCampaignFile FourStages() {
  KWTCCampaignFile file;
  std::strcpy(file.record.title, "試験作戦");
  const char* names[] = {"甲", "乙", "丙", "丁"};
  // Rows are stages; columns are great victory, victory, draw and defeat. Each pair is an action
  // and a next stage, where 1 ends the campaign, 2 replays and 3 goes on. The second number counts
  // only for 3: a draw on stage 2 has 0 there, yet stage 2 is played again.
  const KWTCStageAction table[4][4] = {
      {{3, 2}, {3, 1}, {2, 0}, {3, 3}},
      {{3, 2}, {3, 2}, {2, 0}, {3, 3}},
      {{1, 0}, {1, 0}, {2, 0}, {3, 3}},
      {{3, 2}, {3, 1}, {2, 0}, {1, 0}},
  };
  for (int s = 0; s < 4; ++s) {
    std::strcpy(file.record.stages[s].mapName, names[s]);
    for (int o = 0; o < 4; ++o) file.record.stages[s].actions[o] = table[s][o];
  }
  return file;
}

// Campaign 1 (side 0) on the small phase map, the campaign file in the program folder.
struct CampaignGame : small_game::SmallGame {
  CampaignGame() : SmallGame({.setUp = phase_test::CityMap}) {
    TakePart({.country = kSide, .money = 100000, .moneyCap = 999999, .fuel = 100000, .fuelCap = 999999});
    TakePart({.country = kEnemy, .money = 100000, .moneyCap = 999999, .fuel = 100000, .fuelCap = 999999});
    AddWeapon(BuiltWeapon(11, 4));
    game->progress->gameKind = kGameKindCampaign;
    // The number must match the id in camplist.dat below, since the campaign file is found through
    // that line.
    game->campaign->SetCampaign(1);
    folder.Write("camplist.dat", "1,camp.dat\r\n");
    folder.Write("map/camp.dat", FourStages().Encode());
    platform::SetMessageBoxEcho(false);
  }
  // The echo setting lies outside the fixture and would otherwise stay off for the tests that
  // follow.
  ~CampaignGame() { platform::SetMessageBoxEcho(true); }
  KWTCCampaignData& record() { return *game->campaign; }
  // Clears the slot, then fills it with the first live machines at the given strength; the rest
  // stay at 0 and count as lost. The weapon must have been added before, as the full machine count
  // is read from it. The reference points into the pool, so a test sees there what the step to the
  // next map has changed.
  KWTCStoredTroop& Stored(int slot, int weapon, int live, int strength) {
    KWTCStoredTroop& troop = record().GetStoredTroop(slot);
    troop = KWTCStoredTroop{};
    troop.used = 1;
    troop.weapon = static_cast<std::uint16_t>(weapon);
    troop.fullMachines = Weapon(weapon).machines;
    for (int m = 0; m < live; ++m) troop.strengths[m] = static_cast<std::uint8_t>(strength);
    return troop;
  }
};

}  // namespace

TEST(CampaignStages, EachOutcomeLeadsWhereTheTableSays) {
  struct Case {
    int stage, outcome, wantAction, wantNext, wantFinished;
  };
  const std::vector<Case> cases = {
      {0, kOutcomeGreatVictory, kStageActionGoTo, 2, 0}, {0, kOutcomeVictory, kStageActionGoTo, 1, 0},
      {0, kOutcomeDraw, kStageActionReplay, 0, 0},       {0, kOutcomeDefeat, kStageActionGoTo, 3, 0},
      {1, kOutcomeVictory, kStageActionGoTo, 2, 0},      {2, kOutcomeGreatVictory, kStageActionEnd, -1, 1},
      {2, kOutcomeVictory, kStageActionEnd, -1, 1},      {2, kOutcomeDraw, kStageActionReplay, 2, 0},
      {3, kOutcomeVictory, kStageActionGoTo, 1, 0},      {3, kOutcomeDefeat, kStageActionEnd, -1, 1},
  };
  for (const Case& c : cases) {
    // A new game for each case, because applying an action changes the pool, the campaign state
    // and the list of cleared maps.
    CampaignGame g;
    g.record().stage = static_cast<std::uint16_t>(c.stage);
    // A tenth of the money goes to the pool: 5000 gives the 500 checked below.
    g.game->countries[kSide].money = 5000;
    int next = -1;
    EXPECT_EQ(g.game->GetCampaignStageAction(c.outcome, next), c.wantAction);
    EXPECT_EQ(g.game->ApplyCampaignStageAction(c.outcome), c.wantAction) << c.stage << " " << c.outcome;
    EXPECT_EQ(g.game->nextCampaignMap, c.wantNext) << c.stage << " " << c.outcome;
    EXPECT_EQ(g.game->campaignFinished, c.wantFinished) << c.stage << " " << c.outcome;
    // Every decided map banks its earnings; only a map that is not replayed counts as cleared.
    EXPECT_EQ(+g.record().moneyPool, 500);
    std::vector<std::string> cleared;
    g.game->LoadClearedMaps(cleared);
    EXPECT_EQ(cleared.size(), c.wantAction == kStageActionReplay ? 0u : 1u) << c.stage << " " << c.outcome;
  }
}

TEST(CampaignStages, AnUnreadableCampaignFileDoesNothing) {
  CampaignGame g;
  // Only the 16 magic bytes: the version is known, but the rest of the header is absent, so the
  // file is refused.
  g.folder.Write("map/camp.dat", "RADUDE0000000002");
  // A leftover next map must not survive the failure; the call has to set it back to -1.
  g.game->nextCampaignMap = 3;
  EXPECT_EQ(g.game->ApplyCampaignStageAction(kOutcomeVictory), kStageActionNone);
  EXPECT_EQ(g.game->nextCampaignMap, -1);
  // The side has 100000, yet nothing is banked, so the file has to be read before any money is
  // moved.
  EXPECT_EQ(+g.record().moneyPool, 0);
}

TEST(CampaignStages, TheMapEndBecomesTheCampaignDate) {
  CampaignGame g;
  // Six weeks before the map's end, so a date that was not moved on would give many more recovery
  // steps below.
  g.record().campaignDate = At(1942, 1, 10, 3);
  g.game->progress->date = At(1942, 2, 20, 15);
  g.game->ApplyCampaignStageAction(kOutcomeVictory);
  EXPECT_TRUE(g.record().campaignDate.IsEqual(At(1942, 2, 20, 15)));

  // The next map's time between maps counts from that end: a map on 21 February at 7 is one day
  // later than the end, not six weeks.
  g.game->mapHeader.startYear = 1942;
  g.game->mapHeader.startMonth = 2;
  g.game->mapHeader.startDay = 21;
  g.game->mapHeader.startTimeSlot = 1;
  KWTCStoredTroop& troop = g.Stored(0, 11, 4, 10);
  troop.fatigue = 50;
  g.record().ProceedToNextMap(1, g.game.get());
  // 15 + 4 = 19 o'clock to 7 o'clock next day: 12 hours, 4 steps of fatigue recovery.
  const int fatigue = troop.fatigue;
  // Each step takes off 10 fatigue: 50 - 4 * 10 = 10. The step counts in these tests fit hours / 4
  // + 1: 12 hours give 4, 20 give 6 and 0 give 1.
  EXPECT_EQ(fatigue, 10);
}

TEST(CampaignNextMap, AMapStartingTooEarlyMovesToTheNextDay) {
  CampaignGame g;
  g.record().campaignDate = At(1942, 3, 1, 20);
  g.game->mapHeader.startYear = 1942;
  g.game->mapHeader.startMonth = 3;
  g.game->mapHeader.startDay = 1;
  g.game->mapHeader.startTimeSlot = 1;  // 7 o'clock
  g.record().ProceedToNextMap(2, g.game.get());
  // 20 o'clock and 4 hours more is 2 March, 0 o'clock; the start moves to the day after that and
  // keeps its hour, 7. The map header and the campaign record must agree on the new date.
  EXPECT_TRUE(g.game->mapHeader.GetStartDate().IsEqual(At(1942, 3, 3, 7)));
  EXPECT_TRUE(g.record().mapStartDate.IsEqual(At(1942, 3, 3, 7)));
  const int stage = g.record().stage;
  EXPECT_EQ(stage, 2);
}

TEST(CampaignNextMap, StoredTroopsRecoverAndRefitFromThePool) {
  CampaignGame g;
  g.record().campaignDate = At(1942, 3, 1, 3);
  g.game->mapHeader.startYear = 1942;
  g.game->mapHeader.startMonth = 3;
  g.game->mapHeader.startDay = 2;
  g.game->mapHeader.startTimeSlot = 0;  // 3 o'clock: 20 hours after the end + 4, 6 steps
  g.record().moneyPool = 10000;
  g.record().fuelPool = 100;
  // Unlike the money, the fuel is taken over whole: 100 in the pool and 700 here make 800.
  g.game->countries[kSide].fuel = 700;
  g.record().producibleList.Add(1, 11);

  // Two of four machines at strength 6, so 12 of 40 points. Two new machines bring 20 points, and
  // the 8 still lacking are paid for one by one.
  KWTCStoredTroop& damaged = g.Stored(0, 11, 2, 6);
  damaged.experience = 150;
  damaged.levelExperience = 150;
  damaged.fatigue = 40;
  damaged.ammunition[0] = 0;
  // The refill takes its amount from the weapon's arms set, so this has to be in place before the
  // step to the next map.
  g.Weapon(11).armsSets[0].ammunition[0] = 5;
  KWTCStoredTroop& building = g.Stored(1, 11, 4, 10);
  building.flags = kTroopInProduction;
  // Six steps pass: 9 turns leave 3 and the troop stays in production, while the 4 turns of the
  // next troop run out and its flag is cleared.
  building.productionTurns = 9;
  KWTCStoredTroop& later = g.Stored(2, 11, 4, 10);
  later.flags = kTroopInProduction;
  later.productionTurns = 4;

  g.record().ProceedToNextMap(1, g.game.get());

  // Two machines at 100 each and 8 strength points at 400 per 10 points.
  EXPECT_EQ(+g.record().moneyPool, 10000 - 200 - 320);
  EXPECT_EQ(damaged.CountUnits(), 4);
  EXPECT_EQ(damaged.SumUnitStrength(), 40);
  const int experience = damaged.experience, fatigue = damaged.fatigue, ammo = damaged.ammunition[0];
  // New machines bring no experience, so the troop's is spread over all of them: 150 * 2 / 4 = 75.
  EXPECT_EQ(experience, 75);
  // Six steps would take off 60, but fatigue stops at 0.
  EXPECT_EQ(fatigue, 0);
  EXPECT_EQ(ammo, 5);
  const int turnsLeft = building.productionTurns;
  EXPECT_EQ(turnsLeft, 3);
  EXPECT_NE(building.flags & kTroopInProduction, 0);
  EXPECT_EQ(later.flags & kTroopInProduction, 0);
  EXPECT_EQ(+g.record().fuelPool, 800);
  // The campaign's list of producible weapons is handed on to the side's own list for the new map.
  EXPECT_TRUE(g.game->GetProducibleList(kSide).Contains(1, 11));
}

TEST(CampaignNextMap, ThePoolPaysOnlyWhatItHas) {
  CampaignGame g;
  g.record().campaignDate = At(1942, 3, 1, 3);
  g.game->mapHeader.startYear = 1942;
  g.game->mapHeader.startMonth = 3;
  // More than a week between the maps leaves plenty of steps, so the money alone sets the limit.
  g.game->mapHeader.startDay = 9;
  KWTCStoredTroop& troop = g.Stored(0, 11, 1, 10);
  g.record().moneyPool = 250;  // two machines
  g.record().ProceedToNextMap(1, g.game.get());
  // Three machines are missing at 100 each. 250 pays for two, and the 50 left over stays in the
  // pool.
  EXPECT_EQ(troop.CountUnits(), 3);
  EXPECT_EQ(+g.record().moneyPool, 50);
}

TEST(CampaignNextMap, SunkCapitalShipsStaySunk) {
  CampaignGame g;
  // Here 40 is a weapon id. It has nothing to do with kDestroyerType, which is also 40 but is
  // compared with weaponType.
  KWTCWeapon& battleship = g.AddWeapon(BuiltWeapon(40, 1).Strength(90).Price(1000));
  battleship.layer = 4;
  battleship.weaponType = kBattleship;
  KWTCWeapon& destroyer = g.AddWeapon(BuiltWeapon(41, 1).Strength(30).Price(300));
  destroyer.layer = 4;
  destroyer.weaponType = kDestroyerType;
  const int sunk = g.AddTroop({.country = kEnemy, .weapon = 40, .column = 3, .row = 3});
  const int other = g.AddTroop({.country = kEnemy, .weapon = 41, .column = 4, .row = 3});
  g.AddTroop({.country = kEnemy, .weapon = 40, .column = 4, .row = 4, .flags = kTroopInProduction});
  // Both weapons are marked as sunk, so only the ship type can decide which troop is removed.
  g.record().SetWeaponDestroyed(40, true);
  g.record().SetWeaponDestroyed(41, true);
  g.record().campaignDate = At(1942, 3, 1, 3);
  g.game->mapHeader.startYear = 1942;
  g.game->mapHeader.startMonth = 4;
  g.game->mapHeader.startDay = 1;

  g.record().ProceedToNextMap(1, g.game.get());
  EXPECT_FALSE(g.TroopRecord(kEnemy, sunk).IsSlotUsed());
  // Removing the troop must also free its cell on layer 4, or the cell would stay blocked by a
  // ship that is gone.
  EXPECT_FALSE(g.game->IsLayerOccupied(3, 3, 4));
  // Only the four capital-ship types stay sunk; a troop in production is not in play.
  EXPECT_TRUE(g.TroopRecord(kEnemy, other).IsSlotUsed());
  // Index 2 is the troop in production, the third one added. It is kept although its weapon 40 is
  // marked as sunk.
  EXPECT_TRUE(g.TroopRecord(kEnemy, 2).IsSlotUsed());

  // Playing the campaign again removes every sunk weapon of the sea layers.
  g.record().RestartAtNextMap(0, g.game.get());
  EXPECT_FALSE(g.TroopRecord(kEnemy, other).IsSlotUsed());
}

TEST(CampaignNextMap, RestartKeepsTheTroopsAndForgetsTheDevelopmentLines) {
  CampaignGame g;
  g.record().campaignDate = At(1943, 1, 1, 3);
  g.record().AddMapHistory(2, 3);
  // The flags share the 16-bit number with the weapon id, so they are joined with it by OR; 12 and
  // 13 are the weapons assigned to the line.
  g.record().development[0] = {static_cast<std::uint16_t>(11 | kDevelopmentStopped), {12, 13}};
  g.record().development[1] = {static_cast<std::uint16_t>(14 | kDevelopmentDeveloped), {}};
  g.record().producibleList.Add(1, 11);
  g.record().mapStartFlag = 1;
  g.game->mapHeader.startYear = 1942;
  g.game->mapHeader.startMonth = 1;
  g.game->mapHeader.startDay = 10;
  KWTCStoredTroop& troop = g.Stored(0, 11, 4, 10);
  troop.fatigue = 30;

  g.record().RestartAtNextMap(0, g.game.get());
  // The campaign date goes back from 1943 to the start of the new map, so no time lies between the
  // two.
  EXPECT_TRUE(g.record().campaignDate.IsEqual(At(1942, 1, 10, 3)));
  EXPECT_TRUE(g.record().mapStartDate.IsEqual(At(1942, 1, 10, 3)));
  EXPECT_EQ(g.record().CountMapHistory(), 0);
  const int fatigue = troop.fatigue, flag = g.record().mapStartFlag;
  EXPECT_EQ(fatigue, 20);  // one step
  EXPECT_EQ(flag, 1);
  // Weapon 11 still counts as developed because it is in the producible list. Weapon 14 had only
  // its development line, which is cleared, so it no longer does.
  EXPECT_TRUE(g.record().IsDeveloped(11));
  EXPECT_FALSE(g.record().IsDevelopmentStoppedOrMissing(11));
  EXPECT_FALSE(g.record().IsLineAssigned(11, 12));
  EXPECT_FALSE(g.record().IsDeveloped(14));
}

TEST(CampaignRefit, StepsByRuleAndExperience) {
  // Without production turns a step restores n machines and n tenths of the full strength. With
  // basing on, n is 3 at level 0, 2 at level 3, 1 at level 5, and 2 with experience off; without
  // basing it is 2 more.
  struct Case {
    bool productionTurns, experience, basing;
    // With production turns the strength starts from s = machines * 10 / turns and the results fit
    // (s + 1) / 2 + s - 1: 10 machines over 4 turns give s = 25 and 13 + 24 = 37.
    int machines, turns, level, wantUnits, wantStrength;
  };
  // Strength 10 per machine.
  const std::vector<Case> cases = {
      {true, true, true, 10, 1, 0, 10, 149},  // b = 10: 10 + 5 - 1 = 14, at most 10; 100: 50 + 99
      {true, true, true, 10, 4, 0, 2, 37},    // b = 2: 2 + 1 - 1; 25: 13 + 24
      {true, true, true, 4, 9, 0, 1, 5},      // b at least 1; 40 / 9 = 4: 2 + 3
      {true, true, true, 4, 0, 0, 4, 59},     // 0 turns counts as 1
      {false, true, true, 10, 1, 0, 3, 30},  {false, true, true, 10, 1, 3, 2, 20},
      {false, true, true, 10, 1, 5, 1, 10},  {false, false, true, 10, 1, 5, 2, 20},
      {false, true, false, 10, 1, 5, 3, 30},  // + 2 without basing
      {false, true, false, 2, 1, 0, 2, 10},   // at most the machines; 20 × 5 / 10
  };
  // Indexed by level: an amount of experience that puts the troop on that level.
  const int thresholds[] = {0, 200, 500, 1000, 1700, 2500};
  for (const Case& c : cases) {
    CampaignGame g;
    // Has to stay alive until both calls below are done, as they work by these rules.
    KWTCRuleSwitchOverride rules;
    rules.Set(kRuleProductionTurns, c.productionTurns ? 1 : 0);
    rules.Set(kRuleExperience, c.experience ? 1 : 0);
    rules.Set(kRuleBasing, c.basing ? 1 : 0);
    g.AddWeapon(BuiltWeapon(20, c.machines).ProductionTurns(c.turns));
    KWTCStoredTroop& troop = g.Stored(0, 20, 1, 10);
    troop.levelExperience = static_cast<std::uint16_t>(thresholds[c.level]);
    EXPECT_EQ(g.record().UnitsPerStep(0, g.game.get()), c.wantUnits) << c.machines << " " << c.turns << " " << c.level;
    EXPECT_EQ(g.record().StrengthPerStep(0, g.game.get()), c.wantStrength)
        << c.machines << " " << c.turns << " " << c.level;
  }
}
