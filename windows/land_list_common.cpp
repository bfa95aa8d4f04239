// The terrain windows' shared order, font and marks.
#include "windows/land_list_common.h"

#include <algorithm>

#include "lib/font.h"
#include "model/game_state.h"
#include "model/game_types.h"
#include "model/map/terrain.h"

namespace {}  // namespace

// Gives the terrain windows one row order and one choice of character size, so that they agree
// with each other. Text height and font both follow from the game's large-character option.
std::vector<int> TerrainDisplayOrder(const KWTCGameState& game) {
  std::vector<int> order(game.terrains.size());
  for (std::size_t i = 0; i < order.size(); ++i) order[i] = static_cast<int>(i);
  // Sorts ids, not terrains: value1 of 3, 1, 3 gives the order 1, 0, 2.
  std::stable_sort(order.begin(), order.end(), [&game](int a, int b) {
    return game.terrains[static_cast<std::size_t>(a)].value1 < game.terrains[static_cast<std::size_t>(b)].value1;
  });
  return order;
}

bool LandCharactersBig(const KWTCGameState& game) { return game.options.charSizeBig != 0; }

int LandCharacterHeight(bool big) { return big ? 20 : 16; }

HFONT LandSheetFont(const KWTCGameState& game) {
  return game.fonts[LandCharactersBig(game) ? kFont20 : kFont16].GetFont();
}
