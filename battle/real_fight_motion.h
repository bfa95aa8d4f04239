// The figures of one side in a frame of the battle film. A motion object is made for each side and frame: it
// places the side's ten figures, fires their shots through the weapon effects, draws the figures and their
// losses (hits, explosions, fading, falling and sinking) into the draw list, in the side's coordinates.
#pragma once

#include <memory>

struct KWTCRealFightScene;
struct KWTCRealFightSideState;
struct KWTCRealFightPicture;
class KWTCRealFightWindow;

// Figure marks of a moving figure, read by the other side's motions.
enum RealFightMoveMark { kMarkHidden = 0, kMarkInView = 1, kMarkDiving = 2, kMarkArrived = 3, kMarkPastMiddle = 4 };

class KWTCRealFightMotion {
 public:
  KWTCRealFightMotion(KWTCRealFightScene& scene, KWTCRealFightWindow& window, int side, int variant);
  virtual ~KWTCRealFightMotion() = default;
  // Places, fires and draws the side's ten figures for the frame (any frame number: the film skips frames).
  void RunMotion(int frame);

 protected:
  // The figure's source rectangle, row and position for the frame.
  virtual void Layout(int figure, int frame) = 0;
  // Sets the figure's fire frame once the class's condition holds.
  virtual void ChooseFireFrame(int /*figure*/, int /*frame*/) {}
  // The explosion of a destroyed figure.
  virtual void DrawDestruction(int figure, int frame) = 0;
  // Moves a destroyed figure.
  virtual void DestroyedDrift(int /*figure*/, int /*frame*/) {}
  // The mark of an enemy shot striking the figure.
  virtual void DrawHit(int figure, int frame) = 0;
  // The class's formation and movement.
  virtual void Place(int figure, int frame, int row) = 0;

  // Starts or continues the figure's shot.
  void FireShot(int figure, int frame);
  // Adds the figure's sprite and keeps its aim position.
  void DrawFigure(int figure);
  // The common fire rule: after the approach for the side that strikes first, early for the others.
  void FireWhenReady(int figure, int frame);
  // The aim point of the figure's target in this side's coordinates (shifted by the figure's jitter when the
  // target is another figure's); false while the target has no aim position yet.
  bool TargetAim(int figure, int& aimX, int& aimY) const;
  // The figure flies or runs into its target: at the aim point it loses all its life and arrives.
  void ArriveAtTarget(int figure);
  // The run into the target from (x0, y0) after travelling d: x = x0 - d + start, descending toward the aim point
  // raised by 40 over x0 - aim x + span; a figure whose target is not drawn yet waits 880 further out. A figure
  // without life that has not come into view ends its shot (and, when told, the side may be finished).
  void RunIntoTarget(int figure, int x0, int y0, int d, int start, int span, bool checkFinished);
  // Fires on arrival at the target.
  void FireOnArrival(int figure, int frame);

  // The blast of a rocket or contact weapon at the aimed-at figure, and the hit mark at the figure's box (of
  // ground troops and ships).
  void DrawGroundBlast(int figure, int frame);
  void DrawBoxHit(int figure, int frame);

  KWTCRealFightSideState& Own() const;
  KWTCRealFightSideState& Other() const;
  const KWTCRealFightPicture* FigurePicture() const;
  bool StrikesFirst() const;
  bool OtherStrikesFirst() const;
  bool Single() const { return single_; }
  // The own figure has an aim position: marks drawn at it wait until it has.
  bool Aimed(int figure) const;

  KWTCRealFightScene& scene_;
  KWTCRealFightWindow& window_;
  int side_;
  // The figure's place and sprite after Layout, in the side's coordinates.
  int x_ = 0, y_ = 0, width_ = 0, height_ = 0, sourceX_ = 0, sourceY_ = 0, row_ = 0;
  int variant_;
  bool single_;
};

// The side's motion for the frame, chosen by its motion type (the family) and scene kind (the class); null when
// they match none (its figures are not drawn).
std::unique_ptr<KWTCRealFightMotion> MakeRealFightMotion(KWTCRealFightScene& scene, KWTCRealFightWindow& window,
                                                         int side);
