// Hand-over state between the game-progress and user-interface threads: phase waits and request events.
#pragma once

#include <memory>
#include <mutex>
#include <vector>

#include "lib/event.h"

// One wait of the game-progress thread that the user-interface thread releases with an answer (the
// user's action phase, the production phase, the answer to an interrupt).
//
// The event lives as long as the game object: it is never deleted or made anew while the other
// thread may set it. An answer counts only while the wait is armed, so a stray signal between two
// waits (an end-phase click with nothing waiting) cannot end the next one at once.
struct KWTCPhaseWait {
  tqCEvent event;
  bool armed = false;     // the thread is inside the wait; guarded by the lock
  bool answered = false;  // an answer arrived for this wait; guarded by the lock
  int answer = 0;         // guarded by the lock
};

// Everything the two threads hand each other while a map game runs, behind one lock. The lock is
// held only for a few instructions, never across a wait or a window call.
class KWTCMapGameWaits {
 public:
  KWTCMapGameWaits() = default;
  KWTCMapGameWaits(const KWTCMapGameWaits&) = delete;
  KWTCMapGameWaits& operator=(const KWTCMapGameWaits&) = delete;

  std::mutex lock;

  // The action-phase, production-phase and interrupt-answer events.
  KWTCPhaseWait actionPhase;
  KWTCPhaseWait productionPhase;
  KWTCPhaseWait interruptAnswer;
  // An answer to an interrupt that came before the thread began to wait for it; dropped by the
  // next interrupt request.
  bool interruptAnswerPending = false;
  int pendingInterruptAnswer = 0;

  // Event records remembered until the user-interface side has shown a progress step or drawn the
  // map; null when nothing waits.
  tqCEvent* progressWait = nullptr;
  tqCEvent* mapDrawWait = nullptr;

  // Event records of posted requests. A record handed out stays alive until the game object goes:
  // it returns to the free list only after its wait has seen it set, and one whose wait was given
  // up (the thread was asked to stop) is never handed out again, so a window that answers a request
  // late never sets a freed or reused record.
  std::vector<std::unique_ptr<tqCEvent>> requestEvents;
  std::vector<tqCEvent*> freeRequestEvents;
};
