// The game object's cost of entering a cell for a movement type.
#include "model/movement/move_cost.h"

int KWTCGameState::GetMoveCost(int column, int row, int moveType, bool useRails) const {
  const int index = GetCellIndex(column, row);
  return index >= 0 ? ComputeCellMoveCost(*this, index, moveType, useRails) : 0;
}
