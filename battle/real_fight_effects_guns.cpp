// The effects of guns, cannon, artillery, anti-aircraft fire, small arms, contact weapons and beams.
#include <algorithm>

#include "battle/real_fight_effects.h"
#include "battle/real_fight_scene.h"
#include "model/game_types.h"

namespace {

// Turns the effect frame of direct-fire weapons into a muzzle flash, bursts or an explosion at the
// target, and the moment of the hit. Each ComputeFrame works out when the hit falls due and from
// then on calls Impact, with no test here whether it was already delivered. Flashes go back
// through the reference arguments, while explosions are added to the target layer directly. The
// beam alone keeps state: a mark, the frame of its arrival and its two ends, which ComputeFrame
// must set before DrawPart uses them.
constexpr int kFlashSize = 12;
// Backgrounds of water: a ground hit there raises a water column instead of earth.
bool IsWaterBackground(int background) {
  return IsOneOf(background, {13, 14, 15, 27, 28, 29}) || (background >= 50 && background <= 57);
}

}  // namespace

void KWTCMuzzleFireEffect::ComputeFrame(int a, int row, int& x, int& y, int& width, int& height, int& sourceX,
                                        int& sourceY) {
  // The flash fires for 60 frames either way; this moves only the hit and the explosion leading up
  // to it, which starts at frame 15 or 135.
  const int d = IsOneOf(Side0SceneKind(), {5, 6}) ? 150 : 30;
  if (a >= d) Impact(a);
  if (a < 60) {
    const int k = kind_;
    const int e = IsOneOf(k, {5, 6, 7, 48, 49, 50, 54}) ? 6 : IsOneOf(k, {8, 9, 10, 51, 52, 53, 55}) ? 20 : 3;
    // The flash is lit for two frames and dark for e: with e = 3 it shows at frames 0, 1, 5, 6, 10
    // and 11.
    if (a % (e + 2) < 2) {
      width = height = kFlashSize;
      // Kinds not named here, such as 3, 7 and 10, take the top row. Kinds 1 and 45 share row 24
      // and differ in the column chosen next.
      sourceY = IsOneOf(k, {1, 5, 8, 45, 48, 51, 54, 55}) ? 24
                : IsOneOf(k, {2, 6, 9, 46, 49, 52})       ? 12
                : k == 4                                  ? 36
                                                          : 0;
      sourceX = (k >= 45 && k <= 53) || k == 4 ? 0 : kFlashSize;
      if (row == 0) {
        x += 2;
        y += 1;
      } else if (row == 2) {
        x -= 1;
        y -= 1;
      }
    }
  }
  const KWTCRealFightSideState& other = Other();
  if (a >= d - 15 && (other.IsGroundSide() || other.IsSeaSide()) && !other.IsUnderwaterView()) {
    const int water = IsWaterBackground(other.background) ? 1 : 0;
    // A picture lasts two frames and a row holds three. With d = 30, frame 30 gives f = 7, so
    // column 1 of row 2. Water has a sixteenth picture, which begins a sixth row.
    const int f = (a - d + 15) / 2;
    if (f < water + 15) {
      const tqCPoint aim = Aim();
      AddEffect(TargetLayer(), Extra(water != 0 ? 2 : 1), aim.x - 70, aim.y - 50 + (other.IsSeaSide() ? 10 : 0), 140,
                80, f % 3 * 140, (a - d + 15) / 6 * 80);
    }
  }
}

void KWTCHeavyGunFlashEffect::ComputeFrame(int a, int row, int& x, int& y, int& width, int& height, int& sourceX,
                                           int& sourceY) {
  const int kind = OwnSceneKind();
  const int impactFrame = kind == 16 ? 50 : IsOneOf(kind, {17, 19}) ? 80 : 20;
  // The hit is tested before the early return, because it can fall due at frame 50 or 80, after
  // the flash has ended.
  if (a >= impactFrame) Impact(a);
  if (a >= 30) return;
  const bool second = kind_ == 30 && Other().IsAirSide();
  constexpr int kRowX[3] = {0, -2, -4}, kRowY[3] = {3, 0, -1};
  // The offset tables have three entries, so a row outside 0 to 2 takes the nearest one.
  const int r = std::clamp(row, 0, 2);
  const tqCPoint point = MuzzlePoint(second, GroundRowScale(r));
  x = point.x + kRowX[r];
  y = point.y + kRowY[r];
  width = height = kFlashSize;
  sourceX = second ? kFlashSize : 0;
  sourceY = a / 2 % 2 * kFlashSize;
}

void KWTCArtilleryEffect::ComputeFrame(int a, int row, int& x, int& y, int& width, int& height, int& sourceX,
                                       int& sourceY) {
  const int kind = OwnSceneKind();
  const int blast = kind == 16 ? 90 : IsOneOf(kind, {17, 19}) ? 120 : 60;
  if (a >= blast) Impact(a);
  if (a / 2 < 8) {
    // Row 2 shares the picture and scale of row 1 and is only shifted further, by -9 and -3 in
    // all.
    const int r = std::min(row, 1);
    const tqCPoint point = MuzzlePoint(kind_ == 27 && Other().IsAirSide(), GroundRowScale(r));
    x = point.x + (r == 1 ? -1 : 0) + (row == 2 ? -8 : 0);
    y = point.y + (r == 1 ? 1 : 0) + (row == 2 ? -4 : 0);
    width = r == 0 ? 64 : 54;
    height = r == 0 ? 50 : 42;
    sourceX = r == 0 ? 0 : 64;
    sourceY = a / 2 * height;
  }
  const int type = real_fight_setup::WeaponTypeOf(scene_, Own().weaponId);
  if (type == kWeaponTypeTowedAntiAircraftGun || type == kWeaponTypeSelfPropelledAntiAir) {
    // The jitter spreads the guns' bursts over frames 70 to 99, given values of zero or more.
    // FlakBurst gets the time since the burst's start, which is negative until then.
    const int s = Side0SceneKind() == 10 ? 70 + Own().jitter1[figure_] % 30 : 10;
    FlakBurst(a - s);
  }
}

void KWTCFlakEffect::ComputeFrame(int a, int /*row*/, int& x, int& y, int& width, int& height, int& sourceX,
                                  int& sourceY) {
  const int t = scene_.approachTime;
  // The hit is timed by the approach: if that takes 200 frames, it falls at frame 170, or at 95
  // for a side striking first on scene kind 11.
  int impactFrame = t - 30;
  if (OwnSceneKind() == 11) {
    if (StrikesFirst()) {
      impactFrame = t - 105;
    } else if (real_fight_setup::Side0StrikeMatchesGround(scene_) && AirSideIsSingle()) {
      impactFrame = t - 75;
    }
  } else if (OwnSceneKind() == 10 && scene_.firstStrike == 0) {
    impactFrame = t + 60;
  }
  if (a >= impactFrame) {
    // The flash is drawn only before the hit, so an early hit cuts its sixteen frames short.
    Impact(a);
  } else if (a / 2 < 8) {
    x -= 1;
    y += 3;
    width = 54;
    height = 42;
    sourceX = 64;
    sourceY = a / 2 * 42;
  }
  const int burstFrom = OwnSceneKind() == 10 ? 65 + Own().jitter1[figure_] % 30 : 5;
  FlakBurst(a - burstFrom);
}

void KWTCSmallArmsEffect::ComputeFrame(int a, int /*row*/, int& /*x*/, int& /*y*/, int& width, int& height,
                                       int& /*sourceX*/, int& sourceY) {
  const int kind = OwnSceneKind();
  int impactFrame = IsOneOf(kind, {19, 20}) ? 120 : 60;
  if (kind == 11 && !real_fight_setup::Side0StrikeMatchesGround(scene_) && AirSideIsSingle()) impactFrame = 180;
  if (a >= impactFrame) {
    Impact(a);
    Figure().shotEnded = 1;
  } else if (a / 2 <= 7) {
    width = height = kFlashSize;
    sourceY = a / 2 % 2 * kFlashSize;
  }
}

void KWTCContactEffect::ComputeFrame(int a, int, int&, int&, int&, int&, int&, int&) {
  // The ramming motion fires on arrival: the blow lands at once.
  if (a >= 0) Impact(a);
}

void KWTCBeamEffect::ComputeFrame(int a, int /*row*/, int& x, int& /*y*/, int& /*width*/, int& /*height*/,
                                  int& /*sourceX*/, int& /*sourceY*/) {
  int length = a * a;
  // On scene kind 16 the beam waits 30 frames, then grows at six tenths of the usual rate.
  if (OwnSceneKind() == 16) length = a >= 30 ? (a - 30) * (a - 30) * 6 / 10 : 0;
  const tqCPoint aim = Aim();
  const int reach = std::max(x - aim.x, 0);
  KWTCRealFightFigure& figure = Figure();
  // shotX holds the frame of arrival here, not a position, and the mark keeps it from being
  // overwritten on later frames. With a reach of 400 the beam arrives at frame 20.
  if (Mark() == 0 && length >= reach) {
    SetMark(1);
    figure.shotX = a;
  }
  beamFrom_ = x;
  beamTo_ = x - std::min(length, reach);
  if (Mark() != 1) return;
  const int e = a - figure.shotX;
  if (e / 3 < 15) {
    const int step = e / 3;
    AddEffect(TargetLayer(), Extra(1), aim.x - 80, aim.y - 120, 160, 160, step % 4 * 160, step / 4 * 160);
  }
  // The right end now follows, so the beam shrinks towards the target, and the hit waits until it
  // is gone. With a reach of 400 and arrival at frame 20, that is frame 76.
  if (e > 36) {
    const int tail = (e - 36) * (e - 36);
    beamFrom_ = x - std::min(tail, reach);
    if (tail >= reach) {
      Impact(a);
      figure.shotEnded = 1;
    }
  }
}

void KWTCBeamEffect::DrawPart(int part, int a, int /*row*/, int /*x*/, int y) {
  if (part == 0) DrawBeam(OwnLayer(), EffectPicture(), beamFrom_, beamTo_, y, a % 6 * 32);
}
