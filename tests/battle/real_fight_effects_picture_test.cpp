// A few weapon effects in mid-flight drawn with the probe art through the draw list, against the stored picture:
// a muzzle flash and its ground explosion, a rocket salvo's launch flash and smoke, a rocket with its trail, a
// climbing missile with its stepped trail and a guided missile.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "battle/real_fight_back_buffer.h"
#include "tests/battle/real_fight_effect_fixture.h"
#include "tests/battle/real_fight_fixture.h"
#include "tests/platform/stored_screenshot.h"
#include "tests/support/probe_pictures.h"

namespace {

using real_fight_test::EffectBench;

constexpr int kWidth = 880, kHeight = 560;
constexpr std::uint16_t kGround = (10 << 10) | (13 << 5) | 16;

// Draws a draw list into a plain buffer with the pictures of one bench.
class BufferTarget : public KWTCRealFightDrawTarget {
 public:
  BufferTarget(const KWTCRealFightPictureList& pictures, std::vector<std::uint16_t>& pixels)
      : pictures_(pictures), view_{pixels.data(), kWidth, kHeight, kWidth, false} {}
  void DrawSprite(int picture, int x, int y, int width, int height, int sourceX, int sourceY, int /*side*/,
                  bool flip) override {
    if (const KWTCRealFightPicture* sheet = pictures_.Get(picture)) {
      real_fight_pixels::DrawSprite(view_, *sheet, x, y, RECT{sourceX, sourceY, sourceX + width, sourceY + height},
                                    false, flip);
    }
  }
  void DrawBlendedSprite(int picture, int x, int y, int width, int height, int sourceX, int sourceY, int level,
                         int /*side*/) override {
    if (const KWTCRealFightPicture* sheet = pictures_.Get(picture)) {
      real_fight_pixels::DrawBlendedSprite(view_, *sheet, x, y,
                                           RECT{sourceX, sourceY, sourceX + width, sourceY + height}, level, false);
    }
  }
  void DrawLabels(int) override {}

 private:
  const KWTCRealFightPictureList& pictures_;
  KWTCPixels16 view_;
};

struct Shot {
  int kind;
  std::vector<int> extras;  // the kind's effect extras, by picture id
  int x, y, targetX, targetY;
  int frame;
};

TEST(RealFightEffectsPicture, EffectsInFlightMatchTheStoredPicture) {
  const std::string rf = (screen_kit::kProbe / "rf").string() + "/";
  const std::vector<Shot> shots = {
      {1, {68, 69}, 820, 250, 300, 260, 20}, {19, {0, 8}, 850, 380, 200, 300, 10},
      {20, {0, 28}, 700, 60, 100, 80, 20},   {31, {4, 22, 12}, 780, 540, 150, 520, 40},
      {39, {2, 11}, 700, 480, 80, 200, 20},
  };
  std::vector<std::uint16_t> pixels(static_cast<std::size_t>(kWidth) * kHeight, kGround);
  int sprites = 0;
  for (const Shot& shot : shots) {
    SCOPED_TRACE(shot.kind);
    EffectBench bench(shot.kind, 3, 3);
    KWTCRealFightSideState& own = bench.scene.sides[0];
    own.effectPicture = bench.window.pictures.Load(rf, kRealFightEffectPicture, shot.kind, 0, 0, 100);
    for (std::size_t n = 0; n < shot.extras.size(); ++n) {
      own.effectExtras[n] = bench.window.pictures.Load(rf, kRealFightExtraPicture, shot.extras[n], 0, 0, 100);
    }
    for (int j = 0; j < kRealFightFigures; ++j) {
      bench.scene.sides[1].positionX[j] = shot.targetX;
      bench.scene.sides[1].positionY[j] = shot.targetY;
    }
    bench.x = shot.x;
    bench.y = shot.y;
    bench.Play(shot.frame);
    for (int layer = 0; layer < kDrawListLayers; ++layer) sprites += bench.Count(layer, own.effectPicture);
    BufferTarget target(bench.window.pictures, pixels);
    bench.window.drawList.Draw(shot.frame, target);
  }
  EXPECT_GE(sprites, 5);
  int drawn = 0;
  for (std::uint16_t pixel : pixels) drawn += pixel != kGround;
  EXPECT_GT(drawn, 2000);
  const KWTCPixels16 view{pixels.data(), kWidth, kHeight, kWidth, false};
  window_testing::ExpectStoredPicture(*real_fight_test::PictureOf(view), "battle_effects_in_flight");
}

}  // namespace
