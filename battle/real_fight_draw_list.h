// The battle frame's draw list: 14 layers of 104 sprites, drawn from the farthest layer (13) to the nearest (0)
// with the name labels between layers 3 and 2.
#pragma once

#include <cstdint>

constexpr int kDrawListLayers = 14, kDrawListEntries = 104;
// Entries 0-3 of a layer are the figures'; shots, flashes and explosions start at entry 4.
constexpr int kFirstEffectEntry = 4;
// The labels are drawn after this layer.
constexpr int kLabelLayer = 3;

struct KWTCRealFightDrawEntry {
  std::uint8_t used = 0;
  std::int16_t picture = -1;
  std::int16_t x = 0, y = 0;  // in the side's coordinates
  std::int16_t width = 0, height = 0;
  std::int16_t sourceX = 0, sourceY = 0;
  std::int16_t side = 0;
  std::int16_t blendLevel = 0;
  std::uint8_t blended = 0;
  std::uint8_t flip = 0;
};

// Who draws the entries and the labels: the battle window.
class KWTCRealFightDrawTarget {
 public:
  virtual ~KWTCRealFightDrawTarget() = default;
  virtual void DrawSprite(int picture, int x, int y, int width, int height, int sourceX, int sourceY, int side,
                          bool flip) = 0;
  virtual void DrawBlendedSprite(int picture, int x, int y, int width, int height, int sourceX, int sourceY, int level,
                                 int side) = 0;
  virtual void DrawLabels(int frame) = 0;
};

class KWTCRealFightDrawList {
 public:
  void Clear();
  // The entry goes into the first free entry of the layer (from 0 for figures, from 4 for effects); its
  // position, or -1 when the layer is full or out of range (the sprite is dropped).
  int AddFigureSprite(int layer, const KWTCRealFightDrawEntry& entry);
  int AddEffectSprite(int layer, const KWTCRealFightDrawEntry& entry);
  void Draw(int frame, KWTCRealFightDrawTarget& target) const;

  const KWTCRealFightDrawEntry& At(int layer, int entry) const { return entries_[layer][entry]; }

 private:
  int Add(int layer, int from, const KWTCRealFightDrawEntry& entry);

  KWTCRealFightDrawEntry entries_[kDrawListLayers][kDrawListEntries];
};
