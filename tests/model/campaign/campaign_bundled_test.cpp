// The two bundled campaigns: their files load, every stage's map exists and plays, and a won map carries the side's
// troops to the next.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstdint>
#include <cstring>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "model/campaign/campaign_data.h"
#include "model/campaign/campaign_file.h"
#include "model/data_path.h"
#include "model/game_data.h"
#include "model/scenario/map_list.h"
#include "model/support/test_screen_port.h"
#include "model/troops/stored_troop.h"
#include "model/troops/troop_record.h"
#include "model/turns/game_progress.h"
#include "model/turns/victory.h"
#include "model/ui/develop_plan_hook.h"
#include "model/ui/pre_game_hook.h"
#include "model/weapons/product_type.h"
#include "model/weapons/weapon.h"
#include "platform/message_box.h"
#include "support/test_support.h"

namespace {

// The pre-game screens answered "back to the title", so no map game starts.
class LeaveAtOnce : public KWTCPreGameHook {
 public:
  int ShowOperationDetails(KWTCGameData&, bool& betweenMaps) override {
    betweenMaps = false;
    ++shown;
    return kOperationDetailsToTitle;
  }
  int shown = 0;
};

std::string MapName(const KWTCGameData& game) {
  const char* name = game.mapHeader.mapName;
  return std::string(name, strnlen(name, sizeof game.mapHeader.mapName));
}

class CampaignBundled : public ::testing::Test {
 protected:
  void SetUp() override {
    game->Init();
    SetGameData(game.get());
    game->preGameHook = &leave;
    platform::SetMessageBoxEcho(false);
    platform::TakeShownMessageBoxes();
  }
  void TearDown() override {
    platform::SetMessageBoxEcho(true);
    SetGameData(nullptr);
  }
  int SideTroops(int side) const {
    int count = 0;
    for (int i = 0; i < game->GetTroopCount(side); ++i) count += game->GetTroopRecord(side, i).IsSlotUsed() ? 1 : 0;
    return count;
  }

  testing_support::BundledProgramFolder folder;
  std::unique_ptr<KWTCGameData> game = std::make_unique<KWTCGameData>();
  LeaveAtOnce leave;
};

// What the tabbed production offers the campaign side: a weapon on the record's producible lists, made by the
// factories (flag 0x800), and not a successor of a listed weapon (that one reaches the troops by 進化 and 改良).
bool OnTabbedProduction(const KWTCGameData& game, int weapon) {
  const KWTCCampaignData& record = *game.campaign;
  if (!game.HasWeapon(weapon) || !record.producibleList.ContainsAny(weapon)) return false;
  const KWTCWeapon& kind = game.GetWeapon(weapon);
  return kind.inProduct != 0 && (kind.flags & kWeaponFlag800) != 0 && !record.IsSuccessorOfListedWeapon(weapon, &game);
}

int DevelopmentCostOf(const KWTCGameData& game, int weapon) {
  const KWTCWeapon& record = game.GetWeapon(weapon);
  return record.machines * record.price * 3;
}

// Buys troops from the campaign funds as the tabbed production's 生産 does, round the weapons of its ground tab,
// until none can be paid.
void SpendFundsOnTroops(KWTCGameData& game) {
  KWTCCampaignData& record = *game.campaign;
  constexpr int kGroundList = 1;
  std::vector<int> ground;
  for (int i = 0; i < KWTCProducibleList::Capacity(kGroundList); ++i) {
    const int weapon = record.producibleList.Get(kGroundList, i) - 1;
    if (weapon >= 0 && OnTabbedProduction(game, weapon)) ground.push_back(weapon);
  }
  for (bool bought = true; bought;) {
    bought = false;
    for (int id : ground) {
      const KWTCWeapon& weapon = game.GetWeapon(id);
      const int cost = WeaponCost(weapon, weapon.machines, weapon.machines);
      const int slot = record.FindFreeSlot();
      if (record.moneyPool < cost || slot < 0) continue;
      KWTCStoredTroop made{};
      made.used = 1;
      made.weapon = static_cast<std::uint16_t>(id);
      for (int m = 0; m < weapon.machines; ++m) made.strengths[m] = weapon.strength;
      made.fullMachines = weapon.machines;
      made.SetArmsSet(weapon.initialArmsSet, &game);
      made.troopNumber = static_cast<std::uint16_t>(record.FindFreeTroopNumber());
      record.GetStoredTroop(slot) = made;
      record.moneyPool -= cost;
      bought = true;
    }
  }
}

// The side's troops come out of a map: a won map costs each troop on it a fifth of its machines; a lost one
// destroys every second troop and half the machines of the others. Troops still to arrive are untouched.
void DamageSideTroops(KWTCGameData& game, int side, bool won) {
  for (int i = game.GetTroopCount(side) - 1; i >= 0; --i) {
    KWTCTroopRecord& troop = game.GetTroopRecord(side, i);
    if (!troop.IsOnMap()) continue;
    if (!won && i % 2 == 1) {
      game.EraseTroop(side, i);
      continue;
    }
    const int live = troop.CountUnits();
    int lost = won ? live / 5 : live / 2;
    for (int m = kMaxMachines - 1; m >= 0 && lost > 0; --m) {
      if (troop.strengths[m] == 0) continue;
      troop.strengths[m] = 0;
      --lost;
    }
  }
}

}  // namespace

TEST_F(CampaignBundled, EveryStageOfBothCampaignsHasAPlayableMap) {
  std::vector<KWTCCampaignListEntry> list;
  game->ReadCampaignList(list);
  ASSERT_EQ(list.size(), 2u);
  KWTCMapList maps;
  ASSERT_TRUE(maps.Load());
  game->progress->gameKind = kGameKindCampaign;
  for (const KWTCCampaignListEntry& entry : list) {
    KWTCCampaignFile file;
    ASSERT_TRUE(game->LoadCampaignFile(entry.id, file)) << entry.path;
    EXPECT_FALSE(file.GetTitle().empty());
    game->campaignId = entry.id;
    const int side = entry.id == 1 ? 0 : 1;
    int used = 0;
    bool ends = false;
    for (int s = 0; s < kCampaignStageCount; ++s) {
      const KWTCCampaignStage* stage = file.FindStage(s);
      if (stage == nullptr) continue;
      ++used;
      std::string fileName, path;
      ASSERT_TRUE(maps.Find(stage->GetMapName().c_str(), fileName)) << entry.id << " stage " << s;
      MakeDataPath(path, fileName.c_str(), kDataPathMap);
      ASSERT_TRUE(game->LoadScenario(path.c_str(), 1)) << fileName;
      EXPECT_TRUE(game->HasMapText()) << fileName;
      EXPECT_EQ(+game->countries[side].participation, kCountryUserPlayed) << fileName;
      EXPECT_EQ(+game->countries[side].productionType, side) << fileName;
      std::vector<int> capitals;
      EXPECT_EQ(game->ListHomeCapitals(side, capitals), 1) << fileName;
      EXPECT_GE(+game->mapHeader.width, 24);
      EXPECT_LE(+game->mapHeader.width, 40);
      // Victory, great victory and defeat each lead somewhere.
      for (int outcome : {kStageOutcomeGreatVictory, kStageOutcomeVictory, kStageOutcomeDefeat}) {
        int next = 0;
        const int action = file.GetStageAction(s, outcome, next);
        EXPECT_TRUE(action == kStageActionGoTo || action == kStageActionEnd) << fileName << " " << outcome;
        ends = ends || action == kStageActionEnd;
      }
    }
    EXPECT_GE(used, 3) << entry.path;
    EXPECT_TRUE(ends) << entry.path;
  }
}

// Whatever the side may buy between maps, by the stage's date and developments included, has a way onto every stage:
// the troop, held in the pool, can be deployed at some building of the side or beside its capital.
TEST_F(CampaignBundled, EveryStageGivesEachTroopTheSideMayBuyAWayIn) {
  std::vector<KWTCCampaignListEntry> list;
  game->ReadCampaignList(list);
  ASSERT_FALSE(list.empty());
  KWTCMapList maps;
  ASSERT_TRUE(maps.Load());
  game->progress->gameKind = kGameKindCampaign;
  for (const KWTCCampaignListEntry& entry : list) {
    KWTCCampaignFile file;
    ASSERT_TRUE(game->LoadCampaignFile(entry.id, file)) << entry.path;
    game->campaignId = entry.id;
    game->campaign->SetCampaign(entry.id);
    const int side = game->GetCampaignSide();
    for (int s = 0; s < kCampaignStageCount; ++s) {
      const KWTCCampaignStage* stage = file.FindStage(s);
      if (stage == nullptr) continue;
      std::string fileName, path;
      ASSERT_TRUE(maps.Find(stage->GetMapName().c_str(), fileName));
      MakeDataPath(path, fileName.c_str(), kDataPathMap);
      ASSERT_TRUE(game->LoadScenario(path.c_str(), 0)) << fileName;
      game->progress->UpdateCapital(side, game.get());
      const KWTCGameDate date = game->mapHeader.GetStartDate();
      const KWTCProductType* type = game->FindProductType(game->countries[side].productionType);
      ASSERT_NE(type, nullptr);
      std::set<int> weapons;
      for (const KWTCDatedEntry& dated : type->entries) {
        if (dated.weaponId == 0 || !game->HasWeapon(dated.weaponId) || !dated.IsAvailableOn(date)) continue;
        const KWTCWeapon& weapon = game->GetWeapon(dated.weaponId);
        if (weapon.inProduct == 1 && (weapon.flags & kWeaponFlag800) != 0) weapons.insert(dated.weaponId);
      }
      ASSERT_FALSE(weapons.empty()) << fileName;
      for (int weaponId : weapons) {
        KWTCStoredTroop& held = game->campaign->GetStoredTroop(0);
        held = KWTCStoredTroop{};
        held.used = 1;
        held.weapon = static_cast<std::uint16_t>(weaponId);
        bool placed = false;
        for (int row = 0; row < game->mapHeader.height && !placed; ++row) {
          for (int column = 0; column < game->mapHeader.width && !placed; ++column) {
            const std::uint16_t edge =
                game->IsNextToCapital(side, column, row) ? game->GetPlacementEdgeLayers(column, row) : 0;
            placed = game->CanDeployStoredTroop(0, column, row, game->GetPlacementLayers(column, row, side), edge);
          }
        }
        EXPECT_TRUE(placed) << fileName << ": no way in for " << weaponId;
      }
    }
  }
}

TEST_F(CampaignBundled, AWonMapCarriesTheSideToTheNextStage) {
  game->progress->gameKind = kGameKindCampaign;
  ASSERT_TRUE(game->StartCampaign(1));
  EXPECT_EQ(game->GetCampaignSide(), 0);
  const int troops = SideTroops(0);
  ASSERT_GT(troops, 0);
  EXPECT_EQ(+game->campaign->moneyPool, +game->countries[0].money);
  EXPECT_TRUE(game->campaign->campaignDate.IsEqual(game->mapHeader.GetStartDate()));

  // The first troop comes out of the map damaged and seasoned.
  KWTCTroopRecord& veteran = game->GetTroopRecord(0, 0);
  const int machines = veteran.CountUnits();
  ASSERT_GT(machines, 1);
  veteran.strengths[0] = 1;
  veteran.experience = 520;
  veteran.levelExperience = 520;
  game->progress->date = game->mapHeader.GetEndDate();

  EXPECT_EQ(game->ApplyCampaignStageAction(kOutcomeVictory), kStageActionGoTo);
  EXPECT_EQ(game->nextCampaignMap, 1);
  EXPECT_EQ(game->campaign->CountHeldTroops(), troops);

  // The caption is asked for while the next map's screens show: it then names that map.
  struct CaptionPort : test_support::InstalledScreenPort {
    explicit CaptionPort(const KWTCGameData& watched) : game(watched) {}
    void UpdateCaption() override { named.push_back(MapName(game)); }
    const KWTCGameData& game;
    std::vector<std::string> named;
  } port(*game);
  const std::string firstMap = MapName(*game);
  EXPECT_FALSE(game->NextCampaignMap());  // the user went back to the title before it started
  EXPECT_NE(MapName(*game), firstMap);
  EXPECT_EQ(port.named, std::vector<std::string>{MapName(*game)});
  EXPECT_EQ(game->mapHeader.GetStartDate().year, 1942);
  const int stage = game->campaign->stage;
  EXPECT_EQ(stage, 1);
  EXPECT_EQ(SideTroops(0), 0);  // the side's troops of the map are left to the campaign
  EXPECT_GT(SideTroops(1), 0);
  ASSERT_EQ(game->campaign->CountHeldTroops(), troops);
  const KWTCStoredTroop& stored = game->campaign->GetStoredTroop(0);
  const int experience = stored.experience;
  EXPECT_EQ(stored.CountUnits(), machines);
  EXPECT_GT(stored.strengths[0], 1);  // refitted between the maps
  EXPECT_GE(experience, 500);
  EXPECT_EQ(leave.shown, 1);
}

// Two purses: the campaign's funds (the pool, first filled with the first map's money) pay what is bought between
// maps, and each map gives the side its own money to play with; a won map banks a tenth of what the side has left.
TEST_F(CampaignBundled, BuyingBeforeAMapSpendsTheCampaignFundsAndTheSidePlaysWithTheMapsMoney) {
  game->progress->gameKind = kGameKindCampaign;
  ASSERT_TRUE(game->StartCampaign(1));
  const int mapMoney = game->countries[0].startingMoney;
  ASSERT_GT(mapMoney, 1000);
  EXPECT_EQ(+game->countries[0].money, mapMoney);
  EXPECT_EQ(+game->campaign->moneyPool, mapMoney);
  // The troops bought before the first map are paid from the pool (as the tab production dialog's 生産 pays).
  game->campaign->moneyPool -= 760;
  game->preGameHook = nullptr;  // every screen goes on
  ASSERT_TRUE(game->RunPreGameDialogs());
  EXPECT_EQ(+game->countries[0].money, mapMoney);
  EXPECT_EQ(+game->campaign->moneyPool, mapMoney - 760);

  game->countries[0].money = 1234;
  game->progress->date = game->mapHeader.GetEndDate();
  ASSERT_EQ(game->ApplyCampaignStageAction(kOutcomeVictory), kStageActionGoTo);
  EXPECT_EQ(+game->campaign->moneyPool, mapMoney - 760 + 123);
  game->preGameHook = &leave;
  EXPECT_FALSE(game->NextCampaignMap());
  EXPECT_EQ(+game->countries[0].money, +game->countries[0].startingMoney) << "the next map's own money";
}

TEST_F(CampaignBundled, RestartAsksAndStartsFromTheFirstMap) {
  game->progress->gameKind = kGameKindCampaign;
  ASSERT_TRUE(game->StartCampaign(2));
  EXPECT_EQ(game->GetCampaignSide(), 1);
  game->campaign->stage = 2;

  platform::ScriptMessageBoxAnswers({IDNO});
  EXPECT_FALSE(game->RestartCampaign());
  EXPECT_EQ(game->nextCampaignMap, -1);
  std::vector<platform::ShownMessageBox> shown = platform::TakeShownMessageBoxes();
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0].caption, "確認");

  platform::ScriptMessageBoxAnswers({IDYES});
  EXPECT_FALSE(game->RestartCampaign());  // loaded, then the user left before it started
  const int stage = game->campaign->stage;
  EXPECT_EQ(stage, 0);
  EXPECT_EQ(game->nextCampaignMap, 0);
  EXPECT_TRUE(game->campaign->campaignDate.IsEqual(game->mapHeader.GetStartDate()));
}

// Development buys what the side fields: every stage the campaign can go on to from its first map offers a weapon
// of a new line, and developing the cheapest of them puts it on sale on that stage's tabbed production.
TEST_F(CampaignBundled, EveryLaterStageOffersANewLineThatGoesOnSaleOnceDeveloped) {
  for (int id : {1, 2}) {
    KWTCCampaignFile file;
    ASSERT_TRUE(game->LoadCampaignFile(id, file));
    for (int s = 1; s < kCampaignStageCount; ++s) {
      if (file.FindStage(s) == nullptr) continue;
      game->progress->gameKind = kGameKindCampaign;
      ASSERT_TRUE(game->StartCampaign(id));
      game->progress->date = game->mapHeader.GetEndDate();
      game->ApplyCampaignStageAction(kOutcomeVictory);
      game->nextCampaignMap = s;
      EXPECT_FALSE(game->NextCampaignMap());
      const std::string map = MapName(*game);
      std::vector<std::int32_t> plan;
      game->BuildDevelopPlan(game->mapHeader.GetStartDate(), plan);
      int cheapest = -1;
      for (std::int32_t value : plan) {
        // A value without the improvement mark names a new weapon or an evolution; its dated entry tells which.
        if ((value & kDevelopImprovement) != 0) continue;
        const KWTCDatedEntry* dated = game->FindWeaponEntry(value);
        if (dated == nullptr || dated->flag != 0) continue;
        if (cheapest < 0 || DevelopmentCostOf(*game, value) < DevelopmentCostOf(*game, cheapest)) cheapest = value;
      }
      ASSERT_GE(cheapest, 0) << "campaign " << id << ", " << map << ": only successors to develop";
      EXPECT_FALSE(OnTabbedProduction(*game, cheapest)) << map << " " << cheapest;
      game->ApplyDevelopPlan({cheapest | kDevelopOrdered});
      EXPECT_TRUE(OnTabbedProduction(*game, cheapest)) << "campaign " << id << ", " << map << ": " << cheapest;
    }
  }
}

// Funds that last: a player who spends the campaign's first funds on troops, brings them onto the first map and
// wins it or loses it can still order a development before the next map. The side ends the map with the money it
// started it with and its buildings' income of half the map's turns (won) or of a quarter (lost).
TEST_F(CampaignBundled, AnArmyBoughtWithTheFirstFundsLeavesEnoughForADevelopment) {
  for (int id : {1, 2}) {
    for (const bool won : {true, false}) {
      SCOPED_TRACE(testing::Message() << "campaign " << id << (won ? ", first map won" : ", first map lost"));
      game->progress->gameKind = kGameKindCampaign;
      ASSERT_TRUE(game->StartCampaign(id));
      const int side = game->GetCampaignSide();
      SpendFundsOnTroops(*game);
      ASSERT_GT(game->DeployStoredTroopsInPoolOrder(), 0);
      const int turns = game->mapHeader.turnCount;
      game->countries[side].money += game->SumBuildingMoneyIncome(side) * (won ? turns / 2 : turns / 4);
      DamageSideTroops(*game, side, won);
      game->progress->date = game->mapHeader.GetEndDate();
      game->ApplyCampaignStageAction(won ? kOutcomeVictory : kOutcomeDefeat);
      ASSERT_GE(game->nextCampaignMap, 1);
      EXPECT_FALSE(game->NextCampaignMap());
      std::vector<std::int32_t> plan;
      game->BuildDevelopPlan(game->mapHeader.GetStartDate(), plan);
      ASSERT_FALSE(plan.empty()) << MapName(*game);
      int cheapest = INT32_MAX;
      for (std::int32_t value : plan) {
        cheapest = std::min(cheapest, DevelopmentCostOf(*game, value & ~kDevelopImprovement));
      }
      EXPECT_GE(+game->campaign->moneyPool, cheapest) << MapName(*game);
    }
  }
}

// Development changes the line: on the campaign's longest way (the first map lost, the defensive stage held to a
// draw, the second stage won) a weapon listed from the start has three generations of evolutions that come due one a
// plan; with the third developed the forerunner leaves the production line, and its first successor, no longer a
// successor of a listed weapon, goes on sale.
TEST_F(CampaignBundled, ThreeGenerationsDevelopedRetireTheirForerunner) {
  for (int id : {1, 2}) {
    SCOPED_TRACE(testing::Message() << "campaign " << id);
    game->progress->gameKind = kGameKindCampaign;
    ASSERT_TRUE(game->StartCampaign(id));
    // The first listed weapon with an evolution line three weapons long.
    std::vector<int> line;
    const KWTCProductType* type = game->FindProductType(game->campaign->productionType);
    ASSERT_NE(type, nullptr);
    for (const KWTCDatedEntry& entry : type->entries) {
      if (entry.weaponId == 0 || !game->campaign->producibleList.ContainsAny(entry.weaponId)) continue;
      std::vector<int> next{entry.weaponId};
      for (const KWTCDatedEntry* dated = &entry; next.size() < 4 && dated->evolveTo[0] != 0;) {
        next.push_back(dated->evolveTo[0]);
        dated = game->FindWeaponEntry(dated->evolveTo[0]);
        if (dated == nullptr) break;
      }
      if (next.size() == 4) {
        line = next;
        break;
      }
    }
    ASSERT_EQ(line.size(), 4u);
    int stage = 0;
    for (int generation = 1; generation <= 3; ++generation) {
      game->progress->date = game->mapHeader.GetEndDate();
      game->ApplyCampaignStageAction(stage == 0 ? kOutcomeDefeat : stage == 3 ? kOutcomeDraw : kOutcomeVictory);
      stage = game->nextCampaignMap;
      ASSERT_GE(stage, 1);
      EXPECT_FALSE(game->NextCampaignMap());
      std::vector<std::int32_t> plan;
      game->BuildDevelopPlan(game->mapHeader.GetStartDate(), plan);
      ASSERT_NE(std::find(plan.begin(), plan.end(), line[generation]), plan.end())
          << MapName(*game) << ": " << line[generation] << " not offered";
      game->ApplyDevelopPlan({line[generation] | kDevelopOrdered});
      game->campaign->DropObsoleteWeapons(nullptr, game.get());
      EXPECT_EQ(game->campaign->producibleList.ContainsAny(line[0]), generation < 3) << MapName(*game);
      EXPECT_EQ(OnTabbedProduction(*game, line[1]), generation == 3) << MapName(*game);
    }
  }
}
