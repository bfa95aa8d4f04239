// The archive writer: archives made by halvoran-arcve read back entry for entry.
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>

#include <memory>
#include <string>
#include <vector>

#include "lib/archive.h"
#include "lib/error.h"
#include "support/test_support.h"
#include "tools/arcve/archive_writer.h"

extern char** environ;

using testing_support::TempFolder;

namespace {

// Runs the tool with the arguments (no shell) and answers its exit status.
int RunTool(std::vector<std::string> arguments) {
  std::string program = std::string(HALVORAN_TOOLS_DIR) + "/halvoran-arcve";
  arguments.insert(arguments.begin(), program);
  std::vector<char*> argv;
  for (std::string& argument : arguments) argv.push_back(argument.data());
  argv.push_back(nullptr);
  pid_t child = 0;
  if (posix_spawn(&child, program.c_str(), nullptr, nullptr, argv.data(), environ) != 0) return -1;
  int status = 0;
  waitpid(child, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

std::string ReadEntry(tqCArchive& archive, int index) {
  const std::uint8_t* bytes = nullptr;
  DWORD size = archive.ReadEntry(index, &bytes);
  return std::string(reinterpret_cast<const char*>(bytes), size);
}

}  // namespace

TEST(ArchiveTool, WritesArchivesThatReadBack) {
  TempFolder folder;
  // A picture of long runs (a flat sheet), one of short noise, an empty file, one odd-sized, one of
  // runs longer than a unit can count.
  std::string flat = std::string("BM") + std::string(5000, '\x11') + std::string(70000, '\x22');
  std::string noise;
  for (int i = 0; i < 40000; ++i) noise += static_cast<char>((i * 2654435761u) >> 13);
  std::vector<std::string> entries = {flat, noise, "", "abc", std::string(300000, '\0')};
  std::vector<std::string> inputs;
  for (std::size_t i = 0; i < entries.size(); ++i) {
    inputs.push_back(folder.Write("in" + std::to_string(i) + ".bmp", entries[i]));
  }
  struct Case {
    std::vector<std::string> options;
    int form;
  };
  for (const Case& c : std::vector<Case>{{{}, tqCArchive::kDirectory},
                                         {{"--method", "1"}, tqCArchive::kDirectory},
                                         {{"--method", "2"}, tqCArchive::kDirectory},
                                         {{"--chunked"}, tqCArchive::kChunked},
                                         {{"--chunked", "--method", "1"}, tqCArchive::kChunked}}) {
    SCOPED_TRACE(testing::PrintToString(c.options));
    std::string output = folder.Path() + "out.arc";
    std::vector<std::string> arguments = c.options;
    arguments.push_back(output);
    arguments.insert(arguments.end(), inputs.begin(), inputs.end());
    ASSERT_EQ(RunTool(arguments), 0);
    tqCArchive archive(output.c_str());
    EXPECT_EQ(archive.GetForm(), c.form);
    for (std::size_t i = 0; i < entries.size(); ++i)
      EXPECT_EQ(ReadEntry(archive, static_cast<int>(i)), entries[i]) << i;
  }
  // The flat picture shrinks with runs.
  std::string packed = arcve::WriteArchive({flat}, arcve::Layout::kDirectory, 0);
  EXPECT_LT(packed.size(), flat.size() / 50);
  EXPECT_EQ(RunTool({folder.Path() + "x.arc", folder.Path() + "missing.bmp"}), 1);
  EXPECT_EQ(RunTool({"--method", "7", folder.Path() + "x.arc", inputs[0]}), 2);
}
