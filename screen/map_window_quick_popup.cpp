// The quick troop popup: placed beside the clicked hex, its two buttons end it with the choice, and a right
// click anywhere, a click on its frame or closing ends it without one.
#include "screen/map_window_quick_popup.h"

#include "lib/control.h"
#include "lib/font.h"
#include "model/game_state.h"
#include "model/game_types.h"
#include "platform/controls.h"
#include "platform/dialog.h"
#include "platform/message_queue.h"
#include "platform/window_input.h"

namespace {

constexpr int kProduceButton = 1000;
constexpr int kDeployButton = 1001;
constexpr int kButtonWidth = 96, kButtonHeight = 24;
constexpr UINT_PTR kRightClickTimer = 1;
constexpr UINT kRightClickPollMs = 200;

const DLGTEMPLATE kEmptyPopup{WS_POPUP, 0, 0, 0, 0, 64, 32};

}  // namespace

KWTCQuickTroopPopup::KWTCQuickTroopPopup(tqCWindow* parentWindow, int wantedX, int wantedY)
    : tqCModalDialog(kQuickPopupTemplate, parentWindow, nullptr), x(wantedX), y(wantedY) {
  platform::RegisterDialogTemplate(kQuickPopupTemplate, &kEmptyPopup);
}

KWTCQuickTroopPopup::~KWTCQuickTroopPopup() = default;

int KWTCQuickTroopPopup::OnInitDialog() {
  MoveInWorkArea(x, y, kButtonWidth, 2 * kButtonHeight, FALSE, 1);
  KWTCGameState* game = GetGameState();
  HFONT font = game != nullptr ? game->fonts[kFont16].GetFont() : nullptr;
  tqCControl* first = nullptr;
  const struct {
    int id;
    const char* text;
  } buttons[] = {{kProduceButton, "生産"}, {kDeployButton, "配置"}};
  for (int i = 0; i < 2; ++i) {
    auto* button = new tqCControl("Button", this, buttons[i].id, WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON);
    button->CreateWithText(buttons[i].text, 0, i * kButtonHeight, kButtonWidth, kButtonHeight);
    if (button->window != nullptr) SendMessageA(button->window, WM_SETFONT, reinterpret_cast<WPARAM>(font), 0);
    if (i == 0) first = button;
  }
  if (first != nullptr && first->window != nullptr) SetFocus(first->window);
  // A right click made before the popup opened is not one that closes it.
  GetAsyncKeyState(VK_RBUTTON);
  SetTimer(window, kRightClickTimer, kRightClickPollMs, nullptr);
  return 0;
}

void KWTCQuickTroopPopup::Dismiss() {
  result = 0;
  Destroy();
}

int KWTCQuickTroopPopup::OnMessage(tqCMessage& message) {
  switch (message.message) {
    case WM_DESTROY:
      KillTimer(window, kRightClickTimer);
      return 0;
    case WM_TIMER:
      // A right click released over another window is seen here.
      if ((GetAsyncKeyState(VK_RBUTTON) & 1) != 0) Dismiss();
      return 0;
    case WM_CLOSE:
    case WM_NCLBUTTONDOWN:
    case WM_RBUTTONDOWN:
      Dismiss();
      return 1;
    case WM_PARENTNOTIFY:
      if (LOWORD(message.wParam) == WM_RBUTTONDOWN) Dismiss();
      return 1;
    default:
      return tqCModalDialog::OnMessage(message);
  }
}

int KWTCQuickTroopPopup::OnCommand(tqCMessage& /*message*/, int commandId, int /*code*/) {
  if (commandId != kProduceButton && commandId != kDeployButton) return 0;
  result = 1;
  if (commandId == kDeployButton) choice = 1;
  Destroy();
  return 1;
}
