// The battle scene's layout: the canvas and the backgrounds drawn on it for each scene kind, the weather region,
// the approach time, the pictures of each side, the category strip of flags, and the camera and fade schedule.
#pragma once

#include <string>
#include <vector>

#include "battle/real_fight_back_buffer.h"

struct KWTCRealFightScene;
class KWTCRealFightWindow;

constexpr int kBackgroundCount = 76;
constexpr int kBackgroundBridge = 42, kBackgroundIronBridge = 43;
constexpr int kBackgroundAirSky = 59, kBackgroundHighSky = 60;

// One background drawn on the canvas: from column sourceX of the background file, width columns and all its
// rows, to (x, y); through a mask (1 or 2) the overlay starts at the canvas's top left corner.
struct KWTCBackgroundDraw {
  int number = 0;
  int x = 0, y = 0;
  int sourceX = 0;
  int width = 0;
  int mask = 0;
  bool operator==(const KWTCBackgroundDraw&) const = default;
};

struct KWTCSceneCanvasPlan {
  int width = 880, height = 560;
  std::vector<KWTCBackgroundDraw> draws;
  int cameraX = 0, cameraY = 0;
  KWTCCanvasRect weather;
};

// Camera and fade of a frame, and the side whose approach sound the frame asks for (-1 none).
struct KWTCCameraState {
  int x = 0, y = 0, fade = 0;
  int approachSide = -1;
};

// The file of a background number ("" out of range).
const char* BackgroundFileName(int number);
// The canvas of side 0's scene kind.
KWTCSceneCanvasPlan PlanSceneCanvas(const KWTCRealFightScene& scene);
int ApproachTimeOf(const KWTCRealFightScene& scene);
// The camera for frame f, from where it was: the schedule moves it only where it says.
KWTCCameraState CameraAt(const KWTCRealFightScene& scene, int frame, KWTCCameraState state);

// Loads everything a film shows (under the scene's lock); false when a slot ran out, the category strip or a
// hidden side's frame2.dat is missing. The film runs anyway.
bool LoadSceneLayout(KWTCRealFightScene& scene, KWTCRealFightWindow& window);
// The camera schedule of a built frame: moves the window's camera and fade, plays an approach sound.
void MoveCamera(KWTCRealFightScene& scene, KWTCRealFightWindow& window, int frame);
// Draws a rectangle of a background into the canvas; a missing file draws nothing.
void DrawBackground(KWTCRealFightScene& scene, KWTCRealFightWindow& window, int number, int x, int y, int sourceX,
                    int sourceY, int width, int height);
void DrawMaskedBackground(KWTCRealFightScene& scene, KWTCRealFightWindow& window, int number, int sourceX, int sourceY,
                          int width, int rows, int mask);
// Releases the category strip.
void ReleaseCategoryStrip(KWTCRealFightScene& scene);
