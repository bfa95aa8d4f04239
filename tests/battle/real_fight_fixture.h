// Small files of the battle scene's rf folder written by the tests themselves: QMRF sheets (either header),
// BMP backgrounds and masks, and wave files; and the unit and side records of a fight.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "battle/real_fight_back_buffer.h"
#include "battle/real_fight_picture.h"
#include "model/combat/battle_request.h"
#include "model/lists/real_fight_unit_table.h"
#include "platform/bmp_file.h"
#include "platform/gdi_bitmap.h"
#include "platform/sound.h"

namespace real_fight_test {

// 15-bit colours.
constexpr std::uint16_t kRed = 0x7C00, kGreen = 0x03E0, kBlue = 0x001F, kWhite = 0x7FFF, kOpaque = 0;
constexpr std::uint16_t kClear = 0x7FFF;  // a transparent mask word

inline void PutWord(std::string& bytes, std::uint16_t value) {
  bytes.push_back(static_cast<char>(value & 0xFF));
  bytes.push_back(static_cast<char>(value >> 8));
}

// A sheet of width × colourRows colour pixels and as many mask rows: colour(x, y) and mask(x, y) give the words.
inline std::string MakeQmrf(int width, int colourRows, const std::function<std::uint16_t(int, int)>& colour,
                            const std::function<std::uint16_t(int, int)>& mask, bool longHeader = true) {
  std::string bytes = "QMRF";
  if (longHeader) {
    bytes += "1";
    bytes += std::string(7, '\0');
  }
  PutWord(bytes, static_cast<std::uint16_t>(width));
  PutWord(bytes, static_cast<std::uint16_t>(colourRows * 2));
  std::string pixels;
  for (int y = 0; y < colourRows; ++y) {
    for (int x = 0; x < width; ++x) PutWord(pixels, colour(x, y));
  }
  for (int y = 0; y < colourRows; ++y) {
    for (int x = 0; x < width; ++x) PutWord(pixels, mask(x, y));
  }
  return bytes + pixels;
}

// A sheet opaque inside the box (left, top) - (right, bottom) inclusive, in one colour.
inline std::string MakeBoxSheet(int width, int colourRows, int left, int top, int right, int bottom,
                                std::uint16_t colour) {
  auto inside = [=](int x, int y) { return x >= left && x <= right && y >= top && y <= bottom; };
  return MakeQmrf(
      width, colourRows, [=](int x, int y) { return inside(x, y) ? colour : std::uint16_t{0}; },
      [=](int x, int y) { return inside(x, y) ? kOpaque : kClear; });
}

// A 24-bit BMP file: pixel(x, y) gives 0x00RRGGBB.
inline std::string MakeBmp(int width, int height, const std::function<std::uint32_t(int, int)>& pixel) {
  platform::Bitmap bitmap(width, height, 24, true);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) bitmap.Set(x, y, pixel(x, y));
  }
  return platform::WriteBmp(bitmap);
}

// A wave file of a few 16-bit mono samples.
inline std::string MakeWave() { return platform::MakeWaveData(1, 22050, 16, std::string(64, '\0')).file; }

// The 15-bit pixels as a 32-bit picture, for the stored screenshots.
inline std::unique_ptr<platform::Bitmap> PictureOf(const KWTCPixels16& pixels) {
  auto picture = std::make_unique<platform::Bitmap>(pixels.width, pixels.height, 32, false);
  for (int y = 0; y < pixels.height; ++y) {
    const std::uint16_t* row = pixels.Row(y);
    for (int x = 0; x < pixels.width; ++x) {
      const std::uint16_t p = row[x];
      picture->Set(x, y, ((p >> 10 & 31) << 19) | ((p >> 5 & 31) << 11) | ((p & 31) << 3));
    }
  }
  return picture;
}

// A unit record: the motion type and, for arm slot 0, the effect kind.
inline KWTCRealFightUnit MakeUnit(int weaponId, int motionType, int effectKind, int pictureId = -1) {
  KWTCRealFightUnit unit{};
  unit.weaponId = static_cast<std::uint16_t>(weaponId);
  unit.motionType = static_cast<std::uint8_t>(motionType);
  unit.armGroups[0].effectKind = static_cast<std::uint8_t>(effectKind);
  unit.pictureId = pictureId < 0 ? weaponId : pictureId;
  return unit;
}

// One side of a fight: arm slot 0 fires when the unit record has an effect.
inline KWTCRealFightSide MakeSide(int country, int weaponId, int layer, int terrain, int before, int after,
                                  const KWTCRealFightUnit* unit) {
  KWTCRealFightSide side;
  side.country = country;
  side.weapon = weaponId;
  side.layer = layer;
  side.terrain = terrain;
  side.unitsBefore = before;
  side.unitsAfter = after;
  side.slot = unit != nullptr && unit->armGroups[0].effectKind != 0 ? 0 : -1;
  side.distance = 1;
  side.mounts = 1;
  side.unit = unit;
  side.name = "部隊";
  return side;
}

}  // namespace real_fight_test
