// The game's own terrain, arms, weapon and production-type tables loaded into a small game, for the windows
// that show weapons.
#pragma once

#include <filesystem>

#include "model/game_data.h"
#include "model/weapons/product_type.h"

namespace bundled_weapons {

// Copies the bundled data files into the program folder and reads them into the game.
inline void Load(KWTCGameData& game, const std::string& programFolder) {
  namespace fs = std::filesystem;
  for (const char* file : {"land.dat", "warm.dat", "weapon.dat", "producttype.dat"}) {
    fs::copy_file(fs::path(HALVORAN_GAME_DIR) / file, fs::path(programFolder) / file,
                  fs::copy_options::overwrite_existing);
  }
  game.LoadTerrain();
  game.LoadArms();
  game.LoadWeapons();
  game.productTypes.clear();
  game.LoadProductTypes();
  game.MarkProductTypes();
}

}  // namespace bundled_weapons
