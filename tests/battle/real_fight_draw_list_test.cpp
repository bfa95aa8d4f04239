// The battle frame's draw list: layers from far to near, the labels after layer 3, figure gaps and full layers.
#include "battle/real_fight_draw_list.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Records what the list draws, as "picture" or "b picture" for blended sprites and "labels".
class Recorder : public KWTCRealFightDrawTarget {
 public:
  // Positions and sizes are ignored; the tests look only at which sprites arrive and in what
  // order.
  void DrawSprite(int picture, int, int, int, int, int, int, int, bool flip) override {
    drawn.push_back(std::to_string(picture) + (flip ? "f" : ""));
  }
  void DrawBlendedSprite(int picture, int, int, int, int, int, int, int level, int) override {
    drawn.push_back("b" + std::to_string(picture) + "@" + std::to_string(level));
  }
  void DrawLabels(int frame) override { drawn.push_back("labels" + std::to_string(frame)); }
  std::vector<std::string> drawn;
};

KWTCRealFightDrawEntry Entry(int picture, bool blended = false, int level = 0, bool flip = false) {
  KWTCRealFightDrawEntry entry;
  // The picture number is narrowed to 16 bits, so tests must keep it within that range. Fields not
  // set here keep the entry's defaults.
  entry.picture = static_cast<std::int16_t>(picture);
  entry.blended = blended ? 1 : 0;
  entry.blendLevel = static_cast<std::int16_t>(level);
  entry.flip = flip ? 1 : 0;
  return entry;
}

TEST(RealFightDrawList, FarLayersFirstLabelsBetweenLayerThreeAndTwo) {
  static KWTCRealFightDrawList list;
  // The list is static and outlives the test body, so it is emptied before use.
  list.Clear();
  EXPECT_EQ(list.AddFigureSprite(0, Entry(1)), 0);
  // Effects start at entry 4 of a layer, after the four entries kept for figures, so the first one
  // returns 4 even in an empty layer.
  EXPECT_EQ(list.AddEffectSprite(13, Entry(2, true, 9)), 4);
  EXPECT_EQ(list.AddFigureSprite(3, Entry(3)), 0);
  EXPECT_EQ(list.AddFigureSprite(2, Entry(4, false, 0, true)), 0);
  EXPECT_EQ(list.AddEffectSprite(3, Entry(5)), 4);
  EXPECT_EQ(list.AddFigureSprite(3, Entry(6)), 1);
  Recorder recorder;
  list.Draw(7, recorder);
  // Within layer 3 the entry decides, not the order of adding: figure 6 was added after effect 5
  // but sits in entry 1, ahead of entry 4.
  EXPECT_EQ(recorder.drawn, (std::vector<std::string>{"b2@9", "3", "6", "5", "labels7", "4f", "1"}));
}

TEST(RealFightDrawList, FreeFigureEntriesAreSkippedAndAFreeEffectEntryEndsTheLayer) {
  static KWTCRealFightDrawList list;
  list.Clear();
  // A layer with effects only: its figure entries 0-3 are free.
  list.AddEffectSprite(5, Entry(14));
  list.AddEffectSprite(5, Entry(15));
  list.AddFigureSprite(6, Entry(20));
  list.AddFigureSprite(6, Entry(21));
  list.AddEffectSprite(6, Entry(22));
  Recorder recorder;
  list.Draw(0, recorder);
  // Layer 6 goes before layer 5. Its free entries 2 and 3 are passed over to reach 22 in entry 4,
  // and the labels come even though layers 3 to 0 are empty.
  EXPECT_EQ(recorder.drawn, (std::vector<std::string>{"20", "21", "22", "14", "15", "labels0"}));
}

TEST(RealFightDrawList, AFullLayerDropsTheSprite) {
  static KWTCRealFightDrawList list;
  list.Clear();
  // Figures are not held to the first four entries: they may fill the whole layer, leaving no room
  // for effects.
  for (int i = 0; i < kDrawListEntries; ++i) EXPECT_EQ(list.AddFigureSprite(8, Entry(i)), i);
  EXPECT_EQ(list.AddFigureSprite(8, Entry(999)), -1);
  EXPECT_EQ(list.AddEffectSprite(8, Entry(999)), -1);
  // Layers run from 0 to 13; a number outside that range is refused with -1, as a full layer is.
  EXPECT_EQ(list.AddEffectSprite(14, Entry(1)), -1);
  EXPECT_EQ(list.AddEffectSprite(-1, Entry(1)), -1);
  Recorder recorder;
  list.Draw(0, recorder);
  // The extra item is the labels; the refused sprites left no trace.
  EXPECT_EQ(recorder.drawn.size(), static_cast<std::size_t>(kDrawListEntries) + 1);
  EXPECT_EQ(recorder.drawn.front(), "0");
  EXPECT_EQ(recorder.drawn[kDrawListEntries - 1], std::to_string(kDrawListEntries - 1));
}

}  // namespace
