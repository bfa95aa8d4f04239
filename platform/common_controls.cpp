// The common controls' start-up call and their WM_NOTIFY helper.
#include "platform/common_controls.h"

#include "platform/controls.h"
#include "platform/message_queue.h"
#include "platform/window_manager.h"

// The common controls' start-up call simply runs the layer's one class registration, and
// notifications go to the parent synchronously, so their header can live on the stack.
void InitCommonControls() { platform::RegisterControlClasses(); }

LRESULT platform::controls::NotifyParent(HWND control, UINT code) {
  HWND parent = GetParent(control);
  if (parent == nullptr) return 0;
  NMHDR header{control, static_cast<UINT_PTR>(GetDlgCtrlID(control)), code};
  return SendMessageA(parent, WM_NOTIFY, header.idFrom, reinterpret_cast<LPARAM>(&header));
}
