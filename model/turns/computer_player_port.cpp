// The installed computer player.
#include "model/turns/computer_player_port.h"

namespace {
// Shares one computer player between threads through an atomic pointer, null until installed and
// never deleted here.
std::atomic<KWTCComputerPlayerPort*> g_computerPlayerPort{nullptr};
}  // namespace

KWTCComputerPlayerPort* GetComputerPlayerPort() { return g_computerPlayerPort.load(); }

void SetComputerPlayerPort(KWTCComputerPlayerPort* port) { g_computerPlayerPort.store(port); }
