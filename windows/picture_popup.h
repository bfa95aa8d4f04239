// What the game's self-closing picture pop-ups share: their empty template, their pictures read without a
// message, text drawn onto a picture, painting from it and their place over the parent.
#pragma once

#include <memory>

#include "lib/bitmap.h"
#include "lib/dc.h"
#include "lib/window.h"

// The empty caption-less pop-up template the picture pop-ups are made from.
constexpr int kPicturePopupTemplate = 101;
void RegisterPicturePopupTemplate();

// A picture of the bmp folder, whole or the rectangle (right and bottom exclusive); null when it cannot be
// read, without a message.
std::unique_ptr<tqCBitmap> LoadPopupPicture(const char* fileName);
std::unique_ptr<tqCBitmap> LoadPopupPicturePart(const char* fileName, int left, int top, int right, int bottom);
// A black picture of the size, for a pop-up whose own picture is missing: its texts still show.
std::unique_ptr<tqCBitmap> MakeBlankPicture(int width, int height);

// A memory context on a picture with a font, transparent background and the text colour.
class KWTCPictureCanvas {
 public:
  KWTCPictureCanvas(tqCBitmap& picture, HFONT font, COLORREF colour);
  ~KWTCPictureCanvas();
  KWTCPictureCanvas(const KWTCPictureCanvas&) = delete;
  KWTCPictureCanvas& operator=(const KWTCPictureCanvas&) = delete;

  HDC Handle() const { return dc_; }
  // One line in the rectangle, without prefix processing.
  void Text(const RECT& rect, const char* text);

 private:
  tqCMemoryDC dc_;
  HGDIOBJ oldBitmap_;
  HGDIOBJ oldFont_;
};

// WM_PAINT copies the picture to (0, 0); WM_ERASEBKGND copies it over the update rectangle and reports the
// background erased. Both answer true when they handled the message.
bool PaintFromPicture(HWND window, const tqCBitmap* picture);
bool EraseFromPicture(HWND window, WPARAM dc, const tqCBitmap* picture);
// Answers WM_PAINT and WM_ERASEBKGND from the picture as those two do: 1 when handled, 0 to leave the message
// to the default handling.
int AnswerFromPicture(HWND window, tqCMessage& message, const tqCBitmap* picture);

// Places the pop-up of the size at the middle of the parent's client area (the top-left corner of the
// screen without a parent) and moves it into the work area.
void PlaceOverParent(tqCWindow& popup, int width, int height);
