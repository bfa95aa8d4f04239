// The troop list's option strip: its check boxes from TroopListOption, a click changing the bit and having
// the list lay its columns out again.
#include "windows/troop_list_option_window.h"

#include "lib/control.h"
#include "lib/font.h"
#include "model/game_state.h"
#include "model/game_types.h"
#include "platform/controls.h"
#include "platform/gdi_dc.h"
#include "platform/message_queue.h"
#include "platform/window_geometry.h"
#include "platform/window_manager.h"
#include "windows/troop_list_box.h"
#include "windows/troop_list_messages.h"

namespace tlm = troop_list_messages;

namespace {

// Lets the player choose which columns the troop list shows. Create makes a narrow pop-up beside
// the list, with a check box per column ticked from the bits of troopListOption. OnCommand writes
// a click back into its bit and posts KWTM_TroopListColumns, on which the list lays its columns
// out again. Box id, bit number and column index must keep step: box kFirstBox + i stands for bit
// i and column i.
void SetFont(HWND control) {
  KWTCGameState* game = GetGameState();
  if (game != nullptr && control != nullptr) {
    SendMessageA(control, WM_SETFONT, reinterpret_cast<WPARAM>(game->fonts[kFont12].GetFont()), TRUE);
  }
}

}  // namespace

KWTCTroopListOptionWindow::KWTCTroopListOptionWindow(tqCWindow* mainWindow, HWND troopList)
    : tqCWindow(KWTC_TROOPLISTOPTIONWINDOW_CNAME, mainWindow, 0), troopList_(troopList) {
  Create();
}

bool KWTCTroopListOptionWindow::Create() {
  if (window != nullptr) return true;
  style = WS_POPUP | WS_DLGFRAME | WS_CLIPCHILDREN;
  exStyle = WS_EX_TOOLWINDOW;
  classDescription.hbrBackground = GetSysColorBrush(COLOR_MENU);
  title = "";
  // A provisional size, 148 by 380, large enough for the frame to be measured before the final
  // size is set.
  width = kClientWidth * 2;
  height = kClientHeight * 2;
  if (!tqCWindow::Create()) return false;

  RECT outer{}, client{};
  GetWindowRect(window, &outer);
  GetClientRect(window, &client);
  // The frame is the outer size less the client size. If the outer width is 148 and the client's
  // 142, the frame takes 6 and the final width is 80.
  const int width = kClientWidth + (outer.right - outer.left) - client.right;
  const int height = kClientHeight + (outer.bottom - outer.top) - client.bottom;
  RECT list{};
  POINT listClient{0, 0};
  if (troopList_ != nullptr) {
    GetWindowRect(troopList_, &list);
    ClientToScreen(troopList_, &listClient);
  }
  // The left edge meets the list window's right edge, and the top is level with the list's client
  // area. Without a list window both stay 0, the screen's corner.
  SetWindowPos(window, nullptr, list.right, listClient.y, width, height, SWP_NOZORDER | SWP_NOACTIVATE);

  auto* caption = new tqCStatic(this, kTitle, WS_CHILD | WS_VISIBLE);
  caption->CreateWithText("表示項目", 4, 4, 48, 12);
  SetFont(caption->window);
  const KWTCGameState* game = GetGameState();
  // Without a game state the option is -1, which has all bits set, so every box starts ticked.
  const int option = game != nullptr ? game->options.troopListOption : -1;
  for (int i = 0; i < kTroopListColumnCount; ++i) {
    auto* box = new tqCPushButton(this, kFirstBox + i, WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_AUTOCHECKBOX);
    box->CreateWithText(kTroopListColumns[i].title, 4, 20 + 16 * i, 66, 14);
    SetFont(box->window);
    // An option of 5, binary 101, ticks boxes 0 and 2.
    SendMessageA(box->window, BM_SETCHECK, (option >> i & 1) != 0 ? BST_CHECKED : BST_UNCHECKED, 0);
  }
  return true;
}

int KWTCTroopListOptionWindow::OnCommand(tqCMessage& message, int commandId, int code) {
  const int bit = commandId - kFirstBox;
  if (bit < 0 || bit >= kTroopListColumnCount || code != BN_CLICKED) {
    return tqCWindow::OnCommand(message, commandId, code);
  }
  KWTCGameState* game = GetGameState();
  if (game == nullptr) return 1;
  // BS_AUTOCHECKBOX has already flipped the box when BN_CLICKED arrives, so this reads the new
  // state. Unticking box 1 with option 7 leaves 5.
  const bool checked = SendMessageA(GetDlgItem(window, commandId), BM_GETCHECK, 0, 0) == BST_CHECKED;
  if (checked) {
    game->options.troopListOption |= 1 << bit;
  } else {
    game->options.troopListOption &= ~(1 << bit);
  }
  if (troopList_ != nullptr) PostMessageA(troopList_, tlm::KWTM_TroopListColumns, 0, 0);
  return 1;
}

int KWTCTroopListOptionWindow::OnMessage(tqCMessage& message) {
  switch (message.message) {
    case WM_LBUTTONDOWN:
      if (troopList_ != nullptr) BringWindowToTop(troopList_);
      return 0;
    // A press on a child control reaches the strip as this notification, not as WM_LBUTTONDOWN, so
    // the list is raised here too.
    case WM_PARENTNOTIFY:
      if ((LOWORD(message.wParam) == WM_LBUTTONDOWN || LOWORD(message.wParam) == WM_RBUTTONDOWN) &&
          troopList_ != nullptr) {
        BringWindowToTop(troopList_);
      }
      return 0;
    default:
      return 0;
  }
}
