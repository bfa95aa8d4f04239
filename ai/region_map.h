// The connected land areas of the map as the computer player sees them, with a small record per region.
#pragma once

#include <cstdint>
#include <vector>

#include "model/game_types.h"
#include "model/search/search_bridge.h"

class KWTCGameData;

// Bytes of a region record.
constexpr int kRegionOwnBuildings = 0;
constexpr int kRegionAlliedBuildings = 1;
constexpr int kRegionOtherBuildings = 2;
constexpr int kRegionOwnerlessBuildings = 3;
constexpr int kRegionOwnTroops = 4;
constexpr int kRegionEnemyTroops = 5;
constexpr int kRegionFlags = 6;
constexpr int kRegionCapitalFlags = 7;
constexpr int kRegionRecordSize = 8;

// Flags of byte 6. A friendly port sets its own bit only, so that a region with a port but no shoal
// never looks like a landing-ship beach.
constexpr std::uint8_t kRegionDropZone = 0x01;
constexpr std::uint8_t kRegionShallowWater = 0x04;
constexpr std::uint8_t kRegionPortBit = 0x08;
constexpr std::uint8_t kRegionFriendlyAirBase = 0x10;
// Flags of byte 7.
constexpr std::uint8_t kRegionHasCapital = 0x03;
constexpr std::uint8_t kRegionHasBigCity = 0x02;

struct KWTCRegionRecord {
  std::uint8_t bytes[kRegionRecordSize];
};

class KWTCRegionMap : public KWTCRegionSource {
 public:
  // Null means the one game object of the program, looked up at each relabelling.
  explicit KWTCRegionMap(KWTCGameData* game = nullptr);
  ~KWTCRegionMap() override;

  // Labels the land cells of the current map in connected regions and fills their records for the
  // country.
  void Relabel(int country);
  // Region id 1.. of the cell, 0 = none (and outside the map).
  int RegionAt(int column, int row) const override;
  // The record of region id index + 1; a zeroed record for an index without a region.
  const KWTCRegionRecord& RegionInfo(int index) const;
  int GetRegionCount() const { return regionCount_; }
  int GetCountry() const { return country_; }

 private:
  KWTCGameData& Game() const;
  void FillRecords(KWTCGameData& game, int country);

  KWTCGameData* game_;
  int width_ = 0;
  int height_ = 0;
  int country_ = -1;
  int regionCount_ = 0;
  std::vector<std::uint16_t> ids_;
  std::vector<KWTCRegionRecord> records_;
};
