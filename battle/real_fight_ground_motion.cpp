// The ground troops of a battle film: the family's layout, wrecks and hit marks, and its classes by scene kind.
#include "battle/real_fight_ground_motion.h"

#include <algorithm>

#include "battle/real_fight_frame.h"
#include "battle/real_fight_picture.h"
#include "battle/real_fight_scene.h"

namespace {

constexpr int kInfantry = 18;
constexpr int kInfantryVariant = 7;
constexpr int kSelfPropelledGun = 27;
constexpr int kGroundRamEffect = 58;
constexpr int kRows[kRealFightFigures] = {0, 1, 2, 0, 1, 2, 0, 1, 2, 1};
constexpr int kRowScale[3] = {100, 87, 75};
// Source rectangles (x, y, width, height) by variant 5-13 and row.
constexpr int kSource[9][3][4] = {
    {{0, 0, 160, 80}, {160, 0, 140, 70}, {160, 70, 120, 60}},
    {{0, 0, 160, 160}, {160, 0, 140, 140}, {160, 140, 120, 120}},
    {{0, 0, 160, 80}, {160, 0, 140, 70}, {160, 70, 120, 60}},
    {{0, 0, 300, 100}, {300, 0, 262, 87}, {300, 87, 225, 75}},
    {{0, 0, 180, 120}, {180, 0, 157, 105}, {180, 105, 135, 90}},
    {{0, 0, 180, 240}, {180, 0, 157, 210}, {180, 210, 135, 180}},
    {{0, 0, 500, 100}, {0, 0, 500, 100}, {0, 0, 500, 100}},
    {{0, 0, 500, 160}, {0, 0, 500, 160}, {0, 0, 500, 160}},
    {{0, 0, 500, 100}, {0, 0, 500, 100}, {0, 0, 500, 100}},
};
// The y offsets of the tall variants' rows (6, 8, 9, 10), which stand on the same ground line.
int RowOffset(int variant, int row) {
  constexpr int kOffsets[4][3] = {{-80, -70, -60}, {-20, -17, -15}, {-40, -35, -30}, {-160, -140, -120}};
  switch (variant) {
    case 6:
      return kOffsets[0][row];
    case 8:
      return kOffsets[1][row];
    case 9:
      return kOffsets[2][row];
    case 10:
      return kOffsets[3][row];
    default:
      return 0;
  }
}

int Variant(int motionType) {
  switch (motionType) {
    case 17:
      return 5;
    case 43:
      return 6;
    case 18:
      return 7;
    case 19:
      return 8;
    case 38:
      return 9;
    case 44:
      return 10;
    case 39:
      return 11;
    case 40:
      return 12;
    case 41:
      return 13;
    default:
      return -1;
  }
}

bool IsWaterBackground(int number) {
  return number == 14 || number == 15 || (number >= 27 && number <= 29) || (number >= 50 && number <= 56);
}

// The close fight's formation, and the far side's at the other end of a wider view.
constexpr int kNearX[kRealFightFigures] = {500, 480, 560, 620, 580, 640, 740, 680, 720, 780};
constexpr int kNearY[kRealFightFigures] = {480, 430, 390, 480, 430, 390, 480, 430, 390, 430};
constexpr int kFarX[kRealFightFigures] = {1380, 1360, 1440, 1500, 1460, 1520, 1620, 1560, 1600, 1660};
constexpr int kLowY[kRealFightFigures] = {1040, 990, 950, 1040, 990, 950, 1040, 990, 950, 990};
constexpr int kDistantX[kRealFightFigures] = {3140, 3120, 3200, 3260, 3220, 3280, 3380, 3320, 3360, 3420};

}  // namespace

void KWTCRealFightGroundMotion::Layout(int i, int f) {
  KWTCRealFightSideState& side = Own();
  const KWTCRealFightSideState& other = Other();
  row_ = variant_ == kInfantryVariant ? 0 : kRows[i];
  const int* source = kSource[variant_ - 5][row_];
  sourceX_ = source[0];
  sourceY_ = source[1];
  width_ = source[2];
  height_ = source[3];
  // Sheets with a second pose: row 2 stands lower, and the second pose is taken against aircraft and by the
  // guns that fire high.
  constexpr int kTwoPoses[6] = {160, 320, 160, 200, 240, 0};
  constexpr int kRowTwoShift[6] = {70, 140, 70, 87, 105, 0};
  const KWTCRealFightPicture* picture = FigurePicture();
  if (variant_ <= 10 && picture != nullptr && kTwoPoses[variant_ - 5] > 0 &&
      picture->ColourRows() > kTwoPoses[variant_ - 5]) {
    if (row_ == 2) sourceY_ += kRowTwoShift[variant_ - 5];
    const bool raised =
        (real_fight_setup::WeaponTypeOf(scene_, side.weaponId) == kSelfPropelledGun && side.armSlot == 0) ||
        other.IsAirSide() || IsOneOf(side.effectKind, {31, 56});
    if (raised) sourceY_ += kSource[variant_ - 5][0][3];
  }
  if (side.motionType == kInfantry && side.effectKind != 0) {
    width_ = height_ = 0;
    KWTCRealFightFigure& figure = side.figures[i];
    if (figure.target >= 0 && figure.fireFrame == kRealFightUnset)
      figure.fireFrame = std::max(f, StrikesFirst() ? 90 : 30);
  }
  Place(i, f, row_);
  if (IsWaterBackground(side.background)) height_ -= kRowScale[row_] * 20 / 100;
}

void KWTCRealFightGroundMotion::PlaceFrom(int i, const int* xs, const int* ys, int singleX, int singleY, int wideX,
                                          int wideY, int tallWideY) {
  if (variant_ >= 11) {
    x_ = wideX;
    y_ = variant_ == 12 ? tallWideY : wideY;
  } else if (Single()) {
    x_ = singleX;
    y_ = singleY;
  } else {
    x_ = xs[i];
    y_ = ys[i] + RowOffset(variant_, row_);
  }
}

void KWTCRealFightGroundMotion::DrawDestruction(int j, int f) {
  const KWTCRealFightSideState& side = Own();
  const int t = f - side.destroyedAt[j];
  if (side.motionType == kInfantry) {
    if (!Aimed(j)) return;
    const int frame = std::min(t / 6, std::max(side.infantryFrames - 1, 0));
    AddSprite(scene_, side.depth[j], side.effectExtras[3], side.positionX[j] - 60, side.positionY[j] - 30, 120, 60, 0,
              frame * 60, side_, false);
    return;
  }
  if (t < 0 || t >= 24) return;
  if (row_ < 2) {
    AddSprite(scene_, side.depth[0], side.extraPictures[0], x_, y_ - 40, 200, 120, 0, t / 3 * 120, side_, false);
  } else {
    AddSprite(scene_, side.depth[0], side.extraPictures[1], x_, y_ - 27, 152, 95, 0, t / 3 * 95, side_, false);
  }
}

void KWTCRealFightGroundMotion::DrawHit(int j, int f) {
  if (IsOneOf(Other().effectKind, {20, 22, 23, 44, 57, 58})) {
    DrawGroundBlast(j, f);
  } else {
    DrawBoxHit(j, f);
  }
}

namespace {

// Troops in the close fight, firing after a pause.
class KWTCGroundMotionScene15 : public KWTCRealFightGroundMotion {
 public:
  using KWTCRealFightGroundMotion::KWTCRealFightGroundMotion;

 protected:
  void Place(int i, int /*f*/, int /*row*/) override { PlaceFrom(i, kNearX, kNearY, 580, 430, 380, 400, 340); }
  void ChooseFireFrame(int i, int f) override { FireAfterPause(i, f, 0); }
  // The close fight's rule at frame f: the fire frame after the side's pause, plus the delay.
  void FireAfterPause(int i, int f, int delay) {
    const int pause = OtherStrikesFirst() ? 14 : StrikesFirst() ? 89 : 29;
    if (f > pause) Own().figures[i].fireFrame = f + Own().jitter1[i] % 30 + delay;
  }
};

// Troops under an air attack: they answer as the aircraft come in view, dive or arrive.
class KWTCGroundMotionScene7 : public KWTCRealFightGroundMotion {
 public:
  using KWTCRealFightGroundMotion::KWTCRealFightGroundMotion;

 protected:
  void Place(int i, int /*f*/, int /*row*/) override { PlaceFrom(i, kNearX, kNearY, 580, 430, 380, 400, 340); }
  void ChooseFireFrame(int i, int f) override {
    KWTCRealFightSideState& side = Own();
    const KWTCRealFightSideState& other = Other();
    const int m = other.moveMarks[side.figures[i].target];
    const int oe = other.effectKind;
    bool fire = false;
    if (side.sceneKind == 9) {
      fire = StrikesFirst() ? m >= kMarkPastMiddle : m != kMarkHidden;
    } else if (!((oe >= 11 && oe <= 16) || oe == 24)) {
      fire = StrikesFirst() ? m == kMarkArrived : m != kMarkHidden;
    } else {
      fire = OtherStrikesFirst() ? m != kMarkHidden : m == kMarkArrived;
    }
    if (fire) side.figures[i].fireFrame = f + side.jitter1[i] % 15;
  }
};

// Tanks that drive into the close fight over the first two seconds.
class KWTCGroundMotionScene18 : public KWTCGroundMotionScene15 {
 public:
  using KWTCGroundMotionScene15::KWTCGroundMotionScene15;

 protected:
  void Place(int i, int f, int row) override {
    KWTCGroundMotionScene15::Place(i, f, row);
    if (f < 60) x_ += 440 - f * 440 / 60;
  }
  void ChooseFireFrame(int i, int f) override {
    if (f >= 30) FireAfterPause(i, f - 30, 45);
  }
};

// Troops at the far end of a wider view: artillery duels and the other side's approach.
class KWTCGroundMotionScene8 : public KWTCRealFightGroundMotion {
 public:
  using KWTCRealFightGroundMotion::KWTCRealFightGroundMotion;

 protected:
  void Place(int i, int /*f*/, int /*row*/) override { PlaceFrom(i, kFarX, kNearY, 1460, 430, 1260, 400, 340); }
  void ChooseFireFrame(int i, int f) override { FireWhenReady(i, f); }
};

// Troops seen from above, under bombers.
class KWTCGroundMotionScene10 : public KWTCRealFightGroundMotion {
 public:
  using KWTCRealFightGroundMotion::KWTCRealFightGroundMotion;

 protected:
  void Place(int i, int /*f*/, int /*row*/) override { PlaceFrom(i, kFarX, kLowY, 1460, 990, 1260, 960, 900); }
  void ChooseFireFrame(int i, int f) override {
    if (f >= 15) Own().figures[i].fireFrame = f;
  }
};

// Troops far apart: the distant side at the end of the long canvas.
class KWTCGroundMotionScene17 : public KWTCRealFightGroundMotion {
 public:
  using KWTCRealFightGroundMotion::KWTCRealFightGroundMotion;

 protected:
  void Place(int i, int /*f*/, int /*row*/) override { PlaceFrom(i, kDistantX, kNearY, 3220, 430, 3020, 400, 340); }
  void ChooseFireFrame(int i, int f) override { FireWhenReady(i, f); }
};

// Troops that charge into the ships they attack.
class KWTCGroundMotionScene12 : public KWTCRealFightGroundMotion {
 public:
  using KWTCRealFightGroundMotion::KWTCRealFightGroundMotion;

 protected:
  void Place(int i, int f, int row) override {
    RunIntoTarget(i, kNearX[i], kNearY[i], f * kRowScale[row] * 1320 / 100 / 150, 1320, 880, false);
  }
  void ChooseFireFrame(int i, int f) override { FireOnArrival(i, f); }
};

// Troops that an aircraft flies into: they stand at the far end, where the charging troops start, and hold their
// fire, since the aircraft's blow and its own loss are the whole exchange; their shots end at once, so that the
// film ends when the blow has landed.
class KWTCGroundMotionScene12Target : public KWTCRealFightGroundMotion {
 public:
  using KWTCRealFightGroundMotion::KWTCRealFightGroundMotion;

 protected:
  void Place(int i, int /*f*/, int /*row*/) override { PlaceFrom(i, kFarX, kNearY, 1460, 430, 1260, 400, 340); }
  void ChooseFireFrame(int i, int /*f*/) override {
    Own().figures[i].shotEnded = 1;
    if (Own().finished == 0) CheckSideFinished(scene_, side_);
  }
};

}  // namespace

std::unique_ptr<KWTCRealFightMotion> MakeGroundMotion(KWTCRealFightScene& scene, KWTCRealFightWindow& window, int s) {
  const int variant = Variant(scene.sides[s].motionType);
  if (variant < 0) return nullptr;
  switch (scene.sides[s].sceneKind) {
    case 7:
    case 9:
      return std::make_unique<KWTCGroundMotionScene7>(scene, window, s, variant);
    case 8:
    case 16:
      return std::make_unique<KWTCGroundMotionScene8>(scene, window, s, variant);
    case 10:
      return std::make_unique<KWTCGroundMotionScene10>(scene, window, s, variant);
    case 12:
      // Only the troops with the ramming weapon charge; troops that an aircraft rams would otherwise charge the
      // aircraft, all fall on arrival and leave the canvas.
      if (scene.sides[s].effectKind == kGroundRamEffect) {
        return std::make_unique<KWTCGroundMotionScene12>(scene, window, s, variant);
      }
      return std::make_unique<KWTCGroundMotionScene12Target>(scene, window, s, variant);
    case 15:
      return std::make_unique<KWTCGroundMotionScene15>(scene, window, s, variant);
    case 17:
    case 19:
      return std::make_unique<KWTCGroundMotionScene17>(scene, window, s, variant);
    case 18:
      return std::make_unique<KWTCGroundMotionScene18>(scene, window, s, variant);
    default:
      return nullptr;
  }
}
