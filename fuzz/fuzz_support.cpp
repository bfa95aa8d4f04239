// Helpers of the fuzz targets: one temporary program folder per process, input files in it, and refusing damaged files.
#include "fuzz/fuzz_support.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>

#include "lib/file.h"
#include "model/game_data.h"
#include "model/map/terrain.h"
#include "model/weapons/arms.h"
#include "model/weapons/product_type.h"
#include "model/weapons/weapon.h"
#include "platform/host_path.h"
#include "platform/message_box.h"

namespace fuzz_support {

namespace {

std::string& FolderPath() {
  static std::string path;
  return path;
}

std::uint64_t gRuns = 0;
std::uint64_t gRefused = 0;

void AtExit() {
  std::error_code ignored;
  if (!FolderPath().empty()) std::filesystem::remove_all(FolderPath(), ignored);
  if (gRuns != 0) {
    std::printf("fuzz: %llu reader runs, %llu refused the file\n", static_cast<unsigned long long>(gRuns),
                static_cast<unsigned long long>(gRefused));
  }
}

}  // namespace

std::string SettingsFileName() {
  std::string ini;
  tqCProfile::GetIniPath(ini);
  return ini.substr(ini.find_last_of("\\/") + 1);
}

const std::string& ProgramFolder() {
  std::string& path = FolderPath();
  if (path.empty()) {
    // In memory where the system has such a folder: the settings writes sync their files.
    std::error_code error;
    const bool inMemory = std::filesystem::is_directory("/dev/shm", error) && access("/dev/shm", W_OK) == 0;
    const std::filesystem::path temporary =
        inMemory ? std::filesystem::path("/dev/shm") : std::filesystem::temp_directory_path();
    std::string pattern = (temporary / "halvoran-fuzz-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) {
      std::perror("fuzz: cannot make the temporary program folder");
      std::exit(2);
    }
    path = pattern + "/";
    std::atexit(AtExit);
    platform::SetProgramFolder(path);
    platform::SetMessageBoxEcho(false);
    // A folder in the settings file's place: every game object writes its options back when it is
    // destroyed, and against a folder those reads and writes fail at once instead of rewriting the
    // file key by key for every input. The settings target writes its file over it.
    std::filesystem::create_directory(path + SettingsFileName());
  }
  return path;
}

std::string WriteInput(const std::string& relative, const std::uint8_t* data, std::size_t size) {
  const std::filesystem::path file = std::filesystem::path(ProgramFolder()) / relative;
  std::filesystem::create_directories(file.parent_path());
  if (std::filesystem::is_directory(file)) std::filesystem::remove_all(file);
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  if (size != 0) out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  out.close();
  if (!out) {
    std::fprintf(stderr, "fuzz: cannot write %s\n", file.c_str());
    std::exit(2);
  }
  return file.string();
}

void CopyBundled(const std::string& relative) {
  const std::filesystem::path to = std::filesystem::path(ProgramFolder()) / relative;
  std::filesystem::create_directories(to.parent_path());
  std::filesystem::copy_file(std::filesystem::path(HALVORAN_GAME_DIR) / relative, to,
                             std::filesystem::copy_options::overwrite_existing);
}

void CountRun(bool refused) {
  ++gRuns;
  if (refused) ++gRefused;
}

[[noreturn]] void Fail(const char* what) {
  std::fprintf(stderr, "fuzz: %s\n", what);
  std::abort();
}

void Remove(const std::string& relative) {
  std::error_code ignored;
  std::filesystem::remove(std::filesystem::path(ProgramFolder()) / relative, ignored);
}

const KWTCGameData& BundledData() {
  // Never destroyed: it lives until the process ends (its destructor would write settings into
  // the folder already removed at exit).
  static KWTCGameData* game = nullptr;
  if (game == nullptr) {
    for (const char* file : {"land.dat", "warm.dat", "weapon.dat", "producttype.dat"}) CopyBundled(file);
    game = new KWTCGameData;
    try {
      game->LoadTerrain();
      game->LoadArms();
      game->LoadWeapons();
      game->LoadProductTypes();
      game->MarkProductTypes();
    } catch (tqCError* error) {
      delete error;
      std::fprintf(stderr, "fuzz: the bundled data set of %s does not load\n", HALVORAN_GAME_DIR);
      std::exit(2);
    }
    // A target's own input file takes the bundled one's place later.
    for (const char* file : {"land.dat", "warm.dat", "weapon.dat", "producttype.dat"}) Remove(file);
  }
  return *game;
}

std::unique_ptr<KWTCGameData> NewGame() {
  auto game = std::make_unique<KWTCGameData>();
  // Its destructor writes the options back, reading the settings first unless they were read.
  game->optionsRead = true;
  return game;
}

void TakeBundledTerrainAndArms(KWTCGameData& game) {
  const KWTCGameData& bundled = BundledData();
  game.terrains = bundled.terrains;
  game.bridgeTile = bundled.bridgeTile;
  game.arms = bundled.arms;
  game.armsIdMap = bundled.armsIdMap;
}

void TakeBundledWeapons(KWTCGameData& game) {
  const KWTCGameData& bundled = BundledData();
  game.weapons = bundled.weapons;
  game.weaponIdMap = bundled.weaponIdMap;
}

void TakeBundledProductTypes(KWTCGameData& game) { game.productTypes = BundledData().productTypes; }

}  // namespace fuzz_support
