// The save and load dialogs' shared parts: template 150, the questions, deleting files, latched buttons and
// the picture face.
#include "flow/save_load_dialog_support.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <iterator>
#include <mutex>

#include "lib/dc.h"
#include "lib/dialog_placement.h"
#include "lib/error.h"
#include "lib/file.h"
#include "lib/image_button.h"
#include "lib/image_button_kinds.h"
#include "model/data_path.h"
#include "platform/dialog.h"
#include "platform/message_box.h"
#include "platform/message_queue.h"
#include "platform/window_geometry.h"
#include "platform/window_manager.h"
#include "platform/window_paint.h"

namespace {

const DLGRESOURCE kSaveLoadResource{
    {WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME, 0, 0, 0, 0, 320, 240}, "", nullptr};

constexpr const char* kConfirmCaption = "確認";
constexpr int kButtonTop = 11;

// A latched button at x, or hidden at the left when x < 0.
KWTCImageButton* SmallButton(tqCWindow* dialog, int cell, int id, int x) {
  // The button is created even when it is to be hidden, so the caller's arrays hold a real button
  // in each place. std::max keeps the negative marker from being used as a position.
  auto* button = new KWTCSaveLoadButton(dialog, cell, id, std::max(x, 0), kButtonTop);
  if (x < 0) ShowWindow(button->window, SW_HIDE);
  return button;
}

// The entry's name as a C string (the field need not hold its NUL).
std::string NameOf(const KWTCSaveEntry& entry) {
  return std::string(entry.name, strnlen(entry.name, sizeof entry.name));
}

}  // namespace

void RegisterSaveLoadTemplate() {
  static std::once_flag registered;
  std::call_once(registered, [] { platform::RegisterDialogResource(kSaveLoadTemplate, &kSaveLoadResource); });
}

bool ConfirmSaveLoadChoice(HWND owner, bool saveMode, int index, const KWTCSaveEntry& entry) {
  std::string text;
  if (saveMode) {
    // In save mode row 0 is taken to be the new-file row, where nothing is replaced; any other
    // index asks about overwriting. Lists passed here must keep that row first.
    text = index == 0 ? "保存します。" : "上書きしてもよろしいですか？";
  } else {
    text = NameOf(entry) + "を再開します。\nよろしいですか？";
  }
  return MessageBoxA(owner, text.c_str(), kConfirmCaption, MB_YESNO) == IDYES;
}

bool DeleteSaveEntry(HWND owner, const KWTCSaveEntry& entry) {
  const std::string text = NameOf(entry) + "を削除します。\nよろしいですか？";
  if (MessageBoxA(owner, text.c_str(), kConfirmCaption, MB_YESNO) != IDYES) return false;
  // The file may have vanished while the question was open. That returns false without a message,
  // unlike a deletion that fails.
  if (!FileExists(entry.path.c_str())) return false;
  if (!DeleteFileA(entry.path.c_str())) {
    MessageBoxA(owner, "ファイルの削除に失敗しました。", kConfirmCaption, MB_OK);
    return false;
  }
  return true;
}

bool ConfirmDeleteAll(HWND owner) {
  return MessageBoxA(owner, "表示されているすべてのデータを削除します。\nよろしいですか？", kConfirmCaption,
                     MB_YESNO) == IDYES;
}

void DeleteListedFiles(const std::vector<KWTCSaveEntry>& entries) {
  for (const KWTCSaveEntry& entry : entries) {
    // A new-file row has a path but normally no file behind it, so the existence test passes over
    // it. Results of the deletions are not collected; one that fails does not stop the rest.
    if (!entry.IsEmpty() && FileExists(entry.path.c_str())) DeleteFileA(entry.path.c_str());
  }
}

void LatchButton(KWTCImageButton* button, bool on) {
  if (button == nullptr) return;
  // The state is stored even while the button has no window; only the repaint depends on one.
  button->pushedLook = on ? 1 : 0;
  if (button->window != nullptr) InvalidateRect(button->window, nullptr, FALSE);
}

void PlaceSaveLoadDialog(tqCDialog& dialog, const tqCBitmap& background, const char* caption) {
  // Without a picture the size stays 0 × 0, and the dialog shrinks to its frame and caption.
  int pictureWidth = 0, pictureHeight = 0;
  if (background.GetHandle() != nullptr) background.GetSize(pictureWidth, pictureHeight);
  RECT outer{0, 0, pictureWidth, pictureHeight};
  // The rectangle starts as the client area and grows outwards, so left and top turn negative.
  // With a 3-pixel frame, a 640-pixel picture gives −3 to 643, hence the subtraction for a width
  // of 646. FALSE means no menu bar is counted.
  AdjustWindowRectEx(&outer, static_cast<DWORD>(GetWindowLongA(dialog.window, GWL_STYLE)), FALSE,
                     static_cast<DWORD>(GetWindowLongA(dialog.window, GWL_EXSTYLE)));
  const int outerWidth = outer.right - outer.left;
  const int outerHeight = outer.bottom - outer.top;
  CentreOverParent(dialog, outerWidth, outerHeight, CentredOnScreen(outerWidth, outerHeight));
  SetWindowTextA(dialog.window, caption);
}

void PaintSaveLoadFace(HWND window, const tqCBitmap& background) {
  // The paint DC comes before the picture test on purpose: Windows keeps sending WM_PAINT until
  // the update region has been validated, picture or not.
  tqCPaintDC dc(window);
  if (background.GetHandle() == nullptr) return;
  int w = 0, h = 0;
  background.GetSize(w, h);
  dc.DrawBitmap(0, 0, background, 0, 0, w, h);
}

void EraseSaveLoadFace(HWND window, HDC dc, const tqCBitmap& background) {
  if (background.GetHandle() == nullptr) return;
  RECT update{};
  // With no update region the whole client area is drawn. Source and destination use the same
  // coordinates, which keeps a partial redraw aligned with the full picture.
  if (!GetUpdateRect(window, &update, FALSE)) GetClientRect(window, &update);
  tqCDC(dc).DrawBitmap(update.left, update.top, background, update.left, update.top, update.right, update.bottom);
}

void LoadSaveLoadPicture(tqCBitmap& background, const char* fileName) {
  std::string path;
  MakeDataPath(path, fileName, kDataPathBitmap);
  try {
    background.Load(path.c_str());
  } catch (tqCError* error) {
    // The error is thrown as a pointer, so the handler must delete it. Release then leaves no
    // handle, the state the paint and placement functions test for.
    delete error;
    background.Release();
  }
}

void MakeSaveLoadButtons(tqCWindow* dialog, bool save, int firstModeId, KWTCImageButton* (&modes)[3],
                         KWTCImageButton* (&sources)[2]) {
  // A position of −1 hides the button. Saving thus shows three buttons at 47, 111 and 143, loading
  // five at 15, 79, 143, 175 and 207. With firstModeId 1000 the modes get 1000 to 1002 and the
  // sources 1003 and 1004.
  sources[0] = SmallButton(dialog, 0, firstModeId + 3, save ? -1 : 15);
  sources[1] = SmallButton(dialog, 1, firstModeId + 4, save ? -1 : 79);
  modes[0] = SmallButton(dialog, save ? 0 : 3, firstModeId, save ? 47 : 143);
  modes[1] = SmallButton(dialog, 4, firstModeId + 1, save ? 111 : 175);
  modes[2] = SmallButton(dialog, 2, firstModeId + 2, save ? 143 : 207);
  LatchButton(sources[0], true);
  LatchButton(modes[0], true);
}

void LatchSaveLoadMode(KWTCImageButton* const (&modes)[3], bool deleteMode) {
  LatchButton(modes[0], !deleteMode);
  LatchButton(modes[1], deleteMode);
  LatchButton(modes[2], false);
}

void LatchSaveLoadSource(KWTCImageButton* const (&sources)[2], bool autoSaves) {
  LatchButton(sources[0], !autoSaves);
  LatchButton(sources[1], autoSaves);
}

bool HandleSaveLoadFace(tqCDialog& dialog, const tqCBitmap& background, bool& parentHidden, tqCMessage& message) {
  switch (message.message) {
    case WM_PAINT:
      // The flag belongs to the caller and must live as long as the dialog. It makes the hiding
      // happen once, and is set even when there is no parent. Waiting for the first paint keeps
      // the opener visible until this dialog is ready to draw.
      if (!parentHidden) {
        if (dialog.parent != nullptr) ShowWindow(dialog.parent->window, SW_HIDE);
        parentHidden = true;
      }
      PaintSaveLoadFace(dialog.window, background);
      message.result = 0;
      return true;
    case WM_ERASEBKGND:
      EraseSaveLoadFace(dialog.window, reinterpret_cast<HDC>(message.wParam), background);
      // A result of 1 reports the background as erased, so Windows does not fill it with the class
      // brush.
      message.result = 1;
      return true;
    case WM_NCHITTEST:
      // Points outside the client area are left to the default handling, so the real caption and
      // frame keep working.
      if (!HitsClientArea(dialog.window, message.lParam)) return false;
      message.result = HTCAPTION;
      return true;
    default:
      return false;
  }
}

int WheeledFirstRow(WPARAM wParam, int count, int first, int rows) {
  // The upper word is a signed distance: 0xFF88 must become −120, which the cast to short ensures.
  const int delta = static_cast<short>(wParam >> 16 & 0xFFFF);
  // Moving down needs at least one entry below the visible rows. With 12 entries and 10 rows,
  // first 1 moves to 2 (11 ≥ 11), while first 2 stays (10 < 11). Each message moves one row,
  // however large the distance.
  if (delta < 0 && count - first >= rows + 1) return first + 1;
  if (delta > 0 && first > 0) return first - 1;
  return -1;
}
