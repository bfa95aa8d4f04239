// The icon box: a disabled 32 × 32 picture button showing the terrain of one map cell.
#pragma once

#include "lib/control_button.h"

class KWTCGameState;

class KWTCIconBox : public tqCButton {
 public:
  // Made at (x, y); its picture is the cell's terrain at 32 × 24 on black, drawn by the game object.
  KWTCIconBox(tqCWindow* parent, int id, int x, int y, int column, int row, KWTCGameState& game);
};
