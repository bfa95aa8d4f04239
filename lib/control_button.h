// The owner-drawn picture button: normal, pushed, disabled and focus pictures chosen by the item's state.
#pragma once

#include <memory>

#include "lib/bitmap.h"
#include "lib/control.h"

class tqCButton : public tqCControl {
 public:
  tqCButton(tqCWindow* parent, int id, DWORD controlStyle) : tqCControl("Button", parent, id, controlStyle) {}
  ~tqCButton() override;

  // The whole file as the normal picture; the picture rectangle becomes its size.
  void LoadBitmap(const char* fileName);
  // Three rectangles of the file (each read from it) as the normal, pushed and disabled pictures; the
  // picture rectangle takes the normal rectangle's size.
  void SetBitmaps(const char* fileName, const RECT& normal, const RECT& pushed, const RECT& disabled);
  void SetFocusBitmap(const char* fileName, const RECT& focus);

  void DrawItem(const DRAWITEMSTRUCT* item) override;

  // The picture for the state when the normal and pushed pictures are both set: pushed when selected or
  // the pushed look is on; disabled when disabled (unless ignored) and there is one; focus when focused
  // and there is one; else normal. Null when the normal or the pushed picture is missing.
  tqCBitmap* ChoosePicture(UINT itemState) const;

  std::unique_ptr<tqCBitmap> normalPicture, pushedPicture, disabledPicture, focusPicture;
  COLORREF keyColour = 0;
  BYTE transparent = 0;
  BYTE pushedLook = 0;
  BYTE ignoreDisabled = 0;
  BYTE textFlag = 0;
  RECT pictureRect{0, 0, 0, 0};

 protected:
  // Copies the picture rectangle of the picture to (x, y), transparently when the flag says so.
  void DrawPicture(HDC dc, const tqCBitmap& picture, int x = 0, int y = 0) const;
};
