// The rows of the save and load dialogs, drawn off-screen and copied to the control.
#include "flow/save_load_row_button.h"

#include <cstdio>
#include <cstring>

#include "lib/dc.h"
#include "lib/error.h"
#include "lib/font.h"
#include "model/data_path.h"
#include "model/game_date.h"
#include "model/game_state.h"
#include "model/game_types.h"
#include "model/name_tables.h"
#include "platform/controls.h"
#include "platform/gdi_blit.h"
#include "platform/gdi_dc.h"
#include "platform/gdi_text.h"
#include "platform/message_queue.h"
#include "platform/window_paint.h"

namespace {

// Pixels of this colour in the marks picture are left out when a mark is drawn, so the row shows
// through.
constexpr COLORREF kMarkKey = RGB(255, 0, 255);

std::unique_ptr<tqCBitmap> LoadStripPart(int left, int top, int right, int bottom) {
  std::string path;
  MakeDataPath(path, "svld_btn.bmp", kDataPathBitmap);
  auto picture = std::make_unique<tqCBitmap>();
  try {
    picture->LoadPart(path.c_str(), left, top, right, bottom);
  } catch (tqCError* error) {
    // The row draws without it.
    delete error;
    return nullptr;
  }
  return picture;
}

void Text(HDC dc, const char* text, RECT rect, UINT align) {
  // DT_NOPREFIX keeps an "&" in a save's name as a character instead of turning it into an
  // underline.
  DrawTextA(dc, text, -1, &rect, align | DT_SINGLELINE | DT_NOPREFIX);
}

}  // namespace

// The background is kept as a bare pointer, so the dialog's bitmap must outlive the row. The
// position is kept too, since DrawItem needs it to find the matching piece of that picture.
KWTCSaveLoadRowButton::KWTCSaveLoadRowButton(tqCWindow* dialog, int rowId, int left, int top,
                                             const tqCBitmap* dialogBackground)
    : tqCControl("Button", dialog, rowId, BS_OWNERDRAW | WS_VISIBLE),
      dialogBackground_(dialogBackground),
      left_(left),
      top_(top) {
  // This part is 56 pixels high and stacks two looks: the focused row above, the pressed one
  // below.
  rows_ = LoadStripPart(0, 108, kWidth, 164);
  // A grid of 20-pixel marks: eight camps across, two states down.
  marks_ = LoadStripPart(228, 0, 388, 40);
  canvas_ = std::make_unique<tqCBitmap>();
  // The canvas is made compatible with the screen, because a bitmap made for a fresh memory DC
  // would be monochrome.
  HDC screen = GetDC(nullptr);
  canvas_->CreateCompatible(screen, kWidth, kHeight);
  ReleaseDC(nullptr, screen);
  // The control is created last, so its pictures and canvas are ready before a first draw can be
  // asked for.
  Create(left, top, kWidth, kHeight);
}

void KWTCSaveLoadRowButton::SetEntry(const KWTCSaveEntry& shown) {
  entry_ = shown;
  // No erase is requested, as DrawItem covers the full row from the canvas.
  if (window != nullptr) InvalidateRect(window, nullptr, FALSE);
}

void KWTCSaveLoadRowButton::DrawItem(const DRAWITEMSTRUCT* item) {
  tqCMemoryDC dc(item->hDC);
  HGDIOBJ old = SelectObject(dc, *canvas_);
  const tqCDC out(dc.GetHandle());
  // Pressed is tested before focus because a pressed button usually has the focus as well. If the
  // strip failed to load, both states fall through to the dialog's background.
  if ((item->itemState & ODS_SELECTED) != 0 && rows_ != nullptr) {
    out.DrawBitmap(0, 0, *rows_, 0, kHeight, kWidth, 2 * kHeight);
  } else if ((item->itemState & ODS_FOCUS) != 0 && rows_ != nullptr) {
    out.DrawBitmap(0, 0, *rows_, 0, 0, kWidth, kHeight);
  } else if (dialogBackground_ != nullptr && dialogBackground_->GetHandle() != nullptr) {
    // Copying the piece that lies under the row makes the control look transparent.
    out.DrawBitmap(0, 0, *dialogBackground_, left_, top_, left_ + kWidth, top_ + kHeight);
  } else {
    out.FillRect(0, 0, kWidth - 1, kHeight - 1, 0);
  }
  // An empty entry still gets its face drawn, which wipes the texts of the entry shown before.
  if (!entry_.IsEmpty()) DrawTexts(dc);
  BitBlt(item->hDC, 0, 0, kWidth, kHeight, dc, 0, 0, SRCCOPY);
  // The canvas has to be deselected before the memory DC goes; it is reused for the next draw.
  SelectObject(dc, old);
}

void KWTCSaveLoadRowButton::DrawTexts(HDC dc) const {
  KWTCGameState* game = GetGameState();
  // Without a game state the DC's own font is used, and the null oldFont later skips the restore.
  HGDIOBJ oldFont = game != nullptr ? SelectObject(dc, game->fonts[kFont20].GetFont()) : nullptr;
  const COLORREF oldColour = SetTextColor(dc, RGB(255, 255, 255));
  const int oldMode = SetBkMode(dc, TRANSPARENT);
  // One byte more than the field guarantees a closing NUL even if all 42 bytes are filled.
  char name[sizeof entry_.name + 1] = {};
  std::memcpy(name, entry_.name, sizeof entry_.name);
  Text(dc, name, RECT{8, 4, 288, 24}, DT_LEFT);
  char text[96];
  if (entry_.month != 255) {
    std::snprintf(text, sizeof text, "%04d年%02d月%02d日%s", entry_.year, entry_.month, entry_.day,
                  GetTimeOfDayName(GetTimeSlotOfHour(entry_.hour)));
    Text(dc, text, RECT{304, 4, 484, 24}, DT_LEFT);
  }
  if (marks_ != nullptr) {
    const tqCDC out(dc);
    for (int camp = 0; camp < 8; ++camp) {
      // Bit n stands for camp n. With takingPart 5 and inPlay 1, camps 0 and 2 are drawn at x 500
      // and 540: camp 0 from the upper row of marks, camp 2 from the lower.
      if ((entry_.takingPart >> camp & 1) == 0) continue;
      const int row = (entry_.inPlay >> camp & 1) != 0 ? 0 : 20;
      out.DrawBitmapTransparent(500 + 20 * camp, 4, *marks_, 20 * camp, row, 20 * camp + 20, row + 20, kMarkKey);
    }
  }
  // This column overlaps the marks, which reach from 500 to 660. The two do not collide because
  // ReadSaveEntry fills either the money or the masks, depending on the kind of save.
  if (entry_.money != -1) {
    std::snprintf(text, sizeof text, "%d", entry_.money);
    Text(dc, text, RECT{528, 4, 628, 24}, DT_RIGHT);
  }
  if (entry_.fileMonth != 255) {
    std::snprintf(text, sizeof text, "%04d/%02d/%02d %02d:%02d:%02d", entry_.fileYear, entry_.fileMonth, entry_.fileDay,
                  entry_.fileHour, entry_.fileMinute, entry_.fileSecond);
    Text(dc, text, RECT{676, 4, 876, 24}, DT_LEFT);
  }
  // The DC belongs to the caller, so mode, colour and font go back to what they were.
  SetBkMode(dc, oldMode);
  SetTextColor(dc, oldColour);
  if (oldFont != nullptr) SelectObject(dc, oldFont);
}
