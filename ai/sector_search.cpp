// The sector searches: the walks over one sector and over rings of sectors, their finishing sorts and the searches
// built on them.
#include "ai/sector_search.h"

#include <algorithm>
#include <utility>

#include "ai/sector_map.h"
#include "model/campaign/campaign_data.h"
#include "model/country.h"
#include "model/game_data.h"
#include "model/map/building.h"
#include "model/map/map_cell.h"
#include "model/map/map_header.h"
#include "model/map/terrain.h"
#include "model/search/search_cells.h"
#include "model/search/search_markers.h"
#include "model/sight/sight_map.h"
#include "model/turns/game_progress.h"
#include "model/weapons/producible_list.h"
#include "model/weapons/weapon.h"

namespace {

// Hex distance from sector-local cell (3, 3) to (x, y), the rows counted from an even row.
constexpr std::uint8_t kWeights[8][8] = {
    {5, 4, 3, 3, 3, 3, 4, 5}, {4, 3, 2, 2, 2, 3, 4, 5}, {4, 3, 2, 1, 1, 2, 3, 4}, {3, 2, 1, 0, 1, 2, 3, 4},
    {4, 3, 2, 1, 1, 2, 3, 4}, {4, 3, 2, 2, 2, 3, 4, 5}, {5, 4, 3, 3, 3, 3, 4, 5}, {5, 4, 4, 4, 4, 4, 5, 6},
};

template <typename Less>
void SelectionSort(std::vector<KWTCSectorResult>& list, Less less) {
  // Picks the last of several equal entries, so equal entries do not keep their order: A, B, C
  // with the same key become C, A, B. Another sort could return a different first result. The
  // bound i + 1 < n also copes with an empty list, where n - 1 would wrap.
  const std::size_t n = list.size();
  for (std::size_t i = 0; i + 1 < n; ++i) {
    std::size_t best = i;
    for (std::size_t j = i + 1; j < n; ++j) {
      if (!less(list[best], list[j])) best = j;
    }
    if (best != i) std::swap(list[i], list[best]);
  }
}

}  // namespace

// ============================== Result list ==============================

KWTCGameData& KWTCSectorResults::Game() const { return game_ != nullptr ? *game_ : *GetGameData(); }

// The location is a cell in the searches inside a sector and a sector in the ring searches; the
// reader of the list has to know which.
void KWTCSectorResults::AddResult(int column, int row, std::int32_t value, std::int32_t key) {
  results_.push_back({PackSectorLocation(column, row), value, key, 0});
}

// Compared as unsigned, so a negative value sorts behind all others: -1 counts as 4294967295.
void KWTCSectorResults::SortByValueUnsigned() {
  SelectionSort(results_, [](const KWTCSectorResult& a, const KWTCSectorResult& b) {
    return static_cast<std::uint32_t>(a.value) < static_cast<std::uint32_t>(b.value);
  });
}

void KWTCSectorResults::SortByKeySigned() {
  SelectionSort(results_, [](const KWTCSectorResult& a, const KWTCSectorResult& b) { return a.key < b.key; });
}

// Mixes only neighbours with the same key, so the list must already be grouped by key, either
// sorted or filled ring by ring. The order of the groups stays as it is.
void KWTCSectorResults::ShuffleEqualKeys() {
  const std::size_t n = results_.size();
  std::size_t start = 0;
  while (start < n) {
    std::size_t end = start + 1;
    while (end < n && results_[end].key == results_[start].key) ++end;
    const int length = static_cast<int>(end - start);
    if (length > 1) {
      for (int l = 0; l < length; ++l) {
        // Drawn from the game's random numbers, once per entry of a run longer than one; a
        // different number of draws would shift the numbers that later callers get.
        const int j = Game().Random(0, length - 1);
        if (j != l)
          std::swap(results_[start + static_cast<std::size_t>(l)], results_[start + static_cast<std::size_t>(j)]);
      }
    }
    start = end;
  }
}

// ============================== One sector ==============================

KWTCSectorSearch::KWTCSectorSearch(const KWTCAISectorMap& map, KWTCGameData* game)
    : KWTCSectorResults(game), map_(map) {}

KWTCSectorSearch::~KWTCSectorSearch() = default;

// The masks wrap the arguments into the 8 × 8 table, so no index can leave it.
int KWTCSectorSearch::CellWeight(int x, int y) { return kWeights[y & 7][x & 7]; }

// Calls Prepare, then Visit for the cells row by row, then Finish, whose answer it returns. A
// sector off the grid gets no Visit but still both other calls. The list is not emptied here, so
// results of an earlier run stay unless Prepare removes them.
int KWTCSectorSearch::Run(int sx, int sy) {
  sectorColumn = sx;
  sectorRow = sy;
  stop = 0;
  Prepare();
  if (map_.IsOnGrid(sx, sy)) {
    int firstColumn = 0;
    int firstRow = 0;
    int lastColumn = 0;
    int lastRow = 0;
    map_.SectorBounds(sx, sy, firstColumn, firstRow, lastColumn, lastRow);
    // A sector cut by the map's edge takes its weights from the middle of the table.
    const int offsetX = (8 - (lastColumn - firstColumn + 1)) / 2;
    // With 4 columns left the offset is (8 - 4) / 2 = 2, so table columns 2-5 are used and the low
    // weights stay near the middle of the cut sector.
    const int offsetY = (8 - (lastRow - firstRow + 1)) / 2;
    for (int row = firstRow; row <= lastRow && stop == 0; ++row) {
      for (int column = firstColumn; column <= lastColumn; ++column) {
        // Set before the call, because Visit reads the weight of its cell from this member.
        weight = CellWeight(offsetX + column - firstColumn, offsetY + row - firstRow);
        Visit(column, row);
        // Leaves the row; the condition of the outer loop then ends the scan, and Finish still
        // runs.
        if (stop != 0) break;
      }
    }
  }
  return Finish();
}

void KWTCSectorSearch::Visit(int /*column*/, int /*row*/) {}
void KWTCSectorSearch::Prepare() {}
int KWTCSectorSearch::Finish() { return GetResultCount(); }

// ============================== Rings of sectors ==============================

KWTCSectorRingSearch::KWTCSectorRingSearch(const KWTCAISectorMap& map, KWTCGameData* game)
    : KWTCSectorResults(game), map_(map) {}

KWTCSectorRingSearch::~KWTCSectorRingSearch() = default;

// Visits the sectors at square distance first to last from the start, nearest ring first, so
// results arrive with rising ring numbers. Some searches rely on that and do not sort.
void KWTCSectorRingSearch::Run(int sx, int sy, int first, int last) {
  startColumn = sx;
  startRow = sy;
  firstRing = first;
  lastRing = last;
  Prepare();
  int columns = 0;
  int rows = 0;
  map_.GridSize(columns, rows);
  if (first == 0 && map_.IsOnGrid(sx, sy)) {
    ring = 0;
    Visit(sx, sy);
  }
  // With stopAfterFirstFind set, a find in the start sector makes the walk over the rings
  // unnecessary.
  if (stopAfterFirstFind == 0 || results_.empty()) {
    // Distance to the farthest edge of the grid; no later ring can touch it. On 16 columns and
    // rows a start at (3, 5) gives max(3, 12, 5, 10) = 12, so a large last costs nothing.
    const int farthest = std::max({sx, columns - 1 - sx, sy, rows - 1 - sy});
    const int walkTo = std::min(last, farthest);
    for (int h = std::max(1, first); h <= walkTo; ++h) {
      ring = h;
      // The upper and lower rows include the corners and the side columns below leave them out, so
      // no sector is visited twice. Each side is skipped as a whole when it lies off the grid.
      if (sy - h >= 0) {
        for (int x = sx - h; x <= sx + h; ++x) {
          if (map_.IsOnGrid(x, sy - h)) Visit(x, sy - h);
        }
      }
      if (sy + h < rows) {
        for (int x = sx - h; x <= sx + h; ++x) {
          if (map_.IsOnGrid(x, sy + h)) Visit(x, sy + h);
        }
      }
      if (sx - h >= 0) {
        for (int y = sy - h + 1; y <= sy + h - 1; ++y) {
          if (map_.IsOnGrid(sx - h, y)) Visit(sx - h, y);
        }
      }
      if (sx + h < columns) {
        for (int y = sy - h + 1; y <= sy + h - 1; ++y) {
          if (map_.IsOnGrid(sx + h, y)) Visit(sx + h, y);
        }
      }
    }
  }
  Finish();
}

void KWTCSectorRingSearch::Visit(int /*sx*/, int /*sy*/) {}
void KWTCSectorRingSearch::Prepare() {}
void KWTCSectorRingSearch::Finish() {}

// ============================== Searches inside a sector ==============================

KWTCSectorBuildingSearch::KWTCSectorBuildingSearch(const KWTCAISectorMap& map, int country, bool ownerless, bool other,
                                                   bool own, bool allied, KWTCGameData* game)
    : KWTCSectorSearch(map, game), country(country), ownerless(ownerless), other(other), own(own), allied(allied) {}

void KWTCSectorBuildingSearch::Visit(int column, int row) {
  KWTCGameData& game = Game();
  const KWTCCellOccupancy* occupancy = game.FindOccupancy(column, row);
  // Building numbers in the cells count from 1, with 0 for none; a number above the building count
  // is ignored instead of being looked up.
  if (occupancy == nullptr || occupancy->building == 0 || occupancy->building > game.GetBuildingCount()) return;
  const KWTCBuilding& building = game.GetBuilding(occupancy->building - 1);
  bool wanted;
  if (building.owner == 0) {
    // The owner classes are tested in turn and the first match decides, so own buildings never
    // fall under the allied switch. Whatever is left, hostile or not, counts as other.
    wanted = ownerless;
  } else if (building.owner == country + 1) {
    wanted = own;
  } else if (game.IsAllied(country, building.owner - 1)) {
    wanted = allied;
  } else {
    wanted = other;
  }
  // The weight becomes the sort value, so Finish puts the building nearest the sector's middle
  // first; the key carries the building number, still counted from 1.
  if (wanted) AddResult(column, row, weight, occupancy->building);
}

int KWTCSectorBuildingSearch::Finish() {
  SortByValueUnsigned();
  return GetResultCount();
}

KWTCSectorCellSearch::KWTCSectorCellSearch(const KWTCAISectorMap& map, int country, const KWTCMoveRange& range,
                                           KWTCGameData* game)
    : KWTCSectorSearch(map, game), country(country), range(range) {}

void KWTCSectorCellSearch::Visit(int column, int row) {
  // Once a cell has been recorded, the first cell with a higher weight ends the whole scan and not
  // just its row.
  if (bestWeight < weight) {
    stop = 1;
    return;
  }
  const int cost = range.GetCost(column, row);
  // A negative cost means that the range does not offer the cell.
  if (cost < 0 || weight < minimumWeight) return;
  KWTCGameData& game = Game();
  if (seaOnly && !game.IsSeaCell(column, row)) return;
  if (landOnly && !game.IsLandRegionCell(column, row)) return;
  // Comes last because it scans all cells within testRadius; a cell that failed a cheaper test
  // never gets here. A find of the probe rejects the cell.
  if (weaponType != kNoWeaponType) {
    KWTCOwnTypeTroopSearch probe(country, weaponType, &game);
    probe.Scan(column, row, testRadius);
    if (probe.found != 0) return;
  }
  // The weight outranks the cost as long as costs stay below 1000: weight 2 with cost 12 gives
  // 2012 and beats weight 3 with cost 0, which gives 3000.
  AddResult(column, row, cost + 1000 * weight, 0);
  bestWeight = weight;
}

int KWTCSectorCellSearch::Finish() {
  SortByValueUnsigned();
  return GetResultCount();
}

// ============================== Ring searches ==============================

KWTCSeenShareRingSearch::KWTCSeenShareRingSearch(const KWTCAISectorMap& map, int lowest, int highest, int layer,
                                                 KWTCGameData* game)
    : KWTCSectorRingSearch(map, game), lowest(lowest), highest(highest), layer(layer) {}

void KWTCSeenShareRingSearch::Visit(int sx, int sy) {
  const int share = map_.SeenShareAt(sx, sy, layer);
  if (share < lowest || share > highest) return;
  // The measures are percentages rounded down: in a full sector 7 land cells give 10 and pass, 6
  // give 9 and fail.
  if (landOnly && map_.LandMeasureAt(sx, sy) < 10) return;
  if (seaOnly && map_.SeaMeasureAt(sx, sy) < 10) return;
  // Sectors outside the buildings' rectangle get 100 on top of their ring, which puts them behind
  // the inside ones: ring 2 outside has key 102, ring 9 inside has 9.
  AddResult(sx, sy, share, ring + (map_.CapitalRingAt(sx, sy) >= 100 ? 100 : 0));
}

void KWTCSeenShareRingSearch::Finish() {
  // Needed here because the added 100 breaks the rising order of the walk, and the shuffle expects
  // equal keys side by side.
  SortByKeySigned();
  ShuffleEqualKeys();
}

KWTCBuildingShareRingSearch::KWTCBuildingShareRingSearch(const KWTCAISectorMap& map, int lowest, int highest,
                                                         KWTCGameData* game)
    : KWTCSectorRingSearch(map, game), lowest(lowest), highest(highest) {}

void KWTCBuildingShareRingSearch::Visit(int sx, int sy) {
  const int share = map_.BuildingShareAt(sx, sy);
  if (share >= lowest && share <= highest) AddResult(sx, sy, share, ring);
}

// No sort is needed: the key is the plain ring number, which the walk delivers in rising order.
void KWTCBuildingShareRingSearch::Finish() { ShuffleEqualKeys(); }

KWTCEnemyStrengthRingSearch::KWTCEnemyStrengthRingSearch(const KWTCAISectorMap& map, int kind, KWTCGameData* game)
    : KWTCSectorRingSearch(map, game), kind(kind) {}

void KWTCEnemyStrengthRingSearch::Visit(int sx, int sy) {
  // The same number serves as a layer for the other countries' troops and as a primary target kind
  // for the own and allied ones.
  const int enemy = map_.SectorStrength(kSideOthers, sx, sy, kind);
  const int own = map_.SectorKindStrength(kSideOwnAndAllied, sx, sy, kind);
  // Drops sectors where the own side has more than twice the strength: against 10, own 20 is kept
  // with value 10 and own 21 is not. The value is negative where the others are stronger.
  if (enemy > 0 && own <= 2 * enemy) AddResult(sx, sy, own - enemy, ring);
}

void KWTCEnemyStrengthRingSearch::Finish() { ShuffleEqualKeys(); }

KWTCSectorRingFill::KWTCSectorRingFill(const KWTCAISectorMap& map, std::uint8_t* table, int rowLength,
                                       KWTCGameData* game)
    : KWTCSectorRingSearch(map, game), table(table), rowLength(rowLength) {}

void KWTCSectorRingFill::Visit(int sx, int sy) {
  // The table must hold rowLength entries for each sector row of the map's grid. Entries of
  // sectors that the walk does not reach keep their old value, so the caller clears the table
  // first.
  table[rowLength * sy + sx] = static_cast<std::uint8_t>(std::min(ring, 255));
}
