// The benchmarks' full-size map: terrains, weapons, camps, buildings and troops laid out by a fixed pseudo-random walk.
#include "bench/bench_map.h"

#include <cstdint>
#include <cstdio>

#include "model/game_holder.h"
#include "model/game_state.h"
#include "model/map/building.h"
#include "model/map/hex_geometry.h"
#include "model/map/map_cell.h"
#include "model/troops/troop.h"
#include "model/turns/game_progress.h"
#include "model/weapons/weapon.h"

namespace bench_map {

namespace {

constexpr int kLandColumns = 112;  // columns 0-111 are land, 112-127 sea
// Integer division shares out the land columns and the map rows. kCountryCount has to divide both
// evenly: the cell loop finds an owner by dividing a column or row by these sizes, so a leftover
// strip would get a number past the last country.
constexpr int kBandColumns = kLandColumns / kCountryCount;
constexpr int kSeaRowsPerCountry = kMapSize / kCountryCount;
constexpr int kCitiesPerCountry = 20;
constexpr int kPortsPerCountry = 2;

// A small linear congruential generator: the same map on every machine.
class Draw {
 public:
  // Returns a value from 0 to bound - 1; bound must be positive. Each call advances the one shared
  // state, so adding, dropping or reordering a draw anywhere changes everything laid out after it.
  int Next(int bound) {
    state_ = state_ * 6364136223846793005ULL + 1442695040888963407ULL;
    // The shift keeps the top 31 bits, because the low bits of such a generator repeat after short
    // periods.
    return static_cast<int>((state_ >> 33) % static_cast<std::uint64_t>(bound));
  }

 private:
  std::uint64_t state_ = 20240601;
};

// The id serves as table index and tile number alike, which lets the map code write a terrain id
// straight into a cell's tile. Move types 0 and 1 cost 1 on every terrain, 2 to 15 take groundCost
// and those from 16 up take seaCost.
void SetTerrain(KWTCGameState& game, int id, int category, std::uint8_t flags, int groundCost, int seaCost) {
  KWTCTerrain& terrain = game.terrains[static_cast<std::size_t>(id)];
  terrain.id = static_cast<std::uint8_t>(id);
  std::snprintf(terrain.name, sizeof terrain.name, "T%d", id);
  terrain.category = static_cast<std::uint8_t>(category);
  terrain.flags = flags;
  terrain.tile = static_cast<std::uint16_t>(id);
  for (int type = 0; type < kMoveTypeCount; ++type) {
    int cost = type <= 1 ? 1 : type <= 15 ? groundCost : seaCost;
    terrain.moveCosts[type] = static_cast<std::uint8_t>(cost);
  }
}

void SetBuildingKind(KWTCGameState& game, int id, int sight, std::uint16_t placementMask) {
  KWTCTerrain& terrain = game.terrains[static_cast<std::size_t>(id)];
  for (std::uint8_t& value : terrain.layerValues) value = static_cast<std::uint8_t>(sight);
  terrain.durability = 100;
  terrain.garrisonCapacity = 4;
  terrain.admitMask = 0x1b;
  terrain.fifthMask = placementMask;
}

struct WeaponSpec {
  int id;
  int layer;
  int moveType;
  int weaponType;
  // One search range per layer, in layer order, copied as it stands into the weapon.
  std::uint8_t search[kLayerCount];
  int concealment2;
  int concealment3;
};

void AddWeapon(KWTCGameState& game, const WeaponSpec& spec) {
  KWTCWeapon weapon{};
  weapon.id = static_cast<std::uint16_t>(spec.id);
  std::snprintf(weapon.name, sizeof weapon.name, "W%d", spec.id);
  weapon.inProduct = 1;
  weapon.layer = static_cast<std::uint8_t>(spec.layer);
  weapon.moveType = static_cast<std::uint8_t>(spec.moveType);
  weapon.weaponType = static_cast<std::uint8_t>(spec.weaponType);
  weapon.machines = 10;
  weapon.strength = 10;
  weapon.nightPercent = 40;
  weapon.concealmentRadius2 = static_cast<std::uint8_t>(spec.concealment2);
  weapon.concealmentRadius3 = static_cast<std::uint8_t>(spec.concealment3);
  for (int layer = 0; layer < kLayerCount; ++layer) weapon.searchRanges[layer] = spec.search[layer];
  for (KWTCArmsSet& set : weapon.armsSets) {
    set.movement = 6;
    set.secondMovement = 3;
    set.fuel = 200;
  }
  game.weapons.push_back(weapon);
  // Read after the push, the size is the weapon's position plus one: the first weapon of an empty
  // list is entered as 1.
  game.weaponIdMap[static_cast<std::size_t>(spec.id)] = static_cast<std::uint16_t>(game.weapons.size());
}

// Turns the cell into the building's terrain and links both ways. A cell off the map or already
// built on is left alone without another draw, so the city and port counts are upper limits. Owner
// and occupancy numbers are one-based, leaving 0 for no building.
void AddBuilding(KWTCGameState& game, int kind, int country, int column, int row) {
  KWTCCellOccupancy* occupancy = game.FindOccupancy(column, row);
  if (occupancy == nullptr || occupancy->building != 0) return;
  KWTCMapCell* cell = game.FindCell(column, row);
  cell->terrain = static_cast<std::uint8_t>(kind);
  cell->startTerrain = cell->terrain;
  cell->tile = static_cast<std::uint16_t>(kind);
  KWTCBuilding building{};
  building.kind = static_cast<std::uint8_t>(kind);
  building.owner = static_cast<std::uint8_t>(country + 1);
  building.initialOwner = building.owner;
  building.column = column;
  building.row = row;
  building.durability = 100;
  building.kindCopy = static_cast<std::int16_t>(kind);
  game.buildings.push_back(building);
  occupancy->building = static_cast<std::uint16_t>(game.buildings.size());
}

// Land cells of a country's band and sea cells of its rows.
void DrawLandCell(Draw& draw, int country, int& column, int& row) {
  column = country * kBandColumns + draw.Next(kBandColumns);
  row = draw.Next(kMapSize);
}
void DrawSeaCell(Draw& draw, int country, int& column, int& row) {
  // Starts one column past the first sea column, which belongs to the ports, so ships are placed
  // on columns 113 to 127.
  column = kLandColumns + 1 + draw.Next(kMapSize - kLandColumns - 1);
  row = country * kSeaRowsPerCountry + draw.Next(kSeaRowsPerCountry);
}

}  // namespace

// Expects a fresh state: weapons, buildings and troops are appended to what is there. The order
// matters, since buildings overwrite the terrain of finished cells and troops look up weapons and
// free layers.
void BuildBenchMap(KWTCGameState& game) {
  Draw draw;
  game.mapHeader.width = kMapSize;
  game.mapHeader.height = kMapSize;

  game.terrains.assign(kTerrainCount, KWTCTerrain{});
  // Gives every id plain costs first; the calls below then overwrite the special ones.
  for (int id = 0; id < kTerrainCount; ++id) SetTerrain(game, id, 0, 0, 1, 0);
  SetTerrain(game, kForest, 1, kTerrainFlagCover, 2, 0);
  SetTerrain(game, kHills, 2, 0, 3, 0);
  SetTerrain(game, kSea, 6, 0, 0, 1);
  SetTerrain(game, kCapital, kCategoryCapital, kTerrainFlagAirBase, 1, 0);
  SetTerrain(game, kCity, kCategoryCapital + 1, kTerrainFlagAirBase, 1, 0);
  SetTerrain(game, kPort, kCategoryPort, kTerrainFlagSeaplaneBase, 1, 1);
  SetBuildingKind(game, kCapital, 3, 0x19);
  SetBuildingKind(game, kCity, 2, 0x09);
  SetBuildingKind(game, kPort, 2, 0x12);
  // Read only after the loop above has given each terrain its tile.
  game.bridgeTile = game.terrains[kTerrainBridge].tile;

  const WeaponSpec weapons[] = {
      {kFighter, 1, 0, 0, {3, 4, 4, 2, 3, 0}, 0, 0},         {kBomber, 2, 1, 3, {2, 3, 3, 3, 3, 0}, 0, 0},
      {kTank, 3, 2, 18, {0, 0, 1, 3, 2, 0}, 0, 0},           {kHiddenInfantry, 3, 10, 35, {0, 0, 1, 2, 1, 0}, 2, 0},
      {kCoverInfantry, 3, 10, 35, {0, 0, 1, 3, 2, 0}, 0, 3}, {kDestroyer, 4, 16, 41, {1, 3, 4, 3, 6, 1}, 0, 0},
      {kSubmarine, 5, 20, 48, {0, 0, 1, 0, 3, 3}, 2, 0},
  };
  for (const WeaponSpec& spec : weapons) AddWeapon(game, spec);

  // Cells: land of plain, forest and hills (some along rivers), and the sea to the east; each
  // band of land and each band of sea rows is a country's territory.
  for (int row = 0; row < kMapSize; ++row) {
    for (int column = 0; column < kMapSize; ++column) {
      KWTCMapCell& cell = *game.FindCell(column, row);
      const bool sea = column >= kLandColumns;
      const int roll = draw.Next(10);
      // Of ten rolls, 0 and 1 give forest, 2 gives hills and 3 to 9 plain. Sea cells use up a roll
      // too.
      cell.terrain = static_cast<std::uint8_t>(sea ? kSea : roll < 2 ? kForest : roll < 3 ? kHills : kPlain);
      cell.startTerrain = cell.terrain;
      cell.tile = cell.terrain;
      // The river draw is made for land only, about one cell in twenty, and sets a single
      // direction bit.
      if (!sea && draw.Next(20) == 0) cell.riverWord = static_cast<std::uint16_t>(1u << draw.Next(kHexDirectionCount));
      const int owner = sea ? row / kSeaRowsPerCountry : column / kBandColumns;
      cell.territory = static_cast<std::uint8_t>(owner + 1);
    }
  }

  for (int country = 0; country < kCountryCount; ++country) {
    KWTCCountry& camp = game.countries[country];
    std::snprintf(camp.name, sizeof camp.name, "Camp %d", country);
    camp.participation = kCountryComputerPlayed;
    // Clearing the lowest bit of the number pairs the countries: 0 and 1 both get mask 3, 2 and 3
    // both get 12.
    camp.allianceMask = static_cast<std::uint8_t>(3u << (country & ~1));
    camp.troopLimit = kTroopsPerCountry;
    camp.productionLimit = 999;
    camp.inPlayState = 1;
    camp.money = 100000;
    camp.moneyCap = 999999;
    camp.fuel = 100000;
    camp.fuelCap = 999999;

    const int capitalColumn = country * kBandColumns + kBandColumns / 2;
    const int capitalRow = kMapSize / 2;
    // Placed before the cities, so a city drawn on the same cell is dropped and the capital stays.
    AddBuilding(game, kCapital, country, capitalColumn, capitalRow);
    game.progress->capitals[country] = {capitalColumn, capitalRow};
    for (int city = 0; city < kCitiesPerCountry; ++city) {
      int column = 0;
      int row = 0;
      DrawLandCell(draw, country, column, row);
      AddBuilding(game, kCity, country, column, row);
    }
    for (int port = 0; port < kPortsPerCountry; ++port) {
      // Ports stand on the first sea column, beside the land, within the rows whose sea is this
      // country's territory.
      AddBuilding(game, kPort, country, kLandColumns, country * kSeaRowsPerCountry + draw.Next(kSeaRowsPerCountry));
    }
  }
  // Building cells carry no river.
  for (const KWTCBuilding& building : game.buildings) game.FindCell(building.column, building.row)->riverWord = 0;

  // Troops of each camp: 40 fighters, 30 bombers, 60 tanks, 40 + 40 infantry, 25 destroyers and
  // 15 submarines, each on a free layer of its own territory.
  const struct {
    int weapon;
    int count;
  } mix[] = {{kFighter, 40},       {kBomber, 30},    {kTank, 60},     {kHiddenInfantry, 40},
             {kCoverInfantry, 40}, {kDestroyer, 25}, {kSubmarine, 15}};
  // The mix adds up to 250 troops a camp.
  for (int country = 0; country < kCountryCount; ++country) {
    for (const auto& entry : mix) {
      const KWTCWeapon& weapon = game.GetWeapon(entry.weapon);
      for (int n = 0; n < entry.count; ++n) {
        int column = 0;
        int row = 0;
        // Draws again until the weapon's layer is free at the cell. Tanks and both infantry kinds
        // share layer 3, so they compete for cells, while a fighter may stand above them. The loop
        // ends only if the territory has room left.
        do {
          if (weapon.layer >= 4) {
            DrawSeaCell(draw, country, column, row);
          } else {
            DrawLandCell(draw, country, column, row);
          }
        } while (game.IsLayerOccupied(column, row, weapon.layer));
        KWTCTroop troop{};
        troop.state = 1;
        troop.weapon = weapon.id;
        // The count n starts over with each weapon, so a camp's names repeat; the troop number set
        // below comes from the index instead.
        std::snprintf(troop.name, sizeof troop.name, "T%d-%d", country, n);
        troop.column = static_cast<std::uint8_t>(column);
        troop.row = static_cast<std::uint8_t>(row);
        for (int machine = 0; machine < weapon.machines; ++machine) troop.strengths[machine] = weapon.strength;
        troop.fullMachines = weapon.machines;
        troop.SetArmsSet(0, &game);
        const int index = game.AddTroop(country, troop);
        // Enters the troop on its layer, with the country one-based, so that later draws find the
        // place taken.
        game.SetOccupant(column, row, weapon.layer, country + 1, index);
        game.GetTroop(country, index).troopNumber = static_cast<std::uint16_t>(index + 1);
      }
    }
  }

  game.progress->turn = 1;
  game.progress->currentCountry = 0;
  game.progress->weather = 0;
  game.progress->date.Set(1942, 6, 1, 12);
  // Comes last, when territory and terrain are final.
  game.UpdateAllBorderBits();
}

namespace {

// Builds the map on the first call and hands out the same game afterwards, so changes made by one
// benchmark are still there for the next. The holder is deliberately not deleted, so no destructor
// runs for it at exit.
KWTCGameHolder& BenchHolder() {
  static KWTCGameHolder* holder = [] {
    auto* made = new KWTCGameHolder();
    BuildBenchMap(made->State());
    return made;
  }();
  return *holder;
}

}  // namespace

// Gives the same game as BenchState, seen through its game object.
KWTCGameData& BenchGame() { return *BenchHolder().Game(); }

KWTCGameState& BenchState() { return BenchHolder().State(); }

}  // namespace bench_map
