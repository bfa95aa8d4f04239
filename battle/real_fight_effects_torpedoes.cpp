// The effects of torpedoes, wakes and charges that run through or sink in the water.
#include <algorithm>

#include "battle/real_fight_effects.h"
#include "battle/real_fight_scene.h"

namespace {

constexpr int kSplashWidth = 96, kSplashHeight = 49, kSplashSteps = 8;
constexpr int kWakeLength = 200, kWakeHeight = 24;
// The under-water look of a wake is the second half of the picture.
constexpr int kUnderWaterWake = 96;
constexpr int kSinkerWidth = 48, kSinkerHeight = 56;
// The surface line of the under-water view, and the view's bottom where a sinking charge goes out of sight.
constexpr int kSurfaceY = 420, kViewBottom = 560;
// The middle of the canvas of a ship fight across two views.
constexpr int kSeaMiddle = 1320;

// The cell of a sinking charge's picture: six frames in two rows of three.
void SinkerCell(int frame, int& sourceX, int& sourceY) {
  const int cell = frame / 4 % 6;
  sourceX = cell % 3 * kSinkerWidth;
  sourceY = cell / 3 * kSinkerHeight;
}

}  // namespace

void KWTCDropAndRunEffect::ComputeFrame(int a, int /*row*/, int& x, int& y, int& width, int& height, int& sourceX,
                                        int& sourceY) {
  KWTCRealFightFigure& figure = Figure();
  const tqCPoint aim = Aim();
  // The drop; a carrier's motion that does not mark its drop counts as dropping.
  if (Mark() <= 1) {
    ShotFromStart(a);
    const int travel = TravelTime(a);
    const int dropY = figure.shotY + travel;
    if (dropY < aim.y - 40) {
      AddEffect(OwnLayer(), Extra(2), figure.shotX + travel, dropY, 40, 20, 0, a >= 4 ? 20 : 0);
      return;
    }
    SetMark(3);
    figure.shotX += travel;
    figure.shotY = aim.y - 20;
    PlaySoundOnce(2);
    a = Restart(a);
  }
  if (a / 3 < kSplashSteps) {
    AddEffect(OwnLayer(), Extra(1), figure.shotX - kSplashWidth / 2, figure.shotY - kSplashHeight, kSplashWidth,
              kSplashHeight, 0, a / 3 * kSplashHeight);
  }
  if (a / 3 >= 7) PlaySoundOnce(3);
  const int travel = TravelTime(a);
  const tqCPoint point = FlyTo(a, {figure.shotX + 80, figure.shotY - 12}, true);
  x = point.x;
  y = point.y - 8;
  width = std::min(travel, kWakeLength);
  height = kWakeHeight;
  sourceX = 0;
  sourceY = a % 4 * kWakeHeight;
  // Past the middle of the wide canvas the run goes on in the near view.
  if (Mark() == 3 && point.x < 2200) {
    SetMark(4);
    figure.shotX -= 880;
  }
}

void KWTCDropAndSinkEffect::ComputeFrame(int a, int /*row*/, int& x, int& y, int& width, int& height, int& sourceX,
                                         int& sourceY) {
  KWTCRealFightFigure& figure = Figure();
  const tqCPoint aim = Aim();
  if (Mark() <= 1) {
    ShotFromStart(a);
    const int travel = TravelTime(a);
    const int dropY = figure.shotY + travel;
    const int fall = kSurfaceY - figure.shotY;
    if (dropY < kSurfaceY && fall > 0) {
      const int dropX = figure.shotX + (aim.x - figure.shotX) * travel / fall;
      AddEffect(OwnLayer(), Extra(2), dropX - 12, dropY, 24, 24, 0, a >= 4 ? 24 : 0);
      return;
    }
    PlaySoundOnce(2);
    SetMark(2);
    figure.shotX = aim.x;
    figure.shotY = std::max(dropY, kSurfaceY);
    a = Restart(a);
  }
  if (Mark() == 2) {
    if (a / 3 < kSplashSteps) {
      AddEffect(OwnLayer(), Extra(1), figure.shotX - kSplashWidth / 2, figure.shotY - 24, kSplashWidth, kSplashHeight,
                0, a / 3 * kSplashHeight);
      return;
    }
    SetMark(3);
    a = Restart(a);
    PlaySoundOnce(3);
  }
  const tqCPoint point = FlyTo(a, {figure.shotX, figure.shotY}, true);
  if (point.y < kViewBottom) return;
  x = point.x - 24;
  y = point.y;
  width = kSinkerWidth;
  height = kSinkerHeight;
  SinkerCell(a, sourceX, sourceY);
}

void KWTCSurfaceRunEffect::ComputeFrame(int a, int /*row*/, int& x, int& y, int& width, int& height, int& sourceX,
                                        int& sourceY) {
  const bool underWater = Own().IsUnderwaterView();
  const tqCPoint point = FlyTo(a, {start_.x - 200, start_.y - (underWater ? 4 : 0)}, true);
  bool look = underWater;
  if (OwnSceneKind() == 23) {
    // The fight across two views: the run changes look where it passes from one view into the other.
    look = underWater ? point.x >= kSeaMiddle : point.x < kSeaMiddle;
    if (point.x < kSeaMiddle) PlaySoundOnce(2);
  }
  x = point.x;
  y = point.y;
  width = std::min(TravelTime(a), kWakeLength);
  height = kWakeHeight;
  sourceX = 0;
  sourceY = a % 4 * kWakeHeight + (look ? kUnderWaterWake : 0);
}

void KWTCWakeRunEffect::ComputeFrame(int a, int /*row*/, int& x, int& y, int& width, int& height, int& sourceX,
                                     int& sourceY) {
  const tqCPoint point = FlyTo(a, {start_.x - 200, start_.y}, true);
  x = point.x;
  y = point.y;
  width = std::min(TravelTime(a), kWakeLength);
  height = kWakeHeight;
  sourceX = 0;
  sourceY = a % 4 * kWakeHeight;
}

void KWTCSinkingChargeEffect::ComputeFrame(int a, int /*row*/, int& x, int& y, int& width, int& height, int& sourceX,
                                           int& sourceY) {
  KWTCRealFightFigure& figure = Figure();
  if (Mark() == 0) {
    const int fall = 3 * a;
    if (fall < 20) {
      AddEffect(OwnLayer(), Extra(2), start_.x - 12, start_.y + fall, 24, 24, 0, 0);
      figure.shotX = a;
      figure.shotY = start_.y + fall;
      return;
    }
    PlaySoundOnce(2);
    const int since = a - figure.shotX;
    if (since / 2 < 8) {
      AddEffect(OwnLayer(), Extra(3), start_.x - 14, figure.shotY - 4, 28, 28, 0, since / 2 * 28);
    }
    if (start_.y + fall < kViewBottom) return;
    const tqCPoint aim = Aim();
    SetMark(2);
    figure.shotX = aim.x;
    figure.shotY = -44;
    PlaySoundOnce(3);
    a = Restart(a);
  }
  const tqCPoint point = FlyTo(a, {figure.shotX, figure.shotY}, true);
  x = point.x - 24;
  y = point.y;
  width = kSinkerWidth;
  height = kSinkerHeight;
  SinkerCell(a, sourceX, sourceY);
}
