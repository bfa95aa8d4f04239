// The data sheet's drawing context on a composed face, and the painting of such a face.
#include "windows/sheet_canvas.h"

#include "lib/error.h"
#include "model/data_path.h"
#include "model/game_data.h"
#include "platform/gdi_dc.h"
#include "platform/gdi_text.h"
#include "platform/message_queue.h"
#include "platform/window_geometry.h"
#include "platform/window_paint.h"

namespace {

constexpr int kFont20 = 1;
constexpr int kFont16 = 3;

bool IsBig(const KWTCGameData& game) { return game.options.charSizeBig != 0; }

}  // namespace

KWTCSheetSizes GetSheetSizes(const KWTCGameData& game) {
  return IsBig(game) ? KWTCSheetSizes{20, 0, 0} : KWTCSheetSizes{16, 4, 2};
}

HFONT GetSheetFont(const KWTCGameData& game) { return game.fonts[IsBig(game) ? kFont20 : kFont16].GetFont(); }

KWTCSheetCanvas::KWTCSheetCanvas(tqCBitmap& picture, const KWTCGameData& game) : dc_(nullptr) {
  oldBitmap_ = SelectObject(dc_, picture);
  oldFont_ = SelectObject(dc_, GetSheetFont(game));
  SetBkMode(dc_, TRANSPARENT);
  SetTextColor(dc_, kSheetWhite);
}

KWTCSheetCanvas::~KWTCSheetCanvas() {
  SelectObject(dc_, oldFont_);
  SelectObject(dc_, oldBitmap_);
}

void KWTCSheetCanvas::Text(RECT area, const std::string& text, bool centred) {
  DrawTextA(dc_, text.c_str(), -1, &area, DT_NOPREFIX | (centred ? DT_CENTER : 0u));
}

bool RestoreFacePart(tqCBitmap& face, const char* picture, int left, int top, int right, int bottom) {
  std::string path;
  MakeDataPath(path, picture, kDataPathBitmap);
  tqCBitmap fresh;
  try {
    fresh.LoadPart(path.c_str(), left, top, right, bottom);
  } catch (tqCError* error) {
    delete error;
    return false;
  }
  if (fresh.GetHandle() == nullptr) return false;
  tqCMemoryDC dc(nullptr);
  HGDIOBJ old = SelectObject(dc, face);
  dc.DrawBitmap(left, top, fresh, 0, 0, right - left, bottom - top);
  SelectObject(dc, old);
  return true;
}

bool PaintFace(HWND window, const tqCBitmap* face) {
  if (face == nullptr || face->GetHandle() == nullptr) return false;
  BITMAP size{};
  GetObjectA(*face, sizeof size, &size);
  tqCPaintDC paint(window);
  paint.DrawBitmap(0, 0, *face, 0, 0, size.bmWidth, size.bmHeight);
  return true;
}

bool EraseUnderFace(HWND window, HDC dc, const tqCBitmap* face) {
  if (face == nullptr || face->GetHandle() == nullptr) return false;
  RECT update{};
  if (!GetUpdateRect(window, &update, FALSE)) GetClientRect(window, &update);
  tqCDC(dc).DrawBitmap(update.left, update.top, *face, update.left, update.top, update.right, update.bottom);
  return true;
}
