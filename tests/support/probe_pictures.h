// The probe art the build makes beside the program folder: reading its pictures straight from there, putting
// them into a program folder, and a game drawn with it: its pictures, its fonts, and the bundled weapon tables.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <memory>
#include <sstream>
#include <string>

#include "lib/font.h"
#include "model/game_state.h"
#include "model/lists/custom_colors.h"
#include "model/pictures/game_pictures.h"
#include "model/weapons/product_type.h"
#include "platform/bmp_file.h"
#include "platform/gdi_bitmap.h"

namespace screen_kit {

inline const std::filesystem::path kProbe = std::filesystem::path(HALVORAN_GAME_DIR).parent_path() / "probe";

// A picture read straight from the probe art (relative to its folder); a failure is reported with the reason.
inline std::unique_ptr<platform::Bitmap> ReadProbePicture(const std::string& relative) {
  std::ifstream in(kProbe / relative, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  std::string error;
  std::unique_ptr<platform::Bitmap> bitmap(platform::ReadBmp(bytes.str(), relative, &error));
  EXPECT_NE(bitmap, nullptr) << error;
  return bitmap;
}

// The colour (XRGB) of a pixel of a picture of the probe art's bmp folder; 0 with a failure when it is missing.
inline std::uint32_t ProbePixel(const std::string& name, int x, int y) {
  std::unique_ptr<platform::Bitmap> picture = ReadProbePicture("bmp/" + name);
  return picture != nullptr ? picture->Get(x, y) & 0xFFFFFF : 0;
}

// Copies the probe art's pictures into the bmp folder of a program folder (for a test that changes them there).
inline void CopyProbePictures(const std::string& programFolder) {
  std::filesystem::create_directories(programFolder + "bmp");
  for (const auto& file : std::filesystem::directory_iterator(kProbe / "bmp")) {
    std::filesystem::copy_file(file.path(), programFolder + "bmp/" + file.path().filename().string());
  }
}

// Copies the named pictures of the probe art into the bmp folder of a program folder.
inline void CopyProbePictures(const std::string& programFolder, std::initializer_list<const char*> names) {
  std::filesystem::create_directories(programFolder + "bmp");
  for (const char* name : names) {
    std::filesystem::copy_file(kProbe / "bmp" / name, programFolder + "bmp/" + name,
                               std::filesystem::copy_options::overwrite_existing);
  }
}

// Links the probe art's folders (bmp, munit) into the program folder in place of what is there.
inline void LinkProbeArt(const std::string& programFolder, std::initializer_list<const char*> folders) {
  for (const char* folder : folders) {
    std::filesystem::remove_all(std::filesystem::path(programFolder) / folder);
    std::filesystem::create_directory_symlink(kProbe / folder, std::filesystem::path(programFolder) / folder);
  }
}

// Makes the game's ten fonts at their sizes.
inline void CreateGameFonts(KWTCGameState& game) {
  for (int i = 0; i < kGameFontCount; ++i) {
    game.fonts[i].Create(kGameFontSizes[i].height, kGameFontSizes[i].weight, kGameFontFace);
  }
}

// The game font of that height and weight; null when the game has none.
inline HFONT FontOf(KWTCGameState& game, int height, int weight) {
  for (int i = 0; i < kGameFontCount; ++i) {
    if (kGameFontSizes[i].height == height && kGameFontSizes[i].weight == weight) return game.fonts[i].GetFont();
  }
  return nullptr;
}

// Links the probe art's bmp and munit folders into the program folder and gives the game the default custom
// colours and its fonts; with its pictures loaded too unless asked otherwise.
inline void DrawGameWithProbeArt(KWTCGameState& game, const std::string& programFolder, bool loadPictures = true) {
  LinkProbeArt(programFolder, {"bmp", "munit"});
  for (int i = 0; i < kCustomColorCount; ++i) game.customColors.SetEntry(i, KWTCCustomColors::GetDefault(i));
  if (loadPictures) game.LoadBitmaps();
  CreateGameFonts(game);
}

// Copies the bundled data files into the program folder.
inline void CopyBundledFiles(const std::string& programFolder, std::initializer_list<const char*> files) {
  for (const char* file : files) {
    std::filesystem::copy_file(std::filesystem::path(HALVORAN_GAME_DIR) / file,
                               std::filesystem::path(programFolder) / file,
                               std::filesystem::copy_options::overwrite_existing);
  }
}

// The game's own terrain, arms, weapon and production-type tables read into the game, for the windows that show
// weapons.
inline void LoadBundledWeapons(KWTCGameState& game, const std::string& programFolder) {
  CopyBundledFiles(programFolder, {"land.dat", "warm.dat", "weapon.dat", "producttype.dat"});
  game.LoadTerrain();
  game.LoadArms();
  game.LoadWeapons();
  game.productTypes.clear();
  game.LoadProductTypes();
  game.MarkProductTypes();
}

}  // namespace screen_kit
