// The window base: dispatch and the previous procedure, creation messages, self-deleting objects, the frame
// window ending the loop, window texts as numbers.
#include "lib/window.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/lib/test_app.h"

namespace {

// Both lie in the range Windows leaves to window classes, so their entries in the logs come from
// the sends made in the tests.
constexpr UINT kProbe = WM_USER + 1;
constexpr UINT kLeftAlone = WM_USER + 2;

std::vector<UINT>& ClassProcedureLog() {
  static std::vector<UINT> log;
  return log;
}

// The class procedure behind the objects: logs and answers 77 to what reaches it.
LRESULT LoggingClassProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  ClassProcedureLog().push_back(message);
  if (message == kProbe || message == kLeftAlone) return 77;
  return DefWindowProcA(window, message, wParam, lParam);
}

// Handles kProbe with a nonzero answer but no result, and records what it saw.
class ProbeWindow : public tqCWindow {
 public:
  // The flag belongs to the test and has to outlive the object, since the destructor writes
  // through it. Null means that nobody asks.
  explicit ProbeWindow(const std::string& name, bool* destroyed = nullptr)
      : tqCWindow(name.c_str(), nullptr, 0), destroyed_(destroyed) {
    classDescription.lpfnWndProc = LoggingClassProc;
    x = y = 0;
    width = height = 50;
  }
  ~ProbeWindow() override {
    if (destroyed_ != nullptr) *destroyed_ = true;
  }
  int OnMessage(tqCMessage& message) override {
    seen.push_back(message.message);
    // Nonzero means handled, but message.result is left alone. The sender must therefore get 0,
    // and neither this 5 nor the 77 of the class procedure.
    return message.message == kProbe ? 5 : 0;
  }
  int OnCommand(tqCMessage&, int commandId, int code) override {
    command = {commandId, code};
    return 1;
  }
  int OnNotify(tqCMessage& message, WPARAM wParam, LPARAM) override {
    notified = wParam;
    // Here the result is filled in, so the sender of WM_NOTIFY gets 9. The returned 1 only says
    // that the message is handled.
    message.result = 9;
    return 1;
  }

  std::vector<UINT> seen;
  std::pair<int, int> command{-1, -1};
  WPARAM notified = 0;

 private:
  bool* destroyed_;
};

class Windows : public ::testing::Test {
 protected:
  void SetUp() override {
    lib_testing::App();
    ClassProcedureLog().clear();
  }
  void TearDown() override { lib_testing::DrainQueue(); }
  std::string name_ = lib_testing::UniqueClassName("TqWindowTest");
};

TEST_F(Windows, HandledWithoutAResultAnswersZeroAndSkipsThePreviousProcedure) {
  ProbeWindow object(name_);
  ASSERT_TRUE(object.Create());
  // Creating the window has already sent messages through the class procedure, so the log is
  // emptied before the measured send.
  ClassProcedureLog().clear();
  EXPECT_EQ(SendMessageA(object.window, kProbe, 0, 0), 0);
  EXPECT_TRUE(ClassProcedureLog().empty());
  // What the object leaves goes on to the class procedure.
  EXPECT_EQ(SendMessageA(object.window, kLeftAlone, 0, 0), 77);
  EXPECT_EQ(ClassProcedureLog(), std::vector<UINT>{kLeftAlone});
  // Commands and notifications have their own operations.
  SendMessageA(object.window, WM_COMMAND, MAKEWPARAM(1003, 2), 0);
  // WM_COMMAND carries the id in the low word of wParam and the notification code in the high
  // word, so the two arrive as 1003 and 2.
  EXPECT_EQ(object.command, std::make_pair(1003, 2));
  EXPECT_EQ(SendMessageA(object.window, WM_NOTIFY, 44, 0), 9);
  EXPECT_EQ(object.notified, 44u);
  object.Destroy();
}

TEST_F(Windows, MessagesDuringCreationReachOnlyTheClassProcedure) {
  ProbeWindow object(name_);
  ASSERT_TRUE(object.Create());
  EXPECT_EQ(tqCWindow::FromHandle(object.window), &object);
  // Create attaches the object only after Windows has made the window. WM_CREATE is sent before
  // that, so it is in the class log and not in the object's.
  EXPECT_NE(std::find(ClassProcedureLog().begin(), ClassProcedureLog().end(), WM_CREATE), ClassProcedureLog().end());
  EXPECT_EQ(std::find(object.seen.begin(), object.seen.end(), WM_CREATE), object.seen.end());
  object.Destroy();
}

TEST_F(Windows, AClassIsRegisteredOnceWithTheFirstCreatorsDescription) {
  ProbeWindow first(name_);
  // The extra bytes serve as a mark of whose description was registered. The first Create
  // registers 8; the second finds the class present, still succeeds, and its 24 has no effect.
  first.classDescription.cbWndExtra = 8;
  ProbeWindow second(name_);
  second.classDescription.cbWndExtra = 24;
  ASSERT_TRUE(first.Create());
  ASSERT_TRUE(second.Create());
  WNDCLASSA found{};
  ASSERT_TRUE(GetClassInfoA(nullptr, name_.c_str(), &found));
  EXPECT_EQ(found.cbWndExtra, 8);
  first.Destroy();
  second.Destroy();
}

TEST_F(Windows, AnObjectFromNewDeletesItselfAfterItsWindowIsDestroyed) {
  bool destroyed = false;
  auto* object = new ProbeWindow(name_, &destroyed);
  EXPECT_EQ(object->autoDelete, 1);
  ASSERT_TRUE(object->Create());
  // Copied while the object exists, because destroying the window frees the object and its members
  // with it.
  HWND window = object->window;
  // The destruction messages are handled before this call returns, so the flag can be checked at
  // once without running a message loop.
  DestroyWindow(window);
  EXPECT_TRUE(destroyed);
  EXPECT_FALSE(IsWindow(window));
}

TEST_F(Windows, AnObjectNotFromNewIsOnlyDetachedAndTheProcedureRestored) {
  bool destroyed = false;
  ProbeWindow object(name_, &destroyed);
  EXPECT_EQ(object.autoDelete, 0);
  ASSERT_TRUE(object.Create());
  HWND window = object.window;
  // While the object is attached its window runs the library's procedure, and the class's own is
  // kept as the previous one.
  EXPECT_EQ(reinterpret_cast<WNDPROC>(GetWindowLongA(window, GWL_WNDPROC)), &tqWindowProc);
  DestroyWindow(window);
  EXPECT_FALSE(destroyed);
  // The object outlives its window here, so the null handle is what tells its holder that the
  // window is gone.
  EXPECT_EQ(object.window, nullptr);

  // Deleting an object whose window lives leaves the window with its previous procedure.
  ProbeWindow* early = new ProbeWindow(name_);
  ASSERT_TRUE(early->Create());
  window = early->window;
  // The window stays, so the destructor has to undo the attachment. Otherwise the next message
  // would reach a freed object. The probe sent below gets 77 from the class procedure again.
  delete early;
  ASSERT_TRUE(IsWindow(window));
  EXPECT_EQ(tqCWindow::FromHandle(window), nullptr);
  EXPECT_EQ(reinterpret_cast<WNDPROC>(GetWindowLongA(window, GWL_WNDPROC)), &LoggingClassProc);
  ClassProcedureLog().clear();
  EXPECT_EQ(SendMessageA(window, kProbe, 0, 0), 77);
  // No object is attached any more, so the test destroys the window itself.
  DestroyWindow(window);
}

TEST_F(Windows, LookupOfNoWindowOrAWindowWithoutObjectIsNull) {
  EXPECT_EQ(tqCWindow::FromHandle(nullptr), nullptr);
  WNDCLASSA plain{};
  plain.lpfnWndProc = DefWindowProcA;
  plain.lpszClassName = name_.c_str();
  RegisterClassA(&plain);
  HWND window = CreateWindowExA(0, name_.c_str(), "", 0, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
  // This window is real but was made without the library, so the lookup has to tell it from one
  // with an object and answer null.
  EXPECT_EQ(tqCWindow::FromHandle(window), nullptr);
  DestroyWindow(window);
}

// Fixed-point window texts: what the setter writes and what the getter reads back.
TEST_F(Windows, WindowTextsAsFixedPointNumbers) {
  ProbeWindow object(name_);
  ASSERT_TRUE(object.Create());
  struct Case {
    int value, scale;
    const char* text;
  };
  for (const Case& c : std::vector<Case>{{1500, 1000, "1.500"},
                                         {-1500, 1000, "-1.500"},
                                         {-500, 1000, "-0.500"},  // the sign of a value above -1 stays
                                         {1205, 100, "12.05"},
                                         {-7, 10, "-0.7"},
                                         {42, 1, "42"},
                                         {-42, 1, "-42"}}) {
    // The sign cannot come from the whole part alone: -500 / 1000 is 0, yet the text must be
    // -0.500. The fraction is padded to the digits of the scale, so 1205 at 100 gives 12.05.
    object.SetTextAsFixed(c.value, c.scale);
    char text[64] = {};
    GetWindowTextA(object.window, text, sizeof text);
    EXPECT_STREQ(text, c.text) << c.value << " at scale " << c.scale;
    EXPECT_EQ(object.GetTextAsFixed(c.scale), c.value) << c.text;
  }
  struct Read {
    const char* text;
    int scale, value;
  };
  // Decimals that are absent count as zeros: 12 at scale 1000 reads as 12000, and 3.5 at scale 10
  // as 35. A text that is empty or has no number reads as 0.
  for (const Read& r : std::vector<Read>{{"", 1, 0}, {"12", 1000, 12000}, {"3.5", 10, 35}, {"abc", 1, 0}}) {
    SetWindowTextA(object.window, r.text);
    EXPECT_EQ(object.GetTextAsFixed(r.scale), r.value) << '"' << r.text << '"';
  }
  object.Destroy();
}

// Deleting the frame window's object posts WM_QUIT, which ends the loop with exit code 0 and deletes the
// owned object.
TEST_F(Windows, DeletingTheFrameWindowEndsTheMessageLoop) {
  struct Owned : tqCObject {
    explicit Owned(bool& gone) : gone_(gone) {}
    ~Owned() override { gone_ = true; }
    bool& gone_;
  };
  // The frame window deletes itself when its window goes, which the posted close brings.
  class Frame : public tqCFrameWindow {
   public:
    explicit Frame(const std::string& name) : tqCFrameWindow(name.c_str()) {}
  };
  bool ownedGone = false;
  tqCApp& app = lib_testing::App();
  // Ownership passes to the application. Its loop deletes the object when it ends and sets the
  // pointer to null, so the test must not delete it.
  app.ownedObject = new Owned(ownedGone);
  // A value the loop has to overwrite, so that the 0 found afterwards is known to come from the
  // quit message.
  app.exitCode = 99;
  auto* frame = new Frame(name_);
  EXPECT_EQ(frame->style, WS_OVERLAPPEDWINDOW);
  ASSERT_TRUE(frame->Create());
  // Posted and not sent, so the close is handled inside the loop: the window is destroyed, its
  // object deletes itself, and that posts the quit message which ends the loop.
  PostMessageA(frame->window, WM_CLOSE, 0, 0);
  app.MessageLoop();
  EXPECT_EQ(app.exitCode, 0);
  EXPECT_TRUE(ownedGone);
  EXPECT_EQ(app.ownedObject, nullptr);

  // The loop can be run again after a quit, with no owned object left, and takes its exit code
  // from the quit message.
  PostQuitMessage(3);
  app.MessageLoop();
  EXPECT_EQ(app.exitCode, 3);
}

}  // namespace
