// The probe art the build makes beside the program folder: reading its pictures straight from there, and a
// game drawn with it.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "lib/font.h"
#include "model/game_data.h"
#include "model/lists/custom_colors.h"
#include "model/pictures/game_pictures.h"
#include "platform/bmp_file.h"
#include "platform/gdi_bitmap.h"

namespace probe_pictures {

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

// Makes the game's ten fonts at their sizes.
inline void CreateGameFonts(KWTCGameData& game) {
  for (int i = 0; i < kGameFontCount; ++i) {
    game.fonts[i].Create(kGameFontSizes[i].height, kGameFontSizes[i].weight, kGameFontFace);
  }
}

// Links the probe art's bmp and munit folders into the program folder and gives the game the default
// custom colours, its pictures and its fonts.
inline void DrawGameWithProbeArt(KWTCGameData& game, const std::string& programFolder) {
  std::filesystem::create_directory_symlink(kProbe / "bmp", std::filesystem::path(programFolder) / "bmp");
  std::filesystem::create_directory_symlink(kProbe / "munit", std::filesystem::path(programFolder) / "munit");
  for (int i = 0; i < kCustomColorCount; ++i) game.customColors.SetEntry(i, KWTCCustomColors::GetDefault(i));
  game.LoadBitmaps();
  CreateGameFonts(game);
}

}  // namespace probe_pictures
