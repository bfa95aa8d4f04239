// The tool window: its creation, the buttons' first states, the messages that set them and the posts of
// its buttons to the main window.
#include "screen/tool_window.h"

#include <algorithm>
#include <cstdint>
#include <string>

#include "lib/dc.h"
#include "lib/error.h"
#include "lib/file.h"
#include "lib/image_button_kinds.h"
#include "lib/work_area.h"
#include "model/data_path.h"
#include "model/game_state.h"
#include "model/game_types.h"
#include "model/turns/game_progress.h"
#include "platform/gdi_dc.h"
#include "platform/gdi_object.h"
#include "platform/message_queue.h"
#include "platform/region.h"
#include "platform/window_geometry.h"
#include "platform/window_paint.h"
#include "screen/main_window.h"
#include "screen/main_window_messages.h"
#include "screen/tool_window_region.h"
#include "screen/window_helpers.h"

namespace {

// Builds a palette of fourteen picture buttons from one table and keeps their look in step with
// the game. Create places the window, makes each button and gives it its first state. A click goes
// through OnCommand, which posts a message to the main window and changes no game state itself.
// The main window's messages come in through OnMessage, which sets buttons pressed, enabled or
// hidden, in many cases by reading main_->State() afresh because the messages carry no data. The
// button ids run without gaps from kToolFirstButton, since buttons_ is indexed by id minus that
// value.
struct ToolButtonSpec {
  int id;
  int size;  // 80, 40 or 160 pixels wide
  // Counted separately for each size: 0-8 at 80 pixels, 0-2 at 40 and 0-1 at 160.
  int cell;
  int x, y;
  // OnCommand uses this for the next-troop, next-building and toggle buttons; for the zoom and end
  // buttons it picks the message in code.
  UINT posts;
};

// In the order the buttons are made.
constexpr ToolButtonSpec kButtons[kToolButtonCount] = {
    {kToolNextTroop, 80, 0, 4, 4, KWTM_NextTroop},
    {kToolNextBuilding, 80, 1, 84, 4, KWTM_NextBuilding},
    {kToolZoom0, 40, 0, 44, 32, KWTM_SetZoom},
    {kToolZoom1, 40, 1, 84, 32, KWTM_SetZoom},
    {kToolZoom2, 40, 2, 124, 32, KWTM_SetZoom},
    {kToolHexGrid, 80, 2, 4, 56, KWTM_ToggleHexGrid},
    {kToolLabels, 80, 3, 84, 56, KWTM_ToggleLabels},
    {kToolWeaponList, 80, 4, 4, 84, KWTM_ToggleWeaponList},
    {kToolTerrainInfo, 80, 5, 84, 84, KWTM_ToggleTerrainInfo},
    {kToolTroopList, 80, 6, 4, 108, KWTM_ToggleTroopList},
    {kToolCountryInfo, 80, 7, 84, 108, KWTM_ToggleCountryInfo},
    {kToolCondition, 80, 8, 4, 132, KWTM_ToggleCondition},
    {kToolEndPhase, 160, 0, 4, 164, KWTM_EndPhase},
    {kToolEndTurn, 160, 1, 4, 164, KWTM_EndTurn},
};

// Null means the id is not in the table; OnCommand then leaves the command to the base class.
const ToolButtonSpec* SpecOf(int id) {
  for (const ToolButtonSpec& spec : kButtons) {
    if (spec.id == id) return &spec;
  }
  return nullptr;
}

// The size alone picks the class. The next-troop and next-building buttons must keep size 80,
// because OnCommand casts them to KWTCToolButton80x24 without a check.
KWTCImageButton* MakeButton(tqCWindow* parent, const ToolButtonSpec& spec) {
  switch (spec.size) {
    case 40:
      return new KWTCToolButton40x24(parent, spec.cell, spec.id, spec.x, spec.y);
    case 160:
      return new KWTCToolButton160x24(parent, spec.cell, spec.id, spec.x, spec.y);
    default:
      return new KWTCToolButton80x24(parent, spec.cell, spec.id, spec.x, spec.y);
  }
}

// One button stands for two options: it looks pressed when either is 1 and raised only when
// neither is.
bool LabelsOn(const KWTCGameState& game) { return game.options.mapOnLabel == 1 || game.options.mapOnWinLabel == 1; }

// The floating window a state button stands for.
bool WindowOpen(const NRXCMainWindow& main, int id) {
  switch (id) {
    case kToolWeaponList:
      return main.IsGameWindowOpen(KWTCGameWindow::kWeaponList);
    case kToolTerrainInfo:
      return main.IsGameWindowOpen(KWTCGameWindow::kTerrainInfo);
    case kToolTroopList:
      return main.IsGameWindowOpen(KWTCGameWindow::kTroopList);
    case kToolCountryInfo:
      return main.IsGameWindowOpen(KWTCGameWindow::kCountryInfo);
    case kToolCondition:
      return main.IsGameWindowOpen(KWTCGameWindow::kCondition);
    default:
      return false;
  }
}

}  // namespace

KWTCToolWindow::KWTCToolWindow(NRXCMainWindow* mainWindow)
    : tqCWindow(KWTC_TOOLWINDOW_CNAME, mainWindow, 0), main_(mainWindow) {
  // Loaded before Create, which shows the window and has it painted at once.
  skin_ = LoadWindowSkin("tool_bg.bmp");
  Create();
}

KWTCToolWindow::~KWTCToolWindow() { delete skin_; }

// Id 1005 gives index 5, while 999 and 1014 give null. An entry is also null until Create has made
// that button, so the callers test the result.
KWTCImageButton* KWTCToolWindow::Button(int id) const {
  const int index = id - kToolFirstButton;
  if (index < 0 || index >= kToolButtonCount) return nullptr;
  return buttons_[static_cast<std::size_t>(index)];
}

bool KWTCToolWindow::Create() {
  // A second call changes nothing, so the buttons are not made twice.
  if (window != nullptr) return true;
  // WS_CLIPCHILDREN keeps the skin from being painted over the buttons, which are child windows.
  style = WS_CHILD | WS_CLIPCHILDREN | WS_CLIPSIBLINGS;
  classDescription.hbrBackground = static_cast<HBRUSH>(GetStockObject(NULL_BRUSH));
  title = "ツール";
  if (!tqCWindow::Create()) return false;

  RECT frame{}, client{};
  GetWindowRect(window, &frame);
  GetClientRect(window, &client);
  // Adds what the frame takes to the wanted client size: if the window is 40 wide and its client
  // area 34, the result is 176 + 40 - 34 = 182.
  const int outerWidth = kClientWidth + (frame.right - frame.left) - (client.right - client.left);
  const int outerHeight = kClientHeight + (frame.bottom - frame.top) - (client.bottom - client.top);
  const std::string name = KWTC_TOOLWINDOW_CNAME;
  const int left = tqCProfile("WindowInfo", (name + "WindowPosLeft").c_str()).ReadInt(main_->State().GetListWidth());
  const int top = tqCProfile("WindowInfo", (name + "WindowPosTop").c_str()).ReadInt(0);
  MoveInWorkArea(left, top, outerWidth, outerHeight, FALSE, kFitWholeWindow);
  // Comes after the move, because it works from the window's real place and passes its present
  // size on.
  KeepOffInfoPanel();

  const KWTCGameState& game = main_->State();
  for (const ToolButtonSpec& spec : kButtons) {
    KWTCImageButton* button = MakeButton(this, spec);
    // Stored before the switch, since SetPressed, Enable and Show find the button through
    // buttons_.
    buttons_[static_cast<std::size_t>(spec.id - kToolFirstButton)] = button;
    switch (spec.id) {
      case kToolZoom0:
      case kToolZoom1:
      case kToolZoom2: {
        // The three zoom ids are consecutive: zoom 1 matches id 1006, as 1006 - 1005 = 1. The
        // button of the current zoom is pressed and disabled, so it cannot be clicked again.
        const bool pressed = game.zoom == spec.id - kToolZoom0;
        SetPressed(spec.id, pressed);
        Enable(spec.id, !pressed);
        break;
      }
      case kToolHexGrid:
        SetPressed(spec.id, game.hexGrid != 0);
        break;
      case kToolLabels:
        SetPressed(spec.id, LabelsOn(game));
        break;
      case kToolWeaponList:
      case kToolTerrainInfo:
      case kToolTroopList:
      case kToolCountryInfo:
      case kToolCondition:
        SetPressed(spec.id, WindowOpen(*main_, spec.id));
        break;
      // Both end buttons lie at 4, 164, so only one may be visible. This start shows a disabled
      // end-turn button until UpdateTurnButtons decides below.
      case kToolEndPhase:
        Show(spec.id, false);
        break;
      case kToolEndTurn:
        Enable(spec.id, false);
        break;
      default:
        break;
    }
  }

  UpdateTurnButtons();
  // Set before the window is shown, so that it does not appear as a plain rectangle first.
  BuildRegion();
  ShowWindow(window, SW_SHOW);
  SetWindowPos(window, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
  UpdateWindow(window);
  return true;
}

// Works in client coordinates of the main window. With a panel 200 wide and the window at 150,
// pushedFrom_ becomes 150 and the window moves to 200. When the panel narrows to 120, the window
// goes to max(150, 120) = 150 and the push is forgotten.
void KWTCToolWindow::KeepOffInfoPanel() {
  RECT frame{};
  GetWindowRect(window, &frame);
  POINT corner{frame.left, frame.top};
  ScreenToClient(main_->window, &corner);
  const int listWidth = main_->State().GetListWidth();
  if (corner.x < listWidth) {
    // Only the first push records the old place; if the panel widens again, the window's x is
    // already a pushed one.
    if (pushedFrom_ < 0) pushedFrom_ = corner.x;
    MoveInWorkArea(listWidth, corner.y, frame.right - frame.left, frame.bottom - frame.top, FALSE, kFitWholeWindow);
    // The place is read back after the move, because the later comparison with pushedTo_ needs the
    // x the window really got.
    GetWindowRect(window, &frame);
    POINT pushed{frame.left, frame.top};
    ScreenToClient(main_->window, &pushed);
    pushedTo_ = pushed.x;
    return;
  }
  // A window still where the wider panel pushed it goes back toward its own place as the panel narrows.
  if (pushedFrom_ >= 0 && corner.x == pushedTo_ && listWidth < pushedTo_) {
    MoveInWorkArea(std::max(pushedFrom_, listWidth), corner.y, frame.right - frame.left, frame.bottom - frame.top,
                   FALSE, kFitWholeWindow);
  }
  // corner.x is still the x from before any move above. The record is kept only while the window
  // stands where it was pushed and the panel still reaches that x.
  if (corner.x != pushedTo_ || listWidth < pushedTo_) pushedFrom_ = -1;
}

void KWTCToolWindow::SetPressed(int id, bool pressed) {
  if (KWTCImageButton* button = Button(id)) button->pushedLook = pressed ? 1 : 0;
}

void KWTCToolWindow::Enable(int id, bool on) {
  if (KWTCImageButton* button = Button(id)) EnableWindow(button->window, on ? TRUE : FALSE);
}

void KWTCToolWindow::Show(int id, bool on) {
  if (KWTCImageButton* button = Button(id)) ShowWindow(button->window, on ? SW_SHOW : SW_HIDE);
}

// Flips the present look, so a second call undoes the first. UpdateWindow draws the button at once
// instead of leaving it to the message loop.
void KWTCToolWindow::ToggleButton(int id) {
  KWTCImageButton* button = Button(id);
  if (button == nullptr) return;
  button->pushedLook = button->pushedLook != 0 ? 0 : 1;
  button->frozen = 0;
  InvalidateRect(button->window, nullptr, FALSE);
  UpdateWindow(button->window);
}

void KWTCToolWindow::SetButtonState(int id, int flag) {
  KWTCImageButton* button = Button(id);
  if (button == nullptr) return;
  // Only the low byte counts: 1 and 0x101 press the button, 0 and 2 raise it.
  button->pushedLook = (flag & 0xFF) == 1 ? 1 : 0;
  button->frozen = 0;
  InvalidateRect(button->window, nullptr, FALSE);
  UpdateWindow(button->window);
}

// Sets all three buttons from the state, whatever look a click has left on them. Zoom 2 presses
// and disables id 1007 and raises and enables the other two.
void KWTCToolWindow::UpdateZoomButtons() {
  const int zoom = main_->State().zoom;
  for (int id : {kToolZoom2, kToolZoom1, kToolZoom0}) {
    const bool pressed = zoom == id - kToolZoom0;
    SetButtonState(id, pressed ? 1 : 0);
    Enable(id, !pressed);
  }
}

void KWTCToolWindow::UpdateTurnButtons() {
  KWTCGameState& game = main_->State();
  if (game.waitingForUser != 0) {
    // The end-phase button appears only in the action phase and with the production-phase rule on;
    // otherwise the end-turn button takes the shared place. progress may be null, so it is tested
    // first.
    const bool actionPhase =
        game.progress != nullptr && game.progress->phase == kActionPhase && game.IsFeatureOn(kRuleProductionPhase);
    const int shown = actionPhase ? kToolEndPhase : kToolEndTurn;
    const int hidden = actionPhase ? kToolEndTurn : kToolEndPhase;
    Enable(shown, true);
    Show(shown, true);
    Show(hidden, false);
    Enable(kToolNextTroop, true);
    Enable(kToolNextBuilding, true);
  } else {
    // While no user input is awaited, the disabled end-turn button fills the shared place.
    Enable(kToolEndPhase, false);
    Show(kToolEndPhase, false);
    Enable(kToolEndTurn, false);
    Show(kToolEndTurn, true);
    Enable(kToolNextTroop, false);
    Enable(kToolNextBuilding, false);
  }
  // Needed in both branches, because the game-window buttons follow CanAcceptCommand and not
  // waitingForUser directly.
  UpdateEnabled();
}

void KWTCToolWindow::UpdateEnabled() {
  const bool accept = main_->State().CanAcceptCommand();
  for (int id : {kToolTroopList, kToolCountryInfo, kToolCondition, kToolWeaponList, kToolTerrainInfo}) {
    Enable(id, accept);
  }
}

// The zoom, hex grid and label buttons keep their state; the other nine are disabled until a later
// update enables them.
void KWTCToolWindow::DisableAllButtons() {
  for (int id : {kToolEndPhase, kToolEndTurn, kToolNextTroop, kToolNextBuilding, kToolTroopList, kToolCountryInfo,
                 kToolCondition, kToolWeaponList, kToolTerrainInfo}) {
    Enable(id, false);
  }
}

// The buttons need their own redraw: with WS_CLIPCHILDREN, invalidating the parent does not reach
// them.
void KWTCToolWindow::RepaintAll() {
  InvalidateRect(window, nullptr, TRUE);
  UpdateWindow(window);
  for (KWTCImageButton* button : buttons_) {
    // A move inside Create can bring WM_MOVE, and so this method, before the buttons are made.
    if (button == nullptr || button->window == nullptr) continue;
    InvalidateRect(button->window, nullptr, TRUE);
    UpdateWindow(button->window);
  }
}

void KWTCToolWindow::BuildRegion() { SetShadowRegion(window, kClientWidth, kClientHeight); }

// Posted and not sent, so the click handler ends before the main window acts on the message.
void KWTCToolWindow::Post(UINT message, WPARAM wParam) { PostMessageA(main_->window, message, wParam, 0); }

void KWTCToolWindow::ClickSound() {
  if (main_->State().options.playSe == 1) main_->PlaySound(kToolClickSound);
}

// A click on a button of the table counts as handled even where a case drops it.
int KWTCToolWindow::OnCommand(tqCMessage& message, int commandId, int code) {
  const ToolButtonSpec* spec = SpecOf(commandId);
  if (spec == nullptr) return tqCWindow::OnCommand(message, commandId, code);
  KWTCGameState& game = main_->State();
  switch (commandId) {
    case kToolNextTroop:
    case kToolNextBuilding: {
      // Only a click the button was seen pushed for counts.
      auto* button = static_cast<KWTCToolButton80x24*>(Button(commandId));
      if (button->pressedMark != 1) break;
      // Cleared so that one push yields one post.
      button->pressedMark = 0;
      ClickSound();
      Post(spec->posts);
      break;
    }
    case kToolZoom0:
    case kToolZoom1:
    case kToolZoom2:
      ClickSound();
      ToggleButton(commandId);
      // The wParam is the zoom itself: id 1006 gives 1.
      Post(KWTM_SetZoom, static_cast<WPARAM>(commandId - kToolZoom0));
      break;
    case kToolEndPhase:
    case kToolEndTurn:
      if (game.orderEntry != 0) break;
      // Disabled before posting, so a second click cannot queue another end message while the
      // first one waits.
      Enable(commandId, false);
      ClickSound();
      // KWTM_EndTurn is posted only by the end-turn button with the production-phase rule on.
      // Without that rule the same button posts KWTM_EndPhase, as the end-phase button does in
      // either case.
      Post(commandId == kToolEndTurn && game.IsFeatureOn(kRuleProductionPhase) ? KWTM_EndTurn : KWTM_EndPhase);
      break;
    default:
      // Reached by the hex grid, labels and the five game-window buttons; the look changes here
      // without waiting for the main window's answer.
      ClickSound();
      Post(spec->posts);
      ToggleButton(commandId);
      break;
  }
  message.result = 0;
  return 1;
}

int KWTCToolWindow::OnMessage(tqCMessage& message) {
  switch (message.message) {
    case KWTM_ToolZoomButtons:
      UpdateZoomButtons();
      break;
    case KWTM_ToolTurnButtons:
      UpdateTurnButtons();
      UpdateWindow(window);
      break;
    case KWTM_ToolWeaponListState:
    case KWTM_ToolTerrainInfoState:
    case KWTM_ToolCountryInfoState:
    case KWTM_ToolTroopListState:
    case KWTM_ToolConditionState: {
      // Follows the order of the messages, not of the button ids: KWTM_ToolCountryInfoState is 109
      // - 107 = 2 places after the first and so picks kToolCountryInfo. The five messages must
      // stay consecutive and in step with this table.
      constexpr int kStateButton[] = {kToolWeaponList, kToolTerrainInfo, kToolCountryInfo, kToolTroopList,
                                      kToolCondition};
      const int id = kStateButton[message.message - KWTM_ToolWeaponListState];
      SetButtonState(id, WindowOpen(*main_, id) ? 1 : 0);
      break;
    }
    case KWTM_ToolLabelsState:
      SetButtonState(kToolLabels, LabelsOn(main_->State()) ? 1 : 0);
      break;
    case KWTM_ToolHexGridState:
      // Flips the look without reading game.hexGrid, so the result depends on how many times the
      // message is sent.
      ToggleButton(kToolHexGrid);
      break;
    case KWTM_ToolDisable:
      DisableAllButtons();
      break;
    case KWTM_ToolEndPhaseOn:
    case KWTM_ToolEndPhaseOff:
      Enable(kToolEndPhase, message.message == KWTM_ToolEndPhaseOn);
      break;
    case KWTM_ToolOrderBegin:
    case KWTM_ToolOrderEnd:
      // Both buttons are set, the hidden one too; enabling does not make it visible.
      Enable(kToolEndPhase, message.message == KWTM_ToolOrderEnd);
      Enable(kToolEndTurn, message.message == KWTM_ToolOrderEnd);
      break;
    case KWTM_ToolEndTurnOff:
    case KWTM_ToolEndTurnOn:
      Enable(kToolEndTurn, message.message == KWTM_ToolEndTurnOn);
      break;
    case KWTM_ToolRepaint:
      RepaintAll();
      break;
    case KWTM_ToolUpdateEnabled:
      UpdateEnabled();
      break;
    case WM_DESTROY:
      // The window still exists during WM_DESTROY, so its place can still be read.
      SavePlacement(KWTC_TOOLWINDOW_CNAME);
      return tqCWindow::OnMessage(message);
    case WM_MOVE:
      RepaintAll();
      // Once more when the move has settled.
      PostMessageA(window, KWTM_ToolRepaint, 0, 0);
      return tqCWindow::OnMessage(message);
    case WM_PAINT: {
      if (skin_ == nullptr) return tqCWindow::OnMessage(message);
      tqCPaintDC dc(window);
      dc.DrawBitmap(0, 0, *skin_, 0, 0, kClientWidth, kClientHeight);
      break;
    }
    case WM_ERASEBKGND: {
      RECT update{};
      if (skin_ == nullptr || !GetUpdateRect(window, &update, FALSE) || IsRectEmpty(&update)) {
        return tqCWindow::OnMessage(message);
      }
      tqCDC(reinterpret_cast<HDC>(message.wParam))
          .DrawBitmap(update.left, update.top, *skin_, update.left, update.top, update.right, update.bottom);
      // Marks the area for WM_PAINT; FALSE avoids asking for another erase, which would lead back
      // here.
      InvalidateRect(window, &update, FALSE);
      message.result = 1;
      return 1;
    }
    case WM_CLOSE:
      // Only asks the main window to close it; nothing is destroyed here.
      PostMessageA(main_->window, KWTM_CloseTool, 0, 0);
      break;
    case WM_NCHITTEST:
      // Every free point answers as caption, so the window can be dragged by its skin. The buttons
      // are windows of their own and still get their clicks.
      message.result = HTCAPTION;
      return 1;
    case WM_CTLCOLORSTATIC:
      message.result = reinterpret_cast<LRESULT>(GetStockObject(NULL_BRUSH));
      return 1;
    case WM_MOVING:
      // lParam points to the proposed rectangle; changing it in place limits the drag itself.
      ClampWindowToWorkArea(reinterpret_cast<RECT*>(message.lParam));
      message.result = TRUE;
      return 1;
    default:
      return tqCWindow::OnMessage(message);
  }
  message.result = 0;
  return 1;
}
