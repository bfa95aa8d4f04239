// The scenario map file's countries and cells turned into the game's records, and the cell rules of the older versions.
#include <cstring>

#include "model/game_state.h"
#include "model/scenario/scenario_file.h"

namespace {

// The cap as the file gives it, never above 999999.
std::int32_t LimitCap(std::int32_t cap) { return cap < kScenarioCapLimit ? cap : kScenarioCapLimit; }

// The amount, capped at the cap compared as an unsigned number.
std::int32_t CapAmount(std::int32_t amount, std::int32_t cap) {
  // A negative amount turns into a huge unsigned number and so becomes the cap: -1 against a cap
  // of 5000 gives 5000, while 300 stays 300.
  return static_cast<std::uint32_t>(amount) > static_cast<std::uint32_t>(cap) ? cap : amount;
}

}  // namespace

void ConvertScenarioCountry(const KWTCScenarioCountry& raw, int country, KWTCCountry& out) {
  // Fields the file has no value for stay zero, so out needs no preparation by the caller.
  std::memset(&out, 0, sizeof out);
  std::memcpy(out.name, raw.name, sizeof out.name);
  out.name[sizeof out.name - 1] = 0;
  bool takesPart = raw.participation != kCountryAbsent;
  out.policy = raw.policy;
  out.participation = raw.participation;
  out.productionType = raw.productionType;
  out.anthem = raw.anthem;
  // A zone mode the game does not know restricts nothing.
  out.zoneMode = raw.zoneMode <= kZoneModeAlliedGround ? raw.zoneMode : kZoneModeFree;
  out.mainEnemy = kNoMainEnemy;
  // A country that takes part is always in its own alliance mask: country 3 with a file mask of
  // 0x02 gets 0x0A. The mask has eight bits, so country must be 0-7.
  out.allianceMask = static_cast<std::uint8_t>(raw.allianceMask | (takesPart ? 1u << country : 0u));
  out.troopLimit = raw.troopLimit;
  out.productionLimit = raw.productionLimit;
  out.moneyCap = LimitCap(raw.moneyCap);
  out.fuelCap = LimitCap(raw.fuelCap);
  // The caps above must be set first, because the amounts are held to the limited cap and not to
  // the file's.
  out.money = CapAmount(raw.money, out.moneyCap);
  out.fuel = CapAmount(raw.fuel, out.fuelCap);
  // This keeps the file's figure uncapped: with 2000000 in the file and a cap of 999999, money is
  // 999999 and startingMoney 2000000.
  out.startingMoney = raw.money;
  out.labelsToTake = raw.labelsToTake;
  out.inPlayState = takesPart ? 1 : 0;
}

void ConvertScenarioCell(const KWTCScenarioCell& raw, KWTCMapCell& cell, KWTCCellOccupancy* occupancy) {
  cell.terrain = raw.terrain;
  cell.startTerrain = raw.terrain;
  cell.tile = raw.tile;
  cell.roadSides = raw.roadSides;
  cell.riverWord = raw.riverByte;
  // The top two bits give the kind: 0xC5 is kind 3 with side bits 5. The word above keeps the
  // whole byte.
  cell.riverKind = static_cast<std::uint8_t>(raw.riverByte >> 6);
  cell.startRiverKind = cell.riverKind;
  cell.capitalOrder = raw.capitalOrder;
  cell.railSides = raw.railSides;
  cell.territory = raw.territory;
  std::memcpy(cell.sideKinds, raw.sideKinds, sizeof cell.sideKinds);
  cell.reactionMasks[0] = 0;
  cell.reactionMasks[1] = 0;
  cell.reserved = 0;
  if (occupancy == nullptr) return;
  // The owner waits in the building word until the buildings are made from these fields.
  occupancy->building = raw.owner;
  occupancy->scenarioValueWord = raw.valueWord;
  occupancy->scenarioByte = raw.shapeByte;
  occupancy->scenarioValueByte = raw.valueByte;
  occupancy->scenarioLayerMask = raw.layerMask;
}

void ConvertScenarioCountriesAndCells(const KWTCScenarioCountry* rawCountries, const KWTCScenarioCell* rawCells,
                                      const KWTCMapHeader& header, KWTCCountry* countries, KWTCMapCell* cells,
                                      KWTCCellOccupancy* occupancy) {
  if (rawCountries != nullptr && countries != nullptr) {
    for (int i = 0; i < kScenarioCountryCount; ++i) ConvertScenarioCountry(rawCountries[i], i, countries[i]);
  }
  if (rawCells == nullptr || (cells == nullptr && occupancy == nullptr)) return;
  // Cells past this count are left as they were.
  int count = header.width * header.height;
  if (count > kMapCellLimit) count = kMapCellLimit;
  for (int i = 0; i < count; ++i) {
    // With only the occupancy grid wanted, the cell half of the conversion goes into this
    // throwaway record.
    KWTCMapCell scratch{};
    ConvertScenarioCell(rawCells[i], cells != nullptr ? cells[i] : scratch,
                        occupancy != nullptr ? &occupancy[i] : nullptr);
  }
}

void FixScenarioCellTerrain(KWTCScenarioCell& cell, int version, const KWTCGameState& game) {
  if (cell.terrain == kTerrainRiver || cell.terrain == kTerrainDeepRiver) cell.terrain = 1;  // 平地
  if (cell.terrain == kTerrainFrozenRiver) cell.terrain = 17;                                // 雪原
  // The lookup follows the river replacement, so the category and tile are those of the land and
  // not of the river.
  const KWTCTerrain* terrain = FindTerrainRecord(game.terrains, cell.terrain);
  if (terrain == nullptr) return;
  int category = terrain->category;
  if (category <= 10) {
    cell.tile = terrain->tile;
  } else if (version <= 3) {
    // The shift works on the stored tile, so a second run on the same cell would shift it again.
    // CheckCells runs this once on each freshly read cell.
    if (category == kCategoryPort) cell.tile = static_cast<std::uint16_t>(cell.tile + 2);
    if (category == 18) cell.tile = static_cast<std::uint16_t>(cell.tile - 8);  // 工場
  }
}
