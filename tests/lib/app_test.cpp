// The application object: ranges from the random generator, the modeless list and the out-of-memory box.
#include <gtest/gtest.h>

#include <vector>

#include "lib/app_core.h"
#include "lib/dialog.h"
#include "lib/randomize.h"
#include "platform/crt_rand.h"
#include "platform/message_box.h"
#include "tests/lib/test_app.h"

namespace {

TEST(RandomRange, DrawsFromTheThreadsGeneratorWithTheWindowsDivisor) {
  struct Case {
    int low, high;
    unsigned divisor;
  };
  // For 0 to -1, high - low + 1 is 0 and cannot divide, so the expected divisor is 0xFFFF. Draws
  // end at 32767, so the remainder is then the draw itself.
  for (const Case& c : std::vector<Case>{{5, 5, 1}, {0, 9, 10}, {-3, 3, 7}, {0, -1, 0xFFFF}, {0, 99999, 100000}}) {
    platform::CrtSrand(1234);
    std::vector<int> expected;
    for (int i = 0; i < 200; ++i) expected.push_back(c.low + static_cast<int>(platform::CrtRand() % c.divisor));
    // The same seed again makes both sequences start alike; a call that drew more than once would
    // shift all later values.
    platform::CrtSrand(1234);
    for (int i = 0; i < 200; ++i) {
      const int drawn = RandomRange(c.low, c.high);
      ASSERT_EQ(drawn, expected[i]) << c.low << ".." << c.high;
      // The generator stops at 32767, so a wide range never reaches its top.
      EXPECT_LE(drawn, c.low + platform::kCrtRandMax);
    }
  }
}

TEST(Application, ModelessDialogsJoinAtTheFrontAndLeaveFromAnywhere) {
  tqCApp& app = lib_testing::App();
  tqCDialog first(1, nullptr, nullptr), second(2, nullptr, nullptr), third(3, nullptr, nullptr),
      stranger(4, nullptr, nullptr);
  // The application object is shared, so the list may already hold dialogs; the walk below stops
  // at this earlier head.
  tqCDialog* const before = app.modelessDialogs;
  app.AddModelessDialog(&first);
  app.AddModelessDialog(&second);
  app.AddModelessDialog(&third);
  auto order = [&] {
    std::vector<int> ids;
    for (tqCDialog* d = app.modelessDialogs; d != before; d = d->modelessLink) ids.push_back(d->templateId);
    return ids;
  };
  EXPECT_EQ(order(), (std::vector<int>{3, 2, 1}));
  app.RemoveModelessDialog(&stranger);
  EXPECT_EQ(order(), (std::vector<int>{3, 2, 1}));
  // This one is in the middle, so the third must be linked on to the first; the two removals after
  // it each take the head.
  app.RemoveModelessDialog(&second);
  EXPECT_EQ(order(), (std::vector<int>{3, 1}));
  app.RemoveModelessDialog(&third);
  app.RemoveModelessDialog(&first);
  EXPECT_EQ(app.modelessDialogs, before);
}

TEST(Application, OutOfMemoryRetryAsksAgain) {
  platform::SetMessageBoxEcho(false);
  // Boxes recorded earlier are dropped, so the single box counted below comes from this call.
  platform::TakeShownMessageBoxes();
  platform::ScriptMessageBoxAnswers({IDRETRY});
  EXPECT_TRUE(OnOutOfMemory());
  const auto boxes = platform::TakeShownMessageBoxes();
  ASSERT_EQ(boxes.size(), 1u);
  // Without an owner, MB_TASKMODAL is what disables the thread's other top-level windows.
  EXPECT_EQ(boxes[0].owner, nullptr);
  EXPECT_EQ(boxes[0].type, MB_TASKMODAL | MB_RETRYCANCEL);
  EXPECT_EQ(
      boxes[0].text,
      "メモリが足りません。\nいくつかのアプリケーションを終了するか、\nこのプログラムの実行をキャンセルしてください。");
  platform::SetMessageBoxEcho(true);
}

TEST(ApplicationDeathTest, OutOfMemoryCancelEndsTheProcessAtOnce) {
  // In this style the child process runs the test binary anew, so the box settings are made inside
  // the statement that the child executes.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(
      {
        platform::SetMessageBoxEcho(false);
        platform::ScriptMessageBoxAnswers({IDCANCEL});
        OnOutOfMemory();
      },
      ::testing::ExitedWithCode(255), "");
}

}  // namespace
