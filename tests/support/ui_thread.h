// A user-interface thread for window tests: runs tasks on its own thread through a helper window and pumps
// its messages, so a test thread can inject input into modal loops that run there.
#pragma once

#include <functional>
#include <future>
#include <thread>

#include "platform/message_queue.h"
#include "platform/window_manager.h"

namespace window_testing {

class UiThread {
 public:
  UiThread() {
    std::promise<HWND> ready;
    std::future<HWND> helper = ready.get_future();
    thread_ = std::thread([&ready] {
      WNDCLASSA description{};
      description.lpfnWndProc = HelperProc;
      description.lpszClassName = "HalvoranUiThreadHelper";
      RegisterClassA(&description);  // once per process; later calls fail harmlessly
      ready.set_value(
          CreateWindowExA(0, "HalvoranUiThreadHelper", "", 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr));
      MSG message;
      while (GetMessageA(&message, nullptr, 0, 0) > 0) {
        TranslateMessage(&message);
        DispatchMessageA(&message);
      }
    });
    helper_ = helper.get();
  }
  ~UiThread() {
    Post([] { PostQuitMessage(0); });
    thread_.join();
  }
  UiThread(const UiThread&) = delete;
  UiThread& operator=(const UiThread&) = delete;

  // Runs a task on the thread (also inside its modal loops, which dispatch posted messages).
  void Post(std::function<void()> task) {
    PostMessageA(helper_, kRunTask, 0, reinterpret_cast<LPARAM>(new std::function<void()>(std::move(task))));
  }
  // Runs a task there and waits for it.
  template <typename Task>
  auto Run(Task task) -> decltype(task()) {
    std::packaged_task<decltype(task())()> packaged(std::move(task));
    auto result = packaged.get_future();
    Post([&packaged] { packaged(); });
    return result.get();
  }
  DWORD Id() { return GetWindowThreadProcessId(helper_, nullptr); }

 private:
  static constexpr UINT kRunTask = WM_APP + 77;
  static LRESULT HelperProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == kRunTask) {
      std::unique_ptr<std::function<void()>> task(reinterpret_cast<std::function<void()>*>(lParam));
      (*task)();
      return 0;
    }
    return DefWindowProcA(window, message, wParam, lParam);
  }

  std::thread thread_;
  HWND helper_ = nullptr;
};

}  // namespace window_testing
