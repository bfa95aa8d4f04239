// The information panel's minimap: its layout in the panel, the map drawn one square per sampled hex, the map
// window's view frame and the view origin under a minimap point.
#include <algorithm>
#include <cstdint>
#include <vector>

#include "lib/dc.h"
#include "lib/display_read_scope.h"
#include "model/game_state.h"
#include "model/map/building.h"
#include "model/map/map_cell.h"
#include "model/map/terrain.h"
#include "model/pictures/game_pictures.h"
#include "platform/gdi_bitmap.h"
#include "platform/gdi_dc.h"
#include "platform/message_queue.h"
#include "screen/info_panel.h"
#include "screen/main_window.h"

namespace {

// The minimap fills at most the square from (8, 8) to (136, 136).
constexpr int kMinimapSquare = 128;
// Gap in pixels between the panel's corner and the minimap square, to the left and above it alike.
constexpr int kMinimapMargin = 8;
// Maps wider or higher than this are sampled at every second hex.
constexpr int kFullSampleLimit = 128;
// Column of the marker picture for buildings shown without a country. Owned buildings use the
// columns below it, from owner minus 1.
constexpr int kNeutralMarker = 8;
constexpr COLORREF kFrameColour = PALETTERGB(255, 255, 255);

// A picture's pixels as 0x00RRGGBB, top row first.
struct Pixels {
  // Empty data stands for a picture that could not be read; callers test that rather than the
  // size.
  int width = 0, height = 0;
  std::vector<std::uint32_t> data;
  // A point outside the picture reads as 0, black, so a colour or marker index beyond the
  // picture's last cell never indexes past the vector.
  std::uint32_t At(int x, int y) const {
    return x >= 0 && y >= 0 && x < width && y < height ? data[static_cast<std::size_t>(y * width + x)] : 0;
  }
};

// Cheap test on the occupancy alone: a standing slot holding 0 is free, and a null occupancy
// counts as nobody there.
bool HasStandingOccupant(const KWTCCellOccupancy* occupancy) {
  if (occupancy == nullptr) return false;
  for (std::uint16_t country : occupancy->standingCountry) {
    if (country != 0) return true;
  }
  return false;
}

// The negative height asks for the top row first, and at 32 bits a row needs no padding, so a row
// in memory is exactly width values long. Both the reading and the writing of pixels rely on this
// to index with y * width + x.
BITMAPINFO TopDown32(int width, int height) {
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
  info.bmiHeader.biWidth = width;
  info.bmiHeader.biHeight = -height;
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  info.bmiHeader.biCompression = BI_RGB;
  return info;
}

// A missing picture, an empty size or a failed read all give back an empty Pixels.
Pixels ReadPixels(const tqCBitmap* picture) {
  Pixels pixels;
  if (picture == nullptr || picture->GetHandle() == nullptr) return pixels;
  picture->GetSize(pixels.width, pixels.height);
  if (pixels.width <= 0 || pixels.height <= 0) return Pixels{};
  pixels.data.assign(static_cast<std::size_t>(pixels.width) * static_cast<std::size_t>(pixels.height), 0);
  BITMAPINFO info = TopDown32(pixels.width, pixels.height);
  // GetDIBits returns the number of rows it copied; anything short of the full height is treated
  // as a failure, so no half-read picture is used.
  if (GetDIBits(nullptr, *picture, 0, static_cast<UINT>(pixels.height), pixels.data.data(), &info, DIB_RGB_COLORS) !=
      pixels.height) {
    return Pixels{};
  }
  return pixels;
}

}  // namespace

// One side over the limit halves both sides, which keeps the map's proportions. Doubling needs
// both sides at 64 or less, so scale and step are never both 2. A 64 × 64 map fills the square at
// (8, 8) with 128 × 128 pixels; a 200 × 100 map is sampled to 100 × 50 and centred at left (128 -
// 100) / 2 + 8 = 22 and top 47.
KWTCMinimapLayout ComputeMinimapLayout(int mapWidth, int mapHeight) {
  KWTCMinimapLayout layout{};
  layout.scale = mapWidth <= 64 && mapHeight <= 64 ? 2 : 1;
  const bool halved = mapWidth > kFullSampleLimit || mapHeight > kFullSampleLimit;
  layout.step = halved ? 2 : 1;
  const int sampledWidth = halved ? mapWidth / 2 : mapWidth;
  const int sampledHeight = halved ? mapHeight / 2 : mapHeight;
  layout.width = sampledWidth * layout.scale;
  layout.height = sampledHeight * layout.scale;
  layout.left = (kMinimapSquare - layout.width) / 2 + kMinimapMargin;
  layout.top = (kMinimapSquare - layout.height) / 2 + kMinimapMargin;
  return layout;
}

void MinimapPointToOrigin(const KWTCMinimapLayout& layout, int mapWidth, int mapHeight, const KWTCMapView& view, int x,
                          int y, int& column, int& row) {
  const int d = layout.step;
  // The layout is undone by multiplying before dividing, then half the view is taken off to centre
  // it. On a 200-wide map (step 2, scale 1, left 22) with 20 visible columns, x = 72 gives 2 * 50
  // / 1 - 10 = 90. A point left of the minimap goes negative here and is brought back by the
  // clamp.
  column = d * (x - layout.left) / layout.scale - view.columns / 2;
  row = d * (y - layout.top) / layout.scale - view.rows / 2;
  // A map narrower or lower than the view keeps its origin at 0: never a negative origin.
  column = std::clamp(column, 0, std::max(0, mapWidth - view.columns));
  row = std::clamp(row, 0, std::max(0, mapHeight - view.rows));
}

bool KWTCInfoPanelWindow::GetMapView(KWTCMapView& view) {
  if (main_ == nullptr) return false;
  return main_->GetMapViewFrame(view.column, view.row, view.columns, view.rows);
}

void KWTCInfoPanelWindow::MinimapPointToOrigin(int x, int y, int& column, int& row) {
  // Without a main window the view stays all zero, so the point is not shifted by half a view.
  KWTCMapView view;
  GetMapView(view);
  ::MinimapPointToOrigin(minimap_, MapWidth(), MapHeight(), view, x, y, column, row);
}

void KWTCInfoPanelWindow::LayoutMinimap() {
  // Both pictures are dropped before measuring, so a map without any size leaves them null and the
  // drawing methods below return early.
  minimapPicture_.reset();
  minimapComposite_.reset();
  minimap_ = ComputeMinimapLayout(MapWidth(), MapHeight());
  if (minimap_.width > 0 && minimap_.height > 0) {
    // Two pictures of the same size: the first holds the bare map, the second the map with the
    // view frame. The frame can thus move without the map being drawn again.
    minimapPicture_ = std::make_unique<tqCBitmap>();
    minimapPicture_->CreateCompatible(nullptr, minimap_.width, minimap_.height);
    minimapComposite_ = std::make_unique<tqCBitmap>();
    minimapComposite_->CreateCompatible(nullptr, minimap_.width, minimap_.height);
  }
  DrawMinimap();
  Redraw();
  // Redraw invalidates just the new minimap's rectangle; the whole square is needed here because
  // the previous minimap may have covered more of it.
  InvalidatePanel(kMinimapMargin, kMinimapMargin, kMinimapMargin + kMinimapSquare, kMinimapMargin + kMinimapSquare);
}

// Fills a pixel buffer, one scale × scale square per sampled hex, and writes it to the bare map
// picture in one go. For each square a visible troop comes first (page 2), then a building, then
// the terrain colour. The panel shows the result only after Redraw has copied it there.
void KWTCInfoPanelWindow::DrawMinimap() {
  const DisplayReadScope displayRead;
  if (minimapPicture_ == nullptr) return;
  const int scale = minimap_.scale;
  const int step = minimap_.step;
  // There is one pair of pictures for each scale, as their cells are scale pixels wide and high.
  const Pixels colours = ReadPixels(game_->bitmaps[scale == 2 ? kBitmapHq2 : kBitmapHq1].get());
  const Pixels markers = ReadPixels(game_->bitmaps[scale == 2 ? kBitmapHqc2 : kBitmapHqc1].get());
  // Without either picture the minimap keeps what it showed before.
  if (colours.data.empty() || markers.data.empty()) return;
  const int page = State().minimapPage;
  const int viewer = game_->GetPlayerCountry();
  const int columns = minimap_.width / scale;
  const int rows = minimap_.height / scale;
  // When every second hex is sampled, a square stands for 2 × 2 hexes, and all four are searched
  // so that a troop or building on a skipped hex still appears.
  const int blockSize = step == 2 ? 2 : 1;
  // The buffer starts at zero, so a square whose map cell is not found stays black.
  std::vector<std::uint32_t> out(static_cast<std::size_t>(minimap_.width) * static_cast<std::size_t>(minimap_.height));
  std::vector<KWTCOccupantEntry> occupants;
  // Copies the scale × scale cell at (sourceX, sourceY) of a picture to minimap cell (k, j).
  auto put = [&](const Pixels& source, int sourceX, int sourceY, int k, int j) {
    for (int dy = 0; dy < scale; ++dy) {
      // Start of one pixel row of the square: with scale 2 and width 100, square (3, 2) and dy = 1
      // begin at (2 * 2 + 1) * 100 + 3 * 2 = 506.
      std::uint32_t* line = &out[static_cast<std::size_t>((j * scale + dy) * minimap_.width + k * scale)];
      for (int dx = 0; dx < scale; ++dx) line[dx] = source.At(sourceX + dx, sourceY + dy);
    }
  };
  for (int j = 0; j < rows; ++j) {
    for (int k = 0; k < columns; ++k) {
      const int column = k * step, row = j * step;
      const KWTCMapCell* cell = game_->FindCell(column, row);
      if (cell == nullptr) continue;
      bool drawn = false;
      // Visibility is judged for the player's country, so a viewer outside the countries gets no
      // troop markers.
      if (page == 2 && viewer < kCountryCount) {
        for (int b = 0; b < blockSize * blockSize && !drawn; ++b) {
          // In a block of 2 the index b runs through (0, 0), (1, 0), (0, 1) and (1, 1); in a block
          // of 1 only the hex itself is tried.
          const int c = column + b % blockSize, r = row + b / blockSize;
          // Most hexes hold no troop: the occupancy says so before any list is made.
          if (!HasStandingOccupant(game_->FindOccupancy(c, r))) continue;
          occupants.clear();
          if (game_->ListTroopsAt(c, r, occupants) == 0) continue;
          for (const KWTCOccupantEntry& entry : occupants) {
            if (!game_->IsTroopVisible(viewer, entry.country, entry.troop)) continue;
            put(markers, occupants.front().country * scale, 0, k, j);
            drawn = true;
            break;
          }
        }
      }
      if (drawn) continue;
      // The search ends at the first building record in the block, even when its terrain category
      // earns no marker; the square then falls through to the terrain colour.
      for (int b = 0; b < blockSize * blockSize; ++b) {
        const int c = column + b % blockSize, r = row + b / blockSize;
        const KWTCCellOccupancy* occupancy = game_->FindOccupancy(c, r);
        if (occupancy == nullptr || occupancy->building == 0) continue;
        const KWTCBuilding* building = game_->FindBuildingAt(c, r);
        if (building == nullptr) continue;
        const KWTCMapCell* hex = game_->FindCell(c, r);
        const KWTCTerrain* terrain = FindTerrainRecord(game_->terrains, hex->terrain);
        if (terrain != nullptr && terrain->category > kCategoryBuilding) {
          // Owners count from 1 with 0 for nobody, markers from 0: owner 3 takes marker 2, at x =
          // 4 in the picture for scale 2. On page 2 all buildings are neutral, which leaves the
          // country colours to the troops.
          const int marker = page == 2 || building->owner == 0 ? kNeutralMarker : building->owner - 1;
          put(markers, marker * scale, 0, k, j);
          drawn = true;
        }
        break;
      }
      if (drawn) continue;
      // The ground colour comes from the block's top-left hex alone; terrain without a record
      // takes colour 0.
      const KWTCTerrain* terrain = FindTerrainRecord(game_->terrains, cell->GetEffectiveTerrain());
      const int colour = terrain != nullptr ? terrain->minimapColor : 0;
      // The colour picture has two rows of cells: page 0 uses the upper one, the other pages the
      // lower.
      put(colours, colour * scale, page == 0 ? 0 : scale, k, j);
    }
  }
  BITMAPINFO info = TopDown32(minimap_.width, minimap_.height);
  SetDIBits(nullptr, *minimapPicture_, 0, static_cast<UINT>(minimap_.height), out.data(), &info, DIB_RGB_COLORS);
}

void KWTCInfoPanelWindow::Redraw() {
  if (panel_ == nullptr || minimapPicture_ == nullptr || minimapComposite_ == nullptr) return;
  KWTCMapView view;
  const bool hasView = GetMapView(view);
  const int mapWidth = MapWidth(), mapHeight = MapHeight();
  // Copying the bare map over the composite wipes the frame of the previous call.
  minimapComposite_->DrawFrom(0, 0, *minimapPicture_, 0, 0, minimap_.width, minimap_.height);
  // No frame is drawn when the view starts at the origin and already shows the whole map.
  if (hasView && (view.column > 0 || view.row > 0 || view.columns < mapWidth || view.rows < mapHeight)) {
    const int d = mapWidth > kFullSampleLimit || mapHeight > kFullSampleLimit ? 2 : 1;
    const int scale = minimap_.scale;
    // During a drag the frame follows the dragged origin, not the map window's own view.
    const int originColumn = dragging_ != 0 ? dragColumn_ : view.column;
    const int originRow = dragging_ != 0 ? dragRow_ : view.row;
    const int left = std::max(0, scale * originColumn / d);
    const int top = std::max(0, scale * originRow / d);
    // The size is rounded up, so 15 columns at step 2 give (15 + 1) / 2 = 8 pixels, and cut off at
    // the minimap's edge.
    const int frameWidth = std::min((scale * view.columns + d - 1) / d, minimap_.width - left);
    const int frameHeight = std::min((scale * view.rows + d - 1) / d, minimap_.height - top);
    if (frameWidth > 0 && frameHeight > 0) {
      tqCMemoryDC dc(nullptr);
      HGDIOBJ old = SelectObject(dc, *minimapComposite_);
      dc.FrameRect(left, top, left + frameWidth - 1, top + frameHeight - 1, kFrameColour);
      // The composite must leave this context before it is copied to the panel: GDI lets a bitmap
      // be selected into only one context at a time.
      SelectObject(dc, old);
    }
  }
  panel_->DrawFrom(minimap_.left, minimap_.top, *minimapComposite_, 0, 0, minimap_.width, minimap_.height);
  InvalidatePanel(minimap_.left, minimap_.top, minimap_.left + minimap_.width, minimap_.top + minimap_.height);
}
