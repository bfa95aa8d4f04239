// The battle scene ("RealFight"): its process-wide state, the four entry points through which the game starts
// and ends it, and the set-up that turns a fight's outcome into a script for the figures.
#pragma once

#include <atomic>
#include <cstdint>
#include <string>

#include "battle/real_fight_side.h"
#include "platform/gdi_types.h"
#include "platform/sync.h"
#include "platform/win_types.h"

class KWTCGameState;
class KWTCRealFightWindow;
class KWTCRealFightClock;

constexpr int kRealFightFrameRate = 30;
// A film ends at this frame at the latest.
constexpr int kRealFightLongestFilm = 600;
// Figure and background brightness in percent.
constexpr int kFullBrightness = 100;

// The scene's values between InitRealFight and ShutdownRealFight.
struct KWTCRealFightScene {
  std::atomic<bool> run{false};
  bool initialised = false;
  std::int32_t currentFrame = -1;
  std::int32_t lastDrawn = -1;
  std::int64_t clockStart = -1;  // -1: taken on the next pass
  std::int32_t lastFrame = 0;    // 0: none
  std::int32_t firstStrike = 0;  // 0 none, 1 side 1, 2 side 0
  std::int32_t shots[2] = {};
  std::int32_t approachTime = 60;
  std::int32_t figureBrightness = kFullBrightness;
  std::int32_t backgroundBrightness = kFullBrightness;
  bool playSounds = false;
  HWND owner = nullptr;
  std::string folder;  // the rf folder, ending in a separator
  HFONT font = nullptr;
  HBITMAP categoryStrip = nullptr;
  HDC categoryDc = nullptr;
  HGDIOBJ categoryPrevious = nullptr;
  HANDLE event = nullptr;
  CRITICAL_SECTION lock{};
  HANDLE thread = nullptr;
  KWTCRealFightSideState sides[2];
  KWTCRealFightWindow* window = nullptr;
  // Films are numbered, so that the end of one film that arrives late never ends the next.
  std::uint32_t film = 0;
  // The end of the running film was handed to the battle window.
  bool endHandedOver = false;
  // The game object whose weapons the scene looks up (the program's one when null).
  const KWTCGameState* game = nullptr;
};

KWTCRealFightScene& RealFightScene();
// The game object whose weapons the scene looks up: its own, else the program's (null when there is none).
const KWTCGameState* RealFightGame(const KWTCRealFightScene& scene);

// Called once when the game screen is built: the rf folder, sounds, font, window and draw thread.
bool InitRealFight(HINSTANCE instance, HWND owner);
// Stops a running film, ends the draw thread and frees everything InitRealFight made.
void ShutdownRealFight();
// Starts the film of the two side records (attacker, defender), which must stay valid until it ends; the film
// then runs on its own and ends with KWTM_RealFightDone posted to the owner window. False only when the scene
// was never set up (no battle window), so that nobody waits for a film that cannot play.
bool StartRealFightScene(KWTCRealFightSide* sides, bool playSounds);
// Stops the film: the thread waits again, both side states are zero, sounds and pictures are released.
void StopRealFightScene();

namespace real_fight_setup {

// The set-up of both side states from the records (under the scene's lock): side states, kills and hits,
// targets, brightness and scene kinds. The records of a building target are written back.
void SetUpSides(KWTCRealFightScene& scene, KWTCRealFightSide* records);
// The scene kind of each side.
void PickSceneKinds(KWTCRealFightScene& scene);
// The weapon has one machine per troop: the side is shown as one large figure.
bool IsSingleFigure(const KWTCRealFightSideState& side);
// The side strikes first (first strike 2 for side 0, 1 for side 1).
bool StrikesFirst(const KWTCRealFightScene& scene, int side);
bool Side0StrikeMatchesGround(const KWTCRealFightScene& scene);
// The weapon type of a weapon id (0 when the game has no such weapon).
int WeaponTypeOf(const KWTCRealFightScene& scene, int weaponId);

}  // namespace real_fight_setup
