// The data sheet's font and sizes, restoring a part of a composed face, and the sheet dialogs' shared messages.
#include "windows/sheet_canvas.h"

#include "lib/dc.h"
#include "lib/font.h"
#include "lib/work_area.h"
#include "model/game_state.h"
#include "model/game_types.h"
#include "windows/picture_popup.h"

namespace {

// Picks the data sheet's measures and font from the one size option, and serves dialogs that draw
// their whole face into a bitmap. A dialog composes the face, RestoreFacePart undoes part of it
// from the picture, and AnswerSheetDialogMessage then paints the window from that same bitmap.
// Sizes and font both follow IsBig, so they must be taken under the same option value.
bool IsBig(const KWTCGameState& game) { return game.options.charSizeBig != 0; }

}  // namespace

KWTCSheetSizes GetSheetSizes(const KWTCGameState& game) {
  return IsBig(game) ? KWTCSheetSizes{20, 0, 0} : KWTCSheetSizes{16, 4, 2};
}

HFONT GetSheetFont(const KWTCGameState& game) { return game.fonts[IsBig(game) ? kFont20 : kFont16].GetFont(); }

bool RestoreFacePart(tqCBitmap& face, const char* picture, int left, int top, int right, int bottom) {
  const std::unique_ptr<tqCBitmap> fresh = LoadPopupPicturePart(picture, left, top, right, bottom);
  if (fresh == nullptr) return false;
  // The face is drawn on through a memory DC; it must be deselected again, since a bitmap can be
  // selected into just one DC at a time.
  tqCMemoryDC dc(nullptr);
  HGDIOBJ old = SelectObject(dc, face);
  dc.DrawBitmap(left, top, *fresh, 0, 0, right - left, bottom - top);
  SelectObject(dc, old);
  return true;
}

int AnswerSheetDialogMessage(tqCWindow& dialog, tqCMessage& message, const tqCBitmap* face, const char* placementName,
                             const std::function<void()>& close) {
  switch (message.message) {
    case WM_PAINT:
      if (!PaintFromPicture(dialog.window, face)) return 0;
      message.result = 0;
      return 1;
    case WM_ERASEBKGND:
      if (!EraseFromPicture(dialog.window, message.wParam, face)) return 0;
      message.result = 1;
      return 1;
    case WM_CLOSE:
    case WM_RBUTTONDOWN:
      close();
      message.result = 0;
      return 1;
    case WM_MOVING:
      // lParam points to the drag rectangle itself, so correcting it in place moves the window.
      ClampWindowToWorkArea(reinterpret_cast<RECT*>(message.lParam));
      message.result = 1;
      return 1;
    case WM_DESTROY:
      // Returns 0 after storing the placement, so the default destruction still runs.
      dialog.SavePlacement(placementName);
      return 0;
    default:
      return 0;
  }
}
