// Tests of the think driver and runner: the main enemy, the order in which troops meet their actions, the stop codes,
// the pacing and the replay of deferred moves.
#include "ai/think_proc.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "ai/ai_fixture.h"
#include "ai/sector_map.h"
#include "ai/think_pacing.h"
#include "ai/think_runner.h"
#include "model/game_data.h"
#include "model/movement/move_range.h"
#include "model/support/test_screen_port.h"
#include "model/troops/troop.h"
#include "platform/crt_rand.h"
#include "platform/message_box.h"

namespace {

using ai_test::AIMap;

// Counts pauses instead of sleeping; the button can be held.
class CountingPacing : public KWTCThinkPacing {
 public:
  CountingPacing() { SetThinkPacing(this); }
  ~CountingPacing() override { SetThinkPacing(nullptr); }
  void Pause(int milliseconds) override { pauses.push_back(milliseconds); }
  bool IsButtonHeld() override { return held; }
  std::vector<int> pauses;
  bool held = false;
};

// What the test actions ask of the movement ranges.
enum class MapUse { kNone, kRanges, kVariant, kBaseReach, kBeforeCommand, kAfterForgoing };

// What the test actions do, and the codes they met.
struct Script {
  int finishAtCode = -1;  // the action of this code has its troop act, as an executed command does
  int deferAtCode = -1;   // the action of this code defers a move
  MapUse maps = MapUse::kNone;
  std::vector<int> codes;
  int resumed = 0;
  int baseReachMismatches = 0;  // cells where a base reach read answered otherwise than one built at once
};
Script* g_script = nullptr;

class ScriptedAction : public KWTCThinkProcAction {
 public:
  ScriptedAction(int code, int country, int troop, KWTCAISectorMap& sectors, KWTCGameData& game)
      : KWTCThinkProcAction(country, troop, 0, sectors, &game), code_(code) {}

 protected:
  bool Search() override {
    g_script->codes.push_back(code_);
    UseMaps();
    if (code_ == g_script->finishAtCode) Troop().SetActed();
    if (code_ == g_script->deferAtCode) {
      GetDeferredMoves().push_back(
          {static_cast<std::uint16_t>(country), static_cast<std::uint16_t>(troop), 0, 0, 0, 0, 0});
      Troop().flags |= 0x2000;
    }
    return false;
  }

 private:
  void UseMaps() {
    switch (g_script->maps) {
      case MapUse::kNone:
        return;
      case MapUse::kRanges:
        EnsureMaps();
        return;
      case MapUse::kVariant:
        VariantMap();
        return;
      case MapUse::kBeforeCommand:
        EnsureMaps();
        CompleteMaps();
        return;
      case MapUse::kAfterForgoing:
        EnsureMaps();
        ForgoMaps();
        BaseReachMap();
        return;
      case MapUse::kBaseReach: {
        KWTCGameData& game = Game();
        KWTCMoveRange built(country, troop, &game);
        built.budget = Troop().fuel;
        built.Compute();
        const KWTCMoveRange* read = BaseReachMap();
        for (int row = 0; row < game.mapHeader.height; ++row) {
          for (int column = 0; column < game.mapHeader.width; ++column) {
            if (read->GetCost(column, row) != built.GetCost(column, row)) ++g_script->baseReachMismatches;
          }
        }
        return;
      }
    }
  }

  int code_;
};

class ResumeAction : public KWTCThinkProcAction {
 public:
  using KWTCThinkProcAction::KWTCThinkProcAction;

 protected:
  bool Search() override {
    ++g_script->resumed;
    return false;
  }
};

class ScriptedActions {
 public:
  explicit ScriptedActions(Script& script) {
    g_script = &script;
    KWTCThinkActions actions;
    actions.make = [](int code, int country, int troop, int, KWTCAISectorMap& sectors,
                      KWTCGameData& game) -> std::unique_ptr<KWTCThinkProcAction> {
      return std::make_unique<ScriptedAction>(code, country, troop, sectors, game);
    };
    actions.resume = [](const KWTCDeferredMove& move, int level, KWTCAISectorMap& sectors,
                        KWTCGameData& game) -> std::unique_ptr<KWTCThinkProcAction> {
      return std::make_unique<ResumeAction>(move.country, move.troop, level, sectors, &game);
    };
    SetThinkActions(actions);
  }
  ~ScriptedActions() {
    SetThinkActions(KWTCThinkActions{});
    g_script = nullptr;
  }
};

// Country 0 with one infantry troop (type 35: rows 2, 78 and 79 of the think table), or another weapon's.
class ThinkScenario {
 public:
  explicit ThinkScenario(int weapon = move_test::kInfantry) {
    fixture.map.AddTroop({.country = 0, .weapon = weapon, .column = 2, .row = 2});
    sectors.Update(0);
  }
  int RunThink(const std::atomic<std::uint8_t>* stopFlag = nullptr) {
    KWTCThinkProc think(0, stopFlag, sectors, &fixture.game);
    const int code = think.Run();
    rangesBuilt = think.rangesBuilt;
    return code;
  }
  int rangesBuilt = 0;
  AIMap fixture{12, 8};
  KWTCAISectorMap sectors{&fixture.game};
  CountingPacing pacing;
};

TEST(ThinkRunner, ATroopMeetsEveryCodeOfItsRowsInTableOrder) {
  ThinkScenario scenario;
  Script script;
  ScriptedActions actions(script);
  EXPECT_EQ(scenario.RunThink(), 0);
  const std::vector<int> want = {34, 20, 6, 7, 22, 33, 25, 2, 30, 35, 29, 11, 17, 9, 12};
  EXPECT_EQ(script.codes, want);
  // The hand-shake's pauses and nothing between 15 actions.
  EXPECT_EQ(scenario.pacing.pauses, (std::vector<int>{500, 1000}));
}

TEST(ThinkRunner, AFinishedTroopIsNotOfferedToLaterRows) {
  ThinkScenario scenario;
  Script script;
  script.finishAtCode = 34;
  ScriptedActions actions(script);
  scenario.pacing.held = true;
  EXPECT_EQ(scenario.RunThink(), 0);
  EXPECT_EQ(script.codes, (std::vector<int>{34}));
  EXPECT_EQ(scenario.pacing.pauses, (std::vector<int>{500, 50, 1000}));
}

TEST(ThinkRunner, HoldingTheButtonPausesAfterEveryAction) {
  ThinkScenario scenario;
  Script script;
  ScriptedActions actions(script);
  scenario.pacing.held = true;
  scenario.RunThink();
  EXPECT_EQ(std::count(scenario.pacing.pauses.begin(), scenario.pacing.pauses.end(), 100), 15);
}

TEST(ThinkRunner, ADeferredMoveSkipsLaterRowsAndIsReplayedOnce) {
  ThinkScenario scenario;
  Script script;
  script.deferAtCode = 20;
  ScriptedActions actions(script);
  EXPECT_EQ(scenario.RunThink(), 0);
  EXPECT_EQ(script.codes, (std::vector<int>{34, 20}));
  EXPECT_EQ(script.resumed, 1);
  EXPECT_TRUE(GetDeferredMoves().empty());
}

// A row's ranges are built once, when an action first asks; the variant and the base reach of a troop whose base
// mode does not read them (not an aircraft) only when an action reads them or is about to change the game, the base
// reach answering then as it would have at once.
TEST(ThinkRunner, TheRangesOfARowAreBuiltAsItsActionsAskForThem) {
  struct Case {
    const char* name;
    int weapon;
    MapUse maps;
    int rangesPerRow;
  };
  auto run = [](int weapon, MapUse maps, int& mismatches) {
    ThinkScenario scenario(weapon);
    Script script;
    script.maps = maps;
    ScriptedActions actions(script);
    EXPECT_EQ(scenario.RunThink(), 0);
    mismatches = script.baseReachMismatches;
    return scenario.rangesBuilt;
  };
  for (const Case& c : {Case{"no ranges asked for", move_test::kInfantry, MapUse::kNone, 0},
                        Case{"the normal range alone", move_test::kInfantry, MapUse::kRanges, 1},
                        Case{"the variant read", move_test::kInfantry, MapUse::kVariant, 2},
                        Case{"the base reach read", move_test::kInfantry, MapUse::kBaseReach, 3},
                        Case{"before a command", move_test::kInfantry, MapUse::kBeforeCommand, 3},
                        Case{"an aircraft's base mode", move_test::kPlane, MapUse::kRanges, 3}}) {
    // Reading the base reach in every action builds all three ranges of each row the troop meets.
    int mismatches = 0;
    const int everyRange = run(c.weapon, MapUse::kBaseReach, mismatches);
    EXPECT_EQ(mismatches, 0) << c.name;
    ASSERT_GT(everyRange, 0) << c.name;
    ASSERT_EQ(everyRange % 3, 0) << c.name;
    EXPECT_EQ(run(c.weapon, c.maps, mismatches), c.rangesPerRow * everyRange / 3) << c.name;
  }
}

// Ranges left unbuilt once the troop was declared finished would answer for a changed game: asking is a fault.
TEST(ThinkRunner, ARangeForgoneIsNotBuiltLater) {
  ThinkScenario scenario;
  Script script;
  script.maps = MapUse::kAfterForgoing;
  ScriptedActions actions(script);
  EXPECT_DEBUG_DEATH(scenario.RunThink(), "forgone");
}

TEST(ThinkRunner, StopCodes) {
  struct Case {
    const char* name;
    int want;
  };
  for (const Case& c : {Case{"thread stop flag", 3}, Case{"game decided", 2}, Case{"user took the phase back", 4},
                        Case{"country left play", 0}}) {
    ThinkScenario scenario;
    Script script;
    ScriptedActions actions(script);
    std::atomic<std::uint8_t> stopFlag{0};
    KWTCGameState& game = scenario.fixture.state;
    const std::string name = c.name;
    if (name == "thread stop flag") stopFlag = 1;
    if (name == "game decided") game.progress->stopFlag = 1;
    if (name == "user took the phase back") game.GetCountry(0).participation = kCountryUserPlayed;
    if (name == "country left play") game.GetCountry(0).inPlayState = 0;
    EXPECT_EQ(scenario.RunThink(&stopFlag), c.want) << c.name;
    // Each stop comes at the first check after the first troop's first row, or its first slot.
    EXPECT_LE(script.codes.size(), 6u) << c.name;
  }
}

// Keeps "front" for each call and, before it, the message boxes shown since the last one.
class FrontPort : public test_support::InstalledScreenPort {
 public:
  void BringMainWindowToFront() override {
    for (const platform::ShownMessageBox& box : platform::TakeShownMessageBoxes())
      calls.push_back("box " + box.caption);
    calls.push_back("front");
  }
  bool IsDeveloperMode() const override { return developer; }
  bool developer = false;
  std::vector<std::string> calls;
};

TEST(ThinkProc, TheMainWindowComesForwardAtTheStartAndAroundTheDevelopersGhostReport) {
  platform::SetMessageBoxEcho(false);
  platform::TakeShownMessageBoxes();
  for (const bool developer : {false, true}) {
    ThinkScenario scenario;
    Script script;
    ScriptedActions actions(script);
    FrontPort port;
    port.developer = developer;
    // The troop's cell forgets it: a ghost.
    scenario.fixture.state.SetOccupant(2, 2, kLayerGround, 0, 0);
    EXPECT_EQ(scenario.RunThink(), 0);
    const std::vector<std::string> want =
        developer ? std::vector<std::string>{"front", "front", "box 幽霊部隊発生！", "front"}
                  : std::vector<std::string>{"front", "front", "front"};
    EXPECT_EQ(port.calls, want) << "developer " << developer;
  }
  platform::SetMessageBoxEcho(true);
}

TEST(ThinkProc, ACountryWithoutTroopsStillChoosesItsMainEnemy) {
  AIMap fixture(12, 8);
  KWTCAISectorMap sectors(&fixture.game);
  sectors.Update(0);
  CountingPacing pacing;
  fixture.state.GetCountry(0).mainEnemy = kNoMainEnemy;
  KWTCThinkProc think(0, nullptr, sectors, &fixture.game);
  EXPECT_EQ(think.Run(), 0);
  // Three other countries in play, every capital at (0, 0): one of them is drawn.
  const int enemy = fixture.state.GetCountry(0).mainEnemy;
  EXPECT_TRUE(enemy >= 1 && enemy <= 3) << enemy;
  EXPECT_EQ(pacing.pauses, (std::vector<int>{500, 1000}));
}

// Capitals: country 0 at (2, 2); the others as each case places them. Land costs 2 a cell for wheels.
TEST(ThinkProc, MainEnemyChoice) {
  struct Case {
    const char* name;
    int inPlay;          // countries 1.. in play
    int capitals[3][2];  // of countries 1-3
    bool wall;           // a sea column at 20 cuts every route east
    int want;            // -1: one of the near ones (1 or 2)
    int draws;           // random draws taken
  };
  const Case cases[] = {
      {"one candidate, no draw", 1, {{30, 2}, {0, 0}, {0, 0}}, false, 1, 0},
      {"none", 0, {{0, 0}, {0, 0}, {0, 0}}, false, kNoMainEnemy, 1},
      {"near capitals drawn", 3, {{6, 2}, {2, 6}, {36, 2}}, false, -1, 2},
      {"far: lowest route score", 2, {{36, 6}, {30, 2}, {0, 0}}, false, 2, 1},
      {"unreachable: nearest capital", 2, {{36, 6}, {30, 2}, {0, 0}}, true, 2, 1},
  };
  for (const Case& c : cases) {
    AIMap fixture(40, 8);
    KWTCGameState& game = fixture.state;
    for (int country = 1; country < 4; ++country) {
      game.GetCountry(country).inPlayState = country <= c.inPlay ? 1 : 0;
      fixture.SetCapital(country, c.capitals[country - 1][0], c.capitals[country - 1][1]);
      fixture.map.AddBuilding({.kind = move_test::kCity,
                               .owner = country + 1,
                               .column = c.capitals[country - 1][0],
                               .row = c.capitals[country - 1][1],
                               .initialOwner = 0});
    }
    fixture.SetCapital(0, 2, 2);
    fixture.map.AddBuilding({.kind = move_test::kCity, .owner = 1, .column = 2, .row = 2, .initialOwner = 0});
    if (c.wall) {
      for (int row = 0; row < 8; ++row) fixture.map.Cell(20, row).terrain = move_test::kSea;
    }
    platform::CrtSrand(11);
    game.randomTable.Fill();
    KWTCAISectorMap sectors(&fixture.game);
    sectors.Update(0);
    CountingPacing pacing;
    KWTCThinkProc think(0, nullptr, sectors, &fixture.game);
    const int before = game.randomTable.GetGroupCursor();
    think.ChooseMainEnemy();
    const int enemy = game.GetCountry(0).mainEnemy;
    if (c.want < 0) {
      EXPECT_TRUE(enemy == 1 || enemy == 2) << c.name << ": " << enemy;
    } else {
      EXPECT_EQ(enemy, c.want) << c.name;
    }
    EXPECT_EQ(game.randomTable.GetGroupCursor() - before, c.draws) << c.name;
  }
}

}  // namespace
