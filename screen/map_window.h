// The map window: the child window of the main window that draws the hexagon map on its surface set,
// scrolls it and presents it, with its private messages, timers and the map drawing lock.
#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "lib/bitmap.h"
#include "lib/dc.h"
#include "lib/graphics.h"
#include "lib/window.h"
#include "model/map/hex_geometry.h"
#include "platform/owner_draw.h"
#include "platform/sync.h"

class KWTCGameData;
class KWTCGameState;
class KWTCDeveloperMenu;
class KWTCTroopStackMenu;
class KWTCLoadTargetMenu;
class KWTCPopupMenu;
class tqCEvent;

constexpr const char* kMapWindowClassName = "KWTC_MAPWINDOW_CNAME";

// Timers of the map window: the command window shown again after the load-target menu closed, and the
// hover timer that shows the quick troop panel. Both are killed at their first tick.
constexpr UINT_PTR kCommandWindowTimer = 1;
constexpr UINT kCommandWindowDelayMs = 200;
constexpr UINT_PTR kHoverTimer = 2;
constexpr UINT kHoverDelayMs = 500;

// Image ids of the map window's surface set.
constexpr DWORD kImageTerrain = 0;
constexpr DWORD kImageBuilding = 1;
constexpr DWORD kImageRoadBridge = 2;
constexpr DWORD kImageRailBridge = 3;
constexpr DWORD kImageFogOffset = 4;  // images 4-7 are the fog variants of 0-3
constexpr DWORD kImageJoins = 10;
constexpr DWORD kImageRoad = 11;
constexpr DWORD kImageRoadFog = 12;
constexpr DWORD kImageRail = 13;
constexpr DWORD kImageRailFog = 14;
constexpr DWORD kImageRiver = 15;  // 15-17 by river kind, 18-20 their fog variants
constexpr DWORD kImageRiverFog = 18;
constexpr DWORD kImageBeach = 21;
constexpr DWORD kImageBeachFog = 22;
constexpr DWORD kImageDigits = 23;
constexpr DWORD kImageEffects = 24;
constexpr DWORD kImageUnits = 25;
constexpr DWORD kImageUnitsActed = 26;
constexpr DWORD kImageExplosion = 27;
constexpr DWORD kImageAreaBlast = 28;
constexpr DWORD kImageWorkOne = 29;
constexpr DWORD kImageWorkTwo = 30;
constexpr DWORD kImageWorkSeven = 31;
constexpr DWORD kImageBridgeMask = 32;
constexpr DWORD kImageMaskWork = 33;
constexpr DWORD kImageLayerPips = 34;
constexpr DWORD kImageScrollCopy = 36;
constexpr DWORD kImageBorders = 37;
constexpr DWORD kImageUnitPictures = 38;  // 38 + 57 × country + picture
constexpr int kUnitPicturesPerCountry = 57;

// An object of a class this header only names: the deleting function comes with the object, from the
// code that knows the class (MakeOwned), so the map window can own menus built elsewhere.
template <class T>
struct KWTCLateDeleter {
  void (*destroy)(T*) = nullptr;
  void operator()(T* object) const {
    if (destroy != nullptr) destroy(object);
  }
};
template <class T>
using KWTCOwned = std::unique_ptr<T, KWTCLateDeleter<T>>;
template <class T>
KWTCOwned<T> MakeOwned(T* object) {
  return KWTCOwned<T>(object, KWTCLateDeleter<T>{[](T* p) { delete p; }});
}

// Hex width, height and overlap of the game's zoom (0: 16 × 12, 1: 32 × 24, 2: 48 × 36).
struct KWTCHexMetrics {
  int w, h, o;
};
KWTCHexMetrics HexMetricsOfZoom(int zoom);

// The map drawing lock: one re-entrant critical section of the process, created and deleted by the main
// window, which registers it here. Without one registered the map window uses a lock of its own.
void SetMapDrawLock(CRITICAL_SECTION* lock);
CRITICAL_SECTION* GetMapDrawLock();
// Holds the map drawing lock for a scope, or nothing when held is set (the caller holds it).
class KWTCMapDrawLockHold {
 public:
  explicit KWTCMapDrawLockHold(bool held = false);
  ~KWTCMapDrawLockHold();
  KWTCMapDrawLockHold(const KWTCMapDrawLockHold&) = delete;
  KWTCMapDrawLockHold& operator=(const KWTCMapDrawLockHold&) = delete;

 private:
  CRITICAL_SECTION* lock_;
};

// Keeps the event that the next OnGameStart sets (the map-ready event); any thread may call it.
void SetMapReadyEvent(tqCEvent* event);

class KWTCMapWindow : public tqCWindow {
 public:
  // Loads the quick panel picture and creates the window on the parent's client area.
  explicit KWTCMapWindow(tqCWindow* parentWindow);
  ~KWTCMapWindow() override;

  // Creation on the parent's client area right of the information panel, then the surfaces.
  bool Create(tqCWindow* parentWindow);
  bool Create() override { return Create(parent); }
  void CreateSurfaces(int surfaceWidth, int surfaceHeight);
  // The tile images of a time slot and the hex-grid option; nothing when they are loaded unless forced.
  void LoadTileBitmaps(int set, bool force);
  void LoadEffectBitmaps();
  void LoadUnitBitmaps();
  // Callers hold the map drawing lock.
  void ReloadTiles(bool redraw);
  // Posts KWTM_MapReloadTiles when the time slot or the hex-grid option changed; any thread.
  void CheckTileSetChange(bool redraw);
  // The tile set of the game's hour (2 when StageNight is off).
  int CurrentTileSet() const;

  // Posts KWTM_MapRefresh with the event; any thread.
  void PostRedraw(tqCEvent* event);
  void Refresh();
  void RedrawView() { Refresh(); }
  void Relayout();
  void OnMove();
  void Resize(int parentWidth, int parentHeight);
  void OnGameStart();
  void OnGameEnd();
  void CenterOnHexLocked(int col, int row);
  void ScrollTo(std::uint32_t packedOrigin);
  void GetViewOrigin(int& col, int& row, int& columns, int& rows) const;

  int OnMessage(tqCMessage& message) override;
  int OnCommand(tqCMessage& message, int commandId, int code) override;

  // ---- Drawing (map_window_draw.cpp, map_window_layers.cpp, map_window_labels.cpp) ----
  void RedrawAll(bool lockHeld);
  void RedrawHex(int col, int row);
  void RedrawHexAndLabels(int col, int row);
  void DrawHex(int x, int y, int col, int row);
  void DrawOffMapHex(int x, int y);
  void DrawTerrainLayer(int x, int y, int col, int row);
  void DrawRiverLayer(int x, int y, int col, int row);
  void DrawRiverTile(int x, int y, int kind, int sides, bool hidden);
  void DrawRoadRailLayer(int x, int y, int col, int row);
  void DrawBuildingBadges(int x, int y, int col, int row);
  void DrawOverlayMark(int x, int y, int col, int row);
  void DrawTroopLayer(int x, int y, int col, int row);
  void DrawTroopIcon(int x, int y, int country, int troop, bool onMap);
  void DrawCellMarks(int x, int y, int col, int row);
  void DrawBorders(int x, int y, int col, int row);
  bool IsHexHidden(int col, int row) const;

  void BeginSurfaceDC();
  void EndSurfaceDC();
  void DrawHexLabels(int x, int y, int col, int row, int pass);
  void DrawLabelText(int x, int y, int col, int row, const char* text, int kind, int size, int slot);

  void BlitClipped(int x, int y, DWORD id, const RECT& source);
  void SaveToWorkSurface(int x, int y, DWORD id, const RECT& viewRect);

  // ---- Geometry (map_window_geometry.cpp) ----
  KWTCHexMetrics Metrics() const;
  void GetVisibleHexCount(int& columns, int& rows) const;
  bool IsHexInView(int col, int row) const;
  void HexToPoint(int col, int row, int& px, int& py) const;
  void PointToHex(int px, int py, int& col, int& row) const;
  void UpdateScrollBars();
  void CenterView(int col, int row, bool lockHeld);
  void GetCommandWindowPos(int col, int row, int& px, int& py) const;
  void GetPopupPos(int col, int row, int& px, int& py) const;

  // ---- Animations (map_window_anim.cpp): each blocks its thread for its frames, 100 ms apart ----
  void FlashHex(int col, int row);
  void FlashTroop(int country, int troop);
  void AnimateStrike(int col, int row, int country, int troop);
  void AnimateExplosion(int col, int row, bool sound, bool large);
  // A column of 0xffff leaves that hex out.
  void AnimateExchange(int col1, int row1, int col2, int row2);
  void AnimateAreaBlast(int col, int row);
  void AnimateBlastList(const std::vector<KWTCHexPos>& hexes);
  void HighlightTroop(int country, int troop);
  // An animation's hex is in view, or brought there when the option MovingFight is on.
  bool BringHexIntoView(int col, int row);
  void RedrawHexAt(int col, int row);
  void ShowAnimationFrame();
  RECT HexRectInView(int col, int row) const;

  // ---- Presentation (map_window_present.cpp) ----
  void Present(bool lockHeld);
  void FillBackground();
  void DrawQuickTroopPanel(int col, int row);
  void HideQuickTroopPanel();

  KWTCGameData& Game() const;
  // The same object as its tables and state, for the files that read only those.
  KWTCGameState& State() const { return state_; }
  // Keyed cells are drawn without their transparent margins; off, every keyed cell is drawn whole (the
  // reference the drawing is checked against).
  bool skipKeyMargins = true;

  // ---- Input and orders (map_window_input.cpp, map_window_input_orders.cpp) ----
  // The mouse, the draw-item records of the target menus and the order messages; false for other messages.
  bool OnInputMessage(tqCMessage& message);
  // The target-menu items 40200-40298; false for other ids.
  bool OnInputCommand(int commandId);
  void OnMouseMove(int x, int y);
  void OnLeftClick(int x, int y);
  void OnRightClick();
  void OnProductionPhaseClick(int col, int row);
  void OnActionPhaseClick(int col, int row);
  void OnTroopCommand(int code);
  bool PickTroopAt(int col, int row, int& country, int& troop, bool marchPick);
  bool PickAttackTarget(int col, int row, int& country, int& troop);
  void ShowMoveTargetMenu(int col, int row);
  void ConfirmAttack(int country, int troop);
  void ConfirmDestroyBuilding(int col, int row);
  void ConfirmMove();
  void ChangeArms(int providerCountry, int providerTroop);
  void IssueOrder(int code, std::int32_t a, std::int32_t b);
  void BeginBridgeBuild();
  void BeginDestroyTarget(int slot);
  void BeginAirborneTarget();
  void BeginAutoMarchRoute();
  void SetAutoMarchTarget(bool follow, int col, int row);
  void EndAutoMarchSetup();

  // ---- Developer popup (map_window_developer.cpp) ----
  // With the developer mode on and Shift held: the developer popup at the cursor; false otherwise.
  bool OpenDeveloperMenu();
  // The developer popup's commands 40100-40131 for the hex under the developer click point; false for
  // other ids.
  bool OnDeveloperCommand(int commandId);
  void DevPlaceTroop(int country);
  void DevSetStrength(int machines);
  void DevSetFuel(int tenths);
  void DevDestroyBuilding();

  // Members, in the order of the window's design.
  std::unique_ptr<tqCGraphics> surfaces;  // screen 0 is the back surface; none before CreateSurfaces
  RECT drawableRect{};                    // (0, 0, width, height) of the view in client pixels
  std::int32_t tileSet = -1;              // time slot 0-5 whose tiles are loaded
  std::uint8_t tileGrid = 0;              // hex-grid option the tiles were loaded for
  std::uint8_t gameShown = 0;             // scrolling and mouse input work only while 1
  std::int32_t originCol = 0, originRow = 0;
  std::int32_t lastOriginCol = -1, lastOriginRow = -1;  // of the last full redraw; -1 none
  std::int32_t lastHexWidth = -1;
  std::int32_t dragStartX = 0, dragStartY = 0;
  std::int32_t dragStartCol = 0, dragStartRow = 0;
  std::uint8_t dragging = 0;
  HCURSOR savedCursor = nullptr;
  KWTCOwned<KWTCDeveloperMenu> developerMenu;
  std::int32_t developerClickX = 0, developerClickY = 0;
  // 0 stack, 1 march pick, 2 load target, 3 attack target, 4 move target, 5 arm supply, 6 weapon.
  std::int32_t menuKind = 0;
  KWTCOwned<KWTCTroopStackMenu> stackMenu;
  KWTCOwned<KWTCLoadTargetMenu> loadTargetMenu;
  KWTCOwned<KWTCPopupMenu> attackTargetMenu;
  KWTCOwned<KWTCPopupMenu> moveTargetMenu;
  KWTCOwned<KWTCPopupMenu> armSupplyMenu;
  KWTCOwned<KWTCPopupMenu> weaponMenu;
  // The troop command window (a KWTCTroopCommandWindow) opened beside the ordered hex; not owned.
  tqCWindow* commandWindow = nullptr;
  std::uint8_t orderInputActive = 0;
  std::int32_t orderMode = 0;  // state 0-14 of the click state machine
  std::int32_t orderCol = -1, orderRow = -1;
  std::uint8_t airborneDrop = 0;
  std::int32_t dropOriginCol = -1, dropOriginRow = -1;
  std::int32_t weaponSlot = -1;  // -1 any
  std::int32_t bridgeStartCol = -1, bridgeStartRow = -1;
  tqCDC surfaceDC;  // the back surface's context while labels are drawn
  HFONT savedFont = nullptr;
  std::int32_t savedBkMode = 0;
  std::int32_t dcNesting = 0;
  std::int32_t frameWidth = 0, frameHeight = 0;
  UINT wheelMessage = 0;                      // "MSWHEEL_ROLLMSG"
  std::atomic<std::uint8_t> paintAllowed{1};  // also written by the game-progress thread's redraws
  std::uint8_t erasePresented = 0;
  std::int32_t hoverCol = -1, hoverRow = -1;
  std::uint8_t hoverTimerRunning = 0;
  tqCBitmap quickPanel;
  std::uint8_t quickPanelShown = 0;
  std::int32_t quickPanelX = 0, quickPanelY = 0;

 private:
  // The part of a picture's cell that is not key colour, found once per cell: the drawing skips the
  // transparent margins of joins, rivers, roads and marks. Emptied whenever pictures are loaded.
  RECT OpaqueBounds(tqCImage& image, DWORD id, const RECT& cell);
  void ForgetOpaqueBounds() { opaqueBounds_.clear(); }

  int OnPrivateMessage(tqCMessage& message);
  void OnScroll(int bar, int code, int thumb);
  void OnPaint();
  void DeleteOpenMenu();
  // Input steps (map_window_input*.cpp).
  void OnRightButtonDown(int x, int y);
  void BeginDrag(int x, int y);
  void DragTo(int x, int y);
  void EndDrag();
  void ShowNextTroopOfHex(int col, int row);
  void StartOrder(int country, int troop);
  void EnterRoute(int col, int row);
  void OpenCommandWindow(int col, int row, bool moved, bool airborne);
  void DestroyCommandWindow();
  void TrackMenuAt(HMENU menu, int x, int y);
  bool IsOrderMoved() const;
  void ChooseDestroyWeapon(bool moved);
  void ChooseCarrier();
  void OnTargetClick(int col, int row);
  void OnMenuTroopChosen(int entry);
  void DrawMenuItem(const DRAWITEMSTRUCT& item);
  // Sets the event of a message when there is one.
  static void SetEventOf(std::uintptr_t event);

  KWTCGameState& state_;
  std::unordered_map<std::uint64_t, RECT> opaqueBounds_;
};

// The hex is on the map and the player country sees a troop on it.
bool IsHexSeenByPlayer(int col, int row);

// A packed hex: the column in the low and the row in the high 16 bits, both unsigned.
inline void UnpackHex(std::uintptr_t packed, int& col, int& row) {
  col = static_cast<int>(packed & 0xFFFF);
  row = static_cast<int>((packed >> 16) & 0xFFFF);
}
