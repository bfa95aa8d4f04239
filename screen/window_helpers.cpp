// Keeping dragged windows within reach, and menu item checks.
#include "screen/window_helpers.h"

#include <string>

#include "lib/bitmap.h"
#include "lib/error.h"
#include "model/data_path.h"
#include "platform/window_geometry.h"

namespace {

constexpr LONG kKeepInside = 20;
constexpr LONG kLeastRight = 30;
constexpr LONG kLeastBottom = 20;

void MoveBy(RECT* rect, LONG dx, LONG dy) {
  rect->left += dx;
  rect->right += dx;
  rect->top += dy;
  rect->bottom += dy;
}

}  // namespace

void ClampRectToArea(RECT* rect, const RECT& work) {
  if (rect == nullptr) return;
  if (rect->top > work.bottom - kKeepInside) MoveBy(rect, 0, work.bottom - kKeepInside - rect->top);
  if (rect->bottom < kLeastBottom) MoveBy(rect, 0, kLeastBottom - rect->bottom);
  if (rect->left > work.right - kKeepInside) MoveBy(rect, work.right - kKeepInside - rect->left, 0);
  if (rect->right < kLeastRight) MoveBy(rect, kLeastRight - rect->right, 0);
}

void ClampWindowToWorkArea(RECT* rect) {
  RECT work{};
  SystemParametersInfoA(SPI_GETWORKAREA, 0, &work, 0);
  ClampRectToArea(rect, work);
}

void SetMenuItemCheck(HMENU menu, UINT commandId) { CheckMenuItem(menu, commandId, MF_BYCOMMAND | MF_CHECKED); }

void ClearMenuItemCheck(HMENU menu, UINT commandId) { CheckMenuItem(menu, commandId, MF_BYCOMMAND | MF_UNCHECKED); }

tqCBitmap* LoadWindowSkin(const char* fileName) {
  std::string path;
  MakeDataPath(path, fileName, 2);
  auto* skin = new tqCBitmap;
  try {
    skin->Load(path.c_str());
  } catch (tqCError* error) {
    error->Show(nullptr, nullptr);
    delete error;
    delete skin;
    return nullptr;
  }
  if (skin->GetHandle() == nullptr) {
    delete skin;
    return nullptr;
  }
  return skin;
}
