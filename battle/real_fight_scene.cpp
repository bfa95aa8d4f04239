// The battle scene's entry points: start-up and shut-down of the scene, and the start and stop of a film.
#include "battle/real_fight_scene.h"

#include "battle/real_fight_clock.h"
#include "battle/real_fight_frame.h"
#include "battle/real_fight_layout.h"
#include "battle/real_fight_sound.h"
#include "battle/real_fight_window.h"
#include "model/data_path.h"
#include "model/game_state.h"
#include "platform/crt_rand.h"
#include "platform/gdi_dc.h"
#include "platform/gdi_font.h"
#include "platform/message_queue.h"
#include "platform/threads.h"
#include "platform/time.h"
#include "platform/window_manager.h"

namespace {

// Builds the one process-wide scene, runs films on it and takes it down again. InitRealFight makes
// the lock, font, window, event and draw thread, and ShutdownRealFight frees them once the thread
// has ended. Between the two, StartRealFightScene fills the side states under the lock and sets
// the event, while StopRealFightScene resets the event and empties the states. Both take the same
// lock, which guards the state shared with the draw thread.
constexpr int kLabelFontHeight = 18;
constexpr const char* kLabelFace = "ＭＳ ゴシック";
constexpr const char* kSceneEventName = "QM7 RealFight Event";

}  // namespace

void KWTCRealFightSideState::ClearSlots() {
  // Picture slot 0 is a real slot, so "no picture" has to be -1 and a zeroed state is not enough.
  figurePicture = effectPicture = -1;
  for (int& slot : extraPictures) slot = -1;
  for (int& slot : effectExtras) slot = -1;
  for (int& slot : sounds) slot = -1;
}

KWTCRealFightScene& RealFightScene() {
  static KWTCRealFightScene scene;
  return scene;
}

const KWTCGameState* RealFightGame(const KWTCRealFightScene& scene) {
  return scene.game != nullptr ? scene.game : GetGameState();
}

bool InitRealFight(HINSTANCE instance, HWND owner) {
  KWTCRealFightScene& scene = RealFightScene();
  if (scene.initialised) return true;
  scene.run = true;
  scene.owner = owner;
  scene.currentFrame = scene.lastDrawn = -1;
  scene.clockStart = -1;
  MakeDataPath(scene.folder, "", kDataPathBattle);
  InitBattleSound(owner);
  InitializeCriticalSection(&scene.lock);
  // Set before the steps that can fail, because ShutdownRealFight does nothing while the flag is
  // off. It must come after the lock is made, since the shutdown enters and deletes that lock.
  scene.initialised = true;
  scene.font = CreateFontA(kLabelFontHeight, 0, 0, 0, FW_BOLD, FALSE, FALSE, FALSE, SHIFTJIS_CHARSET, OUT_TT_PRECIS,
                           CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, FIXED_PITCH | FF_MODERN, kLabelFace);
  if (scene.font == nullptr) {
    ShutdownRealFight();
    return false;
  }
  platform::CrtSrand(timeGetTime());
  auto window = std::make_unique<KWTCRealFightWindow>();
  if (!KWTCRealFightWindow::RegisterClasses(instance)) {
    ShutdownRealFight();
    return false;
  }
  // Until here the unique_ptr frees the window on an early return; from now on the scene owns it
  // and ShutdownRealFight deletes it.
  scene.window = window.release();
  if (!scene.window->Create(instance, owner, scene.font)) {
    ShutdownRealFight();
    return false;
  }
  // Manual reset and initially off: once a film sets it, it stays set until StopRealFightScene
  // resets it.
  scene.event = CreateEventA(nullptr, TRUE, FALSE, kSceneEventName);
  scene.thread = CreateThread(nullptr, 0, DrawThread, &scene, 0, nullptr);
  StopRealFightScene();
  return true;
}

void ShutdownRealFight() {
  KWTCRealFightScene& scene = RealFightScene();
  if (!scene.initialised) return;
  StopRealFightScene();
  // Cleared before both wake-ups, so that a thread woken by the event or the clock can already see
  // it.
  scene.run = false;
  if (scene.event != nullptr) SetEvent(scene.event);
  RealFightClock().Wake();
  if (scene.thread != nullptr) {
    // Waits without holding the lock, which the thread may need in order to finish. The lock,
    // window and font may only go after this.
    WaitForSingleObject(scene.thread, INFINITE);
    CloseHandle(scene.thread);
  }
  if (scene.event != nullptr) CloseHandle(scene.event);
  scene.thread = scene.event = nullptr;
  DeleteCriticalSection(&scene.lock);
  ShutdownBattleSound();
  delete scene.window;
  scene.window = nullptr;
  if (scene.font != nullptr) DeleteObject(scene.font);
  scene.font = nullptr;
  scene.initialised = false;
}

bool StartRealFightScene(KWTCRealFightSide* sides, bool playSounds) {
  KWTCRealFightScene& scene = RealFightScene();
  if (!scene.initialised || scene.window == nullptr || scene.window->Handle() == nullptr || sides == nullptr) {
    return false;
  }
  EnterCriticalSection(&scene.lock);
  // The scene kinds chosen here are read by SetSideOrigins below, so the set-up has to come first.
  real_fight_setup::SetUpSides(scene, sides);
  scene.window->ResetWeatherPattern();
  LoadSceneLayout(scene, *scene.window);
  scene.window->SetSideOrigins(scene.sides[0].sceneKind, scene.sides[1].sceneKind);
  scene.playSounds = playSounds;
  if (playSounds) LoadSceneSounds(scene);
  ++scene.film;
  scene.endHandedOver = false;
  scene.window->Send(KWTM_BattleSceneRestart);
  // The window still holds the last picture of the film before, with that film's names: the first picture of this
  // one is in place before the window shows, and is painted at once.
  BuildFrame(scene, 0);
  LeaveCriticalSection(&scene.lock);
  // Set after the first frame is built and the lock released, so the woken thread does not start
  // by waiting for this one.
  if (scene.event != nullptr) SetEvent(scene.event);
  scene.window->Show(SW_RESTORE);
  UpdateWindow(scene.window->Handle());
  return true;
}

void StopRealFightScene() {
  KWTCRealFightScene& scene = RealFightScene();
  if (!scene.initialised) return;
  EnterCriticalSection(&scene.lock);
  if (scene.event != nullptr) ResetEvent(scene.event);
  scene.sides[0] = KWTCRealFightSideState{};
  scene.sides[1] = KWTCRealFightSideState{};
  scene.currentFrame = -1;
  ReleaseSceneSounds();
  // The fresh states above do not mark the slots as empty by themselves; this puts -1 into each
  // picture and sound slot.
  scene.sides[0].ClearSlots();
  scene.sides[1].ClearSlots();
  ReleaseCategoryStrip(scene);
  LeaveCriticalSection(&scene.lock);
  RealFightClock().Wake();
}
