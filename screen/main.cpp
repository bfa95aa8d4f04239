// Entry of the game: reads the command line, runs the program through the application object on the
// user-interface thread, starts the game object, reports what it loaded and, with the display, plays the
// opening and the title or a map named on the command line.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "ai/computer_player.h"
#include "flow/pre_game_dialogs.h"
#include "lib/app_core.h"
#include "lib/error.h"
#include "lib/file.h"
#include "model/data_path.h"
#include "model/game_data.h"
#include "model/lists/general.h"
#include "model/scenario/map_list.h"
#include "model/turns/game_progress.h"
#include "model/weapons/arms.h"
#include "platform/backend/sdl/sdl_display.h"
#include "platform/files.h"
#include "platform/host_path.h"
#include "platform/message_box.h"
#include "platform/sjis.h"
#include "screen/autoplay.h"
#include "screen/autoplay_folder.h"
#include "screen/autoplay_signals.h"
#include "screen/command_line.h"
#include "screen/instance_door.h"
#include "screen/main_window.h"
#include "screen/main_window_menu.h"
#include "screen/map_start.h"
#include "screen/program_icon.h"
#include "screen/program_loop.h"
#include "screen/startup.h"

namespace {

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

// A map file must be a regular file: opening a pipe or a device would wait for a writer forever.
bool IsRegularMapFile(const std::string& path) {
  std::error_code error;
  if (std::filesystem::is_regular_file(platform::HostPath(path), error)) return true;
  const bool exists = std::filesystem::exists(platform::HostPath(path), error);
  std::fprintf(stderr, "halvoran: the map %s %s\n", ShownMapPath(path).c_str(),
               exists ? "is not a regular file" : "does not exist");
  return false;
}

// The map file of --map: a bare name lies in the map folder; a name with a separator is a path.
std::string MapPathOf(const std::string& utf8Name) {
  // A path keeps every character it has; a bare name is one of the game's own.
  if (utf8Name.find_first_of("/\\") != std::string::npos) return platform::GamePath(utf8Name);
  std::string name = platform::Utf8ToSjis(utf8Name);
  std::string path;
  MakeDataPath(path, name.c_str(), kDataPathMap);
  return path;
}

// The first bundled map: the first of the map list whose file is there, else the smallest .map
// file of the map folder (the quickest to load); false when there is none.
bool FindFirstBundledMap(std::string& path) {
  KWTCMapList mapList;
  try {
    mapList.Load();
  } catch (tqCError* error) {
    delete error;
  }
  for (const KWTCMapListEntry& entry : mapList.GetEntries()) {
    std::string candidate;
    MakeDataPath(candidate, std::string(entry.fileName, strnlen(entry.fileName, sizeof entry.fileName)).c_str(),
                 kDataPathMap);
    if (FileExists(candidate.c_str())) {
      path = candidate;
      return true;
    }
  }
  std::string pattern;
  MakeDataPath(pattern, "*.map", kDataPathMap);
  std::string smallest;
  DWORD smallestSize = 0;
  WIN32_FIND_DATAA found;
  HANDLE search = FindFirstFileA(pattern.c_str(), &found);
  if (search == INVALID_HANDLE_VALUE) return false;
  do {
    const std::string name = found.cFileName;
    if (smallest.empty() || found.nFileSizeLow < smallestSize ||
        (found.nFileSizeLow == smallestSize && name < smallest)) {
      smallest = name;
      smallestSize = found.nFileSizeLow;
    }
  } while (FindNextFileA(search, &found));
  FindClose(search);
  MakeDataPath(path, smallest.c_str(), kDataPathMap);
  return true;
}

// The game with the display from the opening on: the main window plays the opening, builds the game
// screen and runs the title loop; the loop ends when the main window has gone.
int RunTitle(tqCApp& app, KWTCGameData& game) {
  static KWTCPreGameDialogs preGameDialogs;
  game.preGameHook = &preGameDialogs;
  auto* mainWindow = new NRXCMainWindow(&game);
  app.mainWindow = mainWindow;
  RegisterMainAccelerators();
  app.LoadAccelerators(MAKEINTRESOURCEA(kMainAcceleratorTable));
  if (!mainWindow->Create()) return 1;
  mainWindow->ShowOpening();
  const bool ended = RunProgramMessageLoop(app);
  app.mainWindow = nullptr;
  return ended ? app.exitCode : 1;
}

// The start refused for a program folder too long: the line on standard error, and with a display the same in a
// message box, which the player closes; status 1.
int RefuseLongProgramFolder(const KWTCProgramFolderFit& fit, bool headless) {
  const std::string line = LongProgramFolderLine(fit);
  std::fputs(line.c_str(), stderr);
  std::fflush(stderr);
  if (headless || !platform::sdl::DisplayAvailable()) return 1;
  platform::sdl::RunDisplay(platform::sdl::DisplayOptions{}, [&fit] {
    MessageBoxA(nullptr, LongProgramFolderText(fit).c_str(), "中止", MB_ICONERROR);
    return 1;
  });
  return 1;
}

}  // namespace

// The program: start-up of the game object and what the command line asks for. It runs inside the entry,
// on the program's user-interface thread; the application object owns the game object.
int RunProgram(tqCApp& app, const KWTCCommandLine& options) {
  // The game proper runs once at a time and never beside the weapon editor; an autoplay is a simulation
  // beside it and needs neither the lock nor the screen.
  // The lock is kept until the process ends, after the game object has written its settings back.
  static NRXCInstanceLock instanceLock;
  const bool playing = !options.autoplay;
  const KWTCStartupNames names;
  if (playing && !ClaimSingleInstance(names, WritableDataFolder(), instanceLock)) return 1;
  // A later copy started on the same folder finds this one through the lock and asks it to come forward;
  // the door closes before the lock goes.
  static NRXCInstanceDoor door;
  if (instanceLock.IsHeld()) door.Open(WritableDataFolder(), names.instanceName, platform::sdl::RaiseDisplayWindow);

  if (options.autoplay) {
    // An autoplay leaves the player's files as they were: what the game writes goes to a folder of
    // the run's own, kept until the process ends, after the game object has written its settings.
    static KWTCAutoplayFolder autoplayFolder;
    if (!autoplayFolder.IsReady()) {
      std::fprintf(stderr, "halvoran: no temporary folder could be made for the autoplay\n");
      return 1;
    }
  }

  // The main window comes with the main screen; until then the game object starts without one.
  int status = 0;
  auto* game = new KWTCGameData();
  app.ownedObject = game;
  SetGameData(game);
  InstallComputerPlayer();
  try {
    game->Init();
    // Start-up fills the weapon list with every weapon, sorted by weapon type.
    game->BuildWeaponList(0);
    game->SortWeaponList(0, 0);
    if (playing && !CheckMachine()) return 0;
    // The battle-graphics table (rf\unitdata.dat), read once the screen could be set up.
    game->realFightUnits.Load(0, game);
    if (options.headless && options.autoplay && options.autoplayCampaign > 0) {
      status = RunCampaignAutoplay(*game, options.autoplayCampaign, options.autoplayTurns, options.autoplaySeed,
                                   options.autoplayStages);
      return status;
    }
    if (options.headless && options.autoplay && !options.autoplayMap.empty()) {
      const std::string mapPath = MapPathOf(options.autoplayMap);
      if (!IsRegularMapFile(mapPath)) return 1;
      status = RunAutoplay(*game, mapPath, options.autoplayTurns, options.autoplaySeed);
      return status;
    }
    if (options.autoplay) {
      std::fprintf(stderr, "halvoran: --autoplay needs --headless and a map or --campaign ID\n");
      return 2;
    }
    ReportLoaded(*game);
    // The program's icon, for the version box and the display's window.
    std::vector<std::uint32_t> iconPixels;
    std::uint32_t iconKey = 0;
    if (RegisterProgramIcon(iconPixels, iconKey) && !options.headless)
      platform::sdl::SetDisplayIcon(iconPixels, iconKey);
    // The map named on the command line; headless without one, the first bundled map is loaded and reported.
    std::string mapPath;
    if (!options.mapFile.empty()) {
      mapPath = MapPathOf(options.mapFile);
      if (!IsRegularMapFile(mapPath)) return 1;
    } else {
      FindFirstBundledMap(mapPath);
    }
    // With the display and no map named, the opening plays and the title screen shows.
    if (!options.headless && options.mapFile.empty()) {
      std::fflush(stdout);
      return RunTitle(app, *game);
    }
    // With the display a named map is played at once; headless it is only loaded and reported.
    if (!mapPath.empty() && !LoadAndReportMap(*game, mapPath, !options.headless, stdout)) status = 1;
    if (!options.headless && status == 0 && !mapPath.empty()) {
      // The report is out before the game takes over the window.
      std::fflush(stdout);
      // With the display the screens before a map are shown for real.
      static KWTCPreGameDialogs preGameDialogs;
      game->preGameHook = &preGameDialogs;
      auto* mainWindow = new NRXCMainWindow(game);
      app.mainWindow = mainWindow;
      RegisterMainAccelerators();
      app.LoadAccelerators(MAKEINTRESOURCEA(kMainAcceleratorTable));
      if (!mainWindow->Create()) return 1;
      // Until the opening window sets the sound up, the game does so itself.
      mainWindow->InitSound();
      mainWindow->StartMapGame();
      // The loop ends when the main window has gone; it deletes the game object. A library error that
      // escapes it has been shown, and the program closes all the same.
      const bool ended = RunProgramMessageLoop(app);
      app.mainWindow = nullptr;
      return ended ? app.exitCode : 1;
    }
  } catch (tqCError* error) {
    // A missing file has shown its own message; a damaged one is shown here, naming the file and
    // what is wrong with it.
    if (dynamic_cast<tqCDataFileError*>(error) != nullptr) error->Show(nullptr, nullptr);
    delete error;
    std::fprintf(stderr, "halvoran: start-up stopped\n");
    status = 1;
  }
  return status;
}

namespace {

// The one application object, made before the entry runs.
tqCApp theApplication;
KWTCCommandLine commandLineOptions;

}  // namespace

// The program's entry on its user-interface thread: the application object keeps the instance, installs the
// out-of-memory handler and seeds the random generator, then the program runs. Its exit code is the
// entry's result; the game object goes with the end of the run.
int WinMain(HINSTANCE instance, HINSTANCE previousInstance, LPSTR commandLine, int showCommand) {
  theApplication.Init(instance, previousInstance, commandLine, showCommand);
  theApplication.exitCode = RunProgram(theApplication, commandLineOptions);
  delete theApplication.ownedObject;
  theApplication.ownedObject = nullptr;
  SetGameData(nullptr);
  return theApplication.exitCode;
}

int main(int argc, char** argv) {
  std::string refusal;
  if (!ParseCommandLine(argc, argv, commandLineOptions, refusal)) {
    std::fprintf(stderr, "halvoran: %s\n%s", refusal.c_str(), CommandLineUsage());
    return 2;
  }
  if (commandLineOptions.help) {
    std::fputs(CommandLineUsage(), stdout);
    return 0;
  }
  // The folders are settled before the entry: the application object reads the palette picture from
  // the program folder as it starts.
  if (!commandLineOptions.dataFolder.empty()) platform::SetProgramFolder(commandLineOptions.dataFolder);
  // A program folder whose paths the game would cut stops the start before any file is read or made.
  const KWTCProgramFolderFit folderFit = MeasureProgramFolder();
  if (!folderFit.Fits()) return RefuseLongProgramFolder(folderFit, commandLineOptions.headless);
  platform::ChooseUserDataFolder();
  // Ctrl-C and the like end an autoplay through its own end, which removes its folder; before any thread is made,
  // so that every thread leaves the signals to the one that waits for them.
  if (commandLineOptions.autoplay && commandLineOptions.headless) autoplay_signals::Install();
  char noCommandLine[] = "";
  // Headless, the process's main thread is the user-interface thread; with the display it belongs to the
  // display and the entry runs on a second thread.
  if (commandLineOptions.headless) return WinMain(nullptr, nullptr, noCommandLine, SW_SHOWDEFAULT);
  if (!platform::sdl::DisplayAvailable()) {
    std::fprintf(stderr, "halvoran: no display found (run with --headless to play without a window)\n");
    return 1;
  }
  return platform::sdl::RunDisplay(platform::sdl::DisplayOptions{},
                                   [&] { return WinMain(nullptr, nullptr, noCommandLine, SW_SHOWDEFAULT); });
}
