// The map grid's per-cell records: the cell record, the occupancy record, the mark bits and the terrain classes of a
// cell.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "model/map/terrain.h"

// The grids are made for the largest map (128 × 128); a map's width × height never exceeds it.
constexpr int kMapCellLimit = 16384;

// Stacking layers of a cell, one standing troop each: 0 超高空, 1 高空, 2 低空, 3 地上, 4 海上, 5 海中.
constexpr int kCellLayerCount = kLayerCount;
// HasFriendlyOnLayers takes this layer to mean every layer.
constexpr int kEveryLayer = 6;

// The river word's low six bits are the river sides; bits 6-7 keep the river kind as loaded.
constexpr std::uint16_t kRiverSideBits = 0x003f;

// Bits of a cell's mark word (what the map window highlights).
constexpr std::uint16_t kMarkFirstMove = 0x0001;      // reachable with the first movement allowance
constexpr std::uint16_t kMarkReactionZone = 0x0002;   // reachable, but inside an enemy reaction zone
constexpr std::uint16_t kMarkCommandTarget = 0x0004;  // target cell of the troop command being entered
constexpr std::uint16_t kMarkSecondMove = 0x0008;     // reachable with the second movement allowance
constexpr std::uint16_t kMarkActingTroop = 0x0010;    // cell of the acting troop
constexpr std::uint16_t kMarkRouteEnd = 0x0020;       // end of the planned route (cursor)
constexpr std::uint16_t kMarkFlash = 0x0040;          // flashing cell
constexpr std::uint16_t kMarkExplosion = 0x0100;      // cell of an explosion effect
constexpr std::uint16_t kMarkRoute = 0x0200;          // cells of the planned route
constexpr std::uint16_t kMarkOrderTarget1 = 0x0400;   // target marks of the order being entered
constexpr std::uint16_t kMarkOrderTarget2 = 0x0800;
constexpr std::uint16_t kMarkMarchSelected = 0x2000;  // troop chosen for an automatic march
constexpr std::uint16_t kMarkMarchLegEnd = 0x4000;    // end of a leg of a stored marching route
constexpr std::uint16_t kMarkMarchRoute = 0x8000;     // cell of a stored marching route

// Land categories 0-10 are open terrain: road and rail costs count there. Buildings (cells with a
// building record) are the categories from 首都 (12) on. Category 11 (建物) is neither: a cell of
// it gets no building record and no road or rail cost, so it never looks destroyed and a road
// over it does not speed a troop.
constexpr bool IsOpenTerrainCategory(int category) { return category >= 0 && category < kCategoryBuilding; }
constexpr bool IsBuildingCategory(int category) { return category >= kCategoryCapital; }

// The terrain record of an id, or null for an id that land.dat did not give.
inline const KWTCTerrain* FindTerrainRecord(const std::vector<KWTCTerrain>& terrains, int id) {
  if (id < 0 || static_cast<std::size_t>(id) >= terrains.size()) return nullptr;
  return &terrains[static_cast<std::size_t>(id)];
}

// Water for the rules: 28 浅瀬, 29 浅い海, 30 海, 39 海軍基地 and 40 港.
bool IsSeaTerrain(int terrain);
// Land for the computer player's region analysis.
bool IsLandRegionTerrain(int terrain);

#pragma pack(push, 1)

// One map cell, 18 bytes, stored byte for byte in save files (row-major).
struct KWTCMapCell {
  std::uint8_t terrain;       // current terrain id
  std::uint8_t roadSides;     // bit d: a road leaves across side d
  std::uint16_t tile;         // picture column, normally the current terrain's tile
  std::uint16_t riverWord;    // kRiverSideBits: river sides; bits 6-7: river kind as loaded
  std::uint8_t startTerrain;  // terrain the cell started with; the seasons work from it
  std::uint8_t riverKind;     // kRiverKindRiver, kRiverKindDeep, kRiverKindFrozen
  std::uint8_t startRiverKind;
  std::uint8_t capitalOrder;      // the lowest value among a country's buildings takes over a lost capital
  std::uint8_t railSides;         // bit d: a railway leaves across side d
  std::uint8_t territory;         // owning country + 1; 0 = none
  std::uint8_t sideKinds[3];      // six 4-bit side kinds: side d in byte d / 2, low nibble for even d
  std::uint8_t reactionMasks[2];  // per-layer reaction-zone bits; always 0
  std::uint8_t reserved;

  bool HasRiver() const { return (riverWord & kRiverSideBits) != 0; }
  bool HasRoad() const { return roadSides != 0; }
  bool HasRail() const { return railSides != 0; }
  // The terrain the rules see: the river of the river kind on a cell with river sides, else the
  // terrain byte.
  int GetEffectiveTerrain() const { return GetCellTerrain(HasRiver(), riverKind, terrain); }
  // The terrain the sea and land-region tests look at: a road, else a railway, else the effective
  // terrain.
  int GetSurfaceClass() const;

  // Side 0-5; any other side has kind 0 and is not stored.
  int GetEdgeKind(int side) const;
  void SetSideKind(int side, int kind);
  // No territory and every side kind 0.
  void ClearTerritory();

  // Re-derives terrain, tile and river kind from the starting terrain and river kind under the two
  // ground counters (wetness and snow cover). Buildings, trenches and bridges (a starting terrain
  // with durability) and a starting terrain land.dat does not give keep everything.
  void ApplyGroundCondition(const std::vector<KWTCTerrain>& terrains, int groundCounter1, int groundCounter2);
  // What an area attack leaves: cover and snow burnt to wasteland or bare ground for good, a frozen
  // river broken into a deep river for good, roads and rails gone.
  void Devastate(const std::vector<KWTCTerrain>& terrains);
};
static_assert(sizeof(KWTCMapCell) == 18);

// Who and what stands on a cell, 62 bytes, kept in memory only (rebuilt after every load).
struct KWTCCellOccupancy {
  std::uint16_t building;                            // building index + 1; 0 = none
  std::uint16_t standingCountry[kCellLayerCount];    // per layer: country + 1; 0 = free
  std::uint16_t standingTroop[kCellLayerCount];      // per layer: troop index
  std::uint16_t productionCountry[kCellLayerCount];  // troops produced but not yet on the map
  std::uint16_t productionTroop[kCellLayerCount];
  std::uint16_t mapLabel;  // map-label slot + 1; 0 = none
  std::uint8_t coastBits;  // water cells: bit d when the neighbour in direction d is land
  std::uint8_t reserved53[3];
  // Scenario values carried into the building made on the cell at load; meaningless afterwards.
  std::uint16_t scenarioValueWord;
  std::uint8_t scenarioByte;
  std::uint8_t scenarioValueByte;
  std::uint8_t scenarioLayerMask;
  std::uint8_t borderBits;  // bit d: the neighbour in direction d has another territory
};
static_assert(sizeof(KWTCCellOccupancy) == 62);

#pragma pack(pop)

// One troop on a cell, as the lists of troops on a cell hold it. The country appears twice.
struct KWTCOccupantEntry {
  std::int16_t country;
  std::int16_t troop;
  std::int16_t country2;
};
