// The information panel window: creation, the skin and its saved areas, the buttons, the private messages and
// the mouse over the minimap and the troop picture.
#include "screen/info_panel.h"

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <string>

#include "lib/dc.h"
#include "lib/error.h"
#include "lib/image_button_kinds.h"
#include "model/data_path.h"
#include "model/game_state.h"
#include "model/game_types.h"
#include "model/troops/troop_record.h"
#include "platform/gdi_dc.h"
#include "platform/message_queue.h"
#include "platform/window_geometry.h"
#include "platform/window_input.h"
#include "platform/window_manager.h"
#include "screen/main_window.h"
#include "screen/map_window_messages.h"

namespace {

// The larger width goes with the big character size option, as do the second entries of the tables
// below.
constexpr int kPanelWidth = 280;
constexpr int kPanelWidthLarge = 344;

// The saved skin areas: A from x 148 to the panel's width, B and C the whole width.
constexpr int kAreaALeft = 148, kAreaATop = 12, kAreaABottom = 164;
constexpr int kAreaBTop = 278, kAreaBBottom = 488;
constexpr int kAreaCTop = 502, kAreaCBottom = 662;
// The phase badge's strip, which the date and funds section also redraws.
constexpr RECT kBadgeArea{224, 168, 335, 195};

struct ButtonPlace {
  int x, y;
};
// The first index is 0 for the small skin and 1 for the large one, the second is the button within
// its group; CreateButtons reads the tables below in the same way.
constexpr ButtonPlace kPagePlaces[2][3] = {{{11, 174}, {59, 174}, {107, 174}}, {{51, 168}, {103, 168}, {155, 168}}};
constexpr int kLayerX[2][6] = {{8, 52, 96, 140, 184, 228}, {48, 96, 144, 192, 240, 288}};
constexpr int kSearchLayerY[2] = {208, 198};
constexpr int kTroopLayerY[2] = {242, 228};
constexpr ButtonPlace kTroopPagePlaces[2][2] = {{{172, 308}, {220, 308}}, {{212, 308}, {272, 308}}};
// The troop picture that opens the troop details (right and bottom inclusive).
constexpr RECT kTroopPicture[2] = {{14, 350, 65, 401}, {20, 348, 75, 403}};

// Gives null for a picture that cannot be loaded, after showing the error, so callers must be
// ready to go on without it.
std::unique_ptr<tqCBitmap> LoadPicture(const char* name, HWND owner) {
  std::string path;
  MakeDataPath(path, name, kDataPathBitmap);
  auto picture = std::make_unique<tqCBitmap>();
  try {
    picture->Load(path.c_str());
  } catch (tqCError* error) {
    // The error is thrown as a pointer, so the handler that catches it has to delete it.
    error->Show(owner, nullptr);
    delete error;
    return nullptr;
  }
  // Covers a load that ends without an exception but leaves no bitmap.
  if (picture->GetHandle() == nullptr) return nullptr;
  return picture;
}

// A copy of a rectangle of the picture, or null without a picture.
std::unique_ptr<tqCBitmap> SaveArea(const tqCBitmap* picture, int left, int top, int right, int bottom) {
  // Right and bottom are exclusive here, so an empty or reversed rectangle has no pixels to save
  // and gives null as well.
  if (picture == nullptr || right <= left || bottom <= top) return nullptr;
  auto area = std::make_unique<tqCBitmap>();
  area->CreateCompatible(nullptr, right - left, bottom - top);
  area->DrawFrom(0, 0, *picture, left, top, right, bottom);
  return area;
}

}  // namespace

namespace {

// Bit m - KWTM_PanelReset: that redraw is posted and not yet taken.
std::atomic<std::uint32_t> pendingRefreshes{0};

// These messages are handled without reading their parameters: they redraw from the state as it is
// when they are taken, so one waiting in the queue serves several requests. A message that carries
// a troop or a hex must not be added, since merging would lose the later values.
bool IsCoalesced(UINT message) {
  switch (message) {
    case KWTM_PanelReset:
    case KWTM_PanelRedraw:
    case KWTM_PanelRefreshTroop:
    case KWTM_PanelRefreshHex:
    case KWTM_PanelDateFunds:
      return true;
    default:
      return false;
  }
}

// Needs a message at most 31 above KWTM_PanelReset, because the shift must stay within 32 bits.
// The callers test IsCoalesced first.
std::uint32_t RefreshBit(UINT message) { return std::uint32_t{1} << (message - KWTM_PanelReset); }

}  // namespace

// True means that the caller is to post the message. For a coalesced one, fetch_or sets the bit
// and returns the old bits in one atomic step, so of several threads asking at once just one sees
// it clear. Two claims of KWTM_PanelRedraw in a row give true, then false, until OnMessage takes
// the message and clears the bit. A claim that is not followed by a post would hold back later
// ones.
bool KWTCInfoPanelWindow::ClaimRefresh(UINT message) {
  if (!IsCoalesced(message)) return true;
  return (pendingRefreshes.fetch_or(RefreshBit(message)) & RefreshBit(message)) == 0;
}

// One state shared by all panel windows and kept for the life of the program, so the selection and
// pages outlast a window that is destroyed and created again.
KWTCInfoPanelState& KWTCInfoPanelWindow::State() {
  static KWTCInfoPanelState state;
  return state;
}

KWTCInfoPanelWindow::KWTCInfoPanelWindow(NRXCMainWindow* mainWindow, KWTCGameState* game)
    : tqCWindow(kInfoPanelClassName, mainWindow, 0), game_(game), main_(mainWindow) {
  panelWidth_ = game_->options.charSizeBig != 0 ? kPanelWidthLarge : kPanelWidth;
}

// The main window is gone before its children when it is destroyed, so the panel never calls it here.
KWTCInfoPanelWindow::~KWTCInfoPanelWindow() = default;

bool KWTCInfoPanelWindow::IsLarge() const { return game_->options.charSizeBig != 0; }

int KWTCInfoPanelWindow::MapWidth() const { return game_->mapHeader.width; }
int KWTCInfoPanelWindow::MapHeight() const { return game_->mapHeader.height; }

// The order matters: the window must exist before LoadSkin, which reads its client size, and
// before CreateButtons, which makes its child windows. The panel is shown last, with its picture
// ready for the first paint.
bool KWTCInfoPanelWindow::Create() {
  // A bit left set by an earlier window's unhandled message would make ClaimRefresh refuse that
  // refresh from then on.
  pendingRefreshes = 0;
  // The panel's own window does not exist yet, so a load error is shown without an owner.
  buttonStrip_ = LoadPicture(IsLarge() ? "panel_btn20.bmp" : "panel_btn16.bmp", nullptr);
  RECT client{};
  if (main_ != nullptr && main_->window != nullptr) GetClientRect(main_->window, &client);
  // Clipping the children keeps the panel's painting from running over its buttons.
  style = WS_CHILD | WS_CLIPSIBLINGS | WS_CLIPCHILDREN;
  // Windows fills no background with this brush; the panel picture covers the area itself, which
  // avoids flicker.
  classDescription.hbrBackground = static_cast<HBRUSH>(GetStockObject(NULL_BRUSH));
  title = "";
  x = 0;
  y = 0;
  width = panelWidth_;
  // The panel is as tall as the main window's client area; without a main window the height is 0
  // until SetHeight is called.
  height = client.bottom - client.top;
  if (!tqCWindow::Create()) return false;
  LoadSkin(false);
  CreateButtons();
  ShowWindow(window, SW_SHOW);
  UpdateWindow(window);
  return true;
}

// The order of creation fixes each button's slot in buttons_, which GetButton computes from the
// id: page buttons 0-2, search layers 3-8, troop layers 9-14, troop pages 15-16. Changing the
// order here means changing GetButton.
void KWTCInfoPanelWindow::CreateButtons() {
  const int big = IsLarge() ? 1 : 0;
  int n = 0;
  auto add = [&](KWTCImageButton* button) {
    // Buttons start disabled and stay so until Rebuild enables them.
    EnableWindow(button->window, FALSE);
    buttons_[n++] = button;
  };
  for (int i = 0; i < 3; ++i) {
    const ButtonPlace p = kPagePlaces[big][i];
    if (big != 0) {
      add(new KWTCPanel20Button48x24(this, i, kPanelPageButton + i, p.x, p.y));
    } else {
      add(new KWTCPanel16Button44x20(this, i, kPanelPageButton + i, p.x, p.y));
    }
  }
  for (int row = 0; row < 2; ++row) {
    const int firstId = row == 0 ? kPanelSearchLayerButton : kPanelTroopLayerButton;
    const int y = row == 0 ? kSearchLayerY[big] : kTroopLayerY[big];
    for (int i = 0; i < 6; ++i) {
      if (big != 0) {
        add(new KWTCPanel20Button48x24(this, 6 + i, firstId + i, kLayerX[big][i], y));
      } else {
        add(new KWTCPanel16Button44x20(this, 6 + i, firstId + i, kLayerX[big][i], y));
      }
    }
  }
  for (int i = 0; i < 2; ++i) {
    const ButtonPlace p = kTroopPagePlaces[big][i];
    if (big != 0) {
      add(new KWTCPanel20Button60x22(this, i, kPanelTroopPageButton + i, p.x, p.y));
    } else {
      add(new KWTCPanel16Button48x22(this, i, kPanelTroopPageButton + i, p.x, p.y));
    }
  }
}

KWTCImageButton* KWTCInfoPanelWindow::GetButton(int id) const {
  // Ids 1000-1002, then 1004-1017 with no 1003.
  int slot = -1;
  if (id >= kPanelPageButton && id < kPanelPageButton + 3) slot = id - kPanelPageButton;
  // The slots close the gap in the ids: 1004 becomes slot 3 and 1017 becomes slot 16.
  if (id >= kPanelSearchLayerButton && id <= kPanelTroopPageButton + 1) slot = id - kPanelSearchLayerButton + 3;
  // An id without a button, such as 1003, gives null; SetButtonOn and EnableButton then do
  // nothing, which lets ClearSelection loop straight across the gap.
  return slot >= 0 ? buttons_[slot] : nullptr;
}

void KWTCInfoPanelWindow::SetButtonOn(int id, bool on, bool repaint) {
  KWTCImageButton* button = GetButton(id);
  if (button == nullptr) return;
  button->pushedLook = on ? 1 : 0;
  button->frozen = 0;
  // UpdateWindow paints the button at once instead of leaving it to a later WM_PAINT. Callers that
  // repaint the whole panel afterwards pass false.
  if (repaint && button->window != nullptr) {
    InvalidateRect(button->window, nullptr, FALSE);
    UpdateWindow(button->window);
  }
}

void KWTCInfoPanelWindow::EnableButton(int id, bool enable) {
  KWTCImageButton* button = GetButton(id);
  if (button != nullptr && button->window != nullptr) EnableWindow(button->window, enable ? TRUE : FALSE);
}

void KWTCInfoPanelWindow::SetHeight(int /*ignored*/, int newHeight) {
  // SWP_NOMOVE makes the two zeros irrelevant. A changed height brings WM_SIZE, whose handler
  // extends the panel picture through LoadSkin(true).
  if (window != nullptr) SetWindowPos(window, nullptr, 0, 0, panelWidth_, newHeight, SWP_NOMOVE | SWP_NOZORDER);
}

// Builds the whole panel picture in memory: the skin at the top, the tile repeated below it down
// to the window's bottom edge. With keep, the previous picture is laid over it, so sections
// already drawn survive a resize; without keep they are gone and the caller has to draw them
// again.
void KWTCInfoPanelWindow::LoadSkin(bool keep) {
  const bool big = IsLarge();
  std::unique_ptr<tqCBitmap> top = LoadPicture(big ? "panel_bg20.bmp" : "panel_bg16.bmp", window);
  std::unique_ptr<tqCBitmap> tile = LoadPicture(big ? "panel_under20.bmp" : "panel_under16.bmp", window);
  weaponsHeading_ = LoadPicture(big ? "panel_wpn20.bmp" : "panel_wpn16.bmp", window);
  // Without the top picture the current panel picture and the saved areas stay in use.
  if (top == nullptr) return;
  RECT client{};
  if (window != nullptr) GetClientRect(window, &client);
  int topWidth = 0, topHeight = 0;
  top->GetSize(topWidth, topHeight);
  // A client area of width 0 would ask for a bitmap without pixels.
  const int clientWidth = std::max<int>(client.right, 1);
  const int clientHeight = client.bottom;
  auto picture = std::make_unique<tqCBitmap>();
  // Never shorter than the top picture, even in a low window, so the sections drawn on it and the
  // areas saved from it have their full height there.
  picture->CreateCompatible(nullptr, clientWidth, std::max(clientHeight, topHeight));
  picture->DrawFrom(0, 0, *top, 0, 0, topWidth, topHeight);
  if (tile != nullptr) {
    int tileWidth = 0, tileHeight = 0;
    tile->GetSize(tileWidth, tileHeight);
    // With a top of 700, a tile of 100 and a client height of 950, tiles go to y 700, 800 and 900,
    // and the bitmap's edge cuts the last one. The test of tileHeight prevents an endless loop on
    // an empty tile.
    for (int y = topHeight; tileHeight > 0 && y < clientHeight; y += tileHeight) {
      picture->DrawFrom(0, y, *tile, 0, 0, tileWidth, tileHeight);
    }
  }
  // Drawn last, so the old contents win wherever the two pictures overlap and the new skin shows
  // just in the part that was added.
  if (keep && panel_ != nullptr) {
    int oldWidth = 0, oldHeight = 0;
    panel_->GetSize(oldWidth, oldHeight);
    picture->DrawFrom(0, 0, *panel_, 0, 0, oldWidth, oldHeight);
  }
  panel_ = std::move(picture);
  // Each area is saved while it is still null, that is from the first skin, before any section is
  // drawn on it. Saving again after a load with keep would pick up old text and pictures, and
  // RestoreArea would then put them back instead of wiping them.
  if (savedA_ == nullptr) savedA_ = SaveArea(panel_.get(), kAreaALeft, kAreaATop, panelWidth_, kAreaABottom);
  if (savedB_ == nullptr) savedB_ = SaveArea(panel_.get(), 0, kAreaBTop, panelWidth_, kAreaBBottom);
  if (savedC_ == nullptr) savedC_ = SaveArea(panel_.get(), 0, kAreaCTop, panelWidth_, kAreaCBottom);
  if (savedBadge_ == nullptr) {
    savedBadge_ = SaveArea(panel_.get(), kBadgeArea.left, kBadgeArea.top, kBadgeArea.right, kBadgeArea.bottom);
  }
}

// Brings the panel back from the stored state: LoadSkin(false) wipes the picture, so the minimap
// layout, the button looks and the drawn sections have to follow it.
void KWTCInfoPanelWindow::Rebuild() {
  LoadSkin(false);
  LayoutMinimap();
  KWTCInfoPanelState& state = State();
  for (int i = 0; i < 3; ++i) {
    SetButtonOn(kPanelPageButton + i, i == state.minimapPage, true);
    EnableButton(kPanelPageButton + i, true);
  }
  const bool fog = game_->IsFeatureOn(kRuleFogOfWar);
  const bool layered = game_->IsFeatureOn(kRuleSixSightLayers);
  for (int i = 0; i < 6; ++i) {
    const bool maskBit = ((game_->searchLayerView >> i) & 1) != 0;
    // Without fog of war the six search buttons are dark and disabled. With fog but a single sight
    // layer they are lit and disabled, as there is nothing to choose. With six layers, bit i of
    // the view mask decides: a mask of 5 lights buttons 0 and 2.
    SetButtonOn(kPanelSearchLayerButton + i, fog && (!layered || maskBit), true);
    EnableButton(kPanelSearchLayerButton + i, fog && layered);
    SetButtonOn(kPanelTroopLayerButton + i, ((game_->troopLayerView >> i) & 1) != 0, true);
    EnableButton(kPanelTroopLayerButton + i, true);
  }
  for (int i = 0; i < 2; ++i) {
    SetButtonOn(kPanelTroopPageButton + i, i == state.troopPage, true);
    EnableButton(kPanelTroopPageButton + i, true);
  }
  DrawTroop(state.troopCountry, state.troopIndex);
  DrawHexInfo(state.hexColumn, state.hexRow);
  // The new skin has no terrain-effect line either; it is drawn again as it was last asked for.
  DrawTerrainEffect(!state.effectAnywhere);
  if (window != nullptr) UpdateWindow(window);
}

void KWTCInfoPanelWindow::ClearSelection() {
  KWTCInfoPanelState& state = State();
  // -1 stands for no selection. The minimap page is left alone, so the next Rebuild returns to the
  // page last chosen.
  state.troopCountry = state.troopIndex = -1;
  state.hexColumn = state.hexRow = -1;
  state.troopPage = 0;
  state.effectAnywhere = false;
  LoadSkin(false);
  // Without this picture OnLButtonDown also ignores clicks on the minimap area, so no drag can
  // start on a cleared panel.
  minimapPicture_.reset();
  minimapComposite_.reset();
  for (int id = kPanelPageButton; id <= kPanelTroopPageButton + 1; ++id) {
    SetButtonOn(id, false, false);
    EnableButton(id, false);
  }
  if (window != nullptr) {
    InvalidateRect(window, nullptr, TRUE);
    UpdateWindow(window);
  }
}

void KWTCInfoPanelWindow::UpdateSearchLayerButtons() {
  for (int i = 0; i < 6; ++i) SetButtonOn(kPanelSearchLayerButton + i, ((game_->searchLayerView >> i) & 1) != 0, true);
}

void KWTCInfoPanelWindow::UpdateTroopLayerButtons() {
  for (int i = 0; i < 6; ++i) SetButtonOn(kPanelTroopLayerButton + i, ((game_->troopLayerView >> i) & 1) != 0, true);
}

int KWTCInfoPanelWindow::OnMessage(tqCMessage& message) {
  // Taken before drawing, so that a redraw asked for meanwhile is posted again.
  if (IsCoalesced(message.message)) pendingRefreshes.fetch_and(~RefreshBit(message.message));
  const KWTCInfoPanelState& state = State();
  // The drawing methods change the panel picture in memory; this has the invalidated parts painted
  // now instead of when the queue runs empty.
  auto update = [this] {
    if (window != nullptr) UpdateWindow(window);
  };
  switch (message.message) {
    case KWTM_PanelReset:
      DrawMinimap();
      Redraw();
      update();
      return 1;
    case KWTM_PanelRedraw:
      Redraw();
      update();
      return 1;
    case KWTM_PanelRebuild:
      Rebuild();
      return 1;
    case KWTM_PanelShowTroop:
      DrawTroop(static_cast<int>(message.wParam), static_cast<int>(message.lParam));
      update();
      return 1;
    // Draws the troop held in the shared state, where KWTM_PanelShowTroop takes one from its
    // parameters; that is what allows this message to be coalesced. The two hex messages differ in
    // the same way.
    case KWTM_PanelRefreshTroop:
      DrawTroop(state.troopCountry, state.troopIndex);
      update();
      return 1;
    case KWTM_PanelShowHex:
      DrawHexInfo(static_cast<int>(message.wParam), static_cast<int>(message.lParam));
      update();
      return 1;
    case KWTM_PanelRefreshHex:
      DrawHexInfo(state.hexColumn, state.hexRow);
      update();
      return 1;
    case KWTM_PanelClear:
      ClearSelection();
      return 1;
    case KWTM_PanelSearchLayers:
      UpdateSearchLayerButtons();
      return 1;
    case KWTM_PanelTroopLayers:
      UpdateTroopLayerButtons();
      return 1;
    case KWTM_PanelDateFunds:
      DrawDateAndFunds();
      return 1;
    case KWTM_PanelLabelMode:
      return 1;
    case KWTM_PanelTerrainEffect:
      DrawTerrainEffect(message.wParam != 0);
      update();
      return 1;
    case WM_SIZE:
      // Keeps what is drawn: a resize changes how much skin is needed, not the contents of the
      // sections.
      LoadSkin(true);
      return 0;
    case WM_PAINT: {
      tqCPaintDC dc(window);
      // The panel picture at (0, 0); only the part to be painted is copied.
      if (panel_ != nullptr) {
        const RECT& area = dc.GetPaintStruct().rcPaint;
        dc.DrawBitmap(area.left, area.top, *panel_, area.left, area.top, area.right, area.bottom);
      }
      message.result = 0;
      return 1;
    }
    case WM_ERASEBKGND: {
      if (panel_ == nullptr) return 0;
      RECT area{};
      // With no update area there is nothing to copy, and the background is reported as erased so
      // that Windows does not fill it.
      if (!GetUpdateRect(window, &area, FALSE)) {
        message.result = 1;
        return 1;
      }
      tqCDC(reinterpret_cast<HDC>(message.wParam))
          .DrawBitmap(area.left, area.top, *panel_, area.left, area.top, area.right, area.bottom);
      InvalidateRect(window, &area, FALSE);
      message.result = 1;
      return 1;
    }
    case WM_CTLCOLORBTN:
      // A hollow brush leaves the panel picture visible behind the buttons instead of a filled
      // background.
      message.result = reinterpret_cast<LRESULT>(GetStockObject(NULL_BRUSH));
      return 1;
    case WM_MOUSEMOVE:
      // The cast to short keeps the sign: during a captured drag the pointer may lie left of or
      // above the window, and -5 would otherwise arrive as 65531.
      OnMouseMove(static_cast<short>(LOWORD(message.lParam)), static_cast<short>(HIWORD(message.lParam)));
      return 0;
    case WM_LBUTTONDOWN:
      OnLButtonDown(static_cast<short>(LOWORD(message.lParam)), static_cast<short>(HIWORD(message.lParam)));
      return 0;
    case WM_LBUTTONUP:
      OnLButtonUp();
      return 0;
    default:
      return tqCWindow::OnMessage(message);
  }
}

// Page buttons are dealt with here, by changing the shared state and redrawing. Layer buttons are
// passed on to the main window, since the layer masks belong to the game and not to the panel.
int KWTCInfoPanelWindow::OnCommand(tqCMessage& message, int commandId, int code) {
  KWTCInfoPanelState& state = State();
  if (commandId >= kPanelPageButton && commandId < kPanelPageButton + 3) {
    const int page = commandId - kPanelPageButton;
    if (page == state.minimapPage) return 1;
    state.minimapPage = page;
    for (int i = 0; i < 3; ++i) SetButtonOn(kPanelPageButton + i, i == page, true);
    DrawMinimap();
    Redraw();
    if (window != nullptr) UpdateWindow(window);
    return 1;
  }
  const bool search = commandId >= kPanelSearchLayerButton && commandId < kPanelSearchLayerButton + 6;
  const bool troops = commandId >= kPanelTroopLayerButton && commandId < kPanelTroopLayerButton + 6;
  if (search || troops) {
    KWTCImageButton* button = GetButton(commandId);
    // A dark button lights up at once as feedback. A lit one keeps its look until the panel is
    // told to read the mask again through UpdateSearchLayerButtons or UpdateTroopLayerButtons.
    if (button != nullptr && button->pushedLook == 0) SetButtonOn(commandId, true, true);
    const int layer = commandId - (search ? kPanelSearchLayerButton : kPanelTroopLayerButton);
    if (main_ != nullptr && main_->window != nullptr) {
      // Posted, not sent, so this handler returns before the main window acts. The layer goes as
      // 0-5, and the message tells which of the two masks is meant.
      PostMessageA(main_->window, search ? KWTM_ToggleSearchLayer : KWTM_ToggleTroopLayer, static_cast<WPARAM>(layer),
                   0);
    }
    return 1;
  }
  if (commandId == kPanelTroopPageButton || commandId == kPanelTroopPageButton + 1) {
    KWTCImageButton* button = GetButton(commandId);
    // A lit button is the page already shown, so pressing it again changes nothing.
    if (button == nullptr || button->pushedLook != 0) return 1;
    const int page = commandId - kPanelTroopPageButton;
    SetButtonOn(commandId, true, true);
    // With two pages, 1 - page is the other one; exactly one of the pair stays lit.
    SetButtonOn(kPanelTroopPageButton + (1 - page), false, true);
    state.troopPage = page;
    DrawTroop(state.troopCountry, state.troopIndex);
    if (window != nullptr) UpdateWindow(window);
    return 1;
  }
  return tqCWindow::OnCommand(message, commandId, code);
}

void KWTCInfoPanelWindow::OnLButtonDown(int x, int y) {
  if (game_->mapGameRunning == 0) return;
  const KWTCMinimapLayout& m = minimap_;
  // The left and top edges belong to the minimap, the right and bottom ones do not. The troop
  // picture's rectangle further down includes all four edges.
  if (minimapPicture_ != nullptr && x >= m.left && x < m.left + m.width && y >= m.top && y < m.top + m.height) {
    // With the mouse captured, moves and the button's release still reach the panel when the
    // pointer leaves it, so the drag can end outside.
    SetCapture(window);
    // Turns the point into a map origin and keeps it in dragColumn_ and dragRow_, which
    // OnMouseMove updates and OnLButtonUp sends to the map window.
    MinimapPointToOrigin(x, y, dragColumn_, dragRow_);
    dragging_ = 1;
    Redraw();
    UpdateWindow(window);
    return;
  }
  const KWTCInfoPanelState& state = State();
  const RECT& picture = kTroopPicture[IsLarge() ? 1 : 0];
  // The picture opens the details on troop page 0 alone; on page 1 the same spot does not react.
  if (state.troopPage != 0 || x < picture.left || x > picture.right || y < picture.top || y > picture.bottom) return;
  const KWTCTroopRecord* troop = game_->FindTroopRecord(state.troopCountry, state.troopIndex);
  if (troop == nullptr || !troop->IsOnMap() || state.troopCountry > 8) return;
  ShowTroopDetails(state.troopCountry, state.troopIndex);
}

// Dragging redraws the panel alone; the map window is not told to scroll until the button is
// released.
void KWTCInfoPanelWindow::OnMouseMove(int x, int y) {
  if (game_->mapGameRunning == 0 || dragging_ == 0) return;
  MinimapPointToOrigin(x, y, dragColumn_, dragRow_);
  Redraw();
  UpdateWindow(window);
}

void KWTCInfoPanelWindow::OnLButtonUp() {
  if (game_->mapGameRunning == 0 || dragging_ == 0) return;
  // Cleared before the capture is released, so a later move is no longer taken as part of the
  // drag.
  dragging_ = 0;
  if (main_ != nullptr) {
    if (HWND map = main_->GetMapWindow()) {
      // Row and column share one parameter, the row in the high 16 bits: row 3 and column 5 give 3
      // * 65536 + 5 = 196613. The mask keeps a negative column from spilling into the row's half.
      PostMessageA(
          map, KWTM_MapScrollTo,
          static_cast<WPARAM>(static_cast<DWORD>(dragRow_) * 65536u + (static_cast<DWORD>(dragColumn_) & 0xFFFF)), 0);
    }
  }
  ReleaseCapture();
}

// Wipes a section by copying its saved piece of bare skin back into the panel picture. The screen
// does not change until the area is invalidated and painted.
void KWTCInfoPanelWindow::RestoreArea(const tqCBitmap* area, int x, int y) {
  if (area == nullptr || panel_ == nullptr) return;
  int w = 0, h = 0;
  area->GetSize(w, h);
  panel_->DrawFrom(x, y, *area, 0, 0, w, h);
}

void KWTCInfoPanelWindow::RestoreAreaPart(const tqCBitmap* area, int left, int top, int right, int bottom, int x,
                                          int y) {
  if (area == nullptr || panel_ == nullptr) return;
  panel_->DrawFrom(x, y, *area, left, top, right, bottom);
}

void KWTCInfoPanelWindow::InvalidatePanel(int left, int top, int right, int bottom) {
  if (window == nullptr) return;
  const RECT area{left, top, right, bottom};
  // No erase is requested, because WM_PAINT copies the panel picture over the whole rectangle
  // anyway; erasing first would draw it twice.
  InvalidateRect(window, &area, FALSE);
}
