// Menus and accelerators: menu bars, popup menus with submenus, checked, greyed and owner-drawn items,
// TrackPopupMenu's modal loop and accelerator tables.
#pragma once

#include "platform/gdi_types.h"
#include "platform/window_types.h"

constexpr UINT MF_BYCOMMAND = 0x0000;
constexpr UINT MF_STRING = 0x0000;
constexpr UINT MF_ENABLED = 0x0000;
constexpr UINT MF_UNCHECKED = 0x0000;
constexpr UINT MF_GRAYED = 0x0001;
constexpr UINT MF_DISABLED = 0x0002;
constexpr UINT MF_CHECKED = 0x0008;
constexpr UINT MF_POPUP = 0x0010;
constexpr UINT MF_OWNERDRAW = 0x0100;
constexpr UINT MF_BYPOSITION = 0x0400;
constexpr UINT MF_SEPARATOR = 0x0800;

constexpr UINT TPM_LEFTALIGN = 0x0000;
constexpr UINT TPM_RIGHTBUTTON = 0x0002;
constexpr UINT TPM_CENTERALIGN = 0x0004;
constexpr UINT TPM_RIGHTALIGN = 0x0008;
constexpr UINT TPM_NONOTIFY = 0x0080;
constexpr UINT TPM_RETURNCMD = 0x0100;

constexpr BYTE FVIRTKEY = 0x01;
constexpr BYTE FNOINVERT = 0x02;
constexpr BYTE FSHIFT = 0x04;
constexpr BYTE FCONTROL = 0x08;
constexpr BYTE FALT = 0x10;

struct ACCEL {
  BYTE fVirt;
  WORD key;
  WORD cmd;
};

struct HACCEL__;
using HACCEL = HACCEL__*;

HMENU CreateMenu();
HMENU CreatePopupMenu();
// Destroys the menu and its submenus.
BOOL DestroyMenu(HMENU menu);
BOOL IsMenu(HMENU menu);
// With MF_POPUP, id is the submenu; with MF_OWNERDRAW, item is the item data instead of a text.
BOOL AppendMenuA(HMENU menu, UINT flags, UINT_PTR id, LPCSTR item);
BOOL InsertMenuA(HMENU menu, UINT position, UINT flags, UINT_PTR id, LPCSTR item);
BOOL ModifyMenuA(HMENU menu, UINT position, UINT flags, UINT_PTR id, LPCSTR item);
BOOL RemoveMenu(HMENU menu, UINT position, UINT flags);
BOOL DeleteMenu(HMENU menu, UINT position, UINT flags);
// Answer the previous state, or -1 (0xFFFFFFFF) when the item is missing.
DWORD CheckMenuItem(HMENU menu, UINT item, UINT check);
BOOL EnableMenuItem(HMENU menu, UINT item, UINT enable);
UINT GetMenuState(HMENU menu, UINT item, UINT flags);
int GetMenuItemCount(HMENU menu);
UINT GetMenuItemID(HMENU menu, int position);
HMENU GetSubMenu(HMENU menu, int position);
int GetMenuStringA(HMENU menu, UINT item, LPSTR buffer, int size, UINT flags);
HMENU GetMenu(HWND window);
// Sets a top-level window's menu bar; the frame is redrawn and the client area shrinks.
BOOL SetMenu(HWND window, HMENU menu);
BOOL DrawMenuBar(HWND window);
// The window's own popup with a Close item (SC_CLOSE); revert restores it.
HMENU GetSystemMenu(HWND window, BOOL revert);
// A modal loop on the calling thread. The owner gets WM_ENTERMENULOOP, WM_INITMENU, WM_INITMENUPOPUP
// (per popup as it opens), WM_MEASUREITEM and WM_DRAWITEM for owner-drawn items, WM_MENUSELECT,
// WM_EXITMENULOOP, and only then the chosen item's WM_COMMAND, posted. TPM_RETURNCMD answers the id
// instead of posting.
BOOL TrackPopupMenu(HMENU menu, UINT flags, int x, int y, int reserved, HWND owner, const RECT* rect);

HACCEL CreateAcceleratorTableA(const ACCEL* entries, int count);
BOOL DestroyAcceleratorTable(HACCEL table);
// A key of the table sends WM_INITMENU and WM_INITMENUPOPUP for the window's menu item of the same id
// first; a greyed or disabled item, or a minimised window, gets no WM_COMMAND (the key still counts as
// translated).
int TranslateAcceleratorA(HWND window, HACCEL table, MSG* message);

namespace platform {

// Draws the items of a menu bar into its rectangle (window context coordinates).
void DrawMenuBarItems(HDC dc, HMENU menu, RECT bar);
// Runs the menu bar's loop for a click at a desktop point on the bar of a window.
void TrackMenuBar(HWND window, POINT point);
// The keyboard's way into the menu bar (SC_KEYMENU): a mnemonic opens its bar item's popup, 0 (Alt alone or
// F10) the first one; Left and Right go along the bar, Enter and the items' mnemonics choose, Esc closes.
void TrackMenuBarByKey(HWND window, char mnemonic);

}  // namespace platform
