// The dialog procedure: attaching at initialisation, what counts as handled, where the result goes, OK and
// Cancel, and the control table's first control.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "lib/dialog.h"
#include "platform/message_box.h"
#include "tests/lib/test_app.h"

namespace {

// A window of a dialog class: its procedure is the dialog procedure, the defaults come after it as the
// dialog manager gives them.
LRESULT HostProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  const LRESULT answer = tqDialogProc(window, message, wParam, lParam);
  // The answer to WM_INITDIALOG is returned even when it is 0, because the tests compare it. For
  // other messages 0 means not handled and leads to the Windows defaults.
  if (message == WM_INITDIALOG || answer != 0) return answer;
  return DefWindowProcA(window, message, wParam, lParam);
}

// A dialog whose answer the test sets and which records each UpdateData call. The fixture makes
// the window, so template number 100 is never loaded.
class Answering : public tqCDialog {
 public:
  explicit Answering(const tqCControlEntry* table = nullptr) : tqCDialog(100, nullptr, table) {}
  int OnMessage(tqCMessage& message) override {
    // Set whatever the answer is, so a 42 seen outside shows that the procedure used the result.
    message.result = 42;
    return answer;
  }
  int UpdateData(int save) override {
    tqCDialog::UpdateData(save);
    updates.push_back(save);
    // The base class's answer is dropped and 0 returned for loading and saving alike; the OK test
    // relies on this.
    return 0;
  }
  int answer = 1;
  std::vector<int> updates;
};

class DialogProcedure : public ::testing::Test {
 protected:
  void SetUp() override {
    lib_testing::App();
    className_ = lib_testing::UniqueClassName("TqDialogHost");
    WNDCLASSA host{};
    host.lpfnWndProc = HostProc;
    // Reserves the extra window bytes in which DWL_MSGRESULT lies; without them the tests could
    // not store or read a message result there.
    host.cbWndExtra = DLGWINDOWEXTRA;
    host.lpszClassName = className_.c_str();
    RegisterClassA(&host);
    window_ = CreateWindowExA(0, className_.c_str(), "", WS_POPUP, 0, 0, 200, 100, nullptr, nullptr, nullptr, nullptr);
  }
  void TearDown() override {
    // Some tests end the dialog and its window themselves. A remaining window has to go first,
    // because a class cannot be unregistered while a window of it exists.
    if (IsWindow(window_)) DestroyWindow(window_);
    UnregisterClassA(className_.c_str(), nullptr);
    lib_testing::DrainQueue();
  }
  // Makes a child whose menu argument is its number, so that GetDlgItem finds it under the host
  // window.
  HWND Item(int id) {
    return CreateWindowExA(0, className_.c_str(), "", WS_CHILD, 0, 0, 10, 10, window_,
                           reinterpret_cast<HMENU>(static_cast<std::intptr_t>(id)), nullptr, nullptr);
  }
  std::string className_;
  HWND window_ = nullptr;
};

TEST_F(DialogProcedure, InitialisationAttachesWithoutReplacingTheProcedure) {
  Answering dialog;
  // Before initialisation the window has no object and messages answer 0.
  EXPECT_EQ(tqDialogProc(window_, WM_USER, 0, 0), 0);
  // The message is sent by hand, with the dialog object in lParam, which is how the procedure
  // learns which object to attach.
  EXPECT_EQ(SendMessageA(window_, WM_INITDIALOG, 0, reinterpret_cast<LPARAM>(&dialog)), 0);
  EXPECT_EQ(tqCWindow::FromHandle(window_), &dialog);
  EXPECT_EQ(reinterpret_cast<WNDPROC>(GetWindowLongA(window_, GWL_WNDPROC)), &HostProc);
  EXPECT_EQ(dialog.updates, std::vector<int>{0});
}

TEST_F(DialogProcedure, OnlyAnAnswerOfOneCountsAndTheResultGoesWhereTheMessageWantsIt) {
  Answering dialog;
  SendMessageA(window_, WM_INITDIALOG, 0, reinterpret_cast<LPARAM>(&dialog));
  struct Case {
    int answer;
    UINT message;
    LRESULT procedure;
    LRESULT messageResult;
  };
  // An answer of 2 or -1 yields 0 and leaves the message result untouched. An answer of 1 to
  // WM_USER yields 1 and puts 42 in DWL_MSGRESULT, while the colour, compare and drag icon
  // messages return the 42 directly.
  for (const Case& c : std::vector<Case>{{2, WM_USER, 0, 0},
                                         {-1, WM_USER, 0, 0},
                                         {1, WM_USER, 1, 42},
                                         {1, WM_CTLCOLORSTATIC, 42, 0},
                                         {1, WM_CTLCOLORMSGBOX, 42, 0},
                                         {1, WM_COMPAREITEM, 42, 0},
                                         {1, WM_QUERYDRAGICON, 42, 0}}) {
    // Cleared for each case, so a 42 left by an earlier one cannot pass for this one's result.
    SetWindowLongA(window_, DWL_MSGRESULT, 0);
    dialog.answer = c.answer;
    // Called directly instead of through SendMessageA, so the host's defaults cannot replace an
    // answer of 0.
    EXPECT_EQ(tqDialogProc(window_, c.message, 0, 0), c.procedure) << c.answer << " for " << c.message;
    EXPECT_EQ(GetWindowLongA(window_, DWL_MSGRESULT), c.messageResult) << c.answer << " for " << c.message;
  }
}

TEST_F(DialogProcedure, AHandlerAnsweringTwoToACommandLeavesItToTheDefault) {
  class Commands : public tqCDialog {
   public:
    Commands() : tqCDialog(100, nullptr, nullptr) {}
    int OnCommand(tqCMessage&, int, int) override { return 2; }
  } dialog;
  SendMessageA(window_, WM_INITDIALOG, 0, reinterpret_cast<LPARAM>(&dialog));
  EXPECT_EQ(tqDialogProc(window_, WM_COMMAND, 1234, 0), 0);
}

TEST_F(DialogProcedure, OkEndsTheDialogEvenWhenSavingFails) {
  Answering dialog;
  // With 0 the dialog's OnMessage does not claim WM_COMMAND, which can then reach the handling of
  // OK.
  dialog.answer = 0;
  SendMessageA(window_, WM_INITDIALOG, 0, reinterpret_cast<LPARAM>(&dialog));
  SendMessageA(window_, WM_COMMAND, IDOK, 0);
  EXPECT_EQ(dialog.result, 1);
  EXPECT_EQ(dialog.saved, 1);
  // The 0 comes from the initialisation and the 1 from OK.
  EXPECT_EQ(dialog.updates, (std::vector<int>{0, 1}));
  EXPECT_FALSE(IsWindow(window_));
  EXPECT_EQ(dialog.window, nullptr);
}

TEST_F(DialogProcedure, CancelEndsWithZeroAndASelfDeletingDialogGoesWithItsWindow) {
  class Counted : public tqCDialog {
   public:
    explicit Counted(bool& gone) : tqCDialog(100, nullptr, nullptr), gone_(gone) {}
    ~Counted() override { gone_ = true; }
    bool& gone_;
  };
  // Lives in the test, not in the dialog, because the object is already deleted when the flag is
  // read. After IDCANCEL the dialog pointer must not be used again.
  bool gone = false;
  auto* dialog = new Counted(gone);
  dialog->result = 7;
  SendMessageA(window_, WM_INITDIALOG, 0, reinterpret_cast<LPARAM>(dialog));
  SendMessageA(window_, WM_COMMAND, IDCANCEL, 0);
  EXPECT_TRUE(gone);
  EXPECT_FALSE(IsWindow(window_));
}

// The first table entry's item is missing: the first existing one becomes the first control, and the
// initialisation answers 1 whatever the dialog's own operation answered.
TEST_F(DialogProcedure, TheFirstExistingTableItemIsTheFirstControl) {
  // Static, so that the creator below can reach it without a capture; only a lambda without
  // captures converts to the plain function pointer a table entry needs. Statics outlive a run of
  // the test, hence the clearing.
  static std::vector<int> created;
  created.clear();
  struct ItemObject : tqCWindow {
    ItemObject(tqCDialog* dialog, int itemId) : tqCWindow(nullptr, dialog, itemId) {
      Attach(GetDlgItem(dialog->window, itemId), false);
    }
  };
  static std::vector<std::unique_ptr<ItemObject>> objects;
  objects.clear();
  auto creator = [](tqCDialog* dialog, int itemId) {
    created.push_back(itemId);
    objects.push_back(std::make_unique<ItemObject>(dialog, itemId));
  };
  // The entry with a null creator ends the table. Item 10 gets no window, so its creator is not
  // called and 11 becomes the first control.
  const tqCControlEntry table[] = {{creator, 10}, {creator, 11}, {creator, 12}, {nullptr, 0}};
  Item(11);
  Item(12);
  Answering dialog(table);
  EXPECT_EQ(SendMessageA(window_, WM_INITDIALOG, 0, reinterpret_cast<LPARAM>(&dialog)), 1);
  EXPECT_EQ(dialog.firstControl, 11);
  EXPECT_EQ(created, (std::vector<int>{11, 12}));
  // Items that have their object already are left alone.
  dialog.CreateControls(true);
  EXPECT_EQ(created, (std::vector<int>{11, 12}));
  // One 0 comes from the initialisation and the second from the direct CreateControls call, which
  // loads the data again although it creates nothing.
  EXPECT_EQ(dialog.updates, (std::vector<int>{0, 0}));
  // Frees the item objects while the dialog they were built with still exists; the static vector
  // would otherwise keep them beyond it.
  objects.clear();
}

}  // namespace
