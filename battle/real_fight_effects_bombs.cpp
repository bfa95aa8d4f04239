// The effects of bombs and shells that fall or speed up onto the target: plain, heavy, cluster and bursting.
#include <algorithm>

#include "battle/real_fight_effects.h"
#include "battle/real_fight_scene.h"

namespace {

constexpr int kBombSize = 40;
constexpr int kBombletCount = 8, kBombletSize = 34;
// How far each bomblet of a cluster falls, in per cent of the carrier's fall.
constexpr int kBombletFall[kBombletCount] = {86, 92, 97, 100, 100, 97, 92, 86};
constexpr int kBlastWidth = 110, kBlastHeight = 120, kBlastSteps = 8;
// Below this line the heavy bomb is seen falling past the view: its whistle starts.
constexpr int kHeavyDropWhistle = 840;

}  // namespace

int KWTCAcceleratingShotEffect::Travel(int frame) {
  const int distance = static_cast<int>(frame * frame * 0.3);
  return distance * 40 / 100;
}

void KWTCAcceleratingShotEffect::ComputeFrame(int a, int /*row*/, int& x, int& y, int& width, int& height, int& sourceX,
                                              int& sourceY) {
  KWTCRealFightFigure& figure = Figure();
  if (figure.impactDone != 0) return;
  const tqCPoint point = FlyToAndStop(a, ShotFromStart(a));
  if (figure.impactDone != 0) return;
  x = point.x;
  y = point.y;
  width = height = kBombSize;
  sourceX = kind_ == 12 ? 40 : kind_ == 13 ? 80 : 0;
  sourceY = std::min(a / 10, 3) * kBombSize;
}

void KWTCHeavyDropEffect::ComputeFrame(int a, int row, int& x, int& y, int& width, int& height, int& sourceX,
                                       int& sourceY) {
  KWTCAcceleratingShotEffect::ComputeFrame(a, row, x, y, width, height, sourceX, sourceY);
  if (width == 0) return;
  sourceX = 80;
  if (y > kHeavyDropWhistle) PlaySoundOnce(2);
}

void KWTCClusterDropEffect::ComputeFrame(int a, int /*row*/, int& x, int& y, int& width, int& height, int& /*sourceX*/,
                                         int& sourceY) {
  KWTCRealFightFigure& figure = Figure();
  const tqCPoint aim = Aim();
  if (Mark() == 0) {
    // Thrown forward and down in a curve, which goes on past its end after 60 frames.
    const tqCPoint from = ShotFromStart(a);
    tqCPoint point;
    from.CurvePoint(point, {from.x - 400, from.y}, {from.x - 400, from.y + 560}, a, 60);
    x = point.x;
    y = point.y;
    width = height = kBombSize;
    sourceY = std::min(a / 4, 3) * kBombSize;
    if (a < 90) return;
    // Seen again from above the target, falling.
    SetMark(1);
    figure.shotX = aim.x + 1056;
    figure.shotY = aim.y - 600;
    a = Restart(a);
    width = height = 0;
  }
  if (Mark() == 1) {
    const int fallY = figure.shotY + 8 * a;
    if (aim.y - fallY > 240) {
      x = figure.shotX - 20;
      y = fallY - kBombSize;
      width = height = kBombSize;
      sourceY = 120;
      return;
    }
    SetMark(2);
    PlaySoundOnce(2);
    figure.shotY = fallY;
    a = Restart(a);
  }
  if (Mark() == 2) DrawBomblets(a, figure.shotX, figure.shotY, aim);
}

void KWTCClusterDropEffect::DrawBomblets(int a, int x, int y0, const tqCPoint& aim) {
  const KWTCRealFightSideState& own = Own();
  // Bomblets with an odd third jitter strike; when none has one, the middle bomblet does, so that the hit the
  // figure scored is always delivered.
  bool anyStrikes = false;
  for (int i = 0; i < kBombletCount; ++i) anyStrikes = anyStrikes || own.jitter3[i] % 2 == 1;
  const int m = a * 10 - 40;
  for (int i = 0; a >= 4 && i < kBombletCount; ++i) {
    const int fall = kBombletFall[i];
    const int y = y0 + a * 8 * fall / 100;
    const bool strikes = anyStrikes ? own.jitter3[i] % 2 == 1 : i == 3;
    const int bx = x + i * m / 7 - m / 2 - 20;
    if (!strikes || y < aim.y) {
      AddEffect(OwnLayer(), Extra(1), bx, y - kBombletSize, kBombletSize, kBombletSize, 0, (a + i) % 4 * kBombletSize);
      continue;
    }
    Impact(a);
    int landed = 0;
    while (y0 + landed * 8 * fall / 100 < aim.y) ++landed;
    const int step = (a - landed) / 4;
    if (step < kBlastSteps) {
      AddEffect(TargetLayer(), Extra(2), x - kBlastWidth / 2, aim.y - kBlastHeight / 2, kBlastWidth, kBlastHeight, 0,
                step * kBlastHeight);
    }
  }
  if (a / 4 <= 4) {
    AddEffect(OwnLayer(), EffectPicture(), x - 20, y0 + a * 8 - kBombSize, kBombSize, kBombSize, 0,
              a / 4 * kBombSize + 160);
  }
}

void KWTCBurstShotEffect::ComputeFrame(int a, int /*row*/, int& x, int& y, int& width, int& height, int& sourceX,
                                       int& sourceY) {
  constexpr int kSpriteRow[10] = {0, 1, 2, 3, 3, 3, 4, 5, 6, 7};
  constexpr int kPieces = 9, kPieceSize = 24;
  const tqCPoint from = ShotFromStart(a);
  const tqCPoint point = FlyToAndStop(a, from);
  x = point.x - 20;
  y = point.y;
  if (a / 3 < 10) {
    width = height = kBombSize;
    sourceX = 0;
    sourceY = kSpriteRow[a / 3] * kBombSize;
  }
  if (a / 3 < 6) return;
  PlaySoundOnce(2);
  const tqCPoint aim = Aim();
  int d = from.DistanceTo(point), s = 0;
  for (int k = 0; k < kPieces; ++k) {
    const int jitter = Own().jitter1[k] % 4;
    const int h = k <= 3 ? jitter + k : jitter - k + 9;
    if (point.y + h + s < aim.y) {
      AddEffect(OwnLayer(), Extra(1), point.x - h - d, point.y + h + s, kPieceSize, kPieceSize, 0, a % 4 * kPieceSize);
    }
    s += d / 8;
    d -= d / 4;
  }
}
