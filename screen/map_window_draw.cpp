// The map window's redraws: the full view reusing what stays visible after a scroll and drawing only dirty
// hexes, one hex with the labels of its row, and the clipped blits every layer goes through.
#include <algorithm>
#include <cstdlib>

#include "lib/display_read_scope.h"
#include "lib/error.h"
#include "model/game_state.h"
#include "model/map/map_bit_mask.h"
#include "model/rule_switches.h"
#include "model/sight/sight_map.h"
#include "platform/gdi_bitmap.h"
#include "platform/surface.h"
#include "screen/main_window.h"
#include "screen/map_window.h"

namespace {

// Paints the map in two stages: DrawHex lays the picture layers of each dirty hex, then
// DrawHexLabels runs over the rows in three passes between BeginSurfaceDC and EndSurfaceDC. The
// redraw mask steers the first stage, and a hex is marked clean only once it was drawn in full.
// RedrawAll first shifts the previous picture by the scroll distance, so the clean hexes can be
// reused. BlitClipped trims pictures to the view and, when asked, to their opaque part. While
// drawing runs, paintAllowed is held at zero.
constexpr DWORD kBltWait = 16;
constexpr DWORD kBltWaitKeyed = 17;

// The work images are copied opaque, every other image with its colour key.
DWORD BltFlagsOf(DWORD id) {
  return id == kImageWorkOne || id == kImageWorkTwo || id == kImageWorkSeven ? kBltWait : kBltWaitKeyed;
}

}  // namespace

// Without fog of war nothing is hidden. With it, a missing sight map or a player country outside 0
// to 7 hides every hex; otherwise the layers chosen in searchLayerView decide.
bool KWTCMapWindow::IsHexHidden(int col, int row) const {
  if (!IsRuleSwitchOn(kRuleFogOfWar)) return false;
  const KWTCGameState& game = State();
  const int player = game.GetPlayerCountry();
  if (player < 0 || player > 7 || game.sightMap == nullptr) return true;
  return !game.sightMap->TestLayers(player, col, row, game.searchLayerView);
}

// Finds the smallest rectangle around the pixels of a cell that differ from the colour key and
// remembers it by image and cell, so the pixel scan runs once for each. The result relies on the
// picture staying the same afterwards.
RECT KWTCMapWindow::OpaqueBounds(tqCImage& image, DWORD id, const RECT& cell) {
  platform::Surface* surface = image.GetSurface();
  // Work images change with every use; GDI mode and 16-bit displays draw the whole cell.
  if (surface == nullptr || id == kImageWorkOne || id == kImageWorkTwo || id == kImageWorkSeven ||
      id == kImageMaskWork || id == kImageScrollCopy || surface->Pixels().BitsPerPixel() != 32) {
    return cell;
  }
  auto field = [](LONG value, int shift) { return static_cast<std::uint64_t>(value & 0x3FFF) << shift; };
  // Packs image id, left, top, width and height into one number. Width and height keep to their
  // own bits while each is below 8192; a 32 by 24 cell adds 32 << 13 and 24.
  const std::uint64_t key = static_cast<std::uint64_t>(id & 0x3FF) << 54 | field(cell.left, 40) | field(cell.top, 26) |
                            field(cell.right - cell.left, 13) | field(cell.bottom - cell.top, 0);
  auto found = opaqueBounds_.find(key);
  if (found != opaqueBounds_.end()) return found->second;
  const std::uint32_t keyPixel = surface->PixelValueOf(image.GetKeyColor()) & 0xFFFFFF;
  const platform::Bitmap& pixels = surface->Pixels();
  // Starts inside out, so the first opaque pixel sets all four sides. Right and bottom are
  // exclusive, hence the + 1 below.
  RECT bounds{cell.right, cell.bottom, cell.left, cell.top};
  for (int y = cell.top; y < cell.bottom; ++y) {
    const auto* row = reinterpret_cast<const std::uint32_t*>(pixels.Row(y));
    for (int x = cell.left; x < cell.right; ++x) {
      if ((row[x] & 0xFFFFFF) == keyPixel) continue;
      bounds.left = std::min<LONG>(bounds.left, x);
      bounds.right = std::max<LONG>(bounds.right, x + 1);
      bounds.top = std::min<LONG>(bounds.top, y);
      bounds.bottom = std::max<LONG>(bounds.bottom, y + 1);
    }
  }
  // Still inside out means that no opaque pixel was found. The empty rectangle makes BlitClipped
  // return without a blit.
  if (bounds.left >= bounds.right) bounds = RECT{cell.left, cell.top, cell.left, cell.top};
  opaqueBounds_[key] = bounds;
  return bounds;
}

// Draws a part of an image at a view position, cutting the source first to the picture, then to
// its opaque part, then to the view. Each cut at the left or top must move source and target
// together, or the picture would shift.
void KWTCMapWindow::BlitClipped(int x, int y, DWORD id, const RECT& source) {
  tqCImage* image = surfaces->GetImage(id);
  if (image == nullptr) return;
  RECT from = source;
  // A source outside its picture (a tile number the picture does not have) draws nothing.
  from.left = std::max<LONG>(from.left, 0);
  from.top = std::max<LONG>(from.top, 0);
  from.right = std::min<LONG>(from.right, image->GetWidth());
  from.bottom = std::min<LONG>(from.bottom, image->GetHeight());
  if (from.right <= from.left || from.bottom <= from.top) return;
  // Only a cell that the picture's edges left whole is trimmed, so the cached bounds belong to
  // full cells.
  if (skipKeyMargins && BltFlagsOf(id) == kBltWaitKeyed && from.right - from.left == source.right - source.left &&
      from.bottom - from.top == source.bottom - source.top) {
    from = OpaqueBounds(*image, id, from);
  }
  // Moves the target by what was cut from the source: a left side trimmed from 32 to 36 moves x by
  // 4.
  x += from.left - source.left;
  y += from.top - source.top;
  // A target at x = -10 skips the first ten source columns and starts at 0.
  if (x < 0) {
    from.left -= x;
    x = 0;
  }
  if (y < 0) {
    from.top -= y;
    y = 0;
  }
  // With a view 800 wide, x = 780 and a source starting at 32, the source may reach 52 at most,
  // which is 20 pixels.
  from.right = std::min<LONG>(from.right, from.left + drawableRect.right - x);
  from.bottom = std::min<LONG>(from.bottom, from.top + drawableRect.bottom - y);
  if (from.right <= from.left || from.bottom <= from.top) return;
  surfaces->BltImage(0, POINT{x, y}, id, from, BltFlagsOf(id));
}

// Copies a part of the view into an image. Where the wanted part begins left of or above the view,
// the target moves by the same amount: a left side of -6 puts the first column at x + 6.
void KWTCMapWindow::SaveToWorkSurface(int x, int y, DWORD id, const RECT& viewRect) {
  RECT from = viewRect;
  if (from.left < 0) {
    x -= from.left;
    from.left = 0;
  }
  if (from.top < 0) {
    y -= from.top;
    from.top = 0;
  }
  from.right = std::min<LONG>(from.right, drawableRect.right);
  from.bottom = std::min<LONG>(from.bottom, drawableRect.bottom);
  if (from.right <= from.left || from.bottom <= from.top) return;
  surfaces->BltScreenToImage(0, POINT{x, y}, id, from, kBltWait);
}

void KWTCMapWindow::RedrawAll(bool lockHeld) {
  if (surfaces == nullptr) return;
  KWTCGameState& game = State();
  KWTCMapBitMask* dirty = game.redrawMask.get();
  {
    KWTCMapDrawLockHold hold(lockHeld);
    // Stays zero until the block has ended and the lock hold is gone.
    paintAllowed = 0;
    const KWTCHexMetrics m = Metrics();
    // Rows overlap by the slanted edge: at the middle zoom they are 24 - 4 = 20 pixels apart.
    const int step = m.h - m.o;
    const int viewWidth = drawableRect.right, viewHeight = drawableRect.bottom;
    // Rounded up, so that hexes cut by the right or bottom edge count too. The loops below start
    // at -1 for those cut at the left or top.
    const int cols = (viewWidth + m.w - 1) / m.w;
    const int rows = (viewHeight - m.o + step - 1) / step;
    const int mapWidth = game.mapHeader.width, mapHeight = game.mapHeader.height;

    // A last origin column of -1 skips the shift.
    if (lastOriginCol != -1 && (lastOriginCol != originCol || lastOriginRow != originRow)) {
      const int dx = (originCol - lastOriginCol) * m.w;
      const int dy = (originRow - lastOriginRow) * step;
      const int keepWidth = viewWidth - std::abs(dx), keepHeight = viewHeight - std::abs(dy);
      // After a scroll of a whole view or more, nothing of the old picture can be kept.
      if (keepWidth > 0 && keepHeight > 0) {
        surfaces->AddBlankImage(kImageScrollCopy, keepWidth, keepHeight);
        // Scrolling two columns right at 32 pixels gives dx = 64: the picture is taken from x = 64
        // and put back at 0. Scrolling left takes it from 0 and puts it at 64. The separate image
        // is needed because the two places overlap.
        const int fromX = std::max(dx, 0), fromY = std::max(dy, 0);
        SaveToWorkSurface(0, 0, kImageScrollCopy, RECT{fromX, fromY, fromX + keepWidth, fromY + keepHeight});
        surfaces->BltImage(0, POINT{std::max(-dx, 0), std::max(-dy, 0)}, kImageScrollCopy,
                           RECT{0, 0, keepWidth, keepHeight}, kBltWait);
        surfaces->RemoveImage(kImageScrollCopy);
      }
    }

    // Hexes off the view stay dirty, so that a later scroll draws exactly the ones that come into view.
    auto markRow = [&](int row, int from, int to) {
      if (dirty == nullptr) return;
      for (int col = std::max(from, 0); col < std::min(to, mapWidth); ++col) dirty->Set(col, row);
    };
    for (int row = 0; row < std::min(originRow - 1, mapHeight); ++row) markRow(row, 0, mapWidth);
    for (int i = -1; i < rows; ++i) {
      const int row = originRow + i;
      const int y = i * step;
      const int shift = (row & 1) != 0 ? m.w / 2 : 0;
      for (int j = -1; j < cols; ++j) {
        const int col = originCol + j;
        const int x = j * m.w + shift;
        DrawHex(x, y, col, row);
        if (dirty == nullptr) continue;
        // A hex cut by an edge stays dirty, because its outer part has not been drawn and would be
        // missing after a scroll.
        if (x >= 0 && x + m.w <= viewWidth && y >= 0 && y + m.h <= viewHeight) {
          dirty->Clear(col, row);
        } else {
          dirty->Set(col, row);
        }
      }
      if (row >= 0 && row < mapHeight) {
        markRow(row, 0, originCol - 1);
        markRow(row, originCol + cols, mapWidth);
      }
    }
    for (int row = std::max(originRow + rows, 0); row < mapHeight; ++row) markRow(row, 0, mapWidth);

    BeginSurfaceDC();
    // The pass is the outer loop, so a later pass of one hex lies over the earlier passes of its
    // neighbours.
    for (int pass = 0; pass < 3; ++pass) {
      for (int i = -1; i < rows; ++i) {
        const int row = originRow + i;
        const int shift = (row & 1) != 0 ? m.w / 2 : 0;
        for (int j = -1; j < cols; ++j) DrawHexLabels(j * m.w + shift, i * step, originCol + j, row, pass);
      }
    }
    EndSurfaceDC();
    // The information panel's minimap shows the view.
    if (lastOriginCol != originCol || lastOriginRow != originRow || lastHexWidth != m.w) {
      // A parent of another type gets no request.
      if (auto* main = dynamic_cast<NRXCMainWindow*>(parent)) main->PostInfoPanelRedraw();
    }
    lastOriginCol = originCol;
    lastOriginRow = originRow;
    lastHexWidth = m.w;
  }
  paintAllowed = 1;
}

// Draws the hex and presents it at once. It always leaves paintAllowed at 1, unlike
// RedrawHexAndLabels, which restores the value it found.
void KWTCMapWindow::RedrawHex(int col, int row) {
  paintAllowed = 0;
  RedrawHexAndLabels(col, row);
  Present(false);
  paintAllowed = 1;
}

// Draws without presenting, which is left to the caller. The hex must already be dirty, or DrawHex
// passes over it and only the labels are drawn.
void KWTCMapWindow::RedrawHexAndLabels(int col, int row) {
  if (surfaces == nullptr) return;
  KWTCMapDrawLockHold hold;
  const std::uint8_t previous = paintAllowed;
  paintAllowed = 0;
  const KWTCHexMetrics m = Metrics();
  const int viewWidth = drawableRect.right, viewHeight = drawableRect.bottom;
  int x = 0, y = 0;
  HexToPoint(col, row, x, y);
  if (x > -m.w && y > -m.h && x < viewWidth + m.w && y < viewHeight + m.h) {
    DrawHex(x, y, col, row);
    // A hex partly outside the view keeps its bit, as in RedrawAll.
    if (IsHexInView(col, row) && State().redrawMask != nullptr) State().redrawMask->Clear(col, row);
    const int cols = (viewWidth + m.w - 1) / m.w;
    const int shift = (row & 1) != 0 ? m.w / 2 : 0;
    BeginSurfaceDC();
    for (int pass = 0; pass < 3; ++pass) {
      for (int j = -1; j < cols; ++j) DrawHexLabels(j * m.w + shift, y, originCol + j, row, pass);
    }
    EndSurfaceDC();
  }
  paintAllowed = previous;
}

// Draws the layers from the bottom up, so the order of the calls decides what covers what: terrain
// lies under troops, and borders come last.
void KWTCMapWindow::DrawHex(int x, int y, int col, int row) {
  const DisplayReadScope displayRead;
  KWTCGameState& game = State();
  if (game.redrawMask != nullptr && !game.redrawMask->Test(col, row)) return;
  if (!game.IsOnMap(col, row)) {
    DrawOffMapHex(x, y);
    return;
  }
  DrawTerrainLayer(x, y, col, row);
  DrawRiverLayer(x, y, col, row);
  DrawRoadRailLayer(x, y, col, row);
  DrawBuildingBadges(x, y, col, row);
  DrawOverlayMark(x, y, col, row);
  DrawTroopLayer(x, y, col, row);
  DrawCellMarks(x, y, col, row);
  DrawBorders(x, y, col, row);
}

void KWTCMapWindow::DrawOffMapHex(int x, int y) {
  const KWTCHexMetrics m = Metrics();
  // The tile in column 8, row 2 of the effects image; at the middle zoom that is 256, 48 to 288,
  // 72.
  BlitClipped(x, y, kImageEffects, RECT{8 * m.w, 2 * m.h, 9 * m.w, 3 * m.h});
}
