// Helpers shared by the test programs: temporary folders and a temporary program folder.
#pragma once

#include <string>

namespace testing_support {

// Built with a sanitizer: the code runs many times slower, so a test checks that a thread joins
// but holds it to no wall-clock limit.
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
inline constexpr bool kSanitized = true;
#else
inline constexpr bool kSanitized = false;
#endif

// A fresh folder under the system's temporary folder, removed with everything in it at the end.
class TempFolder {
 public:
  TempFolder();
  ~TempFolder();
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;

  // Host path of the folder, ending in '/'.
  const std::string& Path() const { return path_; }
  // Writes bytes to a file inside the folder (creating subfolders) and answers its host path.
  std::string Write(const std::string& relative, const std::string& bytes) const;
  // Reads a file inside the folder; empty when it does not exist.
  std::string Read(const std::string& relative) const;
  bool Exists(const std::string& relative) const;

 private:
  std::string path_;
};

// A temporary folder that stands in for the program folder while it lives: data paths, the
// settings file and the save folders all point into it.
class TempProgramFolder : public TempFolder {
 public:
  TempProgramFolder();
  ~TempProgramFolder();
};

// A temporary program folder holding a copy of the compiled data set (without its settings file
// and saves), so that start-up runs through the real loaders on the bundled data.
class BundledProgramFolder : public TempProgramFolder {
 public:
  BundledProgramFolder();
};

}  // namespace testing_support
