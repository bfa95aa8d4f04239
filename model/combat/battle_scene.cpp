// Handing a battle to the battle scene: modal for the user's orders on the user-interface thread, posted and
// waited for when the battle is fought on another thread.
#include "model/game_data.h"
#include "model/ui/screen_port.h"
#include "platform/threads.h"

namespace {

// How often the order's thread looks whether the posted scene has ended.
constexpr DWORD kBattleScenePollMs = 100;

}  // namespace

void KWTCGameData::PlayBattleScene(KWTCScreenPort& port) {
  // A user's march that the computer continues fights on the game-progress thread without the computer's
  // order flag: its film is handed over too, since the scene plays only on the user-interface thread.
  if (computerOrder == 0 && port.IsUserInterfaceThread()) {
    port.RunBattleScene(battleRequest, nullptr);
    return;
  }
  // The computer's order runs on the game-progress thread; the scene plays on the user-interface
  // thread, which sets the flag at its end. Stopping the map game meanwhile (quitting) ends the
  // wait too, so that the thread reaches its stop check.
  const bool inGame = mapGameRunning.load() != 0;
  battleSceneDone.store(0);
  port.RunBattleScene(battleRequest, &battleSceneDone);
  while (battleSceneDone.load() == 0) {
    if (inGame && mapGameRunning.load() == 0) break;
    Sleep(kBattleScenePollMs);
  }
}
