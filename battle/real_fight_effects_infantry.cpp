// The effects of infantry, which draw the firing infantry themselves: pose sequences and loops, grenades, beams
// and the advance to close quarters.
#include <algorithm>
#include <vector>

#include "battle/real_fight_effects.h"
#include "battle/real_fight_frame.h"
#include "battle/real_fight_scene.h"

namespace {

// Draws the attacking infantry pose by pose, with their grenades, beams and explosions, and
// delivers the hit at a set frame or after the shot or the men arrive. Nothing goes back through
// the size and picture arguments; drawing goes through DrawInfantry, AddEffect and DrawBeam.
// Except in the loop, Mark carries the phase: up to 1 while firing or walking, 2 once the sequence
// is over or the target reached, 3 when the beam's explosion has ended. For throw, beam and
// advance, shotX holds the frame of arrival, not a position.
constexpr int kPoseHeight = 60;
// An infantry effect shows its last pose and delivers its hit at this effect frame.
constexpr int kInfantryImpact = 60;
constexpr int kBlastSize = 160, kBlastSteps = 15;

// The frames each pose of the kind's firing sequence lasts.
std::vector<int> SequenceSteps(int kind) {
  // The lengths add up to between 18 and 39 frames, less than kInfantryImpact, so the last pose is
  // held until the hit. The number of entries is also the number of poses.
  switch (kind) {
    case 59:
      return std::vector<int>(11, 3);
    case 60:
      return {3, 15, 3, 3, 3, 3, 3, 3};
    case 65:
      return {3, 15, 3, 3, 3, 3, 3};
    case 66:
      return {3, 15, 3, 3, 3, 3};
    case 68:
      return {3, 3, 3, 15, 3, 3, 6, 3};
    default:  // 61, 67
      return std::vector<int>(6, 3);
  }
}

}  // namespace

void KWTCInfantrySequenceEffect::ComputeFrame(int a, int /*row*/, int& x, int& y, int&, int&, int&, int&) {
  if (Own().life[figure_] <= 0) return;
  const std::vector<int> steps = SequenceSteps(kind_);
  const int last = static_cast<int>(steps.size()) - 1;
  int pose = last;
  if (Mark() <= 1) {
    int end = 0;
    pose = -1;
    // Finds the pose whose span holds the frame. For kind 66 the spans end at 3, 18, 21 and so on,
    // so frame 17 gives pose 1 and frame 18 pose 2; from frame 30 none fits.
    for (int i = 0; i <= last && pose < 0; ++i) {
      end += steps[i];
      if (a < end) pose = i;
    }
    if (pose < 0) {
      SetMark(2);
      pose = last;
    }
    const int soundPose = kind_ == 68 ? 4 : IsOneOf(kind_, {65, 66, 67}) ? 2 : -1;
    if (soundPose >= 0 && pose >= soundPose) PlaySoundOnce(2);
  }
  if (Mark() == 2 && a >= kInfantryImpact) Impact(a);
  DrawInfantry(x, y, pose * kPoseHeight);
}

void KWTCInfantryLoopEffect::ComputeFrame(int a, int /*row*/, int& x, int& y, int&, int&, int&, int&) {
  if (Own().life[figure_] <= 0) return;
  const int steps = kind_ == 62 ? 9 : kind_ == 63 ? 4 : 6;
  int pose = 0;
  PlaySoundOnce(2);
  if (a < kInfantryImpact) {
    // Kind 62 cycles through poses 0 to 7 in 24 frames, kind 63 through 0 to 2 in 9.
    pose = a / 3 % (steps - 1);
  } else {
    Impact(a);
  }
  DrawInfantry(x, y, pose * kPoseHeight);
}

void KWTCInfantryThrowEffect::ComputeFrame(int a, int /*row*/, int& x, int& y, int&, int&, int&, int&) {
  const bool alive = Own().life[figure_] > 0;
  // A fallen thrower still finishes the attack unless its side strikes first.
  if (!alive && StrikesFirst()) return;
  KWTCRealFightFigure& figure = Figure();
  const tqCPoint aim = Aim();
  int pose = 0;
  if (Mark() <= 1) {
    pose = std::min(a / 4, 6);
    if (a / 4 >= 3) {
      const tqCPoint from{x, y};
      const int distance = from.DistanceTo(aim);
      // The grenade leaves at frame 12, where step is 0, and covers 880 pixels in 60 frames,
      // measured along the straight line. At a distance of 440 it has come 425 on frame 41 and
      // lands on frame 42.
      const int step = (a * 880 - 10560) / 60;
      if (step < distance) {
        // The arc peaks 200 above a point three quarters of the way.
        tqCPoint control;
        from.Interpolate(control, aim, 3, 4);
        control.y -= 200;
        tqCPoint grenade;
        from.CurvePoint(grenade, control, aim, step, distance);
        AddEffect(OwnLayer(), Extra(2), grenade.x - 16, grenade.y - 16, 32, 16, 0, (figure_ + a - 12) % 6 * 16);
      } else {
        SetMark(2);
        figure.shotX = a;
      }
    }
  }
  // This is no else branch, so the frame of landing already shows the explosion and calls Impact.
  if (Mark() == 2) {
    const int e = a - figure.shotX;
    PlaySoundOnce(2);
    if (e / 3 < kBlastSteps) {
      Impact(a);
      AddEffect(OwnLayer(), Extra(3), aim.x - 80, aim.y - 120, kBlastSize, kBlastSize, e / 3 % 4 * kBlastSize,
                e / 12 * kBlastSize);
    }
    pose = 6;
  }
  DrawInfantry(x, y, pose * kPoseHeight);
}

void KWTCInfantryBeamEffect::ComputeFrame(int a, int row, int& x, int& y, int&, int&, int&, int&) {
  const bool alive = Own().life[figure_] > 0;
  if (!alive && StrikesFirst()) return;
  KWTCRealFightFigure& figure = Figure();
  const tqCPoint aim = Aim();
  int pose = 0;
  if (Mark() <= 2) {
    const int reach = std::max(x - aim.x, 0);
    if (a < 8) {
      pose = a / 4;
    } else {
      // Firing loops over poses 3 to 13, entered at pose 5 on frame 8.
      pose = a / 4 % 11 + 3;
      PlaySoundOnce(2);
      const int length = std::min((a - 8) * (a - 8), reach);
      // A fallen figure's beam is not drawn, but its length still counts, so the explosion and the
      // hit follow.
      if (alive) DrawBeam(OwnLayer(), Extra(2), x, x - length, y + RowScale(row) * 20 / 100, a % 6 * 32);
      // The mark test keeps the arrival frame from being reset while the beam stays on during the
      // explosion.
      if (Mark() <= 1 && (a - 8) * (a - 8) >= reach) {
        SetMark(2);
        figure.shotX = a;
      }
    }
  }
  if (Mark() == 2) {
    const int e = a - figure.shotX;
    if (e <= 14) {
      Impact(a);
      AddEffect(OwnLayer(), Extra(3), aim.x - 80, aim.y - 120, kBlastSize, kBlastSize, e % 4 * kBlastSize,
                e / 4 * kBlastSize);
    } else {
      SetMark(3);
    }
  }
  if (Mark() == 3) pose = 0;
  DrawInfantry(x, y, pose * kPoseHeight);
}

void KWTCInfantryAdvanceEffect::ComputeFrame(int a, int /*row*/, int&, int&, int&, int&, int&, int&) {
  if (Own().life[figure_] <= 0) {
    // A fallen figure never gets to Impact below, so the end of its side is checked from here.
    if (Own().finished == 0) CheckSideFinished(scene_, side_);
    return;
  }
  KWTCRealFightFigure& figure = Figure();
  tqCPoint aim = Aim();
  aim.y -= 30;
  int sourceY = 0;
  tqCPoint stand = aim;
  if (Mark() <= 1) {
    // The jitter gives the men different paces, from 11 pixels a frame at a divisor of 80 down to
    // about 5.5 at 159. At 80, a distance of 440 takes 40 frames.
    const int walk = a * 880 / (Own().jitter2[figure_] % 80 + 80);
    if (walk > 20) PlaySoundOnce(2);
    const int distance = start_.DistanceTo(aim);
    if (walk < distance) {
      start_.Interpolate(stand, aim, walk, distance);
      DrawInfantry(stand.x, stand.y, (a + figure_) / 6 % 4 * kPoseHeight);
      return;
    }
    SetMark(2);
    // Kinds 73 and 74 strike on arrival and then only stand; 71 and 72 strike after the poses
    // below.
    if (kind_ >= 73) Impact(a);
    figure.shotX = a;
    DrawInfantry(stand.x, stand.y, 0);
    return;
  }
  if (kind_ <= 72) {
    // The close attack's poses: the first of them taken off the effect frame while they fit.
    constexpr int kSteps[6] = {6, 3, 3, 3, 3, 3};
    const int n = kind_ == 71 ? 6 : 4;
    int remainder = a;
    for (int i = 0; i < n - 1 && remainder >= kSteps[i]; ++i) remainder -= kSteps[i];
    // For kind 71 the loop takes off 18 once the frame is that high. A figure arriving at frame 60
    // holds pose 0 until 84, reaches pose 2 at 90 and strikes at 114.
    int g = (remainder - figure.shotX) / 6;
    if (g >= n) {
      Impact(a);
      g = n - 1;
    }
    // Just after arrival g can be negative, which would pick a row above 180, where the attack
    // poses start.
    g = std::max(g, 0);
    if (kind_ == 71 && g == 2 && IsOneOf(Own().pictureSet, {5, 10, 111})) PlaySoundOnce(3);
    sourceY = g * kPoseHeight + 180;
  }
  DrawInfantry(stand.x, stand.y, sourceY);
}
