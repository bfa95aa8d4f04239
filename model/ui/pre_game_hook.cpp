// The headless pre-game screens: nothing shown, every screen answers "go on".
#include "model/ui/pre_game_hook.h"

KWTCPreGameHook::~KWTCPreGameHook() = default;

void KWTCPreGameHook::ShowMapDetails(KWTCGameData&) {}

int KWTCPreGameHook::ShowOperationDetails(KWTCGameData&, bool& betweenMaps) {
  betweenMaps = false;
  return kOperationDetailsGoOn;
}

int KWTCPreGameHook::ShowMapSetup(KWTCGameData&, int) { return kMapSetupStart; }

void KWTCPreGameHook::LeaveToTitle(KWTCGameData&) {}

KWTCPreGameHook& GetHeadlessPreGameHook() {
  static KWTCPreGameHook headless;
  return headless;
}
