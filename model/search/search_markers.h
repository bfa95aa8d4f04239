// Hex-area markers, collectors and probes that stop at the first hit.
#pragma once

#include <cstdint>
#include <vector>

#include "model/search/hex_scanner.h"

// ============================== Markers and collectors ==============================

// Sets a byte map's cell (column + row × map width) to 1.
class KWTCByteMapMarker : public KWTCHexScanner {
 public:
  explicit KWTCByteMapMarker(std::uint8_t* map, KWTCGameData* game = nullptr);
  std::uint8_t* map;

 protected:
  void Visit(int column, int row) override;
};

// ORs the flag into the range's flag word of each cell.
class KWTCFlagMapMarker : public KWTCHexScanner {
 public:
  KWTCFlagMapMarker(KWTCMoveRange& range, std::uint32_t flag, KWTCGameData* game = nullptr);
  KWTCMoveRange& range;
  std::uint32_t flag;

 protected:
  void Visit(int column, int row) override;
};

// Sets bit column + row × 128 of a bitmap.
class KWTCZoneBitMarker : public KWTCHexScanner {
 public:
  explicit KWTCZoneBitMarker(std::uint8_t* bits, KWTCGameData* game = nullptr);
  std::uint8_t* bits;

 protected:
  void Visit(int column, int row) override;
};

// Appends every cell in walk order.
class KWTCHexCollector : public KWTCHexScanner {
 public:
  explicit KWTCHexCollector(std::vector<KWTCHexPos>& list, KWTCGameData* game = nullptr);
  std::vector<KWTCHexPos>& list;

 protected:
  void Visit(int column, int row) override;
};

// Sets the country's bit in the sight map's layer.
class KWTCSightMarker : public KWTCHexScanner {
 public:
  KWTCSightMarker(int country, int layer, KWTCGameData* game = nullptr);
  int country;
  int layer;

 protected:
  void Visit(int column, int row) override;
};

// Passes the cells to the detection map, which keeps no marks.
class KWTCDetectionMarker : public KWTCHexScanner {
 public:
  KWTCDetectionMarker(int country, int troop, int layer, int relation, int visibility, KWTCGameData* game = nullptr);
  int country;
  int troop;
  int layer;
  int relation;
  int visibility;

 protected:
  void Visit(int column, int row) override;
};

// Cells an area attack of the country may aim at (the command flag is the strict test): in
// marking mode each gets cell mark 0x0004; otherwise the first one sets found and ends the walk.
class KWTCCommandHexMarker : public KWTCHexScanner {
 public:
  KWTCCommandHexMarker(int country, int commandFlag, bool markingMode, KWTCGameData* game = nullptr);
  int country;
  int commandFlag;
  bool markingMode;
  std::uint8_t found = 0;

 protected:
  void Visit(int column, int row) override;
};

// Cells within the hex distance limit of the point and, with a range, stoppable; walk order.
class KWTCDistanceCellCollector : public KWTCHexScanner {
 public:
  KWTCDistanceCellCollector(KWTCHexPos point, int distanceLimit, const KWTCMoveRange* range = nullptr,
                            KWTCGameData* game = nullptr);
  KWTCHexPos point;
  int distanceLimit;
  const KWTCMoveRange* range;

 protected:
  void Visit(int column, int row) override;
};

// ============================== Probes (stop at the first hit) ==============================

// A building whose owner is hostile to the country.
class KWTCHostileBuildingProbe : public KWTCHexScanner {
 public:
  explicit KWTCHostileBuildingProbe(int country, KWTCGameData* game = nullptr);
  // Whether a scan of the area would find one, and found set as it would set it: from the
  // buildings' own cells when they are fewer than the area's cells, else by the scan.
  bool Probe(int column, int row, int scanRadius);
  int country;
  std::uint8_t found = 0;

 protected:
  void Visit(int column, int row) override;
};

// A troop standing in the layer, own or allied, with the weapon type.
class KWTCSameTypeTroopProbe : public KWTCHexScanner {
 public:
  KWTCSameTypeTroopProbe(int country, int weaponType, int layer, KWTCGameData* game = nullptr);
  int country;
  int weaponType;
  int layer;
  std::uint8_t found = 0;

 protected:
  void Visit(int column, int row) override;
};

// A troop of the country with the weapon type.
class KWTCOwnTypeTroopSearch : public KWTCHexScanner {
 public:
  KWTCOwnTypeTroopSearch(int country, int weaponType, KWTCGameData* game = nullptr);
  int country;
  int weaponType;
  std::uint8_t found = 0;

 protected:
  void Visit(int column, int row) override;
};

// A spotter of the viewer against the target country's troop in the layer: a troop or an intact
// building of a camp allied with the viewer and not with the target, whose sight in the layer
// reaches the ring.
class KWTCSpotterSearch : public KWTCHexScanner {
 public:
  KWTCSpotterSearch(int viewer, int targetCountry, int layer, KWTCGameData* game = nullptr);
  int viewer;
  int targetCountry;
  int layer;
  std::uint8_t found = 0;

 protected:
  void Visit(int column, int row) override;
};

// A hostile troop with a range above 0 against the target kind; recorded as one entry, value -1,
// extra its troop id.
class KWTCEnemyStrikerProbe : public KWTCHexScanner {
 public:
  KWTCEnemyStrikerProbe(int country, int targetKind, KWTCGameData* game = nullptr);
  int country;
  int targetKind;
  std::uint8_t found = 0;

 protected:
  void Visit(int column, int row) override;
};

// found-troop: an own or allied ground troop with the weapon; found-sea (sea mode only): a cell of
// 浅い海 or 海 without river sides. The walk stops when everything asked for was found.
class KWTCDeploySiteProbe : public KWTCHexScanner {
 public:
  KWTCDeploySiteProbe(int country, int weaponId, bool seaMode, KWTCGameData* game = nullptr);
  int country;
  int weaponId;
  bool seaMode;
  std::uint8_t foundTroop = 0;
  std::uint8_t foundSea = 0;

 protected:
  void Visit(int column, int row) override;
};

// Asks the second sight map (which detects nothing) for each cell; it never stops.
class KWTCReactionProbe : public KWTCHexScanner {
 public:
  KWTCReactionProbe(int country, int value, KWTCGameData* game = nullptr);
  int country;
  int value;
  std::uint8_t found = 0;

 protected:
  void Visit(int column, int row) override;
};
