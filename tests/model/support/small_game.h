// The one builder of small games for tests: a map of plain terrains, camps, arms, weapons, buildings and troops made in
// code from records with named fields.
#pragma once

#include <array>
#include <cstdint>
#include <memory>

#include "model/country.h"
#include "model/game_state.h"
#include "model/map/building.h"
#include "model/map/map_cell.h"
#include "model/map/terrain.h"
#include "model/weapons/arms.h"
#include "model/weapons/weapon.h"
#include "support/test_support.h"

class KWTCGameData;
class KWTCSightMap;
struct KWTCTroop;
struct KWTCTroopRecord;

namespace small_game {

class SmallGame;

struct GameSpec {
  int width = 6;
  int height = 6;
  // The game becomes the program's game object (GetGameData) while it lives.
  bool current = true;
  // Dresses the new game (terrains, camps, weapons, the date) before the test adds its own.
  void (*setUp)(SmallGame& game) = nullptr;
};

// A camp 0-7 that takes part. Money, fuel, their caps and the troop limit are set when above 0.
struct CampSpec {
  int country = 0;
  std::uint8_t allies = 0;  // its own bit is added
  std::uint8_t participation = kCountryComputerPlayed;
  bool inPlay = true;
  int money = 0;
  int moneyCap = 0;
  int fuel = 0;
  int fuelCap = 0;
  int troopLimit = 0;
};

struct ArmsSpec {
  int kind = kArmsKindNormal;
  int range = 1;
  int shots = 0;  // the damage value of a hit
  int flags = 0;
  int weaponClass = 0;
  int ammoPrice = 0;
  std::array<int, kTargetKindCount> attack{};  // by target kind
  const char* name = "";
};

// An attack table with a value against one target kind only.
constexpr std::array<int, kTargetKindCount> AttackOn(int kind, int value) {
  std::array<int, kTargetKindCount> attack{};
  attack[static_cast<std::size_t>(kind)] = value;
  return attack;
}

struct WeaponSpec {
  int id = 1;
  int layer = kLayerGround;
  int moveType = 0;
  int weaponType = 0;
  int machines = 1;
  int strength = 10;
  int price = 0;
  int productionTurns = 0;
  int fuel = 0;      // of every arms set
  int movement = 0;  // of every arms set
  // The fuel goes into the initial arms set only; the other sets have none.
  bool fuelInInitialSetOnly = false;
  int nightPercent = 0;
  int sight = 0;     // search range in every layer
  int reaction = 0;  // reaction value in every layer
  std::uint16_t flags = 0;
  int baseModel = 0;
  int initialArmsSet = 0;
  int inProduct = 1;
  // Avoidance against target kinds 0-6.
  std::array<int, 7> avoidance{};
  const char* name = nullptr;  // null: "W" and the id
  const char* secondName = "";
  // The display name is the second name, a blank and the name.
  bool displayName = false;

  // Copies with one field changed, for a test that starts from a shared spec (model/support/test_weapons.h) and
  // names only the fields it is about.
  WeaponSpec Layer(int value) const { return With(&WeaponSpec::layer, value); }
  WeaponSpec MoveType(int value) const { return With(&WeaponSpec::moveType, value); }
  WeaponSpec Type(int value) const { return With(&WeaponSpec::weaponType, value); }
  WeaponSpec Machines(int value) const { return With(&WeaponSpec::machines, value); }
  WeaponSpec Strength(int value) const { return With(&WeaponSpec::strength, value); }
  WeaponSpec Price(int value) const { return With(&WeaponSpec::price, value); }
  WeaponSpec ProductionTurns(int value) const { return With(&WeaponSpec::productionTurns, value); }
  WeaponSpec Fuel(int value) const { return With(&WeaponSpec::fuel, value); }
  WeaponSpec Movement(int value) const { return With(&WeaponSpec::movement, value); }
  WeaponSpec Sight(int value) const { return With(&WeaponSpec::sight, value); }
  WeaponSpec Flags(std::uint16_t value) const { return With(&WeaponSpec::flags, value); }
  WeaponSpec BaseModel(int value) const { return With(&WeaponSpec::baseModel, value); }
  WeaponSpec InProduct(int value) const { return With(&WeaponSpec::inProduct, value); }
  WeaponSpec Named(const char* value) const { return With(&WeaponSpec::name, value); }
  WeaponSpec SecondName(const char* value) const { return With(&WeaponSpec::secondName, value); }

 private:
  template <typename Field, typename Value>
  WeaponSpec With(Field WeaponSpec::*field, Value value) const {
    WeaponSpec copy = *this;
    copy.*field = value;
    return copy;
  }
};

// A building on its cell (the cell's occupancy points to it), with the durability and the
// occupation value of its kind's terrain record.
struct BuildingSpec {
  int kind = 0;
  int owner = 0;  // country + 1; 0 ownerless
  int column = 0;
  int row = 0;
  int initialOwner = -1;  // -1: the owner
  int bridgeShape = 0;
  int kindCopy = -1;  // -1: the kind
  // -1: the kind's durability and occupation value.
  int durability = -1;
  int occupationPoints = -1;
  // The cell takes the kind as its terrain (and its tile).
  bool onTerrain = true;
};

// A troop record in its country's table, on its cell.
struct TroopSpec {
  int country = 0;
  int weapon = 1;
  int column = 0;
  int row = 0;
  int live = -1;      // machines with strength; -1 every machine of the weapon
  int strength = -1;  // per machine; -1 the weapon's
  std::uint16_t flags = 0;
  int state = 1;
  int offMap = 0;
  // Entered on its weapon's layer of the cell (a stored troop goes into the building's garrison
  // instead, one aboard nowhere).
  bool stand = true;
  // Arms set 0 loaded (ammunition and fuel).
  bool loadArms = true;
};

class SmallGame {
 public:
  explicit SmallGame(const GameSpec& spec = {});
  ~SmallGame();
  SmallGame(const SmallGame&) = delete;
  SmallGame& operator=(const SmallGame&) = delete;

  // The game object with its rules; State() is the same object as its tables and state.
  KWTCGameData& Game() { return *game; }
  KWTCGameState& State() { return *state_; }
  const KWTCGameState& State() const { return *state_; }
  KWTCTerrain& Terrain(int id) { return state_->terrains[static_cast<std::size_t>(id)]; }
  // A cell of the map (tests name cells on the map only).
  KWTCMapCell& Cell(int column, int row) { return *state_->FindCell(column, row); }
  KWTCCellOccupancy& Occupancy(int column, int row) { return *state_->FindOccupancy(column, row); }
  // The cell's terrain, start terrain and tile.
  void SetTerrain(int column, int row, int terrain);
  void Fill(int terrain);
  // Every terrain costs this much for every movement type.
  void SetAllMoveCosts(int cost);

  void TakePart(const CampSpec& spec);
  // Answers the arms id.
  int AddArms(const ArmsSpec& spec);
  // Answers the record (an id given twice keeps the first record).
  KWTCWeapon& AddWeapon(const WeaponSpec& spec);
  KWTCWeapon& Weapon(int id) { return state_->weapons[state_->weaponIdMap[static_cast<std::size_t>(id)] - 1u]; }
  // The weapon's slot holds the arms, one mount, and the rounds in arms set 0.
  void Arm(int weaponId, int slot, int armsId, int rounds);
  // Answers the building's index.
  int AddBuilding(const BuildingSpec& spec);
  KWTCBuilding& Building(int index) { return state_->GetBuilding(index); }
  // Answers the troop's index.
  int AddTroop(const TroopSpec& spec);
  KWTCTroop& Troop(int country, int index) { return state_->GetTroop(country, index); }
  KWTCTroopRecord& TroopRecord(int country, int index) { return state_->GetTroopRecord(country, index); }
  // Moves a standing troop to another cell of its layer (occupancy follows).
  void MoveTroop(int country, int index, int column, int row);
  // A new sight map for the game.
  KWTCSightMap& MakeSightMap();
  // Fog of war over the map, every camp's sight rebuilt from its troops.
  void UseSight();
  // Puts the standing troop aboard the carrier (both of the country).
  void Board(int country, int troop, int carrier);
  // A river across the cell's side 0 (the cell counts as a river).
  void SetRiver(int column, int row);
  // 21:00 or noon.
  void SetNight(bool night);
  // Fills the random table from a seed, so that a test sees the same draws every run.
  void SeedRandom(unsigned seed);

  // The settings file and data paths point here; the game object writes its options back when it goes.
  testing_support::TempProgramFolder folder;
  // On the heap: the game object with its grids is large.
  std::unique_ptr<KWTCGameData> game;

 private:
  KWTCGameState* state_;
  bool current_;
};

}  // namespace small_game
