// The computer player's land regions: a flood fill over the land cells and the record of each region.
#include "ai/region_map.h"

#include "model/campaign/campaign_data.h"
#include "model/country.h"
#include "model/game_data.h"
#include "model/map/building.h"
#include "model/map/map_cell.h"
#include "model/map/map_header.h"
#include "model/map/terrain.h"
#include "model/movement/hex_queue.h"
#include "model/sight/sight_map.h"
#include "model/turns/game_progress.h"
#include "model/weapons/producible_list.h"
#include "model/weapons/weapon.h"

namespace {

// Stops at 255, because a wrap to 0 would make a crowded region look empty.
void AddCount(std::uint8_t& count) {
  if (count < 255) ++count;
}

// Returned by reference for an index without a region, so it has to outlive every call.
const KWTCRegionRecord kNoRegion{};

}  // namespace

KWTCRegionMap::KWTCRegionMap(KWTCGameData* game) : game_(game) {}

KWTCRegionMap::~KWTCRegionMap() = default;

KWTCGameData& KWTCRegionMap::Game() const { return game_ != nullptr ? *game_ : *GetGameData(); }

// Gives 0 both off the map and on a cell outside any land region. Ids start at 1, while RegionInfo
// takes id - 1; a 0 passed on that way becomes -1 and yields the empty record.
int KWTCRegionMap::RegionAt(int column, int row) const {
  if (column < 0 || column >= width_ || row < 0 || row >= height_) return 0;
  return ids_[static_cast<std::size_t>(column + row * width_)];
}

const KWTCRegionRecord& KWTCRegionMap::RegionInfo(int index) const {
  if (index < 0 || index >= regionCount_) return kNoRegion;
  return records_[static_cast<std::size_t>(index)];
}

// Scans row by row and floods outwards from each land cell that has no id yet, so regions are
// numbered by the first cell the scan meets. All earlier ids and records are replaced.
void KWTCRegionMap::Relabel(int country) {
  KWTCGameData& game = Game();
  country_ = country;
  width_ = game.mapHeader.width;
  height_ = game.mapHeader.height;
  const KWTCMapSize size{width_, height_};
  ids_.assign(static_cast<std::size_t>(width_ * height_), 0);
  regionCount_ = 0;
  KWTCHexQueue queue;
  for (int row = 0; row < height_; ++row) {
    for (int column = 0; column < width_; ++column) {
      if (ids_[static_cast<std::size_t>(column + row * width_)] != 0 || !game.IsLandRegionCell(column, row)) continue;
      // Ids are u16 and a map has at most 16384 cells, so they never run out.
      const auto id = static_cast<std::uint16_t>(++regionCount_);
      // The start cell gets its id before the flood begins; otherwise a neighbour would find it
      // unmarked and queue it again.
      ids_[static_cast<std::size_t>(column + row * width_)] = id;
      queue.Clear();
      queue.Push({column, row});
      while (!queue.IsEmpty()) {
        const KWTCHexPos cell = queue.Front();
        queue.Pop();
        for (int direction = 0; direction < kHexDirectionCount; ++direction) {
          const KWTCHexPos next = GetNeighbourHex(size, cell.column, cell.row, direction);
          if (next.column < 0) continue;
          std::uint16_t& nextId = ids_[static_cast<std::size_t>(next.column + next.row * width_)];
          if (nextId != 0 || !game.IsLandRegionCell(next.column, next.row)) continue;
          // Marking a cell when it is pushed, not when it is popped, keeps it from entering the
          // queue once per neighbour.
          nextId = id;
          queue.Push(next);
        }
      }
    }
  }
  // Runs after the flood because the records are sized by the final regionCount_ and indexed by
  // the finished ids.
  FillRecords(game, country);
}

// Visits every cell once and adds its building, troops and terrain to the record of its region.
// Cells with id 0 are skipped, so what stands on them is counted nowhere.
void KWTCRegionMap::FillRecords(KWTCGameData& game, int country) {
  records_.assign(static_cast<std::size_t>(regionCount_), KWTCRegionRecord{});
  std::vector<KWTCOccupantEntry> troops;
  for (int row = 0; row < height_; ++row) {
    for (int column = 0; column < width_; ++column) {
      const int id = ids_[static_cast<std::size_t>(column + row * width_)];
      if (id == 0) continue;
      std::uint8_t* record = records_[static_cast<std::size_t>(id - 1)].bytes;
      if (const KWTCBuilding* building = game.FindBuildingAt(column, row)) {
        const int owner = building->owner;
        // Owner 0 is ruled out before the alliance test, which needs a country index, one less
        // than the owner value.
        const bool friendly = owner != 0 && game.IsAllied(country, owner - 1);
        if (owner == 0) {
          AddCount(record[kRegionOwnerlessBuildings]);
        } else if (owner == country + 1) {
          AddCount(record[kRegionOwnBuildings]);
          // Capital and large city are recorded for the country's own buildings only; an ally's
          // capital just raises the allied count.
          if (building->kind == kTerrainCapital) record[kRegionCapitalFlags] |= kRegionHasCapital;
          if (building->kind == kTerrainLargeCity) record[kRegionCapitalFlags] |= kRegionHasBigCity;
        } else if (friendly) {
          AddCount(record[kRegionAlliedBuildings]);
        } else {
          AddCount(record[kRegionOtherBuildings]);
        }
        if (friendly && building->kind < game.terrains.size()) {
          const KWTCTerrain& terrain = game.terrains[building->kind];
          if (terrain.category == kCategoryPort) record[kRegionFlags] |= kRegionPortBit;
          if ((terrain.flags & kTerrainFlagAirBase) != 0) record[kRegionFlags] |= kRegionFriendlyAirBase;
        }
      }
      troops.clear();
      game.ListTroopsAt(column, row, troops);
      for (const KWTCOccupantEntry& entry : troops) {
        if (entry.country == country) {
          // Allied troops are counted in neither field. The range check comes before IsAllied so
          // that only valid country indexes reach it.
          AddCount(record[kRegionOwnTroops]);
        } else if (entry.country >= 0 && entry.country < kCountryCount && !game.IsAllied(country, entry.country)) {
          AddCount(record[kRegionEnemyTroops]);
        }
      }
      if (game.IsDropZoneCell(column, row)) record[kRegionFlags] |= kRegionDropZone;
      const KWTCMapCell* cell = game.FindCell(column, row);
      const auto terrain = static_cast<std::size_t>(cell->GetEffectiveTerrain());
      // A single shoal cell marks the whole region, and PlanSeaTransports reads this bit to admit
      // type 45.
      if (terrain < game.terrains.size() && game.terrains[terrain].category == kCategoryShoal) {
        record[kRegionFlags] |= kRegionShallowWater;
      }
    }
  }
}
