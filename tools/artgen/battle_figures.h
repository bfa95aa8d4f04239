// The battle figures: each weapon's sheet of figures at the three distances and in its poses, facing left, and
// the infantry pictures of the battle scene.
#pragma once

#include <vector>

#include "tools/artgen/image.h"

namespace artgen {

// One weapon of the battle table: its figure picture number, motion type and what it is.
struct BattleUnit {
  int picture;
  int motion;
  int weaponType;       // 0-51 as the weapon table names them; -1 for the building
  int nation;           // the thousands of the weapon id
  int id = 0;           // the weapon id
  bool single = false;  // a troop of one machine, which the films show as one figure
};

// One figure of a sheet: its rectangle, its distance row (0 nearest) and its pose.
struct FigureCell {
  int x, y, w, h;
  int row, pose;
};

// Where a motion type's figures stand in its sheet; empty for a motion type without figures.
struct FigureLayout {
  int width = 0, height = 0;
  std::vector<FigureCell> cells;
};
FigureLayout LayoutOfMotion(int motion);

Image FigureSheet(const BattleUnit& unit);

// Infantry pictures: frames of 120 × 60 in a column, three soldiers each.
enum class InfantryAct { Fall, Rifle, Volley, MachineGun, Throw, Flame, Charge, Walk };
Image InfantrySheet(InfantryAct act, int frames, int set, int firstActFrame = 0);

}  // namespace artgen
