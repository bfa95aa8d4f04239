// The battle film's draw thread and frame loop.
#include "battle/real_fight_frame.h"

#include "battle/real_fight_clock.h"
#include "battle/real_fight_layout.h"
#include "battle/real_fight_motion.h"
#include "battle/real_fight_scene.h"
#include "battle/real_fight_sound.h"
#include "battle/real_fight_window.h"
#include "platform/message_queue.h"
#include "platform/sync.h"

namespace {

constexpr int kChaseScroll = 5;  // pixels per frame
constexpr int kChaseWidth = 1760;
constexpr int kEndDelay = 60, kFlashEndDelay = 300;
constexpr int kFlashEffect = 16;

// The clock time at which the frame after the current one begins.
DWORD NextFrameTime(const KWTCRealFightScene& scene) {
  const auto start = static_cast<DWORD>(scene.clockStart);
  const auto next = static_cast<DWORD>(scene.currentFrame + 1);
  // Rounds up to the first millisecond at which RunDrawPass counts the next frame: at 30 frames a
  // second frame 1 is due at 34 ms, since 33 * 30 / 1000 is still 0.
  return start + (next * 1000 + kRealFightFrameRate - 1) / kRealFightFrameRate;
}

// The entry's fields are set as 16-bit numbers, so each value must fit that range; flip and
// blending are left for the callers to set.
KWTCRealFightDrawEntry MakeEntry(int picture, int x, int y, int width, int height, int sourceX, int sourceY, int side) {
  KWTCRealFightDrawEntry entry;
  entry.picture = static_cast<std::int16_t>(picture);
  entry.x = static_cast<std::int16_t>(x);
  entry.y = static_cast<std::int16_t>(y);
  entry.width = static_cast<std::int16_t>(width);
  entry.height = static_cast<std::int16_t>(height);
  entry.sourceX = static_cast<std::int16_t>(sourceX);
  entry.sourceY = static_cast<std::int16_t>(sourceY);
  entry.side = static_cast<std::int16_t>(side);
  return entry;
}

}  // namespace

void BuildFrame(KWTCRealFightScene& scene, int frame) {
  KWTCRealFightWindow* window = scene.window;
  if (window == nullptr) return;
  // The motions fill the list before anything is painted; the background then covers the old
  // picture, and the list, weather and fade go over it in that order.
  window->drawList.Clear();
  MoveCamera(scene, *window, frame);
  for (int side = 0; side < 2; ++side) {
    if (auto motion = MakeRealFightMotion(scene, *window, side)) motion->RunMotion(frame);
  }
  if (scene.sides[0].sceneKind == 1 && scene.sides[1].sceneKind == 2) {
    if (window->canvas.bits != nullptr) {
      // The scroll repeats after 1760 / 5 = 352 frames.
      real_fight_pixels::CopyWrappedView(window->canvas.Pixels(), frame * kChaseScroll % kChaseWidth,
                                         window->BackBuffer());
    }
  } else {
    window->CopyCanvas(0, 0);
  }
  window->drawList.Draw(frame, *window);
  window->DrawWeather();
  window->DrawFade();
  window->Invalidate();
}

bool RunDrawPass(KWTCRealFightScene& scene) {
  KWTCRealFightClock& clock = RealFightClock();
  bool handOver = false;
  std::uint32_t film = 0;
  HWND window = nullptr;
  EnterCriticalSection(&scene.lock);
  if (scene.currentFrame != -1) {
    bool startedClock = false;
    const DWORD now = clock.Now();
    // The clock starts with the first pass rather than when the film is set up, so time spent
    // before it skips no frames.
    if (scene.clockStart == -1) {
      scene.clockStart = now;
      startedClock = true;
    }
    // The frame follows from the elapsed time, so a late pass skips frames: 100 ms gives frame 3,
    // whatever was drawn before.
    const DWORD frame = (now - static_cast<DWORD>(scene.clockStart)) * kRealFightFrameRate / 1000;
    scene.currentFrame = static_cast<std::int32_t>(frame);
    if (scene.currentFrame != scene.lastDrawn) {
      const bool past = scene.lastFrame > 0 && scene.currentFrame >= scene.lastFrame;
      // lastFrame is one past the last picture, so a late pass repeats the final one; 0 means that
      // the end is not known yet.
      BuildFrame(scene, past ? scene.lastFrame - 1 : scene.currentFrame);
      scene.lastDrawn = scene.currentFrame;
    }
    if (startedClock) {
      PlayBattleSound(scene, 0, 0);
      PlayBattleSound(scene, 1, 0);
    }
    // The longest film length ends a film whose sides never both finish.
    const bool ended =
        (scene.lastFrame > 0 && scene.currentFrame >= scene.lastFrame) || scene.currentFrame >= kRealFightLongestFilm;
    if (ended && !scene.endHandedOver && scene.window != nullptr) {
      scene.endHandedOver = true;
      handOver = true;
      // Copied under the lock, because the message is posted after the lock is released.
      film = scene.film;
      window = scene.window->Handle();
    }
  }
  LeaveCriticalSection(&scene.lock);
  // Posted, not sent: the window's painting takes the lock this thread would hold while it waits, and the
  // window stops the film in its own time.
  if (handOver && window != nullptr) PostMessageA(window, KWTM_BattleSceneEnd, film, 0);
  return handOver;
}

DWORD DrawThread(LPVOID parameter) {
  auto& scene = *static_cast<KWTCRealFightScene*>(parameter);
  while (scene.run.load()) {
    WaitForSingleObject(scene.event, INFINITE);
    // The thread may be woken to stop rather than to draw, so run is read again after the wait.
    if (!scene.run.load()) break;
    RunDrawPass(scene);
    // Sleeps until the next frame is due instead of spinning on the clock.
    EnterCriticalSection(&scene.lock);
    const bool running = scene.currentFrame != -1 && scene.clockStart != -1;
    const DWORD next = running ? NextFrameTime(scene) : 0;
    LeaveCriticalSection(&scene.lock);
    // Waits without the lock, so the window can paint or stop the film meanwhile.
    if (running) RealFightClock().WaitUntil(next);
  }
  return 1;
}

int RealFightAddFigure(KWTCRealFightScene& scene, int layer, int picture, int x, int y, int width, int height,
                       int sourceX, int sourceY, int side, bool flip) {
  if (scene.window == nullptr) return -1;
  KWTCRealFightDrawEntry entry = MakeEntry(picture, x, y, width, height, sourceX, sourceY, side);
  entry.flip = flip ? 1 : 0;
  return scene.window->drawList.AddFigureSprite(layer, entry);
}

int AddSprite(KWTCRealFightScene& scene, int layer, int picture, int x, int y, int width, int height, int sourceX,
              int sourceY, int side, bool flip) {
  if (scene.window == nullptr) return -1;
  KWTCRealFightDrawEntry entry = MakeEntry(picture, x, y, width, height, sourceX, sourceY, side);
  entry.flip = flip ? 1 : 0;
  return scene.window->drawList.AddEffectSprite(layer, entry);
}

int AddBlendedSprite(KWTCRealFightScene& scene, int layer, int picture, int x, int y, int width, int height,
                     int sourceX, int sourceY, int level, int side) {
  if (scene.window == nullptr) return -1;
  KWTCRealFightDrawEntry entry = MakeEntry(picture, x, y, width, height, sourceX, sourceY, side);
  entry.blended = 1;
  entry.blendLevel = static_cast<std::int16_t>(level);
  return scene.window->drawList.AddEffectSprite(layer, entry);
}

HDC GetBackBufferDC(const KWTCRealFightScene& scene) {
  return scene.window != nullptr ? scene.window->BackBufferDc() : nullptr;
}

void ArmNameBlink(KWTCRealFightScene& scene, int side, int frame) {
  KWTCRealFightSideState& state = scene.sides[side & 1];
  // 0 means not armed, so frame 0 is stored as 1; a later call keeps the first start.
  if (state.blinkStart == 0) state.blinkStart = frame + 1;
}

void CheckSideFinished(KWTCRealFightScene& scene, int side) {
  KWTCRealFightSideState& state = scene.sides[side & 1];
  for (int j = 0; j < kRealFightFigures; ++j) {
    const KWTCRealFightFigure& figure = state.figures[j];
    // An impact, an ended shot, an ownIndex of -1 or a recorded destruction each count as done;
    // one figure with none of these leaves the side open.
    const bool done =
        figure.impactDone != 0 || figure.shotEnded != 0 || figure.ownIndex == -1 || state.destroyedAt[j] != -1;
    if (!done) return;
  }
  state.finished = 1;
  // The first side to finish leaves the film's end open; the second sets it.
  if (scene.sides[1 - (side & 1)].finished == 0) return;
  const bool flash = scene.sides[0].effectKind == kFlashEffect || scene.sides[1].effectKind == kFlashEffect;
  // Counted from the current frame, so another call after both sides have finished would move the
  // end on; KWTCGroundMotionScene12Target tests finished first for its own side. Without a flash,
  // finishing at frame 200 sets the end to 260, and 259 is the last picture.
  scene.lastFrame = scene.currentFrame + (flash ? kFlashEndDelay : kEndDelay);
}
