// The comparison of a headless picture or window picture with its stored screenshot in tests/platform/fixtures.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "platform/backend/headless/headless_display.h"

namespace window_testing {

// Expects the picture to be the stored <name>.png pixel for pixel. HALVORAN_UPDATE_SCREENSHOTS set stores the
// picture first; a different picture is kept as <name>_actual.png in the test folder.
inline void ExpectStoredPicture(const platform::Bitmap& picture, const std::string& name) {
  const std::string stored = std::string(HALVORAN_SOURCE_DIR) + "/tests/platform/fixtures/" + name + ".png";
  std::string error;
  if (std::getenv("HALVORAN_UPDATE_SCREENSHOTS") != nullptr) {
    ASSERT_TRUE(platform::headless::SavePng(picture, stored, &error)) << error;
  }
  auto expected = platform::headless::LoadPng(stored, &error);
  ASSERT_NE(expected, nullptr) << error;
  ASSERT_EQ(expected->Width(), picture.Width());
  ASSERT_EQ(expected->Height(), picture.Height());
  int different = 0;
  for (int y = 0; y < picture.Height(); ++y) {
    for (int x = 0; x < picture.Width(); ++x) different += expected->Get(x, y) != picture.Get(x, y);
  }
  const std::string actual = ::testing::TempDir() + name + "_actual.png";
  if (different != 0) platform::headless::SavePng(picture, actual, nullptr);
  EXPECT_EQ(different, 0) << "see " << actual;
}

// Expects the window's picture to be its stored screenshot <name>.png, as above.
inline void ExpectStoredScreenshot(HWND window, const std::string& name) {
  auto picture = platform::headless::WindowScreenshot(window);
  ASSERT_NE(picture, nullptr);
  ExpectStoredPicture(*picture, name);
}

}  // namespace window_testing
