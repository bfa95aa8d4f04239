// The probe art the build makes beside the program folder, and reading its pictures straight from there.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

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

}  // namespace probe_pictures
