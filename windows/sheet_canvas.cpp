// The data sheet's font and sizes, and restoring a part of a composed face.
#include "windows/sheet_canvas.h"

#include "lib/dc.h"
#include "model/game_data.h"
#include "windows/picture_popup.h"

namespace {

constexpr int kFont20 = 1;
constexpr int kFont16 = 3;

bool IsBig(const KWTCGameData& game) { return game.options.charSizeBig != 0; }

}  // namespace

KWTCSheetSizes GetSheetSizes(const KWTCGameData& game) {
  return IsBig(game) ? KWTCSheetSizes{20, 0, 0} : KWTCSheetSizes{16, 4, 2};
}

HFONT GetSheetFont(const KWTCGameData& game) { return game.fonts[IsBig(game) ? kFont20 : kFont16].GetFont(); }

bool RestoreFacePart(tqCBitmap& face, const char* picture, int left, int top, int right, int bottom) {
  const std::unique_ptr<tqCBitmap> fresh = LoadPopupPicturePart(picture, left, top, right, bottom);
  if (fresh == nullptr) return false;
  tqCMemoryDC dc(nullptr);
  HGDIOBJ old = SelectObject(dc, face);
  dc.DrawBitmap(left, top, *fresh, 0, 0, right - left, bottom - top);
  SelectObject(dc, old);
  return true;
}
