// A stand-in for the desktop's opener: a folder put alone on PATH, where an xdg-open may stand that writes its
// arguments down, one a line.
#pragma once

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace testing_support {

// While it lives, PATH names only its folder; Install puts the recording xdg-open there.
class RecordingOpener {
 public:
  RecordingOpener()
      : folder_(std::filesystem::temp_directory_path() / ("halvoran-opener-" + std::to_string(getpid()))) {
    std::filesystem::create_directories(folder_);
    const char* path = std::getenv("PATH");
    oldPath_ = path != nullptr ? path : "";
    setenv("PATH", folder_.c_str(), 1);
  }
  ~RecordingOpener() {
    setenv("PATH", oldPath_.c_str(), 1);
    std::filesystem::remove_all(folder_);
  }
  void Install() const {
    const std::filesystem::path script = folder_ / "xdg-open";
    std::ofstream(script) << "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done > \"${0%/*}/opened\"\n";
    chmod(script.c_str(), 0755);
  }
  std::string Opened() const {
    std::ifstream in(folder_ / "opened");
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  }
  const std::filesystem::path& Folder() const { return folder_; }

 private:
  std::filesystem::path folder_;
  std::string oldPath_;
};

}  // namespace testing_support
