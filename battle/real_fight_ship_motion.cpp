// The ships of a battle film: the family's layout, sinking and hit marks, and its classes by scene kind.
#include "battle/real_fight_ship_motion.h"

#include <algorithm>

#include "battle/real_fight_frame.h"
#include "battle/real_fight_picture.h"
#include "battle/real_fight_scene.h"
#include "battle/real_fight_window.h"

namespace {

// Draws one side's ship in the battle film and decides where it lies and when it fires.
// MakeShipMotion picks a class by motion type, scene kind and effect kind; Layout then sets size
// and picture row and hands over to that class's Place, while ChooseFireFrame writes fireFrame
// into the shared side state. The drawing methods read both sides: the own side gives pictures and
// positions, the other its effect kind and the frames at which its shots struck. The size and
// place tables are indexed by variant minus 14, so their rows must stay in the order of variants
// 14 to 17.
constexpr int kSubmarine = 17;
constexpr int kSize[4][2] = {{200, 120}, {400, 150}, {560, 200}, {240, 130}};

// Motion types 24 to 27 become variants 14 to 17, so type 27 gives the submarine. Other types give
// -1, which must not reach the size and place tables.
int Variant(int motionType) { return motionType >= 24 && motionType <= 27 ? motionType - 10 : -1; }

bool IsWaterBorne(int kind) { return IsOneOf(kind, {17, 18, 36, 37, 41}); }

}  // namespace

void KWTCRealFightShipMotion::Layout(int i, int f) {
  const KWTCRealFightSideState& side = Own();
  row_ = 0;
  sourceX_ = sourceY_ = 0;
  width_ = kSize[variant_ - 14][0];
  height_ = kSize[variant_ - 14][1];
  if (variant_ == kSubmarine) {
    // The submarine's picture is cut in rows 130 high, so offsets 130 and 260 are rows 1 and 2;
    // the division below turns the offset back into the row number.
    sourceY_ = side.IsUnderwaterView() ? 130 : 260;
    // Side 0's submarine is aimed at by the bounds of the frame it shows.
    if (side_ == 0 && f == 0) {
      if (KWTCRealFightPicture* picture = window_.pictures.Get(side.figurePicture)) {
        picture->ComputeBounds(side.motionType, sourceY_ / 130);
      }
    }
  }
  // Place comes last because some overrides compute from width_ and height_, which must already
  // hold this variant's size.
  Place(i, f, row_);
}

void KWTCRealFightShipMotion::PlaceAt(const int (*places)[2]) {
  x_ = places[variant_ - 14][0];
  y_ = places[variant_ - 14][1];
}

void KWTCRealFightShipMotion::DrawUnderWater(int j, int f) {
  const KWTCRealFightSideState& side = Own();
  const KWTCRealFightSideState& other = Other();
  // The clock starts when the shot of the other side's figure j struck, and the blast is centred
  // on the figure that shot aimed at. Twenty cells, four to a row, last two frames each: t = 18 is
  // cell 9, column 1 of row 2, cut at 88, 176.
  const int t = f - other.struckAt[j];
  const int aimed = other.figures[j].target;
  if (t < 0 || t / 2 >= 20 || !Aimed(aimed)) return;
  AddSprite(scene_, side.depth[0], side.extraPictures[0], side.positionX[aimed] - 44, side.positionY[aimed] - 44, 88,
            88, t / 2 % 4 * 88, t / 8 * 88, side_, false);
}

void KWTCRealFightShipMotion::DrawWaterColumn(int j, int t) {
  const KWTCRealFightSideState& side = Own();
  if (t < 0 || t >= 56 || !Aimed(j)) return;
  // Fourteen cells of four frames fill the 56 frames; t = 30 gives cell 7, cut at 360, 128. The
  // column is centred across the position and reaches 98 pixels above it and 30 below.
  const int k = t / 4;
  AddSprite(scene_, side.depth[0], side.extraPictures[0], side.positionX[j] - 60, side.positionY[j] - 98, 120, 128,
            k % 4 * 120, k / 4 * 128, side_, false);
}

void KWTCRealFightShipMotion::DrawDeckFire(int j, int t) {
  const KWTCRealFightSideState& side = Own();
  if (t < 0 || t >= 24) return;
  const KWTCRealFightPicture* picture = FigurePicture();
  // The fire is placed by the picture's bounds, or by the full figure size when there is no
  // picture. Its lower edge meets the bottom bound, and its eight cells last three frames each.
  const int left = picture != nullptr ? picture->left : 0, right = picture != nullptr ? picture->right : width_;
  const int bottom = picture != nullptr ? picture->bottom : height_;
  AddSprite(scene_, side.depth[0], side.extraPictures[0], x_ + (left + right) / 2 + side.jitter2[j] % 20 - 80,
            y_ + bottom - 88, 156, 88, 0, t / 3 * 88, side_, false);
}

void KWTCRealFightShipMotion::DrawDestruction(int j, int f) {
  const KWTCRealFightSideState& side = Own();
  if (side.IsUnderwaterView()) {
    DrawUnderWater(j, f);
  } else if (IsWaterBorne(Other().effectKind)) {
    // Here j is the ship's own figure and the clock starts at its destruction, unlike in DrawHit.
    DrawWaterColumn(j, f - side.destroyedAt[j]);
  } else {
    DrawDeckFire(j, f - side.destroyedAt[j]);
  }
}

void KWTCRealFightShipMotion::DrawHit(int j, int f) {
  const KWTCRealFightSideState& side = Own();
  const KWTCRealFightSideState& other = Other();
  const int oe = other.effectKind;
  // In a hit, j numbers the other side's figure, so the time comes from that side and the water
  // column below has to look up the figure's target to find its place.
  const int t = f - other.struckAt[j];
  if (side.IsUnderwaterView()) {
    DrawUnderWater(j, f);
  } else if (IsOneOf(oe, {11, 12, 13, 19, 25, 26, 27})) {
    DrawDeckFire(j, t);
  } else if (IsOneOf(oe, {17, 18, 36, 37, 41, 57, 58})) {
    DrawWaterColumn(other.figures[j].target, t);
  } else if (IsOneOf(oe, {20, 22, 23, 44})) {
    DrawGroundBlast(j, f);
  } else {
    DrawBoxHit(j, f);
  }
}

namespace {

// Each y is 480 minus the variant's height, so every hull rests on the same line: 360 + 120 and
// 280 + 200 both give 480. The other tables shift this one, by 880, 1760 or 2640 across, or by 880
// across and 560 down. A changed size in kSize needs new places in all five.
constexpr int kNearPlaces[4][2] = {{600, 360}, {440, 330}, {320, 280}, {560, 350}};
constexpr int kFarPlaces[4][2] = {{1480, 360}, {1320, 330}, {1200, 280}, {1440, 350}};
constexpr int kLowPlaces[4][2] = {{1480, 920}, {1320, 890}, {1200, 840}, {1440, 910}};
constexpr int kDistantPlaces[4][2] = {{3240, 360}, {3080, 330}, {2960, 280}, {3200, 350}};
constexpr int kChasePlaces[4][2] = {{2360, 360}, {2200, 330}, {2080, 280}, {2320, 350}};

// A ship under an air attack, answering as the aircraft come in view or arrive.
class KWTCShipMotionScene7 : public KWTCRealFightShipMotion {
 public:
  using KWTCRealFightShipMotion::KWTCRealFightShipMotion;

 protected:
  void Place(int /*i*/, int /*f*/, int /*row*/) override { PlaceAt(kNearPlaces); }
  void ChooseFireFrame(int i, int f) override {
    KWTCRealFightSideState& side = Own();
    const KWTCRealFightSideState& other = Other();
    // The ship times its fire by how far its own target has come, not by the frame number.
    const int m = other.moveMarks[side.figures[i].target];
    const int oe = other.effectKind;
    bool fire = false;
    if (side.sceneKind == 9) {
      fire = StrikesFirst() ? m >= kMarkPastMiddle : m != kMarkHidden;
    } else if ((oe >= 11 && oe <= 16) || oe == 24) {
      // When neither side strikes first, this branch waits for the target to arrive, while the one
      // below fires as soon as the target is no longer hidden.
      fire = OtherStrikesFirst() ? m != kMarkHidden : m == kMarkArrived;
    } else {
      fire = StrikesFirst() ? m == kMarkArrived : m != kMarkHidden;
    }
    if (fire) side.figures[i].fireFrame = f;
  }
};

// Ships at the far end of the view, firing from frame 30.
class KWTCShipMotionScene12 : public KWTCRealFightShipMotion {
 public:
  using KWTCRealFightShipMotion::KWTCRealFightShipMotion;

 protected:
  void Place(int /*i*/, int /*f*/, int /*row*/) override { PlaceAt(kFarPlaces); }
  void ChooseFireFrame(int i, int f) override {
    if (f >= 30) Own().figures[i].fireFrame = f;
  }
};

// A ship seen from above, under bombers.
class KWTCShipMotionScene10 : public KWTCRealFightShipMotion {
 public:
  using KWTCRealFightShipMotion::KWTCRealFightShipMotion;

 protected:
  void Place(int /*i*/, int /*f*/, int /*row*/) override { PlaceAt(kLowPlaces); }
  void ChooseFireFrame(int i, int f) override {
    // A side that strikes first gets no fire frame from this class.
    if (f >= 15 && !StrikesFirst()) Own().figures[i].fireFrame = f;
  }
};

// Ships close to each other exchanging broadsides.
class KWTCShipMotionScene20 : public KWTCRealFightShipMotion {
 public:
  using KWTCRealFightShipMotion::KWTCRealFightShipMotion;

 protected:
  void Place(int /*i*/, int /*f*/, int /*row*/) override { PlaceAt(kFarPlaces); }
  void ChooseFireFrame(int i, int f) override { FireWhenReady(i, f); }
};

// Ships far apart, at the end of the long canvas.
class KWTCShipMotionScene11 : public KWTCRealFightShipMotion {
 public:
  using KWTCRealFightShipMotion::KWTCRealFightShipMotion;

 protected:
  void Place(int /*i*/, int /*f*/, int /*row*/) override { PlaceAt(kDistantPlaces); }
  void ChooseFireFrame(int i, int f) override { FireWhenReady(i, f); }
};

// A ship hunting a submarine seen under water: the first to strike fires while the camera shows it.
class KWTCShipMotionScene23 : public KWTCRealFightShipMotion {
 public:
  using KWTCRealFightShipMotion::KWTCRealFightShipMotion;

 protected:
  void Place(int /*i*/, int /*f*/, int /*row*/) override { PlaceAt(kChasePlaces); }
  void ChooseFireFrame(int i, int f) override {
    KWTCRealFightSideState& side = Own();
    // The camera position to wait for depends on whether side 0 strikes first, whichever side this
    // ship is on.
    const int c = real_fight_setup::StrikesFirst(scene_, 0) ? 0 : 1760;
    const bool nobody = scene_.firstStrike != 1 && scene_.firstStrike != 2;
    const int jitter = side.jitter1[i] % 30;
    if (StrikesFirst()) {
      // The fire frame is booked ahead, counted from a frame on which the camera stands exactly at
      // c. With jitter1 at 47 the remainder is 17, so the shot falls 107 frames later; the spread
      // keeps figures from firing together.
      if (window_.cameraX == c) side.figures[i].fireFrame = f + 90 + jitter;
    } else if (side_ == 1 && nobody) {
      if (window_.cameraX == c) side.figures[i].fireFrame = f + 60 + jitter;
    } else if (f >= 15) {
      side.figures[i].fireFrame = f + jitter;
    }
  }
};

// A submarine that rams its target.
class KWTCShipMotionScene12Ram : public KWTCRealFightShipMotion {
 public:
  using KWTCRealFightShipMotion::KWTCRealFightShipMotion;

 protected:
  void Place(int i, int f, int /*row*/) override {
    KWTCRealFightSideState& side = Own();
    if (side.figures[i].target < 0) {
      PlaceAt(kFarPlaces);
      return;
    }
    int ax = 0, ay = 0;
    if (!TargetAim(i, ax, ay)) {
      x_ = 1980;
      y_ = 0;
      return;
    }
    // The run covers 1120 pixels in 150 frames: x_ is 1980 at frame 0, 1420 at frame 75 and 860 at
    // frame 150. The multiplication comes first so that the integer division does not lose the
    // speed.
    x_ = 1980 - f * 1120 / 150;
    y_ = ay - height_ + 20;
    // The mark is only ever raised here, so a later mark is not set back. A hull 240 wide passes
    // 640 at frame 180.
    if (x_ <= 880 - width_ && side.moveMarks[i] < kMarkInView) side.moveMarks[i] = kMarkInView;
    // Testing the mark as well keeps a rammer that has arrived pinned to its target, even if the
    // aim point moves further left.
    if (x_ <= ax || side.moveMarks[i] == kMarkArrived) {
      x_ = ax;
      ArriveAtTarget(i);
    } else if (side.life[i] <= 0 && x_ >= 880) {
      // A rammer out of life while still at 880 or beyond has its shot ended here, without
      // reaching the target.
      side.figures[i].shotEnded = 1;
    }
  }
  void ChooseFireFrame(int i, int f) override { FireOnArrival(i, f); }
  // The rammer goes down after the blow.
  void DestroyedDrift(int j, int f) override { y_ += f - Own().destroyedAt[j]; }
};

// A ship seen from above in the middle of the view; it does not fire.
class KWTCShipMotionScene13 : public KWTCRealFightShipMotion {
 public:
  using KWTCRealFightShipMotion::KWTCRealFightShipMotion;

 protected:
  void Place(int /*i*/, int /*f*/, int /*row*/) override {
    x_ = (880 - width_) / 2;
    y_ = 840;
  }
  void ChooseFireFrame(int /*i*/, int /*f*/) override {}
};

}  // namespace

std::unique_ptr<KWTCRealFightMotion> MakeShipMotion(KWTCRealFightScene& scene, KWTCRealFightWindow& window, int s) {
  const KWTCRealFightSideState& side = scene.sides[s];
  const int variant = Variant(side.motionType);
  // This test must precede the switch, since the classes use the variant as a table index without
  // checking it.
  if (variant < 0) return nullptr;
  switch (side.sceneKind) {
    case 7:
    case 9:
      return std::make_unique<KWTCShipMotionScene7>(scene, window, s, variant);
    case 10:
      return std::make_unique<KWTCShipMotionScene10>(scene, window, s, variant);
    case 11:
    case 19:
    case 21:
    case 22:
    case 24:
      return std::make_unique<KWTCShipMotionScene11>(scene, window, s, variant);
    case 12:
      // Within kind 12 the effect kind decides: 57 moves the ship into its target, the rest leave
      // it in place to fire from frame 30.
      if (side.effectKind == 57) return std::make_unique<KWTCShipMotionScene12Ram>(scene, window, s, variant);
      return std::make_unique<KWTCShipMotionScene12>(scene, window, s, variant);
    case 13:
      return std::make_unique<KWTCShipMotionScene13>(scene, window, s, variant);
    case 20:
      return std::make_unique<KWTCShipMotionScene20>(scene, window, s, variant);
    case 23:
      return std::make_unique<KWTCShipMotionScene23>(scene, window, s, variant);
    default:
      return nullptr;
  }
}
