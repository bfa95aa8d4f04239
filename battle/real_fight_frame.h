// The battle film's draw thread and frame loop, and the operations through which the figures and their shots add
// to a frame: sprites, blended sprites, the name blink and a side's end.
#pragma once

#include "platform/gdi_types.h"
#include "platform/win_types.h"

struct KWTCRealFightScene;

// The thread procedure, started by InitRealFight: waits for a film, builds each new frame at 30 frames per
// second, waits for the next frame's time, and hands the film's end to the battle window.
DWORD DrawThread(LPVOID parameter);
// One pass of the loop: takes the clock, builds the frame when its number changed, plays the first sounds and
// hands the end over. True when this pass handed the end over.
bool RunDrawPass(KWTCRealFightScene& scene);
// Builds the picture of frame f (camera, motions, background, draw list, weather, fade), under the lock.
void BuildFrame(KWTCRealFightScene& scene, int frame);

// A figure's masked sprite (from entry 0 of the layer), an effect's masked or blended sprite (from entry 4); the
// entry's position in the layer, -1 when dropped.
int RealFightAddFigure(KWTCRealFightScene& scene, int layer, int picture, int x, int y, int width, int height,
                       int sourceX, int sourceY, int side, bool flip = false);
int AddSprite(KWTCRealFightScene& scene, int layer, int picture, int x, int y, int width, int height, int sourceX,
              int sourceY, int side, bool flip);
int AddBlendedSprite(KWTCRealFightScene& scene, int layer, int picture, int x, int y, int width, int height,
                     int sourceX, int sourceY, int level, int side);
HDC GetBackBufferDC(const KWTCRealFightScene& scene);
// Arms the other side's name blink at the side's first impact (after a critical hit).
void ArmNameBlink(KWTCRealFightScene& scene, int side, int frame);
// The side becomes finished when all its figures are done; with both finished the film ends 60 frames later
// (300 with a flash effect).
void CheckSideFinished(KWTCRealFightScene& scene, int side);
