// The picture pop-ups' shared template, picture loading, text drawing, painting and placement.
#include "windows/picture_popup.h"

#include <mutex>
#include <string>

#include "lib/dialog_placement.h"
#include "lib/error.h"
#include "model/data_path.h"
#include "platform/dialog.h"
#include "platform/gdi_dc.h"
#include "platform/gdi_text.h"
#include "platform/message_queue.h"
#include "platform/region.h"
#include "platform/window_geometry.h"

namespace {

// Sized by each pop-up as it opens.
const DLGTEMPLATE kEmptyPopup{WS_POPUP, 0, 0, 0, 0, 64, 32};

// Takes the loading step as a callable, so whole and partial pictures share the path building and
// the failure handling. The callable runs before this returns, so it may hold references to the
// caller's arguments.
template <typename Read>
std::unique_ptr<tqCBitmap> ReadPicture(const char* fileName, Read read) {
  std::string path;
  MakeDataPath(path, fileName, kDataPathBitmap);
  auto picture = std::make_unique<tqCBitmap>();
  try {
    read(*picture, path.c_str());
  } catch (tqCError* error) {
    // The pop-up goes on without the picture; the player is not told.
    delete error;
    return nullptr;
  }
  // Loading can also end without an error and without a bitmap; callers get null for that too.
  if (picture->GetHandle() == nullptr) return nullptr;
  return picture;
}

}  // namespace

// Has to run before a pop-up is opened from this template; repeated calls register it once.
void RegisterPicturePopupTemplate() {
  static std::once_flag registered;
  std::call_once(registered, [] { platform::RegisterDialogTemplate(kPicturePopupTemplate, &kEmptyPopup); });
}

std::unique_ptr<tqCBitmap> LoadPopupPicture(const char* fileName) {
  return ReadPicture(fileName, [](tqCBitmap& picture, const char* path) { picture.Load(path); });
}

std::unique_ptr<tqCBitmap> LoadPopupPicturePart(const char* fileName, int left, int top, int right, int bottom) {
  return ReadPicture(fileName,
                     [&](tqCBitmap& picture, const char* path) { picture.LoadPart(path, left, top, right, bottom); });
}

std::unique_ptr<tqCBitmap> MakeBlankPicture(int width, int height) {
  auto picture = std::make_unique<tqCBitmap>();
  picture->CreateCompatible(nullptr, width, height);
  tqCMemoryDC dc(nullptr);
  HGDIOBJ old = SelectObject(dc, *picture);
  dc.FillRect(0, 0, width, height, RGB(0, 0, 0));
  // The bitmap must leave this context before it is handed out, as it could not be selected into a
  // canvas otherwise.
  SelectObject(dc, old);
  return picture;
}

// With a null font the context keeps its own, and the null oldFont_ tells the destructor that
// there is nothing to put back.
KWTCPictureCanvas::KWTCPictureCanvas(tqCBitmap& picture, HFONT font, COLORREF colour) : dc_(nullptr) {
  oldBitmap_ = SelectObject(dc_, picture);
  oldFont_ = font != nullptr ? SelectObject(dc_, font) : nullptr;
  SetBkMode(dc_, TRANSPARENT);
  SetTextColor(dc_, colour);
}

KWTCPictureCanvas::~KWTCPictureCanvas() {
  if (oldFont_ != nullptr) SelectObject(dc_, oldFont_);
  SelectObject(dc_, oldBitmap_);
}

void KWTCPictureCanvas::Text(const RECT& rect, const char* text) {
  RECT area = rect;
  DrawTextA(dc_, text, -1, &area, DT_NOPREFIX);
}

bool PaintFromPicture(HWND window, const tqCBitmap* picture) {
  // Made before the null check, so a pop-up without a picture still answers WM_PAINT with a paint
  // context and reports it handled.
  tqCPaintDC dc(window);
  if (picture == nullptr) return true;
  int width = 0, height = 0;
  picture->GetSize(width, height);
  dc.DrawBitmap(0, 0, *picture, 0, 0, width, height);
  return true;
}

bool EraseFromPicture(HWND window, WPARAM dc, const tqCBitmap* picture) {
  if (picture == nullptr) return false;
  RECT area{};
  // With no update rectangle, or an empty one, the whole client area is copied instead.
  if (!GetUpdateRect(window, &area, FALSE) || IsRectEmpty(&area)) GetClientRect(window, &area);
  tqCDC(reinterpret_cast<HDC>(dc))
      .DrawBitmap(area.left, area.top, *picture, area.left, area.top, area.right, area.bottom);
  return true;
}

// Every message other than WM_PAINT is treated as WM_ERASEBKGND and its wParam read as a device
// context, so callers must pass only these two.
int AnswerFromPicture(HWND window, tqCMessage& message, const tqCBitmap* picture) {
  if (message.message == WM_PAINT) return PaintFromPicture(window, picture) ? 1 : 0;
  if (!EraseFromPicture(window, message.wParam, picture)) return 0;
  message.result = 1;
  return 1;
}

void PlaceOverParent(tqCWindow& popup, int width, int height) { CentreOverParent(popup, width, height, POINT{0, 0}); }
