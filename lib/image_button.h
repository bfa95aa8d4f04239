// Picture buttons drawn from cells of bitmap strips without flicker, which can hold their pushed look after a
// click and ignore mouse input queued before they appeared; the text button writes its text over the cell.
#pragma once

#include <string>

#include "lib/control_button.h"

// Where a button's cells lie in its strip of the bmp\ folder: the cell size, the normal, pushed and disabled
// rectangles and, when hasFocus, the focus rectangle; lock and hover set the button's flags.
struct KWTCButtonCells {
  const char* strip;
  int width, height;
  RECT normal, pushed, disabled;
  bool hasFocus = false;
  RECT focus{};
  bool lock = false;
  bool hover = false;
};

// The cells of a strip whose states lie one above the other at the same x (focusTop < 0: no focus cell).
KWTCButtonCells StackedCells(const char* strip, int x, int width, int height, int normalTop, int pushedTop,
                             int disabledTop, int focusTop = -1);

class KWTCImageButton : public tqCButton {
 public:
  // An owner-drawn tab-stop button without border, made at once.
  KWTCImageButton(tqCWindow* parent, int id, int x, int y, int width, int height);
  // The same, sized by the cells, with the strip's pictures loaded and the flags set.
  KWTCImageButton(tqCWindow* parent, int id, int x, int y, const KWTCButtonCells& cells);

  int OnMessage(tqCMessage& message) override;
  void DrawItem(const DRAWITEMSTRUCT* item) override;

  BYTE drawnOnce = 0;
  tqCBitmap* lastPicture = nullptr;  // one of the button's own pictures
  BYTE frozen = 0;                   // skip the next drawing once
  BYTE lockAfterClick = 0;

 protected:
  void LoadCells(const KWTCButtonCells& cells);
};

class KWTCTextButton : public KWTCImageButton {
 public:
  KWTCTextButton(tqCWindow* parent, int id, int x, int y, int width, int height);
  KWTCTextButton(tqCWindow* parent, int id, int x, int y, const KWTCButtonCells& cells);

  void DrawItem(const DRAWITEMSTRUCT* item) override;

  COLORREF textColour = PALETTERGB(255, 255, 255);
  RECT textRect{};
};

// The path of a picture strip in the bmp\ folder of the program folder.
std::string ButtonStripPath(const char* strip);
