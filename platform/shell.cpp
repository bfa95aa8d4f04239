// The default opener of documents: xdg-open, spawned with an argument vector and reaped in the background.
#include "platform/shell.h"

#include <spawn.h>
#include <sys/wait.h>

#include <cerrno>
#include <condition_variable>
#include <cstring>
#include <mutex>
#include <string>
#include <thread>

#include "platform/host_path.h"

extern char** environ;

namespace {

constexpr const char* kOpener = "xdg-open";
// The value of a successful ShellExecuteA (anything above 32).
constexpr std::intptr_t kStarted = 42;

struct Openers {
  std::mutex lock;
  std::condition_variable ended;
  int running = 0;
};

Openers& RunningOpeners() {
  static Openers* openers = new Openers;  // reapers may still run while statics go
  return *openers;
}

HINSTANCE Answer(std::intptr_t value) { return reinterpret_cast<HINSTANCE>(value); }

}  // namespace

HINSTANCE ShellExecuteA(HWND /*owner*/, LPCSTR operation, LPCSTR file, LPCSTR parameters, LPCSTR /*directory*/,
                        INT /*show*/) {
  if (file == nullptr || file[0] == '\0') return Answer(SE_ERR_FNF);
  if ((operation != nullptr && std::strcmp(operation, "open") != 0) || (parameters != nullptr && parameters[0] != '\0'))
    return Answer(SE_ERR_NOASSOC);
  std::string opener = kOpener;
  std::string path = platform::HostPath(file);
  char* arguments[] = {opener.data(), path.data(), nullptr};
  Openers& openers = RunningOpeners();
  pid_t child = 0;
  {
    std::lock_guard guard(openers.lock);
    if (posix_spawnp(&child, kOpener, nullptr, nullptr, arguments, environ) != 0) return Answer(SE_ERR_NOASSOC);
    ++openers.running;
  }
  // The opener runs on its own; its exit is collected so that it leaves no zombie behind.
  std::thread([child, &openers] {
    int status = 0;
    while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    std::lock_guard guard(openers.lock);
    --openers.running;
    openers.ended.notify_all();
  }).detach();
  return Answer(kStarted);
}

namespace platform {

void WaitForShellOpeners() {
  Openers& openers = RunningOpeners();
  std::unique_lock guard(openers.lock);
  openers.ended.wait(guard, [&] { return openers.running == 0; });
}

}  // namespace platform
