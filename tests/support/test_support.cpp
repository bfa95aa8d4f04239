// Helpers shared by the test programs: temporary folders and a temporary program folder.
#include "support/test_support.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "platform/host_path.h"

namespace testing_support {

// Makes a uniquely named folder on disk for a test and deletes it when the object dies. The
// derived classes build on that in constructor order: the folder exists first, then the platform
// layer is pointed at it, then the bundled data is copied in. Destruction runs backwards, so the
// program folder is reset before its files vanish.
TempFolder::TempFolder() {
  std::string pattern = (std::filesystem::temp_directory_path() / "halvoran-test-XXXXXX").string();
  // mkdtemp overwrites the six X's in place, so path_ must be taken from pattern afterwards.
  if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("cannot make a temporary folder");
  path_ = pattern + "/";
}

TempFolder::~TempFolder() {
  // The error_code overload keeps a failed removal from throwing out of the destructor.
  std::error_code ignored;
  std::filesystem::remove_all(path_, ignored);
}

std::string TempFolder::Write(const std::string& relative, const std::string& bytes) const {
  std::filesystem::path file = std::filesystem::path(path_) / relative;
  std::filesystem::create_directories(file.parent_path());
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  return file.string();
}

std::string TempFolder::Read(const std::string& relative) const {
  std::ifstream in(std::filesystem::path(path_) / relative, std::ios::binary);
  std::ostringstream bytes;
  // A file that failed to open yields no characters, hence the empty result.
  bytes << in.rdbuf();
  return bytes.str();
}

bool TempFolder::Exists(const std::string& relative) const {
  return std::filesystem::exists(std::filesystem::path(path_) / relative);
}

TempProgramFolder::TempProgramFolder() { platform::SetProgramFolder(Path()); }

TempProgramFolder::~TempProgramFolder() { platform::SetProgramFolder(""); }

BundledProgramFolder::BundledProgramFolder() {
  namespace fs = std::filesystem;
  const fs::path bundled = HALVORAN_GAME_DIR;
  for (const fs::directory_entry& entry : fs::directory_iterator(bundled)) {
    const std::string name = entry.path().filename().string();
    // Compares top-level names only; a nested "save" is still copied.
    if (name == "save" || name == "halvoran.ini" || name == "halvoran") continue;
    fs::copy(entry.path(), fs::path(Path()) / name, fs::copy_options::recursive);
  }
}

}  // namespace testing_support
