// The options and colour dialogs' tests: a slider's thumb dragged through the display's input, and a script
// run inside the modal loop of a dialog once it shows (nested loops included).
#pragma once

#include <functional>

#include "platform/trackbar.h"
#include "tests/windows/menu_dialog_test_support.h"

namespace options_testing {

using menu_dialog_testing::Pump;

// Drags the slider's thumb by dx pixels.
inline void DragThumb(HWND dialog, int id, int dx) {
  HWND slider = GetDlgItem(dialog, id);
  RECT thumb{};
  SendMessageA(slider, TBM_GETTHUMBRECT, 0, reinterpret_cast<LPARAM>(&thumb));
  POINT from{(thumb.left + thumb.right) / 2, (thumb.top + thumb.bottom) / 2};
  ClientToScreen(slider, &from);
  platform::InjectMouseMove(from.x, from.y);
  Pump();
  platform::InjectMouseButton(VK_LBUTTON, true);
  Pump();
  platform::InjectMouseMove(from.x + dx, from.y);
  Pump();
  platform::InjectMouseButton(VK_LBUTTON, false);
  Pump();
}

inline int SliderPosition(HWND dialog, int id) {
  return static_cast<int>(SendDlgItemMessageA(dialog, id, TBM_GETPOS, 0, 0));
}

// Runs the script once a visible dialog with the caption (any dialog for null) shows; the script should end it.
// The watch holds until it has run; call before the dialog opens.
class DialogWatch {
 public:
  DialogWatch(const char* caption, std::function<void(HWND)> script) : caption_(caption), script_(std::move(script)) {
    current() = this;
    timer_ = SetTimer(nullptr, 0, 10, [](HWND, UINT, UINT_PTR, DWORD) {
      DialogWatch* watch = current();
      if (watch == nullptr || watch->ran) return;
      HWND shown = FindWindowA(WC_DIALOG, watch->caption_);
      if (shown == nullptr || !IsWindowVisible(shown)) return;
      watch->ran = true;
      current() = nullptr;
      Pump();
      watch->script_(shown);
    });
  }
  ~DialogWatch() {
    KillTimer(nullptr, timer_);
    if (current() == this) current() = nullptr;
  }
  DialogWatch(const DialogWatch&) = delete;
  DialogWatch& operator=(const DialogWatch&) = delete;

  bool ran = false;

 private:
  static DialogWatch*& current() {
    static DialogWatch* watch = nullptr;
    return watch;
  }
  const char* caption_;
  std::function<void(HWND)> script_;
  UINT_PTR timer_ = 0;
};

}  // namespace options_testing
