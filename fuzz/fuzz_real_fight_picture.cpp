// Fuzz target of the battle scene's QMRF picture files: a figure sheet read through the scene's picture slots,
// its bounds computed for every motion type's frame height, and a sprite of it drawn at a few places.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "battle/real_fight_back_buffer.h"
#include "battle/real_fight_picture.h"
#include "fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz_support::WriteInput("rf/0001.dat", data, size);
  KWTCRealFightPictureList list;
  const int slot = list.Load(fuzz_support::ProgramFolder() + "rf/", kRealFightFigurePicture, 1, 0, 4, 60);
  KWTCRealFightPicture* picture = list.Get(slot);
  if (picture == nullptr) fuzz_support::Fail("a free slot was not taken");
  if (picture->kind < 0) return 0;
  if (picture->pixels.size() != static_cast<std::size_t>(picture->width) * picture->height) {
    fuzz_support::Fail("the pixels do not fill the sheet");
  }
  for (int motion : {4, 17, 19, 24, 25, 26, 27, 40, 44, 0}) {
    for (int frame : {0, 1, 3}) picture->ComputeBounds(motion, frame);
  }
  std::vector<std::uint16_t> pixels(64 * 48);
  const KWTCPixels16 buffer{pixels.data(), 64, 48, 64, true};
  for (int x : {-40, 0, 30, 70}) {
    real_fight_pixels::DrawSprite(buffer, *picture, x, x / 2, RECT{0, 0, 50, 40}, x > 0, x < 0);
    real_fight_pixels::DrawBlendedSprite(buffer, *picture, x, 10, RECT{-5, 2, 30, 300}, 9, x > 30);
  }
  return 0;
}
