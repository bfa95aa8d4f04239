// The weapon effects' common frame routine, aiming, flight, impact and hit, flak bursts and trails.
#include "battle/real_fight_effect.h"

#include <algorithm>

#include "battle/real_fight_frame.h"
#include "battle/real_fight_scene.h"
#include "battle/real_fight_sound.h"
#include "battle/real_fight_window.h"

namespace {

// Carries one figure's shot through a frame of the film, from the muzzle along a line to the
// target, and there delivers the hit and its losses. Draw sets the origin and start point and then
// calls the derived class's ComputeFrame and DrawPart, which can use the flight, impact and trail
// helpers. The start point has to be set first, as Aim falls back on it when there is no target.
// Shot position, phase and the once-only marks are kept in the scene's side and figure state,
// where the next frame's object finds them.
constexpr int kAirRowScale[3] = {100, 83, 66};
constexpr int kGroundRowScale[3] = {100, 87, 75};
// The firing sound and the effect's two sound slots, played once per figure, are bits 0-2 of its flags.
constexpr int kFiringSoundPlayed = 1;
constexpr int kFlakSize = 72, kFlakSteps = 12;
constexpr int kSmokeLength = 800, kSmokeHeight = 13;
constexpr int kFullBlend = 16;

// A row outside 0-2 takes the nearest one, so row 5 of an air side gives 66.
int ScaleOf(const int (&table)[3], int row) { return table[std::clamp(row, 0, 2)]; }

}  // namespace

// A target outside the figure range becomes -1, which Aim, TargetLayer and ApplyHit test for, so
// none of them indexes the other side with a bad number.
KWTCRealFightEffect::KWTCRealFightEffect(KWTCRealFightScene& scene, KWTCRealFightWindow& window, int side, int figure,
                                         int target, int kind)
    : scene_(scene),
      window_(window),
      side_(side & 1),
      figure_(figure),
      target_(target >= 0 && target < kRealFightFigures ? target : -1),
      kind_(kind) {}

KWTCRealFightSideState& KWTCRealFightEffect::Own() const { return scene_.sides[side_]; }
KWTCRealFightSideState& KWTCRealFightEffect::Other() const { return scene_.sides[1 - side_]; }
KWTCRealFightFigure& KWTCRealFightEffect::Figure() const { return Own().figures[figure_]; }

int KWTCRealFightEffect::AirRowScale(int row) { return ScaleOf(kAirRowScale, row); }
int KWTCRealFightEffect::GroundRowScale(int row) { return ScaleOf(kGroundRowScale, row); }
int KWTCRealFightEffect::RowScale(int row) const { return Own().IsAirSide() ? AirRowScale(row) : GroundRowScale(row); }

tqCPoint KWTCRealFightEffect::MuzzlePoint(bool second, int scale) const {
  const KWTCRealFightSideState& own = Own();
  // Adding 50 rounds a positive value to the nearest pixel: 30 at 83 per cent is 2540 / 100 = 25.
  const int mx = second ? own.secondX : own.muzzleX, my = second ? own.secondY : own.muzzleY;
  return {origin_.x + (mx * scale + 50) / 100, origin_.y + (my * scale + 50) / 100};
}

bool KWTCRealFightEffect::StrikesFirst() const { return real_fight_setup::StrikesFirst(scene_, side_); }

bool KWTCRealFightEffect::AirSideIsSingle() const {
  // Side 1 is taken without a test when side 0 is not an air side, so the answer has a meaning
  // only if one of them is.
  const KWTCRealFightSideState& air = scene_.sides[0].IsAirSide() ? scene_.sides[0] : scene_.sides[1];
  return real_fight_setup::IsSingleFigure(air);
}

tqCPoint KWTCRealFightEffect::ShotFromStart(int frame) {
  KWTCRealFightFigure& figure = Figure();
  // Later frames return the stored point, so the line of flight keeps its beginning even if the
  // figure has moved since.
  if (frame == 0) {
    figure.shotX = start_.x;
    figure.shotY = start_.y;
  }
  return {figure.shotX, figure.shotY};
}

int KWTCRealFightEffect::Mark() const { return Own().shotMarks[figure_]; }
void KWTCRealFightEffect::SetMark(int mark) { Own().shotMarks[figure_] = static_cast<std::int16_t>(mark); }

int KWTCRealFightEffect::Restart(int frame) {
  // With the shot started at film frame 50 and effect frame 20, the start moves to 70, and the
  // next film frame is effect frame 1. The returned 0 can serve as the current frame at once.
  Figure().shotStart = static_cast<std::int16_t>(Figure().shotStart + frame);
  return 0;
}

void KWTCRealFightEffect::PlaySoundOnce(int slot) {
  // Slots 1, 2 and 3 use the bits 1, 2 and 4; the first is the one DrawWeaponEffect sets for the
  // firing sound.
  const int bit = 1 << (slot - 1);
  if ((Own().figureFlags[figure_] & bit) != 0) return;
  Own().figureFlags[figure_] |= bit;
  PlayBattleSound(scene_, side_, slot);
}

int KWTCRealFightEffect::CurrentFrame() const { return scene_.currentFrame; }
int KWTCRealFightEffect::OwnSceneKind() const { return Own().sceneKind; }
int KWTCRealFightEffect::Side0SceneKind() const { return scene_.sides[0].sceneKind; }
int KWTCRealFightEffect::OwnLayer() const { return Own().depth[figure_]; }
int KWTCRealFightEffect::TargetLayer() const { return target_ >= 0 ? Other().depth[target_] : OwnLayer(); }
int KWTCRealFightEffect::EffectPicture() const { return Own().effectPicture; }
int KWTCRealFightEffect::Extra(int number) const { return Own().effectExtras[number - 1]; }

void KWTCRealFightEffect::AddEffect(int layer, int picture, int x, int y, int width, int height, int sourceX,
                                    int sourceY) {
  AddSprite(scene_, layer, picture, x, y, width, height, sourceX, sourceY, side_, flip_);
}

void KWTCRealFightEffect::AddBlended(int layer, int picture, int x, int y, int width, int height, int sourceX,
                                     int sourceY, int level) {
  AddBlendedSprite(scene_, layer, picture, x, y, width, height, sourceX, sourceY, level, side_);
}

void KWTCRealFightEffect::DrawBeam(int layer, int picture, int right, int left, int y, int sourceY) {
  constexpr int kPiece = 128, kBeamHeight = 32;
  for (; right > left; right -= kPiece) {
    const int width = std::min(kPiece, right - left);
    // From 300 down to 0 this gives pieces at 172 and 44, then one 44 wide at 0 that takes the
    // picture from column 84, so the picture's right end joins the piece before.
    AddEffect(layer, picture, right - width, y, width, kBeamHeight, kPiece - width, sourceY);
  }
}

void KWTCRealFightEffect::DrawInfantry(int x, int y, int sourceY) {
  constexpr int kWidth = 120, kHeight = 60;
  KWTCRealFightSideState& own = Own();
  if (own.life[figure_] <= 0) return;
  AddEffect(OwnLayer(), Extra(1), x, y, kWidth, kHeight, 0, sourceY);
  // Aim reads this position for the other side's shots, so it must follow the place where the
  // figure is really drawn.
  own.positionX[figure_] = x + kWidth / 2;
  own.positionY[figure_] = y + kHeight / 2;
}

void KWTCRealFightEffect::Draw(int frame, int x, int y, int row) {
  origin_ = {x, y};
  const KWTCRealFightSideState& own = Own();
  // A single air figure keeps its muzzle point at full size in any row.
  if (own.IsAirSide() && real_fight_setup::IsSingleFigure(own)) {
    start_ = {x + own.muzzleX, y + own.muzzleY};
  } else {
    const int s = RowScale(row);
    start_ = {x + (own.muzzleX * s + 50) / 100, y + (own.muzzleY * s + 50) / 100};
  }
  int px = start_.x, py = start_.y, width = 0, height = 0, sourceX = 0, sourceY = 0;
  // This runs even for a figure beyond the side's shot count, because flight and impact may happen
  // inside it; only the main sprite and part 0 are held back.
  ComputeFrame(frame, row, px, py, width, height, sourceX, sourceY);
  if (figure_ < scene_.shots[side_]) {
    if (width > 0 && height > 0) AddEffect(OwnLayer(), EffectPicture(), px, py, width, height, sourceX, sourceY);
    DrawPart(0, frame, row, px, py);
  }
  for (int part = 1; part <= 3; ++part) DrawPart(part, frame, row, px, py);
}

tqCPoint KWTCRealFightEffect::Aim() const {
  if (target_ < 0) return start_;
  const KWTCRealFightSideState& other = Other();
  POINT aim{other.positionX[target_], other.positionY[target_]};
  // The target's position is in its own side's coordinates and must be converted before it can be
  // compared with the start point.
  aim = window_.SideToSide(1 - side_, aim, side_);
  // The shift applies when the target's number differs from the figure's own, and runs from -40 to
  // 39 for a jitter of 0 or more: 95 gives 15 - 40 = -25.
  if (target_ != figure_) aim.x += other.jitter2[figure_] % 80 - 40;
  return {static_cast<int>(aim.x), static_cast<int>(aim.y)};
}

tqCPoint KWTCRealFightEffect::FlyTo(int frame, const tqCPoint& from, bool keepFlying) {
  int travelled = TravelTime(frame);
  const tqCPoint aim = Aim();
  int distance = from.DistanceTo(aim);
  // A zero distance becomes 1 of 1, which counts as arrived and keeps the division of the line
  // away from zero.
  if (distance == 0) travelled = distance = 1;
  // Impact stands before keepFlying so that arrival always delivers the losses, even for a miss
  // that ends here. A miss that flies on with 250 travelled of 200 is drawn a quarter of the
  // distance past the target.
  if (travelled >= distance && (Impact(frame) || !keepFlying)) {
    Figure().shotEnded = 1;
    return aim;
  }
  // Before arrival, and past the target after a miss, along the same line.
  tqCPoint point;
  from.Interpolate(point, aim, travelled, distance);
  return point;
}

tqCPoint KWTCRealFightEffect::FlyToAndStop(int frame, const tqCPoint& from) {
  const int travelled = TravelTime(frame);
  const tqCPoint aim = Aim();
  const int distance = from.DistanceTo(aim);
  if (distance == 0 || travelled >= distance) {
    Impact(frame);
    Figure().shotEnded = 1;
    return aim;
  }
  tqCPoint point;
  from.Interpolate(point, aim, travelled, distance);
  return point;
}

bool KWTCRealFightEffect::Impact(int frame) {
  KWTCRealFightFigure& figure = Figure();
  // The mark is set before anything is delivered, so calling this on every frame after arrival
  // takes life only once.
  if (figure.impactDone != 0) return false;
  figure.impactDone = 1;
  const bool hit = figure.hitsScored >= 1;
  if (hit) ApplyHit(frame);
  // The other side's figures that fall with this shot.
  KWTCRealFightSideState& other = Other();
  bool felled = false;
  for (int j = 0; j < kRealFightFigures; ++j) {
    if (other.fallsWith[j] != figure_ || other.life[j] <= 0) continue;
    other.life[j] = 0;
    other.destroyedAt[j] = 0;
    felled = true;
  }
  // A hit leaves this sound to ApplyHit, so one shot does not play it twice.
  if (felled && !hit) PlayBattleSound(scene_, 1 - side_, 4);
  // Once per figure: the side's end is reckoned when the figure becomes done, not on every later frame, which
  // would keep moving the film's end away.
  CheckSideFinished(scene_, side_);
  return hit;
}

void KWTCRealFightEffect::ApplyHit(int /*frame*/) {
  ArmNameBlink(scene_, side_, CurrentFrame());
  if (target_ < 0) return;
  KWTCRealFightSideState& other = Other();
  const int hits = Figure().hitsScored;
  if (other.life[target_] > 0) {
    other.life[target_] -= hits;
    other.destroyedAt[target_] = 0;
    const KWTCRealFightFigure& struck = other.figures[target_];
    // A struck figure that has not fired yet still deals its blow before it goes, unless that would be the last.
    if (other.life[target_] > 0 && struck.shotStart == -1 && struck.target >= 0 && struck.target < kRealFightFigures) {
      std::int32_t& life = Own().life[struck.target];
      // With life 3 a blow of 2 leaves 1; with life 2 it is withheld, since nothing would remain.
      if (life - struck.hitsScored > 0) life -= struck.hitsScored;
    }
  }
  Own().struckAt[figure_] = CurrentFrame();
  PlayBattleSound(scene_, 1 - side_, 4);
}

void KWTCRealFightEffect::FlakBurst(int since) {
  // The halved count may reach 12, so the bursts last through frame 25.
  if (!Other().IsAirSide() || since < 0 || since / 2 > kFlakSteps) return;
  KWTCRealFightFigure& figure = Figure();
  // The aim is fixed when the bursts begin, so they stay in place while the target moves on. It is
  // kept in the same fields that ShotFromStart uses.
  if (since == 0) {
    const tqCPoint aim = Aim();
    figure.shotX = aim.x;
    figure.shotY = aim.y;
  }
  const int half = kFlakSize / 2;
  const int x = Own().jitter2[figure_] % 200 + figure.shotX - 100 - half;
  const int y = Own().jitter3[figure_] % 200 + figure.shotY - 100 - half;
  // The picture has four cells in a row, each shown for two frames: frame 10 takes column 5 % 4 =
  // 1 and row 1.
  AddEffect(TargetLayer(), Extra(1), x, y, kFlakSize, kFlakSize, (since / 2) % 4 * kFlakSize, since / 8 * kFlakSize);
}

void KWTCRealFightEffect::SmokeTrail(int frame, int x, int y, int length, int row) {
  length = std::min(length, kSmokeLength);
  // Past frame 50 the trail thins out; a level above full is drawn full.
  const int level = frame > 50 ? std::min((50 - frame) * 2 / 3 + 40, kFullBlend) : kFullBlend;
  if (length <= 0 || level <= 0) return;
  const int s = RowScale(row);
  AddBlended(OwnLayer(), Extra(1), x + (42 * s + 50) / 100 + (-1 * s + 50) / 100, y, length, kSmokeHeight,
             kSmokeLength - length, 0, level);
}

void KWTCRealFightEffect::StepTrail(int frame, int x, int y, const tqCPoint& step, const tqCPoint& source,
                                    const tqCPoint& offset, bool flag) {
  if (y < 0) return;
  // The trail is as long as the smaller of the two distances back to the start point. step.x must
  // be positive, because the loop shortens m by nothing else.
  int m = std::min(start_.y - offset.y - y, start_.x - offset.x - x);
  const int level = frame <= 50 ? kFullBlend : std::max(90 - frame, 0);
  int px = x + step.x, py = y + offset.y + step.y, column = source.x - step.x;
  while (m > 0) {
    // With m = 100 and step.x = 40 the pieces are 40, 40 and 20 wide; the last is moved right by
    // 20 in both place and picture, so it keeps its right edge.
    const int entry =
        m >= step.x ? AddBlendedSprite(scene_, OwnLayer(), Extra(1), px, py, step.x, source.y, column, 0, level, side_)
                    : AddBlendedSprite(scene_, OwnLayer(), Extra(1), px + step.x - m, py, m, source.y,
                                       column + step.x - m, 0, level, side_);
    if (entry < 0) break;  // the layer is full: the rest of the trail would be dropped as well
    px += step.x;
    py += flag ? step.x : step.y;
    column -= step.x;
    m -= step.x;
  }
}
