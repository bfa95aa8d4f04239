// The version box: placed beside where it opens, three lines and an OK button in the 14-pixel font, the
// program's icon painted at the top-left.
#include "flow/about_dialog.h"

#include <mutex>

#include "lib/control.h"
#include "lib/font.h"
#include "lib/work_area.h"
#include "model/game_state.h"
#include "model/game_types.h"
#include "platform/controls.h"
#include "platform/dialog.h"
#include "platform/message_queue.h"
#include "platform/resources.h"
#include "platform/window_geometry.h"
#include "platform/window_manager.h"
#include "platform/window_paint.h"

namespace {

// Runs the modal version box. The constructor registers the template once, OnInitDialog then sizes
// and places the window and makes its controls, and the icon is painted straight onto the window
// at each WM_PAINT. OK and the close box end alike, with result 0.
const DLGRESOURCE kAboutResource{
    {WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME, 0, 0, 0, 0, 160, 60}, "バージョン情報", nullptr};

// The control gets its window first, as the font message needs a handle. Without a game state the
// text keeps its default font.
void Make(tqCControl* control, const char* text, int left, int top, int w, int h) {
  control->CreateWithText(text, left, top, w, h);
  if (KWTCGameState* game = GetGameState()) {
    SendMessageA(control->window, WM_SETFONT, reinterpret_cast<WPARAM>(game->fonts[kFont14].GetFont()), TRUE);
  }
}

HICON ProgramIcon() {
  HICON icon = LoadIconA(nullptr, MAKEINTRESOURCEA(KWTCAboutDialog::kIconGroup));
  return icon != nullptr ? icon : LoadIconA(nullptr, IDI_APPLICATION);
}

}  // namespace

KWTCAboutDialog::KWTCAboutDialog(tqCWindow* parent) : tqCModalDialog(kTemplate, parent, nullptr) {
  // Registration is kept to one call however many boxes are made; the resource it points to is
  // static, so the pointer stays valid.
  static std::once_flag registered;
  std::call_once(registered, [] { platform::RegisterDialogResource(kTemplate, &kAboutResource); });
}

int KWTCAboutDialog::OnInitDialog() {
  // The client size is grown by the frame. The adjusted left and top go negative, so the width is
  // right minus left: a 3-pixel border gives -3 to 311, or 314.
  RECT outer{0, 0, kClientWidth, kClientHeight};
  AdjustWindowRectEx(&outer, static_cast<DWORD>(GetWindowLongA(window, GWL_STYLE)), FALSE,
                     static_cast<DWORD>(GetWindowLongA(window, GWL_EXSTYLE)));
  RECT initial{};
  GetWindowRect(window, &initial);
  MoveInWorkArea(initial.left + 220, initial.top + 40, outer.right - outer.left, outer.bottom - outer.top, FALSE,
                 kFitWholeWindow);
  Make(new tqCStatic(this, kTitle, SS_LEFT), "Halvoran", 48, 8, 308, 14);
  Make(new tqCStatic(this, kVersion, SS_LEFT), "Version 1.06", 48, 26, 252, 14);
  Make(new tqCStatic(this, kNotice, SS_LEFT), "Halvoran 開発チーム 制作", 48, 44, 252, 14);
  // The button ends at 300 by 90, leaving 8 pixels to the right and bottom client edges.
  Make(new tqCPushButton(this, kOk, BS_PUSHBUTTON | WS_TABSTOP), "OK", 204, 66, 96, 24);
  return 1;
}

int KWTCAboutDialog::OnMessage(tqCMessage& message) {
  switch (message.message) {
    case WM_PAINT: {
      PAINTSTRUCT paint{};
      // BeginPaint and EndPaint validate the window; without them WM_PAINT would keep coming.
      HDC dc = BeginPaint(window, &paint);
      DrawIcon(dc, 8, 8, ProgramIcon());
      EndPaint(window, &paint);
      message.result = 0;
      return 1;
    }
    case WM_CLOSE:
      result = 0;
      Destroy();
      message.result = 0;
      return 1;
    default:
      return 0;
  }
}

int KWTCAboutDialog::OnCommand(tqCMessage& /*message*/, int commandId, int /*code*/) {
  if (commandId != kOk) return 0;
  result = 0;
  Destroy();
  return 1;
}
