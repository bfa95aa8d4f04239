// The settings file at start-up and exit: the options read from, and written back into, a file
// whose "Environment" section has 100,000 lines.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "lib/file.h"
#include "model/game_options.h"
#include "platform/host_path.h"

namespace {

constexpr int kExtraLines = 100000;

// A program folder whose settings file holds the options after many other keys.
class LargeSettingsFile {
 public:
  LargeSettingsFile() {
    char pattern[] = "/tmp/halvoran-settings-XXXXXX";
    folder_ = mkdtemp(pattern);
    platform::SetProgramFolder(folder_ + "/");
    std::string ini;
    tqCProfile::GetIniPath(ini);
    path_ = platform::HostPath(ini);
    Reset();
  }
  ~LargeSettingsFile() {
    platform::SetProgramFolder("");
    std::filesystem::remove_all(folder_);
  }

  void Reset() const {
    std::ofstream file(path_, std::ios::binary | std::ios::trunc);
    file << "[Environment]\r\n";
    for (int i = 0; i < kExtraLines; ++i) file << "Extra" << i << "=" << i << "\r\n";
    file << "[WindowInfo]\r\nLeft=10\r\n";
  }

 private:
  std::string folder_;
  std::string path_;
};

void BM_ReadOptionsFromALargeSettingsFile(benchmark::State& state) {
  LargeSettingsFile file;
  KWTCGameOptions options;
  for (auto _ : state) {
    options.Read();
    benchmark::DoNotOptimize(options);
  }
}
BENCHMARK(BM_ReadOptionsFromALargeSettingsFile)->Unit(benchmark::kMillisecond);

void BM_WriteOptionsIntoALargeSettingsFile(benchmark::State& state) {
  LargeSettingsFile file;
  KWTCGameOptions options;
  for (auto _ : state) {
    options.showFight = options.showFight == 1 ? 0 : 1;
    benchmark::DoNotOptimize(options.Write());
  }
}
BENCHMARK(BM_WriteOptionsIntoALargeSettingsFile)->Unit(benchmark::kMillisecond);

}  // namespace
