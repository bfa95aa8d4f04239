// The save-game file: versions, the staged game a load reads into, dialog summaries and the replacing writer.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "model/campaign/campaign_data.h"
#include "model/country.h"
#include "model/lists/ship_names.h"
#include "model/map/building.h"
#include "model/map/map_cell.h"
#include "model/map/map_header.h"
#include "model/map/map_text.h"
#include "model/random_table.h"
#include "model/troops/troop_record.h"
#include "model/turns/game_progress.h"
#include "model/turns/turn_stats.h"
#include "model/weapons/producible_list.h"

class KWTCGameData;
class tqCFile;

// Versions 1-10 are told apart by the 16-byte head "RADUDE00000000vv"; the writer always writes 10.
constexpr int kSaveMagicSize = 16;
constexpr int kSaveVersionCount = 10;
constexpr int kSaveVersion = 10;

// 1-10 for the magic of a save version, -1 for any other head.
int CheckSaveVersion(const void* head);
void MakeSaveMagic(int version, char* head);

// Writes the file through a temporary file in its folder that is renamed over it only once it is
// complete, so that a failed or interrupted write (a thrown tqCFileError, a full disk, a crash)
// leaves the previous file whole. The temporary file is removed on failure and the error thrown on.
void WriteFileReplacing(const char* path, const std::function<void(tqCFile&)>& write);

// The temporary name WriteFileReplacing writes first.
std::string GetSaveTemporaryPath(const char* path);

// One cell as the minimap of the save dialogs draws it.
struct KWTCSaveSummaryCell {
  std::uint8_t terrain;
  std::uint8_t roadSides;
  std::uint16_t tile;
  std::uint8_t river;          // low byte of the cell's river word: river sides and kind
  std::uint8_t buildingOwner;  // owner of the building on the cell (country + 1); 0 = none
};

// What the save and load dialogs show of a save file. Each destination is optional (null skips
// it); the cells are the map's width × height, row by row.
struct KWTCSaveSummary {
  KWTCCampaignData* campaign = nullptr;
  KWTCMapHeader* header = nullptr;
  KWTCGameProgress* progress = nullptr;
  std::vector<KWTCSaveSummaryCell>* cells = nullptr;

  int takingPartCount = 0;
  int inPlayCount = 0;
  std::uint8_t takingPartMask = 0;
  std::uint8_t inPlayMask = 0;
};

// A whole save read and checked but not yet in the game. LoadGame reads into it and takes it over
// only when every block has been read and checked, so a refused file changes nothing.
struct KWTCSavedGame {
  int version = 0;
  std::unique_ptr<KWTCMapText> text = std::make_unique<KWTCMapText>();
  KWTCMapHeader header{};
  std::unique_ptr<KWTCGameProgress> progress = std::make_unique<KWTCGameProgress>();
  std::unique_ptr<KWTCCampaignData> campaign = std::make_unique<KWTCCampaignData>();
  KWTCCountry countries[kCountryCount]{};
  std::vector<KWTCMapCell> cells;  // width × height, row by row
  std::unique_ptr<KWTCRandomTable> randomTable = std::make_unique<KWTCRandomTable>();
  std::vector<KWTCBuilding> buildings;
  // Label slot i of the save in entry i (free slots included).
  std::vector<KWTCMapLabel> labels;
  std::vector<KWTCTrench> trenches;
  std::vector<KWTCTurnStats> turnStats;
  std::vector<KWTCTroopRecord> troops[kCountryCount];
  KWTCShipNameUse shipNameUse;
  // With the sight rule: per country taking part (in number order) and per stored layer, one
  // bitmap of ceil(width / 8) bytes per row.
  std::vector<std::uint8_t> sight;
  int sightLayers = 0;
  std::int16_t scrollColumn = 0;
  std::int16_t scrollRow = 0;
  KWTCProducibleList producibleLists[kCountryCount]{};
  // Version 1 stores no usable lists; the loader builds them from the map.
  bool producibleListsStored = true;
};

// Reads a save from the file's current position (the magic first) into the staged game, with the
// conversions of the older versions. Every size, count, index and position is checked against the
// records, the map and the data the game has read; a damaged or foreign file throws a new
// tqCDataFileError naming fileName.
void ReadSavedGame(tqCFile& file, const char* fileName, const KWTCGameData& game, KWTCSavedGame& saved);

// Bytes of one row of a sight bitmap.
constexpr int SightRowBytes(int width) { return (width + 7) / 8; }
