// Menu item checks and the windows' skin pictures.
#include "screen/window_helpers.h"

#include <string>

#include "lib/bitmap.h"
#include "lib/error.h"
#include "model/data_path.h"

// Sets and clears the check mark of a menu item by command id, and loads skin bitmaps so that a
// failed load comes back to the caller as null.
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
    // The error arrives as a pointer, so this handler has to free it.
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
