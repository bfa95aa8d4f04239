// The tooltip wrapper: a "tooltips_class32" window whose tools are the owner's controls, named by window.
#include "lib/tooltip.h"

#include "platform/message_queue.h"

tqCToolTip::tqCToolTip(tqCWindow* ownerObject) : tqCWindow("tooltips_class32", ownerObject, 0), owner(ownerObject) {
  style = TTS_ALWAYSTIP;
}

LRESULT tqCToolTip::AddTool(HWND control, const char* text) {
  TOOLINFOA tool{};
  tool.cbSize = sizeof tool;
  tool.uFlags = TTF_IDISHWND | TTF_SUBCLASS;
  tool.hwnd = owner != nullptr ? owner->window : nullptr;
  tool.uId = reinterpret_cast<UINT_PTR>(control);
  tool.lpszText = const_cast<LPSTR>(text);
  return SendMessageA(window, TTM_ADDTOOLA, 0, reinterpret_cast<LPARAM>(&tool));
}
