// Records of owner-drawn menu items and controls: WM_MEASUREITEM and WM_DRAWITEM.
#pragma once

#include "platform/gdi_types.h"
#include "platform/window_types.h"

// The owner answers WM_MEASUREITEM by filling in the item's size, and later WM_DRAWITEM tells it
// what to paint, where and in which state.
constexpr UINT ODT_MENU = 1;
constexpr UINT ODT_LISTBOX = 2;
constexpr UINT ODT_COMBOBOX = 3;
constexpr UINT ODT_BUTTON = 4;
constexpr UINT ODT_STATIC = 5;

// Bits for itemAction, the reason for drawing.
constexpr UINT ODA_DRAWENTIRE = 0x0001;
constexpr UINT ODA_SELECT = 0x0002;
constexpr UINT ODA_FOCUS = 0x0004;

// Bits for itemState; several may be set together.
constexpr UINT ODS_SELECTED = 0x0001;
constexpr UINT ODS_GRAYED = 0x0002;
constexpr UINT ODS_DISABLED = 0x0004;
constexpr UINT ODS_CHECKED = 0x0008;
constexpr UINT ODS_FOCUS = 0x0010;
constexpr UINT ODS_DEFAULT = 0x0020;

struct MEASUREITEMSTRUCT {
  UINT CtlType;
  UINT CtlID;
  UINT itemID;
  // Width and height are the owner's answer.
  UINT itemWidth;
  UINT itemHeight;
  ULONG_PTR itemData;
};

struct DRAWITEMSTRUCT {
  UINT CtlType;
  UINT CtlID;
  UINT itemID;
  UINT itemAction;
  UINT itemState;
  HWND hwndItem;  // the menu's handle for ODT_MENU
  HDC hDC;
  RECT rcItem;
  ULONG_PTR itemData;
};
