// The aircraft of a battle film: the family's layout, bobbing, fall and explosions, and its classes by scene kind.
#include "battle/real_fight_air_motion.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "battle/real_fight_frame.h"
#include "battle/real_fight_picture.h"
#include "battle/real_fight_scene.h"

namespace {

// Figures 0, 3 and 6 take the largest row, as does a single aircraft, which Index maps to entry 0.
constexpr int kRows[kRealFightFigures] = {0, 1, 2, 0, 1, 2, 0, 1, 2, 1};
// The same percentages slow the smaller rows in flight: where row 0 covers 100 pixels, row 1
// covers 83 and row 2 covers 66.
constexpr int kRowScale[3] = {100, 83, 66};
// Source rectangles (x, y, width, height) by variant and row.
constexpr int kSource[5][3][4] = {
    {{0, 0, 120, 60}, {120, 0, 100, 50}, {120, 50, 80, 40}},
    {{0, 0, 200, 80}, {200, 0, 166, 66}, {200, 66, 133, 53}},
    {{0, 0, 300, 100}, {300, 0, 250, 83}, {300, 83, 200, 66}},
    {{0, 0, 320, 100}, {320, 0, 266, 83}, {320, 83, 213, 66}},
    {{0, 0, 320, 120}, {320, 0, 266, 100}, {320, 100, 213, 80}},
};
// No start is left of 880, the view's width, so a formation begins beyond the right edge and flies
// in as Place lowers x with the frame.
constexpr int kFormationX[kRealFightFigures] = {960, 880, 1020, 1140, 1060, 1160, 1320, 1240, 1300, 1420};
constexpr int kHighY[3] = {20, 80, 130}, kMiddleY[3] = {150, 210, 260}, kLowY[3] = {160, 220, 270};
// The bob's cycle: a rise and fall over 150 frames, then a rest until 270.
constexpr int kBobCycle = 270, kBobFrames = 150, kBobHeight = 6;
// The dive of a ground attack: down 186 pixels (at full scale) over the last 440 before the target.
constexpr int kDiveDepth = 186, kDiveLength = 440;
// Added to y, so it puts the aircraft lower: row 0 of the high formation goes from 20 to 206.
constexpr int kDropLift = 186;

// The result indexes kSource and decides several size-dependent offsets; -1 makes MakeAirMotion
// refuse the side, so the classes built there hold 0-4.
int Variant(int motionType) {
  switch (motionType) {
    case 4:
      return 0;
    case 36:
      return 1;
    case 42:
      return 2;
    case 37:
      return 3;
    case 45:
      return 4;
    default:
      return -1;
  }
}

// Effects in this set put their own side in the lower position, those of InDown put the opposing
// side there; scenes 3 and 14 ask side 0's effect before side 1's.
bool InUp(int kind) { return IsOneOf(kind, {1, 5, 8, 45, 48, 51}); }
bool InDown(int kind) { return IsOneOf(kind, {3, 4, 7, 10, 47, 50, 53}); }

// The height of the figure rows: the high formation's y by the variant, as the scenes that fly over troops take it.
int OverflightY(int variant, int y) { return variant == 4 ? y - 20 : variant == 3 ? y : y + 20; }

}  // namespace

// Reads the row that Layout stored last, so it is valid only for the figure laid out most
// recently.
int KWTCRealFightAirMotion::RowScale() const { return kRowScale[row_]; }

// Picks the source rectangle, lets the scene class place the aircraft, then adds the bob. Size
// must come before Place, which compares x with the width and may even zero it; the bob must come
// after, since Place assigns y afresh.
void KWTCRealFightAirMotion::Layout(int i, int f) {
  const KWTCRealFightSideState& side = Own();
  const int index = Index(i);
  row_ = kRows[index];
  const int* source = kSource[variant_][row_];
  sourceX_ = source[0];
  sourceY_ = source[1];
  width_ = source[2];
  height_ = source[3];
  Place(i, f, row_);
  // Each aircraft bobs on its own beat; a falling one keeps the beat it had when it was hit.
  int a = side.life[index] <= 0 ? side.destroyedAt[index] + side.jitter2[index] : f - 2 * side.jitter2[index];
  // The remainder of a negative number is not positive, so an aircraft whose beat has not begun
  // fails the a > 0 test and flies level.
  a %= kBobCycle;
  if (a > 0 && a < kBobFrames) {
    const double angle = a * 2 * std::numbers::pi / kBobFrames;
    int d = 0;
    // The quarters of the 150 frames are a rise, a hold at 6, a fall and a level stretch. At a =
    // 19 the sine gives 4.28, cut to 4; at a = 90 the third quarter gives 4.85, also 4.
    switch (4 * a / kBobFrames) {
      case 0:
        d = static_cast<int>(std::sin(angle) * kBobHeight);
        break;
      case 1:
        d = kBobHeight;
        break;
      case 2:
        d = static_cast<int>(-std::cos(angle) * kBobHeight);
        break;
      default:
        break;
    }
    // The parity of jitter3 sends some aircraft up first and others down, so the formation does
    // not move as one block.
    y_ += side.jitter3[index] % 2 == 0 ? -d : d;
  }
  // Side 0's effect decides for both sides, moving side 0 down and side 1 up by 140 and so
  // spreading them 280 further apart.
  if (IsOneOf(scene_.sides[0].effectKind, {54, 55})) y_ += side_ == 0 ? 140 : -140;
}

// Adds to the position Layout has just set, so it must run once after each layout; a second call
// would double the drift. Ten frames into the fall a small aircraft is 80 pixels right and 40 down
// of its flight path.
void KWTCRealFightAirMotion::DestroyedDrift(int j, int f) {
  const KWTCRealFightSideState& side = Own();
  if (side.life[j] > 0) return;
  // A slot with no aircraft present falls by the time figure 0 was destroyed.
  const int b = side.present[j] != 0 ? side.destroyedAt[j] : side.destroyedAt[0];
  // The fall begins eight frames after the destruction; until then the aircraft stays on its path.
  const int t = f - b - 8;
  if (t < 0) return;
  const bool small = variant_ <= 1;
  x_ += t * (small ? 8 : 6);
  y_ += t * (small ? 4 : 1);
}

void KWTCRealFightAirMotion::DrawDestruction(int j, int f) {
  const KWTCRealFightSideState& side = Own();
  // Variant 0 times the explosion by each aircraft's own loss, the larger variants by figure 0's.
  const int t = f - (variant_ >= 1 ? side.destroyedAt[0] : side.destroyedAt[j]);
  if (t < 0 || t >= 24) return;
  constexpr int kOffset[3][2] = {{28, -57}, {18, -67}, {-2, -75}};
  const int dx = variant_ <= 1 ? kOffset[row_][0] : 105, dy = variant_ <= 1 ? kOffset[row_][1] : -25;
  // The strip holds eight pictures of 160 pixels one below the other, each shown for three frames:
  // t = 10 gives picture 3 at source y 480. The limit of 24 frames keeps the index within 0-7.
  AddSprite(scene_, side.depth[9], side.extraPictures[0], x_ + dx, y_ + dy, 140, 160, 0, t / 3 * 160, side_, false);
}

// Only survivors show a hit; the time runs from the other side's struckAt for this slot, and the
// frame of the strike itself draws nothing.
void KWTCRealFightAirMotion::DrawHit(int j, int f) {
  const KWTCRealFightSideState& side = Own();
  if (side.life[j] <= 0) return;
  const int t = f - Other().struckAt[j];
  if (t <= 0 || t >= 24) return;
  const KWTCRealFightPicture* picture = FigurePicture();
  if (picture == nullptr) return;
  const int w = variant_ == 0 ? 110 : 140, h = variant_ == 0 ? 120 : 160;
  const int boxW = picture->right - picture->left, boxH = picture->bottom - picture->top;
  // The hit lands left of and above the box's centre by less than half its size: in a box 100 wide
  // a jitter of 70 gives 70 % 50 = 20 pixels. The max keeps the divisor from being zero for a box
  // under two pixels.
  const int cx = x_ + (picture->left + picture->right) / 2 - side.jitter2[j] % std::max(boxW / 2, 1);
  const int cy = y_ + (picture->top + picture->bottom) / 2 - side.jitter2[j] % std::max(boxH / 2, 1);
  AddSprite(scene_, side.depth[j], side.extraPictures[1], cx - w / 2, cy - h / 2, w, h, 0, t / 3 * h, side_, false);
}

namespace {

// Fighters meeting in the middle of the sky.
class KWTCAirMotionScene3 : public KWTCRealFightAirMotion {
 public:
  using KWTCRealFightAirMotion::KWTCRealFightAirMotion;

 protected:
  void Place(int i, int f, int row) override {
    const int index = Index(i);
    // Multiplying before dividing keeps the fraction of the speed: row 0 makes 15.2 pixels a
    // frame, so figure 0 stands at 960 - 912 = 48 in frame 60.
    x_ = kFormationX[index] - f * kRowScale[row] * 2280 / 15000;
    y_ = kMiddleY[row];
    const int e0 = scene_.sides[0].effectKind, e1 = scene_.sides[1].effectKind;
    // Side 0's effect wins over side 1's; with neither in a set, side 1 flies lower. Exactly one
    // side gets the extra 110, so the formations do not overlap in height row by row.
    const int lower = InUp(e0) ? 0 : InDown(e0) || InUp(e1) ? 1 : InDown(e1) ? 0 : 1;
    if (side_ == lower) y_ += 110;
  }
  void ChooseFireFrame(int i, int f) override {
    // For an aircraft 120 wide the last three thresholds are 700, 820 and 760. As x falls with
    // time, the smaller threshold is met later.
    const int threshold = scene_.sides[0].sceneKind == 4 ? 440 - width_
                          : StrikesFirst()               ? 880 - width_ * 3 / 2
                          : OtherStrikesFirst()          ? 880 - width_ / 2
                                                         : 880 - width_;
    if (x_ <= threshold) Own().figures[i].fireFrame = f;
  }
};

// A lone aircraft chased by a formation: the chaser comes in at frame 30 behind it.
class KWTCAirMotionScene1 : public KWTCRealFightAirMotion {
 public:
  using KWTCRealFightAirMotion::KWTCRealFightAirMotion;

 protected:
  void Place(int i, int f, int row) override {
    const int index = Index(i);
    y_ = kLowY[row];
    // Kind 2 is the slower aircraft at 7.2 pixels a frame in row 0, set 40 lower; the other kind
    // makes 15.2.
    if (Own().sceneKind == 2) {
      x_ = kFormationX[index] - f * kRowScale[row] * 1080 / 15000;
      y_ += 40;
    } else if (f < 30) {
      x_ = kFormationX[index];
      // Zero size marks an aircraft that has not entered yet; ChooseFireFrame tests for it.
      width_ = height_ = 0;
    } else {
      // Counting from frame 30 makes the flight start exactly at the formation place, without a
      // jump.
      x_ = kFormationX[index] - (f - 30) * kRowScale[row] * 2280 / 15000;
    }
  }
  void ChooseFireFrame(int i, int f) override {
    // The width test is needed because figure 1 waits at x 880: with zero width, 880 <= 880 would
    // let it fire before it enters.
    const bool ready = Own().sceneKind == 2 ? x_ <= 440 : width_ > 0 && x_ <= 880 - width_;
    if (ready) Own().figures[i].fireFrame = f;
  }
};

// Dive bombers: they fly in high, dive over the last stretch and strike at the bottom of the dive.
class KWTCAirMotionScene7 : public KWTCRealFightAirMotion {
 public:
  using KWTCRealFightAirMotion::KWTCRealFightAirMotion;

 protected:
  void Place(int i, int f, int row) override {
    KWTCRealFightSideState& side = Own();
    const int index = Index(i);
    const int rs = kRowScale[row];
    const int y0 = kHighY[row];
    x_ = kFormationX[index] - f * rs * 2280 / 18000;
    // In this case the aircraft start further back and reach their dive later, side 0 twice as far
    // back as side 1.
    if (scene_.sides[0].sceneKind == 8 && StrikesFirst()) x_ += side_ == 0 ? 880 : 440;
    // Length and depth shrink together, so every row dives at about the same slope: 440 by 186,
    // 365 by 154 and 290 by 122.
    const int g = rs * kDiveLength / 100, depth = rs * kDiveDepth / 100;
    y_ = y0;
    // The dive is linear in x. In row 0 it runs from x 880 to 440, so at 660 the aircraft is 220 *
    // 186 / 440 = 93 pixels down, half way.
    if (x_ > kDiveLength && x_ <= kDiveLength + g) {
      y_ = y0 + (kDiveLength + g - x_) * depth / g;
      side.moveMarks[i] = kMarkDiving;
    } else if (x_ > kDiveLength + g) {
      if (x_ <= 880 - width_) side.moveMarks[i] = kMarkInView;
    } else {
      y_ = y0 + depth;
      side.moveMarks[i] = kMarkArrived;
    }
    // The shift to the second view of the canvas comes last, because the dive and its marks are
    // worked out in coordinates of a single view.
    if (side.sceneKind == 8) x_ += 880;
  }
  // Works from the mark Place has set for this frame, so the figure must be laid out first.
  void ChooseFireFrame(int i, int f) override {
    KWTCRealFightSideState& side = Own();
    const int m = side.moveMarks[i];
    const bool diving = m == kMarkDiving || m == kMarkArrived;
    bool fire = false;
    // These effects wait for the bottom of the dive whichever side strikes first.
    if ((side.effectKind >= 11 && side.effectKind <= 16) || side.effectKind == 24) {
      fire = m == kMarkArrived;
    } else if (side.sceneKind == 8) {
      // With no first striker the two kinds differ: kind 8 waits for the arrival, kind 7 may fire
      // during the dive.
      fire = OtherStrikesFirst() ? diving : m == kMarkArrived;
    } else {
      fire = StrikesFirst() ? m == kMarkArrived : diving;
    }
    if (!fire) return;
    side.figures[i].fireFrame = f;
    // A single aircraft fires for the whole side: the other slots that have a target get their own
    // frames, three apart, so slot 2 fires at f + 6.
    if (Single() && i == 0) {
      for (int k = 1; k < kRealFightFigures; ++k) {
        if (side.figures[k].target >= 0) side.figures[k].fireFrame = f + 3 * k;
      }
    }
  }
};

// Level bombers crossing over the troops.
class KWTCAirMotionScene9 : public KWTCRealFightAirMotion {
 public:
  using KWTCRealFightAirMotion::KWTCRealFightAirMotion;

 protected:
  void Place(int i, int f, int row) override {
    KWTCRealFightSideState& side = Own();
    // The speed ignores the row, so this formation keeps its shape.
    x_ = kFormationX[Index(i)] - 8 * f;
    y_ = OverflightY(variant_, kHighY[row]);
    if (x_ <= 440) {
      side.moveMarks[i] = kMarkPastMiddle;
    } else if (x_ <= 880 - width_) {
      side.moveMarks[i] = kMarkInView;
    }
    constexpr int kDepthScale[3] = {100, 70, 60};
    const int e = side.effectKind;
    // For these effects the rows are drawn closer together and lower: variant 0 in row 1 goes from
    // 100 to 70 + 190 = 260, against 150 otherwise.
    if ((e >= 1 && e <= 10) || (e >= 45 && e <= 55)) {
      y_ = y_ * kDepthScale[row] / 100 + 190;
    } else {
      y_ += 50;
    }
  }
  void ChooseFireFrame(int i, int f) override {
    const int m = Own().moveMarks[i];
    // The comparison relies on the order of the mark values: marks after kMarkPastMiddle count as
    // well. Adding 3 * i makes the figures release one after another.
    if (StrikesFirst() ? m >= kMarkPastMiddle : m != kMarkHidden) Own().figures[i].fireFrame = f + 3 * i;
  }
};

// Bombers seen from above, dropping from frame 120; with the flash bomb they come in earlier.
class KWTCAirMotionScene10 : public KWTCRealFightAirMotion {
 public:
  KWTCAirMotionScene10(KWTCRealFightScene& scene, KWTCRealFightWindow& window, int side, int variant, bool flash)
      : KWTCRealFightAirMotion(scene, window, side, variant), flash_(flash) {}

 protected:
  void Place(int i, int f, int row) override {
    // The flash carriers start 373 pixels nearer. Without the flash, figure 0 is at 1173 when
    // dropping begins in frame 120.
    x_ = kFormationX[Index(i)] - 8 * f + (flash_ ? 800 : 1173);
    y_ = OverflightY(variant_, kHighY[row]);
  }
  void ChooseFireFrame(int i, int f) override {
    // The carriers go by position instead of time: figure 0 at 120 wide starts at 1760 and reaches
    // 1640 in frame 15.
    if (flash_ ? x_ <= 1760 - width_ : f >= 120) Own().figures[i].fireFrame = f + 3 * i;
  }

 private:
  bool flash_;
};

// The flash bomb's carriers.
class KWTCAirMotionScene10Flash : public KWTCAirMotionScene10 {
 public:
  KWTCAirMotionScene10Flash(KWTCRealFightScene& scene, KWTCRealFightWindow& window, int side, int variant)
      : KWTCAirMotionScene10(scene, window, side, variant, true) {}
};

// Aircraft that fly into their target.
class KWTCAirMotionScene12 : public KWTCRealFightAirMotion {
 public:
  using KWTCRealFightAirMotion::KWTCRealFightAirMotion;

 protected:
  // Hands start, height and distance flown to RunIntoTarget instead of setting x here; row 0 has
  // flown 152 pixels after 10 frames.
  void Place(int i, int f, int row) override {
    // A shot-down aircraft that never came into view ends its run, and the side may be finished.
    RunIntoTarget(i, kFormationX[i], kHighY[row], f * kRowScale[row] * 2280 / 15000, 1760, 1760, true);
  }
  void ChooseFireFrame(int i, int f) override { FireOnArrival(i, f); }
};

// Aircraft over ships and troops with torpedoes, rockets and the like: the slower side waits at the far end of the
// canvas while the camera follows the other.
class KWTCAirMotionScene5 : public KWTCRealFightAirMotion {
 public:
  KWTCAirMotionScene5(KWTCRealFightScene& scene, KWTCRealFightWindow& window, int side, int variant, bool ground)
      : KWTCRealFightAirMotion(scene, window, side, variant), ground_(ground) {}

 protected:
  void Place(int i, int f, int row) override {
    KWTCRealFightSideState& side = Own();
    const int t = scene_.approachTime;
    int base = 2960, a = 0;
    bool waits = false;  // the side that arrives second, whose mark rule is the far one
    if (ground_) {
      waits = real_fight_setup::Side0StrikeMatchesGround(scene_);
    } else {
      // If side 0 does not strike first, side 0 is the one that waits, even when nobody has the
      // first strike.
      waits = side_ == (real_fight_setup::StrikesFirst(scene_, 0) ? 1 : 0);
    }
    if (waits) {
      // The waiting side flies from the nearer base until t, is held at the later base for 60
      // frames, then flies in from there with its count starting at 0 again.
      const int later = ground_ || real_fight_setup::StrikesFirst(scene_, 1) ? 3840 : 3400;
      if (f < t) {
        a = f;
      } else if (f < t + 60) {
        base = later;
      } else {
        base = later;
        a = f - t - 60;
      }
    } else {
      // The other side stands still until 30 frames before t. On the ground schedule its count
      // then starts at 0; otherwise it starts at 30, which puts row 0 at once 456 pixels ahead.
      a = f < t - 30 ? 0 : f + (ground_ ? 30 : 60) - t;
    }
    // The flight stops at 1760, the left edge of the canvas's third view, and the aircraft stays
    // there.
    x_ = std::max(kFormationX[Index(i)] + base - a * kRowScale[row] * 2280 / 15000, 1760);
    y_ = kHighY[row] + kDropLift;
    const bool someone = scene_.firstStrike == 1 || scene_.firstStrike == 2;
    bool inView = false;
    if (ground_) {
      inView = x_ <= (waits ? 3520 - width_ : 2860);
    } else if (waits) {
      inView = x_ <= 3520 - width_;
    } else {
      inView = f >= t - 30 && x_ <= (someone ? 2860 : 3520 - width_);
    }
    // Only a hidden figure is promoted, so a later mark is not set back to in view.
    if (inView && side.moveMarks[i] == kMarkHidden) side.moveMarks[i] = kMarkInView;
  }
  void ChooseFireFrame(int i, int f) override {
    if (Own().moveMarks[i] != kMarkHidden) Own().figures[i].fireFrame = f;
  }

 private:
  bool ground_;
};

// Aircraft against troops or ships on the ground's schedule: the side that strikes as the ground does waits.
class KWTCAirMotionScene11 : public KWTCAirMotionScene5 {
 public:
  KWTCAirMotionScene11(KWTCRealFightScene& scene, KWTCRealFightWindow& window, int side, int variant)
      : KWTCAirMotionScene5(scene, window, side, variant, true) {}
};

// Torpedo and rocket attacks on ships from above.
class KWTCAirMotionScene13 : public KWTCRealFightAirMotion {
 public:
  using KWTCRealFightAirMotion::KWTCRealFightAirMotion;

 protected:
  void Place(int i, int f, int row) override {
    x_ = kFormationX[Index(i)] - 8 * f - 80;
    y_ = OverflightY(variant_, kHighY[row]);
  }
  void ChooseFireFrame(int i, int f) override {
    // Figure 0 at 120 wide starts at 880 and passes 760 in frame 15; the mark is set here,
    // together with the shot, and not in Place.
    if (x_ <= 880 - width_) {
      Own().figures[i].fireFrame = f + 3 * i;
      Own().moveMarks[i] = kMarkInView;
    }
  }
};

// Strike aircraft against fighters: the two formations pass at their own speeds.
class KWTCAirMotionScene14 : public KWTCRealFightAirMotion {
 public:
  using KWTCRealFightAirMotion::KWTCRealFightAirMotion;

 protected:
  void Place(int i, int f, int row) override {
    const KWTCRealFightSideState& side = Own();
    // In row 0 side 1 needs 120 frames for one view width and side 0 only 60.
    const int d = f * kRowScale[row] * 880 / 100 / (side_ == 1 ? 120 : 60);
    x_ = kFormationX[Index(i)] + 880 - d;
    // Side 1 starts nearer to make up for its lower speed, most of all with a strike effect.
    if (side_ == 1) x_ -= side.IsStrikeEffect() ? 660 : 220;
    y_ = kLowY[row];
    const int e0 = scene_.sides[0].effectKind, e1 = scene_.sides[1].effectKind;
    // Asks the effects in the same order as scene 3, with a smaller offset; undecided, side 1 sits
    // just 10 lower.
    if (InUp(e0)) {
      if (side_ == 0) y_ += 40;
    } else if (InDown(e0) || InUp(e1)) {
      if (side_ == 1) y_ += 40;
    } else if (InDown(e1)) {
      if (side_ == 0) y_ += 40;
    } else if (side_ == 1) {
      y_ += 10;
    }
  }
  void ChooseFireFrame(int i, int f) override {
    KWTCRealFightSideState& side = Own();
    bool fire = false;
    if (StrikesFirst()) {
      fire = f >= 90;
    } else {
      const int from = OtherStrikesFirst() ? 45 : 60;
      // Side 1's strike effect replaces the common start frame: side 1 fires from frame 30, side 0
      // once it is wholly inside the second view.
      if (scene_.sides[1].IsStrikeEffect()) {
        fire = side_ == 1 ? f >= 30 : x_ <= 1760 - width_;
      } else {
        fire = f >= from;
      }
    }
    // The jitter spreads the shots over up to ten frames.
    if (fire) side.figures[i].fireFrame = f + side.jitter1[i] % 10;
  }
};

}  // namespace

// Callers must expect null, both for a motion type that is not an aircraft and for a scene kind
// without a class.
std::unique_ptr<KWTCRealFightMotion> MakeAirMotion(KWTCRealFightScene& scene, KWTCRealFightWindow& window, int s) {
  const KWTCRealFightSideState& side = scene.sides[s];
  const int variant = Variant(side.motionType);
  if (variant < 0) return nullptr;
  const int k = side.sceneKind;
  switch (k) {
    case 3:
    case 4:
      return std::make_unique<KWTCAirMotionScene3>(scene, window, s, variant);
    case 1:
    case 2:
      return std::make_unique<KWTCAirMotionScene1>(scene, window, s, variant);
    case 7:
    case 8:
      return std::make_unique<KWTCAirMotionScene7>(scene, window, s, variant);
    case 9:
      return std::make_unique<KWTCAirMotionScene9>(scene, window, s, variant);
    case 10:
      if (side.effectKind == 16) return std::make_unique<KWTCAirMotionScene10Flash>(scene, window, s, variant);
      return std::make_unique<KWTCAirMotionScene10>(scene, window, s, variant, false);
    case 11:
      return std::make_unique<KWTCAirMotionScene11>(scene, window, s, variant);
    case 12:
      return std::make_unique<KWTCAirMotionScene12>(scene, window, s, variant);
    case 13:
      return std::make_unique<KWTCAirMotionScene13>(scene, window, s, variant);
    case 14:
      return std::make_unique<KWTCAirMotionScene14>(scene, window, s, variant);
    default:
      break;
  }
  // Side 0's kind 6 counts only for a side whose own kind was not handled above, because the
  // switch returns first.
  if (k == 5 || scene.sides[0].sceneKind == 6)
    return std::make_unique<KWTCAirMotionScene5>(scene, window, s, variant, false);
  return nullptr;
}
