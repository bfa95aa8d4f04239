// Labels over the map: drawn only with their options on, in white over a shadow, and kept inside the map at
// its right edge.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "map_window_fixture.h"
#include "model/game_state.h"
#include "model/map/map_cell.h"
#include "model/map/map_text.h"

namespace map_window_test {
namespace {

constexpr std::uint32_t kWhitePixel = 0xFFFFFF;

struct LabelScene {
  // 16-pixel hexes carry no numbers in the probe art, so white pixels are the labels' own.
  MapWindowFixture f{0, 10, 6};
  int col = 9, row = 2;

  LabelScene() {
    KWTCMapLabel label{};
    std::strcpy(label.text, "ABCDEFGHIJ");
    const int slot = f.State().AddMapLabel(label);
    EXPECT_GE(slot, 0);
    f.small.Occupancy(col, row).mapLabel = static_cast<std::uint16_t>(slot + 1);
  }
  // The white pixels of the label's band of rows: their count and the rightmost one.
  void WhiteInBand(int& count, int& rightmost) {
    int x = 0, y = 0;
    f.map->HexToPoint(col, row, x, y);
    count = 0;
    rightmost = -1;
    for (int py = std::max(y - 8, 0); py < y + 20; ++py) {
      for (int px = 0; px < f.map->drawableRect.right; ++px) {
        if ((f.Back().Get(px, py) & 0xFFFFFF) != kWhitePixel) continue;
        ++count;
        rightmost = std::max(rightmost, px);
      }
    }
  }
};

TEST(MapWindowLabels, AMapLabelAtTheRightEdgeEndsInsideTheMap) {
  LabelScene scene;
  scene.f.State().options.mapOnLabel = 1;
  scene.f.Start();
  int count = 0, rightmost = 0;
  scene.WhiteInBand(count, rightmost);
  EXPECT_GT(count, 10) << "the label is drawn";
  int x = 0, y = 0;
  scene.f.map->HexToPoint(scene.col, scene.row, x, y);
  const int mapRight = x + scene.f.M().w;
  EXPECT_LE(rightmost, mapRight) << "moved left to end at the map's right edge";
  EXPECT_GT(rightmost, mapRight - 12) << "and not further";
}

TEST(MapWindowLabels, WithBothLabelOptionsOffNothingIsWritten) {
  LabelScene scene;
  scene.f.State().options.mapOnLabel = 0;
  scene.f.State().options.mapOnWinLabel = 1;  // a plain label needs its own option
  scene.f.Start();
  int count = 0, rightmost = 0;
  scene.WhiteInBand(count, rightmost);
  EXPECT_EQ(count, 0);
  scene.f.State().options.mapOnWinLabel = 0;
  scene.f.Redraw();
  scene.WhiteInBand(count, rightmost);
  EXPECT_EQ(count, 0);
}

}  // namespace
}  // namespace map_window_test
