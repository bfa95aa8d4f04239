// The shared small games: what each one sets on top of the builder's empty game.
#include "model/support/scenes.h"

#include "model/turns/game_progress.h"

namespace passage_test {

void PlainMap(small_game::SmallGame& map) {
  map.SetAllMoveCosts(1);
  for (int id : {kCapital, kAirfield, kFactory, kPort, kBridge, kIronBridge}) {
    map.Terrain(id).category = kCategoryCapital + 1;
    map.Terrain(id).durability = 50;
  }
  map.Terrain(kCapital).category = kCategoryCapital;
  map.Terrain(kShoal).category = kCategoryShoal;
  map.Terrain(kBridge).category = kCategoryBridge;
  map.Terrain(kIronBridge).category = kCategoryIronBridge;
  map.Fill(kPlain);
  map.game->progress->date.Set(1942, 6, 1, 12);
}

}  // namespace passage_test
