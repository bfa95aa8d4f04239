// The map window's geometry: hex sizes, hex and pixel conversions, the visible hexes, scroll bars,
// centring and the places of the windows opened beside a hex.
#include <algorithm>

#include "model/game_state.h"
#include "platform/scroll_bar.h"
#include "platform/window_geometry.h"
#include "screen/map_window.h"

// Converts between hexes and view pixels, counted from the hex at originCol, originRow, with sizes
// that follow the zoom. At the middle zoom, also used for unknown values, rows lie 20 pixels apart
// and odd rows stand 16 to the right. HexToPoint gives a cell's corner and PointToHex reverses it
// along the slanted edges. UpdateScrollBars keeps the origin valid, so CenterView calls it before
// drawing.
KWTCHexMetrics HexMetricsOfZoom(int zoom) {
  switch (zoom) {
    case 0:
      return {16, 12, 2};
    case 2:
      return {48, 36, 6};
    default:
      return {32, 24, 4};
  }
}

KWTCHexMetrics KWTCMapWindow::Metrics() const { return HexMetricsOfZoom(State().zoom); }

// Counts hexes that fit in full, keeping half a hex free for the odd rows: 800 by 600 pixels at
// the middle zoom give 24 columns and 29 rows.
void KWTCMapWindow::GetVisibleHexCount(int& columns, int& rows) const {
  const KWTCHexMetrics m = Metrics();
  const int viewWidth = drawableRect.right - drawableRect.left;
  const int viewHeight = drawableRect.bottom - drawableRect.top;
  columns = (viewWidth - m.w / 2) / m.w;
  rows = (viewHeight - m.o) / (m.h - m.o);
}

bool KWTCMapWindow::IsHexInView(int col, int row) const {
  int columns = 0, rows = 0;
  GetVisibleHexCount(columns, rows);
  return originCol <= col && col < originCol + columns && originRow <= row && row < originRow + rows;
}

// With the origin at 10, 5 and the middle zoom, hex 12, 7 lies at 2 * 32 + 16 = 80, 2 * 20 = 40.
void KWTCMapWindow::HexToPoint(int col, int row, int& px, int& py) const {
  const KWTCHexMetrics m = Metrics();
  px = (col - originCol) * m.w + ((row & 1) != 0 ? m.w / 2 : 0);
  py = (row - originRow) * (m.h - m.o);
}

// The result may lie off the map, so callers must check it. With the origin at 0, 0 and the middle
// zoom, point 40, 22 falls first in row 1, column 0, then its upper right slant moves it to column
// 1, row 0.
void KWTCMapWindow::PointToHex(int px, int py, int& col, int& row) const {
  const KWTCHexMetrics m = Metrics();
  const int step = m.h - m.o;
  int r = py / step;
  const int ry = py % step;
  const bool odd = ((originRow + r) & 1) != 0;
  int c = 0, rx = 0;
  if (odd) {
    const int shifted = px - m.w / 2;
    // Left of an odd row's first hex lies the column before the origin: px = 5 gives -11, hence rx
    // = 21.
    if (shifted < 0) {
      c = -1;
      rx = m.w + shifted % m.w;
    } else {
      c = shifted / m.w;
      rx = shifted % m.w;
    }
  } else {
    c = px / m.w;
    rx = px % m.w;
  }
  if (ry < m.o) {
    // The slanted top edges interlock with the row above.
    if (rx < m.w / 2) {
      if (rx == 0 || rx < 2 * (m.o - ry) - 2) {
        --r;
        // The upper left neighbour of a hex in an even row is one column back; from an odd row the
        // column stays.
        if (((originRow + r) & 1) != 0) --c;
      }
    } else if (rx == m.w - 1 || 2 * ry < rx - m.w / 2) {
      if (odd) ++c;
      --r;
    }
  }
  col = originCol + c;
  row = originRow + r;
}

void KWTCMapWindow::UpdateScrollBars() {
  const KWTCGameState& game = State();
  // The origin is read by the game-progress thread when it saves.
  KWTCMapDrawLockHold hold;
  int columns = 0, rows = 0;
  GetVisibleHexCount(columns, rows);
  struct Axis {
    int bar, visible, mapSize;
    // A reference, so the loop corrects the window's own origin.
    std::int32_t& origin;
  };
  Axis axes[] = {{SB_VERT, rows, game.mapHeader.height, originRow},
                 {SB_HORZ, columns, game.mapHeader.width, originCol}};
  for (Axis& axis : axes) {
    SCROLLINFO info{};
    info.cbSize = sizeof info;
    info.fMask = SIF_RANGE | SIF_PAGE | SIF_POS | SIF_DISABLENOSCROLL;
    info.nMin = 0;
    if (axis.mapSize < axis.visible) {
      // A map smaller than the view is centred, the bar disabled.
      axis.origin = -((axis.visible - axis.mapSize) / 2);
      info.nPos = 0;
      // The page covers the whole range, which disables the bar.
      info.nMax = 1;
      info.nPage = 2;
    } else {
      // A map of 100 with 24 visible allows origins 0 to 76.
      axis.origin = std::clamp<std::int32_t>(axis.origin, 0, axis.mapSize - axis.visible);
      info.nMax = axis.mapSize - 1;
      info.nPage = static_cast<UINT>(axis.visible);
      info.nPos = axis.origin;
    }
    SetScrollInfo(window, axis.bar, &info, TRUE);
  }
}

void KWTCMapWindow::CenterView(int col, int row, bool lockHeld) {
  HideQuickTroopPanel();
  int columns = 0, rows = 0;
  GetVisibleHexCount(columns, rows);
  KWTCMapDrawLockHold hold(lockHeld);
  originCol = col - columns / 2;
  originRow = row - rows / 2;
  UpdateScrollBars();
  paintAllowed = 0;
  RedrawAll(lockHeld);
  Present(lockHeld);
  paintAllowed = 1;
}

namespace {

constexpr int kCommandWindowWidth = 152;
constexpr int kQuickPopupWidth = 96;

int WorkAreaWidth() {
  RECT work{};
  SystemParametersInfoA(SPI_GETWORKAREA, 0, &work, 0);
  return work.right - work.left;
}

}  // namespace

// Returns client coordinates, though the fit is tested on the screen; GetPopupPos returns screen
// coordinates.
void KWTCMapWindow::GetCommandWindowPos(int col, int row, int& px, int& py) const {
  const KWTCHexMetrics m = Metrics();
  int cx = 0, cy = 0;
  HexToPoint(col, row, cx, cy);
  POINT screen{cx, cy};
  ClientToScreen(window, &screen);
  px = screen.x + m.w + kCommandWindowWidth > WorkAreaWidth() ? cx - kCommandWindowWidth : cx + m.w;
  py = cy - m.h;
}

void KWTCMapWindow::GetPopupPos(int col, int row, int& px, int& py) const {
  const KWTCHexMetrics m = Metrics();
  int cx = 0, cy = 0;
  HexToPoint(col, row, cx, cy);
  POINT screen{cx, cy};
  ClientToScreen(window, &screen);
  px = screen.x + m.w + kQuickPopupWidth > WorkAreaWidth() ? screen.x - kQuickPopupWidth : screen.x + m.w;
  py = screen.y;
}
