// The map window's short animations on hexes: the flash that points at a hex, the strike on a troop,
// explosions on one hex, on the two hexes of an exchange, on a hex and its neighbours and on a list of
// hexes, and the highlighted troop icon. Each frame goes to the back surface and is presented at once.
#include <vector>

#include "model/game_data.h"
#include "model/map/hex_geometry.h"
#include "model/map/map_bit_mask.h"
#include "model/map/map_cell.h"
#include "model/troops/troop_record.h"
#include "model/ui/screen_port.h"
#include "platform/threads.h"
#include "screen/map_window.h"

namespace {

// The pause after each presented frame. A run of kExplosionFrames therefore blocks the calling
// thread for about 800 ms, plus drawing time.
constexpr DWORD kFrameMs = 100;
constexpr int kExplosionFrames = 8;
constexpr int kAreaBlastFrames = 9;
constexpr int kAbsentColumn = 0xFFFF;
constexpr int kSoundSmallExplosion = 20;
constexpr int kSoundLargeExplosion = 21;
constexpr int kSoundBlast = 22;

// The top of the small and the large explosion row of bomb.bmp at each zoom.
int ExplosionRowTop(int zoom, bool large) {
  // Each zoom owns two rows as tall as its hexes, the small explosion above the large one. At zoom
  // 1, with hexes 24 high, the small row covers y 24-47 and the large one y 48-71; zoom 2 starts
  // at 72. A zoom outside 0-2 is clamped, so the table is never read past its ends.
  static constexpr int kTops[3][2] = {{0, 12}, {24, 48}, {72, 108}};
  const int z = zoom < 0 ? 0 : zoom > 2 ? 2 : zoom;
  return kTops[z][large ? 1 : 0];
}

void PlayEffect(const KWTCGameData& game, int slot) {
  if (game.options.playSe == 0) return;
  if (KWTCScreenPort* port = GetScreenPort()) port->PlaySound(slot);
}

// Paint messages stay off while the animation holds the lock, so no half-drawn frame is presented.
class PaintHeld {
 public:
  // The destructor writes 1 instead of the earlier value, so holders must not nest: the inner one
  // would allow painting again while the outer one still runs. Where a lock hold is declared
  // first, painting is allowed again just before the lock is released, on early returns too.
  explicit PaintHeld(std::atomic<std::uint8_t>& allowed) : allowed_(allowed) { allowed_ = 0; }
  ~PaintHeld() { allowed_ = 1; }
  PaintHeld(const PaintHeld&) = delete;
  PaintHeld& operator=(const PaintHeld&) = delete;

 private:
  std::atomic<std::uint8_t>& allowed_;
};

}  // namespace

// The caller must hold the map drawing lock, since CenterView is told that it is held. On false
// the callers return before any sound or drawing, so a skipped animation is silent as well. Pixel
// positions have to be taken after this call, because centring moves the view.
bool KWTCMapWindow::BringHexIntoView(int col, int row) {
  if (IsHexInView(col, row)) return true;
  if (Game().options.movingFight == 0) return false;
  CenterView(col, row, true);
  return true;
}

// Draws to the back surface only; nothing reaches the window until the caller presents.
void KWTCMapWindow::RedrawHexAt(int col, int row) {
  KWTCGameData& game = Game();
  if (game.redrawMask != nullptr) game.redrawMask->Set(col, row);  // ignored off the mask
  int x = 0, y = 0;
  HexToPoint(col, row, x, y);
  DrawHex(x, y, col, row);
}

// Must be called with the map drawing lock held. The lock stays held during the sleep too, so
// another thread that wants to draw the map waits for the whole animation.
void KWTCMapWindow::ShowAnimationFrame() {
  Present(true);
  Sleep(kFrameMs);
}

// The rectangle is not cut to the view and may lie partly or wholly outside it. A hex at (64, 48)
// at zoom 1 gives (64, 48, 96, 72).
RECT KWTCMapWindow::HexRectInView(int col, int row) const {
  const KWTCHexMetrics m = Metrics();
  int x = 0, y = 0;
  HexToPoint(col, row, x, y);
  return RECT{x, y, x + m.w, y + m.h};
}

// Takes no lock for the whole flash, so CenterView and Present get false. The view moves to the
// hex whatever the movingFight option says.
void KWTCMapWindow::FlashHex(int col, int row) {
  if (surfaces == nullptr) return;
  if (!IsHexInView(col, row)) CenterView(col, row, false);
  KWTCGameData& game = Game();
  PaintHeld paint(paintAllowed);
  // Steps 0 and 2 set the mark, 1 and 3 clear it: the hex blinks twice and the count must stay
  // even to leave it unmarked. There is no wait after the last step, so the flash takes about 300
  // ms.
  for (int step = 0; step < 4; ++step) {
    if (game.redrawMask != nullptr) game.redrawMask->Set(col, row);  // ignored off the mask
    if (step % 2 == 0) {
      game.SetCellMark(col, row, kMarkFlash);
    } else {
      game.ClearCellMark(col, row, kMarkFlash);
    }
    RedrawHexAndLabels(col, row);
    Present(false);
    if (step < 3) Sleep(kFrameMs);
  }
}

void KWTCMapWindow::FlashTroop(int country, int troop) {
  const KWTCTroopRecord* record = Game().FindTroopRecord(country, troop);
  if (record != nullptr) FlashHex(record->column, record->row);
}

void KWTCMapWindow::AnimateStrike(int col, int row, int country, int troop) {
  if (surfaces == nullptr) return;
  KWTCMapDrawLockHold hold;
  PaintHeld paint(paintAllowed);
  if (!BringHexIntoView(col, row)) return;
  KWTCGameData& game = Game();
  const KWTCHexMetrics m = Metrics();
  const int top = ExplosionRowTop(game.zoom, true);
  PlayEffect(game, kSoundLargeExplosion);
  // Frame k is column k of the explosion row: at zoom 1 frame 2 is cut from (64, 48, 96, 72). The
  // hex under it is not restored between frames, so each one goes over what the earlier ones left
  // until a redraw.
  auto frame = [&](int k) {
    const RECT at = HexRectInView(col, row);
    BlitClipped(at.left, at.top, kImageExplosion, RECT{k * m.w, top, (k + 1) * m.w, top + m.h});
    ShowAnimationFrame();
  };
  frame(0);
  frame(1);
  // The struck troop is no longer drawn; the rest of the explosion goes over the hex without it.
  game.SetExplosionMark(col, row, country, troop);
  RedrawHexAt(col, row);
  for (int k = 2; k < kExplosionFrames; ++k) frame(k);
  // Wipes the last explosion frames off the hex before the final picture is presented.
  RedrawHexAt(col, row);
  Present(true);
}

void KWTCMapWindow::AnimateExplosion(int col, int row, bool sound, bool large) {
  if (surfaces == nullptr) return;
  KWTCMapDrawLockHold hold;
  PaintHeld paint(paintAllowed);
  if (!BringHexIntoView(col, row)) return;
  KWTCGameData& game = Game();
  const KWTCHexMetrics m = Metrics();
  const int top = ExplosionRowTop(game.zoom, large);
  // Keeps the hex as it looks before the first frame. Each frame puts this copy back first;
  // otherwise pixels of the previous frame would show through the transparent parts of the next.
  SaveToWorkSurface(0, 0, kImageWorkOne, HexRectInView(col, row));
  if (sound) PlayEffect(game, kSoundSmallExplosion);
  for (int k = 0; k < kExplosionFrames; ++k) {
    const RECT at = HexRectInView(col, row);
    BlitClipped(at.left, at.top, kImageWorkOne, RECT{0, 0, m.w, m.h});
    BlitClipped(at.left, at.top, kImageExplosion, RECT{k * m.w, top, (k + 1) * m.w, top + m.h});
    ShowAnimationFrame();
  }
  RedrawHexAt(col, row);
  Present(true);
}

void KWTCMapWindow::AnimateExchange(int col1, int row1, int col2, int row2) {
  if (surfaces == nullptr) return;
  KWTCMapDrawLockHold hold;
  PaintHeld paint(paintAllowed);
  KWTCGameData& game = Game();
  const bool first = col1 != kAbsentColumn, second = col2 != kAbsentColumn;
  if (!first && !second) return;
  // Parts outside the view are clipped when the view is not moved.
  const int leadCol = first ? col1 : col2, leadRow = first ? row1 : row2;
  // Only the leading hex decides whether the view moves. This comes before the mapOnBombAnim test,
  // so the map still scrolls to the exchange when its animation is switched off.
  if (!IsHexInView(leadCol, leadRow) && game.options.movingFight != 0) CenterView(leadCol, leadRow, true);
  if (game.options.mapOnBombAnim == 0) return;
  const KWTCHexMetrics m = Metrics();
  const int top = ExplosionRowTop(game.zoom, false);
  // Both hexes are drawn afresh before either is saved, so neither copy holds outdated content.
  if (first) RedrawHexAt(col1, row1);
  if (second) RedrawHexAt(col2, row2);
  if (first) SaveToWorkSurface(0, 0, kImageWorkTwo, HexRectInView(col1, row1));
  // The two copies lie side by side on one work surface; at zoom 1 the second starts at x 32.
  if (second) SaveToWorkSurface(m.w, 0, kImageWorkTwo, HexRectInView(col2, row2));
  for (int k = 0; k < kExplosionFrames; ++k) {
    const RECT one = HexRectInView(col1, row1), two = HexRectInView(col2, row2);
    // Both backgrounds go back before either explosion is drawn. The rectangles of adjacent hexes
    // overlap, so restoring the second after drawing the first would cut into the first explosion.
    if (first) BlitClipped(one.left, one.top, kImageWorkTwo, RECT{0, 0, m.w, m.h});
    if (second) BlitClipped(two.left, two.top, kImageWorkTwo, RECT{m.w, 0, 2 * m.w, m.h});
    const RECT cell{k * m.w, top, (k + 1) * m.w, top + m.h};
    if (first) BlitClipped(one.left, one.top, kImageExplosion, cell);
    if (second) BlitClipped(two.left, two.top, kImageExplosion, cell);
    ShowAnimationFrame();
  }
  if (first) RedrawHexAt(col1, row1);
  if (second) RedrawHexAt(col2, row2);
  Present(true);
}

void KWTCMapWindow::AnimateAreaBlast(int col, int row) {
  if (surfaces == nullptr) return;
  KWTCMapDrawLockHold hold;
  PaintHeld paint(paintAllowed);
  if (!BringHexIntoView(col, row)) return;
  KWTCGameData& game = Game();
  const KWTCHexMetrics m = Metrics();
  // Slot 0 the centre, slot d + 1 the neighbour in direction d; neighbours off the map are left out.
  std::vector<std::pair<int, KWTCHexPos>> hexes{{0, KWTCHexPos{col, row}}};
  for (int d = 0; d < kHexDirectionCount; ++d) {
    const KWTCHexPos next = GetNeighbourHex(col, row, d);
    // The slot follows the direction, not the position in the list: with direction 0 off the map,
    // cell 1 of the work surface stays unused and direction 1 still uses cell 2.
    if (next.column >= 0) hexes.push_back({d + 1, next});
  }
  // All hexes are saved before the first blast cell is drawn, so no copy contains part of a blast.
  for (const auto& [slot, hex] : hexes)
    SaveToWorkSurface(slot * m.w, 0, kImageWorkSeven, HexRectInView(hex.column, hex.row));
  PlayEffect(game, kSoundBlast);
  for (int k = 0; k < kAreaBlastFrames; ++k) {
    // Restoring and drawing are separate passes for the same reason as in AnimateExchange: a
    // restored neighbour must not erase a blast already drawn beside it.
    for (const auto& [slot, hex] : hexes) {
      const RECT at = HexRectInView(hex.column, hex.row);
      BlitClipped(at.left, at.top, kImageWorkSeven, RECT{slot * m.w, 0, (slot + 1) * m.w, m.h});
    }
    for (const auto& [slot, hex] : hexes) {
      const RECT at = HexRectInView(hex.column, hex.row);
      BlitClipped(at.left, at.top, kImageAreaBlast, RECT{k * m.w, 0, (k + 1) * m.w, m.h});
    }
    ShowAnimationFrame();
  }
  for (const auto& [slot, hex] : hexes) RedrawHexAt(hex.column, hex.row);
  Present(true);
}

void KWTCMapWindow::AnimateBlastList(const std::vector<KWTCHexPos>& hexes) {
  if (surfaces == nullptr || hexes.empty()) return;
  KWTCMapDrawLockHold hold;
  PaintHeld paint(paintAllowed);
  // Only the first hex is brought into view; blasts on the others are clipped where they fall
  // outside it.
  if (!BringHexIntoView(hexes.front().column, hexes.front().row)) return;
  KWTCGameData& game = Game();
  const KWTCHexMetrics m = Metrics();
  PlayEffect(game, kSoundBlast);
  // No backgrounds are saved here, so the frames pile up until the redraw after the loop. The list
  // shows cells 0-7 of the blast picture, while AnimateAreaBlast goes on to cell 8.
  for (int k = 0; k < kExplosionFrames; ++k) {
    for (const KWTCHexPos& hex : hexes) {
      const RECT at = HexRectInView(hex.column, hex.row);
      BlitClipped(at.left, at.top, kImageAreaBlast, RECT{k * m.w, 0, (k + 1) * m.w, m.h});
    }
    ShowAnimationFrame();
  }
  for (const KWTCHexPos& hex : hexes) RedrawHexAt(hex.column, hex.row);
  Present(true);
}

// Draws the icon once and returns without waiting or restoring, so the highlight stays until
// something redraws the hex. Unknown troops, troops off the map and troops in production are left
// alone.
void KWTCMapWindow::HighlightTroop(int country, int troop) {
  if (surfaces == nullptr) return;
  const KWTCTroopRecord* record = Game().FindTroopRecord(country, troop);
  if (record == nullptr || !record->IsOnMap() || record->IsInProduction()) return;
  KWTCMapDrawLockHold hold;
  PaintHeld paint(paintAllowed);
  if (!IsHexInView(record->column, record->row)) CenterView(record->column, record->row, true);
  const RECT at = HexRectInView(record->column, record->row);
  DrawTroopIcon(at.left, at.top, country, troop, false);
  Present(true);
}
