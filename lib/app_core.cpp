// The application object: start, message loop, modeless list, cursor, module path and the out-of-memory box.
#include "lib/app_core.h"

#include <algorithm>
#include <atomic>
#include <new>

#include "lib/dialog.h"
#include "lib/randomize.h"
#include "lib/window.h"
#include "platform/dialog.h"
#include "platform/files.h"
#include "platform/menu.h"
#include "platform/message_box.h"
#include "platform/message_queue.h"
#include "platform/threads.h"
#include "platform/window_input.h"

namespace {

// Keeps the one application object in an atomic pointer that the static accessors read, and runs
// the thread's messages through it. Init comes before MessageLoop and clears the accelerators and
// the owned object, so both are set after it. The loop offers a message to the accelerators, then
// to the modeless dialogs, and dispatches it only when neither takes it.
std::atomic<tqCApp*> theApp{nullptr};
std::atomic<HWND> mainWindowHandle{nullptr};

// The allocator's hook: returning asks for another attempt.
void RetryAllocation() {
  if (!OnOutOfMemory()) throw std::bad_alloc();
}

}  // namespace

tqCApp::tqCApp() {
  theApp.store(this);
  CreateWindowMapMutex();
}

tqCApp::~tqCApp() {
  delete ownedObject;
  ownedObject = nullptr;
  CloseWindowMapMutex();
  tqCApp* self = this;
  // Clears the pointer only while it still names this object, so one registered later stays
  // reachable.
  theApp.compare_exchange_strong(self, nullptr);
}

tqCApp* tqCApp::GetApp() { return theApp.load(); }

HINSTANCE tqCApp::GetInstance() {
  const tqCApp* app = GetApp();
  return app != nullptr ? app->instance : nullptr;
}

void tqCApp::Init(HINSTANCE instanceHandle, HINSTANCE, LPSTR, int) {
  instance = instanceHandle;
  ownedObject = nullptr;
  accelerators = nullptr;
  std::set_new_handler(RetryAllocation);
  InitPalette(nullptr);
  Randomize();
}

void tqCApp::MessageLoop() {
  MSG message;
  for (;;) {
    const BOOL got = GetMessageA(&message, nullptr, 0, 0);
    if (got == -1) continue;
    if (got == 0) break;
    // A keystroke turned into a command is used up here and must not be dispatched as a key too.
    if (accelerators != nullptr && mainWindow != nullptr &&
        TranslateAcceleratorA(mainWindow->window, accelerators, &message)) {
      continue;
    }
    if (OfferToModelessDialogs(message)) continue;
    TranslateMessage(&message);
    DispatchMessageA(&message);
  }
  exitCode = static_cast<int>(message.wParam);
  delete ownedObject;
  // Nulled so that the destructor's own delete finds nothing left.
  ownedObject = nullptr;
}

bool tqCApp::OfferToModelessDialogs(MSG& message) {
  for (tqCDialog* dialog = modelessDialogs; dialog != nullptr; dialog = dialog->modelessLink) {
    if (dialog->window != nullptr && IsDialogMessageA(dialog->window, &message)) return true;
  }
  return false;
}

void tqCApp::AddModelessDialog(tqCDialog* dialog) {
  dialog->modelessLink = modelessDialogs;
  modelessDialogs = dialog;
}

void tqCApp::RemoveModelessDialog(tqCDialog* dialog) {
  // link addresses the pointer leading to the current dialog, at first the list head, so the front
  // dialog needs no special case. A dialog not in the list changes nothing.
  for (tqCDialog** link = &modelessDialogs; *link != nullptr; link = &(*link)->modelessLink) {
    if (*link == dialog) {
      *link = dialog->modelessLink;
      return;
    }
  }
}

void tqCApp::SetCursor(HCURSOR cursor) {
  appCursor = cursor;
  ::SetCursor(cursor);
}

void tqCApp::GetModulePath(std::string& path) {
  char buffer[MAX_PATH] = {};
  GetModuleFileNameA(nullptr, buffer, MAX_PATH);
  path = buffer;
}

std::size_t tqCApp::GetModuleFolderLimit() {
  const std::size_t name = platform::GameModulePath().name.size();
  // Each limit counts the folder's closing separator and the terminator.
  const std::size_t byPath = name + 2 < MAX_PATH ? MAX_PATH - 2 - name : 0;
  // For a 10-byte file name the path leaves 260 - 2 - 10 = 248 and the folder buffer 256 - 2 =
  // 254, so the answer is 248.
  return std::min<std::size_t>(byPath, _MAX_DIR - 2);
}

void tqCApp::GetModuleFolder(std::string& folder) {
  std::string path;
  GetModulePath(path);
  char drive[_MAX_DRIVE] = {};
  char dir[_MAX_DIR] = {};
  // dir keeps its closing separator, so a caller such as InitPalette can append a file name
  // directly.
  _splitpath(path.c_str(), drive, dir, nullptr, nullptr);
  folder = std::string(drive) + dir;
}

HWND tqCApp::GetMainWindowHandle() {
  // A handle stored by SetMainWindowHandle wins over the main window object's own.
  HWND handle = mainWindowHandle.load();
  if (handle != nullptr) return handle;
  const tqCApp* app = GetApp();
  return app != nullptr && app->mainWindow != nullptr ? app->mainWindow->window : nullptr;
}

void tqCApp::SetMainWindowHandle(HWND window) { mainWindowHandle.store(window); }

bool OnOutOfMemory() { return ShowOutOfMemoryBox() == 1; }

int ShowOutOfMemoryBox() {
  const int answer = MessageBoxA(nullptr,
                                 "メモリが足りません。\nいくつかのアプリケーションを終了するか、\n"
                                 "このプログラムの実行をキャンセルしてください。",
                                 nullptr, MB_TASKMODAL | MB_RETRYCANCEL);
  if (answer == IDRETRY) return 1;
  // Reached by Cancel and also by a box that could not be shown, so OnOutOfMemory never returns
  // false.
  ExitProcess(static_cast<UINT>(-1));
}
