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
    // The data files the games only read are links into the build's folder; what they write
    // (settings, saves, cleared maps, custom colours) starts afresh or as a copy of its own.
    for (const fs::directory_entry& entry : fs::directory_iterator(HALVORAN_GAME_DIR, error)) {
      const std::string name = entry.path().filename().string();
      const fs::path to = fs::path(made) / name;
      if (name == "save" || name == "halvoran" || name.ends_with(".ini") || name.ends_with(".lock")) continue;
      if (name == "mapclear.dat" || name == "cstmcl.dat") {
        fs::copy_file(entry.path(), to, error);
      } else {
        fs::create_symlink(entry.path(), to, error);
      }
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
    return made;
  }();
  // Set at each use: a benchmark of its own folder may have pointed the program folder elsewhere.
  if (!folder.empty()) platform::SetProgramFolder(folder);
  return folder;
}

}  // namespace bench_folder
