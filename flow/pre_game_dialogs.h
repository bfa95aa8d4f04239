// The screens a map game shows before it starts, shown for real over the main window: the map details, the
// operation briefing and the map set-up.
#pragma once

#include "model/ui/pre_game_hook.h"

class KWTCPreGameDialogs : public KWTCPreGameHook {
 public:
  void ShowMapDetails(KWTCGameData& game) override;
  int ShowOperationDetails(KWTCGameData& game, bool& betweenMaps) override;
  int ShowMapSetup(KWTCGameData& game, int mode) override;
};
