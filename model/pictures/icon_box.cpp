// The icon box: a disabled 32 × 32 picture button showing the terrain of one map cell.
#include "model/pictures/icon_box.h"

#include "lib/dc.h"
#include "model/game_state.h"
#include "platform/controls.h"
#include "platform/gdi_dc.h"
#include "platform/window_manager.h"
#include "platform/window_paint.h"

// Creates the button window first, since the picture is made compatible with that window's DC,
// then paints the cell's terrain into the picture once and disables the button.
KWTCIconBox::KWTCIconBox(tqCWindow* parent, int boxId, int left, int top, int column, int row, KWTCGameState& game)
    : tqCButton(parent, boxId, BS_OWNERDRAW | WS_TABSTOP) {
  style &= ~WS_BORDER;
  Create(left, top, 32, 32);
  auto picture = std::make_unique<tqCBitmap>();
  {
    tqCWindowDC windowDc(window);
    picture->CreateCompatible(windowDc, 32, 32);
  }
  {
    tqCMemoryDC dc(nullptr);
    HGDIOBJ old = SelectObject(dc, *picture);
    dc.FillRect(0, 0, 31, 31, 0);
    // The terrain drawing shifts itself down by 4, so its 24 rows fill rows 4 to 27 of the black
    // square.
    game.DrawTerrain32(dc, 0, 0, column, row);
    // The picture must be out of the memory DC before that DC goes and the button uses it.
    SelectObject(dc, old);
  }
  normalPicture = std::move(picture);
  pictureRect = RECT{0, 0, 32, 32};
  EnableWindow(window, FALSE);
}
