// Every picture of the program folder's rf folder: figure sheets, effect and extra pictures, infantry pictures,
// backgrounds, masks, the category strip and the hidden side's frame.
#pragma once

#include <string>
#include <vector>

#include "tools/artgen/battle_figures.h"
#include "tools/artgen/catalogue.h"

namespace artgen {

struct BattleTables {
  std::vector<BattleUnit> units;  // one per row of the battle unit table
  std::vector<int> infantrySets;  // the infantry picture sets its arms name, ascending
};

// Reads the battle unit table (id, motion and picture columns, arm1-arm6) and the weapon table's types.
BattleTables ReadBattleTables(const std::string& unitTable, const std::string& weaponTable);

// The infantry pictures "infNN_" of effect kinds 59-74: prefix number 1-16, frame count and act.
struct InfantryPictureKind {
  int prefix, frames;
  InfantryAct act;
  int firstActFrame;
};
const std::vector<InfantryPictureKind>& InfantryPictureKinds();

// The death pictures "infa_N.dat" and their frame counts.
inline constexpr int kDeathPictureFrames[7] = {6, 8, 6, 7, 5, 8, 5};

std::vector<Picture> BattleCatalogue(const BattleTables& tables);

// A contact sheet of the battle art: two sample scenes, every motion type's figure sheet, effects frame by frame.
void WriteBattleContactSheet(const std::string& pngPath, const BattleTables& tables);

// A contact sheet of the figures by nation and class: the nearest figure of every weapon, named.
void WriteFigureContactSheet(const std::string& pngPath, const std::string& weaponTable, const BattleTables& tables);

}  // namespace artgen
