// Tooltips: the tools and their texts in the control's record; the dispatcher hands the control the mouse
// messages of the windows it watches, it shows the tip below the cursor after the initial delay, hides it
// when the mouse leaves the tool, a button goes down or the automatic pop time has passed.
#include "platform/tooltip.h"

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <mutex>
#include <string>
#include <vector>

#include "platform/control_support.h"
#include "platform/gdi_draw.h"
#include "platform/gdi_text.h"
#include "platform/window_geometry.h"
#include "platform/window_input.h"
#include "platform/window_paint.h"

namespace platform {
namespace {

// Keeps a list of tools per tooltip window and drives one tip from mouse messages and three
// timers. RelayToToolTips passes a watched window's mouse message on as TTM_RELAYEVENT, and
// OnRelay finds the tool under the mouse and starts the show timer. When that fires, Show places
// the tip and starts the leave and pop timers; Pop hides it and stops them all. The tool under the
// mouse is an index into the list, so code that removes tools must adjust it. The watch list is
// shared by all tooltips and guarded by watchLock.
constexpr UINT_PTR kShowTimer = 1;
constexpr UINT_PTR kLeaveTimer = 2;
constexpr UINT_PTR kPopTimer = 3;
// Leaving is found by polling, since a mouse that moves to an unwatched window sends no message
// that would reach the tooltip.
constexpr UINT kLeaveCheckMs = 100;
constexpr int kDefaultInitial = 500;
constexpr int kCursorHeight = 20;  // the tip opens below the cursor's shape

// With TTF_IDISHWND the id is itself the window handle and the whole window is the tool; otherwise
// the tool is rect, in client coordinates of hwnd. In both cases hwnd receives the notifications.
struct Tool {
  UINT flags = 0;
  HWND hwnd = nullptr;
  UINT_PTR id = 0;
  RECT rect{};
  std::string text;
};

struct TipState {
  std::vector<Tool> tools;
  int current = -1;  // the tool under the mouse
  bool shown = false;
  bool clicked = false;  // a button went down over the current tool: no tip until the mouse leaves it
  bool active = true;
  int initial = kDefaultInitial;
  int autopop = 10 * kDefaultInitial;
  int reshow = kDefaultInitial / 5;
  int maxWidth = -1;
};

TipState& StateOf(HWND window) { return controls::StateOf<TipState>(window); }

// The windows watched for each tooltip.
struct Watch {
  HWND watched;
  HWND tooltip;
};
std::mutex watchLock;
// Call with watchLock held. The vector is never freed, so it stays usable while statics are
// destroyed at exit.
std::vector<Watch>& Watches() {
  static auto* watches = new std::vector<Watch>;
  return *watches;
}

HWND WatchedWindow(const Tool& tool) {
  return (tool.flags & TTF_IDISHWND) ? reinterpret_cast<HWND>(tool.id) : tool.hwnd;
}

// A null watched window matches every entry of the tooltip, which is how WM_DESTROY clears them
// all at once.
void Unwatch(HWND tooltip, HWND watched) {
  std::lock_guard lock(watchLock);
  auto& watches = Watches();
  watches.erase(std::remove_if(watches.begin(), watches.end(),
                               [&](const Watch& watch) {
                                 return watch.tooltip == tooltip && (watched == nullptr || watch.watched == watched);
                               }),
                watches.end());
}

// A text pointer from a description: resource numbers and the call-back marker give no text.
std::string TextFrom(LPCSTR text) {
  if (reinterpret_cast<std::uintptr_t>(text) < 0x10000 || text == reinterpret_cast<LPCSTR>(-1)) return {};
  return text;
}

// Accepts the shorter structure that ends before lParam; the handlers here must therefore not
// touch that field.
bool Readable(const TOOLINFOA* info) { return info != nullptr && info->cbSize >= offsetof(TOOLINFOA, lParam); }

int FindTool(const TipState& state, HWND hwnd, UINT_PTR id) {
  for (std::size_t i = 0; i < state.tools.size(); ++i) {
    if (state.tools[i].hwnd == hwnd && state.tools[i].id == id) return static_cast<int>(i);
  }
  return -1;
}

// The tool a mouse message of a window is over.
int ToolUnder(const TipState& state, HWND window, POINT client) {
  // The first match wins, so where rectangles overlap the tool added earlier gets the tip.
  for (std::size_t i = 0; i < state.tools.size(); ++i) {
    const Tool& tool = state.tools[i];
    if (tool.flags & TTF_IDISHWND) {
      if (reinterpret_cast<HWND>(tool.id) == window) return static_cast<int>(i);
    } else if (tool.hwnd == window && PtInRect(&tool.rect, client)) {
      return static_cast<int>(i);
    }
  }
  return -1;
}

void NotifyTool(HWND tooltip, const Tool& tool, UINT code) {
  if (tool.hwnd == nullptr) return;
  NMHDR header{tooltip, tool.id, code};
  SendMessageA(tool.hwnd, WM_NOTIFY, tool.id, reinterpret_cast<LPARAM>(&header));
}

// Stops the timers even when no tip is visible, which also cancels a pending show. It leaves
// current and clicked alone; callers reset them afterwards, because TTN_POP still has to go to the
// current tool.
void Pop(HWND window, TipState& state) {
  KillTimer(window, kShowTimer);
  KillTimer(window, kLeaveTimer);
  KillTimer(window, kPopTimer);
  if (!state.shown) return;
  // Cleared before the calls below, so a Pop made from within them returns early and does not
  // notify twice.
  state.shown = false;
  ShowWindow(window, SW_HIDE);
  if (state.current >= 0 && state.current < static_cast<int>(state.tools.size()))
    NotifyTool(window, state.tools[static_cast<std::size_t>(state.current)], TTN_POP);
}

// Needs a valid current index; it does not check it.
void SizeToText(HWND window, const TipState& state, POINT at) {
  const Tool& tool = state.tools[static_cast<std::size_t>(state.current)];
  HFONT font = controls::FontOf(window);
  int width = TextWidth(font, tool.text) + 8;
  int height = FontHeight(font) + 4;
  // Keeps the tip on the screen sideways: on a screen 800 wide, a tip 120 wide at x 750 moves to
  // 680. The inner max keeps the upper bound from falling below 0 when the tip is wider than the
  // screen, as clamp requires.
  int x = std::clamp(static_cast<int>(at.x), 0, std::max(0, GetSystemMetrics(SM_CXSCREEN) - width));
  int y = at.y + kCursorHeight;
  // Flips the tip above the point when it would cross the bottom: on a screen 600 high, a tip 17
  // high at y 590 would start at 610, so it goes to 573.
  if (y + height > GetSystemMetrics(SM_CYSCREEN)) y = at.y - height;
  SetWindowPos(window, HWND_TOPMOST, x, y, width, height, SWP_NOACTIVATE | SWP_SHOWWINDOW);
}

void Show(HWND window, TipState& state) {
  KillTimer(window, kShowTimer);
  if (!state.active || state.current < 0 || state.current >= static_cast<int>(state.tools.size())) return;
  if (state.tools[static_cast<std::size_t>(state.current)].text.empty()) return;
  POINT cursor;
  GetCursorPos(&cursor);
  state.shown = true;
  SizeToText(window, state, cursor);
  InvalidateRect(window, nullptr, TRUE);
  NotifyTool(window, state.tools[static_cast<std::size_t>(state.current)], TTN_SHOW);
  SetTimer(window, kLeaveTimer, kLeaveCheckMs, nullptr);
  // A pop time of 0 starts no timer, so the tip stays until the mouse leaves or a button goes
  // down.
  if (state.autopop > 0) SetTimer(window, kPopTimer, static_cast<UINT>(state.autopop), nullptr);
}

// Whether the cursor still lies over the current tool.
bool StillOver(const TipState& state) {
  if (state.current < 0 || state.current >= static_cast<int>(state.tools.size())) return false;
  POINT cursor;
  GetCursorPos(&cursor);
  HWND under = WindowFromPoint(cursor);
  const Tool& tool = state.tools[static_cast<std::size_t>(state.current)];
  HWND watched = WatchedWindow(tool);
  // A child of the watched window counts as part of it, so moving onto a child control does not
  // end the tip by itself.
  if (under != watched && !IsChild(watched, under)) return false;
  if (tool.flags & TTF_IDISHWND) return true;
  ScreenToClient(tool.hwnd, &cursor);
  return PtInRect(&tool.rect, cursor) != FALSE;
}

void OnRelay(HWND window, TipState& state, const MSG& message) {
  if (message.message == WM_MOUSEMOVE) {
    int under = ToolUnder(state, message.hwnd, controls::PointOfParam(message.lParam));
    // Moves within one tool neither restart the delay nor bring back a tip that was clicked away
    // or timed out.
    if (under == state.current) return;
    // Must come before current changes, so that TTN_POP reaches the tool being left.
    Pop(window, state);
    state.current = under;
    state.clicked = false;
    if (under < 0 || !state.active) return;
    if (state.initial <= 0) {
      Show(window, state);
    } else {
      SetTimer(window, kShowTimer, static_cast<UINT>(state.initial), nullptr);
      // Already runs during the delay, so a mouse that leaves before the tip opens cancels it and
      // clears current.
      SetTimer(window, kLeaveTimer, kLeaveCheckMs, nullptr);
    }
    return;
  }
  // The range covers the left, right and middle buttons, their releases and double clicks
  // included.
  if (message.message >= WM_LBUTTONDOWN && message.message <= WM_MBUTTONDBLCLK) {
    Pop(window, state);
    state.clicked = true;
    // Pop has just stopped this timer; without it nothing would notice the mouse leaving and clear
    // clicked, short of a move onto another tool.
    SetTimer(window, kLeaveTimer, kLeaveCheckMs, nullptr);
  }
}

void Paint(HWND window) {
  PAINTSTRUCT paint;
  HDC dc = BeginPaint(window, &paint);
  TipState& state = StateOf(window);
  RECT client;
  GetClientRect(window, &client);
  FillRect(dc, &client, GetSysColorBrush(COLOR_INFOBK));
  FrameRect(dc, &client, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
  // A paint can arrive when no tool is current; then just the background and frame are drawn.
  if (state.current >= 0 && state.current < static_cast<int>(state.tools.size())) {
    HGDIOBJ oldFont = SelectObject(dc, controls::FontOf(window));
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, GetSysColor(COLOR_INFOTEXT));
    const std::string& text = state.tools[static_cast<std::size_t>(state.current)].text;
    bool noPrefix = (GetWindowLongA(window, GWL_STYLE) & TTS_NOPREFIX) != 0;
    DrawTextA(dc, text.c_str(), -1, &client, DT_CENTER | DT_VCENTER | DT_SINGLELINE | (noPrefix ? DT_NOPREFIX : 0));
    SelectObject(dc, oldFont);
  }
  EndPaint(window, &paint);
}

LRESULT ToolTipProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_NCCREATE: {
      // Always a top-most popup without activation, whatever style it was made with.
      auto style = static_cast<DWORD>(GetWindowLongA(window, GWL_STYLE));
      SetWindowLongA(window, GWL_STYLE, static_cast<LONG_PTR>((style & ~(WS_CHILD | WS_VISIBLE)) | WS_POPUP));
      auto exStyle = static_cast<DWORD>(GetWindowLongA(window, GWL_EXSTYLE));
      SetWindowLongA(window, GWL_EXSTYLE, static_cast<LONG_PTR>(exStyle | WS_EX_TOOLWINDOW | WS_EX_TOPMOST));
      return TRUE;
    }
    case TTM_ADDTOOLA: {
      const auto* info = reinterpret_cast<const TOOLINFOA*>(lParam);
      if (!Readable(info)) return FALSE;
      TipState& state = StateOf(window);
      Tool tool{info->uFlags, info->hwnd, info->uId, info->rect, TextFrom(info->lpszText)};
      // Only tools with TTF_SUBCLASS enter the watch list; for the others the program has to send
      // TTM_RELAYEVENT itself.
      if (tool.flags & TTF_SUBCLASS) {
        std::lock_guard lock(watchLock);
        Watches().push_back({WatchedWindow(tool), window});
      }
      state.tools.push_back(std::move(tool));
      return TRUE;
    }
    case TTM_DELTOOLA: {
      const auto* info = reinterpret_cast<const TOOLINFOA*>(lParam);
      if (!Readable(info)) return 0;
      TipState& state = StateOf(window);
      int found = FindTool(state, info->hwnd, info->uId);
      if (found < 0) return 0;
      // Popped while the tool is still in the list, so its window gets TTN_POP.
      if (found == state.current) {
        Pop(window, state);
        state.current = -1;
      } else if (found < state.current) {
        --state.current;
      }
      Unwatch(window, WatchedWindow(state.tools[static_cast<std::size_t>(found)]));
      state.tools.erase(state.tools.begin() + found);
      return 0;
    }
    case TTM_NEWTOOLRECTA:
    case TTM_UPDATETIPTEXTA: {
      const auto* info = reinterpret_cast<const TOOLINFOA*>(lParam);
      if (!Readable(info)) return 0;
      TipState& state = StateOf(window);
      int found = FindTool(state, info->hwnd, info->uId);
      if (found < 0) return 0;
      Tool& tool = state.tools[static_cast<std::size_t>(found)];
      if (message == TTM_NEWTOOLRECTA) {
        tool.rect = info->rect;
      } else {
        tool.text = TextFrom(info->lpszText);
        if (state.shown && found == state.current) {
          RECT whole;
          GetWindowRect(window, &whole);
          // SizeToText adds the cursor height again, so taking it off here keeps the tip in place:
          // a top of 120 is passed as 100 and comes back as 120.
          SizeToText(window, state, POINT{whole.left, whole.top - kCursorHeight});
          InvalidateRect(window, nullptr, TRUE);
        }
      }
      return 0;
    }
    case TTM_GETTEXTA: {
      auto* info = reinterpret_cast<TOOLINFOA*>(lParam);
      if (!Readable(info) || info->lpszText == nullptr) return 0;
      TipState& state = StateOf(window);
      int found = FindTool(state, info->hwnd, info->uId);
      // The room includes the terminating zero, so the default of 80 copies at most 79 characters.
      // An unknown tool gives an empty string.
      std::size_t room = wParam != 0 ? static_cast<std::size_t>(wParam) : 80;
      std::string text = found >= 0 ? state.tools[static_cast<std::size_t>(found)].text : std::string();
      std::size_t length = std::min(text.size(), room - 1);
      std::memcpy(info->lpszText, text.data(), length);
      info->lpszText[length] = '\0';
      return static_cast<LRESULT>(length);
    }
    case TTM_GETTOOLCOUNT:
      return static_cast<LRESULT>(StateOf(window).tools.size());
    case TTM_SETDELAYTIME: {
      TipState& state = StateOf(window);
      // The time is a signed 16-bit value: 0xFFFF reads as -1 and restores the default. An
      // automatic time of 300 gives 300 initial, 3000 pop and 60 reshow.
      int ms = static_cast<short>(LOWORD(static_cast<std::uintptr_t>(lParam)));
      if (wParam == TTDT_AUTOMATIC) {
        int initial = ms < 0 ? kDefaultInitial : ms;
        state.initial = initial;
        state.autopop = 10 * initial;
        state.reshow = initial / 5;
        // An automatic pop time of zero would hide the tip at once.
        if (state.autopop == 0) state.autopop = 10 * kDefaultInitial;
      } else if (wParam == TTDT_INITIAL) {
        state.initial = ms < 0 ? kDefaultInitial : ms;
      } else if (wParam == TTDT_AUTOPOP) {
        state.autopop = ms < 0 ? 10 * kDefaultInitial : ms;
      } else if (wParam == TTDT_RESHOW) {
        state.reshow = ms < 0 ? kDefaultInitial / 5 : ms;
      }
      return 0;
    }
    case TTM_GETDELAYTIME: {
      TipState& state = StateOf(window);
      return wParam == TTDT_AUTOPOP ? state.autopop : wParam == TTDT_RESHOW ? state.reshow : state.initial;
    }
    case TTM_ACTIVATE: {
      TipState& state = StateOf(window);
      state.active = wParam != 0;
      // Pop also cancels a show that is still waiting for its delay.
      if (!state.active) Pop(window, state);
      return 0;
    }
    case TTM_POP:
      Pop(window, StateOf(window));
      return 0;
    case TTM_SETMAXTIPWIDTH: {
      TipState& state = StateOf(window);
      int previous = state.maxWidth;
      state.maxWidth = static_cast<int>(lParam);
      return previous;
    }
    case TTM_GETMAXTIPWIDTH:
      return StateOf(window).maxWidth;
    case TTM_RELAYEVENT:
      if (lParam != 0) OnRelay(window, StateOf(window), *reinterpret_cast<const MSG*>(lParam));
      return 0;
    case WM_TIMER: {
      TipState& state = StateOf(window);
      if (wParam == kShowTimer) {
        // Timers repeat until killed, and the show timer must fire only once per entry into a
        // tool.
        KillTimer(window, kShowTimer);
        // The mouse may have left during the delay without a relayed message, so its position is
        // checked afresh.
        if (!state.clicked && StillOver(state)) Show(window, state);
      } else if (wParam == kLeaveTimer) {
        if (!StillOver(state)) {
          Pop(window, state);
          // Forgetting the tool lets a return to it count as a new entry; OnRelay ignores moves
          // over the current tool.
          state.current = -1;
          state.clicked = false;
        }
      } else if (wParam == kPopTimer) {
        KillTimer(window, kPopTimer);
        // The current index is kept, so further moves over the same tool do not open the tip
        // again.
        Pop(window, state);
        SetTimer(window, kLeaveTimer, kLeaveCheckMs, nullptr);  // no new tip until the mouse leaves the tool
      }
      return 0;
    }
    case WM_SETFONT:
      SetWindowLongA(window, controls::kFontSlot, static_cast<LONG_PTR>(wParam));
      return 0;
    case WM_GETFONT:
      return GetWindowLongA(window, controls::kFontSlot);
    case WM_PAINT:
      Paint(window);
      return 0;
    case WM_ERASEBKGND:
      // Reports the background as erased, since Paint fills the whole client area; erasing first
      // would only add flicker.
      return 1;
    case WM_MOUSEACTIVATE:
      return MA_NOACTIVATE;
    case WM_NCHITTEST:
      // Lets mouse input pass to the window beneath, so the tip does not get in the way of the
      // tool it covers.
      return HTTRANSPARENT;
    case WM_DESTROY:
      // Taken off the watch list first, so no new mouse messages are relayed to a dying window.
      // The state must last through Pop and is freed later, in WM_NCDESTROY.
      Unwatch(window, nullptr);
      Pop(window, StateOf(window));
      return 0;
    case WM_NCDESTROY:
      controls::FreeState<TipState>(window);
      return DefWindowProcA(window, message, wParam, lParam);
    default:
      return DefWindowProcA(window, message, wParam, lParam);
  }
}

}  // namespace

void RelayToToolTips(const MSG& message) {
  if (message.message < WM_MOUSEMOVE || message.message > WM_MBUTTONDBLCLK) return;
  std::vector<HWND> tooltips;
  {
    // Targets are gathered under the lock and sent to after it is released: a handler may add or
    // delete tools, which takes the same non-recursive mutex and would deadlock.
    std::lock_guard lock(watchLock);
    for (const Watch& watch : Watches()) {
      // A tooltip with several tools in one window has several entries, but gets each message
      // once.
      if (watch.watched == message.hwnd && std::find(tooltips.begin(), tooltips.end(), watch.tooltip) == tooltips.end())
        tooltips.push_back(watch.tooltip);
    }
  }
  for (HWND tooltip : tooltips) SendMessageA(tooltip, TTM_RELAYEVENT, 0, reinterpret_cast<LPARAM>(&message));
}

void RegisterToolTipClass() {
  static std::once_flag once;
  std::call_once(once, [] { controls::RegisterControlClass("tooltips_class32", ToolTipProc, CS_SAVEBITS); });
}

}  // namespace platform
