// Helpers shared by the layer's controls: the extra window bytes every control keeps (font and state record),
// its text, the colour question to the parent and the WM_COMMAND notification.
#pragma once

#include <string>

#include "platform/gdi_dc.h"
#include "platform/gdi_object.h"
#include "platform/message_queue.h"
#include "platform/window_input.h"
#include "platform/window_manager.h"

namespace platform::controls {

// Extra window bytes of every control: the font, then the control's own state record.
constexpr int kFontSlot = 0;
constexpr int kStateSlot = static_cast<int>(sizeof(LONG_PTR));
constexpr int kControlExtra = 2 * static_cast<int>(sizeof(LONG_PTR));

inline HFONT FontOf(HWND window) {
  auto font = reinterpret_cast<HFONT>(GetWindowLongA(window, kFontSlot));
  return font != nullptr ? font : static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT));
}

inline std::string TextOf(HWND window) {
  int length = GetWindowTextLengthA(window);
  std::string text(static_cast<std::size_t>(length) + 1, '\0');
  GetWindowTextA(window, text.data(), length + 1);
  text.resize(static_cast<std::size_t>(length));
  return text;
}

// The control's state record, made on first use and freed by FreeState at WM_NCDESTROY.
template <typename State>
State& StateOf(HWND window) {
  auto* state = reinterpret_cast<State*>(GetWindowLongA(window, kStateSlot));
  if (state == nullptr) {
    state = new State;
    SetWindowLongA(window, kStateSlot, reinterpret_cast<LONG_PTR>(state));
  }
  return *state;
}

template <typename State>
void FreeState(HWND window) {
  delete reinterpret_cast<State*>(GetWindowLongA(window, kStateSlot));
  SetWindowLongA(window, kStateSlot, 0);
}

// WM_COMMAND with the control's id and a notification code, sent to a window (the parent as a rule).
inline void NotifyCommand(HWND target, HWND control, WORD code) {
  if (target != nullptr) {
    SendMessageA(target, WM_COMMAND, MAKEWPARAM(static_cast<WORD>(GetDlgCtrlID(control)), code),
                 reinterpret_cast<LPARAM>(control));
  }
}

// Asks the parent for the brush (and the colours set into the device context); the default answer otherwise.
inline HBRUSH AskColours(HWND window, HDC dc, UINT message) {
  HWND parent = GetParent(window);
  LRESULT brush = parent != nullptr
                      ? SendMessageA(parent, message, reinterpret_cast<WPARAM>(dc), reinterpret_cast<LPARAM>(window))
                      : 0;
  if (brush == 0)
    brush = DefWindowProcA(window, message, reinterpret_cast<WPARAM>(dc), reinterpret_cast<LPARAM>(window));
  return reinterpret_cast<HBRUSH>(brush);
}

inline POINT PointOfParam(LPARAM lParam) {
  return POINT{static_cast<short>(LOWORD(static_cast<std::uintptr_t>(lParam))),
               static_cast<short>(HIWORD(static_cast<std::uintptr_t>(lParam)))};
}

// Registers a system control class with the control's extra bytes.
inline void RegisterControlClass(LPCSTR name, WNDPROC procedure, UINT style) {
  WNDCLASSEXA windowClass{};
  windowClass.cbSize = sizeof windowClass;
  windowClass.style = style;
  windowClass.lpfnWndProc = procedure;
  windowClass.cbWndExtra = kControlExtra;
  windowClass.lpszClassName = name;
  windowClass.hCursor = LoadCursorA(nullptr, IDC_ARROW);
  RegisterSystemClass(windowClass);
}

}  // namespace platform::controls
