// The figures of one side in a frame of the battle film. A motion object is made for each side and frame and
// adds the side's sprites to the draw list; the figures stand in their formation until the moving classes come.
#pragma once

#include <memory>

struct KWTCRealFightScene;
class KWTCRealFightWindow;

class KWTCRealFightMotion {
 public:
  KWTCRealFightMotion(KWTCRealFightScene& scene, KWTCRealFightWindow& window, int side)
      : scene_(scene), window_(window), side_(side) {}
  virtual ~KWTCRealFightMotion() = default;
  // Places, fires and draws the side's ten figures for the frame (any frame number: the film skips frames).
  virtual void RunMotion(int frame) = 0;

 protected:
  KWTCRealFightScene& scene_;
  KWTCRealFightWindow& window_;
  int side_;
};

// The figures stand where the formation puts them, facing the other side, and do not fire.
class KWTCRealFightStandingMotion : public KWTCRealFightMotion {
 public:
  using KWTCRealFightMotion::KWTCRealFightMotion;
  void RunMotion(int frame) override;
};

// The side's motion for the frame, chosen by its motion type; null for a motion type of no family (its figures
// are not drawn).
std::unique_ptr<KWTCRealFightMotion> MakeRealFightMotion(KWTCRealFightScene& scene, KWTCRealFightWindow& window,
                                                         int side);
