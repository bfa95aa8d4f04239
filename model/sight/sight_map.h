// The sight map (which camps see each cell, per stacking layer) and the detection map of rule 31, which keeps nothing.
#pragma once

#include <cstdint>
#include <vector>

#include "model/rule_switches.h"

class KWTCGameState;

// The cells of a row that lie within the radius of (column, row), whose row is odd-shifted as
// on the map: columns first to last (none when first > last). In axial terms a cell is
// (column - row / 2, row), and within the radius the row offset dr allows the column offsets
// max(-radius, -radius - dr) to min(radius, radius - dr). Rows are 0 or more.
struct KWTCHexRowSpan {
  int first;
  int last;
};
inline KWTCHexRowSpan GetHexRowSpan(int column, int row, int radius, int spanRow) {
  const int dr = spanRow - row;
  if (dr < -radius || dr > radius) return {0, -1};
  const int axial = column - row / 2 + spanRow / 2;
  return {axial + (dr > 0 ? -radius : -radius - dr), axial + (dr > 0 ? radius - dr : radius)};
}

constexpr int kSightLayerCount = kLayerCount;

// Per layer, one 16-bit mask per cell in cell order (column + row × width): bit c set = country c
// sees the cell in that layer. The layer arguments follow rule 4; a layer outside 0-5, a cell
// outside the map and a country outside 0-15 are ignored (and test false).
class KWTCSightMap {
 public:
  // Six layers of the game's current map, all 0. The game object answers the alliance masks.
  explicit KWTCSightMap(const KWTCGameState& game);
  ~KWTCSightMap();
  KWTCSightMap(const KWTCSightMap&) = delete;
  KWTCSightMap& operator=(const KWTCSightMap&) = delete;

  int GetWidth() const { return width_; }
  int GetHeight() const { return height_; }

  void Set(int country, int column, int row, int layer);
  // Every mask of the layer := 0xFFFF (everything seen by everybody) / := 0.
  void FillLayer(int layer);
  void ClearLayer(int layer);
  // In every mask of all six layers keeps only the bit of the country (0-7); another number keeps
  // no bit.
  void KeepCountry(int country);
  // The mask shares a bit with the country's alliance mask; countries 8 and above see nothing.
  bool Test(int country, int column, int row, int layer) const;
  // Test holds for some layer whose bit is in the mask (with rule 4 off: layer 0, when the mask
  // names any layer).
  bool TestLayers(int country, int column, int row, unsigned layerMask) const;
  // The country's own bit in the layer as stored, without rule 4 or alliances (for saving).
  bool TestRaw(int country, int column, int row, int layer) const;
  // TestRaw of the row's first `columns` cells, packed eight to a byte from bit 0 into
  // (columns + 7) / 8 bytes; cells off the map (and a layer or country TestRaw refuses) give 0.
  void ExportRowBits(int country, int row, int layer, int columns, std::uint8_t* out) const;

  // Sets the country's bit on every cell of the map within the radius of (column, row): what a
  // hex-area walk with the sight marker does, filled row span by row span.
  void MarkArea(int country, int column, int row, int radius, int layer);

  // The layer a layer argument stands for: itself with rule 4 on, else 0; -1 outside 0-5.
  static int FoldLayer(int layer);

 private:
  std::uint16_t* LayerCells(int layer) { return &masks_[static_cast<std::size_t>(layer) * cellCount_]; }
  const std::uint16_t* LayerCells(int layer) const { return &masks_[static_cast<std::size_t>(layer) * cellCount_]; }
  int IndexOf(int column, int row) const;

  const KWTCGameState& game_;
  int width_ = 0;
  int height_ = 0;
  std::size_t cellCount_ = 0;
  std::vector<std::uint16_t> masks_;
};

// The second sight map of the game object, kept for rule 31: storing a detection mark does
// nothing and no cell is ever detected.
class KWTCDetectionMap {
 public:
  void Mark(int /*column*/, int /*row*/, int /*layer*/) {}
  bool IsDetected(int /*column*/, int /*row*/, int /*layer*/) const { return false; }
};
