// The developer's ghost-troop report: one planted inconsistency of each kind and the line it gives.
#include "model/troops/ghost_troops.h"

#include <gtest/gtest.h>

#include <string>

#include "model/fixed_text.h"
#include "model/game_state.h"
#include "model/map/building.h"
#include "model/support/scenes.h"
#include "model/troops/troop_record.h"

namespace command_test {
namespace {

struct GhostGame {
  small_game::SmallGame g{kCommandMap};
  GhostGame() {
    SetFixedField(g.State().GetCountry(0).name, sizeof g.State().GetCountry(0).name, "青");
    SetFixedField(g.State().GetCountry(1).name, sizeof g.State().GetCountry(1).name, "赤");
  }
  int Add(int country, int column, int row, const char* name, std::uint16_t flags = 0) {
    const int troop =
        g.AddTroop({.country = country, .weapon = kInfantry, .column = column, .row = row, .flags = flags});
    SetFixedField(g.TroopRecord(country, troop).name, sizeof g.TroopRecord(country, troop).name, name);
    return troop;
  }
  std::string Report() const { return ListGhostTroops(g.State()); }
};

TEST(GhostTroops, AGameWhereEverythingAgreesHasNothingToReport) {
  GhostGame ghosts;
  ghosts.g.AddBuilding({.kind = kTown, .owner = 1, .column = 4, .row = 4});
  ghosts.Add(0, 1, 1, "歩兵");
  ghosts.Add(0, 4, 4, "守備", kTroopStored);
  ghosts.Add(1, 5, 1, "敵兵");
  EXPECT_EQ(ghosts.Report(), "");
}

TEST(GhostTroops, EachKindOfInconsistencyGivesItsLineInTheOrderOfTheChecks) {
  GhostGame ghosts;
  KWTCGameState& game = ghosts.g.State();
  const int own = ghosts.g.AddBuilding({.kind = kTown, .owner = 1, .column = 6, .row = 1});
  const int enemys = ghosts.g.AddBuilding({.kind = kTown, .owner = 2, .column = 3, .row = 4});
  const int empty = ghosts.g.AddBuilding({.kind = kTown, .owner = 1, .column = 4, .row = 4});
  const int lost = ghosts.Add(0, 1, 1, "迷子");  // No.1: its cell does not name it
  game.SetOccupant(1, 1, kLayerGround, 0, 0);
  const int enemy = ghosts.Add(1, 5, 5, "敵兵");  // 赤 No.1
  ghosts.Add(0, 2, 1, "押出");                    // No.2: its cell names the enemy troop
  game.SetOccupant(2, 1, kLayerGround, 1 + 1, enemy);
  ghosts.Add(0, 3, 4, "潜入", kTroopStored);                    // No.3: stored in the enemy's building
  const int twice = ghosts.Add(0, 6, 1, "重複", kTroopStored);  // No.4: named twice by its garrison
  KWTCBuilding& home = ghosts.g.Building(own);
  home.garrison[3] = {1, static_cast<std::uint16_t>(twice)};
  ghosts.g.Building(empty).garrison[0] = {1, static_cast<std::uint16_t>(lost)};  // names a troop standing elsewhere
  game.SetOccupant(7, 5, kLayerGround, 1 + 1, 200);                              // a troop 赤 does not have
  ASSERT_EQ(ghosts.g.Building(enemys).CountGarrison(), 1);

  EXPECT_EQ(ghosts.Report(),
            "青国 No.1 迷子 (1,1) 幽霊部隊!!\n"
            "青国 No.2 押出 (2,1) 幽霊部隊(他の部隊がいる,1,1)!!\n"
            "青国 No.3 潜入 (3,4) 中立敵対建物に収納中!!\n"
            "(6,1)建物において同一部隊の収納情報あり 青国 No.4 重複\n"
            "(4,4)建物に 幽霊収納部隊 青国 No.1 迷子 実際の位置(1,1)\n"
            "(7,5)座標の部隊情報に幽霊部隊あり 赤国 No.201\n");
}

}  // namespace
}  // namespace command_test
