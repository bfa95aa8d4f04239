// Entry of the game: reads the command line, starts the game object and, headless, reports what it loaded.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "lib/error.h"
#include "lib/file.h"
#include "model/game_data.h"
#include "platform/host_path.h"
#include "platform/sjis.h"

namespace {

struct Options {
  bool headless = false;
  std::string dataFolder;
};

void PrintUsage() {
  std::fprintf(stderr,
               "usage: halvoran [--headless] [--data DIR]\n"
               "  --headless   run without a window and report what was loaded\n"
               "  --data DIR   use DIR as the program folder (data files, settings, saves)\n");
}

bool ParseCommandLine(int argc, char** argv, Options& options) {
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--headless") == 0) {
      options.headless = true;
    } else if (std::strcmp(argv[i], "--data") == 0 && i + 1 < argc) {
      options.dataFolder = argv[++i];
    } else if (std::strcmp(argv[i], "--help") == 0) {
      PrintUsage();
      std::exit(0);
    } else {
      std::fprintf(stderr, "halvoran: unknown argument '%s'\n", argv[i]);
      PrintUsage();
      return false;
    }
  }
  return true;
}

void ReportLoaded(const KWTCGameData& game) {
  std::string ini;
  tqCProfile::GetIniPath(ini);
  std::printf("Halvoran: game object started\n");
  std::printf("  program folder: %s\n", platform::ProgramFolder().c_str());
  if (!platform::UserDataFolder().empty()) std::printf("  user data folder: %s\n", platform::UserDataFolder().c_str());
  std::printf("  settings file: %s (%d options)\n", platform::HostPath(ini).c_str(), kOptionCount);
  std::printf("  terrains: %zu (land.dat)\n", game.terrains.size());
  std::printf("  arms: %zu (warm.dat)\n", game.arms.size());
  std::printf("  weapons: %zu (weapon.dat)\n", game.weapons.size());
  std::printf("  production types: %d (producttype.dat)\n", game.GetProductTypeCount());
  std::printf("  anthems: %zu (anthem.lst), generals: %zu (general.dat), history entries: %zu (history.dat)\n",
              game.anthemNames.size(), game.generals.size(), game.history.GetEntries().size());
  std::printf("  save folders: %zu\n", sizeof kSaveFolders / sizeof kSaveFolders[0]);
  std::printf("  view: zoom %d, label mode %d\n", game.zoom, game.labelMode);
}

}  // namespace

int main(int argc, char** argv) {
  Options options;
  if (!ParseCommandLine(argc, argv, options)) return 2;
  if (!options.dataFolder.empty()) platform::SetProgramFolder(options.dataFolder);
  platform::ChooseUserDataFolder();

  // The window comes with the main screen; until then the game object starts headless.
  int status = 0;
  KWTCGameData* game = new KWTCGameData;
  SetGameData(game);
  try {
    game->Init();
    // Start-up fills the weapon list with every weapon, sorted by weapon type.
    game->BuildWeaponList(0);
    game->SortWeaponList(0, 0);
    // The battle-graphics table (rf\unitdata.dat), read once the screen could be set up.
    game->realFightUnits.Load(0, game);
    ReportLoaded(*game);
  } catch (tqCError* error) {
    // The failing step has shown its own message.
    delete error;
    std::fprintf(stderr, "halvoran: start-up stopped\n");
    status = 1;
  }
  delete game;
  return status;
}
