// The terrain windows' shared order, font and marks.
#include "windows/land_list_common.h"

#include <algorithm>

#include "model/game_data.h"
#include "model/map/terrain.h"

namespace {
constexpr int kBigFont = 1;     // the game font of height 20, weight 400
constexpr int kNormalFont = 3;  // height 16, weight 400
}  // namespace

std::vector<int> TerrainDisplayOrder(const KWTCGameData& game) {
  std::vector<int> order(game.terrains.size());
  for (std::size_t i = 0; i < order.size(); ++i) order[i] = static_cast<int>(i);
  std::stable_sort(order.begin(), order.end(), [&game](int a, int b) {
    return game.terrains[static_cast<std::size_t>(a)].value1 < game.terrains[static_cast<std::size_t>(b)].value1;
  });
  return order;
}

bool LandCharactersBig(const KWTCGameData& game) { return game.options.charSizeBig != 0; }

int LandCharacterHeight(bool big) { return big ? 20 : 16; }

HFONT LandSheetFont(const KWTCGameData& game) {
  return game.fonts[LandCharactersBig(game) ? kBigFont : kNormalFont].GetFont();
}
