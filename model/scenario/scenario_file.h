// The scenario map file: magic and versions, the reader that checks and reads every section, and the conversion
// of the file's countries and cells into the game's records.
#pragma once

#include <cstdint>
#include <memory>

#include "model/country.h"
#include "model/map/map_cell.h"
#include "model/map/map_header.h"
#include "model/map/map_text.h"
#include "model/scenario/scenario_records.h"
#include "model/troops/troop_tables.h"

class KWTCGameState;
struct KWTCTroop;

// A map file larger than this is no map (the largest real one is well below 1 MB).
constexpr std::int64_t kScenarioFileSizeLimit = 16 * 1024 * 1024;
// Caps of a country's money and fuel.
constexpr std::int32_t kScenarioCapLimit = 999999;

// The version 1-6 of a 16-byte head "RADUDE0000000001" ... "RADUDE0000000006"; -1 for any other.
int CheckScenarioMagic(const void* head);
// Writes the 16 magic bytes of a version 1-6 (no NUL).
void MakeScenarioMagic(int version, char* head);
// Refuses a file that is no map at all, which the reader answers 0 for without a word: an empty one, one shorter
// than the magic and one without a known magic raise a tqCDataFileError naming the file and what is wrong; a file
// that cannot be opened or read raises its tqCFileError. A map the player names is checked with this first, so
// that the player learns why it does not load.
void CheckScenarioMark(const char* path);

// Where ReadSections puts each section; a null slot skips the section.
struct KWTCScenarioTargets {
  KWTCMapText* mapText = nullptr;
  KWTCMapHeader* header = nullptr;
  KWTCScenarioCountry* countries = nullptr;  // 8 records
  KWTCScenarioCell* cells = nullptr;         // kMapCellLimit records
  KWTCMapLabel* labels = nullptr;            // kMapLabelCount records
  KWTCTroop* troops[kTroopTableCount] = {};  // kTroopSlotCount records each, countries 0-8
  // Set by a successful read: 1-6.
  int version = 0;
};

// What the map loader hands the reader: the game's destinations (null skips one).
struct KWTCScenarioLoadRequest {
  KWTCMapText* mapText = nullptr;
  KWTCMapHeader* header = nullptr;
  KWTCCountry* countries = nullptr;        // 8 records
  KWTCMapCell* cells = nullptr;            // kMapCellLimit records
  KWTCCellOccupancy* occupancy = nullptr;  // kMapCellLimit records
  KWTCMapLabel* labels = nullptr;
  KWTCTroop* troops[kTroopTableCount] = {};
  std::unique_ptr<std::uint8_t[]>* block17 = nullptr;
  std::int32_t* block17Size = nullptr;
  std::unique_ptr<std::uint8_t[]>* block18 = nullptr;
  std::int32_t* block18Size = nullptr;
};

// Reads a map file. Every section is read and checked into the reader's own buffers first; only a
// whole, sound file reaches the targets, so a refused file leaves them as they were.
//
// The game object (null: the program's one) gives the terrains, weapons and production types
// that the checks and the tile rules use.
class KWTCScenarioFileReader {
 public:
  explicit KWTCScenarioFileReader(const KWTCGameState* game = nullptr);
  explicit KWTCScenarioFileReader(const KWTCScenarioLoadRequest& request, const KWTCGameState* game = nullptr);
  ~KWTCScenarioFileReader();
  KWTCScenarioFileReader(const KWTCScenarioFileReader&) = delete;
  KWTCScenarioFileReader& operator=(const KWTCScenarioFileReader&) = delete;

  void SetTargets(const KWTCScenarioTargets& targets) { targets_ = targets; }
  const KWTCScenarioTargets& GetTargets() const { return targets_; }
  // 1 when the magic is known and every section was read into the targets; 0 for a file that
  // cannot be opened or read and for an unknown magic (nothing is written then). A damaged map
  // throws a new tqCDataFileError naming the file and the fault, the targets untouched.
  int ReadSections(const char* path);
  // The targets of the request: the reader's raw country and cell buffers stand in for the game's
  // countries and cells; text, header, labels and troops pass through.
  void BuildParams(const KWTCScenarioLoadRequest& request, KWTCScenarioTargets& targets) const;
  // Reads the file for the request, the blocks 17 and 18 where it asks for them, and converts the
  // countries and cells. False, with nothing written, when ReadSections answers 0; a damaged map
  // throws as ReadSections does.
  bool Load(const char* path);
  void FreeCells();

  // The header of the last successful read (the cells are converted for its size).
  const KWTCMapHeader& GetHeader() const { return header_; }
  const KWTCScenarioCountry* GetRawCountries() const { return rawCountries_.get(); }
  const KWTCScenarioCell* GetRawCells() const { return rawCells_.get(); }

 private:
  const KWTCGameState* game_;
  KWTCScenarioLoadRequest request_;
  KWTCScenarioTargets targets_;
  KWTCMapHeader header_{};
  std::unique_ptr<KWTCScenarioCountry[]> rawCountries_;
  std::unique_ptr<KWTCScenarioCell[]> rawCells_;
};

// The whole block of directory entry 17 or 18 in a new buffer, and its size; none with size 0 when
// the magic is unknown, the entry is absent or its block is empty. A file error is shown over the
// main window and answers none. A block outside the file throws a new tqCDataFileError.
std::unique_ptr<std::uint8_t[]> ReadScenarioBlock(const char* path, int entry, std::int32_t& size);

// The file's countries into the game's eight country records, and the width × height cells of the
// header into the cell grid and the occupancy grid's load-time fields (either grid may be null).
void ConvertScenarioCountriesAndCells(const KWTCScenarioCountry* rawCountries, const KWTCScenarioCell* rawCells,
                                      const KWTCMapHeader& header, KWTCCountry* countries, KWTCMapCell* cells,
                                      KWTCCellOccupancy* occupancy);
// One file country into a game country record; country is its number 0-7.
void ConvertScenarioCountry(const KWTCScenarioCountry& raw, int country, KWTCCountry& out);
// One file cell into the game's cell record and the occupancy fields the buildings are made from.
void ConvertScenarioCell(const KWTCScenarioCell& raw, KWTCMapCell& cell, KWTCCellOccupancy* occupancy);
// The reader's cell rule: rivers live in the river byte, so a river terrain becomes the land under
// it (14, 15 -> 1 平地, 26 -> 17 雪原); open terrain (category 0-10) shows its terrain's tile;
// files of versions 1-3 number the port (+2) and factory (-8) pictures differently. The terrain
// must exist.
void FixScenarioCellTerrain(KWTCScenarioCell& cell, int version, const KWTCGameState& game);
