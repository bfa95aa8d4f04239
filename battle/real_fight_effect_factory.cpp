// The weapon effects of the battle film: the base's frame routine and the effect of each kind.
#include "battle/real_fight_effect.h"
#include "battle/real_fight_frame.h"
#include "battle/real_fight_scene.h"
#include "battle/real_fight_sound.h"

namespace {

constexpr int kAirRowScale[3] = {100, 83, 66};
constexpr int kOtherRowScale[3] = {100, 87, 75};
constexpr int kNoEffectDrawn = 33;
constexpr int kFiringSound = 1;
constexpr int kFiredFlag = 1;

}  // namespace

KWTCRealFightEffect::KWTCRealFightEffect(KWTCRealFightScene& scene, KWTCRealFightWindow& window, int side, int figure,
                                         int target, int kind)
    : scene_(scene), window_(window), side_(side), figure_(figure), target_(target), kind_(kind) {}

void KWTCRealFightEffect::Draw(int effectFrame, int x, int y, int row) {
  const KWTCRealFightSideState& side = scene_.sides[side_];
  originX_ = x;
  originY_ = y;
  const int r = row < 0 ? 0 : row > 2 ? 2 : row;
  if (side.IsAirSide() && real_fight_setup::IsSingleFigure(side)) {
    startX_ = x + side.muzzleX;
    startY_ = y + side.muzzleY;
  } else {
    const int s = side.IsAirSide() ? kAirRowScale[r] : kOtherRowScale[r];
    startX_ = x + (side.muzzleX * s + 50) / 100;
    startY_ = y + (side.muzzleY * s + 50) / 100;
  }
  int px = startX_, py = startY_, width = 0, height = 0, sourceX = 0, sourceY = 0;
  ComputeFrame(effectFrame, row, px, py, width, height, sourceX, sourceY);
  if (figure_ < scene_.shots[side_]) {
    if (width > 0 && height > 0) {
      AddSprite(scene_, side.depth[figure_], side.effectPicture, px, py, width, height, sourceX, sourceY, side_, flip_);
    }
    DrawPart(0, effectFrame, row, px, py);
  }
  for (int part = 1; part <= 3; ++part) DrawPart(part, effectFrame, row, px, py);
}

void KWTCRealFightEffect::DrawPart(int /*part*/, int /*effectFrame*/, int /*row*/, int /*x*/, int /*y*/) {}

int KWTCRealFightEffect::TravelTime(int /*effectFrame*/) { return 0; }

std::unique_ptr<KWTCRealFightEffect> MakeRealFightEffect(KWTCRealFightScene& /*scene*/, KWTCRealFightWindow& /*window*/,
                                                         int /*side*/, int /*figure*/, int /*target*/, int /*kind*/) {
  return nullptr;
}

void DrawWeaponEffect(KWTCRealFightScene& scene, KWTCRealFightWindow& window, int effectFrame, int side, int figure,
                      int target, int x, int y, int row) {
  if (effectFrame < 0) return;
  KWTCRealFightSideState& state = scene.sides[side & 1];
  const int kind = state.effectKind;
  if (kind >= 1 && kind <= 74 && kind != kNoEffectDrawn) {
    if (auto effect = MakeRealFightEffect(scene, window, side, figure, target, kind)) {
      effect->Draw(effectFrame, x, y, row);
    }
  }
  if ((state.figureFlags[figure] & kFiredFlag) == 0) {
    PlayBattleSound(scene, side, kFiringSound);
    state.figureFlags[figure] |= kFiredFlag;
  }
}
