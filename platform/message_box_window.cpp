// The message box window: text measured by the Shift-JIS layout, buttons in Windows' order, the default
// button taking Enter.
#include "platform/message_box_window.h"

#include <algorithm>
#include <string>
#include <vector>

#include "platform/controls.h"
#include "platform/dialog.h"
#include "platform/gdi_dc.h"
#include "platform/gdi_text.h"
#include "platform/message_box.h"
#include "platform/message_queue.h"
#include "platform/window_geometry.h"
#include "platform/window_input.h"
#include "platform/window_manager.h"

namespace platform {
namespace {

// Builds a message box as a modal dialog and answers the id of the button that closed it.
// ShowMessageBoxWindow gathers text, caption, type and button ids into one setup on its own stack
// and passes its address through the dialog's init parameter. The dialog procedure keeps that
// address in DWL_USER, creates and lays out the controls during WM_INITDIALOG, and later checks
// each command against the same button list before ending the dialog. The setup must therefore
// outlive the dialog, which the modal call ensures.
struct BoxSetup {
  std::string text;
  std::string caption;
  UINT type;
  std::vector<int> buttons;
};

// The default case stands for IDNO, so a new button id needs its own case or it would be labelled
// as No. The & marks the mnemonic letter.
const char* ButtonText(int id) {
  switch (id) {
    case IDOK:
      return "OK";
    case IDCANCEL:
      return "キャンセル";
    case IDABORT:
      return "中止(&A)";
    case IDRETRY:
      return "再試行(&R)";
    case IDIGNORE:
      return "無視(&I)";
    case IDYES:
      return "はい(&Y)";
    default:
      return "いいえ(&N)";
  }
}

// The order is both the left-to-right layout and the index that the default-button flag picks
// from. Icon and default bits are masked off first: 0x124 gives 4, MB_YESNO. Unknown types get a
// lone OK.
std::vector<int> ButtonsOf(UINT type) {
  switch (type & MB_TYPEMASK) {
    case MB_OKCANCEL:
      return {IDOK, IDCANCEL};
    case MB_ABORTRETRYIGNORE:
      return {IDABORT, IDRETRY, IDIGNORE};
    case MB_YESNOCANCEL:
      return {IDYES, IDNO, IDCANCEL};
    case MB_YESNO:
      return {IDYES, IDNO};
    case MB_RETRYCANCEL:
      return {IDRETRY, IDCANCEL};
    default:
      return {IDOK};
  }
}

constexpr int kButtonWidth = 80, kButtonHeight = 24, kMargin = 12, kIconSize = 32;

// Returns TRUE for the commands it handles and FALSE otherwise, leaving the rest to the dialog
// manager.
INT_PTR BoxProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  auto* setup = reinterpret_cast<BoxSetup*>(GetWindowLongA(dialog, DWL_USER));
  if (message == WM_INITDIALOG) {
    setup = reinterpret_cast<BoxSetup*>(lParam);
    SetWindowLongA(dialog, DWL_USER, lParam);
    SetWindowTextA(dialog, setup->caption.c_str());
    HFONT font = static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT));
    int lineHeight = FontHeight(font);
    int textWidth = 0, lines = 0;
    for (std::size_t start = 0;;) {
      std::size_t end = setup->text.find('\n', start);
      // On the last line end is npos, and substr clamps the oversized count to the rest of the
      // text. Empty text still counts as one line.
      textWidth = std::max(textWidth, TextWidth(font, setup->text.substr(start, end - start)));
      ++lines;
      if (end == std::string::npos) break;
      start = end + 1;
    }
    bool icon = (setup->type & MB_ICONMASK) != 0;
    int textLeft = kMargin + (icon ? kIconSize + kMargin : 0);
    // The gap of 8 lies only between buttons, hence the final subtraction: three buttons take 3 *
    // 88 - 8 = 256, so the box is at least 280 wide.
    int buttonsWidth = static_cast<int>(setup->buttons.size()) * (kButtonWidth + 8) - 8;
    int width = std::max(textLeft + textWidth + kMargin, buttonsWidth + 2 * kMargin);
    int textHeight = std::max(lines * lineHeight, icon ? kIconSize : 0);
    int height = kMargin + textHeight + kMargin + kButtonHeight + kMargin;
    // SS_NOPREFIX shows an & in the caller's text literally instead of as a mnemonic.
    HWND label = CreateWindowExA(0, "Static", setup->text.c_str(), WS_CHILD | WS_VISIBLE | SS_NOPREFIX, textLeft,
                                 kMargin, textWidth + 2, textHeight, dialog, nullptr, nullptr, nullptr);
    SendMessageA(label, WM_SETFONT, reinterpret_cast<WPARAM>(font), 0);
    if (icon) {
      const char* mark = (setup->type & MB_ICONMASK) == MB_ICONERROR         ? "×"
                         : (setup->type & MB_ICONMASK) == MB_ICONEXCLAMATION ? "！"
                         : (setup->type & MB_ICONMASK) == MB_ICONQUESTION    ? "？"
                                                                             : "ｉ";
      CreateWindowExA(0, "Static", mark, WS_CHILD | WS_VISIBLE | SS_CENTER | SS_CENTERIMAGE, kMargin, kMargin,
                      kIconSize, kIconSize, dialog, nullptr, nullptr, nullptr);
    }
    int defaultIndex = (setup->type & MB_DEFMASK) == MB_DEFBUTTON3   ? 2
                       : (setup->type & MB_DEFMASK) == MB_DEFBUTTON2 ? 1
                                                                     : 0;
    // MB_DEFBUTTON3 on a Yes/No box gives index 2 of 2 buttons and falls back to Yes.
    if (defaultIndex >= static_cast<int>(setup->buttons.size())) defaultIndex = 0;
    int x = (width - buttonsWidth) / 2;
    HWND defaultButton = nullptr;
    for (std::size_t i = 0; i < setup->buttons.size(); ++i) {
      bool isDefault = static_cast<int>(i) == defaultIndex;
      HWND button =
          CreateWindowExA(0, "Button", ButtonText(setup->buttons[i]),
                          WS_CHILD | WS_VISIBLE | WS_TABSTOP | (isDefault ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON), x,
                          height - kMargin - kButtonHeight, kButtonWidth, kButtonHeight, dialog,
                          reinterpret_cast<HMENU>(static_cast<std::intptr_t>(setup->buttons[i])), nullptr, nullptr);
      if (isDefault) defaultButton = button;
      x += kButtonWidth + 8;
    }
    // Makes Enter answer with this button's id.
    SendMessageA(dialog, DM_SETDEFID, static_cast<WPARAM>(setup->buttons[static_cast<std::size_t>(defaultIndex)]), 0);
    // Width and height so far are the client area; the frame is added around it, which can make
    // left and top negative, so the outer size is taken as differences.
    RECT frame{0, 0, width, height};
    AdjustWindowRectEx(&frame, static_cast<DWORD>(GetWindowLongA(dialog, GWL_STYLE)), FALSE,
                       static_cast<DWORD>(GetWindowLongA(dialog, GWL_EXSTYLE)));
    int frameWidth = frame.right - frame.left, frameHeight = frame.bottom - frame.top;
    SetWindowPos(dialog, nullptr, (GetSystemMetrics(SM_CXSCREEN) - frameWidth) / 2,
                 (GetSystemMetrics(SM_CYSCREEN) - frameHeight) / 2, frameWidth, frameHeight,
                 SWP_NOZORDER | SWP_NOACTIVATE);
    SetFocus(defaultButton);
    // FALSE keeps the dialog manager from moving the focus just set.
    return FALSE;
  }
  // A command arriving before WM_INITDIALOG has stored the setup finds null here and is ignored.
  if (message == WM_COMMAND && setup != nullptr) {
    int id = LOWORD(wParam);
    // Escape and the close box mean Cancel, which a box without it takes as its only button.
    if (id == IDCANCEL && std::find(setup->buttons.begin(), setup->buttons.end(), IDCANCEL) == setup->buttons.end()) {
      // With several buttons and no Cancel, as in Yes/No, Escape does nothing and the box stays
      // open.
      if (setup->buttons.size() != 1) return TRUE;
      id = setup->buttons.front();
    }
    if (std::find(setup->buttons.begin(), setup->buttons.end(), id) != setup->buttons.end()) EndDialog(dialog, id);
    return TRUE;
  }
  return FALSE;
}

}  // namespace

int ShowMessageBoxWindow(HWND owner, LPCSTR text, LPCSTR caption, UINT type) {
  BoxSetup setup{text != nullptr ? text : "", caption != nullptr ? caption : "Error", type, ButtonsOf(type)};
  // The template has no controls, and its 100 by 50 size is replaced during WM_INITDIALOG.
  static const DLGTEMPLATE kBox{
      WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_VISIBLE | DS_MODALFRAME, WS_EX_TOPMOST, 0, 0, 0, 100, 50};
  INT_PTR answer = DialogBoxIndirectParamA(nullptr, &kBox, owner, BoxProc, reinterpret_cast<LPARAM>(&setup));
  // A negative result means the dialog failed, reported as 0, which is no button's id.
  return answer < 0 ? 0 : static_cast<int>(answer);
}

}  // namespace platform
