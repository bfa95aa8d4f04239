// What the floating list windows share: the messages they post to the main window, their popup tool frame,
// the default place beside the information panel, height and width snapping while sized, bringing them on
// top, their close requests and saving their placement.
#pragma once

#include <string>

#include "lib/window.h"

// Posted to the main window; the values are the main window's own.
namespace list_window_messages {
constexpr UINT KWTM_ChildRefresh = WM_USER + 105;           // from the main window: reload or redraw
constexpr UINT KWTM_CloseTerrainInfo = WM_USER + 108;       // 1132
constexpr UINT KWTM_CloseTerrainMove = WM_USER + 110;       // 1134
constexpr UINT KWTM_CloseWeaponList = WM_USER + 112;        // 1136
constexpr UINT KWTM_OpenWeaponInfo = WM_USER + 147;         // 1171, wParam weapon id
constexpr UINT KWTM_CloseTransportTerrain = WM_USER + 155;  // 1179
constexpr UINT KWTM_CloseTerrainAvoid = WM_USER + 158;      // 1182
}  // namespace list_window_messages

// The edge that WM_SIZING names.
constexpr WPARAM kSizingLeft = 1;
constexpr WPARAM kSizingRight = 2;
constexpr WPARAM kSizingTop = 3;
constexpr WPARAM kSizingTopLeft = 4;
constexpr WPARAM kSizingTopRight = 5;
constexpr WPARAM kSizingBottom = 6;
constexpr WPARAM kSizingBottomLeft = 7;
constexpr WPARAM kSizingBottomRight = 8;

// The outer size that shows whole steps below or beside a fixed part: nonClient + fixed + the whole steps
// of what the drag leaves for them (none when it leaves less than one).
int SnapToSteps(int dragged, int nonClient, int fixedPart, int step);
// The dragged rectangle of WM_SIZING with its height (or width) snapped; the top (left) edge moves when a
// top (left) edge or corner is dragged, else the bottom (right) one.
void SnapSizingHeight(RECT& rect, WPARAM edge, int nonClient, int fixedPart, int step);
void SnapSizingWidth(RECT& rect, WPARAM edge, int nonClient, int fixedPart, int step);

class KWTCListWindowFrame : public tqCWindow {
 public:
  // The main window is the parent; closeMessage is what the window posts to it to be closed.
  KWTCListWindowFrame(const char* className, tqCWindow* mainWindow, UINT closeMessage);

  int GetNonClientWidth() const { return nonClientWidth_; }
  int GetNonClientHeight() const { return nonClientHeight_; }

 protected:
  // Creates the hidden popup tool window with caption, system menu and sizing border and measures its
  // non-client size (plus one horizontal scroll bar's height when asked); the main window shows it.
  bool CreateFrame(const char* caption, HBRUSH background, bool withScrollBarHeight);
  // The main window's client point (the list width, 0) in screen coordinates.
  POINT DefaultCorner() const;
  // A placement key of the window's class from section "WindowInfo", with the default.
  int ReadPlacement(const char* field, int fallback) const;
  // Left press and right press on the window or a child, the close command and WM_DESTROY; true when the
  // message needs nothing more.
  bool OnFrameMessage(tqCMessage& message);
  void PostToMain(UINT message, WPARAM wParam = 0) const;

 private:
  UINT closeMessage_;
  int nonClientWidth_ = 0;
  int nonClientHeight_ = 0;
};
