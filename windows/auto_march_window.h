// The automatic-march window: the floating panel that asks the main window to select troops, enter and confirm
// a route, finish the setup and run the pending marches, and shows the first selected troop and the count.
#pragma once

#include <array>
#include <memory>

#include "lib/bitmap.h"
#include "lib/window.h"

class KWTCImageButton;

constexpr const char* KWTC_AUTOMOVESETWINDOW_CNAME = "KWTC_AUTOMOVESETWINDOW_CNAME";
constexpr int kAutoMoveClientWidth = 344;
constexpr int kAutoMoveClientHeight = 144;

// The buttons.
constexpr int kAutoMoveRoute = 1000;
constexpr int kAutoMoveConfirm = 1001;
constexpr int kAutoMoveSelect = 1002;
constexpr int kAutoMoveFinish = 1003;
constexpr int kAutoMoveRun = 1004;

namespace auto_march {

// Requests posted to the main window.
constexpr UINT kSelectRequest = WM_USER + 161;  // 1185
constexpr UINT kRouteRequest = WM_USER + 162;   // 1186
constexpr UINT kTargetRequest = WM_USER + 163;  // 1187, wParam 0: the last waypoint is the destination
constexpr UINT kDoneRequest = WM_USER + 164;    // 1188
constexpr UINT kToggleRequest = WM_USER + 166;  // 1190
constexpr UINT kRunRequest = WM_USER + 168;     // 1192

// Messages the main window posts to the window.
constexpr UINT kRefresh = WM_USER + 105;         // 1129: follow the setup
constexpr UINT kSelectionAdded = WM_USER + 106;  // 1130
constexpr UINT kButtonsReset = WM_USER + 107;    // 1131: the idle states at the phase steps
constexpr UINT kLock = WM_USER + 108;            // 1132: the computer plays

}  // namespace auto_march

class KWTCAutoMoveSetWindow : public tqCWindow {
 public:
  // Made hidden, placed where it was last left, and shown with its buttons in the idle states.
  explicit KWTCAutoMoveSetWindow(tqCWindow* parent);
  ~KWTCAutoMoveSetWindow() override;

  bool Create() override;
  int OnMessage(tqCMessage& message) override;
  int OnCommand(tqCMessage& message, int commandId, int code) override;

  bool IsButtonEnabled(int id) const;
  bool IsButtonPressed(int id) const;
  const tqCBitmap* GetPicture() const { return picture_.get(); }

 private:
  enum class Step { kNone, kReady, kSelecting, kRoute };

  KWTCImageButton* Button(int id) const;
  void Enable(int id, bool on);
  void Press(int id, bool pressed);
  // The select button for a new setup; the route and confirm buttons off. Answers the select button's state.
  bool ApplyIdleStates();
  void RefreshRunButton();
  void FollowSetup();
  void Lock();
  void DrawPicture();
  void Post(UINT request);
  // The user's action phase with the game waiting for the user.
  bool UsersTurn() const;

  std::unique_ptr<tqCBitmap> picture_;
  std::unique_ptr<tqCBitmap> clean_;
  std::array<KWTCImageButton*, 5> buttons_{};
};
