// Picture buttons drawn from cells of bitmap strips: flicker-free erasing, the pushed look held after a
// click, mouse input dropped when shown, and the text button.
#include "lib/image_button.h"

#include <string>

#include "lib/app_core.h"
#include "lib/dc.h"
#include "platform/controls.h"
#include "platform/gdi_dc.h"
#include "platform/gdi_text.h"
#include "platform/message_queue.h"
#include "platform/window_manager.h"

// Builds the cell rectangles for a button, loads the pictures they name and paints them on the
// button's messages. A constructor creates the window first and then LoadCells reads the strip.
// DrawItem remembers the picture it painted in lastPicture, which the erase message uses in place
// of a background. The button-up message sets frozen, and the next DrawItem skips its painting and
// clears it again, so the pushed picture stays on screen.
KWTCButtonCells StackedCells(const char* strip, int x, int width, int height, int normalTop, int pushedTop,
                             int disabledTop, int focusTop) {
  KWTCButtonCells cells{strip,
                        width,
                        height,
                        RECT{x, normalTop, x + width, normalTop + height},
                        RECT{x, pushedTop, x + width, pushedTop + height},
                        RECT{x, disabledTop, x + width, disabledTop + height}};
  if (focusTop >= 0) {
    cells.hasFocus = true;
    cells.focus = RECT{x, focusTop, x + width, focusTop + height};
  }
  return cells;
}

std::string ButtonStripPath(const char* strip) {
  // The bmp\ subfolder of the program folder, as every picture of the game is found.
  std::string path;
  tqCApp::GetModuleFolder(path);
  // A folder "C:\Game" gives "C:\Game\bmp\tool_btn.bmp"; a separator already at its end is not
  // doubled.
  if (path.empty() || (path.back() != '\\' && path.back() != '/')) path += '\\';
  return path + "bmp\\" + strip;
}

KWTCImageButton::KWTCImageButton(tqCWindow* parent, int buttonId, int left, int top, int buttonWidth, int buttonHeight)
    : tqCButton(parent, buttonId, BS_OWNERDRAW | WS_TABSTOP) {
  // Cleared before Create, so the window is made without the border.
  style &= ~WS_BORDER;
  Create(left, top, buttonWidth, buttonHeight);
}

KWTCImageButton::KWTCImageButton(tqCWindow* parent, int buttonId, int left, int top, const KWTCButtonCells& cells)
    : KWTCImageButton(parent, buttonId, left, top, cells.width, cells.height) {
  LoadCells(cells);
}

void KWTCImageButton::LoadCells(const KWTCButtonCells& cells) {
  const std::string path = ButtonStripPath(cells.strip);
  SetBitmaps(path.c_str(), cells.normal, cells.pushed, cells.disabled);
  if (cells.hasFocus) SetFocusBitmap(path.c_str(), cells.focus);
  // The flags are only switched on here; a cell set without them leaves the button's present
  // values.
  if (cells.lock) lockAfterClick = 1;
  if (cells.hover) hoverFocus = 1;
}

int KWTCImageButton::OnMessage(tqCMessage& message) {
  switch (message.message) {
    case WM_ERASEBKGND: {
      // Nothing has been painted yet, so the base class erases.
      if (lastPicture == nullptr) break;
      RECT update;
      // With no update area there is nothing to cover.
      if (!GetUpdateRect(window, &update, FALSE)) return 0;
      // The button's own picture stands in for the background, so it never flashes.
      tqCDC(reinterpret_cast<HDC>(message.wParam))
          .DrawBitmap(0, 0, *lastPicture, pictureRect.left, pictureRect.top, pictureRect.right, pictureRect.bottom);
      // Marks the same area for painting again but without an erase, so this message is not raised
      // again by it.
      InvalidateRect(window, &update, FALSE);
      message.result = 1;
      return 1;
    }
    case WM_SHOWWINDOW:
      if (message.wParam == 1) {
        // Clicks made on the screen before this one must not reach the new button.
        MSG pending;
        // The null window takes mouse messages of every window of this thread, from moves to
        // middle double clicks.
        while (PeekMessageA(&pending, nullptr, WM_MOUSEMOVE, WM_MBUTTONDBLCLK, PM_REMOVE)) {
        }
      }
      break;
    case WM_LBUTTONUP:
      // Set before the base class handles the release, so a redraw caused by it already finds the
      // flag.
      if (lockAfterClick == 1) frozen = 1;
      break;
    default:
      break;
  }
  return tqCControl::OnMessage(message);
}

void KWTCImageButton::DrawItem(const DRAWITEMSTRUCT* item) {
  // The first drawing is never skipped, as there would be no picture on screen to hold.
  if (!(frozen == 1 && drawnOnce == 1)) {
    if (tqCBitmap* picture = ChoosePicture(item->itemState)) {
      tqCDC(item->hDC).DrawBitmap(0, 0, *picture, pictureRect.left, pictureRect.top, pictureRect.right,
                                  pictureRect.bottom);
      lastPicture = picture;
    }
  }
  // Cleared on every call, so one click holds back one drawing at most.
  frozen = 0;
  drawnOnce = 1;
}

KWTCTextButton::KWTCTextButton(tqCWindow* parent, int buttonId, int left, int top, int buttonWidth, int buttonHeight)
    : KWTCImageButton(parent, buttonId, left, top, buttonWidth, buttonHeight),
      textRect{0, 0, buttonWidth, buttonHeight} {}

// Goes through the constructor above so that textRect covers the whole cell.
KWTCTextButton::KWTCTextButton(tqCWindow* parent, int buttonId, int left, int top, const KWTCButtonCells& cells)
    : KWTCTextButton(parent, buttonId, left, top, cells.width, cells.height) {
  LoadCells(cells);
}

void KWTCTextButton::DrawItem(const DRAWITEMSTRUCT* item) {
  char text[256] = {};
  GetWindowTextA(window, text, sizeof text);
  // The picture comes first because it would cover the text. When the base skips its drawing, the
  // text is still written again.
  KWTCImageButton::DrawItem(item);
  HFONT font = reinterpret_cast<HFONT>(SendMessageA(window, WM_GETFONT, 0, 0));
  HGDIOBJ oldFont = font != nullptr ? SelectObject(item->hDC, font) : nullptr;
  COLORREF oldColour = SetTextColor(item->hDC, textColour);
  int oldMode = SetBkMode(item->hDC, TRANSPARENT);
  RECT rect = textRect;
  DrawTextA(item->hDC, text, -1, &rect, DT_NOPREFIX);
  SetBkMode(item->hDC, oldMode);
  SetTextColor(item->hDC, oldColour);
  if (oldFont != nullptr) SelectObject(item->hDC, oldFont);
}
