// What the dialogs showing the weapon data sheet share: the sheet font and the sizes that follow it, the sheet's
// colours, restoring a part of a composed face from its picture, and the messages the sheet dialogs answer alike.
#pragma once

#include <functional>

#include "lib/bitmap.h"
#include "lib/window.h"
#include "platform/gdi_dc.h"

class KWTCGameState;

constexpr COLORREF kSheetWhite = PALETTERGB(255, 255, 255);
constexpr COLORREF kSheetGrey = PALETTERGB(160, 160, 160);
constexpr COLORREF kSheetRed = PALETTERGB(255, 0, 0);
constexpr COLORREF kSheetOrange = PALETTERGB(255, 160, 64);

// The sheet's character height: 20 with "CharSizeBig", else 16; and the shifts that centre the smaller font.
struct KWTCSheetSizes {
  int c;
  int s4;
  int s2;
};
KWTCSheetSizes GetSheetSizes(const KWTCGameState& game);
// The game object's 20-pixel font with "CharSizeBig", else its 16-pixel font.
HFONT GetSheetFont(const KWTCGameState& game);

// Copies the part (left, top)-(right, bottom) of the bmp\ picture onto the same place of the face; false when
// the picture cannot be read.
bool RestoreFacePart(tqCBitmap& face, const char* picture, int left, int top, int right, int bottom);

// The messages a dialog whose face is a composed picture answers alike: paint and erase from the face, close on
// WM_CLOSE or a right press, stay inside the work area while moved and store its placement when destroyed.
// Answers 1 when it handled the message, 0 to leave it to the default handling.
int AnswerSheetDialogMessage(tqCWindow& dialog, tqCMessage& message, const tqCBitmap* face, const char* placementName,
                             const std::function<void()>& close);
