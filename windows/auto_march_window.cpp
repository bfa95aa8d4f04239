// The automatic-march window: its creation and placement, the requests of its buttons, the button states that
// follow the setup, and the troop name and selection count drawn into automove.bmp.
#include "windows/auto_march_window.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "lib/dc.h"
#include "lib/display_read_scope.h"
#include "lib/font.h"
#include "lib/image_button_kinds.h"
#include "lib/work_area.h"
#include "model/game_data.h"
#include "model/game_types.h"
#include "model/troops/troop.h"
#include "model/turns/game_progress.h"
#include "platform/gdi_object.h"
#include "platform/gdi_text.h"
#include "platform/message_queue.h"
#include "platform/window_geometry.h"
#include "platform/window_manager.h"
#include "platform/window_paint.h"
#include "windows/picture_popup.h"

namespace {

// Keeps a floating panel in step with the march setup held in the game data. A click changes no
// game data here: OnCommand posts a request to the parent window, and the parent's later messages
// reach OnMessage, which re-reads the game and switches the buttons. DrawPicture composes the text
// into picture_, using clean_ as the unmarked source, and painting copies picture_ to the screen.
// The pictures must therefore exist before Create runs, and the buttons before the first state
// update.
constexpr int kMaxShownCount = 99;
// Both areas are client coordinates, and DrawPicture invalidates just these two, so text placed
// outside them would not show until a full repaint.
constexpr RECT kNameArea{12, 14, 332, 34};
constexpr RECT kCountArea{268, 48, 288, 68};

// The cell and the id follow different orders: the select button has cell 0 but id 1002, so
// neither can be derived from the other.
struct KWTCAutoMoveButtonPlace {
  int id, cell, x, y;
};
// In the order of their cells of automove_sub.bmp.
constexpr KWTCAutoMoveButtonPlace kButtons[] = {
    {kAutoMoveSelect, 0, 16, 42}, {kAutoMoveRoute, 1, 16, 72},    {kAutoMoveConfirm, 2, 16, 102},
    {kAutoMoveRun, 3, 128, 102},  {kAutoMoveFinish, 4, 232, 102},
};

// The outer size of a window of the styles around a client area of the panel's size.
SIZE OuterSize(HWND window) {
  // AdjustWindowRectEx moves left and top below zero to make room for the frame, so the outer size
  // is the difference of the edges, not right and bottom.
  RECT frame{0, 0, kAutoMoveClientWidth, kAutoMoveClientHeight};
  AdjustWindowRectEx(&frame, static_cast<DWORD>(GetWindowLongA(window, GWL_STYLE)), FALSE,
                     static_cast<DWORD>(GetWindowLongA(window, GWL_EXSTYLE)));
  return SIZE{frame.right - frame.left, frame.bottom - frame.top};
}

}  // namespace

KWTCAutoMoveSetWindow::KWTCAutoMoveSetWindow(tqCWindow* parentWindow)
    : tqCWindow(KWTC_AUTOMOVESETWINDOW_CNAME, parentWindow, 0) {
  // Without automove.bmp the name and the count are drawn on black.
  picture_ = LoadPopupPicture("automove.bmp");
  // A second copy of the same bitmap that is not drawn on, so that DrawPicture can restore the
  // ground under the count.
  clean_ = LoadPopupPicture("automove.bmp");
  // If either load fails both are replaced, which keeps the two pictures alike in size and ground.
  if (picture_ == nullptr || clean_ == nullptr) {
    picture_ = MakeBlankPicture(kAutoMoveClientWidth, kAutoMoveClientHeight);
    clean_ = MakeBlankPicture(kAutoMoveClientWidth, kAutoMoveClientHeight);
  }
  Create();
}

KWTCAutoMoveSetWindow::~KWTCAutoMoveSetWindow() = default;

bool KWTCAutoMoveSetWindow::Create() {
  // A repeated call must stop here, or a second set of buttons would be made.
  if (window != nullptr) return true;
  style = WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_CLIPCHILDREN | WS_CLIPSIBLINGS;
  exStyle = WS_EX_TOOLWINDOW;
  // No class brush: the window's ground comes from picture_, and a brush would paint over it first
  // and flicker.
  classDescription.hbrBackground = nullptr;
  title = "自動行軍";
  x = 216;
  y = 0;
  width = kAutoMoveClientWidth;
  height = kAutoMoveClientHeight;
  if (!tqCWindow::Create()) return false;
  RestorePlacement(KWTC_AUTOMOVESETWINDOW_CNAME, false, false);
  const SIZE outer = OuterSize(window);
  // The client size given above lacks the frame. The outer size is set after RestorePlacement, so
  // it overrides whatever size that left, while SWP_NOMOVE keeps the position.
  SetWindowPos(window, nullptr, 0, 0, outer.cx, outer.cy, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  DrawPicture();
  for (const KWTCAutoMoveButtonPlace& place : kButtons) {
    // The slot is the id less 1000, the lowest id: the select button, 1002, goes to slot 2.
    // Button() relies on the same rule.
    buttons_[static_cast<std::size_t>(place.id - kAutoMoveRoute)] =
        new KWTCAutoMoveSubButton(this, place.cell, place.id, place.x, place.y);
  }
  // ApplyIdleStates leaves the finish and run buttons alone, so they are set separately.
  Enable(kAutoMoveFinish, false);
  RefreshRunButton();
  ApplyIdleStates();
  ShowWindow(window, SW_SHOW);
  UpdateWindow(window);
  return true;
}

KWTCImageButton* KWTCAutoMoveSetWindow::Button(int id) const {
  // An id outside 1000 to 1004 gives null, which the callers take as no such button.
  const int index = id - kAutoMoveRoute;
  if (index < 0 || index >= static_cast<int>(buttons_.size())) return nullptr;
  return buttons_[static_cast<std::size_t>(index)];
}

bool KWTCAutoMoveSetWindow::IsButtonEnabled(int id) const {
  const KWTCImageButton* button = Button(id);
  return button != nullptr && button->window != nullptr && IsWindowEnabled(button->window);
}

bool KWTCAutoMoveSetWindow::IsButtonPressed(int id) const {
  const KWTCImageButton* button = Button(id);
  return button != nullptr && button->pushedLook != 0;
}

void KWTCAutoMoveSetWindow::Enable(int id, bool on) {
  if (KWTCImageButton* button = Button(id)) EnableWindow(button->window, on ? TRUE : FALSE);
}

void KWTCAutoMoveSetWindow::Press(int id, bool pressed) {
  KWTCImageButton* button = Button(id);
  if (button == nullptr) return;
  // The pressed look is independent of the enabled state: FollowSetup shows the current step as
  // pressed and disabled at once.
  button->pushedLook = pressed ? 1 : 0;
  button->frozen = 0;
  InvalidateRect(button->window, nullptr, FALSE);
}

bool KWTCAutoMoveSetWindow::UsersTurn() const {
  const KWTCGameData* game = GetGameData();
  return game != nullptr && game->progress != nullptr && game->progress->phase == kActionPhase &&
         game->waitingForUser != 0;
}

bool KWTCAutoMoveSetWindow::ApplyIdleStates() {
  const KWTCGameData* game = GetGameData();
  // UsersTurn() is tested first because it is false without a game, which keeps the null pointer
  // from being read.
  const bool select = UsersTurn() && game->orderEntry == 0;
  Enable(kAutoMoveSelect, select);
  Enable(kAutoMoveRoute, false);
  Enable(kAutoMoveConfirm, false);
  // The result lets FollowSetup tell kReady from kNone.
  return select;
}

void KWTCAutoMoveSetWindow::RefreshRunButton() {
  // The phase steps post their refreshes while the computer may be moving troops.
  const DisplayReadScope reading;
  KWTCGameData* game = GetGameData();
  // waitingForUser is not part of this test; OnCommand checks it through UsersTurn when the button
  // is clicked.
  const bool run = game != nullptr && game->progress != nullptr && game->progress->phase == kActionPhase &&
                   game->orderEntry == 0 && game->marchSelectionMode == 0 && game->HasMarchingTroops();
  Enable(kAutoMoveRun, run);
}

void KWTCAutoMoveSetWindow::FollowSetup() {
  const KWTCGameData* game = GetGameData();
  if (game == nullptr) return;
  Step step = Step::kNone;
  if (game->marchSelectionMode != 0) {
    // With marchSelectionMode 1 and routeEntryMode 0 the step is kSelecting: select looks pressed
    // but is disabled, finish is enabled and confirm is off.
    step = game->routeEntryMode != 0 ? Step::kRoute : Step::kSelecting;
    Enable(kAutoMoveFinish, true);
  } else {
    Enable(kAutoMoveFinish, false);
    step = ApplyIdleStates() ? Step::kReady : Step::kNone;
  }
  Press(kAutoMoveSelect, step == Step::kSelecting);
  Enable(kAutoMoveSelect, step == Step::kReady);
  Press(kAutoMoveRoute, step == Step::kRoute);
  // Route stays off after a refresh, even while selecting; the kSelectionAdded message is what
  // enables it.
  Enable(kAutoMoveRoute, false);
  Enable(kAutoMoveConfirm, step == Step::kRoute);
  DrawPicture();
  RefreshRunButton();
}

void KWTCAutoMoveSetWindow::Lock() {
  for (KWTCImageButton* button : buttons_) {
    if (button == nullptr) continue;
    // The pressed look is cleared too, so a step under way does not stay marked. A later kRefresh
    // brings back the states from the game data.
    Press(button->id, false);
    EnableWindow(button->window, FALSE);
  }
}

void KWTCAutoMoveSetWindow::DrawPicture() {
  const KWTCGameData* game = GetGameData();
  if (game == nullptr || picture_ == nullptr) return;
  const bool big = game->options.charSizeBig != 0;
  const int h = big ? 20 : 16;
  {
    const DisplayReadScope reading;
    KWTCPictureCanvas canvas(*picture_, game->fonts[big ? kFont20 : kFont16].GetFont(), RGB(255, 255, 255));
    tqCDC dc(canvas.Handle());
    // The old name is wiped even when no troop is selected, which leaves the area black.
    dc.FillRect(kNameArea.left, kNameArea.top, kNameArea.right, kNameArea.bottom, RGB(0, 0, 0));
    const int country = game->progress != nullptr ? game->progress->currentCountry : -1;
    const int first = game->GetSelectedTroop(0);
    if (const KWTCTroop* troop = first >= 0 ? game->FindTroop(country, first) : nullptr) {
      std::string name;
      troop->GetDisplayName(name, game);
      // Both sizes end at row 34: 14 + 20 and 18 + 16. Sixteen cells of the big font reach 16 * 20
      // + 12 = 332, the right edge of kNameArea.
      const int top = big ? 14 : 18;
      canvas.Text(RECT{12, top, 16 * h + 12, top + h}, name.c_str());
    }
    // The count lies on the picture's own ground, so it is erased by copying from clean_ instead
    // of filling with black.
    dc.DrawBitmap(kCountArea.left, kCountArea.top, *clean_, kCountArea.left, kCountArea.top, kCountArea.right,
                  kCountArea.bottom);
    char count[16];
    // The cap keeps the text at two characters: 7 gives " 7" and 120 gives "99".
    std::snprintf(count, sizeof count, "%2d", std::min(game->GetSelectionCount(), kMaxShownCount));
    canvas.Text(big ? RECT{268, 48, 268 + h, 48 + h} : RECT{270, 52, 270 + h, 52 + h}, count);
  }
  // InvalidateRect with a null window would invalidate the windows of the whole desktop.
  if (window == nullptr) return;
  InvalidateRect(window, &kNameArea, FALSE);
  InvalidateRect(window, &kCountArea, FALSE);
}

void KWTCAutoMoveSetWindow::Post(UINT request) {
  // Posting returns before the parent acts, so the new state is not yet there when Post returns.
  if (parent != nullptr && parent->window != nullptr) PostMessageA(parent->window, request, 0, 0);
}

int KWTCAutoMoveSetWindow::OnCommand(tqCMessage& message, int commandId, int /*code*/) {
  switch (commandId) {
    case kAutoMoveSelect:
      // Checked again at the click, since the turn may have moved on after the button was enabled.
      if (UsersTurn()) Post(auto_march::kSelectRequest);
      break;
    case kAutoMoveRoute:
      Post(auto_march::kRouteRequest);
      break;
    case kAutoMoveConfirm:
      Post(auto_march::kTargetRequest);
      break;
    case kAutoMoveRun:
      if (UsersTurn()) {
        Post(auto_march::kRunRequest);
        // Switched off at once so that a second click cannot post another run before the parent
        // answers; RefreshRunButton enables it again.
        Enable(kAutoMoveRun, false);
      }
      break;
    case kAutoMoveFinish:
      Post(auto_march::kDoneRequest);
      break;
    default:
      return 0;
  }
  message.result = 0;
  return 1;
}

int KWTCAutoMoveSetWindow::OnMessage(tqCMessage& message) {
  switch (message.message) {
    case auto_march::kRefresh:
      FollowSetup();
      break;
    case auto_march::kSelectionAdded:
      Enable(kAutoMoveRoute, true);
      DrawPicture();
      break;
    case auto_march::kButtonsReset:
      ApplyIdleStates();
      RefreshRunButton();
      break;
    case auto_march::kLock:
      Lock();
      break;
    case WM_PAINT:
    case WM_ERASEBKGND:
      return AnswerFromPicture(window, message, picture_.get());
    case WM_LBUTTONDOWN:
      SetWindowPos(window, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
      return 0;
    case WM_CLOSE:
    case WM_RBUTTONDOWN:
      // Closing is left to the parent: the message counts as handled, so the default handling does
      // not destroy the window.
      Post(auto_march::kToggleRequest);
      break;
    case WM_MOVING:
      // WM_MOVING passes the drag rectangle by pointer; editing it in place and answering 1 moves
      // the window to the corrected spot.
      ClampWindowToWorkArea(reinterpret_cast<RECT*>(message.lParam));
      message.result = 1;
      return 1;
    case WM_DESTROY:
      // The window handle is still valid during WM_DESTROY, so the placement can still be read.
      SavePlacement(KWTC_AUTOMOVESETWINDOW_CNAME);
      return 0;
    default:
      return 0;
  }
  message.result = 0;
  return 1;
}
