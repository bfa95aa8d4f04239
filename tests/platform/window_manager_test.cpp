// Window manager: classes, creation and destruction order, the tree, subclassing, longs, properties, texts.
#include "platform/window_manager.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include "platform/message_queue.h"
#include "platform/window_input.h"
#include "tests/platform/window_test_helpers.h"

using window_testing::Log;
using window_testing::Logged;
using window_testing::ScopedClass;

namespace {

// Drives the window manager through its Win32-style calls and checks return values, last errors
// and the messages that window procedures receive. Most tests create windows from a ScopedClass,
// and where order matters its procedure records each message in a shared log that the test then
// takes and compares. The fixture empties that log before and after each test, and drains the
// queue first on the way out, so that no test sees another's messages. File-level variables hand
// expected values or the saved procedure to procedures that have no other way to get them.
class Windows : public ::testing::Test {
 protected:
  void SetUp() override { Log().Take(); }
  void TearDown() override {
    window_testing::DrainQueue();
    Log().Take();
  }
};

TEST_F(Windows, ClassRegistrationLookupAndUnregistration) {
  WNDCLASSA description{};
  description.lpfnWndProc = window_testing::RecordingProc;
  description.cbWndExtra = 16;
  description.lpszClassName = "HalvoranLookupClass";
  ATOM atom = RegisterClassA(&description);
  ASSERT_NE(atom, 0);
  // A second registration under the same name fails and leaves the first one usable, as the lookup
  // below shows.
  EXPECT_EQ(RegisterClassA(&description), 0);
  EXPECT_EQ(GetLastError(), ERROR_CLASS_ALREADY_EXISTS);

  WNDCLASSA found{};
  ASSERT_TRUE(GetClassInfoA(nullptr, "halvoranlookupCLASS", &found));  // names ignore ASCII case
  EXPECT_EQ(found.lpfnWndProc, &window_testing::RecordingProc);
  EXPECT_EQ(found.cbWndExtra, 16);
  EXPECT_STREQ(found.lpszClassName, "HalvoranLookupClass");

  // The atom stands in for the class name here, and the window it creates keeps the class from
  // being unregistered until it is destroyed.
  HWND window = CreateWindowExA(0, MAKEINTATOM(atom), "", 0, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
  ASSERT_NE(window, nullptr);
  EXPECT_FALSE(UnregisterClassA("HalvoranLookupClass", nullptr));
  EXPECT_EQ(GetLastError(), ERROR_CLASS_HAS_WINDOWS);
  DestroyWindow(window);
  EXPECT_TRUE(UnregisterClassA("HalvoranLookupClass", nullptr));
  EXPECT_FALSE(GetClassInfoA(nullptr, "HalvoranLookupClass", &found));
  // With the class gone its name creates nothing, and the last error tells this failure apart from
  // a refusal by a window procedure.
  EXPECT_EQ(CreateWindowExA(0, "HalvoranLookupClass", "", 0, 0, 0, 1, 1, nullptr, nullptr, nullptr, nullptr), nullptr);
  EXPECT_EQ(GetLastError(), ERROR_CANNOT_FIND_WND_CLASS);
}

TEST_F(Windows, ShiftJisClassNamesFoldOnlyAsciiCase) {
  // ア and チ differ only in a trail byte that looks like 'A' and 'a': they are different names.
  ScopedClass holder;
  WNDCLASSA description{};
  description.lpfnWndProc = DefWindowProcA;
  description.lpszClassName = "ア防御側";
  ASSERT_NE(RegisterClassA(&description), 0);
  description.lpszClassName = "チ防御側";
  EXPECT_NE(RegisterClassA(&description), 0);
  EXPECT_TRUE(GetClassInfoA(nullptr, "ア防御側", nullptr));
  EXPECT_TRUE(UnregisterClassA("ア防御側", nullptr));
  EXPECT_TRUE(GetClassInfoA(nullptr, "チ防御側", nullptr));
  EXPECT_TRUE(UnregisterClassA("チ防御側", nullptr));
}

// Checks the creation record while recording.
LPVOID expectedCreateParameter = nullptr;
// Expects the exact title, width and style of the parent window in the next test, so it cannot
// serve windows created differently. It passes every message on to RecordingProc, which keeps the
// log complete.
LRESULT CreationCheckingProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_NCCREATE || message == WM_CREATE) {
    auto* creation = reinterpret_cast<CREATESTRUCTA*>(lParam);
    EXPECT_EQ(creation->lpCreateParams, expectedCreateParameter);
    EXPECT_STREQ(creation->lpszName, "部隊表");
    EXPECT_EQ(creation->cx, 120);
    EXPECT_EQ(static_cast<DWORD>(creation->style), WS_POPUP | WS_CAPTION);
    // The handle is already valid during WM_NCCREATE, before CreateWindowExA has returned it to
    // the caller.
    EXPECT_TRUE(IsWindow(window));
  }
  return window_testing::RecordingProc(window, message, wParam, lParam);
}

TEST_F(Windows, CreationAndDestructionSendTheirMessagesInOrder) {
  ScopedClass parentClass(CreationCheckingProc);
  ScopedClass otherClass;
  int parameter = 0;
  // Must be set before the window is created, since the procedure compares it while
  // CreateWindowExA is still running.
  expectedCreateParameter = &parameter;
  HWND parent = CreateWindowExA(0, parentClass.Name(), "部隊表", WS_POPUP | WS_CAPTION, 0, 0, 120, 90, nullptr, nullptr,
                                nullptr, &parameter);
  ASSERT_NE(parent, nullptr);
  // These windows use the other class, because their titles and styles would fail the checks in
  // CreationCheckingProc.
  HWND child = otherClass.Create(parent, WS_CHILD, "", 7);
  HWND grandchild = otherClass.Create(child, WS_CHILD);
  HWND owned = otherClass.Create(child, WS_POPUP);  // a child given as owner means its top-level window
  ASSERT_NE(owned, nullptr);
  EXPECT_EQ(GetWindow(owned, GW_OWNER), parent);

  // Restricts the comparison to creation and destruction, so other messages sent along the way do
  // not matter. Taking the log here also clears the creation entries before the destruction is
  // recorded.
  std::vector<UINT> lifecycle = {WM_NCCREATE, WM_CREATE, WM_DESTROY, WM_NCDESTROY};
  EXPECT_EQ(Log().Take(lifecycle), (std::vector<Logged>{{parent, WM_NCCREATE},
                                                        {parent, WM_CREATE},
                                                        {child, WM_NCCREATE},
                                                        {child, WM_CREATE},
                                                        {grandchild, WM_NCCREATE},
                                                        {grandchild, WM_CREATE},
                                                        {owned, WM_NCCREATE},
                                                        {owned, WM_CREATE}}));

  ASSERT_TRUE(DestroyWindow(parent));
  // Owned windows go first; WM_DESTROY runs parent before child, WM_NCDESTROY once the children are gone.
  EXPECT_EQ(Log().Take(lifecycle), (std::vector<Logged>{{owned, WM_DESTROY},
                                                        {owned, WM_NCDESTROY},
                                                        {parent, WM_DESTROY},
                                                        {child, WM_DESTROY},
                                                        {grandchild, WM_DESTROY},
                                                        {grandchild, WM_NCDESTROY},
                                                        {child, WM_NCDESTROY},
                                                        {parent, WM_NCDESTROY}}));
  // Destroying the parent alone ends all four, the owned popup included.
  for (HWND gone : {parent, child, grandchild, owned}) EXPECT_FALSE(IsWindow(gone));
}

// A window still being created has no properties, so the lookup gives null and WM_NCCREATE is
// answered with 0, which refuses the window.
LRESULT RefusingProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  window_testing::RecordingProc(window, message, wParam, lParam);
  if (message == WM_NCCREATE) return GetPropA(window, "refuse") == nullptr ? 0 : TRUE;
  if (message == WM_CREATE) return -1;
  return 0;
}

TEST_F(Windows, RefusedCreationLeavesNoWindow) {
  ScopedClass refusing(RefusingProc);
  EXPECT_EQ(refusing.Create(), nullptr);
  std::vector<Logged> seen = Log().Take();
  // The log is taken unfiltered, so this proves that neither WM_CREATE nor WM_DESTROY was sent: a
  // window refused at WM_NCCREATE gets only WM_NCDESTROY.
  ASSERT_EQ(seen.size(), 2u);
  EXPECT_EQ(seen[0].message, static_cast<UINT>(WM_NCCREATE));
  EXPECT_EQ(seen[1].message, static_cast<UINT>(WM_NCDESTROY));
  // Create returned null, so the handle has to come from the log.
  EXPECT_FALSE(IsWindow(seen[0].window));
}

// Leaves WM_NCCREATE to the default procedure, which accepts it; creation therefore gets as far as
// WM_CREATE, where -1 stops it.
LRESULT FailingCreateProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  window_testing::RecordingProc(window, message, wParam, lParam);
  return message == WM_CREATE ? -1 : DefWindowProcA(window, message, wParam, lParam);
}

TEST_F(Windows, CreateAnsweringMinusOneDestroysTheWindow) {
  ScopedClass failing(FailingCreateProc);
  EXPECT_EQ(failing.Create(), nullptr);
  std::vector<UINT> messages;
  for (const Logged& entry : Log().Take()) messages.push_back(entry.message);
  // Unlike a refusal at WM_NCCREATE, a failure at WM_CREATE runs the full destruction, WM_DESTROY
  // included.
  EXPECT_EQ(messages, (std::vector<UINT>{WM_NCCREATE, WM_CREATE, WM_DESTROY, WM_NCDESTROY}));
}

TEST_F(Windows, TreeRelationsAndLookups) {
  ScopedClass windows;
  HWND top = windows.Create(nullptr, WS_OVERLAPPEDWINDOW, "兵器一覧");
  HWND first = windows.Create(top, WS_CHILD, "a", 101);
  HWND second = windows.Create(top, WS_CHILD, "b", 102);
  HWND popup = windows.Create(top, WS_POPUP, "popup");

  EXPECT_EQ(GetParent(first), top);
  EXPECT_EQ(GetParent(popup), top);  // a popup's parent is its owner
  EXPECT_EQ(GetParent(top), nullptr);
  EXPECT_EQ(GetWindow(top, GW_CHILD), second);  // the newest child is on top
  EXPECT_EQ(GetWindow(second, GW_HWNDNEXT), first);
  EXPECT_EQ(GetWindow(first, GW_HWNDPREV), second);
  EXPECT_EQ(GetWindow(first, GW_HWNDNEXT), nullptr);
  EXPECT_EQ(GetWindow(first, GW_HWNDFIRST), second);
  EXPECT_TRUE(IsChild(top, first));
  // Ownership is not parenthood: GetParent names top for the popup, yet the popup is not in top's
  // child tree.
  EXPECT_FALSE(IsChild(top, popup));
  EXPECT_EQ(GetDlgItem(top, 102), second);
  EXPECT_EQ(GetDlgCtrlID(first), 101);
  EXPECT_EQ(GetDlgItem(top, 103), nullptr);

  EXPECT_EQ(FindWindowA(windows.Name(), "兵器一覧"), top);
  // Titles are matched without regard to case, and a null class name accepts windows of any class.
  EXPECT_EQ(FindWindowA(nullptr, "POPUP"), popup);
  EXPECT_EQ(FindWindowA(windows.Name(), nullptr), popup);  // topmost first: the newest
  EXPECT_EQ(FindWindowA(nullptr, "a"), nullptr);           // child windows are not searched
  DWORD process = 0;
  EXPECT_EQ(GetWindowThreadProcessId(top, &process), platform::QueueThreadId());
  EXPECT_NE(process, 0u);

  // SetParent returns the former parent. The tree changes from top with two children to a chain:
  // top, then second, then first.
  EXPECT_EQ(SetParent(first, second), top);
  EXPECT_EQ(GetWindow(second, GW_CHILD), first);
  EXPECT_EQ(GetWindow(top, GW_CHILD), second);
  // Second now contains first, so this move would close a loop; it is refused and second stays
  // under top.
  EXPECT_EQ(SetParent(second, first), nullptr);  // not under its own descendant
  EXPECT_EQ(GetParent(second), top);

  DestroyWindow(popup);
  DestroyWindow(top);
  // First goes too, although it is now a grandchild of top.
  EXPECT_FALSE(IsWindow(first));
}

// A subclass that counts what it sees and hands everything to the saved procedure.
WNDPROC savedProcedure = nullptr;
std::atomic<int> subclassCalls{0};
// Relies on savedProcedure being set before this is installed, since every message but one is
// forwarded through it. The counter goes up before the test for that message, so answered and
// forwarded messages both count.
LRESULT SubclassProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  subclassCalls++;
  if (message == WM_USER + 5) return 55;  // answered here, never reaches the class procedure
  return CallWindowProcA(savedProcedure, window, message, wParam, lParam);
}

TEST_F(Windows, SubclassingThroughTheProcedureLong) {
  ScopedClass windows;
  HWND window = windows.Create();
  // Drops the creation messages, so the exact lists compared below hold only what this test sends.
  Log().Take();
  savedProcedure = reinterpret_cast<WNDPROC>(GetWindowLongA(window, GWL_WNDPROC));
  EXPECT_EQ(savedProcedure, &window_testing::RecordingProc);
  // Setting the procedure returns the one it replaces, which is how a subclass can learn whom to
  // forward to.
  EXPECT_EQ(SetWindowLongA(window, GWL_WNDPROC, reinterpret_cast<LONG_PTR>(SubclassProc)),
            reinterpret_cast<LONG_PTR>(savedProcedure));
  subclassCalls = 0;

  EXPECT_EQ(SendMessageA(window, WM_USER + 5, 0, 0), 55);
  SendMessageA(window, WM_USER + 6, 0, 0);
  // Both messages passed through the subclass, but only the second reached the class procedure and
  // its log.
  EXPECT_EQ(subclassCalls, 2);
  EXPECT_EQ(Log().Take(), (std::vector<Logged>{{window, WM_USER + 6}}));

  // With the old procedure back, the message the subclass used to answer reaches the log and the
  // count stays at 2.
  SetWindowLongA(window, GWL_WNDPROC, reinterpret_cast<LONG_PTR>(savedProcedure));
  SendMessageA(window, WM_USER + 5, 0, 0);
  EXPECT_EQ(subclassCalls, 2);
  EXPECT_EQ(Log().Take(), (std::vector<Logged>{{window, WM_USER + 5}}));
  DestroyWindow(window);
}

TEST_F(Windows, WindowLongsAndExtraBytes) {
  // The dialog slots DWL_MSGRESULT and DWL_USER lie in the window's extra bytes, so the class must
  // reserve DLGWINDOWEXTRA of them.
  ScopedClass windows(window_testing::RecordingProc, DLGWINDOWEXTRA);
  HWND parent = windows.Create(nullptr, WS_POPUP | WS_VISIBLE);
  HWND window = windows.Create(parent, WS_CHILD, "", 42);
  int object = 0;

  struct Case {
    int index;
    LONG_PTR value;
  };
  // Mixes both kinds of index: the negative GWL_ ones name fields of the window itself, while the
  // DWL_ ones are byte offsets into the extra bytes. The object's address checks that a full
  // pointer survives the round trip.
  for (const Case& c : std::vector<Case>{{GWL_USERDATA, reinterpret_cast<LONG_PTR>(&object)},
                                         {GWL_ID, 43},
                                         {GWL_EXSTYLE, WS_EX_TOOLWINDOW},
                                         {DWL_MSGRESULT, -1},
                                         {DWL_USER, reinterpret_cast<LONG_PTR>(&object)}}) {
    SetWindowLongA(window, c.index, c.value);
    EXPECT_EQ(GetWindowLongA(window, c.index), c.value) << c.index;
  }
  // The id written through GWL_ID replaced the 42 given at creation, so both ways of reading it
  // agree.
  EXPECT_EQ(GetDlgCtrlID(window), 43);
  EXPECT_EQ(GetWindowLongA(window, GWL_HWNDPARENT), reinterpret_cast<LONG_PTR>(parent));
  EXPECT_EQ(static_cast<DWORD>(GetWindowLongA(parent, GWL_STYLE)), WS_POPUP | WS_VISIBLE);

  // Zero is also a valid stored value, so only the last error tells a failure; it is cleared first
  // to rule out an old one.
  SetLastError(0);
  EXPECT_EQ(GetWindowLongA(window, DLGWINDOWEXTRA - 4), 0);  // would read past the extra bytes
  EXPECT_EQ(GetLastError(), ERROR_INVALID_INDEX);
  // The extra bytes run from 0 to DLGWINDOWEXTRA - 1, so an offset equal to the size is already
  // outside.
  EXPECT_EQ(SetWindowLongA(parent, DLGWINDOWEXTRA, 1), 0);
  EXPECT_EQ(GetLastError(), ERROR_INVALID_INDEX);
  EXPECT_EQ(GetWindowLongA(reinterpret_cast<HWND>(0x12345), GWL_STYLE), 0);
  EXPECT_EQ(GetLastError(), ERROR_INVALID_WINDOW_HANDLE);
  DestroyWindow(parent);
}

TEST_F(Windows, PropertiesByNameAndAtom) {
  ScopedClass windows;
  HWND window = windows.Create();
  int object = 0, other = 0;
  EXPECT_TRUE(SetPropA(window, "w+", &object));
  EXPECT_EQ(GetPropA(window, "W+"), &object);
  EXPECT_TRUE(SetPropA(window, "w+", &other));  // replaces
  EXPECT_EQ(GetPropA(window, "w+"), &other);
  // Properties can be named by an atom as well as by a string, and the value is kept apart from
  // the one stored under "w+".
  EXPECT_TRUE(SetPropA(window, MAKEINTATOM(77), &object));
  EXPECT_EQ(GetPropA(window, MAKEINTATOM(77)), &object);
  EXPECT_EQ(GetPropA(window, "missing"), nullptr);
  // Removing hands the stored value back, so a caller can release what it points to; a second
  // removal finds nothing and gives null.
  EXPECT_EQ(RemovePropA(window, "w+"), &other);
  EXPECT_EQ(GetPropA(window, "w+"), nullptr);
  EXPECT_EQ(RemovePropA(window, "w+"), nullptr);
  DestroyWindow(window);
  // The atom property was never removed by hand, so this shows that properties end with their
  // window.
  EXPECT_EQ(GetPropA(window, MAKEINTATOM(77)), nullptr);
  EXPECT_FALSE(SetPropA(window, "w+", &object));
}

// The presence of the "locked" property is the switch. Everything else goes to the default
// procedure, which stores the text and answers the queries for it.
LRESULT TextKeepingProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_SETTEXT && GetPropA(window, "locked") != nullptr) return FALSE;  // refuses new texts
  return DefWindowProcA(window, message, wParam, lParam);
}

TEST_F(Windows, TextsGoThroughTheProcedureAndCutWholeCharacters) {
  ScopedClass windows(TextKeepingProc);
  HWND window = windows.Create(nullptr, 0, "表示");
  char buffer[16];
  // Lengths count bytes without the terminator: two characters of two bytes each give 4.
  EXPECT_EQ(GetWindowTextA(window, buffer, sizeof buffer), 4);
  EXPECT_STREQ(buffer, "表示");
  EXPECT_TRUE(SetWindowTextA(window, "A表"));
  // One byte for A and two for the character after it.
  EXPECT_EQ(GetWindowTextLengthA(window), 3);
  EXPECT_EQ(GetWindowTextA(window, buffer, 3), 1);  // room for 2 bytes: "A" and not half of 表
  EXPECT_STREQ(buffer, "A");
  // The handle serves only as a non-null marker; the procedure never looks at the value.
  SetPropA(window, "locked", window);
  EXPECT_FALSE(SetWindowTextA(window, "other"));
  // Reads the text back to show that the refused change left the old one whole.
  GetWindowTextA(window, buffer, sizeof buffer);
  EXPECT_STREQ(buffer, "A表");
  char className[64];
  EXPECT_EQ(GetClassNameA(window, className, sizeof className), static_cast<int>(std::strlen(windows.Name())));
  EXPECT_STREQ(className, windows.Name());
  DestroyWindow(window);
}

TEST_F(Windows, VisibilityAndEnablingAreStyleState) {
  ScopedClass windows;
  HWND top = windows.Create(nullptr, WS_POPUP);
  HWND child = windows.Create(top, WS_CHILD | WS_VISIBLE);
  EXPECT_FALSE(IsWindowVisible(child));  // its parent is hidden
  // ShowWindow returns whether the window was visible before the call, not whether it succeeded:
  // false here, true for the minimize and the hide further down.
  EXPECT_FALSE(ShowWindow(top, SW_SHOW));
  EXPECT_TRUE(IsWindowVisible(child));
  EXPECT_TRUE(ShowWindow(top, SW_MINIMIZE));
  EXPECT_TRUE(IsIconic(top));
  ShowWindow(top, SW_RESTORE);
  EXPECT_FALSE(IsIconic(top));
  EXPECT_TRUE(ShowWindow(top, SW_HIDE));
  EXPECT_FALSE(IsWindowVisible(top));

  EXPECT_TRUE(IsWindowEnabled(child));
  // EnableWindow returns whether the window was disabled before: false for this first call, true
  // when it is enabled again.
  EXPECT_FALSE(EnableWindow(child, FALSE));
  EXPECT_FALSE(IsWindowEnabled(child));
  EXPECT_TRUE(EnableWindow(child, TRUE));
  EXPECT_TRUE(IsWindowEnabled(child));
  DestroyWindow(top);
}

TEST_F(Windows, CloseByDefaultDestroys) {
  ScopedClass windows;
  HWND window = windows.Create();
  // Sent rather than posted, so the window is already gone when the call returns.
  SendMessageA(window, WM_CLOSE, 0, 0);
  EXPECT_FALSE(IsWindow(window));
}

// The window that goes while active hands the activation, and with it the keyboard focus, on: to its owner, or
// (without one) to the next visible top-level window; a hidden, disabled or floating window is passed over.
TEST_F(Windows, DestroyingTheActiveWindowActivatesItsOwnerOrTheNextWindow) {
  ScopedClass windows;
  HWND main = windows.Create(nullptr, WS_POPUP);
  ShowWindow(main, SW_SHOW);
  // Created after main and so above it, but never shown; it is there to be passed over when an
  // active window goes.
  HWND hidden = windows.Create(nullptr, WS_POPUP);
  // Creating a window without showing it leaves the activation alone.
  ASSERT_EQ(GetActiveWindow(), main);
  ASSERT_EQ(GetFocus(), main);
  HWND owned = windows.Create(main, WS_POPUP);
  ShowWindow(owned, SW_SHOW);
  ASSERT_EQ(GetActiveWindow(), owned);
  DestroyWindow(owned);
  EXPECT_EQ(GetActiveWindow(), main) << "the owner comes back";
  EXPECT_EQ(GetFocus(), main);

  HWND loose = windows.Create(nullptr, WS_POPUP);
  ShowWindow(loose, SW_SHOW);
  ASSERT_EQ(GetActiveWindow(), loose);
  DestroyWindow(loose);
  EXPECT_EQ(GetActiveWindow(), main) << "the next visible window, not the hidden one above it";
  EXPECT_EQ(GetFocus(), main);

  // A window floating above the rest (a tooltip, a popup menu), shown above the main window, is passed over:
  // it would take the keys.
  HWND tip = CreateWindowExA(WS_EX_TOOLWINDOW | WS_EX_TOPMOST, windows.Name(), "", WS_POPUP, 0, 0, 60, 20, nullptr,
                             nullptr, nullptr, nullptr);
  // Shown without being activated, so main stays active until the next window is shown.
  ShowWindow(tip, SW_SHOWNOACTIVATE);
  HWND closing = windows.Create(nullptr, WS_POPUP);
  ShowWindow(closing, SW_SHOW);
  ASSERT_EQ(GetActiveWindow(), closing);
  DestroyWindow(closing);
  EXPECT_EQ(GetActiveWindow(), main) << "the next visible window, not the tooltip above it";
  EXPECT_EQ(GetFocus(), main);
  DestroyWindow(tip);

  // A window that is not active leaves the activation where it is.
  HWND other = windows.Create(nullptr, WS_POPUP);
  // Never shown, so it was never active.
  DestroyWindow(other);
  EXPECT_EQ(GetActiveWindow(), main);
  DestroyWindow(hidden);
  DestroyWindow(main);
  // With both windows gone nothing is left to take over, so no window is active.
  EXPECT_EQ(GetActiveWindow(), nullptr);
}

// Destroys its own window while handling a message and keeps running afterwards.
LRESULT SelfDestroyingProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_USER) {
    DestroyWindow(window);
    PostMessageA(window, WM_USER + 1, 0, 0);  // to a window that is gone: refused
    EXPECT_EQ(SendMessageA(window, WM_USER + 2, 0, 0), 0);
    // This answer still reaches the caller of DispatchMessageA, although the window was destroyed
    // halfway through the procedure.
    return 9;
  }
  return window_testing::RecordingProc(window, message, wParam, lParam);
}

TEST_F(Windows, WindowDestroyedDuringDispatchIsSafe) {
  ScopedClass windows(SelfDestroyingProc);
  HWND window = windows.Create();
  PostMessageA(window, WM_USER, 0, 0);
  PostMessageA(window, WM_USER + 3, 0, 0);  // queued behind: dropped with the window
  MSG message;
  ASSERT_TRUE(PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE));
  EXPECT_EQ(DispatchMessageA(&message), 9);
  EXPECT_FALSE(IsWindow(window));
  EXPECT_FALSE(PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE));
  // The message still names the destroyed window, so dispatching it runs no procedure and gives 0.
  EXPECT_EQ(DispatchMessageA(&message), 0);
  // The three user messages are in the filter to prove their absence: the procedure hands them to
  // the recorder, so any that arrived would be logged.
  std::vector<Logged> seen = Log().Take({WM_USER + 1, WM_USER + 2, WM_USER + 3, WM_DESTROY, WM_NCDESTROY});
  EXPECT_EQ(seen, (std::vector<Logged>{{window, WM_DESTROY}, {window, WM_NCDESTROY}}));
}

TEST_F(Windows, OnlyTheOwningThreadDestroys) {
  ScopedClass windows;
  HWND window = windows.Create();
  // Starts as TRUE so that the check below cannot pass unless the call really returned FALSE.
  BOOL destroyed = TRUE;
  DWORD error = 0;
  std::thread other([&] {
    destroyed = DestroyWindow(window);
    // The last error belongs to the calling thread, so it has to be read here and carried out in a
    // variable.
    error = GetLastError();
  });
  other.join();
  EXPECT_FALSE(destroyed);
  EXPECT_EQ(error, ERROR_ACCESS_DENIED);
  EXPECT_TRUE(IsWindow(window));
  DestroyWindow(window);
}

TEST_F(Windows, ThreadEndRemovesItsWindows) {
  ScopedClass windows;
  HWND top = nullptr, child = nullptr;
  // Both windows are made on this thread and left undestroyed; the class is held outside it and
  // outlives the thread.
  std::thread owner([&] {
    top = windows.Create(nullptr, WS_POPUP);
    child = windows.Create(top, WS_CHILD);
  });
  owner.join();
  EXPECT_FALSE(IsWindow(top));
  EXPECT_FALSE(IsWindow(child));
  // Nothing ran on their behalf after the thread had gone.
  EXPECT_TRUE(Log().Take({WM_DESTROY, WM_NCDESTROY}).empty());
  // Posting to a window that went with its thread fails instead of queueing a message nobody would
  // read.
  EXPECT_FALSE(PostMessageA(top, WM_USER, 0, 0));
}

}  // namespace
