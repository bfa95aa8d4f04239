// The bundled single maps as the production planner meets them: every camp can carry the fuel upkeep of its
// starting army and produces in its first production phase, unless the map starts it at its troop limit
// (great_continent's 帝国 alliance, which starts with as many troops as it may field and replaces what it loses).
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "ai/production_think.h"
#include "ai/sector_map.h"
#include "model/country.h"
#include "model/data_path.h"
#include "model/game_data.h"
#include "model/turns/game_progress.h"
#include "platform/crt_rand.h"
#include "support/test_support.h"

namespace {

TEST(BundledMapProduction, EveryCampBelowItsTroopLimitProducesInItsFirstPhase) {
  testing_support::BundledProgramFolder folder;
  for (const char* name : {"skirmish.map", "twin_rivers.map", "four_shores.map", "great_continent.map"}) {
    auto game = std::make_unique<KWTCGameData>();
    game->Init();
    SetGameData(game.get());
    std::string path;
    MakeDataPath(path, name, kDataPathMap);
    platform::CrtSrand(1);
    ASSERT_TRUE(game->LoadScenario(path.c_str(), 0)) << name;
    game->progress->turn = 1;
    for (int country = 0; country < kCountryCount; ++country) {
      if (game->GetCountry(country).participation == kCountryAbsent) continue;
      game->progress->UpdateCapital(country, game.get());
      const int before = game->CountTroops(country);
      KWTCAISectorMap sectors(game.get());
      sectors.Update(country);
      KWTCProductionThink planner(country, sectors, game.get());
      planner.Run();
      if (before < game->GetCountry(country).troopLimit) {
        EXPECT_GT(game->CountTroops(country), before) << name << ", camp " << country;
      } else {
        EXPECT_EQ(game->CountTroops(country), before) << name << ", camp " << country << " beyond its limit";
      }
    }
    SetGameData(nullptr);
  }
}

}  // namespace
