// The think's pacing: sleeps with a main window, none without.
#include "ai/think_pacing.h"

#include <atomic>

#include "model/ui/screen_port.h"
#include "platform/threads.h"

namespace {

class WindowPacing : public KWTCThinkPacing {
 public:
  void Pause(int milliseconds) override {
    if (HasMainWindow() && milliseconds > 0) Sleep(static_cast<DWORD>(milliseconds));
  }
  bool IsButtonHeld() override {
    KWTCScreenPort* port = GetScreenPort();
    return HasMainWindow() && port->IsMouseButtonDown();
  }

 private:
  static bool HasMainWindow() {
    KWTCScreenPort* port = GetScreenPort();
    return port != nullptr && port->GetMainWindow() != nullptr;
  }
};

class InstantPacing : public KWTCThinkPacing {
 public:
  void Pause(int /*milliseconds*/) override {}
  bool IsButtonHeld() override { return false; }
};

std::atomic<KWTCThinkPacing*> g_pacing{nullptr};

}  // namespace

KWTCThinkPacing& GetDefaultThinkPacing() {
  static WindowPacing pacing;
  return pacing;
}

KWTCThinkPacing& GetInstantThinkPacing() {
  static InstantPacing pacing;
  return pacing;
}

KWTCThinkPacing& GetThinkPacing() {
  KWTCThinkPacing* pacing = g_pacing.load();
  return pacing != nullptr ? *pacing : GetDefaultThinkPacing();
}

void SetThinkPacing(KWTCThinkPacing* pacing) { g_pacing.store(pacing); }
