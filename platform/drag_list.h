// Drag lists: list boxes whose rows the user drags, told to the parent through the registered message
// "commctrl_DragListMsg" with a DRAGLISTINFO.
#pragma once

#include "platform/window_types.h"

inline constexpr char DRAGLISTMSGSTRING[] = "commctrl_DragListMsg";

constexpr UINT DL_BEGINDRAG = WM_USER + 133;  // answer TRUE to drag
constexpr UINT DL_DRAGGING = WM_USER + 134;   // answer one of the cursors below
constexpr UINT DL_DROPPED = WM_USER + 135;
constexpr UINT DL_CANCELDRAG = WM_USER + 136;

constexpr LRESULT DL_CURSORSET = 0;
constexpr LRESULT DL_STOPCURSOR = 1;
constexpr LRESULT DL_COPYCURSOR = 2;
constexpr LRESULT DL_MOVECURSOR = 3;

struct DRAGLISTINFO {
  UINT uNotification;
  HWND hWnd;
  POINT ptCursor;  // desktop coordinates
};

// Makes a list box ("ListBox") a drag list; FALSE for any other window.
BOOL MakeDragList(HWND list);
// The row under a desktop point, or -1; with autoScroll a point above or below the list scrolls it a row.
int LBItemFromPt(HWND list, POINT screen, BOOL autoScroll);

namespace platform {

// Private to the layer: marks a list box as a drag list.
constexpr UINT kListMakeDragList = 0x03F1;
// The drag of a drag list's row from a button press at a desktop point: false when the parent refused it.
bool RunListDrag(HWND list, POINT screen);

}  // namespace platform
