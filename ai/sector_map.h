// The computer player's analysis of the map in sectors of 8 × 8 cells: sight, buildings, strengths, distances, land
// and sea, and the move and attack zones.
#pragma once

#include <cstdint>
#include <vector>

#include "ai/region_map.h"
#include "model/movement/move_range.h"
#include "model/weapons/weapon.h"

class KWTCGameData;

// Sides of the strength tables.
constexpr int kSideOwn = 0;
constexpr int kSideOwnAndAllied = 1;
constexpr int kSideOthers = 2;
constexpr int kSectorSideCount = 3;
// Primary target kinds 0-5 are recorded; kind 6 (other weapons) has no strength.
constexpr int kSectorKindCount = 6;
constexpr int kNoSectorKind = 6;

// All values describe the country of the last Update. A sector is (sx, sy) on a grid of
// (width + 7) / 8 × (height + 7) / 8 sectors; every query answers 0 (or false) outside the grid.
class KWTCAISectorMap : public KWTCMoveZone {
 public:
  // The zone bitmaps' rows are 128 cells wide.
  static constexpr int kZoneRowCells = 128;
  static constexpr int kZoneRows = 128;
  static constexpr int kGridLimit = 16;
  static constexpr int kSectorCells = 8;

  // Null means the one game object of the program, looked up at each update.
  explicit KWTCAISectorMap(KWTCGameData* game = nullptr);
  ~KWTCAISectorMap() override;
  KWTCAISectorMap(const KWTCAISectorMap&) = delete;
  KWTCAISectorMap& operator=(const KWTCAISectorMap&) = delete;

  // Recomputes everything for the country: seen shares, building shares, strengths, capital rings,
  // sea and land measures, regions and zones.
  void Update(int country);
  int GetCountry() const { return country_; }

  // ---- Geometry ----

  void GridSize(int& columns, int& rows) const;
  void SectorOf(int column, int row, int& sx, int& sy) const;
  // First and last column and row of the sector, cut at the map's right and bottom edge.
  void SectorBounds(int sx, int sy, int& firstColumn, int& firstRow, int& lastColumn, int& lastRow) const;
  bool IsOnGrid(int sx, int sy) const;

  // ---- Queries ----

  // Seen cells × 15 / cells of the sector in the layer 0-5.
  int SeenShareAt(int sx, int sy, int layer) const;
  // 0 without buildings, else allied buildings × 14 / buildings + 1.
  int BuildingShareAt(int sx, int sy) const;
  int SectorStrength(int side, int sx, int sy, int layer) const;
  // Kind 6 (and any kind outside 0-5) has no strength.
  int SectorKindStrength(int side, int sx, int sy, int kind) const;
  int StrengthAt(int side, int column, int row, int layer) const;
  int KindStrengthAt(int side, int column, int row, int kind) const;
  // Square sector rings from the capital's sector, + 100 outside the rectangle of the buildings.
  int CapitalRingAt(int sx, int sy) const;
  // Percent of the sector's cells that are sea / land for the region analysis.
  int SeaMeasureAt(int sx, int sy) const;
  int LandMeasureAt(int sx, int sy) const;
  bool InZone(int column, int row) const override;
  // The move zone holds every cell of the map: a range restricted to it answers as one without.
  bool IsMoveZoneWhole() const;
  bool InAttackZone(int column, int row) const;
  // The attack zone seen as a zone, for the searches that take one.
  const KWTCMoveZone& AttackZone() const { return attackZoneView_; }

  KWTCRegionMap& Regions() { return regions_; }
  const KWTCRegionMap& Regions() const { return regions_; }

  // ---- Partial updates ----

  void UpdateSeenShare(int country);
  // After one of the country's troops moved or fought: its old contribution (strength level L at
  // the old cell) leaves the old sector and its current one joins its sector; only sides 0 and 1
  // change.
  void MoveTroop(int country, int troop, int oldColumn, int oldRow, int oldLevel, int layer, int kind);

  // The ring table's bytes, for the ring fill.
  std::uint8_t* CapitalRingTable() { return capitalRings_; }

 private:
  class AttackZoneView : public KWTCMoveZone {
   public:
    explicit AttackZoneView(const KWTCAISectorMap& map) : map_(map) {}
    bool InZone(int column, int row) const override { return map_.InAttackZone(column, row); }

   private:
    const KWTCAISectorMap& map_;
  };

  KWTCGameData& Game() const;
  int SectorIndex(int sx, int sy) const { return sy * gridColumns_ + sx; }
  int NibbleAt(const std::uint8_t* table, int sx, int sy) const;
  void SetNibble(std::uint8_t* table, int sx, int sy, int value);
  int CellsOf(int sx, int sy) const;
  void UpdateGrid();
  void UpdateBuildingShare(int country);
  void UpdateStrengths(int country);
  void UpdateCapitalRings(int country);
  void UpdateMeasures();
  void UpdateZones(int country);
  void AddStrength(int side, int sector, int layer, int kind, int amount);

  static constexpr int kSectorLimit = kGridLimit * kGridLimit;
  static constexpr int kNibbleBytes = kGridLimit * kGridLimit / 2;
  static constexpr int kZoneBytes = kZoneRowCells * kZoneRows / 8;

  KWTCGameData* game_;
  int country_ = -1;
  int width_ = 0;
  int height_ = 0;
  int gridColumns_ = 0;
  int gridRows_ = 0;
  std::uint8_t seenShares_[kLayerCount][kNibbleBytes] = {};
  std::uint8_t buildingShares_[kNibbleBytes] = {};
  std::uint8_t layerStrengths_[kSectorSideCount][kLayerCount][kSectorLimit] = {};
  std::uint8_t kindStrengths_[kSectorSideCount][kSectorKindCount][kSectorLimit] = {};
  std::uint8_t capitalRings_[kSectorLimit] = {};
  std::uint8_t seaMeasures_[kSectorLimit] = {};
  std::uint8_t landMeasures_[kSectorLimit] = {};
  std::vector<std::uint8_t> moveZone_;
  bool moveZoneFull_ = false;  // every bit of the move zone set
  std::vector<std::uint8_t> attackZone_;
  KWTCRegionMap regions_;
  AttackZoneView attackZoneView_{*this};
};
