// A map file read and checked but not yet in the game: what the map loader stages before it replaces the current map.
#pragma once

#include <cstdint>
#include <memory>

#include "model/country.h"
#include "model/map/map_cell.h"
#include "model/map/map_header.h"
#include "model/map/map_text.h"
#include "model/scenario/scenario_file.h"
#include "model/troops/troop.h"

class KWTCGameData;

// Everything the map reader writes, in buffers of the game's sizes. The loader reads into it,
// checks it, and only then clears the game's map state and takes it over, so a refused file
// never touches the map being played.
struct KWTCStagedMap {
  std::unique_ptr<KWTCMapText> text = std::make_unique<KWTCMapText>();
  KWTCMapHeader header{};
  KWTCCountry countries[kCountryCount]{};
  std::unique_ptr<KWTCMapCell[]> cells = std::make_unique<KWTCMapCell[]>(kMapCellLimit);
  std::unique_ptr<KWTCCellOccupancy[]> occupancy = std::make_unique<KWTCCellOccupancy[]>(kMapCellLimit);
  std::unique_ptr<KWTCMapLabel[]> labels = std::make_unique<KWTCMapLabel[]>(kMapLabelCount);
  KWTCTroopTables troops = MakeTroopTables();
  // Tables the reader is asked for: countries 0-7, except a campaign side left to its campaign.
  bool troopsWanted[kTroopTableCount] = {};
  std::unique_ptr<std::uint8_t[]> block17;
  std::int32_t block17Size = 0;
  std::unique_ptr<std::uint8_t[]> block18;
  std::int32_t block18Size = 0;

  // The reader's destinations: these buffers, and the wanted troop tables.
  KWTCScenarioLoadRequest MakeRequest();
};

// Two troops of the map on one layer of a cell (two standing there, or two in production when
// production occupants are kept apart) cannot both be entered on it: throws a new
// tqCDataFileError naming the file, the countries, slots and cell.
void CheckStagedTroopPlaces(const KWTCStagedMap& map, const KWTCGameData& game, const char* fileName);
