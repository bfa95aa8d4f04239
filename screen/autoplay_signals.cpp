// The autoplay's stop signals, taken by a waiting thread instead of a handler.
#include "screen/autoplay_signals.h"

#include <pthread.h>

#include <csignal>
#include <mutex>
#include <thread>

namespace autoplay_signals {
namespace {

constexpr int kStopSignals[] = {SIGINT, SIGTERM, SIGHUP};

struct State {
  std::mutex lock;
  std::function<void()> action;  // guarded by lock
  int received = 0;              // written by the waiting thread under lock
  sigset_t signals;
};

// Never freed: the waiting thread lives until the process ends, after every static destructor.
State& Shared() {
  static State* state = new State;
  return *state;
}

[[noreturn]] void Wait() {
  State& state = Shared();
  for (;;) {
    int signal = 0;
    if (sigwait(&state.signals, &signal) != 0) continue;
    bool first = false;
    {
      std::lock_guard<std::mutex> hold(state.lock);
      if (state.received == 0) {
        state.received = signal;
        first = true;
        if (state.action) state.action();
      }
    }
    if (first) continue;
    // A second signal: the stop takes too long for the user, who is obeyed at once.
    std::signal(signal, SIG_DFL);
    sigset_t one;
    sigemptyset(&one);
    sigaddset(&one, signal);
    pthread_sigmask(SIG_UNBLOCK, &one, nullptr);
    raise(signal);
  }
}

}  // namespace

void Install() {
  State& state = Shared();
  sigemptyset(&state.signals);
  bool any = false;
  for (int signal : kStopSignals) {
    struct sigaction current {};
    if (sigaction(signal, nullptr, &current) != 0) continue;
    if ((current.sa_flags & SA_SIGINFO) == 0 && current.sa_handler == SIG_IGN) continue;
    sigaddset(&state.signals, signal);
    any = true;
  }
  if (!any) return;
  pthread_sigmask(SIG_BLOCK, &state.signals, nullptr);
  std::thread(Wait).detach();
}

void SetStopAction(std::function<void()> action) {
  State& state = Shared();
  std::lock_guard<std::mutex> hold(state.lock);
  state.action = std::move(action);
  if (state.received != 0 && state.action) state.action();
}

int Received() {
  State& state = Shared();
  std::lock_guard<std::mutex> hold(state.lock);
  return state.received;
}

const char* SignalName(int signal) {
  switch (signal) {
    case SIGINT:
      return "SIGINT";
    case SIGTERM:
      return "SIGTERM";
    case SIGHUP:
      return "SIGHUP";
    default:
      return "a signal";
  }
}

}  // namespace autoplay_signals
