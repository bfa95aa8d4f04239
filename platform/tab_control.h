// The tab control ("SysTabControl32"): a row (or rows) of tabs over a display area, TCM_* messages and
// TCN_SELCHANGING/TCN_SELCHANGE through WM_NOTIFY.
#pragma once

#include "platform/common_controls.h"
#include "platform/gdi_types.h"

// Defines the numbers and records a program shares with the tab control: style bits, item and
// hit-test structures, messages and notification codes. A caller fills a TCITEMA, sets its mask to
// say which fields count, and passes its address in a message's lParam. RegisterTabControlClass
// must run before a window of the class is created.
constexpr DWORD TCS_BUTTONS = 0x0100;
constexpr DWORD TCS_MULTILINE = 0x0200;
constexpr DWORD TCS_FIXEDWIDTH = 0x0400;
constexpr DWORD TCS_FOCUSONBUTTONDOWN = 0x1000;
constexpr DWORD TCS_FOCUSNEVER = 0x8000;

constexpr UINT TCIF_TEXT = 0x0001;
constexpr UINT TCIF_IMAGE = 0x0002;
constexpr UINT TCIF_PARAM = 0x0008;
constexpr UINT TCIF_STATE = 0x0010;

struct TCITEMA {
  UINT mask;
  DWORD dwState;
  DWORD dwStateMask;
  LPSTR pszText;
  int cchTextMax;
  int iImage;
  LPARAM lParam;
};

struct TCHITTESTINFO {
  POINT pt;
  UINT flags;
};
constexpr UINT TCHT_NOWHERE = 0x0001;
// Two bits, 0x0002 and 0x0004, so test flags against it with a mask; a hit may carry just one of
// them.
constexpr UINT TCHT_ONITEM = 0x0006;

constexpr UINT TCM_FIRST = 0x1300;
constexpr UINT TCM_GETITEMCOUNT = TCM_FIRST + 4;
constexpr UINT TCM_GETITEMA = TCM_FIRST + 5;
constexpr UINT TCM_SETITEMA = TCM_FIRST + 6;
constexpr UINT TCM_INSERTITEMA = TCM_FIRST + 7;
constexpr UINT TCM_DELETEITEM = TCM_FIRST + 8;
constexpr UINT TCM_DELETEALLITEMS = TCM_FIRST + 9;
constexpr UINT TCM_GETITEMRECT = TCM_FIRST + 10;
constexpr UINT TCM_GETCURSEL = TCM_FIRST + 11;
constexpr UINT TCM_SETCURSEL = TCM_FIRST + 12;
constexpr UINT TCM_HITTEST = TCM_FIRST + 13;
constexpr UINT TCM_ADJUSTRECT = TCM_FIRST + 40;
constexpr UINT TCM_SETITEMSIZE = TCM_FIRST + 41;
constexpr UINT TCM_GETROWCOUNT = TCM_FIRST + 44;
constexpr UINT TCM_GETCURFOCUS = TCM_FIRST + 47;
constexpr UINT TCM_SETCURFOCUS = TCM_FIRST + 48;

// The codes are negative numbers held unsigned: -550 becomes 4294966746, and TCN_SELCHANGE, one
// less, is 4294966745.
constexpr UINT TCN_FIRST = static_cast<UINT>(-550);
constexpr UINT TCN_KEYDOWN = TCN_FIRST - 0;
constexpr UINT TCN_SELCHANGE = TCN_FIRST - 1;
constexpr UINT TCN_SELCHANGING = TCN_FIRST - 2;

namespace platform {

// Registers "SysTabControl32" (once).
void RegisterTabControlClass();

}  // namespace platform
