// The small-game builder of the tests: records made from their specs and entered where the game keeps them.
#include "model/support/small_game.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "model/game_data.h"
#include "model/sight/sight_map.h"
#include "model/troops/troop.h"
#include "model/turns/game_progress.h"
#include "platform/crt_rand.h"

namespace small_game {

// The steps build on each other: the header gives Fill its bounds and the terrain table must have
// its records before setUp runs, so setUp comes last. With spec.current false the program's game
// object is left as it was, and code under test must be handed this game.
SmallGame::SmallGame(const GameSpec& spec)
    : game(std::make_unique<KWTCGameData>()), state_(game.get()), current_(spec.current) {
  if (current_) SetGameData(game.get());
  game->mapHeader.width = static_cast<std::uint16_t>(spec.width);
  game->mapHeader.height = static_cast<std::uint16_t>(spec.height);
  game->terrains.resize(kTerrainCount);
  for (int id = 0; id < kTerrainCount; ++id) {
    KWTCTerrain& record = Terrain(id);
    record = KWTCTerrain{};
    record.id = static_cast<std::uint8_t>(id);
    // A tile of its own for every kind, so that a test sees which record a tile came from.
    record.tile = static_cast<std::uint16_t>(100 + id);
  }
  if (spec.setUp != nullptr) spec.setUp(*this);
}

// Clears the program's game object only while it still points here, so a game that has since taken
// its place is not disturbed. This body runs before the members are destroyed, so the pointer
// never outlives the game.
SmallGame::~SmallGame() {
  if (current_ && GetGameData() == game.get()) SetGameData(nullptr);
}

// Sets the start terrain along with the current one, so the cell looks unchanged since the start
// of the game. The tile is copied from the terrain record, so a tile changed in the record later
// does not reach cells already laid.
void SmallGame::SetTerrain(int column, int row, int terrain) {
  KWTCMapCell& cell = Cell(column, row);
  cell.terrain = static_cast<std::uint8_t>(terrain);
  cell.startTerrain = cell.terrain;
  cell.tile = Terrain(terrain).tile;
}

void SmallGame::Fill(int terrain) {
  for (int row = 0; row < game->mapHeader.height; ++row) {
    for (int column = 0; column < game->mapHeader.width; ++column) SetTerrain(column, row, terrain);
  }
}

// Replaces the costs of every kind for every movement type, including any 0 that barred entry.
// Costs of single kinds therefore have to be set after this call.
void SmallGame::SetAllMoveCosts(int cost) {
  for (KWTCTerrain& record : game->terrains) {
    for (std::uint8_t& value : record.moveCosts) value = static_cast<std::uint8_t>(cost);
  }
}

// Amounts of 0 or less leave the record's value alone, so a spec cannot set money or fuel to zero;
// likewise inPlay false does not clear the state.
void SmallGame::TakePart(const CampSpec& spec) {
  KWTCCountry& record = game->countries[spec.country];
  record.participation = spec.participation;
  if (spec.inPlay) record.inPlayState = 1;
  // A camp is always its own ally: country 2 with allies 0x03 gets 0x03 | 0x04 = 0x07. The 8-bit
  // mask has room for countries 0 to 7.
  record.allianceMask = static_cast<std::uint8_t>(spec.allies | (1u << spec.country));
  if (spec.money > 0) record.money = spec.money;
  if (spec.moneyCap > 0) record.moneyCap = spec.moneyCap;
  if (spec.fuel > 0) record.fuel = spec.fuel;
  if (spec.fuelCap > 0) record.fuelCap = spec.fuelCap;
  if (spec.troopLimit > 0) record.troopLimit = static_cast<std::uint16_t>(spec.troopLimit);
}

int SmallGame::AddArms(const ArmsSpec& spec) {
  KWTCArms arms{};
  std::snprintf(arms.name, sizeof arms.name, "%s", spec.name);
  arms.kind = static_cast<std::uint8_t>(spec.kind);
  arms.range = static_cast<std::uint8_t>(spec.range);
  arms.shots = static_cast<std::uint8_t>(spec.shots);
  arms.flags = static_cast<std::uint16_t>(spec.flags);
  arms.weaponClass = static_cast<std::uint8_t>(spec.weaponClass);
  arms.ammoPrice = static_cast<std::uint16_t>(spec.ammoPrice);
  for (int kind = 0; kind < kTargetKindCount; ++kind) {
    arms.attack[kind] = static_cast<std::uint8_t>(spec.attack[static_cast<std::size_t>(kind)]);
  }
  game->arms.push_back(arms);
  // The id is the count after adding, so ids start at 1 and 0 is never handed out.
  const int id = static_cast<int>(game->arms.size());
  game->armsIdMap[static_cast<std::size_t>(id)] = static_cast<std::uint16_t>(id);
  return id;
}

// An id that is already entered returns the existing record and ignores the whole spec, so a
// second call cannot change a weapon. The id map holds the position plus one, which leaves 0 to
// mean that the id is free. Use the returned reference before adding another weapon.
KWTCWeapon& SmallGame::AddWeapon(const WeaponSpec& spec) {
  if (game->weaponIdMap[static_cast<std::size_t>(spec.id)] != 0) return Weapon(spec.id);
  KWTCWeapon weapon{};
  weapon.id = static_cast<std::uint16_t>(spec.id);
  weapon.inProduct = static_cast<std::uint8_t>(spec.inProduct);
  weapon.layer = static_cast<std::uint8_t>(spec.layer);
  weapon.moveType = static_cast<std::uint8_t>(spec.moveType);
  weapon.weaponType = static_cast<std::uint8_t>(spec.weaponType);
  weapon.machines = static_cast<std::uint8_t>(spec.machines);
  weapon.strength = static_cast<std::uint8_t>(spec.strength);
  weapon.price = spec.price;
  weapon.productionTurns = static_cast<std::uint8_t>(spec.productionTurns);
  weapon.nightPercent = static_cast<std::uint8_t>(spec.nightPercent);
  weapon.flags = spec.flags;
  weapon.baseModel = static_cast<std::uint16_t>(spec.baseModel);
  weapon.initialArmsSet = static_cast<std::uint8_t>(spec.initialArmsSet);
  for (KWTCArmsSet& set : weapon.armsSets) {
    set.fuel = static_cast<std::uint16_t>(spec.fuelInInitialSetOnly ? 0 : spec.fuel);
    set.movement = static_cast<std::uint8_t>(spec.movement);
  }
  // With fuel 40 and initial set 1, the loop above leaves 0 in every set and this line puts 40
  // into set 1 alone. Movement is the same in all sets either way.
  if (spec.fuelInInitialSetOnly) weapon.armsSets[spec.initialArmsSet].fuel = static_cast<std::uint16_t>(spec.fuel);
  for (int layer = 0; layer < kLayerCount; ++layer) {
    weapon.searchRanges[layer] = static_cast<std::uint8_t>(spec.sight);
    weapon.reactionValues[layer] = static_cast<std::uint8_t>(spec.reaction);
  }
  for (int kind = 0; kind < 4; ++kind) {
    weapon.values62to65[kind] = static_cast<std::uint16_t>(spec.avoidance[static_cast<std::size_t>(kind)]);
  }
  // The seven avoidance values are split over two arrays: 0 to 3 went into the first above, and 4
  // to 6 go here. In {20, 20, 20, 20, 0, 0, 20} the last 20 lands in entry 2.
  weapon.values67to68And66[0] = static_cast<std::uint16_t>(spec.avoidance[4]);
  weapon.values67to68And66[1] = static_cast<std::uint16_t>(spec.avoidance[5]);
  weapon.values67to68And66[2] = static_cast<std::uint16_t>(spec.avoidance[6]);
  if (spec.name != nullptr) {
    std::snprintf(weapon.name, sizeof weapon.name, "%s", spec.name);
  } else {
    // Only a null name gets the default, such as W5 for id 5; an empty one stays empty.
    std::snprintf(weapon.name, sizeof weapon.name, "W%d", spec.id);
  }
  std::snprintf(weapon.secondName, sizeof weapon.secondName, "%s", spec.secondName);
  if (spec.displayName) {
    std::string display = weapon.secondName;
    // The space goes in only between two non-empty parts, so a weapon without a second name shows
    // its plain name with no leading blank.
    if (weapon.name[0] != '\0' && weapon.secondName[0] != '\0') display += ' ';
    display += weapon.name;
    std::snprintf(weapon.displayName, sizeof weapon.displayName, "%s", display.c_str());
  }
  game->weapons.push_back(weapon);
  game->weaponIdMap[static_cast<std::size_t>(spec.id)] = static_cast<std::uint16_t>(game->weapons.size());
  return Weapon(spec.id);
}

// Rounds go into arms set 0 only; the other sets keep their ammunition. The weapon has to be added
// first.
void SmallGame::Arm(int weaponId, int slot, int armsId, int rounds) {
  KWTCWeapon& weapon = Weapon(weaponId);
  weapon.armsSlots[slot].armsId = static_cast<std::uint16_t>(armsId);
  weapon.armsSlots[slot].mounts = 1;
  weapon.armsSets[0].ammunition[slot] = static_cast<std::uint8_t>(rounds);
}

// Negative durability, occupation points, owner or kind copies mean "take the default", which
// leaves 0 usable as a real value. Terrain defaults are read now, so the terrain record must be
// set up before the building is added.
int SmallGame::AddBuilding(const BuildingSpec& spec) {
  if (spec.onTerrain) SetTerrain(spec.column, spec.row, spec.kind);
  KWTCBuilding building{};
  building.kind = static_cast<std::uint8_t>(spec.kind);
  building.kindCopy = static_cast<std::int16_t>(spec.kindCopy < 0 ? spec.kind : spec.kindCopy);
  building.owner = static_cast<std::uint8_t>(spec.owner);
  building.initialOwner = static_cast<std::uint8_t>(spec.initialOwner < 0 ? spec.owner : spec.initialOwner);
  building.column = spec.column;
  building.row = spec.row;
  building.durability =
      static_cast<std::uint8_t>(spec.durability < 0 ? Terrain(spec.kind).durability : spec.durability);
  building.occupationPoints =
      static_cast<std::uint8_t>(spec.occupationPoints < 0 ? Terrain(spec.kind).occupationValue : spec.occupationPoints);
  building.bridgeShape = static_cast<std::uint8_t>(spec.bridgeShape);
  game->buildings.push_back(building);
  // The cell holds the index plus one, while the caller gets the plain index: the first building
  // is stored as 1 and returned as 0.
  Occupancy(spec.column, spec.row).building = static_cast<std::uint16_t>(game->buildings.size());
  return static_cast<int>(game->buildings.size()) - 1;
}

// The weapon must already exist, since it supplies the defaults. With 10 machines of strength 10
// and live 4, four machines get strength 10 while fullMachines stays 10.
int SmallGame::AddTroop(const TroopSpec& spec) {
  const KWTCWeapon& weapon = game->GetWeapon(spec.weapon);
  KWTCTroop troop{};
  troop.state = static_cast<std::uint8_t>(spec.state);
  troop.offMap = static_cast<std::uint8_t>(spec.offMap);
  troop.weapon = static_cast<std::uint16_t>(spec.weapon);
  troop.column = static_cast<std::uint8_t>(spec.column);
  troop.row = static_cast<std::uint8_t>(spec.row);
  const int live = spec.live < 0 ? weapon.machines : spec.live;
  const int strength = spec.strength < 0 ? weapon.strength : spec.strength;
  for (int machine = 0; machine < live; ++machine) troop.strengths[machine] = static_cast<std::uint8_t>(strength);
  troop.fullMachines = weapon.machines;
  if (spec.loadArms) troop.SetArmsSet(0, game.get());
  troop.flags = spec.flags;
  const int index = game->AddTroop(spec.country, troop);
  if (spec.stand) {
    // A stored troop enters the garrison of the building on its cell, so that building has to be
    // added first. A troop aboard a carrier is entered nowhere on the map, and any other occupies
    // its weapon's layer. Countries are entered plus one because 0 marks an empty layer.
    if ((spec.flags & kTroopStored) != 0) {
      game->FindBuildingAt(spec.column, spec.row)->AddToGarrison(spec.country, index, game.get());
    } else if ((spec.flags & kTroopAboard) == 0) {
      game->SetOccupant(spec.column, spec.row, weapon.layer, spec.country + 1, index);
    }
  }
  return index;
}

// Puts the troop down directly, without checking the way or whether the target is free. The old
// cell is cleared while the record still holds its position; clearing last would wipe out a move
// to the same cell.
void SmallGame::MoveTroop(int country, int index, int column, int row) {
  KWTCTroop& troop = Troop(country, index);
  const int layer = Weapon(troop.weapon).layer;
  game->SetOccupant(troop.column, troop.row, layer, 0, 0);
  troop.column = static_cast<std::uint8_t>(column);
  troop.row = static_cast<std::uint8_t>(row);
  game->SetOccupant(column, row, layer, country + 1, index);
}

// Replaces any earlier sight map, so references from a previous call are no longer valid.
KWTCSightMap& SmallGame::MakeSightMap() {
  game->sightMap = std::make_unique<KWTCSightMap>(*game);
  return *game->sightMap;
}

void SmallGame::UseSight() {
  MakeSightMap();
  game->RecomputeSight();
}

// Takes the troop off the map, then records the link on both sides, carrier first. If the carrier
// refuses the load, ASSERT_TRUE fails the test and leaves this function only: the troop is then
// off the map but not aboard, and the caller carries on.
void SmallGame::Board(int country, int troop, int carrier) {
  KWTCTroop& record = Troop(country, troop);
  game->SetOccupant(record.column, record.row, Weapon(record.weapon).layer, 0, 0);
  ASSERT_TRUE(Troop(country, carrier).LoadCargo(country, troop, game.get()));
  record.BoardCarrier(country, carrier, game.get());
}

void SmallGame::SetRiver(int column, int row) {
  KWTCMapCell& cell = Cell(column, row);
  cell.riverWord = 0x01;
  cell.riverKind = kRiverKindRiver;
}

// Changes the hour alone, to 21 or 12, and does not recompute sight.
void SmallGame::SetNight(bool night) { game->progress->date.hour = static_cast<std::uint16_t>(night ? 21 : 12); }

// The seed must be set before the table is filled; setting it afterwards would not change the
// values already drawn.
void SmallGame::SeedRandom(unsigned seed) {
  platform::CrtSrand(seed);
  game->randomTable.Fill();
}

}  // namespace small_game
