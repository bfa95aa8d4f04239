// The effects of rockets and missiles: dropped and rail-launched rockets, salvoes, climbing, diving, guided and
// vertically launched missiles.
#include <algorithm>

#include "battle/real_fight_effects.h"
#include "battle/real_fight_scene.h"

namespace {

// The rocket's drop from its rail, in frames.
constexpr int kRocketDrop = 8;
// The picture holds the cloud's cells five to a row, and a cell stays for two frames, so 22 cells
// last 44 frames.
constexpr int kLaunchCloudSize = 68, kLaunchCloudFrames = 22;
constexpr int kMissileWidth = 80, kMissileHeight = 40;
// The width of the battle canvas of an air attack on a far target: a rocket leaving it comes in from the other end.
constexpr int kAttackCanvasWidth = 1760, kViewWidth = 880;
// Above this height a climbing missile is out of view.
constexpr int kOutOfViewY = -39;

}  // namespace

KWTCRocketEffect::KWTCRocketEffect(KWTCRealFightScene& scene, KWTCRealFightWindow& window, int side, int figure,
                                   int target, int kind)
    : KWTCRealFightEffect(scene, window, side, figure, target, kind) {
  classValue_ = kRocketDrop;
}

// The distance grows as the square of t and then by 18 a frame. The two forms join at t = 18: 17
// gives 289, 18 gives 324, 19 gives 342.
int KWTCRocketEffect::Travel(int t) { return t <= 17 ? t * t : (t - 18) * 18 + 324; }

// x keeps the value passed in while the rocket drops; the flight replaces it. The kind must settle
// the cell height before sourceY is taken, because the rows of the picture are as high as the
// cell.
void KWTCRocketEffect::ComputeFrame(int a, int /*row*/, int& x, int& y, int& width, int& height, int& /*sourceX*/,
                                    int& sourceY) {
  KWTCRealFightFigure& figure = Figure();
  int frame = 0;
  if (a < classValue_) {
    y = start_.y + a * 5 / 8;
    // The drop shows cells 1 to 4, as a = 0 gives 12 / 8 = 1 and a = 7 gives 33 / 8 = 4; the
    // flight then alternates 4 and 5.
    frame = (a + 4) * 3 / 8;
    // Saved on each drop frame, so the flight begins where the drop was last drawn.
    figure.shotX = x;
    figure.shotY = y;
  } else {
    const tqCPoint point = FlyTo(a - classValue_, {figure.shotX, figure.shotY}, true);
    x = point.x;
    y = point.y;
    frame = a % 2 + 4;
  }
  const bool large = kind_ != 21;
  width = large ? 64 : 60;
  height = large ? 24 : 16;
  sourceY = frame * height;
}

void KWTCRocketEffect::DrawPart(int part, int a, int row, int x, int y) {
  if (part != 0 || a < classValue_) return;
  const int t = a - classValue_;
  SmokeTrail(t, x, y + (kind_ != 21 ? 8 : 0), t * t * 2, row);
}

void KWTCDroppedRocketEffect::ComputeFrame(int a, int /*row*/, int& x, int& y, int& width, int& height,
                                           int& /*sourceX*/, int& sourceY) {
  KWTCRealFightFigure& figure = Figure();
  width = 64;
  height = 24;
  if (a <= 15) {
    y = start_.y + a * 8 / 16;
    sourceY = 24;
    figure.shotX = x;
    figure.shotY = y;
    return;
  }
  const tqCPoint point = FlyTo(a - 16, {figure.shotX, figure.shotY}, true);
  x = point.x;
  y = point.y;
  sourceY = a % 4 * 24 + 48;
  // Past the near end of the canvas the rocket is seen again coming in from the far end.
  if (Mark() == 0 && x < kAttackCanvasWidth) {
    // Moves the flight's starting point, not the current x, so this frame still shows the rocket
    // at the near end and the shift counts from the next FlyTo. The mark lets it happen once.
    figure.shotX += kViewWidth;
    SetMark(1);
  }
  if (Mark() != 0 && x > kAttackCanvasWidth) width = height = 0;
}

void KWTCDroppedRocketEffect::DrawPart(int part, int a, int row, int x, int y) {
  if (part == 0 && a >= 16 && a < 32) SmokeTrail(a - 16, x, y + 6, (a - 16) * (a - 16) * 2, row);
}

int KWTCRocketSalvoEffect::Speed() const {
  const int kind = OwnSceneKind();
  return kind == 11 ? 12 : kind == 0 ? 16 : 19;
}

// Multiplying before halving keeps the odd speed from losing half a pixel a frame: at 19, frame 1
// gives 28 and frame 2 gives 57.
int KWTCRocketSalvoEffect::TravelTime(int frame) const { return frame * Speed() * 3 / 2; }

void KWTCRocketSalvoEffect::ComputeFrame(int a, int /*row*/, int& x, int& y, int& width, int& height, int& /*sourceX*/,
                                         int& sourceY) {
  const tqCPoint point = FlyToAndStop(a, ShotFromStart(a));
  x = point.x;
  y = point.y;
  width = 60;
  height = 16;
  sourceY = a % 2 * 16 + 16;
}

void KWTCRocketSalvoEffect::DrawPart(int part, int a, int row, int x, int y) {
  if (part == 0 && a <= 23) {
    const int s = AirRowScale(row);
    // s scales the 42 in hundredths, and the 50 rounds to the nearest pixel: s = 87 takes 37 off
    // the distance before it is doubled.
    SmokeTrail(a, x, y, 2 * (a * Speed() - (42 * s + 50) / 100), row);
  } else if (part == 1 && a / 3 <= 7) {
    AddEffect(OwnLayer(), Extra(2), start_.x, start_.y - 10, 34, 29, 0, a / 3 * 29);
  }
}

void KWTCClimbAndDiveEffect::ComputeFrame(int a, int /*row*/, int& x, int& y, int& width, int& height, int& /*sourceX*/,
                                          int& sourceY) {
  KWTCRealFightFigure& figure = Figure();
  const tqCPoint aim = Aim();
  // The climb runs up and to the left by equal steps. Once it would pass 192 pixels above the
  // canvas, Restart begins a new count and the same call goes on into the dive, so no frame is
  // left without the missile.
  if (Mark() == 0) {
    const int travel = TravelTime(a);
    if (start_.y - travel >= -192) {
      x = start_.x - travel;
      y = start_.y - travel;
      width = height = 24;
      sourceY = a % 2 * 24;
      return;
    }
    SetMark(2);
    // Starting as far to the right of the aim as above it makes the dive a 45 degree line: for an
    // aim of (300, 400) it starts at (724, -24).
    figure.shotX = aim.x + aim.y + 24;
    figure.shotY = -24;
    a = Restart(a);
  }
  if (figure.effectWord == 0) {
    const tqCPoint point = FlyTo(a, {figure.shotX, figure.shotY}, false);
    x = point.x;
    y = point.y;
    if (figure.shotEnded == 0) {
      width = height = 24;
      sourceY = a % 2 * 24 + 48;
      return;
    }
    // Arrived: the explosion plays out before the shot ends.
    figure.effectWord = static_cast<std::int16_t>(std::max(a, 1));
    // CheckSideFinished takes shotEnded as done, so it is cleared for the 24 frames of the
    // explosion and set again at its end. effectWord keeps the arrival frame, at least 1, because
    // 0 means still flying.
    figure.shotEnded = 0;
  }
  const int e = (a - figure.effectWord) / 3;
  if (e < 8) {
    AddEffect(TargetLayer(), Extra(2), aim.x - 80, aim.y - 10, 138, 48, 0, std::max(e, 0) * 48);
  } else {
    figure.shotEnded = 1;
  }
}

void KWTCClimbAndDiveEffect::DrawPart(int part, int a, int row, int x, int y) {
  if (part == 0 && Mark() == 0) {
    StepTrail(a, x, y, {24, 24}, {680, 25}, {46, -10}, false);
  } else if (part == 2 && a / 3 < 8) {
    // Row 2 stands as row 1.
    const tqCPoint offset = row == 0 ? tqCPoint{-26, -28} : tqCPoint{-28, -30};
    AddEffect(OwnLayer(), Extra(3), start_.x + offset.x, start_.y + offset.y, 58, 60, 0, a / 3 * 60);
  }
}

void KWTCSteepClimbEffect::ComputeFrame(int a, int /*row*/, int& x, int& y, int& width, int& height, int& /*sourceX*/,
                                        int& sourceY) {
  KWTCRealFightFigure& figure = Figure();
  width = kMissileWidth;
  height = kMissileHeight;
  if (Mark() == 0) {
    if (a / 2 < kLaunchCloudFrames) {
      AddEffect(OwnLayer(), Extra(1), start_.x - 34, start_.y - 68, kLaunchCloudSize, kLaunchCloudSize,
                a / 2 % 5 * kLaunchCloudSize, a / 10 * kLaunchCloudSize);
    }
    // The unshifted height decides when the climb ends, while the picture is drawn 74 pixels
    // higher. From start_.y = 400, frame 54 gives -32 and still climbs; frame 55 gives -40 and
    // turns to the descent.
    const int climbY = start_.y - 8 * a;
    if (climbY >= kOutOfViewY) {
      x = start_.x - 8 * a - 74;
      y = climbY - 74;
      sourceY = a / 2 % 2 * kMissileHeight;
      return;
    }
    const tqCPoint aim = Aim();
    SetMark(2);
    figure.shotX = aim.x + aim.y + 40;
    figure.shotY = -40;
    a = Restart(a);
  }
  const tqCPoint point = FlyTo(a, {figure.shotX, figure.shotY}, false);
  x = point.x;
  y = point.y;
  sourceY = a / 2 % 2 * kMissileHeight + 80;
}

void KWTCGuidedShotEffect::ComputeFrame(int a, int /*row*/, int& x, int& y, int& width, int& height, int& /*sourceX*/,
                                        int& sourceY) {
  KWTCRealFightFigure& figure = Figure();
  const int travel = TravelTime(a);
  sourceY = a % 2 * 24;
  if (figure.impactDone == 0) {
    const tqCPoint point = FlyTo(a, start_, true);
    x = point.x;
    y = point.y;
    // The shot grows out of its launch point: a travel of 10 draws it 10 by 10, and 24 is full
    // size.
    width = height = std::min(travel, 24);
    if (a == 0) {
      figure.shotX = x;
      figure.shotY = y;
    }
    // A shot found to the right of the point kept at frame 0 counts as a hit at once.
    if (figure.shotX < x && figure.shotEnded == 0) {
      Impact(a);
      figure.shotEnded = 1;
    }
    // The hit point is kept because later frames extend the line from start_ through it.
    if (figure.impactDone != 0) {
      figure.shotX = x;
      figure.shotY = y;
    }
    return;
  }
  // Past the target along the line it flew.
  const tqCPoint through{figure.shotX, figure.shotY};
  const int distance = std::max(start_.DistanceTo(through), 1);
  tqCPoint point;
  start_.Interpolate(point, through, travel, distance);
  x = point.x;
  y = point.y;
  width = height = 24;
}

void KWTCGuidedShotEffect::DrawPart(int part, int a, int /*row*/, int x, int y) {
  if (part == 0) {
    StepTrail(a, x, y, {14, 14}, {560, 32}, {22, 8}, true);
  } else if (part == 1 && a / 3 < 8) {
    AddEffect(OwnLayer(), Extra(2), start_.x - 36, start_.y - 43, 72, 75, 0, a / 3 * 75);
  }
}

void KWTCVerticalLaunchEffect::ComputeFrame(int a, int /*row*/, int& x, int& y, int& width, int& height,
                                            int& /*sourceX*/, int& /*sourceY*/) {
  // The launch cloud stands in front of everything, the rising missile just behind it.
  constexpr int kCloudLayer = 0, kMissileLayer = 1;
  KWTCRealFightFigure& figure = Figure();
  if (Mark() == 0) {
    if (a / 2 < kLaunchCloudFrames) {
      AddEffect(kCloudLayer, Extra(2), start_.x - 34, start_.y - 68, kLaunchCloudSize, kLaunchCloudSize,
                a / 2 % 5 * kLaunchCloudSize, a / 10 * kLaunchCloudSize);
    }
    const int travel = TravelTime(a);
    if (start_.y - travel >= kOutOfViewY) {
      // The climbing missile is added as an effect in its own layer, and the output size is left
      // as passed in; from the descent on, x, y and the size carry the shot.
      AddEffect(kMissileLayer, Extra(1), start_.x - travel - 74, start_.y - travel - 74, kMissileWidth, kMissileHeight,
                0, a / 2 % 2 * kMissileHeight);
      return;
    }
    const tqCPoint aim = Aim();
    SetMark(2);
    figure.shotX = aim.x;
    figure.shotY = -60;
    a = Restart(a);
  }
  const tqCPoint point = FlyTo(a, {figure.shotX, figure.shotY}, true);
  x = point.x;
  y = point.y;
  width = height = 4;
}
