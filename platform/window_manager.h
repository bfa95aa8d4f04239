// Window classes and windows: registration, creation and destruction, the tree, texts, window longs,
// properties and window state. Every function may be called from any thread.
#pragma once

#include "platform/window_types.h"

// Classes. Names compare without regard to ASCII case; the instance is not part of a class's identity
// (the program has one module). An atom from registration may stand for the name.
ATOM RegisterClassA(const WNDCLASSA* windowClass);
ATOM RegisterClassExA(const WNDCLASSEXA* windowClass);
// Fails while windows of the class exist, and for the layer's own classes.
BOOL UnregisterClassA(LPCSTR className, HINSTANCE instance);
BOOL GetClassInfoA(HINSTANCE instance, LPCSTR className, WNDCLASSA* windowClass);
BOOL GetClassInfoExA(HINSTANCE instance, LPCSTR className, WNDCLASSEXA* windowClass);

// Creates a window owned by the calling thread. The class procedure gets WM_NCCREATE (answering 0
// fails the creation) and WM_CREATE (answering -1 destroys the window and fails), both with a
// CREATESTRUCTA in lParam. With WS_CHILD the parent is parent and menu is the child id; otherwise
// parent names the owner (its top-level window is taken) and menu is the window's menu.
HWND CreateWindowExA(DWORD exStyle, LPCSTR className, LPCSTR windowName, DWORD style, int x, int y, int width,
                     int height, HWND parent, HMENU menu, HINSTANCE instance, LPVOID createParameter);
inline HWND CreateWindowA(LPCSTR className, LPCSTR windowName, DWORD style, int x, int y, int width, int height,
                          HWND parent, HMENU menu, HINSTANCE instance, LPVOID createParameter) {
  return CreateWindowExA(0, className, windowName, style, x, y, width, height, parent, menu, instance, createParameter);
}

// Destroys a window of the calling thread (other threads get ERROR_ACCESS_DENIED): its owned windows
// first, then WM_DESTROY to the window, the same for every child (parent before child), WM_NCDESTROY
// after a window's children are gone. Queued messages and timers of the window are dropped.
BOOL DestroyWindow(HWND window);
BOOL IsWindow(HWND window);
// The parent of a child window, the owner of a WS_POPUP window, else null.
HWND GetParent(HWND window);
// Moves a window under a new parent (null: a top-level window); answers the previous parent.
HWND SetParent(HWND window, HWND newParent);
BOOL IsChild(HWND parent, HWND window);
// Siblings are in z-order, topmost first; a new window starts at the top of its siblings.
HWND GetWindow(HWND window, UINT relation);
HWND GetTopWindow(HWND parent);
// Top-level windows by class and/or text (either may be null); both compare without ASCII case.
HWND FindWindowA(LPCSTR className, LPCSTR windowName);
DWORD GetWindowThreadProcessId(HWND window, DWORD* processId);

// Texts go through WM_SETTEXT / WM_GETTEXT / WM_GETTEXTLENGTH, sent across threads when needed.
BOOL SetWindowTextA(HWND window, LPCSTR text);
int GetWindowTextA(HWND window, LPSTR buffer, int bufferSize);
int GetWindowTextLengthA(HWND window);
int GetClassNameA(HWND window, LPSTR buffer, int bufferSize);

// Window longs are pointer-wide on this layer, so GWL_WNDPROC and GWL_USERDATA hold whole pointers.
// A non-negative index reads the pointer-wide value at that byte offset of the extra window bytes.
LONG_PTR GetWindowLongA(HWND window, int index);
LONG_PTR SetWindowLongA(HWND window, int index, LONG_PTR value);
inline LONG_PTR GetWindowLongPtrA(HWND window, int index) { return GetWindowLongA(window, index); }
inline LONG_PTR SetWindowLongPtrA(HWND window, int index, LONG_PTR value) {
  return SetWindowLongA(window, index, value);
}

// Calls a procedure (as saved from GWL_WNDPROC) directly; a null procedure answers 0.
LRESULT CallWindowProcA(WNDPROC procedure, HWND window, UINT message, WPARAM wParam, LPARAM lParam);
// Default handling: WM_CLOSE destroys the window; WM_NCCREATE answers TRUE; WM_SETTEXT, WM_GETTEXT and
// WM_GETTEXTLENGTH keep the window text; WM_PAINT validates the window; WM_MOUSEWHEEL goes on to the
// parent of a child window; everything else answers 0.
LRESULT DefWindowProcA(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

// Properties: named handles per window (names without ASCII case, or atoms). Dropped with the window.
BOOL SetPropA(HWND window, LPCSTR name, HANDLE value);
HANDLE GetPropA(HWND window, LPCSTR name);
HANDLE RemovePropA(HWND window, LPCSTR name);

// Visibility, minimise/maximise and enabling, as style bits; ShowWindow answers whether the window was
// visible, EnableWindow whether it was disabled. Showing a window invalidates it.
BOOL ShowWindow(HWND window, int command);
BOOL IsWindowVisible(HWND window);
BOOL IsIconic(HWND window);
BOOL IsZoomed(HWND window);
BOOL EnableWindow(HWND window, BOOL enable);
BOOL IsWindowEnabled(HWND window);

HWND GetDlgItem(HWND dialog, int id);
int GetDlgCtrlID(HWND window);

namespace platform {

// Registers a class of the layer itself (the standard controls): visible to GetClassInfoA with any
// instance and never unregistered.
ATOM RegisterSystemClass(const WNDCLASSEXA& windowClass);

}  // namespace platform
