// The save question: its template, its place over the opener and its three answers.
#include "flow/save_confirm_dialog.h"

#include <iterator>
#include <mutex>

#include "lib/dialog_placement.h"
#include "lib/work_area.h"
#include "platform/controls.h"
#include "platform/dialog.h"
#include "platform/menu.h"
#include "platform/message_queue.h"
#include "platform/window_geometry.h"
#include "platform/window_input.h"
#include "platform/window_manager.h"

namespace {

// Template 124 in dialog units: 150 × 40, a pop-up with caption, system menu and modal frame.
const DLGITEMTEMPLATE kSaveQuestionItems[] = {
    {BS_DEFPUSHBUTTON | WS_TABSTOP | WS_VISIBLE, 0, 7, 23, 42, 12, kSaveAnswerYes, "BUTTON", "はい"},
    {BS_PUSHBUTTON | WS_TABSTOP | WS_VISIBLE, 0, 54, 23, 42, 12, kSaveAnswerNo, "BUTTON", "いいえ"},
    {BS_PUSHBUTTON | WS_TABSTOP | WS_VISIBLE, 0, 101, 23, 42, 12, kSaveAnswerCancel, "BUTTON", "ｷｬﾝｾﾙ"},
    {SS_LEFT | WS_VISIBLE, 0, 7, 7, 136, 8, 0xFFFF, "STATIC", "このゲームを保存しますか？"},
};
// The item count comes from std::size, so an added control is counted without touching the header.
// Both objects are static, so the pointer handed to the registration stays valid for the whole
// run.
const DLGRESOURCE kSaveQuestion{
    {WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME, 0, std::size(kSaveQuestionItems), 0, 0, 150, 40},
    "確認",
    kSaveQuestionItems};

}  // namespace

KWTCSaveConfirmDialog::KWTCSaveConfirmDialog(tqCWindow* parent)
    : tqCModalDialog(kSaveQuestionTemplate, parent, nullptr) {
  // The flag is shared by all instances: the template is registered when the first question is
  // built, and later constructions skip it.
  static std::once_flag registered;
  std::call_once(registered, [] { platform::RegisterDialogResource(kSaveQuestionTemplate, &kSaveQuestion); });
}

int KWTCSaveConfirmDialog::OnInitDialog() {
  RECT own{};
  GetWindowRect(window, &own);
  const int width = own.right - own.left;
  const int height = own.bottom - own.top;
  HWND owner = parent != nullptr ? parent->window : nullptr;
  // A minimised owner has no useful client area to centre on, so it is treated like a missing one.
  const POINT place =
      owner == nullptr || IsIconic(owner) ? CentredOnScreen(width, height) : CentredOverClient(owner, width, height);
  // The flags make Windows ignore the zero size and the null insert-after handle; only the
  // position changes.
  SetWindowPos(window, nullptr, place.x, place.y, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
  EnableMenuItem(GetSystemMenu(window, FALSE), SC_CLOSE, MF_BYCOMMAND | MF_GRAYED);
  return 1;
}

int KWTCSaveConfirmDialog::OnMessage(tqCMessage& message) {
  switch (message.message) {
    // Greying the menu item does not stop a WM_CLOSE that arrives another way. Answering it here
    // keeps the question from ending without one of its ids in result.
    case WM_CLOSE:
      message.result = 0;
      return 1;
    // lParam points to the proposed window rectangle in screen coordinates. Changing it in place
    // is what moves the dragged window, and the result 1 tells Windows that it was processed.
    case WM_MOVING:
      ClampWindowToWorkArea(reinterpret_cast<RECT*>(message.lParam));
      message.result = 1;
      return 1;
    default:
      return 0;
  }
}

int KWTCSaveConfirmDialog::OnCommand(tqCMessage& /*message*/, int commandId, int /*code*/) {
  if (commandId != kSaveAnswerYes && commandId != kSaveAnswerNo && commandId != kSaveAnswerCancel) return 0;
  // The answer is stored before the window goes, so it is in place once Destroy has run.
  result = commandId;
  Destroy();
  return 1;
}
