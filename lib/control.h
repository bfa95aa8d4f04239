// Child controls: system controls made or attached in code, keyboard chaining, and the private messages
// that tell the parent about Esc, other keys and focus changes; the plain kinds that differ by class only.
#pragma once

#include "lib/window.h"
#include "platform/owner_draw.h"

// Posted to the parent window of a control.
constexpr UINT TQM_ControlEscape = WM_USER + 100;     // wParam VK_ESCAPE, lParam the key message's lParam
constexpr UINT TQM_ControlKey = WM_USER + 101;        // wParam the virtual key, lParam the key message's lParam
constexpr UINT TQM_ControlSetFocus = WM_USER + 102;   // wParam the window that lost the focus, lParam the control
constexpr UINT TQM_ControlKillFocus = WM_USER + 103;  // wParam the window that gets the focus, lParam the control

class tqCControl : public tqCWindow {
 public:
  tqCControl(const char* systemClass, tqCWindow* parent, int id, DWORD controlStyle);

  // Attaches to the parent dialog's item of the control's id when there is one.
  bool AttachDlgItem();
  // Attaches to the dialog item, or creates the control with the text at the rectangle.
  bool CreateWithText(const char* text, int left, int top, int controlWidth, int controlHeight);
  bool Create(int left, int top, int controlWidth, int controlHeight);
  using tqCWindow::Create;

  int OnMessage(tqCMessage& message) override;
  // Called by the parent's procedure for an owner-drawn item; the base draws nothing.
  virtual void DrawItem(const DRAWITEMSTRUCT* item);

  BYTE enterClick = 0;
  tqCWindow* previousControl = nullptr;
  tqCWindow* nextControl = nullptr;
  BYTE notifyEscape = 0;
  BYTE notifyKeys = 0;
  BYTE notifyFocus = 0;
  BYTE hoverFocus = 0;

 private:
  // Posts to the parent window when it has an object; a parent without one hears nothing.
  void PostToParent(UINT message, WPARAM wParam, LPARAM lParam);
};

class tqCStatic : public tqCControl {
 public:
  tqCStatic(tqCWindow* parent, int id, DWORD controlStyle) : tqCControl("Static", parent, id, controlStyle) {}
};

class tqCListBox : public tqCControl {
 public:
  tqCListBox(tqCWindow* parent, int id, DWORD controlStyle) : tqCControl("ListBox", parent, id, controlStyle) {}
};

class tqCComboBox : public tqCControl {
 public:
  tqCComboBox(tqCWindow* parent, int id, DWORD controlStyle) : tqCControl("ComboBox", parent, id, controlStyle) {}
};

class tqCTabControl : public tqCControl {
 public:
  tqCTabControl(tqCWindow* parent, int id, DWORD controlStyle)
      : tqCControl("SysTabControl32", parent, id, controlStyle) {}
};

class tqCTrackBar : public tqCControl {
 public:
  tqCTrackBar(tqCWindow* parent, int id, DWORD controlStyle)
      : tqCControl("msctls_trackbar32", parent, id, controlStyle) {}
};

class tqCPushButton : public tqCControl {
 public:
  tqCPushButton(tqCWindow* parent, int id, DWORD controlStyle) : tqCControl("Button", parent, id, controlStyle) {}
};
