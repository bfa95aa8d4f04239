// The shell's opener: xdg-open from PATH started directly on the host path, one argument, no shell in between.
#include "platform/shell.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "support/recording_opener.h"
#include "tests/platform/path_helpers.h"

namespace {

namespace fs = std::filesystem;
using testing_support::RecordingOpener;

bool Started(HINSTANCE answer) { return reinterpret_cast<std::intptr_t>(answer) > 32; }

TEST(Shell, TheOpenerGetsTheHostPathAsItsOnlyArgumentAndNoShellReadsIt) {
  RecordingOpener opener;
  opener.Install();
  // Blanks, quotes and a command substitution stay part of the one name.
  const std::string host = (opener.Folder() / "a b'; $(touch hacked) \"x\".html").string();
  EXPECT_TRUE(Started(ShellExecuteA(nullptr, nullptr, platform_testing::GamePath(host).c_str(), nullptr, nullptr, 1)));
  platform::WaitForShellOpeners();
  EXPECT_EQ(opener.Opened(), host + "\n");
  EXPECT_FALSE(fs::exists(opener.Folder() / "hacked"));
  EXPECT_FALSE(fs::exists("hacked"));
}

TEST(Shell, WithoutAnOpenerOrForAnotherVerbNothingStarts) {
  RecordingOpener opener;
  EXPECT_EQ(reinterpret_cast<std::intptr_t>(ShellExecuteA(nullptr, "open", "help\\index.html", nullptr, nullptr, 1)),
            SE_ERR_NOASSOC);
  opener.Install();
  EXPECT_FALSE(Started(ShellExecuteA(nullptr, "print", "help\\index.html", nullptr, nullptr, 1)));
  EXPECT_FALSE(Started(ShellExecuteA(nullptr, "open", "help\\index.html", "--all", nullptr, 1)));
  EXPECT_FALSE(Started(ShellExecuteA(nullptr, "open", "", nullptr, nullptr, 1)));
  platform::WaitForShellOpeners();
  EXPECT_EQ(opener.Opened(), "");
}

}  // namespace
