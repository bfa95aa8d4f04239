// Waits of the game-progress thread and their signals, posted requests with events, and the think progress.
#include "model/game_data.h"
#include "model/troops/troop_record.h"
#include "model/turns/game_progress_thread.h"
#include "model/ui/screen_port.h"
#include "model/ui/ui_messages.h"
#include "platform/message_queue.h"
#include "platform/sync.h"
#include "platform/threads.h"

namespace {

// The user's phases are polled at this period; other waits of the thread look at its stop flag this
// often, so that a stopped game is joined promptly even when no window answers any more.
constexpr DWORD kUserPhasePollMs = 500;
constexpr DWORD kStopPollMs = 50;

// The calling thread is the game's progress thread and has been asked to stop.
bool StopRequestedHere(const KWTCGameData& game) {
  const KWTCGameProgressThread* thread = game.progressThread;
  return thread != nullptr && thread->IsCurrentThread() && thread->IsStopRequested();
}

bool IsOnProgressThread(const KWTCGameData& game) {
  const KWTCGameProgressThread* thread = game.progressThread;
  return thread != nullptr && thread->IsCurrentThread();
}

void Arm(KWTCMapGameWaits& waits, KWTCPhaseWait& wait) {
  std::lock_guard<std::mutex> hold(waits.lock);
  ResetEvent(wait.event.GetHandle());
  wait.answered = false;
  wait.answer = 0;
  wait.armed = true;
}

// Answers the wait when the thread is inside it; nothing otherwise.
void Answer(KWTCMapGameWaits& waits, KWTCPhaseWait& wait, int answer) {
  std::lock_guard<std::mutex> hold(waits.lock);
  if (!wait.armed) return;
  wait.answered = true;
  wait.answer = answer;
  wait.event.SetResult(answer);
  SetEvent(wait.event.GetHandle());
}

// Leaves the wait; the answer it got, or fallback when none came.
int Disarm(KWTCMapGameWaits& waits, KWTCPhaseWait& wait, int fallback) {
  std::lock_guard<std::mutex> hold(waits.lock);
  wait.armed = false;
  return wait.answered ? wait.answer : fallback;
}

// Sets and forgets a remembered event record.
void ReleaseSlot(KWTCMapGameWaits& waits, tqCEvent*& slot) {
  std::lock_guard<std::mutex> hold(waits.lock);
  if (slot != nullptr) SetEvent(slot->GetHandle());
  slot = nullptr;
}

}  // namespace

// ---- The user's phases ----

static bool WaitForUserPhase(KWTCGameData& game, KWTCPhaseWait& wait) {
  Arm(game.waits, wait);
  game.waitingForUser = 1;
  if (KWTCScreenPort* port = GetScreenPort()) port->PostRefreshAll();
  for (;;) {
    if (WaitForSingleObject(wait.event.GetHandle(), kUserPhasePollMs) == WAIT_OBJECT_0) break;
    if (StopRequestedHere(game)) break;
  }
  game.waitingForUser = 0;
  return Disarm(game.waits, wait, 0) == 1;
}

bool KWTCGameData::WaitForHumanTurnEnd() { return WaitForUserPhase(*this, waits.actionPhase); }

void KWTCGameData::SignalHumanTurnEnd(int flag) { Answer(waits, waits.actionPhase, flag == 1 ? 1 : 0); }

bool KWTCGameData::WaitForHumanProductionEnd() { return WaitForUserPhase(*this, waits.productionPhase); }

void KWTCGameData::SignalHumanProductionEnd(int flag) { Answer(waits, waits.productionPhase, flag == 1 ? 1 : 0); }

// ---- The computer player's interrupt ----

void KWTCGameData::RequestThinkInterrupt() {
  std::lock_guard<std::mutex> hold(waits.lock);
  waits.interruptAnswerPending = false;
  thinkInterruptRequested = 1;
}

void KWTCGameData::AnswerThinkInterrupt(int code) {
  std::lock_guard<std::mutex> hold(waits.lock);
  thinkInterruptRequested = 0;
  KWTCPhaseWait& wait = waits.interruptAnswer;
  if (wait.armed) {
    wait.answered = true;
    wait.answer = code;
    wait.event.SetResult(code);
    SetEvent(wait.event.GetHandle());
  } else {
    // The computer player saw the request but has not begun to wait yet: keep the answer for it.
    waits.interruptAnswerPending = true;
    waits.pendingInterruptAnswer = code;
  }
}

int KWTCGameData::WaitThinkInterruptAnswer() {
  KWTCScreenPort* port = GetScreenPort();
  if (port != nullptr) port->PostToolUpdateEnabled();
  KWTCPhaseWait& wait = waits.interruptAnswer;
  int code = 1;
  bool waitNeeded = true;
  {
    std::lock_guard<std::mutex> hold(waits.lock);
    if (waits.interruptAnswerPending) {
      waits.interruptAnswerPending = false;
      code = waits.pendingInterruptAnswer;
      waitNeeded = false;
    } else if (StopRequestedHere(*this)) {
      // Released already: answer as the releases do.
      waitNeeded = false;
    } else {
      ResetEvent(wait.event.GetHandle());
      wait.answered = false;
      wait.armed = true;
    }
  }
  if (waitNeeded) {
    while (WaitForSingleObject(wait.event.GetHandle(), kStopPollMs) != WAIT_OBJECT_0) {
      if (StopRequestedHere(*this)) break;
    }
    code = Disarm(waits, wait, 1);
  }
  if (port != nullptr) port->PostToolUpdateEnabled();
  return code;
}

// ---- Request events ----

tqCEvent* KWTCGameData::AcquireRequestEvent() {
  std::lock_guard<std::mutex> hold(waits.lock);
  tqCEvent* event = nullptr;
  if (!waits.freeRequestEvents.empty()) {
    event = waits.freeRequestEvents.back();
    waits.freeRequestEvents.pop_back();
  } else {
    waits.requestEvents.push_back(std::make_unique<tqCEvent>());
    event = waits.requestEvents.back().get();
  }
  ResetEvent(event->GetHandle());
  event->SetResult(0);
  return event;
}

bool KWTCGameData::WaitForRequest(tqCEvent* event, int* result) {
  if (event == nullptr) return true;
  bool answered = true;
  if (IsOnProgressThread(*this)) {
    while (WaitForSingleObject(event->GetHandle(), kStopPollMs) != WAIT_OBJECT_0) {
      if (StopRequestedHere(*this)) {
        answered = false;
        break;
      }
    }
  } else {
    WaitForSingleObject(event->GetHandle(), INFINITE);
  }
  if (result != nullptr) *result = event->GetResult();
  std::lock_guard<std::mutex> hold(waits.lock);
  // A record given up on stays with the window that may still answer it; the remembered waits
  // forget it so that no later release reaches it.
  if (waits.progressWait == event) waits.progressWait = nullptr;
  if (waits.mapDrawWait == event) waits.mapDrawWait = nullptr;
  if (answered) waits.freeRequestEvents.push_back(event);
  return answered;
}

bool KWTCGameData::PostRequest(HWND window, UINT message, WPARAM wParam, LPARAM lParam, tqCEvent* event) {
  if (mapGameRunning != 0 && window != nullptr && PostMessageA(window, message, wParam, lParam)) return true;
  if (event != nullptr) SetEvent(event->GetHandle());
  return false;
}

// ---- Progress and map-draw waits ----

void KWTCGameData::PostThinkProgress(int percent, tqCEvent* event) {
  KWTCScreenPort* port = GetScreenPort();
  HWND mainWindow = port != nullptr ? port->GetMainWindow() : nullptr;
  if (event == nullptr) {
    if (mapGameRunning != 0 && port != nullptr) port->NotifyThinkWindow(percent);
    return;
  }
  if (mapGameRunning == 0 || mainWindow == nullptr) {
    SetEvent(event->GetHandle());
    return;
  }
  {
    std::lock_guard<std::mutex> hold(waits.lock);
    waits.progressWait = event;
  }
  if (!PostMessageA(mainWindow, KWTM_ThinkProgressStep, static_cast<WPARAM>(percent), 0)) ReleaseProgressWait();
}

void KWTCGameData::ReleaseProgressWait() { ReleaseSlot(waits, waits.progressWait); }

static void PostMapDrawRequest(KWTCGameData& game, UINT message, WPARAM wParam, LPARAM lParam, tqCEvent* event) {
  KWTCScreenPort* port = GetScreenPort();
  HWND mapWindow = port != nullptr ? port->GetMapWindow() : nullptr;
  if (game.mapGameRunning == 0 || mapWindow == nullptr) {
    if (event != nullptr) SetEvent(event->GetHandle());
    return;
  }
  {
    std::lock_guard<std::mutex> hold(game.waits.lock);
    game.waits.mapDrawWait = event;
  }
  if (!PostMessageA(mapWindow, message, wParam, lParam)) game.ReleaseMapDrawWait();
}

void KWTCGameData::PostMapFlashHex(int column, int row, tqCEvent* event) {
  PostMapDrawRequest(*this, KWTM_MapFlashHex, PackHex(column, row), 0, event);
}

void KWTCGameData::PostMapCenterOn(int column, int row, tqCEvent* event) {
  PostMapDrawRequest(*this, KWTM_MapCenterOn, static_cast<WPARAM>(column), static_cast<LPARAM>(row), event);
}

void KWTCGameData::ReleaseMapDrawWait() { ReleaseSlot(waits, waits.mapDrawWait); }

// ---- Think progress ----

void KWTCGameData::BeginThinkProgress(int country) {
  thinkTotal = 0;
  thinkDone = 0;
  thinkReported = 0;
  if (country < 0 || country >= kCountryCount) return;
  thinkTotal = CountTroops(country);
  for (int t = 0; t < GetTroopCount(country); ++t) {
    const KWTCTroopRecord& troop = GetTroopRecord(country, t);
    if (troop.IsOnMap() && !troop.IsInProduction() && troop.HasFlag(kTroopActed)) ++thinkDone;
  }
}

void KWTCGameData::StepThinkProgress() {
  ++thinkDone;
  // A country without troops has nothing to show: no division by a zero total.
  if (thinkTotal <= 0) return;
  int percent = thinkDone * 100 / thinkTotal;
  if (percent > 100) percent = 100;
  if (percent >= thinkReported + 4) {
    PostThinkProgress(percent, nullptr);
    thinkReported = percent;
  }
}
