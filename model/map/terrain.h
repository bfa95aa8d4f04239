// Terrain kinds of land.dat: the terrain record, the terrain and category names, and the terrain of a cell.
#pragma once

#include <array>
#include <cstdint>

#include "model/game_types.h"
#include "model/name_tables.h"

constexpr int kTerrainCategoryCount = 25;
constexpr int kTerrainNameSize = 14;  // 13 bytes and the NUL
constexpr int kTerrainLayerCount = kLayerCount;
// A building has at most this many garrison slots.
constexpr int kMaxGarrisonCapacity = 12;
// Columns of a land.dat line.
constexpr int kLandFieldCount = 93;

// Terrain categories the rules name directly (index into kTerrainCategoryNames).
constexpr int kCategoryShoal = 5;
constexpr int kCategoryWater = 6;      // 海
constexpr int kCategoryTrench = 7;     // 塹壕
constexpr int kCategoryBuilding = 11;  // this and the categories above are buildings
constexpr int kCategoryCapital = 12;
constexpr int kCategoryAirport = 16;
constexpr int kCategoryPort = 17;
constexpr int kCategoryBridge = 20;
constexpr int kCategoryIronBridge = 21;

// Terrain flag bits.
constexpr std::uint8_t kTerrainFlagCover = 0x01;         // hides troops from distant spotters
constexpr std::uint8_t kTerrainFlagAirBase = 0x02;       // aircraft may be based
constexpr std::uint8_t kTerrainFlagSeaplaneBase = 0x04;  // seaplanes may be based
constexpr std::uint8_t kTerrainFlagDropZone = 0x10;      // airborne troops may drop
constexpr std::uint8_t kTerrainFlagBridgeSite = 0x20;    // a bridge may be built
constexpr std::uint8_t kTerrainFlagTrenchSite = 0x40;    // a trench may be dug
constexpr std::uint8_t kTerrainFlagRoadBearing = 0x80;   // a road or rail may be laid

// River kinds of a cell's river sides.
constexpr int kRiverKindRiver = 0;
constexpr int kRiverKindDeep = 1;
constexpr int kRiverKindFrozen = 2;

// One terrain kind; the id is its position in the terrain vector.
struct KWTCTerrain {
  std::uint8_t id;
  char name[kTerrainNameSize];
  std::uint8_t value1;  // stored, not read by the rules
  std::uint8_t category;
  std::uint8_t moveCosts[kMoveTypeCount];       // per movement type; 0 = cannot enter
  std::uint8_t terrainEffects[kMoveTypeCount];  // protection in percent per movement type
  std::uint8_t durability;
  std::uint8_t reinforcementValue;
  std::uint8_t occupationValue;
  // Bit i = service class i (0 aircraft, 1 seaplanes, 3 ground troops, 4 ships).
  std::uint16_t admitMask;
  std::uint16_t storeMask;
  std::uint16_t refitMask;
  std::uint16_t fourthMask;  // a copy of the refit mask
  std::uint16_t fifthMask;
  std::uint8_t layerValues[kTerrainLayerCount];  // sight and detection per layer
  std::uint8_t garrisonCapacity;
  std::uint16_t moneyIncome;  // per turn
  std::uint16_t fuelIncome;   // per turn
  std::uint16_t minimapColor;
  std::uint16_t tile;
  std::uint8_t flags;
  std::uint8_t link1Threshold;  // ground counter 1 at which link 1 shows; 0 = never
  std::uint8_t link1;
  std::uint8_t link2Threshold;  // ground counter 2 at which link 2 shows; 0 = never
  std::uint8_t link2;

  // The terrain id this terrain shows under the two ground counters (wetness, snow cover); link 2
  // wins over link 1 when both thresholds are reached.
  int GetSeasonalTerrain(int groundCounter1, int groundCounter2) const;
};

// Names of terrain ids 0-48, as land.dat writes them.
extern const std::array<const char*, kTerrainCount> kTerrainNames;
// Names of the categories 0-24, as land.dat writes them.
extern const std::array<const char*, kTerrainCategoryCount> kTerrainCategoryNames;

// Index of the category whose name is the whole text; 0 when none is.
int FindTerrainCategory(const char* text);
// Terrain id whose name is the whole text; 0 when none is.
int FindTerrainByName(const char* text);

// Terrain of a cell for drawing and for the rules: a cell with river sides shows the river of its
// river kind (deep river, frozen river, else river); any other cell its own terrain byte.
inline int GetCellTerrain(bool hasRiverSides, int riverKind, int terrainByte) {
  if (!hasRiverSides) return terrainByte;
  if (riverKind == kRiverKindDeep) return kTerrainDeepRiver;
  if (riverKind == kRiverKindFrozen) return kTerrainFrozenRiver;
  return kTerrainRiver;
}
