// The game object's cell queries: grid access, the terrain of a cell, buildings and trenches on cells, border bits and
// mark words.
#include <algorithm>
#include <cstring>

#include "model/game_state.h"
#include "model/map/building.h"
#include "model/map/hex_geometry.h"
#include "model/map/map_bit_mask.h"
#include "model/map/map_cell.h"

// The one place where a cell becomes a position in the grids: with a width of 40, column 5 of row
// 2 is 2 * 40 + 5 = 85. Cells, occupancy and mark words share this numbering, and -1 tells the
// callers that there is no such cell.
int KWTCGameState::GetCellIndex(int column, int row) const {
  const int width = mapHeader.width;
  const int height = mapHeader.height;
  if (column < 0 || column >= width || row < 0 || row >= height) return -1;
  const long index = static_cast<long>(row) * width + column;
  // A header larger than the grids (never written by the map loader) still stays inside them.
  return index < kMapCellLimit ? static_cast<int>(index) : -1;
}

KWTCMapCell* KWTCGameState::FindCell(int column, int row) {
  const int index = GetCellIndex(column, row);
  return index >= 0 ? &cells[static_cast<std::size_t>(index)] : nullptr;
}

const KWTCMapCell* KWTCGameState::FindCell(int column, int row) const {
  const int index = GetCellIndex(column, row);
  return index >= 0 ? &cells[static_cast<std::size_t>(index)] : nullptr;
}

KWTCCellOccupancy* KWTCGameState::FindOccupancy(int column, int row) {
  const int index = GetCellIndex(column, row);
  return index >= 0 ? &occupancy[static_cast<std::size_t>(index)] : nullptr;
}

const KWTCCellOccupancy* KWTCGameState::FindOccupancy(int column, int row) const {
  const int index = GetCellIndex(column, row);
  return index >= 0 ? &occupancy[static_cast<std::size_t>(index)] : nullptr;
}

int KWTCGameState::GetRiverKind(int column, int row) const {
  const KWTCMapCell* cell = FindCell(column, row);
  // A cell off the map reads as a river here, while HexHasRiver answers false for the same cell,
  // so the two cannot stand in for each other at the edge.
  return cell != nullptr ? cell->riverKind : kRiverKindRiver;
}

bool KWTCGameState::HexHasRiver(int column, int row) const {
  const KWTCMapCell* cell = FindCell(column, row);
  return cell != nullptr && cell->HasRiver();
}

bool KWTCGameState::IsSeaCell(int column, int row) const {
  const KWTCMapCell* cell = FindCell(column, row);
  // Off the map this is false, and so is IsLandRegionCell: a cell that is not sea is not
  // necessarily land.
  return cell != nullptr && IsSeaTerrain(cell->GetSurfaceClass());
}

bool KWTCGameState::IsLandRegionCell(int column, int row) const {
  const KWTCMapCell* cell = FindCell(column, row);
  return cell != nullptr && IsLandRegionTerrain(cell->GetSurfaceClass());
}

int KWTCGameState::GetBuildingCount() const { return static_cast<int>(buildings.size()); }

KWTCBuilding& KWTCGameState::GetBuilding(int index) {
  // The assertion disappears in builds with NDEBUG, so the caller must bring a valid index.
  // FindBuildingAt is the lookup that copes with a cell without a building.
  assert(index >= 0 && index < GetBuildingCount());
  return buildings[static_cast<std::size_t>(index)];
}

const KWTCBuilding& KWTCGameState::GetBuilding(int index) const {
  assert(index >= 0 && index < GetBuildingCount());
  return buildings[static_cast<std::size_t>(index)];
}

KWTCTrench& KWTCGameState::GetTrench(int index) {
  assert(index >= 0 && index < static_cast<int>(trenches.size()));
  return trenches[static_cast<std::size_t>(index)];
}

void KWTCGameState::AddTrench(const KWTCTrench& trench) { trenches.push_back(trench); }

KWTCBuilding* KWTCGameState::FindBuildingAt(int column, int row) {
  const KWTCCellOccupancy* cell = FindOccupancy(column, row);
  // The occupancy record holds the building's index + 1: 3 means buildings[2], and 0 means no
  // building. A number beyond the list counts as no building too, which keeps the access below
  // inside the list.
  if (cell == nullptr || cell->building == 0 || cell->building > buildings.size()) return nullptr;
  return &buildings[cell->building - 1u];
}

const KWTCBuilding* KWTCGameState::FindBuildingAt(int column, int row) const {
  const KWTCCellOccupancy* cell = FindOccupancy(column, row);
  if (cell == nullptr || cell->building == 0 || cell->building > buildings.size()) return nullptr;
  return &buildings[cell->building - 1u];
}

void KWTCGameState::RemoveTrench(int column, int row) {
  for (auto trench = trenches.begin(); trench != trenches.end(); ++trench) {
    if (trench->column == column && trench->row == row) {
      // Erasing moves the later trenches down by one, so an index taken before the call may then
      // name another trench. The loop must end here, as its iterator is no longer valid.
      trenches.erase(trench);
      return;
    }
  }
}

void KWTCGameState::UpdateBorderBits(int column, int row) {
  KWTCCellOccupancy* here = FindOccupancy(column, row);
  if (here == nullptr) return;
  // Cleared before the territory is looked at, so a cell that has lost its territory also loses
  // its old border.
  here->borderBits = 0;
  // No null test is needed: FindOccupancy succeeded with the same index check that FindCell uses.
  const int territory = FindCell(column, row)->territory;
  if (territory == 0) return;
  const KWTCMapSize map{mapHeader.width, mapHeader.height};
  for (int direction = 0; direction < kHexDirectionCount; ++direction) {
    const KWTCHexPos next = GetNeighbourHex(map, column, row, direction);
    const KWTCMapCell* neighbour = FindCell(next.column, next.row);
    // A neighbour without territory counts as different and gives a border, while the edge of the
    // map gives none. Only this cell's bits are written, so after a change of territory the
    // neighbours need their own update.
    if (neighbour != nullptr && neighbour->territory != territory) {
      // One bit per direction: borders in directions 0 and 3 give 1 + 8 = 9.
      here->borderBits = static_cast<std::uint8_t>(here->borderBits | (1u << direction));
    }
  }
}

void KWTCGameState::UpdateAllBorderBits() {
  for (int row = 0; row < mapHeader.height; ++row) {
    for (int column = 0; column < mapHeader.width; ++column) UpdateBorderBits(column, row);
  }
}

std::uint16_t KWTCGameState::GetCellMark(int column, int row) const {
  const int index = GetCellIndex(column, row);
  return index >= 0 ? cellMarks[static_cast<std::size_t>(index)] : 0;
}

void KWTCGameState::SetCellMark(int column, int row, std::uint16_t bits) {
  const int index = GetCellIndex(column, row);
  if (index < 0) return;
  std::uint16_t& word = cellMarks[static_cast<std::size_t>(index)];
  if ((word & bits) != 0) return;
  MarkCellForRedraw(column, row);
  word = static_cast<std::uint16_t>(word | bits);
}

void KWTCGameState::ClearCellMark(int column, int row, std::uint16_t bits) {
  const int index = GetCellIndex(column, row);
  if (index < 0) return;
  std::uint16_t& word = cellMarks[static_cast<std::size_t>(index)];
  // Without this test a call that changes nothing would still mark the cell for redrawing.
  if ((word & bits) == 0) return;
  MarkCellForRedraw(column, row);
  word = static_cast<std::uint16_t>(word & ~bits);
}

void KWTCGameState::ClearCellMarks(std::uint16_t bits) {
  // Row by row through the mark words, within the grids; most hold none of the bits, so four words
  // at a time are passed over when none of them does.
  const int width = mapHeader.width;
  const int height = mapHeader.height;
  // The multiplication copies the 16 bits into each of four 16-bit parts: 0x0004 becomes
  // 0x0004000400040004. All four parts are equal, so the byte order does not matter when this is
  // compared with four words from memory.
  const std::uint64_t four = std::uint64_t{bits} * 0x0001000100010001ull;
  for (int row = 0; row < height; ++row) {
    const long first = static_cast<long>(row) * width;
    // Number of cells of this row that lie inside the grid: with 30 cells left and a width of 100
    // it is 30. Once the row starts at or behind the limit it is 0, and as later rows start no
    // earlier, the loop can stop.
    const int end = static_cast<int>(std::clamp<long>(kMapCellLimit - first, 0, width));
    if (end == 0) break;
    std::uint16_t* words = cellMarks.get() + first;
    for (int column = 0; column < end; ++column) {
      // Four words are read at once only while four remain in the row, so the read never goes past
      // its end. The last one to three columns are tested singly.
      if (column + 4 <= end) {
        std::uint64_t chunk = 0;
        // Copied and not read through a cast pointer, because the words need not be aligned for a
        // 64-bit read.
        std::memcpy(&chunk, words + column, sizeof chunk);
        if ((chunk & four) == 0) {
          // The loop's own increment adds the fourth column.
          column += 3;
          continue;
        }
      }
      // When one of the four words holds a bit, only the first is handled in this pass; the next
      // pass tests the four words that start one column further on.
      std::uint16_t& word = words[column];
      if ((word & bits) == 0) continue;
      MarkCellForRedraw(column, row);
      word = static_cast<std::uint16_t>(word & ~bits);
    }
  }
}

void KWTCGameState::MarkCellForRedraw(int column, int row) {
  // Without a redraw mask the request is dropped, so the mark words can be changed before one
  // exists.
  if (redrawMask != nullptr) redrawMask->Set(column, row);
}
