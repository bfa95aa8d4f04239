// The bundled data set copied into a temporary program folder for the benchmarks.
#include "bench/bench_folder.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "platform/host_path.h"

namespace bench_folder {

const std::string& BundledProgramFolder() {
  static const std::string folder = []() -> std::string {
    namespace fs = std::filesystem;
    std::string made = (fs::temp_directory_path() / "halvoran-bench-XXXXXX").string();
    if (mkdtemp(made.data()) == nullptr) return {};
    std::error_code error;
    for (const fs::directory_entry& entry : fs::directory_iterator(HALVORAN_GAME_DIR, error)) {
      const std::string name = entry.path().filename().string();
      if (name == "save" || name == "halvoran.ini" || name == "halvoran") continue;
      fs::copy(entry.path(), fs::path(made) / name, fs::copy_options::recursive, error);
      if (error) return {};
    }
    if (error) return {};
    // Removed when the benchmarks end; the games played in it are never destroyed, so nothing
    // writes there afterwards.
    static const std::string* removed = new std::string(made);
    std::atexit([] {
      std::error_code ignored;
      std::filesystem::remove_all(*removed, ignored);
    });
    made += "/";
    platform::SetProgramFolder(made);
    return made;
  }();
  return folder;
}

}  // namespace bench_folder
