// Message boxes: the headless box (printed, recorded, answered from a script) and the backend hook.
#include "platform/message_box.h"

#include <atomic>
#include <cstdio>
#include <deque>
#include <mutex>

#include "platform/sjis.h"

namespace platform {
namespace {

struct HeadlessBoxes {
  std::mutex mutex;
  std::deque<int> scriptedAnswers;
  std::vector<ShownMessageBox> shown;
  bool echo = true;
};

HeadlessBoxes& Boxes() {
  static HeadlessBoxes* boxes = new HeadlessBoxes;  // outlives every static destructor
  return *boxes;
}

std::atomic<MessageBoxHandler> installedHandler{nullptr};

// The button the box's default flag picks: the buttons of each type in Windows' order, and the
// first one when the flag names a button the type lacks.
int DefaultAnswer(UINT type) {
  static constexpr int kButtons[][3] = {
      {IDOK, 0, 0},                  // MB_OK
      {IDOK, IDCANCEL, 0},           // MB_OKCANCEL
      {IDABORT, IDRETRY, IDIGNORE},  // MB_ABORTRETRYIGNORE
      {IDYES, IDNO, IDCANCEL},       // MB_YESNOCANCEL
      {IDYES, IDNO, 0},              // MB_YESNO
      {IDRETRY, IDCANCEL, 0},        // MB_RETRYCANCEL
  };
  UINT kind = type & MB_TYPEMASK;
  if (kind >= std::size(kButtons)) kind = MB_OK;
  UINT button = (type & MB_DEFMASK) == MB_DEFBUTTON3 ? 2 : (type & MB_DEFMASK) == MB_DEFBUTTON2 ? 1 : 0;
  int answer = kButtons[kind][button];
  return answer != 0 ? answer : kButtons[kind][0];
}

int HeadlessMessageBox(HWND owner, LPCSTR text, LPCSTR caption, UINT type) {
  ShownMessageBox box{owner, text != nullptr ? text : "", caption != nullptr ? caption : "Error", type, 0};
  bool echo;
  {
    HeadlessBoxes& boxes = Boxes();
    std::lock_guard lock(boxes.mutex);
    if (boxes.scriptedAnswers.empty()) {
      box.answer = DefaultAnswer(type);
    } else {
      box.answer = boxes.scriptedAnswers.front();
      boxes.scriptedAnswers.pop_front();
    }
    boxes.shown.push_back(box);
    echo = boxes.echo;
  }
  if (echo) {
// g++ 12 at -O3 takes the joined strings for overlapping copies (a false -Wrestrict).
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wrestrict"
#endif
    std::string line = "[" + SjisToUtf8(box.caption) + "] " + SjisToUtf8(box.text) + "\n";
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic pop
#endif
    std::fwrite(line.data(), 1, line.size(), stderr);
  }
  return box.answer;
}

}  // namespace

void ScriptMessageBoxAnswers(std::vector<int> answers) {
  HeadlessBoxes& boxes = Boxes();
  std::lock_guard lock(boxes.mutex);
  boxes.scriptedAnswers.assign(answers.begin(), answers.end());
}

std::vector<ShownMessageBox> TakeShownMessageBoxes() {
  HeadlessBoxes& boxes = Boxes();
  std::lock_guard lock(boxes.mutex);
  std::vector<ShownMessageBox> shown;
  shown.swap(boxes.shown);
  return shown;
}

void SetMessageBoxEcho(bool echo) {
  HeadlessBoxes& boxes = Boxes();
  std::lock_guard lock(boxes.mutex);
  boxes.echo = echo;
}

void SetMessageBoxHandler(MessageBoxHandler handler) { installedHandler.store(handler); }

}  // namespace platform

int MessageBoxA(HWND owner, LPCSTR text, LPCSTR caption, UINT type) {
  platform::MessageBoxHandler handler = platform::installedHandler.load();
  if (handler != nullptr) return handler(owner, text, caption, type);
  return platform::HeadlessMessageBox(owner, text, caption, type);
}
