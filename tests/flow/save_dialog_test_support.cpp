// The save dialog tests' save of the small game: its name and date set, written through the game's save.
#include "tests/flow/save_dialog_test_support.h"

#include <cstring>

#include "model/game_data.h"

namespace save_dialog_testing {

void SaveFolder::Save(const std::string& relative, const char* mapName, int year, int month, int day, int hour,
                      long long writtenAt) {
  KWTCGameData& game = small.Game();
  std::memset(game.mapHeader.mapName, 0, sizeof game.mapHeader.mapName);
  std::strncpy(game.mapHeader.mapName, mapName, sizeof game.mapHeader.mapName - 1);
  game.progress->date.Set(year, month, day, hour);
  small.folder.Write(relative, "");
  ASSERT_TRUE(game.SaveGameToFile(Host(relative).c_str(), false));
  Touch(relative, writtenAt);
}

}  // namespace save_dialog_testing
