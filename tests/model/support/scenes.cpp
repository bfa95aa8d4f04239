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

namespace phase_test {

void CityMap(small_game::SmallGame& map) {
  KWTCTerrain& city = map.Terrain(kCity);
  city.category = 13;
  city.durability = 50;
  city.occupationValue = 20;
  city.garrisonCapacity = 4;
  city.moneyIncome = 300;
  city.fuelIncome = 40;
  city.admitMask = city.storeMask = city.refitMask = city.fourthMask = kGroundClassBit;
  KWTCTerrain& capital = map.Terrain(kCapital);
  capital = city;
  capital.id = kCapital;
  capital.tile = 100 + kCapital;
  capital.category = kCategoryCapital;
  capital.durability = 90;
  capital.occupationValue = 60;
  KWTCTerrain& large = map.Terrain(kLargeCity);
  large = city;
  large.id = kLargeCity;
  large.tile = 100 + kLargeCity;
  large.durability = 70;
  large.occupationValue = 40;
  map.game->progress->turn = 2;
  map.game->progress->phase = 2;
}

}  // namespace phase_test
