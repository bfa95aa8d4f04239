// Headless message boxes: default buttons, scripted answers, the record, the echo and the backend hook.
#include "platform/message_box.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "tests/platform/path_helpers.h"

namespace {

// Checks how a headless MessageBoxA finds its answer and what it leaves behind. An installed
// handler answers alone; without one, the next scripted answer is used, then the box's default
// button, and the box is recorded. The script, the record, the echo switch and the handler outlive
// a single test, so the fixture resets them around each one.
class MessageBoxes : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::SetMessageBoxEcho(false);
    platform::ScriptMessageBoxAnswers({});
    // Called for its side effect: taking the record empties it.
    platform::TakeShownMessageBoxes();
  }
  void TearDown() override {
    platform::SetMessageBoxHandler(nullptr);
    platform::ScriptMessageBoxAnswers({});
    platform::TakeShownMessageBoxes();
    // Switches the echo on whatever it was before, so it is on between these tests.
    platform::SetMessageBoxEcho(true);
  }
};

// IDNO differs from the default answer of an MB_YESNO box, so the result shows whether the handler
// or the headless box replied.
int AlwaysNo(HWND, LPCSTR, LPCSTR, UINT) { return IDNO; }

}  // namespace

TEST_F(MessageBoxes, UnscriptedBoxesTakeTheirDefaultButton) {
  struct Case {
    UINT type;
    int answer;
  };
  // A default-button flag beyond the box's last button falls back to the first: MB_YESNO with
  // MB_DEFBUTTON3 gives IDYES. Icon and modality flags leave the answer unchanged.
  for (const Case& c : std::vector<Case>{{MB_OK, IDOK},
                                         {MB_OK | MB_ICONERROR | MB_DEFBUTTON2, IDOK},  // no second button
                                         {MB_OKCANCEL, IDOK},
                                         {MB_OKCANCEL | MB_DEFBUTTON2, IDCANCEL},
                                         {MB_ABORTRETRYIGNORE, IDABORT},
                                         {MB_ABORTRETRYIGNORE | MB_DEFBUTTON2, IDRETRY},
                                         {MB_ABORTRETRYIGNORE | MB_DEFBUTTON3, IDIGNORE},
                                         {MB_YESNOCANCEL | MB_DEFBUTTON3, IDCANCEL},
                                         {MB_YESNO | MB_ICONQUESTION, IDYES},
                                         {MB_YESNO | MB_DEFBUTTON2, IDNO},
                                         {MB_YESNO | MB_DEFBUTTON3, IDYES},
                                         {MB_RETRYCANCEL | MB_TASKMODAL, IDRETRY},
                                         {MB_RETRYCANCEL | MB_DEFBUTTON2, IDCANCEL}}) {
    EXPECT_EQ(MessageBoxA(nullptr, "text", "caption", c.type), c.answer) << std::hex << c.type;
  }
}

TEST_F(MessageBoxes, ScriptedAnswersComeInOrderAndAreRecorded) {
  // Both answers differ from their boxes' default buttons, so they can only come from the script.
  platform::ScriptMessageBoxAnswers({IDNO, IDCANCEL});
  EXPECT_EQ(MessageBoxA(nullptr, "占領しますか？", "占領確認", MB_YESNO), IDNO);
  EXPECT_EQ(MessageBoxA(nullptr, "one", nullptr, MB_RETRYCANCEL), IDCANCEL);
  EXPECT_EQ(MessageBoxA(nullptr, "two", "x", MB_YESNO), IDYES);  // the script is used up
  std::vector<platform::ShownMessageBox> shown = platform::TakeShownMessageBoxes();
  ASSERT_EQ(shown.size(), 3u);
  EXPECT_EQ(shown[0].text, "占領しますか？");
  EXPECT_EQ(shown[0].caption, "占領確認");
  EXPECT_EQ(shown[0].type, MB_YESNO);
  EXPECT_EQ(shown[0].answer, IDNO);
  EXPECT_EQ(shown[1].caption, "Error");  // the system's caption for a box without one
  EXPECT_EQ(shown[2].answer, IDYES);
  // The first take has already moved the three records out.
  EXPECT_TRUE(platform::TakeShownMessageBoxes().empty());
}

TEST_F(MessageBoxes, EchoPrintsUtf8OnStandardError) {
  platform::SetMessageBoxEcho(true);
  testing::internal::CaptureStderr();
  MessageBoxA(nullptr, "ファイルがありません\n表示", "警告", MB_OK);
  // The expected line is the caption in brackets, the text and a line feed. The u8 literal fixes
  // it as UTF-8 whatever encoding the narrow literals have.
  EXPECT_EQ(testing::internal::GetCapturedStderr(), platform_testing::Utf8(u8"[警告] ファイルがありません\n表示\n"));
  platform::SetMessageBoxEcho(false);
  testing::internal::CaptureStderr();
  MessageBoxA(nullptr, "quiet", "x", MB_OK);
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
}

TEST_F(MessageBoxes, AnInstalledHandlerReplacesTheHeadlessBox) {
  platform::SetMessageBoxHandler(AlwaysNo);
  EXPECT_EQ(MessageBoxA(nullptr, "a", "b", MB_YESNO), IDNO);
  // A box answered by the handler leaves no record, while the one after the handler's removal
  // does.
  EXPECT_TRUE(platform::TakeShownMessageBoxes().empty());
  platform::SetMessageBoxHandler(nullptr);
  EXPECT_EQ(MessageBoxA(nullptr, "a", "b", MB_YESNO), IDYES);
  EXPECT_EQ(platform::TakeShownMessageBoxes().size(), 1u);
}

TEST_F(MessageBoxes, BoxesFromManyThreadsAreAllRecorded) {
  // 200 answers for 8 * 50 = 400 boxes, so half of the calls use up the script and the others get
  // the default IDYES.
  std::vector<int> script(200, IDNO);
  platform::ScriptMessageBoxAnswers(script);
  std::vector<std::thread> threads;
  std::vector<int> noes(8, 0);
  for (int t = 0; t < 8; ++t) {
    threads.emplace_back([t, &noes] {
      // Each thread adds only to its own element, so the counts need no lock. They are summed
      // after the joins.
      for (int i = 0; i < 50; ++i) noes[t] += MessageBoxA(nullptr, "x", "y", MB_YESNO) == IDNO;
    });
  }
  for (std::thread& thread : threads) thread.join();
  int total = 0;
  for (int count : noes) total += count;
  EXPECT_EQ(total, 200);  // each scripted answer was taken once
  EXPECT_EQ(platform::TakeShownMessageBoxes().size(), 400u);
}
