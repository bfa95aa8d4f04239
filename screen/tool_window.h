// The tool window: the palette of picture buttons for troop and building selection, the game windows,
// the zoom, the hex grid and labels, and the end of the phase or turn.
#pragma once

#include <array>

#include "lib/bitmap.h"
#include "lib/window.h"
#include "platform/window_types.h"

class NRXCMainWindow;
class KWTCImageButton;
class KWTCToolButton80x24;

constexpr const char* KWTC_TOOLWINDOW_CNAME = "KWTC_TOOLWINDOW_CNAME";

// Messages of the main window to the tool window (wParam and lParam unused).
constexpr UINT KWTM_ToolZoomButtons = WM_USER + 105;       // 1129
constexpr UINT KWTM_ToolTurnButtons = WM_USER + 106;       // 1130
constexpr UINT KWTM_ToolWeaponListState = WM_USER + 107;   // 1131
constexpr UINT KWTM_ToolTerrainInfoState = WM_USER + 108;  // 1132
constexpr UINT KWTM_ToolCountryInfoState = WM_USER + 109;  // 1133
constexpr UINT KWTM_ToolTroopListState = WM_USER + 110;    // 1134
constexpr UINT KWTM_ToolConditionState = WM_USER + 111;    // 1135
constexpr UINT KWTM_ToolLabelsState = WM_USER + 112;       // 1136
constexpr UINT KWTM_ToolHexGridState = WM_USER + 113;      // 1137
constexpr UINT KWTM_ToolDisable = WM_USER + 114;           // 1138
constexpr UINT KWTM_ToolEndPhaseOn = WM_USER + 115;        // 1139
constexpr UINT KWTM_ToolEndPhaseOff = WM_USER + 116;       // 1140
constexpr UINT KWTM_ToolOrderBegin = WM_USER + 117;        // 1141
constexpr UINT KWTM_ToolOrderEnd = WM_USER + 118;          // 1142
constexpr UINT KWTM_ToolEndTurnOff = WM_USER + 119;        // 1143
constexpr UINT KWTM_ToolEndTurnOn = WM_USER + 120;         // 1144
constexpr UINT KWTM_ToolRepaint = WM_USER + 121;           // 1145
constexpr UINT KWTM_ToolUpdateEnabled = WM_USER + 122;     // 1146

// The buttons' control ids.
enum KWTCToolButtonId {
  kToolNextTroop = 1000,
  kToolNextBuilding = 1001,
  kToolTroopList = 1002,
  kToolCountryInfo = 1003,
  kToolCondition = 1004,
  kToolZoom0 = 1005,
  kToolZoom1 = 1006,
  kToolZoom2 = 1007,
  kToolWeaponList = 1008,
  kToolTerrainInfo = 1009,
  kToolHexGrid = 1010,
  kToolLabels = 1011,
  kToolEndPhase = 1012,
  kToolEndTurn = 1013,
};
constexpr int kToolFirstButton = kToolNextTroop;
constexpr int kToolButtonCount = 14;

// The click sound of the tool buttons (sound-effect slot).
constexpr int kToolClickSound = 23;

// A child of the main window, made with new (it deletes itself with its window). It decides nothing:
// each button posts its message to the main window, which tells it back which buttons to show pressed,
// enabled or hidden. Without its skin it is drawn by the default erasing.
class KWTCToolWindow : public tqCWindow {
 public:
  static constexpr int kClientWidth = 176;
  static constexpr int kClientHeight = 200;

  explicit KWTCToolWindow(NRXCMainWindow* mainWindow);
  ~KWTCToolWindow() override;

  bool Create() override;
  // A window left over the information panel (a place saved with the smaller characters) moves to the
  // panel's right edge, so that it covers none of the panel's texts; when the panel narrows again, a window
  // still standing where it was pushed goes back to its own place.
  void KeepOffInfoPanel();
  int OnMessage(tqCMessage& message) override;
  int OnCommand(tqCMessage& message, int commandId, int code) override;

  void ToggleButton(int id);
  void SetButtonState(int id, int flag);
  void UpdateZoomButtons();
  void UpdateTurnButtons();
  void DisableAllButtons();
  void UpdateEnabled();
  void RepaintAll();
  void BuildRegion();

  // The button of a control id 1000-1013, or null.
  KWTCImageButton* Button(int id) const;
  bool HasSkin() const { return skin_ != nullptr; }

 private:
  void Post(UINT message, WPARAM wParam = 0);
  void ClickSound();
  void Enable(int id, bool on);
  void Show(int id, bool on);
  // Pressed (pushed look on) without touching the frozen flag or redrawing.
  void SetPressed(int id, bool pressed);

  NRXCMainWindow* main_;
  tqCBitmap* skin_ = nullptr;
  std::array<KWTCImageButton*, kToolButtonCount> buttons_{};
  // Where the window stood before the large characters' panel pushed it to its edge (-1: not pushed), and the
  // client x it was pushed to.
  int pushedFrom_ = -1;
  int pushedTo_ = -1;
};
