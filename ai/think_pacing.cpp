// The think's pacing: sleeps with a main window, none without.
#include "ai/think_pacing.h"

#include <atomic>

#include "model/ui/screen_port.h"
#include "platform/threads.h"
#include "platform/window_input.h"

namespace {

// Supplies the waits and the mouse-button test of the computer's think through an object that can
// be swapped while the program runs. GetThinkPacing loads one shared atomic pointer on each call,
// so a replacement counts from the next call on. The window pacing looks for the main window anew
// at each call, so one that appears or goes away later is taken into account.
class WindowPacing : public KWTCThinkPacing {
 public:
  void Pause(int milliseconds) override {
    if (HasMainWindow() && milliseconds > 0) Sleep(static_cast<DWORD>(milliseconds));
  }
  bool IsButtonHeld() override {
    if (!HasMainWindow()) return false;
    const short state = GetAsyncKeyState(VK_LBUTTON);
    if ((state & 1) != 0) ThinkLeftButtonSeen() = 1;
    return (state & 0x8001) != 0;  // pressed since the last look, or held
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

// Only the pointer is kept: the caller owns the object and must restore null before destroying it.
void SetThinkPacing(KWTCThinkPacing* pacing) { g_pacing.store(pacing); }

std::atomic<std::uint8_t>& ThinkLeftButtonSeen() {
  static std::atomic<std::uint8_t> seen{0};
  return seen;
}
