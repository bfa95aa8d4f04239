// The application object: the program's instance, the message loop, the modeless dialogs it serves, the
// object it owns, the application cursor, the accelerators, the main window and the screen palette.
#pragma once

#include <string>

#include "lib/object.h"
#include "platform/gdi_palette.h"
#include "platform/menu.h"
#include "platform/window_types.h"

class tqCDialog;
class tqCWindow;

// The holder of one palette handle, deleted with it.
class tqCPalette {
 public:
  explicit tqCPalette(HPALETTE palette) : handle(palette) {}
  ~tqCPalette();
  tqCPalette(const tqCPalette&) = delete;
  tqCPalette& operator=(const tqCPalette&) = delete;

  HPALETTE handle;
};

// There is one application object, made before the entry runs; it belongs to the user-interface thread.
class tqCApp {
 public:
  // Registers itself as the one application object and makes the window-lookup mutex.
  tqCApp();
  // Deletes an owned object still there and closes the window-lookup mutex.
  ~tqCApp();
  tqCApp(const tqCApp&) = delete;
  tqCApp& operator=(const tqCApp&) = delete;

  // The application object, or null before it is made and after it is gone.
  static tqCApp* GetApp();
  // The program's instance as Init kept it (null without an application object).
  static HINSTANCE GetInstance();

  // Keeps the instance, installs the out-of-memory handler, builds the palette and seeds the random
  // generator.
  void Init(HINSTANCE instanceHandle, HINSTANCE previousInstance, LPSTR commandLine, int showCommand);
  // Builds the application palette from the system palette's reserved colours and the colour table of the
  // palette picture (null: "pal.bmp" in the program's folder). A picture that cannot be read is reported
  // and leaves its part of the palette black; palette mode starts on screens of 8 bits or fewer.
  void InitPalette(const char* fileName);
  // Loads the accelerator table resource (by number with MAKEINTRESOURCEA) that the loop translates.
  void LoadAccelerators(const char* tableName);
  // Runs the thread's messages until WM_QUIT; its wParam becomes the exit code, and the owned object is
  // deleted.
  void MessageLoop();

  // The first modeless dialog with a window that takes the message for keyboard navigation; false when none.
  bool OfferToModelessDialogs(MSG& message);

  // The modeless list: a dialog joins at the front and leaves wherever it is.
  void AddModelessDialog(tqCDialog* dialog);
  void RemoveModelessDialog(tqCDialog* dialog);

  // The cursor every window of the program shows while it is set; null ends the forcing.
  void SetCursor(HCURSOR cursor);

  // The executable's full path (at most 259 bytes).
  static void GetModulePath(std::string& path);
  // Drive and folder of the executable's path, ending with a separator.
  static void GetModuleFolder(std::string& folder);
  // The longest program folder, in the game's form without its closing separator, that both keep whole: the
  // executable's path (the folder, a separator and the file name) must fit in MAX_PATH bytes and the folder with
  // its separator in _MAX_DIR, terminators included.
  static std::size_t GetModuleFolderLimit();

  // The main window that ownerless message boxes are modal to; null until one exists. Readable from any
  // thread.
  static HWND GetMainWindowHandle();
  static void SetMainWindowHandle(HWND window);

  // 1 once a screen of 8 or fewer bits per pixel was seen by InitPalette; never reset.
  static int GetPaletteMode();
  // The application palette's handle; null before InitPalette.
  static HPALETTE GetPalette();
  // The 256 colours of the application palette, kept for the screens' palettes.
  static const PALETTEENTRY* GetPaletteEntries();

  HINSTANCE instance = nullptr;
  int exitCode = 0;
  tqCDialog* modelessDialogs = nullptr;
  tqCObject* ownedObject = nullptr;
  HCURSOR appCursor = nullptr;
  HACCEL accelerators = nullptr;  // offered the main window's messages first while set
  tqCWindow* mainWindow = nullptr;
  PALETTEENTRY systemPalette[256] = {};
  short reservedColours = 0;
};

// Realizes the application palette in the window's device context and, when that changed colours,
// repaints every window of the window's process (only called in palette mode).
void RealizePaletteAndRepaint(HWND window);

// Offers the program to retry an allocation that failed: true to retry; Cancel ends the process.
bool OnOutOfMemory();
// The out-of-memory box; answers 1 for Retry and ends the process with -1 otherwise.
int ShowOutOfMemoryBox();
