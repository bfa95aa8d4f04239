// Dialogs built in code on an empty template: a modal run ended by OK, a modeless dialog that the message
// loop serves with keyboard navigation, and the dialog kinds joining and leaving the modeless list.
#include "platform/dialog.h"

#include <gtest/gtest.h>

#include <string>

#include "lib/dialog_kinds.h"
#include "lib/edit.h"
#include "platform/controls.h"
#include "platform/message_box.h"
#include "platform/window_input.h"
#include "tests/lib/test_app.h"

namespace {

constexpr WORD kEmptyTemplate = 901;
constexpr int kEditId = 1001;
const DLGTEMPLATE kEmpty{WS_POPUP | WS_VISIBLE, 0, 0, 10, 10, 200, 100};

// Makes its controls in code and takes the edit's number when the data is saved.
template <typename Kind>
class NumberDialog : public Kind {
 public:
  template <typename... Arguments>
  explicit NumberDialog(Arguments... arguments) : Kind(kEmptyTemplate, nullptr, arguments...) {}
  ~NumberDialog() override {
    if (onDelete != nullptr) onDelete();
  }
  int OnInitDialog() override {
    edit = new tqCEdit(this, kEditId, WS_TABSTOP);
    edit->CreateWithText("25", 10, 10, 80, 20);
    if (pressOk) PostMessageA(this->window, WM_COMMAND, IDOK, 0);
    return 1;
  }
  int UpdateData(int save) override {
    if (save == 1) number = edit->GetTextAsFixed(1);
    return tqCDialog::UpdateData(save);
  }
  tqCEdit* edit = nullptr;  // deletes itself with its window
  bool pressOk = false;
  int number = -1;
  void (*onDelete)() = nullptr;
};

class Dialogs : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { platform::RegisterDialogTemplate(kEmptyTemplate, &kEmpty); }
  void SetUp() override { lib_testing::App(); }
  void TearDown() override { lib_testing::DrainQueue(); }
};

TEST_F(Dialogs, AModalDialogFromAnEmptyTemplateRunsUntilOk) {
  NumberDialog<tqCModalDialog> dialog(nullptr);
  dialog.pressOk = true;
  EXPECT_TRUE(dialog.Create());
  EXPECT_EQ(dialog.result, 1);
  EXPECT_EQ(dialog.saved, 1);
  EXPECT_EQ(dialog.number, 25);
  EXPECT_EQ(dialog.window, nullptr);

  NumberDialog<KWTCInfoDialog> info(0, nullptr);
  info.pressOk = true;
  EXPECT_TRUE(info.Create());
  EXPECT_EQ(info.result, 1);
}

TEST_F(Dialogs, AMissingTemplateFailsTheModalRun) {
  tqCModalDialog dialog(4711, nullptr, nullptr);
  EXPECT_FALSE(dialog.Create());
  EXPECT_EQ(dialog.result, -1);
}

TEST_F(Dialogs, TheLoopServesAModelessDialogAndItLeavesTheListWhenItGoes) {
  tqCApp& app = lib_testing::App();
  auto* dialog = new NumberDialog<tqCModelessDialog>(nullptr);
  dialog->onDelete = [] { PostQuitMessage(5); };
  EXPECT_EQ(app.modelessDialogs, dialog);
  ASSERT_TRUE(dialog->Create());
  SetFocus(dialog->edit->window);
  // Escape reaches the dialog through the loop's keyboard navigation, which cancels it; the dialog deletes
  // itself with its window.
  platform::InjectKey(VK_ESCAPE, true);
  platform::InjectKey(VK_ESCAPE, false);
  app.MessageLoop();
  EXPECT_EQ(app.exitCode, 5);
  EXPECT_EQ(app.modelessDialogs, nullptr);

  // A modeless info dialog joins the list too, and a modal one does not.
  {
    KWTCInfoDialog modeless(kEmptyTemplate, nullptr, 1, nullptr);
    EXPECT_EQ(app.modelessDialogs, &modeless);
    KWTCInfoDialog modal(kEmptyTemplate, nullptr, 0, nullptr);
    EXPECT_EQ(app.modelessDialogs, &modeless);
    ASSERT_TRUE(modeless.Create());
    EXPECT_TRUE(IsWindow(modeless.window));
    modeless.Destroy();
    EXPECT_EQ(modeless.window, nullptr);
  }
  EXPECT_EQ(app.modelessDialogs, nullptr);
}

}  // namespace
