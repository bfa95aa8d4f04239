// The computer player's searches over sectors: the cells of one sector nearest its centre first, and square rings of
// sectors around a start sector.
#pragma once

#include <cstdint>
#include <vector>

class KWTCAISectorMap;
class KWTCGameData;
class KWTCMoveRange;

// One result: the location packs a column (or sector column) in the low 16 bits and a row (or
// sector row) in the high 16 bits; value and key belong to each search.
struct KWTCSectorResult {
  std::int32_t location;
  std::int32_t value;
  std::int32_t key;
  std::int32_t spare;

  int Column() const { return static_cast<std::int16_t>(location & 0xFFFF); }
  int Row() const { return static_cast<std::int16_t>((location >> 16) & 0xFFFF); }
};
static_assert(sizeof(KWTCSectorResult) == 16);

constexpr std::int32_t PackSectorLocation(int column, int row) {
  return static_cast<std::int32_t>((static_cast<std::uint32_t>(row) << 16) |
                                   (static_cast<std::uint32_t>(column) & 0xFFFF));
}

// The result list both frameworks share, with their finishing sorts.
class KWTCSectorResults {
 public:
  explicit KWTCSectorResults(KWTCGameData* game) : game_(game) {}

  std::vector<KWTCSectorResult>& Results() { return results_; }
  const std::vector<KWTCSectorResult>& Results() const { return results_; }
  int GetResultCount() const { return static_cast<int>(results_.size()); }

 protected:
  KWTCGameData& Game() const;
  void AddResult(int column, int row, std::int32_t value, std::int32_t key);
  // Selection sorts, ascending: position i takes the smallest entry from i onward, and among
  // equal entries the one met last in the scan.
  void SortByValueUnsigned();
  void SortByKeySigned();
  // Each run of consecutive entries with equal keys is shuffled in place with the game's random
  // table: position l of a run of n swaps with position Random(0, n - 1) of the same run.
  void ShuffleEqualKeys();

  KWTCGameData* game_;
  std::vector<KWTCSectorResult> results_;
};

// The cells of one sector, row by row, each visited with its weight: its hex distance from the
// sector's centre cell. Construct, set the fields, Run, read the results.
class KWTCSectorSearch : public KWTCSectorResults {
 public:
  // Null means the one game object of the program.
  explicit KWTCSectorSearch(const KWTCAISectorMap& map, KWTCGameData* game = nullptr);
  virtual ~KWTCSectorSearch();

  // Walks the sector's cells; answers what Finish answers (the result count).
  int Run(int sx, int sy);

  // The weight of sector-local cell (x, y), 0-7, from the full sector's table.
  static int CellWeight(int x, int y);

  int sectorColumn = 0;
  int sectorRow = 0;
  int weight = 0;
  std::uint8_t stop = 0;

 protected:
  virtual void Visit(int column, int row);
  virtual void Prepare();
  virtual int Finish();

  const KWTCAISectorMap& map_;
};

// Sectors in square rings around a start sector: ring 0 is the start, ring h the square of sectors
// at Chebyshev distance h, top row, bottom row, left column, right column.
class KWTCSectorRingSearch : public KWTCSectorResults {
 public:
  explicit KWTCSectorRingSearch(const KWTCAISectorMap& map, KWTCGameData* game = nullptr);
  virtual ~KWTCSectorRingSearch();

  void Run(int sx, int sy, int firstRing, int lastRing);

  int startColumn = 0;
  int startRow = 0;
  int firstRing = 0;
  int lastRing = 0;
  int ring = 0;
  // Ends the walk after the start sector when it gave a result.
  std::uint8_t stopAfterFirstFind = 0;

 protected:
  virtual void Visit(int sx, int sy);
  virtual void Prepare();
  virtual void Finish();

  const KWTCAISectorMap& map_;
};

// ---- Searches inside a sector ----

// Buildings of the chosen owner classes; value the cell weight, key the building number (index + 1);
// nearest the centre first.
class KWTCSectorBuildingSearch : public KWTCSectorSearch {
 public:
  KWTCSectorBuildingSearch(const KWTCAISectorMap& map, int country, bool ownerless, bool other, bool own, bool allied,
                           KWTCGameData* game = nullptr);
  int country;
  bool ownerless;
  bool other;  // owned by a country not allied with this one
  bool own;
  bool allied;

 protected:
  void Visit(int column, int row) override;
  int Finish() override;
};

// Cells reached in a movement range; value cost + 1000 × weight, cheapest first. The walk stops at
// the first cell whose weight is above the weight of the last cell taken.
class KWTCSectorCellSearch : public KWTCSectorSearch {
 public:
  KWTCSectorCellSearch(const KWTCAISectorMap& map, int country, const KWTCMoveRange& range,
                       KWTCGameData* game = nullptr);
  int country;
  const KWTCMoveRange& range;
  int minimumWeight = 0;
  int bestWeight = 100;
  // With a weapon type other than 52, a cell with an own troop of that type within the radius is
  // left out.
  int weaponType = 52;
  int testRadius = 0;
  bool seaOnly = false;
  bool landOnly = false;

 protected:
  void Visit(int column, int row) override;
  int Finish() override;
};

// ---- Ring searches ----

// Sectors whose seen share in the layer lies in [lowest, highest]; key the ring, + 100 outside the
// buildings' rectangle; ascending by key, equal keys shuffled.
class KWTCSeenShareRingSearch : public KWTCSectorRingSearch {
 public:
  KWTCSeenShareRingSearch(const KWTCAISectorMap& map, int lowest, int highest, int layer, KWTCGameData* game = nullptr);
  int lowest;
  int highest;
  int layer;
  bool landOnly = false;
  bool seaOnly = false;

 protected:
  void Visit(int sx, int sy) override;
  void Finish() override;
};

// Sectors whose building share lies in [lowest, highest]; equal rings shuffled.
class KWTCBuildingShareRingSearch : public KWTCSectorRingSearch {
 public:
  KWTCBuildingShareRingSearch(const KWTCAISectorMap& map, int lowest, int highest, KWTCGameData* game = nullptr);
  int lowest;
  int highest;

 protected:
  void Visit(int sx, int sy) override;
  void Finish() override;
};

// Sectors where the enemy in layer k is present and at least half as strong as the own and allied
// troops whose primary target is kind k; value own − enemy; equal rings shuffled.
class KWTCEnemyStrengthRingSearch : public KWTCSectorRingSearch {
 public:
  KWTCEnemyStrengthRingSearch(const KWTCAISectorMap& map, int kind, KWTCGameData* game = nullptr);
  int kind;

 protected:
  void Visit(int sx, int sy) override;
  void Finish() override;
};

// Writes each visited sector's ring into a byte table (row length × sy + sx).
class KWTCSectorRingFill : public KWTCSectorRingSearch {
 public:
  KWTCSectorRingFill(const KWTCAISectorMap& map, std::uint8_t* table, int rowLength, KWTCGameData* game = nullptr);
  std::uint8_t* table;
  int rowLength;

 protected:
  void Visit(int sx, int sy) override;
};
