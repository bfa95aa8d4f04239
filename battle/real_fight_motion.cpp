// The figures of one side in a frame of the battle film.
#include "battle/real_fight_motion.h"

#include <algorithm>

#include "battle/real_fight_frame.h"
#include "battle/real_fight_scene.h"
#include "battle/real_fight_window.h"

namespace {

enum class Family { kNone, kAir, kGround, kShip };

Family FamilyOf(int motionType) {
  switch (motionType) {
    case 4:
    case 36:
    case 37:
    case 42:
    case 45:
      return Family::kAir;
    case 17:
    case 18:
    case 19:
    case 38:
    case 39:
    case 40:
    case 41:
    case 43:
    case 44:
      return Family::kGround;
    case 24:
    case 25:
    case 26:
    case 27:
      return Family::kShip;
    default:
      return Family::kNone;
  }
}

// The standing formation of a close ground fight in the side's coordinates, nearest row first, and the place of a
// single figure; in the wider scenes the formation keeps its distance from the far end of the canvas (side 0's
// origin), so each side stands on its own ground.
constexpr int kStandX[kRealFightFigures] = {500, 480, 560, 620, 580, 640, 740, 680, 720, 780};
constexpr int kStandY[kRealFightFigures] = {480, 430, 390, 480, 430, 390, 480, 430, 390, 430};
constexpr int kSingleX = 580, kSingleY = 430;
constexpr int kCloseViewWidth = 880;
// Frames taller than a tank's stand on the same ground line; air figures stand higher, ships on the water line.
constexpr int kGroundFrameHeight = 80;
constexpr int kAirLift = 300, kShipLift = 120;

}  // namespace

void KWTCRealFightStandingMotion::RunMotion(int /*frame*/) {
  KWTCRealFightSideState& side = scene_.sides[side_];
  const KWTCRealFightPicture* picture = window_.pictures.Get(side.figurePicture);
  if (picture == nullptr || picture->kind < 0 || side.country == kUnknownSideCountry) return;
  const int height = RealFightFrameHeight(side.motionType, picture->height);
  const int width = picture->width;
  const Family family = FamilyOf(side.motionType);
  const int lift = family == Family::kAir ? kAirLift : family == Family::kShip ? kShipLift : 0;
  const bool single = real_fight_setup::IsSingleFigure(side);
  for (int j = 0; j < kRealFightFigures; ++j) {
    if (side.present[j] == 0 || side.life[j] <= 0) continue;
    const int x = (single ? kSingleX : kStandX[j]) + window_.origins[0].x - kCloseViewWidth;
    const int y = (single ? kSingleY : kStandY[j]) - (height - kGroundFrameHeight) - lift;
    RealFightAddFigure(scene_, side.depth[j], side.figurePicture, x, y, width, height, 0, 0, side_);
    // The other side's shots aim at the middle of the figure.
    side.positionX[j] = x + width / 2;
    side.positionY[j] = y + height * 3 / 4;
  }
}

std::unique_ptr<KWTCRealFightMotion> MakeRealFightMotion(KWTCRealFightScene& scene, KWTCRealFightWindow& window,
                                                         int side) {
  if (FamilyOf(scene.sides[side].motionType) == Family::kNone) return nullptr;
  return std::make_unique<KWTCRealFightStandingMotion>(scene, window, side);
}
