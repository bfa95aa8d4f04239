// The dialog manager: dialogs from templates built in code (empty or with items), modal and modeless on
// any thread, the default dialog procedure, EndDialog and keyboard navigation by IsDialogMessageA.
#pragma once

#include "platform/window_types.h"

using DLGPROC = INT_PTR (*)(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);

// A dialog template: the header, then (as Windows lays them out) menu, class and title as zero words for
// the empty templates the game builds; items are added in code after WM_INITDIALOG or before.
#pragma pack(push, 2)
struct DLGTEMPLATE {
  DWORD style;
  DWORD dwExtendedStyle;
  WORD cdit;
  short x;
  short y;
  short cx;
  short cy;
};
#pragma pack(pop)
static_assert(sizeof(DLGTEMPLATE) == 18);

// An item of a dialog made in code, as a resource compiler would lay it out: its style (WS_CHILD is added),
// place and size in dialog units, id, window class and text.
struct DLGITEMTEMPLATE {
  DWORD style;
  DWORD dwExtendedStyle;
  short x;
  short y;
  short cx;
  short cy;
  WORD id;
  LPCSTR className;
  LPCSTR title;
};

// A numbered dialog with its caption and items: the dialog manager makes the items with the dialog, in
// table order (the tab order), before WM_INITDIALOG, as from a compiled resource. header.cdit is the
// number of items.
struct DLGRESOURCE {
  DLGTEMPLATE header;
  LPCSTR title;
  const DLGITEMTEMPLATE* items;
};

constexpr DWORD DS_SETFONT = 0x40;
constexpr DWORD DS_MODALFRAME = 0x80;
constexpr DWORD DS_CENTER = 0x0800;

constexpr UINT DM_GETDEFID = WM_USER + 0;
constexpr UINT DM_SETDEFID = WM_USER + 1;
constexpr WPARAM DC_HASDEFID = 0x534B;

// WM_GETDLGCODE answers.
constexpr LRESULT DLGC_WANTARROWS = 0x0001;
constexpr LRESULT DLGC_WANTTAB = 0x0002;
constexpr LRESULT DLGC_WANTALLKEYS = 0x0004;
constexpr LRESULT DLGC_WANTMESSAGE = 0x0004;
constexpr LRESULT DLGC_HASSETSEL = 0x0008;
constexpr LRESULT DLGC_DEFPUSHBUTTON = 0x0010;
constexpr LRESULT DLGC_UNDEFPUSHBUTTON = 0x0020;
constexpr LRESULT DLGC_RADIOBUTTON = 0x0040;
constexpr LRESULT DLGC_WANTCHARS = 0x0080;
constexpr LRESULT DLGC_STATIC = 0x0100;
constexpr LRESULT DLGC_BUTTON = 0x2000;

// The dialog window class.
inline LPCSTR const WC_DIALOG = "#32770";

// Modal: disables the owner (whatever thread it belongs to), runs the dialog's loop on the calling thread
// and answers EndDialog's result; -1 when the dialog cannot be made.
INT_PTR DialogBoxIndirectParamA(HINSTANCE instance, const DLGTEMPLATE* dialogTemplate, HWND owner, DLGPROC procedure,
                                LPARAM parameter);
// Templates by number come from RegisterDialogTemplate.
INT_PTR DialogBoxParamA(HINSTANCE instance, LPCSTR templateName, HWND owner, DLGPROC procedure, LPARAM parameter);
HWND CreateDialogIndirectParamA(HINSTANCE instance, const DLGTEMPLATE* dialogTemplate, HWND owner, DLGPROC procedure,
                                LPARAM parameter);
HWND CreateDialogParamA(HINSTANCE instance, LPCSTR templateName, HWND owner, DLGPROC procedure, LPARAM parameter);
// Ends a modal dialog after the message being handled (a modeless one is only hidden; DestroyWindow ends it).
BOOL EndDialog(HWND dialog, INT_PTR result);
LRESULT DefDlgProcA(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
// Tab and Shift+Tab move the focus between WS_TABSTOP controls, Enter presses the default button (IDOK
// unless DM_SETDEFID said otherwise), Escape sends IDCANCEL; other messages for the dialog are dispatched.
// FALSE when the message is not for the dialog or its controls.
BOOL IsDialogMessageA(HWND dialog, MSG* message);
HWND GetNextDlgTabItem(HWND dialog, HWND control, BOOL previous);
BOOL MapDialogRect(HWND dialog, RECT* rect);
BOOL SetDlgItemTextA(HWND dialog, int id, LPCSTR text);
UINT GetDlgItemTextA(HWND dialog, int id, LPSTR buffer, int size);
BOOL SetDlgItemInt(HWND dialog, int id, UINT value, BOOL isSigned);
UINT GetDlgItemInt(HWND dialog, int id, BOOL* translated, BOOL isSigned);
LRESULT SendDlgItemMessageA(HWND dialog, int id, UINT message, WPARAM wParam, LPARAM lParam);
BOOL CheckDlgButton(HWND dialog, int id, UINT check);
UINT IsDlgButtonChecked(HWND dialog, int id);

namespace platform {

// Makes a template known by number for DialogBoxParamA and CreateDialogParamA (the game's resources).
void RegisterDialogTemplate(WORD id, const DLGTEMPLATE* dialogTemplate);
// The same for a dialog with its caption and items; the resource must outlive every dialog made from it.
void RegisterDialogResource(WORD id, const DLGRESOURCE* resource);
// Whether the calling thread is inside the loop of a modal dialog (a message box is one).
bool InModalDialog();
// The innermost of them, or null.
HWND InnermostModalDialog();

}  // namespace platform
