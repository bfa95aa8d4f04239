// A map file held as its raw records, with its binary and its readable source form.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "model/map/map_header.h"
#include "model/map/map_text.h"
#include "model/scenario/scenario_records.h"
#include "model/troops/troop_record.h"
#include "model/troops/troop_tables.h"

namespace mapc {

// Everything a map file holds, unconverted.
struct MapDocument {
  int version = kScenarioVersionCount;
  std::unique_ptr<KWTCMapText> text = std::make_unique<KWTCMapText>();
  KWTCMapHeader header{};
  KWTCScenarioCountry countries[kScenarioCountryCount]{};
  std::vector<KWTCScenarioCell> cells;                    // width × height, row by row
  std::vector<KWTCMapLabel> labels;                       // slots 0 .. highest used
  std::vector<KWTCTroopRecord> troops[kTroopTableCount];  // countries 0-8, slots 0 .. highest used
  std::vector<std::uint8_t> blocks[2];                    // the opaque blocks 17 and 18
};

// The file's bytes: magic, header length 248 (directory entries 0-18), then the sections in
// directory order; an empty section has the entry {0, 0, 0}.
std::vector<std::uint8_t> EncodeMapFile(const MapDocument& map);
// Reads a map file into its records, refusing (std::runtime_error naming the file) what lies outside
// the file or the records; no game data is consulted.
MapDocument DecodeMapFile(const std::vector<std::uint8_t>& bytes, const std::string& fileName);

// The readable source (UTF-8) into a map; a fault throws SourceError naming the file and line.
MapDocument ParseMapSource(const std::string& text, const std::string& fileName);
// The map as readable source, in the one form that ParseMapSource reads back to the same map.
std::string FormatMapSource(const MapDocument& map);

// The two-character terrain code of a terrain id, and back (-1 for no code).
std::string TerrainCode(int terrain);
int TerrainOfCode(const std::string& code);

std::vector<std::uint8_t> ReadWholeFile(const std::string& path);
void WriteWholeFile(const std::string& path, const std::vector<std::uint8_t>& bytes);

}  // namespace mapc
