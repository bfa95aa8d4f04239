// What the turn loop tells the windows: the refreshes of phases 1-3, the game-end notices and a drowned troop's
// figures.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "model/game_data.h"
#include "model/map/building.h"
#include "model/map/map_text.h"
#include "model/support/rifle_field.h"
#include "model/support/test_screen_port.h"
#include "model/troops/troop_record.h"
#include "model/turns/game_progress_thread.h"
#include "model/turns/turn_stats.h"
#include "model/turns/victory.h"
#include "model/ui/screen_port.h"

namespace {

using rifle_field::RifleField;

// Records the window refreshes and the game-end notices.
class NoticePort : public test_support::InstalledScreenPort {
 public:
  NoticePort() { mainWindowShown = true; }
  void PostRefreshAll() override { posts.push_back("all"); }
  void PostPanelTroopRefresh() override { posts.push_back("troop"); }
  void PostTroopListRefresh() override { posts.push_back("list"); }
  void PostCountryInfoRefresh() override { posts.push_back("country"); }
  void PostResultsRefresh() override { posts.push_back("results"); }
  void ShowGameEndNotice(int kind, int country) override { notices.emplace_back(kind, country); }

  std::vector<std::string> posts;
  std::vector<std::pair<int, int>> notices;
};

TEST(TurnNotices, PhasesOneToThreeRefreshTheWindows) {
  struct Case {
    int turn, phase;
    std::vector<std::string> posts;
  };
  const std::vector<Case> cases = {
      {1, 1, {}},  // nothing is paid on the first turn
      {2, 1, {"all", "country"}},
      {2, 2, {"all"}},
      {2, 3, {"all", "troop", "list", "country", "results"}},
  };
  for (const Case& c : cases) {
    RifleField f;
    f.Place(0, 2, 2);
    NoticePort port;
    port.mainWindowShown = false;  // no income report to wait for
    f.Game().progress->turn = static_cast<std::uint16_t>(c.turn);
    f.Game().progress->phase = static_cast<std::uint16_t>(c.phase);
    KWTCGameProgressThread thread(&f.Game());
    thread.RunStep();
    EXPECT_EQ(port.posts, c.posts) << "turn " << c.turn << " phase " << c.phase;
    EXPECT_EQ(f.Game().progress->phase, c.phase + 1);
  }
}

// Camp 1 has lost its capital to camp 0 (capital case), has no troop left on the map (troops
// case), or camp 0 holds camp 1's victory building (labels case).
enum class Loss { kCapital, kTroops, kLabels };

struct Ending : RifleField {
  explicit Ending(Loss loss) {
    Terrain(kTerrainCapital).category = kCategoryCapital;
    Place(0, 1, 1);
    if (loss == Loss::kTroops) {
      // Its one troop arrives later: the camp has troops, none of them on the map.
      AddTroop({.country = 1, .weapon = rifle_field::kRiflemen, .column = 6, .row = 3, .offMap = 5, .stand = false});
      game->pendingChecks = kPendingTroopLossTest;
      return;
    }
    Place(1, 6, 3);
    AddBuilding({.kind = kTerrainCapital, .owner = 1, .column = 5, .row = 2, .initialOwner = 2});
    if (loss == Loss::kCapital) {
      game->progress->capitalOwnerMask = 1u << 1;
    } else {
      KWTCMapLabel label{};
      std::strcpy(label.text, "V");
      label.column = 5;
      label.row = 2;
      label.victory = 1;
      game->AddMapLabel(label);
      game->countries[0].labelsToTake = 1;
    }
    game->pendingChecks = kPendingBuildingChanged;
  }
};

TEST(TurnNotices, AGameEndNoticeIsShownOnlyToAShownWindowAndOnce) {
  struct Case {
    const char* name;
    Loss loss;
    bool shown, show;
    std::vector<std::pair<int, int>> notices;
  };
  const std::vector<Case> cases = {
      {"capital lost", Loss::kCapital, true, true, {{kNoticeCapitalLost, 1}}},
      {"capital lost, window hidden", Loss::kCapital, false, true, {}},
      {"capital lost, not to be shown", Loss::kCapital, true, false, {}},
      {"troops lost", Loss::kTroops, true, true, {{kNoticeTroopsLost, 1}}},
      {"labels held", Loss::kLabels, true, true, {{kNoticeVictory, 0}}},
  };
  for (const Case& c : cases) {
    Ending f(c.loss);
    NoticePort port;
    port.mainWindowShown = c.shown;
    f.Game().CheckElimination(c.show);
    EXPECT_EQ(port.notices, c.notices) << c.name;
    EXPECT_NE(f.Game().progress->stopFlag, 0) << c.name;
  }
}

TEST(TurnNotices, ADrownedTroopIsAWholeLossInTheTurnsFigures) {
  RifleField f;
  f.Weapon(rifle_field::kRiflemen).price = 30;
  KWTCMapCell& cell = f.Cell(2, 2);
  cell.riverWord = 0x01;
  cell.riverKind = kRiverKindRiver;
  f.Terrain(cell.GetEffectiveTerrain()).moveCosts[rifle_field::kMoveFoot] = 0;
  const int troop = f.Place(0, 2, 2);
  f.Game().turnStats.resize(1);
  f.Game().DrownTroopsInRivers();
  ASSERT_FALSE(f.TroopRecord(0, troop).IsSlotUsed());
  const KWTCTurnStats& stats = f.Game().turnStats[0];
  EXPECT_EQ(stats.values[0][kStatsUnitsLost], 10);
  // Machines per troop × price × the ten tenths of strength lost.
  EXPECT_EQ(stats.values[0][kStatsLossValue], 10 * 30);
  EXPECT_EQ(+f.Game().GetCountry(0).ownTroopsDestroyed, 1);
}

}  // namespace
