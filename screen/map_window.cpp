// The map window: creation, layout, the game's start and end on it, its window and private messages, the map
// drawing lock and the map-ready event.
#include "screen/map_window.h"

#include <algorithm>
#include <atomic>

#include "lib/error.h"
#include "lib/event.h"
#include "model/data_path.h"
#include "model/game_data.h"
#include "model/map/map_bit_mask.h"
#include "model/turns/game_progress.h"
#include "model/turns/game_progress_thread.h"
#include "model/ui/ui_messages.h"
#include "platform/gdi_dc.h"
#include "platform/gdi_types.h"
#include "platform/menu.h"
#include "platform/message_queue.h"
#include "platform/owner_draw.h"
#include "platform/registered_message.h"
#include "platform/scroll_bar.h"
#include "platform/window_geometry.h"
#include "platform/window_input.h"
#include "platform/window_manager.h"
#include "platform/window_paint.h"
#include "screen/map_window_messages.h"

namespace {

// Runs the map as a child window that draws into its own surfaces and presents them. OnMessage
// offers each message to the input code first, then sends the private range to OnPrivateMessage,
// which draws and afterwards releases the wait or sets the event of whoever posted it. The
// surfaces and the view origin are shared state guarded by the map drawing lock. CreateSurfaces
// has to come before any drawing, and OnGameStart before scrolling, because gameShown keeps the
// scroll bars idle until a game is on the map.
std::atomic<CRITICAL_SECTION*> registeredLock{nullptr};
// Set once the map of a new game has been drawn. It is taken out by exchange, so it is signalled
// once per registration.
std::atomic<tqCEvent*> mapReadyEvent{nullptr};

// The lock of a map window that runs without a main window (tests, tools).
struct OwnLock {
  CRITICAL_SECTION section{};
  OwnLock() { InitializeCriticalSection(&section); }
  ~OwnLock() { DeleteCriticalSection(&section); }
};

// The width of a menu item of the owner-drawn target menus and of the weapon menu.
constexpr int kTargetMenuItemWidth = 314;
constexpr int kWeaponMenuItemWidth = 238;
constexpr int kMenuItemHeight = 18;
constexpr int kMinimumSize = 40;

}  // namespace

void SetMapDrawLock(CRITICAL_SECTION* lock) { registeredLock.store(lock); }

CRITICAL_SECTION* GetMapDrawLock() {
  if (CRITICAL_SECTION* lock = registeredLock.load()) return lock;
  // Made on the first call that finds no registered lock, and kept until the program ends.
  static OwnLock own;
  return &own.section;
}

// Pass true when the caller has the lock already; nothing is then entered or left. The lock is
// remembered in lock_, so the destructor leaves the same one even if SetMapDrawLock has registered
// another meanwhile.
KWTCMapDrawLockHold::KWTCMapDrawLockHold(bool held) : lock_(held ? nullptr : GetMapDrawLock()) {
  if (lock_ != nullptr) EnterCriticalSection(lock_);
}

KWTCMapDrawLockHold::~KWTCMapDrawLockHold() {
  if (lock_ != nullptr) LeaveCriticalSection(lock_);
}

void SetMapReadyEvent(tqCEvent* event) { mapReadyEvent.store(event); }

KWTCMapWindow::KWTCMapWindow(tqCWindow* parentWindow)
    : tqCWindow(kMapWindowClassName, parentWindow, 0), state_(*GetGameState()) {
  std::string path;
  MakeDataPath(path, "quicktroop.bmp", kDataPathBitmap);
  // Loaded before Create, which shows the window at its end and may cause it to be painted.
  quickPanel.Load(path.c_str());
  Create(parentWindow);
}

KWTCMapWindow::~KWTCMapWindow() {
  {
    // Waits for anyone drawing under the lock before the surfaces go away.
    KWTCMapDrawLockHold hold;
    surfaces.reset();
  }
  quickPanel.Release();
}

KWTCGameData& KWTCMapWindow::Game() const { return *GetGameData(); }

// Places the map to the right of the list. A client area 1000 wide with a list of 200 gives x 200
// and width 800; one only 220 wide still gets the minimum of 40.
bool KWTCMapWindow::Create(tqCWindow* parentWindow) {
  RECT client{};
  GetClientRect(parentWindow->window, &client);
  const int listWidth = Game().GetListWidth();
  // The visible style is removed so that the window appears only when its surfaces exist, through
  // ShowWindow below.
  style = (style & ~WS_VISIBLE) | WS_CHILD | WS_CLIPSIBLINGS | WS_CLIPCHILDREN | WS_HSCROLL | WS_VSCROLL;
  classDescription.hbrBackground = static_cast<HBRUSH>(GetStockObject(NULL_BRUSH));
  title = "";
  x = listWidth;
  y = 0;
  width = std::max(client.right - listWidth, kMinimumSize);
  height = std::max(static_cast<int>(client.bottom), kMinimumSize);
  if (!tqCWindow::Create()) return false;
  // Zero if the registration fails, which is why OnMessage tests for that before comparing.
  wheelMessage = RegisterWindowMessageA("MSWHEEL_ROLLMSG");
  // The surfaces are as large as the screen, not the window, so Resize only sets a new visible
  // size and need not make them again.
  CreateSurfaces(GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN));
  ShowWindow(window, SW_SHOW);
  UpdateWindow(window);
  return true;
}

void KWTCMapWindow::CreateSurfaces(int surfaceWidth, int surfaceHeight) {
  KWTCMapDrawLockHold hold;
  surfaces.reset();
  RECT client{}, outer{};
  ForgetOpaqueBounds();
  GetClientRect(window, &client);
  GetWindowRect(window, &outer);
  drawableRect = client;
  // Everything the window has around its client area, scroll bars included: 800 outside and 784
  // inside gives 16. Resize subtracts it to get the drawable size.
  frameWidth = (outer.right - outer.left) - (client.right - client.left);
  frameHeight = (outer.bottom - outer.top) - (client.bottom - client.top);
  surfaces = std::make_unique<tqCGraphics>(this, false, Game().options.hel == 1);
  surfaces->CreateScreen(this, 0, surfaceWidth, surfaceHeight, -1, -1);
  surfaces->SetScreenSize(drawableRect.right, drawableRect.bottom);
  POINT origin{0, 0};
  ClientToScreen(window, &origin);
  surfaces->SetScreenPosition(origin.x, origin.y);
  FillBackground();
  std::string path;
  MakeDataPath(path, "exnum.bmp", kDataPathBitmap);
  surfaces->AddImageWithKey(path.c_str(), kImageDigits, kTransparentKey);
  LoadUnitBitmaps();
  LoadEffectBitmaps();
  MakeDataPath(path, "bomb.bmp", kDataPathBitmap);
  surfaces->AddImageWithKey(path.c_str(), kImageExplosion, kTransparentKey);
  MakeDataPath(path, "maplayer.bmp", kDataPathBitmap);
  surfaces->AddImageWithKey(path.c_str(), kImageLayerPips, kPaletteBlack);
  MakeDataPath(path, "bridgemask.bmp", kDataPathBitmap);
  surfaces->AddImageWithKey(path.c_str(), kImageBridgeMask, RGB(255, 0, 0));
  surfaces->AddBlankImageWithKey(kImageMaskWork, 48, 48, kTransparentKey);
  surfaces->AddBlankImage(kImageWorkOne, 48, 48);
  surfaces->AddBlankImage(kImageWorkTwo, 96, 48);
  surfaces->AddBlankImage(kImageWorkSeven, 336, 48);
}

// The set is 2 unless the stageNight option is 1; only then does the time of day choose it.
int KWTCMapWindow::CurrentTileSet() const {
  const KWTCGameData& game = Game();
  if (game.options.stageNight != 1) return 2;
  return game.progress->GetTimeOfDay();
}

void KWTCMapWindow::ReloadTiles(bool redraw) {
  LoadTileBitmaps(CurrentTileSet(), false);
  if (!redraw) return;
  // New tiles change the look of every hex, so the mask is filled before the redraw. It can be
  // null.
  if (Game().redrawMask != nullptr) Game().redrawMask->Fill();
  Refresh();
}

// Compares the set and grid that are wanted with those last loaded. The loading itself is left to
// the posted message, whose handler does it under the drawing lock.
void KWTCMapWindow::CheckTileSetChange(bool redraw) {
  if (CurrentTileSet() != tileSet || Game().hexGrid != tileGrid) {
    PostMessageA(window, KWTM_MapReloadTiles, redraw ? 1 : 0, 0);
  }
}

// The event travels as a pointer in wParam, so it must stay alive until the handler has set it.
// Null means that nobody waits, and the handler may then skip the drawing.
void KWTCMapWindow::PostRedraw(tqCEvent* event) {
  PostMessageA(window, KWTM_MapRefresh, reinterpret_cast<WPARAM>(event), 0);
}

void KWTCMapWindow::Refresh() {
  UpdateScrollBars();
  // While this is 0, paint and erase messages present nothing, so a half-drawn map is not shown.
  paintAllowed = 0;
  RedrawAll(false);
  Present(false);
  paintAllowed = 1;
}

void KWTCMapWindow::Relayout() {
  // The move comes first, because OnMove and Resize read the new screen position from the window.
  SetWindowPos(window, nullptr, Game().GetListWidth(), 0, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
  OnMove();
  RECT client{};
  GetClientRect(parent->window, &client);
  Resize(client.right, client.bottom);
}

void KWTCMapWindow::OnMove() {
  if (surfaces == nullptr) return;
  POINT origin{0, 0};
  ClientToScreen(window, &origin);
  surfaces->SetScreenPosition(origin.x, origin.y);
  Present(false);
}

// Takes the size of the parent's client area. With a parent of 1000 by 700, a list of 200 and a
// frame of 16 each way, the window becomes 800 by 700 and the drawable area 784 by 684.
void KWTCMapWindow::Resize(int parentWidth, int parentHeight) {
  const int listWidth = Game().GetListWidth();
  KWTCMapDrawLockHold hold;
  if (surfaces != nullptr) {
    POINT origin{0, 0};
    ClientToScreen(window, &origin);
    surfaces->SetScreenPosition(origin.x, origin.y);
  }
  // A parent narrower than the list leaves nothing to draw.
  drawableRect = RECT{0, 0, std::max(parentWidth - frameWidth - listWidth, 0), std::max(parentHeight - frameHeight, 0)};
  // If one side is zero the whole area is made empty, so no strip without width or height remains.
  if (drawableRect.right == 0 || drawableRect.bottom == 0) drawableRect = RECT{0, 0, 0, 0};
  if (surfaces != nullptr) surfaces->SetScreenSize(drawableRect.right, drawableRect.bottom);
  SetWindowPos(window, nullptr, 0, 0, std::max(parentWidth - listWidth, 0), parentHeight, SWP_NOMOVE | SWP_NOZORDER);
  if (gameShown == 1) {
    const int col = originCol, row = originRow;
    UpdateScrollBars();
    // UpdateScrollBars can move the origin when more of the map fits in. The picture has then
    // shifted, so the whole mask is filled.
    if ((col != originCol || row != originRow) && Game().redrawMask != nullptr) Game().redrawMask->Fill();
    RedrawAll(false);
  }
  HideQuickTroopPanel();
  Present(false);
}

// Prepares the map of a new game: the pictures first, then the origin saved in the game, then the
// drawing. The order matters at the end, where the event is set last so that whoever waits for it
// finds the map drawn.
void KWTCMapWindow::OnGameStart() {
  dragging = 0;
  commandWindow = nullptr;
  orderInputActive = 0;
  orderMode = 0;
  {
    KWTCMapDrawLockHold hold;
    ReloadTiles(false);
    LoadUnitBitmaps();
  }
  {
    KWTCMapDrawLockHold hold;
    originCol = Game().scrollColumn;
    originRow = Game().scrollRow;
    // No column or row is -1, so the values of the previous game cannot be mistaken for the
    // current view.
    lastOriginCol = lastOriginRow = -1;
    lastHexWidth = -1;
  }
  UpdateScrollBars();
  RedrawAll(false);
  Present(false);
  gameShown = 1;
  if (tqCEvent* event = mapReadyEvent.exchange(nullptr)) SetEvent(event->GetHandle());
}

// Takes the game off the window and leaves the empty background. With gameShown at 0, scrolling
// does nothing and Resize no longer redraws the map.
void KWTCMapWindow::OnGameEnd() {
  if (commandWindow != nullptr) {
    commandWindow->Destroy();
    commandWindow = nullptr;
  }
  {
    KWTCMapDrawLockHold hold;
    FillBackground();
  }
  UpdateScrollBars();
  quickPanelShown = 0;
  Present(false);
  gameShown = 0;
}

void KWTCMapWindow::CenterOnHexLocked(int col, int row) {
  KWTCMapDrawLockHold hold;
  CenterView(col, row, true);
}

void KWTCMapWindow::ScrollTo(std::uint32_t packedOrigin) {
  HideQuickTroopPanel();
  // Held from the change of origin to the end of the presentation, so nobody else drawing under
  // the lock meets the new origin with the old picture.
  KWTCMapDrawLockHold hold;
  UnpackHex(packedOrigin, originCol, originRow);
  UpdateScrollBars();
  paintAllowed = 0;
  RedrawAll(true);
  Present(true);
  paintAllowed = 1;
}

void KWTCMapWindow::GetViewOrigin(int& col, int& row, int& columns, int& rows) const {
  col = originCol;
  row = originRow;
  GetVisibleHexCount(columns, rows);
}

void KWTCMapWindow::SetEventOf(std::uintptr_t event) {
  // The number is a pointer that was sent in a message parameter; zero means that no one is
  // waiting.
  if (auto* record = reinterpret_cast<tqCEvent*>(event)) SetEvent(record->GetHandle());
}

void KWTCMapWindow::OnPaint() {
  PAINTSTRUCT paint{};
  BeginPaint(window, &paint);
  // BeginPaint can send the erase message, whose handler has then presented the map already; the
  // flag avoids doing it twice. BeginPaint and EndPaint run in either case, since otherwise the
  // area would stay invalid and be painted again and again.
  if (erasePresented == 0 && paintAllowed == 1) Present(false);
  erasePresented = 0;
  EndPaint(window, &paint);
}

void KWTCMapWindow::DeleteOpenMenu() {
  if (developerMenu != nullptr) {
    developerMenu.reset();
  } else if (stackMenu != nullptr) {
    stackMenu.reset();
  } else if (loadTargetMenu != nullptr) {
    loadTargetMenu.reset();
    // The command window comes back after a short delay, through the timer case in OnMessage. Only
    // the load target menu does this.
    SetTimer(window, kCommandWindowTimer, kCommandWindowDelayMs, nullptr);
  } else if (attackTargetMenu != nullptr) {
    attackTargetMenu.reset();
  } else if (moveTargetMenu != nullptr) {
    moveTargetMenu.reset();
  } else if (armSupplyMenu != nullptr) {
    armSupplyMenu.reset();
  }
  weaponMenu.reset();
  Present(false);
}

int KWTCMapWindow::OnMessage(tqCMessage& message) {
  if (wheelMessage != 0 && message.message == wheelMessage) {
    message.result = 0;
    return 1;
  }
  if (OnInputMessage(message)) return 1;
  // A test by range, so a new private message must get a number between these two to reach
  // OnPrivateMessage.
  if (message.message >= KWTM_MapGameStart && message.message <= KWTM_MapPresent) return OnPrivateMessage(message);
  switch (message.message) {
    case WM_DESTROY:
      if (hoverTimerRunning != 0) {
        KillTimer(window, kHoverTimer);
        hoverTimerRunning = 0;
      }
      return 0;
    case WM_PAINT:
      if (surfaces == nullptr) return 0;
      OnPaint();
      message.result = 0;
      return 1;
    case WM_ERASEBKGND:
      // Returning 0 leaves erasePresented unset, so a later paint still presents the map when it
      // may.
      if (surfaces == nullptr || paintAllowed != 1) return 0;
      Present(false);
      erasePresented = 1;
      message.result = 1;
      return 1;
    case WM_MEASUREITEM: {
      auto* item = reinterpret_cast<MEASUREITEMSTRUCT*>(message.lParam);
      if (item == nullptr || item->CtlType != ODT_MENU) return 0;
      if (stackMenu || loadTargetMenu || attackTargetMenu || moveTargetMenu || armSupplyMenu) {
        item->itemWidth = kTargetMenuItemWidth;
        item->itemHeight = kMenuItemHeight;
      } else if (weaponMenu) {
        item->itemWidth = kWeaponMenuItemWidth;
        item->itemHeight = kMenuItemHeight;
      }
      return 0;
    }
    case WM_WINDOWPOSCHANGING:
      // Applied at each change of position, so the map stays beneath its sibling windows whatever
      // order was asked for.
      if (auto* position = reinterpret_cast<WINDOWPOS*>(message.lParam)) position->hwndInsertAfter = HWND_BOTTOM;
      return 0;
    case WM_TIMER:
      if (message.wParam == kCommandWindowTimer) {
        if (commandWindow != nullptr) ShowWindow(commandWindow->window, SW_SHOW);
        // Both timers are used as one-shot timers and are stopped in their first tick.
        KillTimer(window, kCommandWindowTimer);
      } else if (message.wParam == kHoverTimer) {
        KillTimer(window, kHoverTimer);
        hoverTimerRunning = 0;
        const KWTCGameData& game = Game();
        const bool menuOpen = stackMenu || loadTargetMenu || attackTargetMenu || moveTargetMenu || armSupplyMenu;
        // A modal popup or dialog over the map (the quick popup, the deployment dialog...) disables the map's
        // top-level window: a hover begun before it opened shows no list under it.
        HWND top = window;
        while (top != nullptr && (GetWindowLongA(top, GWL_STYLE) & WS_CHILD)) top = GetParent(top);
        const bool modalOver = top != nullptr && !IsWindowEnabled(top);
        // The quick panel appears only while the running game waits for the user, and only for a
        // hex the player may see.
        if (game.mapGameRunning != 0 && game.waitingForUser != 0 && !menuOpen && !modalOver &&
            IsHexSeenByPlayer(hoverCol, hoverRow)) {
          DrawQuickTroopPanel(hoverCol, hoverRow);
          quickPanelShown = 1;
          Present(false);
        }
      }
      return 0;
    case WM_HSCROLL:
    case WM_VSCROLL:
      if (gameShown == 1) {
        OnScroll(message.message == WM_HSCROLL ? SB_HORZ : SB_VERT, LOWORD(message.wParam),
                 static_cast<short>(HIWORD(message.wParam)));
      }
      message.result = 0;
      return 1;
    // What the input code left of these messages counts as handled and goes no further.
    case WM_MOUSEMOVE:
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
    case WM_MOUSEWHEEL:
      message.result = 0;
      return 1;
    case WM_RBUTTONUP:
      if (gameShown == 1 && dragging != 0) {
        ReleaseCapture();
        SetCursor(savedCursor);
        dragging = 0;
      }
      message.result = 0;
      return 1;
    case WM_EXITMENULOOP:
      DeleteOpenMenu();
      message.result = 0;
      return 1;
    default:
      return 0;
  }
}

void KWTCMapWindow::OnScroll(int bar, int code, int thumb) {
  SCROLLINFO info{};
  info.cbSize = sizeof info;
  info.fMask = SIF_RANGE | SIF_PAGE | SIF_POS;
  GetScrollInfo(window, bar, &info);
  int position = info.nPos;
  const int page = static_cast<int>(info.nPage);
  switch (code) {
    case SB_LINEUP:
      --position;
      break;
    case SB_LINEDOWN:
      ++position;
      break;
    case SB_PAGEUP:
      // Pages move by three quarters, so part of the old view stays visible: with 20 hexes in view
      // the step is 15.
      position -= (3 * page) / 4;
      break;
    case SB_PAGEDOWN:
      position += (3 * page) / 4;
      break;
    case SB_THUMBPOSITION:
    case SB_THUMBTRACK:
      position = thumb;
      break;
    default:
      break;
  }
  // The last position still fills the view: a maximum of 99 and a page of 20 give 80. For a map
  // smaller than the page this falls below the minimum, and the next line, which must come second,
  // brings it back.
  position = std::min(position, info.nMax - page + 1);
  position = std::max(position, info.nMin);
  if (position == info.nPos) return;
  {
    // The lock covers only the change of origin and is released before the redraw.
    KWTCMapDrawLockHold hold;
    (bar == SB_HORZ ? originCol : originRow) = position;
  }
  HideQuickTroopPanel();
  SetScrollPos(window, bar, position, TRUE);
  RedrawAll(false);
  Present(false);
}

int KWTCMapWindow::OnPrivateMessage(tqCMessage& message) {
  KWTCGameData& game = Game();
  int col = 0, row = 0;
  message.result = 0;
  // A game being stopped is not drawn: its thread no longer waits for these answers and still changes the
  // game while it ends. The requests are answered all the same.
  const bool stopping =
      game.mapGameRunning == 0 && game.progressThread != nullptr && !game.progressThread->IsFinished();
  // Only requests that someone may be waiting for are answered here without drawing; the others go
  // on to the switch below.
  if (stopping) {
    switch (message.message) {
      case KWTM_MapGameStart:
        if (tqCEvent* event = mapReadyEvent.exchange(nullptr)) SetEvent(event->GetHandle());
        return 1;
      case KWTM_MapRefresh:
        SetEventOf(message.wParam);
        return 1;
      case KWTM_MapRedrawHex:
        game.ReleaseMapDrawWait();
        SetEventOf(static_cast<std::uintptr_t>(message.lParam));
        return 1;
      case KWTM_MapCenterOn:
        game.ReleaseMapDrawWait();
        return 1;
      default:
        break;
    }
  }
  switch (message.message) {
    case KWTM_MapGameStart:
      if (surfaces != nullptr) OnGameStart();
      break;
    case KWTM_MapRefresh: {
      // A refresh nobody waits for, while the game-progress thread owns the game, would draw what that
      // thread is changing; its own redraws and the next refresh it waits for show the map instead.
      const bool threadOwnsGame = game.mapGameRunning != 0 && game.waitingForUser == 0 &&
                                  game.progressThread != nullptr && !game.progressThread->IsFinished();
      if (message.wParam != 0 || !threadOwnsGame) Refresh();
      SetEventOf(message.wParam);
      break;
    }
    case KWTM_MapFlashHex:
      UnpackHex(message.wParam, col, row);
      FlashHex(col, row);
      // Released after the effect has run, so the poster does not go on while it is still on the
      // screen. The animations below keep the same order.
      game.ReleaseMapDrawWait();
      break;
    case KWTM_MapFlashTroop:
      FlashTroop(static_cast<int>(message.wParam), static_cast<int>(message.lParam));
      break;
    case KWTM_MapAnimateStrike:
      UnpackHex(message.wParam, col, row);
      AnimateStrike(col, row, static_cast<int>(message.lParam & 0xFFFF),
                    static_cast<int>((message.lParam >> 16) & 0xFFFF));
      game.ReleaseMapDrawWait();
      break;
    case KWTM_MapAnimateExplosion:
      UnpackHex(message.wParam, col, row);
      AnimateExplosion(col, row, (message.lParam & 0xFFFF) != 0, ((message.lParam >> 16) & 0xFFFF) != 0);
      game.ReleaseMapDrawWait();
      break;
    case KWTM_MapAnimateExchange: {
      int col2 = 0, row2 = 0;
      UnpackHex(message.wParam, col, row);
      // The second hex is packed into lParam in the same way as the first in wParam.
      UnpackHex(static_cast<WPARAM>(message.lParam), col2, row2);
      AnimateExchange(col, row, col2, row2);
      game.ReleaseMapDrawWait();
      break;
    }
    case KWTM_MapAnimateAreaBlast:
      UnpackHex(message.wParam, col, row);
      AnimateAreaBlast(col, row);
      game.ReleaseMapDrawWait();
      break;
    case KWTM_MapAnimateBlastList:
      // wParam: the poster's hex list, which it keeps until the wait is released.
      if (const auto* hexes = reinterpret_cast<const std::vector<KWTCHexPos>*>(message.wParam))
        AnimateBlastList(*hexes);
      game.ReleaseMapDrawWait();
      break;
    case KWTM_MapScrollTo:
      ScrollTo(static_cast<std::uint32_t>(message.wParam));
      break;
    case KWTM_MapRedrawHex:
      UnpackHex(message.wParam, col, row);
      RedrawHex(col, row);
      game.ReleaseMapDrawWait();
      SetEventOf(static_cast<std::uintptr_t>(message.lParam));
      break;
    case KWTM_MapGameEnd:
      OnGameEnd();
      break;
    case KWTM_MapCenterOn:
      // Column and row come in separate parameters here, not packed into one as in the other hex
      // messages.
      CenterOnHexLocked(static_cast<int>(message.wParam), static_cast<int>(message.lParam));
      game.ReleaseMapDrawWait();
      break;
    case KWTM_MapReloadTiles: {
      KWTCMapDrawLockHold hold;
      ReloadTiles((message.wParam & 0xFF) != 0);
      break;
    }
    case KWTM_MapReloadEffects: {
      KWTCMapDrawLockHold hold;
      LoadEffectBitmaps();
      break;
    }
    case KWTM_MapReloadUnits: {
      KWTCMapDrawLockHold hold;
      LoadUnitBitmaps();
      break;
    }
    case KWTM_MapSetZoom:
      if (surfaces != nullptr) {
        KWTCMapDrawLockHold hold;
        // Stored before the loaders run and under the same lock, so no one drawing under it meets
        // the new zoom with the old pictures.
        game.zoom = static_cast<int>(message.wParam);
        LoadUnitBitmaps();
        LoadEffectBitmaps();
      }
      break;
    case KWTM_MapHighlightTroop:
      HighlightTroop(static_cast<int>(message.wParam & 0xFFFF), static_cast<int>((message.wParam >> 16) & 0xFFFF));
      SetEventOf(static_cast<std::uintptr_t>(message.lParam));
      break;
    case KWTM_MapPresent:
      Present(false);
      break;
    default:
      // The orders, the marches and the troop flash come with the map input.
      break;
  }
  return 1;
}

int KWTCMapWindow::OnCommand(tqCMessage& /*message*/, int commandId, int /*code*/) {
  // Developer commands are tried first, and the input commands see only what those did not take.
  return OnDeveloperCommand(commandId) || OnInputCommand(commandId) ? 1 : 0;
}
