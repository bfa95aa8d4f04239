// Attached thread input: only the foreground thread, or a thread attached to it, hands the foreground on; attached
// threads see one focus.
#include <gtest/gtest.h>

#include "platform/threads.h"
#include "platform/window_input.h"
#include "tests/support/ui_thread.h"

namespace {

// Checks when a thread may hand the foreground to windows that another thread owns. Both windows
// are made, focused and destroyed on the UiThread through Run, while the test's own thread asks
// for the foreground and attaches or detaches its input. The single test goes from refused to
// attached and allowed, then back to refused, so each step relies on the foreground window the
// step before it left.
constexpr const char* kClassName = "HalvoranThreadInputTest";

HWND MakeShownWindow() {
  WNDCLASSA description{};
  description.lpfnWndProc = DefWindowProcA;
  description.lpszClassName = kClassName;
  RegisterClassA(&description);  // the second window finds it there
  return CreateWindowExA(0, kClassName, "", WS_POPUP | WS_VISIBLE, 0, 0, 20, 20, nullptr, nullptr, nullptr, nullptr);
}

TEST(ThreadInput, AnotherThreadSetsTheForegroundOnlyWhileItsInputIsAttachedToTheForegroundThread) {
  window_testing::UiThread ui;
  const HWND first = ui.Run([] { return MakeShownWindow(); });
  const HWND second = ui.Run([] { return MakeShownWindow(); });
  // Focusing second also makes it the foreground window, which leaves first as the one to bring
  // forward.
  ui.Run([second] { SetFocus(second); });
  ASSERT_EQ(GetForegroundWindow(), second);
  const DWORD self = GetCurrentThreadId();

  EXPECT_FALSE(SetForegroundWindow(first)) << "not the foreground thread";
  EXPECT_EQ(GetForegroundWindow(), second);
  EXPECT_EQ(GetFocus(), nullptr) << "the focus is another thread's";

  ASSERT_TRUE(AttachThreadInput(self, ui.Id(), TRUE));
  EXPECT_EQ(GetFocus(), second) << "attached threads share the focus";
  EXPECT_TRUE(SetForegroundWindow(first));
  EXPECT_EQ(GetForegroundWindow(), first);
  EXPECT_TRUE(AttachThreadInput(self, ui.Id(), FALSE));

  EXPECT_FALSE(SetForegroundWindow(second)) << "detached again";
  EXPECT_EQ(GetForegroundWindow(), first);
  // The detach above already ended the pair, so a repeated one reports failure.
  EXPECT_FALSE(AttachThreadInput(self, ui.Id(), FALSE)) << "nothing left to detach";
  EXPECT_FALSE(AttachThreadInput(self, self, TRUE)) << "a thread is not attached to itself";
  EXPECT_FALSE(AttachThreadInput(self, 0, TRUE)) << "no such thread";
  // The foreground thread itself needs nothing.
  EXPECT_TRUE(ui.Run([second] { return SetForegroundWindow(second); }));
  // A window can be destroyed only by the thread that owns it.
  ui.Run([first, second] {
    DestroyWindow(first);
    DestroyWindow(second);
  });
}

}  // namespace
