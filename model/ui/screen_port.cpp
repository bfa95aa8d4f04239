// The registered user-interface side of the game model.
#include "model/ui/screen_port.h"

#include <atomic>

namespace {
std::atomic<KWTCScreenPort*> g_screenPort{nullptr};
}

KWTCScreenPort* GetScreenPort() { return g_screenPort.load(); }

void SetScreenPort(KWTCScreenPort* port) { g_screenPort.store(port); }
