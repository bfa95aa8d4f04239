// The figures of one side in a frame of the battle film: the frame's steps common to every motion class.
#include "battle/real_fight_motion.h"

#include <algorithm>

#include "battle/real_fight_air_motion.h"
#include "battle/real_fight_effect.h"
#include "battle/real_fight_frame.h"
#include "battle/real_fight_ground_motion.h"
#include "battle/real_fight_scene.h"
#include "battle/real_fight_ship_motion.h"
#include "battle/real_fight_sound.h"
#include "battle/real_fight_window.h"

namespace {

// Runs one side's figures through a frame and keeps the state that both sides share. RunMotion
// goes over the figure slots twice: the first pass places a figure and starts or continues its
// shot, the second places it again and draws hits, the living figure or the fading wreck. Layout
// comes from the derived classes and sets the place that the drawing steps read, so it must run
// for the same slot first. DrawFigure records aim positions in the side, and the other side's
// FireShot and TargetAim depend on them.
constexpr int kInfantry = 18;
constexpr int kHitSound = 4;
constexpr int kFadeFrames = 32;

}  // namespace

KWTCRealFightMotion::KWTCRealFightMotion(KWTCRealFightScene& scene, KWTCRealFightWindow& window, int side, int variant)
    : scene_(scene),
      window_(window),
      side_(side),
      variant_(variant),
      single_(real_fight_setup::IsSingleFigure(scene.sides[side])) {}

KWTCRealFightSideState& KWTCRealFightMotion::Own() const { return scene_.sides[side_]; }
KWTCRealFightSideState& KWTCRealFightMotion::Other() const { return scene_.sides[1 - side_]; }
const KWTCRealFightPicture* KWTCRealFightMotion::FigurePicture() const {
  return window_.pictures.Get(Own().figurePicture);
}
bool KWTCRealFightMotion::StrikesFirst() const { return real_fight_setup::StrikesFirst(scene_, side_); }
bool KWTCRealFightMotion::OtherStrikesFirst() const { return real_fight_setup::StrikesFirst(scene_, 1 - side_); }

void KWTCRealFightMotion::RunMotion(int frame) {
  KWTCRealFightSideState& side = Own();
  const KWTCRealFightSideState& other = Other();
  for (int i = 0; i < kRealFightFigures; ++i) {
    Layout(i, frame);
    KWTCRealFightFigure& figure = side.figures[i];
    if (side.effectKind <= 0 || figure.target < 0) continue;
    if (figure.fireFrame == kRealFightUnset) ChooseFireFrame(i, frame);
    if (frame >= figure.fireFrame && figure.shotEnded == 0) FireShot(i, frame);
  }
  const bool hidden = side.country == kUnknownSideCountry;
  const bool keepsOne = side.unitsBefore == 1 && side.unitsAfter == 1;
  for (int j = 0; j < kRealFightFigures; ++j) {
    // x_, y_ and the sheet offsets hold one figure at a time, so the place is worked out again for
    // this pass.
    Layout(j, frame);
    // Comes before the presence test because struckAt belongs to the other side's slot j:
    // DrawGroundBlast draws at that shooter's target, which may be another slot than j.
    if (other.struckAt[j] != -1) DrawHit(j, frame);
    if (side.present[j] == 0) continue;
    if (side.life[j] > 0 || keepsOne) {
      DrawFigure(j);
      continue;
    }
    if (side.destroyedAt[j] == -1) continue;
    // -1 means not destroyed and 0 destroyed but not yet timed; the stamp starts the fade. Stamped
    // at frame 200, the level is 16 then, 8 at 216 and 1 at 230, the last frame drawn.
    if (side.destroyedAt[j] == 0) side.destroyedAt[j] = frame;
    DestroyedDrift(j, frame);
    if (!hidden && side.motionType != kInfantry) {
      // The wreck fades from level 16 to 0 over 32 frames.
      const int level = (side.destroyedAt[j] - frame + kFadeFrames) / 2;
      if (level > 0) {
        AddBlendedSprite(scene_, side.depth[j], side.figurePicture, x_, y_, width_, height_, sourceX_, sourceY_, level,
                         side_);
      }
    }
    DrawDestruction(j, frame);
  }
}

void KWTCRealFightMotion::FireShot(int i, int frame) {
  KWTCRealFightSideState& side = Own();
  KWTCRealFightFigure& figure = side.figures[i];
  if (figure.shotStart < 0) {
    if (frame < figure.fireFrame) return;
    // A target without a recorded position delays the shot, and the next frame tries again;
    // infantry start regardless.
    const bool aimed = Other().positionX[figure.target] != kRealFightUnset;
    if (!aimed && side.motionType != kInfantry) return;
    figure.shotStart = static_cast<std::int16_t>(frame);
    // Carriers and infantry hand the shot over in its first phase: the drop or the soldier's act.
    if (side.shotMarks[i] == 0 && (side.motionType == kInfantry || IsOneOf(side.effectKind, {17, 18, 24}))) {
      side.shotMarks[i] = 1;
    }
  }
  DrawWeaponEffect(scene_, window_, frame - figure.shotStart, side_, i, figure.target, x_, y_, row_);
}

void KWTCRealFightMotion::DrawFigure(int j) {
  KWTCRealFightSideState& side = Own();
  const KWTCRealFightSideState& other = Other();
  const KWTCRealFightPicture* picture = FigurePicture();
  if (side.country != kUnknownSideCountry) {
    RealFightAddFigure(scene_, side.depth[j], side.figurePicture, x_, y_, width_, height_, sourceX_, sourceY_, side_);
    // Ships leave a wake along their waterline.
    if (picture != nullptr && side.motionType >= 24 && side.motionType <= 26) {
      constexpr int kWakeWidth[3] = {200, 400, 560};
      AddSprite(scene_, side.depth[j], side.effectExtras[3], x_ + picture->left, y_ + picture->bottom,
                kWakeWidth[side.motionType - 24], 8, 0, scene_.currentFrame / 4 % 4 * 8, side_, false);
    }
  }
  // Infantry with a weapon are drawn by their effect, which keeps their aim position.
  if (side.motionType == kInfantry && side.effectKind != 0) return;
  // Aim positions are recorded for a hidden side too, though its figure is not drawn, so that the
  // other side can still fire at it.
  const int bottom = y_ + (picture != nullptr ? picture->bottom : height_);
  side.positionX[j] = x_ + width_ / 2;
  if (IsOneOf(other.effectKind, {17, 18, 36, 37, 41, 57, 58})) {
    side.positionY[j] = bottom;
  } else if (IsOneOf(other.effectKind, {23, 44})) {
    side.positionY[j] = bottom - 15;
  } else {
    side.positionY[j] = side.IsGroundSide() ? y_ + height_ - 30 : y_ + height_ * 3 / 4;
  }
  if (side.IsUnderwaterView() && IsOneOf(other.effectKind, {36, 37})) side.positionY[j] -= 17;
}

void KWTCRealFightMotion::FireWhenReady(int i, int frame) {
  const int t = scene_.approachTime;
  const bool nobody = scene_.firstStrike != 1 && scene_.firstStrike != 2;
  // With approach time 60 the first striker may fire from frame 75, side 1 from 45 when nobody
  // strikes first, and the rest from 15. The jitter then adds up to 29 frames.
  const int from = StrikesFirst() ? t + 15 : nobody && side_ == 1 ? t - 15 : 15;
  if (frame >= from) Own().figures[i].fireFrame = frame + Own().jitter1[i] % 30;
}

bool KWTCRealFightMotion::Aimed(int j) const {
  return j >= 0 && Own().positionX[j] != kRealFightUnset && Own().positionY[j] != kRealFightUnset;
}

bool KWTCRealFightMotion::TargetAim(int i, int& aimX, int& aimY) const {
  const int target = Own().figures[i].target;
  if (target < 0) return false;
  const KWTCRealFightSideState& other = Other();
  if (other.positionX[target] == kRealFightUnset) return false;
  POINT point = window_.SideToSide(1 - side_, POINT{other.positionX[target], other.positionY[target]}, side_);
  // A shot at the slot of its own number stays exact, and others are scattered sideways: a jitter
  // of 90 moves the aim by 10 - 40 = -30 pixels.
  if (target != i) point.x += other.jitter2[i] % 80 - 40;
  aimX = point.x;
  aimY = point.y;
  return true;
}

void KWTCRealFightMotion::ArriveAtTarget(int i) {
  KWTCRealFightSideState& side = Own();
  // The life test lets the sound and the destruction happen once, though RunIntoTarget can call
  // this again in later frames. The 0 is replaced by the frame number in RunMotion's second pass.
  if (side.life[i] > 0) {
    side.life[i] = 0;
    side.destroyedAt[i] = 0;
    PlayBattleSound(scene_, side_, kHitSound);
  }
  side.moveMarks[i] = kMarkArrived;
}

void KWTCRealFightMotion::RunIntoTarget(int i, int x0, int y0, int d, int start, int span, bool checkFinished) {
  KWTCRealFightSideState& side = Own();
  int ax = 0, ay = 0;
  if (!TargetAim(i, ax, ay)) {
    x_ = x0 + 880;
    y_ = y0;
    return;
  }
  ay -= 40;
  x_ = x0 - d + start;
  // The height follows the distance travelled: with x0 900, ax 100, y0 300, ay 340 and no start or
  // span, d = 400 gives x 500 and y 320. The floor of 1 keeps the divisor positive when the target
  // is not to the left.
  y_ = y0 + d * (ay - y0) / std::max(x0 - ax + span, 1);
  if (x_ <= 880 - width_ && side.moveMarks[i] < kMarkInView) side.moveMarks[i] = kMarkInView;
  if (x_ <= ax) {
    x_ = ax;
    y_ = ay;
    ArriveAtTarget(i);
  } else if (side.life[i] <= 0 && x_ >= 880 && side.figures[i].shotEnded == 0) {
    side.figures[i].shotEnded = 1;
    if (checkFinished) CheckSideFinished(scene_, side_);
  }
}

void KWTCRealFightMotion::FireOnArrival(int i, int frame) {
  if (Own().moveMarks[i] == kMarkArrived) Own().figures[i].fireFrame = frame;
}

void KWTCRealFightMotion::DrawGroundBlast(int j, int frame) {
  const KWTCRealFightSideState& side = Own();
  const KWTCRealFightSideState& other = Other();
  const int t = frame - other.struckAt[j];
  const int aimed = other.figures[j].target;
  if (t < 0 || t / 2 > 21 || !Aimed(aimed)) return;
  // Effects 20, 22 and 23 load their blast second. The sheet has three cells a row, shown two
  // frames each: t = 20 is cell 10, at column 1 and row 3.
  const int extra = other.effectExtras[IsOneOf(other.effectKind, {20, 22, 23}) ? 1 : 0];
  AddSprite(scene_, side.depth[0], extra, side.positionX[aimed] - 20, side.positionY[aimed] - 44, 248, 88,
            t / 2 % 3 * 248, t / 6 * 88, side_, false);
}

void KWTCRealFightMotion::DrawBoxHit(int j, int frame) {
  const KWTCRealFightSideState& side = Own();
  const int t = frame - Other().struckAt[j];
  if (t < 0 || t >= 24) return;
  const KWTCRealFightPicture* picture = FigurePicture();
  // The cell is 152 wide, so 76 would centre it; the jitter moves it up to 19 pixels further left.
  const int shift = side.jitter2[j] % 20 + 76;
  int hx = 0, hy = 0;
  if (side.motionType == kInfantry) {
    if (!Aimed(j)) return;
    hx = side.positionX[j] - shift;
    hy = side.positionY[j] - 55;
  } else {
    const int left = picture != nullptr ? picture->left : 0, right = picture != nullptr ? picture->right : width_;
    const int bottom = picture != nullptr ? picture->bottom : height_;
    hx = x_ + (left + right) / 2 - shift;
    hy = y_ + bottom - 95;
  }
  AddSprite(scene_, side.depth[0], side.extraPictures[1], hx, hy, 152, 95, 0, t / 3 * 95, side_, false);
}

std::unique_ptr<KWTCRealFightMotion> MakeRealFightMotion(KWTCRealFightScene& scene, KWTCRealFightWindow& window,
                                                         int side) {
  // A maker returns null for a side it does not serve, so the first one that answers decides.
  if (auto motion = MakeAirMotion(scene, window, side)) return motion;
  if (auto motion = MakeGroundMotion(scene, window, side)) return motion;
  return MakeShipMotion(scene, window, side);
}
