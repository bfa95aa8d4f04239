// The owner-drawn picture button: pictures from rectangles of files, chosen and drawn by the item's state.
#include "lib/control_button.h"

#include <string>

#include "lib/dc.h"
#include "lib/error.h"
#include "platform/gdi_dc.h"
#include "platform/gdi_text.h"
#include "platform/message_queue.h"
#include "platform/window_manager.h"

namespace {

// Loads a picture; a library error is shown over the main window and the old picture stays.
bool LoadPicture(std::unique_ptr<tqCBitmap>& into, const char* fileName, const RECT* part) {
  // Loading goes into a fresh object that replaces the old picture only after success, so a throw
  // halfway cannot spoil what the button shows.
  auto picture = std::make_unique<tqCBitmap>();
  try {
    if (part == nullptr) {
      picture->Load(fileName);
    } else {
      picture->LoadPart(fileName, part->left, part->top, part->right, part->bottom);
    }
  } catch (tqCError* error) {
    error->Show(nullptr, nullptr);
    delete error;
    return false;
  }
  into = std::move(picture);
  return true;
}

}  // namespace

tqCButton::~tqCButton() = default;

// Sets only the normal picture. While there is no pushed one, ChoosePicture answers null and
// DrawItem shows the state with edges instead.
void tqCButton::LoadBitmap(const char* fileName) {
  if (!LoadPicture(normalPicture, fileName, nullptr)) return;
  int pictureWidth = 0, pictureHeight = 0;
  normalPicture->GetSize(pictureWidth, pictureHeight);
  pictureRect = RECT{0, 0, pictureWidth, pictureHeight};
}

void tqCButton::SetBitmaps(const char* fileName, const RECT& normal, const RECT& pushed, const RECT& disabled) {
  // All three are read before any is replaced, so a failure keeps the pictures the button had.
  std::unique_ptr<tqCBitmap> newNormal, newPushed, newDisabled;
  // The first failure ends the chain, so the user sees one message, not three.
  if (!LoadPicture(newNormal, fileName, &normal) || !LoadPicture(newPushed, fileName, &pushed) ||
      !LoadPicture(newDisabled, fileName, &disabled)) {
    return;
  }
  normalPicture = std::move(newNormal);
  pushedPicture = std::move(newPushed);
  disabledPicture = std::move(newDisabled);
  // LoadPart has already cut the rectangle out, so the drawing area starts at 0, 0: a normal
  // rectangle of 10, 20, 90, 44 gives 0, 0, 80, 24. The other pictures are drawn with this size
  // too, so their rectangles should match it.
  pictureRect = RECT{0, 0, normal.right - normal.left, normal.bottom - normal.top};
}

void tqCButton::SetFocusBitmap(const char* fileName, const RECT& focus) { LoadPicture(focusPicture, fileName, &focus); }

// The order of the tests is the priority: an item both selected and disabled shows the pushed
// picture, and a disabled one with focus shows the disabled picture. With ignoreDisabled set, a
// disabled item goes on to the focus or normal picture. Null means that the normal or pushed
// picture is absent.
tqCBitmap* tqCButton::ChoosePicture(UINT itemState) const {
  if (normalPicture == nullptr || pushedPicture == nullptr) return nullptr;
  if ((itemState & ODS_SELECTED) != 0 || pushedLook == 1) return pushedPicture.get();
  if ((itemState & ODS_DISABLED) != 0 && ignoreDisabled == 0 && disabledPicture != nullptr) {
    return disabledPicture.get();
  }
  if ((itemState & ODS_FOCUS) != 0 && focusPicture != nullptr) return focusPicture.get();
  return normalPicture.get();
}

void tqCButton::DrawPicture(HDC dc, const tqCBitmap& picture, int atX, int atY) const {
  tqCDC out(dc);
  if (transparent == 1) {
    out.DrawBitmapTransparent(atX, atY, picture, pictureRect.left, pictureRect.top, pictureRect.right,
                              pictureRect.bottom, keyColour);
  } else {
    out.DrawBitmap(atX, atY, picture, pictureRect.left, pictureRect.top, pictureRect.right, pictureRect.bottom);
  }
}

void tqCButton::DrawItem(const DRAWITEMSTRUCT* item) {
  const UINT state = item->itemState;
  const bool selected = (state & ODS_SELECTED) != 0 || pushedLook == 1;
  const bool focused = (state & ODS_FOCUS) != 0;
  tqCDC out(item->hDC);
  if (tqCBitmap* picture = ChoosePicture(state)) {
    DrawPicture(item->hDC, *picture);
  } else if (selected) {
    // Shifted one pixel right and down, so the button looks pressed without a pushed picture.
    if (normalPicture != nullptr) DrawPicture(item->hDC, *normalPicture, 1, 1);
    out.DrawSunkenEdge(item->rcItem);
  } else if (focused && focusPicture != nullptr) {
    DrawPicture(item->hDC, *focusPicture);
  } else {
    if (normalPicture != nullptr) DrawPicture(item->hDC, *normalPicture);
    if ((state & ODS_DISABLED) == 0) out.DrawRaisedEdge(item->rcItem);
  }
  if (textFlag == 1) {
    char text[256] = {};
    // Longer captions are cut to 255 characters and the ending zero.
    GetWindowTextA(window, text, sizeof text);
    // A null answer means the system font, so the context keeps the font it has.
    HFONT font = reinterpret_cast<HFONT>(SendMessageA(window, WM_GETFONT, 0, 0));
    HGDIOBJ oldFont = font != nullptr ? SelectObject(item->hDC, font) : nullptr;
    COLORREF oldColour = SetTextColor(item->hDC, RGB(255, 255, 255));
    int oldMode = SetBkMode(item->hDC, TRANSPARENT);
    RECT rect = item->rcItem;
    DrawTextA(item->hDC, text, -1, &rect, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
    // The context came with the item and is not the button's own, so mode, colour and font are put
    // back.
    SetBkMode(item->hDC, oldMode);
    SetTextColor(item->hDC, oldColour);
    if (oldFont != nullptr) SelectObject(item->hDC, oldFont);
  }
  // The frame marks the focus only when no focus picture can. It follows the picture's size, not
  // rcItem: an 80 by 24 picture passes 3, 3, 76, 20.
  if (focused && focusPicture == nullptr) {
    out.FrameRect(3, 3, pictureRect.right - pictureRect.left - 4, pictureRect.bottom - pictureRect.top - 4,
                  PALETTERGB(64, 64, 64));
  }
}
