// A test's script run inside a modal loop: once the window it waits for shows (a dialog, a pop-up), a timer of
// the calling thread runs the script there, as a user acting in the dialog would; and a menu command whose dialog
// a script works.
#pragma once

#include <functional>
#include <map>

#include "platform/dialog.h"
#include "platform/message_queue.h"
#include "platform/window_manager.h"
#include "tests/support/screen_input.h"

namespace screen_kit {

// The thread's timer of a script run inside modal loops, every 10 ms, killed with its owner: left behind, it would
// drive the next test's script a second time.
class ScriptTimer {
 public:
  explicit ScriptTimer(TIMERPROC tick) : id_(SetTimer(nullptr, 0, 10, tick)) {}
  ~ScriptTimer() { KillTimer(nullptr, id_); }
  ScriptTimer(const ScriptTimer&) = delete;
  ScriptTimer& operator=(const ScriptTimer&) = delete;

 private:
  UINT_PTR id_;
};

// What becomes of the window once the script has run in it.
enum class AfterScript {
  kLeave,            // the script ends it or leaves it to the test
  kClose,            // one still open is sent WM_CLOSE at once
  kCloseIfLeftOpen,  // one still open a second later is sent WM_CLOSE (forced)
};

class ModalScript {
 public:
  // Waits for what find answers (null while it is not there).
  ModalScript(std::function<HWND()> find, std::function<void(HWND)> script, AfterScript after = AfterScript::kClose)
      : find_(std::move(find)), script_(std::move(script)), after_(after) {
    timer_ = SetTimer(nullptr, 0, 10, &ModalScript::Tick);
    Scripts()[timer_] = this;
  }
  // Waits for a visible dialog with the caption (any dialog for null).
  ModalScript(const char* caption, std::function<void(HWND)> script, AfterScript after = AfterScript::kClose)
      : ModalScript([caption] { return ShownDialog(caption); }, std::move(script), after) {}
  ~ModalScript() { Stop(); }
  ModalScript(const ModalScript&) = delete;
  ModalScript& operator=(const ModalScript&) = delete;

  static HWND ShownDialog(const char* caption) {
    HWND dialog = FindWindowA(WC_DIALOG, caption);
    return dialog != nullptr && IsWindowVisible(dialog) ? dialog : nullptr;
  }

  bool ran = false;     // the window showed and the script ran in it
  bool forced = false;  // the script left it open: it was closed

 private:
  static std::map<UINT_PTR, ModalScript*>& Scripts() {
    static std::map<UINT_PTR, ModalScript*> scripts;
    return scripts;
  }
  void Stop() {
    if (timer_ == 0) return;
    KillTimer(nullptr, timer_);
    Scripts().erase(timer_);
    timer_ = 0;
  }
  static void Tick(HWND, UINT, UINT_PTR timer, DWORD) {
    auto found = Scripts().find(timer);
    if (found == Scripts().end()) {
      KillTimer(nullptr, timer);
      return;
    }
    ModalScript& self = *found->second;
    if (self.ran) {
      // Only a watch that closes what is left open a second later still ticks.
      if (IsWindow(self.shown_) && ++self.ticksAfter_ == 100) {
        self.forced = true;
        PostMessageA(self.shown_, WM_CLOSE, 0, 0);
      }
      return;
    }
    HWND shown = self.find_();
    if (shown == nullptr) return;
    self.ran = true;
    self.shown_ = shown;
    // A script may wait for a dialog of its own meanwhile, whose watch ticks on.
    if (self.after_ != AfterScript::kCloseIfLeftOpen) self.Stop();
    Pump();
    self.script_(shown);
    if (self.after_ == AfterScript::kClose && IsWindow(shown)) PostMessageA(shown, WM_CLOSE, 0, 0);
  }

  std::function<HWND()> find_;
  std::function<void(HWND)> script_;
  AfterScript after_;
  UINT_PTR timer_ = 0;
  HWND shown_ = nullptr;
  int ticksAfter_ = 0;
};

// What became of the dialog a menu command opened.
struct CommandRun {
  bool shown = false;   // a dialog showed and the script ran in it
  bool forced = false;  // the script left it open: the test closed it
};

// Sends the menu command to the main window; the script runs inside the modal loop of the first visible dialog
// that shows (its handle passed in) and should end it; one still open a second later is closed.
inline CommandRun RunCommand(HWND main, UINT command, const std::function<void(HWND)>& script) {
  CommandRun run;
  {
    ModalScript watch(static_cast<const char*>(nullptr), script, AfterScript::kCloseIfLeftOpen);
    SendMessageA(main, WM_COMMAND, command, 0);
    run = {watch.ran, watch.forced};
  }
  Pump();
  return run;
}

}  // namespace screen_kit
