// The sight map's layers: setting, filling, clearing, keeping one camp and testing through the alliance masks.
#include "model/sight/sight_map.h"

#include <algorithm>

#include "model/game_state.h"
#include "model/map/map_cell.h"
#include "model/rule_switches.h"

namespace {

// Bits 0-15 of a mask; camps are 0-7 and the civilians 8.
constexpr int kMaskBitCount = 16;

bool IsMaskBit(int country) { return country >= 0 && country < kMaskBitCount; }

}  // namespace

// Keeps a reference to the game, so the game must outlive the map. The size is read here once; a
// later change of the map header is not followed.
KWTCSightMap::KWTCSightMap(const KWTCGameState& game) : game_(game) {
  const int width = game.mapHeader.width;
  const int height = game.mapHeader.height;
  // A header the grids cannot hold gives an empty map rather than one larger than the grids.
  if (width > 0 && height > 0 && static_cast<long>(width) * height <= kMapCellLimit) {
    width_ = width;
    height_ = height;
  }
  // For a refused header both sides are 0, so IndexOf turns away every cell and Set, Test and
  // MarkArea have no effect.
  cellCount_ = static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_);
  masks_.assign(cellCount_ * kSightLayerCount, 0);
}

KWTCSightMap::~KWTCSightMap() = default;

// The range check comes before the rule, so layer 6 gives -1 even with rule 4 off. The rule is
// read on each call: if it is switched while marks are stored, later tests look at other layers
// than the ones marked.
int KWTCSightMap::FoldLayer(int layer) {
  if (layer < 0 || layer >= kSightLayerCount) return -1;
  return IsRuleSwitchOn(kRuleSixSightLayers) ? layer : 0;
}

// The column needs its own check: on a map 40 wide, column 40 of row 0 would otherwise be index
// 40, which is column 0 of row 1.
int KWTCSightMap::IndexOf(int column, int row) const {
  if (column < 0 || column >= width_ || row < 0 || row >= height_) return -1;
  return column + row * width_;
}

void KWTCSightMap::Set(int country, int column, int row, int layer) {
  const int used = FoldLayer(layer);
  const int index = IndexOf(column, row);
  if (used < 0 || index < 0 || !IsMaskBit(country)) return;
  // Marks are only added, with no count of who set them, so one troop's sight cannot be taken back
  // alone; the map has to be cleared and marked again.
  LayerCells(used)[index] |= static_cast<std::uint16_t>(1u << country);
}

void KWTCSightMap::FillLayer(int layer) {
  const int used = FoldLayer(layer);
  if (used < 0) return;
  std::fill_n(LayerCells(used), cellCount_, std::uint16_t{0xFFFF});
}

void KWTCSightMap::ClearLayer(int layer) {
  const int used = FoldLayer(layer);
  if (used < 0) return;
  std::fill_n(LayerCells(used), cellCount_, std::uint16_t{0});
}

// Works on the stored layers without FoldLayer, so layers unused under rule 4 are cut down too.
// For country 2 the kept bit is 0x0004, and a mask of 0x0016 becomes 0x0004.
void KWTCSightMap::KeepCountry(int country) {
  const std::uint16_t keep = country >= 0 && country < kCountryCount ? static_cast<std::uint16_t>(1u << country) : 0;
  for (std::uint16_t& mask : masks_) mask &= keep;
}

bool KWTCSightMap::Test(int country, int column, int row, int layer) const {
  if (country < 0 || country >= kCountryCount) return false;
  const int used = FoldLayer(layer);
  const int index = IndexOf(column, row);
  if (used < 0 || index < 0) return false;
  // Allies' sight is joined here, not when marking: a cell with only bit 3 set (0x0008) is seen by
  // country 1 if its alliance mask is 0x000A.
  return (LayerCells(used)[index] & game_.GetAllianceMask(country)) != 0;
}

bool KWTCSightMap::TestLayers(int country, int column, int row, unsigned layerMask) const {
  for (int layer = 0; layer < kSightLayerCount; ++layer) {
    if ((layerMask & (1u << layer)) != 0 && Test(country, column, row, layer)) return true;
  }
  return false;
}

bool KWTCSightMap::TestRaw(int country, int column, int row, int layer) const {
  const int index = IndexOf(column, row);
  if (layer < 0 || layer >= kSightLayerCount || index < 0 || !IsMaskBit(country)) return false;
  return (LayerCells(layer)[index] & (1u << country)) != 0;
}

void KWTCSightMap::ExportRowBits(int country, int row, int layer, int columns, std::uint8_t* out) const {
  if (columns <= 0) return;
  // Cleared before the checks, so a refused row still yields zeros. The caller must provide the
  // full (columns + 7) / 8 bytes, 3 for 20 columns.
  std::fill_n(out, (columns + 7) / 8, std::uint8_t{0});
  if (layer < 0 || layer >= kSightLayerCount || row < 0 || row >= height_ || !IsMaskBit(country)) return;
  const std::uint16_t* line = LayerCells(layer) + static_cast<std::size_t>(row) * static_cast<std::size_t>(width_);
  const int count = std::min(columns, width_);
  for (int column = 0; column < count; ++column) {
    // Column 10 goes to byte 1, bit 2.
    out[column / 8] |= static_cast<std::uint8_t>(((line[column] >> country) & 1u) << (column % 8));
  }
}

void KWTCSightMap::MarkArea(int country, int column, int row, int radius, int layer) {
  const int used = FoldLayer(layer);
  if (used < 0 || !IsMaskBit(country) || radius < 0 || IndexOf(column, row) < 0) return;
  const auto bit = static_cast<std::uint16_t>(1u << country);
  std::uint16_t* cells = LayerCells(used);
  // Rows are clipped before GetHexRowSpan is asked, since it expects rows of 0 or more.
  const int firstRow = std::max(row - radius, 0);
  const int lastRow = std::min(row + radius, height_ - 1);
  for (int spanRow = firstRow; spanRow <= lastRow; ++spanRow) {
    const KWTCHexRowSpan span = GetHexRowSpan(column, row, radius, spanRow);
    // Without this clipping a span would run over into the neighbouring row's cells. For centre
    // (5, 4) and radius 2, row 4 spans columns 3 to 7, row 3 spans 3 to 6 and row 2 spans 4 to 6.
    const int first = std::max(span.first, 0);
    const int last = std::min(span.last, width_ - 1);
    std::uint16_t* line = cells + spanRow * width_;
    for (int spanColumn = first; spanColumn <= last; ++spanColumn) line[spanColumn] |= bit;
  }
}
