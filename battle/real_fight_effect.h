// A figure's weapon effect in a frame of the battle film: the shot's flashes, projectiles and explosions from the
// moment the figure fires. An effect object is made for each figure and frame; what must last between frames
// lives in the figure's record and the side's shot marks.
#pragma once

#include <memory>

struct KWTCRealFightScene;
class KWTCRealFightWindow;

class KWTCRealFightEffect {
 public:
  KWTCRealFightEffect(KWTCRealFightScene& scene, KWTCRealFightWindow& window, int side, int figure, int target,
                      int kind);
  virtual ~KWTCRealFightEffect() = default;
  // The shot at effect frame a (film frame minus shot start) fired from (x, y) by a figure of the row: the start
  // point, the effect picture's sprite and the extra parts.
  void Draw(int effectFrame, int x, int y, int row);

 protected:
  // Moves (x, y) and picks the sprite of the effect picture for the frame.
  virtual void ComputeFrame(int effectFrame, int row, int& x, int& y, int& width, int& height, int& sourceX,
                            int& sourceY) = 0;
  // Extra sprites, parts 0-3.
  virtual void DrawPart(int part, int effectFrame, int row, int x, int y);
  // The distance the projectile has travelled.
  virtual int TravelTime(int effectFrame);

  KWTCRealFightScene& scene_;
  KWTCRealFightWindow& window_;
  int side_, figure_, target_;
  int originX_ = 0, originY_ = 0;
  int startX_ = 0, startY_ = 0;
  bool flip_ = false;
  int kind_;
  int classValue_ = 0;
};

// The effect object of an effect kind (1-74); null for a kind that draws nothing.
std::unique_ptr<KWTCRealFightEffect> MakeRealFightEffect(KWTCRealFightScene& scene, KWTCRealFightWindow& window,
                                                         int side, int figure, int target, int kind);

// Draws the figure's shot at the effect frame (nothing before it begins), and the first time plays the side's
// firing sound.
void DrawWeaponEffect(KWTCRealFightScene& scene, KWTCRealFightWindow& window, int effectFrame, int side, int figure,
                      int target, int x, int y, int row);
