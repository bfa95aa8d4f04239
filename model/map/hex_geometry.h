// Hex geometry of the map: the six neighbours of a cell and the number of steps between two cells.
#pragma once

#include <cstdint>

// Column 0 and row 0 are at the top left; odd rows are shifted half a hex to the right.
// Directions: 0 west, 1 lower-left, 2 lower-right, 3 east, 4 upper-right, 5 upper-left; the
// opposite of direction d is (d + 3) mod 6.
// Bit d for each of the six sides.
constexpr int kAllHexSides = 0x3f;
constexpr int kHexDirectionCount = 6;

constexpr int OppositeHexDirection(int direction) { return (direction + 3) % kHexDirectionCount; }

// A cell; (-1, -1) stands for none.
struct KWTCHexPos {
  std::int32_t column;
  std::int32_t row;

  bool operator==(const KWTCHexPos&) const = default;
};

// The size of a map in cells.
struct KWTCMapSize {
  std::int32_t width;
  std::int32_t height;

  bool Contains(int column, int row) const { return column >= 0 && column < width && row >= 0 && row < height; }
};

// Size of the current map, from the game object's map header; 0 × 0 without a game object.
KWTCMapSize GetCurrentMapSize();

// The neighbour of a cell in a direction, or (-1, -1) when it lies outside the map. A direction
// outside 0-5 gives the cell itself, or (-1, -1) when the cell is outside the map.
KWTCHexPos GetNeighbourHex(const KWTCMapSize& map, int column, int row, int direction);
// The same on the current map.
KWTCHexPos GetNeighbourHex(int column, int row, int direction);

// Number of steps of a shortest walk between two cells; the map's edges do not matter.
std::int32_t GetHexDistance(int fromColumn, int fromRow, int toColumn, int toRow);
inline std::int32_t GetHexDistance(KWTCHexPos from, KWTCHexPos to) {
  return GetHexDistance(from.column, from.row, to.column, to.row);
}
