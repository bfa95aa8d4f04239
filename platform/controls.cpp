// Buttons, statics and single-line edits drawn in the flat look; they tell their parent what happens through
// WM_COMMAND notifications and ask it for colours with the WM_CTLCOLOR messages.
#include "platform/controls.h"

#include <algorithm>
#include <atomic>
#include <mutex>
#include <string>
#include <vector>

#include "platform/combo_box.h"
#include "platform/dialog.h"
#include "platform/gdi_blit.h"
#include "platform/gdi_dc.h"
#include "platform/gdi_draw.h"
#include "platform/gdi_text.h"
#include "platform/list_box.h"
#include "platform/message_queue.h"
#include "platform/owner_draw.h"
#include "platform/scroll_bar.h"
#include "platform/sjis.h"
#include "platform/tab_control.h"
#include "platform/tooltip.h"
#include "platform/trackbar.h"
#include "platform/window_geometry.h"
#include "platform/window_input.h"
#include "platform/window_manager.h"
#include "platform/window_paint.h"

namespace platform {
namespace {

// Extra window bytes of every control: the font, then the control's own state record.
constexpr int kFontSlot = 0;
// The record follows the font, one LONG_PTR further on. With 8-byte LONG_PTRs the slots are at
// offsets 0 and 8, and the class reserves 16 bytes.
constexpr int kStateSlot = static_cast<int>(sizeof(LONG_PTR));
constexpr int kControlExtra = 2 * static_cast<int>(sizeof(LONG_PTR));

// The slot stays zero until WM_SETFONT arrives, so drawing and measuring fall back to the stock
// GUI font. WM_GETFONT still reports the bare slot, which may be 0.
HFONT FontOf(HWND window) {
  auto font = reinterpret_cast<HFONT>(GetWindowLongA(window, kFontSlot));
  return font != nullptr ? font : static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT));
}

// The buffer has one byte more than the text because GetWindowTextA also writes a terminating
// null. The final resize drops it, so size() counts text bytes only and an empty window gives an
// empty string.
std::string TextOf(HWND window) {
  int length = GetWindowTextLengthA(window);
  std::string text(static_cast<std::size_t>(length) + 1, '\0');
  GetWindowTextA(window, text.data(), length + 1);
  text.resize(static_cast<std::size_t>(length));
  return text;
}

// The parent gets the control id in the low word of wParam, the code in the high word and the
// control's handle in lParam. The message is sent, not posted, so the parent's handler has
// finished when this returns. Without a parent nothing is sent.
void Notify(HWND window, WORD code) {
  HWND parent = GetParent(window);
  if (parent != nullptr) {
    SendMessageA(parent, WM_COMMAND, MAKEWPARAM(static_cast<WORD>(GetDlgCtrlID(window)), code),
                 reinterpret_cast<LPARAM>(window));
  }
}

// The parent may set text colours in the device context while it answers, so painters must call
// this before they set colours of their own.
HBRUSH AskColours(HWND window, HDC dc, UINT message) {
  HWND parent = GetParent(window);
  LRESULT brush = parent != nullptr
                      ? SendMessageA(parent, message, reinterpret_cast<WPARAM>(dc), reinterpret_cast<LPARAM>(window))
                      : 0;
  // Zero means that there is no parent or that it gave no brush. The default procedure is then
  // asked the same question with the same arguments.
  if (brush == 0)
    brush = DefWindowProcA(window, message, reinterpret_cast<WPARAM>(dc), reinterpret_cast<LPARAM>(window));
  return reinterpret_cast<HBRUSH>(brush);
}

// Handles what buttons, statics and edits treat alike, and is called before their own switch. The
// answer alone can't show whether a message was taken, since 0 is a valid result, hence the
// separate handled flag. It touches the font slot but not the state slot, whose meaning differs
// between the controls.
LRESULT CommonMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam, bool* handled) {
  *handled = true;
  switch (message) {
    case WM_SETFONT:
      // Only the handle is stored. The control doesn't delete the font, so it must outlive its use
      // here.
      SetWindowLongA(window, kFontSlot, static_cast<LONG_PTR>(wParam));
      if (LOWORD(lParam)) InvalidateRect(window, nullptr, TRUE);
      return 0;
    case WM_GETFONT:
      return GetWindowLongA(window, kFontSlot);
    case WM_ENABLE:
    case WM_SETTEXT: {
      // The default procedure must run first: it stores the new text, which the repaint then reads
      // back through TextOf.
      LRESULT result = DefWindowProcA(window, message, wParam, lParam);
      InvalidateRect(window, nullptr, TRUE);
      return result;
    }
    case WM_ERASEBKGND:
      // Claims that the background is already erased. The paint handlers fill it themselves with
      // the parent's brush, and erasing here as well would only add flicker.
      return 1;
    default:
      *handled = false;
      return 0;
  }
}

// Buttons.

struct ButtonState {
  // Kept just as BM_SETCHECK passed it. Painting draws a mark for BST_CHECKED only.
  WPARAM check = BST_UNCHECKED;
  bool pushed = false;
  // True from a mouse press until its release or the loss of the capture. The space key sets
  // pushed without setting this.
  bool tracking = false;
  bool focused = false;
};

// The record is made on first use, so no creation message has to be handled. The window owns it,
// and the reference holds until WM_NCDESTROY deletes it.
ButtonState& ButtonOf(HWND window) {
  auto* state = reinterpret_cast<ButtonState*>(GetWindowLongA(window, kStateSlot));
  if (state == nullptr) {
    state = new ButtonState;
    SetWindowLongA(window, kStateSlot, reinterpret_cast<LONG_PTR>(state));
  }
  return *state;
}

// The button types are numbers within the masked bits, not separate flags, so callers compare the
// result with == and don't test single bits.
DWORD ButtonKind(HWND window) { return static_cast<DWORD>(GetWindowLongA(window, GWL_STYLE)) & BS_TYPEMASK; }

void PaintButton(HWND window) {
  PAINTSTRUCT paint;
  HDC dc = BeginPaint(window, &paint);
  ButtonState& state = ButtonOf(window);
  RECT client;
  GetClientRect(window, &client);
  DWORD kind = ButtonKind(window);
  bool enabled = IsWindowEnabled(window) != FALSE;
  if (kind == BS_OWNERDRAW) {
    // An owner-drawn button leaves the whole picture to its parent, which draws into the same
    // device context. The state is translated into ODS flags: pushed and focused, for example,
    // gives ODS_SELECTED | ODS_FOCUS.
    DRAWITEMSTRUCT draw{
        ODT_BUTTON,
        static_cast<UINT>(GetDlgCtrlID(window)),
        0,
        ODA_DRAWENTIRE,
        (state.pushed ? ODS_SELECTED : 0u) | (enabled ? 0u : ODS_DISABLED) | (state.focused ? ODS_FOCUS : 0u),
        window,
        dc,
        client,
        0};
    SendMessageA(GetParent(window), WM_DRAWITEM, static_cast<WPARAM>(GetDlgCtrlID(window)),
                 reinterpret_cast<LPARAM>(&draw));
    // This early way out needs its own EndPaint, as each BeginPaint must be paired with one.
    EndPaint(window, &paint);
    return;
  }
  // Group boxes, check boxes and radio buttons are filled with this brush. Push buttons use the
  // button face colour whatever the parent answers.
  HBRUSH background = AskColours(window, dc, WM_CTLCOLORBTN);
  HGDIOBJ oldFont = SelectObject(dc, FontOf(window));
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, GetSysColor(enabled ? COLOR_BTNTEXT : COLOR_GRAYTEXT));
  std::string text = TextOf(window);
  if (kind == BS_PUSHBUTTON || kind == BS_DEFPUSHBUTTON) {
    FillRect(dc, &client, GetSysColorBrush(COLOR_BTNFACE));
    RECT edge = client;
    if (kind == BS_DEFPUSHBUTTON) {
      FrameRect(dc, &edge, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
      // The black frame of a default button takes the outermost pixel, so the raised edge moves in
      // by one to stay visible inside it.
      InflateRect(&edge, -1, -1);
    }
    DrawEdge(dc, &edge, state.pushed ? EDGE_SUNKEN : EDGE_RAISED, BF_RECT);
    RECT textRect = client;
    // Only the caption moves by a pixel while the button is pushed. The face keeps its place and
    // swaps its raised edge for a sunken one.
    if (state.pushed) OffsetRect(&textRect, 1, 1);
    DrawTextA(dc, text.c_str(), -1, &textRect, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    if (state.focused) {
      RECT focus = client;
      InflateRect(&focus, -4, -4);
      FrameRect(dc, &focus, GetSysColorBrush(COLOR_BTNSHADOW));
    }
  } else if (kind == BS_GROUPBOX) {
    if (background != nullptr) FillRect(dc, &client, background);
    int height = FontHeight(FontOf(window));
    // The frame starts half a text line down, so that its top edge runs through the middle of the
    // caption. With a font 12 pixels high it begins 6 pixels below the top.
    RECT frame{client.left, client.top + height / 2, client.right, client.bottom};
    DrawEdge(dc, &frame, EDGE_ETCHED, BF_RECT);
    RECT label{client.left + 8, client.top, client.left + 8 + TextWidth(FontOf(window), text) + 4, client.top + height};
    // Painted after the frame to blot out the piece of its top edge behind the caption. Drawing
    // the frame later would strike through the text.
    if (background != nullptr) FillRect(dc, &label, background);
    label.left += 2;
    DrawTextA(dc, text.c_str(), -1, &label, DT_LEFT | DT_SINGLELINE);
  } else {
    if (background != nullptr) FillRect(dc, &client, background);
    bool radio = kind == BS_RADIOBUTTON || kind == BS_AUTORADIOBUTTON;
    int middle = (client.top + client.bottom) / 2;
    // A 13 by 13 square centred on the client height. In a client 20 pixels high the middle is 10
    // and the box runs from 4 to 17, the lower edge excluded.
    RECT box{client.left, middle - 6, client.left + 13, middle + 7};
    if (radio) {
      HGDIOBJ oldBrush = SelectObject(dc, GetStockObject(WHITE_BRUSH));
      Ellipse(dc, box.left, box.top, box.right, box.bottom);
      if (state.check == BST_CHECKED) {
        SelectObject(dc, GetStockObject(BLACK_BRUSH));
        // Moving in by 4 on each side leaves a dot 5 pixels wide inside the 13-pixel circle.
        Ellipse(dc, box.left + 4, box.top + 4, box.right - 4, box.bottom - 4);
      }
      SelectObject(dc, oldBrush);
    } else {
      FillRect(dc, &box, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
      RECT edge = box;
      DrawEdge(dc, &edge, EDGE_SUNKEN, BF_RECT);
      if (state.check == BST_CHECKED) {
        // The tick is drawn twice, the second time a pixel lower, to make the stroke thicker. With
        // the box at left 0 and the middle at 10, the first stroke runs (3,10), (5,12), (10,7).
        for (int i = 0; i < 2; ++i) {
          POINT tick[3] = {{box.left + 3, middle + i}, {box.left + 5, middle + 2 + i}, {box.left + 10, middle - 3 + i}};
          Polyline(dc, tick, 3);
        }
      }
    }
    RECT textRect{client.left + 17, client.top, client.right, client.bottom};
    DrawTextA(dc, text.c_str(), -1, &textRect, DT_LEFT | DT_VCENTER | DT_SINGLELINE);
  }
  // The control's font must not stay selected in the device context when painting ends.
  SelectObject(dc, oldFont);
  EndPaint(window, &paint);
}

// A click: automatic boxes change state (radio buttons uncheck their automatic siblings), then the parent hears.
void ClickButton(HWND window) {
  // Types other than the two automatic ones keep their check state here; their parent changes it,
  // if it wants to, on BN_CLICKED.
  DWORD kind = ButtonKind(window);
  if (kind == BS_AUTOCHECKBOX) {
    SendMessageA(window, BM_SETCHECK, ButtonOf(window).check == BST_CHECKED ? BST_UNCHECKED : BST_CHECKED, 0);
  } else if (kind == BS_AUTORADIOBUTTON) {
    // Only the radio buttons of its group: in creation order (children are kept topmost first, the reverse),
    // from the nearest sibling at or before it with WS_GROUP up to the next sibling with WS_GROUP.
    std::vector<HWND> order;
    for (HWND sibling = GetWindow(GetParent(window), GW_CHILD); sibling != nullptr;
         sibling = GetWindow(sibling, GW_HWNDNEXT)) {
      // Inserting at the front turns the topmost-first sibling list round into creation order.
      order.insert(order.begin(), sibling);
    }
    auto starts = [](HWND sibling) { return (GetWindowLongA(sibling, GWL_STYLE) & WS_GROUP) != 0; };
    // If the window isn't among the siblings, first equals the size of the list. The bounds test
    // then stops the walk back, and the loop below doesn't run.
    std::size_t first = static_cast<std::size_t>(std::find(order.begin(), order.end(), window) - order.begin());
    while (first > 0 && first < order.size() && !starts(order[first])) --first;
    // With siblings A (WS_GROUP), B, C and D (WS_GROUP), a click on C walks back to A, unchecks A
    // and B, and stops at D. The i != first test keeps the group's own first member from ending
    // the loop at once.
    for (std::size_t i = first; i < order.size(); ++i) {
      if (i != first && starts(order[i])) break;
      if (order[i] != window && ButtonKind(order[i]) == BS_AUTORADIOBUTTON)
        SendMessageA(order[i], BM_SETCHECK, BST_UNCHECKED, 0);
    }
    SendMessageA(window, BM_SETCHECK, BST_CHECKED, 0);
  }
  // Comes last so that the parent's handler already reads the new check state. The handler may do
  // anything, so nothing here touches the window afterwards.
  Notify(window, BN_CLICKED);
}

// With the mouse captured, positions left of or above the client area arrive as negative 16-bit
// values. The casts to short keep the sign: a low word of 0xFFFB is -5, not 65531.
bool ClientContains(HWND window, LPARAM lParam) {
  RECT client;
  GetClientRect(window, &client);
  POINT point{static_cast<short>(LOWORD(static_cast<std::uintptr_t>(lParam))),
              static_cast<short>(HIWORD(static_cast<std::uintptr_t>(lParam)))};
  return PtInRect(&client, point) != FALSE;
}

LRESULT ButtonProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  bool handled;
  LRESULT common = CommonMessage(window, message, wParam, lParam, &handled);
  if (handled) return common;
  switch (message) {
    case WM_PAINT:
      PaintButton(window);
      return 0;
    case WM_LBUTTONDOWN:
    // With CS_DBLCLKS the second of two quick presses arrives as a double-click message. Treating
    // it as a plain press keeps rapid clicking from losing every other click.
    case WM_LBUTTONDBLCLK: {
      ButtonState& state = ButtonOf(window);
      state.tracking = true;
      state.pushed = true;
      // The capture brings in moves and the release even when the pointer has left the button.
      SetCapture(window);
      SetFocus(window);
      // Drawn pushed at once, so that even a release right behind the press follows a pushed picture.
      InvalidateRect(window, nullptr, TRUE);
      UpdateWindow(window);
      return 0;
    }
    case WM_MOUSEMOVE: {
      ButtonState& state = ButtonOf(window);
      // While the mouse is held, the button springs up when the pointer leaves and goes down again
      // when it returns. It is redrawn only when that changes.
      if (state.tracking && state.pushed != ClientContains(window, lParam)) {
        state.pushed = !state.pushed;
        InvalidateRect(window, nullptr, TRUE);
      }
      return 0;
    }
    case WM_LBUTTONUP: {
      ButtonState& state = ButtonOf(window);
      if (!state.tracking) return 0;
      // Cleared before ReleaseCapture, which can bring WM_CAPTURECHANGED back into this procedure.
      // That handler then finds no press in progress and does nothing.
      state.tracking = false;
      state.pushed = false;
      ReleaseCapture();
      InvalidateRect(window, nullptr, TRUE);
      // A release outside the button cancels the click, though the state has been reset either
      // way.
      if (ClientContains(window, lParam)) ClickButton(window);
      return 0;
    }
    case WM_CAPTURECHANGED: {
      ButtonState& state = ButtonOf(window);
      // Something else took the mouse during a press. The button springs up without a click, and
      // the later release is ignored because tracking is false.
      if (state.tracking) {
        state.tracking = false;
        state.pushed = false;
        InvalidateRect(window, nullptr, TRUE);
      }
      return 0;
    }
    case WM_KEYDOWN:
      if (wParam == VK_SPACE) {
        ButtonOf(window).pushed = true;
        InvalidateRect(window, nullptr, TRUE);
      }
      return 0;
    case WM_KEYUP:
      // The space key clicks on release, and only if the button is still down, so a key-up whose
      // key-down went to another window does nothing.
      if (wParam == VK_SPACE && ButtonOf(window).pushed) {
        ButtonOf(window).pushed = false;
        InvalidateRect(window, nullptr, TRUE);
        ClickButton(window);
      }
      return 0;
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
      ButtonOf(window).focused = message == WM_SETFOCUS;
      InvalidateRect(window, nullptr, TRUE);
      return 0;
    case BM_CLICK:
      ClickButton(window);
      return 0;
    case BM_GETCHECK:
      return static_cast<LRESULT>(ButtonOf(window).check);
    case BM_SETCHECK:
      ButtonOf(window).check = wParam;
      InvalidateRect(window, nullptr, TRUE);
      return 0;
    case BM_GETSTATE: {
      ButtonState& state = ButtonOf(window);
      // One number carries both the check value and the flags: a checked button with the focus
      // gives BST_CHECKED | BST_FOCUS.
      return static_cast<LRESULT>(state.check) | (state.pushed ? BST_PUSHED : 0) | (state.focused ? BST_FOCUS : 0);
    }
    case BM_SETSTATE:
      ButtonOf(window).pushed = wParam != 0;
      InvalidateRect(window, nullptr, TRUE);
      return 0;
    case BM_SETSTYLE:
      // Only the type bits are replaced, so flags such as WS_GROUP survive. The kind is read from
      // the style each time it is needed, so the change takes effect with the next paint or click.
      SetWindowLongA(window, GWL_STYLE,
                     static_cast<LONG_PTR>((static_cast<DWORD>(GetWindowLongA(window, GWL_STYLE)) & ~BS_TYPEMASK) |
                                           (static_cast<DWORD>(wParam) & BS_TYPEMASK)));
      if (LOWORD(lParam)) InvalidateRect(window, nullptr, TRUE);
      return 0;
    // Tells the dialog keyboard handling what kind of button this is, so that it can move the
    // default button and treat radio buttons as a group.
    case WM_GETDLGCODE: {
      DWORD kind = ButtonKind(window);
      if (kind == BS_DEFPUSHBUTTON) return DLGC_BUTTON | DLGC_DEFPUSHBUTTON;
      if (kind == BS_PUSHBUTTON || kind == BS_OWNERDRAW) return DLGC_BUTTON | DLGC_UNDEFPUSHBUTTON;
      if (kind == BS_RADIOBUTTON || kind == BS_AUTORADIOBUTTON) return DLGC_BUTTON | DLGC_RADIOBUTTON;
      return DLGC_BUTTON;
    }
    case WM_NCDESTROY:
      delete reinterpret_cast<ButtonState*>(GetWindowLongA(window, kStateSlot));
      // Zeroed so that the window no longer holds a pointer to the deleted record.
      SetWindowLongA(window, kStateSlot, 0);
      return 0;
    default:
      return DefWindowProcA(window, message, wParam, lParam);
  }
}

// Statics.

LRESULT StaticProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  bool handled;
  LRESULT common = CommonMessage(window, message, wParam, lParam, &handled);
  if (handled) return common;
  // Read anew for each message, so a style changed at run time takes effect at once.
  DWORD style = static_cast<DWORD>(GetWindowLongA(window, GWL_STYLE));
  switch (message) {
    case WM_PAINT: {
      PAINTSTRUCT paint;
      HDC dc = BeginPaint(window, &paint);
      RECT client;
      GetClientRect(window, &client);
      DWORD kind = style & SS_TYPEMASK;
      if (kind == SS_OWNERDRAW) {
        DRAWITEMSTRUCT draw{
            ODT_STATIC, static_cast<UINT>(GetDlgCtrlID(window)), 0, ODA_DRAWENTIRE, 0, window, dc, client, 0};
        SendMessageA(GetParent(window), WM_DRAWITEM, static_cast<WPARAM>(GetDlgCtrlID(window)),
                     reinterpret_cast<LPARAM>(&draw));
      } else {
        HBRUSH background = AskColours(window, dc, WM_CTLCOLORSTATIC);
        const LOGBRUSH* fill = BrushOf(background);
        // A hollow brush means that the static is see-through: nothing is filled, and further down
        // the text is drawn without a background, so whatever lies beneath stays visible.
        if (fill != nullptr && fill->lbStyle != BS_NULL) FillRect(dc, &client, background);
        if (kind == SS_BITMAP) {
          // A static has no state record. Its state slot holds the image handle itself, which is
          // why this procedure frees nothing at WM_NCDESTROY.
          auto bitmap = reinterpret_cast<HBITMAP>(GetWindowLongA(window, kStateSlot));
          // With no image set, or a handle that isn't found, only the background appears. The
          // picture is drawn from the top left corner at its own size, without scaling.
          if (Bitmap* picture = FindBitmap(bitmap)) {
            HDC source = CreateCompatibleDC(dc);
            HGDIOBJ old = SelectObject(source, bitmap);
            BitBlt(dc, 0, 0, picture->Width(), picture->Height(), source, 0, 0, SRCCOPY);
            // The bitmap has to be taken out of the memory context before that is deleted, so that
            // it can be selected elsewhere again.
            SelectObject(source, old);
            DeleteDC(source);
          }
        } else {
          HGDIOBJ oldFont = SelectObject(dc, FontOf(window));
          if (fill == nullptr || fill->lbStyle == BS_NULL) SetBkMode(dc, TRANSPARENT);
          // Set after the parent was asked, so grey wins over the parent's text colour on a
          // disabled static.
          if (!IsWindowEnabled(window)) SetTextColor(dc, GetSysColor(COLOR_GRAYTEXT));
          std::string text = TextOf(window);
          // Kinds other than centre and right fall back to left-aligned, wrapped text.
          // SS_CENTERIMAGE adds DT_SINGLELINE as well, because DT_VCENTER has no effect without
          // it.
          UINT format = DT_WORDBREAK |
                        (kind == SS_CENTER  ? DT_CENTER
                         : kind == SS_RIGHT ? DT_RIGHT
                                            : DT_LEFT) |
                        ((style & SS_NOPREFIX) ? DT_NOPREFIX : 0) |
                        ((style & SS_CENTERIMAGE) ? DT_VCENTER | DT_SINGLELINE : 0);
          DrawTextA(dc, text.c_str(), -1, &client, format);
          SelectObject(dc, oldFont);
        }
      }
      EndPaint(window, &paint);
      return 0;
    }
    case STM_SETIMAGE: {
      // The earlier image goes back to the caller, who still owns it; the static deletes neither
      // the old image nor the new one.
      LONG_PTR previous = GetWindowLongA(window, kStateSlot);
      SetWindowLongA(window, kStateSlot, lParam);
      InvalidateRect(window, nullptr, TRUE);
      return previous;
    }
    case STM_GETIMAGE:
      return GetWindowLongA(window, kStateSlot);
    case WM_NCHITTEST:
      // HTTRANSPARENT lets the mouse through to the window beneath, so a label without SS_NOTIFY
      // doesn't swallow clicks meant for what lies under it.
      return (style & SS_NOTIFY) ? HTCLIENT : HTTRANSPARENT;
    case WM_LBUTTONDOWN:
      if (style & SS_NOTIFY) Notify(window, STN_CLICKED);
      return 0;
    case WM_GETDLGCODE:
      return DLGC_STATIC;
    default:
      return DefWindowProcA(window, message, wParam, lParam);
  }
}

// Edits: the text lives in the window text; the record keeps the caret, the selection and the limit.

struct EditState {
  // A byte offset into the text, not a character count. Readers cut it to the text length before
  // they index with it.
  std::size_t caret = 0;
  std::size_t anchor = 0;  // the other end of the selection
  // Counted in bytes, so a double-byte character uses up two. It holds for ReplaceSelection, but
  // not for text set through WM_SETTEXT.
  std::size_t limit = 30000;
  int pendingLead = -1;  // a lead byte waiting for its trail byte
  bool focused = false;
};

// Made on first use like the button's record and deleted at WM_NCDESTROY.
EditState& EditOf(HWND window) {
  auto* state = reinterpret_cast<EditState*>(GetWindowLongA(window, kStateSlot));
  if (state == nullptr) {
    state = new EditState;
    SetWindowLongA(window, kStateSlot, reinterpret_cast<LONG_PTR>(state));
  }
  return *state;
}

// Character boundaries of a Shift-JIS text: the start of the character before or after a boundary.
std::size_t PreviousBoundary(const std::string& text, std::size_t at) {
  // The walk starts at the beginning because a trail byte can have the value of a lead byte or a
  // letter, so stepping back from the middle would be ambiguous. For a double-byte character
  // followed by one letter, boundary 3 gives 2 and boundary 2 gives 0. Boundary 0 stays 0.
  std::size_t previous = 0;
  for (std::size_t i = 0; i < at;) {
    previous = i;
    i += (IsDBCSLeadByte(static_cast<BYTE>(text[i])) && i + 1 < text.size()) ? 2 : 1;
  }
  return previous;
}

// A lead byte at the very end has no partner and counts as one byte, so the result never passes
// the end of the text.
std::size_t NextBoundary(const std::string& text, std::size_t at) {
  if (at >= text.size()) return text.size();
  return at + ((IsDBCSLeadByte(static_cast<BYTE>(text[at])) && at + 1 < text.size()) ? 2 : 1);
}

// Goes straight to the default procedure. Sending WM_SETTEXT to the window would run through
// EditProc, which puts the caret back to 0 after each typed character.
void SetEditText(HWND window, const std::string& text) {
  DefWindowProcA(window, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text.c_str()));
  InvalidateRect(window, nullptr, TRUE);
}

// Replaces the selection with bytes (whole characters); false when the limit refuses them.
bool ReplaceSelection(HWND window, const std::string& bytes, bool notify) {
  EditState& state = EditOf(window);
  std::string text = TextOf(window);
  // Caret and anchor can stand in either order, so they are sorted here and cut to the text
  // length. If they are equal, the range is empty and the bytes are simply inserted.
  std::size_t start = std::min({state.caret, state.anchor, text.size()});
  std::size_t end = std::min(std::max(state.caret, state.anchor), text.size());
  // The limit is held against the resulting length: 10 bytes with 3 selected and 5 new ones make
  // 12. A refused change leaves text and selection as they were.
  if (text.size() - (end - start) + bytes.size() > state.limit) {
    if (notify) Notify(window, EN_MAXTEXT);
    return false;
  }
  text.replace(start, end - start, bytes);
  state.caret = state.anchor = start + bytes.size();
  SetEditText(window, text);
  if (notify) {
    // Sent after text and caret are up to date, so a handler that reads the edit sees the new
    // content.
    Notify(window, EN_UPDATE);
    Notify(window, EN_CHANGE);
  }
  return true;
}

// Read-only edits ignore typing silently, while a number edit beeps at anything but one ASCII
// digit. A double-byte character fails the size test and is refused too.
void TypeCharacter(HWND window, const std::string& character) {
  DWORD style = static_cast<DWORD>(GetWindowLongA(window, GWL_STYLE));
  if (style & ES_READONLY) return;
  if ((style & ES_NUMBER) && (character.size() != 1 || character[0] < '0' || character[0] > '9')) {
    MessageBeep(0);
    return;
  }
  ReplaceSelection(window, character, true);
}

void OnEditChar(HWND window, WPARAM code) {
  EditState& state = EditOf(window);
  auto byte = static_cast<std::uint8_t>(code & 0xFF);
  // Tested before everything else, since a trail byte can look like an ordinary letter. The two
  // bytes are joined and typed as one character, so half a character never gets into the text.
  if (state.pendingLead >= 0) {
    std::string character{static_cast<char>(state.pendingLead), static_cast<char>(byte)};
    state.pendingLead = -1;
    TypeCharacter(window, character);
    return;
  }
  if (byte == VK_BACK) {
    if (GetWindowLongA(window, GWL_STYLE) & ES_READONLY) return;
    if (state.caret == state.anchor) {
      std::string text = TextOf(window);
      if (state.caret == 0) return;
      // Without a selection, backspace first selects the character before the caret, and the
      // replacement below then deletes it. A double-byte character goes as a whole.
      state.anchor = PreviousBoundary(text, std::min(state.caret, text.size()));
    }
    ReplaceSelection(window, "", true);
    return;
  }
  // Other control characters, such as Enter, Tab and Escape, are not inserted.
  if (byte < 0x20) return;
  if (IsDBCSLeadByte(byte)) {
    state.pendingLead = byte;
    return;
  }
  TypeCharacter(window, std::string(1, static_cast<char>(byte)));
}

void OnEditKey(HWND window, WPARAM key) {
  EditState& state = EditOf(window);
  std::string text = TextOf(window);
  bool extend = GetKeyState(VK_SHIFT) < 0;
  std::size_t caret = std::min(state.caret, text.size());
  switch (key) {
    case VK_LEFT:
      caret = PreviousBoundary(text, caret);
      break;
    case VK_RIGHT:
      caret = NextBoundary(text, caret);
      break;
    case VK_HOME:
      caret = 0;
      break;
    case VK_END:
      caret = text.size();
      break;
    case VK_DELETE:
      if (GetWindowLongA(window, GWL_STYLE) & ES_READONLY) return;
      // As with backspace, an empty selection is first stretched over one character, here the one
      // after the caret. At the end of the text it stays empty and nothing is removed.
      if (state.caret == state.anchor) state.anchor = NextBoundary(text, caret);
      ReplaceSelection(window, "", true);
      return;
    default:
      return;
  }
  state.caret = caret;
  // With Shift held the anchor stays put and the selection grows or shrinks. Otherwise it follows
  // the caret, which drops the selection.
  if (!extend) state.anchor = caret;
  InvalidateRect(window, nullptr, TRUE);
}

constexpr int kEditMargin = 2;

// Where the text starts: after the margin, or against the right margin (ES_RIGHT) or in the middle (ES_CENTER)
// while it fits.
int EditTextLeft(HWND window, HFONT font, const std::string& text) {
  DWORD style = static_cast<DWORD>(GetWindowLongA(window, GWL_STYLE));
  RECT client;
  GetClientRect(window, &client);
  // In a client 100 pixels wide, a text of 40 leaves 100 - 4 - 40 = 56. ES_RIGHT then starts at 58
  // and ends at 98, and ES_CENTER starts at 30. Text that doesn't fit starts at the left margin
  // whatever its alignment.
  int room = client.right - 2 * kEditMargin - TextWidth(font, text);
  if (room <= 0 || (style & (ES_RIGHT | ES_CENTER)) == 0) return kEditMargin;
  return kEditMargin + ((style & ES_RIGHT) ? room : room / 2);
}

void PaintEdit(HWND window) {
  PAINTSTRUCT paint;
  HDC dc = BeginPaint(window, &paint);
  EditState& state = EditOf(window);
  DWORD style = static_cast<DWORD>(GetWindowLongA(window, GWL_STYLE));
  bool enabled = IsWindowEnabled(window) != FALSE;
  // Read-only and disabled edits ask for their colours as statics do, so a parent can tell them
  // from editable ones.
  HBRUSH background = AskColours(window, dc, (style & ES_READONLY) || !enabled ? WM_CTLCOLORSTATIC : WM_CTLCOLOREDIT);
  RECT client;
  GetClientRect(window, &client);
  if (background != nullptr) FillRect(dc, &client, background);
  HFONT font = FontOf(window);
  HGDIOBJ oldFont = SelectObject(dc, font);
  std::string text = TextOf(window);
  // One star for each byte keeps the length, so the caret and selection offsets still fit the
  // masked text. A double-byte character shows as two stars.
  if (style & ES_PASSWORD) text.assign(text.size(), '*');
  std::size_t start = std::min({state.caret, state.anchor, text.size()});
  std::size_t end = std::min(std::max(state.caret, state.anchor), text.size());
  int height = FontHeight(font);
  int top = (client.bottom - height) / 2;
  int left = EditTextLeft(window, font, text);
  SetBkMode(dc, TRANSPARENT);
  if (!enabled) SetTextColor(dc, GetSysColor(COLOR_GRAYTEXT));
  TextOutA(dc, left, top, text.c_str(), static_cast<int>(text.size()));
  if (state.focused && end > start) {
    // The selected part is painted over the finished line. Its place comes from the width of the
    // text before it, and it shows only while the edit has the focus.
    int from = left + TextWidth(font, std::string_view(text).substr(0, start));
    int to = left + TextWidth(font, std::string_view(text).substr(0, end));
    RECT selection{from, top, to, top + height};
    FillRect(dc, &selection, GetSysColorBrush(COLOR_HIGHLIGHT));
    SetTextColor(dc, GetSysColor(COLOR_HIGHLIGHTTEXT));
    std::string selected = text.substr(start, end - start);
    TextOutA(dc, from, top, selected.c_str(), static_cast<int>(selected.size()));
  }
  if (state.focused) {
    // The caret is a one-pixel column painted with the text; the record behind CreateCaret plays
    // no part in it.
    int x = left + TextWidth(font, std::string_view(text).substr(0, std::min(state.caret, text.size())));
    RECT caret{x, top, x + 1, top + height};
    FillRect(dc, &caret, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
  }
  SelectObject(dc, oldFont);
  EndPaint(window, &paint);
}

LRESULT EditProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  // Has to come before CommonMessage, which handles WM_SETTEXT completely. New text starts with
  // the caret at the front, no selection and no half-typed character.
  if (message == WM_SETTEXT) {
    EditState& state = EditOf(window);
    state.caret = state.anchor = 0;
    state.pendingLead = -1;
  }
  bool handled;
  LRESULT common = CommonMessage(window, message, wParam, lParam, &handled);
  if (handled) return common;
  switch (message) {
    case WM_PAINT:
      PaintEdit(window);
      return 0;
    case WM_CHAR:
      OnEditChar(window, wParam);
      return 0;
    case WM_KEYDOWN:
      OnEditKey(window, wParam);
      return 0;
    case WM_LBUTTONDOWN: {
      SetFocus(window);
      std::string text = TextOf(window);
      int x = static_cast<short>(LOWORD(static_cast<std::uintptr_t>(lParam))) -
              EditTextLeft(window, FontOf(window),
                           GetWindowLongA(window, GWL_STYLE) & ES_PASSWORD ? std::string(text.size(), '*') : text);
      std::size_t caret = 0;
      while (caret < text.size()) {
        std::size_t next = NextBoundary(text, caret);
        // The middle of a character decides on which side the caret lands. With characters 8
        // pixels wide, x = 11 passes the first middle at 4 but not the second at 12, so the caret
        // goes behind the first character.
        int middle = (TextWidth(FontOf(window), std::string_view(text).substr(0, caret)) +
                      TextWidth(FontOf(window), std::string_view(text).substr(0, next))) /
                     2;
        if (x < middle) break;
        caret = next;
      }
      EditState& state = EditOf(window);
      state.caret = state.anchor = caret;
      InvalidateRect(window, nullptr, TRUE);
      return 0;
    }
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
      EditOf(window).focused = message == WM_SETFOCUS;
      InvalidateRect(window, nullptr, TRUE);
      Notify(window, message == WM_SETFOCUS ? EN_SETFOCUS : EN_KILLFOCUS);
      return 0;
    case EM_LIMITTEXT:
      // Zero asks for the largest limit, which is in effect none.
      EditOf(window).limit = wParam == 0 ? 0x7FFFFFFE : wParam;
      return 0;
    case EM_GETLIMITTEXT:
      return static_cast<LRESULT>(EditOf(window).limit);
    case EM_SETSEL: {
      EditState& state = EditOf(window);
      std::size_t length = TextOf(window).size();
      // Negative positions mean the end of the text, and larger ones are cut to it. In a text of 5
      // bytes, 0 and -1 select everything, and 1 and 99 select bytes 1 to 5.
      auto clamp = [&](LONG_PTR value) { return value < 0 ? length : std::min<std::size_t>(value, length); };
      state.anchor = clamp(static_cast<LONG_PTR>(static_cast<int>(wParam)));
      state.caret = clamp(static_cast<int>(lParam));
      // A start of -1 removes the selection and leaves the caret at the end position.
      if (static_cast<int>(wParam) == -1) state.anchor = state.caret;
      InvalidateRect(window, nullptr, TRUE);
      return 0;
    }
    case EM_GETSEL: {
      EditState& state = EditOf(window);
      auto start = static_cast<DWORD>(std::min(state.caret, state.anchor));
      auto end = static_cast<DWORD>(std::max(state.caret, state.anchor));
      if (wParam != 0) *reinterpret_cast<DWORD*>(wParam) = start;
      if (lParam != 0) *reinterpret_cast<DWORD*>(lParam) = end;
      // The packed answer has only 16 bits for each end: a selection from 3 to 8 gives 0x00080003.
      // Longer texts need the two pointers, either of which may be null.
      return MAKELONG(static_cast<WORD>(start), static_cast<WORD>(end));
    }
    case EM_REPLACESEL:
      // A null pointer counts as empty text and so deletes the selection. The parent gets no
      // notification, and ES_READONLY isn't consulted, so programs can still change a read-only
      // edit.
      ReplaceSelection(window, lParam != 0 ? reinterpret_cast<LPCSTR>(lParam) : "", false);
      return 0;
    case EM_SETREADONLY: {
      DWORD style = static_cast<DWORD>(GetWindowLongA(window, GWL_STYLE));
      SetWindowLongA(window, GWL_STYLE, static_cast<LONG_PTR>(wParam ? style | ES_READONLY : style & ~ES_READONLY));
      InvalidateRect(window, nullptr, TRUE);
      return TRUE;
    }
    case WM_GETDLGCODE:
      // Asks the dialog keyboard handling to leave characters and arrow keys to the edit instead
      // of using them to move between controls.
      return DLGC_WANTCHARS | DLGC_HASSETSEL | DLGC_WANTARROWS;
    case WM_NCDESTROY:
      delete reinterpret_cast<EditState*>(GetWindowLongA(window, kStateSlot));
      SetWindowLongA(window, kStateSlot, 0);
      return 0;
    default:
      return DefWindowProcA(window, message, wParam, lParam);
  }
}

// Every class gets the same extra bytes for font and state, on which the slot offsets above rely.
// Only the edit has the I-beam as its cursor.
void RegisterControl(LPCSTR name, WNDPROC procedure, UINT style) {
  WNDCLASSEXA windowClass{};
  windowClass.cbSize = sizeof windowClass;
  windowClass.style = style;
  windowClass.lpfnWndProc = procedure;
  windowClass.cbWndExtra = kControlExtra;
  windowClass.lpszClassName = name;
  windowClass.hCursor = LoadCursorA(nullptr, std::string_view(name) == "Edit" ? IDC_IBEAM : IDC_ARROW);
  RegisterSystemClass(windowClass);
}

}  // namespace

// May be called repeatedly and from several threads: call_once registers the three classes of this
// unit a single time. The other registrations stand outside that guard and run on each call.
void RegisterControlClasses() {
  static std::once_flag once;
  std::call_once(once, [] {
    RegisterControl("Button", ButtonProc, CS_DBLCLKS);
    RegisterControl("Static", StaticProc, 0);
    RegisterControl("Edit", EditProc, CS_DBLCLKS);
  });
  RegisterScrollBarClass();
  RegisterListBoxClasses();
  RegisterComboBoxClass();
  RegisterTabControlClass();
  RegisterTrackbarClass();
  RegisterToolTipClass();
}

}  // namespace platform

namespace {

// One caret for the whole process, whatever window uses it. The lock guards all the fields below.
struct Caret {
  std::mutex lock;
  HWND window = nullptr;
  POINT position{0, 0};
  int width = 1, height = 12;
  // Counts hides, and 0 means shown. It starts at 1 because a new caret is hidden until the first
  // ShowCaret.
  int hidden = 1;
};

// The record is never deleted, so caret calls made while the program's static objects are being
// destroyed still find it.
Caret& TheCaret() {
  static Caret* caret = new Caret;
  return *caret;
}

}  // namespace

// Replaces any earlier caret and starts it hidden again. The bitmap is ignored, and the position
// stays where it was.
BOOL CreateCaret(HWND window, HBITMAP, int width, int height) {
  Caret& caret = TheCaret();
  std::lock_guard lock(caret.lock);
  caret.window = window;
  caret.width = width;
  caret.height = height;
  caret.hidden = 1;
  return TRUE;
}

// Only the window is cleared; size, position and hide count stay until the next CreateCaret or
// caret call.
BOOL DestroyCaret() {
  Caret& caret = TheCaret();
  std::lock_guard lock(caret.lock);
  caret.window = nullptr;
  return TRUE;
}

// Hides add up: after creation and two HideCaret calls the count is 3, and three shows are needed.
// It stops at 0, so surplus shows aren't saved against later hides. The window argument is
// ignored, and the result tells whether a caret exists.
BOOL ShowCaret(HWND) {
  Caret& caret = TheCaret();
  std::lock_guard lock(caret.lock);
  if (caret.hidden > 0) caret.hidden--;
  return caret.window != nullptr;
}

BOOL HideCaret(HWND) {
  Caret& caret = TheCaret();
  std::lock_guard lock(caret.lock);
  // Counted even when no caret exists, though CreateCaret sets the count back to 1.
  caret.hidden++;
  return caret.window != nullptr;
}

// The position is kept whether or not a caret exists, and GetCaretPos reads it back unchanged.
BOOL SetCaretPos(int x, int y) {
  Caret& caret = TheCaret();
  std::lock_guard lock(caret.lock);
  caret.position = POINT{x, y};
  return TRUE;
}

BOOL GetCaretPos(POINT* point) {
  if (point == nullptr) return FALSE;
  Caret& caret = TheCaret();
  std::lock_guard lock(caret.lock);
  *point = caret.position;
  return TRUE;
}
