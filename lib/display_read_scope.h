// Marks the windows' drawing of the game state while the game-progress thread plays. The game leaves these
// reads unlocked, as its design has it: the thread only takes the map drawing lock around its own drawing,
// and a torn read shows a stale number or cell until the next redraw. Nothing in such a scope writes the
// game. Under the thread checker the scope has it ignore this thread's memory accesses, callees included,
// so that the game's writes elsewhere are not reported against a display read; locks are still followed.
#pragma once

#if defined(__SANITIZE_THREAD__)
#define HALVORAN_THREAD_CHECKER 1
#elif defined(__has_feature)
#if __has_feature(thread_sanitizer)
#define HALVORAN_THREAD_CHECKER 1
#endif
#endif

#if defined(HALVORAN_THREAD_CHECKER)
extern "C" void AnnotateIgnoreReadsBegin(const char* file, int line);
extern "C" void AnnotateIgnoreReadsEnd(const char* file, int line);
#endif

class DisplayReadScope {
 public:
#if defined(HALVORAN_THREAD_CHECKER)
  DisplayReadScope() { AnnotateIgnoreReadsBegin(__FILE__, __LINE__); }
  ~DisplayReadScope() { AnnotateIgnoreReadsEnd(__FILE__, __LINE__); }
#else
  // Not trivial, so that a scope object counts as used without the thread checker too.
  DisplayReadScope() {}
  ~DisplayReadScope() {}
#endif
  DisplayReadScope(const DisplayReadScope&) = delete;
  DisplayReadScope& operator=(const DisplayReadScope&) = delete;
};
