// Weapon development in a campaign: the entries, the generation tests, obsolete weapons leaving the line, the plan and
// when it is due.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "model/campaign/campaign_data.h"
#include "model/game_data.h"
#include "model/support/test_weapons.h"
#include "model/turns/game_progress.h"
#include "model/ui/develop_plan_hook.h"
#include "model/weapons/product_type.h"
#include "platform/message_box.h"
#include "tests/model/support/product_types.h"
#include "tests/model/support/small_game.h"

using small_game::AddDated;
using small_game::Day;
using small_game::MakeProductType;
using small_game::ProductionWeapon;
using small_game::SmallGame;

namespace {

// Production type 0: a line A → B → C → D of evolutions, A improves into E, and F a new weapon;
// G → H → I → J a second line.
enum : int { A = 100, B, C, D, E, F, G, H, I, J };

struct DevelopGame : SmallGame {
  DevelopGame() {
    SetGameData(game.get());
    auto type = MakeProductType("帝国");
    AddDated(*type, A, 1940, 1).evolveTo[0] = B;
    AddDated(*type, B, 1941, 1, 1).evolveTo[0] = C;
    AddDated(*type, C, 1942, 1, 1).evolveTo[0] = D;
    AddDated(*type, D, 1943, 1, 1);
    AddDated(*type, E, 1940, 6, 1);
    type->entries[0].improveTo[0] = E;
    AddDated(*type, F, 1941, 6);
    AddDated(*type, G, 1940, 1).evolveTo[0] = H;
    AddDated(*type, H, 1940, 1, 1).evolveTo[0] = I;
    AddDated(*type, I, 1940, 1, 1).evolveTo[0] = J;
    AddDated(*type, J, 1940, 1, 1);
    game->productTypes.push_back(*type);
    for (int id = A; id <= J; ++id) {
      AddWeapon(ProductionWeapon(id, kLayerGround, 3).Named("戦車"));
    }
    game->progress->gameKind = kGameKindCampaign;
    record().SetCampaign(1);
    record().productionType = 0;
  }
  ~DevelopGame() { SetGameData(nullptr); }
  KWTCCampaignData& record() { return *game->campaign; }
  void List(std::initializer_list<int> ids) {
    record().producibleList.Clear();
    for (int id : ids) record().producibleList.Add(1, id);
  }
};

class PlanRecorder : public KWTCDevelopPlanHook {
 public:
  void RunDevelopPlan(KWTCGameData&, HWND, int duringMap, const std::vector<std::int32_t>& plan) override {
    shownPlan = plan;
    shownDuringMap = duringMap;
    ++runs;
  }
  std::vector<std::int32_t> shownPlan;
  int shownDuringMap = -1;
  int runs = 0;
};

}  // namespace

TEST(CampaignDevelopment, EntriesComeFromTheProductionType) {
  DevelopGame g;
  g.List({A});
  g.record().BuildDevelopmentList(g.game.get());
  EXPECT_EQ(g.record().FindDevelopmentEntry(A), 0);
  EXPECT_EQ(g.record().FindDevelopmentEntry(J), 9);
  EXPECT_EQ(g.record().FindDevelopmentEntry(0), -1);
  EXPECT_EQ(g.record().FindDevelopmentEntry(999), -1);
  EXPECT_TRUE(g.record().IsDeveloped(A));
  EXPECT_FALSE(g.record().IsDeveloped(B));
  EXPECT_FALSE(g.record().IsDevelopmentStoppedOrMissing(B));
  EXPECT_TRUE(g.record().IsDevelopmentStoppedOrMissing(999));

  g.record().MarkDevelopmentStopped(B);
  g.record().MarkDeveloped(C);
  EXPECT_TRUE(g.record().IsDevelopmentStoppedOrMissing(B));
  EXPECT_TRUE(g.record().IsDeveloped(C));
  EXPECT_EQ(g.record().FindDevelopmentEntry(B), 1);  // the flags keep the id findable

  EXPECT_TRUE(g.record().IsLineAssigned(999, 5));  // no entry
  EXPECT_FALSE(g.record().IsLineAssigned(A, B));
  for (int line = 1; line <= 9; ++line) g.record().AssignLine(A, 1000 + line);
  EXPECT_TRUE(g.record().IsLineAssigned(A, 1008));
  EXPECT_FALSE(g.record().IsLineAssigned(A, 1009));  // only eight lines
}

TEST(CampaignDevelopment, SuccessorsOfListedWeapons) {
  DevelopGame g;
  g.List({A});
  EXPECT_TRUE(g.record().IsSuccessorOfListedWeapon(B, g.game.get()));
  EXPECT_TRUE(g.record().IsSuccessorOfListedWeapon(E, g.game.get()));
  EXPECT_FALSE(g.record().IsSuccessorOfListedWeapon(C, g.game.get()));
  EXPECT_FALSE(g.record().IsSuccessorOfListedWeapon(A, g.game.get()));
}

TEST(CampaignDevelopment, GenerationTestsFollowTheEvolutions) {
  struct Case {
    std::vector<int> listed;
    int weapon;
    bool wantBehind;
    int wantDepth;
  };
  const std::vector<Case> cases = {
      {{D}, A, true, 0},            // the third evolution is listed
      {{B}, A, false, 1},           // the first only
      {{C}, A, false, 0},           // a listed second generation goes on to the third, which is not
      {{B, C, D}, A, true, 3},      // listed all the way
      {{A, B, C, D}, B, false, 2},  // two listed generations below B
      {{B, C}, A, false, 2},       {{}, D, false, 0},
  };
  for (const Case& c : cases) {
    DevelopGame g;
    g.record().producibleList.Clear();
    for (int id : c.listed) g.record().producibleList.Add(1, id);
    EXPECT_EQ(g.record().IsThreeGenerationsBehind(c.weapon, g.game.get()), c.wantBehind) << c.weapon;
    EXPECT_EQ(g.record().GetListedGenerationDepth(c.weapon, g.game.get()), c.wantDepth) << c.weapon;
  }
}

TEST(CampaignDevelopment, ObsoleteWeaponsLeaveTheProductionLine) {
  DevelopGame g;
  g.List({A, B, C, D, F});
  platform::SetMessageBoxEcho(false);
  platform::TakeShownMessageBoxes();
  g.record().DropObsoleteWeapons(nullptr, g.game.get());
  std::vector<platform::ShownMessageBox> shown = platform::TakeShownMessageBoxes();
  platform::SetMessageBoxEcho(true);
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0].caption, "報告");
  EXPECT_NE(shown[0].text.find("戦車\nは生産ラインから外れました。"), std::string::npos);
  EXPECT_FALSE(g.record().producibleList.ContainsAny(A));
  EXPECT_TRUE(g.record().producibleList.ContainsAny(B));
  // The side's own list follows the record's copy.
  EXPECT_FALSE(g.game->GetProducibleList(0).ContainsAny(A));
  EXPECT_TRUE(g.game->GetProducibleList(0).ContainsAny(F));
}

TEST(CampaignDevelopment, ThePlanOffersNewWeaponsSuccessorsAndImprovements) {
  DevelopGame g;
  g.List({A, J});
  g.record().BuildDevelopmentList(g.game.get());
  std::vector<std::int32_t> plan;
  g.game->BuildDevelopPlan(Day(1941, 7, 1), plan);
  // F is new and available; B evolves from the developed A and E improves the listed A; C and D
  // are not available yet; G is three listed generations behind J.
  EXPECT_NE(std::find(plan.begin(), plan.end(), E + 0x8000), plan.end());
  EXPECT_NE(std::find(plan.begin(), plan.end(), B), plan.end());
  EXPECT_NE(std::find(plan.begin(), plan.end(), F), plan.end());
  EXPECT_EQ(std::find(plan.begin(), plan.end(), G), plan.end());
  EXPECT_EQ(std::find(plan.begin(), plan.end(), C), plan.end());
  EXPECT_EQ(plan.size(), 3u);

  // A decided line is not offered again, nor a weapon before its date.
  g.record().AssignLine(A, B);
  g.game->BuildDevelopPlan(Day(1941, 5, 1), plan);
  EXPECT_EQ(plan, (std::vector<std::int32_t>{E + 0x8000}));
}

TEST(CampaignDevelopment, ShowDevelopPlanRunsTheDialogOnlyWithEntries) {
  DevelopGame g;
  PlanRecorder recorder;
  g.game->developPlanHook = &recorder;
  g.List({A});
  g.record().BuildDevelopmentList(g.game.get());
  g.game->mapHeader.startYear = 1941;
  g.game->mapHeader.startMonth = 7;
  g.game->mapHeader.startDay = 1;
  g.game->ShowDevelopPlan(nullptr, 0);
  EXPECT_EQ(recorder.runs, 1);
  EXPECT_EQ(recorder.shownDuringMap, 0);
  EXPECT_EQ(recorder.shownPlan.size(), 4u);  // E improved, B, F and G

  // During a map the game date counts: in 1939 nothing is available.
  g.game->progress->date = Day(1939, 1, 1);
  g.game->ShowDevelopPlan(nullptr, 1);
  EXPECT_EQ(recorder.runs, 1);
  g.game->developPlanHook = nullptr;
}

TEST(CampaignDevelopment, CheckIsDueOncePerMonth) {
  struct Case {
    KWTCGameDate campaign, start;
    bool want;
  };
  auto at = [](int y, int m, int d, int h) {
    KWTCGameDate date{};
    date.Set(y, m, d, h);
    return date;
  };
  const std::vector<Case> cases = {
      {at(1942, 3, 20, 7), at(1942, 3, 25, 7), false},  // the same month, already seen
      {at(1942, 3, 1, 3), at(1942, 3, 25, 7), true},    // the campaign date is before the month's first turn
      {at(1942, 3, 20, 7), at(1942, 4, 5, 7), true},    // a new month
      {at(1942, 3, 20, 7), at(1942, 4, 1, 3), false},   // the map begins before the month's first turn
      {at(1942, 3, 20, 7), at(1942, 4, 1, 7), true},
      {at(1941, 4, 20, 7), at(1942, 4, 20, 7), true},  // the same month of another year
  };
  for (const Case& c : cases) {
    auto record = std::make_unique<KWTCCampaignData>();
    record->campaignDate = c.campaign;
    record->mapStartDate = c.start;
    EXPECT_EQ(record->IsDevelopmentCheckDue(), c.want) << c.start.month << "/" << c.start.day << " " << c.start.hour;
  }
}

TEST(CampaignDevelopment, CanDevelopChecksDateAndEntry) {
  DevelopGame g;
  g.List({A});
  g.record().BuildDevelopmentList(g.game.get());
  EXPECT_TRUE(g.game->CanDevelopWeapon(F, Day(1941, 6, 1)));
  EXPECT_FALSE(g.game->CanDevelopWeapon(F, Day(1941, 5, 31)));
  EXPECT_FALSE(g.game->CanDevelopWeapon(A, Day(1941, 6, 1)));  // developed
  g.record().MarkDevelopmentStopped(F);
  EXPECT_FALSE(g.game->CanDevelopWeapon(F, Day(1941, 6, 1)));
  const KWTCDatedEntry& entryA = g.game->productTypes[0].entries[0];
  EXPECT_TRUE(g.game->CanDevelopSuccessor(entryA, 0, 1, Day(1941, 1, 1)));
  g.List({});
  EXPECT_FALSE(g.game->CanDevelopSuccessor(entryA, 0, 1, Day(1941, 1, 1)));  // improves only a listed weapon
  EXPECT_TRUE(g.game->CanDevelopSuccessor(entryA, 0, 0, Day(1941, 1, 1)));
  EXPECT_FALSE(g.game->CanDevelopSuccessor(entryA, 1, 0, Day(1941, 1, 1)));  // no successor there
  EXPECT_FALSE(g.game->CanDevelopSuccessor(entryA, 4, 0, Day(1941, 1, 1)));
}

TEST(CampaignDevelopment, AClosedPlanDecidesEveryCandidateAndListsTheOrderedOnes) {
  DevelopGame g;
  g.List({A});
  g.record().BuildDevelopmentList(g.game.get());
  // B evolves from A and is ordered; E improves A and is not; F is new and ordered; 999 has no dated entry.
  g.game->ApplyDevelopPlan({B | kDevelopOrdered, E | kDevelopImprovement, F | kDevelopOrdered, 999 | kDevelopOrdered});
  EXPECT_TRUE(g.record().IsLineAssigned(A, B));
  EXPECT_TRUE(g.record().IsLineAssigned(A, E));
  EXPECT_TRUE(g.record().IsDeveloped(B));
  EXPECT_FALSE(g.record().IsDeveloped(E));
  EXPECT_TRUE(g.record().IsDeveloped(F));
  EXPECT_TRUE(g.record().IsDevelopmentStoppedOrMissing(F));  // decided
  for (int id : {A, B, F}) EXPECT_TRUE(g.record().producibleList.ContainsAny(id)) << id;
  EXPECT_FALSE(g.record().producibleList.ContainsAny(E));
  EXPECT_TRUE(g.game->GetProducibleList(g.game->GetCampaignSide()).ContainsAny(F));

  // A successor is recorded on the first predecessor without it; once every one has it, it is left alone.
  auto listed = [&g](int id) {
    int count = 0;
    for (int i = 0; i < kProducibleListCapacity; ++i) count += g.record().producibleList.Get(1, i) == id + 1;
    return count;
  };
  g.game->ApplyDevelopPlan({C | kDevelopOrdered});
  EXPECT_TRUE(g.record().IsLineAssigned(B, C));
  EXPECT_EQ(listed(C), 1);
  g.game->ApplyDevelopPlan({C | kDevelopOrdered});
  EXPECT_EQ(listed(C), 1);
}

TEST(CampaignDevelopment, WithoutAScreenThePlanClosesWithNothingOrdered) {
  DevelopGame g;
  g.List({A});
  g.record().BuildDevelopmentList(g.game.get());
  g.game->mapHeader.startYear = 1941;
  g.game->mapHeader.startMonth = 7;
  g.game->mapHeader.startDay = 1;
  g.game->ShowDevelopPlan(nullptr, 0);
  // E improved, B, F and G were offered: each is decided, none developed, and none is offered again.
  EXPECT_TRUE(g.record().IsLineAssigned(A, E));
  EXPECT_TRUE(g.record().IsLineAssigned(A, B));
  EXPECT_TRUE(g.record().IsDevelopmentStoppedOrMissing(F));
  EXPECT_TRUE(g.record().IsDevelopmentStoppedOrMissing(G));
  for (int id : {B, E, F, G}) EXPECT_FALSE(g.record().IsDeveloped(id)) << id;
  std::vector<std::int32_t> plan;
  g.game->BuildDevelopPlan(g.game->mapHeader.GetStartDate(), plan);
  EXPECT_TRUE(plan.empty());
}
