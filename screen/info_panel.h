// The information panel: the strip beside the map window with the minimap, its buttons and the date, troop and hex
// sections, all composed into one panel picture.
#pragma once

#include <memory>

#include "lib/bitmap.h"
#include "lib/window.h"
#include "platform/window_types.h"
#include "screen/main_window_messages.h"

class KWTCGameState;
class KWTCImageButton;
class NRXCMainWindow;

constexpr const char* kInfoPanelClassName = "KWTC_INFOPANELWINDOW_CNAME";

// Private messages of the panel.
constexpr UINT KWTM_PanelReset = WM_USER + 105;          // 1129
constexpr UINT KWTM_PanelRedraw = WM_USER + 106;         // 1130
constexpr UINT KWTM_PanelRebuild = WM_USER + 107;        // 1131
constexpr UINT KWTM_PanelShowTroop = WM_USER + 108;      // 1132: country / troop
constexpr UINT KWTM_PanelRefreshTroop = WM_USER + 109;   // 1133
constexpr UINT KWTM_PanelShowHex = WM_USER + 110;        // 1134: column / row
constexpr UINT KWTM_PanelRefreshHex = WM_USER + 111;     // 1135
constexpr UINT KWTM_PanelClear = WM_USER + 112;          // 1136
constexpr UINT KWTM_PanelSearchLayers = WM_USER + 113;   // 1137
constexpr UINT KWTM_PanelTroopLayers = WM_USER + 114;    // 1138
constexpr UINT KWTM_PanelDateFunds = WM_USER + 115;      // 1139
constexpr UINT KWTM_PanelLabelMode = WM_USER + 116;      // 1140
constexpr UINT KWTM_PanelTerrainEffect = WM_USER + 117;  // 1141: flag

// Button ids.
constexpr int kPanelPageButton = 1000;         // 1000-1002
constexpr int kPanelSearchLayerButton = 1004;  // 1004-1009
constexpr int kPanelTroopLayerButton = 1010;   // 1010-1015
constexpr int kPanelTroopPageButton = 1016;    // 1016, 1017
constexpr int kPanelButtonCount = 17;

// The selection the panel shows; kept outside the window so that it outlives a recreated panel.
struct KWTCInfoPanelState {
  int troopCountry = -1;
  int troopIndex = -1;
  int hexColumn = -1;
  int hexRow = -1;
  int minimapPage = 0;          // 0, 1 or 2
  int troopPage = 0;            // 0 status, 1 weapons
  bool effectAnywhere = false;  // the terrain-effect line's last flag was 0: shown wherever the troop stands
};

// The map window's view as the minimap frames it.
struct KWTCMapView {
  int column = 0, row = 0;    // the view origin
  int columns = 0, rows = 0;  // visible columns and rows
};

// Where the minimap lies in the panel for a map of width × height hexes.
struct KWTCMinimapLayout {
  int scale;      // pixels per sampled hex
  int step;       // 2 when every second hex is sampled
  int left, top;  // in the panel
  int width, height;
};
KWTCMinimapLayout ComputeMinimapLayout(int mapWidth, int mapHeight);
// The view origin that centres the view on a minimap point, kept inside the map.
void MinimapPointToOrigin(const KWTCMinimapLayout& layout, int mapWidth, int mapHeight, const KWTCMapView& view, int x,
                          int y, int& column, int& row);

class KWTCInfoPanelWindow : public tqCWindow {
 public:
  KWTCInfoPanelWindow(NRXCMainWindow* mainWindow, KWTCGameState* game);
  ~KWTCInfoPanelWindow() override;

  bool Create() override;
  int OnMessage(tqCMessage& message) override;
  int OnCommand(tqCMessage& message, int commandId, int code) override;

  // Redraws that take no arguments are posted once until the panel has taken them: true when the message is to be
  // posted now (any thread). The game-progress thread may ask for them far faster than the panel draws.
  static bool ClaimRefresh(UINT message);

  // The shared selection; ResetState puts it back to its start (a new program run).
  static KWTCInfoPanelState& State();
  static void ResetState() { State() = KWTCInfoPanelState{}; }

  void SetHeight(int ignored, int height);
  void LoadSkin(bool keep);
  void Rebuild();
  void ClearSelection();
  void UpdateSearchLayerButtons();
  void UpdateTroopLayerButtons();
  void LayoutMinimap();
  void DrawMinimap();
  void Redraw();
  void OnLButtonDown(int x, int y);
  void OnLButtonUp();
  void OnMouseMove(int x, int y);
  void MinimapPointToOrigin(int x, int y, int& column, int& row);

  void DrawDateAndFunds();
  void DrawTroop(int country, int troop);
  void DrawHexInfo(int column, int row);
  void DrawTerrainEffect(bool flag);

  int GetPanelWidth() const { return panelWidth_; }
  // The composed panel picture (null before the first skin); the minimap and its frame.
  tqCBitmap* GetPanelPicture() const { return panel_.get(); }
  const KWTCMinimapLayout& GetMinimapLayout() const { return minimap_; }
  KWTCImageButton* GetButton(int id) const;
  bool IsDragging() const { return dragging_ != 0; }

 protected:
  // The map window's view; false when there is no map window.
  virtual bool GetMapView(KWTCMapView& view);
  // The troop details dialog for a troop on the map (main_window_troop_info.cpp).
  virtual void ShowTroopDetails(int country, int troop);

  KWTCGameState* game_;
  NRXCMainWindow* main_;

 private:
  bool IsLarge() const;
  void SetButtonOn(int id, bool on, bool repaint);
  void EnableButton(int id, bool enable);
  void CreateButtons();
  void RestoreArea(const tqCBitmap* area, int x, int y);
  void RestoreAreaPart(const tqCBitmap* area, int left, int top, int right, int bottom, int x, int y);
  void InvalidatePanel(int left, int top, int right, int bottom);
  bool SectionsReady() const;
  void DrawTroopStatus(HDC dc, int country, int troop);
  void DrawTroopWeapons(HDC dc, int country, int troop);
  int MapWidth() const;
  int MapHeight() const;

  std::unique_ptr<tqCBitmap> panel_;
  std::unique_ptr<tqCBitmap> buttonStrip_;
  std::unique_ptr<tqCBitmap> weaponsHeading_;
  int panelWidth_ = 280;
  KWTCMinimapLayout minimap_{1, 1, 8, 8, 0, 0};
  std::unique_ptr<tqCBitmap> minimapPicture_;
  std::unique_ptr<tqCBitmap> minimapComposite_;
  int dragging_ = 0;
  int dragColumn_ = 0;
  int dragRow_ = 0;
  // Skin under the date and funds (A), the troop (B) and the hex (C) sections, and under the phase badge.
  std::unique_ptr<tqCBitmap> savedA_;
  std::unique_ptr<tqCBitmap> savedB_;
  std::unique_ptr<tqCBitmap> savedC_;
  std::unique_ptr<tqCBitmap> savedBadge_;
  KWTCImageButton* buttons_[kPanelButtonCount] = {};
};
