// Hex geometry of the map: neighbours in the odd-row-shifted layout and the step distance.
#include "model/map/hex_geometry.h"

#include <cstdlib>

#include "model/game_state.h"

namespace {

constexpr KWTCHexPos kNoHex{-1, -1};

bool IsOddRow(int row) { return (row & 1) != 0; }

}  // namespace

KWTCMapSize GetCurrentMapSize() {
  const KWTCGameState* game = GetGameState();
  if (game == nullptr) return {0, 0};
  return {game->mapHeader.width, game->mapHeader.height};
}

KWTCHexPos GetNeighbourHex(const KWTCMapSize& map, int column, int row, int direction) {
  // An odd row lies half a hex to the right, so its neighbours above and below are one column further.
  const int shift = IsOddRow(row) ? 1 : 0;
  KWTCHexPos next{column, row};
  switch (direction) {
    case 0:
      next = {column - 1, row};
      break;
    case 1:
      next = {column + shift - 1, row + 1};
      break;
    case 2:
      next = {column + shift, row + 1};
      break;
    case 3:
      next = {column + 1, row};
      break;
    case 4:
      next = {column + shift, row - 1};
      break;
    case 5:
      next = {column + shift - 1, row - 1};
      break;
    default:
      break;
  }
  return map.Contains(next.column, next.row) ? next : kNoHex;
}

KWTCHexPos GetNeighbourHex(int column, int row, int direction) {
  return GetNeighbourHex(GetCurrentMapSize(), column, row, direction);
}

std::int32_t GetHexDistance(int fromColumn, int fromRow, int toColumn, int toRow) {
  const int dy = std::abs(fromRow - toRow);
  const int dx = std::abs(fromColumn - toColumn);
  const int halfDown = dy / 2;
  const int halfUp = (dy + 1) / 2;
  // Each row crossed can also gain half a column; toward the side the start row leans to, the
  // first row crossed already gains one.
  const bool leansToward = IsOddRow(fromRow) ? fromColumn < toColumn : fromColumn > toColumn;
  if (leansToward) return dx >= halfUp ? dx + halfDown : dy;
  return dx >= halfDown ? dx + halfUp : dy;
}
