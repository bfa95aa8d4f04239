// The troop rename dialog: its controls placed in pixels over an empty template, the name trimmed of its
// trailing blanks and refused when nothing is left.
#include "windows/troop_rename_dialog.h"

#include <cstddef>
#include <mutex>
#include <string>

#include "lib/control.h"
#include "lib/dialog_placement.h"
#include "lib/edit.h"
#include "lib/work_area.h"
#include "model/game_data.h"
#include "model/game_types.h"
#include "model/name_tables.h"
#include "model/troops/troop.h"
#include "platform/controls.h"
#include "platform/dialog.h"
#include "platform/message_box.h"
#include "platform/message_queue.h"
#include "platform/sjis.h"
#include "platform/window_geometry.h"
#include "platform/window_input.h"
#include "platform/window_manager.h"

namespace {

// A caption-less pop-up with a modal frame; the controls are made in pixels when it opens.
const DLGRESOURCE kRenameTemplate{{WS_POPUP | DS_MODALFRAME, 0, 0, 0, 0, 164, 48}, "", nullptr};

}  // namespace

KWTCTroopRenameDialog::KWTCTroopRenameDialog(tqCWindow* parentWindow, int country, int troop)
    : tqCModalDialog(kTroopRenameTemplate, parentWindow, nullptr), country_(country), troop_(troop) {
  static std::once_flag registered;
  std::call_once(registered, [] { platform::RegisterDialogResource(kTroopRenameTemplate, &kRenameTemplate); });
}

int KWTCTroopRenameDialog::OnInitDialog() {
  RECT frame{0, 0, kClientWidth, kClientHeight};
  AdjustWindowRectEx(&frame, static_cast<DWORD>(GetWindowLongA(window, GWL_STYLE)), FALSE,
                     static_cast<DWORD>(GetWindowLongA(window, GWL_EXSTYLE)));
  CentreOverParent(*this, frame.right - frame.left, frame.bottom - frame.top, POINT{0, 0});

  KWTCGameData* game = GetGameData();
  HFONT font = game != nullptr ? game->fonts[kFont14].GetFont() : nullptr;
  auto withFont = [font](tqCControl* control) {
    if (font != nullptr) SendMessageA(control->window, WM_SETFONT, reinterpret_cast<WPARAM>(font), TRUE);
  };
  auto* title = new tqCStatic(this, kTitle, WS_CHILD | WS_VISIBLE);
  title->CreateWithText("部隊名の変更", 4, 4, 84, 14);
  withFont(title);
  auto* name = new tqCEdit(this, kName, WS_CHILD | WS_VISIBLE | WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL);
  name->CreateWithText("", 4, 20, 238, 22);
  SetWindowLongA(name->window, GWL_EXSTYLE, GetWindowLongA(name->window, GWL_EXSTYLE) | WS_EX_CLIENTEDGE);
  withFont(name);
  SendMessageA(name->window, EM_LIMITTEXT, kNameLimit, 0);
  auto* accept = new tqCPushButton(this, kAccept, WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON);
  accept->CreateWithText("承認", 19, 46, 96, 24);
  withFont(accept);
  auto* reject = new tqCPushButton(this, kReject, WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON);
  reject->CreateWithText("否認", 127, 46, 96, 24);
  withFont(reject);
  SetFocus(name->window);
  return 0;
}

int KWTCTroopRenameDialog::UpdateData(int save) {
  KWTCGameData* game = GetGameData();
  KWTCTroop* troop = game != nullptr ? game->FindTroop(country_, troop_) : nullptr;
  HWND edit = GetDlgItem(window, kName);
  if (troop == nullptr || edit == nullptr) return 0;
  if (save == 0) {
    SetWindowTextA(edit, troop->name);
    return 1;
  }
  // Room for a longer name the record already held; the edit box only limits typing.
  char text[64] = {};
  GetWindowTextA(edit, text, sizeof text);
  std::string trimmed;
  AssignTrimmed(trimmed, text);
  if (trimmed.empty()) {
    MessageBoxA(window, "部隊名が空白です。\n部隊名を入力してください。", "注意", MB_OK);
    return 0;
  }
  // The record holds 34 bytes and its end; a longer name is cut before a character, never inside one.
  std::size_t length = 0;
  while (length < trimmed.size()) {
    const std::size_t step = IsDBCSLeadByte(static_cast<BYTE>(trimmed[length])) ? 2 : 1;
    if (length + step > sizeof troop->name - 1 || length + step > trimmed.size()) break;
    length += step;
  }
  trimmed.copy(troop->name, length);
  troop->name[length] = '\0';
  return 1;
}

void KWTCTroopRenameDialog::End(int value) {
  result = value;
  Destroy();
}

int KWTCTroopRenameDialog::OnCommand(tqCMessage& message, int commandId, int code) {
  switch (commandId) {
    case kAccept:
    case IDOK:
      if (UpdateData(1) != 0) End(1);
      return 1;
    case kReject:
    case IDCANCEL:
      End(0);
      return 1;
    default:
      return tqCModalDialog::OnCommand(message, commandId, code);
  }
}

int KWTCTroopRenameDialog::OnMessage(tqCMessage& message) {
  switch (message.message) {
    case WM_CLOSE:
    case WM_RBUTTONDOWN:
      End(0);
      return 1;
    case WM_MOVING:
      ClampWindowToWorkArea(reinterpret_cast<RECT*>(message.lParam));
      message.result = 1;
      return 1;
    default:
      return 0;
  }
}
