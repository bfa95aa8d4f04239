// The troop command window: the command mask that enables its buttons, its tooltips, its place beside the
// troop and the codes its buttons and right clicks post to the map window.
#include "screen/troop_command_window.h"

#include <string>

#include "lib/dc.h"
#include "lib/error.h"
#include "lib/file.h"
#include "lib/image_button_kinds.h"
#include "lib/tooltip.h"
#include "lib/work_area.h"
#include "model/data_path.h"
#include "model/game_data.h"
#include "model/game_types.h"
#include "model/ui/screen_port.h"
#include "platform/gdi_dc.h"
#include "platform/gdi_object.h"
#include "platform/message_queue.h"
#include "platform/region.h"
#include "platform/window_geometry.h"
#include "platform/window_paint.h"
#include "screen/main_window.h"
#include "screen/tool_window_region.h"
#include "screen/window_helpers.h"

namespace {

// Shows a popup of command buttons for one troop and turns clicks into codes for the main window.
// Create finds the place, asks the game for a command mask and makes the buttons of
// kTroopCommandButtons, enabling them by their bits in that mask. Clicks, right clicks and closing
// all end in PostCommand; no command is carried out here, and the window does not destroy itself.
constexpr int kSplitButtonId = 1007;
// Before a move, a troop that cannot move may only board.
constexpr std::uint32_t kBoardOnlyMask = 1u << 10;

// Null when the screen port is not the main window, so callers must test the result.
NRXCMainWindow* MainWindow() { return dynamic_cast<NRXCMainWindow*>(GetScreenPort()); }

// Without a main window the global game data is used; Create also copes with a null result.
KWTCGameData* Game() {
  if (NRXCMainWindow* main = MainWindow()) return main->GetGame();
  return GetGameData();
}

}  // namespace

// The last two values of a row are the mask bit that enables the button and the code it posts.
// They are equal for the small buttons. The approve button posts 0, and the cancel button has bit
// -1, which leaves it enabled whatever the mask is. Picture cells are counted separately for small
// and wide buttons.
const KWTCTroopCommandButton kTroopCommandButtons[kTroopCommandButtonCount] = {
    {0, 1000, false, 44, 12, "戦闘", 1, 1},
    {1, 1003, false, 68, 12, "破壊", 4, 4},
    {2, 1020, false, 92, 12, "特攻", 18, 18},
    {3, 1001, false, 44, 46, "占領", 2, 2},
    {4, 1004, false, 68, 46, "修復", 5, 5},
    {5, 1005, false, 92, 46, "補強", 6, 6},
    {6, 1008, false, 116, 46, "収納", 9, 9},
    {7, 1009, false, 44, 80, "搭載", 10, 10},
    {8, 1002, false, 68, 80, "変形", 3, 3},
    {9, 1019, false, 92, 80, "空挺", 11, 11},
    {10, 1010, false, 116, 80, "武装交換", 12, 12},
    {11, 1014, false, 44, 104, "道路施設", 15, 15},
    {12, 1013, false, 68, 104, "線路施設", 16, 16},
    {13, 1011, false, 92, 104, "架橋", 13, 13},
    {14, 1012, false, 116, 104, "塹壕設営", 14, 14},
    {15, 1006, false, 44, 138, "合流", 7, 7},
    {16, 1007, false, 68, 138, "分散", 8, 8},
    {17, 1016, false, 92, 138, "解散", 17, 17},
    {18, 1021, false, 44, 172, "進化", 19, 19},
    {19, 1022, false, 68, 172, "改良", 20, 20},
    {0, 1023, true, 10, 202, "承認", kTroopCommandApproveBit, 0},
    {1, 1017, true, 78, 202, "否認", -1, kTroopCommandCancel},
};

KWTCTroopCommandWindow::KWTCTroopCommandWindow(tqCWindow* mapWindow, int x, int y, int country, int troop, int column,
                                               int row, std::uint8_t moved, std::uint8_t afterMove)
    : tqCWindow(KWTC_TROOPCOMMANDWINDOW_CNAME, mapWindow, 0),
      country_(country),
      troop_(troop),
      column_(column),
      row_(row),
      wantedX_(x),
      wantedY_(y),
      moved_(moved),
      afterMove_(afterMove) {
  // Loaded first, because Create already shows and paints the window.
  skin_ = LoadWindowSkin("com_bg.bmp");
  Create();
}

KWTCTroopCommandWindow::~KWTCTroopCommandWindow() { delete skin_; }

bool KWTCTroopCommandWindow::Create() {
  if (window != nullptr) return true;
  style = WS_POPUP | WS_CLIPSIBLINGS | WS_CLIPCHILDREN;
  exStyle |= WS_EX_TOOLWINDOW;
  classDescription.hbrBackground = static_cast<HBRUSH>(GetStockObject(NULL_BRUSH));
  x = 0;
  y = 0;
  // A provisional size: the frame is measured on this window, and the real size is set by
  // MoveInWorkArea below.
  width = 40;
  height = 40;
  title = "行動";
  if (!tqCWindow::Create()) return false;

  POINT corner{wantedX_, wantedY_};
  // The wanted place is in client coordinates of the map window, but a popup is placed in screen
  // coordinates.
  if (parent != nullptr) ClientToScreen(parent->window, &corner);
  KWTCGameData* game = Game();
  // With this option on, the saved place replaces the one beside the troop, which stays as the
  // fallback.
  if (game != nullptr && game->options.troopCommandFix == 1) {
    const std::string name = KWTC_TROOPCOMMANDWINDOW_CNAME;
    corner.x = tqCProfile("WindowInfo", (name + "WindowPosLeft").c_str()).ReadInt(corner.x);
    corner.y = tqCProfile("WindowInfo", (name + "WindowPosTop").c_str()).ReadInt(corner.y);
  }
  RECT frame{}, client{};
  GetWindowRect(window, &frame);
  GetClientRect(window, &client);
  const int outerWidth = kClientWidth + (frame.right - frame.left) - (client.right - client.left);
  const int outerHeight = kClientHeight + (frame.bottom - frame.top) - (client.bottom - client.top);
  MoveInWorkArea(corner.x, corner.y, outerWidth, outerHeight, FALSE, kFitWholeWindow);

  // Made before the buttons, since the loop below adds each of them to it.
  tooltip_ = new tqCToolTip(this);
  tooltip_->Create();
  SendMessageA(tooltip_->window, TTM_SETDELAYTIME, TTDT_INITIAL, 0);

  // The order of the tests matters: without a game no bit is set, after a move CanTroopMove is not
  // asked, and a troop that cannot move gets bit 10 alone, which among the small buttons enables
  // only id 1009.
  if (game == nullptr) {
    mask_ = 0;
  } else if (afterMove_ == 1) {
    mask_ = game->GetCommandMaskAfterMove(country_, troop_, column_, row_);
  } else if (game->CanTroopMove(country_, troop_, 0)) {
    mask_ = game->GetCommandMask(country_, troop_, column_, row_, moved_);
  } else {
    mask_ = kBoardOnlyMask;
  }

  const bool split = game != nullptr && game->IsFeatureOn(kRuleSplit);
  for (const KWTCTroopCommandButton& spec : kTroopCommandButtons) {
    // Without the split rule the button is not made at all, and its place stays empty.
    if (spec.id == kSplitButtonId && !split) continue;
    KWTCImageButton* button =
        spec.wide ? static_cast<KWTCImageButton*>(new KWTCComButton64x24(this, spec.cell, spec.id, spec.x, spec.y))
                  : new KWTCComButton24x24(this, spec.cell, spec.id, spec.x, spec.y);
    // A mask of 0x12 has bits 1 and 4 set and so enables ids 1000 and 1003. The test for -1 comes
    // first because a shift by a negative count is undefined.
    if (spec.enableBit >= 0) EnableWindow(button->window, (mask_ >> spec.enableBit & 1u) != 0 ? TRUE : FALSE);
    tooltip_->AddTool(button->window, spec.tip);
  }

  BuildRegion();
  ShowWindow(window, SW_SHOW);
  SetWindowPos(window, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
  UpdateWindow(window);
  return true;
}

void KWTCTroopCommandWindow::BuildRegion() { SetShadowRegion(window, kClientWidth, kClientHeight); }

// Code 0 belongs to the approve button and has its own call. Without a main window the command is
// dropped.
void KWTCTroopCommandWindow::PostCommand(int code) {
  NRXCMainWindow* main = MainWindow();
  if (main == nullptr) return;
  if (code == 0) {
    main->PostTroopCommandApprove();
  } else {
    main->PostTroopCommand(code);
  }
}

// The mask is not checked again, because a disabled button sends no click.
int KWTCTroopCommandWindow::OnCommand(tqCMessage& message, int commandId, int code) {
  for (const KWTCTroopCommandButton& spec : kTroopCommandButtons) {
    if (spec.id != commandId) continue;
    PostCommand(spec.code);
    message.result = 0;
    return 1;
  }
  return tqCWindow::OnCommand(message, commandId, code);
}

int KWTCTroopCommandWindow::OnMessage(tqCMessage& message) {
  switch (message.message) {
    case WM_DESTROY:
      // Saved whether or not troopCommandFix is on; Create reads it back only with the option on.
      SavePlacement(KWTC_TROOPCOMMANDWINDOW_CNAME);
      return tqCWindow::OnMessage(message);
    case WM_PAINT: {
      if (skin_ == nullptr) return tqCWindow::OnMessage(message);
      tqCPaintDC dc(window);
      dc.DrawBitmap(0, 0, *skin_, 0, 0, kClientWidth, kClientHeight);
      break;
    }
    case WM_ERASEBKGND: {
      RECT update{};
      if (skin_ == nullptr || !GetUpdateRect(window, &update, FALSE)) return tqCWindow::OnMessage(message);
      tqCDC(reinterpret_cast<HDC>(message.wParam))
          .DrawBitmap(update.left, update.top, *skin_, update.left, update.top, update.right, update.bottom);
      // Leaves the area to WM_PAINT without asking for another erase, which would come back here.
      InvalidateRect(window, &update, FALSE);
      message.result = 1;
      return 1;
    }
    case WM_CLOSE:
    case WM_RBUTTONDOWN:
      // Closing is cancelling; the map window destroys the window.
      PostCommand(kTroopCommandCancel);
      break;
    case WM_NCRBUTTONDOWN:
      // The whole window answers as its caption, so a right click on its free area arrives here.
      if (message.wParam != static_cast<WPARAM>(HTCAPTION)) return tqCWindow::OnMessage(message);
      PostCommand(kTroopCommandCancel);
      break;
    case WM_PARENTNOTIFY:
      // A right click on one of the buttons.
      if (message.wParam == WM_RBUTTONDOWN) PostCommand(kTroopCommandCancel);
      break;
    case WM_NCHITTEST:
      // This also lets the user drag the window by any free spot.
      message.result = HTCAPTION;
      return 1;
    case WM_MOVING:
      // Edits the proposed rectangle in place, so the drag stays within the work area.
      ClampWindowToWorkArea(reinterpret_cast<RECT*>(message.lParam));
      return tqCWindow::OnMessage(message);
    default:
      return tqCWindow::OnMessage(message);
  }
  message.result = 0;
  return 1;
}
