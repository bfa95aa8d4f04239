// Input: focus, activation, mouse capture, the cursor, key state, keyboard translation, the move loop, and
// the entry points through which a display backend (or a test) feeds mouse and keyboard input.
#pragma once

#include <string_view>

#include "platform/window_types.h"

constexpr int VK_LBUTTON = 0x01;
constexpr int VK_RBUTTON = 0x02;
constexpr int VK_CANCEL = 0x03;
constexpr int VK_MBUTTON = 0x04;
constexpr int VK_BACK = 0x08;
constexpr int VK_TAB = 0x09;
constexpr int VK_RETURN = 0x0D;
constexpr int VK_SHIFT = 0x10;
constexpr int VK_CONTROL = 0x11;
constexpr int VK_MENU = 0x12;
constexpr int VK_ESCAPE = 0x1B;
constexpr int VK_SPACE = 0x20;
constexpr int VK_PRIOR = 0x21;
constexpr int VK_NEXT = 0x22;
constexpr int VK_END = 0x23;
constexpr int VK_HOME = 0x24;
constexpr int VK_LEFT = 0x25;
constexpr int VK_UP = 0x26;
constexpr int VK_RIGHT = 0x27;
constexpr int VK_DOWN = 0x28;
constexpr int VK_INSERT = 0x2D;
constexpr int VK_DELETE = 0x2E;
constexpr int VK_F1 = 0x70;
constexpr int VK_F2 = 0x71;
constexpr int VK_F3 = 0x72;
constexpr int VK_F4 = 0x73;
constexpr int VK_F5 = 0x74;
constexpr int VK_F6 = 0x75;
constexpr int VK_F7 = 0x76;
constexpr int VK_F8 = 0x77;
constexpr int VK_F9 = 0x78;
constexpr int VK_F10 = 0x79;
constexpr int VK_F11 = 0x7A;
constexpr int VK_F12 = 0x7B;

// Key flags of mouse messages.
constexpr WPARAM MK_LBUTTON = 0x0001;
constexpr WPARAM MK_RBUTTON = 0x0002;
constexpr WPARAM MK_SHIFT = 0x0004;
constexpr WPARAM MK_CONTROL = 0x0008;
constexpr WPARAM MK_MBUTTON = 0x0010;

// WM_MOUSEACTIVATE answers.
constexpr LRESULT MA_ACTIVATE = 1;
constexpr LRESULT MA_NOACTIVATE = 3;

// System commands.
constexpr WPARAM SC_SIZE = 0xF000;
constexpr WPARAM SC_MOVE = 0xF010;
constexpr WPARAM SC_MINIMIZE = 0xF020;
constexpr WPARAM SC_MAXIMIZE = 0xF030;
constexpr WPARAM SC_CLOSE = 0xF060;
constexpr WPARAM SC_KEYMENU = 0xF100;
constexpr WPARAM SC_RESTORE = 0xF120;

inline LPCSTR const IDC_ARROW = reinterpret_cast<LPCSTR>(static_cast<std::uintptr_t>(32512));
inline LPCSTR const IDC_IBEAM = reinterpret_cast<LPCSTR>(static_cast<std::uintptr_t>(32513));
inline LPCSTR const IDC_WAIT = reinterpret_cast<LPCSTR>(static_cast<std::uintptr_t>(32514));
inline LPCSTR const IDC_CROSS = reinterpret_cast<LPCSTR>(static_cast<std::uintptr_t>(32515));
inline LPCSTR const IDC_UPARROW = reinterpret_cast<LPCSTR>(static_cast<std::uintptr_t>(32516));
inline LPCSTR const IDC_SIZENWSE = reinterpret_cast<LPCSTR>(static_cast<std::uintptr_t>(32642));
inline LPCSTR const IDC_SIZENESW = reinterpret_cast<LPCSTR>(static_cast<std::uintptr_t>(32643));
inline LPCSTR const IDC_SIZEWE = reinterpret_cast<LPCSTR>(static_cast<std::uintptr_t>(32644));
inline LPCSTR const IDC_SIZENS = reinterpret_cast<LPCSTR>(static_cast<std::uintptr_t>(32645));
inline LPCSTR const IDC_SIZEALL = reinterpret_cast<LPCSTR>(static_cast<std::uintptr_t>(32646));
inline LPCSTR const IDC_NO = reinterpret_cast<LPCSTR>(static_cast<std::uintptr_t>(32648));
inline LPCSTR const IDC_HAND = reinterpret_cast<LPCSTR>(static_cast<std::uintptr_t>(32649));
inline LPCSTR const IDC_APPSTARTING = reinterpret_cast<LPCSTR>(static_cast<std::uintptr_t>(32650));

// Focus belongs to one window at a time; GetFocus answers it only on the window's own thread.
HWND SetFocus(HWND window);
HWND GetFocus();
// Activation of top-level windows: the active one comes to the front with the windows it owns above it.
HWND SetActiveWindow(HWND window);
HWND GetActiveWindow();
// Refused (FALSE) unless the calling thread is the foreground window's or its input is attached to it.
BOOL SetForegroundWindow(HWND window);
HWND GetForegroundWindow();
// Joins (on) or parts the input of two threads with message queues: they share the focus and either
// may set the foreground while the other holds it.
BOOL AttachThreadInput(DWORD attach, DWORD attachTo, BOOL on);
HWND SetCapture(HWND window);
BOOL ReleaseCapture();
HWND GetCapture();
BOOL GetCursorPos(POINT* point);
BOOL SetCursorPos(int x, int y);
// The system's shapes by their IDC_ ids (the handle is the id); other names have no cursor (null).
HCURSOR LoadCursorA(HINSTANCE instance, LPCSTR name);
HCURSOR SetCursor(HCURSOR cursor);
HCURSOR GetCursor();
int ShowCursor(BOOL show);
// Bit 15: the key is down; bit 0: it was pressed since the previous call (which this call clears).
short GetAsyncKeyState(int key);
short GetKeyState(int key);
void MessageBeep(UINT type);

namespace platform {

// Input from the display, in desktop coordinates. Each goes through the same routing as real input: capture,
// the window under the point, disabled windows, focus, double clicks of classes with CS_DBLCLKS.
void InjectMouseMove(int x, int y);
// button: VK_LBUTTON, VK_RBUTTON or VK_MBUTTON.
void InjectMouseButton(int button, bool down);
void InjectMouseWheel(int delta);
void InjectKey(int virtualKey, bool down);
// Typed text (UTF-8): one WM_CHAR per Shift-JIS byte to the focus window, lead byte first; characters
// code page 932 lacks are dropped.
void InjectText(std::string_view utf8);
// Clicks at a point: move, press, release.
void InjectClick(int x, int y, int button = 0x01);

// Marks a dialog's window as modal (or no longer): see BlockingModal in the window system.
void SetModalWindow(HWND window, bool modal);

// The move loop of a window dragged by its caption (or a part that answers HTCAPTION), run on its thread; the
// window follows the cursor from the screen point where the button was pressed, as late as the loop may start.
void RunMoveLoop(HWND window, POINT pressedAt);

}  // namespace platform
