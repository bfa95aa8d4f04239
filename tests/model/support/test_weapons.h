// The test weapons the tests share: a base WeaponSpec per kind of weapon; a test changes only the fields it is
// about with WeaponSpec's one-field setters (Price, Sight and the others).
#pragma once

#include "model/game_types.h"
#include "model/support/small_game.h"
#include "model/weapons/weapon.h"

namespace small_game {

// A troop's weapon with the machines asked for, of strength 10 and with 100 fuel in every arms set.
inline WeaponSpec StockWeapon(int id, int machines) { return {.id = id, .machines = machines, .fuel = 100}; }

// A weapon a camp produces in one turn: the machines asked for, of strength 10, at price 100, with 100 fuel.
inline WeaponSpec BuiltWeapon(int id, int machines) {
  return {.id = id, .machines = machines, .strength = 10, .price = 100, .productionTurns = 1, .fuel = 100};
}

// A producible weapon as the production tests use it: 5 machines of strength 0 at price 10, 100 fuel in its
// initial arms set 1, and a display name.
inline WeaponSpec ProductionWeapon(int id, int layer, int weaponType) {
  return {.id = id,
          .layer = layer,
          .weaponType = weaponType,
          .machines = 5,
          .strength = 0,
          .price = 10,
          .fuel = 100,
          .fuelInInitialSetOnly = true,
          .initialArmsSet = 1,
          .name = "",
          .displayName = true};
}

// A weapon the production screens offer the user: producible (flag 0x800), of strength 10, with its name and
// second name; the test gives its layer, movement and weapon type, machines and price.
inline WeaponSpec OfferedWeapon(int id, const char* name, const char* secondName = "") {
  return {.id = id, .flags = kWeaponFlag800, .name = name, .secondName = secondName};
}

// A weapon record without machines, of strength 0 and with an empty name, as the occupancy tests list.
inline WeaponSpec HollowWeapon(int id, int layer) {
  return {.id = id, .layer = layer, .machines = 0, .strength = 0, .name = ""};
}

// The weapons of the map tests (sight, passage, placement, services): 3 machines that search 2 cells and keep half
// their strength at night; on foot on the ground, sailing on a sea layer, or flying (movement type 0) in the air.
inline WeaponSpec MapLandWeapon(int id) {
  return {.id = id, .layer = kLayerGround, .moveType = 10, .machines = 3, .nightPercent = 50, .sight = 2};
}
inline WeaponSpec MapShip(int id, int layer = kLayerSea) {
  return {.id = id, .layer = layer, .moveType = 16, .machines = 3, .nightPercent = 50, .sight = 2};
}
inline WeaponSpec MapPlane(int id, int layer) {
  return {.id = id, .layer = layer, .machines = 3, .nightPercent = 50, .sight = 2};
}

// A weapon of one machine of strength 10 on the ground, of the weapon type and the movement given, with 100 fuel,
// as the computer player's and the search tests move them.
inline WeaponSpec FuelledWeapon(int id, int weaponType, int movement) {
  return {.id = id, .weaponType = weaponType, .fuel = 100, .movement = movement};
}

// The troops of the work scenarios: 50 fuel and 6 movement, on the ground.
inline WeaponSpec WorkWeapon(int id, int moveType, int machines) {
  return {.id = id, .moveType = moveType, .machines = machines, .fuel = 50, .movement = 6};
}

// The troops of the computer player's tests, with 100 fuel: infantry of 10 men on foot (movement type 10) with 4
// movement that may occupy, and armoured cars of 10 machines with 4 movement.
inline WeaponSpec ThinkInfantry(int id) {
  return {.id = id,
          .moveType = 10,
          .weaponType = kWeaponTypeInfantry,
          .machines = 10,
          .fuel = 100,
          .movement = 4,
          .flags = kWeaponMayOccupy};
}
inline WeaponSpec ThinkArmouredCar(int id) {
  return {.id = id, .weaponType = kWeaponTypeArmouredCar, .machines = 10, .fuel = 100, .movement = 4};
}
// A plane of the given type in the low air, and a light cruiser with 6 movement; one machine each, 100 fuel.
inline WeaponSpec ThinkPlane(int id, int weaponType, int movement) {
  return {.id = id, .layer = kLayerLowAir, .weaponType = weaponType, .fuel = 100, .movement = movement};
}
inline WeaponSpec ThinkWarship(int id) {
  return {.id = id, .layer = kLayerSea, .weaponType = kWeaponTypeLightCruiser, .fuel = 100, .movement = 6};
}

}  // namespace small_game
